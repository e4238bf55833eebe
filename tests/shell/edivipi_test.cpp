/*
 * These tests drive one dialog through its own controls: a pick or a typed number loads a bar,
 * APLICAR writes the placement, COPIAR carries it to another bar. Results are then checked as
 * 18-byte records in the FB file on disk, one record for each bar number. The fixture builds the
 * model and opens the dialog before each test, so a case that needs different start conditions
 * closes it and opens it again. Model, program state, labels and dialog are shared objects reached
 * through functions, which is why set-up and tear-down reset parts of them.
 */
#include "shell/edivipi.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/etiquetas_pilares.h"
#include "model/ficha_barra.h"
#include "platform/ficheros.h"
#include "prueba_kalo.h"

namespace {

using model::RegistroDisenoBarra;

// A building of 1 x 1 span and 5 storeys: 4 beams (1..20) and 4 pillars
// (21..40) a storey, and bar 41 outside the grid, all active.
class EditorVigaPilar : public prueba::ConKalo {
protected:
    void SetUp() override {
        ConKalo::SetUp();
        model::etiquetasPilares() = model::EtiquetasPilares{};
        model::Modelo& m = model::modelo();
        m.MaxBarras = 60;
        m.MaxNudos = 60;
        model::DimensionarModelo();
        AbrirTrabajo(1, 5);
        m.NumVanosX = 1;
        m.NumVanosZ = 1;
        model::CalcularContadoresEdificio();
        m.NumBarras = 41;
        for (int b = 1; b <= m.NumBarras; ++b) m.BarraActiva(b) = 1;
        // Whichever storey is asked for, its group is 2..3; the group mode relies on this to give
        // exactly two bars for a pillar.
        for (int s = 0; s <= 25; ++s) {
            m.RangoGrupoPlanta(1, s) = 2;
            m.RangoGrupoPlanta(2, s) = 3;
        }
        // The stored position has to be in place before the dialog opens at the end of SetUp,
        // since the first test expects it to appear there.
        shell::estado().EstadoPrograma(102) = 600;
        shell::estado().EstadoPrograma(103) = 900;
        shell::estado().EstadoPrograma(6) = 4;   // the plan shows storey 4 throughout
        shell::InstalarEditoresFichaBarra();
        // This is the ConKalo overload. The bar-list Elegir declared here would hide it, so the
        // using-declaration below brings it back into scope.
        Elegir(shell::kalo().BARRASVIGAPILAR);
    }
    void TearDown() override {
        shell::edivipi().Descargar();
        // APLICAR sets this flag to -1 in the shared model, so it is cleared before the base class
        // tears down.
        model::modelo().EstructuraModificada = 0;
        ConKalo::TearDown();
    }
    shell::EDIVIPI& D() { return shell::edivipi(); }

