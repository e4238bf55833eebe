// The one-way slab calculation of one floor of a regular building: the joists
// of every panel with joists, their reference moments under the job's zone
// loads and combinations, the support and span moments by coefficients, the
// joist row, bars and mesh of each moment, the drawing on the plan (and, for
// a DXF run, the file <job>F<n>.DXF in the job directory), the floor's
// quantities and, when asked, its block of the order sheet.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "concrete/forja_ficha.h"
#include "concrete/forja_momentos.h"

namespace concrete {

// What a run produces, from the operation of ComandoActual (8, n).
inline constexpr int16_t kOperacionCalcula = 4;
inline constexpr int16_t kOperacionDibuja = 5;
inline constexpr int16_t kOperacionDxf = 6;

// Most joists an entry of one panel stands for itself; beyond, the lines are
// shared into this many groups.
inline constexpr int kMaxViguetasPanel = 15;

// One joist entry as the run designed it.
struct ViguetaCalculada {
    EntradaVigueta entrada;
    RegistroVigueta registro;   // as the work file holds it after both passes
    int fila = 0;               // row of ViguetasElegidas from 1; 0 none sufficient
    std::string rotuloVano, rotuloBarras, rotuloInicio, rotuloFin;
    bool corta = false;         // a short cantilever

    // Back to a new entry's values, the labels keeping their buffers (a
    // field added above is reset here too).
    void Vaciar() {
        entrada = {};
        registro = {};
        fila = 0;
        rotuloVano.clear();
        rotuloBarras.clear();
        rotuloInicio.clear();
        rotuloFin.clear();
        corta = false;
    }
};

// The run's state beside the window's settings: the floor range, the floor
// being calculated, the sheet's running state and the last floor's results.
struct EjecucionForjado {
    int16_t primeraPlanta = 1, ultimaPlanta = 1;
    int16_t planta = 1;
    // The job's files that every floor of a run shares (layouts, loads,
    // combinations, catalogue, text size) are read by the run's first floor:
    // the window sets this before each run.
    bool releer = true;
    bool sinParametrosFicha = false;   // PF.DAT missing: the run writes no sheet
    EstadoFicha ficha;

    // The floor's results and quantities.
    std::vector<ViguetaCalculada> viguetas;
    std::string malla;                 // the floor's mesh, "V-IN" beyond c6a10
    float SuperficieForjado = 0;
    std::array<float, 21> LongitudViguetaFila{};   // rows 0..20
    std::string rutaDxf;               // the drawing written, "" when none
};
EjecucionForjado& ejecucionForjado();

// The line that carries the strip along a side of the panel: a joist line
// within 1 cm of a side parallel to it.
bool ViguetaSobreLado(float x1, float z1, float x2, float z2, const std::array<float, 5>& px,
                      const std::array<float, 5>& pz);

// How n joist lines are shared into entries: each entry's first line and
// its count (up to 15 entries, the first ones one line more).
struct GrupoViguetas {
    int primera = 0, cuenta = 0;
};
std::vector<GrupoViguetas> AgruparViguetas(int lineas);
// The same into g (its contents replaced), for a caller that groups panel
// after panel.
void AgruparViguetas(int lineas, std::vector<GrupoViguetas>& g);

// Designs the floor ejecucionForjado().planta with the settings of
// datosForjado() and the operation of ComandoActual. Errors are reported
// here ("ERROR:" with the number and the place), never thrown.
void CalculoForjadoPlanta();

// The joist work file, rewritten by every run.
std::string RutaViguetasTrabajo();

}  // namespace concrete
