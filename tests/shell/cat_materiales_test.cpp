/*
 * Exercises the materials catalogue dialog, which edits the shared materials table in memory and
 * writes it to the job's MA file on accepting. Tests write that file, open the dialog from the
 * menu with the user's actions queued, and compare the table and the file's bytes afterwards.
 * Edits reach the table when another line is chosen, a material is added or the dialog is
 * accepted, so the order of those steps matters. Much of the checking concerns precision: the
 * boxes show rounded text, and a box the user did not touch must leave the stored value as it was.
 */
#include "shell/cat_materiales.h"

#include "model/materiales.h"
#include "model/modelo.h"
#include "prueba_kalo.h"

namespace {

class CatalogoMateriales : public prueba::ConKalo {
protected:
    void SetUp() override {
        prueba::ConKalo::SetUp();
        // The table is shared by the whole process, so it is emptied to keep one test's materials
        // out of the next.
        model::materiales() = model::DatosMaterial{};
        model::Modelo& m = model::modelo();
        // The folder, the letters MA and the structure name make up the path that Fichero returns,
        // so these two must change together with it.
        m.DirDatos = (dir / "trabajos").string() + "/";
        m.NombreEstructura = "NAVE";
        shell::InstalarCatalogoMateriales();
    }
    void TearDown() override {
        shell::catMateriales().Descargar();
        prueba::ConKalo::TearDown();
    }
    std::filesystem::path Fichero() const { return dir / "trabajos" / "MANAVE"; }
    void Escribir(const std::string& bytes) { prueba::EscribirFichero(Fichero(), bytes); }
    std::string Leer() const { return prueba::LeerFichero(Fichero()); }

