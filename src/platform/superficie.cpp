#include "platform/superficie.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/error.h"

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDosPi = 2 * kPi;

// ===========================================================================
// The built-in text engine: a 5 x 7 bitmap font scaled by whole pixels.

// Rows of the glyphs of characters 32..126; bit 4 is the leftmost column.
constexpr uint8_t kGlifos[95][7] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // ' '
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04},  // !
    {0x0A, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00},  // "
    {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A},  // #
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04},  // $
    {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03},  // %
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D},  // &
    {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00},  // '
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02},  // (
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},  // )
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00},  // *
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},  // +
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08},  // ,
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},  // -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C},  // .
    {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00},  // /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00},  // :
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08},  // ;
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02},  // <
    {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00},  // =
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08},  // >
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},  // ?
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E},  // @
    {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
    {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E},  // [
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00},  // backslash
    {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E},  // ]
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00},  // ^
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F},  // _
    {0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00},  // `
    {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F},  // a
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E},  // b
    {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E},  // c
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F},  // d
    {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E},  // e
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08},  // f
    {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E},  // g
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11},  // h
    {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E},  // i
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C},  // j
    {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12},  // k
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // l
    {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11},  // m
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11},  // n
    {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E},  // o
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10},  // p
    {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01},  // q
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10},  // r
    {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E},  // s
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06},  // t
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D},  // u
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04},  // v
    {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A},  // w
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11},  // x
    {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E},  // y
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F},  // z
    {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02},  // {
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // |
    {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08},  // }
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00},  // ~
};

// Glyphs of their own beyond ASCII.
struct GlifoExtra {
    char32_t codigo;
    uint8_t filas[7];
};
constexpr GlifoExtra kGlifosExtra[] = {
    {0x00A1, {0x04, 0x00, 0x04, 0x04, 0x04, 0x04, 0x04}},  // ¡
    {0x00AA, {0x0E, 0x01, 0x0F, 0x11, 0x0F, 0x00, 0x1F}},  // ª
    {0x00B0, {0x06, 0x09, 0x09, 0x06, 0x00, 0x00, 0x00}},  // °
    {0x00BA, {0x0E, 0x11, 0x11, 0x0E, 0x00, 0x1F, 0x00}},  // º
    {0x00BF, {0x04, 0x00, 0x04, 0x08, 0x10, 0x11, 0x0E}},  // ¿
    {0x00C7, {0x0E, 0x11, 0x10, 0x10, 0x11, 0x0E, 0x04}},  // Ç
    {0x00E7, {0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E, 0x04}},  // ç
    {0x00B7, {0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00}},  // ·
    {0x20AC, {0x07, 0x08, 0x1E, 0x08, 0x1E, 0x08, 0x07}},  // €
};

// Accented letters: a base letter and a mark of two rows drawn above it.
enum Marca : uint8_t { kAgudo, kGrave, kCircunflejo, kDieresis, kTilde };
constexpr uint8_t kMarcas[5][2] = {
    {0x02, 0x04}, {0x08, 0x04}, {0x04, 0x0A}, {0x00, 0x0A}, {0x0D, 0x16},
};
struct Acentuada {
    char32_t codigo;
    char base;
    Marca marca;
};
constexpr Acentuada kAcentuadas[] = {
    {0x00C0, 'A', kGrave}, {0x00C1, 'A', kAgudo}, {0x00C2, 'A', kCircunflejo},
    {0x00C4, 'A', kDieresis}, {0x00C8, 'E', kGrave}, {0x00C9, 'E', kAgudo},
    {0x00CA, 'E', kCircunflejo}, {0x00CB, 'E', kDieresis}, {0x00CC, 'I', kGrave},
    {0x00CD, 'I', kAgudo}, {0x00CE, 'I', kCircunflejo}, {0x00CF, 'I', kDieresis},
    {0x00D1, 'N', kTilde}, {0x00D2, 'O', kGrave}, {0x00D3, 'O', kAgudo},
    {0x00D4, 'O', kCircunflejo}, {0x00D6, 'O', kDieresis}, {0x00D9, 'U', kGrave},
    {0x00DA, 'U', kAgudo}, {0x00DB, 'U', kCircunflejo}, {0x00DC, 'U', kDieresis},
    {0x00E0, 'a', kGrave}, {0x00E1, 'a', kAgudo}, {0x00E2, 'a', kCircunflejo},
    {0x00E4, 'a', kDieresis}, {0x00E8, 'e', kGrave}, {0x00E9, 'e', kAgudo},
    {0x00EA, 'e', kCircunflejo}, {0x00EB, 'e', kDieresis}, {0x00EC, 'i', kGrave},
    {0x00ED, 'i', kAgudo}, {0x00EE, 'i', kCircunflejo}, {0x00EF, 'i', kDieresis},
    {0x00F1, 'n', kTilde}, {0x00F2, 'o', kGrave}, {0x00F3, 'o', kAgudo},
    {0x00F4, 'o', kCircunflejo}, {0x00F6, 'o', kDieresis}, {0x00F9, 'u', kGrave},
    {0x00FA, 'u', kAgudo}, {0x00FB, 'u', kCircunflejo}, {0x00FC, 'u', kDieresis},
};

// A glyph of nine rows: two for a mark, then the seven of the letter.
using Glifo = std::array<uint8_t, 9>;

Glifo GlifoDe(char32_t c) {
    Glifo g{};
    auto copiar = [&g](const uint8_t* filas) {
        for (int i = 0; i < 7; ++i) g[static_cast<size_t>(i) + 2] = filas[i];
    };
    if (c >= 32 && c <= 126) {
        copiar(kGlifos[c - 32]);
        return g;
    }
    for (const auto& e : kGlifosExtra) {
        if (e.codigo == c) {
            copiar(e.filas);
            return g;
        }
    }
    for (const auto& a : kAcentuadas) {
        if (a.codigo != c) continue;
        copiar(kGlifos[a.base - 32]);
        if (a.base == 'i') g[2] = 0;  // the dot gives way to the mark
        size_t arriba = 2;
        while (arriba < 9 && g[arriba] == 0) ++arriba;
        g[arriba - 2] = kMarcas[a.marca][0];
        g[arriba - 1] = kMarcas[a.marca][1];
        return g;
    }
    if (c == '\t') return g;
    copiar(kGlifos['?' - 32]);
    return g;
}

// UTF-8 to code points; a byte that does not start a valid sequence is taken
// as a Latin-1 character. Each code point goes to `f` in order.
template <class F>
void RecorrerCodigos(std::string_view texto, F&& f) {
    size_t i = 0;
    while (i < texto.size()) {
        const auto b = static_cast<unsigned char>(texto[i]);
        const size_t n = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
        if (n > 0 && i + n < texto.size()) {
            char32_t c = b & (0x3F >> n);
            bool valido = true;
            for (size_t k = 1; k <= n && valido; ++k) {
                const auto s = static_cast<unsigned char>(texto[i + k]);
                valido = (s & 0xC0) == 0x80;
                c = (c << 6) | (s & 0x3F);
            }
            if (valido) {
                f(c);
                i += n + 1;
                continue;
            }
        }
        f(static_cast<char32_t>(b));
        ++i;
    }
}

void CodigosDe(std::string_view texto, std::u32string& r) {
    r.clear();
    r.reserve(texto.size());
    RecorrerCodigos(texto, [&r](char32_t c) { r.push_back(c); });
}

