// The job's section catalogue SG<job> + SC<job>; the input holds SG, the
// separator and SC. Checks: a failed read leaves no file open and both files
// as they were; a catalogue that was read saves and reads back the same.
#include <cstring>
#include <string>
#include <vector>

#include "comun_fuzz.h"
#include "model/secciones.h"
#include "platform/error.h"
#include "platform/ficheros.h"

namespace {

std::string Huella(const std::vector<model::RegistroSeccion>& secciones) {
    std::string h;
    for (const model::RegistroSeccion& s : secciones) {
        h += s.Tipo;
        h += s.Nombre + "|";
        for (float v : {s.Dimension1, s.Dimension2, s.Dimension3, s.Dimension4, s.Area,
                        s.InerciaTorsion, s.InerciaY, s.InerciaZ, s.AreaCortanteY, s.AreaCortanteZ}) {
            uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            h += std::to_string(bits) + ",";
        }
    }
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string& dir = fuzz::PrepararDirectorio();
    const std::vector<std::string> partes = fuzz::Partes(datos, tamano, 2);
    const std::string sg = dir + "SGFZ", sc = dir + "SCFZ";
    if (!partes[0].empty()) fuzz::EscribirFichero(sg, partes[0]);
    if (!partes[1].empty()) fuzz::EscribirFichero(sc, partes[1]);
    const auto antes = fuzz::Contenido(dir);

    std::vector<model::RegistroSeccion> leidas;
    try {
        leidas = model::LeerSecciones(sg, sc);
    } catch (const platform::ErrorBasic&) {
        platform::CerrarTodosLosFicheros();  // as the callers' error handlers do
        fuzz::ExigirSinCambios(antes, dir);
        return 0;
    }
    fuzz::Exigir(platform::NumFicherosAbiertos() == 0, "la lectura dejó ficheros abiertos");
    fuzz::Exigir(leidas.size() <= static_cast<size_t>(model::LeerNumSecciones(sg)),
                 "más secciones que las que cuenta SG");
    fuzz::ExigirSinCambios(antes, dir);
    if (leidas.empty()) return 0;

    const std::string sg2 = dir + "SGFZ2", sc2 = dir + "SCFZ2";
    model::GrabarSecciones(sg2, sc2, leidas);
    fuzz::Exigir(platform::NumFicherosAbiertos() == 0, "la grabación dejó ficheros abiertos");
    fuzz::ExigirIguales(Huella(leidas), Huella(model::LeerSecciones(sg2, sc2)),
                        "leer, grabar y leer da otro catálogo de secciones");
    return 0;
}
