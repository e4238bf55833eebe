// The program state that every subsystem shares: fixed-meaning cells of a few
// program-wide vectors (EstadoPrograma, XVE, YVE, ParametrosHerramienta,
// ColoresPantalla, DatosDibujoBarra) and the run-control and pick cells. They
// are plain data: any subsystem reads and writes them directly. The start-up
// gives them their start values, InicializarVistas resets the view cells
// when a job is read or created, and the command reset clears the command
// cells at the start of every menu command.
//
// Cells of EstadoPrograma with a meaning (others unused):
//   0 structure type taken by the kernel at its first call
//   1, 2 ComandoActual: menu group and operation that plan and 3-D clicks serve
//   3, 4 plan origin in logical units;  5 rib subdivision of a waffle slab
//   6 current storey (from 1);  7 storey mode 0 this, 1 all, 2 group (-1 only
//     while the status panels refresh)
//   8, 9 plan grid spacing x100;  11 DXF background shown
//   12..14 legacy cells, always 0;  16..18, 26 diagram drawers' flags
//   27 loads drawn;  30, 41, 42, 62, 99 kernel work cells;  61 pick request
//   71 draw slabs;  72, 73 node and bar numbers;  74 grid;  75..77 snaps
//   100 waffle-slab origin option (RR.DAT);  101 draw nodes
//   102, 103 where tool dialogs open (twips);  104 3-D updates to all windows
//   105, 106 plan storey filter and its parameter;  107 3-D shows all storeys
//   197 minute of the last backup;  198 backup interval;  199 undo state
#pragma once

#include <cstdint>
#include <string>

#include "model/tabla.h"

namespace shell {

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
    int16_t Grupo() const { return EstadoPrograma(1); }
    int16_t Operacion() const { return EstadoPrograma(2); }
    void FijarComando(int16_t grupo, int16_t operacion) {
        EstadoPrograma(1) = grupo;
        EstadoPrograma(2) = operacion;
    }
};

// The program's one state. Tests reset it with estado() = Estado{}.
Estado& estado();

// Sizes ParametrosHerramienta to MaxBarras + 12 cells (0..MaxBarras + 11).
void DimensionarEstado(int maxBarras);

}  // namespace shell
