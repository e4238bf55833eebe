// The graphics kernel of the plan view: one entry point, EjecutarRutinaGrafica,
// that runs one numbered routine per call on the plan (Planta.Picture1). It
// draws the model, fits, zooms, pans and rescales the plan, picks nodes and
// bars, snaps points, lists the straight run of bars through a bar and
// highlights a bar. Everything it takes and gives goes through the shared
// cells (shell/estado.h, views/planta.h) and the model (model/modelo.h).
//
// Each code is described at its routine: the dispatch, the first call, the
// prologue of every call, the view codes 11 to 14 and the failure report in
// kernel.cpp; the drawing (8), the storey filter and the highlight (26150)
// in dibujo_planta.cpp; the picks (5300, 5400), the snap (7680) and the
// straight run (2040) in seleccion_planta.cpp. Lengths there are in plan
// vertical units (one metre is S = XVE(19) of them up and 2S across).
// Single-threaded: a call must not start while another runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace model {
struct Modelo;
}

namespace views {

// Runs the routine `codigo`. `resultado` is written 0 (no caller reads it);
// `texto` is the bar number of code 26150.
void EjecutarRutinaGrafica(int16_t& resultado, int codigo, const std::string& texto = "");
// The same for callers with no result cell of their own.
void EjecutarRutinaGrafica(int codigo, const std::string& texto = "");

// The kernel's private state, kept for the life of the program.
struct EstadoRutinaGrafica {
    bool inicializado = false;
    bool ajustesLeidos = false;
    std::array<int, 35> tablaRutinas{};
    std::array<int16_t, 11> parametrosIniciales{};   // ParametrosHerramienta(0..10) at the first call
    std::array<double, 8> ParamRutinaGrafica{};
    int16_t registroCana = 0;                        // N, record 10 of CANA
    std::string nombreTrabajo;                       // the job at the first call
    float alturaVertical = 200;
    float escala = 0;                                // kept at every call
    int16_t origenX = 0, origenY = 0;
    double pi = 3.14159265358979;
    std::string ficheroMensajes = "VIRNA41";
    float xActual = 0, yActual = 0;                  // the pen's current point
    // Clipping window in logical units.
    float recorteIzquierda = 0, recorteDerecha = 640, recorteAbajo = 0, recorteArriba = 200;
};
EstadoRutinaGrafica& estadoRutinaGrafica();
// Forgets everything (a test starting afresh): the next call is a first one.
void ReiniciarRutinaGrafica();

// The routine table's codes, in their order.
const std::array<int, 35>& CodigosRutinas();

// --- Pieces of the kernel, usable on their own ---------------------------
// The storey filter: what the plan shows of the model (dibujo_planta.cpp).
bool NudoVisiblePlanta(int nudo);
bool BarraVisiblePlanta(int barra);
bool BarraExiste(int barra);
bool BarraHorizontal(int barra);
// The run of code 2040 for a bar, in list order (empty for a bar that does
// not exist).
std::vector<int> TramoRecto(int barra);
// The same runs for a command that asks for many bars of an unchanged
// model: the bars at each node are gathered once, not at every question.
class IndiceTramos {
public:
    IndiceTramos();
    std::vector<int> Tramo(int barra) const;

private:
    // A bar's vector from its NudoInicial to its NudoFinal and its length.
    struct Recta {
        double dx = 0, dy = 0, dz = 0, longitud = 0;
    };
    int Siguiente(int nudo, const Recta& dir, const model::Modelo& m) const;

    // Only horizontal bars go on a run: each node lists those it ends, in
    // increasing number (node n's from inicio_[n] to inicio_[n + 1]).
    std::vector<int> inicio_, barrasDeNudo_;
    std::vector<Recta> rectas_;
    std::vector<char> horizontal_;
    mutable std::vector<char> enTramo_;
};

// Tolerances of the picks and the snap (plan vertical units) and of the
// geometry tests (metres, or a sine).
inline constexpr float kToleranciaSeleccion = 3.0f;
inline constexpr float kToleranciaCalaje = 5.0f;
inline constexpr double kSenoColineal = 0.001;
inline constexpr double kPendienteHorizontal = 0.001;
inline constexpr double kToleranciaNivel = 0.005;
inline constexpr double kToleranciaCoincidencia = 0.01;

}  // namespace views
