// The plan window: load, the scale figure and read-out, the scroll bars and
// the view tools with their rubber bands, asserted on the display list.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "prueba_planta.h"
#include "shell/barra_herramientas.h"
#include "shell/kalo.h"

namespace {

using platform::TipoPrimitiva;
using prueba::PruebaPlanta;
namespace boton = platform::boton_raton;

void Vista(float s, int ox, int oy) {
    shell::Estado& e = shell::estado();
    e.XVE(19) = s;
    e.EstadoPrograma(3) = static_cast<int16_t>(ox);
    e.EstadoPrograma(4) = static_cast<int16_t>(oy);
}

class PlantaVentana : public PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        shell::zoomGuardado() = shell::ZoomGuardado{};
        views::Planta& p = Cargar();
        Vista(8, 20, 20);
        p.Lienzo().Cls();
        views::EjecutarRutinaGrafica(8);
    }

    // The band primitives: drawn in mode 7 (xor), dotted, colour 7.
    size_t Bandas(TipoPrimitiva tipo) const {
        size_t n = 0;
        for (const auto& pr : views::planta().Lienzo().ListaDibujo())
            n += pr.tipo == tipo && pr.modo == platform::modo_dibujo::kXorLapiz &&
                 pr.estilo == platform::estilo_dibujo::kPunto && pr.color == platform::QBColor(7);
        return n;
    }

    views::Planta& p = views::planta();
};

TEST_F(PlantaVentana, CargaSinTrabajoDibujaSinAjustar) {
    p.Descargar();
    model::modelo().NumNudos = 0;
    model::modelo().NumBarras = 0;
    Vista(8, 20, 20);
    Cargar();
    EXPECT_EQ(p.Titulo(), "Planta");
    EXPECT_FALSE(p.CajaControl());
    EXPECT_EQ(shell::estado().XVE(19), 8.0f);   // code 8, not a fit
    EXPECT_EQ(shell::estado().EstadoPrograma(3), 20);
    EXPECT_TRUE(views::estadoRutinaGrafica().ajustesLeidos);
    EXPECT_EQ(Lienzo().AnchoEscala(), 640);
    EXPECT_EQ(Lienzo().AltoEscala(), -200);
    EXPECT_FALSE(p.Cerrar());   // the user cannot close the plan
}

TEST_F(PlantaVentana, FiguraDeEscalaYLecturaDelCursor) {
    EXPECT_EQ(views::TextoEscalaPlanta(), "160.00");
    shell::estado().XVE(19) = 3.2f;
    EXPECT_EQ(views::TextoEscalaPlanta(), "400.00");
    shell::estado().XVE(19) = 8;
    // (120, 148) is X = 5, Z = 4 at S = 8, origin (20, 20).
    p.Picture1.RatonMovido(0, 0, 120, 148);
    shell::Kalo& k = shell::kalo();
    EXPECT_EQ(k.SBar[0].Titulo(), "5.00");
    EXPECT_EQ(k.SBar[1].Titulo(), "4.00");
    EXPECT_EQ(k.SBar[2].Titulo(), "160.00");
    EXPECT_FALSE(p.Image1.Visible());   // the start picture goes at the first movement
    // A grillage reads Z downwards.
    model::modelo().TipoEstructura = 5;
    p.Picture1.RatonMovido(0, 0, 120, 148);
    EXPECT_EQ(k.SBar[1].Titulo(), "-4.00");
    EXPECT_EQ(shell::estado().SignoVertical, -1);
}

// With the snap to the DXF background on, moving over the plan takes the
// pointer of DXF.ICO, except while the hourglass shows.
TEST_F(PlantaVentana, ElCalajeDxfPoneSuPunteroAlMoverElRaton) {
    shell::estado().EstadoPrograma(77) = 1;
    std::filesystem::copy_file(std::string(GRALO_DATA) + "/DXF.ICO", shell::RutaPrograma("DXF.ICO"),
                               std::filesystem::copy_options::overwrite_existing);
    p.Picture1.PonerPuntero(platform::puntero::kReloj);
    p.Picture1.RatonMovido(0, 0, 120, 148);
    EXPECT_EQ(p.Picture1.Puntero(), platform::puntero::kReloj);
    EXPECT_EQ(p.Picture1.IconoRaton(), nullptr);
    p.Picture1.PonerPuntero(platform::puntero::kCruz);
    p.Picture1.RatonMovido(0, 0, 120, 148);
    EXPECT_EQ(p.Picture1.Puntero(), platform::puntero::kPersonalizado);
    ASSERT_NE(p.Picture1.IconoRaton(), nullptr);
    EXPECT_EQ(p.Picture1.IconoRaton()->imagen.ancho, 32);
    EXPECT_EQ(shell::kalo().SBar[0].Titulo(), "5.00");   // the read-out goes on
}

