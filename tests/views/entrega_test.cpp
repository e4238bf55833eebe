// The plan's clicks handed to the tool dialogs, with stand-in dialogs that
// carry only the boxes the hand-over writes.
#include <memory>
#include <vector>

#include "prueba_planta.h"
#include "shell/comandos.h"
#include "views/entrega_planta.h"
#include "views/resaltado.h"

namespace {

// A stand-in dialog: text boxes by name, and every text each box received.
class DialogoFalso : public platform::Forma {
public:
    DialogoFalso(const std::string& nombre, const std::vector<std::string>& cajas) : Forma(nombre) {
        for (const std::string& c : cajas) {
            auto caja = std::make_unique<platform::CajaTexto>(*this, c);
            platform::CajaTexto* p = caja.get();
            // The raw pointer stays valid after the move into cajas_, because moving a unique_ptr
            // leaves the box at the same address. Texts are appended in order, so a box written
            // twice by one click shows both, as nudori does with " 2" and then " 2\r".
            caja->Change = [this, p] { cambios[p->Nombre()].push_back(p->Texto()); };
            cajas_.push_back(std::move(caja));
        }
    }
    // Keyed by box name. Indexing adds an empty entry for an unknown name, so a test that wants to
    // see no writes at all must ask the map itself whether it is empty. Declared before cajas_, so
    // it outlives the boxes whose handlers write to it.
    std::map<std::string, std::vector<std::string>> cambios;

private:
    std::vector<std::unique_ptr<platform::CajaTexto>> cajas_;
};

class Entrega : public prueba::PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        // The command, hand-over and highlight states are process-wide objects, so a half-finished
        // pick from one test would otherwise carry into the next.
        shell::comandos() = shell::EstadoComandos{};
        views::estadoEntrega() = views::EstadoEntrega{};
        views::estadoResaltado() = views::EstadoResaltado{};
        views::InstalarEntregaPlanta();
        views::ganchosEntrega() = views::GanchosEntrega{};   // no hook left by an earlier test
        Cargar();
    }
    // A click at a node's or a bar's midpoint plan position.
    void ClicEnNudo(int nudo, int boton = 1) {
        const views::PuntoPlanta p = PuntoDe(nudo);
        views::EntregarClicPlanta(boton, 0, p.x, p.y);
    }
    void ClicEnBarra(int barra) {
        const model::Modelo& m = model::modelo();
        // The midpoint is taken between the two end nodes in plan coordinates: ends at x 100 and
        // 300 give a click at 200. It keeps the click away from the end nodes, where several bars
        // can meet.
        const views::PuntoPlanta a = PuntoDe(m.NudoInicial(barra)), b = PuntoDe(m.NudoFinal(barra));
        views::EntregarClicPlanta(1, 0, (a.x + b.x) / 2, (a.y + b.y) / 2);
    }
};

// One row of the table: the command to set, the dialog and box that should receive the text, and
// the element to click. elemento is a bar or a node number depending on barra. esperado is matched
// exactly, so a leading blank or a trailing \r counts.
struct Caso {
    int grupo, operacion;
    const char* forma;
    const char* caja;
    bool barra;       // click a bar's midpoint, else a node
    int elemento;
    const char* esperado;
};

// With every storey shown the beams of the three storeys overlap in the
// plan: the pick gives the lowest bar and lists the others after it.
TEST_F(Entrega, CadaOrdenEscribeSuCajaConSuTexto) {
    // The same click gives different texts depending on the command. Bar 1 under 4,1 yields " 1"
    // alone, while under 4,11 it yields " 1- 8- 15", the bars stacked at that point, 7 numbers
    // apart. The COPIA boxes take the bare number "3" without the blank. Node 3 gives its X as
    // "10.00" in PILAR but as " 10" in TrazelForm.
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
        // A new dialog per row starts with an empty record, so a text from the previous row cannot
        // satisfy this one. The extra names give the hand-over the other boxes it may write
        // besides the one under test.
        DialogoFalso d(c.forma, {c.caja, "COPIA", "BORRA", "X", "Z", "PREF", "PPY"});
        d.Cargar();
        shell::estado().FijarComando(static_cast<int16_t>(c.grupo), static_cast<int16_t>(c.operacion));
        c.barra ? ClicEnBarra(c.elemento) : ClicEnNudo(c.elemento);
        // Stops the test before back() is called on an empty vector, which would be undefined. The
        // last text is the one compared, since a box may pass through an intermediate value.
        ASSERT_FALSE(d.cambios[c.caja].empty());
        EXPECT_EQ(d.cambios[c.caja].back(), c.esperado);
        d.Descargar();
    }
}