    // What a view's pick writes: the selection list, then the box.
    void Elegir(const std::vector<int>& barras) {
        shell::Estado& e = shell::estado();
        // Slot 10 holds the count and the bars follow from slot 11. For {5, 6} the slots become 2,
        // 5, 6 and the box reads "5-6".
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
    bool Escrita(int barra) {
        platform::FicheroRegistros fb(RutaFB(), 18);
        // A written record starts with the marker 33. BarrasEscritas also asks about bars beyond
        // the end of a short file, and those must count as not written.
        return fb.Leer(barra).Entero(0) == 33;
    }
    void Grabar(int barra, const RegistroDisenoBarra& f) {
        platform::FicheroRegistros fb(RutaFB(), 18);
        model::GrabarFichaBarra(fb, barra, f);
    }
    std::vector<int> BarrasEscritas() {
        std::vector<int> v;
        for (int b = 1; b <= 41; ++b)
            if (Escrita(b)) v.push_back(b);
        return v;
    }
};

TEST_F(EditorVigaPilar, AbreEnSuSitioYDejaElComandoListo) {
    EXPECT_TRUE(D().Cargada());
    EXPECT_TRUE(D().Visible());
    EXPECT_TRUE(D().SiempreEncima());
    EXPECT_EQ(D().Izquierda(), 600);
    EXPECT_EQ(D().Arriba(), 900);
    EXPECT_EQ(Par(), std::make_pair(4, 11));
    EXPECT_TRUE(D().SPI[0].Valor());
    EXPECT_TRUE(platform::ExisteFichero(RutaFB()));
    D().Mover(1500, 2400);
    D().SALIR.Pulsar();
    EXPECT_FALSE(D().Cargada());
    EXPECT_EQ(shell::estado().EstadoPrograma(102), 1500);
    EXPECT_EQ(shell::estado().EstadoPrograma(103), 2400);
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M2");
}

// The pads' pictures come from the program directory; a missing one leaves
// its button blank.
TEST_F(EditorVigaPilar, LasCeldasTomanSusImagenesDelDirectorioDelPrograma) {
    // Only two pictures are copied, so TIPA[1] can show the blank case. The dialog is already open
    // at this point and has to be reopened to pick them up.
    for (const char* n : {"PILAR5.BMP", "VIGA2.BMP"})
        std::filesystem::copy_file(std::filesystem::path(GRALO_DATA) / n, dir / n);
    D().SALIR.Pulsar();
    Elegir(shell::kalo().BARRASVIGAPILAR);
    EXPECT_EQ(std::filesystem::path(D().TIPA[5].Imagen()).filename(), "PILAR5.BMP");
    EXPECT_EQ(std::filesystem::path(D().TIPV[2].Imagen()).filename(), "VIGA2.BMP");
    EXPECT_EQ(D().TIPA[1].Imagen(), "");
    for (int t = 1; t <= 9; ++t)
        EXPECT_TRUE(platform::ExisteFichero(std::string(GRALO_DATA) + "/PILAR" + std::to_string(t) + ".BMP")) << t;
    for (int t = 1; t <= 3; ++t)
        EXPECT_TRUE(platform::ExisteFichero(std::string(GRALO_DATA) + "/VIGA" + std::to_string(t) + ".BMP")) << t;
}

TEST_F(EditorVigaPilar, BarraSinFichaMuestraDefectosYAlAplicarLosEscribe) {
    Elegir({26});
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M90");
    EXPECT_TRUE(D().TIPA[1].Valor());
    EXPECT_EQ(D().EX.Texto(), "0");
    EXPECT_EQ(D().EY.Texto(), "0");
    EXPECT_EQ(D().Text2.Texto(), "02");   // storey 2, column 2, labels by number
    D().APLICAR.Pulsar();
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "Nueva colocacion de barra 26");
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    const std::string bytes = prueba::LeerFichero(RutaFB());
    // Bar b's record starts at byte (b - 1) * 18, so bar 26 takes bytes 450 to 467 and the file
    // ends at 468.
    ASSERT_EQ(bytes.size(), 26u * 18);
    // Marker 33, placement 1, Ex = Ez = 0, both coefficients 100, and the kind
    // the unwritten record of a grid pillar stands for: 2 ("Pilar").
    EXPECT_EQ(bytes.substr(25 * 18), std::string("\x21\0\x01\0\0\0\0\0\0\0\0\0\x64\0\x64\0\x02\0", 18));
}

TEST_F(EditorVigaPilar, ColumnaSegunModoDePlantas) {
    // Pillar numbers run 20 + 4 * (storey - 1) + column, so 26 is storey 2, column 2, and the same
    // column one storey up is 30.
    struct Caso { int modo; std::vector<int> barras; } casos[] = {
        {0, {26}},                    // storey 2 alone (the plan's storey 4 does not count)
        {1, {22, 26, 30, 34, 38}},    // the same place in storeys 1..5
        {2, {26, 30}},                // the group of storey 2: storeys 2..3
    };
    for (const Caso& c : casos) {
        // Records left by the previous mode would otherwise be counted in this one.
        std::filesystem::remove(RutaFB());
        shell::estado().EstadoPrograma(7) = static_cast<int16_t>(c.modo);
        // Emptying the box makes the next pick change its text, which would otherwise already read
        // "26".
        D().Text1.PonerTexto("");
        Elegir({26});
        D().TIPA[5].Pulsar();
        D().EX.PonerTexto(".25");
        D().EY.PonerTexto("-1.5");
        D().APLICAR.Pulsar();
        EXPECT_EQ(BarrasEscritas(), c.barras) << c.modo;
        for (int b : c.barras) EXPECT_EQ(Ficha(b), (RegistroDisenoBarra{5, 0.25f, -1.5f, 100, 100, 2})) << b;
    }
}

TEST_F(EditorVigaPilar, VigaEnTodasLasPlantasYSuCadenaAlineada) {
    shell::estado().EstadoPrograma(7) = 1;
    Elegir({7});
    EXPECT_EQ(D().EX.Texto(), "0");
    D().TIPV[3].Pulsar();
    D().APLICAR.Pulsar();
    // Bar 7 is the third beam of storey 2; with four beams a storey, its counterparts are 4 apart,
    // from 3 to 19.
    EXPECT_EQ(BarrasEscritas(), (std::vector<int>{3, 7, 11, 15, 19}));
    EXPECT_EQ(Ficha(15).TipoColocacion, 3);
    EXPECT_EQ(Ficha(15).TipoBarra, 1);   // a grid beam's unwritten record is a "Viga"

    std::filesystem::remove(RutaFB());
    shell::estado().EstadoPrograma(7) = 0;
    Elegir({5, 6});   // a chain from a pick: both bars of the list
    D().APLICAR.Pulsar();
    EXPECT_EQ(BarrasEscritas(), (std::vector<int>{5, 6}));
}

TEST_F(EditorVigaPilar, NumeroTecleadoSustituyeLaSeleccion) {
    // The pick leaves two bars in the selection slots, and typing 8 does not clear them here.
    // APLICAR must still write bar 8 alone.
    Elegir({5, 6});
    D().Text1.PonerTexto("");
    D().Text1.Teclear("8");
    EXPECT_EQ(D().BarraMostrada, 8);
    D().APLICAR.Pulsar();
    EXPECT_EQ(BarrasEscritas(), (std::vector<int>{8}));
}

TEST_F(EditorVigaPilar, AplicarConservaCoeficientesYTipoDeBeta) {
    // The two records differ in coefficients and kind, so the group write shows what is per bar:
    // bar 30 takes placement 9 and the offsets from bar 26 but keeps 150, 250 and 4.
    Grabar(30, RegistroDisenoBarra{1, 0, 0, 150, 250, 4});
    Grabar(26, RegistroDisenoBarra{9, 0.5f, 0.75f, 70, 80, 3});
    shell::estado().EstadoPrograma(7) = 2;
    Elegir({26});
    EXPECT_TRUE(D().TIPA[9].Valor());
    EXPECT_EQ(D().EX.Texto(), ".5");
    EXPECT_EQ(D().EY.Texto(), ".75");
    D().APLICAR.Pulsar();
    EXPECT_EQ(Ficha(26), (RegistroDisenoBarra{9, 0.5f, 0.75f, 70, 80, 3}));
    EXPECT_EQ(Ficha(30), (RegistroDisenoBarra{9, 0.5f, 0.75f, 150, 250, 4}));
}

TEST_F(EditorVigaPilar, NumerosFueraDeRangoYAplicarSinBarra) {
    // Valid numbers are 1 to 41, so 0 and 42 test both edges. A rejected entry leaves the box
    // empty, and APLICAR then has no bar: it beeps and writes no record.
    for (const char* t : {"0", "42", "-3", "abc"}) {
        D().Text1.PonerTexto(t);
        EXPECT_EQ(D().Text1.Texto(), "") << t;
    }
    D().APLICAR.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_FALSE(platform::LongitudFichero(RutaFB()) > 0);
}

TEST_F(EditorVigaPilar, BarraFueraDeLaMallaSeEscribeSola) {
    // The all-storeys mode is set on purpose: bar 41 has no counterpart on other storeys, so only
    // its own record may appear.
    shell::estado().EstadoPrograma(7) = 1;
    Elegir({41});
    EXPECT_EQ(D().Text2.Texto(), "");
    D().TIPA[2].Pulsar();
    D().APLICAR.Pulsar();
    EXPECT_EQ(BarrasEscritas(), (std::vector<int>{41}));
    EXPECT_EQ(Ficha(41).TipoColocacion, 2);
    EXPECT_EQ(Ficha(41).TipoBarra, 6);   // outside the grid: "Otro"
}

TEST_F(EditorVigaPilar, CopiarEntreColumnasSiYEntreColumnaYVigaNo) {
    // The target has its own coefficients and kind beforehand, to show that a copy replaces only
    // placement and offsets.
    Grabar(35, RegistroDisenoBarra{1, 0, 0, 150, 250, 4});
    Elegir({26});
    D().TIPA[4].Pulsar();
    D().EX.PonerTexto("2");
    D().APLICAR.Pulsar();
    D().COPIAR.Pulsar();
    EXPECT_EQ(Par(), std::make_pair(4, 12));
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "Barra Modelo 26: Seleccione Barra a Copiar");
    auto copiarSobre = [&](int destino) {
        // The bar goes into the selection slot before the box text, the same order a pick uses.
        shell::estado().ParametrosHerramienta(11) = static_cast<int16_t>(destino);
        D().COPIA.PonerTexto(std::to_string(destino));
    };
    copiarSobre(3);   // a beam
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_FALSE(Escrita(3));
    copiarSobre(35);
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "Coloc. Barra 26 copiada sobre barra 35 -> Marque Nueva Barra");
    EXPECT_EQ(Ficha(35), (RegistroDisenoBarra{4, 2, 0, 150, 250, 4}));
    // With the file gone, bar 26's record cannot be read back, so placement 4 must come from what
    // the dialog holds. Bar 35's earlier coefficients are gone too, hence only the placement is
    // checked.
    std::filesystem::remove(RutaFB());
    copiarSobre(35);   // the same target picked again copies again
    EXPECT_EQ(Ficha(35).TipoColocacion, 4);
    EXPECT_EQ(Par(), std::make_pair(4, 12));
}