    // Four materials with values that the boxes' formats would round.
    void CuatroMateriales() {
        // The count comes first, then a line per material with type letter, name, modulus,
        // Poisson, expansion and weight. The elastic limits follow in a block of their own, in the
        // same order, so deleting a material has to drop a line from both blocks.
        Escribir("4\r\n"
                 "\"A\",\"ACERO\",2.1E+07,.3,1.234567E-05,7.8512\r\n"
                 "\"H\",\"HA-25\",272608.5,.2,1E-05,2.5\r\n"
                 "\"N\",\"MADERA\",1000000,.25,5E-06,.6\r\n"
                 "\"H\",\"HA-30\",2850000,.2,1E-05,2.5\r\n"
                 "2600\r\n0\r\n0\r\n0\r\n");
    }
    // Opens the dialog (the menu's hook) and runs the user's actions in it.
    void Abrir(std::function<void(shell::CatMateriales&)> acciones) {
        // Queues the actions first, because the order does not return until the modal dialog
        // closes. Whether it did close is left for the tests to check.
        shell::CatMateriales& f = shell::catMateriales();
        guion.AlMostrarModal(f, [&] { acciones(f); });
        shell::EjecutarOrden("AbrirCatalogoMateriales");
    }
    static const model::DatosMaterial& D() { return model::materiales(); }
};

// Visiting lines stores what the boxes hold, so this walk would spoil the table if the display
// text were read back. Material 2 shows 272609 but must still be 272608.5 at the end, and the file
// must match byte for byte.
TEST_F(CatalogoMateriales, AceptarSinCambiosNoRedondeaYCadaAperturaMuestraSusFormatos) {
    CuatroMateriales();
    const std::string antes = Leer();
    Abrir([](shell::CatMateriales& f) {
        EXPECT_EQ(f.List1.NumElementos(), 4);
        EXPECT_EQ(f.List1.Elemento(1), " 2 - HA-25");
        EXPECT_EQ(f.List1.IndiceLista(), 0);
        EXPECT_EQ(f.Numero.Titulo(), " 1");
        EXPECT_EQ(f.Nombre.Texto(), "ACERO");
        EXPECT_EQ(f.Tipo.Texto(), "Acero");
        EXPECT_EQ(f.ModuloElastico.Texto(), "21000000");   // "#########" once line 1 is chosen
        EXPECT_EQ(f.CoefPoisson.Texto(), "0.300");
        EXPECT_EQ(f.CoefDilatacion.Texto(), "0.000012");
        EXPECT_EQ(f.PesoEspecifico.Texto(), "7.851");
        EXPECT_EQ(f.LimiteElastico.Texto(), "2600");
        f.List1.Elegir(1);
        EXPECT_EQ(f.ModuloElastico.Texto(), "272609");   // "#########"
        EXPECT_EQ(f.Tipo.Texto(), "Hormigón");
        f.List1.Elegir(2);
        EXPECT_EQ(f.Tipo.Texto(), "Otro tipo");
        f.List1.Elegir(0);
        f.Aceptar.Pulsar();
    });
    EXPECT_FALSE(shell::catMateriales().Cargada());
    EXPECT_EQ(Leer(), antes);
    EXPECT_FLOAT_EQ(D().MatModuloElastico(2), 272608.5f);
    // Accepting marks the structure as modified even though nothing was edited; cancelling leaves
    // the mark at 0.
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M2");
}

TEST_F(CatalogoMateriales, UnaCajaCambiadaSeGuardaAlElegirOtraLinea) {
    CuatroMateriales();
    Abrir([](shell::CatMateriales& f) {
        f.List1.Elegir(1);
        f.ModuloElastico.PonerTexto("3000000");
        f.Nombre.PonerTexto("HA-25B");
        f.Tipo.Elegir(0);
        // Leaving the line is what stores the three edits and refreshes the list entry. Accept
        // then runs with material 1 in the boxes, so it cannot be what saved them.
        f.List1.Elegir(0);
        EXPECT_EQ(f.List1.Elemento(1), " 2 - HA-25B");
        f.Aceptar.Pulsar();
    });
    EXPECT_FLOAT_EQ(D().MatModuloElastico(2), 3000000.0f);
    EXPECT_FLOAT_EQ(D().MatPoisson(2), 0.2f);   // not changed: kept as stored
    EXPECT_EQ(D().MatTipo(2), "A");
    // The whole line is compared so that the untouched numbers are seen to keep their short form,
    // .2 and 1E-05.
    EXPECT_NE(Leer().find("\"A\",\"HA-25B\",3000000,.2,1E-05,2.5\r\n"), std::string::npos);
}

TEST_F(CatalogoMateriales, AnadirTomaCincoLetrasYElOnceavoSeRechaza) {
    CuatroMateriales();
    Abrir([this](shell::CatMateriales& f) {
        // The boxes describe the new material, not an edit of the one on show: material 1 keeps
        // ACERO while number 5 is created from what was typed. Adding cuts the name to five
        // letters, HORMIGON to HORMI; renaming an existing material does not.
        f.Nombre.PonerTexto("HORMIGON");
        f.Tipo.Elegir(1);
        f.ModuloElastico.PonerTexto("2500000");
        f.Anadir.Pulsar();
        EXPECT_EQ(model::modelo().NumMateriales, 5);
        EXPECT_EQ(D().MatNombre(5), "HORMI");
        EXPECT_EQ(D().MatTipo(5), "H");
        EXPECT_FLOAT_EQ(D().MatModuloElastico(5), 2500000.0f);
        // Untouched boxes carry material 1's stored values, not their display.
        EXPECT_FLOAT_EQ(D().MatDilatacion(5), 1.234567e-05f);
        EXPECT_EQ(D().MatNombre(1), "ACERO");   // the one shown before keeps its values
        EXPECT_FLOAT_EQ(D().MatModuloElastico(1), 21000000.0f);
        EXPECT_EQ(f.List1.IndiceLista(), 4);
        EXPECT_EQ(f.MaterialMostrado(), 5);
        // Leaving it with the name box untouched keeps the five letters.
        f.List1.Elegir(0);
        EXPECT_EQ(D().MatNombre(5), "HORMI");
        f.List1.Elegir(4);
        // Editing an existing name keeps it whole.
        f.Nombre.PonerTexto("HORMIGON ARMADO");
        f.List1.Elegir(0);
        EXPECT_EQ(D().MatNombre(5), "HORMIGON ARMADO");
        // Five presses take the count from 5 to 10. The first repeats ACERO from the line just
        // chosen, so here, unlike in the sections catalogue, a repeated name is accepted.
        for (int i = 6; i <= 10; ++i) f.Anadir.Pulsar();
        EXPECT_EQ(model::modelo().NumMateriales, 10);
        guion.EsperarMensaje("No se pueden añadir más materiales.\nMáximo 10 materiales.");
        f.Anadir.Pulsar();
        EXPECT_EQ(model::modelo().NumMateriales, 10);
        EXPECT_EQ(f.List1.NumElementos(), 10);
        f.Aceptar.Pulsar();
    });
    // The count is the first line, so four characters cover "10" and its line end.
    EXPECT_EQ(Leer().substr(0, 4), "10\r\n");
}

TEST_F(CatalogoMateriales, UnTipoQueLaListaNoTieneSeGuardaSinCambiar) {
    // "S" shows as "Otro tipo"; only choosing an entry makes it "N".
    const std::string antes = "1\r\n\"S\",\"SIKA\",3000000,.2,1E-05,2.2\r\n0\r\n";
    Escribir(antes);
    Abrir([](shell::CatMateriales& f) {
        EXPECT_EQ(f.Tipo.Texto(), "Otro tipo");
        f.Aceptar.Pulsar();
    });
    EXPECT_EQ(Leer(), antes);
    Abrir([](shell::CatMateriales& f) {
        // The box already reads "Otro tipo", so the text does not change. The act of choosing is
        // what replaces the stored letter S with N.
        f.Tipo.Elegir(2);
        f.Aceptar.Pulsar();
    });
    EXPECT_EQ(D().MatTipo(1), "N");
}

TEST_F(CatalogoMateriales, BorrarEnMedioRenumeraYPreguntaAntesDeGrabar) {
    CuatroMateriales();
    Abrir([this](shell::CatMateriales& f) {
        f.List1.Elegir(1);
        // Material 3 moves down to number 2 and takes its place in the boxes. Since later
        // materials changed number, the dialog remembers that it must ask before saving.
        f.Eliminar.Pulsar();
        EXPECT_EQ(model::modelo().NumMateriales, 3);
        EXPECT_EQ(f.Numero.Titulo(), " 2");
        EXPECT_EQ(f.Nombre.Texto(), "MADERA");
        // The box reads " .25" here, while a line chosen from the list shows three decimals such
        // as 0.300.
        EXPECT_EQ(f.CoefPoisson.Texto(), " .25");
        EXPECT_EQ(f.List1.NumElementos(), 3);
        EXPECT_EQ(f.List1.Elemento(1), " 2 - MADERA");
        EXPECT_EQ(f.List1.Elemento(2), " 3 - HA-30");
        // Answering no must leave the dialog open with its changes, so the second accept asks
        // again and the yes does the saving.
        guion.EsperarMensaje("Ha renumerado los materiales.\n¿ Está seguro de que desea grabar los "
                             "cambios ? ",
                             platform::respuesta::kNo);
        f.Aceptar.Pulsar();
        EXPECT_TRUE(f.Cargada());
        EXPECT_EQ(guion.Mensajes().back().titulo, "Aviso");
        guion.EsperarMensajeQueContiene("Ha renumerado", platform::respuesta::kSi);
        f.Aceptar.Pulsar();
    });
    // The first elastic limit, 2600, stays with ACERO, and three limits remain for three
    // materials.
    EXPECT_EQ(Leer(),
              "3\r\n"
              "\"A\",\"ACERO\",2.1E+07,.3,1.234567E-05,7.8512\r\n"
              "\"N\",\"MADERA\",1000000,.25,5E-06,.6\r\n"
              "\"H\",\"HA-30\",2850000,.2,1E-05,2.5\r\n"
              "2600\r\n0\r\n0\r\n");
}

TEST_F(CatalogoMateriales, BorrarElUltimoYElUnico) {
    CuatroMateriales();
    Abrir([](shell::CatMateriales& f) {
        f.List1.Elegir(3);
        // Deleting number 4 shifts nobody, so no question is due later. The presses below go on
        // from the end, through MADERA and HA-25, until ACERO is alone.
        f.Eliminar.Pulsar();   // the last: the one before is shown, no renumbering
        EXPECT_EQ(model::modelo().NumMateriales, 3);
        EXPECT_EQ(f.List1.IndiceLista(), 2);
        EXPECT_EQ(f.Nombre.Texto(), "MADERA");
        f.Eliminar.Pulsar();
        f.Eliminar.Pulsar();
        EXPECT_EQ(f.Nombre.Texto(), "ACERO");
        f.Eliminar.Pulsar();   // the only one
        EXPECT_EQ(model::modelo().NumMateriales, 0);
        EXPECT_EQ(f.List1.NumElementos(), 0);
        EXPECT_EQ(f.Nombre.Texto(), "");
        EXPECT_EQ(f.ModuloElastico.Texto(), "");
        EXPECT_EQ(f.Tipo.IndiceLista(), -1);
        f.Eliminar.Pulsar();   // nothing left: nothing happens
        f.Aceptar.Pulsar();    // no question: nothing was renumbered
    });
    EXPECT_EQ(Leer(), "0\r\n");
}

// Adding and deleting act on the table at once, so cancelling has to bring it back in line with
// the file. Here 4 goes to 5 and back to 4, so the count alone would prove nothing; the name of
// material 2, deleted in the dialog, is what shows the table was restored.
TEST_F(CatalogoMateriales, CancelarDejaLaTablaComoElFichero) {
    CuatroMateriales();
    const std::string antes = Leer();
    Abrir([](shell::CatMateriales& f) {
        f.Nombre.PonerTexto("OTRO");
        f.Anadir.Pulsar();
        f.List1.Elegir(1);
        f.Eliminar.Pulsar();
        f.PulsarEscape();
    });
    EXPECT_FALSE(shell::catMateriales().Cargada());
    EXPECT_EQ(Leer(), antes);
    EXPECT_EQ(model::modelo().NumMateriales, 4);
    EXPECT_EQ(D().MatNombre(2), "HA-25");
    EXPECT_EQ(model::modelo().EstructuraModificada, 0);
}

TEST_F(CatalogoMateriales, ElNombreRechazaComasYComillasTecleadasOPegadas) {
    CuatroMateriales();
    Abrir([](shell::CatMateriales& f) {
        f.Nombre.PonerTexto("");
        // Commas and quotes separate and enclose the fields of the file, so a name that held one
        // would break its line. The filter has to work on typed keys and on text set in one go.
        f.Nombre.Teclear("A,B\"C");
        EXPECT_EQ(f.Nombre.Texto(), "ABC");
        f.Nombre.PonerTexto("PEGA,DO\"");   // a paste
        EXPECT_EQ(f.Nombre.Texto(), "PEGADO");
        // Enter walks the boxes in order, each entered with its text selected.
        f.Nombre.Enfocar();
        // The boxes in the order Enter must visit them, starting from Nombre. Each turn sends
        // Enter to the box reached last, so one wrong jump makes the following checks fail too.
        platform::CajaTexto* orden[] = {&f.ModuloElastico, &f.CoefPoisson, &f.CoefDilatacion,
                                        &f.PesoEspecifico, &f.LimiteElastico};
        platform::CajaTexto* actual = &f.Nombre;
        for (platform::CajaTexto* c : orden) {
            actual->Teclear("\r");
            EXPECT_TRUE(c->TieneFoco()) << c->Nombre();
            EXPECT_EQ(c->TextoSeleccionado(), c->Texto());
            actual = c;
        }
        f.Cancelar.Pulsar();
    });
}

TEST_F(CatalogoMateriales, SinMaterialesLasCajasQuedanVaciasYAnadirCreaElPrimero) {
    Escribir("0\r\n");
    Abrir([](shell::CatMateriales& f) {
        EXPECT_EQ(f.List1.NumElementos(), 0);
        EXPECT_EQ(f.Nombre.Texto(), "");
        f.Nombre.PonerTexto("S275");
        f.Tipo.Elegir(0);
        f.ModuloElastico.PonerTexto("21000000");
        f.Anadir.Pulsar();
        f.Aceptar.Pulsar();
    });
    // Numbers left empty are stored as 0. A modulus of 21000000 has eight digits and is written as
    // 2.1E+07, whereas the seven digits of 3000000 are written out in full.
    EXPECT_EQ(Leer(), "1\r\n\"A\",\"S275\",2.1E+07,0,0,0\r\n0\r\n");
}

}  // namespace

