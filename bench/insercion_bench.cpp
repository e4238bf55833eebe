// A storey inserted into a regular building of 20 x 20 bays and 19 storeys
// (8,820 nodes, 24,339 bars) whose bars 1 to 9,999 carry one bar load in
// each of 3 hypotheses, beside what the insertion cannot do without: saving
// the enlarged model and writing load files of the same size plainly. The
// insertion should cost no more than three times that.
#include <benchmark/benchmark.h>

#include "edificio_banco.h"
#include "directorio_banco.h"
#include "trabajo_banco.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "generation/edificio_regular.h"
#include "generation/insercion.h"
#include "model/cargas.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"

namespace {

constexpr int kHipotesis = 3;
constexpr int kBarrasCargadas = 9999;

const std::string& DirectorioBanco() { return banco::DirectorioTemporal("gralo_insercion_bench"); }

generation::DatosEdificioRegular Datos() {
    return banco::EdificioUniforme(20, 19, 5.0f, 4.5f, 3.0f);
}

void Preparar() {
    banco::PrepararTrabajo(DirectorioBanco(), "", 1);
}

// The keys and records of one uniform load a bar in each hypothesis.
void EscribirCargas() {
    model::TablaClaves t(model::TablaClaves::Clase::Barras, 2 * kHipotesis * kBarrasCargadas);
    for (int h = 1; h <= kHipotesis; ++h)
        for (int b = 1; b <= kBarrasCargadas; ++b) t.Anadir(model::ClaveCarga(h, b));
    t.Grabar(model::RutaTrabajo("B1"));
    model::EdicionCargasBarras ed(model::RutaTrabajo("B1"), model::RutaTrabajo("B3"), model::modelo().NumBarras);
    int32_t r = 0;
    for (int h = 1; h <= kHipotesis; ++h)
        for (int b = 1; b <= kBarrasCargadas; ++b) {
            model::CargaBarra c;
            c.barra = static_cast<int16_t>(b);
            c.tipo = 1;
            c.P1 = -1.5f;
            ed.EscribirRegistro(++r, c);
        }
    ed.Cerrar(false);
}

// A fresh building before each insertion, the top storey current (its
// copies lie past the loaded bars, so no load goes beyond 9999).
void Reponer() {
    generation::GenerarEdificioRegular(Datos());
    model::modelo().NumHipotesis = kHipotesis;
    EscribirCargas();
    model::GrabarEstructura();
    shell::estado().EstadoPrograma(6) = 19;
}

void InsertarPlantaEdificio(benchmark::State& estado) {
    Preparar();
    for (auto _ : estado) {
        estado.PauseTiming();
        Reponer();
        estado.ResumeTiming();
        if (!generation::InsertarPlantaADistancia(1.5f) || model::modelo().NumPlantas != 20) {
            estado.SkipWithError("la insercion fallo");
            break;
        }
    }
}
BENCHMARK(InsertarPlantaEdificio)->Unit(benchmark::kMillisecond);

// The peer: the enlarged model saved and its load files written plainly.
void GrabarEdificioYCargas(benchmark::State& estado) {
    Preparar();
    Reponer();
    generation::InsertarPlantaADistancia(1.5f);
    for (auto _ : estado) {
        model::GrabarEstructura();
        EscribirCargas();
    }
}
BENCHMARK(GrabarEdificioYCargas)->Unit(benchmark::kMillisecond);

}  // namespace
