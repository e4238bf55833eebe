// The kernel's picks (5300, 5400), snaps (7680) and the straight run of bars
// through a bar (2040).
//
// Plan logical units: the 640 x 200 frame of Picture1, y up. One metre is 2S
// units across and S units up (S = XVE(19)), so a logical distance is
// measured as the plan distance
//     d = sqrt((dx / EscalaX)^2 + dy^2)          (EscalaX = 2)
// which is round on a plan 1.6 times wider than tall. Every tolerance below
// is in these "vertical units"; none depends on the window's pixels.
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

// The shown bar nearest the point within the tolerance (in the order of code 5400).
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

}  // namespace

bool BarraHorizontal(int barra) {
    if (!BarraExiste(barra)) return false;
    const Punto3 d = Direccion(barra);
    const double l = Longitud(d);
    return l > 0 && std::fabs(d.y) <= kPendienteHorizontal * l;
}

// Code 2040: the straight run through a bar, b = ParametrosHerramienta(11):
// - b outside 1..NumBarras or not an existing bar (bar 0 included):
//   (10) = 0, (11) = 0.
// - b not horizontal (|dY| > 0.001 x its length, or length 0: a
//   pillar, an inclined bar): (10) = 1, (11) = b.
// - b horizontal: from each end node of b the run goes on through
//   the node to the bar that has that node as one of its ends, exists,
//   is horizontal, and is collinear with the run: the sine of the
//   angle between the two lines is at most 0.001 and its far end lies
//   beyond the node; among several such bars the lowest number. Other
//   bars meeting at the node (cross beams, pillars) do not stop it;
//   a node with no such bar, or a bar already in the run, ends it.
//   Active and inactive bars alike belong to the run, whatever the
//   storey filter shows.
//   The run is listed from one end to the other, (11) first, in the
//   direction of b itself (from its NudoInicial towards its NudoFinal):
//   consecutive bars share a node, and where the bars of the line are
//   oriented alike (as the generators make them) the NudoFinal of each
//   bar is the NudoInicial of the next. (10) = the count n, (11) ..
//   (10 + n) the bars; a run longer than the cells hold is cut.
std::vector<int> TramoRecto(int barra) {
    if (!BarraExiste(barra)) return {};
    if (!BarraHorizontal(barra)) return {barra};
    return IndiceTramos().Tramo(barra);
}

IndiceTramos::IndiceTramos() {
    const model::Modelo& m = model::modelo();
    const size_t nudos = static_cast<size_t>(std::max<int>(m.NumNudos, 0)) + 1;
    const size_t barras = static_cast<size_t>(std::max<int>(m.NumBarras, 0)) + 1;
    rectas_.assign(barras, {});
    horizontal_.assign(barras, 0);
    inicio_.assign(nudos + 1, 0);
    // The same sums as BarraHorizontal's, once per bar, with the
    // coordinates read straight from the model's table.
    const auto& xyz = m.CoordNudos;
    for (int b = 1; b <= m.NumBarras; ++b) {
        const int i = m.NudoInicial(b), f = m.NudoFinal(b);
        if (i < 1 || i > m.NumNudos || f < 1 || f > m.NumNudos || i == f) continue;   // BarraExiste
        const Punto3 d = {static_cast<double>(xyz(1, f)) - static_cast<double>(xyz(1, i)),
                          static_cast<double>(xyz(2, f)) - static_cast<double>(xyz(2, i)),
                          static_cast<double>(xyz(3, f)) - static_cast<double>(xyz(3, i))};
        const double l = Longitud(d);
        rectas_[static_cast<size_t>(b)] = {d.x, d.y, d.z, l};
        if (!(l > 0 && std::fabs(d.y) <= kPendienteHorizontal * l)) continue;
        horizontal_[static_cast<size_t>(b)] = 1;
        ++inicio_[static_cast<size_t>(m.NudoInicial(b)) + 1];
        ++inicio_[static_cast<size_t>(m.NudoFinal(b)) + 1];
    }
    for (size_t n = 1; n <= nudos; ++n) inicio_[n] += inicio_[n - 1];
    barrasDeNudo_.assign(static_cast<size_t>(inicio_[nudos]), 0);
    std::vector<int> lleno(inicio_.begin(), inicio_.end() - 1);
    for (int b = 1; b <= m.NumBarras; ++b) {
        if (!horizontal_[static_cast<size_t>(b)]) continue;
        barrasDeNudo_[static_cast<size_t>(lleno[static_cast<size_t>(m.NudoInicial(b))]++)] = b;
        barrasDeNudo_[static_cast<size_t>(lleno[static_cast<size_t>(m.NudoFinal(b))]++)] = b;
    }
    enTramo_.assign(barras, 0);
}

