// The plan's utilities palette: grid spacings, the DXF background switch
// and its move, the plan's font, and what "Aceptar" and "Cancelar" restore.
#include <gtest/gtest.h>

#include <string>

#include "platform/ficheros.h"
#include "platform/servicios.h"
#include "prueba_planta.h"
#include "shell/colores_pantalla.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"
#include "views/utilidad.h"

namespace {

// Every test here starts with the plan loaded and drives the palette through its controls, as a
// user would. Results are read back from the cells of shell::estado(), which palette and plan
// share, so a cell must be set before Abrir() if the palette is to load it.
class UtilidadPrueba : public prueba::PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        // The palette's left and top; it opens at 300, 450 and writes its last position back here
        // on closing.
        shell::estado().EstadoPrograma(102) = 300;
        shell::estado().EstadoPrograma(103) = 450;
        Cargar();
        // The command in force before the palette opens; later tests expect group 4, operation 1
        // again once it closes.
        shell::estado().FijarComando(4, 1);
    }
    void TearDown() override {
        // Some tests end with the palette still open, so it is unloaded before the base class
        // takes down the plan.
        if (views::utilidad().Cargada()) views::utilidad().Descargar();
        PruebaPlanta::TearDown();
    }
    // Opens the palette through its toolbar button, so that its real load code runs. The check is
    // an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    views::Utilidad& Abrir() {
        shell::kalo().BotonUtilidades.Pulsar();
        EXPECT_TRUE(views::utilidad().Cargada());
        return views::utilidad();
    }
    shell::Estado& e() { return shell::estado(); }
};

TEST_F(UtilidadPrueba, AbreEnSuSitioEncimaYGuardaSuSitioAlCerrar) {
    views::Utilidad& u = Abrir();
    EXPECT_EQ(u.Izquierda(), 300);
    EXPECT_EQ(u.Arriba(), 450);
    EXPECT_TRUE(u.SiempreEncima());
    // Different from the opening position, so the cells can match only if closing writes them.
    u.Mover(1230, 2460);
    u.Aceptar.Pulsar();
    EXPECT_FALSE(u.Cargada());
    EXPECT_EQ(e().EstadoPrograma(102), 1230);
    EXPECT_EQ(e().EstadoPrograma(103), 2460);
    EXPECT_EQ(shell::LineaEstado(), shell::TextoMensajeCatalogo(2));
}

TEST_F(UtilidadPrueba, UnaSolaSeparacionAlAbrirBorraLasDos) {
    // Spacings are held in centimetres and 0 means no grid. With only one of the pair set, loading
    // the palette clears both cells at once, before any button is pressed.
    e().EstadoPrograma(8) = 150;
    e().EstadoPrograma(9) = 0;
    views::Utilidad& u = Abrir();
    EXPECT_EQ(u.TramaX.Valor(), 0);
    EXPECT_EQ(u.TramaY.Valor(), 0);
    EXPECT_EQ(e().EstadoPrograma(8), 0);
    EXPECT_EQ(e().EstadoPrograma(9), 0);
    u.Cancelar.Pulsar();

    // Set after Cancelar, so nothing it puts back can reach the second opening.
    e().EstadoPrograma(8) = 150;
    e().EstadoPrograma(9) = 225;
    Abrir();
    EXPECT_EQ(u.TramaX.Valor(), 1);
    EXPECT_EQ(u.TramaY.Valor(), 1);
    // 150 cm shows as 1.5 m; the text of a positive number carries a leading blank.
    EXPECT_EQ(u.TramaXval.Texto(), " 1.5");
    EXPECT_EQ(u.TramaYval.Texto(), " 2.25");
}

TEST_F(UtilidadPrueba, AceptarGuardaLasSeparacionesEnCentimetrosRedondeadas) {
    views::Utilidad& u = Abrir();
    u.TramaX.PonerValor(1);
    // 1.236 m is 123.6 cm and is stored as 124; 1.234 m is 123.4 cm and becomes 123.
    u.TramaXval.PonerTexto("1.236");
    u.TramaY.PonerValor(1);
    u.TramaYval.PonerTexto("1.234");
    u.Aceptar.Pulsar();
    EXPECT_EQ(e().EstadoPrograma(8), 124);
    EXPECT_EQ(e().EstadoPrograma(9), 123);
    EXPECT_EQ(guion.Pitidos(), 0);

    // Only one check ticked switches the grid off.
    Abrir();
    // X is still ticked with its 1.24 m, yet its cell goes to 0 together with that of Y.
    u.TramaY.PonerValor(0);
    u.Aceptar.Pulsar();
    EXPECT_EQ(e().EstadoPrograma(8), 0);
    EXPECT_EQ(e().EstadoPrograma(9), 0);
}

