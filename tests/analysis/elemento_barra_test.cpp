// Bar geometry as the bar file keeps it, and the structure types computed.
#include "analysis/elemento_barra.h"

#include <gtest/gtest.h>

namespace analysis {
namespace {

TEST(ElementoBarra, LongitudYDireccionComoLasGuardaElFichero) {
    struct Caso {
        TipoModelo tipo;
        std::array<float, 3> a, b;
        float L;
        std::array<float, 3> d;
    };
    const Caso casos[] = {
        {TipoModelo::Espacial, {1, 0, 2}, {4, 4, 2}, 5, {0.6f, 0.8f, 0}},
        {TipoModelo::Espacial, {0, 3, 0}, {0, 0, 0}, 3, {0, -1, 0}},
        {TipoModelo::Emparrillado, {0, 0, 0}, {0, 0, 2}, 2, {0, -1, 0}},
        {TipoModelo::Emparrillado, {0, 0, 0}, {3, 0, 4}, 5, {0.6f, -0.8f, 0}},
        {TipoModelo::Espacial, {1, 1, 1}, {1, 1, 1}, 0, {0, 0, 0}},
    };
    for (const Caso& c : casos) {
        const GeometriaBarra g = CalcularGeometriaBarra(c.tipo, c.a, c.b);
        EXPECT_FLOAT_EQ(g.Longitud, c.L);
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(g.Direccion[static_cast<size_t>(k)], c.d[static_cast<size_t>(k)]);
    }
}

TEST(ElementoBarra, CantoYAnchoDeLaTemperatura) {
    // A = 0.12, Iy = 0.0009, Iz = 0.0016: the equivalent rectangle is
    // sqrt(12 x 0.0016 / 0.12) = 0.4 deep and sqrt(12 x 0.0009 / 0.12) = 0.3 wide.
    struct Caso {
        int tipo;
        double d1, d2, segundo;
        double canto, ancho;
    };
    const Caso casos[] = {
        {1, 0.5, 0.02, 0, 0.5, 0.5},   // tube: the diameter both ways
        {2, 0.25, 0, 0, 0.25, 0.25},   // round bar
        {3, 0.45, 0.3, 0, 0.45, 0.3},  // rectangle: its dimensions
        {8, 0.3, 0.2, 0.6, 0.45, 0.2}, // variable I: the mean of its depths
        {7, 0.9, 0.9, 0, 0.4, 0.3},    // typed properties: the rectangle
        {3, 0, 0.3, 0, 0.4, 0.3},      // a dimension of 0
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const CantoAncho r = CantoAnchoTermico(c.tipo, c.d1, c.d2, c.segundo, 0.12, 0.0009, 0.0016);
        EXPECT_NEAR(r.Canto, c.canto, 1e-12);
        EXPECT_NEAR(r.Ancho, c.ancho, 1e-12);
    }
}

TEST(ElementoBarra, SoloSeCalculanPorticosEspacialesYEmparrillados) {
    const char* const esperado[7] = {"", "", "El cálculo no admite estructuras Art.Espac",
                                     "El cálculo no admite estructuras Ret.Plana",
                                     "El cálculo no admite estructuras Port.Ortog", "",
                                     "El cálculo no admite estructuras Art.Plana"};
    for (int t = 1; t <= 6; ++t) {
        TipoModelo tipo = TipoModelo::Espacial;
        std::string mensaje;
        const bool admitido = TipoModeloDeEstructura(t, tipo, mensaje);
        EXPECT_EQ(admitido, t == 1 || t == 5) << t;
        EXPECT_EQ(mensaje, esperado[t]) << t;
        if (t == 5) {
            EXPECT_EQ(tipo, TipoModelo::Emparrillado);
        }
    }
}

}  // namespace
}  // namespace analysis
