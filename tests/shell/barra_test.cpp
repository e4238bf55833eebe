#include <string>
#include <vector>

#include "platform/colores_basicos.h"
#include "prueba_kalo.h"

namespace {

using prueba::ConKalo;
using shell::kalo;

class Barra : public ConKalo {
protected:
    std::vector<int> punterosPlanta;
    void SetUp() override {
        ConKalo::SetUp();
        shell::ganchosVistas().PonerPunteroPlanta = [this](int p) { punterosPlanta.push_back(p); };
    }
    static std::vector<int> BotonesAdiAbajo() {
        std::vector<int> abajo;
        for (int n = 1; n <= 10; ++n)
            if (kalo().ToolAdi[n].Valor()) abajo.push_back(n);
        return abajo;
    }
};

// A shortcut button's command keeps that button down and raises the other
// nine; a menu command raises all ten; the load editor's lighter reset
// leaves them as they are.
TEST_F(Barra, BotonesAdicionales) {
    AbrirTrabajo();
    for (int n = 2; n <= 10; ++n) kalo().ToolAdi[n].PonerValorSinEvento(true);
    kalo().ToolAdi[1].Pulsar();
    EXPECT_EQ(BotonesAdiAbajo(), std::vector<int>{1});
    EXPECT_EQ(Par(), std::make_pair(3, 2));
    EXPECT_EQ(shell::estado().MensajeRecordado, 32);

    Elegir(kalo().NudosDesactivaBarra);
    EXPECT_TRUE(BotonesAdiAbajo().empty());

    shell::RegistrarOrden("AbrirEditorCargas", [](int, bool) {});
    shell::comandos().FamiliaCargaActual = 5;
    kalo().ToolAdi[3].PonerValorSinEvento(true);
    kalo().ToolAdi[5].Pulsar();
    EXPECT_EQ(BotonesAdiAbajo(), (std::vector<int>{3, 5}));
    EXPECT_EQ(Par(), std::make_pair(7, 3));

    // Raising a shortcut button only leaves the view tool.
    shell::estado().ModoHerramientaVista = 2;
    kalo().ToolAdi[5].Pulsar();
    EXPECT_EQ(shell::estado().ModoHerramientaVista, 0);
    EXPECT_EQ(Par(), std::make_pair(7, 3));
}

// The button's number goes into cell 1 before its command runs: a command
// refused before its reset leaves it there.
TEST_F(Barra, BotonAdicionalEscribeSuNumeroNegativo) {
    AbrirTrabajo();
    model::modelo().EstructuraModificada = -1;
    kalo().ToolAdi[7].Pulsar();
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_EQ(shell::estado().EstadoPrograma(1), -7);
    EXPECT_TRUE(kalo().ToolAdi[7].Valor());
}

TEST_F(Barra, ModosDeVista) {
    struct Caso {
        shell::Kalo::Boton* boton;
        int modo, mensaje, puntero;
    };
    const Caso casos[] = {{&kalo().BotonZoom, 1, 3, platform::puntero::kCruz},
                          {&kalo().BotonPan, 2, 5, shell::kPunteroIcono},
                          {&kalo().BotonEscala, 3, 6, shell::kPunteroIcono}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton->Nombre());
        punterosPlanta.clear();
        c.boton->Pulsar();
        EXPECT_TRUE(c.boton->Valor());
        EXPECT_EQ(shell::estado().ModoHerramientaVista, c.modo);
        EXPECT_EQ(shell::estado().MensajeRecordado, c.mensaje);
        EXPECT_EQ(punterosPlanta, std::vector<int>{c.puntero});
        c.boton->Pulsar();   // up again: the tool ends
        EXPECT_EQ(shell::estado().ModoHerramientaVista, 0);
        EXPECT_EQ(kalo().Label1.Titulo(), "");
        EXPECT_EQ(punterosPlanta.back(), platform::puntero::kDefecto);
    }
    // Any menu command leaves the view tool and raises its button.
    AbrirTrabajo();
    kalo().BotonPan.Pulsar();
    Elegir(kalo().NudosActivaBarra);
    EXPECT_EQ(shell::estado().ModoHerramientaVista, 0);
    EXPECT_FALSE(kalo().BotonPan.Valor());
}

