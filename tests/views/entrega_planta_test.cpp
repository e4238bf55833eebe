// The plan's clicks handed to the tool dialogs, through stand-in dialogs that
// carry only the boxes the hand-over writes.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/controles.h"
#include "platform/controles_base.h"
#include "prueba_axo.h"
#include "shell/comandos.h"
#include "shell/editor_barras.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"
#include "views/entrega_planta.h"
#include "views/resaltado.h"

namespace {

using prueba::Cambios;
using prueba::DialogoFalso;

// Fixture for clicks in the plan. A test names the command with Comando, opens a DialogoFalso
// under the form name that the command writes to, clicks, and then reads the dialog's log and the
// program state. Command, hand-over and highlight state are global, so they are put back to their
// initial values before each test.
class EntregaPlanta : public prueba::PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        shell::comandos() = shell::EstadoComandos{};
        views::estadoEntrega() = views::EstadoEntrega{};
        views::estadoResaltado() = views::EstadoResaltado{};
        // Runs before the two hook sets are emptied below, so whatever the hooks hold by then is
        // dropped with them. The zone hook has to be set after that emptying, or it would be lost
        // too.
        views::InstalarEntregaPlanta();
        views::ganchosEntrega() = views::GanchosEntrega{};   // no hook left by an earlier test
        shell::ganchosEditorBarras() = shell::GanchosEditorBarras{};
        // The zone engine stands in with the zones queued by the test.
        views::ganchosEntrega().ZonaEnPunto = [this] {
            // Str keeps a leading blank in the sign's place, as in Basic: a queued 7 arrives as "
            // 7". An empty queue answers " 0", in the same format, and this stands for no zone
            // under the click.
            shell::estado().ElementoElegido = zonas.empty() ? " 0" : platform::Str(zonas.front());
            if (!zonas.empty()) zonas.pop_front();
        };
        Cargar();
    }
    // Many tests set hooks that capture their own local variables by reference. Those locals are
    // gone once the test body ends, so the hooks must be emptied before anything can call them
    // again, the base teardown included.
    void TearDown() override {
        views::ganchosEntrega() = views::GanchosEntrega{};   // the hooks hold this fixture
        shell::ganchosEditorBarras() = shell::GanchosEditorBarras{};
        PruebaPlanta::TearDown();
    }
    // The command is a group and an operation, both narrowed to 16 signed bits. The group may be
    // negative: the tests for moving the background and for a new structure use -1.
    static void Comando(int g, int o) {
        shell::estado().FijarComando(static_cast<int16_t>(g), static_cast<int16_t>(o));
    }
    // A click at a node's or a bar's midpoint plan position, or where nothing is.
    void ClicEnNudo(int nudo, int boton = 1) {
        // Button 1 is the left one, which picks and writes; button 2 is the right one, which
        // cancels or steps back. The plan position drops the height, so nodes above one another
        // share it, and a click there can mean several nodes.
        const views::PuntoPlanta p = PuntoDe(nudo);
        views::EntregarClicPlanta(boton, 0, p.x, p.y);
    }
    // Both end nodes are read from the model at the time of the click, so the bar must still have
    // them: a bar whose ends were set to 0 cannot be clicked this way. Beams of different storeys
    // over one line share this midpoint, as 1, 8 and 15 do.
    void ClicEnBarra(int barra) {
        const model::Modelo& m = model::modelo();
        const views::PuntoPlanta a = PuntoDe(m.NudoInicial(barra)), b = PuntoDe(m.NudoFinal(barra));
        views::EntregarClicPlanta(1, 0, (a.x + b.x) / 2, (a.y + b.y) / 2);
    }
    // A fixed screen position that has to stay clear of the nodes and beams of the loaded grid. A
    // change of grid or scale in the base fixture can put an element under it, and the tests that
    // expect a refusal would then fail.
    static void ClicEnVacio() { views::EntregarClicPlanta(1, 0, 630, 195); }
    static std::string LineaEstado() { return shell::kalo().Label1.Titulo(); }

    // Answers for the coming zone picks, first in, first out. A pick takes one entry wherever the
    // click falls, so a test queues a zone just before the click that should find it.
    std::deque<int> zonas;
};

// Every dialog of the table whose subsystem is built is the program's own
// form, and each box a row writes is on it, a text box (or the label the
// row says); so a box renamed on a real dialog cannot leave its picks
// writing nowhere.
TEST(TablaEntrega, LosDialogosConstruidosTienenLasCajasDeLaTabla) {
    // Sets, because one dialog can appear in several rows: EDIVIPI is written by both 4,11 and
    // 4,12. A name collected twice counts once in the comparison at the end.
    std::set<std::string> construidos, pendientes;
    for (const views::FilaEntrega& f : views::TablaEntrega())
        for (const views::DialogoEntrega& d : f.dialogos) {
            SCOPED_TRACE(std::to_string(f.grupo) + "," + std::to_string(f.operacion) + " " + d.nombre);
            // An empty function marks a dialog with no form of its own yet. Its boxes cannot be
            // checked, so just the name is kept for the search through the program's forms below.
            if (!d.real) {
                pendientes.insert(d.nombre);
                continue;
            }
            platform::Forma& forma = d.real();
            EXPECT_EQ(forma.Nombre(), d.nombre);
            construidos.insert(d.nombre);
            for (const views::CajaEntrega& c : d.cajas) {
                SCOPED_TRACE(c.nombre + "(" + std::to_string(c.indice) + ")");
                // The lookup takes name and index together, since a control array has several
                // boxes with one name. A missing box ends the whole test here, so the trace names
                // the first one missing and later rows go unchecked.
                platform::Control* k = forma.BuscarControl(c.nombre, c.indice);
                ASSERT_NE(k, nullptr);
                // A dynamic_cast to the wrong control type gives null, so this checks the kind of
                // control and not just its presence. The else belongs to the test of etiqueta,
                // because the gtest macro closes its own inner if.
                if (c.etiqueta) EXPECT_NE(dynamic_cast<platform::Etiqueta*>(k), nullptr);
                else EXPECT_NE(dynamic_cast<platform::CajaTexto*>(k), nullptr);
            }
        }
    // The comparison is exact in both directions. Giving a form to another dialog of the table
    // makes this fail until the name is added here, and so does a listed dialog that loses its
    // form.
    EXPECT_EQ(construidos, (std::set<std::string>{"BETA", "EDIVIPI", "EditorBarras"}));
    // A dialog the table still takes for unbuilt must not be among the
    // program's forms: once built, its row gives its form.
    for (const platform::Forma* f : platform::TodasLasFormas())
        EXPECT_EQ(pendientes.count(f->Nombre()), 0u) << f->Nombre();
}

