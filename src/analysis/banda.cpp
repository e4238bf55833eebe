#include "analysis/banda.h"

#include <algorithm>
#include <cmath>

extern "C" {
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab,
             int* info);
void dpbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const double* ab,
             const int* ldab, double* b, const int* ldb, int* info);
// OpenBLAS's own; weak so that another BLAS links too.
void openblas_set_num_threads(int) __attribute__((weak));
}

namespace analysis {

MatrizBanda::MatrizBanda(int32_t n, int32_t kd)
    : n_(n), kd_(std::max<int32_t>(0, std::min<int32_t>(kd, n > 0 ? n - 1 : 0))),
      ab_(static_cast<size_t>(n) * static_cast<size_t>(kd_ + 1), 0.0) {}

void MatrizBanda::Aislar(int32_t i) {
    for (int32_t j = std::max<int32_t>(0, i - kd_); j <= std::min<int32_t>(n_ - 1, i + kd_); ++j)
        (*this)(std::min(i, j), std::max(i, j)) = 0;
    (*this)(i, i) = 1;
}

int32_t MatrizBanda::Factorizar(double umbral) {
    if (n_ == 0) return -1;
    std::vector<double> diagonal(static_cast<size_t>(n_));
    for (int32_t i = 0; i < n_; ++i) diagonal[static_cast<size_t>(i)] = (*this)(i, i);
    int n = n_, kd = kd_, ldab = kd_ + 1, info = 0;
    dpbtrf_("U", &n, &kd, ab_.data(), &ldab, &info);
    if (info > 0) return info - 1;
    for (int32_t i = 0; i < n_; ++i) {
        const double u = (*this)(i, i);
        if (!(u * u >= umbral * diagonal[static_cast<size_t>(i)])) return i;
    }
    return -1;
}

void MatrizBanda::Resolver(double* b, int32_t nrhs) const {
    if (n_ == 0 || nrhs == 0) return;
    int n = n_, kd = kd_, ldab = kd_ + 1, m = nrhs, ldb = n_, info = 0;
    dpbtrs_("U", &n, &kd, &m, ab_.data(), &ldab, b, &ldb, &info);
}

void UsarUnHiloAlgebra() {
    if (openblas_set_num_threads) openblas_set_num_threads(1);
}

}  // namespace analysis
