// File copies that keep the source's modification time, and the comparison
// of two files by time and length: what the backup families and the job
// utilities use to tell a copy that is up to date from one that is not.
#pragma once

#include <string>

namespace model {

// A file copied whole through a temporary beside the target, renamed into
// place (a failure leaves the old target), keeping the source's
// modification time, so that the copy rule of the backups sees it as equal.
// Copying a file onto itself is error 70; a missing source error 53; a
// target that is not a regular file error 75.
void CopiarConservandoFecha(const std::string& origen, const std::string& destino);

// Both exist with the same length and modification time.
bool MismaFechaYLongitud(const std::string& a, const std::string& b);

// The file was last written at least `segundos` ago (false when it cannot
// be read).
bool EscritoHaceAlMenos(const std::string& ruta, int segundos);

}  // namespace model