// A subsystem adds its rows from its installer; a row for one load family
// goes before the command's row for any family, and a row of the same
// command and family replaces the old one. A dialog once built gives its
// form to every row that writes it.
TEST_F(EntregaPlanta, UnaFilaRegistradaTomaElClic) {
    // A command no menu sets, so that the rows left behind take no click.
    views::FilaEntrega f{99, 1, 0, "Orden de prueba", views::Eleccion::Nudo,
                         {{"PRUEBA", {{"Nudo"}}, {}}}, {}, {}};
    // Texto formats the number as the row's own text setting says, and Poner writes it to the
    // named box. That is why the same function gives " 3" with the first setting and "2" once the
    // row is changed to SinSigno.
    f.planta.izquierdo = [](views::ClicEntrega& c) { c.Poner("Nudo", c.Texto(c.Nudo())); };
    views::RegistrarEntrega(f);
    DialogoFalso d("PRUEBA", {"Nudo"});
    Comando(99, 1);
    ClicEnNudo(3);
    EXPECT_EQ(d.De("Nudo"), std::vector<std::string>{" 3"});
    f.planta.texto = views::TextoEntrega::SinSigno;
    // Same group, operation and family as before, so this must replace the row and not add a
    // second one. The ASSERT on Posiciones(0) below proves it by finding exactly one.
    views::RegistrarEntrega(f);
    ClicEnNudo(2);
    EXPECT_EQ(d.De("Nudo"), (std::vector<std::string>{" 3", "2"}));
    // Returns the indexes of the matching rows, so that one helper serves both checks: the size
    // shows whether a row was replaced or doubled, and the index shows which row comes first. The
    // table is asked for again on each call, because registering a row may move its contents.
    auto Posiciones = [](int familia) {
        std::vector<size_t> r;
        const auto& t = views::TablaEntrega();
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i].grupo == 99 && t[i].operacion == 1 && t[i].familia == familia) r.push_back(i);
        return r;
    };
    ASSERT_EQ(Posiciones(0).size(), 1u);
    views::FilaEntrega nudos = f;
    // Family 0 is the row for any family, and 4 makes this copy a row for one family of the same
    // command. Both now fit a click made while family 4 is current, so their order decides which
    // is used.
    nudos.familia = 4;
    nudos.planta.izquierdo = [](views::ClicEntrega& c) { c.Poner("Nudo", "familia 4"); };
    views::RegistrarEntrega(nudos);
    ASSERT_EQ(Posiciones(4).size(), 1u);
    // If the general row came first it would also match family 4, and the special row would not be
    // reached. The click below confirms the order by its text, "familia 4".
    EXPECT_LT(Posiciones(4)[0], Posiciones(0)[0]);
    shell::comandos().FamiliaCargaActual = 4;
    ClicEnNudo(2);
    EXPECT_EQ(d.De("Nudo").back(), "familia 4");
    // No row was registered here for family 5, so the last click of the test falls back to the row
    // for any family. With 4 still current it would go to the other row and write to "Nudo"
    // without an error.
    shell::comandos().FamiliaCargaActual = 5;
    // Its dialog built, every row that writes it gives its form.
    views::RegistrarDialogoEntrega("PRUEBA", [&d]() -> platform::Forma& { return d; });
    // Addresses are compared: the rows of both families must return this very dialog, not an equal
    // one, after a single registration by name.
    for (int familia : {0, 4}) EXPECT_EQ(&views::TablaEntrega()[Posiciones(familia)[0]].dialogos[0].real(), &d);
    // An empty function takes the form away again. The table outlives this test while d is a
    // local, so a function left in the rows would return a reference to a destroyed dialog.
    views::RegistrarDialogoEntrega("PRUEBA", {});
    EXPECT_FALSE(views::TablaEntrega()[Posiciones(0)[0]].dialogos[0].real);
    // A box the row does not list is refused, not written.
    f.planta.izquierdo = [](views::ClicEntrega& c) { c.Poner("Otra", "1"); };
    views::RegistrarEntrega(f);
    EXPECT_THROW(ClicEnNudo(2), platform::ErrorBasic);
}

// With every storey shown the beams of the three storeys overlap in the
// plan: the pick gives the lowest bar and lists the others after it.
TEST_F(EntregaPlanta, CadaOrdenEscribeSuCajaConSuTexto) {
    // One click per case. The text compared is the last one written to the box, because some
    // commands write the same box twice for a single click.
    struct Caso {
        int grupo, operacion;
        const char* forma;
        const char* caja;
        bool barra;   // click a bar's midpoint, else a node
        int elemento;
        const char* esperado;
    };
    // The storeys' beams are numbered 7 apart, so a click over beam 1 also lies over 8 and 15 and
    // the list reads " 1- 8- 15"; over 5 it reads " 5- 12- 19". The blanks are those that Str puts
    // before each number. Rows that expect "3" or "4" take the number without the blank, and
    // coordinates come with two decimals.
    const Caso casos[] = {
        {4, 1, "EditorBarras", "NumeroBarra", true, 1, " 1"},
        {3, 16, "VOLO", "Text1", true, 2, " 2"},
        {4, 11, "EDIVIPI", "Text1", true, 1, " 1- 8- 15"},
        {3, 10, "INTER", "BARR", true, 5, " 5- 12- 19"},
        {10, 21, "BETA", "Text1", true, 1, " 1- 8- 15"},
        {4, 12, "EDIVIPI", "COPIA", true, 3, "3"},
        {10, 22, "BETA", "COPIA", true, 3, "3"},
        {3, 12, "PILAR", "BORRA", false, 2, " 2"},
        {3, 11, "PILAR", "X", false, 3, "10.00"},
        {3, 11, "PILAR", "Z", false, 6, "4.00"},
        {3, 9, "generar", "BARR", true, 4, "4"},
        {3, 6, "TrazelForm", "PPX", false, 3, " 10"},
        {6, 1, "PANELC", "nudori", false, 2, " 2\r"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + "." + c.caja);
        // The names after the case's own box are there because some commands write more than the
        // box checked: 3,6 fills PPY and PREF along with PPX. The dialog is closed at the end of
        // each round, so the next case can open one under the same name.
        DialogoFalso d(c.forma, {c.caja, "COPIA", "BORRA", "X", "Z", "PREF", "PPY"});
        Comando(c.grupo, c.operacion);
        c.barra ? ClicEnBarra(c.elemento) : ClicEnNudo(c.elemento);
        ASSERT_FALSE(d.De(c.caja).empty());
        EXPECT_EQ(d.De(c.caja).back(), c.esperado);
    }
}

TEST_F(EntregaPlanta, ContornoRecibeElNudoDosVecesYRechazaElVacio) {
    DialogoFalso d("PANELC", {"nudori"});
    Comando(6, 1);
    ClicEnNudo(2);
    // One click writes the box twice, first the number and then the number with a carriage return.
    // Both the order and the repetition are checked, so writing just the final text would fail.
    EXPECT_EQ(d.De("nudori"), (std::vector<std::string>{" 2", " 2\r"}));
    views::EntregarClicPlanta(1, 0, 630, 195);   // empty space
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(d.De("nudori").size(), 2u);
}

