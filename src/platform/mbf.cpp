#include "platform/mbf.h"

#include <cmath>

#include "platform/error.h"

namespace platform {

// e = 1 or 2 lies below the smallest normal single: the nearest single
// (a denormal, rounded half to even). The double holds the value exactly.
float CVSMBFDesnormal(uint32_t e, uint32_t signo, uint32_t f) {
    double v = std::ldexp(1.0 + static_cast<double>(f) / 8388608.0, static_cast<int>(e) - 129);
    float r = static_cast<float>(v);
    return signo ? -r : r;
}

// A denormal is f x 2^-149: from 2^-128 up it is (1 + g/2^23) x 2^(e-129)
// with e = 1 or 2 and no bit lost; below that, zero.
void MKSMBFDesnormal(uint32_t u, uint8_t* b) {
    const uint32_t f = u & 0x7FFFFF;
    uint32_t e = 0, g = 0;
    if (f >= (1u << 22)) {
        e = 2;
        g = (f - (1u << 22)) << 1;
    } else if (f >= (1u << 21)) {
        e = 1;
        g = (f - (1u << 21)) << 2;
    }
    const uint32_t signo = e ? u >> 31 : 0;
    b[0] = static_cast<uint8_t>(g);
    b[1] = static_cast<uint8_t>(g >> 8);
    b[2] = static_cast<uint8_t>(((g >> 16) & 0x7F) | (signo << 7));
    b[3] = static_cast<uint8_t>(e);
}

void DesbordamientoMKSMBF() { Lanzar(errores::kDesbordamiento, "MKSMBF"); }

float CVSMBF(const BytesMBF& bytes) { return CVSMBF(bytes.data()); }

BytesMBF MKSMBF(float valor) {
    BytesMBF b{};
    MKSMBF(valor, b.data());
    return b;
}

}  // namespace platform
