// The program state that every subsystem shares: fixed-meaning cells of a few
// program-wide vectors (EstadoPrograma, XVE, YVE, ParametrosHerramienta,
// ColoresPantalla, DatosDibujoBarra) and the run-control and pick cells. They
// are plain data: any subsystem reads and writes them directly. The start-up
// gives them their start values, InicializarVistas resets the view cells
// when a job is read or created, and the command reset clears the command
// cells at the start of every menu command.
//
// The cells of EstadoPrograma, XVE and YVE that the shell names are the
// constants below, each with its meaning. Other cells of EstadoPrograma with
// a meaning, named where they are used: 0 structure type taken by the kernel
// at its first call; 5 rib subdivision of a waffle slab; 8, 9 plan grid
// spacing x100; 12..14 legacy cells, always 0; 16..18, 26 diagram drawers'
// flags; 30, 41, 42, 62, 99 kernel work cells; 61 pick request; 74 grid;
// 75..77 snaps. Cells not listed are unused.
#pragma once

#include <cstdint>
#include <string>

#include "model/tabla.h"

namespace shell {

// Cells of EstadoPrograma.
namespace celda {
// ComandoActual: the menu group and operation that plan and 3-D clicks serve.
inline constexpr int kGrupoComando = 1, kOperacionComando = 2;
inline constexpr int kOrigenPlantaX = 3, kOrigenPlantaY = 4;   // plan origin in logical units (start 20)
inline constexpr int kPlantaActual = 6;     // current storey, from 1
// Storey mode: 0 this storey, 1 all, 2 a group; -1 only while the status
// panels refresh.
inline constexpr int kModoPlantas = 7;
inline constexpr int kFondoDxf = 11;         // the DXF background shown
inline constexpr int kCargasDibujadas = 27;  // "&Dibuja Cargas" on
inline constexpr int kDibujarForjados = 71;
inline constexpr int kNumerarNudos = 72, kNumerarBarras = 73;   // node and bar numbers drawn
inline constexpr int kOrigenReticular = 100;   // waffle-slab origin option (RR.DAT)
inline constexpr int kDibujarNudos = 101;
// Where tool dialogs open, in twips from the main window's corner.
inline constexpr int kPosicionDialogosX = 102, kPosicionDialogosY = 103;
inline constexpr int kAxoTodasVentanas = 104;   // 1: the 3-D updates go to every window, else the active one
// The plan's storey filter (1 one storey, 2 none, 3 a height) and its
// parameter (the storey's first node, or the height x100).
inline constexpr int kFiltroPlanta = 105, kParametroFiltroPlanta = 106;
inline constexpr int kAxoTodasPlantas = 107;    // 1: the 3-D windows show every storey
inline constexpr int kMinutoUltimaCopia = 197;  // minute of the day of the last timed backup
inline constexpr int kIntervaloCopia = 198;     // minutes between timed backups, 0 none
// Undo: 0 off; on above 0, 1 with no snapshot yet and 20 + the menu group
// of the command whose snapshot was taken.
inline constexpr int kEstadoAnulacion = 199;
}  // namespace celda

// Cells of XVE (x-type values) and YVE (the paired y-type values).
namespace celda_vista {
// The frame of the 3-D windows: x 0 to 640, y 0 to 200.
inline constexpr int kMarcoAxoMinimo = 7, kMarcoAxoMaximo = 8;
// XVE: the plan scale S (start 8; the status panel shows 1280 / S); YVE:
// the world height shown at the plan origin (0 for waffle slabs).
inline constexpr int kEscalaPlanta = 19;
inline constexpr int kAlturaReticular = 100;   // YVE: reference height of waffle slabs
}  // namespace celda_vista

struct Estado {
    Estado();

    model::Tabla<int16_t> EstadoPrograma{0, 199};
    model::Tabla<float> XVE{0, 201};
    model::Tabla<float> YVE{0, 201};
    // Cells 0..10 are tool values; 11 upward a bar list of cell 10 entries.
    // Sized at start-up to MaxBarras + 12 cells (DimensionarEstado).
    model::Tabla<int16_t> ParametrosHerramienta{0, 100};
    model::Tabla<int16_t> ColoresPantalla{0, 32};     // palette numbers 0..15
    model::Tabla<float> DatosDibujoBarra{0, 40};

    int16_t AbortarProceso = 0;        // 1 asks a long run to stop
    int16_t UltimoError = 0;           // error number of the last failed step
    int16_t ModoHerramientaVista = 0;  // 0 none, 1 zoom window, 2 pan, 3 new scale, 5 pick 3-D window
    float PuntoClicX = 0, PuntoClicY = 0;
    std::string ElementoElegido;       // the node or bar last picked, as text
    double ElementoModelo = 0;         // model element of two-click copy commands
    int16_t ClicsPendientes = 0;
    int16_t SignoVertical = 1;         // -1 for waffle slabs
    float OrigenPlantaY = 0;

    // Printer page settings (CANA records 2, 3, 4).
    int16_t LineasPorPagina = 0;
    int16_t SeparacionLineas = 0;
    int16_t MargenImpresora = 0;
    int16_t MargenLineasListado = 0;

    model::Tabla2<int16_t> OpcionesListado{0, 10, 0, 10};  // (0,0): 2 = listings to the viewer
    std::string FiltroEstructuras = "GE*";
    std::string OrdenVisor;            // PR.DAT: the outside text viewer's command line
    int16_t CodigoSeparadorDecimal = 46;
    int16_t OpcionesFabricacion = 0;   // VI.DAT
    int16_t EstadoBienvenida = 0;
    int AnchoPantallaPx = 0, AltoPantallaPx = 0;

    // Status messages: the text for MostrarMensaje(0) and the remembered one.
    std::string TextoMensaje;
    int16_t MensajeRecordado = 0;

    // The choice of the selection window Form3: line from 1 (-1 after
    // "Cancelar"), its index from 0 (-1 after "Cancelar") and its text.
    int16_t OpcionElegida = 0;
    int16_t IndiceElegido = 0;
    int16_t IndiceElegidoCopia = 0;
    std::string TextoAuxiliar;

    // Toolbar: the button pressed before and the one pressed now (17 = none).
    int16_t BotonPulsadoAnterior = 17;
    int16_t BotonPulsadoNuevo = 17;

    // ComandoActual as a pair.
    int16_t Grupo() const { return EstadoPrograma(celda::kGrupoComando); }
    int16_t Operacion() const { return EstadoPrograma(celda::kOperacionComando); }
    void FijarComando(int16_t grupo, int16_t operacion) {
        EstadoPrograma(celda::kGrupoComando) = grupo;
        EstadoPrograma(celda::kOperacionComando) = operacion;
    }
};

// The program's one state. Tests reset it with estado() = Estado{}.
Estado& InstanciaEstado();
// As model::modelo(): a guard test and a load, the construction out of line.
inline Estado& estado() {
    static Estado* const e = &InstanciaEstado();
    return *e;
}

// Sizes ParametrosHerramienta to MaxBarras + 12 cells (0..MaxBarras + 11).
void DimensionarEstado(int maxBarras);

}  // namespace shell
