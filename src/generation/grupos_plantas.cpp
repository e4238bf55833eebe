#include "generation/grupos_plantas.h"

#include <vector>

#include "model/modelo.h"
#include "platform/numeros.h"

namespace generation {

namespace {

using platform::Str;

int NumGrupos(const model::Tabla2<int16_t>& t) {
    const int g = t(0, 0);
    return g < 0 ? 0 : (g > kMaxGruposPlantas ? kMaxGruposPlantas : g);
}

}  // namespace

void FijarGruposPorDefecto(int plantas) {
    model::Modelo& m = model::modelo();
    m.GruposPlantas.Llenar(0);
    if (plantas < 3) {
        for (int s = 1; s <= plantas; ++s) m.RangoGrupoPlanta(1, s) = m.RangoGrupoPlanta(2, s) = static_cast<int16_t>(s);
        return;
    }
    m.GruposPlantas(0, 0) = 3;
    for (int s = 1; s <= plantas; ++s) {
        const int g = s == 1 ? 1 : (s == plantas ? 3 : 2);
        m.GruposPlantas(s, g) = 1;
        if (g == 2) {
            m.RangoGrupoPlanta(1, s) = 2;
            m.RangoGrupoPlanta(2, s) = static_cast<int16_t>(plantas - 1);
        } else {
            m.RangoGrupoPlanta(1, s) = m.RangoGrupoPlanta(2, s) = static_cast<int16_t>(s);
        }
    }
}

std::string ValidarGruposPlantas(const model::Tabla2<int16_t>& t, int n) {
    const int G = NumGrupos(t);
    std::vector<bool> vista(static_cast<size_t>(n) + 1, false);
    for (int g = 1; g <= G; ++g)
        for (int s = 1; s <= n; ++s) {
            if (t(s, g) != 1) continue;
            if (vista[static_cast<size_t>(s)]) return "La planta" + Str(s) + " esta repetida en grupo" + Str(g);
            vista[static_cast<size_t>(s)] = true;
        }
    for (int s = 1; s <= n; ++s)
        if (!vista[static_cast<size_t>(s)]) return "La planta" + Str(s) + " NO esta en ningun grupo";
    for (int g = 1; g <= G; ++g) {
        int primera = 0, ultima = 0, cuantas = 0;
        for (int s = 1; s <= n; ++s)
            if (t(s, g) == 1) {
                if (primera == 0) primera = s;
                ultima = s;
                ++cuantas;
            }
        if (cuantas == 0) return "en Grupo" + Str(g) + "NO hay plantas";
        if (ultima - primera + 1 != cuantas) return "En grupo" + Str(g) + "las Plantas no son consecutivas...";
    }
    return {};
}

void GuardarGruposPlantas(const model::Tabla2<int16_t>& t, int n) {
    model::Modelo& m = model::modelo();
    const int G = NumGrupos(t);
    for (int g = 1; g <= G; ++g) {
        int primera = 0, ultima = 0;
        for (int s = 1; s <= n; ++s) {
            m.GruposPlantas(s, g) = t(s, g);
            if (t(s, g) == 1) {
                if (primera == 0) primera = s;
                ultima = s;
            }
        }
        for (int s = primera; s >= 1 && s <= ultima; ++s) {
            m.RangoGrupoPlanta(1, s) = static_cast<int16_t>(primera);
            m.RangoGrupoPlanta(2, s) = static_cast<int16_t>(ultima);
        }
    }
    m.GruposPlantas(0, 0) = static_cast<int16_t>(G);
}

}  // namespace generation
