// Pictures in memory and Windows bitmap files (.BMP): what SavePicture
// writes and LoadPicture reads for the drawing surfaces and the printer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A file that is not a bitmap this reader knows, or is cut short.
inline constexpr int kImagenNoValida = 481;  // "Imagen no válida"

// A picture: ARGB32 pixels (alpha 0xFF), row-major, the top row first.
struct Imagen {
    int ancho = 0;
    int alto = 0;
    std::vector<uint32_t> pixeles;

    Imagen() = default;
    Imagen(int anchoImagen, int altoImagen, uint32_t argb = 0xFF000000u);
    bool Vacia() const { return ancho <= 0 || alto <= 0; }
    uint32_t Pixel(int x, int y) const { return pixeles[static_cast<size_t>(y) * ancho + x]; }
    void PonerPixel(int x, int y, uint32_t argb) { pixeles[static_cast<size_t>(y) * ancho + x] = argb; }
};

// Reads a bitmap held in memory: 1, 4 and 8 bits with a palette (uncompressed
// or RLE), 16 and 32 bits (plain or with bit masks), 24 bits; bottom-up and
// top-down rows; the old 12-byte header too. Anything else, or a file cut
// short, is error 481.
Imagen DecodificarBmp(std::span<const uint8_t> bytes);

// The bytes of a 24-bit bottom-up bitmap of the picture.
std::vector<uint8_t> CodificarBmp(const Imagen& imagen);

// LoadPicture(ruta): the file is found without regard to case; a missing
// file is error 53, a bad one error 481.
Imagen CargarBmp(const std::string& ruta);

// SavePicture: writes a 24-bit bitmap beside the target and renames it into
// place, so a failed save leaves the old file whole.
void GrabarBmp(const std::string& ruta, const Imagen& imagen);

}  // namespace platform
