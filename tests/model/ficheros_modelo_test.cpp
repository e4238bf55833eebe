#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <bit>
#include <filesystem>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "comun/referencias.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "platform/error.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "prueba_modelo.h"

namespace {

using namespace model;
using prueba::ConstruirT3;
using prueba::EscribirBytes;
using prueba::Fixture;
using prueba::LeerBytes;

constexpr int kAviso = platform::estilo::kExclamacion;

std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> lineas;
    size_t i = 0;
    while (i < texto.size()) {
        const size_t fin = texto.find("\r\n", i);
        if (fin == std::string::npos) {
            lineas.push_back(texto.substr(i));
            break;
        }
        lineas.push_back(texto.substr(i, fin - i));
        i = fin + 2;
    }
    return lineas;
}

std::string Unir(const std::vector<std::string>& lineas) {
    std::string t;
    for (const auto& l : lineas) t += l + "\r\n";
    return t;
}

class FicherosModelo : public prueba::PruebaModelo {
protected:
    std::set<std::string> FicherosDelDirectorio() const {
        std::set<std::string> nombres;
        for (const auto& e : std::filesystem::directory_iterator(Dir()))
            nombres.insert(e.path().filename().string());
        return nombres;
    }
    void ComprobarSinTrabajo() {
        const Modelo& m = modelo();
        EXPECT_EQ(m.NombreEstructura, "");
        EXPECT_EQ(m.DirDatos, "");
        EXPECT_EQ(m.NumNudos, 0);
        EXPECT_EQ(m.NumBarras, 0);
        EXPECT_EQ(m.NumNudosApoyo, 0);
        EXPECT_EQ(m.NumMateriales, 0);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(m.NudoUsado(i), 0);
            EXPECT_EQ(m.NudoDefinido(i), 0);
            EXPECT_EQ(m.BarraActiva(i), 0);
            EXPECT_EQ(m.NudoFinal(i), 0);
            EXPECT_EQ(CoordNudo(i, 2), 0.0f);
        }
        EXPECT_EQ(m.NudosApoyo(1), 0);
    }
};

TEST_F(FicherosModelo, GrabaUnPorticoDeTresNudosByteAByte) {
    ConstruirT3();
    Trabajo("T3");
    modelo().NudoDefinido.Borrar(1, 3);  // not the grid case: the save leaves them
    int recientes = 0;
    ganchos().PonerTrabajoEnRecientes = [&] { ++recientes; };
    platform::FijarPunteroPantalla(platform::puntero::kCruz);

    GrabarEstructura();

    const std::string ge = LeerBytes(Ruta("GET3"));
    EXPECT_EQ(ge.substr(0, 15), " 1 \r\n 0 \r\n 1 \r\n");
    EXPECT_EQ(Lineas(ge).size(), 77u);
    EXPECT_TRUE(prueba::CoincideConReferencia("model/GET3", ge));
    const std::string gn = LeerBytes(Ruta("GNT3"));
    EXPECT_EQ(gn.size(), 36u);
    EXPECT_TRUE(prueba::CoincideConReferencia("model/GNT3", gn));
    const std::string gb = LeerBytes(Ruta("GBT3"));
    EXPECT_EQ(gb.size(), 56u);
    EXPECT_TRUE(prueba::CoincideConReferencia("model/GBT3", gb));
    EXPECT_EQ(FicherosDelDirectorio(), (std::set<std::string>{"GET3", "GNT3", "GBT3"}));

    EXPECT_EQ(recientes, 1);
    EXPECT_EQ(modelo().EstructuraModificada, 0);
    EXPECT_EQ(modelo().NudoDefinido(2), 0);
    EXPECT_EQ(platform::PunteroPantalla(), platform::puntero::kCruz);
}

