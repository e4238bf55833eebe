/*
 * Turns bitmap bytes into Imagen pixels and back. DecodificarBmp checks the header, gathers the
 * channel masks or the palette and confirms that enough data follows before it allocates the
 * picture, which it then fills from run-length codes or row by row. CodificarBmp lays out a
 * 54-byte header and bottom-up 24-bit rows. CargarBmp and GrabarBmp put the disk access around
 * these two.
 */
#include "platform/bmp.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/lector_imagen.h"

namespace platform {

// The pixel count uses the members, not the parameters: ancho and alto are declared before
// pixeles, so they are already clamped and a negative size gives an empty picture.
Imagen::Imagen(int anchoImagen, int altoImagen, uint32_t argb)
    : ancho(std::max(0, anchoImagen)),
      alto(std::max(0, altoImagen)),
      pixeles(static_cast<size_t>(ancho) * static_cast<size_t>(alto), argb) {}

namespace {

// Pictures larger than this are taken as damaged headers.
constexpr int64_t kMaxPixeles = int64_t{1} << 27;

constexpr uint32_t kSinCompresion = 0, kRle8 = 1, kRle4 = 2, kMascaras = 3, kMascarasAlfa = 6;

[[noreturn]] void NoValida() { detalle::ImagenNoValida(); }

using Lector = detalle::LectorImagen;

// A colour channel held under a bit mask, brought to 8 bits.
struct Canal {
    uint32_t mascara = 0;
    int desplazamiento = 0;
    int bits = 0;

