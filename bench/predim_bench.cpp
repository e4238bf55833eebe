// The predimensioning of a regular building of 20 x 20 bays and 20 storeys
// (25,620 bars, 8,000 slab panels): the slab-load pass, the section
// proposal, the load set and the save, beside the generation and save of
// the same building; the predimensioning should cost no more than three
// times as much. And the straight runs the proposal asks for, once per
// beam: through an index built once, and as the plan's code 2040 answers
// one question (gathering the bars at each node every time).
#include <benchmark/benchmark.h>

#include "edificio_banco.h"
#include "directorio_banco.h"
#include "trabajo_banco.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "generation/edificio_regular.h"
#include "generation/zonas_viguetas.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "platform/guion.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/lista.h"
#include "sizing/predim.h"
#include "sizing/predim_cargas.h"
#include "views/kernel.h"

namespace {

const std::string& DirectorioBanco() { return banco::DirectorioTemporal("gralo_predim_bench"); }

generation::DatosEdificioRegular Datos() {
    return banco::EdificioUniforme(20, 20, 5.0f, 4.5f, 3.0f);
}

void Preparar() {
    banco::PrepararTrabajo(DirectorioBanco(), "", 1);
    shell::estado().EstadoPrograma(6) = 1;
    generation::GenerarEdificioRegular(Datos());
}

// Generation and save: the reference.
void GenerarYGrabarEdificio(benchmark::State& estado) {
    Preparar();
    const generation::DatosEdificioRegular d = Datos();
    for (auto _ : estado) {
        generation::GenerarEdificioRegular(d);
        model::GrabarEstructura();
    }
}
BENCHMARK(GenerarYGrabarEdificio)->Unit(benchmark::kMillisecond);

// What "Aceptar" runs, on the building as generated (no sections, no
// hypotheses); g 0.5, q 0.3, wind 0.1, EHE-98 "Normal". The beams run the
// whole 100 m of their lines, so their rectangles are missing and listed.
void Predimensionar(benchmark::State& estado) {
    Preparar();
    model::Modelo& m = model::modelo();
    platform::Guion guion;
    sizing::ParametrosPredim p;
    p.CargaMuerta = 0.5f;
    p.Sobrecarga = 0.3f;
    p.Viento = 0.1f;
    for (auto _ : estado) {
        estado.PauseTiming();
        for (int b = 1; b <= m.NumBarras; ++b) m.SeccionBarra(b) = m.MaterialBarra(b) = m.TipoExtremos(b) = 0;
        m.NumHipotesis = m.NumCombinaciones = 0;
        guion.AlMostrarModal("Lista", [](platform::Forma&) { shell::lista().Cerrar.Pulsar(); });
        estado.ResumeTiming();
        shell::estado().ParametrosHerramienta(0) = 1;
        generation::LlamarZonasViguetas(4);
        sizing::PredimensionarSecciones(p);
        model::GrabarEstructura();
        if (m.NumHipotesis != 6 || m.SeccionBarra(m.NumBarras) == 0 || !guion.Fallos().empty()) {
            estado.SkipWithError("el predimensionado fallo");
            break;
        }
    }
}
BENCHMARK(Predimensionar)->Unit(benchmark::kMillisecond);

// The pieces of the run: the proposal with the areas already read, and the
// load set with its files.
void PropuestaSecciones(benchmark::State& estado) {
    Preparar();
    model::Modelo& m = model::modelo();
    shell::estado().ParametrosHerramienta(0) = 1;
    generation::LlamarZonasViguetas(4);
    const std::vector<float> areas = sizing::LeerAreasTributarias(shell::RutaProgramaEscritura("$$"), m.NumBarras);
    sizing::ParametrosPredim p;
    p.CargaMuerta = 0.5f;
    p.Sobrecarga = 0.3f;
    for (auto _ : estado) {
        estado.PauseTiming();
        for (int b = 1; b <= m.NumBarras; ++b) m.SeccionBarra(b) = m.MaterialBarra(b) = m.TipoExtremos(b) = 0;
        estado.ResumeTiming();
        benchmark::DoNotOptimize(sizing::ProponerSecciones(p, areas).size());
    }
}
BENCHMARK(PropuestaSecciones)->Unit(benchmark::kMillisecond);

void ConjuntoCargas(benchmark::State& estado) {
    Preparar();
    model::Modelo& m = model::modelo();
    sizing::ParametrosPredim p;
    p.CargaMuerta = 0.5f;
    p.Sobrecarga = 0.3f;
    p.Viento = 0.1f;
    for (auto _ : estado) {
        m.NumHipotesis = 0;
        sizing::GenerarCargasPredim(p);
    }
}
BENCHMARK(ConjuntoCargas)->Unit(benchmark::kMillisecond);

void TramosConIndice(benchmark::State& estado) {
    Preparar();
    const int vigas = model::modelo().NumVigasRegular;
    for (auto _ : estado) {
        const views::IndiceTramos indice;
        size_t n = 0;
        for (int b = 1; b <= vigas; ++b) n += indice.Tramo(b).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(TramosConIndice)->Unit(benchmark::kMillisecond);

void TramosUnoAUno(benchmark::State& estado) {
    Preparar();
    const int vigas = model::modelo().NumVigasRegular;
    for (auto _ : estado) {
        size_t n = 0;
        for (int b = 1; b <= vigas; ++b) n += views::TramoRecto(b).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(TramosUnoAUno)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
