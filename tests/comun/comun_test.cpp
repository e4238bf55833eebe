// The shared test support itself: a golden file that differs fails and the
// switch rewrites it; the scratch directory is the test's and goes with all
// it holds; the stand-in dialog keeps the order of its changes; the model
// builder numbers a building as the program does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "comun/dialogo_suplente.h"
#include "comun/directorio_prueba.h"
#include "comun/errores_prueba.h"
#include "comun/modelo_prueba.h"
#include "comun/referencias.h"
#include "platform/error.h"

namespace {

namespace fs = std::filesystem;

TEST(Referencias, ComparaByteAByteYElInterruptorLaReescribe) {
    // A scratch golden file under tests/fixtures/comun, removed at the end.
    const std::string nombre = "comun/prueba_referencia.txt";
    const std::string ruta = prueba::RutaReferencia(nombre);
    fs::create_directories(fs::path(ruta).parent_path());
    {
        std::ofstream f(ruta, std::ios::binary);
        f << "  0\r\nLINE\r\n";
    }
    ::unsetenv("GRALO_REESCRIBIR_REFERENCIAS");
    EXPECT_TRUE(prueba::CoincideConReferencia(nombre, "  0\r\nLINE\r\n"));
    const auto distinta = prueba::CoincideConReferencia(nombre, "  0\r\nLINEA\r\n");
    EXPECT_FALSE(distinta);
    EXPECT_NE(std::string(distinta.message()).find("byte 9 (línea 2"), std::string::npos) << distinta.message();
    EXPECT_FALSE(prueba::CoincideConReferencia(nombre, "  0\r\nLINE\r\n\r\n"));   // one byte more
    EXPECT_FALSE(prueba::CoincideConReferencia("comun/no_existe.txt", ""));

    ::setenv("GRALO_REESCRIBIR_REFERENCIAS", "1", 1);
    EXPECT_TRUE(prueba::CoincideConReferencia(nombre, "nuevo"));
    ::unsetenv("GRALO_REESCRIBIR_REFERENCIAS");
    EXPECT_EQ(prueba::BytesDe(ruta), "nuevo");
    EXPECT_TRUE(prueba::CoincideConReferencia(nombre, "nuevo"));
    fs::remove(ruta);
    std::error_code e;
    fs::remove(fs::path(ruta).parent_path(), e);   // only when empty
}

TEST(DirectorioPrueba, LlevaElNombreDeLaPruebaYSeVaConTodo) {
    fs::path camino;
    {
        prueba::DirectorioPrueba dir;
        camino = dir.Camino();
        const std::string nombre = camino.filename().string();
        EXPECT_EQ(nombre.rfind("gralo_DirectorioPrueba_LlevaElNombreDeLaPruebaYSeVaConTodo_", 0), 0u) << nombre;
        EXPECT_EQ(dir.Dir(), camino.string() + "/");
        EXPECT_TRUE(fs::is_directory(camino));
        prueba::DirectorioPrueba otro;   // the same test twice: two directories
        EXPECT_NE(otro.Camino(), camino);
        // A file in a subdirectory that cannot be written to.
        fs::create_directories(camino / "sub");
        std::ofstream(dir.Ruta("sub/GET3")) << "x";
        fs::permissions(camino / "sub", fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_FALSE(fs::exists(camino));
}

TEST(DialogoSuplente, GuardaCadaCambioEnOrden) {
    prueba::DialogoSuplente d("EDITORPRUEBA", {"Text1", "Text2"});
    d.Caja("Text2").PonerTexto(" 8");
    d.Caja("Text1").PonerTexto(" 1- 8");
    d.Caja("Text2").PonerTexto(" 8");    // the same text: no change
    d.Caja("Text2").PonerTexto("");
    using C = prueba::DialogoSuplente::Cambio;
    EXPECT_EQ(d.Cambios(), (std::vector<C>{{"Text2", " 8"}, {"Text1", " 1- 8"}, {"Text2", ""}}));
    EXPECT_EQ(d.CambiosDe("Text2"), (std::vector<std::string>{" 8", ""}));
    EXPECT_TRUE(d.CambiosDe("Text3").empty());
    d.OlvidarCambios();
    EXPECT_TRUE(d.Cambios().empty());
}

TEST(ConstructorModelo, EdificioEnLaNumeracionDelPrograma) {
    prueba::ModeloVacio(200, 200);
    prueba::ConstruirEdificioRegular(2, 1, 3, 5, 4, 3, true);
    const model::Modelo& m = model::modelo();
    // 2 x 1 bays: 6 nodes a level, 7 beams a storey, 4 levels, 3 storeys.
    EXPECT_EQ(m.NumNudos, 24);
    EXPECT_EQ(m.NumBarras, 39);
    EXPECT_EQ(m.NumVigasRegular, 21);
    EXPECT_EQ(m.NumPilaresRegular, 18);
    EXPECT_EQ(m.NumNudosApoyo, 6);
    EXPECT_EQ(m.NumGdlApoyo, 36);
    // Node 11 = level 1, row 1, column 1: (5, 3, 4).
    EXPECT_EQ(model::CoordNudo(11, 1), 5.0f);
    EXPECT_EQ(model::CoordNudo(11, 2), 3.0f);
    EXPECT_EQ(model::CoordNudo(11, 3), 4.0f);
    // Storey 2 starts with beam 8 (7-8 along X at level 2: nodes 13-14); the
    // Z beams of storey 1 are 5..7 (1: 7-10, ...); pillar 22 is 1-7.
    struct Barra { int b, a, z; };
    for (const Barra& c : {Barra{1, 7, 8}, Barra{5, 7, 10}, Barra{7, 9, 12}, Barra{8, 13, 14},
                           Barra{22, 1, 7}, Barra{39, 18, 24}}) {
        EXPECT_EQ(m.NudoInicial(c.b), c.a) << c.b;
        EXPECT_EQ(m.NudoFinal(c.b), c.z) << c.b;
        EXPECT_EQ(m.BarraActiva(c.b), 1) << c.b;
    }
}

TEST(NumeroDeError, ElNumeroDelErrorOCero) {
    EXPECT_EQ(prueba::NumeroDeError([] { platform::Lanzar(53, "X"); }), 53);
    EXPECT_EQ(prueba::NumeroDeError([] {}), 0);
}

}  // namespace
