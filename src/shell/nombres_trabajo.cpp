#include "shell/nombres_trabajo.h"

#include "platform/servicios.h"

namespace shell {

int FiltrarTeclaNombre(int ascii, int longitudActual) {
    const int tecla = model::TeclaEnNombre(ascii, longitudActual);
    if (tecla == 0) platform::Pitido();
    return tecla;
}

}  // namespace shell
