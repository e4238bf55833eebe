// The mouse of the 3-D windows: the picks on the stored projection, the zoom
// band and re-centre, and the hand-over of a pick to stand-in tool dialogs
// that carry only the boxes the hand-over writes.
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "comun/dialogo_suplente.h"
#include "prueba_planta.h"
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

using DialogoFalso = prueba::DialogoSuplente;

struct PuntoAxo {
    float x = 0, y = 0;
};

// Kind of element a table row clicks on; PuntoDe turns the kind and a number into a screen point.
enum class Elemento { Nudo, Barra, Zona };

class SeleccionAxo : public prueba::PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        shell::vistas() = shell::EstadoVistas{};
        shell::comandos() = shell::EstadoComandos{};
        views::estadoEntrega() = views::EstadoEntrega{};
        views::estadoResaltado() = views::EstadoResaltado{};
        views::ganchosSeleccionAxo() = views::GanchosSeleccionAxo{};
        // The base SetUp has to run first, since it creates the directory this file is copied
        // into.
        std::filesystem::copy_file(std::string(GRALO_DATA) + "/DF.DAT", dir_ / "DF.DAT");
        // The overlays before the projection: its view point chains to their 12.
        views::ordenesAxo() = views::OrdenesAxo{};
        views::InstalarVentanasAxo();
        views::InstalarSuperpuestosAxo();
        views::InstalarProyeccionAxo();
        views::InstalarSeleccionAxo();
        shell::estado().EstadoPrograma(107) = 1;   // every storey shown
        Cargar();
    }
    void TearDown() override {
        // The window is closed while its orders and hooks are still in place and before the base
        // unloads the plan and deletes the directory.
        views::CerrarVentanasAxo();
        views::ordenesAxo() = views::OrdenesAxo{};
        views::ganchosSeleccionAxo() = views::GanchosSeleccionAxo{};   // they capture this test's locals
        PruebaPlanta::TearDown();
    }

    // The test window is slot 0, the one that W, Elegir and Pulsar also use.
    views::Axonome& Abrir(float elevacion, float azimut) {
        views::AbrirVentanaAxo(0, {elevacion, azimut, 0});
        return W();
    }
    static views::Axonome& W() { return views::VentanaAxo(0); }

    static PuntoAxo PuntoVista(float u, float v) {
        float sx, sy;
        views::TransformacionAxo::De(W().Vista).APantalla(u, v, sx, sy);
        // APantalla measures y upwards and the mouse measures it downwards over a height of 200,
        // so a height of 50 becomes a click at y = 150.
        return {sx, 200.0f - sy};
    }
    // Uses the projection stored in the window, not the model's coordinates: after a node is added
    // or moved, the point is right only once the window has been redrawn.
    static PuntoAxo PuntoNudo(int n) {
        return PuntoVista(W().Vista.ProyU[static_cast<size_t>(n)], W().Vista.ProyV[static_cast<size_t>(n)]);
    }
    // Mean of the projected nodes: the middle of a bar for two nodes, the centre of a floor panel
    // for its four corners.
    static PuntoAxo Media(std::initializer_list<int> nudos) {
        PuntoAxo r;
        for (int n : nudos) {
            const PuntoAxo p = PuntoNudo(n);
            r.x += p.x / static_cast<float>(nudos.size());
            r.y += p.y / static_cast<float>(nudos.size());
        }
        return r;
    }
    static PuntoAxo PuntoBarra(int b) {
        const model::Modelo& m = model::modelo();
        return Media({m.NudoInicial(b), m.NudoFinal(b)});
    }
    // Zone z of the building's first storey: ix = z - 1 (NumVanosZ is 1).
    static PuntoAxo PuntoZona(int z) {
        // Corners at level 1, whose nodes are 7 to 12: zone 1 takes 7, 8, 11, 10 and zone 2 takes
        // 8, 9, 12, 11.
        const int c1 = 6 + z;
        return Media({c1, c1 + 1, c1 + 4, c1 + 3});
    }
    static PuntoAxo PuntoDe(Elemento e, int n) {
        switch (e) {
            case Elemento::Nudo: return PuntoNudo(n);
            case Elemento::Barra: return PuntoBarra(n);
            case Elemento::Zona: return PuntoZona(n);
        }
        return {};
    }

    // A pick command run through the window's channel at a point.
    static int Elegir(int orden, PuntoAxo p) {
        shell::estado().XVE(20) = p.x;
        shell::estado().YVE(20) = p.y;
        return views::EnviarOrdenAxo(0, orden);
    }
    // Goes through the window's mouse event, so tool modes and the current command apply, unlike
    // Elegir. Button 2 is the right one.
    static void Pulsar(PuntoAxo p, int boton = 1) { W().Axo.RatonPulsado(boton, 0, p.x, p.y); }
    // Leaving the family out sets it to 0, so a load family from an earlier command does not
    // linger.
    static void Comando(int g, int o, int familia = 0) {
        shell::estado().FijarComando(static_cast<int16_t>(g), static_cast<int16_t>(o));
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(familia);
    }
    static std::string LineaEstado() { return shell::kalo().Label1.Titulo(); }

    // Adds a node, or moves it when the number is already in use. The node count only grows, and
    // the window is not redrawn.
    static void NudoExtra(int n, float x, float y, float z) {
        model::Modelo& m = model::modelo();
        model::FijarCoordNudo(n, 1, x);
        model::FijarCoordNudo(n, 2, y);
        model::FijarCoordNudo(n, 3, z);
        m.NudoUsado(n) = m.NudoDefinido(n) = static_cast<int16_t>(n);
        if (n > m.NumNudos) m.NumNudos = static_cast<int16_t>(n);
    }
};