TEST_F(UtilidadPrueba, SeparacionCeroConSuCasillaPitaYVuelveElFoco) {
    views::Utilidad& u = Abrir();
    // Ticking a check moves the focus into its spacing box. The Y box is tested on each change of
    // text, so "0" beeps straight away.
    u.TramaY.PonerValor(1);
    EXPECT_TRUE(u.TramaYval.TieneFoco());
    u.TramaYval.PonerTexto("0");
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_TRUE(u.TramaYval.TieneFoco());

    // Along X the check comes when the box loses the focus.
    u.TramaX.PonerValor(1);
    EXPECT_TRUE(u.TramaXval.TieneFoco());
    u.TramaXval.PonerTexto("-1");
    EXPECT_EQ(guion.Pitidos(), 1);
    // Moves the focus without pressing the button: leaving the X box triggers its test, which
    // beeps and takes the focus back.
    u.Aceptar.Enfocar();
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_TRUE(u.TramaXval.TieneFoco());
}

TEST_F(UtilidadPrueba, UnaLetraEnUnaSeparacionSeRechaza) {
    views::Utilidad& u = Abrir();
    guion.EsperarMensaje("Escriba solo un número (cifras y punto decimal)");
    // The "2" is accepted and the "a" is refused with the message and one beep, so the box keeps
    // what was valid.
    u.TramaXval.Teclear("2a");
    EXPECT_EQ(u.TramaXval.Texto(), "2");
    EXPECT_EQ(guion.Pitidos(), 1);
}

TEST_F(UtilidadPrueba, FondoDxfYCancelarRedibujaALaEscalaActualSinEncuadrar) {
    views::Utilidad& u = Abrir();
    // The switch acts at once, without waiting for Aceptar, which is why Cancelar has something to
    // undo.
    u.FondoDXF.PonerValor(1);
    EXPECT_EQ(e().EstadoPrograma(11), 1);
    // The fit of code 11 set a scale of its own; the user zooms after it.
    const float encuadrada = e().XVE(19);
    EXPECT_NE(encuadrada, 8.0f);
    // Cancelar must return the switch to 0 but leave this scale of 3 alone, neither fitting the
    // drawing again nor going back to an older scale.
    e().XVE(19) = 3;
    u.Cancelar.Pulsar();
    EXPECT_EQ(e().EstadoPrograma(11), 0);
    EXPECT_EQ(e().XVE(19), 3.0f);
    EXPECT_EQ(e().Grupo(), 4);
    EXPECT_EQ(e().Operacion(), 1);
}

TEST_F(UtilidadPrueba, MoverDxfYAceptarDejanElFondoDondeLoPusieronLosClics) {
    e().EstadoPrograma(11) = 1;
    views::Utilidad& u = Abrir();
    EXPECT_EQ(u.FondoDXF.Valor(), 1);
    EXPECT_EQ(e().EstadoPrograma(11), 1);
    // Hands the mouse to the plan: command -1, 2 with a cross pointer, so the next click on the
    // picture moves the background.
    u.MoverDXF.Pulsar();
    EXPECT_EQ(e().Grupo(), -1);
    EXPECT_EQ(e().Operacion(), 2);
    EXPECT_EQ(shell::LineaEstado(), shell::TextoMensajeCatalogo(86));
    EXPECT_EQ(views::planta().Picture1.Puntero(), platform::puntero::kCruz);
    const float x0 = e().XVE(61), z0 = e().YVE(61);
    views::planta().Picture1.RatonPulsado(1, 0, 120, 100);
    views::planta().Picture1.RatonSoltado(1, 0, 120, 100);
    const float x1 = e().XVE(61), z1 = e().YVE(61);
    // A change in either coordinate is enough; the size of the move is not tested.
    EXPECT_TRUE(x1 != x0 || z1 != z0);
    u.Aceptar.Pulsar();
    EXPECT_EQ(e().XVE(61), x1);
    EXPECT_EQ(e().YVE(61), z1);
    EXPECT_EQ(e().EstadoPrograma(11), 1);
    EXPECT_EQ(e().Grupo(), 4);
    EXPECT_EQ(e().Operacion(), 1);
}

