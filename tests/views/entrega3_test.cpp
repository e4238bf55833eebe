// The plan's clicks handed over: the window selections, the load copies,
// the new-structure dialogs, the support copies and the right button.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/controles_base.h"
#include "prueba_planta.h"
#include "shell/comandos.h"
#include "shell/kalo.h"
#include "views/entrega_planta.h"
#include "views/resaltado.h"

namespace {

using Cambio = std::pair<std::string, std::string>;   // box, text it received
using Cambios = std::vector<Cambio>;

// A stand-in dialog with text boxes and labels by name; every change of
// any of them is recorded in the order it came.
class Dialogo : public platform::Forma {
public:
    // Builds the boxes and then the labels, hooks the Change of each to the common record, and
    // loads the form last, when its controls already exist. The name matters because the delivery
    // code looks for its dialog by name.
    Dialogo(const std::string& nombre, const std::vector<std::string>& cajas,
            const std::vector<std::string>& etiquetas = {})
        : Forma(nombre) {
        for (const std::string& c : cajas) {
            auto caja = std::make_unique<platform::CajaTexto>(*this, c);
            // The handler needs a pointer that outlives the local unique_ptr. Moving that pointer
            // into the vector does not move the control, so p stays valid as long as the dialog
            // does.
            platform::CajaTexto* p = caja.get();
            caja->Change = [this, p] { cambios.emplace_back(p->Nombre(), p->Texto()); };
            cajas_.push_back(std::move(caja));
        }
        for (const std::string& c : etiquetas) {
            auto e = std::make_unique<platform::Etiqueta>(*this, c);
            platform::Etiqueta* p = e.get();
            e->Change = [this, p] { cambios.emplace_back(p->Nombre(), p->Titulo()); };
            etiquetas_.push_back(std::move(e));
        }
        Cargar();
    }
    // Unloading here lets a table of cases create one dialog per pass without finding the previous
    // one still loaded.
    ~Dialogo() override { Descargar(); }
    // Prepares a text as if it had been there before the click, then drops the record that this
    // very write has caused. The name must be one of the boxes given to the constructor; index -1
    // asks for a control outside any array.
    void Poner(const std::string& caja, const std::string& texto) {
        dynamic_cast<platform::CajaTexto&>(*BuscarControl(caja, -1)).PonerTexto(texto);
        cambios.clear();
    }
    // Declared before the control vectors, so it is destroyed after them and the handlers have
    // somewhere to write until the controls are gone.
    Cambios cambios;

private:
    std::vector<std::unique_ptr<platform::CajaTexto>> cajas_;
    std::vector<std::unique_ptr<platform::Etiqueta>> etiquetas_;
};

// Fixture that turns elements of the sample structure into plan clicks. A test sets the command
// with Comando, clicks a node, a bar or an empty place, and then looks at the dialog's changes,
// the hooks' calls or the shell state.
class Entrega3 : public prueba::PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        shell::comandos() = shell::EstadoComandos{};
        views::estadoEntrega() = views::EstadoEntrega{};
        views::estadoResaltado() = views::EstadoResaltado{};
        views::InstalarEntregaPlanta();
        views::ganchosEntrega() = views::GanchosEntrega{};
        // The zone engine stands in with the zones queued by the test.
        views::ganchosEntrega().ZonaEnPunto = [this] {
            // The answer travels through ElementoElegido, not a return value. Str puts a blank
            // before a positive number, so zone 7 arrives as " 7", and an empty queue answers "
            // 0", meaning no zone.
            shell::estado().ElementoElegido = zonas.empty() ? " 0" : platform::Str(zonas.front());
            if (!zonas.empty()) zonas.pop_front();
        };
        Cargar();
    }
    void TearDown() override {
        views::ganchosEntrega() = views::GanchosEntrega{};   // the hooks hold this fixture
        PruebaPlanta::TearDown();
    }
    void Comando(int g, int o) { shell::estado().FijarComando(static_cast<int16_t>(g), static_cast<int16_t>(o)); }
    // Button 1 is the left one and 2 the right one. Nodes of different storeys can share a plan
    // point, so the click may pick another node than the one named: clicking on 8 picks 2.
    void ClicEnNudo(int nudo, int boton = 1) {
        const views::PuntoPlanta p = PuntoDe(nudo);
        views::EntregarClicPlanta(boton, 0, p.x, p.y);
    }
    // The midpoint keeps the click away from the end nodes, where other bars meet and the pick
    // could take one of them.
    void ClicEnBarra(int barra) {
        const model::Modelo& m = model::modelo();
        const views::PuntoPlanta a = PuntoDe(m.NudoInicial(barra)), b = PuntoDe(m.NudoFinal(barra));
        views::EntregarClicPlanta(1, 0, (a.x + b.x) / 2, (a.y + b.y) / 2);
    }
    // A place far enough from the structure for neither a node nor a bar to be picked.
    void ClicEnVacio() { views::EntregarClicPlanta(1, 0, 630, 195); }
    static std::string LineaEstado() { return shell::kalo().Label1.Titulo(); }

    // Zones the coming picks will answer, front first. A pick takes one out, so a test queues as
    // many as it wants found.
    std::deque<int> zonas;
};