TEST_F(Barra, ZoomPrevio) {
    shell::Estado& e = shell::estado();
    int redibujos = 0;
    shell::ganchosVistas().EjecutarRutinaGrafica = [&](int codigo, const std::string&) -> int16_t {
        if (codigo == 8) ++redibujos;
        return 0;
    };
    kalo().BotonZoomPR.Pulsar();   // nothing saved yet
    EXPECT_EQ(redibujos, 0);
    kalo().BotonZoom.Pulsar();     // saves the view 20, 20, 8
    e.EstadoPrograma(3) = 100;
    e.XVE(19) = 32;
    kalo().BotonZoom.Pulsar();
    for (int vez = 1; vez <= 2; ++vez) {
        kalo().BotonZoomPR.Pulsar();
        EXPECT_FALSE(kalo().BotonZoomPR.Valor());
        EXPECT_EQ(e.EstadoPrograma(3), 20);
        EXPECT_EQ(e.XVE(19), 8.0f);
        EXPECT_EQ(redibujos, vez);
        e.XVE(19) = 32;
    }
    shell::InicializarVistas();   // forgets the saved view
    redibujos = 0;
    e.XVE(19) = 32;
    kalo().BotonZoomPR.Pulsar();
    EXPECT_EQ(e.XVE(19), 32.0f);
    EXPECT_EQ(redibujos, 0);
}

// The highlight follows the mouse; hints become the remembered message,
// except the redraw button's.
TEST_F(Barra, ResaltadoYAvisos) {
    shell::Kalo& k = kalo();
    shell::Estado& e = shell::estado();
    k.BotonZoom.RatonMovido(0, 0, 1, 1);
    EXPECT_TRUE(k.BotonZoom.Resaltado());
    EXPECT_EQ(e.MensajeRecordado, 103);
    k.ToolAdi[2].RatonMovido(0, 0, 1, 1);
    EXPECT_FALSE(k.BotonZoom.Resaltado());
    EXPECT_TRUE(k.ToolAdi[2].Resaltado());
    EXPECT_EQ(e.BotonPulsadoAnterior, 2);
    EXPECT_EQ(e.MensajeRecordado, 33);
    k.BotonRedibuja.RatonMovido(0, 0, 1, 1);
    EXPECT_EQ(k.Label1.Titulo(), "M105");
    EXPECT_EQ(e.MensajeRecordado, 33);
    k.Picture1.RatonMovido(0, 0, 1, 1);
    EXPECT_EQ(k.Label1.Titulo(), "M33");
    EXPECT_FALSE(k.ToolAdi[2].Resaltado());
    EXPECT_TRUE(k.BotonRedibuja.Resaltado());
    // With a view tool active the zoom buttons give no hint and the strip
    // brings nothing back.
    e.ModoHerramientaVista = 1;
    k.Label1.PonerTitulo("x");
    k.BotonPan.RatonMovido(0, 0, 1, 1);
    k.Picture1.RatonMovido(0, 0, 1, 1);
    EXPECT_EQ(k.Label1.Titulo(), "x");
    EXPECT_TRUE(k.BotonPan.Resaltado());
    // Identifiers above 26 stand for the first button, 0 for none.
    e.BotonPulsadoAnterior = 15;
    e.BotonPulsadoNuevo = 30;
    shell::PulsarBotonHerramienta();
    EXPECT_FALSE(k.BotonPan.Resaltado());
    EXPECT_TRUE(k.GroupPush3D1.Resaltado());
    EXPECT_EQ(k.BotonDeIdentificador(0), nullptr);
}

