#include "platform/bmp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <iterator>
#include <string>
#include <vector>

#include "comun/directorio_prueba.h"
#include "comun/errores_prueba.h"
#include "platform/error.h"
#include "platform/superficie.h"

// The largest single allocation since the last reset: a damaged header must
// be refused before the picture it claims is allocated. Every allocation of
// this test program passes here and goes on to malloc.
namespace {
std::atomic<size_t> mayorPeticion{0};
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"   // our new is malloc, our delete free
void* operator new(size_t n) {
    size_t mayor = mayorPeticion.load();
    while (n > mayor && !mayorPeticion.compare_exchange_weak(mayor, n)) {
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace platform {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(GRALO_FIXTURES) + "/imagenes/";

constexpr uint32_t kNegroA = 0xFF000000u, kBlancoA = 0xFFFFFFFFu, kRojoA = 0xFFFF0000u, kVerdeA = 0xFF00FF00u,
                   kAzulA = 0xFF0000FFu;

void U16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void U32(std::vector<uint8_t>& b, uint32_t v) {
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}

// Headers around pixel bytes written by hand: the 12-byte header of the old
// format, the 40-byte one (with the masks after it) or the 108-byte one
// (masks inside). Palette entries are 0xRRGGBB.
std::vector<uint8_t> Bmp(int cabecera, int ancho, int alto, int bits, uint32_t compresion,
                         const std::vector<uint32_t>& paleta, const std::vector<uint8_t>& datos,
                         const std::vector<uint32_t>& mascaras = {}) {
    std::vector<uint8_t> info;
    U32(info, static_cast<uint32_t>(cabecera));
    if (cabecera == 12) {
        U16(info, static_cast<uint32_t>(ancho));
        U16(info, static_cast<uint32_t>(alto));
        U16(info, 1);
        U16(info, static_cast<uint32_t>(bits));
    } else {
        U32(info, static_cast<uint32_t>(ancho));
        U32(info, static_cast<uint32_t>(alto));
        U16(info, 1);
        U16(info, static_cast<uint32_t>(bits));
        U32(info, compresion);
        U32(info, static_cast<uint32_t>(datos.size()));
        U32(info, 3780);
        U32(info, 3780);
        U32(info, static_cast<uint32_t>(paleta.size()));
        U32(info, 0);
        if (cabecera == 40) {
            for (uint32_t m : mascaras) U32(info, m);
        } else {
            for (size_t i = 0; i < 4; ++i) U32(info, i < mascaras.size() ? mascaras[i] : 0);
            info.resize(static_cast<size_t>(cabecera), 0);
        }
    }
    for (uint32_t c : paleta) {
        info.push_back(static_cast<uint8_t>(c));
        info.push_back(static_cast<uint8_t>(c >> 8));
        info.push_back(static_cast<uint8_t>(c >> 16));
        if (cabecera != 12) info.push_back(0);
    }
    std::vector<uint8_t> b = {'B', 'M'};
    const uint32_t inicio = 14 + static_cast<uint32_t>(info.size());
    U32(b, inicio + static_cast<uint32_t>(datos.size()));
    U32(b, 0);
    U32(b, inicio);
    b.insert(b.end(), info.begin(), info.end());
    b.insert(b.end(), datos.begin(), datos.end());
    return b;
}

std::vector<uint8_t> Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

using prueba::NumeroDeError;

class BmpEnDisco : public ::testing::Test {
protected:
    prueba::DirectorioPrueba temporal_;
    std::string Ruta(const std::string& nombre) const { return temporal_.Ruta(nombre); }
    const fs::path& dir = temporal_.Camino();
};

TEST(Bmp, LeeCadaProfundidadYOrdenDeFilas) {
    struct Caso {
        const char* nombre;
        std::vector<uint8_t> fichero;
        int ancho, alto;
        std::vector<uint32_t> esperado;  // top row first
    } casos[] = {
        {"1 bit, de abajo arriba", Bmp(40, 3, 2, 1, 0, {0x000000, 0xFFFFFF}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}), 3, 2,
         {kNegroA, kBlancoA, kNegroA, kBlancoA, kNegroA, kBlancoA}},
        {"4 bits", Bmp(40, 3, 1, 4, 0, {0, 0xFF0000, 0x00FF00, 0x0000FF}, {0x12, 0x30, 0, 0}), 3, 1,
         {kRojoA, kVerdeA, kAzulA}},
        {"8 bits, de arriba abajo", Bmp(40, 2, -2, 8, 0, {0, 0xFF0000, 0x00FF00}, {1, 2, 0, 0, 0, 1, 0, 0}), 2, 2,
         {kRojoA, kVerdeA, kNegroA, kRojoA}},
        {"8 bits, cabecera antigua", Bmp(12, 2, 1, 8, 0, {0x102030, 0x405060}, {1, 0, 0, 0}), 2, 1,
         {0xFF405060u, 0xFF102030u}},
        {"16 bits 555", Bmp(40, 2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}), 2, 1, {kRojoA, kAzulA}},
        {"16 bits 565 con mascaras", Bmp(40, 2, 1, 16, 3, {}, {0x00, 0xF8, 0xE0, 0x07}, {0xF800, 0x07E0, 0x001F}), 2,
         1, {kRojoA, kVerdeA}},
        {"24 bits, filas rellenas", Bmp(40, 1, 2, 24, 0, {}, {0x30, 0x20, 0x10, 0, 0xFF, 0, 0, 0}), 1, 2,
         {kAzulA, 0xFF102030u}},
        {"32 bits", Bmp(40, 2, 1, 32, 0, {}, {0x30, 0x20, 0x10, 0x00, 0x00, 0xFF, 0x00, 0x99}), 2, 1,
         {0xFF102030u, kVerdeA}},
        {"32 bits con mascaras en la cabecera", Bmp(108, 1, 1, 32, 3, {}, {0x11, 0x22, 0x33, 0x44},
                                                    {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}),
         1, 1, {0xFF112233u}},
        // Runs of one index, end of line, a literal run padded to a word, end.
        {"RLE de 8 bits", Bmp(40, 3, 2, 8, 1, {0, 0xFF0000, 0x00FF00}, {3, 1, 0, 0, 0, 3, 2, 1, 2, 0, 0, 1}), 3, 2,
         {kVerdeA, kRojoA, kVerdeA, kRojoA, kRojoA, kRojoA}},
        {"RLE de 4 bits", Bmp(40, 4, 1, 4, 2, {0, 0xFF0000, 0x00FF00}, {4, 0x12, 0, 1}), 4, 1,
         {kRojoA, kVerdeA, kRojoA, kVerdeA}},
    };
    for (const Caso& c : casos) {
        const Imagen img = DecodificarBmp(c.fichero);
        ASSERT_EQ(img.ancho, c.ancho) << c.nombre;
        ASSERT_EQ(img.alto, c.alto) << c.nombre;
        EXPECT_EQ(img.pixeles, c.esperado) << c.nombre;
    }
}

TEST(Bmp, UnFicheroMaloEsImagenNoValida) {
    const std::vector<uint8_t> bueno = Bmp(40, 2, 2, 24, 0, {}, std::vector<uint8_t>(16, 0x7F));
    ASSERT_EQ(DecodificarBmp(bueno).ancho, 2);
    auto cambiado = [&](size_t pos, uint8_t v) {
        std::vector<uint8_t> b = bueno;
        b[pos] = v;
        return b;
    };
    struct Caso {
        const char* nombre;
        std::vector<uint8_t> fichero;
    } casos[] = {
        {"vacio", {}},
        {"sin firma", cambiado(0, 'X')},
        {"datos cortados", std::vector<uint8_t>(bueno.begin(), bueno.end() - 1)},
        {"cabecera cortada", std::vector<uint8_t>(bueno.begin(), bueno.begin() + 30)},
        {"cabecera de tamano raro", cambiado(14, 20)},
        {"ancho cero", cambiado(18, 0)},
        {"2 bits por pixel", cambiado(28, 2)},
        {"compresion desconocida", cambiado(30, 4)},
        {"datos mas alla del fichero", cambiado(11, 0x10)},
        {"dimensiones absurdas", [&] {
             std::vector<uint8_t> b = cambiado(21, 0x7F);
             b[25] = 0x7F;
             return b;
         }()},
        {"RLE sin fin", Bmp(40, 2, 2, 8, 1, {0, 0xFF}, {2, 1})},
        {"RLE de arriba abajo", Bmp(40, 2, -2, 8, 1, {0, 0xFF}, {2, 1, 0, 1})},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NumeroDeError([&] { DecodificarBmp(c.fichero); }), kImagenNoValida) << c.nombre;
}

// A header that claims more than the file holds is refused before the
// picture is allocated: 16384 x 8192 is 512 MiB of pixels.
TEST(Bmp, UnaCabeceraMayorQueElFicheroSeRechazaSinReservarLaImagen) {
    struct Caso {
        const char* nombre;
        std::vector<uint8_t> fichero;
        size_t bytes;
    } casos[] = {
        // One byte of pixels for a picture of 2^27 pixels at 32 bits.
        {"sin comprimir", Bmp(40, 16384, 8192, 32, 0, {}, {0x00}), 55},
        // RLE8 whose data is only the end-of-picture escape: nothing it could fill.
        {"RLE vacio", Bmp(40, 16384, 8192, 8, 1, {0x000000}, {0, 1}), 60},
        // Each two bytes of RLE data fill at most 255 pixels: four bytes, 510.
        {"RLE un pixel de mas", Bmp(40, 511, 1, 8, 1, {0x000000, 0xFF0000}, {255, 1, 0, 1}), 66},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_EQ(c.fichero.size(), c.bytes);
        mayorPeticion = 0;
        EXPECT_EQ(NumeroDeError([&] { DecodificarBmp(c.fichero); }), kImagenNoValida);
        EXPECT_LT(mayorPeticion.load(), size_t{1} << 20);
    }
    // 510 pixels are within what those four bytes can fill: the bottom row
    // is the run, the top row the background.
    const Imagen justa = DecodificarBmp(Bmp(40, 255, 2, 8, 1, {0x000000, 0xFF0000}, {255, 1, 0, 1}));
    ASSERT_EQ(justa.ancho, 255);
    ASSERT_EQ(justa.alto, 2);
    EXPECT_EQ(justa.Pixel(254, 1), kRojoA);
    EXPECT_EQ(justa.Pixel(254, 0), kNegroA);
}

TEST(Bmp, FicherosDePrueba) {
    const Imagen img = CargarBmp(kFixtures + "paleta8.bmp");
    ASSERT_EQ(img.ancho, 3);
    ASSERT_EQ(img.alto, 2);
    const std::vector<uint32_t> esperado = {0xFF102030u, 0xFFFF8000u, 0xFF0000FFu,
                                            0xFF0000FFu, 0xFFFF8000u, 0xFF102030u};
    EXPECT_EQ(img.pixeles, esperado);
    EXPECT_EQ(NumeroDeError([] { CargarBmp(kFixtures + "truncada.bmp"); }), kImagenNoValida);
    EXPECT_EQ(NumeroDeError([] { CargarBmp(kFixtures + "no_existe.bmp"); }), errores::kFicheroNoEncontrado);
    // The file system of the old platform ignored case.
    EXPECT_EQ(CargarBmp(kFixtures + "PALETA8.BMP").pixeles, esperado);
}

TEST_F(BmpEnDisco, GrabaVeinticuatroBitsYLoLeeIgual) {
    Imagen img(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) img.PonerPixel(x, y, 0xFF000000u | static_cast<uint32_t>(((x * 40) << 16) | ((y * 90) << 8) | 7));
    const std::vector<uint8_t> b = CodificarBmp(img);
    ASSERT_EQ(b.size(), 54u + 16 * 3);  // rows of 15 bytes padded to 16
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(b[2], 54 + 48);
    EXPECT_EQ(b[10], 54);
    EXPECT_EQ(b[14], 40);
    EXPECT_EQ(b[28], 24);
    EXPECT_EQ(b[54 + 2], 0);    // the bottom row comes first: red of (0, 2)
    EXPECT_EQ(b[54 + 1], 180);  // green of (0, 2)
    EXPECT_EQ(DecodificarBmp(b).pixeles, img.pixeles);

    // Saving replaces an existing file (whatever the case of its name) and
    // leaves nothing else behind.
    std::ofstream(Ruta("vista.bmp")) << "viejo";
    GrabarBmp(Ruta("VISTA.BMP"), img);
    EXPECT_EQ(Leer(Ruta("vista.bmp")), b);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    EXPECT_EQ(NumeroDeError([&] { GrabarBmp(Ruta("no/hay/vista.bmp"), img); }), errores::kRutaNoEncontrada);
    EXPECT_EQ(NumeroDeError([&] { CodificarBmp(Imagen()); }), kImagenNoValida);
}

TEST_F(BmpEnDisco, LaImagenDeUnaSuperficieVaYVuelve) {
    Superficie s;
    s.FijarTamanoPixeles(64, 20);
    s.Escala(0, 200, 640, 0);
    s.PonerRedibujoAutomatico(true);
    s.Circulo(320, 100, 50, QBColor(12));
    s.CajaLlena(0, 200, 100, 150, RGB(1, 2, 3));
    s.GrabarImagen(Ruta("#.BMP"));

    Superficie t;
    t.FijarTamanoPixeles(64, 20);
    t.Escala(0, 200, 640, 0);
    t.CargarImagen(Ruta("#.BMP"));
    EXPECT_EQ(std::vector<uint32_t>(t.Pixeles(), t.Pixeles() + 64 * 20),
              std::vector<uint32_t>(s.Pixeles(), s.Pixeles() + 64 * 20));
    EXPECT_EQ(t.ColorEnPunto(5, 195), RGB(1, 2, 3));
    EXPECT_EQ(NumeroDeError([&] { t.CargarImagen(Ruta("falta.bmp")); }), errores::kFicheroNoEncontrado);
    t.CargarImagen("");
    EXPECT_FALSE(t.TieneImagen());
}

}  // namespace
}  // namespace platform
