#include "generation/nueva.h"

#include <gtest/gtest.h>

#include "generation/prueba_generacion.h"
#include "platform/colores_basicos.h"
#include "platform/numeros.h"
#include "shell/ganchos.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"

namespace {

using generation::nueva;

class DialogoNueva : public prueba_generacion::ConGenerador {
protected:
    void SetUp() override {
        ConGenerador::SetUp();
        model::modelo().NumNudos = model::modelo().NumBarras = 0;
    }
    void TearDown() override {
        nueva().Descargar();
        ConGenerador::TearDown();
    }
    // Opens the dialog and types the three counts as a user does.
    generation::Nueva& Abrir(const std::string& x, const std::string& z, const std::string& h) {
        generation::Nueva& f = nueva();
        f.Mostrar();
        f.VanosX.Teclear(x + "\r");
        f.VanosZ.Teclear(z + "\r");
        f.Alturas.Teclear(h + "\r");
        return f;
    }
    generation::Nueva& Definir(const std::string& x, const std::string& z, const std::string& h) {
        generation::Nueva& f = Abrir(x, z, h);
        EXPECT_TRUE(f.DefVanos.Habilitado());
        f.DefVanos.Pulsar();
        return f;
    }
    static void Clic(generation::Nueva& f, const std::string& x, const std::string& z) {
        f.CoordX.PonerTexto(x);
        f.CoordY.PonerTexto(z);
        f.Cambio.PonerTexto(platform::Str(platform::Val(f.Cambio.Texto()) + 1).substr(1));
    }
};

TEST_F(DialogoNueva, LasCuentasQueNoCabenPitanDosVeces) {
    model::Modelo& m = model::modelo();
    m.MaxNudos = m.MaxBarras = 32000;
    model::DimensionarModelo();
    generation::Nueva& f = Abrir("25", "25", "20");
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_FALSE(f.DefVanos.Habilitado());
    EXPECT_EQ(shell::estado().Grupo(), -1);
    EXPECT_EQ(shell::estado().Operacion(), 1);
    EXPECT_EQ(generation::estadoGeneracion().DefiniendoGeometria, 0);
    f.Descargar();

    // Each count up to its limit: 22 spans along X fit.
    generation::Nueva& g = Abrir("22", "1", "1");
    EXPECT_TRUE(g.DefVanos.Habilitado());
    EXPECT_EQ(guion.Pitidos(), 2);
}

TEST_F(DialogoNueva, LaRejillaMarcaLasCeldasSinVano) {
    generation::Nueva& f = Definir("3", "2", "4");
    EXPECT_TRUE(f.Grid1.Visible());
    EXPECT_FALSE(f.DefVanos.Visible());
    EXPECT_EQ(generation::estadoGeneracion().DefiniendoGeometria, 1);
    ASSERT_EQ(f.Grid1.Filas(), 5);
    EXPECT_EQ(f.Grid1.TextoCelda(0, 1), "Eje X");
    EXPECT_EQ(f.Grid1.TextoCelda(0, 3), "Altura");
    EXPECT_EQ(f.Grid1.TextoCelda(2, 0), " 2");
    for (int fila = 1; fila <= 4; ++fila) {
        EXPECT_EQ(f.Grid1.TextoCelda(fila, 1) == "  X", fila == 4) << fila;
        EXPECT_EQ(f.Grid1.TextoCelda(fila, 2) == "  X", fila >= 3) << fila;
        EXPECT_EQ(f.Grid1.TextoCelda(fila, 3), "") << fila;
    }
    EXPECT_EQ(f.Pos.Titulo(), "Vano 1 en X:");
    // The counts are locked once the grid is laid out.
    EXPECT_TRUE(f.VanosX.Bloqueada());
    f.VanosX.Teclear("5");
    EXPECT_EQ(f.VanosX.Texto(), "3");

    // A value typed into a cell without a span: a beep; beyond the Z spans
    // the entry goes on at the first height.
    f.Grid1.ElegirCelda(3, 2);
    f.Actual.Teclear("7");
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(f.Grid1.TextoCelda(3, 2), "  X");
    EXPECT_EQ(f.Grid1.Fila(), 1);
    EXPECT_EQ(f.Grid1.Columna(), 3);
    EXPECT_EQ(f.Pos.Titulo(), "Altura planta 1");
}

TEST_F(DialogoNueva, UnCeroRepiteElVanoAnterior) {
    generation::Nueva& f = Definir("4", "1", "1");
    f.Actual.Teclear("5\r");
    EXPECT_EQ(f.Grid1.Fila(), 2);
    f.Actual.Teclear("0\r");
    for (int fila = 1; fila <= 4; ++fila) EXPECT_EQ(f.Grid1.TextoCelda(fila, 1), "5") << fila;
    EXPECT_EQ(f.Grid1.Fila(), 1);
    EXPECT_EQ(f.Grid1.Columna(), 2);
    EXPECT_EQ(f.Actual.Texto(), "");
    // Enter on an empty cell: two beeps.
    f.Actual.Teclear("\r");
    EXPECT_EQ(guion.Pitidos(), 2);
}

TEST_F(DialogoNueva, LosVanosPorClicsEnLaPlanta) {
    generation::Nueva& f = Definir("2", "1", "1");
    Clic(f, "5.000", "0.000");
    Clic(f, "5.000", "0.000");
    EXPECT_EQ(guion.Pitidos(), 1);
    Clic(f, "9.000", "0.000");
    Clic(f, "0.000", "6.000");
    EXPECT_EQ(f.Grid1.TextoCelda(1, 1), "5.00");
    EXPECT_EQ(f.Grid1.TextoCelda(2, 1), "4.00");
    EXPECT_EQ(f.Grid1.TextoCelda(1, 2), "6.00");
    EXPECT_EQ(f.Grid1.Fila(), 1);
    EXPECT_EQ(f.Grid1.Columna(), 3);
    EXPECT_FLOAT_EQ(f.TablaVanos(1, 2), 4);
    EXPECT_FLOAT_EQ(f.TablaVanos(2, 1), 6);
    // The marks of the spans, in red, on the plan.
    size_t marcas = 0;
    for (const auto& p : views::planta().Lienzo().ListaDibujo())
        marcas += p.color == platform::QBColor(4) ? 1 : 0;
    EXPECT_GE(marcas, 3u);
}

TEST_F(DialogoNueva, ElRepintadoDeLaPlantaVuelveADibujarLasMarcas) {
    auto marcasRojas = [] {
        size_t n = 0;
        for (const auto& p : views::planta().Lienzo().ListaDibujo())
            n += p.tipo == platform::TipoPrimitiva::Caja && p.color == platform::QBColor(4);
        return n;
    };
    generation::Nueva& f = nueva();
    f.Mostrar();
    views::planta().Lienzo().Cls();
    f.Redib.PonerTexto("1");   // before "Definir vanos" is enabled: nothing
    EXPECT_EQ(marcasRojas(), 0u);
    f.VanosX.Teclear("2\r");
    f.VanosZ.Teclear("1\r");
    f.Alturas.Teclear("1\r");
    f.DefVanos.Pulsar();
    f.Actual.Teclear("5\r4\r6\r");
    views::planta().Lienzo().Cls();
    f.Redib.PonerTexto("2");
    // Marks at X = 5 and 9 on Z = 0, and at Z = 6 on X = 0.
    EXPECT_EQ(marcasRojas(), 3u);
}

TEST_F(DialogoNueva, AceptarGeneraYGuarda) {
    // An undo snapshot of the job open before goes with the new building.
    const std::filesystem::path instantanea = shell::RutaProgramaEscritura("GE######");
    { std::ofstream(instantanea) << "instantanea"; }
    shell::estado().EstadoPrograma(199) = 3;
    generation::Nueva& f = Definir("2", "1", "1");
    f.Actual.Teclear("5\r4\r6\r");
    // The last height typed without Enter still counts.
    f.Actual.Teclear("3");
    f.Aceptar.Pulsar();
    const model::Modelo& m = model::modelo();
    EXPECT_EQ(m.NumNudos, 12);
    EXPECT_EQ(m.NumBarras, 13);
    EXPECT_FLOAT_EQ(model::CoordNudo(3, 1), 9);
    EXPECT_FLOAT_EQ(model::CoordNudo(7, 2), 3);
    EXPECT_TRUE(std::filesystem::exists(trabajos() / "GET1"));
    EXPECT_EQ(shell::estado().EstadoPrograma(199), 1);
    EXPECT_FALSE(std::filesystem::exists(instantanea));
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(shell::kalo().Label1.Titulo(), shell::TextoMensajeCatalogo(2));
}

TEST_F(DialogoNueva, AceptarSinTodasLasAlturasPita) {
    generation::Nueva& f = Definir("1", "1", "2");
    f.Actual.Teclear("5\r4\r3\r");
    f.Aceptar.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(std::filesystem::exists(trabajos() / "GET1"));
}

}  // namespace
