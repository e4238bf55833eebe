/*
 * Exercises reading and writing of the materials file against real files in the test's directory.
 * A test puts exact bytes in MAM1 or fills the tables, calls LeerMateriales or GrabarMateriales,
 * then checks the shared modelo() and materiales() or the bytes on disk. An expected message is
 * announced with EsperarMensaje before the call that raises it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/materiales.h"
#include "model/modelo.h"
#include "platform/error.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "prueba_modelo.h"

namespace {

using namespace model;
using prueba::EscribirBytes;
using prueba::LeerBytes;

class Materiales : public prueba::PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        Trabajo("M1");
        modelo().NumMateriales = 7;  // anything a read must replace
    }
};

// Reading a missing file creates it with zero bytes and announces no message, while the count
// still drops from 7 to 0.
TEST_F(Materiales, UnFicheroQueFaltaQuedaVacioYSinMateriales) {
    LeerMateriales();
    EXPECT_EQ(modelo().NumMateriales, 0);
    ASSERT_TRUE(std::filesystem::exists(Ruta("MAM1")));
    EXPECT_EQ(std::filesystem::file_size(Ruta("MAM1")), 0u);
}

TEST_F(Materiales, UnCeroSoloNoAvisaPeroConMasTextoSi) {
    EscribirBytes(Ruta("MAM1"), "0\r\n");  // 3 bytes: no materials, no message
    LeerMateriales();
    EXPECT_EQ(modelo().NumMateriales, 0);

    EscribirBytes(Ruta("MAM1"), "0\r\n\r\n");
    // The first read left 0 here, so the 7 is planted again; otherwise a second read that never
    // assigned the count would pass.
    modelo().NumMateriales = 7;
    EsperarMensaje("El fichero de materiales está vacio", platform::estilo::kInformacion);
    LeerMateriales();
    EXPECT_EQ(modelo().NumMateriales, 0);
}

// The file holds the count, then six fields per material, then one elastic limit per material
// after the last of them. This input stops before the limits, which is accepted and not treated as
// a read error.
TEST_F(Materiales, SinLimitesElasticosSeLeenCeroYAlGrabarSeAnaden) {
    EscribirBytes(Ruta("MAM1"),
                  "2\r\n\"Acero\",\"ACERO A42\",2100000,.3,.012,7.85\r\n"
                  "\"H\",\"HA-25\",260000,.2,.01,2.5\r\n");
    // A stale 99 shows that the read really clears a limit absent from the file.
    materiales().MatLimiteElastico(1) = 99.0f;
    LeerMateriales();
    const DatosMaterial& t = materiales();
    ASSERT_EQ(modelo().NumMateriales, 2);
    // Only the first letter of "Acero" survives, and the write below puts back "A", so the
    // rewritten file differs from the input there as well as in its two added limit lines.
    EXPECT_EQ(t.MatTipo(1), "A");
    EXPECT_EQ(t.MatNombre(1), "ACERO A42");
    EXPECT_EQ(t.MatModuloElastico(1), 2100000.0f);
    EXPECT_EQ(t.MatPoisson(1), 0.3f);
    EXPECT_EQ(t.MatDilatacion(1), 0.012f);
    EXPECT_EQ(t.MatPesoEspecifico(1), 7.85f);
    EXPECT_EQ(t.MatTipo(2), "H");
    EXPECT_EQ(t.MatPesoEspecifico(2), 2.5f);
    EXPECT_EQ(t.MatLimiteElastico(1), 0.0f);
    EXPECT_EQ(t.MatLimiteElastico(2), 0.0f);

    GrabarMateriales();
    EXPECT_EQ(LeerBytes(Ruta("MAM1")),
              "2\r\n\"A\",\"ACERO A42\",2100000,.3,.012,7.85\r\n"
              "\"H\",\"HA-25\",260000,.2,.01,2.5\r\n0\r\n0\r\n");
}

TEST_F(Materiales, UnDatoPorLineaSeLeeIgual) {
    // Line breaks separate fields just as commas do: the eight values are the count, the six
    // fields and the limit 120.
    EscribirBytes(Ruta("MAM1"), "1\r\n\"N\"\r\n\"MADERA\"\r\n1000000\r\n.25\r\n.00005\r\n.8\r\n120\r\n");
    LeerMateriales();
    ASSERT_EQ(modelo().NumMateriales, 1);
    EXPECT_EQ(materiales().MatNombre(1), "MADERA");
    EXPECT_EQ(materiales().MatPesoEspecifico(1), 0.8f);
    EXPECT_EQ(materiales().MatLimiteElastico(1), 120.0f);
}

// Ten is the largest count accepted; 11 gives error 9 in the next test.
TEST_F(Materiales, DiezMaterialesVanYVuelvenEnteros) {
    modelo().NumMateriales = 10;
    DatosMaterial& t = materiales();
    for (int i = 1; i <= 10; ++i) {
        t.MatTipo(i) = i % 2 ? "A" : "H";
        t.MatNombre(i) = "MAT" + std::to_string(i);
        t.MatModuloElastico(i) = 1000.0f * i;
        t.MatPoisson(i) = 0.25f;
        t.MatDilatacion(i) = 0.5f;
        t.MatPesoEspecifico(i) = 2.0f + i;
        t.MatLimiteElastico(i) = 100.0f * i;
    }
    GrabarMateriales();
    // Tables and count are both wiped, so what is checked afterwards can only come from the file.
    materiales() = DatosMaterial{};
    modelo().NumMateriales = 0;
    LeerMateriales();
    ASSERT_EQ(modelo().NumMateriales, 10);
    EXPECT_EQ(materiales().MatNombre(10), "MAT10");
    EXPECT_EQ(materiales().MatTipo(10), "H");
    EXPECT_EQ(materiales().MatModuloElastico(10), 10000.0f);
    EXPECT_EQ(materiales().MatLimiteElastico(10), 1000.0f);
}

TEST_F(Materiales, ErroresDeLecturaDejanCeroMateriales) {
    const struct {
        const char* contenido;
        int error;
    } casos[] = {
        {"11\r\n\"A\",\"X\",1,1,1,1\r\n", 9},            // more than 10
        {"-1\r\n\r\n", 9},
        {"2\r\n\"A\",\"ACERO\",2100000,.3,.012,7.85\r\n", 62},  // second material missing
    };
    // The last case reads a valid count of 2 before running out of data, yet must still end at 0.
    // Each pass also requires the file to be closed after the failure, so no open file leaks into
    // the next one.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contenido);
        EscribirBytes(Ruta("MAM1"), c.contenido);
        modelo().NumMateriales = 7;
        EsperarMensaje("Error leyendo fichero de materiales.\rError " + platform::Str(c.error) + ": " +
                           platform::TextoError(c.error),
                       platform::estilo::kExclamacion);
        LeerMateriales();
        EXPECT_EQ(modelo().NumMateriales, 0);
        EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
    }
}

TEST_F(Materiales, SinNombreNiDirectorioNoSeLeeNiSeGraba) {
    modelo().DirDatos = "";
    modelo().NombreEstructura = "";
    EsperarMensaje("Error: No se puede leer fichero de materiales porque no hay nombre o directorio asignado.",
                   platform::estilo::kExclamacion);
    LeerMateriales();
    // Without a name or directory the read gives up before touching the count, so 7 stays, unlike
    // a failed read, which leaves 0.
    EXPECT_EQ(modelo().NumMateriales, 7);
    EsperarMensaje("Error: No se puede grabar fichero de materiales porque no hay nombre o directorio asignado.",
                   platform::estilo::kExclamacion);
    GrabarMateriales();
    EXPECT_TRUE(std::filesystem::is_empty(Dir()));
}

}  // namespace
