// The menu commands of the main window (their handlers are members of Kalo)
// and the command cells they keep beside shell::estado().
#pragma once

#include <cstdint>
#include <string>

namespace shell {

struct EstadoComandos {
    int16_t FamiliaCargaActual = 0;   // chosen in the hypothesis dialog: 3..6
    int16_t HipotesisActual = 0;
    int16_t ModoDintel = 0;           // VOLO: 1 show a lintel, 0 add a cantilever
    std::string FicheroElegido;       // the outline file of "Leer Pilares"
    int16_t ModoCalculo = 0;
    int16_t ModoPlanosArmado = 0;
};

// The program's one set of command cells. Tests reset it with comandos() = EstadoComandos{}.
EstadoComandos& comandos();

}  // namespace shell
