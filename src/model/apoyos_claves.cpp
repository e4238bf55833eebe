#include "model/apoyos_claves.h"

#include <algorithm>

#include "model/cargas.h"
#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/ficheros.h"

namespace model {

void EscribirR1(const std::string& ruta, std::span<const int16_t> nudos, int32_t componentesRestringidos) {
    EscribirFicheroTextoSeguro(ruta, [&](platform::FicheroTexto& f) {
        f.ImprimirLinea(static_cast<long>(nudos.size()));
        f.ImprimirLinea(static_cast<long>(componentesRestringidos));
        f.ImprimirLineasEnteros(nudos);
    });
}

void EscribirR2(const std::string& ruta, std::span<const float> valores) {
    platform::FicheroRegistros f(ruta, 4);
    platform::Registro r(4);
    int32_t n = 0;
    for (float v : valores) {
        r.PonerSimpleMBF(0, v);
        f.Escribir(++n, r);
    }
    f.Cerrar();
}

ContenidoR1 LeerR1(const std::string& ruta) {
    platform::FicheroTexto f(ruta, platform::ModoTexto::Lectura);
    ContenidoR1 c;
    c.numApoyos = f.LeerEntero();
    c.componentesRestringidos = f.LeerLargo();
    c.nudos.assign(c.numApoyos > 0 ? static_cast<size_t>(c.numApoyos) : 0, 0);
    for (int16_t& n : c.nudos) n = f.LeerEntero();
    f.Cerrar();
    return c;
}

std::vector<float> LeerR2(const std::string& ruta, int cuantos) {
    platform::FicheroRegistros f(ruta, 4);
    std::vector<float> v;
    v.reserve(cuantos > 0 ? static_cast<size_t>(cuantos) : 0);
    platform::Registro r(4);
    for (int i = 1; i <= cuantos; ++i) {
        f.Leer(i, r);
        v.push_back(r.SimpleMBF(0));
    }
    f.Cerrar();
    return v;
}

CondicionesApoyos LeerApoyos(const std::string& rutaR1, const std::string& rutaR2, int componentes) {
    CondicionesApoyos c;
    c.nudos = LeerR1(platform::RutaExistenteO(rutaR1)).nudos;
    c.valores = LeerR2(platform::RutaExistenteO(rutaR2), static_cast<int>(c.nudos.size()) * componentes);
    return c;
}

void EscribirApoyos(const std::string& rutaR1, const std::string& rutaR2, std::span<const int16_t> nudos,
                    std::span<const float> valores, int componentes) {
    EscribirR1(platform::RutaExistenteO(rutaR1), nudos, static_cast<int32_t>(nudos.size()) * componentes);
    EscribirR2(platform::RutaExistenteO(rutaR2), valores.first(std::min(valores.size(), nudos.size() * static_cast<size_t>(componentes))));
}

void EscribirApoyosEmpotrados() {
    const Modelo& m = modelo();
    std::vector<int16_t> nudos;
    nudos.reserve(m.NumNudosApoyo > 0 ? static_cast<size_t>(m.NumNudosApoyo) : 0);
    for (int j = 1; j <= m.NumNudosApoyo; ++j) nudos.push_back(m.NudosApoyo(j));
    const int componentes = m.UltimaComponente - m.PrimeraComponente + 1;
    EscribirR1(RutaTrabajo("R1"), nudos, static_cast<int32_t>(nudos.size()) * componentes);
    const std::vector<float> ceros(nudos.size() * static_cast<size_t>(componentes), 0.0f);
    EscribirR2(RutaTrabajo("R2"), ceros);
}

void EscribirTablaClavesVacia(const std::string& ruta) {
    platform::FicheroTexto f(ruta, platform::ModoTexto::Escritura);
    for (int i = 0; i < 4; ++i) f.ImprimirLinea(0L);
    f.Cerrar();
}

}  // namespace model
