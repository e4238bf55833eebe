#include "platform/perfil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "comun/directorio_prueba.h"
#include "platform/error.h"
#include "platform/ficheros.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

const std::string kIni = std::string(GRALO_FIXTURES) + "/platform/KALO.INI";

TEST(Perfil, TextosSinMayusculasRecortadosYSinComillas) {
    struct Caso { const char* seccion; const char* clave; const char* esperado; };
    const Caso casos[] = {
        {"Inicio", "NU32", "8"},
        {"INICIO", "nu32", "8"},             // the first section of that name
        {"Inicio", "MU32", "12"},            // blanks around key and value
        {"inicio", "NUMERACIÓNNUDOS", "0"},  // accented key, Windows-1252 on disk
        {"Inicio", "Fuente", "Courier New"},
        {"Inicio", "Texto", "hola mundo"},
        {"Inicio", "Vacia", ""},             // present but empty: not the default
        {"ficheros", "DirectorioEstructuras", "C:\\KALO\\DATOS\\"},
        {"otros", "CatálogoDefecto", "cat1"},  // "[ Otros ]", single quotes
        {"Otros", "Comillas", "a\"b"},
        {"Inicio", "NU40", "defecto"},       // only in a comment
        {"Inicio", "; comentario: NU32", "defecto"},
        {"Inicio", "Solo", "defecto"},       // only in a later section of the same name
        {"Inicio", "DirectorioEstructuras", "defecto"},  // another section's key
        {"NoEsta", "NU32", "defecto"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LeerPerfilTexto(c.seccion, c.clave, "defecto", kIni), c.esperado) << c.seccion << "/" << c.clave;
    EXPECT_EQ(LeerPerfilTexto("Inicio", "NU32", "def  ", kIni + ".no"), "def");  // trailing blanks cut
}

TEST(Perfil, EnterosComoLosLeiaElSistema) {
    struct Caso { const char* clave; long esperado; };
    const Caso casos[] = {
        {"NU32", 8}, {"MU32", 12}, {"Entero", 12}, {"Negativo", -5}, {"Hex", 31},
        {"Fuente", 0},    // no digits
        {"Vacia", -1},    // empty: the default
        {"NoEsta", -1},
    };
    for (const Caso& c : casos) EXPECT_EQ(LeerPerfilEntero("Inicio", c.clave, -1, kIni), c.esperado) << c.clave;
    EXPECT_EQ(LeerPerfilEntero("Inicio", "NU32", 32, kIni + ".no"), 32);
}

class PerfilEscrito : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = temporal_.Dir();
        ini_ = dir_ + "KALO.INI";
        fs::copy_file(kIni, ini_);
    }
    prueba::DirectorioPrueba temporal_;
    std::string dir_, ini_;
};

TEST_F(PerfilEscrito, CambiaUnaLineaYConservaLasDemas) {
    const std::string antes = LeerBytesFichero(ini_);
    EscribirPerfilTexto("INICIO", "nu32", "16", ini_);
    std::string esperado = antes;
    esperado.replace(esperado.find("NU32=8"), 6, "NU32=16");
    EXPECT_EQ(LeerBytesFichero(ini_), esperado);

    EscribirPerfilTexto("Otros", "CatálogoDefecto", "Perfiles ñ", ini_);
    EXPECT_EQ(LeerPerfilTexto("otros", "catálogodefecto", "", ini_), "Perfiles ñ");
    EXPECT_NE(LeerBytesFichero(ini_).find("Cat\xE1logoDefecto=Perfiles \xF1\r\n"), std::string::npos);
}

TEST_F(PerfilEscrito, ClavesYSeccionesNuevas) {
    EscribirPerfilTexto("ficheros", "Ultimo", "C:\\X\\", ini_);
    EscribirPerfilTexto("Vista51", "VistasAxonométricas", "3", ini_);
    const std::string bytes = LeerBytesFichero(ini_);
    // The new key goes after the section's last line, before the blank line.
    EXPECT_NE(bytes.find("DirectorioEstructuras=C:\\KALO\\DATOS\\\r\nUltimo=C:\\X\\\r\n\r\n[ Otros ]"),
              std::string::npos);
    EXPECT_NE(bytes.find("\r\n\r\n[Vista51]\r\nVistasAxonom\xE9tricas=3\r\n"), std::string::npos);
    EXPECT_EQ(LeerPerfilTexto("ficheros", "ultimo", "", ini_), "C:\\X\\");
    EXPECT_EQ(LeerPerfilEntero("VISTA51", "vistasaxonométricas", 0, ini_), 3);
    EXPECT_EQ(LeerPerfilTexto("Inicio", "NU32", "", ini_), "8");
}

TEST_F(PerfilEscrito, FicheroNuevoYDirectorioQueFalta) {
    const std::string nuevo = dir_ + "NUEVO.INI";
    EscribirPerfilTexto("Inicio", "NU32", "8", nuevo);
    EXPECT_EQ(LeerBytesFichero(nuevo), "[Inicio]\r\nNU32=8\r\n");
    try {
        EscribirPerfilTexto("Inicio", "NU32", "8", dir_ + "no/KALO.INI");
        ADD_FAILURE();
    } catch (const ErrorBasic& e) {
        EXPECT_EQ(e.Numero(), errores::kRutaNoEncontrada);
    }
}

}  // namespace
}  // namespace platform