// The bar that goes on from `nudo` along `dir` (pointing away from the run),
// not already in the run; 0 when none.
int IndiceTramos::Siguiente(int nudo, const Recta& dir, const model::Modelo& m) const {
    const double ld = dir.longitud;
    const size_t n = static_cast<size_t>(nudo);
    for (int k = inicio_[n]; k < inicio_[n + 1]; ++k) {   // in increasing number
        const int b = barrasDeNudo_[static_cast<size_t>(k)];
        if (enTramo_[static_cast<size_t>(b)]) continue;
        Recta d = rectas_[static_cast<size_t>(b)];
        if (m.NudoFinal(b) == nudo) d = {-d.dx, -d.dy, -d.dz, d.longitud};
        // A bar that does not point on (a cross beam) is out before its sine.
        const double producto = dir.dx * d.dx + dir.dy * d.dy + dir.dz * d.dz;
        if (!(producto > 0)) continue;
        const double l = d.longitud;
        const double cx = dir.dy * d.dz - dir.dz * d.dy, cy = dir.dz * d.dx - dir.dx * d.dz,
                     cz = dir.dx * d.dy - dir.dy * d.dx;
        const double seno = std::sqrt(cx * cx + cy * cy + cz * cz) / (ld * l);
        if (seno <= kSenoColineal) return b;
    }
    return 0;
}

std::vector<int> IndiceTramos::Tramo(int barra) const {
    if (!BarraExiste(barra)) return {};
    if (!horizontal_[static_cast<size_t>(barra)]) return {barra};
    const model::Modelo& m = model::modelo();
    std::vector<char>& enTramo = enTramo_;
    enTramo[static_cast<size_t>(barra)] = 1;
    const Recta d = rectas_[static_cast<size_t>(barra)];
    // Walks from a node away from the run; returns the bars met, in order.
    auto recorrer = [&](int nudo, const Recta& dir) {
        std::vector<int> tramo;
        // Room for the runs a regular building has, grown only past them.
        tramo.reserve(32);
        for (;;) {
            const int b = Siguiente(nudo, dir, m);
            if (b == 0) break;
            enTramo[static_cast<size_t>(b)] = 1;
            tramo.push_back(b);
            nudo = m.NudoInicial(b) == nudo ? m.NudoFinal(b) : m.NudoInicial(b);
        }
        return tramo;
    };
    std::vector<int> atras = recorrer(m.NudoInicial(barra), {-d.dx, -d.dy, -d.dz, d.longitud});
    std::vector<int> adelante = recorrer(m.NudoFinal(barra), d);
    std::vector<int> tramo;
    tramo.reserve(atras.size() + 1 + adelante.size());
    tramo.assign(atras.rbegin(), atras.rend());
    tramo.push_back(barra);
    tramo.insert(tramo.end(), adelante.begin(), adelante.end());
    // The marks go with the run, so the next question starts clean.
    for (int b : tramo) enTramo[static_cast<size_t>(b)] = 0;
    return tramo;
}

// Code 5300: pick a node at (PuntoClicX, PuntoClicY): the shown node nearest the
// point within 3 units (ties: the lower number); ElementoElegido =
// Str(node) (" 12"), or " 0" when none.
void ElegirNudo() {
    shell::Estado& est = shell::estado();
    const int n = NudoMasCercano(Metrico(est.PuntoClicX, est.PuntoClicY), kToleranciaSeleccion);
    est.ElementoElegido = platform::Str(n);
}

// Code 5400: pick a bar at (PuntoClicX, PuntoClicY): among the shown bars whose
// plan segment lies within 3 units of the point, the nearest; at an
// equal distance a horizontal bar before a non-horizontal one (so a
// click on a node gives a beam, not the pillar under it), then the
// lower number. ElementoElegido = Str(bar), (11) = bar, (10) = n:
// after the picked bar come the other shown bars whose plan segment
// is the same (both ends within 0.01 m, either orientation), in
// increasing number. XVE(21), YVE(21) = world X, Z of the point of the
// bar nearest the click. No bar: ElementoElegido = " 0", (10) = 0,
// (11) = 0, XVE(21), YVE(21) = the world point of the click.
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

// Code 7680: snapped point of (PuntoClicX, PuntoClicY), into XVE(21), YVE(21)
// (world X, Z in metres), the first rule that applies:
// 1. bars (EstadoPrograma(76) > 0): the nearest shown node within 5
//    units; else the nearest point of a shown bar within 5 units;
// 2. DXF background ((77) > 0): the point the background's hook gives
//    within 5 units (no hook: no snap);
// 3. grid ((75) > 0 and spacings (8), (9) > 0): the nearest crossing;
// 4. the world point of the click.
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
    if (est.EstadoPrograma(77) > 0 && est.XVE(19) > 0) {
        float xc, zc;
        if (CalarFondoDxf(X, Z, kToleranciaCalaje / est.XVE(19), xc, zc)) {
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
