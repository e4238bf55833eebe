// What the 3-D windows draw over their picture when other parts of the
// program ask through the command channel: one bar redrawn (4), the loads of
// a node, bar or slab panel (10), a bar's force diagram or deformed shape
// (12), a bar highlighted with its straight run (14), and where a bar or a
// node falls on the screen (15, 16).
//
// All of them work on the projection the window stored at its last full
// redraw and draw over what it shows: nothing is projected again and nothing
// is cleared. A node that has no stored view point yet (added after that
// redraw) is skipped.
#pragma once

#include <cstdint>

#include "views/axonome.h"

namespace platform {
class FicheroTexto;
}

namespace views {

// What a window remembers between overlay commands.
struct SuperpuestosAxo {
    int16_t UltimaBarraDibujada = 0;    // bar of the last command 4
    int16_t UltimaBarraResaltada = 0;   // bar whose run was highlighted last
};
// The state of one window (slots 0..9).
SuperpuestosAxo& superpuestosAxo(int slot);

// The drawing file of the result tools (their file number 8): the
// force-diagram and deformed-shape tools open it and finish it; while it is
// open and SalidaDxfDibujo is on, every line a 3-D window draws is copied
// into it as a LINE on the layer CapaDxfVista. It is the handle the 3-D
// windows write through (FicheroDxfVista).
platform::FicheroTexto* FicheroDibujoResultados();

// Registers commands 4, 10, 12 (all but the view point), 14, 15 and 16 in
// ordenesAxo(). Must run before InstalarProyeccionAxo, whose view point
// hands the other cases of 12 to what it finds registered.
void InstalarSuperpuestosAxo();

}  // namespace views
