// The projection and drawing of the 3-D windows, on a bare surface with the
// window's scale.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "comun/directorio_prueba.h"
#include "comun/modelo_prueba.h"
#include "comun/referencias.h"
#include "exchange/salida_dibujo.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/guion.h"
#include "platform/numeros.h"
#include "platform/superficie.h"
#include "shell/estado.h"
#include "shell/reinicio.h"
#include "views/proyeccion_axo.h"

namespace {

using platform::TipoPrimitiva;

class Proyeccion : public ::testing::Test {
protected:
    platform::Guion guion;
    platform::Superficie axo;
    views::VistaAxo vista;

    void SetUp() override {
        model::modelo() = model::Modelo{};
        model::modelo().MaxNudos = 100;
        model::modelo().MaxBarras = 100;
        model::DimensionarModelo();
        shell::estado() = shell::Estado{};
        shell::vistas() = shell::EstadoVistas{};
        axo.FijarTamanoPixeles(640, 200);
        axo.Escala(0, 200, 640, 0);
    }

    static void Nudo(int n, float x, float y, float z) {
        model::Modelo& m = model::modelo();
        model::FijarCoordNudo(n, 1, x);
        model::FijarCoordNudo(n, 2, y);
        model::FijarCoordNudo(n, 3, z);
        m.NudoUsado(n) = static_cast<int16_t>(n);
        if (n > m.NumNudos) m.NumNudos = m.NumNudosCopia = static_cast<int16_t>(n);
    }
    static void Barra(int b, int a, int z) {
        model::Modelo& m = model::modelo();
        m.NudoInicial(b) = static_cast<int16_t>(a);
        m.NudoFinal(b) = static_cast<int16_t>(z);
        m.BarraActiva(b) = 1;
        if (b > m.NumBarras) m.NumBarras = m.NumBarrasCopia2 = static_cast<int16_t>(b);
    }

