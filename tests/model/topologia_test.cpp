// Topology normalisation, the geometry questions before an analysis and the
// pillar angles, on small hand-built models. The headless script answers the
// questions; the hooks stand in for the program state cell and the bar
// editor's angle box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/modelo.h"
#include "model/topologia.h"
#include "platform/error.h"
#include "platform/guion_prueba.h"
#include "platform/servicios.h"

namespace {

using namespace model;
namespace respuesta = platform::respuesta;

class PruebaTopologia : public ConGuion {
protected:
    void SetUp() override {
        modelo() = Modelo{};
        modelo().MaxNudos = 8000;
        modelo().MaxBarras = 12000;
        DimensionarModelo();
        ganchosTopologia() = GanchosTopologia{};
        ganchosTopologia().FijarAbortarProceso = [this](int16_t v) { abortar = v; };
        ganchosTopologia().EscribirAnguloEditor = [this](const std::string& t) { textosEditor.push_back(t); };
    }

    void TearDown() override {
        // Every question is Yes/No/Cancel with the exclamation icon, under the program's title.
        for (const platform::MensajeMostrado& m : guion.Mensajes()) {
            EXPECT_EQ(m.estilo, platform::estilo::kSiNoCancelar + platform::estilo::kExclamacion) << m.texto;
            EXPECT_EQ(m.titulo, "KALO 3D") << m.texto;
        }
        ganchosTopologia() = GanchosTopologia{};
        ConGuion::TearDown();
    }

    static void Nudo(int n, float x, float y, float z) {
        FijarCoordNudo(n, 1, x);
        FijarCoordNudo(n, 2, y);
        FijarCoordNudo(n, 3, z);
    }
    static void Barra(int b, int16_t inicial, int16_t final, bool activa = true) {
        Modelo& m = modelo();
        m.BarraDefinida(b) = static_cast<int16_t>(b);
        m.BarraActiva(b) = activa ? static_cast<int16_t>(b) : int16_t{0};
        m.NudoInicial(b) = inicial;
        m.NudoFinal(b) = final;
    }
    // NumNudos nodes spread far apart, none coinciding.
    static void NudosSeparados(int16_t numNudos) {
        modelo().NumNudos = numNudos;
        for (int n = 1; n <= numNudos; ++n) Nudo(n, 100.0f * float(n), 0, 0);
    }
    static std::string PreguntaNudos(int i, int j) {
        return "Nudos " + std::to_string(i) + " y " + std::to_string(j) + " Tienen Coords iguales. Desea Continua?";
    }
    static std::string PreguntaBarra(int b) {
        return "Barra " + std::to_string(b) + " NO CONECTADA AL RESTO de la ESTRUCTURA. Desea Continua?";
    }

