/*
 * Works the sections catalogue dialog and its on-screen listing, and checks the job's SG and SC
 * files afterwards. Catalogo writes the starting sections and Gestionar opens the dialog from the
 * menu with the user's actions queued; results are read back with LeerSecciones or as raw bytes.
 * The dialog works on its own state until it is accepted, and the boxes are stored when the user
 * leaves a section or accepts. As with materials, a box that was not edited must keep the stored
 * value and not the rounded text on show. The section type decides which boxes are visible and how
 * the first dimension is stored.
 */
#include "shell/cat_secciones.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/propiedades_seccion.h"
#include "model/secciones.h"
#include "prueba_kalo.h"
#include "shell/lista.h"

namespace {

using model::RegistroSeccion;
using prueba::LeerFichero;

// Style expected on the renumbering question, compared with what the message recorder kept.
constexpr int kPreguntaSiNo = platform::estilo::kSiNo + platform::estilo::kPregunta;
constexpr const char* kRenumerada =
    "Ha renumerado las secciones.\n¿ Está seguro de que desea grabar los cambios ? ";

// Builds a record whose properties are different multiples of the area, from 2 for torsion to 6
// for the second shear area, so a value stored in the wrong field shows up. NombreSeccion fills
// the name with blanks to six characters, which is why the tests expect "RECT1 " and "CIRC  ".
RegistroSeccion Seccion(char tipo, const std::string& nombre, float d1, float d2 = 0, float d3 = 0,
                        float d4 = 0, float area = 0) {
    RegistroSeccion s;
    s.Tipo = tipo;
    s.Nombre = model::NombreSeccion(nombre);
    s.Dimension1 = d1;
    s.Dimension2 = d2;
    s.Dimension3 = d3;
    s.Dimension4 = d4;
    s.Area = area;
    s.InerciaTorsion = area * 2;
    s.InerciaY = area * 3;
    s.InerciaZ = area * 4;
    s.AreaCortanteY = area * 5;
    s.AreaCortanteZ = area * 6;
    return s;
}

// Five sections of several types; values with more digits than the boxes show.
std::vector<RegistroSeccion> CincoSecciones() {
    // The types are out of order on purpose of the tree and listing checks, which group by type.
    // VAR1 keeps two depths, 0.30 and 0.60, packed into its first dimension, and 0.01070001 would
    // lose its last digit if it were read back from a box with four decimals.
    return {Seccion('3', "RECT1", 0.123456f, 0.2f, 0, 0, 1.23456e-2f),
            Seccion('1', "CIRC", 0.25f, 0, 0, 0, 4.9087e-2f),
            Seccion('6', "IPE300", 0.3f, 0.15f, 0.0071f, 0.01070001f, 5.381e-3f),
            Seccion('8', "VAR1", model::EmpaquetarCantos(0.30, 0.60), 0.15f, 0.007f, 0.0107f, 6.0e-3f),
            Seccion('4', "CAJ", 0.3f, 0.2f, 0.01f, 0.015f, 1.14e-2f)};
}

class CatSecciones : public prueba::ConKalo {
protected:
    void SetUp() override {
        ConKalo::SetUp();
        AbrirTrabajo();
        shell::InstalarCatalogoSecciones();
    }
    void TearDown() override {
        // A failed test may leave either form open, and both are shared objects, so they are
        // unloaded here when still loaded.
        if (Dialogo().Cargada()) Dialogo().Descargar();
        if (shell::form3().Cargada()) shell::form3().Descargar();
        ConKalo::TearDown();
    }

    static shell::CatSecciones& Dialogo() { return shell::catSecciones(); }
    std::string SG() const { return LeerFichero(dir / "trabajos" / "SGPRUEBA"); }
    std::string SC() const { return LeerFichero(dir / "trabajos" / "SCPRUEBA"); }

    // Writes the files and sets the model's count to match, since the dialog and the cancel test
    // rely on both.
    void Catalogo(const std::vector<RegistroSeccion>& s) {
        model::GrabarSecciones(s);
        model::modelo().NumSecciones = static_cast<int16_t>(s.size());
    }

    // "Gestión" of the Secc menu with the user's actions in the dialog.
    void Gestionar(std::function<void(shell::CatSecciones&)> acciones) {
        // The actions are copied into the handler, which runs later, inside the menu call. They
        // have to close the dialog themselves, as the check after the call requires.
        guion.AlMostrarModal(Dialogo(), [acciones] { acciones(Dialogo()); });
        Elegir(shell::kalo().GestionSec);
        EXPECT_FALSE(Dialogo().Cargada());
    }

