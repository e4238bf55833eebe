#include "exchange/prismas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "exchange/exportar_dxf3d.h"
#include "exchange/prueba_exchange.h"
#include "model/modelo.h"
#include "model/secciones.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/guion.h"

namespace {

using exchange::EsquinasPrisma;
using exchange::Punto3D;

void EsperarEsquinas(const EsquinasPrisma& e, const EsquinasPrisma& esperado) {
    for (size_t k = 0; k < 8; ++k)
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(e[k][i], esperado[k][i], 1e-6) << "esquina " << k + 1 << " eje " << i;
}

TEST(Prismas, UnPilarVerticalCentradoEnSuEje) {
    const EsquinasPrisma e = exchange::PrismaBarra({0, 0, 0}, {0, 3, 0}, 0.4f, 0.3f, false);
    EsperarEsquinas(e, {{{0.2f, 0, -0.15f}, {0.2f, 0, 0.15f}, {-0.2f, 0, 0.15f}, {-0.2f, 0, -0.15f},
                         {0.2f, 3, -0.15f}, {0.2f, 3, 0.15f}, {-0.2f, 3, 0.15f}, {-0.2f, 3, -0.15f}}});
}

TEST(Prismas, UnaVigaCuelgaDeSuEje) {
    const EsquinasPrisma e = exchange::PrismaBarra({0, 3, 0}, {5, 3, 0}, 0.5f, 0.3f, true);
    EsperarEsquinas(e, {{{0, 2.5f, -0.15f}, {0, 2.5f, 0.15f}, {0, 3, 0.15f}, {0, 3, -0.15f},
                         {5, 2.5f, -0.15f}, {5, 2.5f, 0.15f}, {5, 3, 0.15f}, {5, 3, -0.15f}}});
    // A sloping bar: the section stays square to the axis, its width level.
    const EsquinasPrisma s = exchange::PrismaBarra({0, 0, 0}, {3, 4, 0}, 1.0f, 2.0f, false);
    EsperarEsquinas(s, {{{0.4f, -0.3f, -1}, {0.4f, -0.3f, 1}, {-0.4f, 0.3f, 1}, {-0.4f, 0.3f, -1},
                         {3.4f, 3.7f, -1}, {3.4f, 3.7f, 1}, {2.6f, 4.3f, 1}, {2.6f, 4.3f, -1}}});
}

TEST(Prismas, ElOrdenDeDibujoDeUnEdificio) {
    prueba::ModeloEdificio("/tmp/");
    model::Modelo& m = model::modelo();
    const int extra = prueba::AnadirBarra(1, 8);   // bar 40, outside the grid
    m.BarraActiva(23) = 0;
    const std::vector<int> orden = exchange::OrdenBarrasSolido();
    std::vector<int> esperado{extra, 22, 24, 25, 26, 27, 1, 2, 3, 4, 5, 6, 7};
    for (int b = 28; b <= 33; ++b) esperado.push_back(b);
    for (int b = 8; b <= 14; ++b) esperado.push_back(b);
    for (int b = 34; b <= 39; ++b) esperado.push_back(b);
    for (int b = 15; b <= 21; ++b) esperado.push_back(b);
    EXPECT_EQ(orden, esperado);
    EXPECT_TRUE(exchange::BarraColgada(21));
    EXPECT_FALSE(exchange::BarraColgada(22));
    m.TipoEstructura = 5;
    EXPECT_TRUE(exchange::BarraColgada(22));
    EXPECT_EQ(exchange::OrdenBarrasSolido().front(), 1);
    EXPECT_EQ(exchange::OrdenBarrasSolido().size(), 39u);
}

TEST(Prismas, ElOrdenDelPintorEmpiezaPorLaMasLejanaYNoPierdeNinguna) {
    prueba::ModeloVacio();
    const int a = prueba::AnadirNudo(0, 100, 0), b = prueba::AnadirNudo(10, 100, 0);
    const int c = prueba::AnadirNudo(-10, 100, 0), o = prueba::AnadirNudo(0, 100, 0);
    prueba::AnadirBarra(a, b);   // 1: midpoint (5, 100, 0), 25 from the eye at the origin
    prueba::AnadirBarra(a, c);   // 2: (-5, 100, 0), 25 too
    prueba::AnadirBarra(b, b);   // 3: (10, 100, 0), 100
    prueba::AnadirBarra(a, o);   // 4: at the eye itself
    EXPECT_EQ(exchange::OrdenPintor({1, 2, 3, 4}, 0, 0), (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(exchange::OrdenPintor({4, 2, 1}, 0, 0), (std::vector<int>{2, 1, 4}));
    // The farthest corner of the upright pillar seen from far out along +X
    // and +Z is the first of those at -X, -Z: corner 4 (-0.2, 0, -0.15).
    const EsquinasPrisma e = exchange::PrismaBarra({0, 0, 0}, {0, 3, 0}, 0.4f, 0.3f, false);
    EXPECT_EQ(exchange::EsquinaMasLejana(e, 50, 50), 4);
    EXPECT_EQ(exchange::EsquinaMasLejana(e, -50, 50), 1);
}

TEST(Prismas, LaSeccionEnTTomaSuTerceraDimension) {
    float h = 0, w = 0;
    exchange::DimensionesSeccion(model::tipo_seccion::kEnT, 0.5f, 0.2f, 0.3f, h, w);
    EXPECT_EQ(std::make_pair(h, w), std::make_pair(0.5f, 0.3f));
    exchange::DimensionesSeccion(model::tipo_seccion::kRectangular, 0.5f, 0.2f, 0.3f, h, w);
    EXPECT_EQ(std::make_pair(h, w), std::make_pair(0.5f, 0.2f));
}

TEST(Prismas, LosColoresDeCadaCaraQuedanEntre0Y255) {
    const std::string dir = prueba::DirectorioPruebaExchange();
    // Shades 8, 7, 0, 10, 8, 8; concrete 100 +10 per step, steel pushed over
    // 255 and below 0, the third class flat.
    prueba::EscribirBytes(dir + "CR.DAT",
                          "8\r\n7\r\n0\r\n10\r\n8\r\n8\r\n"
                          "100\r\n100\r\n100\r\n10\r\n0\r\n-10\r\n"
                          "250\r\n-5\r\n20\r\n10\r\n10\r\n-10\r\n"
                          "1\r\n2\r\n3\r\n0\r\n0\r\n0\r\n"
                          "9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n");
    const exchange::ColoresSolido c = exchange::LeerColoresSolido(dir);
    using RGB = std::array<int, 3>;
    EXPECT_EQ(c.cara[0][0], (RGB{100, 100, 100}));   // shade 8: the base
    EXPECT_EQ(c.cara[0][1], (RGB{110, 100, 90}));
    EXPECT_EQ(c.cara[0][2], (RGB{180, 100, 20}));
    EXPECT_EQ(c.cara[0][3], (RGB{80, 100, 120}));
    EXPECT_EQ(c.cara[1][2], (RGB{255, 75, 0}));      // 330, 75, -60 held in range
    EXPECT_EQ(c.cara[1][3], (RGB{230, 0, 40}));      // -25 held at 0
    EXPECT_EQ(c.cara[2][5], (RGB{1, 2, 3}));
    EXPECT_EQ(exchange::ClaseMaterialSolido("H"), 1);
    EXPECT_EQ(exchange::ClaseMaterialSolido("A"), 2);
    EXPECT_EQ(exchange::ClaseMaterialSolido("N"), 3);
    // The shipped file: concrete's face 1 (shade 4) 120 + 12 * 4.
    EXPECT_EQ(exchange::LeerColoresSolido(std::string(GRALO_DATA) + "/").cara[0][0], (RGB{168, 168, 168}));
    prueba::EscribirBytes(dir + "CR.DAT", "1\r\n2\r\n");
    EXPECT_THROW(exchange::LeerColoresSolido(dir), platform::ErrorBasic);
}

// A writable program directory without the tables reads the installed
// copy's; its own file, under any case, wins; neither gives the writable
// path, so that the read fails as a missing file.
TEST(Prismas, LasTablasQueFaltanSeLeenDeLaCopiaInstalada) {
    const std::string propia = prueba::DirectorioPruebaExchange();
    const std::string instalada = prueba::DirectorioPruebaExchange();
    exchange::DirProgramaInstaladoDibujo() = instalada;
    EXPECT_EQ(exchange::RutaFicheroPrograma(propia, "CR.DAT"), propia + "CR.DAT");
    prueba::EscribirBytes(instalada + "CR.DAT", "x");
    EXPECT_EQ(exchange::RutaFicheroPrograma(propia, "CR.DAT"), instalada + "CR.DAT");
    prueba::EscribirBytes(propia + "cr.dat", "x");
    EXPECT_EQ(exchange::RutaFicheroPrograma(propia, "CR.DAT"), propia + "cr.dat");
    exchange::DirProgramaInstaladoDibujo() = prueba::DatoPrograma("");
    const std::string vacia = prueba::DirectorioPruebaExchange();
    using RGB = std::array<int, 3>;
    EXPECT_EQ(exchange::LeerColoresSolido(vacia).cara[0][0], (RGB{168, 168, 168}));
    exchange::DirProgramaInstaladoDibujo().clear();
    EXPECT_THROW(exchange::LeerColoresSolido(vacia), platform::ErrorBasic);
}

class PruebaSolido : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = prueba::DirectorioPruebaExchange();
        programa_ = dir_ + "programa/";
        std::filesystem::create_directories(programa_);
        std::filesystem::copy_file(prueba::DatoPrograma("MASTER.MRV"), programa_ + "MASTER.MRV");
        prueba::ModeloEdificio(dir_);
        model::RegistroSeccion r;
        r.Tipo = model::tipo_seccion::kRectangular;
        r.Nombre = model::NombreSeccion("R40X30");
        r.Dimension1 = 0.4f;
        r.Dimension2 = 0.3f;
        model::GrabarSecciones({r});
    }
    void TearDown() override {
        platform::CerrarTodosLosFicheros();
        for (const std::string& f : guion_.Verificar()) ADD_FAILURE() << "guion: " << f;
    }
    platform::Guion guion_;
    std::string dir_, programa_;
};

TEST_F(PruebaSolido, SeisCarasPorBarraActivaQueOtroProgramaLee) {
    model::modelo().BarraActiva(30) = 0;
    ASSERT_TRUE(exchange::ExportarDxf3D(2, programa_));
    const std::string ruta = dir_ + "EDIF3D.DXF";
    prueba::CompararConDorado(ruta, "edificio_solido.dxf");
    const auto entidades = prueba::LeerConEzdxf(ruta);
    ASSERT_EQ(entidades.size(), 1u + 6u * 38u);
    for (size_t i = 1; i < entidades.size(); ++i) EXPECT_EQ(entidades[i], "3DFACE 0");
    EXPECT_GT(prueba::PixelesOscurosImpresos(ruta), 200);
    // The first bar drawn is pillar 22, from (0, 0, 0) up to (0, 3, 0): its
    // start face, corners (X, -Z, Y).
    const std::string bytes = prueba::LeerBytes(ruta);
    EXPECT_NE(bytes.find("3DFACE\r\n  8\r\n0\r\n 10\r\n .2 \r\n 20\r\n .15 \r\n 30\r\n 0 \r\n"
                         " 11\r\n .2 \r\n 21\r\n-.15 \r\n 31\r\n 0 \r\n"),
              std::string::npos);
}

TEST_F(PruebaSolido, UnaBarraSinSeccionDejaSoloLaCabeceraYElFinal) {
    model::modelo().SeccionBarra(12) = 0;
    guion_.EsperarMensaje("Barra 12 Sin Material y/o Seccion");
    ASSERT_TRUE(exchange::ExportarModeloSolido(programa_));
    EXPECT_EQ(prueba::LeerBytes(dir_ + "EDIF3D.DXF"),
              prueba::LeerBytes(programa_ + "MASTER.MRV") + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

}  // namespace
