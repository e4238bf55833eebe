#include "loads/dibujo_cargas.h"

#include <cmath>

#include "model/modelo.h"
#include "platform/servicios.h"
#include "shell/estado.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"
#include "views/axonome.h"

namespace loads {

namespace {
bool hayRecortes = false;

std::vector<int> VentanasDestino() {
    if (shell::estado().EstadoPrograma(104) != 0) return views::SlotsAxoAbiertos();
    return views::VentanaAxoActivaAbierta();
}
}  // namespace

int16_t Centesimas(float v, bool& recortada) {
    const double c = std::floor(100.0 * static_cast<double>(v));
    if (c > 32767 || c < -32767) {
        recortada = true;
        return c > 0 ? 32767 : -32767;
    }
    return static_cast<int16_t>(c);
}

bool EnviarCarga(int clase, int elemento, const std::array<int16_t, 6>& celdas, bool dibujar) {
    const std::vector<int> ventanas = VentanasDestino();
    if (ventanas.empty()) return true;
    shell::Estado& e = shell::estado();
    for (int i = 0; i < 6; ++i) e.ParametrosHerramienta(i) = celdas[static_cast<size_t>(i)];
    e.ParametrosHerramienta(9) = dibujar ? 1 : 0;
    e.ParametrosHerramienta(10) = 0;
    for (int slot : ventanas) views::EnviarOrdenAxo(slot, 10, clase, elemento);
    return true;
}

// The type is a code and goes as it is; every real goes as hundredths.
bool EnviarCargaBarra(const model::CargaBarra& c, int barra, bool dibujar) {
    bool r = false;
    const std::array<int16_t, 6> celdas = {c.tipo, Centesimas(c.angulo, r), Centesimas(c.P1, r),
                                           Centesimas(c.P2, r), Centesimas(c.D1, r), Centesimas(c.D2, r)};
    EnviarCarga(kCargaBarra, barra, celdas, dibujar);
    if (r) hayRecortes = true;
    return !r;
}

bool EnviarCargaZona(const model::CargaZona& c, int zona, bool dibujar) {
    bool r = false;
    const std::array<int16_t, 6> celdas = {c.tipo, 0, Centesimas(c.P, r), Centesimas(c.X1, r),
                                           Centesimas(c.Z1, r), Centesimas(c.X2, r)};
    EnviarCarga(kCargaZona, zona, celdas, dibujar);
    if (r) hayRecortes = true;
    return !r;
}

template <typename Edicion, typename Enviar>
int Dibujar(Edicion& edicion, int hipotesis, int desde, int hasta, bool soloActivas, Enviar enviar) {
    shell::Estado& e = shell::estado();
    const model::Modelo& m = model::modelo();
    int enviados = 0;
    if (VentanasDestino().empty()) return 0;
    shell::kalo().PonerPuntero(platform::puntero::kReloj);
    for (int i = desde; i <= hasta; ++i) {
        if (soloActivas && m.BarraActiva(i) == 0) continue;
        const auto cargas = edicion.Leer(i, hipotesis);
        if (cargas.empty()) continue;
        for (const auto& c : cargas) enviar(c, i);
        ++enviados;
        platform::CederEventos();
        if (e.AbortarProceso == 1) break;
    }
    shell::kalo().PonerPuntero(platform::puntero::kDefecto);
    return enviados;
}

int DibujarCargasBarras(model::EdicionCargasBarras& edicion, int hipotesis, int desde, int hasta, bool dibujar) {
    return Dibujar(edicion, hipotesis, desde, hasta, true,
                   [dibujar](const model::CargaBarra& c, int b) { EnviarCargaBarra(c, b, dibujar); });
}

int DibujarCargasZonas(model::EdicionCargasZonas& edicion, int hipotesis, int desde, int hasta, bool dibujar) {
    return Dibujar(edicion, hipotesis, desde, hasta, false,
                   [dibujar](const model::CargaZona& c, int z) { EnviarCargaZona(c, z, dibujar); });
}

void AvisarCargasRecortadas(bool recortada) {
    if (!hayRecortes && !recortada) return;
    hayRecortes = false;
    shell::estado().TextoMensaje = "Cargas de 327.67 o más dibujadas con el valor máximo";
    shell::MostrarMensaje(0);
}

}  // namespace loads