TEST_F(Entrega, ContornoRecibeElNudoDosVecesYRechazaElVacio) {
    DialogoFalso d("PANELC", {"nudori"});
    d.Cargar();
    shell::estado().FijarComando(6, 1);
    ClicEnNudo(2);
    EXPECT_EQ(d.cambios["nudori"], (std::vector<std::string>{" 2", " 2\r"}));
    views::EntregarClicPlanta(1, 0, 630, 195);   // empty space
    EXPECT_EQ(guion.Pitidos(), 1);
    // Still the two texts of the first click: the refused one beeps and leaves the box alone.
    EXPECT_EQ(d.cambios["nudori"].size(), 2u);
}

TEST_F(Entrega, InsertarVigaRechazaLoQueNoEsVigaYUneDosVigas) {
    shell::estado().FijarComando(3, 5);
    int b1 = 0, b2 = 0;
    // Keeps the two bar numbers and ignores the four coordinates. The lambda refers to locals of
    // this test, so it must not be called after the test ends; SetUp clears the hooks before the
    // next one.
    views::ganchosEntrega().InsertarVigaEntreBarras = [&](int a, int b, float, float, float, float) { b1 = a, b2 = b; };
    // A click where no beam of the grid is: refused, and it does not count.
    views::EntregarClicPlanta(1, 0, 630, 195);
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(shell::estado().ClicsPendientes, 0);
    shell::estado().EstadoPrograma(105) = 2;
    ClicEnBarra(1);
    // The first beam is held as one pending click. The second completes the pair, calls the hook
    // with 1 and 5 in click order, and brings the count back to 0.
    EXPECT_EQ(shell::estado().ClicsPendientes, 1);
    ClicEnBarra(5);
    EXPECT_EQ(shell::estado().ClicsPendientes, 0);
    EXPECT_EQ(b1, 1);
    EXPECT_EQ(b2, 5);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

TEST_F(Entrega, DialogoNoCargadoNoRecibeNada) {
    DialogoFalso d("EditorBarras", {"NumeroBarra"});
    shell::estado().FijarComando(4, 1);
    ClicEnBarra(1);
    // The dialog was built but never loaded, and the click must not load it as a side effect.
    EXPECT_FALSE(d.Cargada());
    EXPECT_TRUE(d.cambios.empty());
}

TEST_F(Entrega, CopiaDeBarraEligeModeloYLuegoCopiaHastaElBotonDerecho) {
    std::vector<std::pair<double, int>> copias;
    // The pair is source first, then target. The first left click chooses bar 2 as the model
    // without copying, and it stays the model for both later clicks, giving {2, 3} and {2, 4}.
    views::ganchosEntrega().CopiarPropiedadesBarra = [&](double o, int d) { copias.emplace_back(o, d); };
    shell::estado().FijarComando(4, 4);
    ClicEnBarra(2);
    EXPECT_EQ(shell::estado().ElementoModelo, 2);
    EXPECT_TRUE(copias.empty());
    ClicEnBarra(3);
    ClicEnBarra(4);
    EXPECT_EQ(copias, (std::vector<std::pair<double, int>>{{2, 3}, {2, 4}}));
    ClicEnNudo(1, 2);
    EXPECT_EQ(shell::estado().ElementoModelo, 0);
}

TEST_F(Entrega, BotonDerechoVuelveAlPasoAnterior) {
    shell::estado().FijarComando(4, 12);
    ClicEnNudo(1, 2);
    // Button 2 goes from the COPIA step back to the step that fills the bar list: 12 to 11 here,
    // 22 to 21 below.
    EXPECT_EQ(shell::estado().Operacion(), 11);
    shell::estado().FijarComando(10, 22);
    ClicEnNudo(1, 2);
    EXPECT_EQ(shell::estado().Operacion(), 21);
}

TEST_F(Entrega, MoverFondoAcumulaElDesplazamiento) {
    shell::estado().FijarComando(-1, 2);
    ClicEnNudo(3);
    // Node 3 lies at X 10.00, so two clicks add up to 20. If the second replaced the first, the
    // result would stay at 10.
    ClicEnNudo(3);
    EXPECT_NEAR(shell::estado().XVE(61), 20.0f, 0.05f);
    EXPECT_NEAR(shell::estado().YVE(61), 0.0f, 0.05f);
}

}  // namespace