TEST_F(FicherosModelo, LeeElPorticoYLoVuelveAGrabarIgual) {
    CopiarTrabajoFixture("T3");
    Modelo& m = modelo();
    // What an earlier job left in memory.
    m.NumNudos = 5;
    m.NumBarras = 4;
    m.NudoUsado(5) = 5;
    m.BarraActiva(4) = 4;
    m.MaterialBarra(4) = 3;
    m.EstructuraModificada = -1;
    Trabajo("T3");

    LeerEstructura();

    EXPECT_EQ(m.NombreEstructura, "T3");
    EXPECT_EQ(m.TipoEstructura, 1);
    EXPECT_EQ(m.NumNudos, 3);
    EXPECT_EQ(m.NumBarras, 2);
    EXPECT_EQ(m.NudoUsado(5), 0);
    EXPECT_EQ(m.BarraActiva(4), 0);
    EXPECT_EQ(m.MaterialBarra(4), 0);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(m.NudoUsado(n), n);
        EXPECT_EQ(m.NudoDefinido(n), n);
    }
    EXPECT_EQ(m.NumNudosApoyo, 1);
    EXPECT_EQ(m.NudosApoyo(1), 1);
    EXPECT_EQ(CoordNudo(2, 2), 3.0f);
    EXPECT_EQ(CoordNudo(3, 1), 4.0f);
    EXPECT_EQ(CoordNudo(3, 3), -1.5f);
    const int16_t barras[2][8] = {{1, 1, 1, 2, 1, 1, 2, 0}, {2, 2, 2, 3, 3, 2, 3, -90}};
    for (int b = 1; b <= 2; ++b) {
        const int16_t* d = barras[b - 1];
        EXPECT_EQ(m.BarraDefinida(b), d[0]);
        EXPECT_EQ(m.BarraActiva(b), d[1]);
        EXPECT_EQ(m.NudoInicial(b), d[2]);
        EXPECT_EQ(m.NudoFinal(b), d[3]);
        EXPECT_EQ(m.TipoExtremos(b), d[4]);
        EXPECT_EQ(m.MaterialBarra(b), d[5]);
        EXPECT_EQ(m.SeccionBarra(b), d[6]);
        EXPECT_EQ(m.AnguloBarra(b), d[7]);
    }
    EXPECT_EQ(m.NumBarrasCopia, 2);
    EXPECT_EQ(m.NumNudosCopia, 3);
    EXPECT_EQ(m.EstadoPasos(1, 9), 1);
    EXPECT_EQ(m.EstadoPasos2(2, 10), 3);
    EXPECT_EQ(m.ParametrosArmado00, 2);
    EXPECT_EQ(m.TituloEstructura, "PORTICO DE PRUEBA");
    EXPECT_EQ(m.NombreTrabajoGE, "T3");
    EXPECT_EQ(m.VersionFichero, "v 5.66");
    EXPECT_EQ(m.NumGdlApoyo, 6);
    EXPECT_EQ(m.ReservaGE1, ValorGE(1.5));
    EXPECT_EQ(m.ReservaGE2, ValorGE(0.0));
    EXPECT_EQ(m.ReservaGE3, ValorGE(3.0));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(m.ReservaGE4));
    EXPECT_EQ(m.ReservaGE5, ValorGE(-5.0));
    EXPECT_EQ(m.ReservaGE6, ValorGE(10.0));
    EXPECT_EQ(m.ReservaGE7, ValorGE(std::string("R7")));
    EXPECT_EQ(m.NumMateriales, 2);
    EXPECT_EQ(materiales().MatNombre(1), "ACERO A42");
    EXPECT_EQ(materiales().MatLimiteElastico(2), 250.0f);
    EXPECT_EQ(m.PrimeraComponente, 1);
    EXPECT_EQ(m.UltimaComponente, 6);
    EXPECT_EQ(m.EstructuraModificada, 0);
    EXPECT_EQ(Pitidos(), 0);

    std::filesystem::remove(Ruta("GBT3"));
    GrabarEstructura();
    for (const char* f : {"GET3", "GNT3", "GBT3"})
        EXPECT_TRUE(prueba::CoincideConReferencia(std::string("model/") + f, LeerBytes(Ruta(f))));
}

