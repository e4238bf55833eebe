/*
 * Exercises the dialog that chooses a load hypothesis, its title and its load family. A number is
 * accepted from 1 up to one past the current count, with 20 as the limit, and only then are the
 * other controls enabled. Pressing a family button records the hypothesis: the title goes to SS,
 * the family cell to CG, and the count grows if the number was new. The tests share one form with
 * the program's global model and command state, so they set that state before opening and look at
 * it again afterwards.
 */
#include "loads/hipotesis.h"

#include <gtest/gtest.h>

#include "loads/prueba_cargas.h"
#include "loads/teclas_cargas.h"
#include "model/cargas.h"

namespace {

using loads::hipotesis;
using prueba_shell::LeerBytes;

class DialogoHipotesis : public prueba_cargas::ConCargas {
protected:
    void SetUp() override {
        ConCargas::SetUp();
        // Storeys are needed for the zone button to show, and with 3 hypotheses number 4 is the
        // next new one.
        model::modelo().NumPlantas = 2;
        model::modelo().NumHipotesis = 3;
    }
    void TearDown() override {
        // Left open by a failed test: closed silently.
        hipotesis().Cancelado = 1;
        hipotesis().Descargar();
        ConCargas::TearDown();
    }
    loads::Hipotesis& Abrir() {
        loads::Hipotesis& f = hipotesis();
        f.Mostrar();
        return f;
    }
    // Not the exact opposite of NadaEditable, which also looks at LabelTit, TEMPE and Nudos. A
    // dialog enabled only in part fails both checks.
    static bool Editable(const loads::Hipotesis& f) {
        return f.Titulo.Habilitado() && f.Frame3D1.Habilitado() && f.PesoPropio.Habilitado() &&
               f.Barras.Habilitado() && f.Zonas.Habilitado();
    }
    static bool NadaEditable(const loads::Hipotesis& f) {
        return !f.Titulo.Habilitado() && !f.LabelTit.Habilitado() && !f.Frame3D1.Habilitado() &&
               !f.PesoPropio.Habilitado() && !f.TEMPE.Habilitado() && !f.Nudos.Habilitado() &&
               !f.Barras.Habilitado() && !f.Zonas.Habilitado();
    }
};

// Number 4 is one past the count of 3, so it is taken as new. Titles occupy 20 bytes each, which
// puts the fourth at byte 60 of SS, after 3 x 20 NUL bytes.
TEST_F(DialogoHipotesis, UnaHipotesisNuevaDeBarras) {
    loads::Hipotesis& f = Abrir();
    EXPECT_EQ(f.NumHip.Titulo(), "Hay 3 hipótesis.");
    EXPECT_TRUE(NadaEditable(f));
    ComprobarDentro(f);
    // Opening creates an empty CG.
    EXPECT_EQ(LeerBytes(Ruta("CG")), "");

    f.Numero.Teclear("4");
    EXPECT_TRUE(Editable(f));
    EXPECT_EQ(f.Titulo.Texto(), "");
    EXPECT_EQ(shell::comandos().HipotesisActual, 4);
    // Cleared here so that the -1 checked below can only come from choosing the family.
    model::modelo().EstructuraModificada = 0;
    f.Barras.Pulsar();

    EXPECT_FALSE(f.Cargada());
    EXPECT_EQ(model::modelo().NumHipotesis, 4);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    EXPECT_EQ(shell::comandos().FamiliaCargaActual, 5);
    // An empty title is stored as blanks.
    EXPECT_EQ(LeerBytes(Ruta("SS")), std::string(60, '\0') + std::string(20, ' '));
    std::string cg = "4\r\n";
    // Cells run hypothesis by hypothesis, five families to each, so (5, 4) is number 3 x 5 + 5 =
    // 20 and has 19 zeros before it. Four more cells follow, 24 in all.
    for (int i = 0; i < 19; ++i) cg += " 0 \r\n";
    cg += " 1 \r\n";   // cell (5, 4)
    for (int i = 0; i < 4; ++i) cg += " 0 \r\n";
    EXPECT_EQ(LeerBytes(Ruta("CG")), cg);
    shell::Kalo& k = shell::kalo();
    EXPECT_TRUE(k.CargasEditor.Habilitado() && k.CargasListado.Habilitado() && k.CargasCopiar.Habilitado() &&
                k.Cargascopiagrupo.Habilitado() && k.cargasdibu.Habilitado());
}

TEST_F(DialogoHipotesis, NumerosFueraDeRango) {
    loads::Hipotesis& f = Abrir();
    f.Numero.Teclear("2");
    EXPECT_TRUE(Editable(f));
    f.Numero.Teclear("\b");
    EXPECT_TRUE(NadaEditable(f));
    f.Numero.Teclear("0");
    EXPECT_TRUE(NadaEditable(f));
    // The backspace removes the 0 first, so the box holds 5, which is two past the count of 3 and
    // therefore refused.
    f.Numero.Teclear("\b5");
    EXPECT_TRUE(NadaEditable(f));
    EXPECT_EQ(shell::comandos().HipotesisActual, 0);

    // Closed by the next command with an invalid number: a beep and the
    // message; nothing written.
    shell::comandos().FamiliaCargaActual = 5;
    // Enabled beforehand to show that closing with a bad number disables CargasEditor but leaves
    // this item as it was.
    shell::kalo().Cargascopiagrupo.PonerHabilitado(true);
    guion.EsperarMensaje("Número de hipótesis no válido o título no válido");
    // The box still holds the refused 5. Unloading reports it and resets the current family to 0,
    // while the count stays at 3 and no SS is created.
    f.Descargar();
    EXPECT_EQ(guion.Mensajes().back().estilo, platform::estilo::kExclamacion);
    EXPECT_EQ(guion.Mensajes().back().titulo, "Kalo 3D");
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(shell::comandos().HipotesisActual, 0);
    EXPECT_EQ(shell::comandos().FamiliaCargaActual, 0);
    EXPECT_EQ(model::modelo().NumHipotesis, 3);
    EXPECT_FALSE(shell::kalo().CargasEditor.Habilitado());
    EXPECT_TRUE(shell::kalo().Cargascopiagrupo.Habilitado());
    EXPECT_FALSE(platform::ExisteFichero(Ruta("SS")));
}

TEST_F(DialogoHipotesis, LaHipotesis21SeRechaza) {
    // With 20 already defined, 21 would be the next new number; it is refused because of the
    // limit, not because it skips one.
    model::modelo().NumHipotesis = 20;
    loads::Hipotesis& f = Abrir();
    f.Numero.Teclear("20");
    EXPECT_TRUE(Editable(f));
    f.Numero.Teclear("\b\b21");
    EXPECT_TRUE(NadaEditable(f));
    EXPECT_EQ(shell::comandos().HipotesisActual, 0);
    f.Command1.Pulsar();   // "Cancelar" silences the message
    EXPECT_EQ(model::modelo().NumHipotesis, 20);
}

TEST_F(DialogoHipotesis, LasLetrasSeRechazanConPitidoYAviso) {
    loads::Hipotesis& f = Abrir();
    f.Numero.Teclear("2a");
    EXPECT_EQ(f.Numero.Texto(), "2");
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(Estado(), loads::kAvisoSoloNumeros);
    // The title holds 20 characters; a 21st beeps.
    f.Titulo.Teclear("Sobrecarga de uso 12X");
    EXPECT_EQ(f.Titulo.Texto(), "Sobrecarga de uso 12");
    // The count is cumulative: one beep for the letter in the number and one for the X.
    EXPECT_EQ(guion.Pitidos(), 2);
}

TEST_F(DialogoHipotesis, ElPesoPropioSeCuentaUnaVez) {
    loads::Hipotesis& f = Abrir();
    f.Numero.Teclear("4");
    model::modelo().EstructuraModificada = 0;
    guion.EsperarMensaje("¿ Desea peso propio en la hipótesis 4 ?", platform::respuesta::kSi);
    // Unlike Barras, this button leaves the dialog open after recording the hypothesis, so more
    // families can be added to it.
    f.PesoPropio.Pulsar();
    EXPECT_EQ(guion.Mensajes().back().estilo, platform::estilo::kSiNoCancelar + platform::estilo::kPregunta);
    EXPECT_TRUE(f.Cargada());
    EXPECT_EQ(model::modelo().NumHipotesis, 4);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    EXPECT_TRUE(f.HAY[1].Visible());
    EXPECT_FALSE(f.HAY[5].Visible());
    // Plain lines: (1, 4) is the 16th cell.
    std::string cg = "4\r\n";
    // The same cell order as in the spaced file: 3 x 5 + 1 = 16, hence 15 zeros before the 1 and 8
    // after it.
    for (int i = 0; i < 15; ++i) cg += "0\r\n";
    cg += "1\r\n";
    for (int i = 0; i < 8; ++i) cg += "0\r\n";
    EXPECT_EQ(LeerBytes(Ruta("CG")), cg);

    // Cancel changes nothing; No clears the cell.
    guion.EsperarMensaje("¿ Desea peso propio en la hipótesis 4 ?", platform::respuesta::kCancelar);
    f.PesoPropio.Pulsar();
    EXPECT_EQ(LeerBytes(Ruta("CG")), cg);

    // Hypothesis 4 was counted by the self weight, so adding node loads must neither raise the
    // count nor mark the structure as modified again.
    model::modelo().EstructuraModificada = 0;
    f.Nudos.Pulsar();
    EXPECT_EQ(model::modelo().NumHipotesis, 4);
    EXPECT_EQ(model::modelo().EstructuraModificada, 0);
    // Read back as values, not bytes: the self weight cell survives when the node cell is set, so
    // one hypothesis can hold several families.
    const model::FamiliasCargas leidas = model::LeerCG(Ruta("CG"));
    EXPECT_EQ(leidas(1, 4), 1);
    EXPECT_EQ(leidas(4, 4), 1);
}

TEST_F(DialogoHipotesis, AlReabrirMuestraLaHipotesisYPideTipoDeCarga) {
    model::EscribirTituloHipotesis(Ruta("SS"), 2, "Viento");
    model::FamiliasCargas cg;
    cg(5, 2) = 1;
    // A cell above 1 also counts as present, which is why HAY[4] shows below.
    cg(4, 2) = 3;
    model::EscribirCG(Ruta("CG"), cg, 3, model::EstiloLinea::Espaciado);
    shell::comandos().HipotesisActual = 2;
    shell::comandos().FamiliaCargaActual = 5;
    shell::estado().EstadoPrograma(27) = 1;
    loads::Hipotesis& f = Abrir();
    EXPECT_EQ(f.Numero.Texto(), "2");
    // The title comes back at its full stored width, the 6 letters of the word plus 14 blanks.
    EXPECT_EQ(f.Titulo.Texto(), "Viento              ");
    EXPECT_TRUE(f.HAY[4].Visible());
    EXPECT_TRUE(f.HAY[5].Visible());
    EXPECT_FALSE(f.HAY[1].Visible());
    // Opening replaces the earlier family 5 with 1, and cancelling does not bring it back, so the
    // editor command at the end asks for a load type.
    EXPECT_EQ(shell::comandos().FamiliaCargaActual, 1);
    EXPECT_EQ(shell::estado().EstadoPrograma(27), 0);
    // Opening saves the job.
    EXPECT_TRUE(platform::ExisteFichero(Ruta("GE")));
    f.Command1.Pulsar();
    EXPECT_EQ(shell::comandos().HipotesisActual, 2);

    guion.EsperarMensaje("No ha seleccionado tipo de carga.");
    shell::kalo().CargasEditor.Pulsar();
}

TEST_F(DialogoHipotesis, SinPlantasNiEnUnEmparrilladoNoHayZonas) {
    model::modelo().NumPlantas = 0;
    EXPECT_FALSE(Abrir().Zonas.Visible());
    // Closed between cases so that the next Abrir loads the form again and works out the button's
    // visibility from the changed model.
    hipotesis().Command1.Pulsar();
    model::modelo().NumPlantas = 2;
    model::modelo().TipoEstructura = 5;
    EXPECT_FALSE(Abrir().Zonas.Visible());
    hipotesis().Command1.Pulsar();
    model::modelo().TipoEstructura = 1;
    EXPECT_TRUE(Abrir().Zonas.Visible());
}

}  // namespace