    static std::vector<std::string> Filas(const platform::ListaBase& l) {
        std::vector<std::string> v;
        for (int i = 0; i < l.NumElementos(); ++i) v.push_back(l.Elemento(i));
        return v;
    }
};

TEST_F(CatSecciones, AbreConLaPrimeraSeccionYElArbolPorTipos) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        EXPECT_EQ(Par(), (std::pair<int, int>{2, 1}));
        EXPECT_EQ(Filas(d.List1), (std::vector<std::string>{" 1 - RECT1 ", " 2 - CIRC  ", " 3 - IPE300",
                                                             " 4 - VAR1  ", " 5 - CAJ   "}));
        EXPECT_EQ(d.Total.Titulo(), " 5");
        EXPECT_EQ(d.Numero.Texto(), " 1");
        EXPECT_EQ(d.Nombre.Texto(), "RECT1 ");
        EXPECT_EQ(d.Tipo.Texto(), "Rectangular");
        EXPECT_EQ(d.Canto.Texto(), "0.1235");
        EXPECT_EQ(d.Area.Texto(), "1.235E-02");
        EXPECT_TRUE(d.Canto.Visible());
        EXPECT_FALSE(d.Diametro.Visible());
        EXPECT_FALSE(d.EspesorAlma.Visible());
        EXPECT_FALSE(d.Text1.Visible());
        // The tree keeps a heading for types without sections, such as "Anular", so positions
        // depend on the headings too. After the comma comes the catalogue number, which links an
        // entry to its section whatever its place in the tree.
        EXPECT_EQ(Filas(d.Outline1),
                  (std::vector<std::string>{"Circular", "CIRC  ,2", "Anular", "Rectangular", "RECT1 ,1",
                                            "En cajón", "CAJ   ,5", "Sección en T", "Sección en I", "IPE300,3",
                                            "No tipific.", "En I Variable", "VAR1  ,4"}));
        // Level 1 marks a heading and level 2 a section under it.
        EXPECT_EQ(d.Outline1.Nivel(0), 1);
        EXPECT_EQ(d.Outline1.Nivel(1), 2);
        d.Cancelar.Pulsar();
    });
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M2");
}

TEST_F(CatSecciones, RecorrerYAceptarSinEditarNoRedondeaNada) {
    Catalogo(CincoSecciones());
    const std::string sg = SG(), sc = SC();
    Gestionar([&](shell::CatSecciones& d) {
        // Visits sections 2 to 5, each visit leaving the one before. If leaving a section stored
        // the rounded text, 0.123456 would become 0.1235 and the comparison of both files would
        // fail.
        for (int i = 1; i < 5; ++i) d.List1.Elegir(i);
        d.List1.Elegir(3);   // the variable I: both depths shown apart
        EXPECT_TRUE(d.Text1.Visible());
        EXPECT_EQ(d.Canto.Texto(), "0.3000");
        EXPECT_EQ(d.Text1.Texto(), "0.6000");
        d.Aceptar.Pulsar();
    });
    EXPECT_EQ(SG(), sg);
    EXPECT_EQ(SC(), sc);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

TEST_F(CatSecciones, LasEdicionesSeGuardanAlCambiarDeSeccionYAlAceptar) {
    Catalogo(CincoSecciones());
    // Covers both ways an edit is stored: section 1 by moving to another one, section 4 by
    // accepting while it is still in the boxes.
    Gestionar([&](shell::CatSecciones& d) {
        d.Canto.PonerTexto("");
        d.Canto.Teclear("0.5");
        d.List1.Elegir(3);            // leaves section 1: stored
        d.Text1.PonerTexto("");
        d.Text1.Teclear("0.7");       // section 4's second depth, still in the boxes
        d.Aceptar.Pulsar();
    });
    const std::vector<RegistroSeccion> s = model::LeerSecciones();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].Dimension1, 0.5f);
    EXPECT_EQ(s[0].Dimension2, 0.2f);            // untouched box: the stored value, not "0.2000" read back
    EXPECT_EQ(s[0].Area, 1.23456e-2f);
    // The new depth is packed together with the first one, 0.3, whose box was left alone.
    EXPECT_EQ(s[3].Dimension1, model::EmpaquetarCantos(0.3, 0.7));
    EXPECT_EQ(s[2].Dimension4, 0.01070001f);
}

