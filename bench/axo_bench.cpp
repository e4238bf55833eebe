// Projecting and drawing a 32,000-bar model in a 3-D window's surface.
#include <benchmark/benchmark.h>

#include "model/modelo.h"
#include "platform/superficie.h"
#include "shell/estado.h"
#include "shell/reinicio.h"
#include "views/proyeccion_axo.h"

namespace {

// A free space frame on a 20 x 30 x 20 grid of 1 m, bars along the three
// axes up to 32,000.
void ConstruirModelo() {
    model::modelo() = model::Modelo{};
    model::Modelo& m = model::modelo();
    m.MaxNudos = 12000;
    m.MaxBarras = 32000;
    model::DimensionarModelo();
    shell::estado() = shell::Estado{};
    shell::vistas() = shell::EstadoVistas{};
    shell::estado().EstadoPrograma(101) = 1;
    m.TipoEstructura = 1;
    constexpr int nx = 20, ny = 30, nz = 20;
    auto nudo = [](int i, int j, int k) { return 1 + i + nx * (k + nz * j); };
    for (int j = 0; j < ny; ++j)
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i) {
                const int n = nudo(i, j, k);
                model::FijarCoordNudo(n, 1, static_cast<float>(i));
                model::FijarCoordNudo(n, 2, static_cast<float>(j));
                model::FijarCoordNudo(n, 3, static_cast<float>(k));
                m.NudoUsado(n) = static_cast<int16_t>(n);
            }
    m.NumNudos = m.NumNudosCopia = static_cast<int16_t>(nx * ny * nz);
    int b = 0;
    auto barra = [&](int a, int z) {
        if (b >= 32000) return;
        ++b;
        m.NudoInicial(b) = static_cast<int16_t>(a);
        m.NudoFinal(b) = static_cast<int16_t>(z);
        m.BarraActiva(b) = 1;
    };
    for (int j = 0; j < ny; ++j)
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i) {
                if (i + 1 < nx) barra(nudo(i, j, k), nudo(i + 1, j, k));
                if (k + 1 < nz) barra(nudo(i, j, k), nudo(i, j, k + 1));
                if (j + 1 < ny) barra(nudo(i, j, k), nudo(i, j + 1, k));
            }
    m.NumBarras = m.NumBarrasCopia = m.NumBarrasCopia2 = static_cast<int16_t>(b);
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) m.NudosApoyo(++m.NumNudosApoyo) = static_cast<int16_t>(nudo(i, 0, k));
}

void BM_ProyectarYDibujar32000Barras(benchmark::State& state) {
    ConstruirModelo();
    platform::Superficie axo;
    axo.FijarTamanoPixeles(960, 540);
    axo.Escala(0, 200, 640, 0);
    views::VistaAxo vista;
    for (auto _ : state) {
        axo.Cls();
        vista.EscalaVista = 0;
        views::RedibujarVistaAxo(axo, vista, 30, 20);
        benchmark::DoNotOptimize(axo.Pixeles());
    }
    state.counters["primitivas"] = static_cast<double>(axo.NumPrimitivas());
}
BENCHMARK(BM_ProyectarYDibujar32000Barras)->Unit(benchmark::kMillisecond);

}  // namespace