const PuntoAxo kVacio{630, 195};   // no element of the building projects there

TEST_F(SeleccionAxo, ElNudoSeEligeDentroDeTresUnidadesArribaYSeisAlLado) {
    Abrir(30, 30);
    const float s = W().Vista.EscalaVista;
    ASSERT_GT(s, 0);
    const PuntoAxo p = PuntoNudo(8);
    // Offsets in screen units on both sides of each limit: 2.9 hits and 3.1 misses vertically, 5.8
    // hits and 6.2 misses sideways. The last one, near both limits at once, still hits, so the
    // tolerance is a rectangle and not an ellipse.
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
    // With node 1 undefined the same click falls through to node 4, which lies on the same point.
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
    // The building uses bars 1 to 39 (21 beams and 18 pillars), so 40 is the first free number.
    // AnadirBarra does not raise NumBarras, hence the next line.
    prueba::AnadirBarra(40, 1, 25);
    model::modelo().NumBarras = 40;
    EXPECT_EQ(Elegir(views::orden_axo::kElegirNudo, nudo), 8);
    EXPECT_EQ(Elegir(views::orden_axo::kElegirBarra, barra), 1);
    // The stored projection still has the size it got for 24 nodes, so the picks were made without
    // projecting again.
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
    // Three screen units turned into view units. The bar must show more than 0.8 of this, 2.4 / s,
    // so the 0.5 m used below need a scale above 4.8.
    const float s = W().Vista.EscalaVista, t = 3 / s;
    ASSERT_LT(s, 24);
    // The point lies in the middle of the bay, 2.5 m from the pillars and 1.5 m below the beam, so
    // no other bar answers in place of bar 40.
    EXPECT_EQ(Elegir(views::orden_axo::kElegirBarra, PuntoNudo(25)), 0);
    // Turned so that it shows 0.5 m (more than 0.8 t): its middle picks it.
    ASSERT_GT(0.5f, 0.8f * t);
    NudoExtra(26, 3.0f, 1.5f, 2);
    // Node 26 has moved in the model only; without this redraw both PuntoBarra and the pick would
    // still work on the old projection.
    views::EnviarOrdenAxo(0, views::orden_axo::kRedibujar);
    EXPECT_EQ(Elegir(views::orden_axo::kElegirBarra, PuntoBarra(40)), 40);
    // The highlight follows the pick, and a miss highlights nothing.
    EXPECT_EQ(views::superpuestosAxo(0).UltimaBarraResaltada, 40);
    EXPECT_EQ(Elegir(views::orden_axo::kElegirBarra, kVacio), 0);
    EXPECT_EQ(views::superpuestosAxo(0).UltimaBarraResaltada, 0);
}

