// Base plates: the bolt table, the dialog's lists and refusals, and the
// design of hand-made jobs whose reactions are chosen.
#include "sizing/placas_anclaje.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comun/directorio_prueba.h"
#include "comun/errores_prueba.h"
#include "comun/modelo_prueba.h"
#include "comun/referencias.h"
#include "sizing/trabajo_acero.h"
#include "model/combinaciones.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/registro_barra.h"
#include "model/secciones.h"
#include "platform/ficheros.h"
#include "platform/guion.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "sizing/basas.h"

namespace sizing {
namespace {

TEST(TablaTornillos, LaTablaDeLosDatos) {
    const TablaTornillos t = LeerTablaTornillos(std::string(GRALO_DATA) + "/TO.DAT");
    ASSERT_EQ(t.Tipos.size(), 3u);
    EXPECT_EQ(t.Tipos[0].Nombre, "T.Ordinar");
    EXPECT_EQ(t.Tipos[1].Nombre, "T. Calibrad");
    EXPECT_EQ(t.Tipos[2].Nombre, "Redondos");
    ASSERT_EQ(t.Tipos[0].Calidades.size(), 2u);
    EXPECT_EQ(t.Tipos[0].Calidades[0].first, "A4t");
    EXPECT_EQ(t.Tipos[0].Calidades[0].second, 2400);
    EXPECT_EQ(t.Tipos[1].Calidades[2].second, 3600);
    EXPECT_EQ(t.Tipos[2].Calidades[1].first, "B 500 S");
    EXPECT_EQ(t.Tipos[0].Diametros, (std::vector<int>{10, 12, 16, 20, 22, 24, 27, 30}));
    EXPECT_EQ(t.Tipos[2].Diametros, (std::vector<int>{12, 16, 20, 25, 32, 40}));
    ASSERT_EQ(t.Espesores.size(), 17u);
    EXPECT_EQ(t.Espesores.front(), "8");
    EXPECT_EQ(t.Espesores.back(), "80");
}

TEST(TablaTornillos, SinCierreOFichero) {
    prueba::DirectorioPrueba dir;
    std::ofstream(dir.Ruta("TO.DAT")) << "T.Ordinar\r\nA4t,2400\r\n<\r\n16\r\n>\r\n10\r\n12\r\n";
    EXPECT_EQ(prueba::NumeroDeError([&] { LeerTablaTornillos(dir.Ruta("TO.DAT")); }), 62);
    EXPECT_EQ(prueba::NumeroDeError([&] { LeerTablaTornillos(dir.Ruta("NADA.DAT")); }), 53);
    // A type with no qualities.
    std::ofstream(dir.Ruta("T2.DAT")) << "Solo\r\n<\r\n16\r\n>\r\n10\r\n>\r\n";
    const TablaTornillos t = LeerTablaTornillos(dir.Ruta("T2.DAT"));
    EXPECT_TRUE(t.Tipos[0].Calidades.empty());
    EXPECT_EQ(t.Tipos[0].Diametros, std::vector<int>{16});
}

DatosPlacas Datos() {
    DatosPlacas d;
    d.TipoTornillo = "T.Ordinar";
    d.TensionTornillo = 2400;
    d.DiametroMinimo = 16;
    d.EspesorMinimo = 10;
    d.MinimoPorLado = 2;
    d.Diametros = {10, 12, 16, 20, 22, 24, 27, 30};
    d.Espesores = {8, 10, 12, 15, 18, 20, 22, 25, 30, 35, 40, 45, 50, 55, 60, 70, 80};
    return d;
}

TEST(RechazoDatosPlacas, CadaDatoQueImpideElCalculo) {
    EXPECT_FALSE(RechazoDatosPlacas(Datos(), true));
    auto d = Datos();
    EXPECT_TRUE(RechazoDatosPlacas(d, false));
    d.MinimoPorLado = 1;
    EXPECT_TRUE(RechazoDatosPlacas(d, true));
    d = Datos();
    d.TensionTornillo = 0;
    EXPECT_TRUE(RechazoDatosPlacas(d, true));
    d = Datos();
    d.Diametros.clear();
    EXPECT_TRUE(RechazoDatosPlacas(d, true));
    d = Datos();
    d.Espesores.clear();
    EXPECT_TRUE(RechazoDatosPlacas(d, true));
}

// A space frame: node 1 a support under a 3 m column to node 2, steel A-42,
// one hypothesis whose reaction at node 1 each test chooses.
class PlacasAnclaje : public ::testing::Test {
protected:
    prueba::DirectorioPrueba dir;
    platform::Guion guion;