TEST_F(CatSecciones, CambiarElTipoGuardaLasCajasDelNuevoTipo) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        // The position in the type list is one less than the stored digit, so entry 0 becomes type
        // '1'. The rectangle's depth and width give way to a diameter, which then goes into the
        // first dimension.
        d.Tipo.Elegir(0);   // Circular
        EXPECT_TRUE(d.Diametro.Visible());
        EXPECT_FALSE(d.Canto.Visible());
        EXPECT_FALSE(d.EspesorPared.Visible());
        d.Diametro.PonerTexto("0.4");
        d.List1.Elegir(1);
        d.Aceptar.Pulsar();
    });
    const std::vector<RegistroSeccion> s = model::LeerSecciones();
    EXPECT_EQ(s[0].Tipo, '1');
    EXPECT_EQ(s[0].Dimension1, 0.4f);
}

TEST_F(CatSecciones, OtroTipoNoRedondeaLasCajasQueSiguenSiendoLasMismas) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        // A new type must not count as an edit of the boxes that stay. The depth remains 0.123456
        // and not the 0.1235 on show.
        d.Tipo.Elegir(4);    // RECT1 to a T: the same boxes
        d.List1.Elegir(2);
        d.Tipo.Elegir(7);    // IPE300 to a variable I: only the depth is packed anew
        d.Text1.PonerTexto("0.5");
        d.List1.Elegir(0);
        d.Aceptar.Pulsar();
    });
    const std::vector<RegistroSeccion> s = model::LeerSecciones();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].Tipo, '5');
    EXPECT_EQ(s[0].Dimension1, 0.123456f);
    EXPECT_EQ(s[0].InerciaY, 1.23456e-2f * 3);
    EXPECT_EQ(s[2].Tipo, '8');
    // The first dimension changes meaning here, from a single depth of 0.3 to the pair 0.3 and
    // 0.5, so it is the one dimension that has to be written anew.
    EXPECT_EQ(s[2].Dimension1, model::EmpaquetarCantos(0.3, 0.5));
    EXPECT_EQ(s[2].Dimension4, 0.01070001f);
    EXPECT_EQ(s[2].InerciaY, 5.381e-3f * 3);
    EXPECT_EQ(s[2].AreaCortanteZ, 5.381e-3f * 6);
}

TEST_F(CatSecciones, CalcularEscribeLasPropiedadesOPitaSinDivisor) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        d.Canto.PonerTexto("0.30");
        d.Ancho.PonerTexto("0.20");
        // For 0.30 by 0.20 the area is 0.06, My is 0.30 x 0.20^3 / 12 = 2.0E-04 and Mz is 0.20 x
        // 0.30^3 / 12 = 4.5E-04. Both shear areas are three quarters of the area, 0.045.
        d.Calcular.Pulsar();
        EXPECT_EQ(d.Area.Texto(), "6.000E-02");
        EXPECT_EQ(d.My.Texto(), "2.000E-04");
        EXPECT_EQ(d.Mz.Texto(), "4.500E-04");
        EXPECT_EQ(d.Mtorsion.Texto(), "4.602E-04");
        EXPECT_EQ(d.ACortanteY.Texto(), "4.500E-02");
        EXPECT_EQ(d.ACortanteZ.Texto(), "4.500E-02");

        d.Ancho.PonerTexto("");
        const int pitidos = guion.Pitidos();
        guion.EsperarMensaje("Valor no válido: escriba un número");
        d.Calcular.Pulsar();
        EXPECT_EQ(guion.Pitidos(), pitidos + 1);
        EXPECT_EQ(d.Area.Texto(), "6.000E-02");
        // The width has to be valid again before leaving the section, or storing it would bring up
        // a second message that nobody expects.
        d.Ancho.PonerTexto("0.20");
        d.List1.Elegir(1);
        d.Aceptar.Pulsar();
    });
    const RegistroSeccion r = model::LeerSecciones()[0];
    // Calculated boxes count as edited, so what is stored is the text on show: 4.602E-04 for the
    // torsion, with its four digits.
    EXPECT_EQ(r.Area, 6.0e-2f);
    EXPECT_EQ(r.InerciaTorsion, 4.602e-4f);
    EXPECT_EQ(r.AreaCortanteZ, 4.5e-2f);
}

