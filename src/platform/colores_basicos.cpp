/*
 * Builds colours and converts them for pixel use. A Color keeps red in its low byte and blue in
 * its third, while pictures want ARGB with red above blue, so ArgbDeColor swaps the two and makes
 * the result opaque.
 */
#include "platform/colores_basicos.h"

#include <algorithm>

#include "platform/error.h"

namespace platform {

Color RGB(int rojo, int verde, int azul) {
    auto limitar = [](int v) { return std::clamp(v, 0, 255); };
    return limitar(rojo) | (limitar(verde) << 8) | (limitar(azul) << 16);
}

Color QBColor(int numero) {
    // Dark colours at half intensity, light ones at full; 7 is light grey.
    static constexpr Color kPaleta[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    // Checked before indexing: numbers outside 0 to 15 raise an error and are not clamped as RGB
    // does.
    if (numero < 0 || numero > 15) Lanzar(errores::kLlamadaNoValida, "QBColor");
    return kPaleta[numero];
}

uint32_t ArgbDeColor(Color color) {
    const uint32_t c = static_cast<uint32_t>(color);
    // A high byte of 0x80 means the low byte is an index into the table, not a red value.
    if ((c & 0xFF000000u) == 0x80000000u) {
        // The system colours of the old desktop, as 0xRRGGBB.
        static constexpr uint32_t kSistema[25] = {
            0xC0C0C0, 0x008080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000,
            0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x000080,
            0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF,
            0x000000, 0xDFDFDF, 0x000000, 0xFFFFE1,
        };
        const uint32_t indice = c & 0xFFu;
        return 0xFF000000u | (indice < 25 ? kSistema[indice] : 0u);
    }
    // Other nonzero high bytes give black.
    if (c & 0xFF000000u) return 0xFF000000u;
    // Pure red 0x0000FF becomes 0xFFFF0000; green stays in place.
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace platform
