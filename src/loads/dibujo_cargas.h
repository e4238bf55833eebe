// Drawing the loads of the current hypothesis in the 3-D windows: each load
// goes as hundredths in ParametrosHerramienta cells 0 to 5, with cell 9 the
// draw (1) or erase (0) flag and cell 10 at 0, then command 10 with the
// element's kind (4 node, 5 bar, 6 zone) and number through each target
// window's channel: every open window when EstadoPrograma(104) is not 0,
// otherwise the active one. With no window open nothing is sent.
#pragma once

#include <array>
#include <cstdint>

#include "model/cargas.h"

namespace loads {

inline constexpr int kCargaNudo = 4, kCargaBarra = 5, kCargaZona = 6;

// The integer part of 100 x v, rounded down; beyond 16 bits the cell holds
// the nearest end, ±32767, and recortada becomes true.
int16_t Centesimas(float v, bool& recortada);

// Sends one load whose cells 0 to 5 are given; returns false when a value
// had to be cut to ±32767.
bool EnviarCarga(int clase, int elemento, const std::array<int16_t, 6>& celdas, bool dibujar);
bool EnviarCargaBarra(const model::CargaBarra& c, int barra, bool dibujar);
bool EnviarCargaZona(const model::CargaZona& c, int zona, bool dibujar);

// Every active bar from desde to hasta with loads in the hypothesis, drawn
// or erased, yielding after each such bar and stopping when AbortarProceso
// becomes 1. Returns the number of bars sent.
int DibujarCargasBarras(model::EdicionCargasBarras& edicion, int hipotesis, int desde, int hasta, bool dibujar);
int DibujarCargasZonas(model::EdicionCargasZonas& edicion, int hipotesis, int desde, int hasta, bool dibujar);

// After a drawing that cut some value: the status line says so.
void AvisarCargasRecortadas(bool recortada = false);

}  // namespace loads