// The same click on two overlapping beams is made under two commands. Command 3, 2 takes beam 1
// although it is inactive, while 3, 3 passes over it and takes beam 3 behind it.
TEST_F(SeleccionAxo, SoloMasBarraEligeBarrasInactivas) {
    std::vector<int> activadas, desactivadas;
    views::ganchosSeleccionAxo().ActivarBarra = [&](int b) { activadas.push_back(b); };
    views::ganchosSeleccionAxo().DesactivarBarra = [&](int b) { desactivadas.push_back(b); };
    // Seen from the front, beam 3 (Z = 4) lies behind beam 1 (Z = 0).
    model::modelo().BarraActiva(1) = 0;
    Abrir(0, 0);
    Comando(3, 2);
    Pulsar(PuntoBarra(1));
    Comando(3, 3);
    Pulsar(PuntoBarra(1));
    Pulsar(kVacio);
    EXPECT_EQ(activadas, std::vector<int>{1});
    // A click on nothing still calls the hook, with bar 0.
    EXPECT_EQ(desactivadas, (std::vector<int>{3, 0}));
}

TEST_F(SeleccionAxo, LaBandaDeZoomPequenaPitaDosVecesYTerminaLaHerramienta) {
    Abrir(30, 30);
    // A copy, not a reference, because the zoom changes the window's own view.
    const views::VistaAxo antes = W().Vista;
    shell::Estado& e = shell::estado();
    e.ModoHerramientaVista = 1;
    W().Axo.RatonPulsado(1, 0, 100, 100);
    // With an XOR pen, drawing the band a second time removes it, so the picture beneath need not
    // be redrawn while the mouse moves.
    EXPECT_EQ(W().Lienzo().ModoDibujo(), platform::modo_dibujo::kXorLapiz);
    W().Axo.RatonMovido(1, 0, 150, 150);
    // The release is only 2 units from the press, so the band is refused: the scale stays, yet the
    // tool mode ends and the pen settings go back to normal.
    W().Axo.RatonSoltado(1, 0, 102, 102);
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_EQ(e.ModoHerramientaVista, 0);
    EXPECT_EQ(W().Vista.EscalaVista, antes.EscalaVista);
    EXPECT_EQ(W().Lienzo().ModoDibujo(), platform::modo_dibujo::kCopiarLapiz);
    EXPECT_EQ(W().Lienzo().EstiloDibujo(), platform::estilo_dibujo::kSolido);
    EXPECT_EQ(e.PuntoClicX, 100);
    // This cell, whatever its name says, holds a coordinate of the release after a zoom;
    // PuntoClicX holds the press.
    EXPECT_EQ(views::celdasVistas().AnguloViguetas, 102);

    // A real window zooms in, once.
    e.ModoHerramientaVista = 1;
    W().Axo.RatonPulsado(1, 0, 200, 60);
    W().Axo.RatonMovido(1, 0, 300, 120);
    // The band is 130 by 70 in a window of 640 by 200. Even its tighter direction allows 200 / 70,
    // about 2.9 times, so a scale more than doubled is expected.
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
    // The click at y = 150 is 50 when measured upwards (200 - 150), which is what AVista takes.
    views::TransformacionAxo::De(antes).AVista(480, 50, u, v);
    shell::estado().ModoHerramientaVista = 2;
    W().Axo.RatonPulsado(1, 0, 480, 150);
    EXPECT_EQ(shell::estado().ModoHerramientaVista, 0);
    EXPECT_EQ(W().Vista.EscalaVista, antes.EscalaVista);
    // The same view point, converted with the new view, must now fall near (320, 100), the middle
    // of the window.
    const PuntoAxo c = PuntoVista(u, v);
    EXPECT_NEAR(c.x, 320, 3);
    EXPECT_NEAR(c.y, 100, 2);
}

