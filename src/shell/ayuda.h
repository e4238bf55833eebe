// The help documents of the program directory (QF.HLP, technical notes on
// ceramic-block slabs; GRALO.HLP, the program's help) are HTML pages shown
// by the desktop's default viewer, and the listings go to the outside text
// viewer of PR.DAT. Outside programs start from an argument list, never
// through a shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Opens a help document of the program directory with the desktop's viewer
// (xdg-open). A missing document, or a viewer that does not start, gives a
// message.
void AbrirDocumentoAyuda(std::string_view nombre);

// Opens a file with the viewer command of PR.DAT (OrdenVisor): the command
// is split into a program and its arguments (blank-separated, double quotes
// group), and the path is appended as one more argument. False when there
// is no command or the program did not start.
bool AbrirEnVisor(const std::string& ruta);

// The words of a command line: blanks separate them, double quotes group
// blanks into one word and are dropped.
std::vector<std::string> DividirOrden(std::string_view orden);

// Starts an outside program from its argument list through the launcher
// below (the platform's unless a test put its own); whether it started.
bool LanzarPrograma(const std::vector<std::string>& argumentos);

// How outside programs are started (platform::EjecutarPrograma); a test
// puts a fake here. An empty function restores the platform's.
void FijarLanzadorProgramas(std::function<bool(const std::vector<std::string>&)> lanzador);

}  // namespace shell