TEST_F(FicherosModelo, UnEmparrilladoGrabaNudosDeNueveBytesYLeeYCero) {
    Modelo& m = modelo();
    m.TipoEstructura = 5;
    m.NumVanosX = 1;
    m.NumPlantas = 1;
    m.NumNudos = 3;
    m.NumBarras = 1;
    for (int n = 1; n <= 3; ++n) {
        m.NudoUsado(n) = static_cast<int16_t>(n);
        FijarCoordNudo(n, 1, 1.0f * n);
        FijarCoordNudo(n, 2, 7.0f);  // a grillage has no Y: it is not stored
        FijarCoordNudo(n, 3, -2.0f * n);
    }
    m.BarraActiva(1) = 1;
    m.NudoInicial(1) = 1;
    m.NudoFinal(1) = 2;
    Trabajo("R5");
    GrabarEstructura();

    const std::string gn = LeerBytes(Ruta("GNR5"));
    ASSERT_EQ(gn.size(), 27u);
    EXPECT_EQ(gn.substr(0, 9), std::string("\x00\x00\x00\x81\x00\x00\x80\x82\x00", 9));  // X 1, Z -2
    for (int n = 0; n < 3; ++n) EXPECT_EQ(gn[9 * n + 8], '\0');

    EscribirBytes(Ruta("OOR5"), " 4 \r\n 5 \r\n 30 \r\n 0 \r\n");
    float altura = -1;
    ganchos().AlLeerAlturaReticular = [&](float a) { altura = a; };
    LeerEstructura();
    EXPECT_EQ(m.NombreEstructura, "R5");
    EXPECT_FLOAT_EQ(altura, 0.3f);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(CoordNudo(n, 1), 1.0f * n);
        EXPECT_EQ(CoordNudo(n, 2), 0.0f);
        EXPECT_EQ(CoordNudo(n, 3), -2.0f * n);
    }
    EXPECT_EQ(m.PrimeraComponente, 3);
    EXPECT_EQ(m.UltimaComponente, 5);

    // Without its outline file a grillage cannot be read.
    std::filesystem::remove(Ruta("OOR5"));
    EsperarMensaje("Error leyendo fichero.\rError  53 11", kAviso);
    LeerEstructura();
    ComprobarSinTrabajo();
}

TEST_F(FicherosModelo, LasCoordenadasDeCadaTipoVuelvenDeGN) {
    const struct {
        int16_t tipo;
        size_t registro;
    } casos[] = {{2, 12}, {3, 9}, {4, 9}, {6, 9}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        ConstruirT3();
        modelo().TipoEstructura = c.tipo;
        Trabajo("T3");
        GrabarEstructura();
        EXPECT_EQ(LeerBytes(Ruta("GNT3")).size(), 3 * c.registro);
        FijarCoordNudo(3, 1, 0.0f);
        FijarCoordNudo(3, 3, 0.0f);
        LeerEstructura();
        ASSERT_EQ(modelo().NombreEstructura, "T3");
        EXPECT_EQ(CoordNudo(3, 1), 4.0f);
        EXPECT_EQ(CoordNudo(2, 2), c.registro == 12 ? 3.0f : 0.0f);
        EXPECT_EQ(CoordNudo(3, 3), -1.5f);
    }
}

TEST_F(FicherosModelo, GrabarConservaLosBytesAjenosDeGB) {
    ConstruirT3();
    Trabajo("T3");
    // An earlier GB of three records: every byte set, as the analysis and
    // other writers leave them.
    std::string viejo(3 * 28, '\0');
    for (size_t i = 0; i < viejo.size(); ++i) viejo[i] = static_cast<char>(0xA0 + i % 37);
    EscribirBytes(Ruta("GBT3"), viejo);

    GrabarEstructura();
    std::string gb = LeerBytes(Ruta("GBT3"));
    ASSERT_EQ(gb.size(), viejo.size());
    const std::string nuevo = LeerBytes(Fixture("GBT3"));
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 28; ++i) {
            const size_t k = static_cast<size_t>(28 * r + i);
            const bool propio = i <= 9 || i == 14 || i == 15;
            EXPECT_EQ(gb[k], propio ? nuevo[k] : viejo[k]) << "registro " << r + 1 << " byte " << i;
        }
    EXPECT_EQ(gb.substr(56), viejo.substr(56));  // beyond NumBarras: untouched

    // Two more bars: record 3 keeps its foreign bytes, record 4 is new.
    Modelo& m = modelo();
    m.NumBarras = 4;
    for (int b = 3; b <= 4; ++b) {
        m.BarraDefinida(b) = m.BarraActiva(b) = static_cast<int16_t>(b);
        m.NudoInicial(b) = 1;
        m.NudoFinal(b) = 3;
        m.TipoExtremos(b) = 2;
        m.MaterialBarra(b) = 1;
    }
    GrabarEstructura();
    gb = LeerBytes(Ruta("GBT3"));
    ASSERT_EQ(gb.size(), 4u * 28);
    EXPECT_EQ(gb.substr(56 + 10, 4), viejo.substr(56 + 10, 4));
    EXPECT_EQ(gb.substr(56 + 16, 12), viejo.substr(56 + 16, 12));
    EXPECT_EQ(gb.substr(84, 8), std::string("\x04\x00\x01\x00\x03\x00" "21", 8));
    EXPECT_EQ(gb.substr(84 + 10, 4), std::string(4, '\0'));
    EXPECT_EQ(gb.substr(84 + 16, 12), std::string(12, '\0'));
}

