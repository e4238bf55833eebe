// The plan's redraw (kernel code 8) of a 32,000-bar model into the plan's
// raster and display list, fitted whole (code 11 once): under 100 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/modelo.h"
#include "platform/ficheros.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "views/kernel.h"
#include "views/planta.h"

namespace {

// A flat grid of 161 x 100 nodes, 1 m apart: its 31,939 beams and 61
// diagonals make 32,000 bars.
void ConstruirModelo() {
    model::Modelo& m = model::modelo();
    m = model::Modelo{};
    m.MaxNudos = 16100;
    m.MaxBarras = 32000;
    model::DimensionarModelo();
    m.TipoEstructura = 1;
    const int nx = 161, nz = 100;
    auto nudo = [&](int ix, int iz) { return iz * nx + ix + 1; };
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) {
            const int n = nudo(ix, iz);
            model::FijarCoordNudo(n, 1, static_cast<float>(ix));
            model::FijarCoordNudo(n, 3, static_cast<float>(iz));
            m.NudoUsado(n) = static_cast<int16_t>(n);
        }
    m.NumNudos = static_cast<int16_t>(nx * nz);
    int b = 0;
    auto barra = [&](int a, int z) {
        ++b;
        m.NudoInicial(b) = static_cast<int16_t>(a);
        m.NudoFinal(b) = static_cast<int16_t>(z);
        m.BarraActiva(b) = 1;
    };
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix + 1 < nx; ++ix) barra(nudo(ix, iz), nudo(ix + 1, iz));
    for (int iz = 0; iz + 1 < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) barra(nudo(ix, iz), nudo(ix, iz + 1));
    for (int i = 0; b < 32000; ++i) barra(nudo(i, 0), nudo(i + 1, 1));
    m.NumBarras = static_cast<int16_t>(b);
}

void Preparar() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gralo_planta_bench";
    std::filesystem::create_directories(dir);
    {
        platform::FicheroRegistros cana((dir / "CANA").string(), 2);
        platform::Registro r(2);
        r.PonerEntero(0, 1);
        cana.Escribir(10, r);
    }
    std::ofstream(dir / "GRAFICO", std::ios::binary) << "1\r\n";
    shell::FijarDirectoriosPrograma(dir.string() + "/", (dir / "usuario").string() + "/");
    shell::estado() = shell::Estado{};
    shell::estado().ColoresPantalla(1) = 15;
    shell::estado().XVE(19) = 8;
    shell::estado().EstadoPrograma(105) = 2;
    ConstruirModelo();
    views::ReiniciarRutinaGrafica();
    views::Planta& p = views::planta();
    p.Picture1.Mover(0, 0, 1280 * 15, 800 * 15);
    views::EjecutarRutinaGrafica(1);   // the settings
    views::EjecutarRutinaGrafica(11);  // fitted whole
}

void BM_RedibujarPlanta32000Barras(benchmark::State& state) {
    Preparar();
    platform::Superficie& s = views::planta().Lienzo();
    s.PonerModoLista(platform::ModoLista::Completa);
    for (auto _ : state) {
        s.Cls();
        views::EjecutarRutinaGrafica(8);
        benchmark::DoNotOptimize(s.Pixeles());
    }
    state.counters["lineas"] = static_cast<double>(s.NumPrimitivas(platform::TipoPrimitiva::Linea));
}
BENCHMARK(BM_RedibujarPlanta32000Barras)->Unit(benchmark::kMillisecond);

}  // namespace