// Every label is scanned for line ends and for its kind of characters: eight
// bytes at a time. For a word w, whether some byte is zero, or below n
// (n <= 128, for words without a byte from 0x80 up).
constexpr uint64_t kUnos = 0x0101010101010101ull, kAltos = 0x8080808080808080ull;
uint64_t Palabra(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
bool HayCero(uint64_t w) { return ((w - kUnos) & ~w & kAltos) != 0; }
bool HayMenor(uint64_t w, uint8_t n) { return ((w - kUnos * n) & ~w & kAltos) != 0; }

// Whether every byte is a printable ASCII character: such a text is its own
// code points, one glyph a byte.
bool AsciiImprimible(std::string_view texto) {
    size_t i = 0;
    for (; i + 8 <= texto.size(); i += 8) {
        const uint64_t w = Palabra(texto.data() + i);
        if ((w & kAltos) || HayMenor(w, 32) || HayCero(w ^ (kUnos * 127))) return false;
    }
    for (; i < texto.size(); ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        if (b < 32 || b > 126) return false;
    }
    return true;
}

bool Ascii(std::string_view texto) {
    size_t i = 0;
    for (; i + 8 <= texto.size(); i += 8)
        if (Palabra(texto.data() + i) & kAltos) return false;
    for (; i < texto.size(); ++i)
        if (static_cast<unsigned char>(texto[i]) >= 0x80) return false;
    return true;
}

size_t NumCodigos(std::string_view texto) {
    if (Ascii(texto)) return texto.size();
    size_t n = 0;
    RecorrerCodigos(texto, [&n](char32_t) { ++n; });
    return n;
}

// The first line end (CR or LF) from `desde`, or npos.
size_t FinDeLinea(std::string_view texto, size_t desde) {
    size_t i = desde;
    for (; i + 8 <= texto.size(); i += 8) {
        const uint64_t w = Palabra(texto.data() + i);
        if (HayCero(w ^ (kUnos * '\n')) || HayCero(w ^ (kUnos * '\r'))) break;
    }
    for (; i < texto.size(); ++i)
        if (texto[i] == '\r' || texto[i] == '\n') return i;
    return std::string_view::npos;
}

// The runs of set bits of every five-column glyph row, first and last column
// of each: a row is drawn as at most three runs.
struct Tramos {
    int8_t n = 0;
    int8_t desde[3] = {};
    int8_t hasta[3] = {};
};
constexpr std::array<Tramos, 32> TablaTramos() {
    std::array<Tramos, 32> t{};
    for (unsigned bits = 0; bits < 32; ++bits) {
        int col = 0;
        while (col < 5) {
            if (!(bits & (0x10u >> col))) {
                ++col;
                continue;
            }
            int fin = col;
            while (fin + 1 < 5 && (bits & (0x10u >> (fin + 1)))) ++fin;
            Tramos& e = t[bits];
            e.desde[e.n] = static_cast<int8_t>(col);
            e.hasta[e.n] = static_cast<int8_t>(fin);
            ++e.n;
            col = fin + 1;
        }
    }
    return t;
}
constexpr std::array<Tramos, 32> kTramosFila = TablaTramos();

class TextoIntegrado final : public RasterizadorTexto {
public:
    struct Metrica {
        int escala;   // pixels per font pixel
        int avance;   // per character
        int alto;     // of the line
        int arriba;   // first pixel row of a glyph's nine rows
    };

    static Metrica CalcularMetrica(const Fuente& f) {
        const double em = std::max(1.0, static_cast<double>(f.tamano) * 96.0 / 72.0);
        Metrica m{};
        m.escala = std::max(1, static_cast<int>(std::lround(em / 11.0)));
        m.avance = std::max(6 * m.escala, static_cast<int>(std::lround(em * 0.55)));
        if (f.negrita) m.avance += m.escala;
        m.alto = std::max(10 * m.escala, static_cast<int>(std::lround(em * 1.15)));
        m.arriba = (m.alto - 10 * m.escala) / 2;
        return m;
    }

    // A drawing keeps to one font for many labels: the last one's figures
    // serve again.
    static Metrica MetricaDe(const Fuente& f) {
        thread_local float tamano = -1;
        thread_local bool negrita = false;
        thread_local Metrica m{};
        if (f.tamano != tamano || f.negrita != negrita) {
            m = CalcularMetrica(f);
            tamano = f.tamano, negrita = f.negrita;
        }
        return m;
    }

    void Medir(const Fuente& fuente, std::string_view texto, int& ancho, int& alto) override {
        const Metrica m = MetricaDe(fuente);
        ancho = static_cast<int>(NumCodigos(texto)) * m.avance;
        alto = m.alto;
    }

    void Dibujar(uint32_t* pixeles, int ancho, int alto, int x, int y, const Fuente& fuente,
                 std::string_view texto, uint32_t argb) override {
        if (!pixeles || ancho <= 0 || alto <= 0 || texto.empty()) return;
        const Metrica m = MetricaDe(fuente);
        const double a = static_cast<double>(fuente.angulo) * kPi / 180.0;
        const bool girado = std::fabs(a) > 1e-9;
        const int k = m.escala;
        const int ancho_punto = fuente.negrita ? 2 * k : k;
        const int abajo = m.arriba + 10 * k;
        // The unturned extent of every pixel a glyph may set (its dots with
        // the bold width and the slant), and that of a string of n.
        const int anchoGlifo = 4 * k + ancho_punto + (fuente.cursiva ? 8 * k / 3 : 0);
        auto derechaDe = [&](int n) { return std::max(n * m.avance, (n - 1) * m.avance + anchoGlifo); };

        // A text has no more characters than bytes: one off the raster on
        // that count needs no decoding.
        if (!girado && (x >= ancho || y + abajo <= 0 || y >= alto || x + derechaDe(static_cast<int>(texto.size())) <= 0))
            return;

        // The code points: printable ASCII is its own; anything else goes
        // into one buffer kept between calls, so a label costs no allocation.
        thread_local std::u32string codigos;
        const bool ascii = AsciiImprimible(texto);
        if (!ascii) CodigosDe(texto, codigos);
        const int n = ascii ? static_cast<int>(texto.size()) : static_cast<int>(codigos.size());
        auto codigo = [&](int i) -> char32_t {
            return ascii ? static_cast<unsigned char>(texto[static_cast<size_t>(i)]) : codigos[static_cast<size_t>(i)];
        };
        const int largo = n * m.avance;
        const int derecha = derechaDe(n);

        if (!girado) {
            if (x + derecha <= 0) return;
            // Each run clipped to the raster.
            auto recortado = [&](int dx0, int dx1, int dy0, int dy1) {
                const int px0 = std::max(0, x + dx0), px1 = std::min(ancho, x + dx1);
                const int py0 = std::max(0, y + dy0), py1 = std::min(alto, y + dy1);
                if (px0 >= px1) return;
                for (int py = py0; py < py1; ++py) {
                    uint32_t* p = pixeles + static_cast<size_t>(py) * static_cast<size_t>(ancho);
                    std::fill(p + px0, p + px1, argb);
                }
            };
            // A glyph of the ready set wholly within the raster's columns
            // stores its pixels of the rows on the raster; any other glyph
            // goes run by run.
            const GlifosListos* listos = Listos(m, fuente, ancho);
            const uint64_t dosPixeles = static_cast<uint64_t>(argb) << 32 | argb;
            const int fila0 = std::max(0, -y), fila1 = std::min(abajo, alto - y);
            // A printable ASCII string of the ready set whose glyphs all lie
            // within the raster's columns (most labels): each glyph stores
            // its pixels without the tests of one that may not.
            if (listos && ascii && x >= 0 && x + (n - 1) * m.avance + anchoGlifo <= ancho) {
                const uint32_t* inicioPares = listos->inicioPares.data();
                const uint32_t* inicioSueltos = listos->inicioSueltos.data();
                const int32_t* pares = listos->pares.data();
                const int32_t* sueltos = listos->sueltos.data();
                // The glyph box's top-left, which may lie above the raster.
                ptrdiff_t origen = static_cast<ptrdiff_t>(y) * ancho + x;
                for (int i = 0; i < n; ++i, origen += m.avance) {
                    const size_t primera =
                        static_cast<size_t>(static_cast<unsigned char>(texto[static_cast<size_t>(i)]) - 32) *
                        static_cast<size_t>(abajo);
                    const uint32_t* filas = inicioPares + primera;
                    for (uint32_t j = filas[fila0], fin = filas[fila1]; j < fin; ++j)
                        std::memcpy(pixeles + (origen + pares[j]), &dosPixeles, sizeof dosPixeles);
                    filas = inicioSueltos + primera;
                    for (uint32_t j = filas[fila0], fin = filas[fila1]; j < fin; ++j) pixeles[origen + sueltos[j]] = argb;
                }
                if (fuente.subrayada) recortado(0, largo, m.arriba + 9 * k, m.arriba + 10 * k);
                if (fuente.tachada) recortado(0, largo, m.arriba + 5 * k, m.arriba + 6 * k);
                return;
            }
            for (int i = 0; i < n; ++i) {
                const int gx = x + i * m.avance;
                if (gx >= ancho) break;
                if (gx + anchoGlifo <= 0) continue;
                const char32_t c = codigo(i);
                if (listos && c >= 32 && c <= 126 && gx >= 0 && gx + anchoGlifo <= ancho) {
                    const size_t primera = static_cast<size_t>(c - 32) * static_cast<size_t>(abajo);
                    // The glyph box's top-left, which may lie above the raster.
                    const ptrdiff_t origen = static_cast<ptrdiff_t>(y) * ancho + gx;
                    const uint32_t* filas = listos->inicioPares.data() + primera;
                    const int32_t* d = listos->pares.data();
                    for (uint32_t j = filas[fila0], fin = filas[fila1]; j < fin; ++j)
                        std::memcpy(pixeles + (origen + d[j]), &dosPixeles, sizeof dosPixeles);
                    filas = listos->inicioSueltos.data() + primera;
                    d = listos->sueltos.data();
                    for (uint32_t j = filas[fila0], fin = filas[fila1]; j < fin; ++j) pixeles[origen + d[j]] = argb;
                } else {
                    RecorrerGlifo(c, i * m.avance, m, fuente, recortado);
                }
            }
            if (fuente.subrayada) recortado(0, largo, m.arriba + 9 * k, m.arriba + 10 * k);
            if (fuente.tachada) recortado(0, largo, m.arriba + 5 * k, m.arriba + 6 * k);
            return;
        }

        auto recorrer = [&](auto&& tramo) {
            for (int i = 0; i < n; ++i) RecorrerGlifo(codigo(i), i * m.avance, m, fuente, tramo);
            if (fuente.subrayada) tramo(0, largo, m.arriba + 9 * k, m.arriba + 10 * k);
            if (fuente.tachada) tramo(0, largo, m.arriba + 5 * k, m.arriba + 6 * k);
        };

        // Turned: each font pixel goes to its rounded place, as it always
        // did; a string whose turned box misses the raster draws nothing.
        const double co = std::cos(a), se = std::sin(a);
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        for (const auto& [ex, ey] : {std::pair{0, 0}, std::pair{derecha, 0}, std::pair{0, abajo}, std::pair{derecha, abajo}}) {
            const double ux = ex * co + ey * se, uy = -ex * se + ey * co;
            xmin = std::min(xmin, ux), xmax = std::max(xmax, ux);
            ymin = std::min(ymin, uy), ymax = std::max(ymax, uy);
        }
        if (x + xmax + 2 < 0 || x + xmin - 2 >= ancho || y + ymax + 2 < 0 || y + ymin - 2 >= alto) return;
        recorrer([&](int dx0, int dx1, int dy0, int dy1) {
            for (int dy = dy0; dy < dy1; ++dy)
                for (int dx = dx0; dx < dx1; ++dx) {
                    const int px = x + static_cast<int>(std::lround(dx * co + dy * se));
                    const int py = y + static_cast<int>(std::lround(-dx * se + dy * co));
                    if (px >= 0 && py >= 0 && px < ancho && py < alto)
                        pixeles[static_cast<size_t>(py) * static_cast<size_t>(ancho) + px] = argb;
                }
        });
    }

private:
    // Each glyph row is drawn as runs of set bits; a run of columns c0..c1
    // covers [c0*k, c1*k + ancho_punto) of its row's k lines, from the
    // glyph's left edge x0.
    template <class F>
    static void RecorrerGlifo(char32_t c, int x0, const Metrica& m, const Fuente& fuente, F&& tramo) {
        const int k = m.escala;
        const int ancho_punto = fuente.negrita ? 2 * k : k;
        Glifo g{};
        if (c >= 32 && c <= 126) [[likely]]
            std::copy_n(kGlifos[c - 32], 7, g.begin() + 2);
        else
            g = GlifoDe(c);
        for (int fila = 0; fila < 9; ++fila) {
            const unsigned bits = g[static_cast<size_t>(fila)];
            if (!bits) continue;
            const int inclinacion = fuente.cursiva ? (8 - fila) * k / 3 : 0;
            const int dy0 = m.arriba + fila * k;
            const Tramos& t = kTramosFila[bits & 0x1F];
            for (int r = 0; r < t.n; ++r) {
                const int dx0 = x0 + t.desde[r] * k + inclinacion;
                tramo(dx0, dx0 + (t.hasta[r] - t.desde[r]) * k + ancho_punto, dy0, dy0 + k);
            }
        }
    }

    // The printable ASCII glyphs of one font on rasters of one width, as the
    // offsets of their pixels from the top-left corner of the glyph's box,
    // row by row: the pairs of neighbours, stored two pixels at a time (the
    // pairs of an odd run overlap by one), then the pixels alone. A glyph
    // stores its colour at the offsets of the rows that lie on the raster.
    struct GlifosListos {
        int escala = 0, avance = 0, arriba = 0, anchoRaster = 0;
        bool negrita = false, cursiva = false;
        // Row r of glyph c starts at inicio...[(c - 32) * filas + r] and ends
        // where the next row starts (filas: the box's rows).
        std::vector<uint32_t> inicioPares, inicioSueltos;
        std::vector<int32_t> pares, sueltos;
    };

    // Fonts up to two raster pixels a dot: the offsets of bigger ones grow
    // with the square of the dot, and labels that big are few.
    static constexpr int kEscalaMaximaLista = 2;

    static const GlifosListos* Listos(const Metrica& m, const Fuente& f, int anchoRaster) {
        if (m.escala > kEscalaMaximaLista || anchoRaster > (1 << 20)) return nullptr;
        // A few fonts and rasters alternate (the plan, a legend, a picture).
        thread_local std::array<GlifosListos, 4> cache;
        thread_local size_t siguiente = 0;
        for (const GlifosListos& g : cache)
            if (g.anchoRaster == anchoRaster && g.escala == m.escala && g.avance == m.avance &&
                g.arriba == m.arriba && g.negrita == f.negrita && g.cursiva == f.cursiva)
                return &g;
        GlifosListos& g = cache[siguiente];
        siguiente = (siguiente + 1) % cache.size();
        g.anchoRaster = anchoRaster, g.escala = m.escala, g.avance = m.avance, g.arriba = m.arriba;
        g.negrita = f.negrita, g.cursiva = f.cursiva;
        g.inicioPares.clear();
        g.inicioSueltos.clear();
        g.pares.clear();
        g.sueltos.clear();
        // The glyph's box: its dots, the bold width and the slant.
        const int k = m.escala;
        const int columnas = 4 * k + 2 * k + 8 * k / 3 + 1, filas = m.arriba + 10 * k;
        std::vector<uint8_t> celdas(static_cast<size_t>(columnas) * static_cast<size_t>(filas));
        for (char32_t c = 32; c <= 126; ++c) {
            std::fill(celdas.begin(), celdas.end(), 0);
            RecorrerGlifo(c, 0, m, f, [&](int dx0, int dx1, int dy0, int dy1) {
                for (int dy = dy0; dy < dy1; ++dy)
                    for (int dx = dx0; dx < dx1; ++dx)
                        celdas[static_cast<size_t>(dy) * static_cast<size_t>(columnas) + static_cast<size_t>(dx)] = 1;
            });
            for (int dy = 0; dy < filas; ++dy) {
                g.inicioPares.push_back(static_cast<uint32_t>(g.pares.size()));
                g.inicioSueltos.push_back(static_cast<uint32_t>(g.sueltos.size()));
                const uint8_t* fila = celdas.data() + static_cast<size_t>(dy) * static_cast<size_t>(columnas);
                for (int dx = 0; dx < columnas;) {
                    if (!fila[dx]) {
                        ++dx;
                        continue;
                    }
                    int fin = dx;
                    while (fin < columnas && fila[fin]) ++fin;
                    const int32_t origen = dy * anchoRaster;
                    if (fin - dx == 1) {
                        g.sueltos.push_back(origen + dx);
                    } else {
                        for (int p = dx; p + 2 <= fin; p += 2) g.pares.push_back(origen + p);
                        if ((fin - dx) % 2) g.pares.push_back(origen + fin - 2);
                    }
                    dx = fin;
                }
            }
        }
        g.inicioPares.push_back(static_cast<uint32_t>(g.pares.size()));
        g.inicioSueltos.push_back(static_cast<uint32_t>(g.sueltos.size()));
        return &g;
    }
};

std::shared_ptr<RasterizadorTexto>& RasterizadorGlobal() {
    static std::shared_ptr<RasterizadorTexto> r = RasterizadorTextoIntegrado();
    return r;
}

}  // namespace