TEST_F(PlantaVentana, RepintarNoVuelveADibujar) {
    const size_t antes = Lienzo().NumPrimitivas();
    ASSERT_GT(antes, 0u);
    p.Picture1.Repintar();
    EXPECT_EQ(Lienzo().NumPrimitivas(), antes);
}

TEST_F(PlantaVentana, VentanaDeZoomConBandaYZoomPrevio) {
    shell::Estado& e = shell::estado();
    e.ModoHerramientaVista = 1;
    shell::GuardarRestaurarZoom(1);   // as the zoom button does when it goes down
    Lienzo().Cls();
    p.Picture1.RatonMovido(0, 0, 200, 100);   // no button held: no band
    EXPECT_EQ(Lienzo().NumPrimitivas(), 0u);
    p.Picture1.RatonPulsado(boton::kIzquierdo, 0, 100, 50);
    p.Picture1.RatonMovido(boton::kIzquierdo, 0, 200, 100);
    p.Picture1.RatonMovido(boton::kIzquierdo, 0, 300, 150);
    // The first movement erases the empty band and draws one; the second
    // erases that one and draws the next.
    EXPECT_EQ(Bandas(TipoPrimitiva::Caja), 4u);
    EXPECT_EQ(Lienzo().ListaDibujo().back().x2, 300);
    p.Picture1.RatonSoltado(boton::kIzquierdo, 0, 300, 150);
    // 200 x 100 units: S x min(3.2, 2).
    EXPECT_FLOAT_EQ(e.XVE(19), 16.0f);
    EXPECT_EQ(e.ModoHerramientaVista, 0);
    EXPECT_EQ(Lienzo().ModoDibujo(), platform::modo_dibujo::kCopiarLapiz);
    EXPECT_EQ(Lienzo().EstiloDibujo(), platform::estilo_dibujo::kSolido);
    EXPECT_EQ(Bandas(TipoPrimitiva::Caja), 0u);   // cleared and redrawn
    // Zoomed in: only the bars that reach into the frame are drawn.
    EXPECT_GT(Contar(TipoPrimitiva::Linea), 0u);
    EXPECT_LT(Contar(TipoPrimitiva::Linea), 39u);
    for (const auto& pr : Lienzo().ListaDibujo()) {
        if (pr.tipo != TipoPrimitiva::Linea) continue;
        EXPECT_FALSE(std::max(pr.x1, pr.x2) < 0 || std::min(pr.x1, pr.x2) > 640 ||
                     std::max(pr.y1, pr.y2) < 0 || std::min(pr.y1, pr.y2) > 200);
    }
    // The window's centre (200, 100) is now the plan's centre.
    float X, Z;
    views::InversaPlanta(320, 100, X, Z);
    EXPECT_NEAR(X, (100 - 20) / 8.0f, 0.07f);
    EXPECT_NEAR(Z, -(20 - 100) / 8.0f, 0.07f);

    for (int vez = 0; vez < 2; ++vez) {   // previous zoom, twice: the same view
        shell::GuardarRestaurarZoom(2);
        EXPECT_EQ(e.XVE(19), 8.0f);
        EXPECT_EQ(e.EstadoPrograma(3), 20);
        EXPECT_EQ(e.EstadoPrograma(4), 20);
    }
}

