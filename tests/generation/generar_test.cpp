#include "generation/generar.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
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

void Colocar(int nudo, Punto p) {
    for (int eje = 1; eje <= 3; ++eje) model::FijarCoordNudo(nudo, eje, p[eje - 1]);
}

// A free model: beam 1 from node 1 (0, 3, 0) to node 2 (5, 3, 0), section
// 4, material 2, end code 1, angle 30.
class GenerarBarras : public prueba_generacion::ConGenerador {
protected:
    void SetUp() override {
        ConGenerador::SetUp();
        model::Modelo& m = model::modelo();
        m.NumNudos = 2;
        Colocar(1, {0, 3, 0});
        Colocar(2, {5, 3, 0});
        Barra(1, 1, 2);
        m.SeccionBarra(1) = 4;
        m.MaterialBarra(1) = 2;
        m.TipoExtremos(1) = 1;
        m.AnguloBarra(1) = 30;
    }
    void TearDown() override {
        generation::generarBarras().Descargar();
        ConGenerador::TearDown();
    }
    static void Barra(int b, int ni, int nf) {
        model::Modelo& m = model::modelo();
        m.NumBarras = static_cast<int16_t>(std::max<int>(m.NumBarras, b));
        m.BarraDefinida(b) = m.BarraActiva(b) = static_cast<int16_t>(b);
        m.NudoInicial(b) = static_cast<int16_t>(ni);
        m.NudoFinal(b) = static_cast<int16_t>(nf);
    }
    generation::generar& Abrir(const char* barra, const char* x, const char* z, const char* copias) {
        generation::generar& f = generation::generarBarras();
        f.Mostrar();
        f.BARR.PonerTexto(barra);
        f.vx.PonerTexto(x);
        f.VY.PonerTexto("0");
        f.VZ.PonerTexto(z);
        f.gene.PonerTexto(copias);
        return f;
    }
    static std::vector<std::array<int, 2>> Extremos(int desde) {
        std::vector<std::array<int, 2>> v;
        for (int b = desde; b <= model::modelo().NumBarras; ++b)
            v.push_back({model::modelo().NudoInicial(b), model::modelo().NudoFinal(b)});
        return v;
    }
};

// Each copy's start reuses the previous copy's end.
TEST_F(GenerarBarras, TresCopiasDeUnaViga) {
    generation::generar& f = Abrir("1", "5", "0", "3");
    EXPECT_EQ(f.NI.Texto(), "1");
    EXPECT_EQ(f.NF.Texto(), "2");
    EXPECT_FALSE(f.GN2.Visible());
    f.Command3D2.Pulsar();
    model::Modelo& m = model::modelo();
    EXPECT_EQ(m.NumNudos, 5);
    EXPECT_EQ(En(5), (Punto{20, 3, 0}));
    EXPECT_EQ(Extremos(2), (std::vector<std::array<int, 2>>{{2, 3}, {3, 4}, {4, 5}}));
    for (int b = 2; b <= 4; ++b) {
        EXPECT_EQ(m.SeccionBarra(b), 4);
        EXPECT_EQ(m.MaterialBarra(b), 2);
        EXPECT_EQ(m.TipoExtremos(b), 1);
        EXPECT_EQ(m.AnguloBarra(b), 30);
        EXPECT_EQ(m.BarraActiva(b), b);
    }
    EXPECT_EQ(m.NumNudosCopia, 5);
    EXPECT_EQ(m.NumBarrasCopia2, 4);
    EXPECT_TRUE(f.GN2.Visible());
    // The second generation: 2 rows along Z of the bar and its 3 copies.
    f.gene.PonerTexto("2");
    f.VZ.PonerTexto("4");
    f.vx.PonerTexto("0");
    f.GN2.Pulsar();
    EXPECT_EQ(m.NumBarras, 12);
    EXPECT_EQ(m.NumNudos, 15);
    EXPECT_EQ(En(6), (Punto{0, 3, 4}));
    EXPECT_EQ(En(15), (Punto{20, 3, 8}));
    EXPECT_EQ(guion.Pitidos(), 0);
}

TEST_F(GenerarBarras, LaHolguraEsUnaDistanciaManhattan) {
    const struct {
        Punto existente;
        int fin;   // the node the copy's end merged into
    } casos[] = {
        {{10.1f, 3, 0}, 3},        // 0.1 from (10, 3, 0): reused
        {{10.1f, 3.1f, 0.05f}, 4}, // 0.25: a new node
    };
    for (const auto& c : casos) {
        model::modelo().NumBarras = 1;
        model::modelo().NumNudos = 3;
        Colocar(3, c.existente);
        const generation::ResultadoCopias r = generation::GenerarCopiasBarras({{1, 5, 0, 0}}, 0.2f);
        EXPECT_EQ(model::modelo().NudoFinal(2), c.fin);
        EXPECT_EQ(r.nudosNuevos, c.fin == 3 ? 0 : 1);
    }
}

