#include "exchange/exportar_dxf3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "exchange/prueba_exchange.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/guion.h"

namespace {

class PruebaExportar : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = prueba::DirectorioPruebaExchange();
        programa_ = dir_ + "programa/";
        std::filesystem::create_directories(programa_);
        std::filesystem::copy_file(prueba::DatoPrograma("MASTER.MRV"), programa_ + "MASTER.MRV");
        prueba::EscribirBytes(programa_ + "PL45.DAT", "KALO 3D\r\nTexto\r\n25\r\n");
        cabecera_ = prueba::LeerBytes(programa_ + "MASTER.MRV");
    }
    void TearDown() override {
        platform::CerrarTodosLosFicheros();
        for (const std::string& f : guion_.Verificar()) ADD_FAILURE() << "guion: " << f;
    }
    std::string Entidades(const std::string& ruta) {
        const std::string bytes = prueba::LeerBytes(ruta);
        EXPECT_EQ(bytes.rfind(cabecera_, 0), 0u);
        return bytes.substr(std::min(bytes.size(), cabecera_.size()));
    }
    platform::Guion guion_;
    std::string dir_, programa_, cabecera_;
};

TEST_F(PruebaExportar, LaBarra7YSusNudos) {
    prueba::ModeloVacio();
    model::Modelo& m = model::modelo();
    m.NombreEstructura = "B7";
    m.DirDatos = dir_;
    const int a = prueba::AnadirNudo(0, 0, 0);
    const int b = prueba::AnadirNudo(0, 3, 2);
    for (int i = 1; i <= 6; ++i) m.BarraActiva(prueba::AnadirBarra(a, b)) = 0;
    prueba::AnadirBarra(a, b);
    exchange::EscribirModeloLineal(programa_);
    EXPECT_EQ(Entidades(dir_ + "B73D.DXF"),
              "  0\r\nLINE\r\n  8\r\n01\r\n"
              " 10\r\n 0 \r\n 20\r\n 0 \r\n 30\r\n 0 \r\n 11\r\n 0 \r\n 21\r\n-2 \r\n 31\r\n 3 \r\n"
              "  0\r\nTEXT\r\n  8\r\n02\r\n"
              " 10\r\n 0 \r\n 20\r\n-1 \r\n 30\r\n 1.5 \r\n 40\r\n .25 \r\n  1\r\n7\r\n"
              "  0\r\nPOINT\r\n  8\r\n03\r\n 10\r\n 0 \r\n 20\r\n 0 \r\n 30\r\n 0 \r\n"
              "  0\r\nTEXT\r\n  8\r\n04\r\n 10\r\n 0 \r\n 20\r\n 0 \r\n 30\r\n 0 \r\n 40\r\n .25 \r\n  1\r\n1\r\n"
              "  0\r\nPOINT\r\n  8\r\n03\r\n 10\r\n 0 \r\n 20\r\n-2 \r\n 30\r\n 3 \r\n"
              "  0\r\nTEXT\r\n  8\r\n04\r\n 10\r\n 0 \r\n 20\r\n-2 \r\n 30\r\n 3 \r\n 40\r\n .25 \r\n  1\r\n2\r\n"
              "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

TEST_F(PruebaExportar, SinBarrasActivasQuedanLosNudosUsadosYDosExportacionesCuentanDos) {
    prueba::ModeloVacio();
    model::Modelo& m = model::modelo();
    m.NombreEstructura = "NADA";
    m.DirDatos = dir_;
    const int a = prueba::AnadirNudo(1, 0, 0);
    const int b = prueba::AnadirNudo(2, 0, 0);
    const int c = prueba::AnadirNudo(3, 0, 0);
    m.NudoUsado(b) = 0;
    m.BarraActiva(prueba::AnadirBarra(a, c)) = 0;
    m.EstadoPasos(2, 19) = 4;
    prueba::EscribirBytes(dir_ + "NADA3D.DXF", "viejo");
    exchange::EscribirModeloLineal(programa_);
    exchange::EscribirModeloLineal(programa_);
    EXPECT_EQ(m.EstadoPasos(2, 19), 6);
    EXPECT_EQ(Entidades(dir_ + "NADA3D.DXF"),
              "  0\r\nPOINT\r\n  8\r\n03\r\n 10\r\n 1 \r\n 20\r\n 0 \r\n 30\r\n 0 \r\n"
              "  0\r\nTEXT\r\n  8\r\n04\r\n 10\r\n 1 \r\n 20\r\n 0 \r\n 30\r\n 0 \r\n 40\r\n .25 \r\n  1\r\n1\r\n"
              "  0\r\nPOINT\r\n  8\r\n03\r\n 10\r\n 3 \r\n 20\r\n 0 \r\n 30\r\n 0 \r\n"
              "  0\r\nTEXT\r\n  8\r\n04\r\n 10\r\n 3 \r\n 20\r\n 0 \r\n 30\r\n 0 \r\n 40\r\n .25 \r\n  1\r\n3\r\n"
              "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

TEST_F(PruebaExportar, ElEdificioLoLeeOtroProgramaConUnaEntidadPorBarraYPorNudo) {
    prueba::ModeloEdificio(dir_);
    model::modelo().BarraActiva(5) = 0;
    std::string mostrado;
    ASSERT_TRUE(exchange::ExportarDxf3D(0, programa_, [&](const std::string& t) { mostrado = t; }));
    EXPECT_EQ(mostrado, "Generando Fichero EDIF3D.DXF...");
    EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
    const std::string ruta = dir_ + "EDIF3D.DXF";
    prueba::CompararConDorado(ruta, "edificio_lineal.dxf");
    std::map<std::string, int> porCapa;
    const auto entidades = prueba::LeerConEzdxf(ruta);
    ASSERT_FALSE(entidades.empty());
    EXPECT_EQ(entidades[0], "AC1009");
    for (size_t i = 1; i < entidades.size(); ++i)
        ++porCapa[entidades[i].substr(0, entidades[i].find(' ', entidades[i].find(' ') + 1))];
    EXPECT_EQ(porCapa, (std::map<std::string, int>{
                           {"LINE 01", 38}, {"TEXT 02", 38}, {"POINT 03", 24}, {"TEXT 04", 24}}));
    // The last storey's last pillar, bar 39, from (10, 6, 4) to (10, 9, 4).
    EXPECT_NE(std::find(entidades.begin(), entidades.end(), "TEXT 02 10 -4 7.5 39"), entidades.end());
    EXPECT_GT(prueba::PixelesOscurosImpresos(ruta), 200);
}

TEST_F(PruebaExportar, UnFalloSeInformaComoErrDxfout) {
    prueba::ModeloEdificio(dir_);
    std::filesystem::remove(programa_ + "PL45.DAT");
    guion_.EsperarMensaje("Err DXFOUT: 53");
    EXPECT_FALSE(exchange::ExportarModeloLineal(programa_));
    EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
    EXPECT_EQ(platform::UltimoErrorEvento(), 53);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "EDIF3D.DXF"));

    prueba::EscribirBytes(programa_ + "PL45.DAT", "uno\r\ndos\r\n");
    guion_.EsperarMensaje("Err DXFOUT: 62");
    EXPECT_FALSE(exchange::ExportarModeloLineal(programa_));
}

}  // namespace
