// The floor calculation of the one-way slab: joists, moments, rows, bars,
// mesh, drawing, DXF file and order sheet of one generated floor.
#include "concrete/forja_planta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "comun/referencias.h"
#include "concrete/prueba_forjado_unidireccional.h"
#include "exchange/prueba_exchange.h"
#include "platform/ficheros.h"

namespace {

using concrete::datosForjado;
using concrete::ejecucionForjado;

class CalculoPlanta : public prueba_forjado_unidireccional::ConForjado {
protected:
    // The window as the user leaves it: typology 1, depth 25.
    concrete::FORJA& Ventana() {
        concrete::FORJA& f = concrete::forja();
        f.Mostrar();
        f.Combo1.PonerTexto("25");
        return f;
    }
    std::vector<concrete::RegistroVigueta> Registros() {
        platform::FicheroRegistros vg(concrete::RutaViguetasTrabajo(), concrete::kLongitudRegistroVigueta);
        std::vector<concrete::RegistroVigueta> r;
        for (int i = 1; i <= vg.NumRegistros(); ++i) r.push_back(concrete::LeerRegistroVigueta(vg, i));
        vg.Cerrar();
        return r;
    }
    std::vector<std::string> TextosPlanta() {
        std::vector<std::string> t;
        for (const platform::Primitiva& p : views::planta().Lienzo().ListaDibujo())
            if (p.tipo == platform::TipoPrimitiva::Texto) t.push_back(p.texto);
        return t;
    }
};

TEST_F(CalculoPlanta, UnVanoDeCincoMetrosConSuFichaDeMedicion) {
    concrete::FORJA& f = Ventana();
    guion.EsperarMensaje("Continuacion");
    f.CALCULA.Pulsar();
    EXPECT_EQ(shell::estado().UltimoError, 0);

    // Five joists of 5 m at z = 3.3 .. 0.5; the line along the X beam at z = 4
    // is the beam's.
    const std::vector<concrete::RegistroVigueta> r = Registros();
    ASSERT_EQ(r.size(), 5u);
    const float z[5] = {3.3f, 2.6f, 1.9f, 1.2f, 0.5f};
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].panel, 1);
        EXPECT_EQ(r[i].cuenta, 1);
        EXPECT_FLOAT_EQ(r[i].ancho, 0.7f);
        EXPECT_NEAR(r[i].longitudGrupo, 5, 1e-5);
        EXPECT_NEAR(r[i].luz, 5, 1e-5);
        EXPECT_NEAR(r[i].z1, z[i], 1e-5);
        EXPECT_NEAR(r[i].z2, z[i], 1e-5);
        // 1.6 x 0.5 x 0.7 x 25 / 8, then a single span on two beams.
        EXPECT_NEAR(r[i].M, 1.75, 1e-5);
        EXPECT_NEAR(r[i].P, 1.575, 1e-5);
        EXPECT_NEAR(r[i].S, 0.4375, 1e-5);
        EXPECT_NEAR(r[i].E, 0.4375, 1e-5);
        EXPECT_EQ(r[i].codigoInicio, 2);
        EXPECT_EQ(r[i].codigoFin, 2);
    }

    const concrete::EjecucionForjado& x = ejecucionForjado();
    ASSERT_EQ(x.viguetas.size(), 5u);
    // 1.575 / 0.7 = 2.25 m.t/m: IN-25 holds 4.16. The bars: 9.9 mm, so 10.
    // (1.575 as a single is 1.5749999: its label shows 1.57.)
    EXPECT_EQ(x.viguetas[0].fila, 1);
    EXPECT_EQ(x.viguetas[0].rotuloVano, "M+=1.57 IN-25 L=5.00");
    EXPECT_EQ(x.viguetas[0].rotuloBarras, "(2r10)");
    EXPECT_EQ(x.viguetas[0].rotuloInicio, "Mn=0.44");
    // 0.4375 x 10^5 / 70 = 625 kg.cm/cm, under c4a20's 1007.5.
    EXPECT_EQ(x.malla, "c4a20");
    EXPECT_FLOAT_EQ(x.SuperficieForjado, 20);
    EXPECT_NEAR(x.LongitudViguetaFila[1], 25, 1e-4);
    // 10 m of 10 mm a joist; the mesh wire 20 x 2 x 100 / 20.
    EXPECT_NEAR(datosForjado().LongitudAcero(3), 50, 1e-4);
    EXPECT_NEAR(datosForjado().LongitudAcero(-1), 200, 1e-4);

    const std::vector<std::string> t = TextosPlanta();
    EXPECT_EQ(std::count(t.begin(), t.end(), "M+=1.57 IN-25 L=5.00 (2r10)"), 5);
    EXPECT_EQ(std::count(t.begin(), t.end(), "longitud patilla no incluida"), 1);
    EXPECT_TRUE(views::planta().Lienzo().RedibujoAutomatico());
    EXPECT_EQ(shell::LineaEstado(), "Fin Calculo de Forjado");

    const std::string hoja = prueba_shell::LeerBytes(trabajos() / "FFT1.ARM");
    EXPECT_TRUE(prueba::CoincideConReferencia("concrete/FFT1_planta.ARM", hoja));
    ASSERT_EQ(lanzados.size(), 1u);
    EXPECT_EQ(lanzados[0].back(), (trabajos() / "FFT1.ARM").string());
    EXPECT_TRUE(x.rutaDxf.empty());

    // The same order in Pesetas.
    concrete::ParametrosFichaSlab p = concrete::ParametrosFichaIniciales();
    p[6] = "2";
    concrete::GrabarParametrosFicha(p);
    guion.EsperarMensaje("Continuacion");
    f.CALCULA.Pulsar();
    EXPECT_TRUE(prueba::CoincideConReferencia("concrete/FFT1_planta_ptas.ARM",
                                              prueba_shell::LeerBytes(trabajos() / "FFT1.ARM")));
}

