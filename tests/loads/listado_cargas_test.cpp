// "&Listado" and "&Dibuja Cargas" of the Cargas menu, through the menu items
// of the whole shell, driving the real load editors hidden.
#include "shell/listado_cargas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/editcate.h"
#include "loads/editor_cargas_barras.h"
#include "loads/editor_cargas_nudos.h"
#include "loads/editor_cargas_zonas.h"
#include "loads/instalar_cargas.h"
#include "loads/prueba_cargas.h"
#include "platform/error.h"
#include "shell/estado.h"
#include "shell/instalar_shell.h"
#include "shell/kalo.h"
#include "shell/lista.h"
#include "shell/registro_comandos.h"
#include "views/axonome.h"

namespace {

using loads::editorCargasBarras;
using loads::editorCargasZonas;

// A building of 2 x 1 bays and one storey (beams 1 to 7, pillars 8 to 13,
// zones 1 and 2), hypothesis 1 current.
class ListadoCargas : public prueba_cargas::ConCargas {
protected:
    std::vector<int> dibujadas;   // the elements the 3-D window was sent

    void SetUp() override {
        ConCargas::SetUp();
        shell::registro() = shell::RegistroComandos{};
        shell::InstalarShell();
        loads::InstalarCargas();
        Generar(Datos(2, 1, 1));
        model::modelo().NumHipotesis = 1;
        shell::comandos().HipotesisActual = 1;
        shell::kalo().CargasListado.PonerHabilitado(true);
        shell::kalo().cargasdibu.PonerHabilitado(true);
        shell::kalo().cargasdibu.PonerMarcado(false);
    }
    void TearDown() override {
        shell::lista().Descargar();
        editorCargasBarras().Descargar();
        editorCargasZonas().Descargar();
        loads::editorCargasNudos().Descargar();
        loads::editcate().Descargar();
        views::CerrarVentanasAxo();
        views::ordenesAxo() = views::OrdenesAxo{};
        ConCargas::TearDown();
    }

    // Loads typed into the bar editor: (type, angle, P1, P2, D1, D2).
    struct Carga {
        int tipo;
        const char *angulo, *p1, *p2, *d1, *d2;
    };
    void CargasBarra(int barra, std::initializer_list<Carga> cargas) {
        shell::comandos().FamiliaCargaActual = 5;
        shell::estado().FijarComando(7, 3);
        loads::EditorCargasBarras& f = editorCargasBarras();
        f.Mostrar();
        f.NumeroBarra.PonerTexto(std::to_string(barra));
        for (const Carga& c : cargas) {
            f.GroupPush3D1[c.tipo - 1].PonerValor(true);
            f.Angulo.PonerTexto(c.angulo);
            f.P1.PonerTexto(c.p1);
            f.P2.PonerTexto(c.p2);
            f.D1.PonerTexto(c.d1);
            f.D2.PonerTexto(c.d2);
            f.Anadir.Pulsar();
        }
        f.Cerrar.Pulsar();
    }

    // Runs the menu item and hands back Lista's caption, header and lines.
    std::vector<std::string> Listado() {
        std::vector<std::string> vista;
        guion.AlMostrarModal(shell::lista(), [&] {
            shell::Lista& l = shell::lista();
            vista.push_back(l.Titulo());
            vista.push_back(l.Label1.Titulo());
            for (int i = 0; i < l.List1.NumElementos(); ++i) vista.push_back(l.List1.Elemento(i));
            l.Cerrar.Pulsar();
        });
        EXPECT_TRUE(shell::kalo().CargasListado.Pulsar());
        return vista;
    }

