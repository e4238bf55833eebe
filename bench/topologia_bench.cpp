// The geometry check before an analysis on a model at full capacity: 32,000
// nodes with distinct coordinates (no question is asked) and 31,999 active
// bars, all connected. A full pair scan would compare 512 million pairs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "model/modelo.h"
#include "model/topologia.h"

namespace {

using namespace model;

constexpr int kNudos = 32000;

enum class Disposicion { Edificio, Muro, Azar };

void PrepararModelo(Disposicion d) {
    Modelo& m = modelo();
    m = Modelo{};
    m.MaxNudos = m.MaxBarras = kNudos;
    DimensionarModelo();
    m.TipoEstructura = 1;
    m.NumNudos = kNudos;
    std::mt19937 azar(11);
    std::uniform_real_distribution<float> caja(0.0f, 100.0f);
    for (int n = 1; n <= kNudos; ++n) {
        const int k = n - 1;
        float x = 0, y = 0, z = 0;
        switch (d) {
            case Disposicion::Edificio:  // 20 x 16 nodes a level, 100 levels
                x = 5.0f * float(k % 20);
                z = 4.0f * float(k / 20 % 16);
                y = 3.0f * float(k / 320);
                break;
            case Disposicion::Muro:  // every node in the plane X = 0
                y = 0.5f * float(k % 160);
                z = 0.5f * float(k / 160);
                break;
            case Disposicion::Azar:
                x = caja(azar);
                y = caja(azar);
                z = caja(azar);
                break;
        }
        FijarCoordNudo(n, 1, x);
        FijarCoordNudo(n, 2, y);
        FijarCoordNudo(n, 3, z);
    }
    m.NumBarras = kNudos - 1;
    for (int b = 1; b <= m.NumBarras; ++b) {
        m.BarraDefinida(b) = m.BarraActiva(b) = static_cast<int16_t>(b);
        m.NudoInicial(b) = static_cast<int16_t>(b);
        m.NudoFinal(b) = static_cast<int16_t>(b + 1);
    }
}

void BM_ValidarGeometria(benchmark::State& state) {
    PrepararModelo(static_cast<Disposicion>(state.range(0)));
    int pares = 0;
    RecorrerNudosCoincidentes([&](int, int) { return ++pares, true; });
    if (pares != 0) {
        state.SkipWithError("the fixture has coincident nodes");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ValidarGeometria());
}
BENCHMARK(BM_ValidarGeometria)
    ->ArgName("disposicion")
    ->Arg(int(Disposicion::Edificio))
    ->Arg(int(Disposicion::Muro))
    ->Arg(int(Disposicion::Azar))
    ->Unit(benchmark::kMillisecond);

}  // namespace
