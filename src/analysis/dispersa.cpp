#include "analysis/dispersa.h"

#include <suitesparse/cholmod.h>

#include <chrono>
#include <cstring>
#include <future>
#include <thread>

namespace analysis {

struct FactorDisperso::Impl {
    cholmod_common comun;
    cholmod_sparse* A = nullptr;
    cholmod_factor* L = nullptr;
    std::vector<double> diagonal;
    Impl() {
        cholmod_start(&comun);
        comun.supernodal = CHOLMOD_SUPERNODAL;
        comun.print = 0;
        comun.error_handler = nullptr;
    }
    ~Impl() {
        if (L) cholmod_free_factor(&L, &comun);
        if (A) cholmod_free_sparse(&A, &comun);
        cholmod_finish(&comun);
    }
};

FactorDisperso::FactorDisperso() : impl_(std::make_unique<Impl>()) {}
FactorDisperso::~FactorDisperso() = default;

bool FactorDisperso::Analizar(const MatrizDispersa& a) {
    Impl& d = *impl_;
    const size_t nnz = a.Filas.size();
    d.A = cholmod_allocate_sparse(static_cast<size_t>(a.Orden), static_cast<size_t>(a.Orden), nnz,
                                  1, 1, 1, CHOLMOD_REAL, &d.comun);
    if (!d.A) return false;
    std::memcpy(d.A->p, a.InicioColumna.data(), a.InicioColumna.size() * sizeof(int32_t));
    std::memcpy(d.A->i, a.Filas.data(), nnz * sizeof(int32_t));
    std::memcpy(d.A->x, a.Valores.data(), nnz * sizeof(double));
    d.diagonal.assign(static_cast<size_t>(a.Orden), 0.0);
    for (int32_t j = 0; j < a.Orden; ++j)
        for (int32_t p = a.InicioColumna[static_cast<size_t>(j)]; p < a.InicioColumna[static_cast<size_t>(j) + 1]; ++p)
            if (a.Filas[static_cast<size_t>(p)] == j) d.diagonal[static_cast<size_t>(j)] = a.Valores[static_cast<size_t>(p)];
    d.L = cholmod_analyze(d.A, &d.comun);
    return d.L != nullptr && d.comun.status == CHOLMOD_OK;
}

double FactorDisperso::Operaciones() const { return impl_->comun.fl; }
double FactorDisperso::EntradasFactor() const { return impl_->comun.lnz; }

int32_t FactorDisperso::Factorizar(double umbral, const std::function<bool(int)>& avance) {
    Impl& d = *impl_;
    if (avance) {
        // The library has no way to stop midway: it works in a thread of
        // its own while this one keeps the window alive; a stop waits for
        // it and then discards the factor.
        auto trabajo = std::async(std::launch::async, [&d] { cholmod_factorize(d.A, d.L, &d.comun); });
        bool parado = false;
        const auto inicio = std::chrono::steady_clock::now();
        const double estimado = std::max(d.comun.fl / 1e10, 0.1);  // seconds, roughly
        while (trabajo.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
            if (!parado && !avance(static_cast<int>(std::min(99.0, 100 * t / estimado)))) parado = true;
        }
        trabajo.get();
        if (parado) return kInterrumpida;
        if (!avance(100)) return kInterrumpida;
    } else {
        cholmod_factorize(d.A, d.L, &d.comun);
    }
    const int32_t* perm = static_cast<const int32_t*>(d.L->Perm);
    if (d.comun.status == CHOLMOD_NOT_POSDEF) {
        // the column of the factor where it failed, in the matrix's numbering
        const size_t menor = d.L->minor;
        return perm[menor < d.L->n ? menor : d.L->n - 1];
    }
    if (d.comun.status != CHOLMOD_OK) return 0;
    // Pivots: the diagonal of each supernode's dense block.
    const int32_t* super = static_cast<const int32_t*>(d.L->super);
    const int32_t* pi = static_cast<const int32_t*>(d.L->pi);
    const int32_t* px = static_cast<const int32_t*>(d.L->px);
    const double* x = static_cast<const double*>(d.L->x);
    for (size_t s = 0; s < d.L->nsuper; ++s) {
        const int32_t k1 = super[s], k2 = super[s + 1];
        const int32_t filas = pi[s + 1] - pi[s];
        for (int32_t j = 0; j < k2 - k1; ++j) {
            const double u = x[static_cast<size_t>(px[s]) + static_cast<size_t>(j) * filas + static_cast<size_t>(j)];
            const int32_t q = perm[k1 + j];
            if (!(u * u >= umbral * d.diagonal[static_cast<size_t>(q)])) return q;
        }
    }
    return -1;
}

void FactorDisperso::Resolver(double* b, int32_t nrhs) const {
    Impl& d = *impl_;
    if (nrhs == 0 || d.L->n == 0) return;
    cholmod_dense B;
    B.nrow = d.L->n;
    B.ncol = static_cast<size_t>(nrhs);
    B.nzmax = B.nrow * B.ncol;
    B.d = B.nrow;
    B.x = b;
    B.z = nullptr;
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;
    cholmod_dense* X = cholmod_solve(CHOLMOD_A, d.L, &B, &d.comun);
    if (X) {
        std::memcpy(b, X->x, B.nzmax * sizeof(double));
        cholmod_free_dense(&X, &d.comun);
    }
}

}  // namespace analysis