TEST_F(EntregaPlanta, InsertarVigaRechazaLoQueNoEsVigaYUneDosVigas) {
    Comando(3, 5);
    int b1 = 0, b2 = 0;
    // Stands in for the insertion itself and keeps the two bars. They are handed over in the order
    // clicked, so b1 must be the first bar and b2 the second.
    views::ganchosEntrega().InsertarVigaEntreBarras = [&](int a, int b, float, float, float, float) { b1 = a, b2 = b; };
    // A click where no beam of the grid is: refused, and it does not count.
    views::EntregarClicPlanta(1, 0, 630, 195);
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(shell::estado().ClicsPendientes, 0);
    shell::estado().EstadoPrograma(105) = 2;
    // The first beam raises the pending count to 1 and the second brings it back to 0 and calls
    // the hook. The count is what tells the two clicks apart, so a refused click must leave it
    // alone.
    ClicEnBarra(1);
    EXPECT_EQ(shell::estado().ClicsPendientes, 1);
    ClicEnBarra(5);
    EXPECT_EQ(shell::estado().ClicsPendientes, 0);
    EXPECT_EQ(b1, 1);
    EXPECT_EQ(b2, 5);
    // The flag uses Basic's value for true, -1, and not 1.
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

TEST_F(EntregaPlanta, DialogoNoCargadoNoRecibeNada) {
    DialogoFalso d("EditorBarras", {"NumeroBarra"});
    d.Descargar();
    Comando(4, 1);
    ClicEnBarra(1);
    // In Basic, touching a control of an unloaded form loads the form. The hand-over must
    // therefore look whether the dialog is loaded before it writes, and the dialog must still be
    // unloaded after the click.
    EXPECT_FALSE(d.Cargada());
    EXPECT_TRUE(d.cambios.empty());
}

TEST_F(EntregaPlanta, CopiaDeBarraEligeModeloYLuegoCopiaHastaElBotonDerecho) {
    std::vector<std::pair<double, int>> copias;
    // The hook gets the origin as a number and the target as text. Val reads the text back,
    // leading blank included, so " 3" is kept as 3 and can be compared.
    shell::ganchosEditorBarras().CopiarPropiedadesBarra = [&](int16_t o, const std::string& d) {
        copias.emplace_back(o, static_cast<int>(platform::Val(d)));
    };
    Comando(4, 4);
    ClicEnBarra(2);
    // ElementoModelo holds the origin, and 0 means none chosen. With 0 the click chooses the
    // origin and copies nothing. From then on a click is a target, so bars 2, 3 and 4 give the
    // copies (2,3) and (2,4).
    EXPECT_EQ(shell::estado().ElementoModelo, 2);
    EXPECT_TRUE(copias.empty());
    ClicEnBarra(3);
    ClicEnBarra(4);
    EXPECT_EQ(copias, (std::vector<std::pair<double, int>>{{2, 3}, {2, 4}}));
    ClicEnNudo(1, 2);
    EXPECT_EQ(shell::estado().ElementoModelo, 0);
}

TEST_F(EntregaPlanta, BotonDerechoVuelveAlPasoAnterior) {
    Comando(4, 12);
    ClicEnNudo(1, 2);
    // The copy step of a command is the operation after its main one, and the right button goes
    // back by changing the current operation: 4,12 becomes 4,11 and 10,22 becomes 10,21.
    EXPECT_EQ(shell::estado().Operacion(), 11);
    Comando(10, 22);
    ClicEnNudo(1, 2);
    EXPECT_EQ(shell::estado().Operacion(), 21);
}

TEST_F(EntregaPlanta, MoverFondoAcumulaElDesplazamiento) {
    Comando(-1, 2);
    ClicEnNudo(3);
    ClicEnNudo(3);
    // Node 3 lies at (10, 0) and was clicked twice, so the sum is 10 + 10 = 20; a displacement
    // that was replaced and not added would stay at 10. The tolerance allows for the trip from
    // model coordinates to a plan position and back.
    EXPECT_NEAR(shell::estado().XVE(61), 20.0f, 0.05f);
    EXPECT_NEAR(shell::estado().YVE(61), 0.0f, 0.05f);
}

TEST_F(EntregaPlanta, InsertarVigaRechazaUnPilar) {
    // At a node where beams meet the pick prefers a beam: take away the two
    // beams of every storey at the corner (10, 4), leaving its pillars alone.
    model::Modelo& m = model::modelo();
    // The products give beams 4 and 7 for the first storey, 11 and 14 for the second, 18 and 21
    // for the third. With both ends at 0 they no longer reach the corner.
    for (int s = 1; s <= 3; ++s)
        for (int b : {s * 7 - 3, s * 7}) m.NudoInicial(b) = m.NudoFinal(b) = 0;
    Comando(3, 5);
    int llamadas = 0;
    views::ganchosEntrega().InsertarVigaEntreBarras = [&](int, int, float, float, float, float) { ++llamadas; };
    const views::PuntoPlanta p = PuntoDe(6);
    views::EntregarClicPlanta(1, 0, p.x, p.y);
    const int elegido = static_cast<int>(platform::Val(shell::estado().ElementoElegido));
    // Proves first that the pick did find a pillar. Pillars are numbered from 22, one per node of
    // the plan, so the sixth node has 27. Without this check the refusal below could come from an
    // empty pick and the test would still pass.
    ASSERT_EQ(elegido, 27) << shell::estado().ElementoElegido;   // the first storey's corner pillar
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(shell::estado().MensajeRecordado, 10);
    EXPECT_EQ(shell::estado().ClicsPendientes, 0);
    EXPECT_EQ(llamadas, 0);
}

TEST_F(EntregaPlanta, NudoNuevoEscribeElPuntoEnLasCajasDeIndiceCero) {
    // The last list names control arrays: X, Z and Y exist here with index 0 and with index 1. The
    // log names such a box with its index, as in "X(0)".
    DialogoFalso d("NUDONUE", {}, {}, {"X", "Z", "Y"});
    Comando(3, 8);
    const views::PuntoPlanta p = PuntoDe(6);   // (10, 4)
    views::EntregarClicPlanta(1, 0, p.x, p.y);
    // Inside this test the name hides the type Cambios. It builds the log's name for a box of an
    // array, so ("X", 0) looks for "X(0)".
    auto Cambios = [&](const char* caja, int i) { return d.De(std::string(caja) + "(" + std::to_string(i) + ")"); };
    using V = std::vector<std::string>;
    EXPECT_EQ(Cambios("X", 0), V{"10.00"});
    EXPECT_EQ(Cambios("Z", 0), V{"4.00"});
    // The click found a point at ground level, but the height proposed is that of the model's last
    // node, 9, and not the height of what was clicked.
    EXPECT_EQ(Cambios("Y", 0), V{"9.00"});   // the height of the last node
    for (const char* c : {"X", "Z", "Y"}) EXPECT_TRUE(Cambios(c, 1).empty()) << c;
}

// Every window row: the first corner starts the dotted invert band and
// writes nothing; the second leaves the window in XVE/YVE(22) and (21),
// restores the pen and hands the order over.
TEST_F(EntregaPlanta, SeleccionDeVentanaEntregaLaOrdenEnElSegundoVertice) {
    // The state left by one case would change the next, so each case sets its own origin, pending
    // clicks, family and modified flag before its two clicks.
    struct Caso {
        int grupo, operacion, familia;
        double modelo;   // ElementoModelo before the clicks
        const char* forma;
        std::vector<std::string> cajas;
        const char* inicial;   // text of the last box before the clicks
        int mensaje;           // message of the second corner (0: a status text)
        Cambios esperado;
    };
    // The initial text shows which boxes are added to and not replaced: MOV and Destino start with
    // "1" and end with "11". A copy of loads writes the origin first, with Str's blank, and then
    // its order "1" in the target box. Just the zone copy expects no message number.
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
        DialogoFalso d(c.forma, c.cajas);
        // Sets the starting text without leaving an entry in the log, which must still be empty
        // after the first corner.
        d.Poner(c.cajas.back(), c.inicial);
        Comando(c.grupo, c.operacion);
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(c.familia);
        shell::Estado& e = shell::estado();
        e.ElementoModelo = c.modelo;
        e.ClicsPendientes = 0;
        model::modelo().EstructuraModificada = 0;
        platform::Superficie& lienzo = Lienzo();

        ClicEnNudo(1);   // (0, 0)
        EXPECT_EQ(e.ClicsPendientes, 1);
        EXPECT_TRUE(d.cambios.empty());
        // These are Basic's drawing constants: mode 7 inverts what is under the pen, so drawing a
        // band again erases it, and style 2 is dotted. The values 13 and 0 expected after the
        // second corner are the plain solid pen.
        EXPECT_EQ(lienzo.ModoDibujo(), 7);
        EXPECT_EQ(lienzo.EstiloDibujo(), 2);

        ClicEnNudo(6);   // (10, 4)
        EXPECT_EQ(e.ClicsPendientes, 0);
        EXPECT_EQ(d.cambios, c.esperado);
        EXPECT_EQ(lienzo.ModoDibujo(), 13);
        EXPECT_EQ(lienzo.EstiloDibujo(), 0);
        EXPECT_NEAR(e.XVE(22), 0.0f, 0.05f);
        EXPECT_NEAR(e.YVE(22), 0.0f, 0.05f);
        EXPECT_NEAR(e.XVE(21), 10.0f, 0.05f);
        EXPECT_NEAR(e.YVE(21), 4.0f, 0.05f);
        // The origin is still there after the copy, so another window can be marked for the same
        // origin without choosing it again.
        EXPECT_EQ(e.ElementoModelo, c.modelo);
        if (c.mensaje) {
            EXPECT_EQ(e.MensajeRecordado, c.mensaje);
        }
        // Of group 3, commands 13 and 15 change the structure and 17 does not, although all three
        // write a box. Group 6 changes it as well, and the load copies of group 7 leave the flag
        // at 0.
        const bool modifica = c.grupo == 3 && c.operacion != 17;
        EXPECT_EQ(model::modelo().EstructuraModificada, modifica || c.grupo == 6 ? -1 : 0);
    }
}

