#include "shell/estado.h"

#include "platform/error.h"

namespace shell {

Estado::Estado() {
    EstadoPrograma(celda::kOrigenPlantaX) = 20;
    EstadoPrograma(celda::kOrigenPlantaY) = 20;
    EstadoPrograma(celda::kPlantaActual) = 1;
    XVE(celda_vista::kEscalaPlanta) = 8;
}

Estado& InstanciaEstado() {
    static Estado e;
    return e;
}

namespace {
// Every error report of the platform layer (a handler's escaped error, a
// command's Atrapar) records the failed step here, from before main on.
const bool kAnotaUltimoError = [] {
    platform::FijarManejadorErrorEvento([](int numero) { estado().UltimoError = static_cast<int16_t>(numero); });
    return true;
}();
}  // namespace

void DimensionarEstado(int maxBarras) {
    estado().ParametrosHerramienta.Dimensionar(0, maxBarras + 11);
}

}  // namespace shell
