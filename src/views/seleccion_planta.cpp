// The kernel's picks (5300, 5400), snaps (7680) and the straight run of bars
// through a bar (2040). Distances are plan distances in vertical units
// (kernel.h): dx / EscalaX across, dy up.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/modelo.h"
#include "platform/numeros.h"
#include "shell/estado.h"
#include "views/kernel.h"
#include "views/kernel_interno.h"
#include "views/planta.h"

namespace views {

namespace {

struct Punto3 {
    double x, y, z;
};

Punto3 Coordenadas(int nudo) {
    return {model::CoordNudo(nudo, 1), model::CoordNudo(nudo, 2), model::CoordNudo(nudo, 3)};
}

// A plan point in the round metric of the picks.
struct PuntoMetrico {
    double u, v;
};

PuntoMetrico Metrico(float sx, float sy) { return {sx / celdasVistas().EscalaX, sy}; }

PuntoMetrico MetricoDeNudo(int nudo) {
    const PuntoPlanta p = TransformacionPlanta(model::CoordNudo(nudo, 1), model::CoordNudo(nudo, 3));
    return Metrico(p.x, p.y);
}

double Distancia(const PuntoMetrico& a, const PuntoMetrico& b) { return std::hypot(a.u - b.u, a.v - b.v); }

// Distance from p to the segment ab and the parameter (0..1) of its nearest point.
double DistanciaSegmento(const PuntoMetrico& p, const PuntoMetrico& a, const PuntoMetrico& b, double& t) {
    const double du = b.u - a.u, dv = b.v - a.v;
    const double l2 = du * du + dv * dv;
    t = l2 > 0 ? std::clamp(((p.u - a.u) * du + (p.v - a.v) * dv) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(p.u - (a.u + t * du), p.v - (a.v + t * dv));
}

// The shown node nearest the point within the tolerance; 0 when none.
int NudoMasCercano(const PuntoMetrico& p, double tolerancia) {
    const model::Modelo& m = model::modelo();
    const std::vector<char> existe = NudosExistentes();
    const FiltroPlantas filtro;
    int mejor = 0;
    double dMejor = tolerancia;
    for (int n = 1; n <= m.NumNudos; ++n) {
        if (!existe[static_cast<size_t>(n)] || !filtro.Nudo(n)) continue;
        const double d = Distancia(p, MetricoDeNudo(n));
        if (d < dMejor || (d == dMejor && mejor == 0)) {
            mejor = n;
            dMejor = d;
        }
    }
    return mejor;
}

struct BarraElegida {
    int barra = 0;
    double X = 0, Z = 0;   // the bar's point nearest the click
};

// The shown bar nearest the point within the tolerance (kernel.h's order).
BarraElegida BarraMasCercana(const PuntoMetrico& p, double tolerancia) {
    const model::Modelo& m = model::modelo();
    const FiltroPlantas filtro;
    BarraElegida mejor;
    double dMejor = std::numeric_limits<double>::infinity();
    bool horizontalMejor = false;
    for (int b = 1; b <= m.NumBarras; ++b) {
        if (!BarraExiste(b) || !filtro.Barra(b)) continue;
        const int na = m.NudoInicial(b), nb = m.NudoFinal(b);
        double t;
        const double d = DistanciaSegmento(p, MetricoDeNudo(na), MetricoDeNudo(nb), t);
        if (d > tolerancia) continue;
        const bool horizontal = BarraHorizontal(b);
        const bool mejora = mejor.barra == 0 || d < dMejor - 1e-9 ||
                            (std::fabs(d - dMejor) <= 1e-9 && horizontal && !horizontalMejor);
        if (!mejora) continue;
        const Punto3 a = Coordenadas(na), z = Coordenadas(nb);
        mejor = {b, a.x + t * (z.x - a.x), a.z + t * (z.z - a.z)};
        dMejor = d;
        horizontalMejor = horizontal;
    }
    return mejor;
}

bool MismoSegmentoPlanta(int b1, int b2) {
    const model::Modelo& m = model::modelo();
    const Punto3 a1 = Coordenadas(m.NudoInicial(b1)), z1 = Coordenadas(m.NudoFinal(b1));
    const Punto3 a2 = Coordenadas(m.NudoInicial(b2)), z2 = Coordenadas(m.NudoFinal(b2));
    auto cerca = [](const Punto3& p, const Punto3& q) {
        return std::fabs(p.x - q.x) <= kToleranciaCoincidencia && std::fabs(p.z - q.z) <= kToleranciaCoincidencia;
    };
    return (cerca(a1, a2) && cerca(z1, z2)) || (cerca(a1, z2) && cerca(z1, a2));
}

void EscribirLista(const std::vector<int>& barras) {
    model::Tabla<int16_t>& ph = shell::estado().ParametrosHerramienta;
    const int capacidad = std::max(0, ph.Superior() - 10);
    const int n = std::min<int>(static_cast<int>(barras.size()), capacidad);
    ph(10) = static_cast<int16_t>(n);
    if (ph.Superior() >= 11) ph(11) = 0;
    for (int i = 0; i < n; ++i) ph(11 + i) = static_cast<int16_t>(barras[static_cast<size_t>(i)]);
}

Punto3 Direccion(int barra) {
    const model::Modelo& m = model::modelo();
    const Punto3 a = Coordenadas(m.NudoInicial(barra)), z = Coordenadas(m.NudoFinal(barra));
    return {z.x - a.x, z.y - a.y, z.z - a.z};
}

double Longitud(const Punto3& d) { return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z); }

// The bar that goes on from `nudo` along `dir` (pointing away from the run),
// not already in the run; 0 when none.
int Siguiente(int nudo, const Punto3& dir, const std::vector<std::vector<int>>& barrasDeNudo,
              const std::vector<char>& enTramo) {
    const model::Modelo& m = model::modelo();
    const double ld = Longitud(dir);
    for (int b : barrasDeNudo[static_cast<size_t>(nudo)]) {   // in increasing number
        if (enTramo[static_cast<size_t>(b)] || !BarraHorizontal(b)) continue;
        Punto3 d = Direccion(b);
        if (m.NudoFinal(b) == nudo) d = {-d.x, -d.y, -d.z};
        const double l = Longitud(d);
        const double cx = dir.y * d.z - dir.z * d.y, cy = dir.z * d.x - dir.x * d.z,
                     cz = dir.x * d.y - dir.y * d.x;
        const double seno = std::sqrt(cx * cx + cy * cy + cz * cz) / (ld * l);
        const double producto = dir.x * d.x + dir.y * d.y + dir.z * d.z;
        if (seno <= kSenoColineal && producto > 0) return b;
    }
    return 0;
}

}  // namespace

bool BarraHorizontal(int barra) {
    if (!BarraExiste(barra)) return false;
    const Punto3 d = Direccion(barra);
    const double l = Longitud(d);
    return l > 0 && std::fabs(d.y) <= kPendienteHorizontal * l;
}

std::vector<int> TramoRecto(int barra) {
    if (!BarraExiste(barra)) return {};
    if (!BarraHorizontal(barra)) return {barra};
    const model::Modelo& m = model::modelo();
    std::vector<std::vector<int>> barrasDeNudo(static_cast<size_t>(m.NumNudos) + 1);
    for (int b = 1; b <= m.NumBarras; ++b) {
        if (!BarraExiste(b)) continue;
        barrasDeNudo[static_cast<size_t>(m.NudoInicial(b))].push_back(b);
        barrasDeNudo[static_cast<size_t>(m.NudoFinal(b))].push_back(b);
    }
    std::vector<char> enTramo(static_cast<size_t>(m.NumBarras) + 1, 0);
    enTramo[static_cast<size_t>(barra)] = 1;
    const Punto3 d = Direccion(barra);
    // Walks from a node away from the run; returns the bars met, in order.
    auto recorrer = [&](int nudo, Punto3 dir) {
        std::vector<int> tramo;
        for (;;) {
            const int b = Siguiente(nudo, dir, barrasDeNudo, enTramo);
            if (b == 0) break;
            enTramo[static_cast<size_t>(b)] = 1;
            tramo.push_back(b);
            nudo = m.NudoInicial(b) == nudo ? m.NudoFinal(b) : m.NudoInicial(b);
        }
        return tramo;
    };
    std::vector<int> atras = recorrer(m.NudoInicial(barra), {-d.x, -d.y, -d.z});
    std::vector<int> adelante = recorrer(m.NudoFinal(barra), d);
    std::vector<int> tramo(atras.rbegin(), atras.rend());
    tramo.push_back(barra);
    tramo.insert(tramo.end(), adelante.begin(), adelante.end());
    return tramo;
}

void ElegirNudo() {
    shell::Estado& est = shell::estado();
    const int n = NudoMasCercano(Metrico(est.PuntoClicX, est.PuntoClicY), kToleranciaSeleccion);
    est.ElementoElegido = platform::Str(n);
}

void ElegirBarra() {
    shell::Estado& est = shell::estado();
    const BarraElegida e = BarraMasCercana(Metrico(est.PuntoClicX, est.PuntoClicY), kToleranciaSeleccion);
    est.ElementoElegido = platform::Str(e.barra);
    if (e.barra == 0) {
        EscribirLista({});
        float X, Z;
        InversaKernel(est.PuntoClicX, est.PuntoClicY, X, Z);
        est.XVE(21) = X;
        est.YVE(21) = Z;
        return;
    }
    std::vector<int> lista{e.barra};
    const model::Modelo& m = model::modelo();
    const FiltroPlantas filtro;
    for (int b = 1; b <= m.NumBarras; ++b)
        if (b != e.barra && BarraExiste(b) && filtro.Barra(b) && MismoSegmentoPlanta(b, e.barra)) lista.push_back(b);
    EscribirLista(lista);
    est.XVE(21) = static_cast<float>(e.X);
    est.YVE(21) = static_cast<float>(e.Z);
}

void CalarPunto() {
    shell::Estado& est = shell::estado();
    const PuntoMetrico p = Metrico(est.PuntoClicX, est.PuntoClicY);
    float X, Z;
    InversaKernel(est.PuntoClicX, est.PuntoClicY, X, Z);
    auto fijar = [&](double x, double z) {
        est.XVE(21) = static_cast<float>(x);
        est.YVE(21) = static_cast<float>(z);
    };
    if (est.EstadoPrograma(76) > 0) {
        if (const int n = NudoMasCercano(p, kToleranciaCalaje); n > 0) {
            fijar(model::CoordNudo(n, 1), model::CoordNudo(n, 3));
            return;
        }
        if (const BarraElegida b = BarraMasCercana(p, kToleranciaCalaje); b.barra > 0) {
            fijar(b.X, b.Z);
            return;
        }
    }
    const GanchosPlanta& g = ganchosPlanta();
    if (est.EstadoPrograma(77) > 0 && g.CalarFondoDxf && est.XVE(19) > 0) {
        float xc, zc;
        if (g.CalarFondoDxf(X, Z, kToleranciaCalaje / est.XVE(19), xc, zc)) {
            fijar(xc, zc);
            return;
        }
    }
    const double dx = est.EstadoPrograma(8) / 100.0, dz = est.EstadoPrograma(9) / 100.0;
    if (est.EstadoPrograma(75) > 0 && dx > 0 && dz > 0) {
        fijar(std::round(X / dx) * dx, std::round(Z / dz) * dz);
        return;
    }
    fijar(X, Z);
}

void ListarTramoRecto() {
    const int barra = shell::estado().ParametrosHerramienta(11);
    EscribirLista(TramoRecto(barra));
}

}  // namespace views
