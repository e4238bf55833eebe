/*
 * Turns the bytes of an icon or cursor file into one picture with alpha and a hotspot. CargarIcono
 * finds and reads the file, DecodificarIcono walks its directory and picks one entry, and
 * DecodificarEntrada decodes that entry's bitmap. The entries are views into the file's bytes, so
 * the buffer must outlive the decoding. Data that breaks a rule ends in NoValida, which does not
 * come back.
 */
#include "platform/ico.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/lector_imagen.h"

namespace platform {

namespace {

// Larger pictures are taken as damaged headers (icons go up to 256).
constexpr int kLadoMaximo = 1024;

// Must not return: the code after each check relies on the bad case being gone.
[[noreturn]] void NoValida() { detalle::ImagenNoValida(); }

class Lector : public detalle::LectorImagen {
public:
    using LectorImagen::LectorImagen;
    // Looks at the first four bytes of the signature only. The length test comes first, so data
    // too short for it gives false instead of a read past the end.
    bool EsPng(size_t pos) const {
        static constexpr uint8_t kFirma[4] = {0x89, 'P', 'N', 'G'};
        const std::span<const uint8_t> b = Bytes();
        return pos + 4 <= b.size() && std::equal(kFirma, kFirma + 4, b.begin() + static_cast<std::ptrdiff_t>(pos));
    }
    std::span<const uint8_t> Trozo(size_t pos, size_t n) const {
        const std::span<const uint8_t> b = Bytes();
        // Written without pos + n, which could wrap round. With 100 bytes, pos 90 and n 20, the
        // second test compares 20 with the 10 left and refuses.
        if (pos > b.size() || n > b.size() - pos) NoValida();
        return b.subspan(pos, n);
    }
};

struct Entrada {
    int ancho, alto, bits;
    int focoX, focoY;          // the cursor's hotspot fields (planes and bits in an icon)
    std::span<const uint8_t> datos;
};

// Bytes in one stored row, padded to a multiple of four. At 1 bit, 32 pixels take 4 bytes and 33
// take 8.
size_t Fila(int ancho, int bits) { return (static_cast<size_t>(ancho) * static_cast<size_t>(bits) + 31) / 32 * 4; }

// One picture of the file: a bitmap header, the palette, the colour rows and
// the mask rows, bottom-up, at twice the picture's height.
Imagen DecodificarEntrada(std::span<const uint8_t> datos) {
    const Lector l(datos);
    // A PNG picture takes part in the choice of entry and is refused here, once chosen.
    if (l.EsPng(0)) NoValida();
    const uint32_t cabecera = l.U32(0);
    if (cabecera < 40 || cabecera > datos.size()) NoValida();
    const int32_t ancho = l.I32(4), altoDoble = l.I32(8);
    const int bits = l.U16(14);
    const uint32_t compresion = l.U32(16), usados = l.U32(32);
    // The stored height counts colour and mask rows together, so 2 is the least that leaves one
    // row. The upper limits also keep the size products below small.
    if (ancho <= 0 || ancho > kLadoMaximo || altoDoble < 2 || altoDoble > 2 * kLadoMaximo) NoValida();
    if (compresion != 0) NoValida();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) NoValida();
    const int alto = altoDoble / 2;

    size_t pos = cabecera;
    std::vector<uint32_t> paleta;
    if (bits <= 8) {
        const uint32_t maximo = 1u << bits;
        // A count of 0, or one too large for the depth, means the full palette: 16 colours at 4
        // bits. The entries are stored blue, green, red, and their fourth byte is ignored.
        const uint32_t n = (usados == 0 || usados > maximo) ? maximo : usados;
        for (uint32_t i = 0; i < n; ++i, pos += 4)
            paleta.push_back(0xFF000000u | (static_cast<uint32_t>(l.U8(pos + 2)) << 16) |
                             (static_cast<uint32_t>(l.U8(pos + 1)) << 8) | l.U8(pos));
    }

    const size_t filaColor = Fila(ancho, bits), filaMascara = Fila(ancho, 1);
    const std::span<const uint8_t> color = l.Trozo(pos, filaColor * static_cast<size_t>(alto));
    // Trozo has already checked this range, so pos stays within the data and the subtraction that
    // follows cannot wrap.
    pos += color.size();
    // A 32-bit picture may come without its mask: its alpha says it all.
    const bool conMascara = bits != 32 || l.Tamano() - pos >= filaMascara * static_cast<size_t>(alto);
    const std::span<const uint8_t> mascara =
        conMascara ? l.Trozo(pos, filaMascara * static_cast<size_t>(alto)) : std::span<const uint8_t>{};

