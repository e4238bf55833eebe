#include "model/registro_barra.h"

#include <cstring>

#include "platform/error.h"

namespace model {

uint8_t CaracterDeCifra(int valor) {
    if (valor < 0 || valor > 10)
        platform::Lanzar(platform::errores::kDesbordamiento, "campo de una cifra de GB");
    return static_cast<uint8_t>('0' + valor);  // 10 gives ':'
}

int16_t CifraDeCaracter(uint8_t caracter) {
    if (caracter >= '0' && caracter <= ':') return static_cast<int16_t>(caracter - '0');
    return 0;
}

RegistroBarra::RegistroBarra(const platform::Registro& registro) : registro_(kLongitud) {
    if (registro.LongitudRegistro() != kLongitud)
        platform::Lanzar(platform::errores::kLongitudRegistro, "RegistroBarra");
    CargarBytes(registro.Datos());
}

void RegistroBarra::CargarBytes(const uint8_t* origen) {
    std::memcpy(registro_.Datos(), origen, kLongitud);
}

void RegistroBarra::CopiarBytes(uint8_t* destino) const {
    std::memcpy(destino, registro_.Datos(), kLongitud);
}

float RegistroBarra::Direccion(int componente) const {
    if (componente < 1 || componente > 3)
        platform::Lanzar(platform::errores::kSubindice, "RegistroBarra::Direccion");
    return registro_.SimpleMBF(kPosDireccion + 4 * (componente - 1));
}

void RegistroBarra::PonerDireccion(int componente, float v) {
    if (componente < 1 || componente > 3)
        platform::Lanzar(platform::errores::kSubindice, "RegistroBarra::PonerDireccion");
    registro_.PonerSimpleMBF(kPosDireccion + 4 * (componente - 1), v);
}

}  // namespace model
