#include "exchange/fondo_dxf.h"

#include <gtest/gtest.h>

#include <tuple>

#include "exchange/prueba_exchange.h"
#include "platform/ficheros.h"
#include "platform/guion.h"

namespace {

using exchange::FondoDxf;
using exchange::RegistroFondoDxf;

std::string Entidades(const std::string& e) {
    return "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nLINE\r\n 10\r\n-99\r\n 20\r\n99\r\n"
           "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" +
           e + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

std::string Linea(const char* x1, const char* y1, const char* x2, const char* y2) {
    return std::string("  0\r\nLINE\r\n  8\r\nMUROS\r\n 10\r\n") + x1 + "\r\n 20\r\n" + y1 +
           "\r\n 30\r\n0.0\r\n 11\r\n" + x2 + "\r\n 21\r\n" + y2 + "\r\n 31\r\n0.0\r\n";
}

std::string Polilinea(std::initializer_list<std::pair<const char*, const char*>> v, bool cerrada) {
    std::string p = std::string("  0\r\nPOLYLINE\r\n  8\r\n0\r\n 66\r\n     1\r\n 70\r\n") +
                    (cerrada ? "     1" : "     0") + "\r\n 10\r\n7\r\n 20\r\n7\r\n";
    for (const auto& [x, y] : v)
        p += std::string("  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n") + x + "\r\n 20\r\n" + y + "\r\n";
    return p + "  0\r\nSEQEND\r\n  8\r\n0\r\n";
}

class PruebaFondo : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = prueba::DirectorioPruebaExchange();
        exchange::MinimoXFondo() = 0.0f;
    }
    void TearDown() override {
        platform::CerrarTodosLosFicheros();
        for (const std::string& f : guion_.Verificar()) ADD_FAILURE() << "guion: " << f;
    }
    FondoDxf Leer(const std::string& dxf, float factor) {
        prueba::EscribirBytes(dir_ + "PLANO.DXF", dxf);
        exchange::LeerFondoDxf(dir_ + "PLANO", factor, dir_);
        return exchange::LeerRegistrosFondo(dir_);
    }
    platform::Guion guion_;
    std::string dir_;
};

using Registros = std::vector<RegistroFondoDxf>;

TEST_F(PruebaFondo, UnaLineaAEscala001SonDosRegistrosTrasLaCabecera) {
    Leer(Entidades(Linea("0", "0", "500", "300")), 0.01f);
    // Code, then two IEEE singles, little-endian: 5 is 40A00000, 3 is 40400000.
    EXPECT_EQ(prueba::LeerBytes(dir_ + "DXF"),
              std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x40\x40"
                          "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                          "\x00\x11\x00\x00\xA0\x40\x00\x00\x40\x40",
                          30));
}

TEST_F(PruebaFondo, LasPolilineasSinCierreYLasDemasEntidadesSinRastro) {
    const std::string otras =
        "  0\r\nPOINT\r\n  8\r\n0\r\n 10\r\n1\r\n 20\r\n1\r\n"
        "  0\r\nTEXT\r\n  8\r\n0\r\n 10\r\n1\r\n 20\r\n1\r\n 40\r\n1\r\n  1\r\nLINE\r\n"
        "  0\r\nARC\r\n  8\r\n0\r\n 10\r\n1\r\n 20\r\n1\r\n 40\r\n1\r\n 50\r\n0\r\n 51\r\n90\r\n"
        "  0\r\nCIRCLE\r\n  8\r\nLINE\r\n 10\r\n1\r\n 20\r\n1\r\n 40\r\n1\r\n";
    const FondoDxf f = Leer(
        Entidades(otras + Polilinea({{"0", "0"}, {"4", "0"}, {"4", "2"}}, true) + otras +
                  Polilinea({{"1", "1"}, {"2", "1"}}, false)),
        1.0f);
    EXPECT_EQ(f.figuras, (Registros{{0, 0, 0}, {4352, 4, 0}, {4352, 4, 2}, {0, 1, 1}, {4352, 2, 1}}));
    EXPECT_FLOAT_EQ(f.minimoX, 0.0f);
    EXPECT_FLOAT_EQ(f.maximoY, 2.0f);
}