    // Regular building: 2 x 1 bays of 5 m (X) by 4 m (Z), 3 storeys of 3 m.
    // Node of level j: j * 6 + iz * 3 + ix + 1; beams of storey s are
    // (s - 1) * 7 + 1 .. s * 7, pillars 22.. from level s - 1 to s.
    static void Edificio() { prueba::ConstruirEdificioRegular(2, 1, 3, 5, 4, 3, true); }
};

TEST_F(Proyeccion, EscalaAjustadaAlRadioMayor) {
    // A single node at the origin: the radius is taken as sqrt(20).
    Nudo(1, 0, 0, 0);
    views::AjustarVista(vista);
    EXPECT_FLOAT_EQ(vista.EscalaVista, 105.0f / std::sqrt(20.0f));

    // A plane frame X 0..20, Y 0..10 seen from the front: (10, 5) at the centre.
    Nudo(1, 0, 0, 0);
    Nudo(2, 20, 0, 0);
    Nudo(3, 0, 10, 0);
    Nudo(4, 20, 10, 0);
    views::AjustarVista(vista);
    views::ProyectarModelo(vista, 0, 0);
    EXPECT_FLOAT_EQ(vista.EscalaVista, 105.0f / std::sqrt(500.0f));
    const auto t = views::TransformacionAxo::De(vista);
    float sx, sy;
    t.APantalla(10, 5, sx, sy);
    EXPECT_NEAR(sx, 320.0f, 1e-3);
    EXPECT_NEAR(sy, 100.0f, 1e-3);
    // The front view leaves the nodes where they are and the transform inverts.
    EXPECT_FLOAT_EQ(vista.ProyU[4], 20.0f);
    EXPECT_FLOAT_EQ(vista.ProyV[4], 10.0f);
    float u, v;
    t.AVista(sx, sy, u, v);
    EXPECT_NEAR(u, 10.0f, 1e-4);
    EXPECT_NEAR(v, 5.0f, 1e-4);
    // A wide, low frame is limited by the width: 310 / R.
    Nudo(1, -100, 0, 0);
    views::AjustarVista(vista);
    EXPECT_FLOAT_EQ(vista.EscalaVista, 105.0f / 100.0f);
}

TEST_F(Proyeccion, GiroAlrededorDelCentroide) {
    // Nodes (0,0,0) and (2,0,0), centroid (1,0,0).
    Nudo(1, 0, 0, 0);
    Nudo(2, 2, 0, 0);
    struct Caso { float a, b; float u1, v1, w1; float uRefX, wRefX; } casos[] = {
        // azimuth 90: X turns into the depth
        {0, 90, 1, 0, 1, 1, 0},
        // elevation 90 with azimuth 0: X stays across the screen
        {90, 0, 0, 0, 0, 1, 0},
        // azimuth 180 mirrors X about the centroid, where (1, 0, 0) lies
        {0, 180, 2, 0, 0, 1, 0},
    };
    for (const Caso& c : casos) {
        views::ProyectarModelo(vista, c.a, c.b);
        SCOPED_TRACE(testing::Message() << "a=" << c.a << " b=" << c.b);
        ASSERT_EQ(vista.ProyU.size(), 7u);
        EXPECT_NEAR(vista.ProyU[1], c.u1, 1e-4);
        EXPECT_NEAR(vista.ProyV[1], c.v1, 1e-4);
        EXPECT_NEAR(vista.ProyW[1], c.w1, 1e-4);
        // Reference point (1, 0, 0), entry NumNudos + 2.
        EXPECT_NEAR(vista.ProyU[4], c.uRefX, 1e-4);
        EXPECT_NEAR(vista.ProyW[4], c.wRefX, 1e-4);
    }
    // Elevation 90 turns the depth into the vertical: (0, 0, 1) goes to v = -1.
    views::ProyectarModelo(vista, 90, 0);
    EXPECT_NEAR(vista.ProyV[6], -1.0f, 1e-4);
}

TEST_F(Proyeccion, PuntoDeVistaDesdeUnaVentanaDePlanta) {
    Nudo(1, 0, 0, 0);
    Nudo(2, 10, 0, 0);
    float a = 0, b = 0;
    // Diagonal along +X.
    ASSERT_TRUE(views::CalcularPuntoVista(vista, 10, 0, 0, 0, a, b));
    EXPECT_FLOAT_EQ(a, 20.0f);
    EXPECT_NEAR(b, -90.0f, 1e-4);
    // Thin in Z: the box opens in Z, keeps X.
    EXPECT_FLOAT_EQ(vista.CajaXMin, 0.0f);
    EXPECT_FLOAT_EQ(vista.CajaXMax, 10.0f);
    EXPECT_FLOAT_EQ(vista.CajaZMin, -1000.0f);
    EXPECT_FLOAT_EQ(vista.CajaZMax, 1000.0f);
    EXPECT_EQ(vista.SinRecorte, 0);

    // Drawn from right to left: the same box, the opposite side.
    ASSERT_TRUE(views::CalcularPuntoVista(vista, 0, 4, 10, 1, a, b));
    EXPECT_FLOAT_EQ(vista.CajaXMin, 0.0f);
    EXPECT_FLOAT_EQ(vista.CajaXMax, 10.0f);
    EXPECT_FLOAT_EQ(vista.CajaZMin, 1.0f);
    EXPECT_FLOAT_EQ(vista.CajaZMax, 4.0f);
    EXPECT_NEAR(b, std::atan(3.0 / -10.0) * 180 / 3.1416 + 180 - 90, 1e-3);
    EXPECT_EQ(guion.Pitidos(), 0);

    // Under 0.3 m both ways: a beep, the small box kept, nothing to draw.
    a = b = 7;
    EXPECT_FALSE(views::CalcularPuntoVista(vista, 1.2f, 2.1f, 1.0f, 2.0f, a, b));
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_FLOAT_EQ(a, 7.0f);
    EXPECT_FLOAT_EQ(b, 7.0f);
    EXPECT_FLOAT_EQ(vista.CajaXMin, 1.0f);
    EXPECT_FLOAT_EQ(vista.CajaZMax, 2.1f);

    // A window of no width in X still gives a finite view along Z.
    ASSERT_TRUE(views::CalcularPuntoVista(vista, 5, 0, 5, 4, a, b));
    EXPECT_TRUE(std::isfinite(a) && std::isfinite(b)) << a << " " << b;
    EXPECT_FLOAT_EQ(vista.CajaZMin, 0.0f);
    EXPECT_FLOAT_EQ(vista.CajaZMax, 4.0f);
}

TEST_F(Proyeccion, PlantasCajaYNumeros) {
    Edificio();
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(6) = 1;
    e.EstadoPrograma(101) = 1;
    views::RedibujarVistaAxo(axo, vista, 30, 20);
    // Only the nodes of storey 1 (level 1), its 7 beams and the 6 pillars
    // that reach it; the supports are on level 0.
    EXPECT_EQ(axo.NumPrimitivas(TipoPrimitiva::Circulo), 6u);
    EXPECT_EQ(axo.NumPrimitivas(TipoPrimitiva::Linea), 13u);

    // Every storey: all bars and supports, but still the nodes of storey 1 only.
    axo.Cls();
    e.EstadoPrograma(107) = 1;
    views::DibujarModeloAxo(axo, vista);
    EXPECT_EQ(axo.NumPrimitivas(TipoPrimitiva::Circulo), 6u);
    EXPECT_EQ(axo.NumPrimitivas(TipoPrimitiva::Linea), 39u + 6u * 12u);

    // A box around X 0..5: bars leaving it are still drawn with every
    // storey shown, but not in the view-point command.
    vista.CajaXMin = -0.1f;
    vista.CajaXMax = 5.1f;
    axo.Cls();
    views::DibujarModeloAxo(axo, vista, true);
    // Inside: per level 1..3 two X beams from ix 0 and Z beams at ix 0, 1 (4), pillars at ix 0, 1 (4 per storey).
    EXPECT_EQ(axo.NumPrimitivas(TipoPrimitiva::Linea), 3u * 4u + 3u * 4u + 4u * 12u);

    // Numbers need "Dibujo Nudos".
    vista.CajaXMin = -1000;
    vista.CajaXMax = 1000;
    e.EstadoPrograma(72) = 1;
    e.EstadoPrograma(73) = 1;
    axo.Cls();
    views::DibujarModeloAxo(axo, vista);
    EXPECT_EQ(axo.NumPrimitivas(TipoPrimitiva::Texto), 6u + 39u);
    e.EstadoPrograma(101) = 0;
    axo.Cls();
    views::DibujarModeloAxo(axo, vista);
    EXPECT_EQ(axo.NumPrimitivas(TipoPrimitiva::Texto), 0u);
    EXPECT_EQ(axo.NumPrimitivas(TipoPrimitiva::Circulo), 0u);
}

TEST_F(Proyeccion, LineasEnLaPantallaYCopiaDxf) {
    Nudo(1, 0, 0, 0);
    Nudo(2, 20, 10, 0);
    Barra(1, 1, 2);
    const prueba::DirectorioPrueba temporal;
    const std::string plantilla = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    platform::EscribirBytesFichero((temporal.Camino() / "MASTER.MRV").string(), plantilla);
    const auto ruta = temporal.Camino() / "linea.DXF";
    {
        // The lines go into the drawing output's open file, after its head.
        exchange::SalidaDibujo salida;
        salida.AbrirDxf(temporal.Camino().string() + "/", (temporal.Camino() / "linea").string(), 1, 1);
        ASSERT_EQ(views::FicheroDxfVista(), exchange::FicheroDibujoAbierto());
        ASSERT_NE(views::FicheroDxfVista(), nullptr);
        shell::vistas().SalidaDxfDibujo = 1;
        views::RedibujarVistaAxo(axo, vista, 0, 0);
    }
    // Closed, the windows have no drawing to copy into.
    EXPECT_EQ(views::FicheroDxfVista(), nullptr);
    const std::string escrito = platform::LeerBytesFichero(ruta.string());
    ASSERT_EQ(escrito.substr(0, plantilla.size()), plantilla);

    // S = 105 / sqrt(500); the bar runs from (0, 0) to (20, 10), whose
    // midpoint (10, 5) is the frame's centre.
    ASSERT_EQ(axo.ListaDibujo().size(), 1u);
    const platform::Primitiva& p = axo.ListaDibujo()[0];
    const float s = 105.0f / std::sqrt(500.0f);
    EXPECT_NEAR(p.x1, 320 - 20 * s, 1e-3);
    EXPECT_NEAR(p.y1, 100 - 5 * s, 1e-3);
    EXPECT_NEAR(p.x2, 320 + 20 * s, 1e-3);
    EXPECT_NEAR(p.y2, 100 + 5 * s, 1e-3);
    EXPECT_NEAR((p.x1 + p.x2) / 2, 320, 1e-3);

    // The screen points with y down, as singles: 320 -+ 20 S, -(100 +- 5 S).
    EXPECT_TRUE(prueba::CoincideConReferencia("views/proyeccion_linea.dxf", escrito.substr(plantilla.size())));
}

TEST_F(Proyeccion, AmpliarYRecentrar) {
    Nudo(1, 0, 0, 0);
    Nudo(2, 20, 10, 0);
    Barra(1, 1, 2);
    views::RedibujarVistaAxo(axo, vista, 0, 0);
    const float s0 = vista.EscalaVista;
    const auto t0 = views::TransformacionAxo::De(vista);
    float x, sy;
    t0.APantalla(20, 10, x, sy);

    // Re-centre on the bar's far end: it comes to the centre (to the unit, origins are whole).
    axo.Cls();
    views::AmpliarVistaAxo(axo, vista, x, 200 - sy, 0, 0);
    EXPECT_FLOAT_EQ(vista.EscalaVista, s0);
    const auto t1 = views::TransformacionAxo::De(vista);
    float sx1, sy1;
    t1.APantalla(20, 10, sx1, sy1);
    EXPECT_NEAR(sx1, 320, 2.0);
    EXPECT_NEAR(sy1, 100, 1.0);
    EXPECT_EQ(vista.OrigenVistaX, std::floor(vista.OrigenVistaX));
    EXPECT_EQ(axo.NumPrimitivas(TipoPrimitiva::Linea), 1u);

    // A zoom window 4 m across by 1 m up: the width limits, S = 640 / (2 x 4.01).
    float xa, ya, xb, yb;
    t1.APantalla(8, 4, xa, ya);
    t1.APantalla(12, 5, xb, yb);
    views::AmpliarVistaAxo(axo, vista, xa, 200 - ya, xb, 200 - yb);
    EXPECT_NEAR(vista.EscalaVista, 640.0f / (2 * 4.01f), 0.01f);
    // 1 m up in a window 0.2 m across: the height limits.
    views::AmpliarVistaAxo(axo, vista, 300, 50, 300 + 2 * 0.2f * vista.EscalaVista, 50 + vista.EscalaVista);
    EXPECT_NEAR(vista.EscalaVista, 200.0f / 1.01f, 0.01f);
}

TEST_F(Proyeccion, LaProyeccionGuardadaLimitaElDibujo) {
    Nudo(1, 0, 0, 0);
    Nudo(2, 20, 10, 0);
    Barra(1, 1, 2);
    views::RedibujarVistaAxo(axo, vista, 0, 0);
    // A node and a bar added after the projection: the repaint leaves them out...
    Nudo(3, 5, 5, 5);
    Barra(2, 2, 3);
    axo.Cls();
    views::DibujarModeloAxo(axo, vista);
    EXPECT_EQ(axo.NumPrimitivas(TipoPrimitiva::Linea), 1u);
    // ...until the projection is made again for them.
    EXPECT_TRUE(views::AsegurarProyeccion(vista, 0, 0));
    EXPECT_EQ(views::NudosProyectados(vista), 3);
    EXPECT_FALSE(views::AsegurarProyeccion(vista, 0, 0));
    axo.Cls();
    views::DibujarModeloAxo(axo, vista);
    EXPECT_EQ(axo.NumPrimitivas(TipoPrimitiva::Linea), 2u);
}

TEST(VectorOjo, SigueAlAzimut) {
    shell::estado() = shell::Estado{};
    views::EscribirVectorOjo(90);
    EXPECT_NEAR(shell::estado().XVE(201), -500.0f, 1e-2);
    EXPECT_NEAR(shell::estado().YVE(201), 0.0f, 1e-1);
}

}  // namespace
