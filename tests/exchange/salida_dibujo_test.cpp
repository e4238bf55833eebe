#include "exchange/salida_dibujo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/lector_dxf.h"
#include "exchange/prueba_exchange.h"
#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/impresora.h"
#include "platform/sistema.h"

namespace {

using exchange::SalidaDibujo;

class PruebaSalida : public ::testing::Test {
protected:
    void SetUp() override {
        model::modelo() = model::Modelo{};
        dir_ = prueba::DirectorioPruebaExchange();
        datos_ = std::string(GRALO_DATA) + "/";
    }
    void TearDown() override {
        platform::CerrarTodosLosFicheros();
        platform::RestablecerDispositivos();
    }
    int Error(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::ErrorBasic& e) {
            return e.Numero();
        }
        return 0;
    }
    std::string dir_, datos_;
};

TEST_F(PruebaSalida, ElNumeroDeDibujoLlevaDosCifrasHasta99) {
    std::vector<std::string> numeros;
    for (int i = 1; i <= 101; ++i) numeros.push_back(exchange::SiguienteNumeroDibujo());
    EXPECT_EQ(numeros[0], "01");
    EXPECT_EQ(numeros[8], "09");
    EXPECT_EQ(numeros[9], "10");
    EXPECT_EQ(numeros[98], "99");
    EXPECT_EQ(numeros[99], "100");
    EXPECT_EQ(numeros[100], "101");
    EXPECT_EQ(model::modelo().EstadoPasos(2, 19), 101);
}

TEST_F(PruebaSalida, UnDibujoDxfEsLaCabeceraLasEntidadesYElFinal) {
    {
        SalidaDibujo s;
        s.AbrirDxf(datos_, dir_ + "PRUEBA01", 1.0, -1.0);
        ASSERT_NE(exchange::FicheroDibujoAbierto(), nullptr);
        s.DeclararCapaDxf("GEO");
        s.PonerCapa("01");
        const float decima = 0.1f;
        s.TrazarSegmento(decima, 2.0, 0.0, -1.5, 3.0, 4.0);
        s.PonerCapa("GEO");
        s.TrazarSegmento(0.0, 0.0, 10.0, 5.0);
        s.MarcarPuntoDibujo(1.0, 2.0, 3.0);
        s.EscribirTextoDibujo3D(1.0, 2.0, 3.0, 0.25, "7");
        s.EscribirTextoDibujo(0.5, 0.5, 2.5, 30.0, "Texto á");
        s.TrazarCirculoDibujo(1.0, 1.0, 0.5);
        s.EscribirCara3D("0", {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}});
        s.CerrarSalidaDibujo();
        EXPECT_EQ(exchange::FicheroDibujoAbierto(), nullptr);
    }
    const std::string ruta = dir_ + "PRUEBA01.DXF";
    prueba::CompararConDorado(ruta, "dibujo_todas_primitivas.dxf");
    const std::string bytes = prueba::LeerBytes(ruta);
    // The head is the template, byte for byte; a stored 0.1 keeps its
    // fifteen digits; LAYER records stay in the head.
    EXPECT_EQ(bytes.rfind(prueba::LeerBytes(prueba::DatoPrograma("MASTER.MRV")), 0), 0u);
    EXPECT_NE(bytes.find(" 10\r\n .100000001490116 \r\n 20\r\n-2 \r\n 30\r\n 0 \r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("  0\r\nTEXT\r\n  8\r\nGEO\r\n 10\r\n .5 \r\n 20\r\n-.5 \r\n 40\r\n 2.5 \r\n"
                         " 50\r\n 30 \r\n  1\r\nTexto \xE1\r\n"),
              std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 23), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");

    const auto entidades = prueba::LeerConEzdxf(ruta);
    EXPECT_EQ(entidades, (std::vector<std::string>{
                             "AC1009", "LINE 01 0.1 -2 0", "LINE GEO 0 0 0",
                             "POINT GEO 1 -2 3", "TEXT GEO 1 -2 3 7", "TEXT GEO 0.5 -0.5 0 Texto á",
                             "CIRCLE GEO", "3DFACE 0"}));
}