TEST_F(UtilidadPrueba, CambiarFuente) {
    views::Utilidad& u = Abrir();
    platform::Fuente mala;
    mala.nombre = "Arial";
    mala.tamano = 0;
    // A size of 0 and an empty name are each refused with a message and a beep, hence two beeps in
    // all.
    guion.ResponderFuente(mala).EsperarMensaje("Selección no válida");
    u.CambiarFuente.Pulsar();
    platform::Fuente sinNombre;
    sinNombre.nombre = "";
    sinNombre.tamano = 10;
    guion.ResponderFuente(sinNombre).EsperarMensaje("Selección no válida");
    u.CambiarFuente.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 2);
    const std::string antes = views::planta().Lienzo().FuenteActual().nombre;
    EXPECT_EQ(u.FuenteNom.Texto(), antes);

    guion.CancelarFuente();
    u.CambiarFuente.Pulsar();
    EXPECT_EQ(views::planta().Lienzo().FuenteActual().nombre, antes);

    platform::Fuente buena;
    buena.nombre = "Courier New";
    buena.tamano = 12;
    // A valid choice reaches the plan's canvas and the palette's boxes immediately, with no
    // Aceptar.
    guion.ResponderFuente(buena);
    u.CambiarFuente.Pulsar();
    EXPECT_EQ(views::planta().Lienzo().FuenteActual().nombre, "Courier New");
    EXPECT_EQ(views::planta().Lienzo().FuenteActual().tamano, 12.0f);
    EXPECT_EQ(u.FuenteNom.Texto(), "Courier New");
    EXPECT_EQ(u.FuenteTam.Texto(), "12");
}

// "Aplicar" of colour 15 on element 1 (the views' background) and
// "Confirmar": the plan loaded next is painted white.
TEST_F(UtilidadPrueba, TrasConfirmarElBlancoEnElElemento1LaPlantaSePintaBlanca) {
    std::string colores = platform::LeerBytesFichero(std::string(GRALO_DATA) + "/COLORES");
    // Guards the replacement below, which overwrites exactly the first six bytes of the file.
    ASSERT_EQ(colores.substr(0, 6), " 15 \r\n");
    colores.replace(0, 6, " 1 \r\n");
    platform::EscribirBytesFichero((dir_ / "COLORES").string(), colores);
    e().ColoresPantalla(1) = 1;
    // The background is taken when the plan loads, so it has to be unloaded and loaded again to
    // show a new colour. Colour 1 is dark blue, 0x800000 with red in the low byte.
    views::planta().Descargar();
    EXPECT_EQ(Cargar().Picture1.ColorFondo(), 0x800000);

    // Queued before the dialogue opens, because these steps run while it is being shown. List
    // index 0 is element 1.
    guion.AlMostrarModal(shell::colores(), [] {
        shell::Colores& c = shell::colores();
        c.List1.PonerIndiceLista(0);
        c.Picture1.RatonPulsado(1, 0, 90, 90);
        c.Command2.Pulsar();
        c.Command1.Pulsar();
    });
    shell::AbrirColoresPantalla();
    EXPECT_EQ(e().ColoresPantalla(1), 15);
    // Confirming writes the copy in the user's directory, not the one this test placed in dir_.
    EXPECT_EQ(platform::LeerBytesFichero((dir_ / "usuario" / "COLORES").string()).substr(0, 6), " 15 \r\n");
    views::planta().Descargar();
    EXPECT_EQ(Cargar().Picture1.ColorFondo(), 0xFFFFFF);
}

TEST(CentimetrosTrama, MedioCentimetroHaciaArriba) {
    EXPECT_EQ(views::CentimetrosTrama(1.236), 124);
    EXPECT_EQ(views::CentimetrosTrama(1.234), 123);
    // 123.5 goes up to 124, while 0.4 cm falls to 0, the value that means no grid.
    EXPECT_EQ(views::CentimetrosTrama(1.235), 124);
    EXPECT_EQ(views::CentimetrosTrama(0.004), 0);
}

}  // namespace
