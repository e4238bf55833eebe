#include "model/rejilla.h"

#include <gtest/gtest.h>

#include "model/prueba_modelo.h"

namespace {

using model::PanelRejilla;

class Rejilla : public prueba::PruebaModelo {
protected:
    void Malla(int nx, int nz, int plantas) {
        model::Modelo& m = model::modelo();
        m.TipoEstructura = 1;
        m.NumVanosX = static_cast<int16_t>(nx);
        m.NumVanosZ = static_cast<int16_t>(nz);
        m.NumPlantas = static_cast<int16_t>(plantas);
        model::CalcularContadoresEdificio();
    }
};

// 3 X spans, 2 Z spans, 2 storeys: P = 12 nodes a level, 17 beams a storey.
TEST_F(Rejilla, ElPanel8EsLaPlanta2FilaMasLejanaVanoX2) {
    Malla(3, 2, 2);
    const PanelRejilla p = model::DecodificarPanel(8);
    EXPECT_EQ(p, (PanelRejilla{2, 1, 2}));
    EXPECT_EQ(model::NumeroPanel(p), 8);
    // The far row is the generator's last Z span.
    EXPECT_EQ(model::VanoZDeFila(p.fila), 2);
    EXPECT_EQ(model::FilaDeVanoZ(2), 1);

    const model::EsquinasPanel e = model::EsquinasDePanel(p);
    EXPECT_EQ(e.a, 2 * 12 + 2);
    EXPECT_EQ(e.b, 27);
    EXPECT_EQ(e.c, 30);
    EXPECT_EQ(e.d, 31);
    const model::LadosPanel l = model::LadosDePanel(p);
    EXPECT_EQ(l[1], 19);   // X beam 26-27
    EXPECT_EQ(l[3], 22);   // X beam 30-31
    EXPECT_EQ(l[4], 28);   // Z beam 26-30
    EXPECT_EQ(l[2], 29);   // Z beam 27-31
}

TEST_F(Rejilla, LaDecodificacionDevuelveCadaPanel) {
    Malla(3, 2, 2);
    EXPECT_EQ(model::NumPaneles(), 12);
    const struct { int numero; PanelRejilla panel; } casos[] = {
        {1, {1, 1, 1}}, {3, {1, 1, 3}}, {4, {1, 2, 1}}, {6, {1, 2, 3}},
        {7, {2, 1, 1}}, {12, {2, 2, 3}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(model::DecodificarPanel(c.numero), c.panel) << c.numero;
        EXPECT_EQ(model::NumeroPanel(c.panel), c.numero);
    }
}

TEST_F(Rejilla, NudosVigasYPilaresDelEdificioDeUnVano) {
    Malla(1, 1, 1);
    EXPECT_EQ(model::NudoRejilla(0, 1, 1), 1);
    EXPECT_EQ(model::NudoRejilla(1, 2, 2), 8);
    EXPECT_EQ(model::VigaXRejilla(1, 1, 1), 1);
    EXPECT_EQ(model::VigaXRejilla(1, 2, 1), 2);
    EXPECT_EQ(model::VigaZRejilla(1, 1, 1), 3);
    EXPECT_EQ(model::VigaZRejilla(1, 1, 2), 4);
    EXPECT_EQ(model::PilarRejilla(1, 1), 5);
    EXPECT_EQ(model::PilarRejilla(1, 4), 8);
    const model::LadosPanel l = model::LadosDePanel({1, 1, 1});
    EXPECT_EQ(l, (model::LadosPanel{0, 1, 4, 2, 3}));
}

}  // namespace