    // Finds the lowest set bit and the length of the run of ones above it: 0x03E0 gives
    // desplazamiento 5 and bits 5. A zero mask must return early, since the search for a set bit
    // would not end.
    explicit Canal(uint32_t m = 0) : mascara(m) {
        if (!m) return;
        while (!((m >> desplazamiento) & 1u)) ++desplazamiento;
        while (desplazamiento + bits < 32 && ((m >> (desplazamiento + bits)) & 1u)) ++bits;
    }
    // Wide channels drop their low bits; narrow ones are scaled with rounding so that full
    // intensity reaches 255. With 5 bits, 16 becomes (16 * 255 + 15) / 31 = 132 and 31 becomes
    // 255. An absent channel reads as 0.
    uint32_t Valor(uint32_t pixel) const {
        if (!mascara) return 0;
        const uint32_t v = (pixel & mascara) >> desplazamiento;
        if (bits >= 8) return v >> (bits - 8);
        const uint32_t max = (1u << bits) - 1;
        return (v * 255 + max / 2) / max;
    }
};

uint32_t Argb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

}  // namespace

Imagen DecodificarBmp(std::span<const uint8_t> bytes) {
    const Lector l(bytes);
    // 26 bytes are the 14 of the file header plus the 12 of the shortest picture header.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') NoValida();
    const uint32_t inicioDatos = l.U32(10);
    const uint32_t cabecera = l.U32(14);
    const bool antigua = cabecera == 12;
    if (!antigua && cabecera < 40) NoValida();

    int64_t ancho = 0, alto = 0;
    int bits = 0;
    uint32_t compresion = kSinCompresion, colores = 0;
    if (antigua) {
        ancho = l.U16(18);
        alto = l.U16(20);
        bits = l.U16(24);
    } else {
        ancho = l.I32(18);
        alto = l.I32(22);
        bits = l.U16(28);
        compresion = l.U32(30);
        colores = l.U32(46);
    }
    // A negative height marks rows stored from the top down. The sign is kept here before it is
    // removed, and 64 bits hold the negated value even for the lowest 32-bit height.
    const bool deArribaAbajo = alto < 0;
    alto = alto < 0 ? -alto : alto;
    if (ancho <= 0 || alto <= 0 || ancho * alto > kMaxPixeles) NoValida();

    const bool conPaleta = bits == 1 || bits == 4 || bits == 8;
    if (!conPaleta && bits != 16 && bits != 24 && bits != 32) NoValida();
    const bool rle = compresion == kRle8 || compresion == kRle4;
    if (compresion == kRle8 && bits != 8) NoValida();
    if (compresion == kRle4 && bits != 4) NoValida();
    if ((compresion == kMascaras || compresion == kMascarasAlfa) && bits != 16 && bits != 32) NoValida();
    if (compresion != kSinCompresion && !rle && compresion != kMascaras && compresion != kMascarasAlfa) NoValida();
    if (rle && deArribaAbajo) NoValida();

    // Bit masks: in the header from its version 2, else right after it.
    Canal rojo, verde, azul;
    size_t finCabecera = 14 + cabecera;
    if (compresion == kMascaras || compresion == kMascarasAlfa) {
        // The red mask is at byte 54 in both layouts, as 14 + 40 bytes come before it; green and
        // blue follow at 4-byte steps.
        size_t pos = 54;
        if (cabecera == 40) {
            finCabecera += compresion == kMascarasAlfa ? 16 : 12;
            pos = 54;
        }
        rojo = Canal(l.U32(pos));
        verde = Canal(l.U32(pos + 4));
        azul = Canal(l.U32(pos + 8));
    } else if (bits == 16) {
        // Without masks a 16-bit pixel holds five bits per channel, red highest, and its top bit
        // is ignored.
        rojo = Canal(0x7C00), verde = Canal(0x03E0), azul = Canal(0x001F);
    }

    std::vector<uint32_t> paleta;
    if (conPaleta) {
        const uint32_t maximo = 1u << bits;
        const size_t tamEntrada = antigua ? 3 : 4;
        // The palette lies between the header and the pixels; writers differ
        // on how full they make it.
        size_t n = colores == 0 || colores > maximo ? maximo : colores;
        // The gap before the pixels limits the entries: with finCabecera 54 and pixels at 118,
        // (118 - 54) / 4 leaves 16 even if the header claims 256.
        if (inicioDatos > finCabecera) n = std::min(n, (inicioDatos - finCabecera) / tamEntrada);
        if (finCabecera + n * tamEntrada > bytes.size()) NoValida();
        // Sized for every index the bit depth can express, so pixel lookups need no range check;
        // entries the file lacks stay opaque black.
        paleta.resize(maximo, 0xFF000000u);
        for (size_t i = 0; i < n; ++i) {
            const size_t p = finCabecera + i * tamEntrada;
            paleta[i] = Argb(bytes[p + 2], bytes[p + 1], bytes[p]);
        }
    }

    // The file must hold what the header claims before the picture is
    // allocated: uncompressed rows in full; run-length data that could fill
    // the picture, at most 255 pixels from each two bytes.
    if (inicioDatos >= bytes.size()) NoValida();
    // Cannot wrap below zero, because a start at or past the end was refused just above.
    const size_t bytesDatos = bytes.size() - inicioDatos;
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 words, so 16 bytes.
    const size_t paso = ((static_cast<size_t>(ancho) * static_cast<size_t>(bits) + 31) / 32) * 4;
    if (rle) {
        if (ancho * alto > static_cast<int64_t>(bytesDatos / 2) * 255) NoValida();
    } else if (paso * static_cast<size_t>(alto) > bytesDatos) {
        NoValida();
    }
    Imagen img(static_cast<int>(ancho), static_cast<int>(alto));
    const int w = img.ancho, h = img.alto;
    // Row r of the file is row y of the picture.
    auto filaDe = [&](int64_t r) { return static_cast<int>(deArribaAbajo ? r : h - 1 - r); };

    if (rle) {
        // Run-length coded: counted runs of one index and escapes (end of
        // line, end of picture, a jump, a literal run padded to a word).
        std::fill(img.pixeles.begin(), img.pixeles.end(), paleta[0]);
        size_t p = inicioDatos;
        int x = 0, r = 0;
        // Pixels outside the picture are dropped but still advance x, so an overlong run does no
        // harm. The palette size is a power of two, which lets the mask keep the index in range.
        auto poner = [&](uint32_t indice) {
            if (x < w && r < h) img.PonerPixel(x, filaDe(r), paleta[indice & (paleta.size() - 1)]);
            ++x;
        };
        const bool cuatro = compresion == kRle4;
        for (;;) {
            // Each code takes two bytes, so data that runs out before the end mark or the last row
            // is an error, not a partial picture.
            if (p + 1 >= bytes.size()) NoValida();
            const uint8_t n = bytes[p], v = bytes[p + 1];
            p += 2;
            if (n > 0) {
                // With 4 bits the byte holds two indices that alternate, high half first: count 5
                // with 0x12 draws 1, 2, 1, 2, 1.
                for (int k = 0; k < n; ++k) poner(cuatro ? (k % 2 == 0 ? v >> 4 : v & 0x0F) : v);
                continue;
            }
            if (v == 0) {
                x = 0, ++r;
            } else if (v == 1) {
                break;
            } else if (v == 2) {
                if (p + 1 >= bytes.size()) NoValida();
                // The jump only moves forward, right and on to later file rows; the pixels it
                // skips keep colour 0 from the fill.
                x += bytes[p], r += bytes[p + 1];
                p += 2;
            } else {
                // Here v counts pixels, not bytes: 5 pixels of 4 bits take 3 bytes, and the step
                // below rounds that up to 4.
                const size_t largo = cuatro ? (v + 1u) / 2 : v;
                if (p + largo > bytes.size()) NoValida();
                for (int k = 0; k < v; ++k)
                    poner(cuatro ? (k % 2 == 0 ? bytes[p + k / 2] >> 4 : bytes[p + k / 2] & 0x0F) : bytes[p + k]);
                p += (largo + 1) & ~size_t{1};
            }
            // Once the last row is finished the picture is complete, even if no end mark follows.
            if (r >= h) break;
        }
        return img;
    }

    for (int r = 0; r < h; ++r) {
        const uint8_t* fila = bytes.data() + inicioDatos + paso * static_cast<size_t>(r);
        const int y = filaDe(r);
        for (int x = 0; x < w; ++x) {
            uint32_t argb = 0;
            switch (bits) {
                // The leftmost pixel is in the highest bit: x = 10 reads byte 1 shifted right by
                // 5.
                case 1: argb = paleta[(fila[x / 8] >> (7 - x % 8)) & 1u]; break;
                case 4: argb = paleta[(fila[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0Fu]; break;
                case 8: argb = paleta[fila[x]]; break;
                case 16: {
                    const uint32_t v = fila[2 * x] | (fila[2 * x + 1] << 8);
                    argb = Argb(rojo.Valor(v), verde.Valor(v), azul.Valor(v));
                    break;
                }
                case 24: argb = Argb(fila[3 * x + 2], fila[3 * x + 1], fila[3 * x]); break;
                case 32: {
                    const uint8_t* q = fila + 4 * x;
                    // A plain 32-bit pixel is blue, green, red and a fourth byte that is ignored;
                    // the result is opaque.
                    if (compresion == kSinCompresion) {
                        argb = Argb(q[2], q[1], q[0]);
                    } else {
                        const uint32_t v = q[0] | (q[1] << 8) | (q[2] << 16) | (static_cast<uint32_t>(q[3]) << 24);
                        argb = Argb(rojo.Valor(v), verde.Valor(v), azul.Valor(v));
                    }
                    break;
                }
            }
            img.PonerPixel(x, y, argb);
        }
    }
    return img;
}

std::vector<uint8_t> CodificarBmp(const Imagen& imagen) {
    if (imagen.Vacia()) Lanzar(kImagenNoValida, "SavePicture");
    const size_t w = static_cast<size_t>(imagen.ancho), h = static_cast<size_t>(imagen.alto);
    // Three bytes a pixel, rounded up to a multiple of four: width 5 gives 15, stored as 16.
    const size_t paso = (w * 3 + 3) & ~size_t{3};
    const size_t datos = paso * h;
    // Starting from zeros fills the row padding and the header fields not set below.
    std::vector<uint8_t> b(54 + datos, 0);
    // Low byte first, as the format requires whatever the machine's own byte order; u32 is built
    // from two of these.
    auto u16 = [&b](size_t pos, uint32_t v) {
        b[pos] = static_cast<uint8_t>(v);
        b[pos + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto u32 = [&](size_t pos, uint32_t v) {
        u16(pos, v & 0xFFFFu);
        u16(pos + 2, v >> 16);
    };
    b[0] = 'B', b[1] = 'M';
    u32(2, static_cast<uint32_t>(b.size()));
    u32(10, 54);
    u32(14, 40);
    u32(18, static_cast<uint32_t>(w));
    u32(22, static_cast<uint32_t>(h));
    u16(26, 1);
    u16(28, 24);
    u32(34, static_cast<uint32_t>(datos));
    u32(38, 3780);  // 96 dots per inch
    u32(42, 3780);
    for (size_t r = 0; r < h; ++r) {
        uint8_t* fila = b.data() + 54 + paso * r;
        // The positive height in the header promises bottom-up rows, so the first one stored is
        // the picture's last.
        const int y = static_cast<int>(h - 1 - r);
        for (size_t x = 0; x < w; ++x) {
            const uint32_t p = imagen.Pixel(static_cast<int>(x), y);
            fila[3 * x] = static_cast<uint8_t>(p);
            fila[3 * x + 1] = static_cast<uint8_t>(p >> 8);
            fila[3 * x + 2] = static_cast<uint8_t>(p >> 16);
        }
    }
    return b;
}

Imagen CargarBmp(const std::string& ruta) {
    const std::string real = BuscarSinMayusculas(ruta);
    // Errors name the path as the caller gave it, not the one found on disk.
    if (real.empty()) Lanzar(errores::kFicheroNoEncontrado, ruta);
    std::ifstream f(real, std::ios::binary);
    if (!f) Lanzar(errores::kFicheroNoEncontrado, ruta);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return DecodificarBmp(bytes);
}

void GrabarBmp(const std::string& ruta, const Imagen& imagen) {
    // Encoding comes first, so an empty picture fails before anything on disk is touched.
    const std::vector<uint8_t> bytes = CodificarBmp(imagen);
    const std::string destino = RutaExistenteO(ruta);
    const std::string directorio = DirectorioDe(destino);
    if (!directorio.empty() && directorio != "/" && !ExisteDirectorio(directorio))
        Lanzar(errores::kRutaNoEncontrada, ruta);
    const std::string temporal = RutaTemporalJunto(destino);
    {
        std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
        if (!f) Lanzar(errores::kPermisoDenegado, ruta);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk shows up in the test below and the partial
        // temporary is removed before it could replace the target.
        f.close();
        if (!f) {
            std::remove(temporal.c_str());
            Lanzar(errores::kErrorEntradaSalida, ruta);
        }
    }
    RenombrarFichero(temporal, destino);
}

}  // namespace platform
