#include "shell/estado.h"

namespace shell {

Estado::Estado() {
    EstadoPrograma(celda::kOrigenPlantaX) = 20;
    EstadoPrograma(celda::kOrigenPlantaY) = 20;
    EstadoPrograma(celda::kPlantaActual) = 1;
    XVE(celda_vista::kEscalaPlanta) = 8;
}

Estado& estado() {
    static Estado e;
    return e;
}

void DimensionarEstado(int maxBarras) {
    estado().ParametrosHerramienta.Dimensionar(0, maxBarras + 11);
}

}  // namespace shell
