#include "exchange/capasge.h"

#include <gtest/gtest.h>

#include "exchange/prueba_exchange.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/guion.h"

namespace {

using exchange::CAPASGE;

class PruebaGestorCapas : public ::testing::Test {
protected:
    void SetUp() override {
        model::modelo() = model::Modelo{};
        dir_ = prueba::DirectorioPruebaExchange();
        model::modelo().DirPrograma = dir_;
        std::string col;
        for (int i = 0; i < 16; ++i) col += std::to_string(i) + "\r\n";
        prueba::EscribirBytes(dir_ + "CAPAS.COL", col);
        prueba::EscribirBytes(dir_ + "##.CAP",
                              " 3 \r\n0           , 9 , 2 \r\nMUROS       , 9 , 1 \r\nCOTAS       , 9 , 0 \r\n");
    }
    void TearDown() override {
        for (const std::string& f : guion_.Verificar()) ADD_FAILURE() << "guion: " << f;
    }
    platform::Guion guion_;
    std::string dir_;
};

TEST_F(PruebaGestorCapas, AplicarCambiaLaCapaElegidaYSalirLaGraba) {
    CAPASGE& g = exchange::capasge();
    guion_.AlMostrarModal(g, [&] {
        EXPECT_EQ(g.Izquierda(), 1100);
        EXPECT_EQ(g.Arriba(), 2100);
        ASSERT_EQ(g.List1.NumElementos(), 3);
        EXPECT_EQ(g.List1.Elemento(1), "2  MUROS         Vis");
        // The first layer is shown at once, with its CAPAS.COL colour.
        EXPECT_EQ(g.Text1.Texto(), "0           ");
        EXPECT_TRUE(g.Option1[2].Valor());
        EXPECT_EQ(g.ColorActual(), 0);

        g.List1.Elegir(2);
        EXPECT_EQ(g.Text1.Texto(), "COTAS       ");
        EXPECT_EQ(g.ColorActual(), 2);
        g.Picture1.RatonPulsado(1, 0, 99.0f, 99.0f);   // the lower right cell
        EXPECT_EQ(g.ColorActual(), 15);
        g.Text1.PonerTexto("COTAS,\"NUEVAS\" DE LA OBRA");  // pasted with a comma
        EXPECT_EQ(g.Text1.Texto(), "COTASNUEVAS DE LA OBRA");
        g.Option1[2].Pulsar();
        g.Command2.Pulsar();
        EXPECT_EQ(g.List1.IndiceLista(), 2);
        EXPECT_EQ(g.List1.Elemento(2), "3  COTASNUEVAS   Trab");
        EXPECT_EQ(g.List1.Elemento(0), "1  0             Vis");
        // The palette's top left cell is colour 0.
        g.Picture1.RatonPulsado(1, 0, 1.0f, 1.0f);
        EXPECT_EQ(g.ColorActual(), 0);
        g.Command1.Pulsar();
    });
    exchange::MostrarGestorCapas(1000, 2000);
    EXPECT_EQ(prueba::LeerBytes(dir_ + "##.CAP"),
              " 3 \r\n0           , 0 , 1 \r\nMUROS       , 1 , 1 \r\nCOTASNUEVAS , 15 , 2 \r\n");
}

TEST_F(PruebaGestorCapas, CerrarSinSalirDejaElFicheroComoEstaba) {
    CAPASGE& g = exchange::capasge();
    const std::string antes = prueba::LeerBytes(dir_ + "##.CAP");
    guion_.AlMostrarModal(g, [&] {
        g.Option1[0].Pulsar();
        g.Command2.Pulsar();   // layer 1 cannot stop being the working layer
        EXPECT_EQ(g.List1.Elemento(0), "1  0             Trab");
        g.Descargar();
    });
    exchange::MostrarGestorCapas(0, 0);
    EXPECT_EQ(prueba::LeerBytes(dir_ + "##.CAP"), antes);
}

TEST_F(PruebaGestorCapas, SinFicherosMuestraLaCapa0) {
    std::filesystem::remove(dir_ + "##.CAP");
    std::filesystem::remove(dir_ + "CAPAS.COL");
    CAPASGE& g = exchange::capasge();
    guion_.AlMostrarModal(g, [&] {
        ASSERT_EQ(g.List1.NumElementos(), 1);
        EXPECT_EQ(g.List1.Elemento(0), "1  0             Trab");
        g.Command1.Pulsar();
    });
    exchange::MostrarGestorCapas(0, 0);
    EXPECT_EQ(prueba::LeerBytes(dir_ + "##.CAP"), " 1 \r\n0           , 15 , 2 \r\n");
}

}  // namespace
