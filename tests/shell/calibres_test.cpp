/*
 * Checks the bar diameter dialog against CL.DAT, both in what it shows and in the exact bytes it
 * writes. A test writes the file, opens the dialog from the menu order with its user actions
 * queued, and reads the file again once the dialog has closed. The file keeps two parallel lists,
 * and a diameter is active when its slot holds the same number in both. Files that are short,
 * long, missing or malformed go through the same path.
 */
#include "shell/calibres.h"

#include "comun/referencias.h"
#include "shell/cat_materiales.h"
#include "prueba_kalo.h"

namespace {

// Blocks closed by "<": the active list, a single maximum and the full list. Three pairs of
// maximum and limit follow: 4 up to 40, 6 up to 80 and 8 beyond 80.
const char* const kCompleto =
    " 6 \r\n 8 \r\n 10 \r\n 12 \r\n 14 \r\n 16 \r\n 20 \r\n 25 \r\n 32 \r\n 40 \r\n<\r\n 4 \r\n<\r\n"
    " 6 \r\n 8 \r\n 10 \r\n 12 \r\n 14 \r\n 16 \r\n 20 \r\n 25 \r\n 32 \r\n 40 \r\n<\r\n"
    " 4 \r\n 40 \r\n 6 \r\n 80 \r\n 8 \r\n 80 \r\n";

class TablaDeCalibres : public prueba::ConKalo {
protected:
    void SetUp() override {
        prueba::ConKalo::SetUp();
        shell::InstalarCatalogoMateriales();
    }
    void TearDown() override {
        shell::calibres().Descargar();
        prueba::ConKalo::TearDown();
    }
    std::filesystem::path Fichero() const { return dir / "CL.DAT"; }
    void Escribir(const std::string& b) { prueba::EscribirFichero(Fichero(), b); }
    std::string Leer() const { return prueba::LeerFichero(Fichero()); }

