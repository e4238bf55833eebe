#include "model/topologia.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/numeros.h"
#include "platform/servicios.h"

namespace model {

namespace {

// Two nodes closer than this on each axis are taken as one.
constexpr float kToleranciaCoincidencia = 0.01f;

// The pillar angle factor is 180 / 3.1416, not 180 / pi: 45 degrees comes out
// as 44.9999 and turns a square grid's diagonal pillar by 44.
constexpr double kGradosPorRadian = 57.29564553093965;

constexpr int kEstiloPregunta = platform::estilo::kSiNoCancelar + platform::estilo::kExclamacion;

void FijarAbortarProceso(int16_t valor) {
    const GanchosTopologia& g = ganchosTopologia();
    if (g.FijarAbortarProceso) g.FijarAbortarProceso(valor);
}

// Asks a geometry question; true when the user answers Yes.
bool DeseaContinuar(const std::string& texto) {
    return platform::CuadroMensaje(texto, kEstiloPregunta, kTituloMensajes) == platform::respuesta::kSi;
}

struct Punto {
    float x, y, z;
};

// A node with an infinite or undefined coordinate coincides with none.
bool EsFinito(const Punto& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The comparison is done in single precision, as the coordinates are held.
bool Coinciden(const Punto& a, const Punto& b) {
    return std::fabs(a.x - b.x) <= kToleranciaCoincidencia &&
           std::fabs(a.y - b.y) <= kToleranciaCoincidencia &&
           std::fabs(a.z - b.z) <= kToleranciaCoincidencia;
}

// Cells of 1/32 m, a power of two so that the scaling is exact. Two nodes
// that pass Coinciden are less than 0.0101 m apart on each axis, a third of a
// cell, so their cells differ by at most one on each axis. Far coordinates
// are clamped: that only merges far cells, and clamping never separates two
// neighbours.
constexpr double kCeldasPorMetro = 32.0;
constexpr double kCeldaMaxima = 1099511627776.0;  // 2^40

int64_t Celda(float valor) {
    const double c = std::clamp(std::floor(double(valor) * kCeldasPorMetro), -kCeldaMaxima, kCeldaMaxima);
    return static_cast<int64_t>(c);
}

struct NudoEnCelda {
    int64_t cx, cy, cz;
    int nudo;
};

bool AntesEnCeldas(const NudoEnCelda& a, const NudoEnCelda& b) {
    return std::tie(a.cx, a.cy, a.cz, a.nudo) < std::tie(b.cx, b.cy, b.cz, b.nudo);
}

// A division of singles as the runtime did it: 0/0 overflows, x/0 divides by zero.
float Dividir(float a, float b, const char* lugar) {
    if (b == 0.0f)
        platform::Lanzar(a == 0.0f ? platform::errores::kDesbordamiento : platform::errores::kDivisionPorCero,
                         lugar);
    return a / b;
}

}  // namespace

GanchosTopologia& ganchosTopologia() {
    static GanchosTopologia g;
    return g;
}

void ComprobarMallaEnTablas() {
    const Modelo& m = modelo();
    if (m.NumPlantas <= 0 || m.TipoEstructura != 1) return;
    // In doubles: a grid too large for 16-bit counts is refused here too.
    const double nx = m.NumVanosX, nz = m.NumVanosZ, np = m.NumPlantas;
    const double nudos = (np + 1) * (nx + 1) * (nz + 1);
    const double barras = np * ((nz + 1) * nx + (nx + 1) * nz) + np * (nx + 1) * (nz + 1);
    if (nudos > m.MaxNudos) platform::Lanzar(platform::errores::kSubindice, "nudos de la malla");
    if (barras > m.MaxBarras) platform::Lanzar(platform::errores::kSubindice, "barras de la malla");
}

void NormalizarTopologia() {
    Modelo& m = modelo();
    if (m.NumPlantas > 0 && m.TipoEstructura == 1) {
        ComprobarMallaEnTablas();
        CalcularContadoresMalla();
        const int16_t barrasMalla = platform::CInt(double(m.NumVigasRegular) + double(m.NumPilaresRegular));
        if (m.NumBarras < barrasMalla) m.NumBarras = m.NumBarrasCopia = m.NumBarrasCopia2 = barrasMalla;
        const int16_t nudosMalla = platform::CInt((double(m.NumPlantas) + 1) * (double(m.NumVanosX) + 1) *
                                                  (double(m.NumVanosZ) + 1));
        if (m.NumNudos < nudosMalla) m.NumNudos = m.NumNudosCopia = nudosMalla;
    }
    // The copy bounds the scan: it is what the analysis walks.
    for (int n = 1; n <= m.NumNudosCopia; ++n) m.NudoUsado(n) = 0;
    for (int b = 1; b <= m.NumBarras; ++b) {
        if (m.BarraActiva(b) <= 0) continue;
        const int16_t inicial = m.NudoInicial(b), final = m.NudoFinal(b);
        m.NudoUsado(inicial) = inicial;
        m.NudoUsado(final) = final;
        if (final < inicial) {
            m.NudoInicial(b) = final;
            m.NudoFinal(b) = inicial;
        }
    }
}

void RecorrerNudosCoincidentes(const std::function<bool(int, int)>& alEncontrar) {
    const int n = modelo().NumNudos;
    if (n < 2) return;
    std::vector<Punto> puntos(static_cast<size_t>(n) + 1);
    std::vector<NudoEnCelda> celdas;
    celdas.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
        Punto& p = puntos[static_cast<size_t>(i)];
        p = {CoordNudo(i, 1), CoordNudo(i, 2), CoordNudo(i, 3)};
        if (EsFinito(p))
            celdas.push_back({Celda(p.x), Celda(p.y), Celda(p.z), i});
    }
    std::sort(celdas.begin(), celdas.end(), AntesEnCeldas);

