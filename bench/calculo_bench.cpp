// The static solution of regular buildings: the whole solution (assembly,
// factorisation, 20 hypotheses), and on a band of the same size the
// factorisation and the two ways of substituting 20 right-hand sides, on one
// BLAS thread and on all.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <thread>

#include "analysis/banda.h"
#include "analysis/estado_calculo.h"
#include "analysis/renumeracion.h"
#include "model/modelo.h"
#include "analysis/solucion.h"

namespace {

using namespace analysis;

// nX x nZ bays of 5 m and 4 m, storeys of 3 m, numbered as the generator
// numbers them; pillars fixed at the ground; every hypothesis loads every
// beam and pushes the top corner.
EstructuraCalculo Edificio(int nX, int nZ, int plantas, int hipotesis) {
    EstructuraCalculo e;
    const int P = (nX + 1) * (nZ + 1);
    e.Coordenadas.resize(static_cast<size_t>((plantas + 1) * P) + 1);
    auto nudo = [&](int j, int r, int c) { return j * P + (r - 1) * (nX + 1) + c; };
    for (int j = 0; j <= plantas; ++j)
        for (int r = 1; r <= nZ + 1; ++r)
            for (int c = 1; c <= nX + 1; ++c)
                e.Coordenadas[static_cast<size_t>(nudo(j, r, c))] = {5.0f * (c - 1), 3.0f * j,
                                                                     4.0f * (nZ + 1 - r)};
    PropiedadesBarra p;
    p.Modulo = 2.1e7f, p.Poisson = 0.3f, p.PesoEspecifico = 7.85f, p.Area = 0.01f;
    p.InerciaTorsion = 2e-4f, p.InerciaY = 1e-4f, p.InerciaZ = 2e-4f;
    auto barra = [&](int i, int k) {
        const auto& a = e.Coordenadas[static_cast<size_t>(i)];
        const auto& b = e.Coordenadas[static_cast<size_t>(k)];
        const double d[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
        const double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        BarraCalculo bc;
        bc.Numero = static_cast<int32_t>(e.Barras.size()) + 1;
        bc.NudoInicial = std::min(i, k), bc.NudoFinal = std::max(i, k);
        bc.Propiedades = p;
        bc.Propiedades.Longitud = float(L);
        const double s = i < k ? 1 : -1;
        bc.Propiedades.Direccion = {float(s * d[0] / L), float(s * d[1] / L), float(s * d[2] / L)};
        e.Barras.push_back(bc);
    };
    for (int j = 1; j <= plantas; ++j) {
        for (int r = 1; r <= nZ + 1; ++r)
            for (int c = 1; c <= nX; ++c) barra(nudo(j, r, c), nudo(j, r, c + 1));
        for (int r = 1; r <= nZ; ++r)
            for (int c = 1; c <= nX + 1; ++c) barra(nudo(j, r, c), nudo(j, r + 1, c));
    }
    const int vigas = static_cast<int>(e.Barras.size());
    for (int j = 1; j <= plantas; ++j)
        for (int q = 1; q <= P; ++q) barra((j - 1) * P + q, j * P + q);
    for (int q = 1; q <= P; ++q) e.Apoyos.push_back({q, {0, 0, 0, 0, 0, 0}});
    e.Hipotesis.resize(static_cast<size_t>(hipotesis));
    for (int h = 0; h < hipotesis; ++h) {
        e.Hipotesis[static_cast<size_t>(h)].PesoPropio = h == 0;
        for (int b = 0; b < vigas; ++b)
            e.Hipotesis[static_cast<size_t>(h)].CargasBarras.push_back({b, {1, 0, -1.0f - h, 0, 0, 0}});
        e.Hipotesis[static_cast<size_t>(h)].CargasNudos.push_back(
            {nudo(plantas, 1, 1), {1.0f + h, 0, 0.5f, 0, 0, 0}});
    }
    return e;
}

// The same building's bars in the model, for the renumbering.
void ModeloEdificio(int nX, int nZ, int plantas) {
    model::modelo() = model::Modelo{};
    model::Modelo& m = model::modelo();
    m.MaxNudos = 32000;
    m.MaxBarras = 32000;
    model::DimensionarModelo();
    m.TipoEstructura = 1;
    m.NumVanosX = static_cast<int16_t>(nX);
    m.NumVanosZ = static_cast<int16_t>(nZ);
    m.NumPlantas = static_cast<int16_t>(plantas);
    const int P = (nX + 1) * (nZ + 1);
    auto barra = [&m](int i, int j) {
        const int b = ++m.NumBarras;
        m.NudoInicial(b) = static_cast<int16_t>(i);
        m.NudoFinal(b) = static_cast<int16_t>(j);
        m.BarraActiva(b) = 1;
    };
    auto nudo = [&](int j, int r, int c) { return j * P + (r - 1) * (nX + 1) + c; };
    for (int j = 1; j <= plantas; ++j) {
        for (int r = 1; r <= nZ + 1; ++r)
            for (int c = 1; c <= nX; ++c) barra(nudo(j, r, c), nudo(j, r, c + 1));
        for (int r = 1; r <= nZ; ++r)
            for (int c = 1; c <= nX + 1; ++c) barra(nudo(j, r, c), nudo(j, r + 1, c));
    }
    for (int j = 1; j <= plantas; ++j)
        for (int q = 1; q <= P; ++q) barra((j - 1) * P + q, j * P + q);
    m.NumNudos = m.NumNudosCopia = static_cast<int16_t>((plantas + 1) * P);
}

// The whole solution, in the generator's numbering (second argument 0) or
// in the order of the renumbering (1); third argument the factor: 0 the
// cheaper, 1 the band, 2 the sparse one.
void BM_SolucionEdificio(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EstructuraCalculo e = Edificio(n, n, n, 20);
    e.Metodo = state.range(2) == 1   ? MetodoSolucion::Banda
               : state.range(2) == 2 ? MetodoSolucion::Dispersa
                                     : MetodoSolucion::Automatico;
    if (state.range(1)) {
        ModeloEdificio(n, n, n);
        RenumerarNudosAnchoBanda();
        e.OrdenNudos.resize(e.Coordenadas.size());
        for (size_t i = 1; i < e.Coordenadas.size(); ++i)
            e.OrdenNudos[i] = calculo().OrdenNudos(static_cast<int>(i));
    }
    for (auto _ : state) {
        ResultadosCalculo r = ResolverEstructura(e);
        benchmark::DoNotOptimize(r.Desplazamientos[0].data());
        state.counters["ecuaciones"] = 6.0 * static_cast<double>(e.Coordenadas.size() - 1);
        state.counters["superdiagonales"] = r.AnchoBandaEcuaciones;
        state.counters["dispersa"] = r.SolucionDispersa;
    }
}
BENCHMARK(BM_SolucionEdificio)
    ->Args({10, 0, 1})->Args({10, 1, 1})->Args({10, 0, 2})->Args({10, 1, 0})
    ->Args({20, 0, 1})->Args({20, 1, 1})->Args({20, 0, 2})->Args({20, 1, 2})->Args({20, 1, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// A band of n equations and kd super-diagonals, strictly dominant.
MatrizBanda Banda(int32_t n, int32_t kd) {
    MatrizBanda A(n, kd);
    for (int32_t j = 0; j < n; ++j) {
        A(j, j) = 2.0 * kd + 1;
        for (int32_t i = std::max(0, j - kd); i < j; ++i) A(i, j) = -1;
    }
    return A;
}

// The band of a cube of n bays: 6 (n + 1)^3 equations, (n + 1)^2 + 1 nodes wide.
void Tamano(int n, int32_t& ecuaciones, int32_t& kd) {
    ecuaciones = 6 * (n + 1) * (n + 1) * (n + 1);
    kd = 6 * ((n + 1) * (n + 1) + 1) - 1;
}

void BM_Factorizacion(benchmark::State& state) {
    int32_t n, kd;
    Tamano(static_cast<int>(state.range(0)), n, kd);
    // 0: one call on one thread; 1: one call on every thread; 2: by panels
    // on one thread, as the run does to show its progress.
    const int modo = static_cast<int>(state.range(1));
    const int hilos = modo == 1 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
    UsarHilosAlgebra(hilos);
    std::function<bool(int)> avance;
    if (modo == 2) avance = [](int) { return true; };
    for (auto _ : state) {
        state.PauseTiming();
        MatrizBanda A = Banda(n, kd);
        state.ResumeTiming();
        benchmark::DoNotOptimize(A.Factorizar(1e-10, avance));
    }
    state.counters["GFLOP/s"] = benchmark::Counter(0.5 * n * double(kd) * kd * 1e-9 * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    state.counters["hilos"] = hilos;
    UsarUnHiloAlgebra();
}
BENCHMARK(BM_Factorizacion)
    ->Args({10, 0})->Args({10, 1})->Args({10, 2})->Args({20, 0})->Args({20, 1})->Args({20, 2})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Sustituciones(benchmark::State& state) {
    int32_t n, kd;
    Tamano(static_cast<int>(state.range(0)), n, kd);
    const bool porBloques = state.range(1) != 0;
    UsarUnHiloAlgebra();
    MatrizBanda A = Banda(n, kd);
    A.Factorizar(1e-10);
    std::vector<double> b(static_cast<size_t>(n) * 20, 1.0);
    for (auto _ : state) {
        if (porBloques)
            A.Resolver(b.data(), 20);
        else
            A.ResolverUnoAUno(b.data(), 20);
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_Sustituciones)
    ->Args({10, 0})->Args({10, 1})->Args({20, 0})->Args({20, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// The models of the run's targets, each renumbered and solved for 20
// hypotheses by the cheaper factor: 25 x 25 bays and 16 storeys, 20 x 20 x
// 20, and 40 x 40 bays of 3 storeys as a free model with its node numbers
// shuffled.
void BM_SolucionModelos(benchmark::State& state) {
    const int nX = static_cast<int>(state.range(0)), plantas = static_cast<int>(state.range(1));
    const bool barajar = state.range(2) != 0;
    EstructuraCalculo e = Edificio(nX, nX, plantas, 20);
    ModeloEdificio(nX, nX, plantas);
    model::Modelo& m = model::modelo();
    if (barajar) {
        // A fixed permutation of the node numbers, carried into both copies;
        // the model becomes a free one.
        const int nn = static_cast<int>(e.Coordenadas.size()) - 1;
        std::vector<int> nuevo(static_cast<size_t>(nn) + 1);
        for (int i = 1; i <= nn; ++i) nuevo[static_cast<size_t>(i)] = i;
        uint32_t semilla = 12345;
        for (int i = nn; i > 1; --i) {
            semilla = semilla * 1103515245u + 12345u;
            std::swap(nuevo[static_cast<size_t>(i)], nuevo[static_cast<size_t>(1 + (semilla >> 8) % static_cast<uint32_t>(i))]);
        }
        std::vector<std::array<float, 3>> coordenadas(e.Coordenadas.size());
        for (int i = 1; i <= nn; ++i) coordenadas[static_cast<size_t>(nuevo[static_cast<size_t>(i)])] = e.Coordenadas[static_cast<size_t>(i)];
        e.Coordenadas = coordenadas;
        for (BarraCalculo& b : e.Barras) {
            const int i = nuevo[static_cast<size_t>(b.NudoInicial)], j = nuevo[static_cast<size_t>(b.NudoFinal)];
            if (i > j) {
                for (float& c : b.Propiedades.Direccion) c = -c;
            }
            b.NudoInicial = std::min(i, j);
            b.NudoFinal = std::max(i, j);
        }
        for (ApoyoNudo& a : e.Apoyos) a.Nudo = nuevo[static_cast<size_t>(a.Nudo)];
        for (HipotesisCalculo& h : e.Hipotesis)
            for (CargaNudo& c : h.CargasNudos) c.Nudo = nuevo[static_cast<size_t>(c.Nudo)];
        for (int b = 1; b <= m.NumBarras; ++b) {
            const int i = nuevo[static_cast<size_t>(m.NudoInicial(b))], j = nuevo[static_cast<size_t>(m.NudoFinal(b))];
            m.NudoInicial(b) = static_cast<int16_t>(std::min(i, j));
            m.NudoFinal(b) = static_cast<int16_t>(std::max(i, j));
        }
        m.NumVanosX = m.NumVanosZ = m.NumPlantas = 0;
    }
    RenumerarNudosAnchoBanda();
    e.OrdenNudos.resize(e.Coordenadas.size());
    for (size_t i = 1; i < e.Coordenadas.size(); ++i) e.OrdenNudos[i] = calculo().OrdenNudos(static_cast<int>(i));
    for (auto _ : state) {
        ResultadosCalculo r = ResolverEstructura(e);
        benchmark::DoNotOptimize(r.Desplazamientos[0].data());
        state.counters["nudos"] = calculo().NumNudosActivos;
        state.counters["barras"] = static_cast<double>(e.Barras.size());
        state.counters["banda"] = calculo().AnchoBanda;
        state.counters["dispersa"] = r.SolucionDispersa;
    }
}
BENCHMARK(BM_SolucionModelos)->Args({25, 16, 0})->Args({20, 20, 0})->Args({40, 3, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// The renumbering of a regular building held in the model, as the
// generator numbers it.
void BM_Renumeracion(benchmark::State& state) {
    ModeloEdificio(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)),
                   static_cast<int>(state.range(1)));
    for (auto _ : state) RenumerarNudosAnchoBanda();
    state.counters["banda"] = calculo().AnchoBanda;
    state.counters["nudos"] = calculo().NumNudosActivos;
}
BENCHMARK(BM_Renumeracion)->Args({20, 20})->Args({25, 16})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
