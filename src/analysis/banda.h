// A symmetric positive definite band matrix in LAPACK's upper band storage,
// factorised by Cholesky (dpbtrf) and solved for many right-hand sides.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace analysis {

class MatrizBanda {
public:
    MatrizBanda() = default;
    // n equations, kd super-diagonals, all zero.
    MatrizBanda(int32_t n, int32_t kd);

    int32_t Orden() const { return n_; }
    int32_t Superdiagonales() const { return kd_; }

    // Element (i, j) of the upper triangle, i <= j <= i + kd (0-based).
    double& operator()(int32_t i, int32_t j) { return ab_[Posicion(i, j)]; }
    double operator()(int32_t i, int32_t j) const { return ab_[Posicion(i, j)]; }

    // Zeroes row and column i and puts 1 on the diagonal.
    void Aislar(int32_t i);

    // Cholesky factor in place. Returns -1 when every pivot is positive and
    // at least umbral times the diagonal it came from; otherwise the first
    // equation (0-based) that fails, the matrix then being spoilt. With
    // avance, a wide band is factored by panels of columns and avance gets
    // the percentage done after each; when it answers false the factor stops
    // there and kInterrumpida is returned.
    static constexpr int32_t kInterrumpida = -2;
    int32_t Factorizar(double umbral, const std::function<bool(int)>& avance = {});

    // Solves for nrhs right-hand sides held column after column in b
    // (leading dimension n), after Factorizar.
    // With avance, the percentage of the two sweeps after each block; false
    // stops them (the right-hand sides are then spoilt) and returns false.
    bool Resolver(double* b, int32_t nrhs, const std::function<bool(int)>& avance = {}) const;
    // The same through LAPACK's dpbtrs, one substitution per right-hand side.
    void ResolverUnoAUno(double* b, int32_t nrhs) const;

    // Rows of a block of the blocked substitutions.
    static constexpr int32_t kBloque = 64;
    // The fewest columns of a panel of the factorisation.
    static constexpr int32_t kPanel = 256;
    // Fixes the panel's columns (at least kPanel) in place of the automatic
    // choice, so that small bands can be factored by panels too.
    void FijarColumnasPanel(int32_t columnas) { columnasPanel_ = std::max(columnas, kPanel); }

private:
    size_t Posicion(int32_t i, int32_t j) const {
        return static_cast<size_t>(j) * static_cast<size_t>(kd_ + 1) +
               static_cast<size_t>(kd_ + i - j);
    }
    int32_t n_ = 0;
    int32_t kd_ = 0;
    int32_t columnasPanel_ = 0;
    std::vector<double> ab_;
};

// The linear algebra runs on one thread: the band's panels are too narrow
// for threads to pay, and on a loaded machine they cost many times over.
void UsarUnHiloAlgebra();
void UsarHilosAlgebra(int hilos);

}  // namespace analysis
