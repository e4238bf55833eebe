#include "concrete/forja_momentos.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "concrete/forja_calculo.h"
#include "platform/mbf.h"
#include "platform/servicios.h"

namespace concrete {

namespace {

constexpr float kTolerancia = 0.04f;

float MayorMagnitud(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

IndiceViguetasViga::IndiceViguetasViga(const std::vector<EntradaVigueta>& tabla) {
    // Beams are counted, then each joist placed at its beams' slots in table
    // order.
    int menor = 0, mayor = -1;
    for (const EntradaVigueta& e : tabla) {
        if (e.panel < 1) continue;
        const int a = std::min(e.vigaInicio, e.vigaFin), b = std::max(e.vigaInicio, e.vigaFin);
        if (mayor < menor) {
            menor = a;
            mayor = b;
        }
        menor = std::min(menor, a);
        mayor = std::max(mayor, b);
    }
    if (mayor < menor) return;
    primera_ = menor;
    inicio_.assign(static_cast<size_t>(mayor - menor) + 2, 0);
    for (const EntradaVigueta& e : tabla) {
        if (e.panel < 1) continue;
        ++inicio_[static_cast<size_t>(e.vigaInicio - menor) + 1];
        if (e.vigaFin != e.vigaInicio) ++inicio_[static_cast<size_t>(e.vigaFin - menor) + 1];
    }
    for (size_t k = 1; k < inicio_.size(); ++k) inicio_[k] += inicio_[k - 1];
    joists_.resize(static_cast<size_t>(inicio_.back()));
    std::vector<int> siguiente(inicio_.begin(), inicio_.end() - 1);
    for (int j = 0; j < static_cast<int>(tabla.size()); ++j) {
        const EntradaVigueta& e = tabla[static_cast<size_t>(j)];
        if (e.panel < 1) continue;
        joists_[static_cast<size_t>(siguiente[static_cast<size_t>(e.vigaInicio - menor)]++)] = j;
        if (e.vigaFin != e.vigaInicio) joists_[static_cast<size_t>(siguiente[static_cast<size_t>(e.vigaFin - menor)]++)] = j;
    }
}

std::span<const int> IndiceViguetasViga::DeViga(int viga) const {
    const long k = static_cast<long>(viga) - primera_;
    if (inicio_.empty() || k < 0 || k + 1 >= static_cast<long>(inicio_.size())) return {};
    const size_t i = static_cast<size_t>(k);
    return std::span<const int>(joists_).subspan(static_cast<size_t>(inicio_[i]),
                                                 static_cast<size_t>(inicio_[i + 1] - inicio_[i]));
}

Continuacion BuscarContinuacion(const std::vector<EntradaVigueta>& tabla, const std::vector<ZonaPanel>& zonas,
                                const std::vector<RegistroVigueta>& r, const IndiceViguetasViga& indice, int i,
                                int g, float qx, float qz) {
    const EntradaVigueta& ei = tabla[static_cast<size_t>(i)];
    const ZonaPanel& zi = zonas.at(static_cast<size_t>(ei.panel));
    // The joists on beam g in table order: the first one taken is the one a
    // scan of the whole floor would take.
    for (int j : indice.DeViga(g)) {
        const EntradaVigueta& ej = tabla[static_cast<size_t>(j)];
        if (j == i || ej.panel == ei.panel) continue;
        const ZonaPanel& zj = zonas.at(static_cast<size_t>(ej.panel));
        if (zj.tipo != zi.tipo || zj.referencia != zi.referencia || std::abs(zj.separacion - zi.separacion) >= 1)
            continue;
        const RegistroVigueta& rj = r[static_cast<size_t>(j)];
        if (std::fabs(rj.x1 - qx) < kTolerancia && std::fabs(rj.z1 - qz) < kTolerancia) return {j, ej.vigaFin};
        if (std::fabs(rj.x2 - qx) < kTolerancia && std::fabs(rj.z2 - qz) < kTolerancia) return {j, ej.vigaInicio};
    }
    return {};
}

namespace {

// The record's fields at their places, straight on the bytes: a floor's
// table goes through this coding twice a run.
int16_t EnteroEn(const uint8_t* b) { return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8))); }
void PonerEnteroEn(uint8_t* b, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    b[0] = static_cast<uint8_t>(u);
    b[1] = static_cast<uint8_t>(u >> 8);
}

RegistroVigueta Decodificar(const uint8_t* g) {
    RegistroVigueta r;
    r.panel = EnteroEn(g + 0);
    r.cuenta = EnteroEn(g + 2);
    r.ancho = platform::CVSMBF(g + 4);
    r.longitudGrupo = platform::CVSMBF(g + 8);
    r.luz = platform::CVSMBF(g + 14);
    r.x1 = platform::CVSMBF(g + 18);
    r.z1 = platform::CVSMBF(g + 22);
    r.x2 = platform::CVSMBF(g + 26);
    r.z2 = platform::CVSMBF(g + 30);
    r.M = platform::CVSMBF(g + 34);
    r.codigoInicio = EnteroEn(g + 38);
    r.codigoFin = EnteroEn(g + 40);
    r.codigoVoladizo = EnteroEn(g + 42);
    r.S = platform::CVSMBF(g + 44);
    r.E = platform::CVSMBF(g + 48);
    r.P = platform::CVSMBF(g + 52);
    return r;
}

// Every byte of the record is set: the ones between the fields are 0.
void Codificar(const RegistroVigueta& r, uint8_t* g) {
    std::fill_n(g, kLongitudRegistroVigueta, uint8_t{0});
    PonerEnteroEn(g + 0, r.panel);
    PonerEnteroEn(g + 2, r.cuenta);
    platform::MKSMBF(r.ancho, g + 4);
    platform::MKSMBF(r.longitudGrupo, g + 8);
    platform::MKSMBF(r.luz, g + 14);
    platform::MKSMBF(r.x1, g + 18);
    platform::MKSMBF(r.z1, g + 22);
    platform::MKSMBF(r.x2, g + 26);
    platform::MKSMBF(r.z2, g + 30);
    platform::MKSMBF(r.M, g + 34);
    PonerEnteroEn(g + 38, r.codigoInicio);
    PonerEnteroEn(g + 40, r.codigoFin);
    PonerEnteroEn(g + 42, r.codigoVoladizo);
    platform::MKSMBF(r.S, g + 44);
    platform::MKSMBF(r.E, g + 48);
    platform::MKSMBF(r.P, g + 52);
}

}  // namespace