// A run whose catalogue cannot be read stops before the moment passes: the
// work file gets the floor's joists as first coded, with their reference
// moments and no support or span moments yet.
TEST_F(CalculoPlanta, SinCatalogoElFicheroDeTrabajoQuedaSinMomentos) {
    concrete::FORJA& f = Ventana();
    std::filesystem::remove(instalado() / "CL.DAT");
    guion.EsperarMensajeQueContiene("ERROR:");
    f.CALCULA.Pulsar();
    EXPECT_NE(shell::estado().UltimoError, 0);
    const std::vector<concrete::RegistroVigueta> r = Registros();
    ASSERT_EQ(r.size(), 5u);
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].panel, 1);
        EXPECT_NEAR(r[i].M, 1.75, 1e-5);
        EXPECT_EQ(r[i].S, 0.0f);
        EXPECT_EQ(r[i].E, 0.0f);
        EXPECT_EQ(r[i].P, 0.0f);
        EXPECT_EQ(r[i].codigoInicio, 0);
        EXPECT_EQ(r[i].codigoFin, 0);
        EXPECT_EQ(r[i].codigoVoladizo, 0);
    }
    // The next run, with the catalogue back, writes the passes' table.
    std::filesystem::copy_file(GRALO_DATA "/CL.DAT", instalado() / "CL.DAT");
    shell::estado().UltimoError = 0;
    guion.EsperarMensaje("Continuacion");
    f.CALCULA.Pulsar();
    EXPECT_EQ(shell::estado().UltimoError, 0);
    EXPECT_NEAR(Registros().at(0).P, 1.575, 1e-5);
}

// The work file a run finds, of the table's length or not, ends holding the
// run's table alone: 5 records of 56 bytes.
TEST_F(CalculoPlanta, ElFicheroDeTrabajoAnteriorQuedaSustituido) {
    concrete::FORJA& f = Ventana();
    for (const size_t registros : {5u, 8u, 2u}) {
        SCOPED_TRACE(registros);
        {
            std::filesystem::remove(concrete::RutaViguetasTrabajo());
            platform::FicheroRegistros vg(concrete::RutaViguetasTrabajo(), concrete::kLongitudRegistroVigueta);
            vg.EscribirBytes(0, std::vector<uint8_t>(registros * concrete::kLongitudRegistroVigueta, 0x41));
            vg.Cerrar();
        }
        guion.EsperarMensaje("Continuacion");
        f.CALCULA.Pulsar();
        EXPECT_EQ(shell::estado().UltimoError, 0);
        EXPECT_EQ(std::filesystem::file_size(concrete::RutaViguetasTrabajo()), 280u);
        const std::vector<concrete::RegistroVigueta> r = Registros();
        ASSERT_EQ(r.size(), 5u);
        for (const concrete::RegistroVigueta& v : r) {
            EXPECT_EQ(v.panel, 1);
            EXPECT_EQ(v.cuenta, 1);
            EXPECT_NEAR(v.M, 1.75, 1e-5);
            EXPECT_NEAR(v.P, 1.575, 1e-5);
            EXPECT_NEAR(v.S, 0.4375, 1e-5);
            EXPECT_EQ(v.codigoInicio, 2);
            EXPECT_EQ(v.codigoVoladizo, 0);
        }
    }
}

