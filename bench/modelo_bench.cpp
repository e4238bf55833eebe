// Saving and reading a job at full capacity (32,000 nodes, 32,000 bars),
// against a plain POSIX write and read of the same bytes: the I/O limit.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/ficheros_modelo.h"
#include <cstdlib>
#include <stdexcept>

#include "model/materiales.h"
#include "model/modelo.h"

namespace {

using namespace model;

const std::string& DirectorioBanco() {
    static const std::string dir = [] {
        // A directory of this run's own, so that runs side by side never meet.
        std::string plantilla = (std::filesystem::temp_directory_path() / "gralo_modelo_bench_XXXXXX").string();
        if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
        static const std::string borrar = plantilla;
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(borrar, e);
        });
        return plantilla + "/";
    }();
    return dir;
}

void PrepararTrabajoCompleto() {
    Modelo& m = modelo();
    m = Modelo{};
    materiales() = DatosMaterial{};
    m.MaxNudos = m.MaxBarras = 32000;
    DimensionarModelo();
    std::mt19937 azar(7);
    std::uniform_real_distribution<float> coordenada(-500.0f, 500.0f);
    m.TipoEstructura = 1;
    m.NumNudos = m.NumBarras = 32000;
    m.NumNudosApoyo = 1000;
    m.TituloEstructura = "BANCO DE PRUEBAS";
    for (int n = 1; n <= 32000; ++n) {
        m.NudoUsado(n) = static_cast<int16_t>(n);
        for (int e = 1; e <= 3; ++e) FijarCoordNudo(n, e, coordenada(azar));
    }
    for (int k = 1; k <= 1000; ++k) m.NudosApoyo(k) = static_cast<int16_t>(k);
    for (int b = 1; b <= 32000; ++b) {
        m.BarraDefinida(b) = m.BarraActiva(b) = static_cast<int16_t>(b);
        m.NudoInicial(b) = static_cast<int16_t>(1 + azar() % 32000);
        m.NudoFinal(b) = static_cast<int16_t>(1 + azar() % 32000);
        m.TipoExtremos(b) = static_cast<int16_t>(1 + azar() % 4);
        m.MaterialBarra(b) = static_cast<int16_t>(1 + azar() % 10);
        m.SeccionBarra(b) = static_cast<int16_t>(1 + azar() % 200);
        m.AnguloBarra(b) = static_cast<int16_t>(static_cast<int>(azar() % 361) - 180);
    }
    m.DirDatos = DirectorioBanco();
    m.NombreEstructura = "BANCO";
}

void GrabarYLeer(benchmark::State& estado) {
    PrepararTrabajoCompleto();
    GrabarEstructura();  // the first save creates GB; later ones update it
    for (auto _ : estado) {
        GrabarEstructura();
        LeerEstructura();
        if (modelo().NumBarras != 32000) {
            estado.SkipWithError("la lectura fallo");
            break;
        }
    }
}
BENCHMARK(GrabarYLeer)->Unit(benchmark::kMillisecond);

// The two halves apart, to see which one moves.
void Grabar(benchmark::State& estado) {
    PrepararTrabajoCompleto();
    GrabarEstructura();
    for (auto _ : estado) GrabarEstructura();
}
BENCHMARK(Grabar)->Unit(benchmark::kMillisecond);

void Leer(benchmark::State& estado) {
    PrepararTrabajoCompleto();
    GrabarEstructura();
    for (auto _ : estado) {
        LeerEstructura();
        if (modelo().NumBarras != 32000) {
            estado.SkipWithError("la lectura fallo");
            break;
        }
    }
}
BENCHMARK(Leer)->Unit(benchmark::kMillisecond);

void EscribirPlano(const std::string& ruta, const std::vector<char>& bytes) {
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    size_t hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n <= 0) break;
        hecho += static_cast<size_t>(n);
    }
    ::close(fd);
}

size_t LeerPlano(const std::string& ruta, std::vector<char>& destino) {
    const int fd = ::open(ruta.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    size_t hecho = 0;
    while (hecho < destino.size()) {
        const ssize_t n = ::read(fd, destino.data() + hecho, destino.size() - hecho);
        if (n <= 0) break;
        hecho += static_cast<size_t>(n);
    }
    ::close(fd);
    return hecho;
}

// The same three files' bytes written and read back with nothing on top.
void EscribirYLeerPlano(benchmark::State& estado) {
    PrepararTrabajoCompleto();
    GrabarEstructura();
    std::vector<std::vector<char>> contenidos;
    std::vector<std::string> rutas;
    for (const char* p : {"GE", "GN", "GB"}) {
        const std::string ruta = RutaTrabajo(p);
        std::vector<char> bytes(std::filesystem::file_size(ruta));
        LeerPlano(ruta, bytes);
        contenidos.push_back(std::move(bytes));
        rutas.push_back(DirectorioBanco() + "plano_" + p);
    }
    std::vector<char> leido;
    for (auto _ : estado) {
        size_t total = 0;
        for (size_t i = 0; i < rutas.size(); ++i) EscribirPlano(rutas[i], contenidos[i]);
        for (size_t i = 0; i < rutas.size(); ++i) {
            leido.resize(contenidos[i].size());
            total += LeerPlano(rutas[i], leido);
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(leido.data());
    }
}
BENCHMARK(EscribirYLeerPlano)->Unit(benchmark::kMillisecond);

}  // namespace
