#include "generation/inter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "generation/herramientas_nudos.h"
#include "generation/prueba_generacion.h"
#include "model/modelo.h"
#include "shell/estado.h"
#include "shell/kalo.h"

namespace {

using Punto = std::array<float, 3>;

Punto En(int nudo) { return {model::CoordNudo(nudo, 1), model::CoordNudo(nudo, 2), model::CoordNudo(nudo, 3)}; }

// A free model: bar 1 from node 1 to node 2, properties 2, 5, 3, angle 90.
class NudosIntermedios : public prueba_generacion::ConGenerador {
protected:
    void SetUp() override {
        ConGenerador::SetUp();
        Preparar();
    }
    static void Preparar() {
        model::Modelo& m = model::modelo();
        m.NumNudos = 2;
        m.NumBarras = 1;
        m.BarraDefinida(1) = m.BarraActiva(1) = 1;
        m.NudoInicial(1) = 1;
        m.NudoFinal(1) = 2;
        m.MaterialBarra(1) = 2;
        m.SeccionBarra(1) = 5;
        m.TipoExtremos(1) = 3;
        m.AnguloBarra(1) = 90;
    }
    void TearDown() override {
        generation::nudosIntermedios().Descargar();
        ConGenerador::TearDown();
    }
    void Barra(Punto a, Punto b) {
        for (int eje = 1; eje <= 3; ++eje) {
            model::FijarCoordNudo(1, eje, a[eje - 1]);
            model::FijarCoordNudo(2, eje, b[eje - 1]);
        }
    }
    generation::INTER& Abrir() {
        generation::INTER& f = generation::nudosIntermedios();
        f.Mostrar();
        return f;
    }
    static std::vector<std::array<int, 2>> Extremos() {
        std::vector<std::array<int, 2>> v;
        for (int b = 1; b <= model::modelo().NumBarras; ++b)
            v.push_back({model::modelo().NudoInicial(b), model::modelo().NudoFinal(b)});
        return v;
    }
};

TEST_F(NudosIntermedios, TramosYDistancias) {
    const struct {
        Punto fin;
        int criterio;
        const char* valor;
        bool horizontal;
        std::vector<float> x;   // the new nodes' X along the bar
    } casos[] = {
        {{6, 0, 0}, 1, "3", false, {2, 4}},
        {{6, 0, 0}, 2, "2", false, {2, 4}},     // no zero-length last segment
        {{5, 0, 0}, 2, "2", false, {2, 4}},     // last segment 1 m
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        Preparar();
        Barra({0, 0, 0}, c.fin);
        generation::INTER& f = Abrir();
        f.BARR.PonerTexto("1");
        EXPECT_EQ(f.NINI.Texto(), "1");
        EXPECT_EQ(f.NFIN.Texto(), "2");
        f.CRITE[c.criterio].PonerValor(true);
        (c.criterio == 1 ? f.Text2 : f.Text3).PonerTexto(c.valor);
        f.Command2.Pulsar();
        model::Modelo& m = model::modelo();
        ASSERT_EQ(m.NumNudos, 4);
        for (size_t k = 0; k < c.x.size(); ++k) EXPECT_NEAR(En(3 + static_cast<int>(k))[0], c.x[k], 1e-5);
        EXPECT_EQ(Extremos(), (std::vector<std::array<int, 2>>{{1, 3}, {3, 4}, {2, 4}}));
        for (int b = 2; b <= 3; ++b) {
            EXPECT_EQ(m.BarraActiva(b), b);
            EXPECT_EQ(m.MaterialBarra(b), 2);
            EXPECT_EQ(m.SeccionBarra(b), 5);
            EXPECT_EQ(m.TipoExtremos(b), 3);
            EXPECT_EQ(m.AnguloBarra(b), 90);
        }
        EXPECT_EQ(m.NumNudosCopia, 4);
        EXPECT_EQ(m.NumBarrasCopia2, 3);
        f.Descargar();
    }
}

TEST_F(NudosIntermedios, EspaciadoMedidoEnPlanta) {
    Barra({0, 0, 0}, {3, 4, 0});
    generation::INTER& f = Abrir();
    f.BARR.PonerTexto("1");
    EXPECT_EQ(f.Label5.Titulo(), "5");
    f.CRITE[2].PonerValor(true);
    f.PROYX.PonerValor(1);
    f.Text3.PonerTexto("1");
    f.Command2.Pulsar();
    // 5/3 along the bar: 3 segments, nodes at 1 and 2 m in plan.
    ASSERT_EQ(model::modelo().NumNudos, 4);
    EXPECT_NEAR(En(3)[0], 1, 1e-5);
    EXPECT_NEAR(En(3)[1], 1.333333f, 1e-5);
    EXPECT_NEAR(En(4)[0], 2, 1e-5);
    EXPECT_NEAR(En(4)[1], 2.666667f, 1e-5);
    EXPECT_EQ(model::modelo().NumBarras, 3);
}

TEST_F(NudosIntermedios, ValoresRechazados) {
    Barra({0, 0, 0}, {6, 0, 0});
    generation::INTER& f = Abrir();
    f.BARR.PonerTexto("1");
    const struct {
        int criterio;
        const char* valor;
        int pitidos;
    } casos[] = {
        {1, "2.5", 2}, {1, "1", 2}, {2, "6.5", 2}, {2, "0.005", 2},
    };
    int total = 0;
    for (const auto& c : casos) {
        f.CRITE[c.criterio].PonerValor(true);
        (c.criterio == 1 ? f.Text2 : f.Text3).PonerTexto(c.valor);
        f.Command2.Pulsar();
        total += c.pitidos;
        EXPECT_EQ(guion.Pitidos(), total) << c.valor;
    }
    // A spacing equal to the length leaves one segment.
    guion.EsperarMensaje("NO");
    f.Text3.PonerTexto("6");
    f.Command2.Pulsar();
    // No room for two new nodes: two beeps.
    model::modelo().MaxNudos = 3;
    f.CRITE[1].PonerValor(true);
    f.Text2.PonerTexto("3");
    f.Command2.Pulsar();
    EXPECT_EQ(guion.Pitidos(), total + 2);
    EXPECT_EQ(model::modelo().NumNudos, 2);
    EXPECT_EQ(model::modelo().NumBarras, 1);
    EXPECT_EQ(f.BARR.Texto(), "1");
}

// The divided bar is shorter: a second "Validar" needs the bar picked again.
TEST_F(NudosIntermedios, ValidarVaciaLaSeleccion) {
    Barra({0, 0, 0}, {6, 0, 0});
    generation::INTER& f = Abrir();
    f.BARR.PonerTexto("1");
    f.Command2.Pulsar();
    EXPECT_EQ(f.BARR.Texto(), "");
    EXPECT_EQ(f.NINI.Texto(), "");
    f.Command2.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(model::modelo().NumBarras, 2);
    // Picking the first half again divides it: 0-1.5-3.
    f.BARR.PonerTexto("1");
    EXPECT_EQ(f.Label5.Titulo(), "3");
    f.Command2.Pulsar();
    EXPECT_EQ(model::modelo().NumNudos, 4);
    EXPECT_NEAR(En(4)[0], 1.5f, 1e-5);
}

TEST_F(NudosIntermedios, BarrasQueNoSeDividen) {
    Barra({0, 0, 0}, {6, 0, 0});
    generation::INTER& f = Abrir();
    for (const char* b : {"0", "2"}) {
        f.BARR.PonerTexto(b);
        EXPECT_EQ(f.BARR.Texto(), "");
    }
    model::modelo().BarraActiva(1) = 0;
    f.BARR.PonerTexto("1");
    EXPECT_EQ(guion.Pitidos(), 3);
    // A pillar of the regular grid.
    Generar(Datos(2, 1, 1));
    f.BARR.PonerTexto("12");
    EXPECT_EQ(f.BARR.Texto(), "");
    EXPECT_EQ(guion.Pitidos(), 4);
    // Letters in a number box: a beep and the reason.
    f.Text2.Teclear("x");
    EXPECT_EQ(guion.Pitidos(), 5);
    EXPECT_EQ(shell::kalo().Label1.Titulo(), generation::kAvisoSoloNumeros);
}

}  // namespace