    // The menu's "Calibres" with the user's actions; the dialog is unloaded after.
    void Abrir(std::function<void(shell::Calibres&)> acciones) {
        shell::Calibres& f = shell::calibres();
        // The dialog is modal, so the actions are queued before the order that opens it. They must
        // end by closing it, or the check below fails.
        guion.AlMostrarModal(f, [&] { acciones(f); });
        shell::EjecutarOrden("AbrirCalibres");
        EXPECT_FALSE(f.Cargada());
    }
    static std::vector<int> Marcadas(shell::Calibres& f) {
        std::vector<int> v;
        for (int k = 1; k <= 10; ++k) v.push_back(f.Casilla(k).Valor());
        return v;
    }
};

TEST_F(TablaDeCalibres, DesmarcarR8YR10EscribeLaListaActivaYSeReabreIgual) {
    Escribir(kCompleto);
    Abrir([](shell::Calibres& f) {
        EXPECT_EQ(Marcadas(f), std::vector<int>(10, 1));
        EXPECT_EQ(f.Casilla(2).Titulo(), " r8");
        EXPECT_EQ(f.Text1[2].Texto(), "6");
        EXPECT_EQ(f.LabelC[1].Titulo(), "<= 40");
        EXPECT_EQ(f.LabelC[3].Titulo(), "> 80");
        f.Check3D2.Pulsar();
        f.Check3D3.Pulsar();
        f.Command2.Pulsar();
    });
    // A slot switched off holds the diameter before it in the full list, even when that one is off
    // as well: slot 2 writes 6 in place of 8, and slot 3 writes 8 in place of 10. On reopening,
    // the mismatch with the full list is what clears the box.
    EXPECT_EQ(Leer(),
              " 6 \r\n 6 \r\n 8 \r\n 12 \r\n 14 \r\n 16 \r\n 20 \r\n 25 \r\n 32 \r\n 40 \r\n<\r\n 4 \r\n<\r\n"
              " 6 \r\n 8 \r\n 10 \r\n 12 \r\n 14 \r\n 16 \r\n 20 \r\n 25 \r\n 32 \r\n 40 \r\n<\r\n"
              " 4 \r\n 40 \r\n 6 \r\n 80 \r\n 8 \r\n 80 \r\n");
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M2");
    Abrir([](shell::Calibres& f) {
        EXPECT_EQ(Marcadas(f), (std::vector<int>{1, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
        f.Command1.Pulsar();
    });
}

TEST_F(TablaDeCalibres, DesmarcarR6EscribeUnoYLosMaximosSeTomanHastaElPrimeroNoValido) {
    struct Caso {
        std::vector<std::string> maximos;
        std::array<int, 3> esperados;
    };
    // Starting from 4, 6, 8, the maxima are taken in order up to the first bad one. In the second
    // case 3 goes in, 2.5 is refused and the valid 4 after it is not reached, which leaves 3, 6,
    // 8.
    const Caso casos[] = {
        {{"0", "9", "9"}, {4, 6, 8}},
        {{"3", "2.5", "4"}, {3, 6, 8}},
        {{"5", "7", "abc"}, {5, 7, 8}},
        {{"2", "3", "10"}, {2, 3, 10}},
    };
    for (const Caso& c : casos) {
        Escribir(kCompleto);
        Abrir([&](shell::Calibres& f) {
            f.Check3D1.Pulsar();
            for (int r = 1; r <= 3; ++r) f.Text1[r].PonerTexto(c.maximos[r - 1]);
            f.Command2.Pulsar();
        });
        const shell::TablaCalibres t = shell::LeerTablaCalibres(Fichero().string());
        // The first slot has no diameter before it, so off is written as 1. The vector counts from
        // 0 and Activo from 1, so both lines look at the same slot.
        EXPECT_EQ(t.activos[0], 1);
        EXPECT_FALSE(t.Activo(1));
        EXPECT_TRUE(t.Activo(2));
        EXPECT_EQ(t.maximos, c.esperados) << c.maximos[0] << " " << c.maximos[1];
        EXPECT_EQ(t.limites, (std::array<int, 3>{40, 80, 80}));
    }
}

TEST_F(TablaDeCalibres, UnFicheroSinElUltimoBloqueSeAbreConMaximosIgualesYSeCompleta) {
    // Slot 3 holds 8 where the full list has 10, so r10 opens unchecked. With no pairs at the end,
    // the single maximum 5 serves for the three ranges and the limits fall back to 40, 80, 80.
    Escribir(" 6 \r\n 8 \r\n 8 \r\n 12 \r\n 14 \r\n 16 \r\n 20 \r\n 25 \r\n 32 \r\n 40 \r\n<\r\n 5 \r\n<\r\n"
             " 6 \r\n 8 \r\n 10 \r\n 12 \r\n 14 \r\n 16 \r\n 20 \r\n 25 \r\n 32 \r\n 40 \r\n<\r\n");
    Abrir([](shell::Calibres& f) {
        EXPECT_EQ(Marcadas(f), (std::vector<int>{1, 1, 0, 1, 1, 1, 1, 1, 1, 1}));
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(f.Text1[r].Texto(), "5");
        EXPECT_EQ(f.LabelC[2].Titulo(), "<= 80");
        f.Command2.Pulsar();
    });
    // The 36 characters are the last "<" line (3), three lines with 5 (5 each) and three limits (6
    // each).
    EXPECT_EQ(Leer().substr(Leer().size() - 36), "<\r\n 5 \r\n 40 \r\n 5 \r\n 80 \r\n 5 \r\n 80 \r\n");
    EXPECT_TRUE(prueba::CoincideConReferencia("shell/CL_completado.DAT", Leer()));
}

TEST_F(TablaDeCalibres, ListasDeOtraLongitudNoSalenDeLasDiezCasillas) {
    // Twelve diameters: the two past the boxes keep their state from the file.
    Escribir(" 6 \r\n 8 \r\n 10 \r\n 12 \r\n 14 \r\n 16 \r\n 20 \r\n 25 \r\n 32 \r\n 40 \r\n 40 \r\n 50 \r\n<\r\n 4 \r\n<\r\n"
             " 6 \r\n 8 \r\n 10 \r\n 12 \r\n 14 \r\n 16 \r\n 20 \r\n 25 \r\n 32 \r\n 40 \r\n 45 \r\n 50 \r\n<\r\n");
    Abrir([](shell::Calibres& f) { f.Command2.Pulsar(); });
    shell::TablaCalibres t = shell::LeerTablaCalibres(Fichero().string());
    // Slot 11 is off, with 40 against 45, and slot 12 is on. Neither has a box, so accepting must
    // carry both through as read.
    EXPECT_EQ(t.activos, (std::vector<int>{6, 8, 10, 12, 14, 16, 20, 25, 32, 40, 40, 50}));

    // Three diameters: boxes 4 to 10 are off and disabled.
    Escribir(" 6 \r\n 6 \r\n 10 \r\n<\r\n 3 \r\n<\r\n 6 \r\n 8 \r\n 10 \r\n<\r\n");
    Abrir([](shell::Calibres& f) {
        EXPECT_EQ(Marcadas(f), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_FALSE(f.Check3D4.Habilitado());
        f.Command2.Pulsar();
    });
    t = shell::LeerTablaCalibres(Fichero().string());
    EXPECT_EQ(t.activos, (std::vector<int>{6, 6, 10}));
    EXPECT_EQ(t.todos, (std::vector<int>{6, 8, 10}));
}

TEST_F(TablaDeCalibres, UnFicheroQueFaltaOMalFormadoDaUnMensajeYNoSeGraba) {
    // A null pointer stands for a file that does not exist; the others are written as given.
    const std::pair<const char*, const char*> casos[] = {
        {nullptr, " 53: "},
        {" 6 \r\n 8 \r\n<\r\n 4 \r\n", " 62: "},                          // ends early
        {" 6 \r\n 8 \r\n<\r\n 4 \r\n<\r\n 6 \r\n<\r\n", " 13: "},         // lengths differ
        {" 6 \r\n r8 \r\n<\r\n 4 \r\n<\r\n 6 \r\n 8 \r\n<\r\n", " 13: "}, // not a number
    };
    for (const auto& [bytes, error] : casos) {
        std::filesystem::remove(Fichero());
        if (bytes) Escribir(bytes);
        guion.EsperarMensajeQueContiene(error);
        Abrir([](shell::Calibres& f) {
            // With nothing valid loaded, accepting is disabled and closing is the way out, which
            // keeps a bad file from being overwritten.
            EXPECT_FALSE(f.Command2.Habilitado());
            f.Command1.Pulsar();
        });
        EXPECT_EQ(guion.Mensajes().back().texto.rfind("Error leyendo fichero de calibres CL.DAT.", 0), 0u);
        if (bytes) EXPECT_EQ(Leer(), bytes);
        else EXPECT_FALSE(std::filesystem::exists(Fichero()));
        // A read that fails halfway must still close its file.
        EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
    }
}

TEST(DatosCalibres, ElCLDatDelProgramaTieneLosDiezDiametrosActivos) {
    // Reads the program's own data file, with no dialog and no temporary folder, so an edit to
    // that file can break this test.
    const shell::TablaCalibres t = shell::LeerTablaCalibres(std::string(GRALO_DATA) + "/CL.DAT");
    EXPECT_EQ(t.todos, (std::vector<int>{6, 8, 10, 12, 14, 16, 20, 25, 32, 40}));
    EXPECT_EQ(t.activos, t.todos);
    EXPECT_EQ(t.limites, (std::array<int, 3>{40, 80, 80}));
}

}  // namespace
