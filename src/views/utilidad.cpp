#include "views/utilidad.h"

#include <cmath>
#include <string>

#include "model/modelo.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "platform/superficie.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "shell/registro_comandos.h"
#include "shell/reinicio.h"
#include "shell/teclas_numericas.h"
#include "views/kernel.h"
#include "views/planta.h"

namespace views {

namespace {

constexpr int kTramaX = 8, kTramaY = 9;

void MostrarFuente(Utilidad& u) {
    const platform::Fuente& f = planta().Lienzo().FuenteActual();
    u.FuenteNom.PonerTexto(f.nombre);
    u.FuenteTam.PonerTexto(platform::QuitarPrimerCaracter(f.tamano));
}

// A spacing of 0 or less is refused while its check is ticked.
void ComprobarTrama(const platform::CasillaVerificacion& casilla, platform::CajaTexto& caja) {
    if (casilla.Valor() == 1 && platform::Val(caja.Texto()) <= 0) {
        platform::Pitido();
        caja.Enfocar();
    }
}

}  // namespace

int16_t CentimetrosTrama(double metros) { return platform::CInt(platform::Int(0.5 + 100.0 * metros)); }

Utilidad::Utilidad() : Forma("Utilidad") {
    PonerTitulo("Utilidades");
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    platform::Fuente fuente;
    fuente.nombre = "MS Sans Serif";
    fuente.tamano = 7.8f;
    fuente.negrita = true;
    PonerFuente(fuente);
    PonerTamanoInterior(3600, 2925);
    TramaX.Mover(120, 120, 1800, 285);
    TramaX.PonerTitulo("Trama eje X:");
    TramaXval.Mover(2040, 105, 1440, 315);
    TramaY.Mover(120, 525, 1800, 285);
    TramaY.PonerTitulo("Trama eje Z:");
    TramaYval.Mover(2040, 510, 1440, 315);
    FondoDXF.Mover(120, 990, 1800, 285);
    FondoDXF.PonerTitulo("Fondo DXF");
    MoverDXF.Mover(2040, 945, 1440, 375);
    MoverDXF.PonerTitulo("Mover DXF");
    FuenteNom.Mover(120, 1515, 2160, 315);
    FuenteNom.PonerBloqueada(true);
    FuenteTam.Mover(2400, 1515, 1080, 315);
    FuenteTam.PonerBloqueada(true);
    CambiarFuente.Mover(120, 1935, 3360, 375);
    CambiarFuente.PonerTitulo("Cambiar fuente");
    Aceptar.Mover(120, 2430, 1620, 375);
    Aceptar.PonerTitulo("Aceptar");
    Aceptar.PonerEsDefecto(true);
    Cancelar.Mover(1860, 2430, 1620, 375);
    Cancelar.PonerTitulo("Cancelar");
    Cancelar.PonerEsCancelar(true);

    // The controls take the window's font, as they did when it was drawn.
    for (platform::Control* c : Controles()) c->PonerFuente(fuente);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    TramaX.Click = [this] { TramaX_Click(); };
    TramaY.Click = [this] { TramaY_Click(); };
    TramaXval.LostFocus = [this] { TramaXval_LostFocus(); };
    TramaYval.Change = [this] { TramaYval_Change(); };
    TramaXval.KeyPress = [](int& a) { shell::FiltrarTeclaNumerica(a); };
    TramaYval.KeyPress = [](int& a) { shell::FiltrarTeclaNumerica(a); };
    FondoDXF.Click = [this] { FondoDXF_Click(); };
    MoverDXF.Click = [this] { MoverDXF_Click(); };
    CambiarFuente.Click = [this] { CambiarFuente_Click(); };
    Aceptar.Click = [this] { Aceptar_Click(); };
    Cancelar.Click = [this] { Cancelar_Click(); };
}

void Utilidad::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    shell::Estado& e = shell::estado();
    grupoGuardado_ = e.Grupo();
    operacionGuardada_ = e.Operacion();
    fondoGuardado_ = e.EstadoPrograma(shell::celda::kFondoDxf);