TEST_F(EntregaPlanta, CopiaGrupoDeBarrasEligeModeloYCopiaSobreLaVentana) {
    std::vector<std::pair<double, int>> copias;
    shell::ganchosEditorBarras().CopiarPropiedadesBarra = [&](int16_t o, const std::string& d) {
        // Val, as in Basic, stops at the first character that cannot belong to the number. If the
        // target came as a list of bars, the entry would hold just the first of them.
        copias.emplace_back(o, static_cast<int>(platform::Val(d)));
    };
    Comando(4, 7);
    // ElementoModelo is still 0, so the click is read as the choice of the origin bar and not as a
    // corner. The window starts only after a bar has been chosen, which makes three clicks in all.
    ClicEnVacio();   // no bar: the model stays unchosen
    EXPECT_EQ(shell::estado().ElementoModelo, 0);
    ClicEnBarra(3);
    EXPECT_EQ(shell::estado().ElementoModelo, 3);
    // Status texts are compared character by character, spacing included. The text has no blank
    // after the full stop, so a tidied message would fail here.
    EXPECT_EQ(LineaEstado(),
              "Copiar barras: La barra de origen es la 3.Seleccione Primer Vertice de Ventana de destino.");
    ClicEnNudo(1);
    EXPECT_TRUE(copias.empty());
    EXPECT_EQ(shell::estado().MensajeRecordado, 134);
    ClicEnNudo(6);
    EXPECT_EQ(copias, (std::vector<std::pair<double, int>>{{3, 6}}));
}

// Load copy onto one element, by family: the first valid pick is the origin,
// each later one a target, the origin box always written before the target.
TEST_F(EntregaPlanta, CopiaDeCargasPorFamilia) {
    // Runs the same steps for the four load families that can be copied. The family alone decides
    // the dialog, the kind of element picked and the wording, since the command stays at 7,6.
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
    // The second status text has two blanks before the target for nodes and zones ("nudo  3") and
    // one for bars ("barra 3"). In the first case the blank that Str puts before the number
    // follows the blank of the text. The boxes take the number with that blank in all four
    // families.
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
        DialogoFalso d(c.forma, c.cajas);
        Comando(7, 6);
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(c.familia);
        shell::estado().ElementoModelo = 0;
        // The count of beeps runs on through the whole test, so each case compares with the count
        // at its own start.
        const int pitidos = guion.Pitidos();
        // For zones the place of the click does not matter: the queued number is what the pick
        // answers, and node 1 is just some valid position. For bars and nodes the position itself
        // decides what is found.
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
        // For zones nothing is queued yet, so the pick answers " 0" and is refused just like a
        // click on empty plan.
        EXPECT_EQ(guion.Pitidos(), pitidos + 1);
        EXPECT_EQ(shell::estado().ElementoModelo, 0);

        Clic(c.origen);
        EXPECT_EQ(shell::estado().ElementoModelo, c.origen);
        // Choosing the origin is kept in the state and shown in the status line, but not written
        // to the dialog. Both boxes are written together by the second click.
        EXPECT_TRUE(d.cambios.empty());
        EXPECT_EQ(LineaEstado(), c.estadoOrigen);
        Clic(c.destino);
        EXPECT_EQ(d.cambios, c.esperado);
        EXPECT_EQ(LineaEstado(), c.estadoCopia);
        EXPECT_EQ(shell::estado().ElementoModelo, c.origen);   // further targets keep the origin
        // The right button drops the origin.
        ClicEnNudo(1, 2);
        EXPECT_EQ(shell::estado().ElementoModelo, 0);
        // In the plan the four families share message 81. The 3-D windows use a different number
        // for each kind of element, as their own copy test shows.
        EXPECT_EQ(shell::estado().MensajeRecordado, 81);
    }
}

// Without its load editor loaded a copy click does nothing at all.
TEST_F(EntregaPlanta, CopiaDeCargasSinSuEditorNoHaceNada) {
    // The editor of another family is open on purpose: the hand-over must ask for the editor of
    // the current family and not settle for any load editor.
    DialogoFalso otro("EditorCargasBarras", {"Origen", "Destino"});
    shell::comandos().FamiliaCargaActual = 4;   // node loads: EditorCargasNudos is not loaded
    for (int orden : {6, 7}) {
        Comando(7, orden);
        ClicEnVacio();
        ClicEnNudo(2);
        EXPECT_EQ(shell::estado().ElementoModelo, 0) << orden;
    }
    // The empty clicks above would beep with the right editor open. No beep here shows that a
    // missing editor stops the click before the pick is judged.
    EXPECT_EQ(guion.Pitidos(), 0);
    EXPECT_TRUE(otro.cambios.empty());
}