TEST_F(PruebaSalida, LaPlantillaSeCopiaLineaALinea) {
    prueba::EscribirBytes(dir_ + "MASTER.MRV", "  0");  // one line, no line end
    SalidaDibujo s;
    s.AbrirDxf(dir_, dir_ + "UNA", 1, 1);
    s.CerrarSalidaDibujo();
    EXPECT_EQ(prueba::LeerBytes(dir_ + "UNA.DXF"), "  0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");

    // Without "ENTITIES" in the template the program's readers see nothing.
    prueba::EscribirBytes(dir_ + "MASTER.MRV", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n");
    s.AbrirDxf(dir_, dir_ + "SIN", 1, 1);
    s.TrazarSegmento(0, 0, 1, 1);
    s.CerrarSalidaDibujo();
    exchange::LectorDxf lector = exchange::LectorDxf::DesdeFichero(dir_ + "SIN.DXF");
    EXPECT_FALSE(lector.BuscarEntidades());

    prueba::EscribirBytes(dir_ + "MASTER.MRV", "");
    EXPECT_EQ(Error([&] { s.AbrirDxf(dir_, dir_ + "VACIA", 1, 1); }), 62);
    std::filesystem::remove(dir_ + "MASTER.MRV");
    EXPECT_EQ(Error([&] { s.AbrirDxf(dir_, dir_ + "FALTA", 1, 1); }), 53);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "FALTA.DXF"));
}

