// The joist-zone engine of a regular building: for every slab panel (storey x
// panel row x X span) how its joists run (kind, reference bar or angle,
// spacing in centimetres, reference point), kept in memory for the whole run
// and stored in the job's file FO, which this engine owns.
//
// One entry point, GestionarZonasViguetas, serves every caller through the
// mode in ParametrosHerramienta(1):
//   0  apply the joist dialog's layout: "U" the zone of TrazelForm.Zona,
//      "T" whole storeys
//   4  the slab-load pass: joist shares per bar in "$$", slab areas in "S"
//   5  the zone of a panel number, or of the click in XVE(20), YVE(20)
//   6  rewrite FO for a grid insertion (storey, cantilever, split span)
//   7  reload FO after an insertion
//   8  write FO
//   9  the centroid of a panel's zone into DatosDibujoBarra(39), (40)
// and the request code 33 initialises every panel of a new building.
//
// FO (text, one printed value a line): "1"; then for X span (outermost), panel
// row, storey (innermost) the kind, value and spacing; then in the same order
// the reference point X and Z.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/rejilla.h"
#include "model/tabla.h"

namespace generation {

// A table indexed (storey 0..NumPlantas, panel row 0..NumVanosZ, X span
// 0..NumVanosX); index 0 is never written to FO. Out of range: error 9.
template <class T>
class TablaPaneles {
public:
    void Dimensionar(int plantas, int filas, int vanos) {
        plantas_ = plantas;
        filas_ = filas;
        vanos_ = vanos;
        datos_.assign(static_cast<size_t>(plantas + 1) * static_cast<size_t>(filas + 1) *
                          static_cast<size_t>(vanos + 1),
                      T{});
    }
    T& operator()(int s, int j, int i) { return datos_[Posicion(s, j, i)]; }
    const T& operator()(int s, int j, int i) const { return datos_[Posicion(s, j, i)]; }

private:
    size_t Posicion(int s, int j, int i) const {
        if (s < 0 || s > plantas_) model::LanzarIndiceFueraDeIntervalo(s, 0, plantas_);
        if (j < 0 || j > filas_) model::LanzarIndiceFueraDeIntervalo(j, 0, filas_);
        if (i < 0 || i > vanos_) model::LanzarIndiceFueraDeIntervalo(i, 0, vanos_);
        return (static_cast<size_t>(s) * static_cast<size_t>(filas_ + 1) + static_cast<size_t>(j)) *
                   static_cast<size_t>(vanos_ + 1) +
               static_cast<size_t>(i);
    }
    int plantas_ = -1, filas_ = -1, vanos_ = -1;
    std::vector<T> datos_;
};

// Joist kinds.
inline constexpr int16_t kPerpendicularABarra = 1;
inline constexpr int16_t kParalelaABarra = 2;
inline constexpr int16_t kAnguloFijo = 3;

struct EstadoZonasViguetas {
    int16_t Cargado = 0;          // 1 while the tables hold the current job's FO
    int16_t Redimensionar = 0;    // 1: resize the tables before anything else
    int16_t Inicializado = 0;     // below 1: size everything afresh, read TRAZEL.MSJ
    // The job the tables belong to. The data directory is part of it: two
    // jobs of one name in two directories are two jobs.
    // The load number tells a job read again, restored by undo or made anew
    // under the same name from the one whose FO the tables hold.
    std::string TrabajoUltimo, DirUltimo;
    int32_t CargaUltima = -1;
    int16_t NudosUltimo = 0, BarrasUltimo = 0;

    TablaPaneles<int16_t> TipoVigueta, ReferenciaVigueta, SeparacionCm;
    TablaPaneles<float> PuntoPasoX, PuntoPasoZ;
    model::Tabla<int16_t> ListaZona;   // (0) the count, (1..) the panels of the last zone

    std::array<std::string, 11> Mensajes;   // 1..10, 30 characters each
    int16_t ValorMensajes = 0;

    // The reference point the joist dialog hands over (mode 0) and mode 5
    // returns.
    float PuntoZonaX = 0, PuntoZonaZ = 0;
    float InversaEscala = 0;      // 1 / XVE(19) of the last call with a scale
};
EstadoZonasViguetas& estadoZonas();

// What the engine asks of dialogs built later. An empty hook that the
// engine needs fails the call (error 5), reported as every engine failure.
struct GanchosZonasViguetas {
    // The cantilever dialog: its option "Solo Viga" chosen, and the span of
    // PoligonalPlanta(1, 0) (mode 6 of a cantilever).
    std::function<bool()> SoloVigaVoladizo;
    std::function<int16_t()> VanoVoladizo;
};
GanchosZonasViguetas& ganchosZonas();

inline constexpr int16_t kPeticionInicializar = 33;

// The engine. modo, valor1 and valor2 are overwritten with
// ParametrosHerramienta(1), (2) and (5); modo -1 as passed forces a fresh
// start; peticion 33 initialises every panel; texto is "U"/"T" for mode 0 and
// a panel number (or "0") for mode 5. Failures are reported here ("Error
// TRAZEL:"), never thrown.
void GestionarZonasViguetas(int16_t& modo, int16_t& valor1, int16_t& valor2, int16_t& peticion,
                            std::string& texto);
// The slabs of the plan (kernel code 8 with EstadoPrograma(71) on): every
// panel of the current storey with its direction symbol and its joists,
// FO read first when the tables do not hold the current job's.
void DibujarForjados();
// The same with ParametrosHerramienta(1) set to modo and no request.
void LlamarZonasViguetas(int16_t modo, std::string texto = "0");

// --- Zones and joist geometry (also used by the drawing and the tests) -----
struct ZonaPanel {
    int planta = 0, fila1 = 0, fila2 = 0, vano1 = 0, vano2 = 0;
    model::EsquinasPanel esquinas;   // a of (fila1, vano1), b of (fila1, vano2), c, d likewise
    float centroX = 0, centroZ = 0;
};
// The zone of a panel: the rectangle of panels of one storey with the same
// layout joined across deactivated beams (each panel alone while slabs are
// drawn, EstadoPrograma(71) > 0).
ZonaPanel ZonaDePanel(const model::PanelRejilla& panel);
std::vector<int> PanelesDeZona(const ZonaPanel& zona);

// One joist line of a panel: its two ends and the beams they lie on.
struct Vigueta {
    float x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    int barra1 = 0, barra2 = 0;
};
// Generates the joists of a panel in line order, calling alContarExtremo for
// each counted end (ends 1 to 3 of a joist) before alGenerar for the joist.
// Returns the panel area (0 without joists).
double GenerarViguetasPanel(int numeroPanel, const std::function<void(int barra)>& alContarExtremo,
                            const std::function<void(const Vigueta&)>& alGenerar);
// The same joists of a panel already decoded (numero its number, in range),
// put in order into salida, cleared first: for a caller that goes through a
// floor's panels and would pay a call a joist.
double GenerarViguetasPanelEn(const model::PanelRejilla& panel, int numero, std::vector<Vigueta>& salida);

}  // namespace generation