RegistroVigueta LeerRegistroVigueta(platform::FicheroRegistros& f, int32_t n) {
    const platform::Registro g = f.Leer(n);
    (void)g.SimpleMBF(52);   // a shorter record is refused as a field beyond it
    return Decodificar(g.Datos());
}

void EscribirRegistroVigueta(platform::FicheroRegistros& f, int32_t n, const RegistroVigueta& r) {
    platform::Registro g(kLongitudRegistroVigueta);
    Codificar(r, g.Datos());
    f.Escribir(n, g);
}

std::vector<uint8_t> CodificarRegistrosVigueta(const std::vector<RegistroVigueta>& r) {
    std::vector<uint8_t> bytes(r.size() * kLongitudRegistroVigueta);
    for (size_t i = 0; i < r.size(); ++i) Codificar(r[i], bytes.data() + i * kLongitudRegistroVigueta);
    return bytes;
}

std::vector<RegistroVigueta> DecodificarRegistrosVigueta(const std::vector<uint8_t>& bytes) {
    std::vector<RegistroVigueta> r(bytes.size() / kLongitudRegistroVigueta);
    for (size_t i = 0; i < r.size(); ++i) r[i] = Decodificar(bytes.data() + i * kLongitudRegistroVigueta);
    return r;
}

std::vector<RegistroVigueta> LeerRegistrosVigueta(platform::FicheroRegistros& f, int32_t n) {
    std::vector<uint8_t> bytes(static_cast<size_t>(n) * kLongitudRegistroVigueta);
    f.LeerBytes(0, bytes);
    return DecodificarRegistrosVigueta(bytes);
}

