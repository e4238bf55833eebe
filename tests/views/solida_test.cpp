// The shaded solid of the 3-D windows: which faces of a prism are painted
// and where, the colours by material, the bar without a section, the stop.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "model/materiales.h"
#include "model/secciones.h"
#include "platform/colores_basicos.h"
#include "prueba_planta.h"
#include "views/axonome.h"
#include "views/proyeccion_axo.h"
#include "views/solida.h"
#include "exchange/salida_dibujo.h"
#include "views/superpuestos_axo.h"

namespace {

using platform::Primitiva;
using platform::TipoPrimitiva;

// A projection that is easy to follow: sx = 100 + 10 X + 5 Z,
// sy (down) = 100 - 10 Y + 3 Z.
views::ProyeccionSolida ProyeccionSencilla() {
    views::ProyeccionSolida p;
    p.ox = 100;
    p.oy = 100;
    p.ax = {110, 100, 105};
    p.ay = {100, 90, 103};
    return p;
}

TEST(SolidaPrisma, SoloSePintanLasCarasQueNoTocanLaEsquinaMasLejana) {
    platform::Superficie s;
    s.FijarTamanoPixeles(640, 200);
    s.Escala(0, 200, 640, 0);
    views::celdasVistas() = views::CeldasVistas{};
    // The vertical pillar 0.4 x 0.3 from (0, 0, 0) to (0, 3, 0).
    const exchange::EsquinasPrisma e = exchange::PrismaBarra({0, 0, 0}, {0, 3, 0}, 0.4f, 0.3f, false);
    std::array<std::array<int, 3>, 6> colores{};
    for (int f = 0; f < 6; ++f) colores[static_cast<size_t>(f)] = {10 * (f + 1), 0, 0};
    // Eye at (500, 100, 0): the farthest corner is 3 (-0.2, 0, 0.15), the
    // first of 3 and 4; faces 1, 3 and 6 hold it.
    views::PintarPrisma(s, e, ProyeccionSencilla(), 500, 0, colores);
    std::set<platform::Color> pintados;
    for (const Primitiva& p : s.ListaDibujo()) {
        ASSERT_EQ(p.tipo, TipoPrimitiva::Linea);
        pintados.insert(p.color);
    }
    EXPECT_EQ(pintados, (std::set<platform::Color>{platform::RGB(20, 0, 0), platform::RGB(40, 0, 0),
                                                   platform::RGB(50, 0, 0)}));
    // Face 2 {5, 6, 7, 8} comes first: its first line joins corner 5
    // (0.2, 3, -0.15) and corner 8 (-0.2, 3, -0.15), its last corner 6
    // (0.2, 3, 0.15) and corner 7 (-0.2, 3, 0.15); y = 200 - sy.
    const auto& l = s.ListaDibujo();
    ASSERT_GT(l.size(), 2u);
    EXPECT_NEAR(l[0].x1, 101.25f, 1e-4);
    EXPECT_NEAR(l[0].y1, 130.45f, 1e-4);
    EXPECT_NEAR(l[0].x2, 97.25f, 1e-4);
    EXPECT_NEAR(l[0].y2, 130.45f, 1e-4);
    size_t ultima = 0;
    while (ultima + 1 < l.size() && l[ultima + 1].color == platform::RGB(20, 0, 0)) ++ultima;
    EXPECT_NEAR(l[ultima].x1, 102.75f, 1e-4);
    EXPECT_NEAR(l[ultima].y1, 129.55f, 1e-4);
    EXPECT_NEAR(l[ultima].x2, 98.75f, 1e-4);
    EXPECT_NEAR(l[ultima].y2, 129.55f, 1e-4);
    // No gap wider than a tenth of a unit between neighbouring lines.
    for (size_t i = 1; i <= ultima; ++i) EXPECT_LT(std::fabs(l[i].y1 - l[i - 1].y1), 0.1f);
}

TEST(SolidaPrisma, UnaCaraDegeneradaNoPintaNada) {
    platform::Superficie s;
    s.FijarTamanoPixeles(640, 200);
    s.Escala(0, 200, 640, 0);
    views::RellenarCara(s, {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}}, platform::RGB(1, 2, 3));
    EXPECT_EQ(s.NumPrimitivas(), 0u);
}

