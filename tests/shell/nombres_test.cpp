#include <gtest/gtest.h>

#include "prueba_nueva.h"
#include "shell/nombres_trabajo.h"

namespace {

using shell::FiltrarNombreTrabajo;
using shell::NombreTrabajoValido;

TEST(NombresTrabajo, NombreValido) {
    struct Caso {
        const char* nombre;
        bool valido;
    };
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
    EXPECT_EQ(FiltrarNombreTrabajo("na ve/1.*?\"\\,\r"), "nave1");
    EXPECT_EQ(FiltrarNombreTrabajo("NAVE1"), "NAVE1");
    EXPECT_TRUE(shell::TituloValido("Nave de 20 m. (planta 1)"));
    EXPECT_FALSE(shell::TituloValido("Nave, 20 m"));
    EXPECT_FALSE(shell::TituloValido("Nave \"A\""));
    EXPECT_EQ(shell::FiltrarTitulo("Nave, \"A\" 2"), "Nave A 2");
}

TEST(NombresTrabajo, Subdirectorio) {
    for (const char* bueno : {"obras", "Obra 2024", "a.b"}) EXPECT_TRUE(shell::NombreSubdirectorioValido(bueno)) << bueno;
    for (const char* malo : {"", ".", "..", "a/b", "a\\b", "/x"}) EXPECT_FALSE(shell::NombreSubdirectorioValido(malo)) << malo;
}

class TeclaNombre : public ConGuion {};

TEST_F(TeclaNombre, FiltraYPita) {
    EXPECT_EQ(shell::FiltrarTeclaNombre('a', 0), 'A');
    EXPECT_EQ(shell::FiltrarTeclaNombre('5', 5), '5');
    EXPECT_EQ(guion.Pitidos(), 0);
    EXPECT_EQ(shell::FiltrarTeclaNombre('X', 6), 0);   // a seventh character
    EXPECT_EQ(shell::FiltrarTeclaNombre(8, 6), 8);     // Backspace always passes
    for (int c : std::initializer_list<int>{'.', ',', '\\', ' ', '/', '?', '*', '"', 9}) EXPECT_EQ(shell::FiltrarTeclaNombre(c, 1), 0) << c;
    EXPECT_EQ(guion.Pitidos(), 10);
}

class ExisteEstructura : public prueba_nueva::ConTrabajos {};

TEST_F(ExisteEstructura, MasDeDiezBytesYSinMayusculas) {
    Crear(trabajos() / "GENAVE1", 11);
    Crear(trabajos() / "GEDIEZ", 10);
    Crear(trabajos() / "genave2", 40);
    const std::string d = trabajos().string();
    EXPECT_TRUE(shell::ExisteEstructura(d, "NAVE1"));
    EXPECT_TRUE(shell::ExisteEstructura(d + "/", "nave1"));
    EXPECT_FALSE(shell::ExisteEstructura(d, "DIEZ"));
    EXPECT_TRUE(shell::ExisteEstructura(d, "NAVE2"));
    EXPECT_FALSE(shell::ExisteEstructura(d, "OTRA"));
    EXPECT_FALSE(shell::ExisteEstructura(d + "/no_existe", "NAVE1"));
}

}  // namespace
