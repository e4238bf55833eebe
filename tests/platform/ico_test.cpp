/*
 * Builds icon and cursor files byte by byte in memory and checks what the decoder makes of them:
 * colours, transparency, hot spot, the choice among several pictures and the refusal of damaged
 * data. A Dibujo describes one picture, Bitmap() turns it into header, palette, rows and mask, and
 * Fichero() puts the directory in front; Liso() supplies plain pictures where the content hardly
 * matters. The later tests go through the disk, first with the program's own icon and then with
 * the mouse icon of a form and a control, which must survive a failed load and go away on unload.
 */
#include "platform/ico.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "comun/directorio_prueba.h"
#include "platform/error.h"
#include "platform/forma.h"

namespace platform {
namespace {

// Writes the low byte first, as the format wants: 0x1234 becomes 34 12. Bits above the sixteenth
// are dropped.
void U16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Two halves, the low one first, so 0x12345678 becomes 78 56 34 12.
void U32(std::vector<uint8_t>& b, uint32_t v) {
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}

// One picture of an icon file: the pixels top row first (0xRRGGBB, or
// 0xAARRGGBB at 32 bits; palette indices below 24 bits) and the mask, 1
// where the screen shows through.
struct Dibujo {
    int ancho, alto, bits;
    std::vector<uint32_t> paleta;   // 0xRRGGBB
    std::vector<uint32_t> pixeles;
    std::vector<int> mascara;       // empty: none written (32 bits only)
    // Written to the file only for a cursor; an icon's entry holds other values in those two
    // fields.
    int focoX = 0, focoY = 0;
};

// Returns the picture as it stands inside an icon file: a 40-byte header, the palette, the colour
// rows and then the mask rows, both sets from the bottom row up.
std::vector<uint8_t> Bitmap(const Dibujo& d) {
    std::vector<uint8_t> b;
    U32(b, 40);
    U32(b, static_cast<uint32_t>(d.ancho));
    // The header of a picture in an icon counts colour rows and mask rows together, hence twice
    // the height. It stays doubled even when no mask is written.
    U32(b, static_cast<uint32_t>(2 * d.alto));
    U16(b, 1);
    U16(b, static_cast<uint32_t>(d.bits));
    // The six last header fields, 24 bytes after the 16 already written. All are 0 but the fifth,
    // the number of palette colours.
    for (int i = 0; i < 6; ++i) U32(b, i == 4 ? static_cast<uint32_t>(d.paleta.size()) : 0);
    for (uint32_t c : d.paleta) U32(b, c);
    // Rows are padded to a multiple of 4 bytes. A width of 3 at 1 bit gives (3 + 31) / 32 * 4 = 4
    // bytes, and a width of 2 at 24 bits gives (48 + 31) / 32 * 4 = 8.
    const size_t fila = (static_cast<size_t>(d.ancho) * d.bits + 31) / 32 * 4;
    for (int y = d.alto - 1; y >= 0; --y) {   // bottom-up
        std::vector<uint8_t> f(fila, 0);
        for (int x = 0; x < d.ancho; ++x) {
            const uint32_t v = d.pixeles[static_cast<size_t>(y) * d.ancho + x];
            if (d.bits < 24) {
                const size_t bit = static_cast<size_t>(x) * d.bits;
                // The leftmost pixel goes into the highest bits of its byte. At 4 bits, x = 0 is
                // shifted by 4 and x = 1 by 0, so the two share one byte.
                f[bit / 8] |= static_cast<uint8_t>(v << (8 - d.bits - bit % 8));
            } else {
                // Low byte first, which puts blue, green and red in that order, followed by alpha
                // at 32 bits.
                for (int k = 0; k < d.bits / 8; ++k) f[x * d.bits / 8 + k] = static_cast<uint8_t>(v >> (8 * k));
            }
        }
        b.insert(b.end(), f.begin(), f.end());
    }
    if (!d.mascara.empty()) {
        // The mask has one bit a pixel whatever the depth of the colours, with the same padding to
        // 4 bytes.
        const size_t filaM = (static_cast<size_t>(d.ancho) + 31) / 32 * 4;
        for (int y = d.alto - 1; y >= 0; --y) {
            std::vector<uint8_t> f(filaM, 0);
            for (int x = 0; x < d.ancho; ++x)
                if (d.mascara[static_cast<size_t>(y) * d.ancho + x]) f[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            b.insert(b.end(), f.begin(), f.end());
        }
    }
    return b;
}

// An icon (tipo 1) or cursor (tipo 2) file of these pictures.
std::vector<uint8_t> Fichero(const std::vector<Dibujo>& dibujos, int tipo = 1) {
    std::vector<uint8_t> b;
    U16(b, 0);
    U16(b, static_cast<uint32_t>(tipo));
    U16(b, static_cast<uint32_t>(dibujos.size()));
    std::vector<std::vector<uint8_t>> datos;
    // The first picture follows the 6-byte header and one 16-byte entry for each picture: at 22
    // with one picture, at 38 with two.
    size_t pos = 6 + 16 * dibujos.size();
    for (const Dibujo& d : dibujos) {
        datos.push_back(Bitmap(d));
        // The entry keeps each side in one byte, so a side of 256 would be stored as 0; the
        // pictures here go up to 48.
        b.push_back(static_cast<uint8_t>(d.ancho));
        b.push_back(static_cast<uint8_t>(d.alto));
        b.push_back(0);
        b.push_back(0);
        // The same two fields mean different things: colour planes and bits a pixel in an icon,
        // the hot spot in a cursor.
        U16(b, static_cast<uint32_t>(tipo == 2 ? d.focoX : 1));
        U16(b, static_cast<uint32_t>(tipo == 2 ? d.focoY : d.bits));
        U32(b, static_cast<uint32_t>(datos.back().size()));
        U32(b, static_cast<uint32_t>(pos));
        pos += datos.back().size();
    }
    // The data must follow in the order of the entries, because the offsets were added up in that
    // order.
    for (const auto& d : datos) b.insert(b.end(), d.begin(), d.end());
    return b;
}

// All four bytes are 0, so a masked pixel must lose its colour as well as its alpha.
constexpr uint32_t kTransparente = 0;

struct Caso {
    const char* nombre;
    Dibujo dibujo;
    std::vector<uint32_t> esperado;   // ARGB, top row first
};

TEST(Iconos, LosColoresYLaMascaraDanPixelesYTransparencia) {
    const std::vector<Caso> casos = {
        // 1 bit, 3 x 2 (rows padded to 4 bytes): a transparent pixel over
        // black, an inverted one (mask over white) drawn black.
        {"1 bit",
         {3, 2, 1, {0x000000, 0xFFFFFF}, {1, 0, 1, 0, 1, 1}, {0, 0, 1, 1, 0, 0}},
         {0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, kTransparente, 0xFFFFFFFFu, 0xFFFFFFFFu}},
        {"4 bits",
         {3, 2, 4, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {1, 2, 3, 3, 0, 1}, {0, 0, 0, 0, 1, 0}},
         {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF0000FFu, kTransparente, 0xFFFF0000u}},
        {"8 bits, index past the palette is black",
         {2, 2, 8, {0x000000, 0x405060, 0x102030}, {1, 2, 200, 0}, {0, 0, 0, 1}},
         {0xFF405060u, 0xFF102030u, 0xFF000000u, kTransparente}},
        {"24 bits", {2, 1, 24, {}, {0x000000, 0xABCDEF}, {1, 0}}, {kTransparente, 0xFFABCDEFu}},
        // 32 bits with alpha: the mask (all opaque here) does not count.
        {"32 bits with alpha",
         {2, 2, 32, {}, {0x80FF0000u, 0xFF00FF00u, 0x00000000u, 0x400000FFu}, {0, 0, 0, 0}},
         {0x80FF0000u, 0xFF00FF00u, 0x00000000u, 0x400000FFu}},
        {"32 bits with alpha, no mask",
         {2, 1, 32, {}, {0xFF112233u, 0x00445566u}, {}},
         {0xFF112233u, 0x00445566u}},
        // A 32-bit picture with no alpha at all is an old one: its mask rules.
        {"32 bits without alpha", {2, 1, 32, {}, {0x00000000u, 0x00445566u}, {1, 0}}, {kTransparente, 0xFF445566u}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The file holds this one picture, so the choice among sizes and depths plays no part
        // here.
        const Icono i = DecodificarIcono(Fichero({c.dibujo}));
        ASSERT_EQ(i.imagen.ancho, c.dibujo.ancho);
        ASSERT_EQ(i.imagen.alto, c.dibujo.alto);
        EXPECT_EQ(i.imagen.pixeles, c.esperado);
        EXPECT_EQ(i.focoX, c.dibujo.ancho / 2);   // an icon points with its centre
        EXPECT_EQ(i.focoY, c.dibujo.alto / 2);
    }
}

// A square of one colour with a mask that is opaque throughout. Up to 8 bits the colour becomes
// the single palette entry and the pixels are index 0; above that it goes into the pixels, and its
// alpha is kept only at 32 bits.
Dibujo Liso(int lado, int bits, uint32_t argb) {
    Dibujo d{lado, lado, bits, {}, {}, std::vector<int>(static_cast<size_t>(lado) * lado, 0)};
    if (bits <= 8) {
        d.paleta = {argb & 0xFFFFFF};
        d.pixeles.assign(static_cast<size_t>(lado) * lado, 0);
    } else {
        d.pixeles.assign(static_cast<size_t>(lado) * lado, bits == 32 ? argb : argb & 0xFFFFFF);
    }
    return d;
}

TEST(Iconos, EligeLaImagenMasCercanaA32ConMasColores) {
    // Two pictures are 32 x 32, a red one at 4 bits and a green one at 32. Size alone cannot tell
    // them apart, so the green pixel proves that depth decided.
    const std::vector<uint8_t> f = Fichero({Liso(16, 32, 0xFF0000FFu), Liso(32, 4, 0xFFFF0000u),
                                           Liso(32, 32, 0xFF00FF00u), Liso(48, 32, 0xFFFFFFFFu)});
    const Icono i = DecodificarIcono(f);
    ASSERT_EQ(i.imagen.ancho, 32);
    EXPECT_EQ(i.imagen.Pixel(5, 5), 0xFF00FF00u);
    // Without a 32 x 32 one, the nearer size wins over more colours.
    const Icono j = DecodificarIcono(Fichero({Liso(16, 32, 0xFF0000FFu), Liso(40, 1, 0xFFFF0000u)}));
    // 40 is 8 away from 32 and 16 is 16 away, so the picture with 1 bit wins.
    EXPECT_EQ(j.imagen.ancho, 40);
}

TEST(Iconos, UnCursorDaSuPuntoActivo) {
    Dibujo d = Liso(8, 1, 0xFFFFFFFFu);
    d.focoX = 2;
    d.focoY = 7;
    const Icono c = DecodificarIcono(Fichero({d}, 2));
    EXPECT_EQ(c.focoX, 2);
    EXPECT_EQ(c.focoY, 7);
    // The picture is 8 wide, so 300 must come back as 7, its last column.
    d.focoX = 300;   // outside the picture: kept on its edge
    EXPECT_EQ(DecodificarIcono(Fichero({d}, 2)).focoX, 7);
}

TEST(Iconos, LoQueNoEsUnIconoEsImagenNoValida) {
    // The sound file the bad ones are made from, 98 bytes long: 22 of header and entry, 40 of
    // picture header, 4 of palette, 16 of colour rows and 16 of mask.
    const std::vector<uint8_t> bueno = Fichero({Liso(4, 1, 0xFFFFFFFFu)});
    std::vector<std::vector<uint8_t>> malos;
    // The cuts fall in different parts: nothing at all, inside the file header, right after it,
    // inside the entry, inside the picture header, and one byte before the end.
    for (size_t n : {size_t{0}, size_t{3}, size_t{6}, size_t{20}, size_t{50}, bueno.size() - 1})
        malos.emplace_back(bueno.begin(), bueno.begin() + static_cast<std::ptrdiff_t>(n));   // cut short
    const std::string texto = "esto no es un icono";
    malos.emplace_back(texto.begin(), texto.end());
    std::vector<uint8_t> png = bueno;   // a compressed picture
    const uint8_t firma[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Byte 22 is where the data of the only picture starts.
    std::copy(firma, firma + 8, png.begin() + 22);
    malos.push_back(png);
    std::vector<uint8_t> sinImagenes = bueno;
    // The low byte of the picture count, which goes from 1 to 0.
    sinImagenes[4] = 0;
    malos.push_back(sinImagenes);
    std::vector<uint8_t> fueraDelFichero = bueno;   // an offset past the end
    // The offset field takes bytes 18 to 21. With both low bytes at FF it becomes 65535, far past
    // the 98 bytes there are.
    fueraDelFichero[18] = 0xFF;
    fueraDelFichero[19] = 0xFF;
    malos.push_back(fueraDelFichero);
    std::vector<uint8_t> dieciseisBits = bueno;
    // The bit count lies 14 bytes into the picture header; a depth of 16 must be refused.
    dieciseisBits[22 + 14] = 16;
    malos.push_back(dieciseisBits);
    std::vector<uint8_t> enorme = bueno;   // a huge width in the picture's header
    // The highest byte of the width, which turns 4 into 0x7F000004.
    enorme[22 + 7] = 0x7F;
    malos.push_back(enorme);

    for (size_t k = 0; k < malos.size(); ++k) {
        SCOPED_TRACE(k);
        try {
            DecodificarIcono(malos[k]);
            // Records the failure and lets the loop go on, so one accepted file does not hide the
            // others; SCOPED_TRACE gives its index.
            ADD_FAILURE() << "leído sin error";
        } catch (const ErrorBasic& e) {
            EXPECT_EQ(e.Numero(), kImagenNoValida);
        }
    }
}

TEST(Iconos, ElIconoDelProgramaSeLee) {
    const Icono i = CargarIcono(std::string(GRALO_DATA) + "/dxf.ico");   // found without regard to case
    EXPECT_EQ(i.imagen.ancho, 32);
    EXPECT_EQ(i.imagen.alto, 32);
    bool opaco = false, transparente = false;
    // The conditional picks one of the two variables and sets it. Alpha is the top byte, and a
    // value other than 0 counts as opaque here, even a partial one.
    for (uint32_t p : i.imagen.pixeles) (p >> 24 ? opaco : transparente) = true;
    EXPECT_TRUE(opaco);
    EXPECT_TRUE(transparente);
    try {
        CargarIcono(std::string(GRALO_DATA) + "/NOESTA.ICO");
        ADD_FAILURE() << "sin error";
    } catch (const ErrorBasic& e) {
        EXPECT_EQ(e.Numero(), errores::kFicheroNoEncontrado);
    }
}

class FormaConIcono : public Forma {
public:
    FormaConIcono() : Forma("FormaConIcono") {}
    CajaImagen Picture1{*this, "Picture1"};
};

// MouseIcon of forms and controls: headless, the picture is kept for the
// backend; a bad file is an error and keeps the icon it had.
TEST(IconoRaton, SeCargaAlPonerloYUnoMaloNoLoCambia) {
    const prueba::DirectorioPrueba temporal;
    const auto& dir = temporal.Camino();
    const std::string bueno = (dir / "BUENO.CUR").string(), malo = (dir / "MALO.ICO").string();
    {
        Dibujo d = Liso(16, 32, 0xFF00FF00u);
        d.focoX = 3;
        d.focoY = 4;
        const std::vector<uint8_t> b = Fichero({d}, 2);
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before it is loaded.
        std::ofstream(bueno, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                      static_cast<std::streamsize>(b.size()));
        // Three bytes, too few even for the 6-byte file header.
        std::ofstream(malo, std::ios::binary) << "ico";
    }
    FormaConIcono f;
    f.Cargar();
    f.Picture1.PonerIconoRaton(bueno);
    f.PonerIconoRaton(bueno);
    // Control and form keep an icon each, so both are checked, down to the hot spot read from the
    // cursor file.
    for (const Icono* i : {f.Picture1.IconoRaton(), f.IconoRaton()}) {
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->imagen.ancho, 16);
        EXPECT_EQ(i->imagen.Pixel(0, 0), 0xFF00FF00u);
        EXPECT_EQ(i->focoX, 3);
        EXPECT_EQ(i->focoY, 4);
    }
    // One file has bad content and the other does not exist. Both must throw and leave the icon
    // set before in place.
    for (const std::string& ruta : {malo, (dir / "NOESTA.ICO").string()}) {
        EXPECT_THROW(f.Picture1.PonerIconoRaton(ruta), ErrorBasic);
        EXPECT_THROW(f.PonerIconoRaton(ruta), ErrorBasic);
        ASSERT_NE(f.Picture1.IconoRaton(), nullptr);
        ASSERT_NE(f.IconoRaton(), nullptr);
    }
    // Unloading gives back the design state: no icon.
    f.Descargar();
    EXPECT_EQ(f.Picture1.IconoRaton(), nullptr);
    EXPECT_EQ(f.IconoRaton(), nullptr);
    f.Cargar();
    f.Picture1.PonerIconoRaton(bueno);
    f.Picture1.PonerIconoRaton("");
    EXPECT_EQ(f.Picture1.IconoRaton(), nullptr);
    f.Descargar();
}

}  // namespace
}  // namespace platform
