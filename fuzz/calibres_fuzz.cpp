// The reinforcing-bar diameters table CL.DAT. Checks: a failed read is an
// ErrorBasic, leaves no file open and the file as it was; a table that was
// read is consistent, saves and reads back the same.
#include <string>

#include "comun_fuzz.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "shell/calibres.h"

namespace {

std::string Huella(const shell::TablaCalibres& t) {
    std::string h;
    for (int v : t.activos) h += std::to_string(v) + ",";
    h += ";";
    for (int v : t.todos) h += std::to_string(v) + ",";
    h += ";";
    for (int r = 0; r < 3; ++r) h += std::to_string(t.maximos[r]) + "/" + std::to_string(t.limites[r]) + ",";
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string& dir = fuzz::PrepararDirectorio();
    const std::string ruta = dir + "CL.DAT";
    fuzz::EscribirFichero(ruta, std::string(reinterpret_cast<const char*>(datos), tamano));
    const auto antes = fuzz::Contenido(dir);

    shell::TablaCalibres t;
    try {
        t = shell::LeerTablaCalibres(ruta);
    } catch (const platform::ErrorBasic&) {
        platform::CerrarTodosLosFicheros();
        fuzz::ExigirSinCambios(antes, dir);
        return 0;
    }
    fuzz::Exigir(platform::NumFicherosAbiertos() == 0, "la lectura dejó ficheros abiertos");
    fuzz::Exigir(!t.todos.empty() && t.activos.size() == t.todos.size(),
                 "una tabla leída tiene listas de largo distinto");
    for (size_t k = 1; k <= t.todos.size(); ++k) (void)t.Activo(k);

    const std::string copia = dir + "CL2.DAT";
    shell::GrabarTablaCalibres(copia, t);
    fuzz::ExigirIguales(Huella(t), Huella(shell::LeerTablaCalibres(copia)),
                        "leer, grabar y leer da otra tabla de calibres");
    return 0;
}
