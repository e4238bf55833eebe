// The life cycle of forms, modal shows, MDI, the error catch of handlers,
// long runs and menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/directorio_prueba.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/forma.h"
#include "platform/guion.h"
#include "platform/servicios.h"
#include "platform/guion_prueba.h"

using namespace platform;

namespace {

// A dialog written the way the program's forms are.
class Dialogo : public Forma {
public:
    // The body runs after the members declared below have been built, so it can already set up the
    // controls. What it sets before any load is the design state that unloading brings back, such
    // as the text "diseño" in Caja. The handlers append to registro, which lets a test compare the
    // exact order of events.
    Dialogo() : Forma("Dialogo") {
        PonerTitulo("Dialogo");
        Caja.PonerTexto("diseño");
        Aceptar.PonerTitulo("&Aceptar");
        Aceptar.PonerEsDefecto(true);
        Cancelar.PonerTitulo("&Cancelar");
        Cancelar.PonerEsCancelar(true);
        Load = [this] { registro.push_back("Load"); };
        Activate = [this] { registro.push_back("Activate"); };
        Deactivate = [this] { registro.push_back("Deactivate"); };
        Resize = [this] { registro.push_back("Resize"); };
        // The mode is logged with the name because it tells who asked: 0 for the user, 1 for a
        // plain Descargar() from code. negarCierre is read at the moment of the question, so a
        // test can refuse one attempt with 1 and let the next through with 0.
        QueryUnload = [this](int& cancelar, int modo) {
            registro.push_back("QueryUnload " + std::to_string(modo));
            cancelar = negarCierre;
        };
        Unload = [this](int&) { registro.push_back("Unload"); };
        // Hides without unloading, so the code that showed the form modally can still read what
        // was typed.
        Aceptar.Click = [this] {
            registro.push_back("Aceptar");
            Ocultar();
        };
        // Unloads instead, so QueryUnload and Unload run and the changes made to the controls are
        // lost.
        Cancelar.Click = [this] {
            registro.push_back("Cancelar");
            Descargar();
        };
    }
    CajaTexto Caja{*this, "Caja"};
    Boton Aceptar{*this, "Aceptar"};
    Boton Cancelar{*this, "Cancelar"};
    // The two numbers are the first and last index of the design elements, a count of 2. Index 2
    // is therefore free for the element that a test loads at run time.
    Matriz<BotonOpcion> Opcion{*this, "Opcion", 0, 1};
    std::vector<std::string> registro;
    int negarCierre = 0;
};

class Formas : public ConGuion {};

// Follows one form through load, show, change, unload and a second load. The log is cleared before
// each later step, so a comparison sees just the events of its own step.
TEST_F(Formas, CicloDeVidaYEstadoDeDisenoAlDescargar) {
    Dialogo d;
    EXPECT_FALSE(d.Cargada());
    d.Mostrar();
    EXPECT_TRUE(d.Cargada());
    EXPECT_TRUE(d.Visible());
    // The first show after a load: Load, Resize, Activate, in that order.
    EXPECT_EQ(d.registro, (std::vector<std::string>{"Load", "Resize", "Activate"}));

    // Three kinds of change that the unload must undo: a control's property, a property of the
    // form itself and an element added to an array.
    d.Caja.PonerTexto("cambiado");
    d.PonerTitulo("Otro");
    d.Opcion.Cargar(2).PonerTitulo("nueva");
    EXPECT_EQ(d.Opcion.Cuenta(), 3);

    d.registro.clear();
    EXPECT_TRUE(d.Descargar());
    EXPECT_EQ(d.registro, (std::vector<std::string>{"QueryUnload 1", "Unload"}));
    EXPECT_FALSE(d.Cargada());
    EXPECT_FALSE(d.Visible());
    // Design state back; the run-time element is gone.
    EXPECT_EQ(d.Caja.Texto(), "diseño");
    EXPECT_EQ(d.Titulo(), "Dialogo");
    EXPECT_EQ(d.Opcion.Cuenta(), 2);
    EXPECT_FALSE(d.Opcion.Existe(2));

    // A second load raises Load again.
    d.registro.clear();
    // Loading without showing raises Load alone; Resize and Activate belong to the show.
    d.Cargar();
    EXPECT_EQ(d.registro, (std::vector<std::string>{"Load"}));
}

TEST_F(Formas, UnaFormaDibujadaSeRepintaAlMostrarseYTrasCambiarDeTamano) {
    Dialogo d;
    // Logs the width found on the surface, which proves that it has taken its new size by the time
    // Paint runs. The frame is added to the outer measures below so that the inside is exactly
    // 3000 twips wide: at 15 twips a pixel that is 200 pixels, and 1500 twips give 100.
    d.Paint = [&] { d.registro.push_back("Paint " + std::to_string(d.Dibujo().AnchoPixeles())); };
    d.Mover(0, 0, 3000 + kMarcoHorizontalTwips, 1500 + kMarcoVerticalTwips);
    d.Dibujo();
    d.Mostrar();
    d.Mover(0, 0, 1500 + kMarcoHorizontalTwips, 1500 + kMarcoVerticalTwips);
    d.Ocultar();
    d.Mostrar();
    // The first show ends with Paint 200, the move adds Resize and Paint 100, and hiding adds
    // Deactivate. The second show brings only Activate and Paint 100, since the form was still
    // loaded and its size had not changed.
    EXPECT_EQ(d.registro, (std::vector<std::string>{"Load", "Resize", "Activate", "Paint 200", "Resize",
                                                    "Paint 100", "Deactivate", "Activate", "Paint 100"}));
    // With a persistent image nothing is lost, so nothing is painted.
    d.registro.clear();
    d.Dibujo().PonerRedibujoAutomatico(true);
    // The inside becomes 900 twips wide, so Resize must come. Without the persistent image a Paint
    // 60 would follow it.
    d.Mover(0, 0, 900 + kMarcoHorizontalTwips, 1500 + kMarcoVerticalTwips);
    EXPECT_EQ(d.registro, (std::vector<std::string>{"Resize"}));
}

// Cerrar() stands for the user and asks with mode 0. A refusal stops the closing before Unload, so
// the log holds the question alone and the form stays loaded.
TEST_F(Formas, QueryUnloadCancelaElCierreDelUsuario) {
    Dialogo d;
    d.Mostrar();
    d.negarCierre = 1;
    d.registro.clear();
    EXPECT_FALSE(d.Cerrar());
    EXPECT_TRUE(d.Cargada());
    EXPECT_EQ(d.registro, (std::vector<std::string>{"QueryUnload 0"}));   // the user closed it
    d.negarCierre = 0;
    EXPECT_TRUE(d.Cerrar());
    EXPECT_FALSE(d.Cargada());
}

// A form can carry data without being seen: its controls take text and raise Change both before
// the load and while it is loaded but hidden. The two texts differ from each other and from the
// design text, so each set is a real change.
TEST_F(Formas, UnaFormaOcultaYSinCargarSirveDeCanal) {
    Dialogo d;
    std::vector<std::string> cambios;
    d.Caja.Change = [&] { cambios.push_back(d.Caja.Texto()); };
    d.Caja.PonerTexto("7");           // form not loaded
    d.Cargar();                       // loaded, hidden
    d.Caja.PonerTexto("8");
    EXPECT_FALSE(d.Visible());
    EXPECT_EQ(cambios, (std::vector<std::string>{"7", "8"}));
}

TEST_F(Formas, ModalBloqueaHastaQueElGuionLaCierra) {
    Dialogo d;
    // The callback runs inside MostrarModal(), while the form is up, and plays the user. It has to
    // be registered first, because MostrarModal() returns normally only if the callback has closed
    // the form.
    guion.AlMostrarModal(d, [&] {
        EXPECT_TRUE(d.EsModal());
        // Teclear() adds to the text already there, so "diseño" becomes "diseño12"; PonerTexto()
        // would replace it.
        d.Caja.Teclear("12");
        d.Aceptar.Pulsar();        // hides it
    });
    d.MostrarModal();
    EXPECT_FALSE(d.EsModal());
    EXPECT_TRUE(d.Cargada());       // hidden, still loaded: the caller reads it
    EXPECT_EQ(d.Caja.Texto(), "diseño12");
    EXPECT_EQ(guion.ModalesMostradas(), (std::vector<std::string>{"Dialogo"}));
}

// Both failures go through FalloDeGuion(), which catches the ErrorGuion and makes the script
// forget it. Otherwise TearDown() would report the failure again and this test could not pass.
TEST_F(Formas, ModalSinGuionOQueNoSeCierraFalla) {
    Dialogo d;
    EXPECT_NE(FalloDeGuion(guion, [&] { d.MostrarModal(); }).find("sin guion"), std::string::npos);
    // Makes the second attempt start from an unloaded form, whatever the failed show left behind.
    d.Descargar();
    // Registered by the form's name this time, not by the object. The callback does nothing, so
    // the form is still open when it returns, and that is the failure looked for.
    guion.AlMostrarModal("Dialogo", [](Forma&) {});
    EXPECT_NE(FalloDeGuion(guion, [&] { d.MostrarModal(); }).find("no la cerró"), std::string::npos);
    // The modal state must end even when the show ends in an exception.
    EXPECT_FALSE(d.EsModal());
}

// Separates two ways to reach a button under a modal form. Pulsar() is user input and is turned
// away; PonerValor(true) is code and still raises Click. That makes clics 1, and the press after
// the modal form has gone makes it 2.
TEST_F(Formas, UnaFormaModalTomaLaEntradaSola) {
    Dialogo fondo, modal;
    fondo.Mostrar();
    int clics = 0;
    fondo.Aceptar.Click = [&] { ++clics; };
    guion.AlMostrarModal(modal, [&] {
        EXPECT_FALSE(fondo.Aceptar.Pulsar());   // under the modal form
        fondo.Aceptar.PonerValor(true);         // the program still reaches it
        EXPECT_TRUE(modal.PulsarEscape());      // the cancel button unloads it
    });
    modal.MostrarModal();
    EXPECT_FALSE(modal.Cargada());
    EXPECT_EQ(clics, 1);
    EXPECT_TRUE(fondo.Aceptar.Pulsar());
    EXPECT_EQ(clics, 2);
}

TEST_F(Formas, MostrarModalUnaFormaVisibleEsError400) {
    Dialogo d;
    d.Mostrar();
    try {
        d.MostrarModal();
        // FAIL() returns from the test without throwing, so the handler below cannot take a
        // missing error for the right one.
        FAIL();
    } catch (const ErrorBasic& e) {
        EXPECT_EQ(e.Numero(), 400);
    }
}

// Only one form is active at a time: showing b takes the activation from a, and a.Activar() takes
// it back. The form that loses it must have Deactivate as its last entry.
TEST_F(Formas, ActivarDesactivaLaAnterior) {
    Dialogo a, b;
    a.Mostrar();
    b.Mostrar();
    EXPECT_EQ(a.registro.back(), "Deactivate");
    EXPECT_TRUE(b.Activa());
    a.Activar();
    EXPECT_EQ(b.registro.back(), "Deactivate");
    EXPECT_EQ(a.registro.back(), "Activate");
    EXPECT_EQ(Forma::FormaActiva(), &a);
}

// --- MDI ---------------------------------------------------------------------
class Principal : public FormaMDI {
public:
    // Only the edge and the height of each bar are given, in twips; the frame works out position
    // and width from them.
    Principal() : FormaMDI("Kalo") {
        Barra.PonerAlineacionBorde(Alineacion::Arriba);
        Barra.PonerAlto(384);
        Estado.PonerAlineacionBorde(Alineacion::Abajo);
        Estado.PonerAlto(300);
        Linea.PonerAlineacionBorde(Alineacion::Abajo);
        Linea.PonerAlto(480);
        QueryUnload = [this](int& c, int) { c = negar; };
    }
    // The order of these members is the order of creation, and it decides the stacking. Estado
    // comes before Linea, so it takes the bottom edge and Linea stands above it; swapping them
    // would break the positions that the alignment test expects.
    CajaImagen Barra{*this, "Picture1"};
    Panel Estado{*this, "BarraEstado"};
    Panel Linea{*this, "Panel3D1"};
    int negar = 0;
};

class Hija : public Forma {
public:
    // No frame is passed in. The child has only its class to tie it to the MDI form, and the frame
    // still lists it in Hijas() once both are shown.
    explicit Hija(std::string n) : Forma(std::move(n), Clase::HijaMDI) {
        QueryUnload = [this](int& c, int modo) {
            modoCierre = modo;
            c = negar;
        };
        Unload = [this](int&) { ++descargas; };
    }
    // modoCierre starts at -1 for "not asked yet". descargas counts the Unload events, to show
    // that none comes too early or twice.
    int negar = 0, modoCierre = -1, descargas = 0;
};

// With an inside of 9000 twips, Estado stands at 9000 - 300 = 8700 and Linea at 8700 - 480 = 8220.
// The bars do not reduce AltoInterior(), which stays at the full 9000.
TEST_F(Formas, LasBarrasAlineadasOcupanLosBordesDelMarco) {
    Principal p;
    p.Mover(0, 0, 12000 + kMarcoHorizontalTwips, 9000 + kMarcoVerticalTwips);
    p.Mostrar();
    EXPECT_EQ(p.AnchoInterior(), 12000);
    EXPECT_EQ(p.AltoInterior(), 9000);
    EXPECT_EQ(p.Barra.Arriba(), 0);
    EXPECT_EQ(p.Barra.Ancho(), 12000);
    // The first bar created along an edge stands nearest to it.
    EXPECT_EQ(p.Estado.Arriba(), 9000 - 300);
    EXPECT_EQ(p.Linea.Arriba(), 9000 - 300 - 480);
    // Changing the width alone must lay out the bars again while the form is on show.
    p.PonerAncho(8000 + kMarcoHorizontalTwips);
    EXPECT_EQ(p.Linea.Ancho(), 8000);
    // The division is whole: 8000 - 60 = 7940 twips at 15 a pixel give 529 pixels, so the surface
    // is a little narrower than the bar.
    EXPECT_EQ(p.Barra.Dibujo().AnchoPixeles(), (8000 - 60) / 15);   // the bar's surface follows
}

TEST_F(Formas, CerrarElMarcoPreguntaALasHijasYLasDescarga) {
    Principal p;
    Hija a("A"), b("B");
    p.Mostrar();
    a.Mostrar();
    b.Mostrar();
    EXPECT_EQ(p.Hijas().size(), 2u);
    EXPECT_EQ(p.HijaActiva(), &b);

    // The questions come before the unloading. One refusal from b must therefore leave a loaded
    // with no Unload raised, although a itself was willing.
    b.negar = 1;
    EXPECT_FALSE(p.Descargar(modo_cierre::kMenuControl));
    EXPECT_TRUE(a.Cargada());
    EXPECT_EQ(a.descargas, 0);
    // The child is told that its frame is closing, not the mode with which the frame itself was
    // closed.
    EXPECT_EQ(b.modoCierre, modo_cierre::kFormaMDI);

    b.negar = 0;
    EXPECT_TRUE(p.Descargar(modo_cierre::kMenuControl));
    EXPECT_FALSE(a.Cargada());
    EXPECT_FALSE(b.Cargada());
    EXPECT_EQ(a.descargas, 1);   // one Unload each: no second question
    EXPECT_EQ(b.descargas, 1);
}

// --- The error catch of handlers ---------------------------------------------
TEST_F(Formas, UnErrorDeUnManejadorSeMuestraYElProgramaSigue) {
    // Follows one throwing handler to its end. The catch around the event closes the open files,
    // shows a message naming control and event, and passes the number to the registered function;
    // Pulsar() then returns normally and the program goes on.
    Dialogo d;
    int informado = -1;
    // The registered function outlives this statement and captures a local by reference, so it has
    // to be taken off again before the test ends.
    FijarManejadorErrorEvento([&](int n) { informado = n; });
    const prueba::DirectorioPrueba temporal;
    std::string fichero = temporal.Ruta("error_evento.txt");
    FicheroTexto abierto(fichero, ModoTexto::Escritura);
    d.Aceptar.Click = [] { Lanzar(errores::kSubindice, "prueba"); };
    // Announced before the press, because the box comes up inside Pulsar() and an unannounced one
    // is a script failure.
    guion.EsperarMensaje("Error 9 en Aceptar_Click: " + TextoError(9));
    d.Aceptar.Pulsar();
    EXPECT_EQ(informado, 9);
    EXPECT_EQ(UltimoErrorEvento(), 9);
    EXPECT_FALSE(abierto.Abierto());     // every open file closed
    // Has to stop the test on a mismatch, since the next line reads element 0.
    ASSERT_EQ(guion.Mensajes().size(), 1u);
    EXPECT_EQ(guion.Mensajes()[0].titulo, "Error");

    // Other exceptions report 0; arrays name the handler by the array.
    d.Opcion.Click = [](int) { throw std::runtime_error("x"); };
    guion.EsperarMensaje("Error 0 en Opcion_Click: x");
    // Element 1 is pressed, yet the message says Opcion_Click: the array shares one handler and
    // passes it the index as an argument.
    d.Opcion[1].Pulsar();
    EXPECT_EQ(informado, 0);
    FijarManejadorErrorEvento(nullptr);
    std::remove(fichero.c_str());
}

// The catch around handlers must let ErrorGuion through. If it treated it as an ordinary error,
// the unexpected box would never reach FalloDeGuion().
TEST_F(Formas, UnFalloDelGuionAtraviesaLaCapturaDeErrores) {
    Dialogo d;
    d.Aceptar.Click = [] { CuadroMensaje("no esperado"); };
    EXPECT_NE(FalloDeGuion(guion, [&] { d.Aceptar.Pulsar(); }).find("no esperado"), std::string::npos);
}

// --- Long runs ---------------------------------------------------------------
TEST_F(Formas, DuranteUnaEjecucionLargaSoloLlegaLaEntradaViva) {
    // While a run lasts, user input reaches only controls marked as live. Just progreso.Cancelar
    // is marked, so the other button of the same dialog is as deaf as the one on the other form.
    Dialogo herramienta, progreso;
    herramienta.Mostrar();
    progreso.Mostrar();
    progreso.Cancelar.PonerVivoEnEjecucion(true);
    bool abortar = false;
    int otros = 0;
    progreso.Cancelar.Click = [&] { abortar = true; };
    progreso.Aceptar.Click = [&] { ++otros; };
    herramienta.Aceptar.Click = [&] { ++otros; };

    // The run polls its abort flag at each yield; the script presses the
    // dialog's button (dropped) and the abort button on the second yield.
    guion.EnCesion(1, [&] {
        EXPECT_FALSE(herramienta.Aceptar.Pulsar());
        EXPECT_FALSE(progreso.Aceptar.Pulsar());
        // Closing counts as input too, so it is refused and the form is still loaded after the
        // run.
        EXPECT_FALSE(herramienta.Cerrar());
    });
    guion.EnCesion(2, [&] { EXPECT_TRUE(progreso.Cancelar.Pulsar()); });
    int vueltas = 0;
    {
        // Input is restricted for as long as this object lives. The inner braces end it before the
        // checks below, one of which needs input back.
        EjecucionLarga larga;
        // The limit of 10 keeps a lost abort press from looping for ever. Turn 1 yields and its
        // presses are dropped; turn 2 yields, Cancelar sets abortar, and the loop stops with
        // vueltas at 2.
        while (!abortar && vueltas < 10) {
            ++vueltas;
            CederEventos();
        }
    }
    EXPECT_TRUE(abortar);
    EXPECT_EQ(vueltas, 2);
    EXPECT_EQ(otros, 0);
    EXPECT_TRUE(herramienta.Cargada());
    EXPECT_TRUE(herramienta.Aceptar.Pulsar());   // after the run, input is back
    EXPECT_EQ(otros, 1);
}

// --- Menus -------------------------------------------------------------------
class ConMenus : public Forma {
public:
    // Shortcuts are written loosely here, in lower case and with spaces, while the test presses
    // "F2" and "Ctrl+E"; both spellings must match. Oculto has a shortcut and a handler like the
    // others, so only its being hidden can keep F3 from working.
    ConMenus() : Forma("ConMenus") {
        Grabar.PonerAtajo("f2");
        Editor.PonerAtajo("ctrl + e");
        Oculto.PonerVisible(false);
        Oculto.PonerAtajo("F3");
        Grabar.Click = [this] { registro.push_back("Grabar"); };
        Editor.Click = [this] { registro.push_back("Editor"); };
        Oculto.Click = [this] { registro.push_back("Oculto"); };
        Lista.Click = [this](int i) { registro.push_back("Lista " + std::to_string(i)); };
    }
    // The first argument is the parent: the form for a top menu, another Menu for an item inside
    // it. A parent must be declared before its items, which use it when they are built. Items
    // stand in order of declaration, so moving a member changes what Submenus() returns.
    Menu Fichero{*this, "FICHERO", "&Fichero"};
    Menu Grabar{Fichero, "FICHEGrabar", "&Grabar"};
    Menu Separador{Fichero, "Sep1", "-"};
    // One design element, index 0. Elements loaded later join it here, between the separator and
    // Salir.
    Matriz<Menu> Lista{Fichero, "FICHELISTA", 0, 0};
    Menu Salir{Fichero, "Salir", "&Salir"};
    Menu Barras{*this, "barras", "&Barras"};
    Menu Editor{Barras, "Editor", "Editor"};
    Menu Oculto{Barras, "Oculto", "Oculto"};
    std::vector<std::string> registro;
};

TEST_F(Formas, AtajosYMenusAccesibles) {
    ConMenus f;
    f.Mostrar();
    EXPECT_TRUE(f.PulsarAtajo("F2"));
    EXPECT_TRUE(f.PulsarAtajo("Ctrl+E"));
    EXPECT_FALSE(f.PulsarAtajo("F3"));       // a hidden item takes no shortcut
    // Only the parent is disabled and Editor itself is untouched, so both the shortcut and the
    // direct press have to look at the menu above the item.
    f.Barras.PonerHabilitado(false);
    EXPECT_FALSE(f.PulsarAtajo("Ctrl+E"));   // nor an item under a disabled menu
    EXPECT_FALSE(f.Editor.Pulsar());
    EXPECT_FALSE(f.Separador.Pulsar());
    EXPECT_EQ(f.registro, (std::vector<std::string>{"Grabar", "Editor"}));
}

TEST_F(Formas, LosElementosCargadosDeUnMenuVanTrasLosDeSuMatriz) {
    ConMenus f;
    f.Mostrar();
    // Index 2 is loaded before index 1, yet both end up sorted by index after element 0 and ahead
    // of Salir, which was built before them.
    f.Lista.Cargar(2).PonerTitulo("2 GEB");
    f.Lista.Cargar(1).PonerTitulo("1 GEA");
    std::vector<std::string> orden;
    for (Menu* m : f.Fichero.Submenus()) orden.push_back(m->NombreCompleto());
    EXPECT_EQ(orden, (std::vector<std::string>{"FICHEGrabar", "Sep1", "FICHELISTA(0)", "FICHELISTA(1)",
                                               "FICHELISTA(2)", "Salir"}));
    EXPECT_TRUE(f.Lista[2].Visible());
    f.Lista[2].Pulsar();
    EXPECT_EQ(f.registro.back(), "Lista 2");

    // Six entries less one: Grabar, Sep1, elements 0 and 2, and Salir remain.
    f.Lista.Descargar(1);
    EXPECT_EQ(f.Fichero.Submenus().size(), 5u);
    try {
        f.Lista.Descargar(0);   // a design element does not unload
        FAIL();
    } catch (const ErrorBasic& e) {
        EXPECT_EQ(e.Numero(), errores_formas::kNoDescargableEnDiseno);
    }
    try {
        // The indexing alone raises the error; asking for a missing element does not create it.
        f.Lista[7];
        FAIL();
    } catch (const ErrorBasic& e) {
        EXPECT_EQ(e.Numero(), errores_formas::kElementoNoExiste);
    }
}

TEST(NormalizarAtajo, Formas) {
    // Each pair is an input and the spelling it must become. Modifiers come out in a fixed order,
    // as alt+ctrl+x gives Ctrl+Alt+X, and the Spanish key name supr becomes Del.
    const std::pair<const char*, const char*> casos[] = {
        {"f2", "F2"}, {"ctrl+a", "Ctrl+A"}, {"Shift + F5", "Shift+F5"}, {"alt+ctrl+x", "Ctrl+Alt+X"},
        {"supr", "Del"}, {"Ctrl+Ins", "Ctrl+Ins"}, {"", ""}, {"Ctrl+", ""},
    };
    for (auto [entrada, esperado] : casos) EXPECT_EQ(NormalizarAtajo(entrada), esperado) << entrada;
}

}  // namespace
