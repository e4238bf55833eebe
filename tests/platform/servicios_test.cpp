// The headless services: what the test script answers, and what it refuses.
#include <gtest/gtest.h>

#include "platform/dialogos_comunes.h"
#include "platform/guion.h"
#include "platform/guion_prueba.h"
#include "platform/servicios.h"

using namespace platform;

namespace {

class Servicios : public ConGuion {};

TEST_F(Servicios, LosMensajesSeContestanEnOrdenYSeComprueban) {
    guion.EsperarMensaje("La estructura ha sido modificada. ¿ Guardar cambios antes de salir ?", respuesta::kCancelar)
        .EsperarMensajeQueContiene("KALO.INI");
    EXPECT_EQ(CuadroMensaje("La estructura ha sido modificada. ¿ Guardar cambios antes de salir ?",
                            estilo::kSiNoCancelar + estilo::kPregunta, "KALO 3D"),
              respuesta::kCancelar);
    EXPECT_EQ(CuadroMensaje("Error en fichero KALO.INI", estilo::kExclamacion), respuesta::kAceptar);
    ASSERT_EQ(guion.Mensajes().size(), 2u);
    EXPECT_EQ(guion.Mensajes()[1].titulo, TituloPrograma());   // no title given: the program's
    EXPECT_EQ(guion.Mensajes()[1].estilo, estilo::kExclamacion);
}

TEST_F(Servicios, LoInesperadoFalla) {
    const struct {
        const char* que;
        std::function<void()> accion;
        const char* fragmento;
    } casos[] = {
        {"mensaje sin esperar", [] { CuadroMensaje("hola"); }, "inesperado"},
        {"texto distinto", [this] { guion.EsperarMensaje("uno"); CuadroMensaje("dos"); }, "se esperaba"},
        {"respuesta imposible", [this] { guion.EsperarMensaje("a", respuesta::kSi); CuadroMensaje("a"); },
         "no es un botón"},
        {"entrada", [] { CuadroEntrada("¿Nombre?"); }, "entrada"},
        {"pregunta distinta", [this] { guion.EsperarEntrada("¿A?", "x"); CuadroEntrada("¿B?"); }, "pregunta"},
        {"fichero", [] { DialogoAbrirFichero({}); }, "fichero"},
        {"fuente", [] { DialogoFuente(Fuente{}); }, "fuente"},
    };
    for (const auto& c : casos)
        EXPECT_NE(FalloDeGuion(guion, c.accion).find(c.fragmento), std::string::npos) << c.que;
}

TEST_F(Servicios, LasEsperasSinUsarSonFallos) {
    {
        Guion interno;
        interno.EsperarMensaje("nunca").ResponderFichero("/x").EnCesion(5, [] {});
        CederEventos();
        const auto& fallos = interno.Verificar();
        ASSERT_EQ(fallos.size(), 3u);
        EXPECT_NE(fallos[0].find("nunca"), std::string::npos);
        EXPECT_NE(fallos[2].find("hubo 1"), std::string::npos);
    }
    // The outer script is back once the inner one ends.
    guion.EsperarMensaje("fuera");
    CuadroMensaje("fuera");
}

TEST_F(Servicios, EntradasDialogosPitidosYCesiones) {
    guion.ResponderEntrada("GEPORT").CancelarEntrada();
    EXPECT_EQ(CuadroEntrada("Nombre"), "GEPORT");
    EXPECT_EQ(CuadroEntrada("Nombre"), "");

    guion.ResponderFichero("/datos/GEPORT").CancelarFichero();
    OpcionesDialogoFichero o;
    o.titulo = "Abrir estructura";
    o.filtro = "Estructuras (GE*.)|GE*";
    o.directorioInicial = "/datos";
    EXPECT_EQ(DialogoAbrirFichero(o), std::optional<std::string>("/datos/GEPORT"));
    EXPECT_EQ(DialogoGuardarFichero(o), std::nullopt);
    ASSERT_EQ(guion.DialogosFichero().size(), 2u);
    EXPECT_EQ(guion.DialogosFichero()[0].filtro, "Estructuras (GE*.)|GE*");

    AjustesImpresora ajustes, elegidos;
    elegidos.nombre = "HP";
    elegidos.copias = 2;
    elegidos.orientacion = orientacion::kApaisada;
    guion.ResponderImpresora(elegidos).CancelarImpresora();
    EXPECT_TRUE(DialogoImpresora(ajustes));
    EXPECT_EQ(ajustes, elegidos);
    ajustes.copias = 5;
    EXPECT_FALSE(DialogoImpresora(ajustes));
    EXPECT_EQ(ajustes.copias, 5);   // a cancel leaves the settings

    Pitido();
    Pitido();
    EXPECT_EQ(guion.Pitidos(), 2);

    std::vector<int> orden;
    guion.EnCesion(2, [&] { orden.push_back(2); CederEventos(); })
        .EnCesion(3, [&] { orden.push_back(3); });
    CederEventos();
    CederEventos();   // the second yield's action yields again: the third runs nested
    EXPECT_EQ(orden, (std::vector<int>{2, 3}));
    EXPECT_EQ(guion.Cesiones(), 3);

    FijarPunteroPantalla(puntero::kReloj);
    EXPECT_EQ(PunteroPantalla(), puntero::kReloj);
    EXPECT_EQ(guion.PunteroActual(), puntero::kReloj);
    FijarPunteroPantalla(puntero::kDefecto);
}

TEST(ServiciosSinGuion, NadaContestaSinGuion) {
    EXPECT_THROW(CuadroMensaje("x"), ErrorGuion);
    EXPECT_NO_THROW(Pitido());
    EXPECT_NO_THROW(CederEventos());
}

}  // namespace
