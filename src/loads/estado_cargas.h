// What the load editors share of the program's state: the command that
// loaded them and the one report of an error that ends a load command.
#pragma once

#include "platform/error.h"
#include "shell/estado.h"

namespace loads {

// The editor serves the listing (7,4) or the drawing (7,5) of a hypothesis's
// loads: it reads and shows, and changes nothing.
inline bool Listando() {
    const shell::Estado& e = shell::estado();
    return e.Grupo() == 7 && (e.Operacion() == 4 || e.Operacion() == 5);
}

// The editor is loaded for a load copy by picking, (7,6) or (7,7).
inline bool Copiando() {
    const shell::Estado& e = shell::estado();
    return e.Grupo() == 7 && (e.Operacion() == 6 || e.Operacion() == 7);
}

// "Error:" with the number and the place; every file closed, the number kept
// as the last failed step.
inline void InformarErrorCargas(const platform::ErrorBasic& e) {
    platform::InformarError(platform::InformeError("Error:{numero} {lugar}"), e);
}

}  // namespace loads
