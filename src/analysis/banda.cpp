#include "analysis/banda.h"

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <functional>

extern "C" {
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab,
             int* info);
void dpbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const double* ab,
             const int* ldab, double* b, const int* ldb, int* info);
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

int32_t MatrizBanda::Factorizar(double umbral, const std::function<bool(int)>& avance) {
    if (n_ == 0) return -1;
    std::vector<double> diagonal(static_cast<size_t>(n_));
    for (int32_t i = 0; i < n_; ++i) diagonal[static_cast<size_t>(i)] = (*this)(i, i);
    int ldab = kd_ + 1, info = 0;
    // About 2e9 operations a panel: a tenth of a second or so on one thread.
    const double operaciones = static_cast<double>(kd_) * kd_;
    const int32_t panel = columnasPanel_ > 0 ? columnasPanel_ : static_cast<int32_t>(
        std::clamp(2e9 / std::max(operaciones, 1.0), double(kPanel), double(std::max(n_, kPanel))));
    if (!avance || kd_ < kPanel || n_ <= 2 * panel) {
        int n = n_, kd = kd_;
        dpbtrf_("U", &n, &kd, ab_.data(), &ldab, &info);
        if (info > 0) return info - 1;
    } else {
        // By panels of columns, so that a long factorisation reports its
        // progress and can stop between panels. Each panel is factored by
        // itself, then its rows' coupling to the next kd columns is solved
        // and their Schur update applied, as one band Cholesky would.
        // Within the band, element (i, j) lies at kd + i + j kd: a block of
        // the upper triangle is a plain matrix of leading dimension kd.
        const int32_t kd = kd_;
        double* const base = ab_.data() + kd;
        std::vector<double> acople;
        for (int32_t k0 = 0; k0 < n_; k0 += panel) {
            const int32_t m = std::min(panel, n_ - k0), k1 = k0 + m;
            int nm = m, kdm = kd;
            dpbtrf_("U", &nm, &kdm, ab_.data() + static_cast<size_t>(k0) * static_cast<size_t>(ldab),
                    &ldab, &info);
            if (info > 0) return k0 + info - 1;
            const int32_t r0 = std::max(k0, k1 - kd), rr = k1 - r0;
            const int32_t tt = std::min(n_ - k1, kd);
            if (tt > 0) {
                acople.assign(static_cast<size_t>(rr) * static_cast<size_t>(tt), 0.0);
                for (int32_t b = 0; b < tt; ++b)
                    for (int32_t a = std::max<int32_t>(0, k1 + b - kd - r0); a < rr; ++a)
                        acople[static_cast<size_t>(b) * static_cast<size_t>(rr) + static_cast<size_t>(a)] =
                            (*this)(r0 + a, k1 + b);
                cblas_dtrsm(CblasColMajor, CblasLeft, CblasUpper, CblasTrans, CblasNonUnit, rr, tt, 1.0,
                            base + r0 + static_cast<size_t>(r0) * static_cast<size_t>(kd), kd,
                            acople.data(), rr);
                for (int32_t b = 0; b < tt; ++b)
                    for (int32_t a = std::max<int32_t>(0, k1 + b - kd - r0); a < rr; ++a)
                        (*this)(r0 + a, k1 + b) =
                            acople[static_cast<size_t>(b) * static_cast<size_t>(rr) + static_cast<size_t>(a)];
                cblas_dsyrk(CblasColMajor, CblasUpper, CblasTrans, tt, rr, -1.0, acople.data(), rr, 1.0,
                            base + k1 + static_cast<size_t>(k1) * static_cast<size_t>(kd), kd);
            }
            if (!avance(static_cast<int>(100.0 * k1 / n_))) return kInterrumpida;
        }
    }
    for (int32_t i = 0; i < n_; ++i) {
        const double u = (*this)(i, i);
        if (!(u * u >= umbral * diagonal[static_cast<size_t>(i)])) return i;
    }
    return -1;
}

bool MatrizBanda::Resolver(double* b, int32_t nrhs, const std::function<bool(int)>& avance) const {
    if (n_ == 0 || nrhs == 0) return true;
    if (nrhs == 1 || kd_ < kBloque) {
        int n = n_, kd = kd_, ldab = kd_ + 1, m = nrhs, ldb = n_, info = 0;
        dpbtrs_("U", &n, &kd, &m, ab_.data(), &ldab, b, &ldb, &info);
        return true;
    }
    auto seguir = [&](int32_t hecho) {
        return !avance || avance(static_cast<int>(50.0 * hecho / n_));
    };
    // A substitution per right-hand side reads the whole factor each time;
    // by blocks of rows, copied out of the band with zeros around it, the
    // factor is read once per sweep and the work is matrix products.
    const int32_t nb = kBloque;
    std::vector<double> bloque;
    auto copiar = [&](int32_t j0, int32_t m, int32_t w) {
        // rows j0..j0+m-1, columns j0..j0+m+w-1, column-major with ld m
        bloque.assign(static_cast<size_t>(m) * static_cast<size_t>(m + w), 0.0);
        for (int32_t c = 0; c < m + w; ++c)
            for (int32_t r = std::max<int32_t>(0, c - kd_); r <= std::min(c, m - 1); ++r)
                bloque[static_cast<size_t>(c) * static_cast<size_t>(m) + static_cast<size_t>(r)] =
                    (*this)(j0 + r, j0 + c);
    };
    for (int32_t j0 = 0; j0 < n_; j0 += nb) {  // U' y = b
        const int32_t m = std::min(nb, n_ - j0), j1 = j0 + m;
        const int32_t w = std::min(n_, j1 + kd_) - j1;
        copiar(j0, m, w);
        cblas_dtrsm(CblasColMajor, CblasLeft, CblasUpper, CblasTrans, CblasNonUnit, m, nrhs, 1.0,
                    bloque.data(), m, b + j0, n_);
        if (w > 0)
            cblas_dgemm(CblasColMajor, CblasTrans, CblasNoTrans, w, nrhs, m, -1.0,
                        bloque.data() + static_cast<size_t>(m) * static_cast<size_t>(m), m, b + j0,
                        n_, 1.0, b + j1, n_);
        if (!seguir(j1)) return false;
    }
    for (int32_t j0 = ((n_ - 1) / nb) * nb; j0 >= 0; j0 -= nb) {  // U x = y
        const int32_t m = std::min(nb, n_ - j0), j1 = j0 + m;
        const int32_t w = std::min(n_, j1 + kd_) - j1;
        copiar(j0, m, w);
        if (w > 0)
            cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, m, nrhs, w, -1.0,
                        bloque.data() + static_cast<size_t>(m) * static_cast<size_t>(m), m, b + j1,
                        n_, 1.0, b + j0, n_);
        cblas_dtrsm(CblasColMajor, CblasLeft, CblasUpper, CblasNoTrans, CblasNonUnit, m, nrhs, 1.0,
                    bloque.data(), m, b + j0, n_);
        if (!seguir(2 * n_ - j0)) return false;
    }
    return true;
}

void MatrizBanda::ResolverUnoAUno(double* b, int32_t nrhs) const {
    if (n_ == 0 || nrhs == 0) return;
    int n = n_, kd = kd_, ldab = kd_ + 1, m = nrhs, ldb = n_, info = 0;
    dpbtrs_("U", &n, &kd, &m, ab_.data(), &ldab, b, &ldb, &info);
}

void UsarUnHiloAlgebra() { openblas_set_num_threads(1); }
void UsarHilosAlgebra(int hilos) { openblas_set_num_threads(hilos); }

}  // namespace analysis