TEST_F(CatSecciones, UnaCajaQueNoEsUnNumeroPositivoSeRechazaYSeGuardaLoAnterior) {
    struct Caso {
        const char* que;
        std::function<void(shell::CatSecciones&)> teclear;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"canto abc", [](shell::CatSecciones& d) { d.Canto.PonerTexto("abc"); },
         "Valor no válido: escriba un número"},
        {"ancho con coma", [](shell::CatSecciones& d) { d.Ancho.PonerTexto("0,05"); },
         "Valor no válido: use el punto decimal"},
        {"area negativa", [](shell::CatSecciones& d) { d.Area.PonerTexto("-1.5E-02"); },
         "Valor no válido: debe ser mayor que cero"},
        {"inercia cero", [](shell::CatSecciones& d) { d.Mz.PonerTexto("0"); },
         "Valor no válido: debe ser mayor que cero"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Catalogo(CincoSecciones());
        const std::string sc = SC();
        Gestionar([&](shell::CatSecciones& d) {
            // The good name must be stored although another box of the same section is refused, so
            // refusal works box by box.
            d.Nombre.PonerTexto("RECT9");   // an acceptable change goes in
            c.teclear(d);
            const int pitidos = guion.Pitidos();
            guion.EsperarMensaje(c.mensaje);
            d.List1.Elegir(1);              // leaving the section stores it
            EXPECT_EQ(guion.Pitidos(), pitidos + 1);
            // Section 2 is in the boxes by now and has no bad text, so accepting goes through and
            // saves the new name.
            d.Aceptar.Pulsar();
        });
        const std::vector<RegistroSeccion> s = model::LeerSecciones();
        ASSERT_EQ(s.size(), 5u);
        EXPECT_EQ(s[0].Nombre, "RECT9 ");
        EXPECT_EQ(s[0].Dimension1, 0.123456f);
        EXPECT_EQ(s[0].Dimension2, 0.2f);
        EXPECT_EQ(s[0].Area, 1.23456e-2f);
        EXPECT_EQ(s[0].InerciaZ, 1.23456e-2f * 4);
    }

    // "Aceptar" with a refused box stays open and writes nothing.
    Catalogo(CincoSecciones());
    const std::string sc = SC();
    Gestionar([&](shell::CatSecciones& d) {
        d.Area.PonerTexto("1,5");
        guion.EsperarMensaje("Valor no válido: use el punto decimal");
        d.Aceptar.Pulsar();
        EXPECT_TRUE(d.Cargada());
        d.Cancelar.Pulsar();
    });
    EXPECT_EQ(SC(), sc);
}

// The name CIRC2 is free, so the diameter with a comma is the one reason to refuse. Nothing may be
// added halfway: the list, the total and the model's count stay at 5.
TEST_F(CatSecciones, AnadirConUnaCajaRechazadaNoAnade) {
    Catalogo(CincoSecciones());
    const std::string sg = SG();
    Gestionar([&](shell::CatSecciones& d) {
        d.List1.Elegir(1);
        d.Nombre.PonerTexto("CIRC2");
        d.Diametro.PonerTexto("0,5");
        guion.EsperarMensaje("Valor no válido: use el punto decimal");
        d.Anadir.Pulsar();
        EXPECT_EQ(d.List1.NumElementos(), 5);
        EXPECT_EQ(d.Total.Titulo(), " 5");
        EXPECT_EQ(model::modelo().NumSecciones, 5);
        d.Cancelar.Pulsar();
    });
    EXPECT_EQ(SG(), sg);
}