RasterizadorTexto::~RasterizadorTexto() = default;

std::shared_ptr<RasterizadorTexto> RasterizadorTextoIntegrado() {
    static const std::shared_ptr<RasterizadorTexto> integrado = std::make_shared<TextoIntegrado>();
    return integrado;
}

void InstalarRasterizadorTexto(std::shared_ptr<RasterizadorTexto> rasterizador) {
    RasterizadorGlobal() = rasterizador ? std::move(rasterizador) : RasterizadorTextoIntegrado();
}

std::shared_ptr<RasterizadorTexto> RasterizadorTextoInstalado() { return RasterizadorGlobal(); }

// ===========================================================================
// The drawing device: scale, current point, pen, font and primitives.

DispositivoGrafico::DispositivoGrafico(Fuente fuente) : fuente_(std::move(fuente)) {}
DispositivoGrafico::~DispositivoGrafico() = default;

double DispositivoGrafico::TwipsDeUnidad(int modo, bool vertical) const {
    switch (modo) {
        case modo_escala::kTwips: return 1.0;
        case modo_escala::kPuntos: return 20.0;
        case modo_escala::kPixeles: return TwipsPorPixel();
        case modo_escala::kCaracteres: return vertical ? 240.0 : 120.0;
        case modo_escala::kPulgadas: return 1440.0;
        case modo_escala::kMilimetros: return 1440.0 / 25.4;
        case modo_escala::kCentimetros: return 1440.0 / 2.54;
        case modo_escala::kHimetricos: return 1440.0 / 2540.0;
        default: return (vertical ? FactorY() : FactorX()) * TwipsPorUnidad();
    }
}

double DispositivoGrafico::FactorUnidad(bool vertical) const {
    factorUnidadX_ = TwipsDeUnidad(modo_, false) / TwipsPorUnidad();
    factorUnidadY_ = TwipsDeUnidad(modo_, true) / TwipsPorUnidad();
    modoFactorUnidad_ = modo_;
    return vertical ? factorUnidadY_ : factorUnidadX_;
}

void DispositivoGrafico::RecalcularEscala() {
    if (modo_ != modo_escala::kUsuario) {
        izquierda_ = arriba_ = 0;
        ancho_ = anchoDispositivo_ * TwipsPorUnidad() / TwipsDeUnidad(modo_, false);
        alto_ = altoDispositivo_ * TwipsPorUnidad() / TwipsDeUnidad(modo_, true);
    }
    ActualizarFactores();
}

void DispositivoGrafico::ActualizarFactores() {
    factorUsuarioX_ = ancho_ != 0 ? anchoDispositivo_ / ancho_ : 0.0;
    factorUsuarioY_ = alto_ != 0 ? altoDispositivo_ / alto_ : 0.0;
}

void DispositivoGrafico::PonerTamanoDispositivo(double ancho, double alto) {
    anchoDispositivo_ = std::max(0.0, ancho);
    altoDispositivo_ = std::max(0.0, alto);
    RecalcularEscala();
}

void DispositivoGrafico::PonerModoEscala(int modo) {
    if (modo < modo_escala::kUsuario || modo > modo_escala::kCentimetros)
        Lanzar(kValorPropiedadNoValido, "ScaleMode");
    modo_ = modo;
    RecalcularEscala();
}

void DispositivoGrafico::Escala(float x1, float y1, float x2, float y2) {
    if (x1 == x2 || y1 == y2) Lanzar(errores::kLlamadaNoValida, "Scale");
    modo_ = modo_escala::kUsuario;
    izquierda_ = x1;
    arriba_ = y1;
    ancho_ = static_cast<double>(x2) - x1;
    alto_ = static_cast<double>(y2) - y1;
    ActualizarFactores();
}

void DispositivoGrafico::EscalaPorDefecto() { PonerModoEscala(modo_escala::kTwips); }

void DispositivoGrafico::PonerIzquierdaEscala(float valor) {
    modo_ = modo_escala::kUsuario;
    izquierda_ = valor;
}

void DispositivoGrafico::PonerArribaEscala(float valor) {
    modo_ = modo_escala::kUsuario;
    arriba_ = valor;
}

void DispositivoGrafico::PonerAnchoEscala(float valor) {
    if (valor == 0) Lanzar(kValorPropiedadNoValido, "ScaleWidth");
    modo_ = modo_escala::kUsuario;
    ancho_ = valor;    ActualizarFactores();
}

void DispositivoGrafico::PonerAltoEscala(float valor) {
    if (valor == 0) Lanzar(kValorPropiedadNoValido, "ScaleHeight");
    modo_ = modo_escala::kUsuario;
    alto_ = valor;    ActualizarFactores();
}

float DispositivoGrafico::ConvertirX(float valor, int desde, int hacia) const {
    if (desde < 0 || desde > 8 || hacia < 0 || hacia > 8) Lanzar(errores::kLlamadaNoValida, "ScaleX");
    const double h = TwipsDeUnidad(hacia, false);
    return h != 0 ? static_cast<float>(valor * TwipsDeUnidad(desde, false) / h) : 0.0f;
}

float DispositivoGrafico::ConvertirY(float valor, int desde, int hacia) const {
    if (desde < 0 || desde > 8 || hacia < 0 || hacia > 8) Lanzar(errores::kLlamadaNoValida, "ScaleY");
    const double h = TwipsDeUnidad(hacia, true);
    return h != 0 ? static_cast<float>(valor * TwipsDeUnidad(desde, true) / h) : 0.0f;
}


