#include "exchange/texto_impreso.h"

#include <cmath>

#include "platform/numeros.h"

namespace exchange {

void ImprimirTextoGirado(int16_t angulo, platform::DispositivoGrafico& superficie,
                         const std::string& fuente, float tamano, int16_t x, int16_t y,
                         const std::string& cadena, bool enCentesimas) {
    const platform::Fuente anterior = superficie.FuenteActual();
    platform::Fuente girada;
    girada.nombre = fuente;
    girada.tamano = tamano;
    girada.negrita = anterior.negrita;
    girada.angulo = static_cast<float>(angulo);
    superficie.PonerFuente(girada);
    const float escala = enCentesimas ? 0.01f : 1.0f;
    superficie.PonerXActual(static_cast<float>(x) * escala);
    superficie.PonerYActual(static_cast<float>(y) * escala);
    superficie.Imprimir(cadena);
    superficie.PonerFuente(anterior);
}

void GirarPunto(int32_t x, int32_t y, double angulo, int32_t rx, int32_t ry, int32_t& px,
                int32_t& py) {
    const double k = 3.141593 / 180;
    px = platform::CLng(x - std::sin(-angulo * k) * rx);
    py = platform::CLng(y - std::sin((90 + angulo) * k) * ry);
}

void ImprimirTextoEnArco(platform::DispositivoGrafico& superficie, const std::string& cadena,
                         int32_t cx, int32_t cy, int32_t& radio, double& inicio) {
    // The arc length of one degree.
    double a = platform::CLng(radio * 3.14159 * 2 / 360);
    const double ancho = superficie.AnchoTexto(cadena);
    if (inicio == -1) {
        inicio = platform::Int(360 - ancho / a / 2);
    } else if (inicio == -2) {
        radio = platform::CLng(ancho / 2 / 3.14159);
        a = platform::CLng(radio * 3.14159 * 2 / 360);
    }
    const platform::Fuente fuente = superficie.FuenteActual();
    double hecho = 0;   // width of the characters already printed
    for (int k = 1; k <= platform::Longitud(cadena); ++k) {
        const std::string ch = platform::Medio(cadena, k, 1);
        int32_t px = 0, py = 0;
        GirarPunto(cx, cy, hecho / a + inicio, radio, radio, px, py);
        const double w = superficie.AnchoTexto(ch);
        const int16_t giro = platform::CInt(360 - ((hecho + 0.5 * w) / a + inicio));
        ImprimirTextoGirado(giro, superficie, fuente.nombre, fuente.tamano,
                            platform::CInt(px), platform::CInt(py), ch);
        hecho += w;
    }
}

}  // namespace exchange