TEST_F(FicherosModelo, CampoDeUnaCifraDeGB) {
    CopiarTrabajoFixture("T3");
    std::string gb = LeerBytes(Ruta("GBT3"));
    gb[6] = ' ';        // bar 1: blank release code
    gb[28 + 7] = ':';   // bar 2: material 10
    EscribirBytes(Ruta("GBT3"), gb);
    Trabajo("T3");
    LeerEstructura();
    EXPECT_EQ(modelo().TipoExtremos(1), 0);
    EXPECT_EQ(modelo().MaterialBarra(2), 10);

    modelo().MaterialBarra(1) = 10;
    modelo().MaterialBarra(2) = 9;
    GrabarEstructura();
    gb = LeerBytes(Ruta("GBT3"));
    EXPECT_EQ(gb[7], ':');
    EXPECT_EQ(gb[28 + 7], '9');
    LeerEstructura();
    EXPECT_EQ(modelo().MaterialBarra(1), 10);
    EXPECT_EQ(modelo().MaterialBarra(2), 9);
}

// A type 1 grid of 2 storeys, 1 span along X: 6 nodes, 2 beams, 4 pillars.
void ConstruirMalla() {
    Modelo& m = modelo();
    m.TipoEstructura = 1;
    m.NumVanosX = 1;
    m.NumPlantas = 2;
    m.NumNudos = 6;
    m.NumBarras = 6;
    for (int n = 1; n <= 6; ++n) m.NudoUsado(n) = static_cast<int16_t>(n);
    const int16_t extremos[6][2] = {{3, 4}, {5, 6}, {1, 3}, {2, 4}, {3, 5}, {4, 6}};
    for (int b = 1; b <= 6; ++b) {
        m.BarraActiva(b) = static_cast<int16_t>(b);
        m.NudoInicial(b) = extremos[b - 1][0];
        m.NudoFinal(b) = extremos[b - 1][1];
    }
    m.GruposPlantas(0, 0) = 1;
    m.GruposPlantas(1, 1) = m.GruposPlantas(2, 1) = 1;
    for (int s = 1; s <= 2; ++s) {
        m.RangoGrupoPlanta(1, s) = 1;
        m.RangoGrupoPlanta(2, s) = 2;
    }
}

TEST_F(FicherosModelo, GruposDePlantasDeUnaMalla) {
    ConstruirMalla();
    Trabajo("MALLA");
    GrabarEstructura();
    Modelo& m = modelo();
    // The grid case numbers every node and bar as defined.
    EXPECT_EQ(m.NudoDefinido(6), 6);
    EXPECT_EQ(m.BarraDefinida(6), 6);
    EXPECT_EQ(m.NumBarrasCopia2, 6);
    std::vector<std::string> ge = Lineas(LeerBytes(Ruta("GEMALLA")));
    ASSERT_EQ(ge.size(), 67u + 6 + 18 + 1 + 2 + 4);
    EXPECT_EQ(std::vector<std::string>(ge.begin() + 91, ge.end()),
              (std::vector<std::string>{" 1 ", " 1 ", " 1 ", " 1 ", " 2 ", " 1 ", " 2 "}));

    m.GruposPlantas(1, 1) = 0;
    m.RangoGrupoPlanta(2, 2) = 0;
    LeerEstructura();
    EXPECT_EQ(m.GruposPlantas(0, 0), 1);
    EXPECT_EQ(m.GruposPlantas(1, 1), 1);
    EXPECT_EQ(m.RangoGrupoPlanta(2, 2), 2);
    EXPECT_EQ(m.VigasPorPlanta, 1);
    EXPECT_EQ(m.NumPilaresRegular, 4);

    // A file that ends after the bars has no groups: each storey is its own range.
    ge.resize(67 + 6 + 18);
    EscribirBytes(Ruta("GEMALLA"), Unir(ge));
    LeerEstructura();
    EXPECT_EQ(m.NombreEstructura, "MALLA");
    EXPECT_EQ(m.GruposPlantas(0, 0), 0);
    EXPECT_EQ(m.GruposPlantas(1, 1), 0);
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(m.RangoGrupoPlanta(1, s), s);
        EXPECT_EQ(m.RangoGrupoPlanta(2, s), s);
    }
}

