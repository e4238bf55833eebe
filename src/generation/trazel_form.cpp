#include "generation/trazel_form.h"

#include "generation/zonas_viguetas.h"
#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/copias_seguridad.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"
#include "views/planta.h"

namespace generation {

namespace {

constexpr int kNegro = 0;
constexpr int kRojo = 4;

void SeleccionarTodo(platform::CajaTexto& c) {
    c.PonerInicioSeleccion(0);
    c.PonerLongitudSeleccion(platform::Longitud(c.Texto()));
}

}  // namespace

TrazelForm& trazelForm() {
    static TrazelForm f;
    return f;
}

TrazelForm::TrazelForm() : Forma("TrazelForm") {
    PonerTitulo("Trazel");
    Mover(0, 0, 3900, 5500);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 150, 1800, 255);
    Label1.PonerTitulo("Zona a modificar:");
    Zona.Mover(2040, 120, 1000, 315);
    Frame1.Mover(120, 540, 3600, 1800);
    Frame1.PonerTitulo("Dirección");
    Perpen.Mover(120, 300, 3300, 255);
    Perpen.PonerTitulo("Perpendicular a B. 1");
    Paralela.Mover(120, 660, 3300, 255);
    Paralela.PonerTitulo("Paralela a B.1");
    Fija.Mover(120, 1020, 3300, 255);
    Fija.PonerTitulo("Fija");
    Fija.PonerValorSinEvento(true);
    BarraReferencia.Mover(120, 1350, 1300, 375);
    BarraReferencia.PonerTitulo("Barra ref.");
    Label2.Mover(1680, 2490, 1000, 255);
    Label2.PonerTitulo("BarraRef.");
    BarraRef.Mover(2760, 2460, 800, 315);
    BarraRef.PonerTexto("1");
    SSCommand1.Mover(120, 2880, 1300, 375);
    SSCommand1.PonerTitulo("Punto Paso");
    PPX.Mover(1560, 2910, 1000, 315);
    PPX.PonerTexto("0");
    PPY.Mover(2640, 2910, 1000, 315);
    PPY.PonerTexto("0");
    Label3.Mover(120, 3420, 2000, 255);
    Label3.PonerTitulo("Separación viguetas:");
    Separacion.Mover(2400, 3390, 1000, 315);
    Label4.Mover(120, 3840, 2000, 255);
    Label4.PonerTitulo("Ángulo viguetas:");
    Angulo.Mover(2400, 3810, 1000, 315);
    Angulo.PonerTexto("90");
    PREF.Mover(6000, 6000, 300, 315);
    PREF.PonerTexto("1");
    PREF.PonerVisible(false);
    AplicarPlanta.Mover(120, 4380, 1700, 375);
    AplicarPlanta.PonerTitulo("Aplicar a planta");
    Aplicar.Mover(1920, 4380, 900, 375);
    Aplicar.PonerTitulo("Aplicar");
    Aplicar.PonerEsDefecto(true);
    Cerrar.Mover(2880, 4380, 900, 375);
    Cerrar.PonerTitulo("Salir");
    Cerrar.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    Angulo.GotFocus = [this] { SeleccionarTodo(Angulo); };
    Separacion.GotFocus = [this] { SeleccionarTodo(Separacion); };
    BarraReferencia.Click = [this] { BarraReferencia_Click(); };
    BarraRef.Change = [this] { BarraRef_Change(); };
    Zona.Change = [this] { Zona_Change(); };
    SSCommand1.Click = [this] { SSCommand1_Click(); };
    Aplicar.Click = [this] { Aplicar_Click(); };
    AplicarPlanta.Click = [this] { AplicarPlanta_Click(); };
    Cerrar.Click = [this] { Cerrar_Click(); };
}

void TrazelForm::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    Separacion.PonerTexto(platform::Format(0.7, "0.00"));
}

void TrazelForm::Form_Unload(int&) { shell::GuardarPosicionHerramientas(*this); }

void TrazelForm::BarraReferencia_Click() { BarraRef.PonerTexto(""); }

void TrazelForm::BarraRef_Change() {
    Perpen.PonerTitulo("Perpendicular a B." + BarraRef.Texto());
    Paralela.PonerTitulo("Paralela a B." + BarraRef.Texto());
}

void TrazelForm::Zona_Change() {
    PREF.PonerTexto("1");
    SSCommand1.PonerColorTexto(platform::QBColor(kNegro));
    BarraRef.PonerTexto("1");
}

void TrazelForm::SSCommand1_Click() {
    if (PREF.Texto().empty()) {
        SSCommand1.PonerColorTexto(platform::QBColor(kNegro));
        PREF.PonerTexto("1");
    } else if (platform::Val(Zona.Texto()) >= 1) {
        PREF.PonerTexto("");
        SSCommand1.PonerColorTexto(platform::QBColor(kRojo));
    }
}

void TrazelForm::EntregarDisposicion() {
    shell::Estado& e = shell::estado();
    e.PuntoClicX = Perpen.Valor() ? 1.0f : Paralela.Valor() ? 2.0f : 3.0f;
    e.PuntoClicY = static_cast<float>(platform::Val(BarraRef.Texto()));
    views::celdasVistas().AnguloViguetas = static_cast<float>(platform::Val(Angulo.Texto()));
    views::celdasVistas().SeparacionViguetas = static_cast<float>(platform::Val(Separacion.Texto()));
    estadoZonas().PuntoZonaX = static_cast<float>(platform::Val(PPX.Texto()));
    estadoZonas().PuntoZonaZ = static_cast<float>(platform::Val(PPY.Texto()));
}

void TrazelForm::Aplicar_Click() {
    if (platform::Val(Zona.Texto()) <= 0) {
        platform::CuadroMensaje("No se ha especificado una zona válida", platform::estilo::kExclamacion, "Kalo 3D");
        return;
    }
    EntregarDisposicion();
    if (shell::estado().EstadoPrograma(199) > 0) {
        LlamarZonasViguetas(8);
        shell::TomarInstantanea();
    }
    model::modelo().EstructuraModificada = -1;
    LlamarZonasViguetas(0, "U");
    // FO at once: the analysis reads the file, and a job closed now must
    // not lose the change.
    LlamarZonasViguetas(8);
}

void TrazelForm::AplicarPlanta_Click() {
    model::modelo().EstructuraModificada = -1;
    EntregarDisposicion();
    LlamarZonasViguetas(0, "T");
}

void TrazelForm::Cerrar_Click() {
    LlamarZonasViguetas(8);
    Descargar();
    shell::CerrarEditores();
    shell::MostrarMensaje(2);
}

}  // namespace generation
