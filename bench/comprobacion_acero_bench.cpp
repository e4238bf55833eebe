// The steel member check of a 20 x 20-bay, 20-storey steel building
// (25,620 bars, 6 hypotheses, 13 combinations, hand-made end forces, no bar
// loads) at detail 0, beside the 10-point section forces of every bar and
// hypothesis alone, in one run: the two alternate in each iteration and the
// ratio reads off the check's line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "analysis/ficheros_resultados.h"
#include "comparacion.h"
#include "model/cargas.h"
#include "model/combinaciones.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/registro_barra.h"
#include "model/secciones.h"
#include "platform/ficheros.h"
#include "platform/guion.h"
#include "results/esfuerzos_seccion.h"
#include "shell/estado.h"
#include "sizing/comprobacion_acero.h"

namespace {

constexpr int kVanos = 20, kPlantas = 20, kHipotesis = 6, kCombinaciones = 13;

// A value of record i that varies from record to record, of either sign.
float Valor(int64_t i, float escala) { return escala * static_cast<float>((i * 7919) % 2001 - 1000) / 1000; }

struct Edificio {
    std::filesystem::path dir;
    int barras = 0;
    platform::Guion guion;

    Edificio() {
        dir = std::filesystem::temp_directory_path() / ("gralo_bench_acero_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Preparar();
        model::Modelo& m = model::modelo();
        model::GrabarMateriales();
        const auto todas = model::LeerSecciones(std::string(GRALO_DATA) + "/SGCATAL", std::string(GRALO_DATA) + "/SCCATAL");
        model::GrabarSecciones(todas);
        int ipe = 1, heb = 1;
        for (size_t i = 0; i < todas.size(); ++i) {
            if (todas[i].Nombre == "IPE300") ipe = static_cast<int>(i) + 1;
            if (todas[i].Nombre == "HEB200") heb = static_cast<int>(i) + 1;
        }
        m.NumSecciones = static_cast<int16_t>(todas.size());
        model::FamiliasCargas cg;
        cg(1, 1) = 1;
        model::EscribirCG(model::RutaTrabajo("CG"), cg, kHipotesis, model::EstiloLinea::Simple);
        model::TablaCombinaciones cb;
        cb.numCombinaciones = kCombinaciones;
        for (int c = 1; c <= kCombinaciones; ++c)
            for (int h = 1; h <= kHipotesis; ++h) cb(c, h) = (c + h) % 3 == 0 ? 0.0f : 1.0f + 0.1f * static_cast<float>((c * h) % 6);
        model::EscribirCB(model::RutaTrabajo("CB"), cb, kCombinaciones);
        platform::FicheroRegistros gb(model::RutaTrabajo("GB"), model::RegistroBarra::kLongitud);
        platform::FicheroRegistros es(model::RutaTrabajo("ES"), 48);
        platform::Registro r(48);
        for (int b = 1; b <= barras; ++b) {
            const bool viga = b <= m.NumVigasRegular;
            m.SeccionBarra(b) = static_cast<int16_t>(viga ? ipe : heb);
            model::RegistroBarra rb;
            rb.PonerIdentidad(static_cast<int16_t>(b));
            rb.PonerNudoInicial(1);
            rb.PonerNudoFinal(2);
            rb.PonerTipoExtremos(1);
            rb.PonerMaterial(1);
            rb.PonerSeccion(m.SeccionBarra(b));
            rb.PonerLongitud(viga ? 5.0f : 3.0f);
            rb.PonerDireccion(viga ? 1 : 2, 1);
            gb.Escribir(b, rb.Registro());
            for (int h = 1; h <= kHipotesis; ++h) {
                const int64_t i = static_cast<int64_t>(b) * kHipotesis + h;
                for (int k = 0; k < 6; ++k) {
                    r.PonerSimpleMBF(4 * k, Valor(i * 12 + k, k == 0 ? 20 : 3));
                    r.PonerSimpleMBF(24 + 4 * k, Valor(i * 12 + 6 + k, k == 0 ? 20 : 3));
                }
                es.Escribir(analysis::RegistroEsfuerzosBarra(kHipotesis, b, h), r);
            }
        }
    }
    ~Edificio() {
        std::error_code e;
        if (!std::getenv("GRALO_BANCO_CONSERVAR")) std::filesystem::remove_all(dir, e);
    }
    void Preparar() {
        model::Modelo& m = model::modelo();
        m = model::Modelo{};
        m.TipoEstructura = 1;
        m.NumVanosX = m.NumVanosZ = kVanos;
        m.NumPlantas = kPlantas;
        model::CalcularContadoresMalla();
        barras = m.NumVigasRegular + m.NumPilaresRegular;
        m.MaxNudos = 30000;
        m.MaxBarras = static_cast<int16_t>(barras + 1);
        model::DimensionarModelo();
        m.DirDatos = dir.string() + "/";
        m.DirPrograma = std::string(GRALO_DATA) + "/";
        m.NombreEstructura = "ACERO";
        m.TituloEstructura = "EDIFICIO DE ACERO";
        m.NumBarras = m.NumBarrasCopia = m.NumBarrasCopia2 = static_cast<int16_t>(barras);
        m.NumHipotesis = kHipotesis;
        m.NumCombinaciones = kCombinaciones;
        m.NumMateriales = 1;
        for (int b = 1; b <= barras; ++b) {
            m.BarraActiva(b) = m.BarraDefinida(b) = static_cast<int16_t>(b);
            m.MaterialBarra(b) = 1;
        }
        model::DatosMaterial& mat = model::materiales();
        mat = model::DatosMaterial{};
        mat.MatTipo(1) = "A";
        mat.MatNombre(1) = "A-42";
        mat.MatModuloElastico(1) = 2.1e7f;
        mat.MatPesoEspecifico(1) = 7.85f;
        shell::estado().LineasPorPagina = 66;
        shell::estado().OpcionesListado(0, 0) = 2;
        shell::estado().OpcionesListado(0, 1) = 0;
    }
};

Edificio& edificio() {
    static Edificio e;
    return e;
}

// The section forces at the ten points of every bar in every hypothesis,
// the peer the check is measured against.
double EsfuerzosDiezPuntos(const Edificio& e) {
    results::EsfuerzosSeccion calculo(results::VarianteAcero());
    double suma = 0;
    for (int b = 1; b <= e.barras; ++b)
        for (int h = 1; h <= kHipotesis; ++h)
            suma += calculo.CalcularEsfuerzosSeccion(b, results::AccionEsfuerzos::DeHipotesis(h))[4][6];
    return suma;
}

// The check and its peer in turn in every iteration: "veces" is the check's
// time over the peer's.
void BM_ComprobacionAcero(benchmark::State& state) {
    Edificio& e = edificio();
    shell::estado().OpcionesListado(0, 1) = static_cast<int16_t>(state.range(0));
    banco::Comparacion c(state);
    for (auto _ : state) {
        bool terminada = false;
        c.Rutina([&] { terminada = sizing::ComprobarPerfilesMetalicos({}).Terminada; });
        if (!terminada) {
            state.SkipWithError("la comprobacion no termino");
            break;
        }
        c.Par([&] { benchmark::DoNotOptimize(EsfuerzosDiezPuntos(e)); });
    }
    state.counters["barras"] = e.barras;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(e.dir / "S1ACERO.PER"));
}
// Detail 0 as the listing goes by default; -1 (one row per bar) shows what
// the listing itself costs.
BENCHMARK(BM_ComprobacionAcero)->Arg(0)->Arg(-1)->Unit(benchmark::kMillisecond);

// The peer alone.
void BM_EsfuerzosDiezPuntos(benchmark::State& state) {
    Edificio& e = edificio();
    for (auto _ : state) benchmark::DoNotOptimize(EsfuerzosDiezPuntos(e));
}
BENCHMARK(BM_EsfuerzosDiezPuntos)->Unit(benchmark::kMillisecond);

}  // namespace
