// The toolbar of the main window: the memory of the previous zoom and the
// highlight that follows the mouse over the buttons. The buttons' handlers
// are members of Kalo (barra_herramientas.cpp).
#pragma once

#include <cstdint>

namespace shell {

// The one saved plan view; a scale of 0 means nothing is saved.
struct ZoomGuardado {
    int16_t origenX = 0, origenY = 0;
    float escala = 0;
};
ZoomGuardado& zoomGuardado();

// 1 saves the current plan view, 2 goes back to the saved one (kept saved),
// any other value forgets it.
void GuardarRestaurarZoom(int16_t modo);

// Moves the highlight from the button of BotonPulsadoAnterior to that of
// BotonPulsadoNuevo.
void PulsarBotonHerramienta();

// The mouse pointer of the view tools pan and new scale (a small square in
// a square).
inline constexpr int kPunteroIcono = 4;

}  // namespace shell
