#include "loads/instalar_cargas.h"

#include <gtest/gtest.h>

#include <set>

#include "loads/editor_cargas_barras.h"
#include "loads/editor_cargas_zonas.h"
#include "loads/panelc.h"
#include "loads/prueba_cargas.h"
#include "platform/controles.h"
#include "platform/menu.h"
#include "shell/estado.h"
#include "shell/instalar_shell.h"
#include "shell/registro_comandos.h"
#include "shell/reinicio.h"
#include "views/entrega_planta.h"
#include "views/planta.h"

namespace {

using loads::editorCargasBarras;
using loads::editorCargasZonas;
using loads::panelc;

const std::set<std::string> kDialogosCargas = {"EDITCATE", "EditorCargasNudos", "EditorCargasBarras",
                                               "EditorCargasZonas", "PANELC"};

class InstalacionCargas : public prueba_cargas::ConCargas {
protected:
    void SetUp() override {
        ConCargas::SetUp();
        // The menus reach the editors through the shell's commands.
        shell::registro() = shell::RegistroComandos{};
        shell::InstalarShell();
        loads::InstalarCargas();
    }
    void TearDown() override {
        for (platform::Forma* f : {static_cast<platform::Forma*>(&panelc()), static_cast<platform::Forma*>(&editorCargasBarras()),
                                   static_cast<platform::Forma*>(&editorCargasZonas())})
            f->Descargar();
        shell::registro() = shell::RegistroComandos{};
        for (const std::string& d : kDialogosCargas) views::RegistrarDialogoEntrega(d, {});
        views::ganchosPlanta().BandaZonaCargas = {};
        ConCargas::TearDown();
    }
};

// Once installed, every row of the pick hand-over that writes a load dialog
// gets the program's form, and each box it writes is on that form.
TEST_F(InstalacionCargas, LaEntregaEscribeEnLasCajasDeLosDialogosDeCargas) {
    std::set<std::string> vistos;
    for (const views::FilaEntrega& f : views::TablaEntrega())
        for (const views::DialogoEntrega& d : f.dialogos) {
            if (!kDialogosCargas.count(d.nombre)) continue;
            SCOPED_TRACE(std::to_string(f.grupo) + "," + std::to_string(f.operacion) + " " + d.nombre);
            ASSERT_TRUE(d.real);
            platform::Forma& forma = d.real();
            EXPECT_EQ(forma.Nombre(), d.nombre);
            vistos.insert(d.nombre);
            for (const views::CajaEntrega& c : d.cajas) {
                SCOPED_TRACE(c.nombre);
                platform::Control* k = forma.BuscarControl(c.nombre, c.indice);
                ASSERT_NE(k, nullptr);
                if (c.etiqueta) EXPECT_NE(dynamic_cast<platform::Etiqueta*>(k), nullptr);
                else EXPECT_NE(dynamic_cast<platform::CajaTexto*>(k), nullptr);
            }
        }
    EXPECT_EQ(vistos, kDialogosCargas);
}

// The load editors close with both command resets; the support dialog too,
// and its unsaved support goes with it: R1 and the model's support list
// stay as the generation left them (the six foot nodes).
TEST_F(InstalacionCargas, LosReiniciosCierranLosEditoresYLasCondicionesDeContorno) {
    Generar(Datos(2, 1, 1));
    model::modelo().NumHipotesis = 1;
    shell::comandos().HipotesisActual = 1;
    ASSERT_EQ(model::modelo().NumNudosApoyo, 6);
    const std::string r1 = Fichero("R1"), r2 = Fichero("R2");
    for (void (*reinicio)() : {shell::CerrarEditoresCargas, shell::CerrarEditores}) {
        shell::estado().FijarComando(7, 3);
        shell::EjecutarOrden<void(int, bool)>("AbrirEditorCargas", 5, false);
        EXPECT_TRUE(editorCargasBarras().Visible());

        shell::estado().FijarComando(6, 1);
        shell::EjecutarOrden("AbrirCondicionesContorno");
        loads::PANELC& f = panelc();
        ASSERT_TRUE(f.Visible());
        f.ANADIR.Pulsar();
        f.nudori.Teclear("7\r");
        for (const char* v : {"0", "0", "0", "0", "0", "0"}) f.Text1.Teclear(std::string(v) + "\r");
        EXPECT_EQ(f.Label4.Titulo(), "NC= 7");

        reinicio();
        EXPECT_FALSE(editorCargasBarras().Cargada());
        EXPECT_FALSE(f.Cargada());
        EXPECT_EQ(model::modelo().NumNudosApoyo, 6);
        EXPECT_EQ(Fichero("R1"), r1);
        EXPECT_EQ(Fichero("R2"), r2);
    }
}

// The plan draws its rubber band in (7,3) only while the zone editor marks
// a rectangle.
TEST_F(InstalacionCargas, LaBandaDeLaPlantaSigueAlEditorDeZonas) {
    Generar(Datos(2, 1, 1));
    model::modelo().NumHipotesis = 1;
    shell::comandos().HipotesisActual = 1;
    shell::comandos().FamiliaCargaActual = 6;
    shell::estado().FijarComando(7, 3);
    const auto& banda = views::ganchosPlanta().BandaZonaCargas;
    ASSERT_TRUE(banda);
    EXPECT_FALSE(banda());
    shell::EjecutarOrden<void(int, bool)>("AbrirEditorCargas", 6, false);
    loads::EditorCargasZonas& f = editorCargasZonas();
    f.NumeroZona.Teclear("1");
    f.GroupPush3D1[1].PonerValor(true);
    EXPECT_FALSE(banda());
    f.MARCAR.Pulsar();
    EXPECT_TRUE(banda());
    shell::CerrarEditoresCargas();
    EXPECT_FALSE(banda());
}

// The status line once a load command has opened its editor names the
// element the user picks next, whatever the family.
TEST_F(InstalacionCargas, LaLineaDeEstadoNombraLoQueSeElige) {
    Generar(Datos(2, 1, 1));
    model::modelo().NumHipotesis = 1;
    shell::comandos().HipotesisActual = 1;
    shell::Kalo& k = shell::kalo();
    struct Caso {
        platform::Menu* menu;
        int familia;
        const char* palabra;
    };
    const Caso casos[] = {{&k.CargasEditor, 3, "barra"}, {&k.CargasEditor, 4, "nudo"},
                          {&k.CargasEditor, 5, "barra"}, {&k.CargasEditor, 6, "zona"},
                          {&k.CargasCopiar, 5, "barra"}, {&k.CargasCopiar, 6, "zona"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.menu->Nombre() + " " + std::to_string(c.familia));
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(c.familia);
        c.menu->PonerHabilitado(true);
        EXPECT_TRUE(c.menu->Pulsar());
        EXPECT_NE(Estado().find(c.palabra), std::string::npos) << Estado();
        shell::CerrarEditoresCargas();
    }
}

}  // namespace
