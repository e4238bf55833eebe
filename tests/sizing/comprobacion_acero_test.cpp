// The steel check on hand-made jobs whose end forces are chosen: the
// listing byte for byte, the proposal and the replacement of profiles.
#include "sizing/comprobacion_acero.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comun/directorio_prueba.h"
#include "comun/modelo_prueba.h"
#include "comun/referencias.h"
#include "sizing/trabajo_acero.h"
#include "model/cargas.h"
#include "model/combinaciones.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/registro_barra.h"
#include "model/secciones.h"
#include "platform/ficheros.h"
#include "platform/guion.h"
#include "platform/numeros.h"
#include "sizing/metacomp.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"

namespace sizing {
namespace {

using prueba::DelCatalogo;

// A space frame (type 1) with one hypothesis and no combinations, steel
// A-42 without self weight; the tests add bars and their end forces.
class ComprobacionAcero : public ::testing::Test {
protected:
    prueba::DirectorioPrueba dir;
    platform::Guion guion;

    void TearDown() override {
        for (const std::string& f : guion.Verificar()) ADD_FAILURE() << "guion: " << f;
    }

    void SetUp() override {
        prueba::TrabajoAcero(dir.Dir(), "AC1", "PORTICO", 1);
        prueba::SeccionesSinCargas(DelCatalogo({"IPE200", "IPE220", "IPE240", "HEB200", "UPN100"}));
    }

