/*
 * Drives the beta dialog through its own controls and then reads the bar records back from disk.
 * The fixture builds a small model, opens the tool from the menu and leaves the dialog waiting for
 * bars. A test puts bars in the shared tool parameters, writes the matching text in Text1 and
 * presses a button; Ficha and BarrasEscritas then open FBPRUEBA afresh, so they see what was
 * written and not what the dialog holds. Betas are typed as decimals and stored as whole
 * hundredths, beside a bar type and three leading values that a change of betas must keep.
 */
#include "shell/beta.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/ficha_barra.h"
#include "platform/ficheros.h"
#include "prueba_kalo.h"
#include "shell/edivipi.h"
#include "shell/lista.h"

namespace {

using model::RegistroDisenoBarra;

// A building of 1 x 1 span and 2 storeys: beams 1..8, pillars 9..16, and
// bar 17 outside the grid; bar 12 is inactive.
class RetoqueBetas : public prueba::ConKalo {
protected:
    void SetUp() override {
        ConKalo::SetUp();
        model::Modelo& m = model::modelo();
        // The limits go in before DimensionarModelo, and the spans before the building counters;
        // 30 leaves room for the 17 bars.
        m.MaxBarras = 30;
        m.MaxNudos = 30;
        model::DimensionarModelo();
        AbrirTrabajo(1, 2);
        m.NumVanosX = 1;
        m.NumVanosZ = 1;
        model::CalcularContadoresEdificio();
        m.NumBarras = 17;
        for (int b = 1; b <= m.NumBarras; ++b) m.BarraActiva(b) = 1;
        m.BarraActiva(12) = 0;
        shell::InstalarEditoresFichaBarra();
        Elegir(shell::kalo().metalbetas);
    }
    void TearDown() override {
        shell::beta().Descargar();
        ConKalo::TearDown();
    }
    shell::BETA& D() { return shell::beta(); }

    void Elegir(const std::vector<int>& barras) {
        shell::Estado& e = shell::estado();
        // Parameter 10 takes the count and 11 onwards the bars: {5, 6} gives 2, 5, 6 and the text
        // "5-6". The text goes in last, so the dialog finds the parameters ready when it reacts.
        e.ParametrosHerramienta(10) = static_cast<int16_t>(barras.size());
        std::string texto;
        for (size_t i = 0; i < barras.size(); ++i) {
            e.ParametrosHerramienta(11 + static_cast<int>(i)) = static_cast<int16_t>(barras[i]);
            texto += (i ? "-" : "") + std::to_string(barras[i]);
        }
        D().Text1.PonerTexto(texto);
    }
    using ConKalo::Elegir;

    std::string RutaFB() const { return (dir / "trabajos" / "FBPRUEBA").string(); }
    RegistroDisenoBarra Ficha(int barra) {
        platform::FicheroRegistros fb(RutaFB(), 18);
        return model::LeerFichaBarra(fb, barra);
    }
    void Grabar(int barra, const RegistroDisenoBarra& f) {
        platform::FicheroRegistros fb(RutaFB(), 18);
        model::GrabarFichaBarra(fb, barra, f);
    }
    // A record counts as written when its first integer is 33. Bars come out in ascending order,
    // so tests can compare the whole vector.
    std::vector<int> BarrasEscritas() {
        platform::FicheroRegistros fb(RutaFB(), 18);
        std::vector<int> v;
        for (int b = 1; b <= 17; ++b)
            if (fb.Leer(b).Entero(0) == 33) v.push_back(b);
        return v;
    }
};

TEST_F(RetoqueBetas, AbreConSusRotulos) {
    EXPECT_EQ(Par(), std::make_pair(10, 21));
    EXPECT_TRUE(D().SiempreEncima());
    EXPECT_EQ(D().Label2.Titulo(), "ßz:");
    EXPECT_EQ(D().Label3.Titulo(), "ßx:");
    EXPECT_EQ(D().TIPV[3].Titulo(), "Cordon");
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M137");
}

TEST_F(RetoqueBetas, DefectosDeUnaMallaDeEdificio) {
    // Beam 3 must start as option 1, pillar 10 as option 2 and bar 17, outside the grid, as option
    // 6.
    struct Caso { int barra; int opcion; } casos[] = {{3, 1}, {10, 2}, {17, 6}};
    for (const Caso& c : casos) {
        D().Text1.PonerTexto("");
        Elegir({c.barra});
        EXPECT_TRUE(D().TIPV[c.opcion].Valor()) << c.barra;
        EXPECT_EQ(D().EX.Texto(), "1");
        EXPECT_EQ(D().EY.Texto(), "1");
    }
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M138");
}

TEST_F(RetoqueBetas, CoeficientesRedondeados) {
    // An exact half does not go up: 0.705 is 70.5 hundredths and is kept as 70, while 0.706 is
    // 70.6 and becomes 71. An empty text counts as 0.
    struct Caso { const char* texto; int16_t guardado; } casos[] = {
        {"0.7", 70}, {"0.705", 70}, {"0.706", 71}, {"1", 100}, {"2.5", 250}, {"", 0}};
    for (const Caso& c : casos) EXPECT_EQ(shell::CoeficienteAlmacenado(c.texto), c.guardado) << c.texto;

    Grabar(10, RegistroDisenoBarra{7, 0.5f, 0.25f, 100, 100, 2});
    Elegir({10});
    D().EX.PonerTexto("0.706");
    D().EY.PonerTexto("0.705");
    D().TIPV[4].Pulsar();
    D().APLICAR.Pulsar();
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "Nuevas Betas de barra 10");
    EXPECT_EQ(Ficha(10), (RegistroDisenoBarra{7, 0.5f, 0.25f, 71, 70, 4}));
    EXPECT_EQ(BarrasEscritas(), std::vector<int>{10});
}