// Every window row: the first corner starts the dotted invert band and
// writes nothing; the second leaves the window in XVE/YVE(22) and (21),
// restores the pen and hands the order over.
TEST_F(Entrega3, SeleccionDeVentanaEntregaLaOrdenEnElSegundoVertice) {
    struct Caso {
        int grupo, operacion, familia;
        double modelo;   // ElementoModelo before the clicks
        const char* forma;
        std::vector<std::string> cajas;
        const char* inicial;   // text of the last box before the clicks
        int mensaje;           // message of the second corner (0: a status text)
        Cambios esperado;
    };
    // The final "1" is appended to the target box: a box that was empty ends as "1", one that held
    // "1" ends as "11". The text therefore changes even on a repeated order, and Change fires.
    // Where there is an origin box it is written first.
    const Caso casos[] = {
        {3, 17, 0, 0, "generar", {"BARR"}, "", 134, {{"BARR", "-1"}}},
        {3, 13, 0, 0, "PILAR", {"hueco"}, "", 127, {{"hueco", "1"}}},
        {3, 15, 0, 0, "MUEVEG", {"MOV"}, "1", 25, {{"MOV", "11"}}},
        {6, 3, 0, 2, "PANELC", {"NudoDestino"}, "", 25, {{"NudoDestino", "1"}}},
        {7, 7, 4, 2, "EditorCargasNudos", {"NudoOrigen", "NudoDestino"}, "", 134,
         {{"NudoOrigen", " 2"}, {"NudoDestino", "1"}}},
        {7, 7, 3, 5, "EDITCATE", {"NudoOrigen", "NudoDestino"}, "", 134,
         {{"NudoOrigen", " 5"}, {"NudoDestino", "1"}}},
        {7, 7, 5, 5, "EditorCargasBarras", {"Origen", "Destino"}, "1", 134,
         {{"Origen", " 5"}, {"Destino", "11"}}},
        {7, 7, 1, 5, "EditorCargasBarras", {"Origen", "Destino"}, "", 134,
         {{"Origen", " 5"}, {"Destino", "1"}}},
        {7, 7, 6, 3, "EditorCargasZonas", {"Origen", "Destino"}, "", 0,
         {{"Origen", " 3"}, {"Destino", "1"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.grupo) + "," + std::to_string(c.operacion) + " familia " +
                     std::to_string(c.familia));
        Dialogo d(c.forma, c.cajas);
        // The last box is the one that receives the order, so its earlier text decides between "1"
        // and "11".
        d.Poner(c.cajas.back(), c.inicial);
        Comando(c.grupo, c.operacion);
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(c.familia);
        shell::Estado& e = shell::estado();
        e.ElementoModelo = c.modelo;
        e.ClicsPendientes = 0;
        // Cleared for each case, so that a -1 after the clicks can only come from this order.
        model::modelo().EstructuraModificada = 0;
        platform::Superficie& lienzo = Lienzo();

        ClicEnNudo(1);   // (0, 0)
        EXPECT_EQ(e.ClicsPendientes, 1);
        EXPECT_TRUE(d.cambios.empty());
        EXPECT_EQ(lienzo.ModoDibujo(), 7);
        EXPECT_EQ(lienzo.EstiloDibujo(), 2);

        ClicEnNudo(6);   // (10, 4)
        EXPECT_EQ(e.ClicsPendientes, 0);
        EXPECT_EQ(d.cambios, c.esperado);
        EXPECT_EQ(lienzo.ModoDibujo(), 13);
        EXPECT_EQ(lienzo.EstiloDibujo(), 0);
        // The click carries plan coordinates, which are converted back to model units, so the
        // corners match only within a small margin.
        EXPECT_NEAR(e.XVE(22), 0.0f, 0.05f);
        EXPECT_NEAR(e.YVE(22), 0.0f, 0.05f);
        EXPECT_NEAR(e.XVE(21), 10.0f, 0.05f);
        EXPECT_NEAR(e.YVE(21), 4.0f, 0.05f);
        // Using the window does not consume the origin: it is still there for another window.
        EXPECT_EQ(e.ElementoModelo, c.modelo);
        if (c.mensaje) {
            EXPECT_EQ(e.MensajeRecordado, c.mensaje);
        }
        // Orders that change the structure mark it with -1. Of group 3 only 17 does not, so 3,17
        // expects 0 and 3,13 expects -1. Group 6 marks it and the load copies of group 7 leave it
        // at 0.
        const bool modifica = c.grupo == 3 && c.operacion != 17;
        EXPECT_EQ(model::modelo().EstructuraModificada, modifica || c.grupo == 6 ? -1 : 0);
    }
}

TEST_F(Entrega3, CopiaGrupoDeBarrasEligeModeloYCopiaSobreLaVentana) {
    std::vector<std::pair<double, int>> copias;
    // The hook takes the place of the real copy and notes the origin and the second argument of
    // each call.
    views::ganchosEntrega().CopiarPropiedadesBarra = [&](double o, int d) { copias.emplace_back(o, d); };
    Comando(4, 7);
    ClicEnVacio();   // no bar: the model stays unchosen
    EXPECT_EQ(shell::estado().ElementoModelo, 0);
    ClicEnBarra(3);
    EXPECT_EQ(shell::estado().ElementoModelo, 3);
    EXPECT_EQ(LineaEstado(),
              "Copiar barras: La barra de origen es la 3.Seleccione Primer Vertice de Ventana de destino.");
    ClicEnNudo(1);
    // The first corner only opens the window, so nothing may have been copied yet.
    EXPECT_TRUE(copias.empty());
    EXPECT_EQ(shell::estado().MensajeRecordado, 134);
    ClicEnNudo(6);
    // One call serves the whole window, made at the second corner with bar 3 as origin.
    EXPECT_EQ(copias, (std::vector<std::pair<double, int>>{{3, 6}}));
}

// Load copy onto one element, by family: the first valid pick is the origin,
// each later one a target, the origin box always written before the target.
TEST_F(Entrega3, CopiaDeCargasPorFamilia) {
    struct Caso {
        int familia;
        bool barras;          // picks on bars (midpoints), else nodes or zones
        int origen, destino;  // elements clicked
        const char* forma;
        std::vector<std::string> cajas;
        const char* estadoOrigen;
        const char* estadoCopia;
        Cambios esperado;
    };
    // The status texts are compared to the last blank. Numbers shown through Str bring their own,
    // hence "nudo  3" with two blanks beside "barra 3" with one.
    const Caso casos[] = {
        {4, false, 2, 3, "EditorCargasNudos", {"NudoOrigen", "NudoDestino"},
         "Copiar cargas de nudos: El nudo origen es el 2.Seleccione nudo destino.",
         "Copiar cargas de nudos: Nudo 2 copiado sobre nudo  3. Seleccione nudo destino.",
         {{"NudoOrigen", " 2"}, {"NudoDestino", " 3"}}},
        {3, true, 2, 3, "EDITCATE", {"NudoOrigen", "NudoDestino"},
         "Copiar cargas Temper: La barra de origen es la 2.Seleccione barra destino.",
         "Copiar cargas Temper: Barra 2 copiada sobre barra 3. Seleccione barra destino.",
         {{"NudoOrigen", " 2"}, {"NudoDestino", " 3"}}},
        {5, true, 4, 1, "EditorCargasBarras", {"Origen", "Destino"},
         "Copiar cargas de barras: La barra de origen es la 4.Seleccione barra destino.",
         "Copiar cargas de barras: Barra 4 copiada sobre barra 1. Seleccione barra destino.",
         {{"Origen", " 4"}, {"Destino", " 1"}}},
        {6, false, 7, 9, "EditorCargasZonas", {"Origen", "Destino"},
         "Copiar cargas de zonas: La zona de origen es la 7.Seleccione zona destino.",
         "Copiar cargas de zonas: Zona 7 copiada sobre zona  9. Seleccione zona destino.",
         {{"Origen", " 7"}, {"Destino", " 9"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("familia " + std::to_string(c.familia));
        Dialogo d(c.forma, c.cajas);
        Comando(7, 6);
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(c.familia);
        shell::estado().ElementoModelo = 0;
        // The beep count runs on through all the cases, so each case compares with its own
        // starting value.
        const int pitidos = guion.Pitidos();
        // Zones have no position in this test: the number is queued and the click may fall
        // anywhere, here on node 1. The other families click on the element itself.
        auto Clic = [&](int elemento) {
            if (c.familia == 6) {
                zonas.push_back(elemento);
                ClicEnNudo(1);
            } else if (c.barras) {
                ClicEnBarra(elemento);
            } else {
                ClicEnNudo(elemento);
            }
        };
        // Nothing under the click: a beep, and still no origin.
        ClicEnVacio();
        EXPECT_EQ(guion.Pitidos(), pitidos + 1);
        EXPECT_EQ(shell::estado().ElementoModelo, 0);

        Clic(c.origen);
        EXPECT_EQ(shell::estado().ElementoModelo, c.origen);
        // Picking the origin only sets ElementoModelo and the status line. Its box waits until
        // there is a target to go with it.
        EXPECT_TRUE(d.cambios.empty());
        EXPECT_EQ(LineaEstado(), c.estadoOrigen);
        Clic(c.destino);
        EXPECT_EQ(d.cambios, c.esperado);
        EXPECT_EQ(LineaEstado(), c.estadoCopia);
        EXPECT_EQ(shell::estado().ElementoModelo, c.origen);   // further targets keep the origin
        // The right button drops the origin.
        ClicEnNudo(1, 2);
        EXPECT_EQ(shell::estado().ElementoModelo, 0);
        EXPECT_EQ(shell::estado().MensajeRecordado, 81);
    }
}

// Without its load editor loaded a copy click does nothing at all.
TEST_F(Entrega3, CopiaDeCargasSinSuEditorNoHaceNada) {
    // A load editor is loaded here, but for another family. That must not be enough for the copy
    // to start.
    Dialogo otro("EditorCargasBarras", {"Origen", "Destino"});
    shell::comandos().FamiliaCargaActual = 4;   // node loads: EditorCargasNudos is not loaded
    for (int orden : {6, 7}) {
        Comando(7, orden);
        ClicEnVacio();
        ClicEnNudo(2);
        EXPECT_EQ(shell::estado().ElementoModelo, 0) << orden;
    }
    // The empty click would beep if the editor were there, so silence shows that the order stopped
    // before any pick.
    EXPECT_EQ(guion.Pitidos(), 0);
    EXPECT_TRUE(otro.cambios.empty());
}

// The editor is loaded and the bars exist, yet these families choose no origin. With an origin
// already set, family 1 does hand over a window, as the window selection cases show.
TEST_F(Entrega3, CopiaDeCargasDeFamiliasUnoYDosNoHaceNada) {
    Dialogo d("EditorCargasBarras", {"Origen", "Destino"});
    for (int familia : {1, 2})
        for (int orden : {6, 7}) {
            Comando(7, orden);
            shell::comandos().FamiliaCargaActual = static_cast<int16_t>(familia);
            ClicEnBarra(2);
            ClicEnBarra(3);
            EXPECT_EQ(shell::estado().ElementoModelo, 0) << familia << "," << orden;
        }
    EXPECT_TRUE(d.cambios.empty());
    EXPECT_EQ(guion.Pitidos(), 0);
}

// Load copy to a window: without an origin the click chooses it.
TEST_F(Entrega3, CopiaDeCargasAVentanaEligeElOrigen) {
    struct Caso {
        int familia;
        const char* forma;
        int elemento;
        const char* estado;
    };
    const Caso casos[] = {
        {4, "EditorCargasNudos", 2, "Copiar cargas de nudos: El nudo origen es el 2.Seleccione Ventana Destino."},
        {3, "EDITCATE", 4, "Copiar cargas de Temperat: La barra de origen es la 4.Seleccione Ventana Destino."},
        {5, "EditorCargasBarras", 4, "Copiar cargas de barras: La barra de origen es la 4.Seleccione Ventana Destino."},
        {6, "EditorCargasZonas", 8, "Copiar cargas de zonas: La zona de origen es la 8.Seleccione zona destino."},
    };
    Comando(7, 7);
    for (const Caso& c : casos) {
        SCOPED_TRACE("familia " + std::to_string(c.familia));
        // No boxes are needed: choosing the origin changes the state and the status line but
        // writes nothing to the dialog.
        Dialogo d(c.forma, {});
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(c.familia);
        shell::estado().ElementoModelo = 0;
        const int pitidos = guion.Pitidos();
        ClicEnVacio();
        EXPECT_EQ(guion.Pitidos(), pitidos + 1);
        EXPECT_EQ(shell::estado().ElementoModelo, 0);
        if (c.familia == 6) {
            zonas.push_back(c.elemento);
            ClicEnNudo(1);
        } else {
            c.familia == 4 ? ClicEnNudo(c.elemento) : ClicEnBarra(c.elemento);
        }
        EXPECT_EQ(shell::estado().ElementoModelo, c.elemento);
        // No corner is pending after the choice, so the next click will count as the first corner
        // of the window.
        EXPECT_EQ(shell::estado().ClicsPendientes, 0);
        EXPECT_EQ(LineaEstado(), c.estado);
    }
}

TEST_F(Entrega3, DialogosDeEstructuraNuevaRecibenElPuntoCalado) {
    bool definiendo = false;
    // The hook decides whether plan clicks go to the new-structure dialogs. The same click is
    // tried with both answers.
    views::ganchosPlanta().DefiniendoGeometria = [&] { return definiendo; };
    Dialogo nueva("Nueva", {"CoordX", "CoordY", "Cambio"});
    nueva.Poner("Cambio", "4");
    Comando(-1, 1);
    ClicEnNudo(6);   // (10, 4), but no geometry is being defined
    EXPECT_TRUE(nueva.cambios.empty());

    definiendo = true;
    ClicEnNudo(6);
    // The counter goes up from 4 to 5 after both coordinates are in place, so whoever reacts to
    // "Cambio" finds the complete point.
    EXPECT_EQ(nueva.cambios, (Cambios{{"CoordX", "10.000"}, {"CoordY", "4.000"}, {"Cambio", " 5"}}));

    // Closed before the next click, so that NUEVA5 is the only new-structure dialog left to
    // receive it.
    nueva.Descargar();
    model::modelo().TipoEstructura = 5;
    Dialogo nueva5("NUEVA5", {"CX", "CZ"});
    ClicEnNudo(3);   // X = 10, Z = 0
    // The second box is written last and its text ends in a carriage return, which the first one
    // does not get.
    EXPECT_EQ(nueva5.cambios, (Cambios{{"CX", "10.000"}, {"CZ", "0.000\r"}}));
}

TEST_F(Entrega3, CopiaDeCondicionesDeContorno) {
    Dialogo d("PANELC", {"NudoDestino"}, {"Label1"});
    for (int orden : {2, 3}) {
        SCOPED_TRACE(orden);
        Comando(6, orden);
        shell::estado().ElementoModelo = 0;
        // Starts at 1 to tell the two orders apart: the window copy, 3, sets it back to 0 and the
        // single copy, 2, leaves it.
        shell::estado().ClicsPendientes = 1;
        // After the first pass the label already shows " 2". Emptying it makes the second write a
        // change again, and the record of the emptying is cleared next.
        dynamic_cast<platform::Etiqueta&>(*d.BuscarControl("Label1", -1)).PonerTitulo("");
        d.cambios.clear();
        const int pitidos = guion.Pitidos();
        ClicEnVacio();
        EXPECT_EQ(guion.Pitidos(), pitidos + 1);
        ClicEnNudo(2);
        EXPECT_EQ(shell::estado().ElementoModelo, 2);
        EXPECT_EQ(LineaEstado(), "Copiar Cond.Contorno: El nudo Modelo es el 2.Seleccione nudo a Copiar");
        EXPECT_EQ(d.cambios, (Cambios{{"Label1", " 2"}}));
        EXPECT_EQ(shell::estado().ClicsPendientes, orden == 3 ? 0 : 1);
    }
    // One target: the picked node goes to the target box.
    Comando(6, 2);
    d.cambios.clear();
    // Node 2 is still the model from the loop above, so this pick counts as a target.
    ClicEnNudo(3);
    EXPECT_EQ(d.cambios, (Cambios{{"NudoDestino", " 3"}}));
}

TEST_F(Entrega3, ActivarYDesactivarBarraPasanLaBarraElegida) {
    // The flag tells which of the two hooks was called, so a single list also checks their order.
    std::vector<std::pair<bool, int>> llamadas;
    views::ganchosEntrega().ActivarBarra = [&](int b) { llamadas.emplace_back(true, b); };
    views::ganchosEntrega().DesactivarBarra = [&](int b) { llamadas.emplace_back(false, b); };
    Comando(3, 2);
    ClicEnBarra(3);
    Comando(3, 3);
    ClicEnBarra(5);
    EXPECT_EQ(llamadas, (std::vector<std::pair<bool, int>>{{true, 3}, {false, 5}}));
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

TEST_F(Entrega3, BarraAdicionalTomaSusDosNudos) {
    Dialogo d("badic", {"Text1", "Text2"});
    Comando(3, 1);
    ClicEnVacio();   // no node yet: nothing
    EXPECT_TRUE(d.cambios.empty());
    ClicEnNudo(2);
    EXPECT_EQ(d.cambios, (Cambios{{"Text1", " 2"}}));
    // The first node starts a band in inverting mode that follows the pointer to the second node,
    // and the second pick puts mode 13 back.
    EXPECT_EQ(Lienzo().ModoDibujo(), 7);
    EXPECT_EQ(shell::estado().MensajeRecordado, 61);
    ClicEnNudo(3);
    EXPECT_EQ(d.cambios, (Cambios{{"Text1", " 2"}, {"Text2", " 3"}}));
    EXPECT_EQ(Lienzo().ModoDibujo(), 13);
}

TEST_F(Entrega3, MoverNudoTomaElNudoYLuegoElPunto) {
    // This dialog needs control arrays, which Dialogo does not offer. Members are built before the
    // constructor body runs, so Cargar finds all the boxes in place.
    struct DialogoInclina : platform::Forma {
        DialogoInclina() : Forma("Inclina") { Cargar(); }
        ~DialogoInclina() override { Descargar(); }
        platform::CajaTexto Nudo{*this, "Nudo"};
        platform::Matriz<platform::CajaTexto, 2> X{*this, "X"}, Y{*this, "Y"}, Z{*this, "Z"};
    } d;
    Comando(3, 4);
    ClicEnNudo(8);   // level 1 over node 2: the pick gives the lowest, 2
    EXPECT_EQ(d.Nudo.Texto(), " 2");
    // The first click only names the node. The boxes of index 1 wait for the destination, which
    // the second click gives.
    EXPECT_EQ(d.X[1].Texto(), "");
    ClicEnNudo(6);   // (10, 4)
    EXPECT_EQ(d.Nudo.Texto(), " 2");
    EXPECT_EQ(d.X[1].Texto(), "10.00");
    EXPECT_EQ(d.Z[1].Texto(), "4.00");
    EXPECT_EQ(d.Y[1].Texto(), "0.00");   // the height of the node being moved
    EXPECT_EQ(d.Y[1].InicioSeleccion(), 0);
    // The four characters of "0.00" are selected, so typing a height replaces the proposed one.
    EXPECT_EQ(d.Y[1].LongitudSeleccion(), 4);
    // In storey mode the height is left alone.
    d.Y[1].PonerTexto("");
    shell::estado().EstadoPrograma(7) = 1;
    // The node box stays filled, so a further click is taken as a new destination for the same
    // node.
    ClicEnNudo(5);
    EXPECT_EQ(d.X[1].Texto(), "5.00");
    EXPECT_EQ(d.Y[1].Texto(), "");
}

TEST_F(Entrega3, RepeticionDeBarrasTomaElVectorEntreDosNudos) {
    struct DialogoGenerar : platform::Forma {
        DialogoGenerar() : Forma("generar") { Cargar(); }
        ~DialogoGenerar() override { Descargar(); }
        platform::CajaTexto BARR{*this, "BARR"}, vx{*this, "vx"}, VY{*this, "VY"}, VZ{*this, "VZ"};
        platform::CasillaVerificacion NUPA{*this, "NUPA"};
    } d;
    Comando(3, 9);
    ClicEnBarra(4);
    // Here the bar number is written without the leading blank that other boxes receive.
    EXPECT_EQ(d.BARR.Texto(), "4");
    // Without "NUPA" the further clicks choose no vector.
    ClicEnNudo(1);
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 0);
    d.NUPA.PonerValor(1);
    ClicEnNudo(1);
    // The first node is kept in the state between clicks; 0 means that no vector has been started.
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 1);
    EXPECT_EQ(LineaEstado(), "Vec Gen N.Ini= 1");
    ClicEnNudo(6);
    EXPECT_EQ(LineaEstado(), "Vec Gen N.Fin= 6");
    // The vector is the end node minus the start node: (10, 4) minus (0, 0) gives 10 in X and 4 in
    // Z. Both nodes have the same height, so Y is 0.
    EXPECT_EQ(d.vx.Texto(), " 10");
    EXPECT_EQ(d.VY.Texto(), " 0");
    EXPECT_EQ(d.VZ.Texto(), " 4");
    // Both ends return to 0, so the next pick starts a new vector and does not continue this one.
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 0);
    EXPECT_EQ(views::estadoEntrega().NudoFinVector, 0);
}

// The joist-zone tool in its three stages: reference point, reference bar,
// then zones.
TEST_F(Entrega3, ZonasDeViguetasPorEtapas) {
    Dialogo d("TrazelForm", {"PREF", "PPX", "PPY", "BarraRef", "Zona", "Separacion", "Angulo"});
    Comando(3, 6);
    ClicEnNudo(3);   // (10, 0)
    // "PREF" is written after the two coordinates, so a dialog that reacts to it already has the
    // whole point.
    EXPECT_EQ(d.cambios, (Cambios{{"PPX", " 10"}, {"PPY", " 0"}, {"PREF", "1"}}));
    d.cambios.clear();
    ClicEnBarra(2);
    EXPECT_EQ(d.cambios, (Cambios{{"BarraRef", " 2"}}));
    d.cambios.clear();
    // The queued zone hook gives only a number, so the test itself supplies the point that goes
    // with the zone.
    views::estadoEntrega().PuntoZonaX = 2.3f;
    views::estadoEntrega().PuntoZonaZ = 1.5f;
    // The separation is kept in hundredths of what is shown: 60 becomes .6, and Str writes it
    // without a leading zero. The angle passes unchanged.
    shell::estado().ParametrosHerramienta(2) = 60;
    shell::estado().ParametrosHerramienta(3) = 90;
    zonas.push_back(7);
    ClicEnNudo(1);
    EXPECT_EQ(d.cambios, (Cambios{{"Zona", " 7"}, {"PPX", " 2.3"}, {"PPY", " 1.5"}, {"Separacion", " .6"},
                                  {"Angulo", " 90"}}));
    EXPECT_EQ(LineaEstado(), "Zona  7 sep. Actual= .6 Ang Actual= 90");
    // The first index is the coordinate, 1 for X and 2 for Z, and the second is the vertex.
    // Vertices 2 and 3 run from the zone point (2.3, 1.5) to (2.4, 1.4), a short stroke of 0.1
    // each way.
    const auto& t = views::estadoResaltado().PoligonalPlanta;
    EXPECT_FLOAT_EQ(t(1, 2), 2.3f);
    EXPECT_FLOAT_EQ(t(2, 2), 1.5f);
    EXPECT_FLOAT_EQ(t(1, 3), 2.4f);
    EXPECT_FLOAT_EQ(t(2, 3), 1.4f);
    d.cambios.clear();
    // The queue is empty, so the hook answers " 0". The zone box is emptied and the other boxes
    // are not touched.
    ClicEnNudo(1);   // no zone there
    EXPECT_EQ(d.cambios, (Cambios{{"Zona", ""}}));
}

// The load editors by family: the picked element, or "" for none.
TEST_F(Entrega3, EditoresDeCargasRecibenElElemento) {
    struct Caso {
        int familia;
        const char* forma;
        const char* caja;
        bool barra;
    };
    const Caso casos[] = {
        {4, "EditorCargasNudos", "Numero", false},
        {3, "EDITCATE", "Numero", true},
        {5, "EditorCargasBarras", "NumeroBarra", true},
    };
    Comando(7, 3);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.familia);
        Dialogo d(c.forma, {c.caja});
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(c.familia);
        c.barra ? ClicEnBarra(3) : ClicEnNudo(3);
        // An empty place clears the number box, so the editor does not go on showing the element
        // picked before.
        ClicEnVacio();
        EXPECT_EQ(d.cambios, (Cambios{{c.caja, " 3"}, {c.caja, ""}}));
    }
    for (int familia : {1, 2}) {
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(familia);
        ClicEnNudo(3);
        EXPECT_EQ(guion.Pitidos(), 0);
    }
}