    cargando_ = true;
    FondoDXF.PonerValor(fondoGuardado_ == 1 ? 1 : 0);
    MostrarFuente(*this);
    if (e.EstadoPrograma(kTramaX) != 0 && e.EstadoPrograma(kTramaY) != 0) {
        TramaXval.PonerTexto(platform::Str(e.EstadoPrograma(kTramaX) * 0.01f));
        TramaYval.PonerTexto(platform::Str(e.EstadoPrograma(kTramaY) * 0.01f));
        TramaX.PonerValor(1);
        TramaY.PonerValor(1);
    } else {
        // One spacing alone is no grid.
        e.EstadoPrograma(kTramaX) = 0;
        e.EstadoPrograma(kTramaY) = 0;
        TramaX.PonerValor(0);
        TramaY.PonerValor(0);
    }
    cargando_ = false;
}

void Utilidad::Form_Unload(int&) { shell::GuardarPosicionHerramientas(*this); }

void Utilidad::TramaX_Click() {
    if (!cargando_ && TramaX.Valor() == 1) TramaXval.Enfocar();
}

void Utilidad::TramaY_Click() {
    if (!cargando_ && TramaY.Valor() == 1) TramaYval.Enfocar();
}

void Utilidad::TramaXval_LostFocus() { ComprobarTrama(TramaX, TramaXval); }

void Utilidad::TramaYval_Change() {
    if (!cargando_) ComprobarTrama(TramaY, TramaYval);
}

void Utilidad::FondoDXF_Click() {
    if (cargando_) return;
    shell::estado().EstadoPrograma(shell::celda::kFondoDxf) = FondoDXF.Valor() == 1 ? 1 : 0;
    planta().Lienzo().Cls();
    // A fit of everything, the background included.
    EjecutarRutinaGrafica(11);
}

void Utilidad::MoverDXF_Click() {
    shell::CerrarEditores();
    shell::AnularModoVista();
    // Every following click on the plan moves the background.
    shell::estado().FijarComando(-1, 2);
    shell::MostrarMensaje(86);
    CursorCruzPlanta();
}

void Utilidad::CambiarFuente_Click() {
    platform::Superficie& s = planta().Lienzo();
    const std::optional<platform::Fuente> f = platform::DialogoFuente(s.FuenteActual(), platform::banderas_fuente::kAmbas);
    if (!f) return;
    if (f->nombre.empty() || f->tamano == 0) {
        platform::Pitido();
        platform::CuadroMensaje("Selección no válida", platform::estilo::kExclamacion);
        return;
    }
    // The size again after the name: a new face starts from its own size.
    s.PonerTamanoFuente(f->tamano);
    s.PonerNombreFuente(f->nombre);
    s.PonerTamanoFuente(f->tamano);
    MostrarFuente(*this);
}

void Utilidad::Aceptar_Click() {
    shell::Estado& e = shell::estado();
    if (TramaX.Valor() == 1 && TramaY.Valor() == 1) {
        e.EstadoPrograma(kTramaX) = CentimetrosTrama(platform::Val(TramaXval.Texto()));
        e.EstadoPrograma(kTramaY) = CentimetrosTrama(platform::Val(TramaYval.Texto()));
    } else {
        e.EstadoPrograma(kTramaX) = 0;
        e.EstadoPrograma(kTramaY) = 0;
    }
    // The grid shows at the next redraw.
    e.FijarComando(grupoGuardado_, operacionGuardada_);
    Descargar();
    shell::MostrarMensaje(2);
}

void Utilidad::Cancelar_Click() {
    shell::Estado& e = shell::estado();
    if (e.EstadoPrograma(shell::celda::kFondoDxf) != fondoGuardado_) {
        e.EstadoPrograma(shell::celda::kFondoDxf) = fondoGuardado_;
        planta().Lienzo().Cls();
        EjecutarRutinaGrafica(8);
    }
    e.FijarComando(grupoGuardado_, operacionGuardada_);
    Descargar();
    shell::MostrarMensaje(2);
}

Utilidad& utilidad() {
    static Utilidad f;
    return f;
}

void AbrirUtilidadesPlanta() { utilidad().Mostrar(); }

void InstalarUtilidadesPlanta() { shell::RegistrarOrden("AbrirUtilidadesPlanta", AbrirUtilidadesPlanta); }

}  // namespace views
