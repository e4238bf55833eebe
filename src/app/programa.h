// The program's wiring: the subsystems' installers in building order, and
// every hook a lower folder declares for a higher one, filled once before
// the main window loads.
#pragma once

namespace app {

void ConectarPrograma();

}  // namespace app