TEST_F(CatSecciones, CalcularRechazaDimensionesSinSeccion) {
    struct Caso {
        const char* que;
        // Counted from 1 as in the catalogue, so the list index is one less.
        int fila;            // in the catalogue: 1 RECT1, 2 CIRC, 3 IPE300, 4 VAR1, 5 CAJ
        int tipo;            // index in the type list, -1 to keep the section's
        std::function<void(shell::CatSecciones&)> teclear;
        const char* mensaje;
    };
    const char* kSinSeccion = "Dimensiones no válidas: no forman una sección";
    // The shapes fail for these reasons: two flanges of 0.16 make 0.32 in a depth of 0.30; a wall
    // of 0.15 exceeds the radius of 0.10; a flange of 0.25 exceeds a depth of 0.20. The last case
    // has a second depth that is not below 1 m and gets its own message.
    const Caso casos[] = {
        {"canto abc", 1, -1, [](shell::CatSecciones& d) { d.Canto.PonerTexto("abc"); },
         "Valor no válido: escriba un número"},
        {"ancho con coma", 1, -1, [](shell::CatSecciones& d) { d.Ancho.PonerTexto("0,05"); },
         "Valor no válido: use el punto decimal"},
        {"I con 2 tf mayor que el canto", 3, -1, [](shell::CatSecciones& d) { d.EspesorAla.PonerTexto("0.16"); },
         kSinSeccion},
        {"tubo de pared mayor que el radio", 2, 1,
         [](shell::CatSecciones& d) {
             d.Diametro.PonerTexto("0.2");
             d.EspesorPared.PonerTexto("0.15");
         },
         kSinSeccion},
        {"T de ala mayor que el canto", 1, 4,
         [](shell::CatSecciones& d) {
             d.Canto.PonerTexto("0.2");
             d.Ancho.PonerTexto("0.3");
             d.EspesorAlma.PonerTexto("0.01");
             d.EspesorAla.PonerTexto("0.25");
         },
         kSinSeccion},
        {"I variable de segundo canto 1.2", 4, -1, [](shell::CatSecciones& d) { d.Text1.PonerTexto("1.2"); },
         "El segundo canto debe ser menor de 1 m"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Catalogo(CincoSecciones());
        Gestionar([&](shell::CatSecciones& d) {
            d.List1.Elegir(c.fila - 1);
            // The type goes first, because it decides which boxes the typing can use: the tube
            // needs its wall and the T its web and flange.
            if (c.tipo >= 0) d.Tipo.Elegir(c.tipo);
            c.teclear(d);
            // A refused calculation must leave earlier results in place, so the texts are kept to
            // compare. Area and torsion stand for the set.
            const std::string area = d.Area.Texto(), torsion = d.Mtorsion.Texto();
            const int pitidos = guion.Pitidos();
            guion.EsperarMensaje(c.mensaje);
            d.Calcular.Pulsar();
            EXPECT_EQ(guion.Pitidos(), pitidos + 1);
            EXPECT_EQ(d.Area.Texto(), area);
            EXPECT_EQ(d.Mtorsion.Texto(), torsion);
            d.Cancelar.Pulsar();
        });
    }
}

// The limit on the second depth also holds when storing, without a press of Calcular. The change
// of section still goes ahead, and VAR1 keeps its packed 0.30 and 0.60.
TEST_F(CatSecciones, UnSegundoCantoDeUnMetroOMasNoSeGuarda) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        d.List1.Elegir(3);
        d.Text1.PonerTexto("1.2");
        guion.EsperarMensaje("El segundo canto debe ser menor de 1 m");
        d.List1.Elegir(0);
        d.Aceptar.Pulsar();
    });
    const std::vector<RegistroSeccion> s = model::LeerSecciones();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[3].Dimension1, model::EmpaquetarCantos(0.30, 0.60));
}

TEST_F(CatSecciones, CalcularUnCajonDaLaTorsionDeParedDelgada) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        d.List1.Elegir(4);   // CAJ
        d.Canto.PonerTexto("0.2");
        d.Ancho.PonerTexto("0.2");
        // With walls of 0.01 on sides of 0.20, the centre line measures 0.20 - 0.01 = 0.19 each
        // way, which is the figure used below.
        d.EspesorAlma.PonerTexto("0.01");
        d.EspesorAla.PonerTexto("0.01");
        d.Calcular.Pulsar();
        // 2 x (0.19 x 0.19)^2 / (0.19 / 0.01 + 0.19 / 0.01): 6,859 cm4.
        EXPECT_EQ(d.Mtorsion.Texto(), "6.859E-05");
        d.Cancelar.Pulsar();
    });
}

