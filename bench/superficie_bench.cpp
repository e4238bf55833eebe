// The plan and the 3-D windows redraw up to 32,000 bars on every repaint,
// pan and zoom: a whole drawing must take well under 100 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/superficie.h"

namespace {

struct Barra {
    float x1, y1, x2, y2;
};

// Bars of a model seen whole in the plan's frame (0, 200)-(640, 0): a fixed
// pseudo-random set, mostly short bars as a building has, some long ones.
std::vector<Barra> Barras(int n, bool largas = false) {
    std::vector<Barra> b;
    b.reserve(static_cast<size_t>(n));
    uint32_t semilla = 12345;
    auto azar = [&semilla] {
        semilla = semilla * 1664525u + 1013904223u;
        return static_cast<float>(semilla >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < n; ++i) {
        const float x = 640 * azar(), y = 200 * azar();
        const float largo = largas ? 900 : i % 10 == 0 ? 300 : 30;
        b.push_back({x, y, x + largo * (azar() - 0.5f), y + largo / 3 * (azar() - 0.5f)});
    }
    return b;
}

void Preparar(platform::Superficie& s) {
    s.FijarTamanoPixeles(1280, 800);
    s.Escala(0, 200, 640, 0);
    s.PonerColorFondo(platform::QBColor(15));
    s.PonerModoLista(platform::ModoLista::Completa);
}

// The whole plan: clear, then every bar in its colour, display list kept.
void BM_PlantaDe32000Barras(benchmark::State& estado) {
    platform::Superficie s;
    Preparar(s);
    const std::vector<Barra> barras = Barras(32000);
    for (auto _ : estado) {
        s.Cls();
        for (size_t i = 0; i < barras.size(); ++i) {
            const Barra& b = barras[i];
            s.Linea(b.x1, b.y1, b.x2, b.y2, platform::QBColor(static_cast<int>(i % 15)));
        }
        benchmark::DoNotOptimize(s.Pixeles());
    }
    estado.counters["primitivas"] = static_cast<double>(s.NumPrimitivas());
}
BENCHMARK(BM_PlantaDe32000Barras)->Unit(benchmark::kMillisecond);

// The worst case: every bar runs across most of the view.
void BM_PlantaDe32000BarrasLargas(benchmark::State& estado) {
    platform::Superficie s;
    Preparar(s);
    const std::vector<Barra> barras = Barras(32000, true);
    for (auto _ : estado) {
        s.Cls();
        for (const Barra& b : barras) s.Linea(b.x1, b.y1, b.x2, b.y2);
        benchmark::DoNotOptimize(s.Pixeles());
    }
}
BENCHMARK(BM_PlantaDe32000BarrasLargas)->Unit(benchmark::kMillisecond);

// The same with the nodes as small circles, as the 3-D windows draw them.
void BM_Vista3DCon32000BarrasYNudos(benchmark::State& estado) {
    platform::Superficie s;
    Preparar(s);
    const std::vector<Barra> barras = Barras(32000);
    for (auto _ : estado) {
        s.Cls();
        for (const Barra& b : barras) {
            s.Linea(b.x1, b.y1, b.x2, b.y2, platform::QBColor(6));
            s.Circulo(b.x1, b.y1, 2, platform::QBColor(6));
        }
        benchmark::DoNotOptimize(s.Pixeles());
    }
}
BENCHMARK(BM_Vista3DCon32000BarrasYNudos)->Unit(benchmark::kMillisecond);

// Rubber bands: the long dotted lines drawn in XOR on every mouse move.
void BM_BandaXorPunteada(benchmark::State& estado) {
    platform::Superficie s;
    Preparar(s);
    s.PonerModoDibujo(platform::modo_dibujo::kXorLapiz);
    s.PonerEstiloDibujo(platform::estilo_dibujo::kPunto);
    for (auto _ : estado) {
        s.Caja(10, 190, 630, 10, platform::QBColor(7));
        s.Caja(10, 190, 630, 10, platform::QBColor(7));
        s.BorrarLista();
    }
}
BENCHMARK(BM_BandaXorPunteada)->Unit(benchmark::kMicrosecond);

}  // namespace
