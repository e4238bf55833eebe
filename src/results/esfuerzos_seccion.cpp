#include "results/esfuerzos_seccion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "analysis/ficheros_resultados.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/registro_barra.h"
#include "platform/ficheros.h"
#include "platform/mbf.h"

namespace results {

namespace {

constexpr double kPi = 3.141592;  // the value every results tool has always used

double Radianes(double grados) { return grados * kPi / 180; }

}  // namespace

VarianteEsfuerzos VarianteDiagramas() {
    VarianteEsfuerzos v;
    v.MySumaCortanteZ = true;
    return v;
}

VarianteEsfuerzos VarianteListado() {
    VarianteEsfuerzos v;
    v.Alfa = VarianteEsfuerzos::Inclinacion::LongitudHorizontal;
    v.CorregirMaterial = false;
    return v;
}

VarianteEsfuerzos VarianteDeformada() {
    VarianteEsfuerzos v;
    v.Alfa = VarianteEsfuerzos::Inclinacion::DenominadorAumentado;
    return v;
}

VarianteEsfuerzos VarianteAcero() {
    VarianteEsfuerzos v;
    v.Segmentos = 9;
    v.Alfa = VarianteEsfuerzos::Inclinacion::Suplementaria;
    return v;
}

int ComponenteEsfuerzo(int tipoEstructura, int k) {
    static constexpr int kTabla[7][7] = {
        {0, 0, 0, 0, 0, 0, 0},
        {0, 1, 2, 3, 4, 5, 6},  // space frame
        {0, 1, 2, 3, 0, 0, 0},  // space truss
        {0, 1, 2, 6, 0, 0, 0},  // plane frame
        {0, 1, 2, 6, 0, 0, 0},  // orthogonal portal
        {0, 2, 4, 6, 0, 0, 0},  // grillage
        {0, 1, 2, 0, 0, 0, 0},  // plane truss
    };
    if (tipoEstructura < 1 || tipoEstructura > 6 || k < 1 || k > 6) return 0;
    return kTabla[tipoEstructura][k];
}

void EfectoCargaBarra(const model::CargaBarra& carga, double x, double L, std::array<double, 7>& S) {
    const int tipo = carga.tipo;
    double P1 = carga.P1, P2 = carga.P2, D1 = carga.D1;
    const double D2 = carga.D2;
    // No effect once the point has passed the load.
    switch (tipo) {
        case 2:
            if (x >= D1) return;
            break;
        case 3:
        case 7:
            if (x >= D2) return;
            break;
        case 4:
        case 6:
        case 8:
        case 10:
            if (x > D1) return;
            break;
        case 1:
        case 5:
        case 9:
            break;
        default:
            return;
    }
    if ((tipo == 3 || tipo == 7) && x >= D1) {
        P1 = P1 + (P2 - P1) * (x - D1) / (D2 - D1);
        D1 = x;
    }
    const double c = D2 - D1;
    double qa = 0, qb = 0;
    const bool inclinada = carga.angulo != 0;
    if (inclinada) {
        const double a = Radianes(carga.angulo);
        qa = P1 * std::sin(a);
        qb = P2 * std::sin(a);
        P1 *= std::cos(a);
        P2 *= std::cos(a);
    }
    const double resto = L - x;
    switch (tipo) {
        case 1:
            if (inclinada) S[1] += qa * resto;
            S[6] += P1 * resto * resto / 2;
            S[2] += P1 * resto;
            break;
        case 2:
            if (inclinada) S[1] += qa;
            S[6] += P1 * (D1 - x);
            S[2] += P1;
            break;
        case 3:
            if (inclinada) S[1] += c * (qa + qb) / 2;
            S[6] += P1 * c * ((D1 + D2) / 2 - x);
            S[6] += (P2 - P1) * c * ((D1 - x) + 2 * c / 3) / 2;
            S[2] += c * (P1 + P2) / 2;
            break;
        case 4:
            S[6] += P1;
            break;
        case 5:
            if (inclinada) S[1] += qa * resto;
            S[5] -= P1 * resto * resto / 2;
            S[3] += P1 * resto;
            break;
        case 6:
            if (inclinada) S[1] += qa;
            S[5] -= P1 * (D1 - x);
            S[3] += P1;
            break;
        case 7:
            if (inclinada) S[1] += c * (qa + qb) / 2;
            S[5] -= P1 * c * ((D1 + D2) / 2 - x);
            S[5] -= (P2 - P1) * c * ((D1 - x) + 2 * c / 3) / 2;
            S[3] += c * (P1 + P2) / 2;
            break;
        case 8:
            S[5] += P1;
            break;
        case 9:
            S[4] += P1 * resto;
            break;
        case 10:
            S[4] += P1;
            break;
        default:
            break;
    }
}

double InclinacionBarra(const VarianteEsfuerzos& v, int tipoEstructura, double L, double dx, double dy,
                        double dz) {
    if (tipoEstructura == 5) return 0;
    double alfa;
    if (dx == 1) {
        alfa = 0;
    } else if (std::abs(dy) == 1) {
        alfa = 90 * dy;
    } else {
        const double vertical = dy * L;
        double horizontal;
        if (v.Alfa == VarianteEsfuerzos::Inclinacion::LongitudHorizontal)
            horizontal = L * std::sqrt(dx * dx + dz * dz);
        else
            horizontal = std::sqrt(L * L - vertical * vertical);
        if (v.Alfa == VarianteEsfuerzos::Inclinacion::DenominadorAumentado) horizontal += 0.00001;
        alfa = std::atan(vertical / horizontal) * 180 / kPi;
    }
    if (v.Alfa == VarianteEsfuerzos::Inclinacion::Suplementaria && dx < 0 && tipoEstructura > 2)
        alfa = 180 - alfa;
    return alfa;
}

EsfuerzosSeccion::EsfuerzosSeccion(VarianteEsfuerzos variante) : variante_(variante) {
    model::Modelo& m = model::modelo();
    if (variante_.Segmentos < 1) variante_.Segmentos = 1;
    model::LeerMateriales();
    secciones_ = model::LeerSecciones();
    combinaciones_ = model::LeerCB(model::RutaTrabajo("CB"));
    m.NumCombinaciones = combinaciones_.numCombinaciones;
    familias_ = model::LeerCG(model::RutaTrabajo("CG"));
    // The bar loads count whenever B1 holds keys, whatever the flags say: the
    // zone loads of a building reach B1 without a flag of their own.
    const std::string rutaB1 = model::RutaTrabajo("B1");
    if (platform::ExisteFichero(rutaB1)) {
        // Every key, those the analysis derived from the zone loads included.
        cargas_ = std::make_unique<model::EdicionCargasBarras>(rutaB1, model::RutaTrabajo("B3"), m.NumBarras,
                                                               /*conDerivadas=*/true);
        if (cargas_->Tabla().NumClaves() == 0) {
            cargas_->Cerrar(false);
            cargas_.reset();
        }
    }
    gb_ = std::make_unique<platform::FicheroRegistros>(model::RutaTrabajo("GB"), model::RegistroBarra::kLongitud);
    es_ = std::make_unique<platform::FicheroRegistros>(model::RutaTrabajo("ES"), 8 * model::GdlTipoEstructura());
}

EsfuerzosSeccion::~EsfuerzosSeccion() {
    try {
        Cerrar();
    } catch (...) {
    }
}

void EsfuerzosSeccion::Cerrar() {
    if (cargas_) cargas_->Cerrar(false);
    cargas_.reset();
    if (gb_) gb_->Cerrar();
    gb_.reset();
    if (es_) es_->Cerrar();
    es_.reset();
}

EsfuerzosSeccion::DatosBarra EsfuerzosSeccion::LeerBarra(int barra) {
    model::Modelo& m = model::modelo();
    gb_->Leer(barra, registroGB_);
    const model::RegistroBarra rb(registroGB_);
    int seccion = rb.Seccion();
    if (seccion < 1 || seccion > m.NumSecciones) seccion = 1;
    int material = rb.Material();
    if (variante_.CorregirMaterial && material < 1) material = 1;
    ultimaBarra_ = {barra, static_cast<int16_t>(seccion), static_cast<int16_t>(material)};
    if (variante_.AnotarEnModelo) {
        m.SeccionBarra(barra) = ultimaBarra_.seccion;
        m.MaterialBarra(barra) = ultimaBarra_.material;
    }
    DatosBarra d;
    d.barra = barra;
    d.L = rb.Longitud();
    d.alfa = InclinacionBarra(variante_, m.TipoEstructura, d.L, rb.Direccion(1), rb.Direccion(2), rb.Direccion(3));
    d.angulo = rb.Angulo();
    d.area =
        seccion <= static_cast<int>(secciones_.size()) ? secciones_[static_cast<size_t>(seccion - 1)].Area : 0.0;
    const model::DatosMaterial& mat = model::materiales();
    d.gamma = mat.MatPesoEspecifico.Contiene(material) ? static_cast<double>(mat.MatPesoEspecifico(material)) : 0.0;
    d.elemento = m.BarraDefinida.Contiene(barra) ? m.BarraDefinida(barra) : barra;
    if (d.alfa != 0) {
        const double a = Radianes(d.alfa);
        d.senoAlfa = std::sin(a);
        d.cosenoAlfa = std::cos(a);
    }
    d.girada = d.angulo != 0 && m.TipoEstructura != 5;
    if (d.girada) {
        const double giro = Radianes(d.angulo);
        d.senoGiro = std::sin(giro);
        d.cosenoGiro = std::cos(giro);
    }
    return d;
}

void EsfuerzosSeccion::SumarExtremos(const platform::Registro& r, int pos, double f, std::array<double, 7>& inicio,
                                     std::array<double, 7>& fin) const {
    const int tipo = model::modelo().TipoEstructura;
    const int gdl = model::GdlTipoEstructura();
    // The record's 2 gdl values lie inside it: decoded straight from its
    // bytes (the checked reads raise the out-of-record error otherwise).
    const bool dentro = pos >= 0 && pos + 8 * gdl <= r.LongitudRegistro();
    for (int k = 1; k <= gdl; ++k) {
        const int comp = ComponenteEsfuerzo(tipo, k);
        if (comp == 0) continue;
        const int a = pos + 4 * (k - 1), b = pos + 4 * (gdl + k - 1);
        const float va = dentro ? platform::CVSMBF(r.Datos() + a) : r.SimpleMBF(a);
        const float vb = dentro ? platform::CVSMBF(r.Datos() + b) : r.SimpleMBF(b);
        inicio[static_cast<size_t>(comp)] -= f * va;
        fin[static_cast<size_t>(comp)] += f * vb;
    }
}

void EsfuerzosSeccion::Tabla(const DatosBarra& d, const std::pair<int, double>* hipotesis, size_t nHipotesis,
                             bool ponderada, const std::array<double, 7>& inicio, const std::array<double, 7>& fin,
                             TablaEsfuerzosBarra& tabla) {
    const int n = variante_.Segmentos;
    tabla.assign(static_cast<size_t>(n) + 1, std::array<float, 7>{});

    // The loads along the bar, each with the factor of its hypothesis.
    cargasBarra_.clear();
    if (cargas_) {
        for (size_t i = 0; i < nHipotesis; ++i) {
            const auto [h, f] = hipotesis[i];
            for (int32_t ranura : cargas_->Tabla().Ranuras(d.elemento, h)) {
                if (ranura > cargas_->Tabla().NumClaves()) continue;
                model::CargaBarra c = cargas_->LeerRegistro(ranura);
                if (ponderada) {
                    c.P1 = static_cast<float>(c.P1 * f);
                    c.P2 = static_cast<float>(c.P2 * f);
                }
                cargasBarra_.push_back(c);
            }
        }
    }

    // Own weight, per metre along -Y, of every hypothesis of the action that
    // has it on. A rolled bar shares its transverse part between local y and
    // z as the analysis's rotation does.
    double q = 0;
    for (size_t i = 0; i < nHipotesis; ++i) {
        const auto [h, f] = hipotesis[i];
        if (familias_(1, h) == 1) q += -d.area * d.gamma * f;
    }
    double qa = 0, qt = q;
    if (d.alfa != 0) {
        qa = q * d.senoAlfa;
        qt = q * d.cosenoAlfa;
    }
    double qy = qt, qz = 0;
    if (d.girada) {
        qy = qt * d.cosenoGiro;
        qz = -qt * d.senoGiro;
    }

    for (int k = 1; k <= 6; ++k) {
        tabla[0][static_cast<size_t>(k)] = static_cast<float>(inicio[static_cast<size_t>(k)]);
        tabla[static_cast<size_t>(n)][static_cast<size_t>(k)] = static_cast<float>(fin[static_cast<size_t>(k)]);
    }
    const std::array<float, 7>& extremo = tabla[static_cast<size_t>(n)];
    const double L = d.L;
    for (int j = 0; j < n; ++j) {
        const double x = L * j / n;
        const double resto = L - x;
        std::array<double, 7> S{};
        for (const model::CargaBarra& c : cargasBarra_) EfectoCargaBarra(c, x, L, S);
        if (q != 0) {
            if (d.alfa != 0) S[1] += resto * qa;
            S[6] += resto * resto * qy / 2;
            S[2] += resto * qy;
            if (qz != 0) {
                S[5] -= resto * resto * qz / 2;
                S[3] += resto * qz;
            }
        }
        std::array<float, 7>& punto = tabla[static_cast<size_t>(j)];
        for (int k = 1; k <= 6; ++k)
            punto[static_cast<size_t>(k)] = static_cast<float>(extremo[static_cast<size_t>(k)] + S[static_cast<size_t>(k)]);
        const double cortanteZ = resto * extremo[3];
        punto[5] = static_cast<float>(variante_.MySumaCortanteZ ? punto[5] + cortanteZ : punto[5] - cortanteZ);
        punto[6] = static_cast<float>(punto[6] + resto * extremo[2]);
    }
}

TablaEsfuerzosBarra EsfuerzosSeccion::CalcularEsfuerzosSeccion(int barra, AccionEsfuerzos accion) {
    model::Modelo& m = model::modelo();
    const int nh = m.NumHipotesis;
    const DatosBarra d = LeerBarra(barra);

    // The hypotheses of the action with their factors.
    std::vector<std::pair<int, double>> hipotesis;
    const bool ponderada = accion.PorFactores || accion.Combinacion > 0;
    if (accion.PorFactores) {
        for (int h = 1; h <= nh && h <= model::kMaxHipotesis; ++h)
            hipotesis.emplace_back(h, accion.Factores[static_cast<size_t>(h)]);
    } else if (accion.Combinacion > 0) {
        if (accion.Combinacion <= model::kMaxCombinaciones)
            for (int h = 1; h <= nh && h <= model::kMaxHipotesis; ++h)
                hipotesis.emplace_back(h, combinaciones_(accion.Combinacion, h));
    } else if (accion.Hipotesis >= 1 && accion.Hipotesis <= nh) {
        hipotesis.emplace_back(accion.Hipotesis, 1.0);
    }

    // End forces: minus the start forces at point 0, the end forces at the
    // last point.
    std::array<double, 7> inicio{}, fin{};
    for (const auto& [h, f] : hipotesis) {
        if (f == 0) continue;
        es_->Leer(analysis::RegistroEsfuerzosBarra(nh, barra, h), registroES_);
        SumarExtremos(registroES_, 0, f, inicio, fin);
    }
    TablaEsfuerzosBarra tabla;
    Tabla(d, hipotesis.data(), hipotesis.size(), ponderada, inicio, fin, tabla);
    return tabla;
}

void EsfuerzosSeccion::CalcularEsfuerzosHipotesis(int barra, std::vector<TablaEsfuerzosBarra>& tablas) {
    const int nh = model::modelo().NumHipotesis;
    tablas.resize(static_cast<size_t>(std::max(nh, 0)));
    if (nh <= 0) return;
    const DatosBarra d = LeerBarra(barra);
    // The bar's records of every hypothesis lie together in ES.
    const int longitud = 8 * model::GdlTipoEstructura();
    if (registrosES_.LongitudRegistro() != nh * longitud) registrosES_ = platform::Registro(nh * longitud);
    es_->LeerBytes(static_cast<int64_t>(analysis::RegistroEsfuerzosBarra(nh, barra, 1) - 1) * longitud,
                   std::span<uint8_t>(registrosES_.Datos(), static_cast<size_t>(nh * longitud)));
    for (int h = 1; h <= nh; ++h) {
        const std::pair<int, double> hipotesis{h, 1.0};
        std::array<double, 7> inicio{}, fin{};
        SumarExtremos(registrosES_, (h - 1) * longitud, 1.0, inicio, fin);
        Tabla(d, &hipotesis, 1, false, inicio, fin, tablas[static_cast<size_t>(h - 1)]);
    }
}

}  // namespace results