    Imagen img(ancho, alto, 0);
    bool hayAlfa = false;
    for (int y = 0; y < alto; ++y) {
        // The last stored row is the top one: with 32 rows, y = 0 reads row 31.
        const uint8_t* f = color.data() + static_cast<size_t>(alto - 1 - y) * filaColor;
        for (int x = 0; x < ancho; ++x) {
            uint32_t argb;
            if (bits <= 8) {
                const int porByte = 8 / bits;
                // The leftmost pixel sits in the high bits. At 4 bits, x = 0 shifts by 4 and x = 1
                // by 0.
                const int desplazamiento = 8 - bits * (x % porByte + 1);
                const uint32_t indice = (f[x / porByte] >> desplazamiento) & ((1u << bits) - 1);
                // An index beyond a short palette becomes opaque black.
                argb = indice < paleta.size() ? paleta[indice] : 0xFF000000u;
            } else if (bits == 24) {
                const uint8_t* p = f + static_cast<size_t>(x) * 3;
                argb = 0xFF000000u | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
            } else {
                const uint8_t* p = f + static_cast<size_t>(x) * 4;
                argb = (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[2]) << 16) |
                       (static_cast<uint32_t>(p[1]) << 8) | p[0];
                hayAlfa = hayAlfa || p[3] != 0;
            }
            img.PonerPixel(x, y, argb);
        }
    }
    // A 32-bit picture whose alpha is 0 throughout counts as having none and goes on to the mask,
    // or to full opacity if the mask is absent.
    if (bits == 32 && hayAlfa) return img;
    for (int y = 0; y < alto; ++y) {
        const uint8_t* m = conMascara ? mascara.data() + static_cast<size_t>(alto - 1 - y) * filaMascara : nullptr;
        for (int x = 0; x < ancho; ++x) {
            const bool pantalla = m && ((m[x / 8] >> (7 - x % 8)) & 1);
            const uint32_t rgb = img.Pixel(x, y) & 0x00FFFFFFu;
            // The mask decides the alpha here, so whatever alpha was stored is dropped. Under a
            // set mask bit, black becomes 0 (transparent) and white becomes 0xFF000000.
            if (!pantalla) img.PonerPixel(x, y, 0xFF000000u | rgb);
            else img.PonerPixel(x, y, rgb == 0 ? 0u : 0xFF000000u);
        }
    }
    return img;
}

}  // namespace

Icono DecodificarIcono(std::span<const uint8_t> bytes) {
    const Lector l(bytes);
    const uint16_t reservado = l.U16(0), tipo = l.U16(2), cuenta = l.U16(4);
    if (reservado != 0 || (tipo != 1 && tipo != 2) || cuenta == 0) NoValida();
    const bool cursor = tipo == 2;

    std::vector<Entrada> entradas;
    for (size_t i = 0; i < cuenta; ++i) {
        // Six bytes of file header, then 16 per entry: entry 2 starts at byte 38.
        const size_t e = 6 + 16 * i;
        Entrada en{};
        // One byte cannot hold 256, so 0 stands for it.
        en.ancho = l.U8(e) == 0 ? 256 : l.U8(e);
        en.alto = l.U8(e + 1) == 0 ? 256 : l.U8(e + 1);
        en.focoX = l.U16(e + 4);
        en.focoY = l.U16(e + 6);
        // A range outside the file fails the whole file, even if this entry would not have been
        // chosen.
        en.datos = l.Trozo(l.U32(e + 12), l.U32(e + 8));
        // The picture's own header tells its colours (the entry's fields are
        // often left at 0); a PNG picture ranks as full colour.
        const Lector d(en.datos);
        en.bits = d.EsPng(0) ? 32 : (en.datos.size() >= 16 ? d.U16(14) : 0);
        entradas.push_back(en);
    }
    // Sizes 16 x 16 and 48 x 48 both lie at distance 32, so between them the bit depth decides. On
    // a full tie min_element keeps the first entry. The list is never empty, because a count of 0
    // was refused above.
    const auto distancia = [](const Entrada& en) { return std::abs(en.ancho - 32) + std::abs(en.alto - 32); };
    const Entrada& elegida = *std::min_element(entradas.begin(), entradas.end(), [&](const Entrada& a, const Entrada& b) {
        if (distancia(a) != distancia(b)) return distancia(a) < distancia(b);
        return a.bits > b.bits;
    });

    Icono icono;
    icono.imagen = DecodificarEntrada(elegida.datos);
    const int ancho = icono.imagen.ancho, alto = icono.imagen.alto;
    if (cursor) {
        // Clamped to the decoded picture's size, which may differ from the one in the directory.
        icono.focoX = std::clamp(elegida.focoX, 0, ancho - 1);
        icono.focoY = std::clamp(elegida.focoY, 0, alto - 1);
    } else {
        icono.focoX = ancho / 2;
        icono.focoY = alto / 2;
    }
    return icono;
}

Icono CargarIcono(const std::string& ruta) {
    const std::string real = BuscarSinMayusculas(ruta);
    // A file that is not found and one that cannot be opened give the same error, with the path as
    // the caller wrote it.
    if (real.empty()) Lanzar(errores::kFicheroNoEncontrado, ruta);
    std::ifstream f(real, std::ios::binary);
    if (!f) Lanzar(errores::kFicheroNoEncontrado, ruta);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return DecodificarIcono(bytes);
}

}  // namespace platform
