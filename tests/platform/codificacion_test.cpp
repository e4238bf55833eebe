#include "platform/codificacion.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Codificacion, CaracteresDeLaPaginaDeCodigos) {
    struct Caso { unsigned char byte; const char* utf8; };
    const Caso casos[] = {
        {0x41, "A"},          {0x80, "€"},          {0x8A, "Š"},     {0x91, "\u2018"},
        {0x96, "–"},          {0x9F, "Ÿ"},          {0xA0, "\u00A0"}, {0xBA, "º"},
        {0xC1, "Á"},          {0xE1, "á"},          {0xF1, "ñ"},     {0xFF, "ÿ"},
        {0x81, "\u0081"},     {0x9D, "\u009D"},  // no character: the C1 control of the same code
    };
    for (const Caso& c : casos) {
        std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(DesdeWindows1252(byte), c.utf8) << int(c.byte);
        EXPECT_EQ(AWindows1252(c.utf8), byte) << int(c.byte);
    }
}

TEST(Codificacion, TodosLosBytesVanYVuelven) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    EXPECT_EQ(AWindows1252(DesdeWindows1252(todos)), todos);
    EXPECT_EQ(DesdeWindows1252("Secci\xF3n 3"), "Sección 3");
}

// ASCII is copied in runs of whole words: a character of the code page at
// any offset of a word, and several together, must still be converted.
TEST(Codificacion, CaracteresAltosEnCualquierPosicion) {
    for (size_t i = 0; i < 20; ++i) {
        std::string bytes(20, 'a');
        bytes[i] = '\xF1';
        bytes += "\x80\x80z";
        std::string utf8(20, 'a');
        utf8.replace(i, 1, "ñ");
        utf8 += "€€z";
        EXPECT_EQ(DesdeWindows1252(bytes), utf8) << i;
        EXPECT_EQ(AWindows1252(utf8), bytes) << i;
        std::string destino(utf8.size() + 1, '#');
        char* fin = AWindows1252En(destino.data(), utf8);
        EXPECT_EQ(std::string(destino.data(), fin), bytes) << i;
        EXPECT_EQ(*fin, '#') << i;  // nothing written past the end
    }
}

TEST(Codificacion, LoQueLaPaginaNoTieneEsInterrogacion) {
    struct Caso { const char* utf8; const char* bytes; };
    const Caso casos[] = {
        {"Ω=1", "?=1"},
        {"日本", "??"},
        {"\u0080", "?"},     // a C1 control whose byte is the euro sign
        {"a\xFF" "b", "a?b"},  // not UTF-8
        {"\xC3", "?"},       // cut in the middle of a character
        {"😀", "?"},
        {"x\xE2\x82", "x??"},
    };
    for (const Caso& c : casos) EXPECT_EQ(AWindows1252(c.utf8), c.bytes) << c.utf8;
}

}  // namespace
}  // namespace platform
