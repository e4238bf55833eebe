#include "sizing/predim_comun.h"

#include "platform/error.h"
#include "shell/estado.h"
#include "shell/mensajes.h"

namespace sizing {

void MostrarTemporal(const std::string& texto) {
    shell::estado().TextoMensaje = texto;
    MostrarTemporalEscrito();
}

void MostrarTemporalEscrito() { shell::MostrarTextoPasajero(); }

double Dividir(double a, double b) {
    if (b == 0) platform::Lanzar(platform::errores::kDivisionPorCero, "Predim");
    return a / b;
}

}  // namespace sizing
