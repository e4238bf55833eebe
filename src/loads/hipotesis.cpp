#include "loads/hipotesis.h"

#include <string>

#include "loads/teclas_cargas.h"
#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/comandos.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"

namespace loads {

namespace {
constexpr const char* kTituloCaja = "Kalo 3D";
constexpr int kLargoTitulo = 20;
}  // namespace

Hipotesis& hipotesis() {
    static Hipotesis f;
    return f;
}

Hipotesis::Hipotesis() : Forma("Hipotesis") {
    PonerTitulo("Hipótesis");
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerTamanoInterior(4560, 3720);
    NumHip.Mover(120, 120, 4320, 255);
    NumHip.PonerTitulo("Hay 0 hipótesis.");
    Label2.Mover(120, 480, 1440, 255);
    Label2.PonerTitulo("Nº Hipótesis:");
    Numero.Mover(1620, 440, 720, 315);
    Numero.PonerLongitudMaxima(2);
    LabelTit.Mover(120, 900, 1440, 255);
    LabelTit.PonerTitulo("Título:");
    Titulo.Mover(1620, 860, 2820, 315);
    Frame3D1.Mover(120, 1320, 4320, 1800);
    Frame3D1.PonerTitulo("Tipo de cargas");
    struct Fila { platform::Boton* boton; const char* titulo; int marca; };
    const Fila filas[] = {{&PesoPropio, "1 - Peso propio", 1}, {&TEMPE, "2 - Temperatura", 3},
                          {&Nudos, "4 - Nudos", 4},         {&Barras, "5 - Barras", 5},
                          {&Zonas, "6 - Zonas", 6}};
    // Two columns of buttons, each with the mark of its family beside it.
    for (int i = 0; i < 5; ++i) {
        const int x = i < 3 ? 120 : 2220, y = 300 + 480 * (i % 3);
        filas[i].boton->Mover(x, y, 1740, 375);
        filas[i].boton->PonerTitulo(filas[i].titulo);
        HAY[filas[i].marca].Mover(x + 1800, y + 60, 240, 255);
    }
    // Imposed movements have no button: their mark goes below the others.
    HAY[2].Mover(2220 + 1800, 300 + 480 * 2 + 60, 240, 255);
    for (int f = 1; f <= 6; ++f) HAY[f].PonerTitulo("•");
    Command1.Mover(1560, 3240, 1440, 375);
    Command1.PonerTitulo("Cancelar");

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    Numero.Change = [this] { Numero_Change(); };
    Numero.KeyPress = [this](int& a) { Numero_KeyPress(a); };
    Numero.GotFocus = [this] { Numero_GotFocus(); };
    Titulo.KeyPress = [this](int& a) { Titulo_KeyPress(a); };
    PesoPropio.Click = [this] { PesoPropio_Click(); };
    TEMPE.Click = [this] { Familia_Click(3); };
    Nudos.Click = [this] { Familia_Click(4); };
    Barras.Click = [this] { Familia_Click(5); };
    Zonas.Click = [this] { Familia_Click(6); };
    Command1.Click = [this] { Command1_Click(); };
}

void Hipotesis::Form_Load() {
    shell::MostrarMensaje(57);
    shell::PonerEnPosicionHerramientas(*this);
    Cancelado = 0;
    for (int f = 1; f <= 6; ++f) HAY[f].PonerVisible(false);

    model::Modelo& m = model::modelo();
    shell::EstadoComandos& c = shell::comandos();
    // Opened for appending first, which creates it empty when missing.
    const std::string rutaCG = model::RutaTrabajo("CG");
    platform::FicheroTexto(rutaCG, platform::ModoTexto::Anadir).Cerrar();
    Familias = model::LeerCG(rutaCG);

    NumHip.PonerTitulo("Hay" + platform::Str(m.NumHipotesis) + " hipótesis.");
    if (c.HipotesisActual > m.NumHipotesis) c.HipotesisActual = 0;
    // Zone loads exist only for regular buildings with storeys.
    Zonas.PonerVisible(m.TipoEstructura != 5 && m.NumPlantas != 0);
    if (c.HipotesisActual > 0) {
        Numero.PonerTexto(platform::QuitarPrimerCaracter(c.HipotesisActual));
        c.FamiliaCargaActual = 1;
    } else {
        Numero_Change();
    }
    model::GrabarEstructura();
    shell::ActualizarBarraEstado();
    shell::estado().EstadoPrograma(27) = 0;
    shell::kalo().cargasdibu.PonerMarcado(false);
}

void Hipotesis::HabilitarEdicion(bool si) {
    Titulo.PonerHabilitado(si);
    LabelTit.PonerHabilitado(si);
    Frame3D1.PonerHabilitado(si);
    for (platform::Boton* b : {&PesoPropio, &TEMPE, &Nudos, &Barras, &Zonas}) b->PonerHabilitado(si);
}

void Hipotesis::MostrarMarcas() {
    const int h = shell::comandos().HipotesisActual;
    const bool existe = h >= 1 && h <= model::modelo().NumHipotesis;
    for (int f = 1; f <= 6; ++f) HAY[f].PonerVisible(existe && Familias(f, h) > 0);
}

void Hipotesis::Numero_Change() {
    const model::Modelo& m = model::modelo();
    shell::EstadoComandos& c = shell::comandos();
    const double v = platform::Val(Numero.Texto());
    // The family and combination tables hold 20 hypotheses: a 21st is
    // refused like any number out of range.
    if (v > 0 && v <= m.NumHipotesis + 1 && v <= model::kMaxHipotesis) {
        HabilitarEdicion(true);
        c.HipotesisActual = platform::CInt(v);
        if (c.HipotesisActual > m.NumHipotesis)
            Titulo.PonerTexto("");
        else
            Titulo.PonerTexto(model::LeerTituloHipotesis(model::RutaTrabajo("SS"), c.HipotesisActual));
    } else {
        c.HipotesisActual = 0;
        Titulo.PonerTexto("");
        HabilitarEdicion(false);
    }
    MostrarMarcas();
}

void Hipotesis::Numero_KeyPress(int& ascii) {
    if (ascii == platform::tecla::kIntro) {
        ascii = 0;
        return;
    }
    FiltrarTeclaNumero(ascii, {});
}

void Hipotesis::Numero_GotFocus() {
    Numero.PonerInicioSeleccion(0);
    Numero.PonerLongitudSeleccion(platform::Longitud(Numero.Texto()));
}

void Hipotesis::Titulo_KeyPress(int& ascii) {
    if (ascii == platform::tecla::kRetroceso) return;
    if (platform::Longitud(Titulo.Texto()) >= kLargoTitulo) {
        ascii = 0;
        platform::Pitido();
    }
}

void Hipotesis::PesoPropio_Click() {
    model::Modelo& m = model::modelo();
    shell::EstadoComandos& c = shell::comandos();
    c.FamiliaCargaActual = 1;
    const int h = c.HipotesisActual;
    if (h < 1) return;
    const int r = platform::CuadroMensaje("¿ Desea peso propio en la hipótesis" + platform::Str(h) + " ?",
                                          platform::estilo::kSiNoCancelar + platform::estilo::kPregunta,
                                          kTituloCaja);
    if (r == platform::respuesta::kSi) {
        Familias(1, h) = 1;
        if (h > m.NumHipotesis) {
            // The new hypothesis exists from now on, and so does a change of
            // the job: the results laid out for the old count are stale.
            m.NumHipotesis = static_cast<int16_t>(h);
            m.EstructuraModificada = -1;
        }
    } else if (r == platform::respuesta::kNo) {
        Familias(1, h) = 0;
    } else {
        return;
    }
    MostrarMarcas();
    model::EscribirCG(model::RutaTrabajo("CG"), Familias, m.NumHipotesis, model::EstiloLinea::Simple);
}

void Hipotesis::Familia_Click(int familia) {
    shell::comandos().FamiliaCargaActual = static_cast<int16_t>(familia);
    Descargar();
}

void Hipotesis::Command1_Click() {
    Cancelado = 1;
    Descargar();
    shell::MostrarMensaje(2);
}

void Hipotesis::HabilitarMenusCargas(bool si, bool copiaGrupo) {
    shell::Kalo& k = shell::kalo();
    for (platform::Menu* menu : {&k.CargasEditor, &k.CargasListado, &k.CargasCopiar, &k.cargasdibu})
        menu->PonerHabilitado(si);
    if (copiaGrupo) k.Cargascopiagrupo.PonerHabilitado(si);
}

void Hipotesis::Form_Unload(int&) {
    shell::GuardarPosicionHerramientas(*this);
    model::Modelo& m = model::modelo();
    shell::EstadoComandos& c = shell::comandos();
    if (Titulo.Texto().empty()) Titulo.PonerTexto(" ");
    const int h = c.HipotesisActual;
    if (h <= 0 || h > m.NumHipotesis + 1 || h > model::kMaxHipotesis) {
        if (Cancelado == 0) {
            platform::Pitido();
            platform::CuadroMensaje("Número de hipótesis no válido o título no válido",
                                    platform::estilo::kExclamacion, kTituloCaja);
        }
        c.HipotesisActual = 0;
        c.FamiliaCargaActual = 0;
        HabilitarMenusCargas(false, false);
        return;
    }
    if (h == m.NumHipotesis + 1) {
        ++m.NumHipotesis;
        m.EstructuraModificada = -1;
    }
    model::EscribirTituloHipotesis(model::RutaTrabajo("SS"), h, Titulo.Texto());
    if (c.FamiliaCargaActual >= 3 && c.FamiliaCargaActual <= 6) {
        Familias(c.FamiliaCargaActual, h) = 1;
        model::EscribirCG(model::RutaTrabajo("CG"), Familias, m.NumHipotesis, model::EstiloLinea::Espaciado);
    }
    HabilitarMenusCargas(true, true);
}

}  // namespace loads
