// Marks drawn over the plan and the open 3-D windows: the node under a
// click, the polyline of the cantilever and joist-zone tools, and the colour
// legend with the bars coloured by class that the result tools draw.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/tabla.h"

namespace platform { class Superficie; }

namespace views {

// The 3-D windows as the marks reach them. The windows' module fills these.
struct GanchosResaltado {
    // Runs command `orden` (15 a bar, 16 a node) with `parametro` and 0 in the
    // window of `slot`; the window leaves the projection in
    // DatosDibujoBarra(11..14), y measured down from the top of its frame.
    std::function<void(int slot, int orden, int parametro)> OrdenVentanaAxo;
    // The window's picture (640 x 200, y up); nullptr when it has none.
    std::function<platform::Superficie*(int slot)> SuperficieVentanaAxo;
};
GanchosResaltado& ganchosResaltado();

struct EstadoResaltado {
    int16_t NudoResaltado = 0;        // node last marked by ResaltarNudo
    int BarraMarcada = 0;             // bar last marked by mode 3 of the legend
    int NudoInicialMarcada = 0, NudoFinalMarcada = 0;
    // CE.DAT: red, green, blue of classes 1..11 (row 0 unused).
    std::array<std::array<int, 3>, 12> TablaColoresLeyenda{};
    // The polyline: (1, i) X, (2, i) Z, (3, i) Y of point i (metres);
    // (1, 0) first index (negative: erase), (2, 0) last index.
    model::Tabla2<float> PoligonalPlanta{1, 3, 0, 200};
};
EstadoResaltado& estadoResaltado();

// Picks the node at (x, y) (plan logical units, kernel code 5300) and marks it.
void SeleccionarNudoEnPunto(float x, float y);
// Moves the node mark to the node in ElementoElegido (an empty pick only
// removes the old mark; the memory keeps the old node).
void ResaltarNudo();
// Draws PoligonalPlanta on the plan (colour 7, or the background to erase).
void DibujarPoligonalPlanta();
// Mode 1 the legend of the 11 classes (reads CE.DAT); 2 a bar coloured by
// tenths after DatosDibujoBarra(1..10) in the 3-D windows; 3 a bar marked in
// colour 7 (marca 0 removes the previous mark first).
void DibujarLeyendaColores(int modo, int barra, int marca);

// The open 3-D windows that marks reach now: the active one, or all of them
// when EstadoPrograma(104) is 1.
std::vector<int> VentanasAxoActualizadas();

}  // namespace views