TEST_F(GenerarBarras, CopiasOmitidasYRechazos) {
    model::Modelo& m = model::modelo();
    m.NumNudos = 3;
    Colocar(3, {10, 3, 0});
    Barra(2, 2, 3);
    // Onto bar 2, and a tolerance that merges both ends into node 2.
    generation::ResultadoCopias r = generation::GenerarCopiasBarras({{1, 5, 0, 0}}, 0.2f);
    EXPECT_EQ(r.omitidas, 1);
    r = generation::GenerarCopiasBarras({{1, 5, 0, 0}}, 6);
    EXPECT_EQ(r.omitidas, 1);
    EXPECT_EQ(m.NumBarras, 2);
    EXPECT_EQ(m.NumNudos, 3);

    generation::generar& f = Abrir("1", "5", "0", "2.5");
    int pitidos = 0;
    for (const char* copias : {"2.5", "0"}) {
        f.gene.PonerTexto(copias);
        f.Command3D2.Pulsar();
        EXPECT_EQ(guion.Pitidos(), ++pitidos) << copias;
    }
    // A zero vector.
    f.gene.PonerTexto("2");
    f.vx.PonerTexto("0");
    f.Command3D2.Pulsar();
    EXPECT_EQ(guion.Pitidos(), ++pitidos);
    // The skipped copy is counted on the status line.
    f.vx.PonerTexto("5");
    f.gene.PonerTexto("1");
    f.Command3D2.Pulsar();
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "Copias omitidas: 1");
    EXPECT_EQ(m.NumBarras, 2);
    // No room for the 2 copies' bars: two beeps, nothing made.
    m.MaxBarras = 3;
    f.vx.PonerTexto("0");
    f.VZ.PonerTexto("4");
    f.gene.PonerTexto("2");
    f.Command3D2.Pulsar();
    pitidos += 2;
    EXPECT_EQ(guion.Pitidos(), pitidos);
    EXPECT_EQ(m.NumBarras, 2);
    EXPECT_EQ(m.NumNudos, 3);
}

TEST_F(GenerarBarras, UnaVentanaCopiaSusBarrasPorOrden) {
    model::Modelo& m = model::modelo();
    m.NumNudos = 4;
    Colocar(3, {0, 3, 4});
    Colocar(4, {20, 3, 4});
    Barra(2, 1, 3);   // inside
    Barra(3, 2, 4);   // one end outside
    shell::Estado& e = shell::estado();
    generation::generar& f = Abrir("", "0", "1", "2");
    f.BOTONVEN.Pulsar();
    EXPECT_EQ(e.Operacion(), 17);
    e.XVE(21) = 6, e.YVE(21) = 5;
    e.XVE(22) = -1, e.YVE(22) = -1;
    f.BARR.PonerTexto("-1");
    EXPECT_EQ(f.BarrasEnVentana(), 2);
    EXPECT_EQ(f.BARR.Texto(), "1");
    EXPECT_EQ(e.Operacion(), 9);
    f.Command3D2.Pulsar();
    // Bar 1's copies, then bar 2's: its start (0, 3, 1) is the first copy's.
    EXPECT_EQ(Extremos(4), (std::vector<std::array<int, 2>>{{5, 6}, {7, 8}, {5, 9}, {7, 10}}));
    EXPECT_EQ(En(10), (Punto{0, 3, 6}));
    EXPECT_EQ(f.BarrasEnVentana(), 0);
    EXPECT_EQ(f.BARR.Texto(), "0");
    EXPECT_FALSE(f.BOTONVEN.Valor());
    EXPECT_FALSE(f.GN2.Visible());
    // An empty window releases the button.
    f.BOTONVEN.Pulsar();
    e.XVE(21) = 100, e.XVE(22) = 101;
    f.BARR.PonerTexto("-1");
    EXPECT_EQ(f.BarrasEnVentana(), 0);
    EXPECT_FALSE(f.BOTONVEN.Valor());
    EXPECT_EQ(e.Operacion(), 9);
}

// The index answers what a scan of every node answers: the lowest number
// within the Manhattan tolerance.
TEST_F(GenerarBarras, ElIndiceDevuelveLoQueElRecorrido) {
    model::Modelo& m = model::modelo();
    uint32_t semilla = 12345;
    auto azar = [&semilla] {
        semilla = semilla * 1103515245u + 12345u;
        return static_cast<float>((semilla >> 8) % 5000) / 1000.0f;   // 0 .. 5 m
    };
    Colocar(1, {0, 0, 0});
    Colocar(2, {1000, 1000, 1000});
    m.NumNudos = 300;
    for (int i = 3; i <= 300; ++i) Colocar(i, {azar(), azar(), azar()});
    const float h = 0.6f;
    int leidas = 0;
    for (int q = 0; q < 200; ++q) {
        const Punto p{azar(), azar(), azar()};
        int esperado = 0;
        for (int i = 1; i <= m.NumNudos && esperado == 0; ++i) {
            const Punto c = En(i);
            if (std::fabs(c[0] - p[0]) + std::fabs(c[1] - p[1]) + std::fabs(c[2] - p[2]) < h) esperado = i;
        }
        const int antes = m.NumNudos;
        // A copy onto an earlier one is skipped: nothing to read.
        if (generation::GenerarCopiasBarras({{1, p[0], p[1], p[2]}}, h).omitidas > 0) continue;
        ++leidas;
        // The copy's end lies 1000 m away: its start is the end near p.
        const int i = m.NudoInicial(m.NumBarras), f = m.NudoFinal(m.NumBarras);
        const int obtenido = model::CoordNudo(i, 1) < 500 ? i : f;
        if (esperado == 0) EXPECT_EQ(obtenido, antes + 1) << q;
        else EXPECT_EQ(obtenido, esperado) << q;
    }
    EXPECT_GT(leidas, 100);
}

TEST_F(GenerarBarras, LasCajasDeNumerosRechazanLetras) {
    generation::generar& f = Abrir("1", "5", "0", "3");
    int pitidos = 0;
    for (platform::CajaTexto* c : {&f.BARR, &f.vx, &f.VY, &f.VZ, &f.gene, &f.HOLGU}) {
        SCOPED_TRACE(c->Nombre());
        shell::PonerLineaEstado("");
        const std::string antes = c->Texto();
        c->Teclear("q");
        EXPECT_EQ(c->Texto(), antes);
        EXPECT_EQ(guion.Pitidos(), ++pitidos);
        EXPECT_EQ(shell::kalo().Label1.Titulo(), generation::kAvisoSoloNumeros);
    }
}

}  // namespace