TEST_F(PruebaFondo, LosExtremosNoPasanDe0YElMinimoSeGuardaEntreLecturas) {
    // Wholly at positive x and below y = 0: the extremes stay at 0.
    FondoDxf f = Leer(Entidades(Linea("10", "-5", "20", "-1")), 1.0f);
    EXPECT_FLOAT_EQ(f.minimoX, 0.0f);
    EXPECT_FLOAT_EQ(f.maximoY, 0.0f);
    f = Leer(Entidades(Linea("-30", "4", "-10", "8")), 1.0f);
    EXPECT_FLOAT_EQ(f.minimoX, -30.0f);
    EXPECT_FLOAT_EQ(f.maximoY, 8.0f);
    // A second drawing lying further right keeps the first one's minimum;
    // the largest y is this read's.
    f = Leer(Entidades(Linea("5", "1", "6", "2")), 1.0f);
    EXPECT_FLOAT_EQ(f.minimoX, -30.0f);
    EXPECT_FLOAT_EQ(f.maximoY, 2.0f);
    EXPECT_EQ(f.figuras, (Registros{{0, 5, 1}, {4352, 6, 2}}));
}

TEST_F(PruebaFondo, LaYSeTomaDeSuCodigoAunqueHayaOtrosGruposEntreMedias) {
    const std::string linea =
        "  0\r\nLINE\r\n  5\r\n2F\r\n  8\r\n0\r\n 10\r\n1\r\n 62\r\n     3\r\n 20\r\n2\r\n"
        " 11\r\n3\r\n 39\r\n0.5\r\n 21\r\n4\r\n";
    EXPECT_EQ(Leer(Entidades(linea), 1.0f).figuras, (Registros{{0, 1, 2}, {4352, 3, 4}}));
}

TEST_F(PruebaFondo, SinEntidadesSoloQuedaLaCabecera) {
    const FondoDxf f = Leer("  0\r\nSECTION\r\n  2\r\nHEADER\r\n" + Linea("1", "2", "3", "4"), 1.0f);
    EXPECT_TRUE(f.figuras.empty());
    EXPECT_EQ(prueba::LeerBytes(dir_ + "DXF").size(), 10u);
}

TEST_F(PruebaFondo, UnFicheroQueFaltaSeInformaYElFondoAnteriorQueda) {
    Leer(Entidades(Linea("0", "0", "1", "1")), 1.0f);
    guion_.EsperarMensaje("ERROR DXF: 53");
    EXPECT_FALSE(exchange::LeerFondoDxfInformando(dir_ + "NOHAY", 1.0f, dir_));
    EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
    EXPECT_EQ(exchange::LeerRegistrosFondo(dir_).figuras.size(), 2u);
}

TEST_F(PruebaFondo, ElPlanoLoDibujaDesplazadoLoMideYLoCala) {
    const FondoDxf f = Leer(Entidades(Linea("0", "0", "4", "0") + Polilinea({{"4", "0"}, {"4", "3"}, {"0", "3"}}, false)), 1.0f);
    using Trazos = std::vector<std::tuple<float, float, float, float>>;
    Trazos trazos;
    exchange::RecorrerFondo(f, 10, 20, 1, [&](float a, float b, float c, float d) { trazos.emplace_back(a, b, c, d); });
    // Drawing y up is world Z down, as the plan shows a building.
    EXPECT_EQ(trazos, (Trazos{{10, 20, 14, 20}, {14, 20, 14, 17}, {14, 17, 10, 17}}));
    trazos.clear();
    exchange::RecorrerFondo(f, 10, 20, -1, [&](float a, float b, float c, float d) { trazos.emplace_back(a, b, c, d); });
    EXPECT_EQ(trazos, (Trazos{{10, 20, 14, 20}, {14, 20, 14, 23}, {14, 23, 10, 23}}));
    float x0, z0, x1, z1;
    ASSERT_TRUE(exchange::ExtensionFondo(f, 10, 20, 1, x0, z0, x1, z1));
    EXPECT_EQ(std::make_tuple(x0, z0, x1, z1), std::make_tuple(10.0f, 17.0f, 14.0f, 20.0f));
    float xc = -1, zc = -1;
    ASSERT_TRUE(exchange::CalarFondo(f, 10, 20, 1, 13.8f, 17.3f, 0.5f, xc, zc));
    EXPECT_EQ(std::make_pair(xc, zc), std::make_pair(14.0f, 17.0f));
    EXPECT_FALSE(exchange::CalarFondo(f, 10, 20, 1, 12.0f, 18.5f, 0.5f, xc, zc));
    EXPECT_FALSE(exchange::ExtensionFondo(FondoDxf{}, 0, 0, 1, x0, z0, x1, z1));
}

