// The keys a box holding a number takes: digits, the decimal point, a sign
// and the editing keys. Any other character is dropped with a beep and a
// message saying what the box wants, so a letter never reaches a value.
#pragma once

namespace shell {

// For a KeyPress handler: leaves ascii as it is when the key is taken,
// else sets it to 0, beeps and shows the message.
void FiltrarTeclaNumerica(int& ascii);

// What a tool dialog's number box takes besides digits.
struct TeclasNumero {
    bool signo = false;       // "-"
    bool decimales = false;   // the decimal separator
};

// KeyPress of a tool dialog's number box: digits, backspace and Enter always
// pass, the minus sign and the decimal separator (the system's, or ".") when
// allowed; any other key is refused (ascii becomes 0) with a beep and the
// status text kAvisoSoloNumeros.
void FiltrarTeclaNumero(int& ascii, TeclasNumero admitidas);

inline constexpr const char* kAvisoSoloNumeros = "Escriba sólo números en esta casilla";

}  // namespace shell
