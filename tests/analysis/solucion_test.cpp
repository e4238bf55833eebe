// Closed-form cases of the static solution: displacements, end forces and
// reactions against the beam formulas.
#include "analysis/solucion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace analysis {
namespace {

// Steel-like bar: E = 2e7 t/m2, A = 0.01 m2, Iy = Iz = 1e-4 m4 (EI = 2000),
// It = 2e-4 with nu = 0.3 (torsion term nu It / L), alpha 1.2e-5, gamma 7.85.
PropiedadesBarra Perfil() {
    PropiedadesBarra p;
    p.Modulo = 2e7f;
    p.Poisson = 0.3f;
    p.Dilatacion = 1.2e-5f;
    p.PesoEspecifico = 7.85f;
    p.Area = 0.01f;
    p.InerciaTorsion = 2e-4f;
    p.InerciaY = 1e-4f;
    p.InerciaZ = 1e-4f;
    p.Canto = 0.3f;
    p.Ancho = 0.2f;
    return p;
}

constexpr std::array<float, 6> kEmpotrado{0, 0, 0, 0, 0, 0};

// Every case runs on the band and on the sparse factor.
MetodoSolucion gMetodo = MetodoSolucion::Banda;

class Solucion : public ::testing::TestWithParam<MetodoSolucion> {
protected:
    void SetUp() override { gMetodo = GetParam(); }
};

// A small structure built by coordinates and bars, L and the direction
// rounded to singles as the bar file holds them.
struct Estructura {
    EstructuraCalculo e;
    explicit Estructura(TipoModelo tipo = TipoModelo::Espacial, int hipotesis = 1) {
        e.Tipo = tipo;
        e.Metodo = gMetodo;
        e.Coordenadas.push_back({0, 0, 0});
        e.Hipotesis.resize(static_cast<size_t>(hipotesis));
    }
    int Nudo(float x, float y, float z) {
        e.Coordenadas.push_back({x, y, z});
        return static_cast<int>(e.Coordenadas.size()) - 1;
    }
    int Barra(int i, int j, PropiedadesBarra p = Perfil(), int16_t extremos = 1) {
        const auto& a = e.Coordenadas[static_cast<size_t>(i)];
        const auto& b = e.Coordenadas[static_cast<size_t>(j)];
        double d[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
        const double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        p.Longitud = static_cast<float>(L);
        p.TipoExtremos = extremos;
        if (e.Tipo == TipoModelo::Emparrillado) {
            const double Lp = std::sqrt(d[0] * d[0] + d[2] * d[2]);
            p.Direccion = {float(d[0] / Lp), float(-d[2] / Lp), 0};
        } else {
            p.Direccion = {float(d[0] / L), float(d[1] / L), float(d[2] / L)};
        }
        BarraCalculo bc;
        bc.Numero = static_cast<int32_t>(e.Barras.size()) + 1;
        bc.NudoInicial = i;
        bc.NudoFinal = j;
        bc.Propiedades = p;
        e.Barras.push_back(bc);
        return static_cast<int>(e.Barras.size()) - 1;
    }
    void Apoyo(int nudo, std::array<float, 6> v = kEmpotrado) { e.Apoyos.push_back({nudo, v}); }
    void CargaNodal(int nudo, int componente, float valor, int h = 0) {
        CargaNudo c;
        c.Nudo = nudo;
        c.Valores[static_cast<size_t>(componente - 1)] = valor;
        e.Hipotesis[static_cast<size_t>(h)].CargasNudos.push_back(c);
    }
    void Carga(int barra, CargaBarra c, int h = 0) {
        e.Hipotesis[static_cast<size_t>(h)].CargasBarras.push_back({barra, c});
    }
    ResultadosCalculo Resolver() {
        ResultadosCalculo r = ResolverEstructura(e);
        CalcularEsfuerzosReacciones(e, r);
        return r;
    }
};

double D(const ResultadosCalculo& r, int nudo, int c, int h = 0) {
    return r.Desplazamientos[static_cast<size_t>(h)][static_cast<size_t>(nudo * r.Gdl + c - 1)];
}
double F(const ResultadosCalculo& r, int barra, int k, int h = 0) {
    return r.Esfuerzos[static_cast<size_t>(barra)][static_cast<size_t>(h)][static_cast<size_t>(k - 1)];
}
double Re(const ResultadosCalculo& r, int apoyo, int c, int h = 0) {
    return r.Reacciones[static_cast<size_t>(apoyo)][static_cast<size_t>(h)][static_cast<size_t>(c - 1)];
}

// 1e-5 relative, with an absolute floor where the value vanishes.
#define CERCA(valor, esperado) EXPECT_NEAR(valor, esperado, 1e-5 * std::fabs(esperado) + 1e-9)

TEST_P(Solucion, VoladizoConCargaEnPuntaSegunCadaEje) {
    // L = 2, P = 1: u = PL/EA = 1e-5; v = PL^3/3EI = 1.3333e-3, rotation
    // PL^2/2EI = 1e-3; torsion theta = TL/(nu It) = 2/6e-5.
    struct Caso {
        int componente;
        int desplazado;
        double esperado;
        int girado;
        double giro;
        int reaccion;       // force component at the root
        int momento;        // moment component at the root (0 none)
        double momentoRaiz; // its value
    };
    const Caso casos[] = {
        {1, 1, 1e-5, 0, 0, 1, 0, 0},
        {2, 2, 8.0 / 6000, 6, 1e-3, 2, 6, -2},
        {3, 3, 8.0 / 6000, 5, -1e-3, 3, 5, 2},
        {4, 4, 2 / 6e-5, 0, 0, 4, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.componente);
        Estructura s;
        const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(2, 0, 0);
        s.Barra(n1, n2);
        s.Apoyo(n1);
        s.CargaNodal(n2, c.componente, 1);
        const ResultadosCalculo r = s.Resolver();
        CERCA(D(r, n2, c.desplazado), c.esperado);
        if (c.girado) {
            CERCA(D(r, n2, c.girado), c.giro);
        }
        CERCA(Re(r, 0, c.reaccion), -1);
        if (c.momento) {
            CERCA(Re(r, 0, c.momento), c.momentoRaiz);
        }
        // The bar's end force at the tip is what the node hands it.
        CERCA(F(r, 0, 6 + c.componente), 1);
        CERCA(F(r, 0, c.componente), -1);
    }
}

TEST_P(Solucion, VoladizoConMuelleDeGiroEnSuRaiz) {
    // A spring of 500 mt/rad about Z: v = PL^3/3EI + PL^2/k = 1.3333e-3 + 8e-3.
    Estructura s;
    const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(2, 0, 0);
    s.Barra(n1, n2);
    s.Apoyo(n1, {0, 0, 0, 0, 0, 500});
    s.CargaNodal(n2, 2, 1);
    const ResultadosCalculo r = s.Resolver();
    CERCA(D(r, n2, 2), 8.0 / 6000 + 8e-3);
    CERCA(D(r, n1, 6), 2.0 / 500);
    CERCA(Re(r, 0, 6), -2);  // the spring's moment, -k theta
}

TEST_P(Solucion, VigaBiempotradaEnDosTramosBajoCargaUniforme) {
    // L = 4, q = -2 on two bars of 2: centre deflection qL^4/384EI,
    // end moments qL^2/12, end shears qL/2.
    Estructura s;
    const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(2, 0, 0), n3 = s.Nudo(4, 0, 0);
    const int b1 = s.Barra(n1, n2), b2 = s.Barra(n2, n3);
    s.Apoyo(n1);
    s.Apoyo(n3);
    for (int b : {b1, b2}) s.Carga(b, {1, 0, -2, 0, 0, 0});
    const ResultadosCalculo r = s.Resolver();
    CERCA(D(r, n2, 2), -2.0 * 256 / (384 * 2000));
    CERCA(F(r, b1, 2), 4);
    CERCA(F(r, b1, 6), 32.0 / 12);
    CERCA(F(r, b2, 12), -32.0 / 12);
    CERCA(Re(r, 0, 2), 4);
    CERCA(Re(r, 1, 2), 4);
    CERCA(Re(r, 0, 6), 32.0 / 12);
    CERCA(Re(r, 1, 6), -32.0 / 12);
    // The mid-span moment qL^2/24, carried from the start of bar 2.
    CERCA(F(r, b1, 12), 32.0 / 24);
}

// One bar of 4, fixed at both nodes: every end force is minus the load term,
// the fixed-end forces of the handbooks.
struct Empotrada {
    const char* nombre;
    CargaBarra carga;
    int16_t extremos;
    Vector12 esperado;  // end forces, start then end
};

TEST_P(Solucion, FuerzasDeEmpotramientoDeCadaTipoDeCarga) {
    const double s30 = std::sin(30 * 3.141592 / 180), c30 = std::cos(30 * 3.141592 / 180);
    const Empotrada casos[] = {
        {"uniforme", {1, 0, -2, 0, 0, 0}, 1, {0, 4, 0, 0, 0, 32.0 / 12, 0, 4, 0, 0, 0, -32.0 / 12}},
        {"puntual centro", {2, 0, -1, 0, 2, 0}, 1, {0, .5, 0, 0, 0, .5, 0, .5, 0, 0, 0, -.5}},
        // a = 1, b = 3: P b^2 (3a + b)/L^3, P a b^2/L^2 ...
        {"puntual a 1", {2, 0, -1, 0, 1, 0}, 1,
         {0, 54.0 / 64, 0, 0, 0, 9.0 / 16, 0, 10.0 / 64, 0, 0, 0, -3.0 / 16}},
        // triangle 0 -> -3 over the bar: 3qL/20, 7qL/20, qL^2/30, qL^2/20
        {"triangular", {3, 0, 0, -3, 0, 4}, 1, {0, 1.8, 0, 0, 0, 1.6, 0, 4.2, 0, 0, 0, -2.4}},
        // a moment M at mid-span: a couple of shears 3M/2L, end moments M/4
        // turning as M does
        {"momento", {4, 0, 1, 0, 2, 0}, 1, {0, 3.0 / 8, 0, 0, 0, .25, 0, -3.0 / 8, 0, 0, 0, .25}},
        // horizontal plane: moments about y with the opposite sign
        {"uniforme z", {5, 0, -2, 0, 0, 0}, 1, {0, 0, 4, 0, -32.0 / 12, 0, 0, 0, 4, 0, 32.0 / 12, 0}},
        {"puntual z", {6, 0, -1, 0, 2, 0}, 1, {0, 0, .5, 0, -.5, 0, 0, 0, .5, 0, .5, 0}},
        {"triangular z", {7, 0, 0, -3, 0, 4}, 1, {0, 0, 1.8, 0, -1.6, 0, 0, 0, 4.2, 0, 2.4, 0}},
        {"momento y", {8, 0, 1, 0, 2, 0}, 1, {0, 0, -3.0 / 8, 0, .25, 0, 0, 0, 3.0 / 8, 0, .25, 0}},
        {"torsor uniforme", {9, 0, 1, 0, 0, 0}, 1, {0, 0, 0, -2, 0, 0, 0, 0, 0, -2, 0, 0}},
        {"torsor a 1", {10, 0, 1, 0, 1, 0}, 1, {0, 0, 0, -.75, 0, 0, 0, 0, 0, -.25, 0, 0}},
        // angle 30: P sin along the bar, P cos across
        {"uniforme a 30", {1, 30, -2, 0, 0, 0}, 1,
         {4 * s30, 4 * c30, 0, 0, 0, 32 * c30 / 12, 4 * s30, 4 * c30, 0, 0, 0, -32 * c30 / 12}},
        {"puntual a 30", {2, 30, -1, 0, 1, 0}, 1,
         {.75 * s30, 54 * c30 / 64, 0, 0, 0, 9 * c30 / 16, .25 * s30, 10 * c30 / 64, 0, 0, 0, -3 * c30 / 16}},
        {"momento a 30", {4, 30, 1, 0, 2, 0}, 1,
         {0, 3 * c30 / 8, 0, 0, 0, c30 / 4, 0, -3 * c30 / 8, 0, 0, 0, c30 / 4}},
        // a pinned end node: propped cantilever, 5qL/8 and 3qL/8, qL^2/8
        {"uniforme Rig-Art", {1, 0, -2, 0, 0, 0}, 3, {0, 5, 0, 0, 0, 4, 0, 3, 0, 0, 0, 0}},
        {"puntual Rig-Art", {2, 0, -1, 0, 2, 0}, 3, {0, 11.0 / 16, 0, 0, 0, .75, 0, 5.0 / 16, 0, 0, 0, 0}},
        {"uniforme Art-Rig", {1, 0, -2, 0, 0, 0}, 4, {0, 3, 0, 0, 0, 0, 0, 5, 0, 0, 0, -4}},
        {"uniforme z Art-Rig", {5, 0, -2, 0, 0, 0}, 4, {0, 0, 3, 0, 0, 0, 0, 0, 5, 0, 4, 0}},
        // both ends pinned: simple-span shears only
        {"triangular Art-Art", {3, 0, 0, -3, 0, 4}, 2, {0, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0}},
        // the axial part of a triangle splits 1/3 : 2/3 like its shears
        {"triangular a 30 Art-Art", {3, 30, 0, -3, 0, 4}, 2,
         {2 * s30, 2 * c30, 0, 0, 0, 0, 4 * s30, 4 * c30, 0, 0, 0, 0}},
        // generator's code 0 is computed as Rig-Rig
        {"uniforme codigo 0", {1, 0, -2, 0, 0, 0}, 0, {0, 4, 0, 0, 0, 32.0 / 12, 0, 4, 0, 0, 0, -32.0 / 12}},
    };
    for (const Empotrada& c : casos) {
        SCOPED_TRACE(c.nombre);
        Estructura s;
        const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(4, 0, 0);
        s.Barra(n1, n2, Perfil(), c.extremos);
        s.Apoyo(n1);
        s.Apoyo(n2);
        s.Carga(0, c.carga);
        const ResultadosCalculo r = s.Resolver();
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE(k);
            CERCA(F(r, 0, k), c.esperado[static_cast<size_t>(k - 1)]);
        }
    }
}

TEST_P(Solucion, ApoyadaEmpotradaBajoPesoPropio) {
    // Fixed at 1, pinned at 2 (rotations free), q = -A gamma = -0.0785, L = 4:
    // reactions 5qL/8 and 3qL/8, fixed-end moment qL^2/8; the pinned end turns
    // by qL^3/48EI.
    Estructura s;
    const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(4, 0, 0);
    s.Barra(n1, n2);
    s.Apoyo(n1);
    s.Apoyo(n2, {0, 0, 0, 0, 1, 1});
    s.e.Hipotesis[0].PesoPropio = true;
    const ResultadosCalculo r = s.Resolver();
    CERCA(Re(r, 0, 2), 0.0785 * 4 * 5 / 8);
    CERCA(Re(r, 1, 2), 0.0785 * 4 * 3 / 8);
    CERCA(Re(r, 0, 6), 0.0785 * 16 / 8);
    CERCA(D(r, n2, 6), 0.0785 * 64 / (48 * 2000));
}

TEST_P(Solucion, PilarEnVoladizoBajoPesoPropioYCargaLateral) {
    // A vertical bar of 3: its weight A gamma L = 0.2355 goes down its axis;
    // a side load of 1 along X bends it: u = PL^3/3EI = 4.5e-3.
    Estructura s;
    const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(0, 3, 0);
    s.Barra(n1, n2);
    s.Apoyo(n1);
    s.e.Hipotesis[0].PesoPropio = true;
    s.CargaNodal(n2, 1, 1);
    const ResultadosCalculo r = s.Resolver();
    CERCA(Re(r, 0, 2), 0.2355);
    CERCA(Re(r, 0, 1), -1);
    CERCA(Re(r, 0, 6), 3);
    CERCA(D(r, n2, 1), 27.0 / 6000);
    CERCA(D(r, n2, 2), -0.2355 * 3 / (2 * 2e7 * 0.01));  // qL^2/2EA
    CERCA(F(r, 0, 1), 0.2355);  // the axial force at the foot, along the bar
}

TEST_P(Solucion, VigaContinuaDeDosVanos) {
    // Two spans of 4 under q = -2, pinned: the middle support takes 10qL/8 =
    // 10, the ends 3qL/8 = 3, the moment over the middle qL^2/8 = 4.
    Estructura s;
    const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(4, 0, 0), n3 = s.Nudo(8, 0, 0);
    const int b1 = s.Barra(n1, n2), b2 = s.Barra(n2, n3);
    s.Apoyo(n1, {0, 0, 0, 0, 1, 1});
    s.Apoyo(n2, {0, 0, 0, 1, 1, 1});
    s.Apoyo(n3, {0, 0, 0, 1, 1, 1});
    for (int b : {b1, b2}) s.Carga(b, {1, 0, -2, 0, 0, 0});
    const ResultadosCalculo r = s.Resolver();
    CERCA(Re(r, 0, 2), 3);
    CERCA(Re(r, 1, 2), 10);
    CERCA(Re(r, 2, 2), 3);
    CERCA(F(r, b1, 12), -4);
    CERCA(F(r, b2, 6), 4);
    CERCA(D(r, n1, 6), -2.0 * 64 / (48 * 2000));  // qL^3/48EI at the end support
}

TEST_P(Solucion, ElOrdenDeLasEcuacionesNoCambiaLaSolucion) {
    // The two-span beam with its nodes in the equation order 3, 1, 2 (a
    // band twice as wide): the same reactions and end rotation.
    Estructura s;
    const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(4, 0, 0), n3 = s.Nudo(8, 0, 0);
    const int b1 = s.Barra(n1, n2), b2 = s.Barra(n2, n3);
    s.Apoyo(n1, {0, 0, 0, 0, 1, 1});
    s.Apoyo(n2, {0, 0, 0, 1, 1, 1});
    s.Apoyo(n3, {0, 0, 0, 1, 1, 1});
    for (int b : {b1, b2}) s.Carga(b, {1, 0, -2, 0, 0, 0});
    s.e.OrdenNudos = {0, 3, 1, 2};
    const ResultadosCalculo r = s.Resolver();
    EXPECT_EQ(r.AnchoBandaEcuaciones, 17);
    CERCA(Re(r, 0, 2), 3);
    CERCA(Re(r, 1, 2), 10);
    CERCA(Re(r, 2, 2), 3);
    CERCA(D(r, n1, 6), -2.0 * 64 / (48 * 2000));
    CERCA(D(r, n3, 6), 2.0 * 64 / (48 * 2000));
}

TEST_P(Solucion, TemperaturaEnBarraFijaYEnVoladizo) {
    // Tc = 20: N0 = E A alpha Tc = 48, free elongation alpha Tc L = 4.8e-4.
    // Top 10 above the centre, h = 0.3: Mz0 = EI 2 alpha 10 / h = 1.6,
    // the free tip turns -2 alpha 10 L / h and drops alpha 10 L^2 / h.
    // Lateral face 10 above, b = 0.2: My0 = 2.4, tip turns +2 alpha 10 L / b.
    struct Caso {
        const char* nombre;
        TemperaturaBarra t;
        Vector12 fija;                 // end forces of the bar held at both ends
        std::array<double, 6> punta;   // tip movements of the cantilever
    };
    const Caso casos[] = {
        {"centro", {20, 20, 20}, {48, 0, 0, 0, 0, 0, -48, 0, 0, 0, 0, 0}, {4.8e-4, 0, 0, 0, 0, 0}},
        {"superior", {0, 10, 0}, {0, 0, 0, 0, 0, -1.6, 0, 0, 0, 0, 0, 1.6},
         {0, -1.6e-3, 0, 0, 0, -1.6e-3}},
        {"lateral", {0, 0, 10}, {0, 0, 0, 0, 2.4, 0, 0, 0, 0, 0, -2.4, 0},
         {0, 0, -2.4e-3, 0, 2.4e-3, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (bool voladizo : {false, true}) {
            Estructura s;
            const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(2, 0, 0);
            s.Barra(n1, n2);
            s.Apoyo(n1);
            if (!voladizo) s.Apoyo(n2);
            s.e.Hipotesis[0].Temperaturas.push_back({0, c.t});
            const ResultadosCalculo r = s.Resolver();
            for (int k = 1; k <= 12; ++k) {
                SCOPED_TRACE(k);
                CERCA(F(r, 0, k), voladizo ? 0.0 : c.fija[static_cast<size_t>(k - 1)]);
                if (voladizo && k <= 6) {
                    CERCA(D(r, n2, k), c.punta[static_cast<size_t>(k - 1)]);
                }
            }
        }
    }
}

TEST_P(Solucion, NervioDeEmparrilladoSegunXYSegunZ) {
    // A grillage cantilever of 2 with a tip load of 1 upwards: w = PL^3/3EIz;
    // it turns about Z along X (+PL^2/2EI) and about X along Z (-PL^2/2EI)
    // as a space frame would. A tip torque along the rib turns it by TL/(nu It).
    struct Caso {
        const char* nombre;
        float dx, dz;
        int componente;
        std::array<double, 3> punta;
    };
    const Caso casos[] = {
        {"X carga", 2, 0, 1, {8.0 / 6000, 0, 1e-3}},
        {"Z carga", 0, 2, 1, {8.0 / 6000, -1e-3, 0}},
        {"X torsor", 2, 0, 2, {0, 2 / 6e-5, 0}},
        {"Z torsor", 0, 2, 3, {0, 0, 2 / 6e-5}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Estructura s(TipoModelo::Emparrillado);
        const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(c.dx, 0, c.dz);
        s.Barra(n1, n2);
        s.Apoyo(n1);
        s.CargaNodal(n2, c.componente, 1);
        const ResultadosCalculo r = s.Resolver();
        for (int k = 1; k <= 3; ++k) CERCA(D(r, n2, k), c.punta[static_cast<size_t>(k - 1)]);
        CERCA(Re(r, 0, c.componente), -1);
    }
}

TEST_P(Solucion, EmparrilladoBiempotradoBajoCargaYTemperatura) {
    // A rib of 4 along Z held at both ends: q = -2 gives shears 4 and end
    // moments qL^2/12 in the bending component; its top 10 above the centre
    // gives moments EI 2 alpha 10 / h = 1.6 and nothing else.
    Estructura s(TipoModelo::Emparrillado, 2);
    const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(0, 0, 4);
    s.Barra(n1, n2);
    s.Apoyo(n1);
    s.Apoyo(n2);
    s.Carga(0, {1, 0, -2, 0, 0, 0}, 0);
    s.e.Hipotesis[1].Temperaturas.push_back({0, {0, 10, 0}});
    const ResultadosCalculo r = s.Resolver();
    const double carga[6] = {4, 0, 32.0 / 12, 4, 0, -32.0 / 12};
    const double termica[6] = {0, 0, -1.6, 0, 0, 1.6};
    for (int k = 1; k <= 6; ++k) {
        CERCA(F(r, 0, k, 0), carga[k - 1]);
        CERCA(F(r, 0, k, 1), termica[k - 1]);
    }
    CERCA(Re(r, 0, 1, 0), 4);
    // The bending moment at the start of a rib along +Z is about -X.
    CERCA(Re(r, 0, 2, 0), -32.0 / 12);
}

TEST_P(Solucion, ApoyoDeTresNerviosSumaSusEsfuerzos) {
    // Three grillage ribs from a fixed node at the origin to (2, 0), (0, 3)
    // and (-1, -1) in plan, loaded at their tips with 1, 2 and 3 upwards: the
    // support reacts -(sum of the loads) and minus their moments about X
    // (-z P) and about Z (x P): (-6, 3, 1).
    Estructura s(TipoModelo::Emparrillado);
    const int o = s.Nudo(0, 0, 0);
    const int a = s.Nudo(2, 0, 0), b = s.Nudo(0, 0, 3), c = s.Nudo(-1, 0, -1);
    s.Barra(o, a);
    s.Barra(o, b);
    s.Barra(o, c);
    s.Apoyo(o);
    s.CargaNodal(a, 1, 1);
    s.CargaNodal(b, 1, 2);
    s.CargaNodal(c, 1, 3);
    const ResultadosCalculo r = s.Resolver();
    CERCA(Re(r, 0, 1), -6);
    CERCA(Re(r, 0, 2), 3);
    CERCA(Re(r, 0, 3), 1);
}

TEST_P(Solucion, ComponenteLibreDeUnApoyoCargadoReaccionaCero) {
    // Two bars along X, fixed at node 1, node 2 a roller held along Y only.
    // Loads on the roller itself: 5 along its free X, -3 along its held Y.
    // The free X reacts 0 (the fixed end takes the 5); the two Y reactions
    // together balance the 3.
    Estructura s;
    const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(2, 0, 0), n3 = s.Nudo(4, 0, 0);
    s.Barra(n1, n2);
    s.Barra(n2, n3);
    s.Apoyo(n1);
    s.Apoyo(n2, {1, 0, 1, 1, 1, 1});  // a roller: only Y held
    s.CargaNodal(n2, 1, 5);           // on the support, along its free X
    s.CargaNodal(n2, 2, -3);          // and along its held Y
    const ResultadosCalculo r = s.Resolver();
    CERCA(Re(r, 1, 1), 0);
    CERCA(Re(r, 0, 1), -5);
    CERCA(Re(r, 1, 2) + Re(r, 0, 2), 3);
}

TEST_P(Solucion, BarrasArticuladasSoloLlevanAxil) {
    // A triangle of "Art-Art" bars: the rotations nothing holds stay at 0 and
    // the apex load of -2 gives axial forces -2/(2 sin 45) = -sqrt 2 in each
    // leg, whatever inertias the section holds.
    Estructura s;
    const int n1 = s.Nudo(0, 0, 0), n2 = s.Nudo(2, 2, 0), n3 = s.Nudo(4, 0, 0);
    const int b1 = s.Barra(n1, n2, Perfil(), 2), b2 = s.Barra(n2, n3, Perfil(), 2);
    s.Barra(n1, n3, Perfil(), 2);
    s.Apoyo(n1, {0, 0, 0, 1, 1, 1});
    s.Apoyo(n3, {1, 0, 0, 1, 1, 1});
    s.Apoyo(n2, {1, 1, 0, 1, 1, 1});
    s.CargaNodal(n2, 2, -2);
    const ResultadosCalculo r = s.Resolver();
    CERCA(F(r, b1, 1), std::sqrt(2.0));  // compression: pushing its start
    CERCA(F(r, b2, 7), -std::sqrt(2.0));
    for (int k : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) CERCA(F(r, b1, k), 0);
    CERCA(D(r, n2, 6), 0);
    CERCA(Re(r, 0, 2), 1);
}

TEST_P(Solucion, RechazosDelCalculo) {
    struct Caso {
        const char* mensaje;
        void (*preparar)(Estructura&);
    };
    const Caso casos[] = {
        {"Barra 2 de longitud nula",
         [](Estructura& s) {
             const int a = s.Nudo(0, 0, 0), b = s.Nudo(2, 0, 0), c = s.Nudo(2, 0, 0);
             s.Barra(a, b);
             s.Barra(b, c);
             s.Apoyo(a);
         }},
        {"Carga fuera de la barra 1 en la hipótesis 2",
         [](Estructura& s) {
             const int a = s.Nudo(0, 0, 0), b = s.Nudo(2, 0, 0);
             s.Barra(a, b);
             s.Apoyo(a);
             s.e.Hipotesis.resize(2);
             s.Carga(0, {2, 0, 1, 0, 2.5f, 0}, 1);
         }},
        {"Carga fuera de la barra 1 en la hipótesis 1",
         [](Estructura& s) {
             const int a = s.Nudo(0, 0, 0), b = s.Nudo(2, 0, 0);
             s.Barra(a, b);
             s.Apoyo(a);
             s.Carga(0, {3, 0, 1, 1, -0.5f, 1});
         }},
        {"Tipo de carga no válido en la barra 1 en la hipótesis 1",
         [](Estructura& s) {
             const int a = s.Nudo(0, 0, 0), b = s.Nudo(2, 0, 0);
             s.Barra(a, b);
             s.Apoyo(a);
             s.Carga(0, {11, 0, 1, 0, 1, 0});
         }},
        {"Muelle negativo en el nudo 1, componente 3",
         [](Estructura& s) {
             const int a = s.Nudo(0, 0, 0), b = s.Nudo(2, 0, 0);
             s.Barra(a, b);
             s.Apoyo(a, {0, 0, -5, 0, 0, 0});
         }},
        // the factor of 12 equations needs more than 20 reals, band or sparse
        {"Memoria insuficiente para el cálculo",
         [](Estructura& s) {
             const int a = s.Nudo(0, 0, 0), b = s.Nudo(2, 0, 0);
             s.Barra(a, b);
             s.Apoyo(a);
             s.e.TamanoTrabajo = 20;
         }},
        // a pinned chain loaded across: nothing holds node 2 along Y
        {"Estructura inestable en el nudo 2, componente 2",
         [](Estructura& s) {
             const int a = s.Nudo(0, 0, 0), b = s.Nudo(2, 0, 0), c = s.Nudo(4, 0, 0);
             s.Barra(a, b, Perfil(), 2);
             s.Barra(b, c, Perfil(), 2);
             s.Apoyo(a);
             s.Apoyo(c);
             s.CargaNodal(b, 2, 1);
         }},
        // a bar pinned to its support swings: a zero pivot, not a zero row
        {"Estructura inestable en el nudo 2, componente 5",
         [](Estructura& s) {
             const int a = s.Nudo(0, 0, 0), b = s.Nudo(2, 0, 0);
             s.Barra(a, b, Perfil(), 4);
             s.Apoyo(a);
             s.CargaNodal(b, 2, 1);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        Estructura s;
        c.preparar(s);
        try {
            s.Resolver();
            ADD_FAILURE() << "no refusal";
        } catch (const ErrorCalculo& e) {
            EXPECT_EQ(std::string(e.what()), c.mensaje);
        }
    }
}

TEST_P(Solucion, AvanceDelCalculoYSuInterrupcion) {
    // Every step shows its text; an answer of false at any of them stops
    // the run without a message.
    auto voladizo = [](Estructura& s) {
        const int a = s.Nudo(0, 0, 0), b = s.Nudo(2, 0, 0);
        s.Barra(a, b);
        s.Apoyo(a);
        s.CargaNodal(b, 2, 1);
    };
    Estructura s;
    voladizo(s);
    std::vector<std::string> textos;
    ResolverEstructura(s.e, [&](const std::string& t, int) {
        if (textos.empty() || textos.back() != t) textos.push_back(t);
        return true;
    });
    const std::vector<std::string> pasos = {"MONTAJE DE ECUACIONES ...", "FACTORIZACION ...",
                                            "SUSTITUCION DE HIPOTESIS ..."};
    EXPECT_EQ(textos, pasos);
    for (const std::string& paso : pasos) {
        SCOPED_TRACE(paso);
        EXPECT_THROW(ResolverEstructura(s.e, [&](const std::string& t, int) { return t != paso; }),
                     CalculoInterrumpido);
    }
}

TEST_P(Solucion, AvisoDeDesplazamientosExcesivos) {
    // A cantilever of 2: 1/100 of its extent is 0.02 m. Tip loads of 10 and
    // 20 give 0.0133 and 0.0267 m; a torque of 1e-6 turns it 0.033 rad.
    struct Caso {
        int componente;
        float carga;
        bool aviso;
    };
    const Caso casos[] = {{2, 10, false}, {2, 20, true}, {4, 1e-6f, false}, {4, 4e-6f, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carga);
        Estructura s;
        const int a = s.Nudo(0, 0, 0), b = s.Nudo(2, 0, 0);
        s.Barra(a, b);
        s.Apoyo(a);
        s.CargaNodal(b, c.componente, c.carga);
        EXPECT_EQ(s.Resolver().DesplazamientosExcesivos, c.aviso);
    }
}

TEST(EleccionDelMetodo, UnOrdenMaloVaAlFactorDisperso) {
    // A chain of 40 bars: with the nodes' order shuffled the band spans the
    // chain and the sparse factor costs far less. In either order the tip
    // moves PL^3/3EI.
    for (bool barajado : {false, true}) {
        SCOPED_TRACE(barajado);
        gMetodo = MetodoSolucion::Automatico;
        Estructura s;
        int anterior = s.Nudo(0, 0, 0);
        const int raiz = anterior;
        for (int i = 1; i <= 40; ++i) {
            const int n = s.Nudo(0.05f * static_cast<float>(i), 0, 0);
            s.Barra(anterior, n);
            anterior = n;
        }
        s.Apoyo(raiz);
        s.CargaNodal(anterior, 2, 1);
        if (barajado) {
            s.e.OrdenNudos.assign(42, 0);
            for (int i = 1; i <= 41; ++i) s.e.OrdenNudos[static_cast<size_t>(i)] = (i * 17) % 41 + 1;
        }
        const ResultadosCalculo r = s.Resolver();
        if (barajado) {
            EXPECT_TRUE(r.SolucionDispersa);
        }
        CERCA(D(r, anterior, 2), 8.0 / 6000);
    }
}

INSTANTIATE_TEST_SUITE_P(Metodos, Solucion,
                         ::testing::Values(MetodoSolucion::Banda, MetodoSolucion::Dispersa),
                         [](const ::testing::TestParamInfo<MetodoSolucion>& i) {
                             return i.param == MetodoSolucion::Banda ? "Banda" : "Dispersa";
                         });

}  // namespace
}  // namespace analysis
