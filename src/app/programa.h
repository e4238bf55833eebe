// The program's wiring: every hook a lower folder declares for a higher one
// is filled here, once, before the main window loads.
#pragma once

namespace app {

void ConectarPrograma();

}  // namespace app
