// One bar of the stiffness model: its local matrix, its rotation, the matrix
// that turns global end displacements into local end forces, and the end
// actions of its loads. The solution and the force step both form a bar
// here, so that they agree to the last bit.
//
// Stored values are singles (the job files hold singles); everything is
// computed in double from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace analysis {

// A space frame has 6 components at each end, a grillage 3.
enum class TipoModelo { Espacial, Emparrillado };
int GdlModelo(TipoModelo tipo);

struct PropiedadesBarra {
    int16_t TipoExtremos = 1;  // 1 Rig-Rig, 2 Art-Art, 3 Rig-Art, 4 Art-Rig (0 computed as 1)
    float Modulo = 0;          // E
    float Poisson = 0;         // the torsion term uses it as stored
    float Dilatacion = 0;      // thermal expansion
    float PesoEspecifico = 0;  // t/m3
    float Area = 0;
    float InerciaTorsion = 0;
    float InerciaY = 0;
    float InerciaZ = 0;
    float Canto = 0;  // h: depth along local y, for the temperature gradient
    float Ancho = 0;  // b: width along local z
    float Longitud = 0;
    std::array<float, 3> Direccion{};  // as written to the bar file
    float AnguloGrados = 0;            // roll about the bar axis
};

// The model kind of a structure type: the space frame (1) and the grillage
// (5) are computed; the other types, which the system never creates, stop
// the run with "El cálculo no admite estructuras " and the type's listing
// name (false, with the text in mensaje).
bool TipoModeloDeEstructura(int tipoEstructura, TipoModelo& tipo, std::string& mensaje);

// Length and direction of a bar as the bar file keeps them (singles): the
// unit vector from start to end, or for a grillage the plan direction
// (dx / Lp, -dz / Lp, 0), whose rotation about the bar agrees with the space
// frame's in right-handed X, Y (up), Z.
struct GeometriaBarra {
    float Longitud = 0;
    std::array<float, 3> Direccion{};
};
GeometriaBarra CalcularGeometriaBarra(TipoModelo tipo, const std::array<float, 3>& inicio,
                                      const std::array<float, 3>& fin);

// The end-code rules: 0 is the generator's "not set" and is computed as 1;
// "Art-Art" bars carry axial force only.
int16_t CodigoExtremosEfectivo(int16_t tipoExtremos);

// The thermal depth and width: the diameter for types 1 and 2, the mean of
// the two depths for type 8, the dimensions otherwise, and the depth of the
// equivalent rectangle (sqrt(12 I / A)) for type 7 or a dimension of 0.
struct CantoAncho {
    double Canto = 0;
    double Ancho = 0;
};
CantoAncho CantoAnchoTermico(int tipoSeccion, double dimension1, double dimension2,
                             double segundoCanto, double area, double inerciaY,
                             double inerciaZ);

using Vector12 = std::array<double, 12>;
using Matriz12 = std::array<std::array<double, 12>, 12>;
using Matriz3 = std::array<std::array<double, 3>, 3>;

// k of the bar in its local axes (the first 2 x ndof rows and columns used).
Matriz12 MatrizLocal(TipoModelo tipo, const PropiedadesBarra& p);
// R: rows are the local axes x, y, z in global components. For a grillage
// the rotation acts on (vertical, rotation about X, rotation about Z).
Matriz3 MatrizRotacion(TipoModelo tipo, const PropiedadesBarra& p);
// Kb = k T.
Matriz12 MatrizBarra(TipoModelo tipo, const PropiedadesBarra& p);

// A bar load as its record holds it (types 1..10; D1, D2 from the start).
struct CargaBarra {
    int16_t Tipo = 0;
    float Angulo = 0;  // degrees
    float P1 = 0;
    float P2 = 0;
    float D1 = 0;
    float D2 = 0;
};

// Temperature rises over the unstressed state: centroid, top face (+y),
// lateral face (+z).
struct TemperaturaBarra {
    float Centro = 0;
    float Superior = 0;
    float Lateral = 0;
};

// The load terms L (= minus the fixed-end forces, local axes), so that the
// end forces are Kb u - L. Released ends are condensed as k is; an
// "Art-Art" bar gets the simple-span shears. For a grillage the first six
// entries hold its components.
// Nothing is added for a load that lies outside the bar or has an unknown
// type.
enum class ResultadoCarga { Aplicada, FueraDeBarra, TipoNoValido };
ResultadoCarga SumarTerminosCarga(TipoModelo tipo, const PropiedadesBarra& p, const CargaBarra& c,
                        Vector12& terminos);
void SumarTerminosTemperatura(TipoModelo tipo, const PropiedadesBarra& p,
                              const TemperaturaBarra& t, Vector12& terminos);
// Own weight A gamma per metre along -Y.
void SumarTerminosPesoPropio(TipoModelo tipo, const PropiedadesBarra& p, Vector12& terminos);

}  // namespace analysis