TEST_F(FicherosModelo, GrupoDePlantasFueraDeSusTablas) {
    ConstruirMalla();
    Trabajo("MALLA");
    GrabarEstructura();
    const std::vector<std::string> ge = Lineas(LeerBytes(Ruta("GEMALLA")));
    struct Caso {
        size_t linea;
        const char* valor;
    };
    for (const Caso c : {Caso{91, " 7 "}, Caso{45, " 26 "}}) {  // 7 groups; 26 storeys
        std::vector<std::string> malo = ge;
        malo[c.linea] = c.valor;
        EscribirBytes(Ruta("GEMALLA"), Unir(malo));
        Trabajo("MALLA");
        EsperarMensaje(c.linea == 91 ? "Error leyendo fichero.\rError  9 8" : "Error leyendo fichero.\rError  9 6",
                       kAviso);
        LeerEstructura();
        EXPECT_EQ(modelo().NombreEstructura, "") << c.valor;
    }
}

TEST_F(FicherosModelo, UnaMallaMayorQueLasTablasNoSeLee) {
    // T3 as a regular building of 20 x 20 spans and 20 storeys: 9,261 grid
    // nodes for 8,000 places (and 25,620 bars for 12,000).
    CopiarTrabajoFixture("T3");
    std::vector<std::string> ge = Lineas(LeerBytes(Ruta("GET3")));
    for (size_t linea : {43u, 44u, 45u}) ge[linea] = " 20 ";
    EscribirBytes(Ruta("GET3"), Unir(ge));
    Trabajo("T3");
    EsperarMensaje("Error leyendo fichero.\rError  9 6", kAviso);
    LeerEstructura();
    ComprobarSinTrabajo();

    // 15 x 15 spans and 25 storeys: 6,656 nodes fit, 12,000 beams and 6,400
    // pillars do not.
    ge[43] = ge[44] = " 15 ";
    ge[45] = " 25 ";
    EscribirBytes(Ruta("GET3"), Unir(ge));
    Trabajo("T3");
    EsperarMensaje("Error leyendo fichero.\rError  9 6", kAviso);
    LeerEstructura();
    ComprobarSinTrabajo();
}

TEST(VersionDelFichero, ElNumeroTrasLaVComparadoCon4_119) {
    const struct {
        const char* texto;
        bool antigua;
    } casos[] = {{" v 5.66", false}, {"v 5.66", false}, {"v 4.36", false}, {"v 4.119", false},
                 {"V 4.2", false},   {"v 4.118", true}, {"v 3.12", true},  {"", true},
                 {"version", true},  {"v", true}};
    for (const auto& c : casos) EXPECT_EQ(EsVersionAntigua(c.texto), c.antigua) << '"' << c.texto << '"';
}

TEST_F(FicherosModelo, UnTrabajoAntiguoSeConvierteUnaSolaVez) {
    CopiarTrabajoFixture("VIEJO");
    Trabajo("VIEJO");
    LeerEstructura();
    Modelo& m = modelo();
    ASSERT_EQ(m.NombreEstructura, "VIEJO");
    EXPECT_EQ(Pitidos(), 1);
    EXPECT_EQ(LeerBytes(Ruta("B1VIEJO")), " 2 \r\n 3 \r\n 20015 \r\n 10003 \r\n 0 \r\n 2 \r\n 2 \r\n");
    EXPECT_EQ(LeerBytes(Ruta("S1VIEJO")), " 1 \r\n 1 \r\n 20015 \r\n");
    std::vector<std::string> ge = Lineas(LeerBytes(Ruta("GEVIEJO")));
    ASSERT_EQ(ge.size(), 77u);  // the support list now has NumNudosApoyo lines
    EXPECT_EQ(ge[50], " v 5.66");
    EXPECT_EQ(m.NumNudosApoyo, 1);
    EXPECT_EQ(m.NudosApoyo(1), 1);
    EXPECT_EQ(m.NudoFinal(2), 3);
    EXPECT_EQ(CoordNudo(3, 3), -1.5f);

    LeerEstructura();
    EXPECT_EQ(Pitidos(), 1);
    EXPECT_EQ(LeerBytes(Ruta("B1VIEJO")), " 2 \r\n 3 \r\n 20015 \r\n 10003 \r\n 0 \r\n 2 \r\n 2 \r\n");
    EXPECT_EQ(LeerBytes(Ruta("S1VIEJO")), " 1 \r\n 1 \r\n 20015 \r\n");
    EXPECT_EQ(m.NudosApoyo(1), 1);
    EXPECT_EQ(m.BarraActiva(2), 2);
    for (const std::string& f : FicherosDelDirectorio()) EXPECT_EQ(f.find('~'), std::string::npos) << f;
}

