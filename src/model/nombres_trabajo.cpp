#include "model/nombres_trabajo.h"

#include "platform/ficheros.h"
#include "platform/numeros.h"

namespace model {

namespace {

constexpr int kRetroceso = 8;
constexpr int kIntro = 13;

}  // namespace

bool CaracterRechazadoEnNombre(int codigo) {
    if (codigo >= 0 && codigo < 32) return true;
    if (codigo == 127) return true;
    switch (codigo) {
        case '/': case '\\': case '.': case ',': case '"': case ' ': case '?': case '*':
            return true;
        default:
            return false;
    }
}

bool CaracterRechazadoEnTitulo(int codigo) { return codigo == ',' || codigo == '"'; }

bool NombreTrabajoValido(std::string_view nombre) {
    const int n = platform::Longitud(nombre);
    if (n < 1 || n > kLongitudMaximaNombreTrabajo) return false;
    const auto primero = static_cast<unsigned char>(nombre[0]);
    if (primero < 48 || primero > 90) return false;
    for (char c : nombre)
        if (CaracterRechazadoEnNombre(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string FiltrarNombreTrabajo(std::string_view pegado) {
    std::string r;
    for (char c : pegado)
        if (!CaracterRechazadoEnNombre(static_cast<unsigned char>(c))) r += c;
    return r;
}

bool TituloValido(std::string_view titulo) {
    return titulo.find_first_of(",\"") == std::string_view::npos;
}

std::string FiltrarTitulo(std::string_view pegado) {
    std::string r;
    for (char c : pegado)
        if (!CaracterRechazadoEnTitulo(static_cast<unsigned char>(c))) r += c;
    return r;
}

bool NombreSubdirectorioValido(std::string_view nombre) {
    if (nombre.empty() || nombre == "." || nombre == "..") return false;
    for (char c : nombre) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 32 || u == 127) return false;
    }
    return true;
}

int TeclaEnNombre(int ascii, int longitudActual) {
    if (ascii == kRetroceso || ascii == kIntro) return ascii;
    if (longitudActual >= kLongitudMaximaNombreTrabajo || CaracterRechazadoEnNombre(ascii)) return 0;
    if (ascii >= 'a' && ascii <= 'z') return ascii - 32;
    return ascii;
}

bool ExisteEstructura(const std::string& directorio, const std::string& nombre) {
    if (nombre.empty()) return false;
    const std::string ruta =
        platform::BuscarSinMayusculas(platform::UnirRuta(platform::AsegurarBarraFinal(directorio), "GE" + nombre));
    return !ruta.empty() && platform::LongitudFichero(ruta) > 10;
}

}  // namespace model
