#include "model/fechas_fichero.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/error.h"
#include "platform/ficheros.h"

namespace model {

namespace fs = std::filesystem;

void CopiarConservandoFecha(const std::string& origen, const std::string& destino) {
    if (platform::MismoFichero(origen, destino))
        platform::Lanzar(platform::errores::kPermisoDenegado, destino);
    std::error_code ec;
    const fs::file_time_type fecha = fs::last_write_time(origen, ec);
    if (ec) platform::Lanzar(platform::errores::kFicheroNoEncontrado, origen);
    // A target that is a directory (or so) is refused before anything is written.
    if (fs::exists(destino, ec) && !fs::is_regular_file(destino, ec))
        platform::Lanzar(platform::errores::kAccesoRutaFichero, destino);
    const std::string temporal = platform::RutaTemporalJunto(destino);
    try {
        platform::CopiarFichero(origen, temporal);
        fs::last_write_time(temporal, fecha, ec);
        if (ec) platform::Lanzar(platform::errores::kAccesoRutaFichero, temporal);
        platform::RenombrarFichero(temporal, destino);
    } catch (...) {
        fs::remove(temporal, ec);
        throw;
    }
}

bool MismaFechaYLongitud(const std::string& a, const std::string& b) {
    std::error_code ea, eb;
    const auto la = fs::file_size(a, ea);
    const auto lb = fs::file_size(b, eb);
    if (ea || eb || la != lb) return false;
    const auto fa = fs::last_write_time(a, ea);
    const auto fb = fs::last_write_time(b, eb);
    return !ea && !eb && fa == fb;
}

bool EscritoHaceAlMenos(const std::string& ruta, int segundos) {
    std::error_code ec;
    const auto fecha = fs::last_write_time(ruta, ec);
    if (ec) return false;
    return fs::file_time_type::clock::now() - fecha >= std::chrono::seconds(segundos);
}

}  // namespace model
