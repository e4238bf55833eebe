#include "platform/mbf.h"

#include <bit>
#include <cmath>

#include "platform/error.h"

namespace platform {

// An IEEE single is (1 + f/2^23) * 2^(E-127); an MBF single the same
// fraction times 2^(e-129). So for every normal single e = E + 2 and the
// conversion only moves the sign from bit 31 to bit 23 of the MBF word.

float CVSMBF(const uint8_t* b) {
    const uint32_t e = b[3];
    if (e == 0) return 0.0f;  // exponent 0 is zero whatever the other bits hold
    const uint32_t signo = (b[2] >> 7) & 1u;
    const uint32_t f = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2] & 0x7F) << 16);
    if (e >= 3) return std::bit_cast<float>((signo << 31) | ((e - 2) << 23) | f);
    // e = 1 or 2 lies below the smallest normal single: the nearest single
    // (a denormal, rounded half to even). The double holds the value exactly.
    double v = std::ldexp(1.0 + static_cast<double>(f) / 8388608.0, static_cast<int>(e) - 129);
    float r = static_cast<float>(v);
    return signo ? -r : r;
}

float CVSMBF(const BytesMBF& bytes) { return CVSMBF(bytes.data()); }

void MKSMBF(float valor, uint8_t* b) {
    const uint32_t u = std::bit_cast<uint32_t>(valor);
    const uint32_t E = (u >> 23) & 0xFF;
    if (E == 0xFF) Lanzar(errores::kDesbordamiento, "MKSMBF");  // Inf, NaN
    if (E == 0) {  // ±0 and denormals: below the MBF range
        b[0] = b[1] = b[2] = b[3] = 0;
        return;
    }
    // E = 254 (|valor| >= 2^127) would need the MBF exponent 256.
    if (E + 2 > 255) Lanzar(errores::kDesbordamiento, "MKSMBF");
    const uint32_t f = u & 0x7FFFFF;
    const uint32_t signo = u >> 31;
    b[0] = static_cast<uint8_t>(f);
    b[1] = static_cast<uint8_t>(f >> 8);
    b[2] = static_cast<uint8_t>(((f >> 16) & 0x7F) | (signo << 7));
    b[3] = static_cast<uint8_t>(E + 2);
}

BytesMBF MKSMBF(float valor) {
    BytesMBF b{};
    MKSMBF(valor, b.data());
    return b;
}

}  // namespace platform
