/*
 * Checks the rules for job names, titles and subdirectory names, both as whole strings and as
 * pasted or typed text, and the search for an existing structure on disk. The name checks are pure
 * functions; only the ExisteEstructura tests need files, which they create in the fixture's
 * directory.
 */
#include "model/nombres_trabajo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "prueba_modelo.h"

namespace {

using model::FiltrarNombreTrabajo;
using model::NombreTrabajoValido;

TEST(NombresTrabajo, NombreValido) {
    struct Caso {
        const char* nombre;
        bool valido;
    };
    // Names have one to six characters. The first is held to a narrower range, so "nave" and "[A"
    // fail, while a lower-case letter later on passes, as in "Ab".
    const Caso casos[] = {
        {"NAVE1", true},   {"1NAVE", true},   {"A", true},        {"ABCDEF", true},
        {"@B", true},      {":X", true},      {"", false},        {"ABCDEFG", false},
        {"nave", false},   {"[A", false},     {"A.B", false},     {"A,B", false},
        {"A B", false},    {"A/B", false},    {"A\\B", false},    {"A\"B", false},
        {"A?", false},     {"A*", false},     {"A\tB", false},    {"Ab", true},
    };
    for (const Caso& c : casos) EXPECT_EQ(NombreTrabajoValido(c.nombre), c.valido) << '"' << c.nombre << '"';
}

TEST(NombresTrabajo, FiltrosDeLoPegado) {
    // Filtering drops forbidden characters but keeps the case, so its result can still be an
    // invalid name.
    EXPECT_EQ(FiltrarNombreTrabajo("na ve/1.*?\"\\,\r"), "nave1");
    EXPECT_EQ(FiltrarNombreTrabajo("NAVE1"), "NAVE1");
    EXPECT_TRUE(model::TituloValido("Nave de 20 m. (planta 1)"));
    EXPECT_FALSE(model::TituloValido("Nave, 20 m"));
    EXPECT_FALSE(model::TituloValido("Nave \"A\""));
    EXPECT_EQ(model::FiltrarTitulo("Nave, \"A\" 2"), "Nave A 2");
}

TEST(NombresTrabajo, Subdirectorio) {
    for (const char* bueno : {"obras", "Obra 2024", "a.b"}) EXPECT_TRUE(model::NombreSubdirectorioValido(bueno)) << bueno;
    for (const char* malo : {"", ".", "..", "a/b", "a\\b", "/x"}) EXPECT_FALSE(model::NombreSubdirectorioValido(malo)) << malo;
}

TEST(NombresTrabajo, TeclaEnNombre) {
    // The second argument is the length already typed; the result is the character to insert,
    // upper-cased, or 0 to discard the key.
    EXPECT_EQ(model::TeclaEnNombre('a', 0), 'A');
    EXPECT_EQ(model::TeclaEnNombre('5', 5), '5');
    EXPECT_EQ(model::TeclaEnNombre('X', 6), 0);   // a seventh character
    EXPECT_EQ(model::TeclaEnNombre(8, 6), 8);     // Backspace always passes
    EXPECT_EQ(model::TeclaEnNombre(13, 6), 13);   // and Enter
    for (int c : std::initializer_list<int>{'.', ',', '\\', ' ', '/', '?', '*', '"', 9})
        EXPECT_EQ(model::TeclaEnNombre(c, 1), 0) << c;
}

// The fixture shares its name with the function under test, so calls inside it need the model::
// prefix.
class ExisteEstructura : public prueba::PruebaModelo {
protected:
    void Crear(const std::string& nombre, size_t bytes) { prueba::EscribirBytes(Ruta(nombre), std::string(bytes, 'x')); }
};

TEST_F(ExisteEstructura, MasDeDiezBytesYSinMayusculas) {
    Crear("GENAVE1", 11);
    // Exactly ten bytes is still too small; GENAVE1, with eleven, counts.
    Crear("GEDIEZ", 10);
    Crear("genave2", 40);
    const std::string d = Dir().substr(0, Dir().size() - 1);   // without its trailing "/"
    EXPECT_TRUE(model::ExisteEstructura(d, "NAVE1"));
    EXPECT_TRUE(model::ExisteEstructura(d + "/", "nave1"));
    EXPECT_FALSE(model::ExisteEstructura(d, "DIEZ"));
    EXPECT_TRUE(model::ExisteEstructura(d, "NAVE2"));
    EXPECT_FALSE(model::ExisteEstructura(d, "OTRA"));
    // A directory that does not exist gives false, not an exception.
    EXPECT_FALSE(model::ExisteEstructura(d + "/no_existe", "NAVE1"));
}

}  // namespace
