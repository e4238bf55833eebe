// The band Cholesky and its substitutions on systems with known solutions.
#include "analysis/banda.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace analysis {
namespace {

// The second-difference matrix of a chain with k neighbours each side,
// diagonal 2k + 1 and -1 within the band: strictly dominant, so positive
// definite. The solution x(i, r) = 1 + i + r is set and b = A x formed by
// hand from the stencil.
void Sistema(int32_t n, int32_t kd, int32_t nrhs, MatrizBanda& A, std::vector<double>& b,
             std::vector<double>& x) {
    A = MatrizBanda(n, kd);
    for (int32_t j = 0; j < n; ++j) {
        A(j, j) = 2.0 * kd + 1;
        for (int32_t i = std::max(0, j - kd); i < j; ++i) A(i, j) = -1;
    }
    x.assign(static_cast<size_t>(n) * nrhs, 0);
    b.assign(static_cast<size_t>(n) * nrhs, 0);
    for (int32_t r = 0; r < nrhs; ++r)
        for (int32_t i = 0; i < n; ++i) x[static_cast<size_t>(r) * n + i] = 1 + i + r;
    for (int32_t r = 0; r < nrhs; ++r)
        for (int32_t i = 0; i < n; ++i) {
            double s = (2.0 * kd + 1) * x[static_cast<size_t>(r) * n + i];
            for (int32_t j = std::max(0, i - kd); j <= std::min(n - 1, i + kd); ++j)
                if (j != i) s -= x[static_cast<size_t>(r) * n + j];
            b[static_cast<size_t>(r) * n + i] = s;
        }
}

TEST(Banda, SustitucionesPorBloquesYUnaAUnaDanLaSolucion) {
    struct Caso {
        int32_t n, kd, nrhs;
    };
    // bands below, at and above a block, a last block cut short, one and many
    // right-hand sides
    for (const Caso& c : {Caso{10, 2, 3}, Caso{300, 64, 20}, Caso{517, 150, 20}, Caso{200, 199, 7},
                          Caso{517, 150, 1}}) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.kd << " " << c.nrhs);
        MatrizBanda A;
        std::vector<double> b, x;
        Sistema(c.n, c.kd, c.nrhs, A, b, x);
        ASSERT_EQ(A.Factorizar(1e-10), -1);
        std::vector<double> b2 = b;
        A.Resolver(b.data(), c.nrhs);
        A.ResolverUnoAUno(b2.data(), c.nrhs);
        for (size_t i = 0; i < b.size(); ++i) {
            ASSERT_NEAR(b[i], x[i], 1e-9 * x[i]) << i;
            ASSERT_NEAR(b2[i], x[i], 1e-9 * x[i]) << i;
        }
    }
}

TEST(Banda, LaFactorizacionPorPaneles) {
    // Panels of 256 columns with bands wider and narrower than a panel and a
    // last panel cut short: the same solutions, a percentage after each
    // panel ending at 100.
    struct Caso {
        int32_t n, kd;
    };
    for (const Caso& c : {Caso{1500, 300}, Caso{1000, 700}, Caso{2000, 260}, Caso{777, 600}}) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.kd);
        MatrizBanda A;
        std::vector<double> b, x;
        Sistema(c.n, c.kd, 3, A, b, x);
        A.FijarColumnasPanel(256);
        std::vector<int> avances;
        ASSERT_EQ(A.Factorizar(1e-10, [&](int p) {
            avances.push_back(p);
            return true;
        }), -1);
        EXPECT_EQ(avances.size(), static_cast<size_t>((c.n + 255) / 256));
        EXPECT_EQ(avances.back(), 100);
        A.Resolver(b.data(), 3);
        for (size_t i = 0; i < b.size(); ++i) ASSERT_NEAR(b[i], x[i], 1e-9 * x[i]) << i;
    }
    // Stopped after its second panel.
    MatrizBanda A;
    std::vector<double> b, x;
    Sistema(1500, 300, 1, A, b, x);
    A.FijarColumnasPanel(256);
    int llamadas = 0;
    EXPECT_EQ(A.Factorizar(1e-10, [&](int) { return ++llamadas < 2; }), MatrizBanda::kInterrumpida);
    EXPECT_EQ(llamadas, 2);
    // A singular pair of equations 600 and 601, cut off from the rest, in
    // the third panel.
    Sistema(1500, 300, 1, A, b, x);
    for (int32_t q : {600, 601}) {
        for (int32_t j = std::max(0, q - 300); j <= std::min(1499, q + 300); ++j)
            A(std::min(q, j), std::max(q, j)) = 0;
    }
    A(600, 600) = 1, A(600, 601) = 1, A(601, 601) = 1;
    A.FijarColumnasPanel(256);
    EXPECT_EQ(A.Factorizar(1e-10, [](int) { return true; }), 601);
}

TEST(Banda, UnPivoteNuloSeNombra) {
    // [[1, 1], [1, 1]] is singular: the second pivot is 0.
    MatrizBanda A(3, 1);
    A(0, 0) = 1, A(0, 1) = 1, A(1, 1) = 1, A(1, 2) = 0, A(2, 2) = 4;
    EXPECT_EQ(A.Factorizar(1e-10), 1);
    // a pivot of 1e-12 of its diagonal is refused, 1e-8 is not
    for (auto [resto, fallo] : {std::pair{1e-12, 1}, std::pair{1e-8, -1}}) {
        MatrizBanda B(2, 1);
        B(0, 0) = 1, B(0, 1) = 1, B(1, 1) = 1 + resto;
        EXPECT_EQ(B.Factorizar(1e-10), fallo) << resto;
    }
}

}  // namespace
}  // namespace analysis