TEST_F(CatSecciones, AnadirRechazaElMismoNombreConBlancosYAnadeAlFinal) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        d.List1.Elegir(1);
        d.Nombre.PonerTexto("CIRC");   // "CIRC  " is section 2
        // The comparison uses the blank-filled name, so typing "CIRC" matches the stored "CIRC  ",
        // even though that is the section being shown.
        guion.EsperarMensaje("Tiene el mismo nombre que la Sección 2");
        const int pitidos = guion.Pitidos();
        d.Anadir.Pulsar();
        EXPECT_EQ(guion.Pitidos(), pitidos + 1);
        EXPECT_EQ(d.List1.NumElementos(), 5);

        d.Nombre.PonerTexto("CIRC2");
        d.Diametro.PonerTexto("0.5");
        d.Anadir.Pulsar();
        EXPECT_EQ(d.Total.Titulo(), " 6");
        EXPECT_EQ(d.Numero.Texto(), " 6");
        EXPECT_EQ(d.SeccionMostrada(), 6);
        // The new section is last in the list but sits under "Circular" in the tree, right after
        // CIRC, so the two controls select different positions for number 6.
        EXPECT_EQ(d.Outline1.Elemento(2), "CIRC2 ,6");
        EXPECT_EQ(d.Outline1.IndiceLista(), 2);
        d.Aceptar.Pulsar();
    });
    // The file is the count followed by type and name in catalogue order, so an added section goes
    // at the end whatever its type.
    EXPECT_EQ(SG(), " 6 \r\n3\r\nRECT1 \r\n1\r\nCIRC  \r\n6\r\nIPE300\r\n8\r\nVAR1  \r\n4\r\nCAJ   \r\n1\r\nCIRC2 \r\n");
    const std::vector<RegistroSeccion> s = model::LeerSecciones();
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[1].Nombre, "CIRC  ");   // the section shown before keeps its values
    EXPECT_EQ(s[1].Dimension1, 0.25f);
    EXPECT_EQ(s[5].Dimension1, 0.5f);
    EXPECT_EQ(s[5].Area, 4.909e-2f);   // the boxes, as shown, describe the new section
    EXPECT_EQ(model::modelo().NumSecciones, 6);
}

TEST_F(CatSecciones, NoSeAnadeLaSeccion401) {
    std::vector<RegistroSeccion> s;
    // The names differ and NUEVA is not among them, so the full catalogue is what stops the
    // addition and not a repeated name.
    for (int i = 1; i <= model::kMaxSecciones; ++i) s.push_back(Seccion('3', "R" + std::to_string(i), 0.3f, 0.2f));
    Catalogo(s);
    Gestionar([&](shell::CatSecciones& d) {
        d.Nombre.PonerTexto("NUEVA");
        guion.EsperarMensaje("No se pueden añadir más secciones.");
        d.Anadir.Pulsar();
        EXPECT_EQ(d.List1.NumElementos(), model::kMaxSecciones);
        d.Cancelar.Pulsar();
    });
}

TEST_F(CatSecciones, EliminarEnMedioRenumeraYPreguntaAlAceptar) {
    Catalogo(CincoSecciones());
    const size_t largoSC = SC().size();
    Gestionar([&](shell::CatSecciones& d) {
        // Removing IPE300 brings VAR1 from 4 to 3 and CAJ from 5 to 4. Those new numbers are what
        // the question on accepting is about.
        d.List1.Elegir(2);
        d.Eliminar.Pulsar();
        EXPECT_EQ(d.Numero.Texto(), " 3");
        EXPECT_EQ(d.Nombre.Texto(), "VAR1  ");
        EXPECT_EQ(d.Total.Titulo(), " 4");
        EXPECT_EQ(Filas(d.List1), (std::vector<std::string>{" 1 - RECT1 ", " 2 - CIRC  ", " 3 - VAR1  ",
                                                             " 4 - CAJ   "}));
        EXPECT_TRUE(d.Renumerada());
        // A no keeps the dialog open with the deletion still pending, so the second accept has to
        // ask again.
        guion.EsperarMensaje(kRenumerada, platform::respuesta::kNo);
        d.Aceptar.Pulsar();
        EXPECT_TRUE(d.Cargada());
        EXPECT_EQ(guion.Mensajes().back().estilo, kPreguntaSiNo);
        EXPECT_EQ(guion.Mensajes().back().titulo, "Aviso");
        guion.EsperarMensaje(kRenumerada, platform::respuesta::kSi);
        d.Aceptar.Pulsar();
    });
    EXPECT_EQ(SG(), " 4 \r\n3\r\nRECT1 \r\n1\r\nCIRC  \r\n8\r\nVAR1  \r\n4\r\nCAJ   \r\n");
    EXPECT_EQ(SC().size(), largoSC);   // not shortened: readers take the count from SG
    const std::vector<RegistroSeccion> s = model::LeerSecciones();
    ASSERT_EQ(s.size(), 4u);
    // The dimensions must move along with the name: position 3 now holds VAR1 with its two packed
    // depths.
    EXPECT_EQ(s[2].Dimension1, model::EmpaquetarCantos(0.30, 0.60));
}

