// The screen colours dialog: the list of named elements, the palette, and
// COLORES written byte for byte on "Confirmar" and not at all on "Anular".
#include <gtest/gtest.h>

#include <string>

#include "platform/colores_basicos.h"
#include "platform/menu.h"
#include "programa_prueba.h"
#include "shell/colores_pantalla.h"

namespace {

using prueba_shell::LeerBytes;

// Element 1 (the views' background) blue, element 25 (unnamed) green.
std::string ColoresDePrueba(const std::string& distribuido) {
    std::string s = distribuido;
    EXPECT_EQ(s.substr(0, 6), " 15 \r\n");
    s.replace(0, 6, " 1 \r\n");
    // Lines 2..24 are 23 lines further on; element 25 is line 25.
    size_t p = 0;
    for (int linea = 1; linea < 25; ++linea) p = s.find("\r\n", p) + 2;
    EXPECT_EQ(s.substr(p, 5), " 0 \r\n");
    s.replace(p, 5, " 10 \r\n");
    return s;
}

class ColoresPantalla : public prueba_shell::ConPrograma {
protected:
    void SetUp() override {
        ConPrograma::SetUp();
        shell::InstalarShell();
        distribuido = LeerBytes(instalado() / "COLORES");
        Instalar("COLORES", ColoresDePrueba(distribuido));
        for (int k = 1; k <= 32; ++k) shell::estado().ColoresPantalla(k) = 3;
        k().Utilidades.PonerHabilitado(true);
        k().otros.PonerHabilitado(true);
    }
    void TearDown() override {
        if (shell::colores().Cargada()) shell::colores().Descargar();
        ConPrograma::TearDown();
    }
    shell::Kalo& k() { return shell::kalo(); }
    std::string distribuido;
};

TEST_F(ColoresPantalla, ConfirmarEscribeColoresByteAByteYLosColoresDelPrograma) {
    guion.AlMostrarModal(shell::colores(), [] {
        shell::Colores& c = shell::colores();
        ASSERT_EQ(c.List1.NumElementos(), 20);
        EXPECT_EQ(c.List1.Elemento(0), "Fondo de las vistas                  Azul");
        EXPECT_EQ(c.List1.IndiceLista(), 0);
        EXPECT_EQ(c.ColorElegido(), 1);
        EXPECT_EQ(c.Shape1.ColorFondo(), 0x800000);
        c.Picture1.RatonPulsado(1, 0, 100, 100);
        EXPECT_EQ(c.ColorElegido(), 15);
        c.Command2.Pulsar();
        EXPECT_EQ(c.List1.Elemento(0), "Fondo de las vistas                  Blanco");
        EXPECT_EQ(c.List1.IndiceLista(), 0);
        c.Command1.Pulsar();
    });
    EXPECT_TRUE(k().utilicolor.Pulsar());
    EXPECT_FALSE(shell::colores().Cargada());
    // The shipped file with element 25 as the test set it: line 1 " 15 ".
    std::string esperado = distribuido;
    size_t p = 0;
    for (int linea = 1; linea < 25; ++linea) p = esperado.find("\r\n", p) + 2;
    esperado.replace(p, 5, " 10 \r\n");
    EXPECT_EQ(LeerBytes(usuario() / "COLORES"), esperado);
    EXPECT_EQ(LeerBytes(usuario() / "COLORES").substr(0, 6), " 15 \r\n");
    EXPECT_EQ(shell::estado().ColoresPantalla(1), 15);
    EXPECT_EQ(shell::estado().ColoresPantalla(2), 9);
    EXPECT_EQ(shell::estado().ColoresPantalla(25), 10);
}

TEST_F(ColoresPantalla, AnularTrasVariosAplicarNoCambiaNada) {
    guion.AlMostrarModal(shell::colores(), [] {
        shell::Colores& c = shell::colores();
        c.Picture1.RatonPulsado(1, 0, 30, 10);
        c.Command2.Pulsar();
        c.List1.PonerIndiceLista(3);
        c.Picture1.RatonPulsado(1, 0, 60, 60);
        c.Command2.Pulsar();
        c.Command3.Pulsar();
    });
    EXPECT_TRUE(k().utilicolor.Pulsar());
    EXPECT_FALSE(std::filesystem::exists(usuario() / "COLORES"));
    for (int k = 1; k <= 32; ++k) EXPECT_EQ(shell::estado().ColoresPantalla(k), 3) << k;
}

TEST_F(ColoresPantalla, LaPaletaEligeElCuadroBajoElPuntero) {
    struct { float x, y; int color; platform::Color rgb; } casos[] = {
        {10, 10, 0, 0x000000}, {22, 10, 0, 0x000000}, {30, 10, 1, 0x800000},
        {10, 30, 4, 0x000080}, {99, 0, 3, 0x808000}, {100, 100, 15, 0xFFFFFF}};
    guion.AlMostrarModal(shell::colores(), [&casos] {
        shell::Colores& c = shell::colores();
        for (const auto& caso : casos) {
            c.Picture1.RatonPulsado(1, 0, caso.x, caso.y);
            EXPECT_EQ(c.ColorElegido(), caso.color) << caso.x << "," << caso.y;
            EXPECT_EQ(c.Shape1.ColorFondo(), caso.rgb) << caso.x << "," << caso.y;
        }
        c.Command3.Pulsar();
    });
    EXPECT_TRUE(k().utilicolor.Pulsar());
}

TEST(LineaElementoColor, NombreCortadoORellenoA35Caracteres) {
    EXPECT_EQ(shell::LineaElementoColor("Nudo", "Rojo"), "Nudo                                 Rojo");
    EXPECT_EQ(shell::LineaElementoColor("Línea de cota de la planta del edificio", "Marrón"),
              "Línea de cota de la planta del edif  Marrón");
}

}  // namespace