void EscribirRegistrosVigueta(platform::FicheroRegistros& f, const std::vector<RegistroVigueta>& r) {
    f.EscribirBytes(0, CodificarRegistrosVigueta(r));
}

namespace {

// A single as the record's coding gives it back: a normal single below 2^127
// is itself; zeros, denormals and the values above go through the coding
// (error 6 above its range).
float PorCodificacion(float v) {
    const uint32_t e = (std::bit_cast<uint32_t>(v) >> 23) & 0xFF;
    if (e != 0 && e < 254) [[likely]]
        return v;
    uint8_t b[4];
    platform::MKSMBF(v, b);
    return platform::CVSMBF(b);
}

}  // namespace

void RedondearRegistrosVigueta(std::vector<RegistroVigueta>& registros) {
    for (RegistroVigueta& r : registros) {
        if (RegistroCodificable(r)) [[likely]]
            continue;
        for (float* v : {&r.ancho, &r.longitudGrupo, &r.luz, &r.x1, &r.z1, &r.x2, &r.z2, &r.M, &r.S, &r.E, &r.P})
            *v = PorCodificacion(*v);
    }
}

void RedondearMomentosVigueta(std::vector<RegistroVigueta>& registros) {
    for (RegistroVigueta& r : registros) {
        if (SimpleCodificable(r.S) & SimpleCodificable(r.E) & SimpleCodificable(r.P)) [[likely]]
            continue;
        for (float* v : {&r.S, &r.E, &r.P}) *v = PorCodificacion(*v);
    }
}

ContinuacionesViguetas BuscarContinuaciones(const std::vector<EntradaVigueta>& tabla,
                                            const std::vector<ZonaPanel>& zonas,
                                            const std::vector<RegistroVigueta>& registros) {
    const IndiceViguetasViga indice(tabla);
    // What BuscarContinuacion looks at for each joist, gathered once: its
    // panel, its panel's layout as one value and its ends.
    struct Extremos {
        int panel = 0;
        uint64_t zona = 0;
        float x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    };
    std::vector<Extremos> e(tabla.size());
    for (size_t j = 0; j < tabla.size(); ++j) {
        if (tabla[j].panel < 1) continue;
        const ZonaPanel& z = zonas.at(static_cast<size_t>(tabla[j].panel));
        const RegistroVigueta& r = registros[j];
        e[j] = {tabla[j].panel,
                static_cast<uint64_t>(static_cast<uint16_t>(z.tipo)) |
                    static_cast<uint64_t>(static_cast<uint16_t>(z.referencia)) << 16 |
                    static_cast<uint64_t>(static_cast<uint16_t>(z.separacion)) << 32,
                r.x1, r.z1, r.x2, r.z2};
    }
    // A beam's joists of one panel mostly come one after another in its
    // list (a floor's table runs panel by panel): each place of the lists
    // tells where the run of joists of its panel ends, so that a run of i's
    // own panel is passed over at once.
    const std::span<const int> todas = indice.Todas();
    std::vector<size_t> finRacha(todas.size());
    for (size_t k = todas.size(); k-- > 0;) {
        const bool sigue = k + 1 < todas.size() && e[static_cast<size_t>(todas[k + 1])].panel ==
                                                       e[static_cast<size_t>(todas[k])].panel;
        finRacha[k] = sigue ? finRacha[k + 1] : k + 1;
    }
    // As BuscarContinuacion: the first joist on beam g in table order,
    // outside i's panel (i is in it), of the same layout (the spacings are
    // whole centimetres: within 1 is equal), with an end within the
    // tolerance of Q.
    auto buscar = [&](int i, int g, float qx, float qz) -> Continuacion {
        const Extremos& ei = e[static_cast<size_t>(i)];
        const std::span<const int> lista = indice.DeViga(g);
        if (lista.empty()) return {};
        size_t k = static_cast<size_t>(lista.data() - todas.data());
        const size_t fin = k + lista.size();
        while (k < fin) {
            const int j = todas[k];
            const Extremos& ej = e[static_cast<size_t>(j)];
            if (ej.panel == ei.panel) {
                k = std::min(finRacha[k], fin);
                continue;
            }
            ++k;
            if (ej.zona != ei.zona) continue;
            if (std::fabs(ej.x1 - qx) < kTolerancia && std::fabs(ej.z1 - qz) < kTolerancia)
                return {j, tabla[static_cast<size_t>(j)].vigaFin};
            if (std::fabs(ej.x2 - qx) < kTolerancia && std::fabs(ej.z2 - qz) < kTolerancia)
                return {j, tabla[static_cast<size_t>(j)].vigaInicio};
        }
        return {};
    };
    ContinuacionesViguetas c;
    c.inicio.resize(tabla.size());
    c.fin.resize(tabla.size());
    for (size_t i = 0; i < tabla.size(); ++i) {
        if (tabla[i].panel < 1) continue;
        const Extremos& ei = e[i];
        const int k = static_cast<int>(i);
        c.inicio[i] = buscar(k, tabla[i].vigaInicio, ei.x1, ei.z1);
        c.fin[i] = buscar(k, tabla[i].vigaFin, ei.x2, ei.z2);
    }
    return c;
}

