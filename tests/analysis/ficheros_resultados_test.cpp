// Record numbers and bytes of the result files, and the memory figures.
#include "analysis/ficheros_resultados.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ficheros.h"
#include "platform/mbf.h"

namespace analysis {
namespace {

TEST(FicherosResultados, NumerosDeRegistroDeLasPartes) {
    // Type 1, 2 hypotheses: Z of node 3 in hypothesis 2 is DE record 30;
    // bar 5 in hypothesis 1 is ES record 9. A grillage with 3 hypotheses:
    // support 10 in hypothesis 3 is RE record 30.
    EXPECT_EQ(IndiceDesplazamiento(6, 2, 3, 3, 2), 30);
    EXPECT_EQ(IndiceDesplazamiento(6, 2, 1, 1, 1), 1);
    EXPECT_EQ(IndiceDesplazamiento(3, 3, 2, 1, 1), 10);
    EXPECT_EQ(RegistroEsfuerzosBarra(2, 5, 1), 9);
    EXPECT_EQ(RegistroReaccion(3, 10, 3), 30);
}

class ConDirectorio : public ::testing::Test {
protected:
    void SetUp() override {
        char plantilla[] = "/tmp/gralo_resultados_XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        dir_ = plantilla;
    }
    void TearDown() override {
        platform::CerrarTodosLosFicheros();
        std::filesystem::remove_all(dir_);
    }
    std::string Ruta(const char* nombre) const { return dir_ + "/" + nombre; }
    std::string dir_;
};

PropiedadesBarra Perfil(float L, std::array<float, 3> d) {
    PropiedadesBarra p;
    p.Modulo = 2e7f;
    p.Poisson = 0.3f;
    p.Area = 0.01f;
    p.InerciaTorsion = 2e-4f;
    p.InerciaY = 1e-4f;
    p.InerciaZ = 1e-4f;
    p.Longitud = L;
    p.Direccion = d;
    return p;
}

TEST_F(ConDirectorio, DesplazamientosEsfuerzosYReaccionesEnSusRegistros) {
    // Nodes 1..4 in an L (node 4 unused), bars 3 and 5 of the model (1, 2, 4
    // inactive), 2 hypotheses: tip loads of 1 along Z and of 2 along Y.
    EstructuraCalculo e;
    e.Coordenadas = {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {9, 9, 9}};
    e.Barras.push_back({3, 1, 2, Perfil(2, {1, 0, 0})});
    e.Barras.push_back({5, 2, 3, Perfil(2, {0, 0, 1})});
    e.Apoyos.push_back({1, {0, 0, 0, 0, 0, 0}});
    e.Apoyos.push_back({4, {0, 0, 0, 0, 0, 0}});  // no bar uses it
    e.Hipotesis.resize(2);
    e.Hipotesis[0].CargasNudos.push_back({3, {0, 0, 1, 0, 0, 0}});
    e.Hipotesis[1].CargasNudos.push_back({3, {0, 2, 0, 0, 0, 0}});
    ResultadosCalculo r = ResolverEstructura(e);
    CalcularEsfuerzosReacciones(e, r);
    EscribirDesplazamientos(Ruta("DEPRUEBA"), e, r);
    EscribirEsfuerzos(Ruta("ESPRUEBA"), e, r);
    EscribirReacciones(Ruta("REPRUEBA"), e, r);

    platform::FicheroRegistros de(Ruta("DEPRUEBA"), 4);
    EXPECT_EQ(de.NumRegistros(), 36);  // nodes 1 to 3, 12 records each
    // Node 3 along Z in hypothesis 2 (record 30) is 0; along Y (record 28)
    // the L's tip under 2: bending of both arms, 2 x 8/6000 plus the twist
    // of the first arm 2 x 2 x 2 / (0.3 x 2e-4) = 133.33 times its lever 2.
    EXPECT_FLOAT_EQ(de.Leer(30).SimpleMBF(0), 0.0f);
    EXPECT_NEAR(de.Leer(28).SimpleMBF(0), 2 * 8.0 / 6000 * 2 + 2.0 * 2 * 2 * 2 / 6e-5, 0.1);
    EXPECT_FLOAT_EQ(de.Leer(28).SimpleMBF(0), static_cast<float>(r.Desplazamientos[1][3 * 6 + 1]));
    de.Cerrar();

    platform::FicheroRegistros es(Ruta("ESPRUEBA"), 48);
    EXPECT_EQ(es.NumRegistros(), 10);  // bar 5 in hypothesis 2 is the last
    // Bar 5 runs along Z: the load of 1 along Z pulls it, axial -1 at its
    // start and 1 at its end, nothing else.
    const platform::Registro r9 = es.Leer(9);
    for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(r9.SimpleMBF(4 * k), k == 0 ? -1.0f : k == 6 ? 1.0f : 0.0f, 1e-6) << k;
    const platform::Registro r1 = es.Leer(1);  // bar 1 is inactive: a gap
    EXPECT_TRUE(std::all_of(r1.Datos(), r1.Datos() + 48, [](uint8_t b) { return b == 0; }));
    es.Cerrar();

    platform::FicheroRegistros re(Ruta("REPRUEBA"), 24);
    EXPECT_EQ(re.NumRegistros(), 2);  // support 4 has no records
    EXPECT_NEAR(re.Leer(1).SimpleMBF(8), -1.0f, 1e-6);  // Fz of hypothesis 1
    EXPECT_NEAR(re.Leer(2).SimpleMBF(4), -2.0f, 1e-6);  // Fy of hypothesis 2
}

TEST_F(ConDirectorio, LosDesplazamientosNoConservanNadaDeUnCalculoAnterior) {
    // An old DE of 100 records, then a run whose nodes need 12: the file
    // holds 12 records and nothing past them.
    {
        platform::FicheroRegistros viejo(Ruta("DEPRUEBA"), 4);
        platform::Registro r(4);
        r.PonerSimpleMBF(0, 7.5f);
        viejo.Escribir(100, r);
        viejo.Cerrar();
    }
    EstructuraCalculo e;
    e.Coordenadas = {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    e.Barras.push_back({1, 1, 2, Perfil(2, {1, 0, 0})});
    e.Apoyos.push_back({1, {0, 0, 0, 0, 0, 0}});
    e.Hipotesis.resize(1);
    ResultadosCalculo r = ResolverEstructura(e);
    EscribirDesplazamientos(Ruta("DEPRUEBA"), e, r);
    platform::FicheroRegistros de(Ruta("DEPRUEBA"), 4);
    EXPECT_EQ(de.NumRegistros(), 12);
}

TEST(FicherosResultados, MemoriaDisponibleEnSesentaYCuatroBits) {
    EXPECT_EQ(MemoriaDisponibleBytes("MemTotal:       32000000 kB\nMemFree:  100 kB\n"
                                     "MemAvailable:   16777216 kB\n"),
              17179869184LL);
    EXPECT_EQ(MemoriaDisponibleBytes("MemTotal: 100 kB\n"), -1);
    const MemoriaCalculo m = DimensionarMemoriaCalculo();
    EXPECT_GT(m.MemoriaDisponible, 0);
    EXPECT_EQ(m.TamanoTrabajo, m.MemoriaDisponible - 25000);
    EXPECT_EQ(m.MascaraGdl, (std::array<int16_t, 7>{6, 1, 1, 1, 1, 1, 1}));
    // rigid floors with X and Z chosen drop Y's pair, degrees 2 and 5
    OpcionesFrecuencia o;
    o.PlantasRigidas = true;
    o.Y = false;
    EXPECT_EQ(DimensionarMemoriaCalculo(true, o).MascaraGdl,
              (std::array<int16_t, 7>{4, 1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(DimensionarMemoriaCalculo(false, o).MascaraGdl[0], 6);
}

}  // namespace
}  // namespace analysis
