#include "model/propiedades_barra.h"

#include <cmath>
#include <utility>

#include "model/modelo.h"
#include "platform/numeros.h"

namespace model {

int16_t SeccionDeTexto(const std::string& textoLista) {
    const double s = platform::Val(textoLista.size() > 4 ? textoLista.substr(0, 4) : textoLista);
    return s >= 1 && s <= 32767 ? static_cast<int16_t>(s) : int16_t{1};
}

int16_t MaterialElegido(int posicion) {
    return posicion >= 1 && posicion <= modelo().NumMateriales ? static_cast<int16_t>(posicion) : int16_t{1};
}

int16_t TipoExtremosDeTexto(const std::string& texto) {
    return !texto.empty() && texto[0] >= '1' && texto[0] <= '4' ? static_cast<int16_t>(texto[0] - '0')
                                                                 : int16_t{1};
}

bool EsVigaDeReticula(int barra) {
    const Modelo& m = modelo();
    return m.TipoEstructura == 1 && m.NumPlantas > 0 && barra >= 1 && barra <= m.NumVigasRegular;
}

bool NudosEditables(int barra) {
    const Modelo& m = modelo();
    return m.TipoEstructura == 1 && (m.NumPlantas == 0 || barra > m.NumVigasRegular + m.NumPilaresRegular);
}

ResultadoEdicion AplicarEdicionBarras(int barraMostrada, const std::vector<int16_t>& barras,
                                      const EdicionBarras& e) {
    Modelo& m = modelo();
    ResultadoEdicion r;
    double angulo = platform::Int(e.Angulo);
    if (!std::isfinite(angulo) || std::fabs(angulo) > 180) {
        r.AnguloFueraDeRango = true;
        angulo = 0;
    }
    const bool mostrada = barraMostrada >= 1 && barraMostrada <= m.NumBarras;
    const bool sinAngulo = (mostrada && EsVigaDeReticula(barraMostrada)) || m.TipoEstructura == 5;
    m.EstructuraModificada = -1;
    auto valida = [&m](int b) { return b >= 1 && b <= m.NumBarras; };

    if (mostrada && NudosEditables(barraMostrada) && !barras.empty() && valida(barras[0])) {
        const int w = barras[0];
        if (e.NudoInicial >= 1 && e.NudoInicial <= m.NumNudos) m.NudoInicial(w) = static_cast<int16_t>(e.NudoInicial);
        if (e.NudoFinal >= 1 && e.NudoFinal <= m.NumNudos) m.NudoFinal(w) = static_cast<int16_t>(e.NudoFinal);
        if (m.NudoFinal(w) < m.NudoInicial(w)) std::swap(m.NudoInicial(w), m.NudoFinal(w));
    }
    const int16_t seccion = SeccionDeTexto(e.TextoSeccion);
    const int16_t material = MaterialElegido(e.PosicionMaterial);
    const int16_t extremos = TipoExtremosDeTexto(e.TextoTipoExtremos);
    for (int16_t w : barras) {
        if (!valida(w)) continue;
        m.SeccionBarra(w) = seccion;
        m.MaterialBarra(w) = material;
        m.TipoExtremos(w) = extremos;
        m.AnguloBarra(w) = sinAngulo ? int16_t{0} : static_cast<int16_t>(angulo);
        if (e.Activar) m.BarraActiva(w) = w;
        if (e.Desactivar) m.BarraActiva(w) = 0;
    }
    return r;
}

}  // namespace model
