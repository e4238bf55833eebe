// Microsoft Binary Format singles, as the job's record files hold them:
// byte 3 the exponent (0 means zero), bit 7 of byte 2 the sign, the other
// 23 bits of bytes 0..2 the fraction; value = ±(1 + f/2^23) · 2^(e-129).
#pragma once

#include <array>
#include <cstdint>

namespace platform {

using BytesMBF = std::array<uint8_t, 4>;

// MBF -> IEEE single. Exact for every MBF value the IEEE range holds; an
// exponent byte of 0 is zero; exponents 1 and 2 lie below the normal singles
// and read as the nearest single (a denormal).
float CVSMBF(const BytesMBF& bytes);
float CVSMBF(const uint8_t* bytes);

// IEEE single -> MBF. Values below the MBF range, denormals and -0 give four
// zero bytes; values above it (|v| >= 2^127), NaN and ±Inf raise error 6.
BytesMBF MKSMBF(float valor);
void MKSMBF(float valor, uint8_t* bytes);

}  // namespace platform