TEST_F(SeleccionAxo, LaEscalaSeNiegaConSuMensajeYElClicSigueAlComando) {
    Abrir(30, 30);
    DialogoFalso d("PANELC", {"nudori"});
    Comando(6, 1);
    // Mode 3 is refused with a message but does not use up the click, which goes on to command 6,
    // 1 and fills the node box.
    shell::estado().ModoHerramientaVista = 3;
    guion.EsperarMensaje("No puede hacer ESCALA en la vista axonométrica");
    Pulsar(PuntoNudo(8));
    ASSERT_FALSE(guion.Mensajes().empty());
    EXPECT_EQ(guion.Mensajes().back().titulo, "KALO 3D");
    EXPECT_EQ(guion.Mensajes().back().estilo, platform::estilo::kInformacion);
    // The box is written twice, first with the number and then with the number and a carriage
    // return.
    EXPECT_EQ(d.CambiosDe("nudori"), (std::vector<std::string>{" 8", " 8\r"}));
}

// One table row: the current command, the dialog and box that must react, the element clicked, and
// the last text the box should hold.
struct Caso {
    int grupo, operacion, familia;
    const char* forma;
    const char* caja;
    Elemento elemento;
    int numero;
    const char* esperado;
};

TEST_F(SeleccionAxo, CadaOrdenEscribeSuCajaConSuTexto) {
    Abrir(30, 30);
    // Bars 22.. are pillars: the list is the pillar alone.
    const Caso casos[] = {
        {4, 1, 0, "EditorBarras", "NumeroBarra", Elemento::Barra, 22, "22"},
        {4, 11, 0, "EDIVIPI", "Text1", Elemento::Barra, 23, "23"},
        {4, 12, 0, "EDIVIPI", "COPIA", Elemento::Barra, 24, "24"},
        {10, 21, 0, "BETA", "Text1", Elemento::Barra, 25, "25"},
        {10, 22, 0, "BETA", "COPIA", Elemento::Barra, 26, "26"},
        {10, 8, 0, "DIHP", "BARRA", Elemento::Barra, 3, "3"},
        {10, 18, 0, "LEYES", "BARRA", Elemento::Barra, 3, "3"},
        {3, 10, 0, "INTER", "BARR", Elemento::Barra, 4, "4"},
        {3, 9, 0, "generar", "BARR", Elemento::Barra, 5, "5"},
        {3, 4, 0, "Inclina", "Nudo", Elemento::Nudo, 8, " 8"},
        {3, 1, 0, "badic", "Text1", Elemento::Nudo, 9, " 9"},
        {6, 1, 0, "PANELC", "nudori", Elemento::Nudo, 8, " 8\r"},
        {7, 3, 4, "EditorCargasNudos", "Numero", Elemento::Nudo, 8, " 8"},
        {7, 3, 5, "EditorCargasBarras", "NumeroBarra", Elemento::Barra, 3, " 3"},
        {7, 3, 3, "EDITCATE", "Numero", Elemento::Barra, 3, " 3"},
        {7, 3, 6, "EditorCargasZonas", "NumeroZona", Elemento::Zona, 2, " 2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + "." + c.caja);
        // The dialog lives for one pass of the loop, so the next row does not find it still
        // loaded.
        DialogoFalso d(c.forma, {c.caja, "X"});
        Comando(c.grupo, c.operacion, c.familia);
        Pulsar(PuntoDe(c.elemento, c.numero));
        ASSERT_FALSE(d.CambiosDe(c.caja).empty());
        // Just the last text counts, since a box may be written more than once, as nudori is.
        EXPECT_EQ(d.CambiosDe(c.caja).back(), c.esperado);
    }
    // The result queries keep the bar as the model element.
    EXPECT_EQ(shell::estado().ElementoModelo, 4);
    // The load editors are told "" when the click finds nothing.
    for (int familia : {4, 5, 6}) {
        const char* forma = familia == 4 ? "EditorCargasNudos" : familia == 5 ? "EditorCargasBarras" : "EditorCargasZonas";
        const char* caja = familia == 4 ? "Numero" : familia == 5 ? "NumeroBarra" : "NumeroZona";
        SCOPED_TRACE(forma);
        DialogoFalso d(forma, {caja});
        d.OlvidarCambios();
        Comando(7, 3, familia);
        // A zone pick takes the nearest zone however far away it is, so a miss needs a storey
        // without zones: 7 at 0 limits the pick to the storey in 6.
        shell::estado().EstadoPrograma(6) = 4;   // zones: no storey 4, no candidate
        shell::estado().EstadoPrograma(7) = 0;
        Pulsar(kVacio);
        EXPECT_EQ(d.Texto(caja), "");
        shell::estado().EstadoPrograma(6) = 1;
    }
}

TEST_F(SeleccionAxo, UnaVigaSeEntregaConLasVigasAlineadas) {
    Abrir(30, 30);
    DialogoFalso d("EDIVIPI", {"Text1"});
    Comando(4, 11);
    Pulsar(PuntoBarra(2));
    const shell::Estado& e = shell::estado();
    // Element 10 is the number of bars in the list and the list starts at 11. Clicking beam 2
    // gives beams 1 and 2 of the same row, and the box gets the first of them, not the one
    // clicked.
    ASSERT_EQ(e.ParametrosHerramienta(10), 2);
    EXPECT_EQ((std::vector<int>{e.ParametrosHerramienta(11), e.ParametrosHerramienta(12)}), (std::vector<int>{1, 2}));
    EXPECT_EQ(d.Texto("Text1"), "1");
}

TEST_F(SeleccionAxo, DialogoNoCargadoNoRecibeNada) {
    Abrir(30, 30);
    DialogoFalso d("EditorBarras", {"NumeroBarra"});
    // The dialog object still exists but is no longer loaded, which is what must stop the
    // hand-over.
    d.Descargar();
    d.OlvidarCambios();
    Comando(4, 1);
    Pulsar(PuntoBarra(22));
    EXPECT_TRUE(d.Cambios().empty());
}

TEST_F(SeleccionAxo, LaZonaMasCercanaYSoloLaPlantaActual) {
    Abrir(30, 30);
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(7) = 1;
    for (int z : {1, 2}) EXPECT_EQ(Elegir(views::orden_axo::kElegirZona, PuntoZona(z)), z);
    // Only storey 2: the zone above the one clicked.
    e.EstadoPrograma(7) = 0;
    e.EstadoPrograma(6) = 2;
    // Each storey has two zones, so zone 3 is the one directly above zone 1.
    EXPECT_EQ(Elegir(views::orden_axo::kElegirZona, PuntoZona(1)), 3);
    e.EstadoPrograma(7) = 1;
    // Even with the storey limit off, a model with no storeys has no zones to offer, and the pick
    // returns 0.
    model::modelo().NumPlantas = 0;
    EXPECT_EQ(Elegir(views::orden_axo::kElegirZona, PuntoZona(1)), 0);
}

TEST_F(SeleccionAxo, LaCopiaDeBarraLlevaSeccionMaterialYExtremosHastaElBotonDerecho) {
    model::Modelo& m = model::modelo();
    m.SeccionBarra(22) = 7;
    m.MaterialBarra(22) = 2;
    m.TipoExtremos(22) = 3;
    Abrir(30, 30);
    Comando(4, 4);
    // The first click only remembers the model bar; nothing is copied and the structure is not
    // marked as modified. Each later click copies onto its target until the right button ends the
    // copy.
    Pulsar(PuntoBarra(22));
    EXPECT_EQ(shell::estado().ElementoModelo, 22);
    EXPECT_EQ(LineaEstado(), "Barra Modelo 22: Seleccione Barra Destino");
    EXPECT_EQ(m.EstructuraModificada, 0);
    Pulsar(PuntoBarra(1));   // a beam: it and the beam aligned with it
    Pulsar(PuntoBarra(23));
    EXPECT_EQ(LineaEstado(), "Barra 22Copiada sobre 23");
    EXPECT_EQ(m.EstructuraModificada, -1);
    for (int b : {1, 2, 23}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(m.SeccionBarra(b), 7);
        EXPECT_EQ(m.MaterialBarra(b), 2);
        EXPECT_EQ(m.TipoExtremos(b), 3);
    }
    // Beam 3 lies in the other row, so the copy onto beam 1 and its aligned beam 2 must not reach
    // it.
    EXPECT_EQ(m.SeccionBarra(3), 0);
    Pulsar(kVacio, 2);
    EXPECT_EQ(shell::estado().ElementoModelo, 0);
    EXPECT_EQ(LineaEstado(), shell::TextoMensajeCatalogo(44));
}

TEST_F(SeleccionAxo, LaCopiaDeCargasEligeOrigenYLuegoDestino) {
    struct CasoCopia {
        int familia;
        const char* forma;
        const char* origen;
        const char* destino;
        Elemento elemento;
        int a, b;
        const char* primero;
        const char* segundo;
        int mensajeDerecho;
    } casos[] = {
        {4, "EditorCargasNudos", "NudoOrigen", "NudoDestino", Elemento::Nudo, 8, 9,
         "Copiar cargas de nudos: El nudo origen es el 8.Seleccione nudo destino.",
         "Copiar cargas de nudos: Nudo 8 copiado sobre nudo  9. Seleccione nudo destino.", 81},
        {5, "EditorCargasBarras", "Origen", "Destino", Elemento::Barra, 3, 22,
         "Copiar cargas de barras: La barra de origen es la 3.Seleccione barra destino.",
         "Copiar cargas de barras: Barra 3 copiada sobre barra 22. Seleccione barra destino.", 83},
        {6, "EditorCargasZonas", "Origen", "Destino", Elemento::Zona, 1, 2,
         "Copiar cargas de zonas: La zona de origen es la 1.Seleccione zona destino.",
         "Copiar cargas de zonas: Zona 1 copiada sobre zona 2. Seleccione zona destino.", 85},
    };
    Abrir(30, 30);
    // The zone pick is not limited to one storey here.
    shell::estado().EstadoPrograma(7) = 1;
    for (const CasoCopia& c : casos) {
        SCOPED_TRACE(c.forma);
        DialogoFalso d(c.forma, {c.origen, c.destino});
        Comando(7, 6, c.familia);
        // Nothing under the click: a beep (a zone pick always finds the nearest).
        if (c.elemento != Elemento::Zona) {
            Pulsar(kVacio);
            EXPECT_EQ(shell::estado().ElementoModelo, 0);
        }
        Pulsar(PuntoDe(c.elemento, c.a));
        EXPECT_EQ(LineaEstado(), c.primero);
        // The first click shows the origin in the status line only; both boxes are written
        // together by the second click.
        EXPECT_TRUE(d.Cambios().empty());
        Pulsar(PuntoDe(c.elemento, c.b));
        EXPECT_EQ(d.Texto(c.origen), " " + std::to_string(c.a));
        EXPECT_EQ(d.Texto(c.destino), " " + std::to_string(c.b));
        EXPECT_EQ(LineaEstado(), c.segundo);
        Pulsar(kVacio, 2);
        EXPECT_EQ(shell::estado().ElementoModelo, 0);
        EXPECT_EQ(LineaEstado(), shell::TextoMensajeCatalogo(c.mensajeDerecho));
    }
    // One beep for the node case and one for the bar case, as the zone case makes no empty click.
    EXPECT_EQ(guion.Pitidos(), 2);
    // Temperature loads take nothing from the 3-D windows.
    Comando(7, 6, 3);
    Pulsar(PuntoBarra(3));
    EXPECT_EQ(shell::estado().ElementoModelo, 0);
}

TEST_F(SeleccionAxo, LaRepeticionTomaLaBarraYLuegoElVectorEntreDosNudos) {
    Abrir(30, 30);
    DialogoFalso d("generar", {"BARR", "vx", "VY", "VZ"});
    // Declared after the dialog it sits on, so it is destroyed first.
    platform::CasillaVerificacion nupa(d, "NUPA");
    Comando(3, 9);
    Pulsar(PuntoBarra(5));
    EXPECT_EQ(d.Texto("BARR"), "5");
    // Without "Nudos Pantalla" the nodes are not taken.
    Pulsar(PuntoNudo(7));
    // With the box unchecked, a click on a node does not start the vector.
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 0);
    nupa.PonerValor(1);
    Pulsar(PuntoNudo(7));
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 7);
    EXPECT_EQ(LineaEstado(), "Vec Gen N.Ini= 7");
    // Node 17 is level 2, ix 1, iz 1 (2 * 6 + 5). The vector is the end minus the start: 5 - 0, 6
    // - 3, 4 - 0.
    Pulsar(PuntoNudo(17));   // (5, 6, 4) from (0, 3, 0)
    EXPECT_EQ(LineaEstado(), "Vec Gen N.Fin= 17");
    EXPECT_EQ(d.Texto("vx"), " 5");
    EXPECT_EQ(d.Texto("VY"), " 3");
    EXPECT_EQ(d.Texto("VZ"), " 4");
    // Both ends are cleared once the vector is written, so the next node clicked starts a new one.
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 0);
    EXPECT_EQ(views::estadoEntrega().NudoFinVector, 0);
}

