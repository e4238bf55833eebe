// Start-up and shutdown of the program: the body of the main window's load
// event, the save question before it closes and the unloading of the
// editing windows when it does.
#pragma once

#include <functional>
#include <string>

namespace shell {

// The start-up, run by Kalo's load event: the program directory, the
// capacities and data directory of KALO.INI, the settings files (CANI,
// CM.DAT, CANA, RR.DAT, COLORES, SG.DAT, VI.DAT, PR.DAT), the start values
// of the program state, the plan view and the welcome window. A missing
// data directory in KALO.INI ends the program after "Error en fichero
// KALO.INI"; any other error ends it after "ERROR KALO3D:" with the error
// number, the step and the error's text. The program ends by unloading the
// main window.
void ArrancarPrograma();

// The main window's query-unload: asks to save a modified structure.
// Returns true to cancel the close (Cancel, or a save that failed).
bool ConsultarCierre();

// The main window's unload: the editing windows that may still be open.
void DescargarEditores();

// The data directory as KALO.INI or CANI give it: a leading "~" is the
// user's home; a relative path is taken from the user's home too (the
// program's working directory means nothing to the user). With a trailing
// "/"; "" stays "".
std::string ResolverDirectorioDatos(const std::string& texto);

}  // namespace shell
