// The equation order of the nodes on small regular grids, waffle slabs and free models.
#include "analysis/renumeracion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/estado_calculo.h"
#include "model/modelo.h"

namespace analysis {
namespace {

class Renumeracion : public ::testing::Test {
protected:
    void SetUp() override {
        model::modelo() = model::Modelo{};
        calculo() = EstadoCalculo{};
        model::Modelo& m = model::modelo();
        m.MaxNudos = 1000;
        m.MaxBarras = 2000;
        model::DimensionarModelo();
    }
    static void Barra(int i, int j, int16_t activa = 1) {
        model::Modelo& m = model::modelo();
        const int b = ++m.NumBarras;
        m.NudoInicial(b) = static_cast<int16_t>(std::min(i, j));
        m.NudoFinal(b) = static_cast<int16_t>(std::max(i, j));
        m.BarraActiva(b) = activa;
        m.BarraDefinida(b) = static_cast<int16_t>(b);
    }
    static void Nudos(int n) {
        model::modelo().NumNudos = static_cast<int16_t>(n);
        model::modelo().NumNudosCopia = static_cast<int16_t>(n);
    }
    // A regular building as the generator numbers it: beams along X row by
    // row, then along Z, storey by storey, then the pillars.
    static void Edificio(int nX, int nZ, int plantas) {
        model::Modelo& m = model::modelo();
        m.TipoEstructura = 1;
        m.NumVanosX = static_cast<int16_t>(nX);
        m.NumVanosZ = static_cast<int16_t>(nZ);
        m.NumPlantas = static_cast<int16_t>(plantas);
        const int P = (nX + 1) * (nZ + 1);
        auto nudo = [&](int j, int r, int c) { return j * P + (r - 1) * (nX + 1) + c; };
        for (int j = 1; j <= plantas; ++j) {
            for (int r = 1; r <= nZ + 1; ++r)
                for (int c = 1; c <= nX; ++c) Barra(nudo(j, r, c), nudo(j, r, c + 1));
            for (int r = 1; r <= nZ; ++r)
                for (int c = 1; c <= nX + 1; ++c) Barra(nudo(j, r, c), nudo(j, r + 1, c));
        }
        for (int j = 1; j <= plantas; ++j)
            for (int p = 1; p <= P; ++p) Barra((j - 1) * P + p, j * P + p);
        Nudos((plantas + 1) * P);
    }
    // A waffle slab of nX x nZ rib intervals, numbered row by row.
    static void Reticular(int nX, int nZ) {
        model::Modelo& m = model::modelo();
        m.TipoEstructura = 5;
        m.NumVanosX = static_cast<int16_t>(nX);
        m.NumPlantas = static_cast<int16_t>(nZ);
        auto nudo = [&](int i, int j) { return (nX + 1) * (j - 1) + i; };
        for (int j = 1; j <= nZ + 1; ++j)
            for (int i = 1; i <= nX; ++i) Barra(nudo(i, j), nudo(i + 1, j));
        for (int j = 1; j <= nZ; ++j)
            for (int i = 1; i <= nX + 1; ++i) Barra(nudo(i, j), nudo(i, j + 1));
        Nudos((nX + 1) * (nZ + 1));
    }
    static std::vector<int> Orden(int desde, int hasta) {
        std::vector<int> v;
        for (int i = desde; i <= hasta; ++i) v.push_back(calculo().OrdenNudos(i));
        return v;
    }
    static std::vector<int> Identidad(int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i) v.push_back(i);
        return v;
    }
};

TEST_F(Renumeracion, EdificioDeDosPorUnVanosYDosPlantasConservaSuOrden) {
    // Plain band 7; the grid orders give 7 and 10; no level numbering keeps
    // a width below 6 throughout, so the plain order stands.
    Edificio(2, 1, 2);
    std::string texto;
    RenumerarNudosAnchoBanda([&](const std::string& t) { texto = t; });
    EXPECT_EQ(Orden(1, 18), Identidad(18));
    EXPECT_EQ(calculo().AnchoBanda, 7);
    EXPECT_EQ(calculo().NumNudosActivos, 18);
    EXPECT_EQ(calculo().NumBarrasActivas, 2 * 7 + 2 * 6);
    EXPECT_EQ(texto, "ANCHO de BANDA OPT= 7");
}

TEST_F(Renumeracion, EdificioAlargadoSeNumeraPorPlanosDeSuMalla) {
    // One storey of 6 x 1 bays: plain band 15 (the pillars join nodes 14
    // apart); planes of constant X give 5, and the level numbering cannot
    // keep its queue below the 4 of that order. Node (i, level j, row k) is
    // 14 (j - 1) + 7 (k - 1) + i and takes position 4 (i - 1) + 2 (j - 1) + k.
    // Turned (1 x 6 bays) the planes of constant Z win the same way.
    struct Caso {
        int nX, nZ;
    };
    for (const Caso& c : {Caso{6, 1}, Caso{1, 6}}) {
        SCOPED_TRACE(c.nX);
        SetUp();
        Edificio(c.nX, c.nZ, 1);
        RenumerarNudosAnchoBanda();
        EXPECT_EQ(calculo().AnchoBanda, 5);
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= c.nZ + 1; ++k)
                for (int i = 1; i <= c.nX + 1; ++i) {
                    const int nudo = 14 * (j - 1) + (c.nX + 1) * (k - 1) + i;
                    const int posicion = c.nX == 6 ? 4 * (i - 1) + 2 * (j - 1) + k
                                                   : 4 * (k - 1) + 2 * (j - 1) + i;
                    EXPECT_EQ(calculo().OrdenNudos(nudo), posicion) << nudo;
                }
    }
}

