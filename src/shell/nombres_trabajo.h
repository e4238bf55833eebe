// The job-name rules live in the model (model/nombres_trabajo.h); the job
// dialogs take them by their names here, and the key filter of their boxes
// adds the beep of a refused key.
#pragma once

#include "model/nombres_trabajo.h"

namespace shell {

using model::CaracterRechazadoEnNombre;
using model::CaracterRechazadoEnTitulo;
using model::ExisteEstructura;
using model::FiltrarNombreTrabajo;
using model::FiltrarTitulo;
using model::kLongitudMaximaNombreTrabajo;
using model::NombreSubdirectorioValido;
using model::NombreTrabajoValido;
using model::TituloValido;

// model::TeclaEnNombre, with a beep when the key is refused.
int FiltrarTeclaNombre(int ascii, int longitudActual);

}  // namespace shell
