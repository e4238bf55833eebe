// The floor plans (mode 1: two drawings a storey) and the joint file of the
// solid view (mode 0) of a regular building of 20 x 20 bays and 10 storeys,
// each timed beside a plain write of the same bytes in the same run.
// Target: within 3 times the plain write each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "edificio_banco.h"
#include "comparacion.h"
#include "directorio_banco.h"
#include "trabajo_banco.h"
#include "concrete/fichero_barras.h"
#include "concrete/planos_plantas.h"
#include "generation/edificio_regular.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/secciones.h"
#include "shell/comandos.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"

namespace {

const std::string& DirectorioBanco() { return banco::DirectorioTemporal("gralo_planos_bench"); }

void Preparar() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    banco::PrepararTrabajo(DirectorioBanco(), GRALO_DATA, 1);
    model::Modelo& m = model::modelo();
    generation::GenerarEdificioRegular(banco::EdificioUniforme(20, 10, 5.0f, 4.5f, 3.0f));
    model::DatosMaterial& mt = model::materiales();
    m.NumMateriales = 1;
    mt.MatTipo(1) = "H";
    mt.MatNombre(1) = "HA-25";
    mt.MatModuloElastico(1) = 2.5e6f;
    model::GrabarMateriales();
    std::vector<model::RegistroSeccion> s(2);
    s[0] = {model::tipo_seccion::kRectangular, "V30x50", 0.5f, 0.3f};
    s[1] = {model::tipo_seccion::kRectangular, "P30x40", 0.3f, 0.4f};
    model::GrabarSecciones(s);
    std::vector<concrete::FilaBarraArmado> filas(static_cast<size_t>(m.NumBarras) + 1);
    for (int b = 1; b <= m.NumBarras; ++b) {
        m.SeccionBarra(b) = b > m.NumVigasRegular ? 2 : 1;
        m.MaterialBarra(b) = 1;
        filas[static_cast<size_t>(b)].seccion = m.SeccionBarra(b);
        filas[static_cast<size_t>(b)].material = 1;
    }
    model::GrabarEstructura();
    concrete::GrabarFicheroBarras(filas);
}

std::vector<std::string> Planos() {
    std::vector<std::string> r;
    for (int g = 1; g <= model::modelo().NumPlantas; ++g)
        for (const char* l : {"L", "T"})
            r.push_back(model::modelo().DirDatos + "BANCO" + std::to_string(g) + l + ".DXF");
    return r;
}

std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void Escribir(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void BM_PlanosPlantas(benchmark::State& state) {
    Preparar();
    shell::comandos().ModoPlanosArmado = 1;
    for (const std::string& p : Planos()) std::filesystem::remove(p);
    concrete::PlanosPlantasDxf();
    if (shell::estado().UltimoError > 0) state.SkipWithError("PlanosPlantasDxf failed");
    std::vector<std::string> bytes;
    for (const std::string& p : Planos()) bytes.push_back(Leer(p));
    const std::string copia = DirectorioBanco() + "copia.DXF";
    banco::Comparacion c(state);
    for (auto _ : state) {
        for (const std::string& p : Planos()) std::filesystem::remove(p);
        c.Rutina([] { concrete::PlanosPlantasDxf(); });
        c.Par([&] {
            for (const std::string& b : bytes) Escribir(copia, b);
        });
    }
}
BENCHMARK(BM_PlanosPlantas)->Unit(benchmark::kMillisecond);

void BM_JuntasSolido(benchmark::State& state) {
    Preparar();
    shell::comandos().ModoPlanosArmado = 0;
    concrete::PlanosPlantasDxf();
    if (shell::estado().UltimoError > 0) state.SkipWithError("PlanosPlantasDxf failed");
    const std::string bytes = Leer(shell::RutaPrograma("#8"));
    const std::string copia = DirectorioBanco() + "copia8";
    banco::Comparacion c(state);
    for (auto _ : state) {
        c.Rutina([] { concrete::PlanosPlantasDxf(); });
        c.Par([&] { Escribir(copia, bytes); });
    }
}
BENCHMARK(BM_JuntasSolido)->Unit(benchmark::kMillisecond);

}  // namespace
