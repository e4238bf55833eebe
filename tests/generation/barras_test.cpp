#include "generation/barras.h"

#include <gtest/gtest.h>

#include <set>

#include "generation/instalar_generacion.h"
#include "generation/prueba_generacion.h"
#include "shell/editor_barras.h"
#include "shell/kalo.h"
#include "views/entrega_planta.h"
#include "views/planta.h"
#include "views/kernel.h"

namespace {

// 2 x 1 bays, 4 storeys, groups {1}, {2, 3}, {4}: 6 nodes a level, 7 beams
// a storey (X beams: row 1 spans 1, 2; row 2 spans 1, 2; then 3 Z beams),
// beams 1..28, pillars 29..52.
class Barras : public prueba_generacion::ConGenerador {
protected:
    void SetUp() override {
        ConGenerador::SetUp();
        Generar(Datos(2, 1, 4));
        views::ReiniciarRutinaGrafica();
        views::EjecutarRutinaGrafica(8);   // the kernel reads its settings
        shell::estado().EstadoPrograma(105) = 2;
    }
    std::set<int> Inactivas() const {
        std::set<int> s;
        for (int b = 1; b <= model::modelo().NumBarras; ++b)
            if (model::modelo().BarraActiva(b) == 0) s.insert(b);
        return s;
    }
    static void Propiedades(int b, int16_t material, int16_t seccion, int16_t extremos, int16_t angulo = 0) {
        model::Modelo& m = model::modelo();
        m.MaterialBarra(b) = material;
        m.SeccionBarra(b) = seccion;
        m.TipoExtremos(b) = extremos;
        m.AnguloBarra(b) = angulo;
    }
    std::set<int> ConSeccion(int16_t seccion) const {
        std::set<int> s;
        for (int b = 1; b <= model::modelo().NumBarras; ++b)
            if (model::modelo().SeccionBarra(b) == seccion) s.insert(b);
        return s;
    }
};

TEST_F(Barras, DesactivarSegunElModoDePlantas) {
    const struct {
        int modo, forjado, barra;
        std::set<int> apagadas;
    } casos[] = {
        {0, 0, 8, {8, 9}},                 // the beam and the beam continuing it
        {0, 1, 8, {8}},                    // slabs drawn: the beam alone
        {1, 0, 37, {31, 37, 43, 49}},      // pillar at position 3 of storey 2
        {2, 0, 15, {8, 9, 15, 16}},        // storey 3 and its group's storey 2
        {1, 1, 1, {1, 8, 15, 22}},
    };
    for (const auto& c : casos) {
        model::Modelo& m = model::modelo();
        for (int b = 1; b <= m.NumBarras; ++b) m.BarraActiva(b) = static_cast<int16_t>(b);
        shell::estado().EstadoPrograma(7) = static_cast<int16_t>(c.modo);
        shell::estado().EstadoPrograma(71) = static_cast<int16_t>(c.forjado);
        m.EstructuraModificada = 0;
        generation::DesactivarBarra(static_cast<int16_t>(c.barra));
        EXPECT_EQ(Inactivas(), c.apagadas) << c.modo << " " << c.barra;
        EXPECT_EQ(m.EstructuraModificada, -1);
    }
}

TEST_F(Barras, ActivarSegunElModoDePlantas) {
    const struct {
        int modo, barra;
        std::set<int> encendidas;
    } casos[] = {
        {0, 37, {37}},
        {1, 37, {31, 37, 43, 49}},
        {2, 43, {37, 43}},        // storey 3: the group {2, 3}
        {2, 49, {49}},            // storey 4: a group of its own
        {1, 53, {53}},            // an additional bar: alone in every mode
    };
    model::Modelo& m = model::modelo();
    m.NumBarras = 53;
    m.NudoInicial(53) = 1;
    m.NudoFinal(53) = 20;
    for (const auto& c : casos) {
        for (int b = 1; b <= m.NumBarras; ++b) m.BarraActiva(b) = 0;
        shell::estado().EstadoPrograma(7) = static_cast<int16_t>(c.modo);
        generation::ActivarBarra(static_cast<int16_t>(c.barra));
        std::set<int> encendidas;
        for (int b = 1; b <= m.NumBarras; ++b)
            if (m.BarraActiva(b) != 0) {
                encendidas.insert(b);
                EXPECT_EQ(m.BarraActiva(b), b);
            }
        EXPECT_EQ(encendidas, c.encendidas) << c.modo << " " << c.barra;
    }
}

TEST_F(Barras, ActivarNoSigueLaLineaContinua) {
    model::Modelo& m = model::modelo();
    shell::estado().EstadoPrograma(7) = 1;
    generation::DesactivarBarra(8);
    EXPECT_EQ(Inactivas(), (std::set<int>{1, 2, 8, 9, 15, 16, 22, 23}));
    generation::ActivarBarra(15);
    EXPECT_EQ(Inactivas(), (std::set<int>{2, 9, 16, 23}));
    EXPECT_EQ(m.BarraActiva(22), 22);

    // Storey mode 2 from storey 3 reaches its group {2, 3} only.
    shell::estado().EstadoPrograma(7) = 2;
    generation::ActivarBarra(16);
    EXPECT_EQ(Inactivas(), (std::set<int>{2, 23}));
    // Already active, already off, no bar: nothing changes, but the job
    // counts as modified.
    m.EstructuraModificada = 0;
    generation::ActivarBarra(16);
    generation::DesactivarBarra(23);
    generation::ActivarBarra(0);
    EXPECT_EQ(Inactivas(), (std::set<int>{2, 23}));
    EXPECT_EQ(m.EstructuraModificada, -1);
}

TEST_F(Barras, CopiarUnaBarraPorModoDePlantas) {
    shell::estado().FijarComando(4, 4);
    Propiedades(1, 2, 3, 4, 30);
    const struct {
        int modo, forjado, destino;
        std::set<int> copiadas;
    } casos[] = {
        {0, 0, 8, {1, 8, 9}},
        {0, 1, 8, {1, 8}},
        {1, 0, 8, {1, 2, 8, 9, 15, 16, 22, 23}},
        {2, 0, 15, {1, 8, 9, 15, 16}},
    };
    for (const auto& c : casos) {
        for (int b = 2; b <= model::modelo().NumBarras; ++b) Propiedades(b, 0, 0, 0);
        shell::estado().EstadoPrograma(7) = static_cast<int16_t>(c.modo);
        shell::estado().EstadoPrograma(71) = static_cast<int16_t>(c.forjado);
        generation::CopiarPropiedadesBarra(1, " " + std::to_string(c.destino));
        EXPECT_EQ(ConSeccion(3), c.copiadas) << c.modo << " " << c.destino;
        EXPECT_EQ(model::modelo().MaterialBarra(c.destino), 2);
        EXPECT_EQ(model::modelo().TipoExtremos(c.destino), 4);
        EXPECT_EQ(model::modelo().AnguloBarra(c.destino), 0);   // a beam keeps its angle
    }
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "BARRA 15 igual a BARRA 1");