TEST_F(EntregaPlanta, CopiaDeCargasDeFamiliasUnoYDosNoHaceNada) {
    // The editor is loaded here, so it is the family that stops the click. Choosing an origin is
    // what families 1 and 2 do not do: with an origin already set, family 1 does take a window, as
    // the window test above shows.
    DialogoFalso d("EditorCargasBarras", {"Origen", "Destino"});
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
TEST_F(EntregaPlanta, CopiaDeCargasAVentanaEligeElOrigen) {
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
    // Set once for all the cases: neither an empty click nor the choice of an origin changes the
    // current command.
    Comando(7, 7);
    for (const Caso& c : casos) {
        SCOPED_TRACE("familia " + std::to_string(c.familia));
        // Opened without boxes, because choosing the origin must write nothing. It still has to be
        // loaded, or the click would be ignored.
        DialogoFalso d(c.forma, {});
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
        // The click that chose the origin must not count as the first corner of the window. If it
        // did, the next click would close a window that the user never began.
        EXPECT_EQ(shell::estado().ClicsPendientes, 0);
        EXPECT_EQ(LineaEstado(), c.estado);
    }
}

TEST_F(EntregaPlanta, DialogosDeEstructuraNuevaRecibenElPuntoCalado) {
    bool definiendo = false;
    // The hook is read at the time of the click and captures the flag by reference, so the test
    // can switch the answer between clicks without setting the hook again.
    views::ganchosPlanta().DefiniendoGeometria = [&] { return definiendo; };
    DialogoFalso nueva("Nueva", {"CoordX", "CoordY", "Cambio"});
    nueva.Poner("Cambio", "4");
    Comando(-1, 1);
    ClicEnNudo(6);   // (10, 4), but no geometry is being defined
    EXPECT_TRUE(nueva.cambios.empty());

    definiendo = true;
    ClicEnNudo(6);
    // The coordinates have three decimals here, where the other dialogs take two. Cambio works as
    // a counter: its text "4" is read, one is added, and Str writes back " 5" with its blank.
    EXPECT_EQ(nueva.cambios, (Cambios{{"CoordX", "10.000"}, {"CoordY", "4.000"}, {"Cambio", " 5"}}));

    nueva.Descargar();
    // For type 5 the point goes to another dialog with its own boxes, and the text of the second
    // box ends in a carriage return. The first dialog is unloaded before this, so it cannot take
    // the click.
    model::modelo().TipoEstructura = 5;
    DialogoFalso nueva5("NUEVA5", {"CX", "CZ"});
    ClicEnNudo(3);   // X = 10, Z = 0
    EXPECT_EQ(nueva5.cambios, (Cambios{{"CX", "10.000"}, {"CZ", "0.000\r"}}));
}

TEST_F(EntregaPlanta, CopiaDeCondicionesDeContorno) {
    DialogoFalso d("PANELC", {"NudoDestino"}, {"Label1"});
    for (int orden : {2, 3}) {
        SCOPED_TRACE(orden);
        Comando(6, orden);
        shell::estado().ElementoModelo = 0;
        // A pending click left from before is simulated. Choosing the model node must put the
        // count back to 0 for the window order 3, so that the next click is a first corner. Order
        // 2 has no corners and leaves the 1 as it was.
        shell::estado().ClicsPendientes = 1;
        // Index -1 means a control that belongs to no array. The label is emptied so that both
        // rounds start alike, and the log is cleared after this and not before, so that the change
        // made by the test itself cannot remain in it.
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
    // Node 2 is still the model from the last round of the loop, so the click on node 3 is already
    // a target. The expected log has no new entry for Label1, which shows that the origin is not
    // chosen again.
    d.cambios.clear();
    ClicEnNudo(3);
    EXPECT_EQ(d.cambios, (Cambios{{"NudoDestino", " 3"}}));
}

TEST_F(EntregaPlanta, ActivarYDesactivarBarraPasanLaBarraElegida) {
    std::vector<std::pair<bool, int>> llamadas;
    // The two hooks write to one list with a mark of their own, so the final comparison shows
    // which was called, with which bar, and in which order.
    views::ganchosEntrega().ActivarBarra = [&](int b) { llamadas.emplace_back(true, b); };
    views::ganchosEntrega().DesactivarBarra = [&](int b) { llamadas.emplace_back(false, b); };
    Comando(3, 2);
    ClicEnBarra(3);
    Comando(3, 3);
    ClicEnBarra(5);
    EXPECT_EQ(llamadas, (std::vector<std::pair<bool, int>>{{true, 3}, {false, 5}}));
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

TEST_F(EntregaPlanta, BarraAdicionalTomaSusDosNudos) {
    DialogoFalso d("badic", {"Text1", "Text2"});
    Comando(3, 1);
    ClicEnVacio();   // no node yet: nothing
    EXPECT_TRUE(d.cambios.empty());
    ClicEnNudo(2);
    EXPECT_EQ(d.cambios, (Cambios{{"Text1", " 2"}}));
    // Between the two nodes the pen stays in invert mode, and the second node brings back mode 13.
    // The first box is not written again by the second click.
    EXPECT_EQ(Lienzo().ModoDibujo(), 7);
    EXPECT_EQ(shell::estado().MensajeRecordado, 61);
    ClicEnNudo(3);
    EXPECT_EQ(d.cambios, (Cambios{{"Text1", " 2"}, {"Text2", " 3"}}));
    EXPECT_EQ(Lienzo().ModoDibujo(), 13);
}

TEST_F(EntregaPlanta, MoverNudoTomaElNudoYLuegoElPunto) {
    DialogoFalso d("Inclina", {"Nudo"}, {}, {"X", "Y", "Z"});
    Comando(3, 4);
    ClicEnNudo(8);   // level 1 over node 2: the pick gives the lowest, 2
    EXPECT_EQ(d.Texto("Nudo"), " 2");
    // The first click takes the node and no coordinates. Whether "Nudo" is already filled is what
    // separates the two steps, so the next click gives the new position and leaves the node alone.
    EXPECT_EQ(d.Texto("X", 1), "");
    ClicEnNudo(6);   // (10, 4)
    EXPECT_EQ(d.Texto("Nudo"), " 2");
    EXPECT_EQ(d.Texto("X", 1), "10.00");
    EXPECT_EQ(d.Texto("Z", 1), "4.00");
    EXPECT_EQ(d.Texto("Y", 1), "0.00");   // the height of the node being moved
    // The selection covers the whole of "0.00", four characters from position 0, so a height typed
    // next replaces it.
    EXPECT_EQ(d.Caja("Y", 1).InicioSeleccion(), 0);
    EXPECT_EQ(d.Caja("Y", 1).LongitudSeleccion(), 4);
    // In storey mode the height is left alone.
    d.Caja("Y", 1).PonerTexto("");
    shell::estado().EstadoPrograma(7) = 1;
    // Node 5 is at (5, 4): X follows the new point while Y stays as the test emptied it a moment
    // ago. The emptying is what makes a stray write visible.
    ClicEnNudo(5);
    EXPECT_EQ(d.Texto("X", 1), "5.00");
    EXPECT_EQ(d.Texto("Y", 1), "");
}

TEST_F(EntregaPlanta, RepeticionDeBarrasTomaElVectorEntreDosNudos) {
    DialogoFalso d("generar", {"BARR", "vx", "VY", "VZ"});
    // The check box is attached to the dialog and declared after it, so it is destroyed first and
    // never refers to a dialog that is gone.
    platform::CasillaVerificacion NUPA(d, "NUPA");
    Comando(3, 9);
    ClicEnBarra(4);
    EXPECT_EQ(d.Texto("BARR"), "4");
    // Without "NUPA" the further clicks choose no vector.
    ClicEnNudo(1);
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 0);
    NUPA.PonerValor(1);
    ClicEnNudo(1);
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 1);
    EXPECT_EQ(LineaEstado(), "Vec Gen N.Ini= 1");
    ClicEnNudo(6);
    EXPECT_EQ(LineaEstado(), "Vec Gen N.Fin= 6");
    // The vector is the end node minus the start node: 10 - 0, 0 - 0 and 4 - 0. Both nodes are at
    // ground level, since the plan pick takes the lowest, and so VY is 0.
    EXPECT_EQ(d.Texto("vx"), " 10");
    EXPECT_EQ(d.Texto("VY"), " 0");
    EXPECT_EQ(d.Texto("VZ"), " 4");
    // With both nodes back at 0 the next click begins a new vector. A start node left here would
    // make that click an end.
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 0);
    EXPECT_EQ(views::estadoEntrega().NudoFinVector, 0);
}

