#include "platform/mbf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/error.h"

namespace platform {
namespace {

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Bytes worked out from the layout: byte 3 = IEEE exponent + 2, bit 7 of
// byte 2 the sign, the 23 fraction bits least significant byte first.
//   1.0     = 1.0 x 2^0    -> e = 129 (81), f = 0
//   0.5     = 1.0 x 2^-1   -> e = 128 (80)
//   0.1     = 1.6 x 2^-4   -> e = 125 (7D), f = 0.6 x 2^23 rounded = 4CCCCD
//   2.1E+07 = (2^24 + 4222784) -> e = 24 + 129 = 153 (99), f = 4222784 / 2 = 2037A0
//   1.2E-05 = 1.572864 x 2^-17 -> e = 112 (70), f = 0.572864 x 2^23 rounded = 49539C
//   -2.5    = 1.25 x 2^1   -> e = 130 (82), f = 200000, sign in byte 2
TEST(Mbf, TablaEnAmbosSentidos) {
    struct Caso { float v; BytesMBF bytes; };
    const Caso casos[] = {
        {0.0f, {0x00, 0x00, 0x00, 0x00}},
        {1.0f, {0x00, 0x00, 0x00, 0x81}},
        {-1.0f, {0x00, 0x00, 0x80, 0x81}},
        {0.5f, {0x00, 0x00, 0x00, 0x80}},
        {0.1f, {0xCD, 0xCC, 0x4C, 0x7D}},
        {2.1E+07f, {0xA0, 0x37, 0x20, 0x99}},
        {1.2E-05f, {0x9C, 0x53, 0x49, 0x70}},
        {-2.5f, {0x00, 0x00, 0xA0, 0x82}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(MKSMBF(c.v), c.bytes) << c.v;
        EXPECT_EQ(Bits(CVSMBF(c.bytes)), Bits(c.v)) << c.v;
        uint8_t crudo[4];
        MKSMBF(c.v, crudo);
        EXPECT_EQ(Bits(CVSMBF(crudo)), Bits(c.v)) << c.v;
    }
}

TEST(Mbf, IdaYVueltaExactaEnTodoElIntervalo) {
    // Every normal single below 2^127 survives the round trip bit for bit.
    int probados = 0;
    for (uint32_t u = 0x00800000u; u < 0x7F000000u; u += 7919u) {
        for (uint32_t signo : {0u, 0x80000000u}) {
            float v = std::bit_cast<float>(u | signo);
            ASSERT_EQ(Bits(CVSMBF(MKSMBF(v))), u | signo) << std::hex << (u | signo);
            ++probados;
        }
    }
    EXPECT_GT(probados, 500000);
}

TEST(Mbf, LimitesDelIntervalo) {
    const float menorNormal = std::numeric_limits<float>::min();            // 2^-126
    const float mayorMbf = std::nextafter(std::ldexp(1.0f, 127), 0.0f);     // (2 - 2^-23) 2^126
    EXPECT_EQ(MKSMBF(menorNormal), (BytesMBF{0x00, 0x00, 0x00, 0x03}));
    EXPECT_EQ(MKSMBF(mayorMbf), (BytesMBF{0xFF, 0xFF, 0x7F, 0xFF}));
    EXPECT_EQ(MKSMBF(-mayorMbf), (BytesMBF{0xFF, 0xFF, 0xFF, 0xFF}));

    // -0 and denormals are below the MBF range: four zero bytes.
    for (float v : {-0.0f, std::numeric_limits<float>::denorm_min(), -1e-40f})
        EXPECT_EQ(MKSMBF(v), (BytesMBF{0, 0, 0, 0})) << v;

    for (float v : {std::ldexp(1.0f, 127), -std::ldexp(1.0f, 127), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        try {
            MKSMBF(v);
            ADD_FAILURE() << "sin error para " << v;
        } catch (const ErrorBasic& e) {
            EXPECT_EQ(e.Numero(), errores::kDesbordamiento) << v;
        }
    }
}

TEST(Mbf, ExponentesPorDebajoDeLosNormales) {
    struct Caso { BytesMBF bytes; uint32_t ieee; };
    const Caso casos[] = {
        {{0x12, 0x34, 0xD6, 0x00}, 0x00000000u},  // exponent 0 is zero whatever the rest
        {{0x00, 0x00, 0x00, 0x02}, 0x00400000u},  // 2^-127
        {{0x00, 0x00, 0x00, 0x01}, 0x00200000u},  // 2^-128
        {{0x00, 0x00, 0x80, 0x01}, 0x80200000u},  // -2^-128
        {{0x01, 0x00, 0x00, 0x02}, 0x00400000u},  // half way: to even
        {{0x03, 0x00, 0x00, 0x02}, 0x00400002u},  // half way: to even, upwards
        {{0xFF, 0xFF, 0x7F, 0x02}, 0x00800000u},  // rounds up to the smallest normal
    };
    for (const Caso& c : casos) EXPECT_EQ(Bits(CVSMBF(c.bytes)), c.ieee) << std::hex << c.ieee;
}

TEST(Mbf, DesnormalesDelIntervaloMbfSeEscribenComoSeLeen) {
    // The singles that the exponents 1 and 2 read as go back to those bytes,
    // so a record read and written again keeps its values.
    struct Caso { uint32_t ieee; BytesMBF bytes; };
    const Caso casos[] = {
        {0x00400000u, {0x00, 0x00, 0x00, 0x02}},  // 2^-127
        {0x00600000u, {0x00, 0x00, 0x40, 0x02}},  // 1.5 x 2^-127
        {0x00200000u, {0x00, 0x00, 0x00, 0x01}},  // 2^-128
        {0x80200001u, {0x04, 0x00, 0x80, 0x01}},  // -(1 + 2^-21) x 2^-128
        {0x001FFFFFu, {0x00, 0x00, 0x00, 0x00}},  // just below 2^-128: zero
    };
    for (const Caso& c : casos) EXPECT_EQ(MKSMBF(std::bit_cast<float>(c.ieee)), c.bytes) << std::hex << c.ieee;
}

}  // namespace
}  // namespace platform
