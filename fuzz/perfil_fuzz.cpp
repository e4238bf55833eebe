// Profile files (KALO.INI and the like). The keys the file holds are found
// by a plain reading of its lines and asked of the reader; then one of them
// is written. Checks: reading changes no file; a written value reads back
// as written; every other key keeps its value; a missing key gives the
// default.
#include <string>
#include <utility>
#include <vector>

#include "comun_fuzz.h"
#include "platform/codificacion.h"
#include "platform/perfil.h"

namespace {

std::string Recortado(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// (section, key) of every "key=value" line under a "[section]" line.
std::vector<std::pair<std::string, std::string>> Claves(const std::string& bytes) {
    std::vector<std::pair<std::string, std::string>> claves;
    std::string seccion;
    bool enSeccion = false;
    size_t i = 0;
    while (i < bytes.size() && claves.size() < 16) {
        size_t f = bytes.find('\n', i);
        if (f == std::string::npos) f = bytes.size();
        const std::string linea = Recortado(platform::DesdeWindows1252(bytes.substr(i, f - i)));
        i = f + 1;
        if (!linea.empty() && linea[0] == '[') {
            const size_t c = linea.find(']');
            seccion = Recortado(linea.substr(1, c == std::string::npos ? std::string::npos : c - 1));
            enSeccion = true;
        } else if (enSeccion && !linea.empty() && linea[0] != ';') {
            const size_t igual = linea.find('=');
            if (igual != std::string::npos && !Recortado(linea.substr(0, igual)).empty())
                claves.emplace_back(seccion, Recortado(linea.substr(0, igual)));
        }
    }
    return claves;
}

constexpr const char* kAusente = "\x01ausente";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string& dir = fuzz::PrepararDirectorio();
    const std::string ruta = dir + "KALO.INI";
    const std::string bytes(reinterpret_cast<const char*>(datos), tamano);
    fuzz::EscribirFichero(ruta, bytes);
    const auto antes = fuzz::Contenido(dir);

    const auto claves = Claves(bytes);
    std::vector<std::string> valores;
    for (const auto& [s, k] : claves) {
        valores.push_back(platform::LeerPerfilTexto(s, k, kAusente, ruta));
        (void)platform::LeerPerfilEntero(s, k, -7, ruta);
    }
    fuzz::Exigir(platform::LeerPerfilTexto("Sección ausente \x02", "Clave", "defecto  ", ruta) == "defecto",
                 "una clave ausente no da el valor por defecto");
    fuzz::Exigir(platform::LeerPerfilEntero("Sección ausente \x02", "Clave", 42, ruta) == 42,
                 "una clave ausente no da el entero por defecto");
    fuzz::ExigirSinCambios(antes, dir);

    // Write the first key the reader found.
    for (size_t i = 0; i < claves.size(); ++i) {
        if (valores[i] == kAusente) continue;
        platform::EscribirPerfilTexto(claves[i].first, claves[i].second, "Valor Nuevo 7", ruta);
        fuzz::Exigir(platform::LeerPerfilTexto(claves[i].first, claves[i].second, kAusente, ruta) ==
                         "Valor Nuevo 7",
                     "un valor escrito no se lee como se escribió");
        fuzz::Exigir(platform::LeerPerfilEntero(claves[i].first, claves[i].second, -7, ruta) == 0,
                     "un valor sin cifras no da 0");
        for (size_t j = 0; j < claves.size(); ++j) {
            if (j == i || valores[j] == kAusente) continue;
            // The same key spelt otherwise is the same key.
            if (platform::LeerPerfilTexto(claves[j].first, claves[j].second, kAusente, ruta) != valores[j] &&
                platform::LeerPerfilTexto(claves[j].first, claves[j].second, kAusente, ruta) != "Valor Nuevo 7")
                fuzz::Fallo("escribir una clave cambió otra");
        }
        break;
    }
    return 0;
}