    int16_t abortar = -1;  // -1: never set
    std::vector<std::string> textosEditor;
};

// --- NormalizarTopologia ---------------------------------------------------

TEST_F(PruebaTopologia, NormalizarSubeLosContadoresDeLaMallaSinBajarlos) {
    struct Caso {
        const char* que;
        int16_t tipo, plantas, barras, nudos;
        int16_t barrasEsperadas, nudosEsperados;
        bool contadoresMalla;  // the grid counters are recomputed
    };
    const Caso casos[] = {
        {"malla 2x1x3 corta", 1, 3, 30, 20, 39, 24, true},
        {"mas barras y nudos que la malla", 1, 3, 50, 30, 50, 30, true},
        {"modelo libre", 1, 0, 5, 4, 5, 4, false},
        {"emparrillado", 5, 3, 5, 4, 5, 4, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Modelo& m = modelo();
        m = Modelo{};
        m.MaxNudos = 100;
        m.MaxBarras = 100;
        DimensionarModelo();
        m.TipoEstructura = c.tipo;
        m.NumVanosX = 2;
        m.NumVanosZ = 1;
        m.NumPlantas = c.plantas;
        m.VigasPorPlanta = m.NumVigasRegular = m.PilaresPorPlanta = m.NumPilaresRegular = 99;  // stale
        m.NumBarras = c.barras;
        m.NumNudos = c.nudos;
        m.NumBarrasCopia = 31;
        m.NumBarrasCopia2 = 32;
        m.NumNudosCopia = 21;

        NormalizarTopologia();

        EXPECT_EQ(m.NumBarras, c.barrasEsperadas);
        EXPECT_EQ(m.NumNudos, c.nudosEsperados);
        const bool subenBarras = c.barrasEsperadas != c.barras, subenNudos = c.nudosEsperados != c.nudos;
        EXPECT_EQ(m.NumBarrasCopia, subenBarras ? c.barrasEsperadas : 31);
        EXPECT_EQ(m.NumBarrasCopia2, subenBarras ? c.barrasEsperadas : 32);
        EXPECT_EQ(m.NumNudosCopia, subenNudos ? c.nudosEsperados : 21);
        if (c.contadoresMalla) {
            EXPECT_EQ(m.VigasPorPlanta, 7);
            EXPECT_EQ(m.NumVigasRegular, 21);
            EXPECT_EQ(m.PilaresPorPlanta, 6);
            EXPECT_EQ(m.NumPilaresRegular, 18);
        } else {
            EXPECT_EQ(m.VigasPorPlanta, 99);
            EXPECT_EQ(m.NumPilaresRegular, 99);
        }
    }
}

TEST_F(PruebaTopologia, UnaMallaQueNoCabeEnLasTablasSeRechazaSinTocarNada) {
    struct Caso {
        const char* que;
        int16_t maxNudos, maxBarras, vanosX, vanosZ, plantas;
        bool cabe;
    };
    const Caso casos[] = {
        {"2x1x3: 24 nudos, 39 barras", 100, 100, 2, 1, 3, true},
        {"2x1x9: 117 barras", 100, 100, 2, 1, 9, false},
        {"4x4x3: 100 nudos justos", 100, 1000, 4, 4, 3, true},
        {"4x4x4: 125 nudos", 100, 1000, 4, 4, 4, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Modelo& m = modelo();
        m = Modelo{};
        m.MaxNudos = c.maxNudos;
        m.MaxBarras = c.maxBarras;
        DimensionarModelo();
        m.TipoEstructura = 1;
        m.NumVanosX = c.vanosX;
        m.NumVanosZ = c.vanosZ;
        m.NumPlantas = c.plantas;
        m.NumBarras = m.NumBarrasCopia = 4;
        m.NumNudos = m.NumNudosCopia = 5;
        int numero = 0;
        try {
            NormalizarTopologia();
        } catch (const platform::ErrorBasic& e) {
            numero = e.Numero();
        }
        EXPECT_EQ(numero, c.cabe ? 0 : 9);
        if (!c.cabe) {
            EXPECT_EQ(m.NumBarras, 4);
            EXPECT_EQ(m.NumBarrasCopia, 4);
            EXPECT_EQ(m.NumNudos, 5);
            EXPECT_EQ(m.NumNudosCopia, 5);
        }
    }
}

TEST_F(PruebaTopologia, NormalizarOrdenaYMarcaSoloLasBarrasActivas) {
    Modelo& m = modelo();
    m.TipoEstructura = 1;  // a free model: no grid counts
    m.NumNudos = 20;
    m.NumNudosCopia = 15;  // the clearing is bounded by the copy
    m.NumBarras = 3;
    Barra(1, 12, 5);
    Barra(2, 14, 7, false);
    Barra(3, 3, 9);
    for (int n : {7, 10, 14, 16}) m.NudoUsado(n) = static_cast<int16_t>(n);  // stale marks

    NormalizarTopologia();

    EXPECT_EQ(std::make_pair(m.NudoInicial(1), m.NudoFinal(1)), std::make_pair(int16_t{5}, int16_t{12}));
    EXPECT_EQ(std::make_pair(m.NudoInicial(2), m.NudoFinal(2)), std::make_pair(int16_t{14}, int16_t{7}));
    EXPECT_EQ(std::make_pair(m.NudoInicial(3), m.NudoFinal(3)), std::make_pair(int16_t{3}, int16_t{9}));
    std::vector<int16_t> usados;
    for (int n = 0; n <= 20; ++n) usados.push_back(m.NudoUsado(n));
    const std::vector<int16_t> esperados = {0, 0, 0, 3, 0, 5, 0, 0, 0, 9, 0, 0, 12, 0, 0, 0, 16, 0, 0, 0, 0};
    EXPECT_EQ(usados, esperados);
}

// --- ValidarGeometria: coincident nodes --------------------------------------

TEST_F(PruebaTopologia, NudosCoincidentesCuandoCadaEjeDifiereComoMucho001) {
    struct Caso {
        float x, y, z;  // node 7; node 3 is at (1, 0, 2)
        bool coinciden;
    };
    const Caso casos[] = {
        {1.009f, 0, 2.0f, true},
        {1.02f, 0, 2.0f, false},
        {1.0f, -0.009f, 2.009f, true},
        {1.0f, 0.011f, 2.0f, false},
        {1.0f, 0, 1.98f, false},
        {1.0f, 0, 2.0f, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        NudosSeparados(8);
        Nudo(3, 1.0f, 0, 2.0f);
        Nudo(7, c.x, c.y, c.z);
        if (c.coinciden) guion.EsperarMensaje("Nudos 3 y 7 Tienen Coords iguales. Desea Continua?", respuesta::kSi);
        abortar = -1;
        EXPECT_TRUE(ValidarGeometria());
        EXPECT_EQ(abortar, 0);
        for (const std::string& f : guion.Verificar()) ADD_FAILURE() << f;
    }
}

TEST_F(PruebaTopologia, LasRespuestasDecidenSiSeSigue) {
    struct Caso {
        const char* que;
        std::vector<std::pair<std::string, int>> preguntas;
        bool seguir;
    };
    const std::string b3 = PreguntaBarra(3);
    const Caso casos[] = {
        {"si a todo",
         {{PreguntaNudos(1, 4), respuesta::kSi},
          {PreguntaNudos(2, 3), respuesta::kSi},
          {PreguntaNudos(2, 6), respuesta::kSi},
          {PreguntaNudos(3, 6), respuesta::kSi},
          {b3, respuesta::kSi}},
         true},
        {"no a la barra",
         {{PreguntaNudos(1, 4), respuesta::kSi},
          {PreguntaNudos(2, 3), respuesta::kSi},
          {PreguntaNudos(2, 6), respuesta::kSi},
          {PreguntaNudos(3, 6), respuesta::kSi},
          {b3, respuesta::kNo}},
         false},
        {"no al primer par", {{PreguntaNudos(1, 4), respuesta::kNo}}, false},
        {"cancelar al segundo par",
         {{PreguntaNudos(1, 4), respuesta::kSi}, {PreguntaNudos(2, 3), respuesta::kCancelar}},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        NudosSeparados(8);
        Nudo(1, 5, 5, 5);
        Nudo(4, 5, 5, 5);
        for (int n : {2, 3, 6}) Nudo(n, -1, 0, 0);
        modelo().NumBarras = 4;
        Barra(1, 1, 2);
        Barra(2, 2, 3);
        Barra(3, 5, 6);  // the first bar that touches no other
        Barra(4, 7, 8);  // not connected either, but never asked about
        for (const auto& [texto, r] : c.preguntas) guion.EsperarMensaje(texto, r);
        abortar = -1;
        EXPECT_EQ(ValidarGeometria(), c.seguir);
        EXPECT_EQ(abortar, c.seguir ? 0 : 1);
        for (const std::string& f : guion.Verificar()) ADD_FAILURE() << f;
    }
}

// The bucketed scan against the full pair scan, on clusters of nodes whose
// coordinates sit around 0.01 apart (many exactly 0.01 apart in single
// precision, some just above or below), with undefined and infinite ones.
TEST_F(PruebaTopologia, ElRecorridoRapidoDaLosParesDelRecorridoCompletoEnSuOrden) {
    const int n = 3000;
    std::mt19937 azar(20240611);
    const float reticula[] = {-0.5f, 0.0f, 0.5f, 1000.0f};
    const float saltos[] = {0.0f,   0.01f,   -0.01f,   0.005f, -0.005f, 0.0099f,
                            0.0101f, -0.0101f, 0.02f,  0.00999999f, 0.0100001f};
    std::uniform_int_distribution<int> eligeReticula(0, 3), eligeSalto(0, 11);
    std::uniform_real_distribution<float> libre(-0.015f, 0.015f);
    auto Coordenada = [&] {
        const int k = eligeSalto(azar);
        return reticula[eligeReticula(azar)] + (k < 11 ? saltos[k] : libre(azar));
    };
    modelo().NumNudos = n;
    for (int i = 1; i <= n; ++i) Nudo(i, Coordenada(), Coordenada(), Coordenada());
    Nudo(17, std::numeric_limits<float>::quiet_NaN(), 0, 0);
    Nudo(18, std::numeric_limits<float>::infinity(), 0, 0);
    Nudo(19, std::numeric_limits<float>::infinity(), 0, 0);
    Nudo(20, 0, 0, 0);
    Nudo(21, 0, 0, 0);
    Nudo(n, 0, 0, 0);

    std::vector<std::pair<int, int>> completo;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (std::fabs(CoordNudo(i, 1) - CoordNudo(j, 1)) <= 0.01f &&
                std::fabs(CoordNudo(i, 2) - CoordNudo(j, 2)) <= 0.01f &&
                std::fabs(CoordNudo(i, 3) - CoordNudo(j, 3)) <= 0.01f)
                completo.emplace_back(i, j);
    std::vector<std::pair<int, int>> rapido;
    RecorrerNudosCoincidentes([&](int i, int j) {
        rapido.emplace_back(i, j);
        return true;
    });
    ASSERT_GT(completo.size(), 5000u);  // the fixture really is crowded
    EXPECT_EQ(rapido, completo);
}

// --- ValidarGeometria: connectivity ------------------------------------------

TEST_F(PruebaTopologia, SePreguntaPorLaPrimeraBarraActivaSinCompanera) {
    struct B {
        int16_t inicial, final;
        bool activa;
    };
    struct Caso {
        const char* que;
        std::vector<B> barras;
        int preguntada;  // 0: none
    };
    const Caso casos[] = {
        {"una sola barra activa", {{1, 2, true}, {2, 3, false}}, 1},
        {"la primera aislada de varias", {{1, 2, true}, {2, 3, true}, {4, 5, true}, {5, 6, false}, {7, 8, true}}, 3},
        {"unidas por el nudo final", {{1, 2, true}, {3, 2, true}, {4, 3, true}}, 0},
        {"barra de un solo nudo", {{1, 2, true}, {2, 3, true}, {4, 4, true}}, 3},
        {"dos barras entre los mismos nudos", {{1, 2, true}, {2, 1, true}}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        NudosSeparados(8);
        modelo().NumBarras = static_cast<int16_t>(c.barras.size());
        for (size_t k = 0; k < c.barras.size(); ++k)
            Barra(int(k) + 1, c.barras[k].inicial, c.barras[k].final, c.barras[k].activa);
        if (c.preguntada) guion.EsperarMensaje(PreguntaBarra(c.preguntada), respuesta::kNo);
        abortar = -1;
        EXPECT_EQ(ValidarGeometria(), c.preguntada == 0);
        EXPECT_EQ(abortar, c.preguntada ? 1 : 0);
        for (const std::string& f : guion.Verificar()) ADD_FAILURE() << f;
    }
}

// --- Pillar angles -------------------------------------------------------------

// A grid of 1 x 1 spans and 2 storeys: beams 1-4 (storey 1, nodes 5-8),
// 5-8 (storey 2, nodes 9-12), pillars 9-12 and 13-16, and bar 17 added later.
// Each level is a square turned in plan so that its sides run at atan(1/4).
void ConstruirMallaGirada() {
    Modelo& m = modelo();
    m.TipoEstructura = 1;
    m.NumVanosX = m.NumVanosZ = 1;
    m.NumPlantas = 2;
    CalcularContadoresMalla();
    m.NumNudos = 12;
    m.NumBarras = 17;
    const float planta[4][2] = {{0, 0}, {4, 1}, {-1, 4}, {3, 5}};
    for (int nivel = 0; nivel <= 2; ++nivel)
        for (int k = 1; k <= 4; ++k) {
            const int n = nivel * 4 + k;
            FijarCoordNudo(n, 1, planta[k - 1][0]);
            FijarCoordNudo(n, 2, 3.0f * float(nivel));
            FijarCoordNudo(n, 3, planta[k - 1][1]);
        }
    const int16_t lados[4][2] = {{1, 2}, {3, 4}, {1, 3}, {2, 4}};
    for (int s = 1; s <= 2; ++s)
        for (int k = 0; k < 4; ++k) {
            const int16_t base = static_cast<int16_t>(s * 4);
            const int b = (s - 1) * 4 + k + 1;
            m.BarraDefinida(b) = m.BarraActiva(b) = static_cast<int16_t>(b);
            m.NudoInicial(b) = static_cast<int16_t>(base + lados[k][0]);
            m.NudoFinal(b) = static_cast<int16_t>(base + lados[k][1]);
        }
    for (int s = 1; s <= 2; ++s)
        for (int k = 1; k <= 4; ++k) {
            const int b = 8 + (s - 1) * 4 + k;
            m.BarraDefinida(b) = m.BarraActiva(b) = static_cast<int16_t>(b);
            m.NudoInicial(b) = static_cast<int16_t>((s - 1) * 4 + k);
            m.NudoFinal(b) = static_cast<int16_t>(s * 4 + k);
        }
    m.BarraDefinida(17) = m.BarraActiva(17) = 17;
    m.NudoInicial(17) = 1;
    m.NudoFinal(17) = 12;
    for (int b = 1; b <= 17; ++b) m.AnguloBarra(b) = 30;  // stale angles
}

TEST_F(PruebaTopologia, AnguloPilarSigueLaPrimeraVigaOblicuaDeSuCabeza) {
    struct Viga {
        float x, z;          // from (0, 0, 0), the pillar's top node
        bool activa = true;
        bool toca = true;    // false: from another node at the same place
    };
    struct Caso {
        const char* que;
        std::vector<Viga> vigas;
        int16_t angulo;
        const char* texto;
    };
    const Caso casos[] = {
        {"diagonal a 45", {{4, -4}}, 44, " 44"},
        {"hacia +Z", {{4, 1}}, -15, "-15"},
        {"mas de 45 se reduce", {{1, -3}}, -19, "-19"},
        {"menos de -45 se eleva", {{1, 3}}, 18, " 18"},
        {"segun X", {{4, 0}}, 0, " 0"},
        {"segun Z", {{0, 3}}, 0, " 0"},
        {"tras una viga segun X sigue", {{4, 0}, {4, 1}}, -15, "-15"},
        {"se para en la primera oblicua", {{4, 1}, {4, -4}}, -15, "-15"},
        {"una viga desactivada no cuenta", {{4, -4, false}, {4, 1}}, -15, "-15"},
        {"una viga que no toca no cuenta", {{4, -4, true, false}}, 0, " 0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Modelo& m = modelo();
        m.TipoEstructura = 1;
        m.VigasPorPlanta = static_cast<int16_t>(c.vigas.size());
        Nudo(1, 0, -3, 0);
        Nudo(5, 0, 0, 0);
        Nudo(20, 0, 0, 0);
        Barra(9, 1, 5);  // the pillar
        for (size_t k = 0; k < c.vigas.size(); ++k) {
            const Viga& v = c.vigas[k];
            const int16_t otro = static_cast<int16_t>(11 + k);
            Nudo(otro, v.x, 0, v.z);
            Barra(int(k) + 1, v.toca ? int16_t{5} : int16_t{20}, otro, v.activa);
        }
        textosEditor.clear();
        int16_t angulo = 77;
        AnguloPilar(9, angulo, 0);
        EXPECT_EQ(angulo, c.angulo);
        EXPECT_EQ(textosEditor, std::vector<std::string>{c.texto});
    }
}

TEST_F(PruebaTopologia, UnaVigaDeLongitudNulaHaceFallarLaDivision) {
    modelo().VigasPorPlanta = 1;
    Nudo(5, 2, 3, 2);
    Nudo(6, 2, 3, 2);
    Barra(1, 5, 6);
    Barra(9, 1, 5);
    int16_t angulo = 0;
    try {
        AnguloPilar(9, angulo, 1);
        ADD_FAILURE() << "sin error";
    } catch (const platform::ErrorBasic& e) {
        EXPECT_EQ(e.Numero(), platform::errores::kDesbordamiento);
    }
}

TEST_F(PruebaTopologia, CalcularAngulosGiraSoloLosPilaresDeLaPrimeraPlanta) {
    ConstruirMallaGirada();
    CalcularAngulosPilares();
    std::vector<int16_t> angulos;
    for (int b = 1; b <= 17; ++b) angulos.push_back(modelo().AnguloBarra(b));
    const std::vector<int16_t> esperados = {0, 0, 0, 0, 0, 0, 0, 0,  // beams
                                            -15, -15, -15, -15,      // pillars of storey 1
                                            0, 0, 0, 0,              // pillars above it
                                            0};                      // a bar added later
    EXPECT_EQ(angulos, esperados);
    EXPECT_TRUE(textosEditor.empty());  // silent: the editor's box is left alone
}

TEST_F(PruebaTopologia, CalcularAngulosDeUnModeloLibreSoloLosBorra) {
    ConstruirMallaGirada();
    modelo().NumPlantas = 0;  // the counters still name pillars 9-16
    CalcularAngulosPilares();
    for (int b = 1; b <= 17; ++b) EXPECT_EQ(modelo().AnguloBarra(b), 0) << b;
}

}  // namespace