TEST_F(CatSecciones, EliminarLaUltimaMuestraLaNuevaUltimaSinPreguntar) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        d.List1.Elegir(4);
        // Nothing follows the last section, so no number changes and accepting asks nothing. The
        // boxes pass to VAR1, and its second depth box has to appear.
        d.Eliminar.Pulsar();
        EXPECT_FALSE(d.Renumerada());
        EXPECT_EQ(d.Numero.Texto(), " 4");
        EXPECT_EQ(d.Nombre.Texto(), "VAR1  ");
        EXPECT_TRUE(d.Text1.Visible());
        EXPECT_EQ(d.Total.Titulo(), " 4");
        d.Aceptar.Pulsar();   // no question
    });
    EXPECT_EQ(model::LeerNumSecciones((dir / "trabajos" / "SGPRUEBA").string()), 4);
}

TEST_F(CatSecciones, EliminarLaUnicaVaciaLasCajas) {
    Catalogo({Seccion('3', "SOLA", 0.3f, 0.2f, 0, 0, 0.06f)});
    Gestionar([&](shell::CatSecciones& d) {
        d.Eliminar.Pulsar();
        EXPECT_EQ(d.Total.Titulo(), "0");
        EXPECT_EQ(d.List1.NumElementos(), 0);
        EXPECT_EQ(d.Tipo.IndiceLista(), -1);
        // These boxes cover the number, the name, dimensions and properties; none may keep text of
        // the deleted section.
        for (auto* c : {&d.Numero, &d.Nombre, &d.Canto, &d.Ancho, &d.Area, &d.ACortanteZ}) EXPECT_EQ(c->Texto(), "");
        d.Eliminar.Pulsar();   // nothing left: nothing happens
        d.Aceptar.Pulsar();
    });
    EXPECT_EQ(SG(), " 0 \r\n");
    // Opening an empty catalogue gives this message before the user can act, so it is announced
    // ahead of Gestionar.
    guion.EsperarMensaje("El fichero de secciones está vacio");
    Gestionar([&](shell::CatSecciones& d) {
        EXPECT_EQ(d.Total.Titulo(), " 0");
        d.Cancelar.Pulsar();
    });
}

TEST_F(CatSecciones, NumeroFueraDeRangoNoCambiaNada) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        // Covers both sides of the range 1 to 5, a negative number and one of two digits. Typed
        // key by key, "12" passes through "1", which is the section already on show, so it must
        // not move either.
        for (const char* n : {"0", "6", "-1", "12"}) {
            d.Numero.PonerTexto("");
            d.Numero.Teclear(n);
            EXPECT_EQ(d.SeccionMostrada(), 1) << n;
            EXPECT_EQ(d.Nombre.Texto(), "RECT1 ") << n;
        }
        d.Numero.PonerTexto("");
        d.Numero.Teclear("3");
        EXPECT_EQ(d.SeccionMostrada(), 3);
        EXPECT_EQ(d.Nombre.Texto(), "IPE300");
        EXPECT_TRUE(d.EspesorAla.Visible());
        d.Cancelar.Pulsar();
    });
}

TEST_F(CatSecciones, ElArbolEligeSeccionesYNoCabeceras) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        // Choosing a heading leaves section 1 on show and, as the last check confirms, does not
        // beep. Position 6 is the sixth entry after that heading and leads to section 5 through
        // the number behind its comma.
        d.Outline1.Elegir(0);   // "Circular"
        EXPECT_EQ(d.SeccionMostrada(), 1);
        d.Outline1.Elegir(6);   // "CAJ   ,5"
        EXPECT_EQ(d.SeccionMostrada(), 5);
        EXPECT_EQ(d.Tipo.Texto(), "En cajón");
        EXPECT_EQ(d.EspesorAla.Texto(), "0.0150");
        d.Cancelar.Pulsar();
    });
    EXPECT_EQ(guion.Pitidos(), 0);
}

TEST_F(CatSecciones, ElNombreRechazaComaYComillasTecleadasYPegadas) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        d.Nombre.PonerTexto("");
        d.Nombre.Teclear("A,B\"C");
        EXPECT_EQ(d.Nombre.Texto(), "ABC");
        // Typing beeps once for each refused key, here the comma and the quote. Text set in one go
        // beeps once, although it holds two such characters, which makes 3.
        EXPECT_EQ(guion.Pitidos(), 2);
        d.Nombre.PonerTexto("X,\"Y");   // pasted
        EXPECT_EQ(d.Nombre.Texto(), "XY");
        EXPECT_EQ(guion.Pitidos(), 3);
        d.Cancelar.Pulsar();
    });
}

