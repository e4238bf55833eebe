#include "platform/codificacion.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Characters of bytes 0x80..0x9F; 0 marks the five bytes with none, which
// keep the C1 control of the same code so that they survive a round trip.
constexpr char32_t kAltos[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void PonerUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char ByteDe(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kAltos[i] == c) return static_cast<char>(0x80 + i);
        if (kAltos[i] == 0 && c == static_cast<char32_t>(0x80 + i)) return static_cast<char>(c);
    }
    return '?';
}

// The number of ASCII bytes at the start of [p, p + n). Files are almost all
// ASCII: eight bytes are tested at a time and the runs copied whole.
size_t LongitudAscii(const char* p, size_t n) {
    size_t i = 0;
    // Thirty-two bytes a step through the long runs of a listing.
    for (; i + 32 <= n; i += 32) {
        uint64_t w[4];
        std::memcpy(w, p + i, 32);
        if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) break;
    }
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ull) break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80) ++i;
    return i;
}

}  // namespace

std::string DesdeWindows1252(std::string_view bytes) {
    size_t i = LongitudAscii(bytes.data(), bytes.size());
    if (i == bytes.size()) return std::string(bytes);
    std::string s;
    s.reserve(bytes.size() + bytes.size() / 4);
    s.append(bytes.data(), i);
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i++]);
        if (b < 0xA0) PonerUtf8(s, kAltos[b - 0x80] ? kAltos[b - 0x80] : b);
        else PonerUtf8(s, b);
        size_t a = LongitudAscii(bytes.data() + i, bytes.size() - i);
        s.append(bytes.data() + i, a);
        i += a;
    }
    return s;
}

char* AWindows1252En(char* s, std::string_view u) {
    size_t i = 0;
    while (i < u.size()) {
        size_t a = LongitudAscii(u.data() + i, u.size() - i);
        std::memcpy(s, u.data() + i, a);
        s += a;
        i += a;
        if (i >= u.size()) break;
        auto b = static_cast<unsigned char>(u[i]);
        int largo = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (largo == 0 || i + static_cast<size_t>(largo) > u.size()) {  // not UTF-8
            *s++ = '?';
            ++i;
            continue;
        }
        char32_t c = b & (0x7F >> largo);
        bool valido = true;
        for (int k = 1; k < largo; ++k) {
            auto d = static_cast<unsigned char>(u[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) { valido = false; break; }
            c = (c << 6) | (d & 0x3F);
        }
        if (!valido) {
            *s++ = '?';
            ++i;
            continue;
        }
        *s++ = ByteDe(c);
        i += static_cast<size_t>(largo);
    }
    return s;
}

std::string AWindows1252(std::string_view u) {
    if (LongitudAscii(u.data(), u.size()) == u.size()) return std::string(u);
    std::string s(u.size(), '\0');
    s.resize(static_cast<size_t>(AWindows1252En(s.data(), u) - s.data()));
    return s;
}

}  // namespace platform
