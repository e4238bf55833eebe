// Generation of a regular three-dimensional building (a space frame) from
// spans and storeys: nodes, beams, pillars, base supports, the catalogue,
// the empty load tables, the joist layout of every panel and the default
// floor groups, then the save of the job. The numbering is the grid's
// (model/rejilla.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace generation {

// What the new-building dialog hands over.
struct DatosEdificioRegular {
    int16_t vanosX = 0, vanosZ = 0, plantas = 0;
    // Index 1..count (index 0 is 0): spans along X, along Z (from Z = 0),
    // storey heights, in metres.
    std::vector<float> lucesX, lucesZ, alturas;
    // Edge lines left without pillars: "Norte" (Z = 0), "Sur" (largest Z),
    // "Oeste" (X = 0), "Este" (largest X).
    bool norte = false, sur = false, oeste = false, este = false;
    bool viguetasEnX = true;          // "X"; else "Z" (joists at 90 degrees)
    std::string separacion = "0.7";   // joist spacing in metres, as typed
};

// Expects NombreEstructura, DirDatos and TipoEstructura 1 set, and counts
// that fit the model's capacities. Errors go to the caller.
void GenerarEdificioRegular(const DatosEdificioRegular& datos);

}  // namespace generation