TEST_F(PlantaVentana, VentanaDeZoomDiminutaPitaDosVeces) {
    shell::Estado& e = shell::estado();
    struct Caso {
        float dx, dy;
        int pitidos;
    } casos[] = {{2.9f, 2.9f, 2}, {-2, 1, 2}, {0, 0, 2}, {3, 0, 0}, {0, -3, 0}};
    int pitidos = 0;
    for (const Caso& c : casos) {
        Vista(8, 20, 20);
        e.ModoHerramientaVista = 1;
        p.Picture1.RatonPulsado(boton::kIzquierdo, 0, 300, 100);
        p.Picture1.RatonMovido(boton::kIzquierdo, 0, 300 + c.dx, 100 + c.dy);
        p.Picture1.RatonSoltado(boton::kIzquierdo, 0, 300 + c.dx, 100 + c.dy);
        pitidos += c.pitidos;
        EXPECT_EQ(guion.Pitidos(), pitidos) << c.dx << "," << c.dy;
        EXPECT_EQ(e.ModoHerramientaVista, 0);
        if (c.pitidos) {
            EXPECT_EQ(e.XVE(19), 8.0f);
        } else {
            EXPECT_GT(e.XVE(19), 8.0f);
        }
        EXPECT_EQ(Lienzo().ModoDibujo(), platform::modo_dibujo::kCopiarLapiz);
    }
}

TEST_F(PlantaVentana, PanYNuevaEscala) {
    shell::Estado& e = shell::estado();
    e.ModoHerramientaVista = 2;
    p.Picture1.RatonPulsado(boton::kIzquierdo, 0, 420, 150);
    EXPECT_EQ(e.EstadoPrograma(3), 20 - 50);
    EXPECT_EQ(e.EstadoPrograma(4), 20 + 50);
    EXPECT_EQ(e.XVE(19), 8.0f);
    EXPECT_EQ(e.ModoHerramientaVista, 0);

    struct Caso {
        bool cancelar;
        const char* respuesta;
        float escala;
    } casos[] = {{false, "320", 4.0f}, {true, "", 4.0f}, {false, "0", 4.0f}, {false, " 320", 4.0f},
                 {false, "1280", 1.0f}};
    for (const Caso& c : casos) {
        e.ModoHerramientaVista = 3;
        if (c.cancelar) guion.CancelarEntrada();
        else guion.EsperarEntrada("Introduzca la nueva escala:", c.respuesta);
        const views::PuntoPlanta clic{200, 120};
        float X0, Z0;
        views::InversaPlanta(clic.x, clic.y, X0, Z0);
        p.Picture1.RatonPulsado(boton::kIzquierdo, 0, clic.x, clic.y);
        EXPECT_FLOAT_EQ(e.XVE(19), c.escala) << c.respuesta;
        EXPECT_EQ(e.ModoHerramientaVista, 0);
        // The clicked point stays under the pointer, to a rounding of the origin.
        float X, Z;
        views::InversaPlanta(clic.x, clic.y, X, Z);
        EXPECT_NEAR(X, X0, 0.5f / e.XVE(19) + 1e-4f) << c.respuesta;
        EXPECT_NEAR(Z, Z0, 0.5f / e.XVE(19) + 1e-4f) << c.respuesta;
    }
    EXPECT_EQ(guion.Pitidos(), 0);
}

TEST_F(PlantaVentana, BarrasDeDesplazamiento) {
    shell::Estado& e = shell::estado();
    views::AjustarBarrasDesplazamiento(3);
    EXPECT_EQ(p.HScroll1.Valor(), 38);   // (320 - 20) / 8 = 37.5, to even
    EXPECT_EQ(p.VScroll1.Valor(), 22);   // 0 - (20 - 200) / 8 = 22.5
    EXPECT_EQ(p.HScroll1.Minimo(), -2);
    EXPECT_EQ(p.HScroll1.CambioPequeno(), 1);
    EXPECT_EQ(p.HScroll1.CambioGrande(), 2);
    EXPECT_EQ(e.EstadoPrograma(3), 20);   // the program's own move did not pan

    // The user pans; a long run's abort flag does not stop the plan.
    e.AbortarProceso = 1;
    p.HScroll1.PonerValor(30);
    EXPECT_EQ(e.EstadoPrograma(3), 320 - 8 * 30);
    p.VScroll1.PonerValor(10);
    EXPECT_EQ(e.EstadoPrograma(4), 200 - 8 * 10);
    EXPECT_EQ(Contar(TipoPrimitiva::Linea), 39u);

    // The program moved the bars: the first change is ignored, the next pans.
    p.AtenderDesplazamiento = 0;
    p.HScroll1.PonerValor(31);
    EXPECT_EQ(e.EstadoPrograma(3), 320 - 8 * 30);
    p.HScroll1.PonerValor(32);
    EXPECT_EQ(e.EstadoPrograma(3), 320 - 8 * 32);

    p.SuprimirDesplazamiento = 1;
    p.HScroll1.PonerValor(33);
    EXPECT_EQ(e.EstadoPrograma(3), 320 - 8 * 32);
    p.SuprimirDesplazamiento = 0;

    // During a zoom window: the horizontal bar moves the origin and clears
    // the plan, the vertical one only clears it.
    e.ModoHerramientaVista = 1;
    p.HScroll1.PonerValor(34);
    EXPECT_EQ(e.EstadoPrograma(3), 320 - 8 * 34);
    EXPECT_EQ(Lienzo().NumPrimitivas(), 0u);
    p.VScroll1.PonerValor(12);
    EXPECT_EQ(e.EstadoPrograma(4), 200 - 8 * 10);
    EXPECT_EQ(Lienzo().NumPrimitivas(), 0u);
}