    std::vector<int> candidatos;
    for (int i = 1; i <= n; ++i) {
        const Punto& pi = puntos[static_cast<size_t>(i)];
        if (!EsFinito(pi)) continue;
        const NudoEnCelda ni{Celda(pi.x), Celda(pi.y), Celda(pi.z), i};
        candidatos.clear();
        // The cells (cx + dx, cy + dy, cz - 1 .. cz + 1) lie together in the order.
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dy = -1; dy <= 1; ++dy) {
                const NudoEnCelda desde{ni.cx + dx, ni.cy + dy, ni.cz - 1, 0};
                const NudoEnCelda hasta{ni.cx + dx, ni.cy + dy, ni.cz + 1, n + 1};
                auto a = std::lower_bound(celdas.begin(), celdas.end(), desde, AntesEnCeldas);
                const auto b = std::lower_bound(a, celdas.end(), hasta, AntesEnCeldas);
                for (; a != b; ++a)
                    if (a->nudo > ni.nudo && Coinciden(pi, puntos[static_cast<size_t>(a->nudo)]))
                        candidatos.push_back(a->nudo);
            }
        }
        std::sort(candidatos.begin(), candidatos.end());
        for (int j : candidatos)
            if (!alEncontrar(ni.nudo, j)) return;
    }
}

bool ValidarGeometria() {
    const Modelo& m = modelo();
    FijarAbortarProceso(0);
    bool seguir = true;
    RecorrerNudosCoincidentes([&](int i, int j) {
        seguir = DeseaContinuar("Nudos" + platform::Str(i) + " y" + platform::Str(j) +
                                " Tienen Coords iguales. Desea Continua?");
        return seguir;
    });
    if (!seguir) {
        FijarAbortarProceso(1);
        return false;
    }

    // A bar has a partner when some other active bar ends at one of its
    // nodes: count the active bar ends at every node number once, then take
    // the bar's own ends away. Every 16-bit node number has its counter, so
    // a bar with an undefined node is judged by its numbers as any other.
    std::vector<int32_t> extremos(65536, 0);
    auto Indice = [](int16_t nudo) { return static_cast<size_t>(static_cast<uint16_t>(nudo)); };
    for (int b = 1; b <= m.NumBarras; ++b) {
        if (m.BarraActiva(b) <= 0) continue;
        ++extremos[Indice(m.NudoInicial(b))];
        ++extremos[Indice(m.NudoFinal(b))];
    }
    for (int b = 1; b <= m.NumBarras; ++b) {
        if (m.BarraActiva(b) <= 0) continue;
        const int16_t inicial = m.NudoInicial(b), final = m.NudoFinal(b);
        const int32_t propios = inicial == final ? 2 : 1;  // the bar's own ends at each node
        const bool conectada = extremos[Indice(inicial)] > propios || extremos[Indice(final)] > propios;
        if (conectada) continue;
        if (DeseaContinuar("Barra" + platform::Str(b) + " NO CONECTADA AL RESTO de la ESTRUCTURA. Desea Continua?"))
            return true;
        FijarAbortarProceso(1);
        return false;
    }
    return true;
}

void CalcularAngulosPilares() {
    Modelo& m = modelo();
    for (int b = 1; b <= m.NumBarras; ++b) m.AnguloBarra(b) = 0;
    if (m.NumPlantas == 0 && m.TipoEstructura == 1) return;  // a free model has no pillars
    const int primero = m.NumVigasRegular + 1, ultimo = m.NumVigasRegular + m.NumPilaresRegular;
    for (int p = primero; p <= ultimo; ++p) AnguloPilar(p, m.AnguloBarra(p), 1);
}

void AnguloPilar(int pilar, int16_t& angulo, int silencioso) {
    const Modelo& m = modelo();
    angulo = 0;
    const int16_t cabeza = m.NudoFinal(pilar);
    for (int i = 1; i <= m.VigasPorPlanta; ++i) {
        if (m.BarraActiva(i) <= 0) continue;
        const int16_t inicial = m.NudoInicial(i), final = m.NudoFinal(i);
        if (inicial != cabeza && final != cabeza) continue;
        const float dx = CoordNudo(final, 1) - CoordNudo(inicial, 1);
        const float dz = CoordNudo(final, 3) - CoordNudo(inicial, 3);
        const float l = std::sqrt(dx * dx + dz * dz);
        const float c = Dividir(dx, l, "AnguloPilar");
        const float s = Dividir(-dz, l, "AnguloPilar");
        if (std::fabs(c) < 0.01f || std::fabs(s) < 0.01f) {
            angulo = 0;  // along X or Z: look at the next beam
            continue;
        }
        angulo = platform::Entero16(kGradosPorRadian * std::atan(double(s / c)));
        if (angulo > 45) angulo = static_cast<int16_t>(angulo - 90);
        if (angulo < -45) angulo = static_cast<int16_t>(angulo + 90);
        if (angulo != 0 && angulo != 90) break;
    }
    if (silencioso == 0) {
        const GanchosTopologia& g = ganchosTopologia();
        if (g.EscribirAnguloEditor) g.EscribirAnguloEditor(platform::Str(angulo));
    }
}

}  // namespace model
