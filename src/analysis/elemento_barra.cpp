#include "analysis/elemento_barra.h"

#include <cmath>

namespace analysis {

namespace {

// The program's own value of pi for angles in degrees.
constexpr double kPi = 3.141592;

double Radianes(double grados) { return grados * kPi / 180.0; }

// Local components of the space frame (0-based).
enum : int { Fx1 = 0, Fy1, Fz1, Mx1, My1, Mz1, Fx2, Fy2, Fz2, Mx2, My2, Mz2 };

// The fixed-end actions of a fixed-fixed bar are the cubic (and, along the
// axis and for torsion, linear) shape functions weighted by the load, which
// is exact for a prismatic bar.
struct Forma {
    double n1, n2, n3, n4;      // Hermite functions (n2, n4 carry the length)
    double d1, d2, d3, d4;      // their derivatives
    double l1, l2;              // linear functions
};

Forma FuncionesForma(double x, double L) {
    const double s = x / L;
    Forma f;
    f.n1 = 1 - 3 * s * s + 2 * s * s * s;
    f.n2 = L * (s - 2 * s * s + s * s * s);
    f.n3 = 3 * s * s - 2 * s * s * s;
    f.n4 = L * (-s * s + s * s * s);
    f.d1 = (-6 * s + 6 * s * s) / L;
    f.d2 = 1 - 4 * s + 3 * s * s;
    f.d3 = (6 * s - 6 * s * s) / L;
    f.d4 = -2 * s + 3 * s * s;
    f.l1 = 1 - s;
    f.l2 = s;
    return f;
}

// A concentrated action at x: forces (fx, fy, fz) and moments (mx, my, mz)
// in local axes. The rotation about y is -dw/dx, hence the signs of the z
// plane.
struct Accion {
    double fx = 0, fy = 0, fz = 0, mx = 0, my = 0, mz = 0;
};

void SumarPuntual(const Accion& a, double x, double L, Vector12& t) {
    const Forma f = FuncionesForma(x, L);
    t[Fx1] += a.fx * f.l1;
    t[Fx2] += a.fx * f.l2;
    t[Mx1] += a.mx * f.l1;
    t[Mx2] += a.mx * f.l2;
    t[Fy1] += a.fy * f.n1 + a.mz * f.d1;
    t[Mz1] += a.fy * f.n2 + a.mz * f.d2;
    t[Fy2] += a.fy * f.n3 + a.mz * f.d3;
    t[Mz2] += a.fy * f.n4 + a.mz * f.d4;
    t[Fz1] += a.fz * f.n1 - a.my * f.d1;
    t[My1] += -a.fz * f.n2 + a.my * f.d2;
    t[Fz2] += a.fz * f.n3 - a.my * f.d3;
    t[My2] += -a.fz * f.n4 + a.my * f.d4;
}

// A distributed action varying linearly from a1 at x1 to a2 at x2. The
// integrand is at most of degree 4, which three Gauss points integrate
// exactly.
void SumarRepartida(const Accion& a1, const Accion& a2, double x1, double x2, double L,
                    Vector12& t) {
    static const double kPuntos[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
    static const double kPesos[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    const double mitad = (x2 - x1) / 2, centro = (x1 + x2) / 2;
    for (int g = 0; g < 3; ++g) {
        const double s = (kPuntos[g] + 1) / 2;  // 0..1 along x1..x2
        const double w = kPesos[g] * mitad;
        Accion a;
        a.fx = w * (a1.fx + (a2.fx - a1.fx) * s);
        a.fy = w * (a1.fy + (a2.fy - a1.fy) * s);
        a.fz = w * (a1.fz + (a2.fz - a1.fz) * s);
        a.mx = w * (a1.mx + (a2.mx - a1.mx) * s);
        a.my = w * (a1.my + (a2.my - a1.my) * s);
        a.mz = w * (a1.mz + (a2.mz - a1.mz) * s);
        SumarPuntual(a, centro + mitad * kPuntos[g], L, t);
    }
}

// Condenses the released rotations of one bending plane out of the terms,
// as the released ends' rows and columns are condensed out of k. The plane's
// components are (shear 1, rotation 1, shear 2, rotation 2); signo is the
// sign of the coupling terms (+ for the y plane, - for the z plane).
void CondensarPlano(Vector12& t, const int (&g)[4], double L, double signo, bool libre1,
                    bool libre2) {
    if (!libre1 && !libre2) return;
    const double c = 6 * L * signo, d = 4 * L * L, e = 2 * L * L;
    const double k[4][4] = {{12, c, -12, c}, {c, d, -c, e}, {-12, -c, 12, -c}, {c, e, -c, d}};
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = t[g[i]];
    double theta1 = 0, theta2 = 0;  // the rotations that relieve the released ends
    if (libre1 && libre2) {
        const double det = k[1][1] * k[3][3] - k[1][3] * k[3][1];
        theta1 = (v[1] * k[3][3] - k[1][3] * v[3]) / det;
        theta2 = (k[1][1] * v[3] - k[3][1] * v[1]) / det;
    } else if (libre1) {
        theta1 = v[1] / k[1][1];
    } else {
        theta2 = v[3] / k[3][3];
    }
    for (int i = 0; i < 4; ++i) v[i] -= k[i][1] * theta1 + k[i][3] * theta2;
    if (libre1) v[1] = 0;
    if (libre2) v[3] = 0;
    for (int i = 0; i < 4; ++i) t[g[i]] = v[i];
}

// Fixed-fixed terms of a space-frame bar turned into the bar's own: released
// ends condensed, and for a grillage its components picked out.
void Terminar(TipoModelo tipo, const PropiedadesBarra& p, Vector12 fijo, Vector12& terminos) {
    const double L = p.Longitud;
    const int16_t codigo = CodigoExtremosEfectivo(p.TipoExtremos);
    static const int kPlanoY[4] = {Fy1, Mz1, Fy2, Mz2};
    static const int kPlanoZ[4] = {Fz1, My1, Fz2, My2};
    if (tipo == TipoModelo::Espacial) {
        const bool libre1 = codigo == 2 || codigo == 4;
        const bool libre2 = codigo == 2 || codigo == 3;
        CondensarPlano(fijo, kPlanoY, L, 1, libre1, libre2);
        CondensarPlano(fijo, kPlanoZ, L, -1, libre1, libre2);
        for (int i = 0; i < 12; ++i) terminos[i] += fijo[i];
    } else {
        // A grillage's releases change nothing but for "Art-Art".
        if (codigo == 2) CondensarPlano(fijo, kPlanoY, L, 1, true, true);
        static const int kEmparrillado[6] = {Fy1, Mx1, Mz1, Fy2, Mx2, Mz2};
        for (int i = 0; i < 6; ++i) terminos[i] += fijo[kEmparrillado[i]];
    }
}

bool Dentro(double d, double L) { return d >= 0 && d <= L; }

}  // namespace

bool TipoModeloDeEstructura(int tipoEstructura, TipoModelo& tipo, std::string& mensaje) {
    static const char* const kNombres[7] = {"",          "Ret.Espac", "Art.Espac", "Ret.Plana",
                                            "Port.Ortog", "Emparrill", "Art.Plana"};
    if (tipoEstructura == 1 || tipoEstructura == 5) {
        tipo = tipoEstructura == 1 ? TipoModelo::Espacial : TipoModelo::Emparrillado;
        return true;
    }
    mensaje = "El cálculo no admite estructuras ";
    if (tipoEstructura >= 0 && tipoEstructura <= 6) mensaje += kNombres[tipoEstructura];
    return false;
}

GeometriaBarra CalcularGeometriaBarra(TipoModelo tipo, const std::array<float, 3>& inicio,
                                      const std::array<float, 3>& fin) {
    const double dx = double(fin[0]) - inicio[0], dy = double(fin[1]) - inicio[1],
                 dz = double(fin[2]) - inicio[2];
    const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
    GeometriaBarra g;
    g.Longitud = static_cast<float>(L);
    if (tipo == TipoModelo::Emparrillado) {
        const double Lp = std::sqrt(dx * dx + dz * dz);
        if (Lp > 0) g.Direccion = {static_cast<float>(dx / Lp), static_cast<float>(-dz / Lp), 0.0f};
    } else if (L > 0) {
        g.Direccion = {static_cast<float>(dx / L), static_cast<float>(dy / L), static_cast<float>(dz / L)};
    }
    return g;
}

int GdlModelo(TipoModelo tipo) { return tipo == TipoModelo::Espacial ? 6 : 3; }

int16_t CodigoExtremosEfectivo(int16_t tipoExtremos) {
    return tipoExtremos >= 1 && tipoExtremos <= 4 ? tipoExtremos : int16_t{1};
}

CantoAncho CantoAnchoTermico(int tipoSeccion, double dimension1, double dimension2,
                             double segundoCanto, double area, double inerciaY,
                             double inerciaZ) {
    CantoAncho r;
    if (tipoSeccion == 1 || tipoSeccion == 2) {
        r.Canto = r.Ancho = dimension1;
    } else if (tipoSeccion == 8) {
        r.Canto = (dimension1 + segundoCanto) / 2;
        r.Ancho = dimension2;
    } else if (tipoSeccion != 7) {
        r.Canto = dimension1;
        r.Ancho = dimension2;
    }
    if (r.Canto <= 0 && area > 0) r.Canto = std::sqrt(12 * inerciaZ / area);
    if (r.Ancho <= 0 && area > 0) r.Ancho = std::sqrt(12 * inerciaY / area);
    return r;
}

Matriz12 MatrizLocal(TipoModelo tipo, const PropiedadesBarra& p) {
    Matriz12 k{};
    const int16_t codigo = CodigoExtremosEfectivo(p.TipoExtremos);
    const double E = p.Modulo, L = p.Longitud;
    const bool articulada = codigo == 2;
    const double It = articulada ? 0 : p.InerciaTorsion;
    const double Iy = articulada ? 0 : p.InerciaY;
    const double Iz = articulada ? 0 : p.InerciaZ;
    const double a = E * p.Area / L, bz = E * Iz / (L * L * L), by = E * Iy / (L * L * L);
    const double t = static_cast<double>(p.Poisson) * It / L;
    auto pon = [&k](int i, int j, double v) {  // 1-based, symmetric
        k[i - 1][j - 1] = v;
        k[j - 1][i - 1] = v;
    };
    if (tipo == TipoModelo::Emparrillado) {
        pon(1, 1, 12 * bz), pon(4, 4, 12 * bz), pon(1, 4, -12 * bz);
        pon(1, 3, 6 * bz * L), pon(1, 6, 6 * bz * L);
        pon(3, 4, -6 * bz * L), pon(4, 6, -6 * bz * L);
        pon(3, 3, 4 * bz * L * L), pon(6, 6, 4 * bz * L * L), pon(3, 6, 2 * bz * L * L);
        pon(2, 2, t), pon(5, 5, t), pon(2, 5, -t);
        return k;
    }
    pon(1, 1, a), pon(7, 7, a), pon(1, 7, -a);
    pon(4, 4, t), pon(10, 10, t), pon(4, 10, -t);
    if (codigo == 1 || codigo == 2) {
        pon(2, 2, 12 * bz), pon(8, 8, 12 * bz), pon(2, 8, -12 * bz);
        pon(2, 6, 6 * bz * L), pon(2, 12, 6 * bz * L);
        pon(6, 8, -6 * bz * L), pon(8, 12, -6 * bz * L);
        pon(6, 6, 4 * bz * L * L), pon(12, 12, 4 * bz * L * L), pon(6, 12, 2 * bz * L * L);
        pon(3, 3, 12 * by), pon(9, 9, 12 * by), pon(3, 9, -12 * by);
        pon(3, 5, -6 * by * L), pon(3, 11, -6 * by * L);
        pon(5, 9, 6 * by * L), pon(9, 11, 6 * by * L);
        pon(5, 5, 4 * by * L * L), pon(11, 11, 4 * by * L * L), pon(5, 11, 2 * by * L * L);
    } else if (codigo == 3) {
        pon(2, 2, 3 * bz), pon(8, 8, 3 * bz), pon(2, 8, -3 * bz);
        pon(2, 6, 3 * bz * L), pon(6, 8, -3 * bz * L), pon(6, 6, 3 * bz * L * L);
        pon(3, 3, 3 * by), pon(9, 9, 3 * by), pon(3, 9, -3 * by);
        pon(3, 5, -3 * by * L), pon(5, 9, 3 * by * L), pon(5, 5, 3 * by * L * L);
    } else {  // 4
        pon(2, 2, 3 * bz), pon(8, 8, 3 * bz), pon(2, 8, -3 * bz);
        pon(2, 12, 3 * bz * L), pon(8, 12, -3 * bz * L), pon(12, 12, 3 * bz * L * L);
        pon(3, 3, 3 * by), pon(9, 9, 3 * by), pon(3, 9, -3 * by);
        pon(3, 11, -3 * by * L), pon(9, 11, 3 * by * L), pon(11, 11, 3 * by * L * L);
    }
    return k;
}

Matriz3 MatrizRotacion(TipoModelo tipo, const PropiedadesBarra& p) {
    const double c1 = p.Direccion[0], c2 = p.Direccion[1], c3 = p.Direccion[2];
    if (tipo == TipoModelo::Emparrillado) return Matriz3{{{1, 0, 0}, {0, c1, -c2}, {0, c2, c1}}};
    const double alfa = Radianes(p.AnguloGrados);
    const double co = std::cos(alfa), si = std::sin(alfa);
    const double cxz = std::sqrt(c1 * c1 + c3 * c3);
    if (cxz == 0) return Matriz3{{{0, c2, 0}, {-c2 * co, 0, c2 * si}, {si, 0, co}}};
    return Matriz3{{{c1, c2, c3},
                    {(-c1 * c2 * co - c3 * si) / cxz, cxz * co, (-c2 * c3 * co + c1 * si) / cxz},
                    {(c1 * c2 * si - c3 * co) / cxz, -cxz * si, (c2 * c3 * si + c1 * co) / cxz}}};
}

Matriz12 MatrizBarra(TipoModelo tipo, const PropiedadesBarra& p) {
    const Matriz12 k = MatrizLocal(tipo, p);
    const Matriz3 R = MatrizRotacion(tipo, p);
    const int n = 2 * GdlModelo(tipo);
    Matriz12 kb{};
    for (int i = 0; i < n; ++i)
        for (int bloque = 0; bloque < n; bloque += 3)
            for (int m = 0; m < 3; ++m) {
                double s = 0;
                for (int l = 0; l < 3; ++l) s += k[i][bloque + l] * R[l][m];
                kb[i][bloque + m] = s;
            }
    return kb;
}

ResultadoCarga SumarTerminosCarga(TipoModelo tipo, const PropiedadesBarra& p, const CargaBarra& c,
                                  Vector12& terminos) {
    const double L = p.Longitud;
    const double angulo = Radianes(c.Angulo);
    const double si = c.Angulo != 0 ? std::sin(angulo) : 0.0;
    const double co = c.Angulo != 0 ? std::cos(angulo) : 1.0;
    const double P1 = c.P1, P2 = c.P2, D1 = c.D1, D2 = c.D2;
    Vector12 fijo{};
    Accion a1, a2;
    switch (c.Tipo) {
        case 1:
        case 5:
            a1.fx = P1 * si;
            (c.Tipo == 1 ? a1.fy : a1.fz) = P1 * co;
            SumarRepartida(a1, a1, 0, L, L, fijo);
            break;
        case 2:
        case 6:
            if (!Dentro(D1, L)) return ResultadoCarga::FueraDeBarra;
            a1.fx = P1 * si;
            (c.Tipo == 2 ? a1.fy : a1.fz) = P1 * co;
            SumarPuntual(a1, D1, L, fijo);
            break;
        case 3:
        case 7:
            if (!Dentro(D1, L) || !Dentro(D2, L)) return ResultadoCarga::FueraDeBarra;
            a1.fx = P1 * si;
            a2.fx = P2 * si;
            (c.Tipo == 3 ? a1.fy : a1.fz) = P1 * co;
            (c.Tipo == 3 ? a2.fy : a2.fz) = P2 * co;
            SumarRepartida(a1, a2, D1, D2, L, fijo);
            break;
        case 4:
        case 8:
        case 10:
            if (!Dentro(D1, L)) return ResultadoCarga::FueraDeBarra;
            (c.Tipo == 4 ? a1.mz : c.Tipo == 8 ? a1.my : a1.mx) = P1 * co;
            SumarPuntual(a1, D1, L, fijo);
            break;
        case 9:
            a1.mx = P1 * co;
            SumarRepartida(a1, a1, 0, L, L, fijo);
            break;
        default:
            return ResultadoCarga::TipoNoValido;
    }
    Terminar(tipo, p, fijo, terminos);
    return ResultadoCarga::Aplicada;
}

void SumarTerminosTemperatura(TipoModelo tipo, const PropiedadesBarra& p,
                              const TemperaturaBarra& t, Vector12& terminos) {
    const double E = p.Modulo, alfa = p.Dilatacion;
    const double Tc = t.Centro, Tt = t.Superior, Tl = t.Lateral;
    const double N0 = E * p.Area * alfa * Tc;
    const double Mz0 = p.Canto > 0 ? E * p.InerciaZ * 2 * alfa * (Tt - Tc) / p.Canto : 0.0;
    const double My0 = p.Ancho > 0 ? E * p.InerciaY * 2 * alfa * (Tl - Tc) / p.Ancho : 0.0;
    // The fixed bar is pushed by its ends: start (N0, 0, 0, 0, My0, -Mz0),
    // end the opposite; the terms are their negative.
    Vector12 fijo{};
    fijo[Fx1] = -N0, fijo[My1] = -My0, fijo[Mz1] = Mz0;
    fijo[Fx2] = N0, fijo[My2] = My0, fijo[Mz2] = -Mz0;
    Terminar(tipo, p, fijo, terminos);
}

void SumarTerminosPesoPropio(TipoModelo tipo, const PropiedadesBarra& p, Vector12& terminos) {
    const double q = -static_cast<double>(p.Area) * p.PesoEspecifico;  // along global Y
    const double L = p.Longitud;
    Accion a;
    if (tipo == TipoModelo::Emparrillado) {
        a.fy = q;
    } else {
        const Matriz3 R = MatrizRotacion(tipo, p);
        a.fx = R[0][1] * q;
        a.fy = R[1][1] * q;
        a.fz = R[2][1] * q;
    }
    Vector12 fijo{};
    SumarRepartida(a, a, 0, L, L, fijo);
    Terminar(tipo, p, fijo, terminos);
}

}  // namespace analysis