    // A 3-D window whose load command records the element sent.
    void VentanaQueRecibe() {
        shell::vistas() = shell::EstadoVistas{};
        views::InstalarVentanasAxo();
        views::ordenesAxo() = views::OrdenesAxo{};
        views::ordenesAxo().Procesadores[views::orden_axo::kRedibujar] = [](views::Axonome&, int, int16_t&,
                                                                              int16_t) {};
        views::ordenesAxo().Procesadores[views::orden_axo::kCarga] =
            [this](views::Axonome&, int, int16_t&, int16_t elemento) { dibujadas.push_back(elemento); };
        views::AbrirVentanaAxo(0, {30, 40, 0});
        shell::vistas().VentanaAxoActiva = 0;
    }
};

TEST_F(ListadoCargas, BarrasConSusCamposPorTipo) {
    // Pillars, so that no uniform load is repeated along a beam.
    CargasBarra(8, {{1, "", "-2.5", "", "", ""}, {3, "", "-1.257", "4", "1", "2.5"}});
    CargasBarra(12, {{6, "15", "2", "", "1.5", ""}});
    // A deactivated bar keeps its loads in the list.
    model::modelo().BarraActiva(12) = 0;
    shell::comandos().FamiliaCargaActual = 5;
    // Type 1 shows the angle and P1, type 3 all four fields, type 6 P1 and
    // D1; P1 starts at character 25 and D1 at 41 whatever comes before.
    EXPECT_EQ(Listado(), (std::vector<std::string>{
                             "Cargas en barras - Hipótesis 1",
                             "Barra Carga Tip Angulo   P1       P2     D1     D2",
                             "   8    1    1  0.00    -2.500          ",
                             "        2    3  0.00    -1.257  4.000   1.00  2.50  ",
                             "  12    1    6  15.00   2.000           1.50  ",
                         }));
    // Bars past 9999 can hold no loads: the listing stops there, without the
    // editor's refusal for each of them.
    model::modelo().NumBarras = 10007;
    EXPECT_EQ(Listado().size(), 5u);
    model::modelo().NumBarras = 13;
    // The state stays the listing's, and the editor is gone.
    EXPECT_EQ(shell::estado().Grupo(), 7);
    EXPECT_EQ(shell::estado().Operacion(), 4);
    EXPECT_FALSE(editorCargasBarras().Cargada());
    EXPECT_EQ(shell::CamposCargaBarra(2, 7), 1);
    EXPECT_EQ(shell::CamposCargaBarra(2, 6), 0);
    EXPECT_EQ(shell::CamposCargaBarra(3, 8), 1);
    EXPECT_EQ(shell::CamposCargaBarra(4, 4), 0);
}

TEST_F(ListadoCargas, ZonasEnterasYParciales) {
    shell::comandos().FamiliaCargaActual = 6;
    shell::estado().FijarComando(7, 3);
    loads::EditorCargasZonas& f = editorCargasZonas();
    f.Mostrar();
    f.NumeroZona.PonerTexto("2");
    f.GroupPush3D1[0].PonerValor(true);
    f.P1.PonerTexto("-3");
    f.Anadir.Pulsar();
    f.GroupPush3D1[1].PonerValor(true);
    f.P1.PonerTexto("-0.5");
    f.Text1.PonerTexto("1");
    f.Text2.PonerTexto("0.5");
    f.Text3.PonerTexto("2.25");
    f.Text4.PonerTexto("3");
    f.Anadir.Pulsar();
    f.Cerrar.Pulsar();
    // Every line starts with the zone; a partial zone adds its corners.
    EXPECT_EQ(Listado(), (std::vector<std::string>{
                             "Cargas en zonas - Hipótesis 1",
                             "Zona  Carga  Tipo   P1    X1    Z1    X2    Z2",
                             "   2    1    1  -3.000  ",
                             "   2    2    2  -0.500  01.00 00.50 02.25 03.00",
                         }));
    EXPECT_FALSE(editorCargasZonas().Cargada());
}

// The node and temperature editors, loaded in the listing state, fill the
// list themselves from the hypothesis' file.
TEST_F(ListadoCargas, NudosYTemperaturasLosListaSuEditor) {
    struct Caso {
        int familia;
        const char* fichero;
        std::string contenido;
        std::vector<std::string> vista;
    };
    const Caso casos[] = {
        {4, "CNT1.1", prueba_cargas::Espaciadas({"1", "5", "1.5", "-2", "0", "0", "0", ".25"}),
         {"Cargas en nudos - Hipótesis 1", "Nudo      Fx       Fy       Fz       Mx       My       Mz",
          "0005  001.500  -002.000  000.000  000.000  000.000  000.250  "}},
        {3, "CTT1.1", prueba_cargas::Espaciadas({"1", "3", "20", "-5", "10"}),
         {"Cargas de Temper - Hipótesis 1", "Barra     CDG      Fr.S     Fr.Lat   ",
          "0003    020.000  -005.000  010.000  "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.familia);
        prueba_shell::EscribirBytes(trabajos() / c.fichero, c.contenido);
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(c.familia);
        EXPECT_EQ(Listado(), c.vista);
        EXPECT_EQ(shell::estado().Operacion(), 4);
        EXPECT_FALSE(loads::editorCargasNudos().Cargada());
        EXPECT_FALSE(loads::editcate().Cargada());
    }
}

// Without a valid hypothesis the listing only beeps; with self weight or
// imposed movements it says there is nothing to list, in the listing state.
TEST_F(ListadoCargas, SinHipotesisOSinFamiliaListable) {
    shell::comandos().FamiliaCargaActual = 5;
    shell::estado().FijarComando(3, 2);
    for (int16_t h : {0, 2}) {
        shell::comandos().HipotesisActual = h;
        EXPECT_TRUE(shell::kalo().CargasListado.Pulsar());
    }
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_EQ(shell::estado().Grupo(), 3);
    EXPECT_EQ(shell::estado().Operacion(), 2);

    shell::comandos().HipotesisActual = 1;
    for (int16_t familia : {1, 2}) {
        shell::comandos().FamiliaCargaActual = familia;
        guion.EsperarMensaje("No ha seleccionado tipo de carga.");
        EXPECT_TRUE(shell::kalo().CargasListado.Pulsar());
        EXPECT_EQ(shell::estado().Grupo(), 7);
        EXPECT_EQ(shell::estado().Operacion(), 4);
    }
    EXPECT_TRUE(guion.ModalesMostradas().empty());
}

// The first choice draws the bar loads and checks the item; the second
// only unchecks it, drawing nothing.
TEST_F(ListadoCargas, DibujaCargasDosVecesAlterna) {
    CargasBarra(8, {{1, "", "-2.5", "", "", ""}});
    VentanaQueRecibe();
    shell::Kalo& k = shell::kalo();
    shell::Estado& e = shell::estado();
    EXPECT_TRUE(k.cargasdibu.Pulsar());
    EXPECT_EQ(dibujadas, std::vector<int>{8});
    EXPECT_TRUE(k.cargasdibu.Marcado());
    EXPECT_EQ(e.EstadoPrograma(27), 1);
    EXPECT_EQ(e.Grupo(), 7);
    EXPECT_EQ(e.Operacion(), 0);
    EXPECT_FALSE(editorCargasBarras().Cargada());

    e.FijarComando(7, 3);
    EXPECT_TRUE(k.cargasdibu.Pulsar());
    EXPECT_EQ(dibujadas, std::vector<int>{8});
    EXPECT_FALSE(k.cargasdibu.Marcado());
    EXPECT_EQ(e.EstadoPrograma(27), 0);
    EXPECT_EQ(e.Grupo(), 7);
    EXPECT_EQ(e.Operacion(), 0);
}

// Temperature loads are never drawn, and self weight or imposed movements
// have nothing to draw: the item is checked all the same. Without a family
// the message shows and the item stays checked in the drawing state.
TEST_F(ListadoCargas, DibujaCargasSinNadaQueDibujar) {
    prueba_shell::EscribirBytes(trabajos() / "CTT1.1", prueba_cargas::Espaciadas({"1", "3", "20", "-5", "10"}));
    VentanaQueRecibe();
    shell::Kalo& k = shell::kalo();
    shell::Estado& e = shell::estado();
    for (int16_t familia : {3, 1, 2}) {
        SCOPED_TRACE(familia);
        shell::comandos().FamiliaCargaActual = familia;
        k.cargasdibu.PonerMarcado(false);
        EXPECT_TRUE(k.cargasdibu.Pulsar());
        EXPECT_TRUE(k.cargasdibu.Marcado());
        EXPECT_EQ(e.EstadoPrograma(27), 1);
        EXPECT_EQ(e.Operacion(), 0);
        EXPECT_FALSE(loads::editcate().Cargada());
    }
    EXPECT_TRUE(dibujadas.empty());

    shell::comandos().FamiliaCargaActual = 0;
    k.cargasdibu.PonerMarcado(false);
    guion.EsperarMensaje("No hay Seleccionado Tipo de Carga");
    EXPECT_TRUE(k.cargasdibu.Pulsar());
    EXPECT_TRUE(k.cargasdibu.Marcado());
    EXPECT_EQ(e.EstadoPrograma(27), 1);
    EXPECT_EQ(e.Grupo(), 7);
    EXPECT_EQ(e.Operacion(), 5);
}

// An error while listing is reported with its number and place, recorded as
// the last failed step, and leaves no editor loaded: here an editor of that
// name that lacks the bar box.
TEST_F(ListadoCargas, UnErrorSeInformaYNoDejaElEditorCargado) {
    platform::Forma sinCajas("EditorCargasBarras");
    shell::RegistrarOrden("AbrirEditorCargas", [&sinCajas](int, bool) { sinCajas.Cargar(); });
    shell::comandos().FamiliaCargaActual = 5;
    guion.EsperarMensaje("Error: 5 ListadoCargas:NumeroBarra");
    EXPECT_TRUE(shell::kalo().CargasListado.Pulsar());
    EXPECT_EQ(platform::UltimoErrorEvento(), 5);
    EXPECT_FALSE(sinCajas.Cargada());
    EXPECT_FALSE(shell::lista().Cargada());
    EXPECT_EQ(shell::kalo().Puntero(), platform::puntero::kDefecto);
    EXPECT_TRUE(guion.ModalesMostradas().empty());
}

}  // namespace
