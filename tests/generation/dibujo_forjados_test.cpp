// What the joist-zone engine draws on the plan: the direction symbol or the
// no-slab circle of every panel of the current storey, the joists while the
// slabs are drawn, and the nodes of the storey's level.
#include <gtest/gtest.h>

#include "generation/prueba_generacion.h"
#include "generation/zonas_viguetas.h"
#include "platform/colores_basicos.h"
#include "platform/superficie.h"

namespace {

using platform::TipoPrimitiva;

class DibujoForjados : public prueba_generacion::ConGenerador {
protected:
    std::vector<platform::Primitiva> Dibujado(TipoPrimitiva tipo, int celdaColor) const {
        std::vector<platform::Primitiva> v;
        const platform::Color color = platform::QBColor(shell::estado().ColoresPantalla(celdaColor));
        for (const auto& p : views::planta().Lienzo().ListaDibujo())
            if (p.tipo == tipo && p.color == color) v.push_back(p);
        return v;
    }
};

TEST_F(DibujoForjados, SimboloDeDireccionEnElCentroDelPanel) {
    // A 4 x 3 panel: its centre (2, 1.5) is at x = 2 (20 + 2 * 8) = 72,
    // y = 200 - (20 - 8 * (0 - 1.5)) = 168; the symbol is 1 m long (16 units
    // across) along X.
    Generar(Datos(1, 1, 1, 4, 3));
    const auto lineas = Dibujado(TipoPrimitiva::Linea, 7);
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_FLOAT_EQ(lineas[0].x1, 64);
    EXPECT_FLOAT_EQ(lineas[0].x2, 80);
    EXPECT_FLOAT_EQ(lineas[0].y1, 168);
    EXPECT_FLOAT_EQ(lineas[0].y2, 168);

    // Without joists: a circle of 0.1 m.
    views::planta().Lienzo().Cls();
    Generar([this] {
        generation::DatosEdificioRegular d = Datos(1, 1, 1, 4, 3);
        d.separacion = "0";
        return d;
    }());
    const auto circulos = Dibujado(TipoPrimitiva::Circulo, 7);
    ASSERT_EQ(circulos.size(), 1u);
    EXPECT_FLOAT_EQ(circulos[0].x1, 72);
    EXPECT_FLOAT_EQ(circulos[0].x2, 0.8f);
}

TEST_F(DibujoForjados, ConForjadosSeDibujanLasViguetas) {
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(71) = 1;
    Generar(Datos(1, 1, 1, 4, 3));
    // The symbol and five joists along X.
    EXPECT_EQ(Dibujado(TipoPrimitiva::Linea, 7).size(), 3u + 5u);
}

TEST_F(DibujoForjados, NumerosDeLosNudosSinPilarEncima) {
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(101) = 1;
    e.EstadoPrograma(72) = 1;
    e.ColoresPantalla(3) = 9;
    e.ColoresPantalla(5) = 13;
    e.EstadoPrograma(6) = 0;   // the ground level: nodes 1..4
    generation::DatosEdificioRegular d = Datos(1, 1, 1, 4, 3);
    d.oeste = true;            // pillars 5 and 7 (over nodes 1 and 3) off
    Generar(d);
    EXPECT_EQ(Dibujado(TipoPrimitiva::Circulo, 6).size(), 4u);
    std::vector<std::string> numeros;
    for (const auto& p : Dibujado(TipoPrimitiva::Texto, 3)) numeros.push_back(p.texto);
    EXPECT_EQ(numeros, (std::vector<std::string>{"1", "3"}));
}

}  // namespace