TEST_F(PlantaVentana, LaVistaNuevaDelNucleoNoDesplaza) {
    // A fit moves the bars under the kernel's own suppression: the view is
    // the fit's, and the next user change pans.
    shell::Estado& e = shell::estado();
    views::EjecutarRutinaGrafica(11);
    const int16_t ox = e.EstadoPrograma(3), oy = e.EstadoPrograma(4);
    EXPECT_EQ(p.AtenderDesplazamiento, -1);
    EXPECT_EQ(p.HScroll1.Valor(), platform::CInt((320 - ox) / e.XVE(19)));
    EXPECT_EQ(e.EstadoPrograma(4), oy);
    p.HScroll1.PonerValor(p.HScroll1.Valor() + 1);
    EXPECT_NE(e.EstadoPrograma(3), ox);
}

TEST_F(PlantaVentana, VentanaParaLaVistaAxonometrica) {
    shell::Estado& e = shell::estado();
    e.ModoHerramientaVista = 5;
    // No active 3-D window: two beeps, the mode stays.
    p.Picture1.RatonPulsado(boton::kIzquierdo, 0, 40, 180);
    p.Picture1.RatonMovido(boton::kIzquierdo, 0, 120, 148);
    EXPECT_EQ(Bandas(TipoPrimitiva::Linea), 2u);
    p.Picture1.RatonSoltado(boton::kIzquierdo, 0, 120, 148);
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_EQ(e.ModoHerramientaVista, 5);

    int limpiada = -1;
    std::string orden;
    shell::ganchosVistas().LimpiarVentanaAxo = [&](int slot) { limpiada = slot; };
    shell::ganchosVistas().EnviarOrdenVentanaAxo = [&](int slot, const std::string& o) {
        EXPECT_EQ(slot, limpiada);
        orden = o;
    };
    shell::vistas().VentanaAxoActiva = 2;
    p.Picture1.RatonPulsado(boton::kIzquierdo, 0, 40, 180);
    p.Picture1.RatonSoltado(boton::kIzquierdo, 0, 120, 148);
    EXPECT_EQ(limpiada, 2);
    EXPECT_EQ(orden, "12");
    EXPECT_FLOAT_EQ(e.XVE(52), 0.0f);
    EXPECT_FLOAT_EQ(e.YVE(52), 0.0f);
    EXPECT_FLOAT_EQ(e.XVE(51), 5.0f);
    EXPECT_FLOAT_EQ(e.YVE(51), 4.0f);
    EXPECT_EQ(e.ModoHerramientaVista, 5);
    EXPECT_EQ(guion.Pitidos(), 2);
}