double DispositivoGrafico::XUsuario(double xDispositivo) const {
    const double f = FactorX();
    return f != 0 ? izquierda_ + xDispositivo / f : izquierda_;
}

double DispositivoGrafico::YUsuario(double yDispositivo) const {
    const double f = FactorY();
    return f != 0 ? arriba_ + yDispositivo / f : arriba_;
}

void DispositivoGrafico::PonerEstiloRelleno(int estilo) {
    if (estilo < 0 || estilo > 7) Lanzar(kValorPropiedadNoValido, "FillStyle");
    estiloRelleno_ = estilo;
}

void DispositivoGrafico::PonerModoDibujo(int modo) {
    if (modo < 1 || modo > 16) Lanzar(kValorPropiedadNoValido, "DrawMode");
    modoDibujo_ = modo;
}

void DispositivoGrafico::PonerEstiloDibujo(int estilo) {
    if (estilo < 0 || estilo > 6) Lanzar(kValorPropiedadNoValido, "DrawStyle");
    estiloDibujo_ = estilo;
}

void DispositivoGrafico::PonerGrosor(int grosor) {
    if (grosor < 1) Lanzar(kValorPropiedadNoValido, "DrawWidth");
    grosor_ = grosor;
}

void DispositivoGrafico::PonerFuente(const Fuente& fuente) {
    const float tamano = fuente_.tamano;
    fuente_ = fuente;
    if (!(fuente.tamano > 0)) fuente_.tamano = tamano;
}

void DispositivoGrafico::PonerNombreFuente(std::string_view nombre) { fuente_.nombre = nombre; }

void DispositivoGrafico::PonerTamanoFuente(float puntos) {
    if (puntos > 0) fuente_.tamano = puntos;
}

Primitiva DispositivoGrafico::NuevaPrimitiva(TipoPrimitiva tipo, Color color) const {
    Primitiva p;
    p.tipo = tipo;
    p.color = color;
    p.modo = modoDibujo_;
    p.estilo = estiloDibujo_;
    p.grosor = grosor_;
    p.colorRelleno = colorRelleno_;
    p.estiloRelleno = estiloRelleno_;
    return p;
}

void DispositivoGrafico::Linea(float x1, float y1, float x2, float y2) { Linea(x1, y1, x2, y2, colorLapiz_); }

void DispositivoGrafico::Linea(float x1, float y1, float x2, float y2, Color color) {
    Primitiva p = NuevaPrimitiva(TipoPrimitiva::Linea, color);
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    Geometria g;
    g.x1 = XDispositivo(x1), g.y1 = YDispositivo(y1);
    g.x2 = XDispositivo(x2), g.y2 = YDispositivo(y2);
    Trazar(std::move(p), g, nullptr);
    xActual_ = x2, yActual_ = y2;
}

void DispositivoGrafico::LineaHasta(float x2, float y2) { Linea(xActual_, yActual_, x2, y2, colorLapiz_); }
void DispositivoGrafico::LineaHasta(float x2, float y2, Color color) { Linea(xActual_, yActual_, x2, y2, color); }

void DispositivoGrafico::Caja(float x1, float y1, float x2, float y2) { Caja(x1, y1, x2, y2, colorLapiz_); }

void DispositivoGrafico::Caja(float x1, float y1, float x2, float y2, Color color) {
    Primitiva p = NuevaPrimitiva(TipoPrimitiva::Caja, color);
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    Geometria g;
    g.x1 = XDispositivo(x1), g.y1 = YDispositivo(y1);
    g.x2 = XDispositivo(x2), g.y2 = YDispositivo(y2);
    Trazar(std::move(p), g, nullptr);
    xActual_ = x2, yActual_ = y2;
}

void DispositivoGrafico::CajaLlena(float x1, float y1, float x2, float y2) {
    CajaLlena(x1, y1, x2, y2, colorLapiz_);
}

void DispositivoGrafico::CajaLlena(float x1, float y1, float x2, float y2, Color color) {
    Primitiva p = NuevaPrimitiva(TipoPrimitiva::CajaLlena, color);
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    Geometria g;
    g.x1 = XDispositivo(x1), g.y1 = YDispositivo(y1);
    g.x2 = XDispositivo(x2), g.y2 = YDispositivo(y2);
    Trazar(std::move(p), g, nullptr);
    xActual_ = x2, yActual_ = y2;
}

void DispositivoGrafico::Circulo(float x, float y, float radio) {
    TrazarCirculo(x, y, radio, colorLapiz_, 1.0f, false, 0, 0);
}

void DispositivoGrafico::Circulo(float x, float y, float radio, Color color) {
    TrazarCirculo(x, y, radio, color, 1.0f, false, 0, 0);
}

void DispositivoGrafico::Elipse(float x, float y, float radio, Color color, float aspecto) {
    TrazarCirculo(x, y, radio, color, aspecto, false, 0, 0);
}

void DispositivoGrafico::Arco(float x, float y, float radio, Color color, float inicio, float fin,
                              float aspecto) {
    TrazarCirculo(x, y, radio, color, aspecto, true, inicio, fin);
}

void DispositivoGrafico::TrazarCirculo(float x, float y, float radio, Color color, float aspecto,
                                       bool arco, float inicio, float fin) {
    if (arco && (std::fabs(inicio) > kDosPi + 1e-5 || std::fabs(fin) > kDosPi + 1e-5))
        Lanzar(errores::kLlamadaNoValida, "Circle");
    Primitiva p = NuevaPrimitiva(TipoPrimitiva::Circulo, color);
    p.x1 = x, p.y1 = y, p.x2 = radio;
    p.aspecto = aspecto;
    p.arco = arco;
    p.inicio = inicio, p.fin = fin;
    // The radius is in x units and keeps its length in pixels both ways.
    const double r = std::fabs(static_cast<double>(radio) * FactorX());
    const double a = std::fabs(static_cast<double>(aspecto));
    Geometria g;
    g.x1 = XDispositivo(x), g.y1 = YDispositivo(y);
    if (a < 1.0) {
        g.rx = r, g.ry = r * a;
    } else {
        g.ry = r, g.rx = r / a;
    }
    Trazar(std::move(p), g, nullptr);
    xActual_ = x, yActual_ = y;
}

void DispositivoGrafico::PonerPunto(float x, float y) { PonerPunto(x, y, colorLapiz_); }

void DispositivoGrafico::PonerPunto(float x, float y, Color color) {
    Primitiva p = NuevaPrimitiva(TipoPrimitiva::Punto, color);
    p.x1 = x, p.y1 = y, p.x2 = x, p.y2 = y;
    Geometria g;
    g.x1 = g.x2 = XDispositivo(x);
    g.y1 = g.y2 = YDispositivo(y);
    Trazar(std::move(p), g, nullptr);
    xActual_ = x, yActual_ = y;
}

void DispositivoGrafico::Imprimir(std::string_view texto) { ImprimirTexto(texto, true); }
void DispositivoGrafico::ImprimirSinSalto(std::string_view texto) { ImprimirTexto(texto, false); }

void DispositivoGrafico::ImprimirTexto(std::string_view texto, bool saltoFinal) {
    size_t inicio = 0;
    for (;;) {
        const size_t fin = FinDeLinea(texto, inicio);
        const bool ultima = fin == std::string_view::npos;
        const std::string_view linea = texto.substr(inicio, ultima ? std::string_view::npos : fin - inicio);
        double ancho = 0, alto = 0;
        MedirTexto(fuente_, linea, ancho, alto);
        Primitiva p = NuevaPrimitiva(TipoPrimitiva::Texto, colorLapiz_);
        p.x1 = xActual_, p.y1 = yActual_;
        const double fx = FactorX(), fy = FactorY();
        p.x2 = static_cast<float>(fx != 0 ? ancho / fx : 0.0);
        p.y2 = static_cast<float>(fy != 0 ? alto / fy : 0.0);
        p.texto = linea;
        p.fuente = fuente_;
        Geometria g;
        g.x1 = XDispositivo(xActual_), g.y1 = YDispositivo(yActual_);
        g.x2 = g.x1 + ancho, g.y2 = g.y1 + alto;
        Trazar(std::move(p), g, nullptr);
        if (ultima && !saltoFinal) {
            xActual_ = static_cast<float>(XUsuario(g.x2));
            return;
        }
        xActual_ = static_cast<float>(izquierda_);
        yActual_ = static_cast<float>(YUsuario(g.y2));
        if (ultima) return;
        inicio = fin + ((texto[fin] == '\r' && fin + 1 < texto.size() && texto[fin + 1] == '\n') ? 2 : 1);
    }
}

float DispositivoGrafico::AnchoTexto(std::string_view texto) const {
    double mayor = 0;
    size_t inicio = 0;
    for (;;) {
        const size_t fin = FinDeLinea(texto, inicio);
        double ancho = 0, alto = 0;
        MedirTexto(fuente_, texto.substr(inicio, fin == std::string_view::npos ? fin : fin - inicio), ancho, alto);
        mayor = std::max(mayor, ancho);
        if (fin == std::string_view::npos) break;
        inicio = fin + ((texto[fin] == '\r' && fin + 1 < texto.size() && texto[fin + 1] == '\n') ? 2 : 1);
    }
    const double f = FactorX();
    return static_cast<float>(f != 0 ? mayor / f : 0.0);
}

float DispositivoGrafico::AltoTexto(std::string_view texto) const {
    double total = 0;
    size_t inicio = 0;
    for (;;) {
        const size_t fin = FinDeLinea(texto, inicio);
        double ancho = 0, alto = 0;
        MedirTexto(fuente_, texto.substr(inicio, fin == std::string_view::npos ? fin : fin - inicio), ancho, alto);
        total += alto;
        if (fin == std::string_view::npos) break;
        inicio = fin + ((texto[fin] == '\r' && fin + 1 < texto.size() && texto[fin + 1] == '\n') ? 2 : 1);
    }
    const double f = FactorY();
    return static_cast<float>(f != 0 ? total / f : 0.0);
}

