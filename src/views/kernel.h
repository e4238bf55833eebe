// The graphics kernel of the plan view: one entry point, EjecutarRutinaGrafica,
// that runs one numbered routine per call on the plan (Planta.Picture1). It
// draws the model, fits, zooms, pans and rescales the plan, picks nodes and
// bars, snaps points, lists the straight run of bars through a bar and
// highlights a bar. Everything it takes and gives goes through the shared
// cells (shell/estado.h, views/planta.h) and the model (model/modelo.h).
//
// ============================================================================
// THE CONTRACT
// ============================================================================
//
// Units and metric
// ----------------
// Plan logical units: the 640 x 200 frame of Picture1, y up. One metre is 2S
// units across and S units up (S = XVE(19)), so a logical distance is
// measured as the plan distance
//     d = sqrt((dx / EscalaX)^2 + dy^2)          (EscalaX = 2)
// which is round on a plan 1.6 times wider than tall. Every tolerance below
// is in these "vertical units"; none depends on the window's pixels.
//
// Which elements exist, and which are shown (the storey filter)
// ------------------------------------------------------------
// - A bar b (1..NumBarras) exists when both end nodes lie in 1..NumNudos and
//   differ. Active and inactive bars alike are drawn and picked; inactive
//   bars draw dotted.
// - A node n (1..NumNudos) exists when NudoDefinido(n) or NudoUsado(n) is at
//   least 1, or it is an end of an existing bar.
// - Storey filter EstadoPrograma(105), parameter P = EstadoPrograma(106):
//     2, or a waffle slab (type 5): everything.
//     1 (by storey, P nodes per storey), when P >= 1: the level of node n is
//       Int((n - 1) / P) (level 0 is the ground, as a regular grid numbers its
//       nodes); with s = EstadoPrograma(6) the current storey, a node is shown
//       when its level is s, and a bar when its end node (NudoFinal) is on
//       level s: the beams of storey s and the pillars under them. P < 1
//       shows everything.
//     3 (by level, P = height in cm above the ground): with h = P / 100 m, a
//       node is shown when |Y - h| <= 0.005 m, a bar when its end node is.
//     any other value: as 2.
//   The fit (code 11) and the run of code 2040 ignore the filter; picks and
//   snaps see only what is shown.
//
// Codes
// -----
//  1      set-up. The first call of the program only reads the settings (see
//         "First call"); later calls do nothing more than the common prologue.
//  8      redraw at the current scale and origin (callers clear first when
//         they need to). Draws, in order: the DXF background (hook, when
//         EstadoPrograma(11) = 1, shifted by XVE(61), YVE(61)); the grid
//         (EstadoPrograma(74) = 1 and spacings (8), (9) > 0: a point at every
//         crossing of lines at multiples of (8)/100 m along X and (9)/100 m
//         along Z, colour ColoresPantalla(8); skipped when the crossings would
//         lie closer than 4 units); the slabs (hook, EstadoPrograma(71) = 1);
//         the shown bars, active solid and inactive dotted, in
//         ColoresPantalla(6); the shown nodes when (101) = 1 as circles of
//         radius 1 in ColoresPantalla(6); node numbers when (72) = 1 at the
//         node, bar numbers when (73) = 1 at the bar's midpoint, in
//         ColoresPantalla(2); for a regular building (type 1, NumPlantas > 0)
//         the legend at the top left: "PLANTAS:" + "UNA" (storey mode 0) or
//         "TODAS" (1, 2), and "P.ACTUAL:" + the storey; every number drawn is
//         formatted "######.###". Colours are palette numbers through QBColor.
//         Lines entirely outside the clipping window on one side are skipped.
//  11     fit all and redraw: the box of every existing node (plus the DXF
//         background's box when it is shown and the hook gives one) is
//         centred on (320, 100) with a margin of 10 % of the frame on each
//         side: S = min(512 / (EscalaX * width), 160 / depth), over the sides
//         that are at least 0.001 m; a box smaller than that both ways (one
//         node, coincident nodes) keeps S when it is positive and finite,
//         else S = 8. No node and no background: the view is left as it is.
//  12     pan: the clicked point (PuntoClicX, PuntoClicY) moves to the centre
//         (320, 100); S kept.
//  13     zoom to the window with corners (PuntoClicX, PuntoClicY) and
//         (AnguloViguetas, SeparacionViguetas): the window's contents fill the
//         frame, keeping the plan's aspect: S *= min(640 / w, 200 / h) over the
//         sides w, h that are at least 0.01 unit (both smaller: S kept); the
//         window's centre goes to (320, 100).
//  14     new scale: S = 1280 / AnguloViguetas (a figure of 0 or less, or an S
//         that would not be finite, changes nothing); a figure that gives S
//         back within a relative 1e-6 keeps S exactly (the offered figure is
//         printed with 7 digits). The clicked point stays where it is on the
//         screen (to a rounding of the origin).
//         For 11 to 14: a new view is taken only when S is positive and
//         finite and the origin CInt values and the scroll values
//         (320 - Ox) / S and YVE(19) - (Oy - 200) / S all fit 16 bits;
//         otherwise one beep and the view stays as it was. Then the plan is
//         cleared, the scroll bars are set (AjustarBarrasDesplazamiento 3,
//         with the plan's scroll handlers suppressed) and the plan redrawn.
//         None of them depends on the window's size in pixels, so a window
//         of zero width or height keeps S positive and finite.
//  2040   the straight run through a bar, b = ParametrosHerramienta(11):
//         - b outside 1..NumBarras or not an existing bar (bar 0 included):
//           (10) = 0, (11) = 0.
//         - b not horizontal (|dY| > 0.001 x its length, or length 0: a
//           pillar, an inclined bar): (10) = 1, (11) = b.
//         - b horizontal: from each end node of b the run goes on through
//           the node to the bar that has that node as one of its ends, exists,
//           is horizontal, and is collinear with the run: the sine of the
//           angle between the two lines is at most 0.001 and its far end lies
//           beyond the node; among several such bars the lowest number. Other
//           bars meeting at the node (cross beams, pillars) do not stop it;
//           a node with no such bar, or a bar already in the run, ends it.
//           Active and inactive bars alike belong to the run, whatever the
//           storey filter shows.
//           The run is listed from one end to the other, (11) first, in the
//           direction of b itself (from its NudoInicial towards its NudoFinal):
//           consecutive bars share a node, and where the bars of the line are
//           oriented alike (as the generators make them) the NudoFinal of each
//           bar is the NudoInicial of the next. (10) = the count n, (11) ..
//           (10 + n) the bars; a run longer than the cells hold is cut.
//  5300   pick a node at (PuntoClicX, PuntoClicY): the shown node nearest the
//         point within 3 units (ties: the lower number); ElementoElegido =
//         Str(node) (" 12"), or " 0" when none.
//  5400   pick a bar at (PuntoClicX, PuntoClicY): among the shown bars whose
//         plan segment lies within 3 units of the point, the nearest; at an
//         equal distance a horizontal bar before a non-horizontal one (so a
//         click on a node gives a beam, not the pillar under it), then the
//         lower number. ElementoElegido = Str(bar), (11) = bar, (10) = n:
//         after the picked bar come the other shown bars whose plan segment
//         is the same (both ends within 0.01 m, either orientation), in
//         increasing number. XVE(21), YVE(21) = world X, Z of the point of the
//         bar nearest the click. No bar: ElementoElegido = " 0", (10) = 0,
//         (11) = 0, XVE(21), YVE(21) = the world point of the click.
//  7680   snapped point of (PuntoClicX, PuntoClicY), into XVE(21), YVE(21)
//         (world X, Z in metres), the first rule that applies:
//         1. bars (EstadoPrograma(76) > 0): the nearest shown node within 5
//            units; else the nearest point of a shown bar within 5 units;
//         2. DXF background ((77) > 0): the point the background's hook gives
//            within 5 units (no hook: no snap);
//         3. grid ((75) > 0 and spacings (8), (9) > 0): the nearest crossing;
//         4. the world point of the click.
//  26150  highlight the bar whose number is the text argument: its plan line
//         drawn in ColoresPantalla(7), width 2 (an unknown bar: nothing).
//  The other codes of the routine table (1260 ... 31300, 2741) belong to
//  tools that bring their own routines: they return at once. A code above 99
//  outside the table returns at once and changes nothing. After every routine
//  of a code above 99 the kernel's ParamRutinaGrafica(6) is set to 0.
//
// Common prologue of every call after the first
// ---------------------------------------------
// EstadoPrograma(62) = 0; OrigenPlantaY = YVE(19) (0 for type 5);
// SignoVertical = 1 (-1 for type 5); when NumVanosX > 0 the regular-grid
// counts are recomputed (model::CalcularContadoresMalla); the clipping
// window is set: left XVE(1) + 1, top 200 - (YVE(1) + 1), right
// XVE(2) - XVE(0) - 1, bottom 200 - (YVE(2) - YVE(0) - 1), or the whole
// frame 0..640 x 0..200 when that window is empty (nothing else sets those
// cells, so in practice it is the whole frame).
//
// First call
// ----------
// EstadoPrograma(0) = TipoEstructura, ParametrosHerramienta(0..10) kept,
// the routine table built. Then, while the settings are not read: every open
// file is closed; record 10 of CANA (2-byte records, program directory) is N;
// lines 1..N of GRAFICO (program directory) are read and line N kept in
// LineaGrafico ("" for N = 0); the job name is kept; the call returns
// without running its code. LineaGrafico is kept for the tools that ask for
// it; the plan drawing does not depend on it.
//
// Failures
// --------
// Any error inside a call shows "ERROR VELNOR:" + Str(error) + Str(stage)
// (the stage is the code being run, 0 while reading the settings), sets
// UltimoError, closes every open file and returns. A missing GRAFICO, or one
// shorter than N lines, fails the first call so and leaves the settings
// unread: the next call tries again.
//
// Single-threaded; a call must not start while another runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// --- Pieces of the contract, usable on their own ---------------------------
// The storey filter (see above).
bool NudoVisiblePlanta(int nudo);
bool BarraVisiblePlanta(int barra);
bool BarraExiste(int barra);
bool BarraHorizontal(int barra);
// The run of code 2040 for a bar, in list order (empty for a bar that does
// not exist).
std::vector<int> TramoRecto(int barra);

// Tolerances of the contract, in plan vertical units and metres.
inline constexpr float kToleranciaSeleccion = 3.0f;
inline constexpr float kToleranciaCalaje = 5.0f;
inline constexpr double kSenoColineal = 0.001;
inline constexpr double kPendienteHorizontal = 0.001;
inline constexpr double kToleranciaNivel = 0.005;
inline constexpr double kToleranciaCoincidencia = 0.01;

}  // namespace views