TEST_F(SeleccionAxo, BarraAdicionalYCopiaDeApoyosEnDosClics) {
    Abrir(30, 30);
    {
        // The inner block unloads this dialog before the one for the copy of supports is created.
        DialogoFalso d("badic", {"Text1", "Text2"});
        Comando(3, 1);
        Pulsar(PuntoNudo(7));
        Pulsar(PuntoNudo(8));
        EXPECT_EQ(d.Texto("Text1"), " 7");
        EXPECT_EQ(d.Texto("Text2"), " 8");
        EXPECT_EQ(LineaEstado(), shell::TextoMensajeCatalogo(61));
    }
    DialogoFalso d("PANELC", {"NudoDestino", "Label1"});
    Comando(6, 2);
    Pulsar(kVacio);
    EXPECT_EQ(guion.Pitidos(), 1);
    Pulsar(PuntoNudo(7));
    EXPECT_EQ(shell::estado().ElementoModelo, 7);
    EXPECT_EQ(LineaEstado(), "Copiar Cond.Contorno: El nudo Modelo es el 7.Seleccione nudo a Copiar");
    EXPECT_EQ(d.Texto("Label1"), " 7");
    Pulsar(PuntoNudo(9));
    // The first node clicked became the model and went to Label1; the second is the target and
    // goes to its own box.
    EXPECT_EQ(d.Texto("NudoDestino"), " 9");
}

TEST_F(SeleccionAxo, ElBotonDerechoPideParadaOVaciaElMovimientoDeNudo) {
    Abrir(30, 30);
    Comando(7, 5);
    Pulsar(kVacio, 2);
    // Under command 7, 5 the right button raises the stop flag, while under 3, 4 below it empties
    // the node box.
    EXPECT_EQ(shell::estado().AbortarProceso, 1);
    DialogoFalso d("Inclina", {"Nudo"});
    Comando(3, 4);
    Pulsar(PuntoNudo(8));
    EXPECT_EQ(d.Texto("Nudo"), " 8");
    Pulsar(PuntoNudo(9));   // a node already chosen is kept
    EXPECT_EQ(d.Texto("Nudo"), " 8");
    Pulsar(kVacio, 2);
    EXPECT_EQ(d.Texto("Nudo"), "");
    EXPECT_EQ(LineaEstado(), shell::TextoMensajeCatalogo(34));
}

}  // namespace