TEST_F(Barra, SubirYBajarPlanta) {
    int redibujos = 0;
    shell::ganchosVistas().DibujarPlanta = [&] { ++redibujos; };
    AbrirTrabajo(1, 3);
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(6) = 3;
    e.EstadoPrograma(107) = 1;   // 3-D views show every storey: only the plan follows
    kalo().BotonSubePlanta.Pulsar();
    EXPECT_EQ(e.EstadoPrograma(6), 3);
    EXPECT_EQ(redibujos, 0);
    kalo().BotonBajaPlanta.Pulsar();
    kalo().BotonBajaPlanta.Pulsar();
    EXPECT_EQ(e.EstadoPrograma(6), 1);
    EXPECT_EQ(kalo().SBar[7].Titulo(), "1");
    EXPECT_EQ(e.MensajeRecordado, 36);
    kalo().BotonBajaPlanta.Pulsar();
    EXPECT_EQ(e.EstadoPrograma(6), 1);
    kalo().BotonSubePlanta.Pulsar();
    EXPECT_EQ(e.EstadoPrograma(6), 2);
    EXPECT_EQ(e.MensajeRecordado, 35);
    EXPECT_EQ(redibujos, 3);
    EXPECT_FALSE(kalo().BotonSubePlanta.Valor());
    EXPECT_EQ(guion.Pitidos(), 0);
    // Showing only the current storey in 3-D, every view is redrawn.
    e.EstadoPrograma(107) = 0;
    kalo().BotonSubePlanta.Pulsar();
    EXPECT_EQ(redibujos, 5);
    EXPECT_EQ(kalo().SBar[7].Titulo(), "3");
    model::modelo().TipoEstructura = 5;
    kalo().BotonSubePlanta.Pulsar();
    kalo().BotonBajaPlanta.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 4);
    EXPECT_EQ(e.EstadoPrograma(6), 3);
}

TEST_F(Barra, ModoDePlantasAvanzaUnPasoPorClic) {
    AbrirTrabajo(1, 3);
    shell::Kalo& k = kalo();
    shell::Estado& e = shell::estado();
    struct Paso {
        int modo;
        const char* imagen;
        bool abajo;
        int mensaje;
        platform::Color color;
    };
    const Paso pasos[] = {{1, "B91.BMP", true, 87, platform::QBColor(14)},
                          {2, "B92.BMP", true, 87, platform::QBColor(10)},
                          {0, "B90.BMP", false, 88, k.SBar[6].ColorFondo()}};
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.modo);
        k.BotonTodasPlantas.Pulsar();
        EXPECT_EQ(e.EstadoPrograma(7), p.modo);
        EXPECT_EQ(std::filesystem::path(k.BotonTodasPlantas.Imagen()).filename(), p.imagen);
        EXPECT_EQ(k.BotonTodasPlantas.Valor(), p.abajo);
        EXPECT_EQ(e.MensajeRecordado, p.mensaje);
        EXPECT_EQ(k.SBar[7].ColorFondo(), p.color);
    }
    // The status panels press the button for mode 1: no click, no step.
    e.EstadoPrograma(7) = 1;
    shell::ActualizarBarraEstado();
    EXPECT_EQ(e.EstadoPrograma(7), 1);
    EXPECT_TRUE(k.BotonTodasPlantas.Valor());
    // A waffle slab refuses the storey mode.
    model::modelo().TipoEstructura = 5;
    k.BotonTodasPlantas.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_EQ(e.EstadoPrograma(7), 0);
}

TEST_F(Barra, SolidaSinTrabajoOSinVentana) {
    int sombreados = 0;
    shell::RegistrarOrden("GenerarModeloSolido", [&] {
        ++sombreados;
        // A second press while the shading yields asks it to stop.
        kalo().Solida.Pulsar();
        EXPECT_EQ(shell::estado().AbortarProceso, 1);
    });
    kalo().Solida.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 1);
    AbrirTrabajo();
    guion.EsperarMensaje("No hay una axonométrica seleccionada");
    kalo().Solida.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 2);
    shell::vistas().VentanaAxoActiva = 0;
    kalo().Solida.Pulsar();
    EXPECT_EQ(sombreados, 1);
    EXPECT_EQ(shell::vistas().ModoSolido, -1);
    EXPECT_EQ(kalo().Puntero(), platform::puntero::kDefecto);
}

}  // namespace