    // Bar b from node a to node z along d, length L, section s; its end
    // forces in hypothesis h (start, end).
    void Barra(int b, int a, int z, float L, std::array<float, 3> d, int seccion) {
        prueba::PonerBarra(b, a, z, {static_cast<int16_t>(seccion), 1, 1, 0});
        platform::FicheroRegistros gb(model::RutaTrabajo("GB"), model::RegistroBarra::kLongitud);
        model::RegistroBarra r;
        r.PonerIdentidad(static_cast<int16_t>(b));
        r.PonerNudoInicial(static_cast<int16_t>(a));
        r.PonerNudoFinal(static_cast<int16_t>(z));
        r.PonerTipoExtremos(1);
        r.PonerMaterial(1);
        r.PonerSeccion(static_cast<int16_t>(seccion));
        r.PonerLongitud(L);
        for (int k = 1; k <= 3; ++k) r.PonerDireccion(k, d[static_cast<size_t>(k - 1)]);
        gb.Escribir(b, r.Registro());
    }
    void Extremos(int b, std::array<float, 6> inicio, std::array<float, 6> fin) {
        const int nb = model::modelo().NumBarras;
        platform::FicheroRegistros es(model::RutaTrabajo("ES"), 48);
        platform::Registro r(48);
        for (int k = 0; k < 6; ++k) {
            r.PonerSimpleMBF(4 * k, inicio[static_cast<size_t>(k)]);
            r.PonerSimpleMBF(24 + 4 * k, fin[static_cast<size_t>(k)]);
        }
        (void)nb;
        es.Escribir(b, r);
    }
    // A 3 m IPE200 pillar under a compression of N t.
    void Pilar(float N) {
        prueba::PonerNudo(1, 0, 0, 0);
        prueba::PonerNudo(2, 0, 3, 0);
        Barra(1, 1, 2, 3, {0, 1, 0}, 1);
        Extremos(1, {N, 0, 0, 0, 0, 0}, {-N, 0, 0, 0, 0, 0});
    }
    // A 5 m simply supported beam under q t/m, in hypothesis 1.
    void Viga(float q) {
        prueba::PonerNudo(1, 0, 0, 0);
        prueba::PonerNudo(2, 5, 0, 0);
        Barra(1, 1, 2, 5, {1, 0, 0}, 1);
        Extremos(1, {0, 2.5f * q, 0, 0, 0, 0}, {0, 2.5f * q, 0, 0, 0, 0});
        model::EdicionCargasBarras ed(model::RutaTrabajo("B1"), model::RutaTrabajo("B3"), 1);
        model::CargaBarra c;
        c.tipo = 1;
        c.P1 = -q;
        c.barra = 1;
        ed.EscribirRegistro(ed.Tabla().Anadir(10001), c);
        ed.Cerrar(true);
    }
    std::string Listado() const { return platform::LeerBytesFichero(dir.Ruta("S1AC1.PER")); }
};

TEST_F(ComprobacionAcero, PilarDeVeinteToneladasCumple) {
    Pilar(20);
    const auto r = ComprobarPerfilesMetalicos({});
    ASSERT_TRUE(r.Terminada);
    const std::string t = Listado();
    EXPECT_NE(t.find("   1    IPE200  01.0 01.0   0/9        2238           2238               86 %\r\n"),
              std::string::npos)
        << t;
    EXPECT_TRUE(prueba::CoincideConReferencia("sizing/pilar_20t.per", t));
    EXPECT_EQ(r.Clases[1], std::vector<int>(10, 9));
}

TEST_F(ComprobacionAcero, PilarDeVeinticincoToneladasProponeIpe220) {
    Pilar(25);
    model::modelo().EstadoPasos(1, 9) = 1;
    const auto r = ComprobarPerfilesMetalicos({});
    ASSERT_TRUE(r.Terminada);
    const std::string t = Listado();
    EXPECT_NE(t.find("        2798           2798              *****\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("                Perfil insuficiente \r\n                Perfil PROPUESTO:IPE220\r\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(r.ModoPerfiles, 0);
    EXPECT_EQ(model::modelo().SeccionBarra(1), 1);
    EXPECT_EQ(model::modelo().EstadoPasos(1, 9), 1);
}

TEST_F(ComprobacionAcero, SubirPerfilCambiaLaSeccionYGuarda) {
    Pilar(25);
    model::modelo().EstadoPasos(1, 9) = 1;
    OpcionesComprobacionAcero op;
    op.SubirPerfil = true;
    const auto r = ComprobarPerfilesMetalicos(op);
    ASSERT_TRUE(r.Terminada);
    EXPECT_EQ(r.ModoPerfiles, 2);
    EXPECT_EQ(model::modelo().SeccionBarra(1), 2);
    EXPECT_EQ(model::modelo().EstadoPasos(1, 9), 0);
    // The saved job holds the new section.
    platform::FicheroRegistros gb(model::RutaTrabajo("GB"), model::RegistroBarra::kLongitud);
    EXPECT_EQ(model::RegistroBarra(gb.Leer(1)).Seccion(), 2);
}

TEST_F(ComprobacionAcero, VigaBiapoyadaBajoCargaRepartida) {
    // A 5 m beam under 1 t/m: V 2.5 t at the supports, at point 4 of 9
    // M 3.08642 and V 0.27778; flange 15 883, web 14 537 t/m2.
    Viga(1);
    ASSERT_TRUE(ComprobarPerfilesMetalicos({}).Terminada);
    const std::string t = Listado();
    EXPECT_NE(t.find("   1    IPE200  01.0 01.0   0/9         309              0               11 %\r\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("\r\n" + std::string(28, ' ') + "4/9        1453           1588               61 %\r\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("Perfil insuficiente"), std::string::npos);
}

TEST_F(ComprobacionAcero, VigaInsuficienteSaltaIpe220YTomaIpe240) {
    // Under 2.5 t/m: 152 %; IPE220 (117 %) is rejected, IPE240 (91 %) passes.
    Viga(2.5f);
    ASSERT_TRUE(ComprobarPerfilesMetalicos({}).Terminada);
    const std::string t = Listado();
    EXPECT_NE(t.find("3970              *****\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("Perfil PROPUESTO:IPE240\r\n"), std::string::npos) << t;
}

TEST_F(ComprobacionAcero, DetalleMuyResumidoUnaFilaPorBarra) {
    Pilar(20);
    shell::estado().OpcionesListado(0, 1) = -1;
    ASSERT_TRUE(ComprobarPerfilesMetalicos({}).Terminada);
    const std::string t = Listado();
    EXPECT_NE(t.find("   1    IPE200  01.0 01.0              2238           2238               86 %\r\n"
                     "               " + std::string(64, '-') + "\r\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("1/9"), std::string::npos);
}

TEST_F(ComprobacionAcero, SinBarrasDeAceroSoloCabecerasYTotal) {
    Pilar(20);
    model::materiales().MatTipo(1) = "H";
    model::GrabarMateriales();
    ASSERT_TRUE(ComprobarPerfilesMetalicos({}).Terminada);
    EXPECT_TRUE(prueba::CoincideConReferencia("sizing/sin_acero.per", Listado()));
}

TEST_F(ComprobacionAcero, InterrumpidaTrasSubirPerfilDevuelveLaSeccion) {
    Pilar(25);
    model::modelo().EstadoPasos(1, 9) = 1;
    OpcionesComprobacionAcero op;
    op.SubirPerfil = true;
    guion.EnCesion(1, [] { shell::estado().AbortarProceso = 1; });
    const auto r = ComprobarPerfilesMetalicos(op);
    EXPECT_FALSE(r.Terminada);
    EXPECT_EQ(shell::estado().UltimoError, 1);
    EXPECT_EQ(model::modelo().SeccionBarra(1), 1);
    EXPECT_EQ(model::modelo().EstadoPasos(1, 9), 1);
    EXPECT_FALSE(platform::ExisteFichero(model::RutaTrabajo("GE")));
    EXPECT_EQ(Listado().find("CUADRO DE PERFILES"), std::string::npos);
}

TEST_F(ComprobacionAcero, UpnEnElCuadroYCombinacionesEnLaEnvolvente) {
    // Bar 1 the 20 t pillar, bar 2 a 3 m UPN100 strut beside it; the only
    // combination takes 1.5 times the hypothesis: 1.5 x 2238 = 3357.
    Pilar(20);
    prueba::PonerNudo(3, 1, 0, 0);
    prueba::PonerNudo(4, 1, 3, 0);
    Barra(2, 3, 4, 3, {0, 1, 0}, 5);
    Extremos(2, {1, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0});
    model::TablaCombinaciones cb;
    cb.numCombinaciones = 1;
    cb(1, 1) = 1.5f;
    model::EscribirCB(model::RutaTrabajo("CB"), cb, 1);
    model::modelo().NumCombinaciones = 1;
    ASSERT_TRUE(ComprobarPerfilesMetalicos({}).Terminada);
    const std::string t = Listado();
    EXPECT_NE(t.find("   1    IPE200  01.0 01.0   0/9        3357           3357              *****"),
              std::string::npos)
        << t;
    // The UPN100 (A 0.00135, lambda_y 204, omega 6.434): 1.5 x 4766 t/m2.
    EXPECT_NE(t.find("   2    UPN100  01.0 01.0   0/9         714            714               27 %"),
              std::string::npos);
    // The take-off lists the UPN (type 7) after the I sections: 0.00135 x
    // 7.85 x 3 = .032 t; the pillar weighs as its last candidate, IPE220.
    EXPECT_NE(t.find(" No tipificable\r\n                  5        UPN100     .032\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("                  1        IPE200     .079\r\n"), std::string::npos) << t;
    EXPECT_TRUE(prueba::CoincideConReferencia("sizing/pilar_y_upn.per", t));
}

TEST_F(ComprobacionAcero, EsbeltezDeCompresionExcedida) {
    // lambda_y 134 of the 20 t pillar against a limit of 120 for compressed
    // bars: insufficient; IPE220 (lambda_y 121) passes the limit of 130 for
    // every bar, against which candidates are tried.
    Pilar(20);
    OpcionesComprobacionAcero op;
    op.EsbeltezCompresion = 120;
    op.EsbeltezTraccion = 130;
    ASSERT_TRUE(ComprobarPerfilesMetalicos(op).Terminada);
    const std::string t = Listado();
    EXPECT_NE(t.find("Perfil insuficiente Esbeltez NO ADMISIBLE COMPRES.\r\n"
                     "                Perfil PROPUESTO:IPE220\r\n"),
              std::string::npos)
        << t;
}

TEST_F(ComprobacionAcero, UnaBarraTraccionadaNuncaFallaPorEsbeltez) {
    Pilar(-20);   // tension
    OpcionesComprobacionAcero op;
    op.EsbeltezTraccion = 100;
    ASSERT_TRUE(ComprobarPerfilesMetalicos(op).Terminada);
    const std::string t = Listado();
    // omega 1: 20 / 0.00284841 = 7021 t/m2, 702 kg/cm2, 27 %.
    EXPECT_NE(t.find("0/9         702            702               27 %"), std::string::npos) << t;
    EXPECT_EQ(t.find("insuficiente"), std::string::npos) << t;
}

TEST_F(ComprobacionAcero, ElDialogoEjecutaYEntregaElListado) {
    Pilar(20);
    shell::estado().OrdenVisor = "/bin/true";
    Metacomp& d = metacomp();
    d.Descargar();
    d.Cargar();
    EXPECT_EQ(d.ESBETRA.Texto(), "250");
    EXPECT_EQ(d.Check1.Valor(), 0);
    EXPECT_FALSE(d.Frame3.Habilitado());
    EXPECT_FALSE(d.Frame4.Habilitado());
    EXPECT_TRUE(d.Frame5.Habilitado());
    d.ESBETRA.PonerTexto("");
    EXPECT_EQ(d.Opciones().EsbeltezTraccion, 0);
    d.ESBETRA.PonerTexto("250");
    guion.EsperarMensaje("Continuacion");
    d.EJECUTA.Pulsar();
    EXPECT_FALSE(d.Cargada());
    EXPECT_NE(Listado().find("IPE200"), std::string::npos);
}

TEST_F(ComprobacionAcero, SeccionNoComprobableSinVeredicto) {
    // A type-7 section without depth has no fibre to check.
    auto secciones = model::LeerSecciones();
    model::RegistroSeccion s;
    s.Tipo = model::tipo_seccion::kNoTipificada;
    s.Nombre = model::NombreSeccion("CHAPA1");
    s.Dimension2 = 0.1f;
    s.Area = 0.001f;
    secciones.push_back(s);
    model::modelo().NumSecciones = static_cast<int16_t>(secciones.size());
    model::GrabarSecciones(secciones);
    Pilar(20);
    Barra(1, 1, 2, 3, {0, 1, 0}, 6);
    ASSERT_TRUE(ComprobarPerfilesMetalicos({}).Terminada);
    const std::string t = Listado();
    EXPECT_NE(t.find("   1    CHAPA1  01.0 01.0   SECCION TIPO NO COMPROBABLE\r\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("0/9"), std::string::npos);
    EXPECT_EQ(t.find("Perfil"), std::string::npos);
    // Its weight counts: 0.001 x 7.85 x 3.
    EXPECT_NE(t.find("CHAPA1     .024\r\n"), std::string::npos) << t;
}

TEST_F(ComprobacionAcero, NudoDeTuboConYSinBloque) {
    // A tube TUB100 (type 2) as the pillar; NU.DAT lets 40 t of N at the
    // joint for any bar kind: 20 t is 50 %.
    auto secciones = model::LeerSecciones();
    model::RegistroSeccion s;
    s.Tipo = model::tipo_seccion::kAnular;
    s.Nombre = model::NombreSeccion("TUB100");
    s.Dimension1 = 0.1f;
    s.Dimension2 = 0.004f;
    s.Area = 0.0012f;
    s.InerciaTorsion = 2.8e-6f;
    s.InerciaY = s.InerciaZ = 1.4e-6f;
    s.AreaCortanteY = s.AreaCortanteZ = 0.0006f;
    secciones.push_back(s);
    model::modelo().NumSecciones = static_cast<int16_t>(secciones.size());
    model::GrabarSecciones(secciones);
    Pilar(20);
    Barra(1, 1, 2, 3, {0, 1, 0}, 6);
    const std::string prog = dir.Dir() + "prog/";
    std::filesystem::create_directories(prog);
    shell::FijarDirectoriosPrograma("", prog);
    OpcionesComprobacionAcero op;
    op.Nudos = op.NudosPilares = true;
    // Without a block for the tube: no joint line.
    ASSERT_TRUE(ComprobarPerfilesMetalicos(op).Terminada);
    EXPECT_EQ(Listado().find("Nudo:"), std::string::npos);
    std::ofstream(prog + "NU.DAT") << "cabecera 1\r\ncabecera 2\r\nOTRO\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"
                                     "*\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n<\r\n"
                                     "TUB100\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
                                     "*\r\n40\r\n0\r\n0\r\n0\r\n0\r\n0\r\n<\r\n";
    const auto r = ComprobarPerfilesMetalicos(op);
    shell::FijarDirectoriosPrograma("", "");
    ASSERT_TRUE(r.Terminada);
    const std::string t = Listado();
    const std::string linea = std::string(28, ' ') + "Cumple Nudo:050.0%\r\n";
    const size_t primera = t.find(linea);
    ASSERT_NE(primera, std::string::npos) << t;
    EXPECT_NE(t.find(linea, primera + 1), std::string::npos) << t;
    EXPECT_NE(t.find("9/9"), std::string::npos);
}

TEST(ValorCaja, NumeroInicial) {
    EXPECT_EQ(ValorCaja("250"), 250);
    EXPECT_EQ(ValorCaja(" 120.5abc"), 120.5);
    EXPECT_EQ(ValorCaja("abc"), 0);
    EXPECT_EQ(ValorCaja(""), 0);
}

// The progress label's percentage is formatted without the general
// formatter: it must give the same text, ties decided on the 15 digits
// the value reads as (86.05 is 86.0499... in binary).
TEST(PorcentajeProgreso, ElMismoTextoQueElFormatoGeneral) {
    const std::vector<std::pair<double, std::string>> casos = {
        {86.1234, "86.1"}, {86.05, "86.1"}, {86.04, "86."},  {0.0, "."},       {-0.0, "."},
        {0.04, "."},       {0.05, ".1"},    {0.5, ".5"},     {99.96, "100."},  {9.95, "10."},
        {152.3, "152.3"},  {1234.56, "1234.6"}, {-3.25, "-3.3"}, {-0.01, "-."}, {1e-9, "."},
        {7.0, "7."},       {999.95, "1000."},  {1.5e7, "15000000."}};
    for (const auto& [v, texto] : casos) {
        EXPECT_EQ(TextoPorcentajeProgreso(v), texto) << v;
        EXPECT_EQ(platform::Format(v, "###.#"), texto) << v;
    }
    for (int i = -2000; i <= 200000; ++i) {
        const double v = i * 0.00731;
        ASSERT_EQ(TextoPorcentajeProgreso(v), platform::Format(v, "###.#")) << v;
    }
}

}  // namespace
}  // namespace sizing