// The joist-zone tool in its three stages: reference point, reference bar,
// then zones.
TEST_F(EntregaPlanta, ZonasDeViguetasPorEtapas) {
    DialogoFalso d("TrazelForm", {"PREF", "PPX", "PPY", "BarraRef", "Zona", "Separacion", "Angulo"});
    Comando(3, 6);
    ClicEnNudo(3);   // (10, 0)
    // PREF is what ends this stage: it gets "1" after the point is written, and BarraRef does the
    // same for the second stage. The dialog's own boxes therefore tell the tool what the next
    // click means.
    EXPECT_EQ(d.cambios, (Cambios{{"PPX", " 10"}, {"PPY", " 0"}, {"PREF", "1"}}));
    d.cambios.clear();
    ClicEnBarra(2);
    EXPECT_EQ(d.cambios, (Cambios{{"BarraRef", " 2"}}));
    d.cambios.clear();
    views::estadoEntrega().PuntoZonaX = 2.3f;
    views::estadoEntrega().PuntoZonaZ = 1.5f;
    // The separation is held in hundredths, so 60 is shown as " .6", with no zero before the point
    // because Str leaves it out. The angle is held as it is shown, 90.
    shell::estado().ParametrosHerramienta(2) = 60;
    shell::estado().ParametrosHerramienta(3) = 90;
    zonas.push_back(7);
    ClicEnNudo(1);
    EXPECT_EQ(d.cambios, (Cambios{{"Zona", " 7"}, {"PPX", " 2.3"}, {"PPY", " 1.5"}, {"Separacion", " .6"},
                                  {"Angulo", " 90"}}));
    EXPECT_EQ(LineaEstado(), "Zona  7 sep. Actual= .6 Ang Actual= 90");
    const auto& t = views::estadoResaltado().PoligonalPlanta;
    // Column 2 of the polyline is the zone's point itself and column 3 lies 0.1 further in X and
    // 0.1 back in Z: from (2.3, 1.5) to (2.4, 1.4). Row 1 holds X and row 2 holds Z.
    EXPECT_FLOAT_EQ(t(1, 2), 2.3f);
    EXPECT_FLOAT_EQ(t(2, 2), 1.5f);
    EXPECT_FLOAT_EQ(t(1, 3), 2.4f);
    EXPECT_FLOAT_EQ(t(2, 3), 1.4f);
    d.cambios.clear();
    ClicEnNudo(1);   // no zone there
    // Nothing is queued, so Zona is emptied. The boxes for point, separation and angle are not
    // touched and keep the values of the last zone.
    EXPECT_EQ(d.cambios, (Cambios{{"Zona", ""}}));
}

// The snapped points that the joist-zone tool and the zone-load rectangle
// take are cut to thousandths of the single itself, so that 0.7 stays .7
// (its double is 0.69999998...) and a negative value goes down.
TEST_F(EntregaPlanta, LosPuntosCaladosSeCortanAMilesimas) {
    struct Caso {
        float x, z;
        const char* textoX;
        const char* textoZ;
    };
    // The cut goes to the lower thousandth. -1.2345 is -1234.5 thousandths, which becomes -1235
    // and is shown as "-1.235"; 3.0005 becomes 3000 and is shown as " 3". For 0.7 a product in
    // double would give 699.99... and the text .699. A minus sign takes the place of the leading
    // blank.
    const Caso casos[] = {
        {0.7f, 2.3f, " .7", " 2.3"},
        {-1.2345f, 0.5f, "-1.235", " .5"},
        {3.0005f, 1.2f, " 3", " 1.2"},
    };
    shell::estado().EstadoPrograma(76) = 1;   // snap to the node under the click
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.textoX);
        // The node is moved to the exact value (axis 1 is X, axis 3 is Z) and the click then snaps
        // to it. A position taken from the screen could not give a value as fine as 3.0005.
        model::FijarCoordNudo(1, 1, c.x);
        model::FijarCoordNudo(1, 3, c.z);
        {
            DialogoFalso d("TrazelForm", {"PREF", "PPX", "PPY"});
            Comando(3, 6);
            ClicEnNudo(1);
            EXPECT_EQ(d.De("PPX"), std::vector<std::string>{c.textoX});
            EXPECT_EQ(d.De("PPY"), std::vector<std::string>{c.textoZ});
        }
        DialogoFalso d("EditorCargasZonas", {"PREF", "Text1", "Text2"});
        Comando(7, 3);
        shell::comandos().FamiliaCargaActual = 6;
        // The click must be the first corner of the rectangle, the one that goes to Text1 and
        // Text2. The previous case stopped after its own first corner, so the count has to be put
        // back.
        shell::estado().ClicsPendientes = 0;
        ClicEnNudo(1);
        EXPECT_EQ(d.De("Text1"), std::vector<std::string>{c.textoX});
        EXPECT_EQ(d.De("Text2"), std::vector<std::string>{c.textoZ});
    }
}

// The load editors by family: the picked element, or "" for none.
TEST_F(EntregaPlanta, EditoresDeCargasRecibenElElemento) {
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
        DialogoFalso d(c.forma, {c.caja});
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(c.familia);
        c.barra ? ClicEnBarra(3) : ClicEnNudo(3);
        ClicEnVacio();
        // Both clicks are logged: the second writes an empty text, so the editor does not go on
        // showing element 3 after a click on nothing.
        EXPECT_EQ(d.cambios, (Cambios{{c.caja, " 3"}, {c.caja, ""}}));
    }
    for (int familia : {1, 2}) {
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(familia);
        ClicEnNudo(3);
        // The count covers the whole test, so it also shows that the empty clicks above did not
        // beep: here the dialog is told "" and there is no sound.
        EXPECT_EQ(guion.Pitidos(), 0);
    }
}

TEST_F(EntregaPlanta, EditorDeCargasDeZonasMarcaElRectanguloYLuegoTomaZonas) {
    DialogoFalso d("EditorCargasZonas", {"PREF", "Text1", "Text2", "Text3", "Text4", "NumeroZona"});
    Comando(7, 3);
    shell::comandos().FamiliaCargaActual = 6;
    ClicEnNudo(1);
    EXPECT_EQ(d.cambios, (Cambios{{"Text1", " 0"}, {"Text2", " 0"}}));
    EXPECT_EQ(shell::estado().MensajeRecordado, 26);
    EXPECT_EQ(shell::estado().EstadoPrograma(62), 1);
    EXPECT_EQ(Lienzo().ModoDibujo(), 7);
    ClicEnNudo(3);   // (10, 0)
    // The second corner fills the other two boxes and then sets PREF to "1". From then on the
    // rectangle is taken as given, and clicks go to NumeroZona.
    EXPECT_EQ(d.cambios,
              (Cambios{{"Text1", " 0"}, {"Text2", " 0"}, {"Text3", " 10"}, {"Text4", " 0"}, {"PREF", "1"}}));
    EXPECT_EQ(shell::estado().ClicsPendientes, 0);
    EXPECT_EQ(Lienzo().ModoDibujo(), 13);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    d.cambios.clear();
    // One zone for two clicks: the first takes the 4 and the second finds the queue empty, so the
    // box is cleared.
    zonas.push_back(4);
    ClicEnNudo(1);
    ClicEnNudo(1);
    EXPECT_EQ(d.cambios, (Cambios{{"NumeroZona", " 4"}, {"NumeroZona", ""}}));
}

