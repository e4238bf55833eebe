// The load dialogs' number boxes take the tool dialogs' one key filter.
#pragma once

#include "shell/teclas_numericas.h"

namespace loads {

using shell::FiltrarTeclaNumero;
using shell::kAvisoSoloNumeros;
using shell::TeclasNumero;

}  // namespace loads