TEST_F(Entrega3, EditorDeCargasDeZonasMarcaElRectanguloYLuegoTomaZonas) {
    Dialogo d("EditorCargasZonas", {"PREF", "Text1", "Text2", "Text3", "Text4", "NumeroZona"});
    Comando(7, 3);
    shell::comandos().FamiliaCargaActual = 6;
    ClicEnNudo(1);
    EXPECT_EQ(d.cambios, (Cambios{{"Text1", " 0"}, {"Text2", " 0"}}));
    EXPECT_EQ(shell::estado().MensajeRecordado, 26);
    // The state remembers that one corner is down, and the next click is therefore read as the
    // opposite corner.
    EXPECT_EQ(shell::estado().EstadoPrograma(62), 1);
    EXPECT_EQ(Lienzo().ModoDibujo(), 7);
    ClicEnNudo(3);   // (10, 0)
    EXPECT_EQ(d.cambios,
              (Cambios{{"Text1", " 0"}, {"Text2", " 0"}, {"Text3", " 10"}, {"Text4", " 0"}, {"PREF", "1"}}));
    EXPECT_EQ(shell::estado().ClicsPendientes, 0);
    EXPECT_EQ(Lienzo().ModoDibujo(), 13);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    d.cambios.clear();
    // With the rectangle complete the same command goes on to pick zones. One zone is queued for
    // two clicks: the first finds 4 and the second finds none, which clears the box.
    zonas.push_back(4);
    ClicEnNudo(1);
    ClicEnNudo(1);
    EXPECT_EQ(d.cambios, (Cambios{{"NumeroZona", " 4"}, {"NumeroZona", ""}}));
}

