// The analysis's program-wide values: the equation order of the nodes and
// the counts the renumbering leaves for the solution.
#pragma once

#include <cstdint>

#include "model/tabla.h"

namespace analysis {

struct EstadoCalculo {
    model::Tabla<int16_t> OrdenNudos;  // node 0..MaxNudos + 1: equation position, 0 none
    int32_t AnchoBanda = 0;            // in nodes
    int32_t NumNudosActivos = 0;
    int32_t NumBarrasActivas = 0;
    int16_t AvisoDesplazExcesivos = 0;
};

// The one instance. Tests reset it with calculo() = EstadoCalculo{}.
EstadoCalculo& calculo();

}  // namespace analysis