TEST_F(CatSecciones, IntroPasaALaCajaSiguienteVisible) {
    Catalogo(CincoSecciones());
    Gestionar([&](shell::CatSecciones& d) {
        d.Canto.Teclear("\r");
        EXPECT_TRUE(d.Ancho.TieneFoco());
        d.Ancho.Teclear("\r");   // a rectangle has no web box: the focus stays
        EXPECT_TRUE(d.Ancho.TieneFoco());
        // Enter also leads from a text box to the type list.
        d.Nombre.Teclear("\r");
        EXPECT_TRUE(d.Tipo.TieneFoco());
        d.Area.Teclear("\r");
        EXPECT_TRUE(d.My.TieneFoco());
        EXPECT_EQ(d.My.TextoSeleccionado(), d.My.Texto());
        // Sends no key. What matters is the selection: it skips the leading blank of " 1", so a
        // typed number replaces just the digit.
        d.Numero.Teclear("");
        EXPECT_EQ(d.Numero.TextoSeleccionado(), "1");   // after the leading blank
        EXPECT_EQ(d.Nombre.Texto(), "RECT1 ");
        d.Cancelar.Pulsar();
    });
}

TEST_F(CatSecciones, CancelarNoEscribeYDevuelveLaCuenta) {
    Catalogo(CincoSecciones());
    const std::string sg = SG(), sc = SC();
    model::modelo().NumSecciones = 5;
    Gestionar([&](shell::CatSecciones& d) {
        // Deleting leaves 4 sections and adding NUEVA makes it number 5, which explains the number
        // in the message below. The count is back at 5 by then, so the unchanged bytes of both
        // files are the stronger proof that nothing was written.
        d.Eliminar.Pulsar();
        d.Nombre.PonerTexto("NUEVA");
        d.Anadir.Pulsar();
        guion.EsperarMensaje("Tiene el mismo nombre que la Sección 5");
        d.Anadir.Pulsar();   // same name now: refused
        d.Cancelar.Pulsar();
    });
    EXPECT_EQ(SG(), sg);
    EXPECT_EQ(SC(), sc);
    EXPECT_EQ(model::modelo().NumSecciones, 5);
    EXPECT_EQ(model::modelo().EstructuraModificada, 0);
}

TEST_F(CatSecciones, ElListadoVaPorTiposSinLosVariables) {
    Catalogo(CincoSecciones());
    std::vector<std::string> lineas;
    // The listing opens its own form, not the catalogue dialog. Its lines are copied out before
    // Command2 closes it.
    guion.AlMostrarModal(shell::form3(), [&] {
        shell::Form3& f = shell::form3();
        EXPECT_EQ(f.Titulo(), "Listado de Secciones");
        EXPECT_EQ(f.Familia.Titulo(), "Tipo   No.  NOMBRE  CANTO  ANCHO  Esp Alma  Esp Ala");
        EXPECT_EQ(f.Label1.Titulo(), "");
        lineas = Filas(f.List1);
        f.Command2.Pulsar();
    });
    Elegir(shell::kalo().ListPantallaSec);
    EXPECT_EQ(Par(), (std::pair<int, int>{2, 4}));
    EXPECT_FALSE(Dialogo().Cargada());
    // Lines go by type and keep the catalogue number: 2, 1, 5, 3. VAR1 is left out. The circle and
    // the rectangle have no thickness columns, and the first depth, 0.123456, is cut to three
    // decimals.
    EXPECT_EQ(lineas, (std::vector<std::string>{
                          "Circ.  002  CIRC    0.250  0.000",
                          "Rect.  001  RECT1   0.123  0.200",
                          "Cajon  005  CAJ     0.300  0.200  0.01000  0.01500",
                          "En I.  003  IPE300  0.300  0.150  0.00710  0.01070",
                      }));
}

TEST_F(CatSecciones, ElListadoDeSoloVariablesNoTieneLineasYSinTrabajoPita) {
    Catalogo({Seccion('8', "V1", model::EmpaquetarCantos(0.3, 0.5), 0.15f)});
    // Starts at -1 so that a 0 proves the form did open and had no lines.
    int lineas = -1;
    guion.AlMostrarModal(shell::form3(), [&] {
        lineas = shell::form3().List1.NumElementos();
        shell::form3().Command2.Pulsar();
    });
    Elegir(shell::kalo().ListPantallaSec);
    EXPECT_EQ(lineas, 0);

    // Without a job name there is nothing to list: the menu beeps, and no handler is queued
    // because no form should open.
    model::modelo().NombreEstructura.clear();
    const int pitidos = guion.Pitidos();
    Elegir(shell::kalo().ListPantallaSec);
    EXPECT_EQ(guion.Pitidos(), pitidos + 1);
}

}  // namespace
