// Icon and cursor files (.ICO, .CUR): the pictures a form or control takes
// as its custom mouse pointer (MouseIcon).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/bmp.h"

namespace platform {

// A pointer picture. Unlike a bitmap's, its pixels carry alpha: 0 where the
// icon's mask lets the screen through. The hotspot is the pixel that points.
struct Icono {
    Imagen imagen;
    int focoX = 0;
    int focoY = 0;
};

// Reads an icon or cursor file held in memory. Of its pictures it takes the
// one nearest 32 x 32 and, among equals, the one with the most colours.
// Pictures stored as bitmaps of 1, 4, 8, 24 or 32 bits are read; the mask
// gives the transparency (a 32-bit picture with an alpha channel uses that
// instead). A cursor file gives its hotspot, an icon its centre. A pixel the
// mask leaves to the screen while its colour is set (the old pointers'
// inverted pixels) is drawn black, so the pointer keeps its shape. Compressed
// (PNG) pictures, anything else, or a file cut short is error 481.
Icono DecodificarIcono(std::span<const uint8_t> bytes);

// MouseIcon = LoadPicture(ruta): the file is found without regard to case; a
// missing file is error 53, a bad one error 481.
Icono CargarIcono(const std::string& ruta);

}  // namespace platform
