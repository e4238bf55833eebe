// The rules for the names and titles of jobs, shared by every dialog that
// takes one: a job name is 1 to 6 characters whose first has a code from 48
// to 90 (digits, capitals and ":;<=>?@"), and never holds a character that
// would break a path, a record field or a file-set lookup. Titles are
// written into GE, which is read at commas and quotes.
#pragma once

#include <string>
#include <string_view>

namespace model {

inline constexpr int kLongitudMaximaNombreTrabajo = 6;

// "/", "\", ".", ",", '"', the blank, "?", "*" and control characters.
bool CaracterRechazadoEnNombre(int codigo);
// "," and '"'.
bool CaracterRechazadoEnTitulo(int codigo);

// A whole job name as a dialog accepts it.
bool NombreTrabajoValido(std::string_view nombre);
// A pasted name with the refused characters taken out (nothing else changes).
std::string FiltrarNombreTrabajo(std::string_view pegado);
// A title holds no "," and no '"'.
bool TituloValido(std::string_view titulo);
std::string FiltrarTitulo(std::string_view pegado);
// A name for "Crear Subd.": one path component, neither "." nor "..".
bool NombreSubdirectorioValido(std::string_view nombre);

// The key filter of the job-name boxes: the key as it is to be typed into a
// box holding `longitudActual` characters, or 0 when refused. Backspace and
// Enter pass; lower-case letters become capitals.
int TeclaEnNombre(int ascii, int longitudActual);

// A structure named `nombre` exists in `directorio` (with or without its
// trailing "/") when its GE file is longer than 10 bytes; the file name is
// looked up without regard to case.
bool ExisteEstructura(const std::string& directorio, const std::string& nombre);

}  // namespace model
