#include "loads/panel.h"

#include <algorithm>
#include <string>

#include "loads/teclas_cargas.h"
#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/mensajes.h"

namespace loads {

namespace {

std::string Rellenar(std::string t, size_t ancho) {
    if (t.size() < ancho) t.append(ancho - t.size(), ' ');
    return t;
}

// "C-", the number right-aligned in two characters, two blanks.
std::string CabeceraCombinacion(int c) {
    std::string n = platform::QuitarPrimerCaracter(c);
    if (n.size() < 2) n.insert(0, 2 - n.size(), ' ');
    return "C-" + n + "  ";
}

}  // namespace

PANEL& panel() {
    static PANEL f;
    return f;
}

PANEL::PANEL() : Forma("PANEL") {
    PonerTitulo("PANEL");
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerTamanoInterior(8280, 5160);
    Label3.Mover(120, 120, 8040, 300);
    Label3.PonerAlineacion(platform::AlineacionTexto::Centro);
    Label4.Mover(120, 480, 1800, 255);
    Grid1.Mover(120, 840, 8040, 3000);
    Label1.Mover(120, 4020, 900, 255);
    Label2.Mover(1080, 4020, 1200, 255);
    Text1.Mover(2340, 3980, 1200, 315);
    const struct { platform::Boton* b; const char* t; } botones[] = {
        {&ANADIR, "Añadir"}, {&BORRAR, "Borrar"}, {&CORREGIR, "Corregir"}, {&VALIDAR, "Validar"},
        {&SALIR, "Abandona"}};
    for (int i = 0; i < 5; ++i) {
        botones[i].b->Mover(120 + 1620 * i, 4560, 1440, 420);
        botones[i].b->PonerTitulo(botones[i].t);
    }

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    ANADIR.Click = [this] { ANADIR_Click(); };
    BORRAR.Click = [this] { BORRAR_Click(); };
    CORREGIR.Click = [this] { CORREGIR_Click(); };
    VALIDAR.Click = [this] { VALIDAR_Click(); };
    SALIR.Click = [this] { SALIR_Click(); };
    Text1.KeyPress = [this](int& a) { Text1_KeyPress(a); };
}

void PANEL::VaciarEntrada() {
    Label1.PonerTitulo("");
    Label2.PonerTitulo("");
    Text1.PonerTexto("");
    Text1.PonerVisible(false);
    ModoEntrada = 0;
}

void PANEL::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    VaciarEntrada();
    Label3.PonerTitulo("COMBINACIONES DE CARGA");
    Tabla = model::TablaCombinaciones{};
    model::Modelo& m = model::modelo();
    Grid1.PonerColumnas(std::max<int>(m.NumHipotesis, 1) + 1);
    Grid1.PonerFilas(std::max<int>(m.NumCombinaciones, 1) + 1);
    Label4.PonerTitulo("NC=" + platform::Str(m.NumCombinaciones));
    try {
        // Opened for appending first, which creates it empty when missing.
        const std::string ruta = model::RutaTrabajo("CB");
        platform::FicheroTexto(ruta, platform::ModoTexto::Anadir).Cerrar();
        Tabla = model::LeerCB(ruta);
        m.NumCombinaciones = Tabla.numCombinaciones;
    } catch (const platform::ErrorBasic& e) {
        shell::estado().UltimoError = static_cast<int16_t>(e.Numero());
        platform::CuadroMensaje("Error:" + platform::Str(e.Numero()) + " " + e.Lugar());
        platform::CerrarTodosLosFicheros();
    }
    NumCombinacionesMostradas = m.NumCombinaciones;
    LlenarRejilla();
}

