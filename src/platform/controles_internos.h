// Helpers shared by the control implementations (not part of the layer's API).
#pragma once

#include <string>
#include <vector>

namespace platform {
class Control;

namespace utf8 {
int Caracteres(const std::string& s);              // characters of a UTF-8 text
size_t Byte(const std::string& s, int caracter);   // byte offset of a character
std::string DeCodigo(int codigo);                  // one character from its code
std::vector<int> Codigos(const std::string& s);    // the code of each character
}  // namespace utf8

// The user's click gives the focus to a control that takes it, so that the
// LostFocus of the one that had it comes before the click.
void EnfocarPorUsuario(Control& c);

}  // namespace platform
