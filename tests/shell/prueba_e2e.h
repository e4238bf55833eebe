// What the end-to-end job tests read off the disk: a job's files, its GE
// lines, and the files of a copy family in the program directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ficheros.h"
#include "programa_prueba.h"

namespace prueba_e2e {

// The lines of a file written with CR LF ends.
inline std::vector<std::string> Lineas(const std::filesystem::path& ruta) {
    const std::string bytes = prueba_shell::LeerBytes(ruta);
    std::vector<std::string> lineas;
    size_t inicio = 0;
    while (inicio < bytes.size()) {
        const size_t fin = bytes.find("\r\n", inicio);
        if (fin == std::string::npos) {
            lineas.push_back(bytes.substr(inicio));
            break;
        }
        lineas.push_back(bytes.substr(inicio, fin - inicio));
        inicio = fin + 2;
    }
    return lineas;
}

// The size of a file, -1 when it is missing.
inline long long Tamano(const std::filesystem::path& ruta) {
    std::error_code ec;
    const auto t = std::filesystem::file_size(ruta, ec);
    return ec ? -1 : static_cast<long long>(t);
}

// The names (without directory) of the files of job `nombre` in `dir`.
inline std::vector<std::string> Ficheros(const std::string& dir, const std::string& nombre) {
    std::vector<std::string> nombres;
    for (const std::string& f : platform::FicherosDeTrabajo(dir, nombre)) nombres.push_back(platform::NombreDe(f));
    return nombres;
}

}  // namespace prueba_e2e