TEST_F(CalculoPlanta, ElDxfDeLaPlantaLoLeeEzdxf) {
    concrete::FORJA& f = Ventana();
    guion.EsperarMensaje("Continuacion");
    f.DXF.Pulsar();
    const std::string ruta = (trabajos() / "T1F1.DXF").string();
    EXPECT_EQ(ejecucionForjado().rutaDxf, ruta);
    const std::vector<std::string> e = prueba::LeerConEzdxf(ruta);
    auto cuenta = [&](const std::string& inicio) {
        return std::count_if(e.begin(), e.end(), [&](const std::string& l) { return l.rfind(inicio, 0) == 0; });
    };
    EXPECT_EQ(cuenta("LINE GEO"), 4);
    EXPECT_EQ(cuenta("LINE ALS"), 5);
    EXPECT_EQ(cuenta("POINT ALS"), 10);
    EXPECT_EQ(cuenta("LINE ARM"), 10);
    EXPECT_EQ(cuenta("TEXT AR2"), 5);
    EXPECT_EQ(cuenta("TEXT AR3"), 12);
    EXPECT_NE(std::find(e.begin(), e.end(), "TEXT AR3 0 -2.625 0 longitud patilla no incluida"), e.end());
}

TEST_F(CalculoPlanta, UniformeDejaUnRotuloPorLinea) {
    concrete::FORJA& f = Ventana();
    f.Check1.PonerValor(1);
    f.DIBUJA.Pulsar();
    // The five span labels share their x: one stays; Dibuja writes no sheet.
    const std::vector<std::string> t = TextosPlanta();
    EXPECT_EQ(std::count(t.begin(), t.end(), "M+=1.57 IN-25 L=5.00 (2r10)"), 1);
    EXPECT_FALSE(std::filesystem::exists(trabajos() / "FFT1.ARM"));
}

TEST_F(CalculoPlanta, SinFilaSuficienteLaViguetaQuedaSinSeccion) {
    // -5 t/m2: P = 15.75 t.m over 0.7 m, beyond every row of depth 20.
    CargarZona({{1, 1, -5}});
    concrete::FORJA& f = Ventana();
    f.Combo1.PonerTexto("20");
    guion.EsperarMensaje("Continuacion");
    f.CALCULA.Pulsar();
    const concrete::EjecucionForjado& x = ejecucionForjado();
    ASSERT_EQ(x.viguetas.size(), 5u);
    EXPECT_EQ(x.viguetas[0].fila, 0);
    EXPECT_EQ(x.viguetas[0].rotuloVano, "M+=15.75 Sin Seccion...");
    EXPECT_EQ(x.viguetas[0].rotuloBarras, "");
    // 4.375 x 10^5 / 70 = 6250 is beyond c6a10 (3627 at depth 20): bars
    // over the supports, 19.0 mm so 20, 2 x 3.30 m a support; no mesh wire.
    EXPECT_EQ(x.malla, "V-IN");
    EXPECT_EQ(x.viguetas[0].rotuloInicio, "Mn=4.38 Barra(2r20)");
    EXPECT_EQ(x.viguetas[0].rotuloFin, "Mn=4.38 Barra(2r20)");
    EXPECT_NEAR(datosForjado().LongitudAcero(7), 66, 1e-4);
    EXPECT_FLOAT_EQ(datosForjado().LongitudAcero(-1), 0);
    EXPECT_EQ(shell::estado().UltimoError, 0);
}

TEST_F(CalculoPlanta, UnaFranjaEstrechaEsUnaCargaLineal) {
    // A 0.2 m strip across the joists at x = 2.5 (-1 t/m2): 0.2 t/m along z.
    // The joist's strip takes 0.7 m of it, 0.14 t at midspan: 0.175 t.m.
    CargarZona({{1, 2, -1, 2.4f, 0, 2.6f, 4}});
    concrete::FORJA& f = Ventana();
    guion.EsperarMensaje("Continuacion");
    f.CALCULA.Pulsar();
    const std::vector<concrete::RegistroVigueta> r = Registros();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_NEAR(r[2].M, 1.6f * 0.175f, 1e-5);
}

