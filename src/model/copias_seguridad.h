// The file side of a job's two safety nets, both families of copies in one
// directory: the automatic backup ("%%%%%%"), made at most once per interval,
// and the undo snapshot ("######"), taken before an editing command changes
// the model. A job file prefix + job + extension has the copy prefix +
// family + extension. The shell decides when (its settings and clock) and
// reports failures; these routines copy.
#pragma once

#include <string>
#include <string_view>

namespace model {

inline constexpr const char* kFamiliaCopiaSeguridad = "%%%%%%";
inline constexpr const char* kFamiliaInstantanea = "######";

// The copy in a family of a job file: its first two characters, the family
// word and its extension (from the last "." on, or nothing).
std::string NombreEnFamilia(std::string_view nombreFichero, std::string_view familia);

// Minutes from `ultimo` to `ahora` on a clock that wraps at midnight.
int MinutosTranscurridos(int ultimo, int ahora);

// The automatic backup is due: an interval is set (minutes above 0) and more
// than that many minutes have passed since the last one.
bool CopiaAutomaticaPendiente(int intervalo, int ultimo, int ahora);

// A job's data files have no extension or a number as one (per hypothesis);
// the rest (listings, measurements, drawings) are outputs.
bool EsFicheroDeDatos(std::string_view nombre);

// The copy rule: a copy is up to date when it has the source's length and
// modification time, and the source was written at least two seconds ago
// (file systems keep coarse times: a younger stamp cannot tell two versions
// apart, so such a file always counts as changed).
bool CopiaAlDia(const std::string& origen, const std::string& copia);

// The open job's files (DirDatos, NombreEstructura) into a family of the
// directory: first the family's files without a counterpart in the job go,
// so that the family is this job alone; then every file not up to date is
// copied, keeping its time. `paso` tells the caller where a failure came
// from: 1 listing the job (none is error 53), 2 clearing, 3 copying.
void CopiarTrabajoAFamilia(const std::string& directorio, const std::string& familia, int& paso);

// The family holds the snapshot of a job's GE.
bool HayInstantanea(const std::string& directorio);

// The snapshot back into the open job: data files the snapshot does not
// have go (outputs stay), every copy not up to date is copied back. paso 3.
void RestaurarInstantanea(const std::string& directorio, int& paso);

// Every file of the snapshot family goes.
void DescartarInstantanea(const std::string& directorio);

}  // namespace model