TEST_F(Entrega3, PilarYHuecosAnadenSuOrden) {
    struct DialogoPilar : platform::Forma {
        DialogoPilar() : Forma("PILAR") { Cargar(); }
        ~DialogoPilar() override { Descargar(); }
        platform::CajaTexto X{*this, "X"}, Z{*this, "Z"}, BORRA{*this, "BORRA"}, hueco{*this, "hueco"};
        platform::BotonOpcion EDITAR{*this, "EDITAR"};
    } d;
    Comando(3, 11);
    ClicEnNudo(5);
    EXPECT_EQ(d.X.Texto(), "5.00");
    EXPECT_EQ(d.Z.Texto(), "4.00");
    // While EDITAR is off, a click fills in the position and gives no order.
    EXPECT_EQ(d.BORRA.Texto(), "");
    d.EDITAR.PonerValor(true);
    ClicEnNudo(5);
    ClicEnNudo(5);
    // Each click with EDITAR on appends a "1", so two clicks at the same point leave "11" and both
    // are noticed as changes.
    EXPECT_EQ(d.BORRA.Texto(), "11");

    Comando(3, 14);
    ClicEnNudo(6);
    EXPECT_EQ(d.hueco.Texto(), "1");
    // The corner of the opening is left in the shared state, and the box only receives the signal
    // that it is there.
    EXPECT_NEAR(views::estadoEntrega().Puntos.X1, 10.0f, 0.05f);
    EXPECT_NEAR(views::estadoEntrega().Puntos.Z1, 4.0f, 0.05f);
    EXPECT_EQ(shell::estado().MensajeRecordado, 129);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

// A bar that is not active is refused by every row that needs an active bar.
TEST_F(Entrega3, BarraInactivaNoSeEntrega) {
    model::Modelo& m = model::modelo();
    // Storeys repeat every seven bars and share the same plan line. If one of the three stayed
    // active, the pick could take it in place of bar 1.
    for (int b : {1, 8, 15}) m.BarraActiva(b) = 0;   // the three storeys' bar over the same line
    std::vector<std::pair<double, int>> copias;
    views::ganchosEntrega().CopiarPropiedadesBarra = [&](double o, int d) { copias.emplace_back(o, d); };
    struct Caso {
        int grupo, operacion;
        const char* forma;
        const char* caja;
    };
    const Caso casos[] = {
        {4, 1, "EditorBarras", "NumeroBarra"}, {3, 16, "VOLO", "Text1"}, {4, 11, "EDIVIPI", "Text1"},
        {4, 12, "EDIVIPI", "COPIA"},           {10, 21, "BETA", "Text1"}, {3, 10, "INTER", "BARR"},
        {4, 4, "EditorBarras", "NumeroBarra"}, {4, 7, "EditorBarras", "NumeroBarra"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.grupo) + "," + std::to_string(c.operacion));
        Dialogo d(c.forma, {c.caja});
        Comando(c.grupo, c.operacion);
        shell::estado().ElementoModelo = 0;
        ClicEnBarra(1);
        EXPECT_TRUE(d.cambios.empty());
        // The two copy rows choose their model with this click, so for them the refusal shows here
        // and not in the dialog.
        EXPECT_EQ(shell::estado().ElementoModelo, 0);
    }
    EXPECT_TRUE(copias.empty());
}

