// The key filters shared by the load dialogs' number boxes: what each box
// takes, and one answer for a refused key, a beep and a status line that
// says what the box wants, so a letter typed by mistake never vanishes
// unexplained.
#pragma once

namespace loads {

struct TeclasNumero {
    bool signo = false;       // "-"
    bool decimales = false;   // the decimal separator of the system
};

// KeyPress of a number box: digits, backspace and Enter always pass, the
// minus sign and the decimal separator when allowed; any other key is
// refused (ascii becomes 0) with a beep and the status text
// "Escriba sólo números en esta casilla".
void FiltrarTeclaNumero(int& ascii, TeclasNumero admitidas);

inline constexpr const char* kAvisoSoloNumeros = "Escriba sólo números en esta casilla";

}  // namespace loads
