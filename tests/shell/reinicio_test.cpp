/*
 * Checks how the main window returns to rest between commands: editing windows unloaded, command
 * state cleared, 3-D windows redrawn and the views set up from KALO.INI. The tests seed shared
 * program state with values unlike the expected ones, call a reset or redraw function of the
 * shell, then read back that state, the main window's controls and the forms. The views are
 * reached through hooks, replaced here by lambdas that record the orders they get. ConKalo's
 * set-up renews the shared state first, so a test's own values and hooks must go in after it.
 */
#include <string>
#include <vector>

#include "model/ficheros_modelo.h"
#include "platform/error.h"
#include "platform/sistema.h"
#include "prueba_kalo.h"

namespace {

using prueba::ConKalo;
using shell::kalo;

// Three editing windows as their subsystems register them: one that every
// reset unloads, one that the load commands' reset keeps open, and one
// that only the program's close unloads.
class Reinicio : public ConKalo {
protected:
    // The registry is given names, not forms, so these names must match the ones registered in
    // SetUp.
    platform::Forma editor{"EditorA"}, conCargas{"EditorConCargas"}, alCerrar{"DialogoAlCerrar"};
    void SetUp() override {
        ConKalo::SetUp();
        // Registration must follow the base set-up, which replaces the registry with an empty one.
        // A name alone is unloaded by both resets. Of the three flags, the first selects the
        // window for CerrarEditores and the second for CerrarEditoresCargas, so true, false, false
        // is unloaded by the former and kept by the latter.
        shell::RegistrarEditorReinicio({"EditorA"});
        shell::RegistrarEditorReinicio({"EditorConCargas", true, false, false});
        shell::RegistrarEditorReinicio({"DialogoAlCerrar", false, false, true});
        // Resets act on loaded windows only; without this step the checks that a window is gone
        // would pass by themselves.
        for (platform::Forma* f : {&editor, &conCargas, &alCerrar}) f->Cargar();
    }
    void TearDown() override {
        // The forms are members of the fixture, so they are unloaded here, before they are
        // destroyed and while the base fixture's state still stands.
        for (platform::Forma* f : {&editor, &conCargas, &alCerrar}) f->Descargar();
        ConKalo::TearDown();
    }
};

// The full reset brings the command pair (4, 4), ElementoModelo 7, the two pending clicks and cell
// 27 back to 0. It also sets the component range from the structure type: type 5 gives 3 to 5 and
// type 1 gives 1 to 6, hence the second call after the type changes.
TEST_F(Reinicio, CerrarEditores) {
    shell::Estado& e = shell::estado();
    AbrirTrabajo(5, 0);
    e.FijarComando(4, 4);
    e.ElementoModelo = 7;
    e.ClicsPendientes = 2;
    e.EstadoPrograma(27) = 1;
    kalo().cargasdibu.PonerMarcado(true);
    kalo().PonerPuntero(platform::puntero::kCruz);
    shell::CerrarEditores();
    EXPECT_FALSE(editor.Cargada());
    EXPECT_FALSE(conCargas.Cargada());
    EXPECT_TRUE(alCerrar.Cargada());
    EXPECT_EQ(Par(), std::make_pair(0, 0));
    EXPECT_EQ(e.ElementoModelo, 0);
    EXPECT_EQ(e.ClicsPendientes, 0);
    EXPECT_EQ(e.EstadoPrograma(27), 0);
    EXPECT_FALSE(kalo().cargasdibu.Marcado());
    EXPECT_EQ(kalo().Label1.Titulo(), "");
    EXPECT_EQ(kalo().Puntero(), platform::puntero::kDefecto);
    EXPECT_EQ(model::modelo().PrimeraComponente, 3);
    EXPECT_EQ(model::modelo().UltimaComponente, 5);
    model::modelo().TipoEstructura = 1;
    shell::CerrarEditores();
    EXPECT_EQ(model::modelo().PrimeraComponente, 1);
    EXPECT_EQ(model::modelo().UltimaComponente, 6);
}

// The reset makes the timed backup once its interval has passed, before it
// empties the status line.
TEST_F(Reinicio, CerrarEditoresHaceLaCopiaDeSeguridad) {
    shell::Estado& e = shell::estado();
    AbrirTrabajo(2, 0);
    model::modelo().NumNudos = 1;
    model::GrabarEstructura();
    // Times count in minutes of the day, so the fixed 10:00 is 600. Cell 198 holds the interval,
    // 5, and cell 197 the time of the last copy. From 598 only 2 minutes have passed and no file
    // appears; from 570 it is 30, so the copy is made and 600 is stored in cell 197.
    platform::FijarReloj([] { return platform::MomentoLocal{2026, 3, 2, 10, 0, 0, 0}; });
    e.EstadoPrograma(198) = 5;
    e.EstadoPrograma(197) = 598;   // 9:58: not yet
    shell::CerrarEditores();
    EXPECT_FALSE(std::filesystem::exists(dir / "GE%%%%%%"));
    e.EstadoPrograma(197) = 570;   // 9:30
    shell::CerrarEditores();
    platform::FijarReloj({});
    EXPECT_TRUE(std::filesystem::exists(dir / "GE%%%%%%"));
    EXPECT_EQ(e.EstadoPrograma(197), 600);
    EXPECT_EQ(kalo().Label1.Titulo(), "");
}

// The load commands' reset clears the command pair and the pending clicks, but leaves cell 27, the
// cross pointer and the pressed tool button as they were. EditorConCargas stays open because its
// second flag is false.
TEST_F(Reinicio, CerrarEditoresCargasEsMasLigero) {
    shell::Estado& e = shell::estado();
    e.FijarComando(7, 3);
    e.EstadoPrograma(27) = 1;
    e.ClicsPendientes = 1;
    kalo().PonerPuntero(platform::puntero::kCruz);
    kalo().ToolAdi[4].PonerValorSinEvento(true);
    shell::CerrarEditoresCargas();
    EXPECT_FALSE(editor.Cargada());
    EXPECT_TRUE(conCargas.Cargada());
    EXPECT_TRUE(alCerrar.Cargada());
    EXPECT_EQ(Par(), std::make_pair(0, 0));
    EXPECT_EQ(e.ClicsPendientes, 0);
    EXPECT_EQ(e.EstadoPrograma(27), 1);
    EXPECT_EQ(kalo().Puntero(), platform::puntero::kCruz);
    EXPECT_TRUE(kalo().ToolAdi[4].Valor());
}

// The 3-D windows of the layout re-fit after commands that add or move
// nodes and bars, forget their view after an undo, and keep it otherwise.
TEST_F(Reinicio, RedibujarTodoOrdenesALasVentanas) {
    shell::GanchosVistas& g = shell::ganchosVistas();
    std::vector<std::string> ordenes;
    g.VentanasAxoAbiertas = [] { return std::vector<int>{0, 2, 5}; };
    g.EnviarOrdenVentanaAxo = [&](int s, const std::string& o) { ordenes.push_back(std::to_string(s) + ":" + o); };
    g.AnularVistaVentanaAxo = [&](int s) { ordenes.push_back(std::to_string(s) + ":anular"); };
    // Counts the runs of routine 8. One per redraw is expected, so the four cases must leave it at
    // 4.
    int planta = 0;
    g.EjecutarRutinaGrafica = [&](int codigo, const std::string&) -> int16_t {
        EXPECT_EQ(codigo, 8);
        ++planta;
        return 0;
    };
    // Slot 5 stands outside the layout's three: a redraw reaches it all the same.
    shell::vistas().NumVentanasAxo = 3;
    struct Caso {
        int grupo, operacion;
        std::vector<std::string> esperadas;
    };
    // Order 0 re-fits a window and -1 keeps its view. Command (3, 8) re-fits, while (3, 2) and the
    // idle pair (0, 0) keep. After (13, 1) each window's view is cancelled before its order 0, so
    // the sequence within a window matters as well as the set of orders.
    const Caso casos[] = {{3, 8, {"0:0", "2:0", "5:0"}},
                          {3, 2, {"0:-1", "2:-1", "5:-1"}},
                          {13, 1, {"0:anular", "0:0", "2:anular", "2:0", "5:anular", "5:0"}},
                          {0, 0, {"0:-1", "2:-1", "5:-1"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo * 100 + c.operacion);
        ordenes.clear();
        shell::estado().FijarComando(static_cast<int16_t>(c.grupo), static_cast<int16_t>(c.operacion));
        kalo().PonerPuntero(platform::puntero::kCruz);
        // Set again for each case, since the redraw before it left 640 here and the check below
        // would otherwise prove nothing.
        shell::estado().XVE(8) = 1;
        shell::RedibujarTodo();
        EXPECT_EQ(ordenes, c.esperadas);
        EXPECT_EQ(shell::estado().XVE(8), 640.0f);
        EXPECT_EQ(kalo().Puntero(), platform::puntero::kCruz);
    }
    EXPECT_EQ(planta, 4);
}

TEST_F(Reinicio, LeerAngulosVista) {
    struct Caso {
        const char* texto;
        shell::AngulosVista angulos;
    };
    // The first angle is read after skipping one character, meant to be the bracket: "(30" gives
    // 30, but a bare "30" loses its 3 and gives 0. When the second comma is missing the third
    // angle repeats the second, so "[45.5,-30]" ends in -30, -30.
    const Caso casos[] = {{"(30,20,10)", {30, 20, 10}}, {"30,20,10", {0, 20, 10}},
                          {"0", {0, 0, 0}},             {"[45.5,-30]", {45.5f, -30, -30}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(shell::LeerAngulosVista(c.texto), c.angulos);
    }
}

TEST_F(Reinicio, InicializarVistas) {
    // Replaces the fixture's KALO.INI. Accented letters are single bytes, as in the keys the
    // program looks up. The literal is split after \xF1 because the "ad" that follows would be
    // read as more hexadecimal digits of the escape.
    prueba::EscribirFichero(dir / "KALO.INI",
                            "[Inicio]\r\nNumeraci\xF3nNudos=1\r\nNumeraci\xF3nBarras=0\r\n"
                            "[Vista1]\r\nAngulosAxonom\xE9trica1=(30,20,0)\r\nVistasAxonom\xE9tricas=2\r\n"
                            "[Vista51]\r\nAngulosAxonom\xE9tricaA\xF1" "adir=(60,10,5)\r\nVistasAxonom\xE9tricas=1\r\n");
    shell::Estado& e = shell::estado();
    int disposicion = -1;
    std::vector<int> codigos;
    shell::ganchosVistas().DisponerVentanas = [&](int n) { disposicion = n; };
    // The check inside the hook shows that AbortarProceso is 1 while routine 11 runs; it must be 0
    // again once InicializarVistas returns.
    shell::ganchosVistas().EjecutarRutinaGrafica = [&](int codigo, const std::string&) -> int16_t {
        codigos.push_back(codigo);
        EXPECT_EQ(e.AbortarProceso, 1);
        return 0;
    };
    // From here on the cells start away from their expected results: XVE(19) goes from 30 to 8 and
    // cell 3 from 99 to 20, for example. Slot 4 starts taken and the FICHERO menu disabled, so
    // both must be released by the call.
    AbrirTrabajo(1, 3);
    model::modelo().NudosPorPlanta = 6;
    e.EstadoPrograma(6) = 3;
    e.EstadoPrograma(7) = 2;
    e.EstadoPrograma(105) = 2;
    e.XVE(19) = 30;
    e.EstadoPrograma(3) = 99;
    shell::vistas().SlotAxoLibre[4] = false;
    kalo().FICHERO.PonerHabilitado(false);

    shell::InicializarVistas();
    EXPECT_EQ(e.XVE(19), 8.0f);
    EXPECT_EQ(e.EstadoPrograma(3), 20);
    EXPECT_EQ(e.EstadoPrograma(72), 1);
    EXPECT_EQ(e.EstadoPrograma(73), 0);
    EXPECT_EQ(e.EstadoPrograma(6), 1);
    EXPECT_EQ(e.EstadoPrograma(7), 0);
    EXPECT_EQ(e.EstadoPrograma(105), 1);
    EXPECT_EQ(e.EstadoPrograma(106), 6);
    EXPECT_EQ(shell::vistas().AngulosVista1, (shell::AngulosVista{30, 20, 0}));
    EXPECT_EQ(shell::vistas().AngulosVista2, (shell::AngulosVista{}));
    EXPECT_EQ(shell::vistas().NumVentanasAxo, 2);
    EXPECT_TRUE(shell::vistas().SlotAxoLibre[4]);
    EXPECT_EQ(disposicion, 2);
    EXPECT_EQ(codigos, std::vector<int>{11});
    EXPECT_EQ(e.AbortarProceso, 0);
    EXPECT_EQ(kalo().SBar[3].Titulo(), "PRUEBA");
    EXPECT_TRUE(kalo().FICHERO.Habilitado());

    // A waffle slab with its origin option below 0 reads section Vista51.
    model::modelo().TipoEstructura = 5;
    e.EstadoPrograma(100) = -1;
    shell::InicializarVistas();
    EXPECT_EQ(shell::vistas().AngulosVistaAnadir, (shell::AngulosVista{60, 10, 5}));
    EXPECT_EQ(shell::vistas().NumVentanasAxo, 1);
}

// An error thrown inside the graphics routine must not escape InicializarVistas. It becomes one
// warning message with the number and text of error 6, and the job that AbrirTrabajo opened is
// closed, leaving its name and data directory empty.
TEST_F(Reinicio, InicializarVistasConErrorCierraElTrabajo) {
    shell::ganchosVistas().EjecutarRutinaGrafica = [](int, const std::string&) -> int16_t {
        platform::Lanzar(platform::errores::kDesbordamiento, "prueba");
    };
    AbrirTrabajo();
    guion.EsperarMensaje("Error inicializando.\rError 6: " + platform::TextoError(6));
    shell::InicializarVistas();
    EXPECT_EQ(guion.Mensajes().back().titulo, "KALO 3D");
    EXPECT_EQ(guion.Mensajes().back().estilo, platform::estilo::kExclamacion);
    EXPECT_EQ(model::modelo().NombreEstructura, "");
    EXPECT_EQ(model::modelo().DirDatos, "");
}

TEST_F(Reinicio, OpcionesDeFabricacion) {
    struct Caso {
        int antes;
        platform::Menu shell::Kalo::*entrada;
        int despues;
        bool corte, prefabricada;
    };
    // The option is a pair of bits: 1 marks utilvigatccorte and 2 marks utilvigatcviga. Each entry
    // flips its own bit, so 3 becomes 1 through utilvigatcviga and 2 becomes 3 through
    // utilvigatccorte. The value 7 is left unchanged with both entries unmarked. VI.DAT is written
    // in every case, the last one included.
    const Caso casos[] = {{3, &shell::Kalo::utilvigatcviga, 1, true, false},
                          {0, &shell::Kalo::utilvigatcviga, 2, false, true},
                          {2, &shell::Kalo::utilvigatccorte, 3, true, true},
                          {1, &shell::Kalo::utilvigatccorte, 0, false, false},
                          {7, &shell::Kalo::utilvigatccorte, 7, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes);
        shell::estado().OpcionesFabricacion = static_cast<int16_t>(c.antes);
        Elegir(kalo().*c.entrada);
        EXPECT_EQ(shell::estado().OpcionesFabricacion, c.despues);
        EXPECT_EQ(kalo().utilvigatccorte.Marcado(), c.corte);
        EXPECT_EQ(kalo().utilvigatcviga.Marcado(), c.prefabricada);
        EXPECT_EQ(prueba::LeerFichero(dir / "VI.DAT"), " " + std::to_string(c.despues) + " \r\n");
    }
}

}  // namespace