    void TearDown() override {
        for (const std::string& f : guion.Verificar()) ADD_FAILURE() << "guion: " << f;
    }

    void SetUp() override {
        prueba::TrabajoAcero(dir.Dir(), "PL1", "NAVE", 2);
        shell::estado().LineasPorPagina = 66;
        shell::estado().MargenLineasListado = 6;
        shell::estado().OpcionesListado(0, 0) = 2;
        model::Modelo& m = model::modelo();
        const auto sec = prueba::DelCatalogo({"HEB200"});
        ASSERT_EQ(sec.size(), 1u);
        m.NumSecciones = 1;
        model::GrabarSecciones(sec);
        model::TablaCombinaciones cb;
        model::EscribirCB(model::RutaTrabajo("CB"), cb, 0);
        prueba::PonerNudo(1, 0, 0, 0);
        prueba::PonerNudo(2, 0, 3, 0);
        prueba::PonerApoyo(1);
        Columna(1, 1, 2, 1);
    }
    void Columna(int b, int a, int z, int material, int extremos = 1) {
        prueba::PonerBarra(b, a, z, {1, static_cast<int16_t>(material), static_cast<int16_t>(extremos), 0});
        platform::FicheroRegistros gb(model::RutaTrabajo("GB"), model::RegistroBarra::kLongitud);
        model::RegistroBarra r;
        r.PonerIdentidad(static_cast<int16_t>(b));
        r.PonerNudoInicial(static_cast<int16_t>(a));
        r.PonerNudoFinal(static_cast<int16_t>(z));
        r.PonerTipoExtremos(static_cast<int16_t>(extremos));
        r.PonerMaterial(static_cast<int16_t>(material));
        r.PonerSeccion(1);
        r.PonerLongitud(3);
        r.PonerDireccion(2, 1);
        gb.Escribir(b, r.Registro());
    }
    void Reaccion(std::array<float, 6> R) {
        platform::FicheroRegistros re(model::RutaTrabajo("RE"), 24);
        platform::Registro r(24);
        for (int k = 0; k < 6; ++k) r.PonerSimpleMBF(4 * k, R[static_cast<size_t>(k)]);
        re.Escribir(1, r);
    }
    std::string Listado() const { return platform::LeerBytesFichero(dir.Ruta("S1PL1.BDA")); }
};

TEST_F(PlacasAnclaje, Heb200BajoTreintaToneladas) {
    Reaccion({0, 30, 0, 0, 0, 0});
    std::vector<PlacaColumna> vistas;
    EXPECT_TRUE(DisenarPlacasAnclaje(Datos(), [&](const PlacaColumna& c) {
        vistas.push_back(c);
        return true;
    }));
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].Nudo, 1);
    EXPECT_EQ(vistas[0].Placa, "PLACA: 400x400x15mm\rLadoX: 3T.Ordinar 20(40)\rLadoZ: 3T.Ordinar 20(72)");
    EXPECT_EQ(vistas[0].Rigidizador, "RigidX: 110x9mm RigidZ: 110x15");
    const std::string t = Listado();
    EXPECT_NE(t.find("   1 PLACA: 400x400x15mm\rLadoX: 3T.Ordinar 20(40)\rLadoZ: 3T.Ordinar 20(72)\r\n"
                     "RigidX: 110x9mm RigidZ: 110x15\r\n\r\n"),
              std::string::npos)
        << t;
    EXPECT_TRUE(prueba::CoincideConReferencia("sizing/placa_heb200.bda", t));
}

TEST_F(PlacasAnclaje, CuatrocientasToneladasNoTienenPlaca) {
    Reaccion({0, 400, 0, 0, 0, 0});
    std::string placa;
    EXPECT_TRUE(DisenarPlacasAnclaje(Datos(), [&](const PlacaColumna& c) {
        placa = c.Placa;
        return true;
    }));
    EXPECT_EQ(placa.rfind("SIN PLACA: espesor ", 0), 0u) << placa;
    EXPECT_NE(placa.find("mm mayor que 80mm"), std::string::npos) << placa;
    EXPECT_NE(Listado().find("   1 SIN PLACA: espesor "), std::string::npos);
}

