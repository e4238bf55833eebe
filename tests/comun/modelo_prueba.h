// A small model builder for tests (and the fuzz targets' seed maker): a
// fresh model of a given capacity, nodes and bars added one at a time, and a
// regular building grid in the program's numbering. No GoogleTest here.
#pragma once

#include <cstdint>

#include "model/materiales.h"
#include "model/modelo.h"

namespace prueba {

// A fresh model, material table and model hooks, with the tables sized.
inline void ModeloVacio(int maxNudos = 8000, int maxBarras = 12000) {
    model::modelo() = model::Modelo{};
    model::materiales() = model::DatosMaterial{};
    model::ganchos() = model::GanchosModelo{};
    model::modelo().MaxNudos = static_cast<int16_t>(maxNudos);
    model::modelo().MaxBarras = static_cast<int16_t>(maxBarras);
    model::DimensionarModelo();
}

// Node n at (x, y, z), in use and defined; the counts grow to take it.
inline void PonerNudo(int n, float x, float y, float z) {
    model::Modelo& m = model::modelo();
    model::FijarCoordNudo(n, 1, x);
    model::FijarCoordNudo(n, 2, y);
    model::FijarCoordNudo(n, 3, z);
    m.NudoUsado(n) = m.NudoDefinido(n) = static_cast<int16_t>(n);
    if (n > m.NumNudos) m.NumNudos = m.NumNudosCopia = static_cast<int16_t>(n);
}

// A bar's properties; a bar of a grid just built has none yet (all 0).
struct PropiedadesBarra {
    int16_t seccion = 0;
    int16_t material = 0;
    int16_t extremos = 0;   // 1 Rig-Rig, 2 Art-Art, 3 Rig-Art, 4 Art-Rig
    int16_t angulo = 0;
};

// Bar b from node a to node z, active and defined; the counts grow to take it.
inline void PonerBarra(int b, int a, int z, const PropiedadesBarra& p = {}) {
    model::Modelo& m = model::modelo();
    m.NudoInicial(b) = static_cast<int16_t>(a);
    m.NudoFinal(b) = static_cast<int16_t>(z);
    m.BarraActiva(b) = 1;
    m.BarraDefinida(b) = static_cast<int16_t>(b);
    m.SeccionBarra(b) = p.seccion;
    m.MaterialBarra(b) = p.material;
    m.TipoExtremos(b) = p.extremos;
    m.AnguloBarra(b) = p.angulo;
    if (b > m.NumBarras) m.NumBarras = m.NumBarrasCopia = m.NumBarrasCopia2 = static_cast<int16_t>(b);
}

// Node n becomes a support (with the restrained degrees of the type).
inline void PonerApoyo(int n) {
    model::Modelo& m = model::modelo();
    m.NudosApoyo(++m.NumNudosApoyo) = static_cast<int16_t>(n);
    m.NumGdlApoyo += model::GdlTipoEstructura();
}

// A regular building (type 1): vanosX x vanosZ bays of luzX by luzZ metres
// and `plantas` storeys of `altura` metres. The node of level j (0 the
// ground), column ix, row iz is j * P + iz * (vanosX + 1) + ix + 1 with P
// the nodes of a level; each storey's beams come first (along X row by row,
// then along Z), the pillars of every storey after all beams, from level
// s - 1 to level s. The ground nodes are supports when `apoyos`.
inline int NudoEdificio(int j, int ix, int iz) {
    const model::Modelo& m = model::modelo();
    return j * (m.NumVanosX + 1) * (m.NumVanosZ + 1) + iz * (m.NumVanosX + 1) + ix + 1;
}

inline void ConstruirEdificioRegular(int vanosX = 2, int vanosZ = 1, int plantas = 3, float luzX = 5,
                              float luzZ = 4, float altura = 3, bool apoyos = false) {
    model::Modelo& m = model::modelo();
    m.TipoEstructura = 1;
    m.NumVanosX = static_cast<int16_t>(vanosX);
    m.NumVanosZ = static_cast<int16_t>(vanosZ);
    m.NumPlantas = static_cast<int16_t>(plantas);
    model::CalcularContadoresMalla();
    for (int j = 0; j <= plantas; ++j)
        for (int iz = 0; iz <= vanosZ; ++iz)
            for (int ix = 0; ix <= vanosX; ++ix)
                PonerNudo(NudoEdificio(j, ix, iz), luzX * ix, altura * j, luzZ * iz);
    int b = 0;
    for (int s = 1; s <= plantas; ++s) {
        for (int iz = 0; iz <= vanosZ; ++iz)
            for (int ix = 0; ix < vanosX; ++ix) PonerBarra(++b, NudoEdificio(s, ix, iz), NudoEdificio(s, ix + 1, iz));
        for (int ix = 0; ix <= vanosX; ++ix)
            for (int iz = 0; iz < vanosZ; ++iz) PonerBarra(++b, NudoEdificio(s, ix, iz), NudoEdificio(s, ix, iz + 1));
    }
    const int porPlanta = (vanosX + 1) * (vanosZ + 1);
    for (int s = 1; s <= plantas; ++s)
        for (int k = 1; k <= porPlanta; ++k) PonerBarra(++b, (s - 1) * porPlanta + k, s * porPlanta + k);
    if (apoyos)
        for (int k = 1; k <= porPlanta; ++k) PonerApoyo(k);
}

}  // namespace prueba
