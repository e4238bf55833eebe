// The overlays of a 3-D window, driven as their senders drive them: cells
// filled, then the command run on the window.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comun/directorio_prueba.h"
#include "exchange/salida_dibujo.h"
#include "platform/colores_basicos.h"
#include "prueba_planta.h"
#include "views/axonome.h"
#include "views/proyeccion_axo.h"
#include "views/superpuestos_axo.h"

namespace {

using platform::Primitiva;
using platform::TipoPrimitiva;

struct Punto {
    float x, y;   // Axo units, y up
};

class Superpuestos : public prueba::PruebaPlanta {
protected:
    float S = 0;   // the window's scale

    void SetUp() override {
        PruebaPlanta::SetUp();
        Cargar();   // the plan's load sets up the graphics kernel (code 2040)
        {
            std::ofstream f(shell::RutaPrograma("DF.DAT"), std::ios::binary);
            f << ".01\r\n.1\r\n0\r\n";
        }
        shell::vistas() = shell::EstadoVistas{};
        views::ordenesAxo() = views::OrdenesAxo{};
        views::InstalarVentanasAxo();
        views::InstalarSuperpuestosAxo();
        views::InstalarProyeccionAxo();
        for (int i = 0; i < views::kSlotsAxo; ++i) views::superpuestosAxo(i) = {};
        shell::Estado& e = shell::estado();
        e.EstadoPrograma(107) = 1;   // every storey shown
        e.ColoresPantalla(12) = 14;
        e.ColoresPantalla(15) = 2;
        for (int k = 1; k <= 4; ++k) e.ColoresPantalla(16 + k) = static_cast<int16_t>(8 + k);
        Abrir(0, 0);
    }
    void TearDown() override {
        views::CerrarVentanasAxo();
        views::ordenesAxo() = views::OrdenesAxo{};
        PruebaPlanta::TearDown();
    }

    // Slot 0 seen from (elevation, azimuth); the front view (0, 0) leaves
    // world X, Y as the view plane's u, v.
    void Abrir(float elevacion, float azimut) {
        views::CerrarVentanasAxo();
        views::AbrirVentanaAxo(0, {elevacion, azimut, 0});
        S = W().Vista.EscalaVista;
        ASSERT_GT(S, 0);
    }
    static views::Axonome& W() { return views::VentanaAxo(0); }

    // Runs a command on a cleared display list and returns what it drew.
    std::vector<Primitiva> Orden(int op, int p2, int p3, int16_t* salida = nullptr) {
        W().Lienzo().BorrarLista();
        int16_t q2 = static_cast<int16_t>(p2);
        W().EjecutarOrdenAxonometrica(op, q2, static_cast<int16_t>(p3));
        if (salida != nullptr) *salida = q2;
        return W().Lienzo().ListaDibujo();
    }