TEST_F(PruebaSalida, ReabrirParaAnadirDejaLasCarasAntesDelFinal) {
    SalidaDibujo s;
    s.AbrirDxf(datos_, dir_ + "R", 1, -1);
    s.ReabrirParaAnadir();
    EXPECT_EQ(exchange::FicheroDibujoAbierto()->Ruta(), dir_ + "R.DXF");
    s.EscribirCara3D("0", {{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}});
    s.CerrarSalidaDibujo();
    const std::string bytes = prueba::LeerBytes(dir_ + "R.DXF");
    EXPECT_NE(bytes.find("ENTITIES\r\n  0\r\n3DFACE\r\n  8\r\n0\r\n 10\r\n 1 \r\n 20\r\n 2 \r\n 30\r\n 3 "
                         "\r\n 11\r\n"),
              std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 23), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

std::string HpglIgnorado(const std::string& plt, const std::string& dir) {
    const std::string log = dir + "hp2xx.log";
    const std::vector<std::string> orden{"/bin/sh", "-c",
                                         "exec hp2xx -m svg -f \"$1\" \"$2\" > \"$3\" 2>&1", "sh",
                                         dir + "plot.svg", plt, log};
    EXPECT_EQ(platform::EjecutarProgramaYEsperar(orden), 0);
    return prueba::LeerBytes(log);
}

TEST_F(PruebaSalida, ElPlotterEscribeHpglQueOtroProgramaLeeEntero) {
    SalidaDibujo s;
    s.AbrirPlotter(datos_, dir_ + "PLANO", 1, 4, 1, 10.0, 20.0, 0.01);
    s.TrazarSegmento(10, 20, 110, 20);  // 1 cm at 1:100: 400 plotter units
    s.EscribirTextoDibujo(60, 70, 25, 0, "Hola");
    s.TrazarSegmento(10, 20, 10, 120);
    s.CerrarSalidaDibujo();
    const std::string plt = prueba::LeerBytes(dir_ + "PLANO.PLT");
    EXPECT_EQ(plt, "IN;SP1;PA;PU"
                   " 0 , 0 ,PD 400 , 0 ,PU"
                   "PA 200 , 200 SI.25,.25DI 1 , 0 LBHola\x03\r\nPU"
                   " 0 , 0 ,PD 0 , 400 ,PU"
                   "PU;SP0;");
    const std::string log = HpglIgnorado(dir_ + "PLANO.PLT", dir_);
    EXPECT_NE(log.find("HPGL command(s) ignored: 0"), std::string::npos) << log;
    EXPECT_NE(log.find("Unexpected event(s):  0"), std::string::npos) << log;
}

TEST_F(PruebaSalida, LosTextosGiradosDelPlotterNoLlevanExponentes) {
    SalidaDibujo s;
    s.AbrirPlotter(datos_, dir_ + "GIROS", 1, 4, 1, 0, 0, 1);
    s.EscribirTextoDibujo(1, 1, 0.5, 90, "A");
    s.EscribirTextoDibujo(1, 1, 0.5, 89.9, "B");
    s.TrazarSegmento(1e-9, 0, 1, 0.00001);
    s.CerrarSalidaDibujo();
    const std::string plt = prueba::LeerBytes(dir_ + "GIROS.PLT");
    EXPECT_NE(plt.find("DI 0 , 1 LBA"), std::string::npos) << plt;
    EXPECT_NE(plt.find("DI 0.001745 , .999998 LBB"), std::string::npos) << plt;
    EXPECT_NE(plt.find("PU 0 , 0 ,PD 400 , 0.004 ,PU"), std::string::npos) << plt;
    const std::string log = HpglIgnorado(dir_ + "GIROS.PLT", dir_);
    EXPECT_NE(log.find("HPGL command(s) ignored: 0"), std::string::npos) << log;
    EXPECT_NE(log.find("Unexpected event(s):  0"), std::string::npos) << log;
}

TEST_F(PruebaSalida, UnPuertoDelPlotterVaAlDispositivoAsignado) {
    platform::FijarRutaDispositivo("LPT1", dir_ + "lpt1.txt");
    SalidaDibujo s;
    s.AbrirPlotter(datos_, dir_ + "PUERTO", 2, 0, 4, 0, 0, 1);
    s.TrazarSegmento(0, 0, 1, 1);
    s.CerrarSalidaDibujo();
    EXPECT_EQ(prueba::LeerBytes(dir_ + "PUERTO.PLT"), "IN;SP1;PA;PU");
    EXPECT_EQ(prueba::LeerBytes(dir_ + "lpt1.txt"), "IN;SP1;PA;PU 0 , 0 ,PD 400 , 400 ,PUPU;SP0;");
    EXPECT_EQ(exchange::NombrePuertoPlotter(2), "COM1:9600,N,8,1,RS,CS65535,DS,CD");
    EXPECT_EQ(exchange::NombrePuertoPlotter(5), "LPT2:");
    EXPECT_EQ(Error([] { exchange::NombrePuertoPlotter(6); }), 5);
}

TEST_F(PruebaSalida, LaImpresoraTrazaEnCentimetrosYGiraLosTextos) {
    platform::Impresora imp;
    SalidaDibujo s;
    s.AbrirImpresora(imp, 1.0, 2.0, 1.0, 1.0);
    const double h = imp.AltoEscala();
    s.TrazarSegmento(2, 3, 5, 3);
    s.EscribirTextoDibujo(4, 5, 0.5, 2.5, "h");
    s.EscribirTextoDibujo(4, 5, 0.5, 45, "d");
    s.EscribirTextoDibujo(4, 5, 0.5, 90, "v");
    s.CerrarSalidaDibujo();
    const auto& docs = imp.Grabacion()->Documentos();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(docs[0].terminado);
    const auto& pag = docs[0].paginas.at(0);
    ASSERT_EQ(pag.size(), 4u);
    EXPECT_NEAR(pag[0].x1, 1.0, 1e-4);          // 2 - x0
    EXPECT_NEAR(pag[0].y1, h - 3 + 2, 1e-4);    // H - y + y0
    EXPECT_NEAR(pag[0].x2, 4.0, 1e-4);
    struct Caso { const char* texto; float angulo; };
    const Caso casos[] = {{"h", 0.0f}, {"d", -45.0f}, {"v", 90.0f}};
    for (int i = 0; i < 3; ++i) {
        const auto& t = pag[static_cast<size_t>(i + 1)].primitiva;
        EXPECT_EQ(t.texto, casos[i].texto);
        EXPECT_FLOAT_EQ(t.fuente.angulo, casos[i].angulo) << t.texto;
        // 0.5 + 72 * 0.5 / 2.54 points
        EXPECT_NEAR(t.fuente.tamano, 14.673, 1e-3);
    }
    EXPECT_EQ(pag[2].primitiva.fuente.nombre, "Arial");
    // The horizontal text's top left corner: (x - x0, H - y + y0 - height).
    EXPECT_NEAR(pag[1].x1, 3.0, 1e-4);
    EXPECT_NEAR(pag[1].y1, h - 5 + 2 - 0.5, 1e-4);
}

}  // namespace
