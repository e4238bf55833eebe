// The boxes of the tool dialogs as the views reach them: by the dialog's
// form name and the box's name, through the registry of forms. A view
// writes its pick as text into a box and the box's change event does the
// work. Only a loaded dialog takes a pick: nothing here loads one.
#pragma once

#include <string>

namespace platform {
class Control;
class Forma;
}  // namespace platform

namespace views::dialogos {

platform::Forma* Dialogo(const std::string& nombre);    // the loaded form of that name
platform::Control* Caja(const std::string& forma, const std::string& caja, int indice = -1);
// Sets a text box's text (or a label's caption).
void Poner(const std::string& forma, const std::string& caja, const std::string& texto, int indice = -1);
std::string Leer(const std::string& forma, const std::string& caja, int indice = -1);
// Appends to the box: its change event takes the new text as the order.
void Anadir(const std::string& forma, const std::string& caja, const std::string& sufijo);
// Moves the focus there; a hidden box keeps the value all the same.
void Enfocar(const std::string& forma, const std::string& caja, int indice = -1);
void PonerColorTexto(const std::string& forma, const std::string& caja, int numero);
// A check box that is ticked, or an option button that is chosen.
bool Marcada(const std::string& forma, const std::string& caja);
// The text straight into the main window's status line.
void EscribirLineaEstado(const std::string& texto);

}  // namespace views::dialogos
