// The support and span moments of a floor's joists by coefficients: each
// joist's record in the joist work file gets its end codes and its moments
// S, E and P from its reference moment, its supports and the joists that
// continue it over them, and then the moments over each continuous support
// are made equal.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "model/modelo.h"
#include "platform/ficheros.h"

namespace concrete {

// One joist's record of the work file (56 bytes).
struct RegistroVigueta {
    int16_t panel = 0;
    // The 12-byte block: how many joist lines the entry stands for, its
    // strip width (m) and the group's total joist length (m).
    int16_t cuenta = 0;
    float ancho = 0, longitudGrupo = 0;
    float luz = 0;
    float x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    float M = 0;
    int16_t codigoInicio = 0, codigoFin = 0, codigoVoladizo = 0;
    float S = 0, E = 0, P = 0;
};
constexpr int kLongitudRegistroVigueta = 56;

RegistroVigueta LeerRegistroVigueta(platform::FicheroRegistros& f, int32_t n);
void EscribirRegistroVigueta(platform::FicheroRegistros& f, int32_t n, const RegistroVigueta& r);
// Records 1..n at once, and the whole table from record 1.
std::vector<RegistroVigueta> LeerRegistrosVigueta(platform::FicheroRegistros& f, int32_t n);
void EscribirRegistrosVigueta(platform::FicheroRegistros& f, const std::vector<RegistroVigueta>& r);
// The same coding in memory: the bytes the file holds for the table, and
// the table those bytes hold (error 6 above the MBF range, as a write).
std::vector<uint8_t> CodificarRegistrosVigueta(const std::vector<RegistroVigueta>& r);
std::vector<RegistroVigueta> DecodificarRegistrosVigueta(const std::vector<uint8_t>& bytes);
// Each single of the records as the coding gives it back, without the
// bytes: DecodificarRegistrosVigueta(CodificarRegistrosVigueta(r)), error 6
// included.
void RedondearRegistrosVigueta(std::vector<RegistroVigueta>& registros);
// Whether a single is one the coding gives back unchanged: a normal one
// below 2^127, or +0 (the moments of a new record, the ends on an axis).
inline bool SimpleCodificable(float v) {
    const uint32_t u = std::bit_cast<uint32_t>(v);
    return (((u >> 23) & 0xFF) - 1 < 253) | (u == 0);
}
// Whether every single of the record is: such a record is left as it is.
inline bool RegistroCodificable(const RegistroVigueta& r) {
    // Nearly every record holds only normal singles: checked all at once,
    // without a branch a field.
    return SimpleCodificable(r.ancho) & SimpleCodificable(r.longitudGrupo) & SimpleCodificable(r.luz) &
           SimpleCodificable(r.x1) & SimpleCodificable(r.z1) & SimpleCodificable(r.x2) & SimpleCodificable(r.z2) &
           SimpleCodificable(r.M) & SimpleCodificable(r.S) & SimpleCodificable(r.E) & SimpleCodificable(r.P);
}
// The same for records already rounded whose moments S, E and P alone may
// have changed since (the coding gives a rounded single back unchanged).
void RedondearMomentosVigueta(std::vector<RegistroVigueta>& registros);

// An entry of TablaViguetas: the joist's panel (below 1: none) and the beams
// at its start and its end; its record is the entry's place, from 1.
struct EntradaVigueta {
    int16_t panel = 0;
    int16_t vigaInicio = 0, vigaFin = 0;
};

// The layout of a panel (FO): joist kind, reference bar or angle, spacing.
struct ZonaPanel {
    int16_t tipo = 0, referencia = 0, separacion = 0;
};

// The joists of the table by the beams at their ends, each list in table
// order (a joist with both ends on one beam listed once).
class IndiceViguetasViga {
public:
    explicit IndiceViguetasViga(const std::vector<EntradaVigueta>& tabla);
    std::span<const int> DeViga(int viga) const;
    // Every beam's list one after the other, by beam number: DeViga(g) is a
    // part of it.
    std::span<const int> Todas() const { return joists_; }

private:
    // The joists of beam primera_ + k are joists_[inicio_[k] .. inicio_[k + 1]).
    int primera_ = 0;
    std::vector<int> inicio_, joists_;
};

// The joist that continues joist i (table index) over beam g at point Q: the
// first one in table order, outside i's panel, on beam g, in a panel of the
// same layout, with an end within 0.04 of Q; j = -1 when none.
struct Continuacion {
    int j = -1;
    int otraViga = 0;   // the beam at the continuing joist's other end
};
Continuacion BuscarContinuacion(const std::vector<EntradaVigueta>& tabla, const std::vector<ZonaPanel>& zonas,
                                const std::vector<RegistroVigueta>& registros, const IndiceViguetasViga& indice,
                                int i, int g, float qx, float qz);

// Both continuations of every joist of the table (start over vigaInicio at
// (x1, z1), end over vigaFin at (x2, z2)); none for an entry without panel.
// They depend on the ends only, which neither pass moves.
struct ContinuacionesViguetas {
    std::vector<Continuacion> inicio, fin;
};
ContinuacionesViguetas BuscarContinuaciones(const std::vector<EntradaVigueta>& tabla,
                                            const std::vector<ZonaPanel>& zonas,
                                            const std::vector<RegistroVigueta>& registros);

// Runs both passes over the floor's joists (records 1.. of the file, one a
// table entry), with the coefficients and the typology of datosForjado().
// zonas is indexed by panel number; activa tells whether a beam is active.
void MomentosPorCoeficientes(const std::vector<EntradaVigueta>& tabla, const std::vector<ZonaPanel>& zonas,
                             platform::FicheroRegistros& vg, const std::function<bool(int)>& activa);
// The same passes on the records in memory, with the table's continuations.
void MomentosPorCoeficientes(const std::vector<EntradaVigueta>& tabla, std::vector<RegistroVigueta>& r,
                             const std::function<bool(int)>& activa, const ContinuacionesViguetas& continuaciones);
// A beam of the model taken as active: numbered 1..NumBarras, its BarraActiva
// set. The passes with it test each beam without a call through a function
// object.
struct BarraActivaModelo {
    bool operator()(int barra) const {
        const model::Modelo& m = model::modelo();
        return barra >= 1 && barra <= m.NumBarras && m.BarraActiva(barra) != 0;
    }
};
void MomentosPorCoeficientes(const std::vector<EntradaVigueta>& tabla, std::vector<RegistroVigueta>& r,
                             BarraActivaModelo activa, const ContinuacionesViguetas& continuaciones);

}  // namespace concrete
