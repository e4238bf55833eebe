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

void DesbordamientoMKSMBF() { Lanzar(errores::kDesbordamiento, "MKSMBF"); }

float CVSMBF(const BytesMBF& bytes) { return CVSMBF(bytes.data()); }

BytesMBF MKSMBF(float valor) {
    BytesMBF b{};
    MKSMBF(valor, b.data());
    return b;
}

}  // namespace platform
