// Colours as the program writes them: a Long &H00BBGGRR, as RGB() and
// QBColor() give them. Rasters hold ARGB32 (0xAARRGGBB); the conversion
// between the two forms lives here and nowhere else.
#pragma once

#include <cstdint>

namespace platform {

using Color = int32_t;  // &H00BBGGRR

// RGB(r, g, b): each component limited to 0..255.
Color RGB(int rojo, int verde, int azul);

// QBColor(n): the 16 colours of the old palette, 0 black ... 15 bright white.
// Outside 0..15: error 5.
Color QBColor(int numero);

inline constexpr Color kNegro = 0x000000;
inline constexpr Color kBlanco = 0xFFFFFF;

// The ARGB32 pixel (alpha 0xFF) of a colour. The system colours of the old
// toolkit (&H80000000 + index: window background, button face, window
// text, ...) map to a fixed light scheme; any other negative value is black.
uint32_t ArgbDeColor(Color color);

// The colour of an ARGB32 pixel; the alpha byte is dropped.
inline constexpr Color ColorDeArgb(uint32_t argb) {
    return static_cast<Color>(((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16));
}

}  // namespace platform
