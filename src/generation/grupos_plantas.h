// Floor groups of a regular building: runs of consecutive storeys built
// alike, which the storey mode 2 edits together. GruposPlantas(s, g) marks
// storey s in group g, (0, 0) the number of groups; RangoGrupoPlanta(1, s)
// and (2, s) the first and last storey of the group of s.
#pragma once

#include <string>

#include "model/tabla.h"

namespace generation {

// The tables hold at most this many groups.
inline constexpr int kMaxGruposPlantas = 6;

// A new building's groups: {1}, {2..n - 1}, {n} from three storeys up; with
// one or two no groups, and each storey its own range (so that the tables
// never keep the groups of the job opened before).
void FijarGruposPorDefecto(int plantas);

// The first fault of an edited group table (same shape as GruposPlantas,
// its (0, 0) the number of groups) over storeys 1..plantas, as the message
// the group dialog shows; "" when the groups are valid.
std::string ValidarGruposPlantas(const model::Tabla2<int16_t>& edicion, int plantas);

// Stores a valid edited table into GruposPlantas and RangoGrupoPlanta.
void GuardarGruposPlantas(const model::Tabla2<int16_t>& edicion, int plantas);

}  // namespace generation