void DispositivoGrafico::PintarImagen(const Imagen& imagen, float x, float y) {
    // One picture pixel is one screen pixel: 15 twips.
    const double ancho = imagen.ancho * 15.0 / TwipsPorUnidad();
    const double alto = imagen.alto * 15.0 / TwipsPorUnidad();
    const double fx = FactorX(), fy = FactorY();
    PintarImagen(imagen, x, y, static_cast<float>(fx != 0 ? ancho / fx : 0.0),
                 static_cast<float>(fy != 0 ? alto / fy : 0.0));
}

void DispositivoGrafico::PintarImagen(const Imagen& imagen, float x, float y, float ancho, float alto) {
    Primitiva p = NuevaPrimitiva(TipoPrimitiva::Imagen, colorLapiz_);
    p.x1 = x, p.y1 = y, p.x2 = ancho, p.y2 = alto;
    Geometria g;
    g.x1 = XDispositivo(x), g.y1 = YDispositivo(y);
    g.x2 = XDispositivo(static_cast<double>(x) + ancho), g.y2 = YDispositivo(static_cast<double>(y) + alto);
    Trazar(std::move(p), g, &imagen);
}

// ===========================================================================
// Rasterisation

namespace {

int Redondear(double v) {
    if (!(v > -1e9)) return -1000000000;  // NaN too
    if (v > 1e9) return 1000000000;
    // floor(v + 0.5) without a call into the maths library (every point of
    // every primitive comes here): truncate, then one down below a negative
    // fraction.
    const double t = v + 0.5;
    const int i = static_cast<int>(t);
    return i - (static_cast<double>(i) > t ? 1 : 0);
}

bool Finito(double v) { return std::isfinite(v); }

uint32_t Operar(int modo, uint32_t d, uint32_t s) {
    switch (modo) {
        case modo_dibujo::kNegro: return 0;
        case modo_dibujo::kNoMezclarLapiz: return ~(s | d);
        case modo_dibujo::kMascaraNoLapiz: return d & ~s;
        case modo_dibujo::kNoCopiarLapiz: return ~s;
        case modo_dibujo::kMascaraLapizNo: return s & ~d;
        case modo_dibujo::kInvertir: return ~d;
        case modo_dibujo::kXorLapiz: return s ^ d;
        case modo_dibujo::kNoMascaraLapiz: return ~(s & d);
        case modo_dibujo::kMascaraLapiz: return s & d;
        case modo_dibujo::kNoXorLapiz: return ~(s ^ d);
        case modo_dibujo::kNada: return d;
        case modo_dibujo::kMezclarNoLapiz: return d | ~s;
        case modo_dibujo::kMezclarLapizNo: return s | ~d;
        case modo_dibujo::kMezclarLapiz: return s | d;
        case modo_dibujo::kBlanco: return 0xFFFFFFu;
        default: return s;
    }
}

bool EnTrama(int estilo, int x, int y) {
    auto modulo8 = [](int v) { return ((v % 8) + 8) % 8; };
    switch (estilo) {
        case estilo_relleno::kSolido: return true;
        case estilo_relleno::kHorizontal: return modulo8(y) == 0;
        case estilo_relleno::kVertical: return modulo8(x) == 0;
        case estilo_relleno::kDiagonalAscendente: return modulo8(x + y) == 0;
        case estilo_relleno::kDiagonalDescendente: return modulo8(x - y) == 0;
        case estilo_relleno::kCruz: return modulo8(x) == 0 || modulo8(y) == 0;
        case estilo_relleno::kCruzDiagonal: return modulo8(x + y) == 0 || modulo8(x - y) == 0;
        default: return false;
    }
}

// The pen on a raster: one raster operation with one colour.
class Pintor {
public:
    Pintor(uint32_t* pixeles, int ancho, int alto, int modo, uint32_t argb, int trama = estilo_relleno::kSolido)
        : p_(pixeles), ancho_(ancho), alto_(alto), modo_(modo), s_(argb | 0xFF000000u), trama_(trama) {}

    int Ancho() const { return ancho_; }
    int Alto() const { return alto_; }
    bool Liso() const { return trama_ == estilo_relleno::kSolido; }

    void Pixel(int x, int y) {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(ancho_) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(alto_) &&
            (trama_ == estilo_relleno::kSolido || EnTrama(trama_, x, y)))
            Aplicar(p_[static_cast<size_t>(y) * static_cast<size_t>(ancho_) + static_cast<size_t>(x)]);
    }

    void Tramo(int y, int x0, int x1) {
        if (static_cast<unsigned>(y) >= static_cast<unsigned>(alto_)) return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, ancho_ - 1);
        if (x1 < x0) return;
        uint32_t* fila = p_ + static_cast<size_t>(y) * static_cast<size_t>(ancho_);
        if (trama_ != estilo_relleno::kSolido) {
            for (int x = x0; x <= x1; ++x)
                if (EnTrama(trama_, x, y)) Aplicar(fila[x]);
        } else if (modo_ == modo_dibujo::kCopiarLapiz) {
            std::fill(fila + x0, fila + x1 + 1, s_);
        } else {
            for (int x = x0; x <= x1; ++x) Aplicar(fila[x]);
        }
    }

    // A level or plumb line without its last pixel, solid, clipped to the
    // raster: the pixels of Bresenham's path, a row or a column at once (most
    // of a plan's lines are such).
    void LineaRecta(int x0, int y0, int x1, int y1) {
        if (y0 == y1) {
            if (x0 < x1) Tramo(y0, x0, x1 - 1);
            else if (x1 < x0) Tramo(y0, x1 + 1, x0);
            return;
        }
        if (static_cast<unsigned>(x0) >= static_cast<unsigned>(ancho_)) return;
        const int desde = std::max(0, std::min(y0, y1 + 1)), hasta = std::min(alto_ - 1, std::max(y0, y1 - 1));
        uint32_t* q = p_ + static_cast<ptrdiff_t>(desde) * ancho_ + x0;
        if (modo_ == modo_dibujo::kCopiarLapiz)
            for (int y = desde; y <= hasta; ++y, q += ancho_) *q = s_;
        else
            for (int y = desde; y <= hasta; ++y, q += ancho_) Aplicar(*q);
    }

    // Bresenham's path without its last pixel, solid, for a line wholly on the
    // raster: the same pixels as LineaFina, without its checks.
    void LineaInterior(int x0, int y0, int x1, int y1) {
        if (modo_ == modo_dibujo::kCopiarLapiz)
            Bresenham(x0, y0, x1, y1, [s = s_](uint32_t& d) { d = s; });
        else
            Bresenham(x0, y0, x1, y1, [this](uint32_t& d) { Aplicar(d); });
    }

private:
    template <class Op>
    void Bresenham(int x0, int y0, int x1, int y1, Op op) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const ptrdiff_t sx = x0 < x1 ? 1 : -1;
        const ptrdiff_t sy = y0 < y1 ? ancho_ : -static_cast<ptrdiff_t>(ancho_);
        uint32_t* q = p_ + static_cast<ptrdiff_t>(y0) * ancho_ + x0;
        int err = dx + dy;
        for (int i = std::max(dx, -dy); i > 0; --i) {
            op(*q);
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, q += sx;
            if (e2 <= dx) err += dx, q += sy;
        }
    }

    void Aplicar(uint32_t& d) const {
        d = modo_ == modo_dibujo::kCopiarLapiz ? s_ : (Operar(modo_, d, s_) | 0xFF000000u);
    }

    uint32_t* p_;
    int ancho_, alto_;
    int modo_;
    uint32_t s_;
    int trama_;
};

// The on/off pattern of a broken style, one entry per pixel of a period.
struct Patron {
    std::array<bool, 30> encendido{};
    int periodo = 1;
    bool operator()(long i) const { return encendido[static_cast<size_t>(i % periodo)]; }
};

Patron HacerPatron(std::initializer_list<int> tramos) {
    Patron p;
    p.periodo = 0;
    bool on = true;
    for (int t : tramos) {
        for (int k = 0; k < t; ++k) p.encendido[static_cast<size_t>(p.periodo++)] = on;
        on = !on;
    }
    return p;
}

const Patron* PatronDe(int estilo, int grosor) {
    static const Patron raya = HacerPatron({18, 6});
    static const Patron punto = HacerPatron({3, 3});
    static const Patron rayaPunto = HacerPatron({9, 6, 3, 6});
    static const Patron rayaPuntoPunto = HacerPatron({9, 3, 3, 3, 3, 3});
    if (grosor > 1) return nullptr;  // a wide pen draws every style solid
    switch (estilo) {
        case estilo_dibujo::kRaya: return &raya;
        case estilo_dibujo::kPunto: return &punto;
        case estilo_dibujo::kRayaPunto: return &rayaPunto;
        case estilo_dibujo::kRayaPuntoPunto: return &rayaPuntoPunto;
        default: return nullptr;
    }
}

// Bresenham from (x0, y0) to (x1, y1); the last pixel only when asked.
void LineaFina(Pintor& pt, int x0, int y0, int x1, int y1, const Patron* patron, long& fase,
               bool incluirUltimo) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    const int pasos = std::max(dx, -dy) + (incluirUltimo ? 1 : 0);
    for (int i = 0; i < pasos; ++i) {
        if (!patron || (*patron)(fase)) pt.Pixel(x0, y0);
        ++fase;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

// Liang-Barsky: the part of the segment inside the box; false when none.
bool Recortar(double& x0, double& y0, double& x1, double& y1, double xmin, double ymin, double xmax,
              double ymax) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - xmin, xmax - x0, y0 - ymin, ymax - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx, y1 = y0 + t1 * dy;
    x0 = ax, y0 = ay;
    return true;
}