// GECOMAS is GET3 with quoted texts holding commas and edge blanks (job name,
// title, a reserve), MACOMAS holds a name read unquoted with a double quote,
// and B1COMAS keys that an upgrade would turn into 20015 and 10003.
TEST_F(FicherosModelo, LosTextosConComasYComillasVuelvenIgualesTrasGrabar) {
    CopiarTrabajoFixture("COMAS");
    Trabajo("COMAS");
    LeerEstructura();
    Modelo& m = modelo();
    ASSERT_EQ(m.NombreEstructura, "COMAS");
    EXPECT_EQ(m.TituloEstructura, "A,B,C");
    EXPECT_EQ(m.NombreTrabajoGE, "T,3");
    EXPECT_EQ(m.ReservaGE7, ValorGE(std::string("R,7")));
    EXPECT_EQ(materiales().MatNombre(1), "12\" tubo");

    m.EstructuraModificada = -1;
    GrabarEstructura();
    GrabarMateriales();
    const std::vector<std::string> ge = Lineas(LeerBytes(Ruta("GECOMAS")));
    ASSERT_EQ(ge.size(), 77u);
    EXPECT_EQ(ge[48], "T3");
    EXPECT_EQ(ge[49], "ABC");
    EXPECT_EQ(ge[50], " v 5.66");
    EXPECT_EQ(ge[54], "R7");
    EXPECT_EQ(LeerBytes(Ruta("MACOMAS")),
              "2\r\n\"A\",\"12 tubo\",2100000,.3,.00012,7.85\r\n"
              "\"H\",\"HA-25\",260000,.2,.0001,2.5\r\n2600\r\n250\r\n");

    LeerEstructura();
    ASSERT_EQ(m.NombreEstructura, "COMAS");
    EXPECT_EQ(Pitidos(), 0);   // taken for the current layout: no upgrade
    EXPECT_EQ(m.TituloEstructura, "ABC");
    EXPECT_EQ(m.NombreTrabajoGE, "T3");
    EXPECT_EQ(m.VersionFichero, "v 5.66");
    EXPECT_EQ(m.ReservaGE7, ValorGE(std::string("R7")));
    EXPECT_EQ(m.NumNudos, 3);
    EXPECT_EQ(m.NumBarras, 2);
    EXPECT_EQ(m.NudoFinal(2), 3);
    EXPECT_EQ(materiales().MatNombre(1), "12 tubo");
    EXPECT_EQ(materiales().MatModuloElastico(1), 2100000.0f);
    EXPECT_EQ(LeerBytes(Ruta("B1COMAS")), " 2 \r\n 3 \r\n 2015 \r\n 1003 \r\n 0 \r\n 2 \r\n 2 \r\n");
    EXPECT_FALSE(FicherosDelDirectorio().count("S1COMAS"));
}