TEST_F(EditorVigaPilar, EtiquetaTecleadaEnModoAuto) {
    D().SPI[1].Pulsar();
    D().SSCommand1.Pulsar();
    // The file holds the mode, the number of labels and then one label a line, padded to three
    // characters.
    EXPECT_EQ(prueba::LeerFichero(dir / "trabajos" / "CPPRUEBA"),
              " 1 \r\n 4 \r\n01 \r\n02 \r\n03 \r\n04 \r\n");
    Elegir({27});   // storey 2, column 3
    EXPECT_EQ(D().Text2.Texto(), "03 ");
    D().Text2.PonerTexto("B7");
    D().APLICAR.Pulsar();
    D().Text1.PonerTexto("");
    // The label belongs to the column, not the bar: 27 and 35 are both column 3, so text entered
    // on storey 2 shows on storey 4.
    Elegir({35});   // storey 4, column 3
    EXPECT_EQ(D().Text2.Texto(), "B7 ");
    EXPECT_EQ(prueba::LeerFichero(dir / "trabajos" / "CPPRUEBA"),
              " 1 \r\n 4 \r\n01 \r\n02 \r\nB7 \r\n04 \r\n");

    // Opened again, the dialog reloads the labels and shows the mode.
    D().SALIR.Pulsar();
    // Wiping the labels in memory means "B7" can only come back from the file.
    model::etiquetasPilares() = model::EtiquetasPilares{};
    Elegir(shell::kalo().BARRASVIGAPILAR);
    EXPECT_TRUE(D().SPI[1].Valor());
    Elegir({23});
    EXPECT_EQ(D().Text2.Texto(), "B7 ");
}

TEST_F(EditorVigaPilar, FalloAlAbrirFBSeAvisaYQuedaEnUltimoError) {
    D().SALIR.Pulsar();
    std::filesystem::remove(RutaFB());
    // A directory under the file's name makes opening fail. The dialog is closed first so that the
    // failure happens during opening, and again when a bar is picked.
    std::filesystem::create_directories(RutaFB());   // FB cannot be opened
    guion.EsperarMensajeQueContiene("Error:");
    Elegir(shell::kalo().BARRASVIGAPILAR);
    EXPECT_NE(shell::estado().UltimoError, 0);
    // A failed open must not leave a file handle counted as open.
    EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
    guion.EsperarMensajeQueContiene("Error abro:");
    Elegir({26});
    EXPECT_TRUE(D().TIPA[1].Valor());   // shown with the defaults
}

}  // namespace
