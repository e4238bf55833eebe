// The mouse of the 3-D windows: the zoom band and the re-centre of the view
// tools, and, for the editing commands, the window's picker for the one
// pick hand-over (views/entrega_planta.h). The picks are the window's
// commands 7 (node), 8 (bar) and 9 (zone); the mouse calls them on its own
// window.
#pragma once

#include <array>
#include <cstdint>

#include "views/axonome.h"

namespace views {

// The zoom band of one window, in Axo units: where the left button went
// down and the corner drawn last.
struct BandaAxo {
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};
BandaAxo& bandaAxo(int slot);

// The picks on a window's stored projection, at (x, y) in Axo units (y up).
// The tolerance is 3 / S metres of the view plane: 3 units up and down, 6
// across. Each returns 0 when nothing is found.
// The lowest defined node whose view point lies within the tolerance.
int ElegirNudoAxo(const VistaAxo& vista, float x, float y);
// The first bar (by number) with a sample point within the tolerance; the
// samples run from 0.4 t to L - 0.4 t in steps of t, so a bar shorter than
// 0.8 t in the view is never picked. Inactive bars only in "+Barra".
int ElegirBarraAxo(const VistaAxo& vista, float x, float y);
// The slab zone of a regular building whose centre is nearest the click
// (the current storey only while EstadoPrograma(7) is 0).
int ElegirZonaAxo(const VistaAxo& vista, float x, float y);

// The three mouse events of a window's surface.
void Axo_MouseDown(Axonome& w, int boton, int mayus, float x, float y);
void Axo_MouseMove(Axonome& w, int boton, int mayus, float x, float y);
void Axo_MouseUp(Axonome& w, int boton, int mayus, float x, float y);

// Registers commands 7, 8 and 9 in ordenesAxo() and binds the mouse events
// of the surfaces of all ten windows.
void InstalarSeleccionAxo();

}  // namespace views