TEST_F(PlantaVentana, BandasDeLasOrdenesYClicsAlDespacho) {
    shell::Estado& e = shell::estado();
    std::vector<int> botones;
    views::ganchosPlanta().ClicPlanta = [&](int b, int, float, float) { botones.push_back(b); };
    p.Picture1.RatonPulsado(boton::kIzquierdo, 0, 10, 10);
    e.ModoHerramientaVista = 1;
    p.Picture1.RatonPulsado(boton::kDerecho, 0, 10, 10);   // right clicks whatever the tool
    e.ModoHerramientaVista = 0;
    EXPECT_EQ(botones, std::vector<int>({boton::kIzquierdo, boton::kDerecho}));

    struct Caso {
        int grupo, op, clics;
        TipoPrimitiva tipo;
        size_t bandas;
    } casos[] = {{3, 5, 1, TipoPrimitiva::Linea, 4}, {3, 5, 0, TipoPrimitiva::Linea, 0},
                 {3, 15, 1, TipoPrimitiva::Caja, 4}, {6, 3, 1, TipoPrimitiva::Caja, 4},
                 {4, 4, 1, TipoPrimitiva::Linea, 0}};
    for (const Caso& c : casos) {
        e.FijarComando(static_cast<int16_t>(c.grupo), static_cast<int16_t>(c.op));
        e.ClicsPendientes = static_cast<int16_t>(c.clics);
        p.AnclaBandaOrden = p.ExtremoBandaOrden = {100, 100};
        Lienzo().Cls();
        p.Picture1.RatonMovido(0, 0, 150, 120);
        p.Picture1.RatonMovido(0, 0, 160, 130);
        EXPECT_EQ(Bandas(c.tipo), c.bandas) << c.grupo << "," << c.op;
        if (c.bandas) {
            EXPECT_EQ(p.ExtremoBandaOrden.x, 160);
        }
    }
    // The additional bar's band asks its dialog.
    bool enCurso = false;
    views::ganchosPlanta().BandaBarraAdicional = [&] { return enCurso; };
    e.FijarComando(3, 1);
    Lienzo().Cls();
    p.Picture1.RatonMovido(0, 0, 150, 120);
    EXPECT_EQ(Lienzo().NumPrimitivas(), 0u);
    enCurso = true;
    p.Picture1.RatonMovido(0, 0, 150, 120);
    EXPECT_EQ(Bandas(TipoPrimitiva::Linea), 2u);
}

TEST_F(PlantaVentana, UnTrabajoSinPlantasSeDibujaEnteroYQuitaLaImagenDeInicio) {
    // A free frame read after start-up: the read leaves one node per storey
    // and the start-up left the filter by storeys on.
    model::Modelo& m = model::modelo();
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(105) = 1;
    e.EstadoPrograma(106) = 1;
    // The plan loaded with a job drew it: no start picture.
    EXPECT_FALSE(p.Image1.Visible());
    // Loaded without one (the start-up), it shows the picture until a job is drawn.
    p.Descargar();
    const int16_t nudos = m.NumNudos;
    m.NumNudos = 0;
    Cargar();
    EXPECT_TRUE(p.Image1.Visible());
    m.NumNudos = nudos;
    struct Caso {
        int16_t tipo, plantas;
        size_t lineas;
    } casos[] = {{1, 0, 39}, {3, 0, 39},
                 {1, 3, 13},    // storey 1 of the building: 7 beams, 6 pillars
                 {1, 0, 39}};   // and a free frame after a building
    for (const Caso& c : casos) {
        m.TipoEstructura = c.tipo;
        m.NumPlantas = c.plantas;
        m.NudosPorPlanta = c.plantas ? 6 : 1;
        shell::InicializarVistas();
        EXPECT_EQ(Contar(TipoPrimitiva::Linea), c.lineas) << c.tipo << " " << c.plantas;
        EXPECT_EQ(e.EstadoPrograma(105), c.plantas ? 1 : 2);
    }
    EXPECT_FALSE(p.Image1.Visible());   // a job is drawn: the start picture goes
}

TEST_F(PlantaVentana, UnErrorAlPrepararLasVistasNoDejaElProcesoAbortado) {
    shell::Estado& e = shell::estado();
    shell::ganchosVistas().EjecutarRutinaGrafica = [](int codigo, const std::string&) -> int16_t {
        if (codigo == 11) platform::Lanzar(platform::errores::kDesbordamiento, "EjecutarRutinaGrafica");
        return 0;
    };
    guion.EsperarMensajeQueContiene("Error inicializando.");
    model::modelo().NombreEstructura = "PORTICO";
    shell::InicializarVistas();
    EXPECT_EQ(e.AbortarProceso, 0);
    EXPECT_EQ(model::modelo().NombreEstructura, "");
}

}  // namespace