// The pixels whose centres lie within w / 2 of the segment: a line with round
// ends. Even widths sit half a pixel towards the bottom right.
void LineaGruesa(Pintor& pt, int x0, int y0, int x1, int y1, int grosor) {
    const double d = grosor % 2 == 0 ? 0.5 : 0.0;
    const double r = grosor / 2.0 - 1e-7;
    const double ax = x0 + d, ay = y0 + d, bx = x1 + d, by = y1 + d;
    const double largo = std::hypot(bx - ax, by - ay);
    double nx = 0, ny = 0;
    if (largo > 0) nx = -(by - ay) / largo * r, ny = (bx - ax) / largo * r;
    const double esquinas[4][2] = {{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}};
    const int desde = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - r)));
    const int hasta = std::min(pt.Alto() - 1, static_cast<int>(std::ceil(std::max(ay, by) + r)));
    for (int y = desde; y <= hasta; ++y) {
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        auto disco = [&](double cx, double cy) {
            const double e = y - cy;
            if (std::fabs(e) > r) return;
            const double m = std::sqrt(r * r - e * e);
            lo = std::min(lo, cx - m), hi = std::max(hi, cx + m);
        };
        disco(ax, ay);
        disco(bx, by);
        if (largo > 0) {
            for (int i = 0; i < 4; ++i) {
                const double* a = esquinas[i];
                const double* b = esquinas[(i + 1) % 4];
                if (a[1] == b[1]) {
                    if (a[1] == y) lo = std::min({lo, a[0], b[0]}), hi = std::max({hi, a[0], b[0]});
                    continue;
                }
                if ((a[1] - y) * (b[1] - y) > 0) continue;
                const double x = a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
                lo = std::min(lo, x), hi = std::max(hi, x);
            }
        }
        if (lo <= hi) pt.Tramo(y, static_cast<int>(std::ceil(lo)), static_cast<int>(std::floor(hi)));
    }
}

void DibujarLinea(Pintor& pt, double ax, double ay, double bx, double by, int grosor, int estilo) {
    if (estilo == estilo_dibujo::kInvisible) return;
    if (!Finito(ax) || !Finito(ay) || !Finito(bx) || !Finito(by)) return;
    // Far ends are cut at a margin outside the raster, so the visible part
    // stays the same and the pattern keeps its phase.
    const double m = grosor + 2.0;
    const double xmin = -m, ymin = -m, xmax = pt.Ancho() - 1 + m, ymax = pt.Alto() - 1 + m;
    long fase = 0;
    auto dentro = [&](double x, double y) { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; };
    if (!dentro(ax, ay) || !dentro(bx, by)) {
        // Both ends beyond one edge: nothing of it can show, and the cut
        // need not be worked out.
        if ((ax < xmin && bx < xmin) || (ax > xmax && bx > xmax) || (ay < ymin && by < ymin) || (ay > ymax && by > ymax))
            return;
        const double ox = ax, oy = ay;
        if (!Recortar(ax, ay, bx, by, xmin, ymin, xmax, ymax)) return;
        // With absurd coordinates the cut loses its precision: keep it in the box.
        ax = std::clamp(ax, xmin, xmax), bx = std::clamp(bx, xmin, xmax);
        ay = std::clamp(ay, ymin, ymax), by = std::clamp(by, ymin, ymax);
        const double saltado = std::max(std::fabs(ax - ox), std::fabs(ay - oy));
        fase = saltado < 1e15 ? std::lround(saltado) : 0;
    }
    const Patron* patron = PatronDe(estilo, grosor);
    const int x0 = Redondear(ax), y0 = Redondear(ay), x1 = Redondear(bx), y1 = Redondear(by);
    auto enRaster = [&pt](int x, int y) { return x >= 0 && y >= 0 && x < pt.Ancho() && y < pt.Alto(); };
    if (grosor <= 1 && !patron && pt.Liso() && (x0 == x1 || y0 == y1))
        pt.LineaRecta(x0, y0, x1, y1);
    else if (grosor <= 1 && !patron && pt.Liso() && enRaster(x0, y0) && enRaster(x1, y1))
        pt.LineaInterior(x0, y0, x1, y1);
    else if (grosor <= 1)
        LineaFina(pt, x0, y0, x1, y1, patron, fase, false);
    else
        LineaGruesa(pt, x0, y0, x1, y1, grosor);
}

// A rectangle of corners (x0, y0)-(x1, y1), ordered, both included.
struct Rect {
    int x0, y0, x1, y1;
};

Rect RectDe(const Pintor& pt, double ax, double ay, double bx, double by, int margen) {
    auto limitar = [margen](double v, int n) {
        return Redondear(std::clamp(v, -static_cast<double>(margen), static_cast<double>(n - 1 + margen)));
    };
    Rect r{limitar(ax, pt.Ancho()), limitar(ay, pt.Alto()), limitar(bx, pt.Ancho()), limitar(by, pt.Alto())};
    return r;
}

void RellenarRect(Pintor& pt, int x0, int y0, int x1, int y1) {
    if (x1 < x0 || y1 < y0) return;
    for (int y = std::max(y0, 0); y <= std::min(y1, pt.Alto() - 1); ++y) pt.Tramo(y, x0, x1);
}

// The border of a box for a pen of width w, centred on the box's edges.
void DibujarAnillo(Pintor& pt, int x0, int y0, int x1, int y1, int grosor) {
    const int lo = (grosor - 1) / 2, hi = grosor / 2;
    const int ox0 = x0 - lo, oy0 = y0 - lo, ox1 = x1 + hi, oy1 = y1 + hi;
    const int ix0 = x0 + hi + 1, iy0 = y0 + hi + 1, ix1 = x1 - lo - 1, iy1 = y1 - lo - 1;
    for (int y = std::max(oy0, 0); y <= std::min(oy1, pt.Alto() - 1); ++y) {
        if (y >= iy0 && y <= iy1 && ix0 <= ix1) {
            pt.Tramo(y, ox0, ix0 - 1);
            pt.Tramo(y, ix1 + 1, ox1);
        } else {
            pt.Tramo(y, ox0, ox1);
        }
    }
}

// The inside of a box's border.
Rect InteriorCaja(int x0, int y0, int x1, int y1, int grosor) {
    const int lo = (grosor - 1) / 2, hi = grosor / 2;
    return Rect{x0 + hi + 1, y0 + hi + 1, x1 - lo - 1, y1 - lo - 1};
}

// --- Circles and ellipses --------------------------------------------------

// Visits the rows of an ellipse's outline about (cx, cy) with semi-axes a
// (across) and b (down), as spans [x0, x1] per row. A pen of width 1 takes
// per row the pixels the curve passes through between the row's edges
// (each pixel once); a wider pen the pixels between the ellipses a +- w/2.
// Only rows of the raster are visited.
template <class F>
void RecorrerContorno(int cx, int cy, double a, double b, int grosor, int alto, F&& tramo) {
    if (grosor <= 1) {
        auto semiancho = [a, b](double t) { return b > 0 ? a * std::sqrt(std::max(0.0, 1.0 - t * t / (b * b))) : a; };
        const int filas = static_cast<int>(std::floor(b + 0.5));
        const int desde = std::max(-filas, -cy), hasta = std::min(filas, alto - 1 - cy);
        for (int dy = desde; dy <= hasta; ++dy) {
            const double t = std::abs(dy);
            const int exterior = Redondear(t < 0.5 ? a : semiancho(t - 0.5));
            if (t + 0.5 > b) {  // the top or bottom cap: one span across
                tramo(cy + dy, cx - exterior, cx + exterior);
                continue;
            }
            const int interior = std::min(Redondear(semiancho(t + 0.5)) + 1, exterior);
            if (interior <= 0) {
                tramo(cy + dy, cx - exterior, cx + exterior);
            } else {
                tramo(cy + dy, cx - exterior, cx - interior);
                tramo(cy + dy, cx + interior, cx + exterior);
            }
        }
        return;
    }
    const double h = grosor / 2.0;
    const double ae = a + h, be = b + h, ai = a - h, bi = b - h;
    const int filas = static_cast<int>(std::floor(be));
    const int desde = std::max(-filas, -cy), hasta = std::min(filas, alto - 1 - cy);
    for (int dy = desde; dy <= hasta; ++dy) {
        const double t = std::abs(dy);
        const double ext = ae * std::sqrt(std::max(0.0, 1.0 - t * t / (be * be)));
        const int exterior = static_cast<int>(std::floor(ext));
        if (ai <= 0 || bi <= 0 || t >= bi) {
            tramo(cy + dy, cx - exterior, cx + exterior);
            continue;
        }
        const double in = ai * std::sqrt(std::max(0.0, 1.0 - t * t / (bi * bi)));
        const int interior = static_cast<int>(std::ceil(in));
        if (interior > exterior) continue;
        tramo(cy + dy, cx - exterior, cx - interior);
        tramo(cy + dy, cx + interior, cx + exterior);
    }
}

// Visits the rows of the inside of that outline.
template <class F>
void RecorrerInterior(int cx, int cy, double a, double b, int grosor, int alto, F&& tramo) {
    if (grosor <= 1) {
        auto semiancho = [a, b](double t) { return b > 0 ? a * std::sqrt(std::max(0.0, 1.0 - t * t / (b * b))) : a; };
        const int filas = static_cast<int>(std::floor(b + 0.5));
        const int desde = std::max(-filas, -cy), hasta = std::min(filas, alto - 1 - cy);
        for (int dy = desde; dy <= hasta; ++dy) {
            const double t = std::abs(dy);
            if (t + 0.5 > b) continue;
            const int exterior = Redondear(t < 0.5 ? a : semiancho(t - 0.5));
            const int interior = std::min(Redondear(semiancho(t + 0.5)) + 1, exterior);
            if (interior > 1) tramo(cy + dy, cx - interior + 1, cx + interior - 1);
        }
        return;
    }
    const double h = grosor / 2.0;
    const double ai = a - h, bi = b - h;
    if (ai <= 0 || bi <= 0) return;
    const int filas = static_cast<int>(std::ceil(bi)) - 1;
    const int desde = std::max(-filas, -cy), hasta = std::min(filas, alto - 1 - cy);
    for (int dy = desde; dy <= hasta; ++dy) {
        const double t = std::abs(dy);
        if (t >= bi) continue;
        const int interior = static_cast<int>(std::ceil(ai * std::sqrt(std::max(0.0, 1.0 - t * t / (bi * bi)))));
        if (interior > 1) tramo(cy + dy, cx - interior + 1, cx + interior - 1);
    }
}