TEST_F(Renumeracion, ReticularSeNumeraPorColumnasSoloSiEstrechaLaBanda) {
    struct Caso {
        int nX, nZ;
        bool porColumnas;
    };
    for (const Caso& c : {Caso{4, 10, false}, Caso{10, 4, true}}) {
        SCOPED_TRACE(c.nX);
        SetUp();
        Reticular(c.nX, c.nZ);
        bool texto = false;
        RenumerarNudosAnchoBanda([&](const std::string&) { texto = true; });
        EXPECT_FALSE(texto);
        EXPECT_EQ(calculo().AnchoBanda, 6);
        const int n = (c.nX + 1) * (c.nZ + 1);
        if (!c.porColumnas) {
            EXPECT_EQ(Orden(1, n), Identidad(n));
        } else {
            // node (i, j) at column i, row j goes to (i - 1) 5 + j
            EXPECT_EQ(calculo().OrdenNudos(1), 1);
            EXPECT_EQ(calculo().OrdenNudos(2), 6);
            EXPECT_EQ(calculo().OrdenNudos(12), 2);
            EXPECT_EQ(calculo().OrdenNudos(11), 51);
            EXPECT_EQ(calculo().OrdenNudos(55), 55);
        }
    }
}

TEST_F(Renumeracion, NudosAltosSinBarraYNudosDeBarrasInactivas) {
    // A free model of 10 nodes: a chain 1-2-3-4 and a deactivated bar 4-5;
    // nodes 5 to 10 keep no position and NudoUsado 0.
    Barra(1, 2);
    Barra(2, 3);
    Barra(3, 4);
    Barra(4, 5, 0);
    Nudos(10);
    model::modelo().TipoEstructura = 1;
    model::modelo().NudoUsado(7) = 3;  // stale from an earlier run
    RenumerarNudosAnchoBanda();
    EXPECT_EQ(Orden(1, 10), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(calculo().NumNudosActivos, 4);
    EXPECT_EQ(calculo().NumBarrasActivas, 3);
    EXPECT_EQ(calculo().AnchoBanda, 2);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(model::modelo().NudoUsado(i), i);
    EXPECT_EQ(model::modelo().NudoUsado(5), 0);
    EXPECT_EQ(model::modelo().NudoUsado(7), 0);
}

TEST_F(Renumeracion, UnaCadenaMalNumeradaSeOrdenaPorNiveles) {
    // The chain 1-5-2-4-3: plain band 5; from start 1 the levels give
    // 1, 5, 2, 4, 3 the positions 1..5, band 2.
    model::modelo().TipoEstructura = 1;
    Barra(1, 5);
    Barra(2, 5);
    Barra(2, 4);
    Barra(3, 4);
    Nudos(5);
    RenumerarNudosAnchoBanda();
    EXPECT_EQ(Orden(1, 5), (std::vector<int>{1, 3, 5, 4, 2}));
    EXPECT_EQ(calculo().AnchoBanda, 2);
}

TEST_F(Renumeracion, DosPorticosSeparadosDanPosicionATodosSusNudos) {
    // Two separate frames, 1-5-3 and 2-6-4: every node gets a position, the
    // second frame after the first, each with band 2.
    model::modelo().TipoEstructura = 1;
    Barra(1, 5);
    Barra(3, 5);
    Barra(2, 6);
    Barra(4, 6);
    Nudos(6);
    RenumerarNudosAnchoBanda();
    EXPECT_EQ(Orden(1, 6), (std::vector<int>{1, 4, 3, 6, 2, 5}));
    EXPECT_EQ(calculo().AnchoBanda, 2);
}

}  // namespace
}  // namespace analysis