    // Onto a pillar the angle goes too, and the target is switched on.
    shell::estado().EstadoPrograma(7) = 0;
    model::modelo().BarraActiva(40) = 0;
    generation::CopiarPropiedadesBarra(1, "40");
    EXPECT_EQ(model::modelo().AnguloBarra(40), 30);
    EXPECT_EQ(model::modelo().BarraActiva(40), 40);
}

TEST_F(Barras, ElModeloSobreSiMismoCopiaSuFamilia) {
    shell::estado().FijarComando(4, 4);
    shell::estado().EstadoPrograma(6) = 2;
    shell::estado().EstadoPrograma(7) = 0;
    Propiedades(10, 1, 5, 2);
    generation::CopiarPropiedadesBarra(10, "10");
    EXPECT_EQ(ConSeccion(5), (std::set<int>{8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "BARRA 14 igual a 10");

    Propiedades(36, 1, 6, 1, -20);
    generation::CopiarPropiedadesBarra(36, "36");
    EXPECT_EQ(ConSeccion(6), (std::set<int>{35, 36, 37, 38, 39, 40}));
    EXPECT_EQ(model::modelo().AnguloBarra(35), -20);
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "PILAR 40 igual a 36");
    // The group of the current storey in mode 2.
    shell::estado().EstadoPrograma(7) = 2;
    Propiedades(36, 1, 7, 1);
    generation::CopiarPropiedadesBarra(36, "36");
    EXPECT_EQ(ConSeccion(7), (std::set<int>{35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46}));
}

TEST_F(Barras, CopiarALasBarrasDeUnaVentana) {
    shell::estado().FijarComando(4, 7);
    shell::estado().EstadoPrograma(7) = 0;
    shell::estado().EstadoPrograma(71) = 1;
    Propiedades(2, 3, 9, 2);
    shell::estado().XVE(21) = 5.5f;    // corners in either order
    shell::estado().XVE(22) = -0.5f;
    shell::estado().YVE(21) = 0;
    shell::estado().YVE(22) = 4;
    generation::CopiarPropiedadesBarra(2, "");
    // On every storey: the X beams of span 1 (rows 1 and 2), the Z beams at
    // X 0 and 5, and the pillars under nodes 1, 2, 4, 5.
    std::set<int> esperadas{2};
    for (int s = 1; s <= 4; ++s) {
        const int b0 = (s - 1) * 7;
        for (int b : {1, 3, 5, 6}) esperadas.insert(b0 + b);
        const int p0 = 28 + (s - 1) * 6;
        for (int p : {1, 2, 4, 5}) esperadas.insert(p0 + p);
    }
    EXPECT_EQ(ConSeccion(9), esperadas);

    // The bar editor's (4,1): the edited bar spread along its line and storeys.
    shell::estado().FijarComando(4, 1);
    shell::estado().EstadoPrograma(7) = 1;
    shell::estado().EstadoPrograma(71) = 0;
    Propiedades(10, 1, 8, 1);
    generation::CopiarPropiedadesBarra(10, "");
    EXPECT_EQ(ConSeccion(8), (std::set<int>{3, 4, 10, 11, 17, 18, 24, 25}));
}

TEST_F(Barras, UnaBarraFueraDeLasTablasSeInforma) {
    guion.EsperarMensaje("ERROR: 9 2");
    generation::DesactivarBarra(4005);
    EXPECT_EQ(shell::estado().UltimoError, 9);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

}  // namespace

// The bar editor's "Aceptar" on a beam of a regular building, through the
// hook the generation installs: the section goes along the beam's line and,
// in storey mode 1, to the same line of every storey; mode 0 keeps it to
// the line of the storey edited.
class EditorBarrasEnEdificio : public Barras {
protected:
    void SetUp() override {
        Barras::SetUp();
        planta_ = views::ganchosPlanta();
        entrega_ = views::ganchosEntrega();
        editor_ = shell::ganchosEditorBarras();
        generation::InstalarGeneracion();
    }
    void TearDown() override {
        shell::editorBarras().Descargar();
        views::ganchosPlanta() = planta_;
        views::ganchosEntrega() = entrega_;
        shell::ganchosEditorBarras() = editor_;
        Barras::TearDown();
    }
    // Bar 10 (storey 2, row 2, span 1) typed into the editor, a section
    // chosen, "Aceptar".
    void AceptarSeccionEnBarra10() {
        shell::estado().FijarComando(4, 1);
        shell::EditorBarras& ed = shell::editorBarras();
        ed.Mostrar();
        ed.NumeroBarra.PonerTexto("10");
        shell::estado().ParametrosHerramienta(10) = 1;
        shell::estado().ParametrosHerramienta(11) = 10;
        ed.Tiposec[5].Pulsar();   // the catalogue's steel I sections
        ASSERT_GE(ed.Seccion.NumElementos(), 2);
        ed.Seccion.Elegir(1);
        ASSERT_TRUE(ed.Aceptar.Pulsar());
    }
    views::GanchosPlanta planta_;
    views::GanchosEntrega entrega_;
    shell::GanchosEditorBarras editor_;
};

TEST_F(EditorBarrasEnEdificio, AceptarExtiendeLaSeccionPorLaLineaYLasPlantas) {
    for (int b = 1; b <= model::modelo().NumBarras; ++b) Propiedades(b, 1, 1, 1);
    for (const auto& [modo, esperadas] :
         {std::pair{1, std::set<int>{3, 4, 10, 11, 17, 18, 24, 25}}, std::pair{0, std::set<int>{10, 11}},
          // Storey 2 is in the group {2, 3}.
          std::pair{2, std::set<int>{10, 11, 17, 18}}}) {
        SCOPED_TRACE(modo);
        for (int b = 1; b <= model::modelo().NumBarras; ++b) Propiedades(b, 1, 1, 1);
        shell::estado().EstadoPrograma(7) = static_cast<int16_t>(modo);
        AceptarSeccionEnBarra10();
        const int16_t seccion = model::modelo().SeccionBarra(10);
        ASSERT_NE(seccion, 1);
        EXPECT_EQ(ConSeccion(seccion), esperadas);
        shell::editorBarras().Descargar();
    }
}