TEST_F(CalculoPlanta, TresVanosContinuosIgualanSusApoyos) {
    // Three 5 m bays in X: each joist line runs on over the two inner beams.
    Generar(Datos(3, 1, 1));
    for (int i = 1; i <= 3; ++i) {
        generation::EstadoZonasViguetas& z = generation::estadoZonas();
        z.TipoVigueta(1, 1, i) = 2;
        z.ReferenciaVigueta(1, 1, i) = static_cast<int16_t>(model::VigaXRejilla(1, 1, 1));
        z.SeparacionCm(1, 1, i) = 70;
    }
    generation::LlamarZonasViguetas(8);
    Combinar();
    for (int p = 1; p <= 3; ++p) CargarZona({{static_cast<int16_t>(p), 1, -0.5f}}, p);
    concrete::FORJA& f = Ventana();
    guion.EsperarMensaje("Continuacion");
    f.CALCULA.Pulsar();
    const std::vector<concrete::RegistroVigueta> r = Registros();
    ASSERT_EQ(r.size(), 15u);
    for (const concrete::RegistroVigueta& v : r) {
        SCOPED_TRACE(v.x1);
        const bool medio = std::min(v.x1, v.x2) > 4 && std::max(v.x1, v.x2) < 11;
        const float exterior = std::min(std::fabs(v.S), std::fabs(v.E));
        const float interior = std::max(std::fabs(v.S), std::fabs(v.E));
        // M = 1.75: inner supports 0.69 M, outer ones 0.17 M; the end spans
        // 0.69 M, the middle one 0.5 M.
        EXPECT_NEAR(interior, 1.2075f, 1e-5);
        EXPECT_NEAR(exterior, medio ? 1.2075f : 0.2975f, 1e-5);
        EXPECT_NEAR(v.P, medio ? 0.875f : 1.2075f, 1e-5);
    }
    // One label a support: the inner ones from the joist that starts there.
    int rotulos = 0;
    for (const concrete::ViguetaCalculada& v : ejecucionForjado().viguetas)
        rotulos += !v.rotuloInicio.empty() + !v.rotuloFin.empty();
    EXPECT_EQ(rotulos, 20);
}

// The second floor of a building of 3 x 2 bays, with joists in its last
// panel only (row 2, bay 3: X 10 to 15, Z 0 to 4, panel 12): the floor's
// panels are told apart by row and bay.
TEST_F(CalculoPlanta, CadaPanelDeLaPlantaTomaSuFilaYSuVano) {
    Generar(Datos(3, 2, 2));
    generation::EstadoZonasViguetas& z = generation::estadoZonas();
    for (int fila = 1; fila <= 2; ++fila)
        for (int vano = 1; vano <= 3; ++vano) z.TipoVigueta(2, fila, vano) = 0;
    z.TipoVigueta(2, 2, 3) = 2;
    z.ReferenciaVigueta(2, 2, 3) = static_cast<int16_t>(model::VigaXRejilla(2, 2, 3));
    z.SeparacionCm(2, 2, 3) = 70;
    generation::LlamarZonasViguetas(8);
    Combinar();
    CargarZona({{12, 1, -0.5f}}, 12);
    shell::estado().EstadoPrograma(6) = 2;
    concrete::FORJA& f = Ventana();
    guion.EsperarMensaje("Continuacion");
    f.CALCULA.Pulsar();
    EXPECT_EQ(shell::estado().UltimoError, 0);
    const std::vector<concrete::RegistroVigueta> r = Registros();
    ASSERT_EQ(r.size(), 5u);
    for (const concrete::RegistroVigueta& v : r) {
        SCOPED_TRACE(v.z1);
        EXPECT_EQ(v.panel, 12);
        EXPECT_NEAR(std::min(v.x1, v.x2), 10, 1e-4);
        EXPECT_NEAR(std::max(v.x1, v.x2), 15, 1e-4);
        EXPECT_GT(v.z1, 0);
        EXPECT_LT(v.z1, 4);
        EXPECT_NEAR(v.M, 1.75, 1e-5);
    }
    // The slab's surface: the one panel of 5 x 4.
    EXPECT_FLOAT_EQ(ejecucionForjado().SuperficieForjado, 20);
}

