// Generating a regular building of 20 x 20 bays and 20 storeys (9,261
// nodes, 25,620 bars, 8,000 slab panels) with its joist layout FO and the
// save, beside the save alone of the same model: the generation should cost
// no more than twice the save.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "edificio_banco.h"
#include "comparacion.h"
#include "directorio_banco.h"
#include "trabajo_banco.h"
#include "generation/edificio_regular.h"
#include "generation/zonas_viguetas.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "views/planta.h"

namespace {

const std::string& DirectorioBanco() { return banco::DirectorioTemporal("gralo_generacion_bench"); }

generation::DatosEdificioRegular Datos() {
    return banco::EdificioUniforme(20, 20, 5.0f, 4.5f, 3.0f);
}

void Preparar() {
    banco::PrepararTrabajo(DirectorioBanco(), "", 1);
    shell::estado().EstadoPrograma(6) = 1;
}

// Each iteration generates the building (its save included) and then saves
// it again alone: rutina_ms, par_ms and veces give the two and their ratio.
void GenerarFrenteAGrabar(benchmark::State& estado) {
    Preparar();
    const generation::DatosEdificioRegular d = Datos();
    banco::Comparacion c(estado);
    for (auto _ : estado) {
        c.Rutina([&] { generation::GenerarEdificioRegular(d); });
        if (model::modelo().NumBarras != 25620) {
            estado.SkipWithError("la generacion fallo");
            break;
        }
        c.Par([] { model::GrabarEstructura(); });
        // The program redraws the plan after a generation, which empties
        // its display list; without it the list would keep every storey
        // drawn by every iteration.
        views::planta().Lienzo().Cls();
    }
}
BENCHMARK(GenerarFrenteAGrabar)->Unit(benchmark::kMillisecond);

// The slab-load pass over the same building.
void PasadaCargasForjado(benchmark::State& estado) {
    Preparar();
    generation::GenerarEdificioRegular(Datos());
    for (auto _ : estado) generation::LlamarZonasViguetas(4);
}
BENCHMARK(PasadaCargasForjado)->Unit(benchmark::kMillisecond);

}  // namespace
