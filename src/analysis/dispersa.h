// The sparse supernodal Cholesky (CHOLMOD) for the stiffness equations, on
// the matrix's upper triangle by columns. The solution chooses it over the
// band when its symbolic analysis promises less work.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace analysis {

// The upper triangle of a symmetric matrix, column by column (row indices
// ascending within a column, the diagonal present).
struct MatrizDispersa {
    int32_t Orden = 0;
    std::vector<int32_t> InicioColumna;  // Orden + 1 entries
    std::vector<int32_t> Filas;
    std::vector<double> Valores;
};

class FactorDisperso {
public:
    FactorDisperso();
    ~FactorDisperso();
    FactorDisperso(const FactorDisperso&) = delete;
    FactorDisperso& operator=(const FactorDisperso&) = delete;

    // Fill-reducing order and symbolic factor. False when the library fails.
    bool Analizar(const MatrizDispersa& a);
    double Operaciones() const;      // floating-point operations of the factor
    double EntradasFactor() const;   // nonzeros of the factor

    // As MatrizBanda::Factorizar: -1 when every pivot is positive and at
    // least umbral times its diagonal, else the first failing equation
    // (original numbering); kInterrumpida when avance, polled from the
    // calling thread while a worker factors, answers false.
    static constexpr int32_t kInterrumpida = -2;
    int32_t Factorizar(double umbral, const std::function<bool(int)>& avance = {});
    void Resolver(double* b, int32_t nrhs) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace analysis