TEST_F(PlacasAnclaje, NoTerminaSinMostrar) {
    Reaccion({0, 30, 0, 0, 0, 0});
    EXPECT_FALSE(DisenarPlacasAnclaje(Datos(), [](const PlacaColumna&) { return false; }));
}

TEST_F(PlacasAnclaje, DosPilaresDeAceroEnUnNudoSoloElPrimero) {
    prueba::PonerNudo(3, 0, -3, 0);
    Columna(2, 3, 1, 1);
    Reaccion({0, 30, 0, 0, 0, 0});
    int vistas = 0;
    EXPECT_TRUE(DisenarPlacasAnclaje(Datos(), [&](const PlacaColumna&) { return ++vistas, true; }));
    EXPECT_EQ(vistas, 1);
    const std::string t = Listado();
    EXPECT_EQ(t.find("PLACA:"), t.rfind("PLACA:")) << t;
}

TEST_F(PlacasAnclaje, UnPilarDeHormigonNoLlevaPlaca) {
    Columna(1, 1, 2, 2);
    model::modelo().MaterialBarra(1) = 2;
    Reaccion({0, 30, 0, 0, 0, 0});
    EXPECT_TRUE(DisenarPlacasAnclaje(Datos(), [](const PlacaColumna&) {
        ADD_FAILURE() << "sin placa que mostrar";
        return true;
    }));
    EXPECT_EQ(Listado().find("PLACA"), std::string::npos);
}

TEST_F(PlacasAnclaje, ElDialogoLlenaLasListasYRechaza) {
    Basas& d = basas();
    d.Descargar();
    d.Mostrar();
    ASSERT_EQ(d.CALIDAD.NumElementos(), 2);
    EXPECT_EQ(d.CALIDAD.Elemento(0), "A4t  2400Kg/cm2");
    EXPECT_EQ(d.CALIBRE.Elemento(0), " 10");
    EXPECT_EQ(d.CHAPA.NumElementos(), 17);
    d.CHAPA.PonerIndiceLista(3);
    d.TOR[2].Pulsar();
    EXPECT_EQ(d.CALIBRE.Elemento(0), " 12");
    EXPECT_EQ(d.CALIDAD.Elemento(1), "B 500 S  5000Kg/cm2");
    EXPECT_EQ(d.CHAPA.IndiceLista(), 3);
    d.Text1.PonerTexto("1");
    guion.EsperarMensajeQueContiene("No.Min/Lado");
    d.EJECUTAR.Pulsar();
    EXPECT_FALSE(platform::ExisteFichero(dir.Ruta("S1PL1.BDA")));
    // Cancel in the node's box: no viewer.
    d.Text1.PonerTexto("2");
    d.TOR[0].Pulsar();
    Reaccion({0, 30, 0, 0, 0, 0});
    shell::estado().OrdenVisor = "/bin/false-no-existe";
    guion.EsperarMensajeQueContiene("NUDO 1:\r", platform::respuesta::kCancelar);
    d.EJECUTAR.Pulsar();
    EXPECT_TRUE(platform::ExisteFichero(dir.Ruta("S1PL1.BDA")));
    d.Descargar();
}

TEST_F(PlacasAnclaje, TablaDeTornillosTruncadaDeshabilitaEjecutar) {
    const std::string prog = dir.Dir() + "prog/";
    std::filesystem::create_directories(prog);
    std::ofstream(prog + "TO.DAT") << "T.Ordinar\r\nA4t,2400\r\n<\r\n16\r\n";
    shell::FijarDirectoriosPrograma("", prog);
    Basas& d = basas();
    d.Descargar();
    guion.EsperarMensajeQueContiene("Error leyendo fichero de tornillos TO.DAT.");
    d.Mostrar();
    shell::FijarDirectoriosPrograma("", "");
    EXPECT_FALSE(d.EJECUTAR.Habilitado());
    d.Descargar();
}

}  // namespace
}  // namespace sizing