TEST_F(FicherosModelo, UnTrabajoAntiguoSinTablasDeClavesLasCreaVacias) {
    CopiarTrabajoFixture("VIEJO");
    std::filesystem::remove(Ruta("B1VIEJO"));
    EscribirBytes(Ruta("S1VIEJO"), "1");
    Trabajo("VIEJO");
    LeerEstructura();
    EXPECT_EQ(Pitidos(), 1);
    EXPECT_EQ(LeerBytes(Ruta("S1VIEJO")), " 0 \r\n 0 \r\n");
    EXPECT_EQ(LeerBytes(Ruta("B1VIEJO")), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
}

TEST_F(FicherosModelo, GrabarUnaEstructuraModificadaAnulaLosResultados) {
    ConstruirT3();
    Trabajo("T3");
    modelo().EstructuraModificada = -1;
    GrabarEstructura();
    const std::vector<std::string> ge = Lineas(LeerBytes(Ruta("GET3")));
    ASSERT_GE(ge.size(), 17u);
    EXPECT_EQ(ge[16], " 0 ");
    EXPECT_EQ(modelo().EstadoPasos(1, 9), 0);
    EXPECT_EQ(modelo().EstructuraModificada, 0);
}

TEST_F(FicherosModelo, SinNombreODirectorioNoSeLeeNiSeGraba) {
    ConstruirT3();
    modelo().NombreEstructura = "T3";  // DirDatos ""
    EsperarMensaje("Error: No se puede leer porque no hay nombre o directorio asignado.", kAviso);
    LeerEstructura();
    EXPECT_EQ(modelo().NombreEstructura, "T3");
    EXPECT_EQ(modelo().NumNudos, 3);
    EXPECT_EQ(modelo().NudoFinal(2), 3);

    modelo().DirDatos = Dir();
    modelo().NombreEstructura = "";
    EsperarMensaje("No se puede grabar porque no hay nombre o directorio o Estruct. asignado.", kAviso);
    GrabarEstructura();
    EXPECT_TRUE(FicherosDelDirectorio().empty());
}

TEST_F(FicherosModelo, UnFicheroMalFormadoNoDejaTrabajoAbierto) {
    const struct {
        const char* trabajo;
        const char* mensaje;
    } casos[] = {
        {"CORTO", "Error leyendo fichero.\rError  62 7"},   // GE ends in the node list
        {"NEGAT", "Error leyendo fichero.\rError  9 4"},    // NumBarras -2
        {"GRANDE", "Error leyendo fichero.\rError  9 4"},   // NumNudos 9000 > MaxNudos
        {"GNCORT", "Error leyendo fichero.\rError  62 11"}, // GN of 2 records for 3 nodes
        {"NOHAY", "Error leyendo fichero.\rError  53 4"},   // no such job
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.trabajo);
        ConstruirT3();  // a job in memory that the failed read must not leave behind
        CopiarTrabajoFixture(c.trabajo);
        Trabajo(c.trabajo);
        EsperarMensaje(c.mensaje, kAviso);
        LeerEstructura();
        ComprobarSinTrabajo();
        EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
    }
}

TEST_F(FicherosModelo, UnaGrabacionFallidaConservaLosFicherosAnteriores) {
    ConstruirT3();
    Trabajo("T3");
    GrabarEstructura();
    const std::string ge = LeerBytes(Ruta("GET3"));
    const std::string gn = LeerBytes(Ruta("GNT3"));
    const std::string gb = LeerBytes(Ruta("GBT3"));

    int recientes = 0;
    ganchos().PonerTrabajoEnRecientes = [&] { ++recientes; };
    modelo().TituloEstructura = "OTRO TITULO";
    modelo().NudoFinal(1) = 3;
    modelo().EstructuraModificada = -1;
    FijarCoordNudo(2, 2, std::numeric_limits<float>::infinity());  // no MBF value holds it
    EsperarMensaje("Error grabando estructura.\rError  6: " + platform::TextoError(6), kAviso);
    GrabarEstructura();

    EXPECT_EQ(LeerBytes(Ruta("GET3")), ge);
    EXPECT_EQ(LeerBytes(Ruta("GNT3")), gn);
    EXPECT_EQ(LeerBytes(Ruta("GBT3")), gb);
    EXPECT_EQ(FicherosDelDirectorio(), (std::set<std::string>{"GET3", "GNT3", "GBT3"}));
    EXPECT_EQ(modelo().EstructuraModificada, -1);
    EXPECT_EQ(recientes, 0);
}