class Solida : public prueba::PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        model::modelo().DirPrograma = (dir_ / "usuario").string() + "/";
        Cargar();
        {
            std::ofstream f(shell::RutaPrograma("DF.DAT"), std::ios::binary);
            f << ".01\r\n.1\r\n0\r\n";
        }
        // Shades 8 .. 3; concrete red 100 rising by 1 a shade step, steel
        // plain green 100, others blue 100.
        {
            std::ofstream f(model::modelo().DirPrograma + "CR.DAT", std::ios::binary);
            for (int v : {8, 7, 6, 5, 4, 3, 100, 0, 0, 1, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0,
                          0, 0, 0, 0, 0, 0})
                f << v << "\r\n";
        }
        model::Modelo& m = model::modelo();
        std::filesystem::create_directories(dir_ / "trabajos");
        m.DirDatos = (dir_ / "trabajos").string() + "/";
        m.NombreEstructura = "EDIF";
        model::RegistroSeccion r;
        r.Tipo = model::tipo_seccion::kRectangular;
        r.Nombre = model::NombreSeccion("R40X30");
        r.Dimension1 = 0.4f;
        r.Dimension2 = 0.3f;
        model::GrabarSecciones({r});
        model::materiales() = model::DatosMaterial{};
        model::materiales().MatTipo(1) = "H";
        model::materiales().MatTipo(2) = "A";
        m.NumMateriales = 2;
        for (int b = 1; b <= m.NumBarras; ++b) {
            m.SeccionBarra(b) = 1;
            m.MaterialBarra(b) = 1;
        }
        shell::vistas() = shell::EstadoVistas{};
        views::ordenesAxo() = views::OrdenesAxo{};
        views::InstalarVentanasAxo();
        views::InstalarSuperpuestosAxo();
        views::InstalarProyeccionAxo();
        shell::estado().EstadoPrograma(107) = 1;
        views::CerrarVentanasAxo();
        views::AbrirVentanaAxo(0, {30, 45, 0});
        shell::vistas().VentanaAxoActiva = 0;
        W().Lienzo().BorrarLista();
    }
    void TearDown() override {
        views::CerrarVentanasAxo();
        views::ordenesAxo() = views::OrdenesAxo{};
        PruebaPlanta::TearDown();
    }
    static views::Axonome& W() { return views::VentanaAxo(0); }
    std::set<platform::Color> Colores() const {
        std::set<platform::Color> c;
        for (const Primitiva& p : W().Lienzo().ListaDibujo()) c.insert(p.color);
        return c;
    }
};

TEST_F(Solida, CadaMaterialConSusColores) {
    model::modelo().MaterialBarra(22) = 2;   // one steel pillar
    views::GenerarModeloSolido();
    const std::set<platform::Color> c = Colores();
    ASSERT_FALSE(c.empty());
    std::set<platform::Color> admitidos{platform::RGB(0, 100, 0)};
    for (int f = 0; f < 6; ++f) admitidos.insert(platform::RGB(100 + f, 0, 0));
    for (platform::Color k : c) EXPECT_EQ(admitidos.count(k), 1u) << k;
    EXPECT_EQ(c.count(platform::RGB(0, 100, 0)), 1u);
    // A prism shows at most three faces, and some shows three.
    EXPECT_GE(c.size(), 4u);
    EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
}

TEST_F(Solida, UnaBarraSinSeccionNoDejaDibujarNada) {
    model::modelo().SeccionBarra(7) = 0;
    guion.EsperarMensaje("Barra 7 Sin Material y/o Seccion");
    views::GenerarModeloSolido();
    EXPECT_EQ(W().Lienzo().NumPrimitivas(), 0u);
}

TEST_F(Solida, SinVentanaActivaNoPintaYSinCrDatInforma) {
    shell::vistas().VentanaAxoActiva = -1;
    views::GenerarModeloSolido();
    EXPECT_EQ(W().Lienzo().NumPrimitivas(), 0u);
    shell::vistas().VentanaAxoActiva = 0;
    std::filesystem::remove(model::modelo().DirPrograma + "CR.DAT");
    exchange::DirProgramaInstaladoDibujo().clear();
    guion.EsperarMensaje("Error: 53\nNo se ha encontrado el archivo");
    views::GenerarModeloSolido();
    EXPECT_EQ(W().Lienzo().NumPrimitivas(), 0u);
}

TEST_F(Solida, UnaSegundaPulsacionLaDetieneAntesDeLaBarraSiguiente) {
    // The button pressed again while the third bar is about to be drawn.
    guion.EnCesion(3, [] { shell::estado().AbortarProceso = 1; });
    shell::estado().AbortarProceso = 0;
    views::GenerarModeloSolido();
    const size_t dibujadas = W().Lienzo().NumPrimitivas();
    EXPECT_GT(dibujadas, 0u);
    EXPECT_EQ(guion.Cesiones(), 3);
    EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
    // Two prisms of at most three faces each.
    std::set<platform::Color> c = Colores();
    EXPECT_LE(c.size(), 6u);
}

}  // namespace
