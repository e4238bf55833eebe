// The model's lists on screen: nodes with their coordinates and the active
// bars with their ends, end type, material and section (in Lista), and the
// job's materials (in Form3). Fixed-column lines, nothing written to a file.
#pragma once

#include <string>

namespace shell {

// "Listado" of the Nudos menu. Rebuilds NudoUsado from the active bars and
// lists the used nodes of the current storey (and those above the regular
// grid), or all of them in the all-storeys and group modes. NumNudos and
// NumNudosCopia are left as they are: lowering them to the highest node an
// active bar uses would drop, at the next save, the coordinates of nodes
// that only deactivated bars reach.
void ListadoNudos();
// "Listar" of the Barras menu.
void ListadoBarras();
// "Listado pantalla" of the materials catalogue.
void ListadoMateriales();

// The lines as the lists show them.
std::string LineaNudo(int nudo);
std::string LineaBarra(int barra, const std::string& nombreSeccion);
std::string LineaMaterial(int material);

}  // namespace shell