// The angle of a pixel about the centre, counter-clockwise on the screen.
double AnguloDe(int dx, int dy) {
    double t = std::atan2(-static_cast<double>(dy), static_cast<double>(dx));
    if (t < 0) t += kDosPi;
    return t;
}

struct Sector {
    double inicio = 0, recorrido = kDosPi;  // a full turn when it is no arc
    bool Contiene(double angulo) const {
        double d = std::fmod(angulo - inicio, kDosPi);
        if (d < 0) d += kDosPi;
        return d <= recorrido + 1e-9;
    }
};

// The first quadrant (dx, dy >= 0) of an ellipse's outline of whole semi-axes
// a and b, each pixel once: the midpoint algorithm, by octants for a circle
// so that it is symmetric every way.
std::vector<std::pair<int, int>> CuadranteElipse(int a, int b) {
    std::vector<std::pair<int, int>> q;
    if (a == 0 || b == 0) {
        for (int x = 0; x <= a; ++x) q.emplace_back(x, 0);
        for (int y = 1; y <= b; ++y) q.emplace_back(0, y);
        return q;
    }
    if (a == b) {
        int x = 0, y = a, d = 1 - a;
        while (x <= y) {
            q.emplace_back(x, y);
            q.emplace_back(y, x);
            if (d < 0) {
                d += 2 * x + 3;
            } else {
                d += 2 * (x - y) + 5;
                --y;
            }
            ++x;
        }
    } else {
        const double a2 = static_cast<double>(a) * a, b2 = static_cast<double>(b) * b;
        int x = 0, y = b;
        double dx = 0, dy = 2 * a2 * y;
        double d1 = b2 - a2 * b + 0.25 * a2;
        while (dx < dy) {
            q.emplace_back(x, y);
            ++x;
            dx += 2 * b2;
            if (d1 < 0) {
                d1 += dx + b2;
            } else {
                --y;
                dy -= 2 * a2;
                d1 += dx - dy + b2;
            }
        }
        double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
        while (y >= 0) {
            q.emplace_back(x, y);
            --y;
            dy -= 2 * a2;
            if (d2 > 0) {
                d2 += a2 - dy;
            } else {
                ++x;
                dx += 2 * b2;
                d2 += dx - dy + a2;
            }
        }
    }
    std::sort(q.begin(), q.end());
    q.erase(std::unique(q.begin(), q.end()), q.end());
    return q;
}

// Up to this semi-axis the outline is traced exactly; a larger one (a view
// zoomed far into a circle) is traced row by row over the raster only.
constexpr int kMaxRadioExacto = 20000;

void DibujarCirculoRaster(Pintor& pt, Pintor& relleno, const Primitiva& p, double gx, double gy, double rx,
                          double ry) {
    if (!Finito(gx) || !Finito(gy) || !Finito(rx) || !Finito(ry)) return;
    // Nothing of it can show: off the raster, or too large to be seen whole.
    const double margen = p.grosor + 2.0;
    if (gx + rx < -margen || gx - rx > pt.Ancho() + margen || gy + ry < -margen || gy - ry > pt.Alto() + margen)
        return;
    if (rx > 1e7 || ry > 1e7) return;
    const int cx = Redondear(gx), cy = Redondear(gy);
    const int a = Redondear(rx), b = Redondear(ry);
    const bool exacto = p.grosor <= 1 && std::max(a, b) <= kMaxRadioExacto;
    // The nodes of a view are many circles of one size: keep the last outline.
    thread_local int ultimoA = -1, ultimoB = -1;
    thread_local std::vector<std::pair<int, int>> ultimo;
    if (exacto && (a != ultimoA || b != ultimoB)) {
        ultimo = CuadranteElipse(a, b);
        ultimoA = a, ultimoB = b;
    }
    const std::vector<std::pair<int, int>>& cuadrante = ultimo;

    Sector sector;
    const bool pastel = p.arco && (p.inicio < 0 || p.fin < 0);
    if (p.arco) {
        sector.inicio = std::fabs(p.inicio);
        double r = std::fmod(std::fabs(p.fin) - sector.inicio, kDosPi);
        if (r < 0) r += kDosPi;
        sector.recorrido = r == 0 ? kDosPi : r;
    }

    // The fill first, so the outline is drawn over it; an open arc is not filled.
    if (p.estiloRelleno != estilo_relleno::kTransparente && (!p.arco || pastel)) {
        auto tramo = [&](int y, int x0, int x1) {
            if (!p.arco) {
                relleno.Tramo(y, x0, x1);
                return;
            }
            for (int x = std::max(x0, 0); x <= std::min(x1, pt.Ancho() - 1); ++x)
                if (sector.Contiene(AnguloDe(x - cx, y - cy))) relleno.Pixel(x, y);
        };
        if (exacto) {
            // Inside: short of the outline's nearest pixel on each row.
            std::vector<int> cerca(static_cast<size_t>(b) + 1, std::numeric_limits<int>::max());
            for (auto [dx, dy] : cuadrante) cerca[static_cast<size_t>(dy)] = std::min(cerca[static_cast<size_t>(dy)], dx);
            for (int dy = -b; dy <= b; ++dy) {
                const int m = cerca[static_cast<size_t>(std::abs(dy))];
                if (m > 1 && m != std::numeric_limits<int>::max()) tramo(cy + dy, cx - m + 1, cx + m - 1);
            }
        } else {
            RecorrerInterior(cx, cy, rx, ry, p.grosor, pt.Alto(), tramo);
        }
    }
    if (p.estilo == estilo_dibujo::kInvisible) return;

    const Patron* patron = PatronDe(p.estilo, p.grosor);
    struct Punto {
        double angulo;
        int x, y;
    };
    std::vector<Punto> puntos;
    const bool directo = !patron && !p.arco;
    auto pixel = [&](int x, int y) {
        if (directo) {
            pt.Pixel(x, y);
            return;
        }
        double t = AnguloDe(x - cx, y - cy);
        if (!sector.Contiene(t)) return;
        t = std::fmod(t - sector.inicio + kDosPi, kDosPi);
        puntos.push_back({t, x, y});
    };
    if (exacto) {
        for (auto [dx, dy] : cuadrante) {
            pixel(cx + dx, cy - dy);
            if (dx > 0) pixel(cx - dx, cy - dy);
            if (dy > 0) pixel(cx + dx, cy + dy);
            if (dx > 0 && dy > 0) pixel(cx - dx, cy + dy);
        }
    } else if (directo) {
        RecorrerContorno(cx, cy, rx, ry, p.grosor, pt.Alto(), [&](int y, int x0, int x1) { pt.Tramo(y, x0, x1); });
    } else {
        RecorrerContorno(cx, cy, rx, ry, p.grosor, pt.Alto(), [&](int y, int x0, int x1) {
            for (int x = std::max(x0, -1); x <= std::min(x1, pt.Ancho()); ++x) pixel(x, y);
        });
    }
    // An arc or a broken style: the outline's pixels in angular order.
    if (patron) {
        std::sort(puntos.begin(), puntos.end(), [](const Punto& u, const Punto& v) {
            return u.angulo != v.angulo ? u.angulo < v.angulo : (u.y != v.y ? u.y < v.y : u.x < v.x);
        });
    }
    long i = 0;
    for (const Punto& q : puntos)
        if (!patron || (*patron)(i++)) pt.Pixel(q.x, q.y);
    // A pie: the radii from the centre to the ends of the arc.
    auto radio = [&](float angulo) {
        const double t = std::fabs(static_cast<double>(angulo));
        const double c = std::cos(t), s = std::sin(t);
        const double den = std::sqrt((rx > 0 ? c * c / (rx * rx) : 0) + (ry > 0 ? s * s / (ry * ry) : 0));
        const double l = den > 0 ? 1.0 / den : 0.0;
        DibujarLinea(pt, cx, cy, cx + l * c, cy - l * s, p.grosor, p.estilo);
    };
    if (p.arco && p.inicio < 0) radio(p.inicio);
    if (p.arco && p.fin < 0) radio(p.fin);
}

void DibujarImagenRaster(uint32_t* destino, int ancho, int alto, const Imagen& imagen, double ax, double ay,
                         double bx, double by) {
    if (imagen.Vacia() || !Finito(ax) || !Finito(ay) || !Finito(bx) || !Finito(by)) return;
    const int x0 = Redondear(ax), y0 = Redondear(ay), x1 = Redondear(bx), y1 = Redondear(by);
    const int w = std::abs(x1 - x0), h = std::abs(y1 - y0);
    if (w == 0 || h == 0) return;
    const bool volteoX = x1 < x0, volteoY = y1 < y0;
    const int izq = std::min(x0, x1), arr = std::min(y0, y1);
    for (int y = std::max(arr, 0); y < std::min(arr + h, alto); ++y) {
        int fy = static_cast<int>((static_cast<int64_t>(y - arr) * imagen.alto) / h);
        if (volteoY) fy = imagen.alto - 1 - fy;
        uint32_t* fila = destino + static_cast<size_t>(y) * static_cast<size_t>(ancho);
        for (int x = std::max(izq, 0); x < std::min(izq + w, ancho); ++x) {
            int fx = static_cast<int>((static_cast<int64_t>(x - izq) * imagen.ancho) / w);
            if (volteoX) fx = imagen.ancho - 1 - fx;
            fila[x] = imagen.Pixel(fx, fy) | 0xFF000000u;
        }
    }
}

}  // namespace

// ===========================================================================
// Superficie

Superficie::Superficie() : DispositivoGrafico(Fuente{}) {}
Superficie::~Superficie() = default;

double Superficie::TwipsPorUnidad() const { return 15.0; }
double Superficie::TwipsPorPixel() const { return 15.0; }

const uint32_t* Superficie::Pixeles() const {
    const std::vector<uint32_t>& r = redibujoAutomatico_ ? persistente_ : visible_;
    return r.empty() ? nullptr : r.data();
}

std::vector<uint32_t>& Superficie::Destino() { return redibujoAutomatico_ ? persistente_ : visible_; }

