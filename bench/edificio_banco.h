// The benchmarks' regular building: the same number of bays along X and Z,
// every span along X of one length, every span along Z of another, every
// storey of one height.
#pragma once

#include "generation/edificio_regular.h"

namespace banco {

inline generation::DatosEdificioRegular EdificioUniforme(int vanos, int plantas, float luzX, float luzZ,
                                                          float altura) {
    generation::DatosEdificioRegular d;
    d.vanosX = d.vanosZ = vanos;
    d.plantas = plantas;
    d.lucesX.assign(static_cast<size_t>(vanos) + 1, luzX);
    d.lucesZ.assign(static_cast<size_t>(vanos) + 1, luzZ);
    d.alturas.assign(static_cast<size_t>(plantas) + 1, altura);
    // Index 0 of each list is not a span.
    d.lucesX[0] = d.lucesZ[0] = d.alturas[0] = 0;
    return d;
}

}  // namespace banco