TEST_F(EntregaPlanta, PilarYHuecosAnadenSuOrden) {
    DialogoFalso d("PILAR", {"X", "Z", "BORRA", "hueco"});
    platform::BotonOpcion EDITAR(d, "EDITAR");
    Comando(3, 11);
    ClicEnNudo(5);
    EXPECT_EQ(d.Texto("X"), "5.00");
    EXPECT_EQ(d.Texto("Z"), "4.00");
    // Without EDITAR the click fills the coordinates but leaves no order in BORRA. The box becomes
    // part of the result only after the option is set below.
    EXPECT_EQ(d.Texto("BORRA"), "");
    EDITAR.PonerValor(true);
    ClicEnNudo(5);
    ClicEnNudo(5);
    // Two clicks, each adding a "1" to the text that was there. The order is appended and not set,
    // so the same place clicked twice still changes the box.
    EXPECT_EQ(d.Texto("BORRA"), "11");

    Comando(3, 14);
    ClicEnNudo(6);
    EXPECT_EQ(d.Texto("hueco"), "1");
    EXPECT_NEAR(views::estadoEntrega().Puntos.X1, 10.0f, 0.05f);
    EXPECT_NEAR(views::estadoEntrega().Puntos.Z1, 4.0f, 0.05f);
    EXPECT_EQ(shell::estado().MensajeRecordado, 129);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

// A bar that is not active is refused by every row that needs an active bar.
TEST_F(EntregaPlanta, BarraInactivaNoSeEntrega) {
    model::Modelo& m = model::modelo();
    // All three must be made inactive. With bar 1 alone switched off, the active beams 8 and 15
    // would still lie under the same click.
    for (int b : {1, 8, 15}) m.BarraActiva(b) = 0;   // the three storeys' bar over the same line
    std::vector<std::pair<double, int>> copias;
    shell::ganchosEditorBarras().CopiarPropiedadesBarra = [&](int16_t o, const std::string& d) {
        copias.emplace_back(o, static_cast<int>(platform::Val(d)));
    };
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
        DialogoFalso d(c.forma, {c.caja});
        Comando(c.grupo, c.operacion);
        shell::estado().ElementoModelo = 0;
        ClicEnBarra(1);
        EXPECT_TRUE(d.cambios.empty());
        // For 4,4 and 4,7 this is the check that matters: their first click writes no box but
        // chooses the origin, and an inactive bar must not become one.
        EXPECT_EQ(shell::estado().ElementoModelo, 0);
    }
    EXPECT_TRUE(copias.empty());
}

// The right button, row by row.
TEST_F(EntregaPlanta, BotonDerechoCancelaOVuelveAtras) {
    struct Caso {
        int grupo, operacion, clics;
        int mensaje;
        int clicsDespues;
        double modeloDespues;   // ElementoModelo starts at 9
    };
    // The pending count decides how far the button goes back. For 4,7 with one corner marked, the
    // band is cancelled and the origin 9 is kept; with none marked, the origin itself is dropped.
    // 7,6 drops the origin in both cases and leaves the count alone, and 3,2 does nothing.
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
        // Any number but 0 serves, so that a dropped origin can be told from one that was kept.
        e.ElementoModelo = 9;
        e.MensajeRecordado = 0;
        Lienzo().PonerModoDibujo(7);
        Lienzo().PonerEstiloDibujo(2);
        ClicEnNudo(1, 2);
        EXPECT_EQ(e.MensajeRecordado, c.mensaje);
        EXPECT_EQ(e.ClicsPendientes, c.clicsDespues);
        EXPECT_EQ(e.ElementoModelo, c.modeloDespues);
        // Here the button leaves the command as it is, unlike the copy steps 4,12 and 10,22, where
        // it returns to the operation before.
        EXPECT_EQ(e.Grupo(), c.grupo);
        EXPECT_EQ(e.Operacion(), c.operacion);
        // A cancelled band gives the pen back.
        const bool banda = c.clics == 1 && c.mensaje != 0 && c.mensaje != 81;
        EXPECT_EQ(Lienzo().ModoDibujo(), banda ? 13 : 7);
    }
    Comando(7, 5);
    ClicEnNudo(1, 2);
    EXPECT_EQ(shell::estado().AbortarProceso, 1);
}

TEST_F(EntregaPlanta, BotonDerechoVaciaElDialogoDeMoverNudo) {
    DialogoFalso d("Inclina", {"Nudo"}, {}, {"X", "Y", "Z"});
    d.Caja("Nudo").PonerTexto(" 4");
    for (const char* m : {"X", "Y", "Z"})
        for (int i : {0, 1}) d.Caja(m, i).PonerTexto("1.00");
    Comando(3, 4);
    ClicEnNudo(1, 2);
    EXPECT_EQ(d.Texto("Nudo"), "");
    for (const char* m : {"X", "Y", "Z"})
        for (int i : {0, 1}) EXPECT_EQ(d.Texto(m, i), "") << m << i;
    EXPECT_EQ(shell::estado().MensajeRecordado, 34);
}

// --- The same table from a 3-D window ---------------------------------------------
class EntregaAxo : public prueba::PruebaAxo {};

using prueba::Elemento;
using prueba::PuntoAxo;
const PuntoAxo kVacio = prueba::kVacioAxo;

// The views' differences are the columns of one row: the same beam gives
// the plan's list of the bars over it and a 3-D window's first bar of its
// run; an empty click for the supports beeps in the plan only.
TEST_F(EntregaAxo, LasDosVistasDifierenPorLasColumnasDeLaFila) {
    Abrir(30, 30);
    struct Caso {
        int grupo, operacion;
        const char* forma;
        const char* caja;
        int barra;
        const char* planta;
        const char* axo;
    };
    const Caso casos[] = {
        {4, 11, "EDIVIPI", "Text1", 1, " 1- 8- 15", "1"},
        {10, 21, "BETA", "Text1", 1, " 1- 8- 15", "1"},
        {4, 1, "EditorBarras", "NumeroBarra", 1, " 1", "1"},
        {3, 10, "INTER", "BARR", 5, " 5- 12- 19", "5"},
    };
    const model::Modelo& m = model::modelo();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + "." + c.caja);
        DialogoFalso d(c.forma, {c.caja});
        Comando(c.grupo, c.operacion);
        // The qualified name is needed because the 3-D fixture has its own PuntoDe, which takes a
        // kind of element and a number and hides the plan's.
        const views::PuntoPlanta a = PruebaPlanta::PuntoDe(m.NudoInicial(c.barra));
        const views::PuntoPlanta z = PruebaPlanta::PuntoDe(m.NudoFinal(c.barra));
        views::EntregarClicPlanta(1, 0, (a.x + z.x) / 2, (a.y + z.y) / 2);
        Pulsar(PuntoBarra(c.barra));
        // The same dialog receives both clicks, so its log holds the plan's text first and the 3-D
        // window's after it. Besides the list, the blank differs: " 1" from the plan and "1" from
        // the window.
        EXPECT_EQ(d.De(c.caja), (std::vector<std::string>{c.planta, c.axo}));
    }
    DialogoFalso d("PANELC", {"nudori"});
    Comando(6, 1);
    views::EntregarClicPlanta(1, 0, 630, 195);
    EXPECT_EQ(guion.Pitidos(), 1);
    Pulsar(kVacio);
    // The count stays at the 1 left by the plan's click, so the 3-D click on nothing was silent.
    // Neither view wrote to the box.
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_TRUE(d.cambios.empty());
}

TEST_F(EntregaAxo, CadaOrdenEscribeSuCajaConSuTexto) {
    struct Caso {
        int grupo, operacion, familia;
        const char* forma;
        const char* caja;
        Elemento elemento;
        int numero;
        const char* esperado;
    };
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
        // The box X is there for commands that write a coordinate as well as the one checked.
        DialogoFalso d(c.forma, {c.caja, "X"});
        Comando(c.grupo, c.operacion, c.familia);
        Pulsar(PuntoDe(c.elemento, c.numero));
        ASSERT_FALSE(d.De(c.caja).empty());
        EXPECT_EQ(d.De(c.caja).back(), c.esperado);
    }
    // The result queries keep the bar as the model element.
    EXPECT_EQ(shell::estado().ElementoModelo, 4);
    // The load editors are told "" when the click finds nothing.
    for (int familia : {4, 5, 6}) {
        const char* forma = familia == 4 ? "EditorCargasNudos" : familia == 5 ? "EditorCargasBarras" : "EditorCargasZonas";
        const char* caja = familia == 4 ? "Numero" : familia == 5 ? "NumeroBarra" : "NumeroZona";
        SCOPED_TRACE(forma);
        DialogoFalso d(forma, {caja});
        d.cambios.clear();
        Comando(7, 3, familia);
        shell::estado().EstadoPrograma(6) = 4;   // zones: no storey 4, no candidate
        shell::estado().EstadoPrograma(7) = 0;
        Pulsar(kVacio);
        EXPECT_EQ(d.Texto(caja), "");
        // Puts the storey back before the next family, since this state is shared by the whole
        // test.
        shell::estado().EstadoPrograma(6) = 1;
    }
}

