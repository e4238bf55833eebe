// The picture of the active view (the active 3-D window, else the plan) to
// the printer ("Imprime Imagen") or to the bitmap <job>.BMP beside the job
// ("Graba Imagen").
#pragma once

namespace views {

void ImprimirImagen();
void GrabarImagen();

}  // namespace views