TEST_F(RetoqueBetas, TodasIgualesConservaLaColocacion) {
    Grabar(9, RegistroDisenoBarra{5, 0.5f, -0.5f, 80, 90, 2});
    Elegir({3});
    D().TIPV[6].Pulsar();
    D().EX.PonerTexto("1");
    D().EY.PonerTexto("2");
    // This button goes beyond the selection: bar 3 is chosen, yet 17 records are written. Bar 9
    // keeps its 5, 0.5, -0.5, and bar 12, which had no record, gets 1, 0, 0.
    D().Command3D1.Pulsar();
    EXPECT_EQ(BarrasEscritas().size(), 17u);   // inactive bar 12 as well
    EXPECT_EQ(Ficha(9), (RegistroDisenoBarra{5, 0.5f, -0.5f, 100, 200, 6}));
    EXPECT_EQ(Ficha(12), (RegistroDisenoBarra{1, 0, 0, 100, 200, 6}));
}

TEST_F(RetoqueBetas, ListadoYLuegoAplicar) {
    Grabar(10, RegistroDisenoBarra{3, 1.25f, 0, 70, 125, 2});
    Grabar(11, RegistroDisenoBarra{8, 0, 2, 200, 50, 5});
    Elegir({10});
    std::vector<std::string> lineas;
    guion.AlMostrarModal("Lista", [&](platform::Forma&) {
        shell::Lista& l = shell::lista();
        EXPECT_EQ(l.Label1.Titulo(), "Barra     Tipo        BZ        BX");
        for (int i = 0; i < l.List1.NumElementos(); ++i) lineas.push_back(l.List1.Elemento(i));
        l.Cerrar.Pulsar();
    });
    D().Command3D2.Pulsar();
    ASSERT_EQ(lineas.size(), 16u);   // the active bars
    EXPECT_EQ(lineas[0], "    1   Viga        001.00    001.00 ");
    EXPECT_EQ(lineas[9], "   10   Pilar       000.70    001.25 ");
    EXPECT_EQ(lineas[10], "   11   Diagonal    002.00    000.50 ");
    // Inactive bar 12 has no line, so from here on the bar number is the index plus two.
    EXPECT_EQ(lineas[11], "   13   Pilar       001.00    001.00 ");
    EXPECT_EQ(lineas[15], "   17   Otro        001.00    001.00 ");
    EXPECT_EQ(D().BarraMostrada, 10);
    // The listing must leave the boxes alone: applying right after it writes 70, 125, 2 back to
    // bar 10 unchanged.
    D().APLICAR.Pulsar();
    EXPECT_EQ(Ficha(10), (RegistroDisenoBarra{3, 1.25f, 0, 70, 125, 2}));
}

TEST_F(RetoqueBetas, VigaConSuCadenaYPilarSolo) {
    Elegir({5, 6});
    D().EX.PonerTexto("0.8");
    D().APLICAR.Pulsar();
    EXPECT_EQ(BarrasEscritas(), (std::vector<int>{5, 6}));
    EXPECT_EQ(Ficha(6).BetaZ, 80);
    EXPECT_EQ(Ficha(6).TipoBarra, 1);

    // Drops the records of bars 5 and 6, so the next check sees just the second apply.
    std::filesystem::remove(RutaFB());
    Elegir({13, 14});   // a column takes no list
    D().APLICAR.Pulsar();
    EXPECT_EQ(BarrasEscritas(), std::vector<int>{13});
}

TEST_F(RetoqueBetas, CopiarSobreOtrasBarras) {
    Grabar(14, RegistroDisenoBarra{6, 0.5f, 0, 100, 100, 2});
    D().APLICAR.Pulsar();
    D().COPIAR.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 2);   // nothing shown yet
    Elegir({10});
    D().TIPV[3].Pulsar();
    D().EX.PonerTexto("1.5");
    D().APLICAR.Pulsar();
    D().COPIAR.Pulsar();
    EXPECT_EQ(Par(), std::make_pair(10, 22));
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "Barra Modelo 10: Seleccione Barra a Copiar");
    // The new text in COPIA sets off the copy, so the parameter has to be in place before it. Bar
    // 14 takes 150, 100, 3 from bar 10 and keeps its own 6, 0.5, 0.
    shell::estado().ParametrosHerramienta(11) = 14;
    D().COPIA.PonerTexto("14");
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "Betas. Barra 10 copiada sobre barra 14 -> Marque Nueva Barra");
    EXPECT_EQ(Ficha(14), (RegistroDisenoBarra{6, 0.5f, 0, 150, 100, 3}));
    // Bar 40 is beyond the model's 17: one more beep, and the tool stays in its copy step for
    // another try.
    shell::estado().ParametrosHerramienta(11) = 40;
    D().COPIA.PonerTexto("40");
    EXPECT_EQ(guion.Pitidos(), 3);
    EXPECT_EQ(Par(), std::make_pair(10, 22));
}

}  // namespace
