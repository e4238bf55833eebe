// The predimensioning of a regular building, second half: when the job has
// no hypotheses, its load set. Self weight (1), dead load on every slab zone
// (2), two alternating live-load patterns (3, 4), wind along X and Z on the
// facade nodes (5, 6) and, on request, seismic forces along X and Z on the
// pillar heads (7, 8), with the combinations of the chosen code.
//
// The hypotheses keep those numbers whatever is left out before them: with
// no live load, 3 and 4 are still counted, empty, when wind or seismic ones
// follow; with no wind, 5 and 6 likewise when seismic ones follow. So the
// node-load files, the titles, the families and the columns of CB always
// agree with the combination table.
//
// The whole set is built in memory and only then written, every file beside
// its target first; a set that cannot be completed writes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/cargas.h"
#include "model/combinaciones.h"
#include "model/parametros_sismo.h"
#include "sizing/predim_secciones.h"

namespace sizing {

struct FactoresPredim {
    double permanentes = 0, variables = 0;   // G, Q
};
// G and Q of a code; for EHE-98 by the control level (1 "Normal",
// 2 "Intenso", any other "Reducido").
FactoresPredim FactoresDeNorma(int norma, int nivel);

// What the seismic hypotheses read: SI.DAT and the floor areas of "S".
struct DatosSismoPredim {
    model::ParametrosSismo parametros;
    std::vector<float> superficies;   // index 1..NumPlantas (0 unused)
};

struct CargasPredim {
    std::vector<model::CargaZona> zonas;   // S3, in writing order
    std::vector<int32_t> claves;           // S1: key i of record i
    std::map<int, std::vector<model::CargaNudo>> nudos;   // CN<job>.<h>
    std::array<std::string, 9> titulos{};  // SS records 1..8; "" not written
    model::TablaCombinaciones combinaciones;
    model::FamiliasCargas familias;
    int16_t numHipotesis = 0, numCombinaciones = 0;
    int16_t hipotesisActual = 0, familiaActual = 0;
    // The storey forces of each seismic hypothesis (index storey), for the
    // record; and the period found before its lower bound.
    std::map<int, std::vector<double>> fuerzasPlanta;
    std::map<int, double> periodo;
};

// The zones of the building, or more than 9999 (which no key can name).
inline constexpr int kMaxZonasPredim = 9999;

// Builds the set for the model in memory (a normalised regular building).
// sismo is read only with ConSismo. Errors (a division by zero is error 11)
// go to the caller.
CargasPredim ConstruirCargasPredim(const ParametrosPredim& p, const DatosSismoPredim* sismo);

// The floor areas of the slab-load pass's "S", one single per storey
// (index 1..plantas). Errors go to the caller (53 a missing file).
std::vector<float> LeerSuperficiesPlanta(const std::string& rutaS, int plantas);

// Writes the set into the job's load files (S3, S1, B1, CN, SS, CB, CG),
// every one prepared beside its target and all renamed at the end. Errors
// go to the caller, with the temporaries removed and the targets untouched.
void GrabarCargasPredim(const CargasPredim& c);

// The second half as the run calls it: only when NumHipotesis is 0; builds,
// writes, and then sets NumHipotesis, NumCombinaciones, HipotesisActual and
// FamiliaCargaActual. When the set cannot be completed (seismic data
// missing or unreadable, too many zones) a message says why, nothing is
// written and the counts stay 0; returns whether it was written. Any other
// error goes to the caller.
bool GenerarCargasPredim(const ParametrosPredim& p);
// The same right after the run's first half, which normalised the topology
// and changed no node or bar of it since: it is not normalised again.
bool GenerarCargasPredimNormalizada(const ParametrosPredim& p);

inline constexpr const char* kZonasDeMasPredim =
    "Predimensionamiento: zonas por encima de 9999; no se escriben hipótesis ni combinaciones";
// Followed by the file's name and the error.
inline constexpr const char* kSinDatosSismoPredim =
    "Predimensionamiento: no se escriben hipótesis ni combinaciones, no se puede leer el fichero de sismo ";

}  // namespace sizing
