#include "model/combinaciones.h"

#include <algorithm>

#include "platform/ficheros.h"

namespace model {

TablaCombinaciones LeerCB(const std::string& ruta) {
    TablaCombinaciones t;
    const std::string existente = platform::BuscarSinMayusculas(ruta);
    if (existente.empty() || platform::LongitudFichero(existente) < 3) return t;
    platform::FicheroTexto f(existente, platform::ModoTexto::Lectura);
    if (!f.FinFichero()) t.numCombinaciones = f.LeerEntero();
    t.numCombinaciones = static_cast<int16_t>(std::clamp<int>(t.numCombinaciones, 0, kMaxCombinaciones));
    for (int c = 1; c <= t.numCombinaciones; ++c)
        for (int h = 1; h <= kMaxHipotesis; ++h) {
            if (f.FinFichero()) {
                f.Cerrar();
                return t;
            }
            t(c, h) = f.LeerSimple();
        }
    f.Cerrar();
    return t;
}

void EscribirCB(const std::string& ruta, const TablaCombinaciones& tabla, int n, EstiloLinea estilo) {
    n = std::clamp(n, 0, kMaxCombinaciones);
    EscribirFicheroTextoSeguro(platform::RutaExistenteO(ruta), [&](platform::FicheroTexto& f) {
        EscribirValor(f, static_cast<long>(n), estilo);
        for (int c = 1; c <= n; ++c)
            for (int h = 1; h <= kMaxHipotesis; ++h) EscribirValor(f, tabla(c, h), estilo);
    });
}

}  // namespace model