void Superficie::PintarFondo(std::vector<uint32_t>& raster) const {
    raster.assign(static_cast<size_t>(anchoPx_) * static_cast<size_t>(altoPx_), ArgbDeColor(colorFondo_));
    const int w = std::min(anchoPx_, imagenFondo_.ancho), h = std::min(altoPx_, imagenFondo_.alto);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            raster[static_cast<size_t>(y) * static_cast<size_t>(anchoPx_) + static_cast<size_t>(x)] =
                imagenFondo_.Pixel(x, y) | 0xFF000000u;
}

void Superficie::Cambiado() {
    if (AlCambiar) AlCambiar();
}

void Superficie::FijarTamanoPixeles(int ancho, int alto) {
    ancho = std::max(0, ancho);
    alto = std::max(0, alto);
    if (ancho == anchoPx_ && alto == altoPx_) return;
    const std::vector<uint32_t> anterior = std::move(persistente_);
    const int anchoAnterior = anchoPx_, altoAnterior = altoPx_;
    anchoPx_ = ancho;
    altoPx_ = alto;
    PintarFondo(persistente_);
    const int w = std::min(ancho, anchoAnterior), h = std::min(alto, altoAnterior);
    for (int y = 0; y < h; ++y)
        std::copy_n(anterior.begin() + static_cast<ptrdiff_t>(y) * anchoAnterior, w,
                    persistente_.begin() + static_cast<ptrdiff_t>(y) * ancho);
    visible_ = persistente_;
    PonerTamanoDispositivo(ancho, alto);
    Cambiado();
}

void Superficie::PixelAUsuario(int px, int py, float& x, float& y) const {
    x = static_cast<float>(XUsuario(px));
    y = static_cast<float>(YUsuario(py));
}

void Superficie::UsuarioAPixel(float x, float y, int& px, int& py) const {
    px = Redondear(XDispositivo(x));
    py = Redondear(YDispositivo(y));
}

void Superficie::PonerColorFondo(Color color) {
    colorFondo_ = color;
    PintarFondo(persistente_);
    visible_ = persistente_;
    Cambiado();
}

void Superficie::PonerRedibujoAutomatico(bool valor) {
    if (valor == redibujoAutomatico_) return;
    redibujoAutomatico_ = valor;
    if (!valor) visible_ = persistente_;
    Cambiado();
}

void Superficie::Cls() {
    if (redibujoAutomatico_)
        PintarFondo(persistente_);
    else
        visible_ = persistente_;
    BorrarLista();
    ReiniciarPuntoActual();
    Cambiado();
}

void Superficie::Refrescar() {
    if (redibujoAutomatico_) {
        Cambiado();
        return;
    }
    visible_ = persistente_;
    Cambiado();
    if (AlPintar) AlPintar();
}

Color Superficie::ColorEnPunto(float x, float y) const {
    int px = 0, py = 0;
    UsuarioAPixel(x, y, px, py);
    if (px < 0 || py < 0 || px >= anchoPx_ || py >= altoPx_) return -1;
    return ColorDeArgb(Pixeles()[static_cast<size_t>(py) * static_cast<size_t>(anchoPx_) + static_cast<size_t>(px)]);
}

void Superficie::PonerImagen(Imagen imagen) {
    imagenFondo_ = std::move(imagen);
    PintarFondo(persistente_);
    visible_ = persistente_;
    Cambiado();
}

void Superficie::QuitarImagen() { PonerImagen(Imagen{}); }

void Superficie::CargarImagen(const std::string& ruta) {
    if (ruta.empty())
        QuitarImagen();
    else
        PonerImagen(CargarBmp(ruta));
}

Imagen Superficie::ImagenPersistente() const {
    Imagen r;
    r.ancho = anchoPx_;
    r.alto = altoPx_;
    r.pixeles = persistente_;
    return r;
}

void Superficie::GrabarImagen(const std::string& ruta) const { GrabarBmp(ruta, ImagenPersistente()); }

size_t Superficie::NumPrimitivas() const {
    size_t n = 0;
    for (size_t c : cuentas_) n += c;
    return n;
}

size_t Superficie::NumPrimitivas(TipoPrimitiva tipo) const { return cuentas_[static_cast<size_t>(tipo)]; }

void Superficie::PonerModoLista(ModoLista modo) {
    modoLista_ = modo;
    if (modo != ModoLista::Completa) lista_.clear();
    if (modo == ModoLista::Desactivada) std::fill(std::begin(cuentas_), std::end(cuentas_), 0);
}

void Superficie::BorrarLista() {
    lista_.clear();
    std::fill(std::begin(cuentas_), std::end(cuentas_), 0);
}

void Superficie::Registrar(Primitiva&& p) {
    if (modoLista_ == ModoLista::Desactivada) return;
    ++cuentas_[static_cast<size_t>(p.tipo)];
    if (modoLista_ == ModoLista::Completa && lista_.size() < limiteLista_) lista_.push_back(std::move(p));
}

void Superficie::PonerRasterizador(std::shared_ptr<RasterizadorTexto> rasterizador) {
    rasterizador_ = std::move(rasterizador);
}

RasterizadorTexto& Superficie::Rasterizador() const {
    return rasterizador_ ? *rasterizador_ : *RasterizadorGlobal();
}

void Superficie::MedirTexto(const Fuente& fuente, std::string_view texto, double& ancho, double& alto) const {
    int w = 0, h = 0;
    Rasterizador().Medir(fuente, texto, w, h);
    ancho = w;
    alto = h;
}

void Superficie::Trazar(Primitiva&& p, const Geometria& g, const Imagen* imagen) {
    if (anchoPx_ > 0 && altoPx_ > 0) Rasterizar(p, g, imagen);
    Registrar(std::move(p));
    Cambiado();
}

void Superficie::Rasterizar(const Primitiva& p, const Geometria& g, const Imagen* imagen) {
    uint32_t* destino = Destino().data();
    Pintor pt(destino, anchoPx_, altoPx_, p.modo, ArgbDeColor(p.color));
    switch (p.tipo) {
        case TipoPrimitiva::Linea:
            DibujarLinea(pt, g.x1, g.y1, g.x2, g.y2, p.grosor, p.estilo);
            break;
        case TipoPrimitiva::Caja: {
            if (!Finito(g.x1) || !Finito(g.y1) || !Finito(g.x2) || !Finito(g.y2)) break;
            const int margen = p.grosor + 2;
            const Rect r = RectDe(pt, g.x1, g.y1, g.x2, g.y2, margen);
            const int x0 = std::min(r.x0, r.x1), y0 = std::min(r.y0, r.y1);
            const int x1 = std::max(r.x0, r.x1), y1 = std::max(r.y0, r.y1);
            if (p.estiloRelleno != estilo_relleno::kTransparente) {
                Pintor relleno(destino, anchoPx_, altoPx_, p.modo, ArgbDeColor(p.colorRelleno), p.estiloRelleno);
                const Rect in = InteriorCaja(x0, y0, x1, y1, p.grosor);
                RellenarRect(relleno, in.x0, in.y0, in.x1, in.y1);
            }
            if (p.estilo == estilo_dibujo::kInvisible) break;
            const Patron* patron = PatronDe(p.estilo, p.grosor);
            if (!patron) {
                DibujarAnillo(pt, x0, y0, x1, y1, p.grosor);
            } else if (x0 == x1 || y0 == y1) {
                long fase = 0;
                LineaFina(pt, r.x0, r.y0, r.x1, r.y1, patron, fase, true);
            } else {
                // Round the box from the first corner, as the pen goes.
                long fase = 0;
                LineaFina(pt, r.x0, r.y0, r.x1, r.y0, patron, fase, false);
                LineaFina(pt, r.x1, r.y0, r.x1, r.y1, patron, fase, false);
                LineaFina(pt, r.x1, r.y1, r.x0, r.y1, patron, fase, false);
                LineaFina(pt, r.x0, r.y1, r.x0, r.y0, patron, fase, false);
            }
            break;
        }
        case TipoPrimitiva::CajaLlena: {
            if (!Finito(g.x1) || !Finito(g.y1) || !Finito(g.x2) || !Finito(g.y2)) break;
            const Rect r = RectDe(pt, g.x1, g.y1, g.x2, g.y2, 1);
            RellenarRect(pt, std::min(r.x0, r.x1), std::min(r.y0, r.y1), std::max(r.x0, r.x1), std::max(r.y0, r.y1));
            break;
        }
        case TipoPrimitiva::Circulo: {
            Pintor relleno(destino, anchoPx_, altoPx_, p.modo, ArgbDeColor(p.colorRelleno), p.estiloRelleno);
            DibujarCirculoRaster(pt, relleno, p, g.x1, g.y1, g.rx, g.ry);
            break;
        }
        case TipoPrimitiva::Punto:
            if (!Finito(g.x1) || !Finito(g.y1)) break;
            if (p.grosor <= 1)
                pt.Pixel(Redondear(g.x1), Redondear(g.y1));
            else if (std::fabs(g.x1) < 1e7 && std::fabs(g.y1) < 1e7)
                LineaGruesa(pt, Redondear(g.x1), Redondear(g.y1), Redondear(g.x1), Redondear(g.y1), p.grosor);
            break;
        case TipoPrimitiva::Texto: {
            if (p.texto.empty() || !Finito(g.x1) || !Finito(g.y1)) break;
            const int x = Redondear(g.x1), y = Redondear(g.y1);
            if (!FuenteTransparente() && std::fabs(p.fuente.angulo) < 1e-6) {
                Pintor fondo(destino, anchoPx_, altoPx_, modo_dibujo::kCopiarLapiz, ArgbDeColor(colorFondo_));
                RellenarRect(fondo, x, y, Redondear(g.x2) - 1, Redondear(g.y2) - 1);
            }
            Rasterizador().Dibujar(destino, anchoPx_, altoPx_, x, y, p.fuente, p.texto, ArgbDeColor(p.color));
            break;
        }
        case TipoPrimitiva::Imagen:
            if (imagen) DibujarImagenRaster(destino, anchoPx_, altoPx_, *imagen, g.x1, g.y1, g.x2, g.y2);
            break;
    }
}
}  // namespace platform
