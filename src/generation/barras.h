// Switching bars off and on, and copying bar properties, as a regular
// building is built: a bar is never deleted but deactivated (BarraActiva 0),
// and both edits reach the same bar on the storeys the storey mode chooses
// (EstadoPrograma(7): 1 every storey, 2 the bar's floor group). Deactivation
// and the copy also follow the continuous line of beams through the bar,
// unless the slabs are drawn (EstadoPrograma(71) > 0).
#pragma once

#include <cstdint>
#include <string>

namespace generation {

void ActivarBarra(int16_t barra);
void DesactivarBarra(int16_t barra);

// Gives bars the material, section and end-release code of the model bar.
// The caller is told by ComandoActual: (4,1) the bar editor spreads the
// edited bar (the model) along its line and over the storeys; (4,4) a picked
// target (the model itself: its whole family on the storeys in range);
// (4,7) every bar in the window of XVE/YVE(21), (22).
void CopiarPropiedadesBarra(double modelo, const std::string& destino);

}  // namespace generation
