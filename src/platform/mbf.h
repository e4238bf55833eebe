// Microsoft Binary Format singles, as the job's record files hold them:
// byte 3 the exponent (0 means zero), bit 7 of byte 2 the sign, the other
// 23 bits of bytes 0..2 the fraction; value = ±(1 + f/2^23) · 2^(e-129).
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace platform {

using BytesMBF = std::array<uint8_t, 4>;

// MBF -> IEEE single. Exact for every MBF value the IEEE range holds; an
// exponent byte of 0 is zero; exponents 1 and 2 lie below the normal singles
// and read as the nearest single (a denormal).
float CVSMBF(const BytesMBF& bytes);
inline float CVSMBF(const uint8_t* bytes);

// IEEE single -> MBF. Values below the MBF range (|v| < 2^-128) and -0 give
// four zero bytes; the denormals from 2^-128 up take the exponents 1 and 2,
// so they go back to the bytes CVSMBF read them from; values above it (|v| >= 2^127), NaN and ±Inf raise error 6.
BytesMBF MKSMBF(float valor);
inline void MKSMBF(float valor, uint8_t* bytes);

// The rare cases, out of line; the job files hold tens of thousands of
// singles, so the common ones below are inline.
float CVSMBFDesnormal(uint32_t exponente, uint32_t signo, uint32_t fraccion);
[[noreturn]] void DesbordamientoMKSMBF();
void MKSMBFDesnormal(uint32_t ieee, uint8_t* bytes);

// An IEEE single is (1 + f/2^23) * 2^(E-127); an MBF single the same
// fraction times 2^(e-129). So for every normal single e = E + 2 and the
// conversion only moves the sign from bit 31 to bit 23 of the MBF word.

inline float CVSMBF(const uint8_t* b) {
    const uint32_t e = b[3];
    if (e == 0) return 0.0f;  // exponent 0 is zero whatever the other bits hold
    const uint32_t signo = (b[2] >> 7) & 1u;
    const uint32_t f = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2] & 0x7F) << 16);
    if (e >= 3) [[likely]]
        return std::bit_cast<float>((signo << 31) | ((e - 2) << 23) | f);
    return CVSMBFDesnormal(e, signo, f);
}

inline void MKSMBF(float valor, uint8_t* b) {
    const uint32_t u = std::bit_cast<uint32_t>(valor);
    const uint32_t E = (u >> 23) & 0xFF;
    if (E == 0) [[unlikely]] {  // ±0 and denormals
        MKSMBFDesnormal(u, b);
        return;
    }
    // Inf and NaN (E = 255), and E = 254 (|valor| >= 2^127), which would need
    // the MBF exponent 256.
    if (E + 2 > 255) [[unlikely]]
        DesbordamientoMKSMBF();
    const uint32_t f = u & 0x7FFFFF;
    const uint32_t signo = u >> 31;
    b[0] = static_cast<uint8_t>(f);
    b[1] = static_cast<uint8_t>(f >> 8);
    b[2] = static_cast<uint8_t>(((f >> 16) & 0x7F) | (signo << 7));
    b[3] = static_cast<uint8_t>(E + 2);
}

}  // namespace platform
