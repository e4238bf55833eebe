#include "generation/herramientas_nudos.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "generation/badic.h"
#include "generation/inclina.h"
#include "generation/nudonue.h"
#include "generation/prueba_generacion.h"
#include "model/modelo.h"
#include "shell/estado.h"
#include "shell/kalo.h"
#include "views/kernel.h"

namespace {

using Punto = std::array<float, 3>;

Punto En(int nudo) { return {model::CoordNudo(nudo, 1), model::CoordNudo(nudo, 2), model::CoordNudo(nudo, 3)}; }

void Colocar(int nudo, Punto p) {
    for (int eje = 1; eje <= 3; ++eje) model::FijarCoordNudo(nudo, eje, p[eje - 1]);
}

// A regular building of 2 x 1 bays and 4 storeys (5 m by 4 m, 3 m high):
// 6 nodes a level, node k of level L is 6 L + k, k = 1..3 along X at Z 4,
// 4..6 at Z 0; storeys grouped {1}, {2, 3}, {4}.
class HerramientasNudos : public prueba_generacion::ConGenerador {
protected:
    void SetUp() override {
        ConGenerador::SetUp();
        Generar(Datos(2, 1, 4));
        views::ReiniciarRutinaGrafica();
        views::EjecutarRutinaGrafica(8);
        model::Modelo& m = model::modelo();
        m.RangoGrupoPlanta(1, 1) = 1, m.RangoGrupoPlanta(2, 1) = 1;
        m.RangoGrupoPlanta(1, 2) = 2, m.RangoGrupoPlanta(2, 2) = 3;
        m.RangoGrupoPlanta(1, 3) = 2, m.RangoGrupoPlanta(2, 3) = 3;
        m.RangoGrupoPlanta(1, 4) = 4, m.RangoGrupoPlanta(2, 4) = 4;
        shell::estado().FijarComando(3, 4);
    }
    void TearDown() override {
        generation::nudonue().Descargar();
        generation::barraAdicional().Descargar();
        generation::inclina().Descargar();
        ConGenerador::TearDown();
    }
    std::string Estado() const { return shell::kalo().Label1.Titulo(); }
    std::vector<Punto> Todos() const {
        std::vector<Punto> v;
        for (int i = 1; i <= model::modelo().NumNudos; ++i) v.push_back(En(i));
        return v;
    }
};

TEST_F(HerramientasNudos, LaRejillaDelFixture) {
    EXPECT_EQ(model::modelo().NumNudos, 30);
    EXPECT_EQ(En(3), (Punto{10, 0, 4}));
    EXPECT_EQ(En(14), (Punto{5, 6, 4}));
    EXPECT_EQ(En(24), (Punto{10, 9, 0}));
}

// The storey mode chooses the levels a grid node drags along; the slabs
// drawn keep the beam lines out of it.
TEST_F(HerramientasNudos, MoverSegunElModoDePlantas) {
    const struct {
        int modo, nudo;
        Punto destino;
        std::vector<std::pair<int, Punto>> movidos;
    } casos[] = {
        // Only the node, on all three axes.
        {0, 15, {12, 7, 1}, {{15, {12, 7, 1}}}},
        // Every level with the ground, each at its own height.
        {1, 21, {12, 0, 1}, {{3, {12, 0, 1}}, {9, {12, 3, 1}}, {15, {12, 6, 1}}, {21, {12, 9, 1}}, {27, {12, 12, 1}}}},
        // Storey 2's group {2, 3}.
        {2, 15, {12, 50, 1}, {{15, {12, 6, 1}}, {21, {12, 9, 1}}}},
        {2, 27, {12, 50, 1}, {{27, {12, 12, 1}}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        Generar(Datos(2, 1, 4));
        std::vector<Punto> esperado = Todos();
        for (const auto& [n, p] : c.movidos) esperado[n - 1] = p;
        shell::estado().EstadoPrograma(7) = static_cast<int16_t>(c.modo);
        shell::estado().EstadoPrograma(71) = 1;
        model::modelo().EstructuraModificada = 0;
        generation::MoverNudo(static_cast<int16_t>(c.nudo), c.destino[0], c.destino[1], c.destino[2]);
        EXPECT_EQ(Todos(), esperado);
        EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    }
}

TEST_F(HerramientasNudos, UnaPlantaSolaYUnNudoAnadido) {
    model::Modelo& m = model::modelo();
    shell::estado().EstadoPrograma(7) = 1;
    shell::estado().EstadoPrograma(71) = 1;
    // An added node above the grid moves alone, keeping its height.
    m.NumNudos = 31;
    Colocar(31, {1, 2, 3});
    generation::MoverNudo(31, 7, 0, 8);
    EXPECT_EQ(En(31), (Punto{7, 2, 8}));
    EXPECT_EQ(En(25), (Punto{0, 12, 4}));

    // One storey: the ground node stays where it is.
    Generar(Datos(2, 1, 1));
    generation::MoverNudo(9, 12, 0, 1);
    EXPECT_EQ(En(9), (Punto{12, 3, 1}));
    EXPECT_EQ(En(3), (Punto{10, 0, 4}));
}

// A move is refused as a whole when any level's new position lies on a
// node that stays, not only the typed point.
TEST_F(HerramientasNudos, SuperponerNudosSeRechazaEnCualquierNivel) {
    shell::estado().EstadoPrograma(71) = 1;
    shell::estado().EstadoPrograma(7) = 2;
    const std::vector<Punto> antes = Todos();
    // Level 2's node 15 over node 17 (5, 6, 0): the typed height is not used.
    generation::MoverNudo(15, 5, 99, 0);
    EXPECT_EQ(Todos(), antes);
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(Estado(), generation::kAvisoSuperponerNudos);
    // A point apart on one axis is accepted.
    generation::MoverNudo(15, 5, 99, 0.5f);
    EXPECT_EQ(En(15), (Punto{5, 6, 0.5f}));
    EXPECT_EQ(En(21), (Punto{5, 9, 0.5f}));
    EXPECT_EQ(guion.Pitidos(), 1);
}

// The far end of a line of three collinear beams moves: the two interior
// nodes go back on the line from its start, at their old distances.
TEST_F(HerramientasNudos, LaLineaDeVigasSeRealinea) {
    // 3 x 1 bays, one storey: level 1 is nodes 9..16, row 1 nodes 9..12 at
    // X 0, 5, 10, 15 and Z 4, beams 1..3.
    Generar(Datos(3, 1, 1));
    views::EjecutarRutinaGrafica(8);
    shell::estado().EstadoPrograma(7) = 0;
    shell::estado().EstadoPrograma(71) = 0;
    ASSERT_EQ(En(12), (Punto{15, 3, 4}));
    generation::MoverNudo(12, 15, 3, 7);
    EXPECT_EQ(En(12), (Punto{15, 3, 7}));
    // u = (15, 0, 3) / 15.29706
    EXPECT_NEAR(En(10)[0], 4.902903f, 1e-4);
    EXPECT_NEAR(En(10)[2], 4.980581f, 1e-4);
    EXPECT_NEAR(En(11)[0], 9.805807f, 1e-4);
    EXPECT_NEAR(En(11)[2], 5.961161f, 1e-4);
    EXPECT_EQ(En(10)[1], 3);
    // A ground node never realigns its line.
    generation::MoverNudo(1, 0, 0, 3);
    EXPECT_EQ(En(2), (Punto{5, 0, 4}));
}

// --- NUDONUE -------------------------------------------------------------

class NuevoNudo : public HerramientasNudos {
protected:
    void SetUp() override {
        HerramientasNudos::SetUp();
        model::Modelo& m = model::modelo();
        m.NumPlantas = 0;
        m.NumVanosX = m.NumVanosZ = 0;
        m.NudosPorPlanta = 0;
        m.NumNudos = 12;
        for (int i = 1; i <= 12; ++i) Colocar(i, {static_cast<float>(i), 0, 0});
        shell::estado().FijarComando(3, 8);
    }
    generation::NUDONUE& Abrir() {
        generation::NUDONUE& f = generation::nudonue();
        f.Mostrar();
        return f;
    }
};

TEST_F(NuevoNudo, ValidarAnadeElSiguienteNudo) {
    generation::NUDONUE& f = Abrir();
    EXPECT_EQ(f.Nudo.Texto(), " 13");
    f.X[0].Teclear("1.5");
    f.Z[0].Teclear("-2");
    f.Y[0].Teclear("3");
    f.Aceptar.Pulsar();
    model::Modelo& m = model::modelo();
    EXPECT_EQ(m.NumNudos, 13);
    EXPECT_EQ(m.NudoDefinido(13), 13);
    EXPECT_EQ(m.NudoUsado(13), 13);
    EXPECT_EQ(m.NumNudosCopia, 13);
    EXPECT_EQ(En(13), (Punto{1.5f, 3, -2}));
    EXPECT_EQ(f.Nudo.Texto(), " 14");
    EXPECT_EQ(f.X[0].Texto(), "");
    EXPECT_EQ(shell::kalo().SBar[4].Titulo(), "13");
    EXPECT_EQ(guion.Pitidos(), 0);
}

TEST_F(NuevoNudo, UnNudoExistenteSeMuestraYNoSeValida) {
    generation::NUDONUE& f = Abrir();
    Colocar(5, {5.125f, 3, -1});
    f.Nudo.PonerTexto("5");
    EXPECT_EQ(f.X[0].Texto(), "5.13");
    EXPECT_EQ(f.Y[0].Texto(), "3.00");
    EXPECT_EQ(f.Z[0].Texto(), "-1.00");
    f.Aceptar.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(model::modelo().NumNudos, 12);
    f.Nudo.PonerTexto("13");
    EXPECT_EQ(f.X[0].Texto(), "");
    EXPECT_EQ(f.Y[0].Texto(), "");
    // Node 4's place: two beeps and its number, nothing added.
    f.X[0].PonerTexto("4");
    f.Aceptar.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 3);
    EXPECT_EQ(Estado(), "Coords. Iguales a Nudo 4");
    EXPECT_EQ(model::modelo().NumNudos, 12);
    // Full: two beeps.
    model::modelo().MaxNudos = 12;
    f.Aceptar.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 5);
    EXPECT_EQ(model::modelo().NumNudos, 12);
}

TEST_F(NuevoNudo, ElModoDePlantasNoAlcanzaAlNudoNuevo) {
    Generar(Datos(2, 1, 4));
    shell::estado().EstadoPrograma(7) = 1;
    generation::NUDONUE& f = Abrir();
    EXPECT_EQ(f.Nudo.Texto(), " 31");
    const std::vector<Punto> antes = Todos();
    f.X[0].PonerTexto("2");
    f.Z[0].PonerTexto("2");
    f.Y[0].PonerTexto("3");
    f.Aceptar.Pulsar();
    ASSERT_EQ(model::modelo().NumNudos, 31);
    EXPECT_EQ(En(31), (Punto{2, 3, 2}));
    std::vector<Punto> despues = Todos();
    despues.resize(30);
    EXPECT_EQ(despues, antes);
    EXPECT_EQ(shell::estado().EstadoPrograma(7), 1);
}

// --- badic ----------------------------------------------------------------

TEST_F(NuevoNudo, BarraAdicionalDelNudoMenorAlMayor) {
    model::Modelo& m = model::modelo();
    m.NumBarras = 30;
    m.SeccionBarra(31) = 7;
    m.MaterialBarra(31) = 2;
    m.AnguloBarra(31) = 90;
    m.TipoExtremos(31) = 3;
    shell::estado().FijarComando(3, 1);
    generation::badic& f = generation::barraAdicional();
    f.Mostrar();
    EXPECT_EQ(f.Label4.Titulo(), " 31");
    EXPECT_FALSE(f.EsperandoSegundoNudo());
    f.Text1.PonerTexto("9");
    EXPECT_TRUE(f.EsperandoSegundoNudo());
    f.Text2.PonerTexto("4");
    EXPECT_FALSE(f.EsperandoSegundoNudo());
    f.Validar.Pulsar();
    EXPECT_EQ(m.NumBarras, 31);
    EXPECT_EQ(m.NudoInicial(31), 4);
    EXPECT_EQ(m.NudoFinal(31), 9);
    EXPECT_EQ(m.BarraActiva(31), 31);
    EXPECT_EQ(m.BarraDefinida(31), 31);
    EXPECT_EQ(m.NumBarrasCopia2, 31);
    EXPECT_EQ(m.NudoUsado(9), 9);
    EXPECT_EQ(m.SeccionBarra(31), 0);
    EXPECT_EQ(m.MaterialBarra(31), 0);
    EXPECT_EQ(m.AnguloBarra(31), 0);
    EXPECT_EQ(m.TipoExtremos(31), 0);
    EXPECT_EQ(f.Label4.Titulo(), " 32");
    EXPECT_EQ(f.Text1.Texto(), "");
    EXPECT_EQ(shell::kalo().SBar[5].Titulo(), "31");
    EXPECT_EQ(guion.Pitidos(), 0);
}

TEST_F(NuevoNudo, BarraAdicionalRechazada) {
    model::Modelo& m = model::modelo();
    m.NumBarras = 30;
    generation::badic& f = generation::barraAdicional();
    f.Mostrar();
    const struct {
        const char *a, *e;
        int pitidos;
    } casos[] = {
        {"0", "4", 1}, {"4", "13", 1}, {"4", "4", 1}, {"", "", 1},
    };
    int total = 0;
    for (const auto& c : casos) {
        f.Text1.PonerTexto(c.a);
        f.Text2.PonerTexto(c.e);
        f.Validar.Pulsar();
        total += c.pitidos;
        EXPECT_EQ(guion.Pitidos(), total) << c.a << " " << c.e;
        EXPECT_EQ(f.Text1.Texto(), "");
        EXPECT_EQ(f.Text2.Texto(), "");
    }
    m.MaxBarras = 30;
    f.Text1.PonerTexto("1");
    f.Text2.PonerTexto("2");
    f.Validar.Pulsar();
    EXPECT_EQ(guion.Pitidos(), total + 2);
    EXPECT_EQ(m.NumBarras, 30);
    // Enter on a first node out of range: two beeps, the box emptied.
    f.Text1.PonerTexto("13");
    f.Text1.Teclear("\r");
    EXPECT_EQ(guion.Pitidos(), total + 4);
    EXPECT_EQ(f.Text1.Texto(), "");
}

// --- Inclina ----------------------------------------------------------------

TEST_F(HerramientasNudos, InclinaTomaLasCoordenadasQueFaltan) {
    shell::estado().EstadoPrograma(7) = 0;
    shell::estado().EstadoPrograma(71) = 1;
    generation::Inclina& f = generation::inclina();
    f.Mostrar();
    EXPECT_TRUE(f.Y[1].Habilitado());
    f.Nudo.PonerTexto("14");
    EXPECT_EQ(f.X[0].Texto(), "5.00");
    EXPECT_EQ(f.Y[0].Texto(), "6.00");
    EXPECT_EQ(f.Z[0].Texto(), "4.00");
    f.Aceptar.Pulsar();   // no new coordinate: a beep
    EXPECT_EQ(guion.Pitidos(), 1);
    f.X[1].PonerTexto("5.5");
    f.Aceptar.Pulsar();
    EXPECT_EQ(En(14), (Punto{5.5f, 6, 4}));
    EXPECT_EQ(f.Nudo.Texto(), "");
    EXPECT_EQ(f.X[0].Texto(), "");
    EXPECT_EQ(f.X[1].Texto(), "");
    f.Nudo.PonerTexto("31");   // beyond the nodes
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_EQ(f.X[0].Texto(), "");
}

TEST_F(HerramientasNudos, InclinaEnModoUnoConservaLasAlturas) {
    shell::estado().EstadoPrograma(7) = 1;
    shell::estado().EstadoPrograma(71) = 1;
    generation::Inclina& f = generation::inclina();
    f.Mostrar();
    EXPECT_FALSE(f.Y[0].Habilitado());
    EXPECT_FALSE(f.Y[1].Habilitado());
    f.Nudo.PonerTexto("21");
    f.X[1].PonerTexto("12");
    f.Z[1].PonerTexto("1");
    f.Aceptar.Pulsar();
    EXPECT_EQ(En(3), (Punto{12, 0, 1}));
    EXPECT_EQ(En(21), (Punto{12, 9, 1}));
    EXPECT_EQ(En(27), (Punto{12, 12, 1}));
}

// Every number box of the node and bar tools drops a letter with a beep
// and says why on the status line.
TEST_F(HerramientasNudos, LasCajasDeNumerosRechazanLetras) {
    generation::NUDONUE& n = generation::nudonue();
    generation::badic& b = generation::barraAdicional();
    generation::Inclina& i = generation::inclina();
    n.Mostrar();
    b.Mostrar();
    i.Mostrar();
    std::vector<platform::CajaTexto*> cajas = {&n.Nudo, &n.X[0], &n.Z[0], &n.Y[0], &b.Text1, &b.Text2, &i.Nudo};
    for (int k = 0; k <= 1; ++k)
        for (platform::CajaTexto* c : {&i.X[k], &i.Z[k], &i.Y[k]}) cajas.push_back(c);
    int pitidos = 0;
    for (platform::CajaTexto* c : cajas) {
        SCOPED_TRACE(c->Nombre() + std::to_string(c->Index()));
        c->PonerTexto("");
        shell::PonerLineaEstado("");
        c->Teclear("7a");
        EXPECT_EQ(c->Texto(), "7");
        EXPECT_EQ(guion.Pitidos(), ++pitidos);
        EXPECT_EQ(Estado(), generation::kAvisoSoloNumeros);
        c->PonerTexto("");
    }
}

}  // namespace
