// Profile (INI) files, read as GetPrivateProfileString/Int read them:
// sections and keys match without regard to case (accented keys too),
// values are trimmed, a missing file, section or key gives the default.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string LeerPerfilTexto(std::string_view seccion, std::string_view clave,
                            std::string_view defecto, const std::string& fichero);
// The leading integer of the value (Val-like, no rounding), the default when
// the key is missing; a value with no digits gives 0.
long LeerPerfilEntero(std::string_view seccion, std::string_view clave, long defecto,
                      const std::string& fichero);
// Writes (or replaces) a key, keeping the rest of the file.
void EscribirPerfilTexto(std::string_view seccion, std::string_view clave,
                         std::string_view valor, const std::string& fichero);

}  // namespace platform
