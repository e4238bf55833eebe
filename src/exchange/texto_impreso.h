// Text on a printing surface at an angle or along an arc: the labels of the
// DXF editor's printing and of the drawings that letter round a circle.
#pragma once

#include <cstdint>
#include <string>

#include "platform/superficie.h"

namespace exchange {

// Prints cadena turned angulo degrees counter-clockwise about its top-left
// corner at (x, y), in the font fuente of tamano points (bold when the
// surface's font is), and ends the line; the surface's font is as it was
// afterwards. enCentesimas: x and y are hundredths of the surface's unit
// (the DXF editor's printing at its large scales).
void ImprimirTextoGirado(int16_t angulo, platform::DispositivoGrafico& superficie,
                         const std::string& fuente, float tamano, int16_t x, int16_t y,
                         const std::string& cadena, bool enCentesimas = false);

// The point at angulo degrees clockwise from the top of the ellipse of radii
// rx, ry around (x, y), on a surface whose y grows downwards.
void GirarPunto(int32_t x, int32_t y, double angulo, int32_t rx, int32_t ry, int32_t& px,
                int32_t& py);

// Prints cadena character by character along the circle of centre (cx, cy),
// starting inicio degrees clockwise from its top. inicio -1 centres the text
// on the top (inicio comes back as the start used); inicio -2 makes the
// radius the one whose circle the text fills (radio comes back changed).
void ImprimirTextoEnArco(platform::DispositivoGrafico& superficie, const std::string& cadena,
                         int32_t cx, int32_t cy, int32_t& radio, double& inicio);

}  // namespace exchange