TEST_F(FicherosModelo, ConservaLaGrafiaDeLosFicherosExistentes) {
    for (const char* p : {"GE", "GN", "GB", "MA"}) {
        const std::string nombre = std::string(p) + "T3";
        std::string minusculas = nombre;
        for (char& c : minusculas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::filesystem::copy_file(Fixture(nombre), Ruta(minusculas));
    }
    Trabajo("T3");
    LeerEstructura();
    ASSERT_EQ(modelo().NombreEstructura, "T3");
    EXPECT_EQ(modelo().NumBarras, 2);
    modelo().TituloEstructura = "NUEVO";
    GrabarEstructura();
    EXPECT_EQ(FicherosDelDirectorio(), (std::set<std::string>{"get3", "gnt3", "gbt3", "mat3"}));
    EXPECT_EQ(Lineas(LeerBytes(Ruta("get3")))[49], "NUEVO");
}

TEST_F(FicherosModelo, UnTrabajoALaCapacidadMaximaVuelveBitABit) {
    Modelo& m = modelo();
    m.MaxNudos = m.MaxBarras = 32000;
    DimensionarModelo();
    std::mt19937 azar(20240611);
    // Any normal single with a binary exponent below 127 fits an MBF single.
    auto coordenada = [&azar] {
        const uint32_t signo = static_cast<uint32_t>(azar()) & 0x80000000u;
        const uint32_t exponente = 1 + static_cast<uint32_t>(azar() % 253);
        const uint32_t fraccion = static_cast<uint32_t>(azar()) & 0x7FFFFFu;
        return std::bit_cast<float>(signo | (exponente << 23) | fraccion);
    };
    m.TipoEstructura = 1;
    m.NumNudos = m.NumBarras = 32000;
    m.NumNudosApoyo = 16000;
    for (int n = 1; n <= 32000; ++n) {
        m.NudoUsado(n) = (azar() % 4) ? static_cast<int16_t>(n) : 0;
        for (int e = 1; e <= 3; ++e) FijarCoordNudo(n, e, coordenada());
    }
    for (int k = 1; k <= 16000; ++k) m.NudosApoyo(k) = static_cast<int16_t>(1 + azar() % 32000);
    for (int b = 1; b <= 32000; ++b) {
        m.BarraDefinida(b) = static_cast<int16_t>(b);
        m.BarraActiva(b) = (azar() % 5) ? static_cast<int16_t>(b) : 0;
        m.NudoInicial(b) = static_cast<int16_t>(azar() % 32001);
        m.NudoFinal(b) = static_cast<int16_t>(azar() % 32001);
        m.TipoExtremos(b) = static_cast<int16_t>(azar() % 5);
        m.MaterialBarra(b) = static_cast<int16_t>(azar() % 11);
        m.SeccionBarra(b) = static_cast<int16_t>(azar() % 65536 - 32768);
        m.AnguloBarra(b) = static_cast<int16_t>(static_cast<int>(azar() % 361) - 180);
    }
    Trabajo("GRANDE");
    GrabarEstructura();
    const Modelo grabado = m;

    m = Modelo{};
    m.MaxNudos = m.MaxBarras = 32000;
    DimensionarModelo();
    Trabajo("GRANDE");
    LeerEstructura();
    ASSERT_EQ(m.NombreEstructura, "GRANDE");
    ASSERT_EQ(m.NumNudos, 32000);
    ASSERT_EQ(m.NumBarras, 32000);
    ASSERT_EQ(m.NumNudosApoyo, 16000);
    int diferencias = 0;
    for (int n = 1; n <= 32000; ++n) {
        diferencias += m.NudoUsado(n) != grabado.NudoUsado(n);
        for (int e = 1; e <= 3; ++e)
            diferencias += std::bit_cast<uint32_t>(CoordNudo(n, e)) !=
                           std::bit_cast<uint32_t>(grabado.CoordNudos(e, n));
    }
    for (int k = 1; k <= 16000; ++k) diferencias += m.NudosApoyo(k) != grabado.NudosApoyo(k);
    for (int b = 1; b <= 32000; ++b)
        for (auto t : {&Modelo::BarraDefinida, &Modelo::BarraActiva, &Modelo::NudoInicial,
                       &Modelo::NudoFinal, &Modelo::TipoExtremos, &Modelo::MaterialBarra,
                       &Modelo::SeccionBarra, &Modelo::AnguloBarra})
            diferencias += (m.*t)(b) != (grabado.*t)(b);
    EXPECT_EQ(diferencias, 0);
    EXPECT_EQ(std::filesystem::file_size(Ruta("GNGRANDE")), 32000u * 12);
    EXPECT_EQ(std::filesystem::file_size(Ruta("GBGRANDE")), 32000u * 28);
}

}  // namespace
