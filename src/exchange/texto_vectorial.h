// Text drawn with the stroke font F1.DXF (program directory) on the plan
// view: digits, capitals and the signs the drawings use, at any angle and
// size in model units, so that it scales with the plan.
//
// F1.DXF, read as Input # reads: per glyph a line with its character code,
// then stroke lines "x, y, pen" in a 100-unit glyph box (a pen below 1
// moves, 1 or more draws), ended by a stroke line whose pen is "<".
#pragma once

#include <cstdint>
#include <string>

#include "platform/superficie.h"

namespace exchange {

// Draws cadena centred on (x, y) in model units (modo 1: x, y are plan
// screen coordinates, turned into model units in place) with characters of
// tamano units, turned angulo degrees; alineacion shifts it that many
// character heights across its line (-2 as 0). escalaX is the plan's
// horizontal stretch. The font is read on the first call and kept.
void DibujarTextoVectorial(platform::DispositivoGrafico& planta, float escalaX, float& x, float& y,
                           float tamano, float angulo, int16_t alineacion, int16_t modo,
                           const std::string& cadena);

// Forgets the font read (a test that changes the program directory).
void OlvidarFuenteVectorial();

}  // namespace exchange