    // Where a world point of the front view falls.
    Punto Mundo(float x, float y) const {
        const auto t = views::TransformacionAxo::De(W().Vista);
        float sx, sy;
        t.APantalla(x, y, sx, sy);
        return {sx, 200 - sy};
    }
    Punto DeNudo(int n) const {
        const auto t = views::TransformacionAxo::De(W().Vista);
        float sx, sy;
        t.APantalla(W().Vista.ProyU[static_cast<size_t>(n)], W().Vista.ProyV[static_cast<size_t>(n)],
                    sx, sy);
        return {sx, 200 - sy};
    }
    static void Cargas(std::initializer_list<int> valores) {
        int i = 0;
        for (int v : valores) shell::estado().ParametrosHerramienta(i++) = static_cast<int16_t>(v);
    }
    static platform::Color Color(int celda) {
        return platform::QBColor(shell::estado().ColoresPantalla(celda));
    }
};

void EsperarLinea(const Primitiva& p, Punto a, Punto b, const char* que) {
    SCOPED_TRACE(que);
    EXPECT_EQ(p.tipo, TipoPrimitiva::Linea);
    EXPECT_NEAR(p.x1, a.x, 1e-3);
    EXPECT_NEAR(p.y1, a.y, 1e-3);
    EXPECT_NEAR(p.x2, b.x, 1e-3);
    EXPECT_NEAR(p.y2, b.y, 1e-3);
}

// --- Loads -----------------------------------------------------------------------

TEST_F(Superpuestos, CargaDeNudoEsUnaFlechaDeUnMetroConLaPuntaArriba) {
    shell::Estado& e = shell::estado();
    // A load of 1 along Y held as 100; the moment (3) is not drawn.
    Cargas({0, 100, 0, 100, 0, 0, 0, 0, 0, 1});
    auto l = Orden(10, 4, 8, nullptr);   // node 8 = (5, 3, 0)
    ASSERT_EQ(l.size(), 3u);
    const Punto n = Mundo(5, 3), t = Mundo(5, 4);
    EXPECT_NEAR(t.y - n.y, S, 1e-3);   // one metre up
    EsperarLinea(l[0], n, t, "shaft");
    // Head: h = 0.35 m back from the tip, 0.175 m to each side.
    EsperarLinea(l[1], t, Mundo(5 - 0.175f, 4 - 0.35f), "head 1");
    EsperarLinea(l[2], t, Mundo(5 + 0.175f, 4 - 0.35f), "head 2");
    for (const auto& p : l) EXPECT_EQ(p.color, Color(7));

    // A negative component has its head at its tip too, pointing down; (9) = 0
    // erases.
    Cargas({0, -100, 0, 0, 0, 0, 0, 0, 0, 0});
    l = Orden(10, 4, 8);
    ASSERT_EQ(l.size(), 3u);
    EsperarLinea(l[0], n, Mundo(5, 2), "negative shaft");
    EXPECT_GT(l[1].y2, l[1].y1);
    EXPECT_EQ(l[0].color, Color(1));

    // Off the current storey while one storey is shown: nothing.
    e.EstadoPrograma(107) = 0;
    e.EstadoPrograma(6) = 2;
    Cargas({0, 100, 0, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_TRUE(Orden(10, 4, 8).empty());
    EXPECT_EQ(Orden(10, 4, 14).size(), 3u);   // node 14 is on storey 2
}

TEST_F(Superpuestos, CargaDeNudoSigueElEjeYDelMundoEnCualquierVista) {
    Abrir(30, 40);
    // 3 m along Y from node 8 reaches node 14, the node above it.
    Cargas({0, 300, 0, 0, 0, 0, 0, 0, 0, 1});
    auto l = Orden(10, 4, 8);
    ASSERT_EQ(l.size(), 3u);
    EsperarLinea(l[0], DeNudo(8), DeNudo(14), "shaft to the node above");
    // Along X: 5 m reaches node 9.
    Cargas({500, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    l = Orden(10, 4, 8);
    ASSERT_EQ(l.size(), 3u);
    EsperarLinea(l[0], DeNudo(8), DeNudo(9), "shaft to the next node along X");
}

TEST_F(Superpuestos, CargasDeBarraSeApilanYLosTiposAltosNoDibujan) {
    shell::Estado& e = shell::estado();
    // Beam 1 from node 7 (0, 3, 0) to node 8 (5, 3, 0): a uniform load of 1.
    Cargas({1, 0, 100, 0, 0, 0, 0, 0, 0, 1, 0});
    auto l = Orden(10, 5, 1);
    // An arrow every 0.2 m from 0 to 5 (26), three strokes each, and the tops joined.
    ASSERT_EQ(l.size(), 26u * 3u + 1u);
    EsperarLinea(l[0], Mundo(0, 3), Mundo(0, 4), "first shaft");
    // Head at the top for a positive load, pointing down.
    EsperarLinea(l[1], Mundo(0, 4), Mundo(0.1f, 3.8f), "head");
    EsperarLinea(l.back(), Mundo(0, 4), Mundo(5, 4), "tops joined");
    EXPECT_EQ(e.ParametrosHerramienta(31), 100);
    EXPECT_EQ(e.ParametrosHerramienta(10), 100);

    // The second load sent for the same bar stands on the first.
    Cargas({1, 0, -50, 0, 0, 0, 0, 0, 0, 1});
    l = Orden(10, 5, 1);
    ASSERT_EQ(l.size(), 26u * 3u + 1u);
    EsperarLinea(l[0], Mundo(0, 4), Mundo(0, 4.5f), "second shaft");
    // A load of 0 or less has its head at the foot, pointing up.
    EsperarLinea(l[1], Mundo(0, 4), Mundo(0.1f, 4.2f), "head at the foot");
    EXPECT_EQ(e.ParametrosHerramienta(10), 150);

    // A single load at 2.5 m: one arrow, the stack unchanged.
    Cargas({2, 0, 100, 0, 250, 0, 0, 0, 0, 1, 0});
    l = Orden(10, 5, 1);
    ASSERT_EQ(l.size(), 3u);
    EsperarLinea(l[0], Mundo(2.5f, 3), Mundo(2.5f, 4), "single arrow");
    EXPECT_EQ(e.ParametrosHerramienta(10), 0);

    // Over part of the bar, 1 m to 2 m: six arrows.
    Cargas({3, 0, 100, 0, 100, 200, 0, 0, 0, 1, 0});
    l = Orden(10, 5, 1);
    ASSERT_EQ(l.size(), 6u * 3u + 1u);
    EsperarLinea(l[0], Mundo(1, 3), Mundo(1, 4), "partial first shaft");
    EsperarLinea(l.back(), Mundo(1, 4), Mundo(2, 4), "partial tops");

    for (int tipo : {0, 4, 5, 9}) {
        Cargas({tipo, 0, 100, 0, 100, 200, 0, 0, 0, 1, 0});
        EXPECT_TRUE(Orden(10, 5, 1).empty()) << tipo;
        EXPECT_EQ(e.ParametrosHerramienta(10), 0) << tipo;
    }

    // With the box on and one storey shown, a beam of another storey is skipped.
    e.EstadoPrograma(107) = 0;
    e.EstadoPrograma(6) = 2;
    W().Vista.SinRecorte = 0;
    Cargas({1, 0, 100, 0, 0, 0, 0, 0, 0, 1, 0});
    EXPECT_TRUE(Orden(10, 5, 1).empty());
    EXPECT_FALSE(Orden(10, 5, 8).empty());   // beam 8 is on storey 2
}

TEST_F(Superpuestos, CargasDeZonaRecorrenSusCuatroBordes) {
    shell::Estado& e = shell::estado();
    // Zone 1: storey 1, corners 7 (0,3,0), 8 (5,3,0), 11 (5,3,4), 10 (0,3,4).
    Cargas({1, 0, 100, 0, 0, 0, 0, 0, 0, 1, 0});
    auto l = Orden(10, 6, 1);
    // The two edges along X carry 26 arrows each; the two along Z point at
    // the eye in the front view and collapse to one arrow at their start.
    EXPECT_EQ(l.size(), 2u * (26u * 3u + 1u) + 2u * (3u + 1u));
    EXPECT_EQ(e.ParametrosHerramienta(10), 100);   // the stack grows once

    // A single load at X 2.5, Z 2 on the panel's level.
    Cargas({2, 0, 100, 0, 250, 200, 0, 0, 0, 1, 0});
    l = Orden(10, 6, 1);
    ASSERT_EQ(l.size(), 3u);
    EsperarLinea(l[0], Mundo(2.5f, 3), Mundo(2.5f, 4), "single arrow");
    EXPECT_EQ(l[0].color, Color(7));

    Cargas({3, 0, 100, 0, 250, 200, 0, 0, 0, 1, 0});
    EXPECT_TRUE(Orden(10, 6, 1).empty());
}

// --- Diagrams and deformed shapes ----------------------------------------------------

TEST_F(Superpuestos, DiagramaDePilarSobreXYDeBarraInclinadaSobreY) {
    model::Modelo& m = model::modelo();
    prueba::AnadirBarra(40, 1, 8);   // inclined: (0, 0, 0) to (5, 3, 0)
    m.NumBarras = 40;
    shell::Estado& e = shell::estado();
    for (int i = 0; i <= 20; ++i) e.DatosDibujoBarra(i) = 1;

    struct Caso {
        int tipo, barra;
        float dx, dy;   // the ordinate's offset in metres of the view
        int color;
    } casos[] = {
        {1, 22, 1, 0, 17},    // pillar 1-7: along X
        {6, 22, -1, 0, 15},   // kind 6 is drawn the other way
        {0, 1, 0, 1, 15},     // beam: along Y
        {2, 40, 0, 1, 18},    // inclined bar: along Y
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " barra " << c.barra);
        const auto l = Orden(12, c.tipo, c.barra);
        ASSERT_EQ(l.size(), 22u);
        const Punto p1 = DeNudo(m.NudoInicial(c.barra)), p2 = DeNudo(m.NudoFinal(c.barra));
        const Punto d0{p1.x + 2 * S * c.dx, p1.y + S * c.dy};
        EsperarLinea(l[0], p1, d0, "P1 to D(0)");
        const Punto d20{p2.x + 2 * S * c.dx, p2.y + S * c.dy};
        EsperarLinea(l.back(), d20, p2, "D(20) to Q(20)");
        EXPECT_EQ(l[0].color, Color(c.color));
    }
}

TEST_F(Superpuestos, DeformadaDeUnaBarraConSuPuntoMedio) {
    shell::Estado& e = shell::estado();
    e.ParametrosHerramienta(9) = 4;
    e.DatosDibujoBarra(0) = 10;
    e.DatosDibujoBarra(2) = 0.01f;
    e.DatosDibujoBarra(5) = 0.02f;
    e.DatosDibujoBarra(9) = 0.05f;
    auto l = Orden(12, -1, 1);   // beam 1: (0, 3, 0) to (5, 3, 0)
    ASSERT_EQ(l.size(), 2u);
    // P1' = (0, 3.1), P2' = (5, 3.2), M' = (2.5, 3) + (0, 0.1) + (0, 0.5).
    EsperarLinea(l[0], Mundo(0, 3.1f), Mundo(2.5f, 3.6f), "P1' to M'");
    EsperarLinea(l[1], Mundo(2.5f, 3.6f), Mundo(5, 3.2f), "M' to P2'");
    EXPECT_EQ(l[0].color, platform::QBColor(4));

    // Outside the view box: nothing.
    W().Vista.CajaXMin = 6;
    EXPECT_TRUE(Orden(12, -1, 1).empty());
}

TEST_F(Superpuestos, LasLineasVanAlFicheroDeDibujoDeResultados) {
    const prueba::DirectorioPrueba temporal;
    const std::string plantilla = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    platform::EscribirBytesFichero((temporal.Camino() / "MASTER.MRV").string(), plantilla);
    const auto ruta = temporal.Camino() / "superpuestos.DXF";
    std::vector<Primitiva> diagrama;
    {
        exchange::SalidaDibujo salida;
        salida.AbrirDxf(temporal.Camino().string() + "/", (temporal.Camino() / "superpuestos").string(), 1, 1);
        ASSERT_EQ(views::FicheroDibujoResultados(), exchange::FicheroDibujoAbierto());
        shell::vistas().SalidaDxfDibujo = 1;
        for (int i = 0; i <= 20; ++i) shell::estado().DatosDibujoBarra(i) = 0.5f;
        diagrama = Orden(12, 1, 22);
        ASSERT_EQ(diagrama.size(), 22u);
        // The next command is back on the layer of the model.
        ASSERT_EQ(Orden(4, 1, 0).size(), 1u);
    }
    const std::string dxf = platform::LeerBytesFichero(ruta.string()).substr(plantilla.size());

    auto contar = [&](const std::string& trozo) {
        size_t n = 0;
        for (size_t p = dxf.find(trozo); p != std::string::npos; p = dxf.find(trozo, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(contar("LINE\r\n"), 23u);
    EXPECT_EQ(contar("LINE\r\n  8\r\n2\r\n"), 22u);
    EXPECT_EQ(contar("LINE\r\n  8\r\n1\r\n"), 1u);
    const Primitiva& p = diagrama[0];
    const std::string primera = "  0\r\nLINE\r\n  8\r\n2\r\n 10\r\n" + platform::TextoImpreso(p.x1) +
                                "\r\n 20\r\n" + platform::TextoImpreso(-(200 - p.y1)) +
                                "\r\n 11\r\n" + platform::TextoImpreso(p.x2) + "\r\n 21\r\n" +
                                platform::TextoImpreso(-(200 - p.y2)) + "\r\n";
    EXPECT_EQ(dxf.substr(0, primera.size()), primera);
}

// --- Redrawn and highlighted bars ----------------------------------------------------

TEST_F(Superpuestos, BarraRedibujadaSegunEsteActiva) {
    model::Modelo& m = model::modelo();
    auto l = Orden(4, 1, 0);
    ASSERT_EQ(l.size(), 1u);
    EsperarLinea(l[0], DeNudo(7), DeNudo(8), "bar 1");
    EXPECT_EQ(l[0].color, Color(7));
    m.BarraActiva(1) = 0;
    l = Orden(4, 1, 0);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].color, Color(1));
    EXPECT_EQ(views::superpuestosAxo(0).UltimaBarraDibujada, 1);
}

TEST_F(Superpuestos, ResaltadoRestauraSoloLaBarraNombradaAntes) {
    shell::Estado& e = shell::estado();
    // Run of beam 1: beams 1 and 2 (row iz = 0 of storey 1).
    auto l = Orden(14, 1, 0);
    ASSERT_EQ(l.size(), 2u);
    EsperarLinea(l[0], DeNudo(7), DeNudo(8), "beam 1");
    EsperarLinea(l[1], DeNudo(8), DeNudo(9), "beam 2");
    EXPECT_EQ(l[0].color, Color(12));
    EXPECT_EQ(l[1].color, Color(12));

    // Run of beam 3 (row iz = 1): beam 1 goes back to the model colour, beam 2 stays.
    l = Orden(14, 3, 0);
    ASSERT_EQ(l.size(), 3u);
    EsperarLinea(l[0], DeNudo(7), DeNudo(8), "beam 1 restored");
    EXPECT_EQ(l[0].color, Color(6));
    EsperarLinea(l[1], DeNudo(10), DeNudo(11), "beam 3");
    EsperarLinea(l[2], DeNudo(11), DeNudo(12), "beam 4");
    EXPECT_EQ(l[2].color, Color(12));
    // The run stays in the cells for the caller.
    EXPECT_EQ(e.ParametrosHerramienta(10), 2);
    EXPECT_EQ(e.ParametrosHerramienta(11), 3);
    EXPECT_EQ(e.ParametrosHerramienta(12), 4);
    EXPECT_EQ(views::superpuestosAxo(0).UltimaBarraResaltada, 3);

    // An inactive bar of the run is drawn in the background colour.
    model::modelo().BarraActiva(22) = 0;
    l = Orden(14, 22, 0);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1].color, Color(1));
}

// --- Screen points ---------------------------------------------------------------------

TEST_F(Superpuestos, PuntosDePantallaDeNudoYBarra) {
    shell::Estado& e = shell::estado();
    const auto t = views::TransformacionAxo::De(W().Vista);
    float sx, sy;
    EXPECT_TRUE(Orden(16, 8, 0).empty());
    t.APantalla(5, 3, sx, sy);
    EXPECT_NEAR(e.DatosDibujoBarra(11), sx, 1e-3);
    EXPECT_NEAR(e.DatosDibujoBarra(12), sy, 1e-3);

    EXPECT_TRUE(Orden(15, 1, 4).empty());
    EXPECT_EQ(W().Lienzo().ColorLapiz(), platform::QBColor(4));
    t.APantalla(0, 3, sx, sy);
    EXPECT_NEAR(e.DatosDibujoBarra(11), sx, 1e-3);
    EXPECT_NEAR(e.DatosDibujoBarra(12), sy, 1e-3);
    t.APantalla(5, 3, sx, sy);
    EXPECT_NEAR(e.DatosDibujoBarra(13), sx, 1e-3);
    EXPECT_NEAR(e.DatosDibujoBarra(14), sy, 1e-3);
    // Origin and unit tips: X one metre across (2S), Y one metre up (sy down).
    t.APantalla(0, 0, sx, sy);
    EXPECT_NEAR(e.DatosDibujoBarra(15), sx, 1e-3);
    EXPECT_NEAR(e.DatosDibujoBarra(16), sy, 1e-3);
    EXPECT_NEAR(e.DatosDibujoBarra(17), sx + 2 * S, 1e-3);
    EXPECT_NEAR(e.DatosDibujoBarra(18), sy, 1e-3);
    EXPECT_NEAR(e.DatosDibujoBarra(19), sx, 1e-3);
    EXPECT_NEAR(e.DatosDibujoBarra(20), sy - S, 1e-3);
    EXPECT_NEAR(e.DatosDibujoBarra(21), sx, 1e-3);   // Z points at the eye
    EXPECT_NEAR(e.DatosDibujoBarra(22), sy, 1e-3);

    model::modelo().BarraActiva(1) = 0;
    Orden(15, 1, 4);
    EXPECT_EQ(W().Lienzo().ColorLapiz(), Color(1));
}

TEST_F(Superpuestos, NudoSinPuntoDeVistaSeOmite) {
    // A node added after the last full redraw has no stored view point.
    model::Modelo& m = model::modelo();
    model::FijarCoordNudo(25, 1, 1);
    model::FijarCoordNudo(25, 2, 1);
    model::FijarCoordNudo(25, 3, 1);
    m.NudoUsado(25) = 25;
    m.NumNudos = 25;
    prueba::AnadirBarra(40, 1, 25);
    m.NumBarras = 40;
    Cargas({0, 100, 0, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_TRUE(Orden(10, 4, 25).empty());
    EXPECT_TRUE(Orden(4, 40, 0).empty());
    // Nothing was projected again for it.
    EXPECT_EQ(W().Vista.ProyU.size(), 24u + 5u);
}

}  // namespace
