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

}  // namespace
