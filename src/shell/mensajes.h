// The status line of the main window and its message catalogue VIRNA41.MSJ
// (line i is the text of message i), the status panels and the main
// window's pointer: what the editors write on the main window, so that none
// of them needs the main window itself.
#pragma once

#include <string>

namespace shell {

// Shows a message on the status line (Kalo.Label1):
//   n > 0   message n, remembered; TextoMensaje emptied;
//   n < 0   message -n for the moment (a passing hint): nothing remembered;
//   -1000   the remembered message again (nothing when none);
//   0       the free text TextoMensaje, then emptied; nothing remembered.
// The catalogue is read on the first call of the run; a failure to read it
// goes to the caller, and the next call tries again. A number beyond the
// catalogue shows an empty line.
void MostrarMensaje(int n);
// The free text TextoMensaje for the moment, then the line cleared to one
// blank: the same as MostrarMensaje(0), TextoMensaje = " ", MostrarMensaje(0)
// (TextoMensaje is left empty, nothing remembered), for a run that shows one
// text per element.
void MostrarTextoPasajero();

// Panels 3..7 (job name, node, bar and hypothesis counts, current storey),
// the storey mode's colour and the all-storeys button, and message 87 or 88.
void ActualizarBarraEstado();

// The status line's text as it stands (Kalo.Label1), and a text of its own.
std::string LineaEstado();
void PonerLineaEstado(const std::string& texto);
// A panel of the status bar: 0, 1 the pointer's x and z, 2 the scale,
// 3..7 as ActualizarBarraEstado fills them.
void PonerPanelEstado(int panel, const std::string& texto);
// The main window's mouse pointer (platform::puntero).
int PunteroPrincipal();
void PonerPunteroPrincipal(int puntero);

// The text of message n of the catalogue ("" beyond its end), reading it
// when it has not been read.
std::string TextoMensajeCatalogo(int n);
// Forgets the catalogue read (tests that change the program directory).
void OlvidarCatalogoMensajes();

}  // namespace shell
