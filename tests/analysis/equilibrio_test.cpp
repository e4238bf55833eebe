// Equilibrium of a solved space frame: every free node balances its load
// with the end forces of its bars, and every bar closes with its loads, as
// the section forces carried from its end (start forces = minus the start
// end forces) rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/solucion.h"

namespace analysis {
namespace {

PropiedadesBarra Perfil(float angulo, int16_t extremos) {
    PropiedadesBarra p;
    p.Modulo = 2.1e7f;
    p.Poisson = 0.3f;
    p.Dilatacion = 1.2e-5f;
    p.PesoEspecifico = 7.85f;
    p.Area = 0.012f;
    p.InerciaTorsion = 3e-4f;
    p.InerciaY = 0.8e-4f;
    p.InerciaZ = 2.5e-4f;
    p.Canto = 0.35f;
    p.Ancho = 0.25f;
    p.AnguloGrados = angulo;
    p.TipoExtremos = extremos;
    return p;
}

// Resultant of a bar load in local axes: force, and moment about the start.
struct Resultante {
    double f[3] = {0, 0, 0};
    double m[3] = {0, 0, 0};
    void Fuerza(int eje, double valor, double x) {
        f[eje] += valor;
        if (eje == 1) m[2] += x * valor;
        if (eje == 2) m[1] -= x * valor;
    }
};

Resultante ResultanteCarga(const CargaBarra& c, double L) {
    Resultante r;
    const double a = c.Angulo * 3.141592 / 180;
    const double si = std::sin(a), co = std::cos(a);
    const double c1 = c.P1, c2 = c.P2, d1 = c.D1, d2 = c.D2;
    const int eje = c.Tipo <= 4 ? 1 : 2;
    switch (c.Tipo) {
        case 1: case 5:
            r.Fuerza(0, c1 * si * L, L / 2), r.Fuerza(eje, c1 * co * L, L / 2);
            break;
        case 2: case 6:
            r.Fuerza(0, c1 * si, d1), r.Fuerza(eje, c1 * co, d1);
            break;
        case 3: case 7: {
            const double l = d2 - d1;
            // uniform part c1 over l, triangle (c2 - c1) with its centroid at 2/3
            for (auto [k, s] : {std::pair{0, si}, std::pair{eje, co}}) {
                r.Fuerza(k, c1 * s * l, d1 + l / 2);
                r.Fuerza(k, (c2 - c1) * s * l / 2, d1 + 2 * l / 3);
            }
            break;
        }
        case 4: r.m[2] += c1 * co; break;
        case 8: r.m[1] += c1 * co; break;
        case 9: r.m[0] += c1 * co * L; break;
        case 10: r.m[0] += c1 * co; break;
    }
    return r;
}

TEST(Equilibrio, NudosLibresYBarrasCierranConSusCargas) {
    // A one-bay portal in space: four pillars of 3 (rolled 0, 30, 90, 200
    // degrees), four beams of 5 and 4 at the top, one of them "Rig-Art" and
    // one "Art-Rig", two bracing bars pinned at both ends; every load type,
    // with and without angle, self weight and temperature, one hypothesis
    // each.
    EstructuraCalculo e;
    e.Coordenadas = {{0, 0, 0}, {0, 0, 0}, {5, 0, 0}, {5, 0, 4}, {0, 0, 4},
                     {0, 3, 0}, {5, 3.2f, 0}, {5, 3, 4}, {0, 3, 4}};
    struct Def {
        int i, j;
        float angulo;
        int16_t extremos;
    };
    const Def defs[] = {{1, 5, 0, 1},   {2, 6, 30, 1},  {3, 7, 90, 1},  {4, 8, 200, 1},
                        {5, 6, 0, 1},   {6, 7, 15, 3},  {7, 8, 0, 4},   {5, 8, 0, 0},
                        {1, 6, 0, 2},   {3, 8, 0, 2}};
    for (const Def& d : defs) {
        BarraCalculo b;
        b.Numero = static_cast<int32_t>(e.Barras.size()) + 1;
        b.NudoInicial = d.i;
        b.NudoFinal = d.j;
        b.Propiedades = Perfil(d.angulo, d.extremos);
        const auto& a = e.Coordenadas[static_cast<size_t>(d.i)];
        const auto& c = e.Coordenadas[static_cast<size_t>(d.j)];
        const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
        const double L = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        b.Propiedades.Longitud = float(L);
        b.Propiedades.Direccion = {float(v[0] / L), float(v[1] / L), float(v[2] / L)};
        e.Barras.push_back(b);
    }
    for (int n = 1; n <= 4; ++n) e.Apoyos.push_back({n, {0, 0, 0, 0, 0, 0}});
    const CargaBarra cargas[] = {
        {1, 0, -2, 0, 0, 0},      {2, 0, -3, 0, 1.5f, 0},   {3, 0, -1, -4, 0.5f, 3.5f},
        {4, 0, 2, 0, 2, 0},       {5, 0, 1.5f, 0, 0, 0},    {6, 0, 2, 0, 3, 0},
        {7, 0, 1, 3, 1, 4},       {8, 0, -1, 0, 2.5f, 0},   {9, 0, 0.5f, 0, 0, 0},
        {10, 0, 1, 0, 1, 0},      {1, 25, -2, 0, 0, 0},     {2, -40, 3, 0, 1, 0},
        {3, 60, -1, -2, 1, 4},    {5, 35, 1, 0, 0, 0},      {6, 120, 2, 0, 2, 0},
        {7, -15, 2, 1, 0, 2.5f},  {4, 45, 1, 0, 3, 0},      {9, 30, 1, 0, 0, 0},
    };
    const int vigas[] = {4, 5, 6, 7};
    int k = 0;
    for (const CargaBarra& c : cargas) {
        HipotesisCalculo h;
        h.CargasBarras.push_back({vigas[k % 4], c});
        h.CargasNudos.push_back({6, {0.5f, -1, 0.25f, 0.1f, -0.2f, 0.3f}});
        e.Hipotesis.push_back(h);
        ++k;
    }
    HipotesisCalculo peso;
    peso.PesoPropio = true;
    e.Hipotesis.push_back(peso);
    HipotesisCalculo temperatura;
    for (int b = 0; b < 8; ++b) temperatura.Temperaturas.push_back({b, {15, 25, -5}});
    e.Hipotesis.push_back(temperatura);

  for (MetodoSolucion metodo : {MetodoSolucion::Banda, MetodoSolucion::Dispersa}) {
    SCOPED_TRACE(metodo == MetodoSolucion::Banda ? "banda" : "dispersa");
    e.Metodo = metodo;
    ResultadosCalculo r = ResolverEstructura(e);
    EXPECT_EQ(r.SolucionDispersa, metodo == MetodoSolucion::Dispersa);
    CalcularEsfuerzosReacciones(e, r);
    const size_t nh = e.Hipotesis.size();

    for (size_t h = 0; h < nh; ++h) {
        SCOPED_TRACE(h + 1);
        // Free nodes: the bars' end forces in global axes add up to the load.
        for (int n = 5; n <= 8; ++n) {
            double suma[6] = {0, 0, 0, 0, 0, 0};
            for (size_t i = 0; i < e.Barras.size(); ++i) {
                const BarraCalculo& b = e.Barras[i];
                const int extremo = b.NudoInicial == n ? 0 : b.NudoFinal == n ? 1 : -1;
                if (extremo < 0) continue;
                const Matriz3 R = MatrizRotacion(TipoModelo::Espacial, b.Propiedades);
                for (int g = 0; g < 2; ++g)
                    for (int c = 0; c < 3; ++c)
                        for (int a = 0; a < 3; ++a)
                            suma[3 * g + c] += R[a][c] * r.Esfuerzos[i][h][6 * extremo + 3 * g + a];
            }
            double carga[6] = {0, 0, 0, 0, 0, 0};
            for (const CargaNudo& c : e.Hipotesis[h].CargasNudos)
                if (c.Nudo == n)
                    for (int j = 0; j < 6; ++j) carga[j] += c.Valores[static_cast<size_t>(j)];
            for (int j = 0; j < 6; ++j) EXPECT_NEAR(suma[j], carga[j], 1e-7) << "nudo " << n;
        }
        // Bars: end forces plus loads balance, in local axes about the start.
        for (size_t i = 0; i < e.Barras.size(); ++i) {
            const PropiedadesBarra& p = e.Barras[i].Propiedades;
            const double L = p.Longitud;
            const Vector12& f = r.Esfuerzos[i][h];
            Resultante q;
            for (const CargaEnBarra& c : e.Hipotesis[h].CargasBarras)
                if (static_cast<size_t>(c.Barra) == i) q = ResultanteCarga(c.Carga, L);
            if (e.Hipotesis[h].PesoPropio) {
                const Matriz3 R = MatrizRotacion(TipoModelo::Espacial, p);
                for (int a = 0; a < 3; ++a) q.Fuerza(a, -R[a][1] * p.Area * p.PesoEspecifico * L, L / 2);
            }
            const double fuerza[3] = {f[0] + f[6] + q.f[0], f[1] + f[7] + q.f[1], f[2] + f[8] + q.f[2]};
            const double momento[3] = {f[3] + f[9] + q.m[0], f[4] + f[10] - L * f[8] + q.m[1],
                                       f[5] + f[11] + L * f[7] + q.m[2]};
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR(fuerza[a], 0, 1e-7) << "barra " << i + 1;
                EXPECT_NEAR(momento[a], 0, 1e-7) << "barra " << i + 1;
            }
            // Released ends carry no bending moment.
            const int16_t codigo = p.TipoExtremos;
            if (codigo == 2 || codigo == 4) {
                EXPECT_NEAR(std::hypot(f[4], f[5]), 0, 1e-7);
            }
            if (codigo == 2 || codigo == 3) {
                EXPECT_NEAR(std::hypot(f[10], f[11]), 0, 1e-7);
            }
        }
    }
  }
}

TEST(Equilibrio, LaRotacionEsOrtonormalYSigueLaBarra) {
    // Row 1 is the bar's direction, rows 2 and 3 complete a right-handed
    // frame whatever the direction and roll; roll 0 keeps local y in the
    // vertical plane, above the bar.
    const std::array<float, 3> direcciones[] = {
        {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {0.6f, 0.8f, 0}, {-0.48f, 0.6f, 0.64f}};
    for (const auto& d : direcciones)
        for (float angulo : {0.f, 30.f, 90.f, 200.f}) {
            SCOPED_TRACE(testing::Message() << d[0] << " " << d[1] << " " << d[2] << " " << angulo);
            PropiedadesBarra p;
            p.Direccion = d;
            p.AnguloGrados = angulo;
            const Matriz3 R = MatrizRotacion(TipoModelo::Espacial, p);
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(R[0][j], d[static_cast<size_t>(j)], 1e-7);
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) {
                    double s = 0;
                    for (int j = 0; j < 3; ++j) s += R[a][j] * R[b][j];
                    EXPECT_NEAR(s, a == b ? 1.0 : 0.0, 1e-6);
                }
            const double det = R[0][0] * (R[1][1] * R[2][2] - R[1][2] * R[2][1]) -
                               R[0][1] * (R[1][0] * R[2][2] - R[1][2] * R[2][0]) +
                               R[0][2] * (R[1][0] * R[2][1] - R[1][1] * R[2][0]);
            EXPECT_NEAR(det, 1, 1e-6);
            if (angulo == 0 && d[1] != 1 && d[1] != -1) {
                EXPECT_GT(R[1][1], 0);
            }
        }
}

}  // namespace
}  // namespace analysis
