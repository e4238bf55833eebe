// The stresses of a steel section at one point of a bar, the buckling
// coefficient omega and the data files of the steel check (ME.DAT, MM.DAT).
//
// Forces in t and m·t, lengths in m, stresses in t/m2. The stress step
// follows the steel code's bar checks: omega N / A for compression, plus
// M / W for bending, shear over the shear area (the web's for I, T and box),
// and at each fibre the comparison stress sqrt(sigma^2 + 3 tau^2).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/secciones.h"

namespace sizing {

// |N|, |Vy|, |Vz|, |Mx|, |My|, |Mz|: index 1..6, index 0 unused.
using VectorEsfuerzos = std::array<double, 7>;

struct TensionesSeccion {
    bool Comprobable = true;  // false: a type the step cannot check
    double Alma = 0;          // "Tens ALMA"
    double Ala = 0;           // "Tens ALA"
    double Gobernante = 0;    // the larger of the two
};

// The properties of a welded I of varying depth (type 8) at point j of n
// segments: the first dimension packs the start depth in its first three
// decimals and the end depth / 1000 in the digits beyond.
struct PropiedadesPunto {
    double Canto = 0;
    double Area = 0;
    double InerciaY = 0;
    double InerciaZ = 0;
    double AreaCortanteY = 0;
    double AreaCortanteZ = 0;
};
PropiedadesPunto PropiedadesDobleTVariable(const model::RegistroSeccion& s, int j, int n = 9);

// The stress step for the section's type. `punto` (0..9) matters only to a
// type-8 section. A non-zero force over a property <= 0 is error 11.
TensionesSeccion TensionesSeccionAcero(const model::RegistroSeccion& s, const VectorEsfuerzos& f,
                                       double omega, int punto = 0);

// Two values side by side, one force vector in each lane, for the stress
// step to weigh two vectors at once.
using Dos = double __attribute__((vector_size(16)));

// The squares of the comparison stresses of the flange and of the web (the
// stresses are their roots): a check that only looks for the largest
// compares squares and takes the root of the one it keeps.
template <class T>
struct CuadradosTension {
    T Ala, Alma;
};

// The same step with the section's properties at one point taken once, for
// the many force vectors a check weighs there; TensionesSeccionAcero is
// this step. Inline, so that a check's loop carries it in its own body.
class TensionesPunto {
public:
    TensionesPunto(const model::RegistroSeccion& s, int punto);
    TensionesSeccion operator()(const VectorEsfuerzos& f, double omega) const;
    bool Comprobable() const { return comprobable_; }
    // The squares for |N|, |Vy|, |Vz|, |Mx|, |My|, |Mz| of a checkable
    // section; T is double or Dos, and each lane gets the operations
    // of the single value, in the same order.
    // Always inlined, so that a caller built for wider registers carries
    // the step in its own code.
    template <class T>
    [[gnu::always_inline]] inline CuadradosTension<T> Cuadrados(const T& N, const T& Vy, const T& Vz, const T& Mx,
                                                                const T& My, const T& Mz, double omega) const;

private:
    char tipo_;
    bool comprobable_ = true;
    double h_, b_, tw_, tf_, A_, Iy_, Iz_, Qy_, Qz_, It_;
};

// Error 11 of the stress step.
[[noreturn]] void ErrorTensiones();

// The step's templates take and give vectors by value; they are always
// inlined, so the calling convention of wide vectors, which GCC warns may
// differ with and without AVX, never applies to them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace detalle {

[[gnu::always_inline]] inline bool Alguno(bool c) { return c; }
template <class M>
[[gnu::always_inline]] inline bool Alguno(const M& m) {
    for (size_t i = 0; i < sizeof(M) / sizeof(m[0]); ++i)
        if (m[i]) return true;
    return false;
}

// force * brazo / propiedad; a term whose force is 0 is 0, and a non-zero
// force over a property that is not positive stops the check, as a
// division by zero would, so that no infinity reaches a comparison.
template <class T>
[[gnu::always_inline]] inline T Termino(const T& fuerza, double brazo, double propiedad) {
    if (!(propiedad > 0)) {
        if (Alguno(fuerza != 0)) ErrorTensiones();
        return T{};
    }
    return fuerza == 0 ? T{} : fuerza * brazo / propiedad;
}

// sigma^2 + 3 tau^2, the square of the comparison stress.
template <class T>
[[gnu::always_inline]] inline T Cuadrado(const T& sigma, const T& tau) { return sigma * sigma + 3 * tau * tau; }

// std::max's choice, lane by lane.
template <class T>
[[gnu::always_inline]] inline T Mayor(const T& a, const T& b) { return a < b ? b : a; }

template <class T>
[[gnu::always_inline]] inline T Hipotenusa(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, double>) {
        return std::hypot(a, b);
    } else {
        T r;
        for (size_t i = 0; i < sizeof(T) / sizeof(double); ++i) r[i] = std::hypot(a[i], b[i]);
        return r;
    }
}

}  // namespace detalle

