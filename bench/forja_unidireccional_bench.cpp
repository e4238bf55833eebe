// "Calcula" of the one-way slab on every floor of a building of 10 x 10 bays
// and 10 storeys (1,000 panels of joists at 70 cm under -0.5 t/m2 and one
// combination), beside the joist generation alone of the same floors: the
// calculation should cost no more than five times the generation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "edificio_banco.h"
#include "comparacion.h"
#include "directorio_banco.h"
#include "concrete/forja_calculo.h"
#include "concrete/forja_planta.h"
#include "concrete/pafo.h"
#include "exchange/salida_dibujo.h"
#include "generation/edificio_regular.h"
#include "generation/zonas_viguetas.h"
#include "model/cargas.h"
#include "model/combinaciones.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/rejilla.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "views/planta.h"

namespace {

constexpr int kVanos = 10, kPlantas = 10;

const std::string& DirectorioBanco() { return banco::DirectorioTemporal("gralo_forja_bench"); }

void Preparar() {
    shell::FijarDirectoriosPrograma("", DirectorioBanco() + "programa/");
    exchange::DirProgramaInstaladoDibujo() = shell::DirProgramaInstalado();
    model::Modelo& m = model::modelo();
    m = model::Modelo{};
    model::materiales() = model::DatosMaterial{};
    m.MaxNudos = m.MaxBarras = 8000;
    model::DimensionarModelo();
    shell::estado() = shell::Estado{};
    shell::DimensionarEstado(m.MaxBarras);
    std::filesystem::create_directories(DirectorioBanco() + "trabajos");
    m.DirDatos = DirectorioBanco() + "trabajos/";
    m.DirPrograma = DirectorioBanco() + "programa/";
    m.NombreEstructura = "BANCO";
    m.TipoEstructura = 1;

    generation::GenerarEdificioRegular(banco::EdificioUniforme(kVanos, kPlantas, 5.0f, 4.0f, 3.0f));

    m.NumHipotesis = 1;
    {
        model::EdicionCargasZonas ed(model::RutaTrabajo("S1"), model::RutaTrabajo("S3"), model::NumPaneles());
        for (int p = 1; p <= model::NumPaneles(); ++p) ed.Guardar(p, 1, {{static_cast<int16_t>(p), 1, -0.5f}});
        ed.Cerrar(true);
    }
    model::TablaCombinaciones cb;
    cb.numCombinaciones = 1;
    cb(1, 1) = 1.6f;
    model::EscribirCB(model::RutaTrabajo("CB"), cb, 1);
    m.NumCombinaciones = 1;

    // The window's settings: "Arm.In Situ" of depth 25, no sheet.
    concrete::DatosForjado& f = concrete::datosForjado();
    f = concrete::DatosForjado{};
    f.TipoForjado = 1;
    f.CantoForjado = 25;
    const concrete::ParametrosFichaSlab p = concrete::ParametrosFichaIniciales();
    for (int i = 1; i <= 10; ++i) f.ParametrosFicha[static_cast<size_t>(i)] = p[static_cast<size_t>(i)];
    f.ParametrosFicha[5] = "0";
    shell::estado().ParametrosHerramienta(0) = 1;
    shell::estado().ParametrosHerramienta(1) = 25;
    shell::estado().FijarComando(8, concrete::kOperacionCalcula);
    concrete::ejecucionForjado() = concrete::EjecucionForjado{};
    concrete::ejecucionForjado().ultimaPlanta = kPlantas;
}

// With argument 0 the plan shows none of the floors: the run draws nothing,
// which tells the plan's share of the time.
void CalculaFrenteAGenerarViguetas(benchmark::State& estado) {
    Preparar();
    shell::estado().EstadoPrograma(6) = static_cast<int16_t>(estado.range(0));
    banco::Comparacion c(estado);
    long viguetas = 0;
    for (auto _ : estado) {
        c.Rutina([&] {
            // One run of the window: its first floor reads the job's files.
            concrete::ejecucionForjado().releer = true;
            for (int s = 1; s <= kPlantas; ++s) {
                concrete::ejecucionForjado().planta = static_cast<int16_t>(s);
                concrete::CalculoForjadoPlanta();
                viguetas += static_cast<long>(concrete::ejecucionForjado().viguetas.size());
            }
        });
        if (shell::estado().UltimoError != 0 || concrete::ejecucionForjado().viguetas.size() != 500) {
            estado.SkipWithError("el calculo fallo");
            break;
        }
        views::planta().Lienzo().Cls();
        c.Par([&] {
            generation::LlamarZonasViguetas(7);
            for (int n = 1; n <= model::NumPaneles(); ++n)
                generation::GenerarViguetasPanel(n, nullptr, [&](const generation::Vigueta&) { ++viguetas; });
        });
        // The engine's mode went into the depth's cell: the window's depth
        // goes back before the next run, as the window keeps it.
        shell::estado().ParametrosHerramienta(1) = 25;
    }
    benchmark::DoNotOptimize(viguetas);
}
BENCHMARK(CalculaFrenteAGenerarViguetas)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