namespace {

// Each case mixes one good edit with one bad one in the same material. Leaving the line must give
// one message and one beep, store the good weight of 7.9 and keep the old value for the refused
// box.
TEST_F(CatalogoMateriales, UnaCajaQueNoEsUnNumeroValidoSeRechazaYSeGuardaLoAnterior) {
    struct Caso {
        const char* que;
        int caja;             // 0 modulus, 1 Poisson, 2 expansion, 3 weight, 4 strength
        const char* texto;
        const char* mensaje;
    };
    // The comma is reported ahead of other faults: "1,5x" is not a number either, but gets the
    // decimal point message. The lower bound depends on the box: the modulus and elastic limit
    // must be above zero, while the expansion is told that it cannot be negative.
    const Caso casos[] = {
        {"modulo abc", 0, "abc", "Valor no válido: escriba un número"},
        {"Poisson 1,5x", 1, "1,5x", "Valor no válido: use el punto decimal"},
        {"Poisson con coma", 1, "0,3", "Valor no válido: use el punto decimal"},
        {"dilatacion negativa", 2, "-1E-05", "Valor no válido: no puede ser negativo"},
        {"limite elastico cero", 4, "0", "Valor no válido: debe ser mayor que cero"},
        {"modulo negativo", 0, "-2100000", "Valor no válido: debe ser mayor que cero"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Written again for each case, since accepting saves the weight of 7.9 to the file.
        CuatroMateriales();
        Abrir([&](shell::CatMateriales& f) {
            platform::CajaTexto* cajas[] = {&f.ModuloElastico, &f.CoefPoisson, &f.CoefDilatacion,
                                            &f.PesoEspecifico, &f.LimiteElastico};
            f.PesoEspecifico.PonerTexto("7.9");   // an acceptable change goes in
            cajas[c.caja]->PonerTexto(c.texto);
            // The count is taken just before the refusal, so the check below measures that step
            // and not earlier beeps.
            const int pitidos = guion.Pitidos();
            guion.EsperarMensaje(c.mensaje);
            f.List1.Elegir(1);
            EXPECT_EQ(guion.Pitidos(), pitidos + 1);
            f.Aceptar.Pulsar();
        });
        EXPECT_FLOAT_EQ(D().MatPesoEspecifico(1), 7.9f);
        EXPECT_FLOAT_EQ(D().MatModuloElastico(1), 2.1e7f);
        EXPECT_FLOAT_EQ(D().MatPoisson(1), 0.3f);
        EXPECT_FLOAT_EQ(D().MatDilatacion(1), 1.234567e-5f);
        EXPECT_FLOAT_EQ(D().MatLimiteElastico(1), 2600.0f);
    }
}

// Unlike a change of line, which goes ahead without the bad value, these two buttons must stop
// altogether. The refused text stays in the box, so the second button meets it again and repeats
// the message.
TEST_F(CatalogoMateriales, AceptarOAnadirConUnaCajaRechazadaNoHacenNada) {
    CuatroMateriales();
    const std::string antes = Leer();
    Abrir([&](shell::CatMateriales& f) {
        f.ModuloElastico.PonerTexto("2,1E+07");
        guion.EsperarMensaje("Valor no válido: use el punto decimal");
        f.Aceptar.Pulsar();
        EXPECT_TRUE(f.Cargada());
        guion.EsperarMensaje("Valor no válido: use el punto decimal");
        f.Anadir.Pulsar();
        EXPECT_EQ(f.List1.NumElementos(), 4);
        EXPECT_EQ(model::modelo().NumMateriales, 4);
        f.Cancelar.Pulsar();
    });
    EXPECT_EQ(Leer(), antes);
}

}  // namespace