template <class T>
inline CuadradosTension<T> TensionesPunto::Cuadrados(const T& N, const T& Vy, const T& Vz, const T& Mx,
                                                     const T& My, const T& Mz, double omega) const {
    using detalle::Cuadrado;
    using detalle::Termino;
    const double h = h_, b = b_, tw = tw_, tf = tf_, A = A_, Iy = Iy_, Iz = Iz_, Qy = Qy_, Qz = Qz_, It = It_;
    const T sN = Termino<T>(omega * N, 1, A);
    T sAla{}, tAla{}, sAlma{}, tAlma{};
    switch (tipo_) {
    case model::tipo_seccion::kCircular:
    case model::tipo_seccion::kAnular: {
        const double R = h / 2;
        const T M = detalle::Hipotenusa(My, Mz), V = detalle::Hipotenusa(Vy, Vz);
        const T tt = Termino(Mx, R, It);
        sAla = sN + Termino(M, R, std::min(Iy, Iz));
        tAla = tt;
        sAlma = sN;
        tAlma = Termino(V, 1, Qy) + tt;
        break;
    }
    case model::tipo_seccion::kRectangular: {
        const T tt = Termino(Mx, std::min(h, b), It);
        sAla = sN + Termino(Mz, h / 2, Iz) + Termino(My, b / 2, Iy);
        const T c1 = Cuadrado(sN + Termino(My, b / 2, Iy), Termino(Vy, 1, Qy) + tt);
        const T c2 = Cuadrado(sN + Termino(Mz, h / 2, Iz), Termino(Vz, 1, Qz) + tt);
        return {Cuadrado(sAla, T{}), detalle::Mayor(c1, c2)};
    }
    case model::tipo_seccion::kCajon: {
        const double A0 = (h - tf) * (b - tw);
        sAla = sN + Termino(Mz, h / 2, Iz) + Termino(My, b / 2, Iy);
        tAla = Termino(Vz, 1, Qz) + Termino(Mx, 1, 2 * A0 * tf);
        sAlma = sN + Termino(Mz, h / 2 - tf, Iz) + Termino(My, b / 2, Iy);
        tAlma = Termino(Vy, 1, Qy) + Termino(Mx, 1, 2 * A0 * tw);
        break;
    }
    case model::tipo_seccion::kEnT: {
        // The centroid's height above the foot of the web, with the area as
        // the record holds it.
        const double hw = h - tf;
        const double yc = Termino<double>(1, tw * hw * hw / 2 + tf * b * (h - tf / 2), A);
        sAla = sN + Termino(Mz, h - yc, Iz) + Termino(My, b / 2, Iy);
        tAla = Termino(Vz, 1, Qz) + Termino(Mx, tf, It);
        sAlma = sN + Termino(Mz, yc, Iz) + Termino(My, tw / 2, Iy);
        tAlma = Termino(Vy, 1, Qy) + Termino(Mx, tw, It);
        break;
    }
    case model::tipo_seccion::kEnI:
    case model::tipo_seccion::kEnIVariable:
        sAla = sN + Termino(Mz, h / 2, Iz) + Termino(My, b / 2, Iy);
        tAla = Termino(Vz, 1, Qz) + Termino(Mx, tf, It);
        sAlma = sN + Termino(Mz, h / 2 - tf, Iz) + Termino(My, tw / 2, Iy);
        tAlma = Termino(Vy, 1, Qy) + Termino(Mx, tw, It);
        break;
    default: {  // no shape in the record: fibres at the full depth and width
        double e = std::max(tw, tf);
        if (tw == 0 && tf == 0) e = std::min(h, b);
        sAla = sAlma = sN + Termino(Mz, h, Iz) + Termino(My, b, Iy);
        tAla = tAlma = Termino(Vy, 1, Qy) + Termino(Vz, 1, Qz) + Termino(Mx, e, It);
        break;
    }
    }
    return {Cuadrado(sAla, tAla), Cuadrado(sAlma, tAlma)};
}

#pragma GCC diagnostic pop

inline TensionesSeccion TensionesPunto::operator()(const VectorEsfuerzos& f, double omega) const {
    TensionesSeccion t;
    if (!comprobable_) {
        t.Comprobable = false;
        return t;
    }
    const CuadradosTension<double> c = Cuadrados<double>(f[1], f[2], f[3], f[4], f[5], f[6], omega);
    t.Ala = std::sqrt(c.Ala);
    t.Alma = std::sqrt(c.Alma);
    t.Gobernante = std::max(t.Ala, t.Alma);
    return t;
}

// The omega column of one steel grade: values for slenderness 0, 10, .. 250.
using ColumnaOmega = std::array<double, 26>;

// Omega for slenderness lambda: 1 below 20, linear between the tabulated
// tens, the value for 250 from 250 on.
double CoeficienteOmega(const ColumnaOmega& me, int lambda);

// ME.DAT: ten text lines skipped, then 26 values for each of the grades 1..3.
std::array<ColumnaOmega, 3> LeerTablaOmega(const std::string& ruta);

// MM.DAT: the buckling-length factors of beams, of grid pillars and of the
// other bars (a fourth line, when present, is not used).
std::array<double, 3> LeerFactoresPandeo(const std::string& ruta);

// The family of a profile name: its start up to the first digit 1..9 found
// from the second character on; "" when there is none.
std::string FamiliaPerfil(std::string_view nombre);

// The steel grade (1..3) from characters 3 and 4 of the material's name and
// its yield stress in kg/cm2.
int GradoAcero(std::string_view nombreMaterial);
double LimiteElasticoGrado(int grado);

}  // namespace sizing
