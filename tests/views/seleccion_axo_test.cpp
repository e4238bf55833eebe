// The mouse of the 3-D windows: the picks on the stored projection, the zoom
// band and re-centre; what the hand-over does with a pick is tested with
// the plan's (entrega_planta_test.cpp).
#include <filesystem>
#include <string>
#include <vector>

#include "prueba_axo.h"
#include "shell/comandos.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"
#include "views/axonome.h"
#include "views/entrega_planta.h"
#include "views/proyeccion_axo.h"
#include "views/resaltado.h"
#include "views/seleccion_axo.h"
#include "views/superpuestos_axo.h"

namespace {

using prueba::DialogoFalso;
using prueba::Elemento;
using prueba::PuntoAxo;

class SeleccionAxo : public prueba::PruebaAxo {};

const PuntoAxo kVacio = prueba::kVacioAxo;

TEST_F(SeleccionAxo, ElNudoSeEligeDentroDeTresUnidadesArribaYSeisAlLado) {
    Abrir(30, 30);
    const float s = W().Vista.EscalaVista;
    ASSERT_GT(s, 0);
    const PuntoAxo p = PuntoNudo(8);
    struct Caso { float dx, dy; int esperado; } casos[] = {
        {0, 0, 8}, {0, 2.9f, 8}, {0, -2.9f, 8}, {0, 3.1f, 0}, {5.8f, 0, 8}, {-5.8f, 0, 8}, {6.2f, 0, 0}, {5.8f, 2.9f, 8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(Elegir(views::orden_axo::kElegirNudo, {p.x + c.dx, p.y + c.dy}), c.esperado);
    }
    // A node found is the element chosen, and its mark is moved to it.
    Elegir(views::orden_axo::kElegirNudo, p);
    EXPECT_EQ(shell::estado().ElementoElegido, " 8");
    EXPECT_EQ(views::estadoResaltado().NudoResaltado, 8);
}

TEST_F(SeleccionAxo, DeDosNudosSuperpuestosGanaElMenorYSeSaltaElNoDefinido) {
    // Seen from the front, the nodes at Z = 0 and Z = 4 fall on one point.
    shell::estado().EstadoPrograma(107) = 0;   // storey 1 only: the picks ignore it
    Abrir(0, 0);
    const PuntoAxo p = PuntoNudo(1);
    ASSERT_NEAR(PuntoNudo(4).x, p.x, 1e-3);
    ASSERT_NEAR(PuntoNudo(4).y, p.y, 1e-3);
    EXPECT_EQ(Elegir(views::orden_axo::kElegirNudo, p), 1);
    model::modelo().NudoDefinido(1) = 0;
    EXPECT_EQ(Elegir(views::orden_axo::kElegirNudo, p), 4);
    // A node of the top level, hidden by the storey filter, is still found.
    EXPECT_EQ(Elegir(views::orden_axo::kElegirNudo, PuntoNudo(20)), 20);
}

TEST_F(SeleccionAxo, LosClicsSiguenElDibujoCuandoElModeloCreceSinRedibujar) {
    Abrir(30, 30);
    const PuntoAxo nudo = PuntoNudo(8), barra = PuntoBarra(1);
    // A node and a bar added far off, the window not redrawn: the picture on
    // the screen is still the old projection, and so are the picks.
    NudoExtra(25, 40, 0, 40);
    prueba::AnadirBarra(40, 1, 25);
    model::modelo().NumBarras = 40;
    EXPECT_EQ(Elegir(views::orden_axo::kElegirNudo, nudo), 8);
    EXPECT_EQ(Elegir(views::orden_axo::kElegirBarra, barra), 1);
    EXPECT_EQ(W().Vista.ProyU.size(), 24u + 5u);
}

TEST_F(SeleccionAxo, UnaBarraMasCortaQueOchoDecimasDeLaToleranciaNuncaSeElige) {
    // An extra bar in the first bay, along Z: seen from the front it is a point.
    NudoExtra(25, 2.5f, 1.5f, 0);
    NudoExtra(26, 2.5f, 1.5f, 2);
    model::Modelo& m = model::modelo();
    prueba::AnadirBarra(40, 25, 26);
    m.NumBarras = 40;
    Abrir(0, 0);
    const float s = W().Vista.EscalaVista, t = 3 / s;
    ASSERT_LT(s, 24);
    EXPECT_EQ(Elegir(views::orden_axo::kElegirBarra, PuntoNudo(25)), 0);
    // Turned so that it shows 0.5 m (more than 0.8 t): its middle picks it.
    ASSERT_GT(0.5f, 0.8f * t);
    NudoExtra(26, 3.0f, 1.5f, 2);
    views::EnviarOrdenAxo(0, views::orden_axo::kRedibujar);
    EXPECT_EQ(Elegir(views::orden_axo::kElegirBarra, PuntoBarra(40)), 40);
    // The highlight follows the pick, and a miss highlights nothing.
    EXPECT_EQ(views::superpuestosAxo(0).UltimaBarraResaltada, 40);
    EXPECT_EQ(Elegir(views::orden_axo::kElegirBarra, kVacio), 0);
    EXPECT_EQ(views::superpuestosAxo(0).UltimaBarraResaltada, 0);
}

TEST_F(SeleccionAxo, SoloMasBarraEligeBarrasInactivas) {
    std::vector<int> activadas, desactivadas;
    views::ganchosEntrega().ActivarBarra = [&](int b) { activadas.push_back(b); };
    views::ganchosEntrega().DesactivarBarra = [&](int b) { desactivadas.push_back(b); };
    // Seen from the front, beam 3 (Z = 4) lies behind beam 1 (Z = 0).
    model::modelo().BarraActiva(1) = 0;
    Abrir(0, 0);
    Comando(3, 2);
    Pulsar(PuntoBarra(1));
    Comando(3, 3);
    Pulsar(PuntoBarra(1));
    Pulsar(kVacio);
    EXPECT_EQ(activadas, std::vector<int>{1});
    EXPECT_EQ(desactivadas, (std::vector<int>{3, 0}));
}

TEST_F(SeleccionAxo, LaBandaDeZoomPequenaPitaDosVecesYTerminaLaHerramienta) {
    Abrir(30, 30);
    const views::VistaAxo antes = W().Vista;
    shell::Estado& e = shell::estado();
    e.ModoHerramientaVista = 1;
    W().Axo.RatonPulsado(1, 0, 100, 100);
    EXPECT_EQ(W().Lienzo().ModoDibujo(), platform::modo_dibujo::kXorLapiz);
    W().Axo.RatonMovido(1, 0, 150, 150);
    W().Axo.RatonSoltado(1, 0, 102, 102);
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_EQ(e.ModoHerramientaVista, 0);
    EXPECT_EQ(W().Vista.EscalaVista, antes.EscalaVista);
    EXPECT_EQ(W().Lienzo().ModoDibujo(), platform::modo_dibujo::kCopiarLapiz);
    EXPECT_EQ(W().Lienzo().EstiloDibujo(), platform::estilo_dibujo::kSolido);
    EXPECT_EQ(e.PuntoClicX, 100);
    EXPECT_EQ(views::celdasVistas().AnguloViguetas, 102);

    // A real window zooms in, once.
    e.ModoHerramientaVista = 1;
    W().Axo.RatonPulsado(1, 0, 200, 60);
    W().Axo.RatonMovido(1, 0, 300, 120);
    W().Axo.RatonSoltado(1, 0, 330, 130);
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_EQ(e.ModoHerramientaVista, 0);
    EXPECT_GT(W().Vista.EscalaVista, antes.EscalaVista * 2);
    EXPECT_EQ(e.XVE(52), 330);
}

TEST_F(SeleccionAxo, ElRecentradoLlevaElClicAlCentroConLaMismaEscala) {
    Abrir(30, 30);
    const views::VistaAxo antes = W().Vista;
    // The world point under (480, 150) before the re-centre.
    float u, v;
    views::TransformacionAxo::De(antes).AVista(480, 50, u, v);
    shell::estado().ModoHerramientaVista = 2;
    W().Axo.RatonPulsado(1, 0, 480, 150);
    EXPECT_EQ(shell::estado().ModoHerramientaVista, 0);
    EXPECT_EQ(W().Vista.EscalaVista, antes.EscalaVista);
    const PuntoAxo c = PuntoVista(u, v);
    EXPECT_NEAR(c.x, 320, 3);
    EXPECT_NEAR(c.y, 100, 2);
}

TEST_F(SeleccionAxo, LaEscalaSeNiegaConSuMensajeYElClicSigueAlComando) {
    Abrir(30, 30);
    DialogoFalso d("PANELC", {"nudori"});
    Comando(6, 1);
    shell::estado().ModoHerramientaVista = 3;
    guion.EsperarMensaje("No puede hacer ESCALA en la vista axonométrica");
    Pulsar(PuntoNudo(8));
    ASSERT_FALSE(guion.Mensajes().empty());
    EXPECT_EQ(guion.Mensajes().back().titulo, "KALO 3D");
    EXPECT_EQ(guion.Mensajes().back().estilo, platform::estilo::kInformacion);
    EXPECT_EQ(d.De("nudori"), (std::vector<std::string>{" 8", " 8\r"}));
}

TEST_F(SeleccionAxo, LaZonaMasCercanaYSoloLaPlantaActual) {
    Abrir(30, 30);
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(7) = 1;
    for (int z : {1, 2}) EXPECT_EQ(Elegir(views::orden_axo::kElegirZona, PuntoZona(z)), z);
    // Only storey 2: the zone above the one clicked.
    e.EstadoPrograma(7) = 0;
    e.EstadoPrograma(6) = 2;
    EXPECT_EQ(Elegir(views::orden_axo::kElegirZona, PuntoZona(1)), 3);
    e.EstadoPrograma(7) = 1;
    model::modelo().NumPlantas = 0;
    EXPECT_EQ(Elegir(views::orden_axo::kElegirZona, PuntoZona(1)), 0);
}

}  // namespace
