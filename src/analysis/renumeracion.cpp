#include "analysis/renumeracion.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "analysis/estado_calculo.h"
#include "model/modelo.h"
#include "platform/numeros.h"

namespace analysis {

EstadoCalculo& calculo() {
    static EstadoCalculo estado;
    return estado;
}

namespace {

// Gives positions in the order of the grid nodes listed, to the used ones,
// then to the used nodes numbered above the grid, in node order.
void OrdenarPorMalla(const std::vector<int32_t>& nudosMalla, int32_t tamanoMalla, int32_t N) {
    model::Modelo& m = model::modelo();
    EstadoCalculo& c = calculo();
    for (int32_t i = 1; i <= N; ++i) c.OrdenNudos(i) = 0;
    int16_t p = 0;
    for (int32_t nudo : nudosMalla)
        if (nudo <= N && m.NudoUsado(nudo) > 0) c.OrdenNudos(nudo) = ++p;
    for (int32_t nudo = tamanoMalla + 1; nudo <= N; ++nudo)
        if (m.NudoUsado(nudo) > 0) c.OrdenNudos(nudo) = ++p;
}

int32_t AnchoDelOrden() {
    const model::Modelo& m = model::modelo();
    const EstadoCalculo& c = calculo();
    int32_t ancho = 0;
    for (int b = 1; b <= m.NumBarras; ++b)
        if (m.BarraActiva(b) > 0)
            ancho = std::max(ancho, std::abs(c.OrdenNudos(m.NudoFinal(b)) - c.OrdenNudos(m.NudoInicial(b))));
    return ancho + 1;
}

// Level numbering from every start position, on positions 1..n of the order
// that stands. The neighbours of a position keep the order of the bars that
// join them, which also breaks ties between equally good orders.
void NumerarPorNiveles(int32_t n, int32_t N) {
    const model::Modelo& m = model::modelo();
    EstadoCalculo& c = calculo();
    std::vector<std::vector<int32_t>> vecinos(static_cast<size_t>(n) + 1);
    auto unir = [&vecinos](int32_t p, int32_t q) {
        std::vector<int32_t>& v = vecinos[static_cast<size_t>(p)];
        if (std::find(v.begin(), v.end(), q) == v.end()) v.push_back(q);
    };
    for (int b = 1; b <= m.NumBarras; ++b) {
        if (m.BarraActiva(b) <= 0) continue;
        const int32_t p = c.OrdenNudos(m.NudoInicial(b)), q = c.OrdenNudos(m.NudoFinal(b));
        if (p == q) continue;
        unir(p, q);
        unir(q, p);
    }
    std::vector<int32_t> mejor(static_cast<size_t>(n) + 1);
    int32_t B = 0;
    for (int32_t p = 1; p <= n; ++p) {
        mejor[static_cast<size_t>(p)] = p;
        for (int32_t q : vecinos[static_cast<size_t>(p)]) B = std::max(B, q - p);
    }
    std::vector<int32_t> prueba(static_cast<size_t>(n) + 1), cola(static_cast<size_t>(n) + 2);
    for (int32_t s = 1; s <= n; ++s) {
        std::fill(prueba.begin(), prueba.end(), 0);
        prueba[static_cast<size_t>(s)] = 1;
        cola[1] = s;
        int32_t h = 0, l = 1, g = 1, libre = 1;
        bool abandonado = false;
        do {
            ++h;
            if (h > N + 1) break;
            if (h > l) {
                // The start's group is numbered: go on with the lowest
                // position left, so that separate frames get every node.
                while (libre <= n && prueba[static_cast<size_t>(libre)] != 0) ++libre;
                if (libre > n) break;
                prueba[static_cast<size_t>(libre)] = ++l;
                cola[static_cast<size_t>(l)] = libre;
            }
            const int32_t v = cola[static_cast<size_t>(h)];
            for (int32_t q : vecinos[static_cast<size_t>(v)]) {
                if (prueba[static_cast<size_t>(q)] != 0) continue;
                prueba[static_cast<size_t>(q)] = ++l;
                cola[static_cast<size_t>(l)] = q;
                g = std::max(g, l - h);
                if (g >= B) {
                    abandonado = true;
                    break;
                }
            }
        } while (!abandonado && l < n && h < N);
        if (!abandonado && l == n) {
            mejor = prueba;
            B = g;
        }
    }
    for (int32_t i = 1; i <= N; ++i) {
        const int16_t p = c.OrdenNudos(i);
        if (p > 0) c.OrdenNudos(i) = static_cast<int16_t>(mejor[static_cast<size_t>(p)]);
    }
}

}  // namespace

void RenumerarNudosAnchoBanda(const std::function<void(const std::string&)>& mostrarPaso) {
    model::Modelo& m = model::modelo();
    EstadoCalculo& c = calculo();
    c.OrdenNudos.Dimensionar(0, m.MaxNudos + 1);
    const int32_t nX = m.NumVanosX, nZ = m.NumVanosZ, NP = m.NumPlantas;
    int32_t N = m.NumNudosCopia;
    int32_t W = 0;
    for (;;) {
        for (int32_t i = 1; i <= N; ++i) m.NudoUsado(i) = 0;
        c.NumBarrasActivas = 0;
        W = 0;
        for (int b = 1; b <= m.NumBarras; ++b) {
            if (m.BarraActiva(b) <= 0) continue;
            ++m.NudoUsado(m.NudoInicial(b));
            ++m.NudoUsado(m.NudoFinal(b));
            ++c.NumBarrasActivas;
            W = std::max(W, static_cast<int32_t>(m.NudoFinal(b) - m.NudoInicial(b)));
        }
        ++W;
        int16_t p = 0;
        for (int32_t i = 1; i <= N; ++i) {
            c.OrdenNudos(i) = 0;
            if (m.NudoUsado(i) > 0) {
                c.OrdenNudos(i) = ++p;
                m.NudoUsado(i) = static_cast<int16_t>(i);
            }
        }
        c.NumNudosActivos = p;
        if (m.TipoEstructura == 5) break;
        const int32_t malla = (NP + 1) * (nX + 1) * (nZ + 1);
        if (m.NumNudos <= malla) break;
        int32_t alto = N;
        while (alto > 0 && m.NudoUsado(alto) <= 0) --alto;
        if (alto >= N) break;
        N = alto;
    }

    if (m.TipoEstructura == 5) {
        const int32_t G = NP + 2;
        if (G < W) {
            std::vector<int32_t> nudos;
            for (int32_t i = 1; i <= nX + 1; ++i)
                for (int32_t j = 1; j <= NP + 1; ++j) nudos.push_back((nX + 1) * (j - 1) + i);
            OrdenarPorMalla(nudos, (nX + 1) * (NP + 1), N);
        }
    } else {
        const int32_t malla = (NP + 1) * (nX + 1) * (nZ + 1);
        auto nudo = [&](int32_t i, int32_t j, int32_t k) {
            return (nZ + 1) * (nX + 1) * (j - 1) + (nX + 1) * (k - 1) + i;
        };
        int32_t G = (NP + 1) * (nZ + 1) + 1;
        if (G < W) {
            std::vector<int32_t> nudos;
            for (int32_t i = 1; i <= nX + 1; ++i)
                for (int32_t j = 1; j <= NP + 1; ++j)
                    for (int32_t k = 1; k <= nZ + 1; ++k) nudos.push_back(nudo(i, j, k));
            OrdenarPorMalla(nudos, malla, N);
            W = G;
        }
        G = (NP + 1) * (nX + 1) + 1;
        if (G < W) {
            std::vector<int32_t> nudos;
            for (int32_t k = 1; k <= nZ + 1; ++k)
                for (int32_t j = 1; j <= NP + 1; ++j)
                    for (int32_t i = 1; i <= nX + 1; ++i) nudos.push_back(nudo(i, j, k));
            OrdenarPorMalla(nudos, malla, N);
            W = G;
        }
        NumerarPorNiveles(c.NumNudosActivos, N);
        if (mostrarPaso) mostrarPaso("ANCHO de BANDA OPT=" + platform::Str(AnchoDelOrden()));
    }
    c.AnchoBanda = AnchoDelOrden();
}

}  // namespace analysis
