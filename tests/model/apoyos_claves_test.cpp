#include "model/apoyos_claves.h"

#include <gtest/gtest.h>

#include "model/prueba_modelo.h"

namespace {

class ApoyosClaves : public prueba::PruebaModelo {};

TEST_F(ApoyosClaves, ApoyosEmpotradosDeCuatroNudos) {
    Trabajo("T1");
    model::Modelo& m = model::modelo();
    m.NumNudosApoyo = 4;
    for (int j = 1; j <= 4; ++j) m.NudosApoyo(j) = static_cast<int16_t>(j);
    // An older, longer R2: its tail is never truncated.
    prueba::EscribirBytes(Ruta("R2T1"), std::string(100, '\xff'));
    model::EscribirApoyosEmpotrados();

    EXPECT_EQ(prueba::LeerBytes(Ruta("R1T1")), " 4 \r\n 24 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n");
    EXPECT_EQ(prueba::LeerBytes(Ruta("R2T1")), std::string(96, '\0') + std::string(4, '\xff'));

    const model::ContenidoR1 r1 = model::LeerR1(Ruta("R1T1"));
    EXPECT_EQ(r1.numApoyos, 4);
    EXPECT_EQ(r1.componentesRestringidos, 24);
    EXPECT_EQ(r1.nudos, (std::vector<int16_t>{1, 2, 3, 4}));
}

TEST_F(ApoyosClaves, R2GuardaCadaComponenteEnSuRegistro) {
    const float valores[] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 2500.5f};
    model::EscribirR2(Ruta("R2"), valores);
    EXPECT_EQ(prueba::LeerBytes(Ruta("R2")).size(), 48u);
    // 1 in MBF: 00 00 00 81.
    EXPECT_EQ(prueba::LeerBytes(Ruta("R2")).substr(12, 4), std::string("\0\0\0\x81", 4));
    EXPECT_EQ(model::LeerR2(Ruta("R2"), 12), std::vector<float>(std::begin(valores), std::end(valores)));
}

TEST_F(ApoyosClaves, TablaDeClavesVacia) {
    prueba::EscribirBytes(Ruta("B1"), std::string(300, 'x'));
    model::EscribirTablaClavesVacia(Ruta("B1"));
    EXPECT_EQ(prueba::LeerBytes(Ruta("B1")), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
}

}  // namespace
