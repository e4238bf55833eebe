#include "generation/herramientas_nudos.h"

#include <cmath>
#include <map>
#include <vector>

#include "model/modelo.h"
#include "platform/controles_base.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "shell/teclas_numericas.h"
#include "views/kernel.h"

namespace generation {

namespace {

model::Modelo& M() { return model::modelo(); }
shell::Estado& E() { return shell::estado(); }

struct Punto {
    float x = 0, y = 0, z = 0;
};

Punto Posicion(int nudo) {
    return {model::CoordNudo(nudo, 1), model::CoordNudo(nudo, 2), model::CoordNudo(nudo, 3)};
}

// The continuous line of beams through a bar, as the plan's kernel finds it.
std::vector<int> LineaContinua(int barra) {
    shell::Estado& e = E();
    e.ParametrosHerramienta(11) = static_cast<int16_t>(barra);
    views::EjecutarRutinaGrafica(2040);
    std::vector<int> linea;
    const int n = e.ParametrosHerramienta(10);
    for (int k = 1; k <= n; ++k) linea.push_back(e.ParametrosHerramienta(10 + k));
    return linea;
}

// The interior nodes of the line through beam j, put back on the straight
// line from its start to its end once node m (an end) is at destino. The
// new positions go into movidos; the model is not touched.
void Realinear(int m, int j, const Punto& destino, bool todosLosEjes, std::map<int, Punto>& movidos) {
    const model::Modelo& md = M();
    const std::vector<int> linea = LineaContinua(j);
    const size_t n = linea.size();
    if (n < 2) return;
    if (md.NudoInicial(j) == m) {
        for (size_t k = 0; k + 1 < n; ++k)
            if (md.NudoFinal(linea[k]) == m) return;
    } else if (md.NudoFinal(j) == m) {
        for (size_t k = 1; k < n; ++k)
            if (md.NudoInicial(linea[k]) == m) return;
    } else {
        return;
    }
    const int s = md.NudoInicial(linea.front());
    const int e = md.NudoFinal(linea.back());
    if (s != m && e != m) return;
    const Punto ps = Posicion(s);
    const Punto ps2 = s == m ? destino : ps;
    const Punto pe2 = e == m ? destino : Posicion(e);
    double ux = pe2.x - ps2.x, uy = todosLosEjes ? pe2.y - ps2.y : 0.0, uz = pe2.z - ps2.z;
    const double largo = std::sqrt(ux * ux + uy * uy + uz * uz);
    // The moved end on the other one: no direction to realign along.
    if (largo == 0) return;
    ux /= largo;
    uy /= largo;
    uz /= largo;
    for (size_t k = 0; k + 1 < n; ++k) {
        const int q = md.NudoFinal(linea[k]);
        const Punto pq = Posicion(q);
        const double dx = pq.x - ps.x, dy = todosLosEjes ? pq.y - ps.y : 0.0, dz = pq.z - ps.z;
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        Punto nuevo = pq;
        nuevo.x = static_cast<float>(ps2.x + d * ux);
        nuevo.z = static_cast<float>(ps2.z + d * uz);
        if (todosLosEjes) nuevo.y = static_cast<float>(ps2.y + d * uy);
        movidos[q] = nuevo;
    }
}

void CalcularMovimiento(int16_t nudo, float x, float y, float z, std::map<int, Punto>& movidos) {
    model::Modelo& m = M();
    shell::Estado& est = E();
    const int npp = m.NudosPorPlanta;
    const bool regular = m.TipoEstructura == 1 && m.NumPlantas > 0 && npp > 0;
    int b = est.EstadoPrograma(6);
    if (regular) {
        const int e = static_cast<int>(platform::Int(static_cast<double>(nudo - npp - 1) / npp)) + 1;
        if (e >= 1 && e <= m.NumPlantas) b = e;
    }
    const int modo = est.EstadoPrograma(7);
    int primera = b, ultima = b;
    const bool deRejilla = regular && nudo <= (m.NumPlantas + 1) * npp;
    if (deRejilla) {
        if (modo == 2) {
            primera = m.RangoGrupoPlanta(1, b);
            ultima = m.RangoGrupoPlanta(2, b);
        } else if (modo != 0) {
            primera = 1;
            ultima = m.NumPlantas;
        }
        if (modo == 1 && primera < ultima) primera -= 1;
    }
    const int l = nudo - b * npp;
    const bool realinear = est.EstadoPrograma(71) < 1 && !(est.Grupo() == 3 && est.Operacion() == 8);
    for (int e = primera; e <= ultima; ++e) {
        const int mn = deRejilla ? l + e * npp : nudo;
        Punto destino = Posicion(mn);
        destino.x = x;
        destino.z = z;
        if (modo == 0) destino.y = y;
        if (realinear && mn > npp) {
            const int desde = (e - 1) * m.VigasPorPlanta + 1, hasta = e * m.VigasPorPlanta;
            for (int j = std::max(desde, 1); j <= hasta && j <= m.NumBarras; ++j) {
                if (m.BarraActiva(j) <= 0) continue;
                if (m.NudoInicial(j) != mn && m.NudoFinal(j) != mn) continue;
                Realinear(mn, j, destino, modo == 0, movidos);
            }
        }
        movidos[mn] = destino;
    }
}

}  // namespace

void MoverNudo(int16_t nudo, float x, float y, float z) {
    model::Modelo& m = M();
    m.EstructuraModificada = -1;
    try {
        std::map<int, Punto> movidos;
        CalcularMovimiento(nudo, x, y, z, movidos);
        // A node that stays under a new position would merge two nodes.
        for (const auto& [n, p] : movidos) {
            for (int i = 1; i <= m.NumNudos; ++i) {
                if (movidos.count(i)) continue;
                if (model::CoordNudo(i, 1) == p.x && model::CoordNudo(i, 2) == p.y && model::CoordNudo(i, 3) == p.z) {
                    platform::Pitido();
                    shell::PonerLineaEstado(kAvisoSuperponerNudos);
                    return;
                }
            }
        }
        for (const auto& [n, p] : movidos) {
            model::FijarCoordNudo(n, 1, p.x);
            model::FijarCoordNudo(n, 2, p.y);
            model::FijarCoordNudo(n, 3, p.z);
        }
    } catch (const platform::ErrorBasic& err) {
        E().UltimoError = static_cast<int16_t>(err.Numero());
        platform::CerrarTodosLosFicheros();
        platform::CuadroMensaje("ERROR:" + platform::Str(err.Numero()), platform::estilo::kExclamacion);
    }
}

void FiltrarTeclaNumero(int& ascii, bool signo, bool decimales) {
    shell::FiltrarTeclaNumero(ascii, {signo, decimales});
}

}  // namespace generation