TEST_F(EntregaAxo, UnaVigaSeEntregaConLasVigasAlineadas) {
    Abrir(30, 30);
    DialogoFalso d("EDIVIPI", {"Text1"});
    Comando(4, 11);
    Pulsar(PuntoBarra(2));
    const shell::Estado& e = shell::estado();
    // Slot 10 holds how many bars were found in line, and the slots from 11 on hold the bars. The
    // count is asserted first because the two slots read next mean something only if it is 2. The
    // click was on bar 2, yet the box gets 1, the first of the run.
    ASSERT_EQ(e.ParametrosHerramienta(10), 2);
    EXPECT_EQ((std::vector<int>{e.ParametrosHerramienta(11), e.ParametrosHerramienta(12)}), (std::vector<int>{1, 2}));
    EXPECT_EQ(d.Texto("Text1"), "1");
}

TEST_F(EntregaAxo, DialogoNoCargadoNoRecibeNada) {
    Abrir(30, 30);
    DialogoFalso d("EditorBarras", {"NumeroBarra"});
    d.Descargar();
    d.cambios.clear();
    Comando(4, 1);
    Pulsar(PuntoBarra(22));
    EXPECT_TRUE(d.cambios.empty());
}

TEST_F(EntregaAxo, LaCopiaDeBarraLlevaSeccionMaterialYExtremosHastaElBotonDerecho) {
    model::Modelo& m = model::modelo();
    // Three different values, so that a copy which mixed up section, material and end type would
    // be noticed.
    m.SeccionBarra(22) = 7;
    m.MaterialBarra(22) = 2;
    m.TipoExtremos(22) = 3;
    Abrir(30, 30);
    Comando(4, 4);
    Pulsar(PuntoBarra(22));
    EXPECT_EQ(shell::estado().ElementoModelo, 22);
    EXPECT_EQ(LineaEstado(), "Barra Modelo 22: Seleccione Barra Destino");
    // Choosing the origin does not change the model. The flag is set by the copies that follow.
    EXPECT_EQ(m.EstructuraModificada, 0);
    Pulsar(PuntoBarra(1));   // a beam: it and the beam aligned with it
    Pulsar(PuntoBarra(23));
    // The status names the last bar clicked, while the click on bar 1 also changed bar 2, which is
    // in line with it. Bar 3 was not clicked and is not in line, so its section must still be 0.
    EXPECT_EQ(LineaEstado(), "Barra 22Copiada sobre 23");
    EXPECT_EQ(m.EstructuraModificada, -1);
    for (int b : {1, 2, 23}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(m.SeccionBarra(b), 7);
        EXPECT_EQ(m.MaterialBarra(b), 2);
        EXPECT_EQ(m.TipoExtremos(b), 3);
    }
    EXPECT_EQ(m.SeccionBarra(3), 0);
    Pulsar(kVacio, 2);
    EXPECT_EQ(shell::estado().ElementoModelo, 0);
    EXPECT_EQ(LineaEstado(), shell::TextoMensajeCatalogo(44));
}

TEST_F(EntregaAxo, LaCopiaDeCargasEligeOrigenYLuegoDestino) {
    // One case per kind of element. The zone text has a single blank before its target here ("zona
    // 2") where the plan writes two, and the message after the right button is the element's own:
    // 81, 83 or 85.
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
        EXPECT_TRUE(d.cambios.empty());
        Pulsar(PuntoDe(c.elemento, c.b));
        // The blank in front is the one that Str gives. The status line above shows the same
        // origin without it.
        EXPECT_EQ(d.Texto(c.origen), " " + std::to_string(c.a));
        EXPECT_EQ(d.Texto(c.destino), " " + std::to_string(c.b));
        EXPECT_EQ(LineaEstado(), c.segundo);
        Pulsar(kVacio, 2);
        EXPECT_EQ(shell::estado().ElementoModelo, 0);
        EXPECT_EQ(LineaEstado(), shell::TextoMensajeCatalogo(c.mensajeDerecho));
    }
    // One beep from the nodes case and one from the bars case; the zones case makes no empty
    // click.
    EXPECT_EQ(guion.Pitidos(), 2);
    // Temperature loads take nothing from the 3-D windows.
    Comando(7, 6, 3);
    Pulsar(PuntoBarra(3));
    EXPECT_EQ(shell::estado().ElementoModelo, 0);
}

TEST_F(EntregaAxo, LaRepeticionTomaLaBarraYLuegoElVectorEntreDosNudos) {
    Abrir(30, 30);
    DialogoFalso d("generar", {"BARR", "vx", "VY", "VZ"});
    platform::CasillaVerificacion nupa(d, "NUPA");
    Comando(3, 9);
    Pulsar(PuntoBarra(5));
    EXPECT_EQ(d.Texto("BARR"), "5");
    // Without "Nudos Pantalla" the nodes are not taken.
    Pulsar(PuntoNudo(7));
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 0);
    nupa.PonerValor(1);
    Pulsar(PuntoNudo(7));
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 7);
    EXPECT_EQ(LineaEstado(), "Vec Gen N.Ini= 7");
    Pulsar(PuntoNudo(17));   // (5, 6, 4) from (0, 3, 0)
    EXPECT_EQ(LineaEstado(), "Vec Gen N.Fin= 17");
    // End minus start, component by component: 5 - 0, 6 - 3 and 4 - 0. In a 3-D window nodes of
    // different levels can be told apart, so VY need not be 0 as it was in the plan.
    EXPECT_EQ(d.Texto("vx"), " 5");
    EXPECT_EQ(d.Texto("VY"), " 3");
    EXPECT_EQ(d.Texto("VZ"), " 4");
    EXPECT_EQ(views::estadoEntrega().NudoInicioVector, 0);
    EXPECT_EQ(views::estadoEntrega().NudoFinVector, 0);
}

TEST_F(EntregaAxo, BarraAdicionalYCopiaDeApoyosEnDosClics) {
    Abrir(30, 30);
    {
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
    // Copying supports does beep on an empty click in a 3-D window, while the plain supports
    // command 6,1 stays silent there.
    EXPECT_EQ(guion.Pitidos(), 1);
    Pulsar(PuntoNudo(7));
    EXPECT_EQ(shell::estado().ElementoModelo, 7);
    EXPECT_EQ(LineaEstado(), "Copiar Cond.Contorno: El nudo Modelo es el 7.Seleccione nudo a Copiar");
    EXPECT_EQ(d.Texto("Label1"), " 7");
    Pulsar(PuntoNudo(9));
    EXPECT_EQ(d.Texto("NudoDestino"), " 9");
}

TEST_F(EntregaAxo, ElBotonDerechoPideParadaOVaciaElMovimientoDeNudo) {
    Abrir(30, 30);
    Comando(7, 5);
    Pulsar(kVacio, 2);
    EXPECT_EQ(shell::estado().AbortarProceso, 1);
    DialogoFalso d("Inclina", {"Nudo"});
    // The right button means something else for each command: for 7,5 it raises the stop flag, and
    // for 3,4 it empties the node box so that another node can be chosen.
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
