// The design step of the reinforcement run on a regular building of 20 x 20
// bays and 10 storeys (12,810 bars), predimensioned (sections, hypotheses
// and combinations) and calculated, timed beside the static analysis of the
// same building in the same run: the forces at ten points of every bar for
// every combination, the design of every beam and pillar and the files.
// 4 hypotheses and 10 combinations.
// Target: the design step takes no longer than the analysis.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "edificio_banco.h"
#include "analysis/calculo.h"
#include "comparacion.h"
#include "directorio_banco.h"
#include "trabajo_banco.h"
#include "concrete/diseno_armado.h"
#include "concrete/parametros_armado.h"
#include "generation/edificio_regular.h"
#include "generation/zonas_viguetas.h"
#include "model/combinaciones.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "platform/guion.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/lista.h"
#include "sizing/predim.h"

namespace {

const std::string& DirectorioBanco() { return banco::DirectorioTemporal("gralo_armado_bench"); }

void Preparar(platform::Guion& guion) {
    banco::PrepararTrabajo(DirectorioBanco(), GRALO_DATA, 1);
    model::Modelo& m = model::modelo();
    shell::estado().EstadoPrograma(6) = 1;
    generation::GenerarEdificioRegular(banco::EdificioUniforme(20, 10, 5.0f, 4.5f, 3.0f));
    shell::estado().ParametrosHerramienta(0) = 1;
    generation::LlamarZonasViguetas(4);
    sizing::ParametrosPredim p;
    p.CargaMuerta = 0.5f;
    p.Sobrecarga = 0.3f;
    guion.AlMostrarModal("Lista", [](platform::Forma&) { shell::lista().Cerrar.Pulsar(); });
    sizing::PredimensionarSecciones(p);
    // The predimensioning leaves 4 hypotheses (dead load, its own weight,
    // the live load on alternate zones) and 5 combinations; the design step
    // is timed on 10 of them.
    if (m.NumHipotesis != 4) throw std::runtime_error("hipotesis");
    model::TablaCombinaciones cb;
    const float filas[10][4] = {{1.5f, 1.5f, 0, 0},       {1.5f, 1.5f, 1.6f, 1.6f}, {1.5f, 1.5f, 1.6f, 0},
                                {1.5f, 1.5f, 0, 1.6f},    {1, 1, 1, 1},             {1, 1, 0, 0},
                                {1.35f, 1.35f, 1.5f, 1.5f}, {1.35f, 1.35f, 1.5f, 0}, {1.35f, 1.35f, 0, 1.5f},
                                {1, 1, 1.5f, 1.5f}};
    cb.numCombinaciones = 10;
    for (int c = 1; c <= 10; ++c)
        for (int h = 1; h <= 4; ++h) cb(c, h) = filas[c - 1][h - 1];
    model::EscribirCB(model::RutaTrabajo("CB"), cb, 10);
    m.NumCombinaciones = 10;
    model::GrabarEstructura();
    concrete::LeerParametrosArmado(shell::RutaPrograma("ARMADA"), m.ParametrosArmado);
    m.ParametrosArmado(2, 11) = -1;
}

void DisenoFrenteACalculo(benchmark::State& estado) {
    platform::Guion guion;
    Preparar(guion);
    model::Modelo& m = model::modelo();
    banco::Comparacion c(estado);
    for (auto _ : estado) {
        c.Par([] { analysis::EjecutarCalculo(); });
        if (shell::estado().UltimoError != 0) {
            estado.SkipWithError("el calculo fallo");
            break;
        }
        c.Rutina([] { concrete::PasoDiseno(); });
        if (shell::estado().UltimoError != 0 || concrete::ultimoDiseno().barras.size() != static_cast<size_t>(m.NumBarras) + 1) {
            estado.SkipWithError("el diseno fallo");
            break;
        }
    }
    estado.counters["barras"] = m.NumBarras;
    estado.counters["combinaciones"] = m.NumCombinaciones;
}
BENCHMARK(DisenoFrenteACalculo)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
