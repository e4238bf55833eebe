// The result files of a static run: displacements DE, bar end forces ES and
// support reactions RE, records of MBF singles numbered by node, bar and
// hypothesis (never by equation), and the memory the solution may use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/solucion.h"

namespace analysis {

// Record numbers (from 1); components c from 1, hypotheses h from 1.
int32_t IndiceDesplazamiento(int gdl, int numHipotesis, int nudo, int c, int h);
int32_t RegistroEsfuerzosBarra(int numHipotesis, int barra, int h);
int32_t RegistroReaccion(int numHipotesis, int nudo, int h);

// Deletes DE and creates it again empty, so that no record of an earlier
// run survives in the gaps.
void VaciarFicheroDesplazamientos(const std::string& ruta);
// DE is emptied first; every node with equations gets its gdl x NH records.
void EscribirDesplazamientos(const std::string& ruta, const EstructuraCalculo& e,
                             const ResultadosCalculo& r);
// ES: per bar (by its model number) and hypothesis, the end forces (or,
// with soloTerminos, the load terms the solution leaves for the force step).
void EscribirEsfuerzos(const std::string& ruta, const EstructuraCalculo& e,
                       const ResultadosCalculo& r, bool soloTerminos = false);
// RE: the supports that a bar uses.
void EscribirReacciones(const std::string& ruta, const EstructuraCalculo& e,
                        const ResultadosCalculo& r);

// The working memory of the solution, in 64 bits: the memory the system
// has available (above 8 GB a count of 4-byte reals no longer fits 32 bits),
// and the degrees of freedom in use.
struct MemoriaCalculo {
    int64_t MemoriaDisponible = 0;  // in 4-byte reals
    int64_t TamanoTrabajo = 0;      // MemoriaDisponible - 25000
    std::array<int16_t, 7> MascaraGdl{6, 1, 1, 1, 1, 1, 1};
};
// Bytes of "MemAvailable:" in a /proc/meminfo text; -1 when it is missing.
int64_t MemoriaDisponibleBytes(std::string_view meminfo);
// A frequency run with rigid floors drops the pairs of each direction not
// chosen: Y drops 2 and 5, Z drops 3 and 4, X drops 1 and 6.
struct OpcionesFrecuencia {
    bool PlantasRigidas = false;
    bool X = true, Y = true, Z = true;
};
MemoriaCalculo DimensionarMemoriaCalculo(bool frecuenciaEdificio = false,
                                         OpcionesFrecuencia opciones = {});

}  // namespace analysis
