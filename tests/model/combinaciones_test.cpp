#include "model/combinaciones.h"

#include <gtest/gtest.h>

#include "model/prueba_modelo.h"

namespace {

class FicheroCombinaciones : public prueba::PruebaModelo {};

TEST_F(FicheroCombinaciones, UnaCombinacionSonVeintiunaLineas) {
    model::TablaCombinaciones t;
    t(1, 1) = 1.35f;
    t(1, 2) = 1.35f;
    t(1, 3) = 1.5f;
    t(2, 1) = 9;   // beyond the count: not written
    model::EscribirCB(Ruta("CB"), t, 1);
    std::string esperado = " 1 \r\n 1.35 \r\n 1.35 \r\n 1.5 \r\n";
    for (int i = 0; i < 17; ++i) esperado += " 0 \r\n";
    EXPECT_EQ(prueba::LeerBytes(Ruta("CB")), esperado);

    const model::TablaCombinaciones l = model::LeerCB(Ruta("CB"));
    EXPECT_EQ(l.numCombinaciones, 1);
    EXPECT_EQ(l(1, 2), 1.35f);
    EXPECT_EQ(l(1, 3), 1.5f);
    EXPECT_EQ(l(2, 1), 0.0f);
}

TEST_F(FicheroCombinaciones, FicherosCortosOTruncados) {
    EXPECT_EQ(model::LeerCB(Ruta("CB")).numCombinaciones, 0);
    prueba::EscribirBytes(Ruta("CB"), "2\r");
    EXPECT_EQ(model::LeerCB(Ruta("CB")).numCombinaciones, 0);
    // Plain lines, two combinations announced, the second cut short.
    std::string texto = "2\r\n";
    for (int h = 1; h <= 20; ++h) texto += h == 20 ? "-.5\r\n" : "1\r\n";
    texto += "0\r\n2\r\n";
    prueba::EscribirBytes(Ruta("CB"), texto);
    const model::TablaCombinaciones l = model::LeerCB(Ruta("CB"));
    EXPECT_EQ(l.numCombinaciones, 2);
    EXPECT_EQ(l(1, 20), -0.5f);
    EXPECT_EQ(l(2, 2), 2.0f);
    EXPECT_EQ(l(2, 3), 0.0f);
}

}  // namespace