void PANEL::LlenarRejilla() {
    const int nh = model::modelo().NumHipotesis, n = NumCombinacionesMostradas;
    Grid1.PonerFilas(n + 1);
    Grid1.PonerColumnas(nh + 1);
    for (int h = 1; h <= nh; ++h) Grid1.PonerTextoCelda(0, h, "H-" + platform::Str(h));
    for (int c = 1; c <= n; ++c) {
        Grid1.PonerTextoCelda(c, 0, CabeceraCombinacion(c));
        for (int h = 1; h <= nh; ++h) Grid1.PonerTextoCelda(c, h, Rellenar(platform::TextoNumero(Tabla(c, h)), 4));
    }
    Label4.PonerTitulo("NC=" + platform::Str(n));
}

void PANEL::ANADIR_Click() {
    if (NumCombinacionesMostradas >= model::kMaxCombinaciones || model::modelo().NumHipotesis < 1) {
        platform::Pitido();
        return;
    }
    Label1.PonerTitulo("C-" + platform::Str(NumCombinacionesMostradas + 1));
    Label2.PonerTitulo("Coef H-" + platform::Str(1));
    ModoEntrada = 1;
    FilaEntrada = static_cast<int16_t>(NumCombinacionesMostradas + 1);
    HipotesisEntrada = 1;
    Text1.PonerTexto("");
    Text1.PonerVisible(true);
    Text1.Enfocar();
}

void PANEL::Text1_KeyPress(int& ascii) {
    if (ascii != platform::tecla::kIntro) {
        FiltrarTeclaNumero(ascii, {.signo = true, .decimales = true});
        return;
    }
    ascii = 0;
    if (ModoEntrada == 0) return;
    Tabla(FilaEntrada, HipotesisEntrada) = platform::CSng(platform::Val(Text1.Texto()));
    if (ModoEntrada == 1) {
        ++HipotesisEntrada;
        if (HipotesisEntrada <= model::modelo().NumHipotesis) {
            Label2.PonerTitulo("Coef H-" + platform::Str(HipotesisEntrada));
            Text1.PonerTexto("");
            return;
        }
        ++NumCombinacionesMostradas;
    }
    VaciarEntrada();
    LlenarRejilla();
}

void PANEL::CORREGIR_Click() {
    const int f = Grid1.Fila(), c = Grid1.Columna();
    if (NumCombinacionesMostradas < 1 || f < 1 || f > NumCombinacionesMostradas || c < 1 ||
        c > model::modelo().NumHipotesis) {
        platform::Pitido();
        return;
    }
    ModoEntrada = 2;
    FilaEntrada = static_cast<int16_t>(f);
    HipotesisEntrada = static_cast<int16_t>(c);
    Label1.PonerTitulo("C-" + platform::Str(f));
    Label2.PonerTitulo("Coef H-" + platform::Str(c));
    Text1.PonerTexto(platform::TextoNumero(Tabla(f, c)));
    Text1.PonerVisible(true);
    Text1.Enfocar();
}

void PANEL::BORRAR_Click() {
    const int n = NumCombinacionesMostradas, f = Grid1.Fila();
    if (n < 1 || f < 1 || f > n) {
        platform::Pitido();
        return;
    }
    for (int c = f; c < n; ++c) Tabla.coeficiente.at(c) = Tabla.coeficiente.at(c + 1);
    // The row the move leaves free starts empty, so that a later addition
    // never inherits the deleted combination's coefficients.
    Tabla.coeficiente.at(n).fill(0.0f);
    --NumCombinacionesMostradas;
    VaciarEntrada();
    LlenarRejilla();
}

void PANEL::VALIDAR_Click() {
    model::Modelo& m = model::modelo();
    m.EstructuraModificada = -1;
    m.NumCombinaciones = NumCombinacionesMostradas;
    model::EscribirCB(model::RutaTrabajo("CB"), Tabla, NumCombinacionesMostradas);
    Descargar();
    shell::MostrarMensaje(2);
}

void PANEL::SALIR_Click() {
    Descargar();
    shell::MostrarMensaje(2);
}

void PANEL::Form_Unload(int&) { shell::GuardarPosicionHerramientas(*this); }

}  // namespace loads