void MomentosPorCoeficientes(const std::vector<EntradaVigueta>& tabla, const std::vector<ZonaPanel>& zonas,
                             platform::FicheroRegistros& vg, const std::function<bool(int)>& activa) {
    const int n = static_cast<int>(tabla.size());
    std::vector<RegistroVigueta> r = LeerRegistrosVigueta(vg, n);
    MomentosPorCoeficientes(tabla, r, activa, BuscarContinuaciones(tabla, zonas, r));
    if (n > 0) EscribirRegistrosVigueta(vg, r);
}

namespace {

template <class Activa>
void PasadasMomentos(const std::vector<EntradaVigueta>& tabla, std::vector<RegistroVigueta>& r, const Activa& activa,
                     const ContinuacionesViguetas& continuaciones) {
    const DatosForjado& d = datosForjado();
    const auto& c = d.CoeficientesMomentos;
    const int n = static_cast<int>(tabla.size());
    // The records are worked in memory and written back at once at the end:
    // the file ends as record-by-record writes would leave it.
    auto grabar = [](int) {};

    for (int i = 0; i < n; ++i) {
        const EntradaVigueta& e = tabla[static_cast<size_t>(i)];
        if (e.panel < 1) continue;
        RegistroVigueta& v = r[static_cast<size_t>(i)];
        const float M = v.M;
        float S = 0, E = 0, P = 0;
        int16_t inicio = 0, fin = 0, voladizo = 0;
        auto guardar = [&] {
            v.S = S;
            v.E = E;
            v.P = P;
            v.codigoInicio = inicio;
            v.codigoFin = fin;
            v.codigoVoladizo = voladizo;
            grabar(i);
        };

        // The start side.
        const Continuacion& J = continuaciones.inicio[static_cast<size_t>(i)];
        const float MnJ = J.j >= 0 ? r[static_cast<size_t>(J.j)].M : 0;
        const bool dActiva = activa(e.vigaInicio);
        if (J.j < 0 && !dActiva) {
            inicio = 1;
        } else if (J.j < 0) {
            P = c[0] * M;
            S = c[3] * M;
            E = c[0] * M;
            inicio = 2;
        } else if (!dActiva) {
            // A joist continuing over a deactivated beam: inconsistent.
            platform::Pitido();
            guardar();
            continue;
        } else {
            P = c[2] * M;
            inicio = 0;
            if (!activa(J.otraViga)) {
                voladizo = 1;
                S = 0.5f * M < 4 * MnJ ? 4 * MnJ : c[2] * MayorMagnitud(M, MnJ);
            } else {
                S = c[2] * MayorMagnitud(M, MnJ);
            }
        }

        // The end side. Without a joist in the pair the base moment is 0,
        // so such a cantilever keeps its 4 M.
        const Continuacion& J2 = continuaciones.fin[static_cast<size_t>(i)];
        const float MnJ2 = J2.j >= 0 ? r[static_cast<size_t>(J2.j)].M : 0;
        const bool eActiva = activa(e.vigaFin);
        float base = 0;
        if (J2.j < 0 && !eActiva) {
            if (inicio == 1) {
                platform::Pitido();   // no support at either end
                guardar();
                continue;
            }
            P = 0;
            E = 0;
            S = 4 * M;
            inicio = 3;
            voladizo = 2;
            fin = 1;
            base = MnJ;
        } else {
            const float V = std::max(S, P);
            if (inicio == 1 && eActiva) {
                P = 0;
                E = 4 * M;
                S = 0;
                voladizo = 3;
            } else if (J2.j < 0) {
                P = c[0] * M;
                E = c[3] * M;
                S = std::max(V, P);
                fin = 2;
                if (inicio == 2) {
                    P = c[1] * M;
                    S = E = c[4] * M;
                }
            } else if (!eActiva) {
                platform::Pitido();
                guardar();
                continue;
            } else {
                if (inicio == 0) P = c[5] * M;
                if (inicio != 2) E = c[2] * MayorMagnitud(M, MnJ2);
                base = MnJ2;
            }
        }

        if (voladizo != 0) {
            float B = base, C = M;
            if (voladizo == 1) {
                B = M;
                C = MnJ;
            }
            if (4 * C <= 0.5f * B) {
                const float X = 4 * C < 0.25f * B ? 0.25f * B : c[2] * B;
                if (voladizo == 3) E = X;
                else S = X;
            }
        }
        if (d.TipoForjado == 3) {
            P = c[1] * M;
            S = E = c[4] * M;
        }
        if (inicio == 0 && J2.j >= 0 && r[static_cast<size_t>(J2.j)].codigoFin == 2) fin = 3;
        guardar();
        if (J2.j >= 0 && fin == 0 && inicio == 2) {
            r[static_cast<size_t>(J2.j)].codigoInicio = 3;
            grabar(J2.j);
        }
    }

    // Equal moments over each continuous support, each joist seeing what
    // the ones before it rewrote.
    for (int i = 0; i < n; ++i) {
        const EntradaVigueta& e = tabla[static_cast<size_t>(i)];
        if (e.panel < 1) continue;
        RegistroVigueta& v = r[static_cast<size_t>(i)];
        const Continuacion& J = continuaciones.inicio[static_cast<size_t>(i)];
        if (J.j >= 0 && (v.codigoInicio == 0 || v.codigoInicio == 3)) {
            const float otro = std::fabs(r[static_cast<size_t>(J.j)].E);
            if (otro > std::fabs(v.S)) v.S = otro;
            grabar(i);
        }
        const Continuacion& J2 = continuaciones.fin[static_cast<size_t>(i)];
        if (J2.j >= 0 && (v.codigoFin == 0 || v.codigoFin == 3)) {
            const float otro = std::fabs(r[static_cast<size_t>(J2.j)].S);
            if (otro > std::fabs(v.E)) v.E = otro;
            grabar(i);
        }
    }
}

}  // namespace

void MomentosPorCoeficientes(const std::vector<EntradaVigueta>& tabla, std::vector<RegistroVigueta>& r,
                             const std::function<bool(int)>& activa, const ContinuacionesViguetas& continuaciones) {
    PasadasMomentos(tabla, r, activa, continuaciones);
}

void MomentosPorCoeficientes(const std::vector<EntradaVigueta>& tabla, std::vector<RegistroVigueta>& r,
                             BarraActivaModelo activa, const ContinuacionesViguetas& continuaciones) {
    PasadasMomentos(tabla, r, activa, continuaciones);
}

}  // namespace concrete
