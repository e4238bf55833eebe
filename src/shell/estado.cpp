#include "shell/estado.h"

namespace shell {

Estado::Estado() {
    EstadoPrograma(3) = 20;
    EstadoPrograma(4) = 20;
    EstadoPrograma(6) = 1;
    XVE(19) = 8;
}

Estado& estado() {
    static Estado e;
    return e;
}

void DimensionarEstado(int maxBarras) {
    estado().ParametrosHerramienta.Dimensionar(0, maxBarras + 11);
}

}  // namespace shell