TEST(FondoEnPlanta, AlVolverseElSignoConElDesplazamientoReflejadoNoSeMueve) {
    // The plan puts world Z at height k * (Y0 - Z) * s above its origin.
    // A background at offset 3 under a building (k = 1) turned to a waffle
    // slab (k = -1) with the offset 2 * Y0 - 3, Y0 = 10: offset 17.
    const float y0 = 10;
    for (const RegistroFondoDxf r : {RegistroFondoDxf{0, 1, 4}, RegistroFondoDxf{4352, -2, -6.5f}}) {
        const auto antes = exchange::PuntoFondoEnPlanta(r, 5, 3, 1);
        const auto despues = exchange::PuntoFondoEnPlanta(r, 5, 17, -1);
        EXPECT_FLOAT_EQ(antes.X, despues.X);
        EXPECT_FLOAT_EQ(1 * (y0 - antes.Z), -1 * (y0 - despues.Z)) << r.y;
    }
}

}  // namespace

namespace {

TEST_F(PruebaFondo, ElMandatoPideElFicheroYLaEscala) {
    prueba::EscribirBytes(dir_ + "CASA.DXF", Entidades(Linea("0", "0", "500", "300")));
    prueba::EscribirBytes(dir_ + "OTRA.DXF", Entidades(Linea("100", "100", "200", "200")));
    std::string busqueda = "antes";
    guion_.CancelarFichero();
    EXPECT_FALSE(exchange::PedirYLeerFondoDxf(dir_, dir_, busqueda));
    EXPECT_EQ(busqueda, "antes");
    guion_.ResponderFichero(dir_ + "CASA.DXF").ResponderEntrada(".01");
    ASSERT_TRUE(exchange::PedirYLeerFondoDxf(dir_, dir_, busqueda));
    EXPECT_EQ(busqueda, dir_ + "CASA");
    const Registros leidos{{0, 0, 0}, {4352, 5, 3}};
    EXPECT_EQ(exchange::LeerRegistrosFondo(dir_).figuras, leidos);
    // A scale of 0, none or a text without a number leaves the background.
    for (const char* escala : {"0", "", "escala", "-2"}) {
        guion_.ResponderFichero(dir_ + "OTRA.DXF").ResponderEntrada(escala);
        EXPECT_FALSE(exchange::PedirYLeerFondoDxf(dir_, dir_, busqueda)) << escala;
        EXPECT_EQ(exchange::LeerRegistrosFondo(dir_).figuras, leidos);
    }
    // "2 veces" reads as 2.
    std::vector<std::string> estados;
    guion_.ResponderFichero(dir_ + "OTRA.DXF").ResponderEntrada("2 veces");
    ASSERT_TRUE(exchange::PedirYLeerFondoDxf(dir_, dir_, busqueda, [&](const std::string& t) { estados.push_back(t); }));
    EXPECT_EQ(exchange::LeerRegistrosFondo(dir_).figuras, (Registros{{0, 200, 200}, {4352, 400, 400}}));
}

TEST_F(PruebaFondo, LaLineaDeEstadoCuentaCadaCienLineas) {
    std::string e;
    for (int i = 0; i < 20; ++i) e += Linea("0", "0", "1", "1");   // 18 lines each
    prueba::EscribirBytes(dir_ + "LARGO.DXF", Entidades(e));
    std::vector<std::string> estados;
    exchange::LeerFondoDxf(dir_ + "LARGO", 1.0f, dir_, [&](const std::string& t) { estados.push_back(t); });
    // 382 lines: the counts at 100, 200 and 300.
    EXPECT_EQ(estados, (std::vector<std::string>{"Leyendo Linea Nº  100", "Leyendo Linea Nº  200",
                                                 "Leyendo Linea Nº  300"}));
}

}  // namespace
