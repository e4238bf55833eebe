// The internal forces along a bar. No job file holds them: the analysis
// leaves only each bar's end forces per hypothesis (ES), so every results
// tool recomputes them here, by one rule, from the end forces, the bar's own
// weight and the loads along it, carried from the end of the bar towards its
// start.
//
// Components k = 1..6: 1 axial N, 2 shear Vy, 3 shear Vz, 4 torsion Mx,
// 5 bending My, 6 bending Mz, in tonnes and metre-tonnes. Point j of a bar of
// n segments lies at x = L j / n from its start node.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "model/cargas.h"
#include "model/combinaciones.h"
#include "model/secciones.h"

#include "platform/ficheros.h"

namespace results {

// What each tool does differently with the rule.
struct VarianteEsfuerzos {
    // Segments of the bar: points j = 0..Segmentos.
    int Segmentos = 20;
    // The force diagrams add (L - x) Vz(end) to My; the others subtract it.
    bool MySumaCortanteZ = false;
    // How the inclination of the bar, which splits its own weight, is found.
    enum class Inclinacion {
        Comun,                 // atan(dy L / sqrt(L^2 - (dy L)^2))
        LongitudHorizontal,    // the horizontal length taken as L sqrt(dx^2 + dz^2)
        DenominadorAumentado,  // 0.00001 added to the denominator
        Suplementaria,         // 180 - alpha when dx < 0 and the type is above 2
    };
    Inclinacion Alfa = Inclinacion::Comun;
    // A material number below 1 is taken as 1 (the results listing uses it
    // as read).
    bool CorregirMaterial = true;
    // Reading a bar puts its section and material from GB into the model's
    // SeccionBarra and MaterialBarra. A caller that reads bars on several
    // threads at once turns it off and puts them itself, in bar order, from
    // UltimaBarraLeida.
    bool AnotarEnModelo = true;
};
VarianteEsfuerzos VarianteDiagramas();      // 21 points
VarianteEsfuerzos VarianteListado();        // 20 segments, of which the tool lists every fifth point
VarianteEsfuerzos VarianteDeformada();      // 20 segments, every fifth point used
VarianteEsfuerzos VarianteAcero();          // 9 segments: ten points

// One hypothesis with factor 1; one combination: every hypothesis with its
// coefficient in CB; or every hypothesis with a factor of the caller's (the
// deflection kinds weigh hypotheses by factors of their own). The rule is
// linear: the loads, the own weight and the end forces of each hypothesis
// take its factor.
struct AccionEsfuerzos {
    int Hipotesis = 0;
    int Combinacion = 0;
    bool PorFactores = false;
    std::array<double, model::kMaxHipotesis + 1> Factores{};  // by hypothesis 1..20
    static AccionEsfuerzos DeHipotesis(int h) { return {h, 0, false, {}}; }
    static AccionEsfuerzos DeCombinacion(int c) { return {0, c, false, {}}; }
    static AccionEsfuerzos DeFactores(const std::array<double, model::kMaxHipotesis + 1>& f) {
        return {0, 0, true, f};
    }
};

// Point j (0..Segmentos), component k (1..6; index 0 unused).
using TablaEsfuerzosBarra = std::vector<std::array<float, 7>>;

// The record index k (1..ndof) of an end-force record gives component
// ComponenteEsfuerzo(tipo, k); 0 when the structure type has no such index.
int ComponenteEsfuerzo(int tipoEstructura, int k);

// The effect of one bar load (types 1..10) on the span sums S(1..6) at the
// point x of a bar of length L: the resultants of the load lying between x
// and the bar's end. A trapezoid begun before x is cut at x first; an angle
// other than 0 sends the share P sin(angle) along the bar.
void EfectoCargaBarra(const model::CargaBarra& carga, double x, double L, std::array<double, 7>& S);

// The inclination in degrees (pi taken as 3.141592), for the split of the
// own weight: 0 for a grillage; 0 when dx = 1; 90 dy when |dy| = 1.
double InclinacionBarra(const VarianteEsfuerzos& v, int tipoEstructura, double L, double dx, double dy,
                        double dz);

// The job's data the rule reads once per run, and the files it reads from
// bar to bar (GB, ES, B3), open until Cerrar or destruction.
class EsfuerzosSeccion {
public:
    // Reads MA (the material count replaces NumMateriales), SG/SC, CB (its
    // count replaces NumCombinaciones), CG and, when it holds keys, B1, and
    // opens GB, ES and B3 of the current job. Read errors reach the caller.
    explicit EsfuerzosSeccion(VarianteEsfuerzos variante = {});
    ~EsfuerzosSeccion();
    EsfuerzosSeccion(const EsfuerzosSeccion&) = delete;
    EsfuerzosSeccion& operator=(const EsfuerzosSeccion&) = delete;

    // The forces of bar b for the action at every point. Sets the bar's
    // SeccionBarra and MaterialBarra from its GB record (a section number
    // outside 1..NumSecciones becomes 1).
    TablaEsfuerzosBarra CalcularEsfuerzosSeccion(int barra, AccionEsfuerzos accion);
    // The same for each hypothesis h = 1..NumHipotesis on its own, into
    // tablas[h - 1], to the last bit as CalcularEsfuerzosSeccion gives them,
    // with the bar's records read once and the tables' room kept from one
    // call to the next (the steel check asks for every bar).
    void CalcularEsfuerzosHipotesis(int barra, std::vector<TablaEsfuerzosBarra>& tablas);

    const VarianteEsfuerzos& Variante() const { return variante_; }
    const model::TablaCombinaciones& Combinaciones() const { return combinaciones_; }
    // The job's sections as read for the run (section numbers from 1).
    const std::vector<model::RegistroSeccion>& Secciones() const { return secciones_; }
    // The last bar whose GB record was read, with the section and material
    // the reading puts (or, without AnotarEnModelo, would put) in the model.
    struct BarraLeida {
        int barra = 0;
        int16_t seccion = 0, material = 0;
    };
    const BarraLeida& UltimaBarraLeida() const { return ultimaBarra_; }
    void Cerrar();

private:
    // What the rule takes from the bar's GB record.
    struct DatosBarra {
        int barra = 0, elemento = 0;
        double L = 0, alfa = 0, angulo = 0, area = 0, gamma = 0;
        // The sine and cosine of the inclination and of the roll, once a bar.
        double senoAlfa = 0, cosenoAlfa = 1, senoGiro = 0, cosenoGiro = 1;
        bool girada = false;   // rolled, in a structure type other than 5
    };
    DatosBarra LeerBarra(int barra);
    // Adds f times the end forces of the ES record at byte pos of r.
    void SumarExtremos(const platform::Registro& r, int pos, double f, std::array<double, 7>& inicio,
                       std::array<double, 7>& fin) const;
    void Tabla(const DatosBarra& d, const std::pair<int, double>* hipotesis, size_t nHipotesis, bool ponderada,
               const std::array<double, 7>& inicio, const std::array<double, 7>& fin, TablaEsfuerzosBarra& tabla);

    VarianteEsfuerzos variante_;
    std::vector<model::RegistroSeccion> secciones_;
    model::TablaCombinaciones combinaciones_;
    model::FamiliasCargas familias_;
    std::unique_ptr<model::EdicionCargasBarras> cargas_;
    std::unique_ptr<platform::FicheroRegistros> gb_;
    std::unique_ptr<platform::FicheroRegistros> es_;
    // Room kept from bar to bar.
    platform::Registro registroGB_, registroES_, registrosES_;
    std::vector<model::CargaBarra> cargasBarra_;
    BarraLeida ultimaBarra_;
};

}  // namespace results