// The right button, row by row.
TEST_F(Entrega3, BotonDerechoCancelaOVuelveAtras) {
    struct Caso {
        int grupo, operacion, clics;
        int mensaje;
        int clicsDespues;
        double modeloDespues;   // ElementoModelo starts at 9
    };
    // With a corner pending the right button of the window copies cancels just the window: 4,7
    // keeps origin 9. With none pending it drops the origin, 9 to 0. The row 3,2 has nothing to
    // cancel, so all its values stay as they were.
    const Caso casos[] = {
        {4, 4, 0, 44, 0, 0},   {3, 15, 1, 130, 0, 9}, {3, 15, 0, 0, 0, 9}, {4, 7, 0, 132, 0, 0},
        {4, 7, 1, 133, 0, 9},  {7, 7, 0, 135, 0, 0},  {7, 7, 1, 133, 0, 9}, {3, 5, 1, 25, 0, 9},
        {7, 6, 0, 81, 0, 0},   {7, 6, 1, 81, 1, 0},   {3, 2, 1, 0, 1, 9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.grupo) + "," + std::to_string(c.operacion) + " clics " +
                     std::to_string(c.clics));
        shell::Estado& e = shell::estado();
        Comando(c.grupo, c.operacion);
        e.ClicsPendientes = static_cast<int16_t>(c.clics);
        e.ElementoModelo = 9;
        e.MensajeRecordado = 0;
        // The pen is set as if a band were being drawn, so that giving it back can be told from
        // leaving it alone.
        Lienzo().PonerModoDibujo(7);
        Lienzo().PonerEstiloDibujo(2);
        ClicEnNudo(1, 2);
        EXPECT_EQ(e.MensajeRecordado, c.mensaje);
        EXPECT_EQ(e.ClicsPendientes, c.clicsDespues);
        EXPECT_EQ(e.ElementoModelo, c.modeloDespues);
        // Cancelling goes back a step inside the command and does not leave it.
        EXPECT_EQ(e.Grupo(), c.grupo);
        EXPECT_EQ(e.Operacion(), c.operacion);
        // A cancelled band gives the pen back.
        const bool banda = c.clics == 1 && c.mensaje != 0 && c.mensaje != 81;
        EXPECT_EQ(Lienzo().ModoDibujo(), banda ? 13 : 7);
    }
    Comando(7, 5);
    ClicEnNudo(1, 2);
    // For this order the right button raises the abort flag.
    EXPECT_EQ(shell::estado().AbortarProceso, 1);
}

TEST_F(Entrega3, BotonDerechoVaciaElDialogoDeMoverNudo) {
    struct DialogoInclina : platform::Forma {
        DialogoInclina() : Forma("Inclina") { Cargar(); }
        ~DialogoInclina() override { Descargar(); }
        platform::CajaTexto Nudo{*this, "Nudo"};
        platform::Matriz<platform::CajaTexto, 2> X{*this, "X"}, Y{*this, "Y"}, Z{*this, "Z"};
    } d;
    d.Nudo.PonerTexto(" 4");
    // Both columns of the three arrays are filled, so a box that the right button forgets to empty
    // would show up below.
    for (auto* m : {&d.X, &d.Y, &d.Z})
        for (int i : {0, 1}) (*m)[i].PonerTexto("1.00");
    Comando(3, 4);
    ClicEnNudo(1, 2);
    EXPECT_EQ(d.Nudo.Texto(), "");
    for (auto* m : {&d.X, &d.Y, &d.Z})
        for (int i : {0, 1}) EXPECT_EQ((*m)[i].Texto(), "") << m->Nombre() << i;
    EXPECT_EQ(shell::estado().MensajeRecordado, 34);
}

}  // namespace
