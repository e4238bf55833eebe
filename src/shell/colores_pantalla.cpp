#include "shell/colores_pantalla.h"

#include <algorithm>

#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "platform/superficie.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/dialogo_trabajo.h"

namespace shell {

namespace {

constexpr int kAnchoNombre = 35;

// Characters, not bytes: the names are UTF-8 in memory.
size_t LongitudCaracteres(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string CortarCaracteres(const std::string& s, size_t n) {
    size_t contados = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (contados == n) return s.substr(0, i);
            ++contados;
        }
    }
    return s;
}

void FuenteLista(platform::Control& c) {
    c.PonerNombreFuente("Courier New");
    c.PonerTamanoFuente(7.8f);
}

}  // namespace

TablaColores LeerTablaColores(const std::string& ruta) {
    TablaColores t;
    platform::FicheroTexto f(ruta, platform::ModoTexto::Lectura);
    for (int k = 1; k <= kElementosColor; ++k) t.color[k] = f.LeerEntero();
    f.LeerTexto();
    for (int i = 0; i < 16; ++i) {
        f.LeerTexto();
        t.nombreColor[i] = f.LeerTexto();
    }
    f.LeerTexto();
    for (int k = 1; k <= kElementosConNombre; ++k) {
        f.LeerTexto();
        t.nombreElemento[k] = f.LeerTexto();
    }
    f.Cerrar();
    return t;
}

void GrabarTablaColores(const std::string& ruta, const TablaColores& t) {
    const std::string temporal = platform::RutaTemporalJunto(ruta);
    try {
        platform::FicheroTexto f(temporal, platform::ModoTexto::Escritura);
        for (int k = 1; k <= kElementosColor; ++k) f.ImprimirLinea(static_cast<int>(t.color[k]));
        f.ImprimirLinea("<");
        for (int i = 0; i < 16; ++i) f.ImprimirLinea(platform::Str(i) + " ," + t.nombreColor[i]);
        f.ImprimirLinea("<");
        for (int k = 1; k <= kElementosConNombre; ++k) f.ImprimirLinea(platform::Str(k) + " ," + t.nombreElemento[k]);
        f.ImprimirLinea("<");
        f.Cerrar();
        platform::RenombrarFichero(temporal, ruta);
    } catch (...) {
        platform::CerrarTodosLosFicheros();
        if (platform::ExisteFichero(temporal)) platform::BorrarFichero(temporal);
        throw;
    }
}

std::string LineaElementoColor(const std::string& elemento, const std::string& color) {
    std::string nombre = CortarCaracteres(elemento, kAnchoNombre);
    nombre.append(kAnchoNombre - LongitudCaracteres(nombre), ' ');
    return nombre + "  " + color;
}

int16_t ColorDePaleta(float x, float y) {
    const int columna = std::clamp(static_cast<int>(platform::Int(x / 25.0)), 0, 3);
    const int fila = std::clamp(static_cast<int>(platform::Int(y / 25.0)), 0, 3);
    return static_cast<int16_t>(4 * fila + columna);
}

Colores::Colores() : Forma("COLORES") {
    PonerTitulo("Gestion de COLORES");
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerBotonesVentana(false, false);
    PonerTamanoInterior(7440, 3960);
    Label1.Mover(120, 120, 5040, 255);
    Label1.PonerTitulo("NOMBRE                                 Color");
    FuenteLista(Label1);
    List1.Mover(120, 375, 5040, 3465);
    FuenteLista(List1);
    Frame1.Mover(5280, 120, 2040, 3000);
    Frame1.PonerTitulo("Editor");
    Picture1.Mover(180, 300, 1680, 1680);
    Label2.Mover(180, 2100, 600, 255);
    Label2.PonerTitulo("Color:");
    Shape1.Mover(840, 2070, 1020, 315);
    Shape1.PonerBorde(true);
    Command2.Mover(180, 2490, 1680, 375);
    Command2.PonerTitulo("Aplicar");
    Command1.Mover(5280, 3240, 960, 375);
    Command1.PonerTitulo("Confirmar");
    Command1.PonerEsDefecto(true);
    Command3.Mover(6360, 3240, 960, 375);
    Command3.PonerTitulo("Anular");
    Command3.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    List1.Click = [this] { List1_Click(); };
    Picture1.MouseDown = [this](int b, int m, float x, float y) { Picture1_MouseDown(b, m, x, y); };
    Picture1.Paint = [this] { DibujarPaleta(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void Colores::Form_Load() {
    PonerEnPosicionHerramientas(*this);
    leida_ = false;
    try {
        tabla_ = LeerTablaColores(RutaPrograma("COLORES"));
    } catch (const platform::ErrorBasic& e) {
        platform::InformarError(platform::InformeError("Error leyendo fichero de colores COLORES.\r"
                                                       "Error {numero}: {texto}",
                                                       platform::estilo::kExclamacion, model::kTituloMensajes),
                                e);
        return;
    }
    leida_ = true;
    LlenarLista();
    DibujarPaleta();
    List1.PonerIndiceLista(0);
}

void Colores::Form_Unload(int&) { GuardarPosicionHerramientas(*this); }

void Colores::LlenarLista() {
    List1.Vaciar();
    for (int k = 1; k <= kElementosConNombre; ++k) {
        const int16_t c = tabla_.color[k];
        const std::string nombreColor = c >= 0 && c <= 15 ? tabla_.nombreColor[c] : std::string();
        List1.AnadirElemento(LineaElementoColor(tabla_.nombreElemento[k], nombreColor));
    }
}

void Colores::DibujarPaleta() {
    platform::Superficie& s = Picture1.Dibujo();
    s.PonerAnchoEscala(100);
    s.PonerAltoEscala(100);
    for (int r = 0; r <= 3; ++r)
        for (int c = 0; c <= 3; ++c)
            s.CajaLlena(25.0f * c, 25.0f * r, 25.0f * c + 25, 25.0f * r + 25, platform::QBColor(4 * r + c));
}

void Colores::MostrarColor(int16_t numero) {
    elegido_ = numero;
    Shape1.PonerColorFondo(platform::QBColor(std::clamp<int>(numero, 0, 15)));
}

void Colores::List1_Click() {
    const int i = List1.IndiceLista();
    if (!leida_ || i < 0) return;
    MostrarColor(tabla_.color[i + 1]);
    DibujarPaleta();
}

void Colores::Picture1_MouseDown(int, int, float x, float y) { MostrarColor(ColorDePaleta(x, y)); }

void Colores::Command2_Click() {
    const int i = List1.IndiceLista();
    if (!leida_ || i < 0) return;
    tabla_.color[i + 1] = elegido_;
    LlenarLista();
    List1.PonerIndiceLista(i);
}

void Colores::Command1_Click() {
    if (leida_) {
        try {
            GrabarTablaColores(RutaProgramaEscritura("COLORES"), tabla_);
        } catch (const platform::ErrorBasic& e) {
            platform::InformarError(platform::InformeError("Error grabando fichero de colores COLORES.\r"
                                                           "Error {numero}: {texto}",
                                                           platform::estilo::kExclamacion, model::kTituloMensajes),
                                    e);
            return;
        }
        for (int k = 1; k <= kElementosColor; ++k) estado().ColoresPantalla(k) = tabla_.color[k];
    }
    Descargar();
}

void Colores::Command3_Click() { Descargar(); }

Colores& colores() {
    static Colores f;
    return f;
}

void AbrirColoresPantalla() {
    Colores& f = colores();
    f.MostrarModal();
    if (f.Cargada()) f.Descargar();
}

}  // namespace shell
