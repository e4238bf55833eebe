#include "generation/trazel_form.h"

#include <gtest/gtest.h>

#include "generation/prueba_generacion.h"
#include "platform/colores_basicos.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"

namespace {

using generation::trazelForm;

class DialogoTrazel : public prueba_generacion::ConGenerador {
protected:
    generation::TrazelForm& Abrir() {
        generation::TrazelForm& f = trazelForm();
        f.Mostrar();
        return f;
    }
};

TEST_F(DialogoTrazel, AlAbrirYSinZona) {
    Generar(Datos(1, 1, 1));
    generation::TrazelForm& f = Abrir();
    EXPECT_TRUE(f.Fija.Valor());
    EXPECT_EQ(f.Angulo.Texto(), "90");
    EXPECT_EQ(f.Separacion.Texto(), "0.70");
    EXPECT_EQ(f.BarraRef.Texto(), "1");
    EXPECT_EQ(f.PPX.Texto(), "0");
    EXPECT_EQ(f.PPY.Texto(), "0");
    EXPECT_EQ(f.Zona.Texto(), "");
    guion.EsperarMensaje("No se ha especificado una zona válida");
    f.Aplicar.Pulsar();
    // "Punto Paso" without a zone does nothing.
    f.SSCommand1.Pulsar();
    EXPECT_EQ(f.PREF.Texto(), "1");
}

TEST_F(DialogoTrazel, PuntoDePasoYBarraDeReferencia) {
    Generar(Datos(2, 1, 1));
    generation::TrazelForm& f = Abrir();
    f.Zona.PonerTexto(" 2");
    f.SSCommand1.Pulsar();
    EXPECT_EQ(f.PREF.Texto(), "");
    EXPECT_EQ(f.SSCommand1.ColorTexto(), platform::QBColor(4));
    f.SSCommand1.Pulsar();
    EXPECT_EQ(f.PREF.Texto(), "1");
    EXPECT_EQ(f.SSCommand1.ColorTexto(), platform::QBColor(0));

    f.BarraReferencia.Pulsar();
    EXPECT_EQ(f.BarraRef.Texto(), "");
    f.BarraRef.PonerTexto("7");   // as the plan's bar pick writes it
    EXPECT_EQ(f.Perpen.Titulo(), "Perpendicular a B.7");
    EXPECT_EQ(f.Paralela.Titulo(), "Paralela a B.7");
    // Another zone sets the reference bar back to 1.
    f.Zona.PonerTexto(" 1");
    EXPECT_EQ(f.BarraRef.Texto(), "1");
    EXPECT_EQ(f.Paralela.Titulo(), "Paralela a B.1");
}

TEST_F(DialogoTrazel, AplicarEscribeFO) {
    Generar(Datos(2, 1, 1));
    generation::TrazelForm& f = Abrir();
    f.Zona.PonerTexto(" 2");
    f.Perpen.Pulsar();
    f.BarraRef.PonerTexto("3");
    f.Separacion.PonerTexto("0.55");
    f.PPX.PonerTexto("6.5");
    f.Aplicar.Pulsar();
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    EXPECT_EQ(Fichero("FO"), "1\r\n 3 \r\n 0 \r\n 70 \r\n 1 \r\n 3 \r\n 55 \r\n 0 \r\n 0 \r\n 6.5 \r\n 0 \r\n");

    // "Aplicar a planta" with no spacing: every panel without joists.
    f.Separacion.PonerTexto("0");
    f.AplicarPlanta.Pulsar();
    EXPECT_EQ(Fichero("FO"), "1\r\n 3 \r\n 0 \r\n 0 \r\n 3 \r\n 0 \r\n 0 \r\n 6.5 \r\n 0 \r\n 6.5 \r\n 0 \r\n");

    f.Cerrar.Pulsar();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(shell::kalo().Label1.Titulo(), shell::TextoMensajeCatalogo(2));
}

}  // namespace
