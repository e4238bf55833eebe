// The keys a box holding a number takes: digits, the decimal point, a sign
// and the editing keys. Any other character is dropped with a beep and a
// message saying what the box wants, so a letter never reaches a value.
#pragma once

namespace shell {

// For a KeyPress handler: leaves ascii as it is when the key is taken,
// else sets it to 0, beeps and shows the message.
void FiltrarTeclaNumerica(int& ascii);

}  // namespace shell
