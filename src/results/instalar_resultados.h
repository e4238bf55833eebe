// The results subsystem's installer: the commands it owns.
#pragma once

namespace results {

void InstalarResultados();

}  // namespace results