TEST_F(CalculoPlanta, UnVoladizoCortoTomaUnCuartoDelVanoQueLoSostiene) {
    // A 5 m bay and a 1 m cantilever beyond it, whose edge beam is off.
    generation::DatosEdificioRegular d = Datos(2, 1, 1);
    d.lucesX = {0, 5, 1};
    Generar(d);
    for (int i = 1; i <= 2; ++i) {
        generation::EstadoZonasViguetas& z = generation::estadoZonas();
        z.TipoVigueta(1, 1, i) = 2;
        z.ReferenciaVigueta(1, 1, i) = static_cast<int16_t>(model::VigaXRejilla(1, 1, 1));
        z.SeparacionCm(1, 1, i) = 70;
    }
    generation::LlamarZonasViguetas(8);
    model::modelo().BarraActiva(model::VigaZRejilla(1, 1, 3)) = 0;
    Combinar();
    for (int p = 1; p <= 2; ++p) CargarZona({{static_cast<int16_t>(p), 1, -0.5f}}, p);
    concrete::FORJA& f = Ventana();
    guion.EsperarMensaje("Continuacion");
    f.CALCULA.Pulsar();
    const concrete::EjecucionForjado& x = ejecucionForjado();
    ASSERT_EQ(x.viguetas.size(), 10u);
    // The joists run from X = 5 to 0 and from 6 to 5. The bay: its start
    // continues into the cantilever (code 1), S = c2 M = 0.875 cut to 0.25 M
    // since 4 x 0.07 is below a quarter of 1.75; P = c0 M and E = c3 M at the
    // simple end. The cantilever hangs from its end: E = 4 M = 0.28, raised
    // over the common support to the bay's 0.4375.
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const concrete::ViguetaCalculada& v = x.viguetas[static_cast<size_t>(k)];
        const concrete::RegistroVigueta& r = v.registro;
        const bool vano = k < 5;
        EXPECT_NEAR(r.x1, vano ? 5 : 6, 1e-5);
        EXPECT_NEAR(r.M, vano ? 1.75f : 0.07f, 1e-5);
        EXPECT_NEAR(r.S, vano ? 0.4375f : 0, 1e-5);
        EXPECT_NEAR(r.E, vano ? 0.2975f : 0.4375f, 1e-5);
        EXPECT_NEAR(r.P, vano ? 1.2075f : 0, 1e-5);
        EXPECT_EQ(r.codigoInicio, vano ? 0 : 1);
        EXPECT_EQ(r.codigoFin, vano ? 2 : 0);
        EXPECT_EQ(r.codigoVoladizo, vano ? 1 : 3);
        EXPECT_EQ(v.corta, !vano);
    }
    const std::vector<std::string> t = TextosPlanta();
    EXPECT_EQ(std::count(t.begin(), t.end(), "CORTA"), 5);
}

TEST(AgruparViguetas, QuinceEntradasComoMucho) {
    const struct { int lineas; std::vector<int> cuentas; } casos[] = {
        {3, {1, 1, 1}},
        {15, std::vector<int>(15, 1)},
        {17, {2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {31, {3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const auto& c : casos) {
        const std::vector<concrete::GrupoViguetas> g = concrete::AgruparViguetas(c.lineas);
        ASSERT_EQ(g.size(), c.cuentas.size()) << c.lineas;
        int primera = 0;
        for (size_t k = 0; k < g.size(); ++k) {
            EXPECT_EQ(g[k].primera, primera) << c.lineas << " " << k;
            EXPECT_EQ(g[k].cuenta, c.cuentas[k]) << c.lineas << " " << k;
            primera += g[k].cuenta;
        }
        EXPECT_EQ(primera, c.lineas);
    }
}

TEST(ViguetaSobreLado, SoloLaParalelaAMenosDeUnCentimetro) {
    // The panel (0,4)-(5,4)-(5,0)-(0,0).
    const std::array<float, 5> px{0, 5, 5, 0, 0}, pz{4, 4, 0, 0, 4};
    const struct { float x1, z1, x2, z2; bool sobre; } casos[] = {
        {0, 4, 5, 4, true},          // along side 1
        {0, 3.995f, 5, 3.995f, true},
        {0, 3.98f, 5, 3.98f, false}, // 2 cm in
        {0, 2, 5, 2, false},
        {2, 0, 2, 4, false},         // across
        {0, 0.005f, 5, 0.005f, true},
        // Middles on side 1: the slope 0.2 / 5 = 0.04 is no parallel, nor
        // is a line across the side; 0.004 / 5 = 0.0008 still is.
        {0, 3.9f, 5, 4.1f, false},
        {2.5f, 3.5f, 2.5f, 4.5f, false},
        {0, 4, 5, 4.004f, true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(concrete::ViguetaSobreLado(c.x1, c.z1, c.x2, c.z2, px, pz), c.sobre) << c.z1 << " " << c.x1;
}

}  // namespace
