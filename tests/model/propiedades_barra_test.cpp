// The bar editor's rules on a small model, without the dialog.
#include "model/propiedades_barra.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/modelo.h"

namespace {

using namespace model;

class PropiedadesBarra : public ::testing::Test {
protected:
    // One storey over a 2 x 1 grid: beams 1 (4-5) and 2 (5-6), pillars 3..5,
    // and bar 6 (6-4) beyond the grid; two materials.
    void Edificio(int tipo, int plantas) {
        Modelo& m = modelo();
        m = Modelo{};
        m.MaxNudos = 10;
        m.MaxBarras = 10;
        DimensionarModelo();
        m.TipoEstructura = static_cast<int16_t>(tipo);
        m.NumPlantas = static_cast<int16_t>(plantas);
        m.NumVanosX = static_cast<int16_t>(plantas > 0 ? 2 : 0);
        CalcularContadoresMalla();
        m.NumNudos = 6;
        m.NumBarras = 6;
        m.NumMateriales = 2;
        const int16_t ext[6][2] = {{4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}, {6, 4}};
        for (int b = 1; b <= 6; ++b) {
            m.BarraActiva(b) = static_cast<int16_t>(b);
            m.NudoInicial(b) = ext[b - 1][0];
            m.NudoFinal(b) = ext[b - 1][1];
            m.TipoExtremos(b) = 1;
            m.MaterialBarra(b) = 1;
            m.SeccionBarra(b) = 1;
            m.AnguloBarra(b) = 7;
        }
    }
    void SetUp() override { Edificio(1, 1); }
    void TearDown() override { modelo() = Modelo{}; }
};

TEST_F(PropiedadesBarra, LosValoresDeLasListasYSusLimites) {
    EXPECT_EQ(SeccionDeTexto(" 3     R30X50"), 3);
    EXPECT_EQ(SeccionDeTexto(" 12"), 12);
    EXPECT_EQ(SeccionDeTexto(" 1234  NOMBRE"), 123);   // the first 4 characters
    EXPECT_EQ(SeccionDeTexto(""), 1);
    EXPECT_EQ(SeccionDeTexto(" 0"), 1);
    EXPECT_EQ(SeccionDeTexto("-5"), 1);
    EXPECT_EQ(MaterialElegido(2), 2);
    EXPECT_EQ(MaterialElegido(0), 1);
    EXPECT_EQ(MaterialElegido(3), 1);   // beyond NumMateriales
    EXPECT_EQ(TipoExtremosDeTexto("3 Rig-Art"), 3);
    EXPECT_EQ(TipoExtremosDeTexto("4"), 4);
    EXPECT_EQ(TipoExtremosDeTexto("5 Otro"), 1);
    EXPECT_EQ(TipoExtremosDeTexto("0"), 1);
    EXPECT_EQ(TipoExtremosDeTexto(""), 1);
}

TEST_F(PropiedadesBarra, VigasDeReticulaYNudosEditablesSegunLaEstructura) {
    struct Caso {
        int tipo, plantas, barra;
        bool viga, editables;
    } casos[] = {
        {1, 1, 1, true, false},  {1, 1, 2, true, false},  {1, 1, 3, false, false},
        {1, 1, 6, false, true},  {1, 0, 1, false, true},  {2, 0, 6, false, false},
        {5, 0, 1, false, false},
    };
    for (const Caso& c : casos) {
        Edificio(c.tipo, c.plantas);
        EXPECT_EQ(EsVigaDeReticula(c.barra), c.viga) << c.tipo << " " << c.plantas << " " << c.barra;
        EXPECT_EQ(NudosEditables(c.barra), c.editables) << c.tipo << " " << c.plantas << " " << c.barra;
    }
}

TEST_F(PropiedadesBarra, AplicarEscribeCadaBarraDeLaLista) {
    EdicionBarras e;
    e.TextoSeccion = " 3     R30X50";
    e.PosicionMaterial = 2;
    e.TextoTipoExtremos = "2 Art-Art";
    e.Angulo = 30.7;
    const ResultadoEdicion r = AplicarEdicionBarras(3, {3, 4, 9}, e);   // 9 is no bar
    EXPECT_FALSE(r.AnguloFueraDeRango);
    Modelo& m = modelo();
    EXPECT_EQ(m.EstructuraModificada, -1);
    for (int b : {3, 4}) {
        EXPECT_EQ(m.SeccionBarra(b), 3) << b;
        EXPECT_EQ(m.MaterialBarra(b), 2) << b;
        EXPECT_EQ(m.TipoExtremos(b), 2) << b;
        EXPECT_EQ(m.AnguloBarra(b), 30) << b;   // whole degrees
    }
    EXPECT_EQ(m.SeccionBarra(5), 1);
    EXPECT_EQ(m.AnguloBarra(5), 7);
}

TEST_F(PropiedadesBarra, ElAnguloSegunLaBarraYLaEstructura) {
    struct Caso {
        const char* que;
        int tipo, plantas, barra;
        double angulo;
        int16_t esperado;
        bool fuera;
    } casos[] = {
        {"pilar de reticula", 1, 1, 3, 12, 12, false},
        {"viga de reticula", 1, 1, 1, 12, 0, false},
        {"emparrillado", 5, 0, 6, 30, 0, false},
        {"porticos", 2, 0, 6, -180, -180, false},
        {"mas de 180", 2, 0, 6, 181, 0, true},
        {"menos de -180", 2, 0, 6, -180.5, 0, true},
        {"decimales hacia abajo", 2, 0, 6, -12.5, -13, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Edificio(c.tipo, c.plantas);
        EdicionBarras e;
        e.Angulo = c.angulo;
        const int16_t b = static_cast<int16_t>(c.barra);
        EXPECT_EQ(AplicarEdicionBarras(c.barra, {b}, e).AnguloFueraDeRango, c.fuera);
        EXPECT_EQ(modelo().AnguloBarra(c.barra), c.esperado);
    }
}

TEST_F(PropiedadesBarra, LosNudosDeLaPrimeraBarraSeTomanYSeOrdenan) {
    Modelo& m = modelo();
    EdicionBarras e;
    e.NudoInicial = 5;
    e.NudoFinal = 2;
    AplicarEdicionBarras(6, {6, 3}, e);
    EXPECT_EQ(m.NudoInicial(6), 2);   // swapped: the start node is the lower
    EXPECT_EQ(m.NudoFinal(6), 5);
    EXPECT_EQ(m.NudoInicial(3), 1);   // only the first bar of the list
    EXPECT_EQ(m.NudoFinal(3), 4);

    // Numbers outside the nodes are ignored, the order is still mended.
    e.NudoInicial = 0;
    e.NudoFinal = 7;
    m.NudoInicial(6) = 6;
    m.NudoFinal(6) = 4;
    AplicarEdicionBarras(6, {6}, e);
    EXPECT_EQ(m.NudoInicial(6), 4);
    EXPECT_EQ(m.NudoFinal(6), 6);

    // A grid pillar keeps the nodes the grid gives it.
    e.NudoInicial = 6;
    e.NudoFinal = 1;
    AplicarEdicionBarras(3, {3}, e);
    EXPECT_EQ(m.NudoInicial(3), 1);
    EXPECT_EQ(m.NudoFinal(3), 4);
}

TEST_F(PropiedadesBarra, ActivarYDesactivar) {
    Modelo& m = modelo();
    m.BarraActiva(4) = 0;
    EdicionBarras e;
    e.Activar = true;
    AplicarEdicionBarras(4, {4}, e);
    EXPECT_EQ(m.BarraActiva(4), 4);
    e.Desactivar = true;   // both down: deactivated
    AplicarEdicionBarras(4, {4}, e);
    EXPECT_EQ(m.BarraActiva(4), 0);
}

}  // namespace
