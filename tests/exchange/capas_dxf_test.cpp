#include "exchange/capas_dxf.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/prueba_exchange.h"
#include "platform/ficheros.h"

namespace {

using exchange::CapaDxf;
namespace ec = exchange::estado_capa;

std::vector<CapaDxf> Tabla(std::initializer_list<int16_t> estados) {
    std::vector<CapaDxf> t;
    int k = 0;
    for (int16_t e : estados) t.push_back({exchange::NombreCapa("C" + std::to_string(++k)), 7, e});
    return t;
}

std::vector<int16_t> Estados(const std::vector<CapaDxf>& t) {
    std::vector<int16_t> r;
    for (const CapaDxf& c : t) r.push_back(c.estado);
    return r;
}

TEST(CapasDxf, UnaSolaCapaDeTrabajoYLaCapa1TomaElRelevo) {
    struct Caso { std::vector<int16_t> antes; int capa; int16_t estado; std::vector<int16_t> despues; };
    const std::vector<Caso> casos{
        {{2, 1, 1}, 3, ec::kTrabajo, {1, 1, 2}},     // 3 to working: 1 becomes visible
        {{0, 1, 2}, 3, ec::kVisible, {2, 1, 1}},     // 3 gives it up: 1 works, whatever it was
        {{2, 1, 1}, 1, ec::kInvisible, {2, 1, 1}},   // layer 1 cannot give it up
        {{1, 2, 1}, 3, -1, {1, 2, 1}},               // no option chosen: the state stays
        {{2, 2, 1}, 3, ec::kTrabajo, {1, 1, 2}},
    };
    for (const Caso& c : casos) {
        std::vector<CapaDxf> t;
        int k = 0;
        for (int16_t e : c.antes) t.push_back({exchange::NombreCapa("C" + std::to_string(++k)), 7, e});
        exchange::AplicarCapa(t, c.capa, "NUEVO", 4, c.estado);
        EXPECT_EQ(Estados(t), c.despues) << "capa " << c.capa << " a " << c.estado;
        EXPECT_EQ(t[static_cast<size_t>(c.capa - 1)].nombre, "NUEVO       ");
        EXPECT_EQ(t[static_cast<size_t>(c.capa - 1)].color, 4);
    }
}

TEST(CapasDxf, NombresDeDoceCaracteresYSinComasNiComillas) {
    EXPECT_EQ(exchange::NombreCapa("ESTRUCTURA_01234"), "ESTRUCTURA_0");
    EXPECT_EQ(exchange::NombreCapa("MURO"), "MURO        ");
    EXPECT_EQ(exchange::NombreCapa("ÁNGULOS"), "ÁNGULOS     ");  // counted in characters
    EXPECT_TRUE(exchange::NombreCapaValido("MURO 2"));
    EXPECT_FALSE(exchange::NombreCapaValido("A,B"));
    EXPECT_FALSE(exchange::NombreCapaValido("A\"B"));
    EXPECT_EQ(exchange::LineaListaCapa(3, {exchange::NombreCapa("MUROS"), 1, 1}), "3  MUROS         Vis");
    EXPECT_EQ(exchange::LineaListaCapa(12, {exchange::NombreCapa("0"), 1, 2}), "12  0             Trab");
}

TEST(CapasDxf, LasEsquinasDeLaPaleta) {
    struct Caso { float x, y; int16_t color; };
    for (const Caso& c : std::vector<Caso>{{0, 0, 0}, {24.9f, 24.9f, 0}, {99.9f, 99.9f, 15},
                                           {100, 100, 15}, {130, 5, 3}, {5, 130, 12},
                                           {25, 0, 1}, {0, 25, 4}, {60, 30, 6}})
        EXPECT_EQ(exchange::ColorPaleta(c.x, c.y), c.color) << c.x << ", " << c.y;
}

class PruebaCapas : public ::testing::Test {
protected:
    void SetUp() override { dir_ = prueba::DirectorioPruebaExchange(); }
    std::string dir_;
};

TEST_F(PruebaCapas, LosColoresSonLosDeCapasColPorNumeroDeCapa) {
    std::string col;
    for (int i = 0; i < 16; ++i) col += std::to_string(i) + "\r\n";  // layer k: colour k - 1
    prueba::EscribirBytes(dir_ + "CAPAS.COL", col);
    std::string cap = " 20 \r\n";
    for (int k = 1; k <= 20; ++k)
        cap += "CAPA" + std::to_string(k) + "        , 9 , " + (k == 2 ? "2" : "1") + " \r\n";
    prueba::EscribirBytes(dir_ + "##.CAP", cap);
    const auto t = exchange::LeerTablaCapas(dir_);
    ASSERT_EQ(t.size(), 20u);
    EXPECT_EQ(t[0].color, 0);
    EXPECT_EQ(t[15].color, 15);
    EXPECT_EQ(t[16].color, 0);   // layer 17 takes layer 1's colour, not the file's 9
    EXPECT_EQ(t[19].color, 3);
    EXPECT_EQ(t[1], (CapaDxf{"CAPA2       ", 1, 2}));
}

TEST_F(PruebaCapas, SinFicherosQuedaLaCapa0ConLosColoresDeSiempre) {
    auto t = exchange::LeerTablaCapas(dir_);
    EXPECT_EQ(t, (std::vector<CapaDxf>{{"0           ", 15, ec::kTrabajo}}));
    prueba::EscribirBytes(dir_ + "##.CAP", "");
    prueba::EscribirBytes(dir_ + "CAPAS.COL", "");
    EXPECT_EQ(exchange::LeerTablaCapas(dir_), t);
    prueba::EscribirBytes(dir_ + "##.CAP", " 0 \r\n");
    EXPECT_EQ(exchange::LeerTablaCapas(dir_), t);
    // A table cut short keeps its whole layers; a layer with a damaged
    // number ends the table there.
    prueba::EscribirBytes(dir_ + "##.CAP", " 3 \r\nA , 1 , 1 \r\nB , 70000 , 2 \r\nC , 1 ");
    auto danada = exchange::LeerTablaCapas(dir_);
    ASSERT_EQ(danada.size(), 1u);
    EXPECT_EQ(danada[0].nombre, "A           ");
    // The shipped CAPAS.COL holds the same colours as the fallback.
    std::vector<int16_t> clasicos = exchange::LeerColoresCapas(dir_ + "no_hay/");
    EXPECT_EQ(exchange::LeerColoresCapas(std::string(GRALO_DATA) + "/"), clasicos);
    EXPECT_EQ(clasicos.size(), 16u);
}

TEST_F(PruebaCapas, GrabarEscribeLaCuentaYUnaLineaPorCapaQueSeReleen) {
    auto t = Tabla({2, 1, 0});
    t[1].nombre = exchange::NombreCapa("MUROS");
    t[1].color = 3;
    exchange::GrabarTablaCapas(dir_, t);
    EXPECT_EQ(prueba::LeerBytes(dir_ + "##.CAP"),
              " 3 \r\nC1          , 7 , 2 \r\nMUROS       , 3 , 1 \r\nC3          , 7 , 0 \r\n");
    EXPECT_EQ(platform::ListarFicheros(dir_), (std::vector<std::string>{"##.CAP"}));
    prueba::EscribirBytes(dir_ + "CAPAS.COL", "7\r\n3\r\n7\r\n");  // short: the rest classic
    const auto leida = exchange::LeerTablaCapas(dir_);
    EXPECT_EQ(Estados(leida), (std::vector<int16_t>{2, 1, 0}));
    EXPECT_EQ(leida[1].nombre, "MUROS       ");
    EXPECT_EQ(leida[1].color, 3);
    EXPECT_EQ(leida[2].color, 7);
}

}  // namespace
