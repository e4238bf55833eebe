// The job files of a large model: 32,000 nodes and 32,000 bars. The general
// data file holds one printed number per line (a used-node line per node and
// three lines per bar); the bar file one 28-byte record per bar, read and
// written back record by record as a save does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ficheros.h"

namespace {

using namespace platform;

constexpr int kNudos = 32000;
constexpr int kBarras = 32000;

std::string RutaBanco(const char* nombre) {
    return (std::filesystem::temp_directory_path() /
            (std::string("gralo_bench_") + std::to_string(::getpid()) + "_" + nombre))
        .string();
}

void EscribirGE(const std::string& ruta) {
    FicheroTexto f(ruta, ModoTexto::Escritura);
    for (int n = 1; n <= kNudos; ++n) f.ImprimirLinea(n);
    for (int b = 1; b <= kBarras; ++b) {
        f.ImprimirLinea(b);
        f.ImprimirLinea(b);
        f.ImprimirLinea(b + 1);
    }
}

void BM_EscribirTextoTrabajo(benchmark::State& state) {
    const std::string ruta = RutaBanco("GE");
    for (auto _ : state) EscribirGE(ruta);
    std::filesystem::remove(ruta);
}
BENCHMARK(BM_EscribirTextoTrabajo)->Unit(benchmark::kMillisecond);

void BM_LeerTextoTrabajo(benchmark::State& state) {
    const std::string ruta = RutaBanco("GE");
    EscribirGE(ruta);
    for (auto _ : state) {
        FicheroTexto f(ruta, ModoTexto::Lectura);
        long suma = 0;
        for (int i = 0; i < kNudos + 3 * kBarras; ++i) suma += f.LeerEntero();
        benchmark::DoNotOptimize(suma);
    }
    std::filesystem::remove(ruta);
}
BENCHMARK(BM_LeerTextoTrabajo)->Unit(benchmark::kMillisecond);

void BM_GrabarRegistrosBarras(benchmark::State& state) {
    const std::string ruta = RutaBanco("GB");
    for (auto _ : state) {
        FicheroRegistros f(ruta, 28);
        Registro r(28);
        for (int b = 1; b <= kBarras; ++b) {
            f.Leer(b, r);
            r.PonerEntero(0, static_cast<int16_t>(b));
            r.PonerEntero(2, static_cast<int16_t>(b));
            r.PonerEntero(4, static_cast<int16_t>(b + 1));
            r.PonerByte(6, '1');
            r.PonerByte(7, '1');
            r.PonerEntero(8, 1);
            r.PonerEntero(14, 0);
            f.Escribir(b, r);
        }
    }
    std::filesystem::remove(ruta);
}
BENCHMARK(BM_GrabarRegistrosBarras)->Unit(benchmark::kMillisecond);

void BM_LeerNudosMBF(benchmark::State& state) {
    const std::string ruta = RutaBanco("GN");
    {
        FicheroRegistros f(ruta, 12);
        Registro r(12);
        for (int n = 1; n <= kNudos; ++n) {
            for (int k = 0; k < 3; ++k) r.PonerSimpleMBF(4 * k, static_cast<float>(n) * 0.25f + static_cast<float>(k));
            f.Escribir(n, r);
        }
    }
    for (auto _ : state) {
        FicheroRegistros f(ruta, 12);
        Registro r(12);
        float suma = 0;
        for (int n = 1; n <= kNudos; ++n) {
            f.Leer(n, r);
            suma += r.SimpleMBF(0) + r.SimpleMBF(4) + r.SimpleMBF(8);
        }
        benchmark::DoNotOptimize(suma);
    }
    std::filesystem::remove(ruta);
}
BENCHMARK(BM_LeerNudosMBF)->Unit(benchmark::kMillisecond);

}  // namespace
