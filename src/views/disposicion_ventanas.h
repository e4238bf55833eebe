// The layouts of the plan and the 3-D windows, "Añadir vista" and the
// "&Ventana" menu.
#pragma once

namespace views {

// Closes every 3-D window and lays out the plan and n new ones (0..3);
// any other n only closes them.
void DisponerVentanas(int n);
// Opens a window in the first free slot with the "Añadir" preset; refuses
// (a message) when nine are open.
void AnadirVista();
// "Ventanas": "Hay N Ventanas Activas" when a 3-D window is open.
void ListaVentanas_Click();

}  // namespace views
