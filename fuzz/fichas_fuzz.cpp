// The per-bar design file FB<job>: every record of the input is read as the
// two editors read it. Checks: no record reads a kind outside 1..6; a record
// read and written back reads the same; a read changes no file.
#include <string>

#include "comun_fuzz.h"
#include "model/ficha_barra.h"
#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"

namespace {

std::string Texto(const model::RegistroDisenoBarra& f) {
    return std::to_string(f.TipoColocacion) + " " + platform::Str(f.ExcentricidadX) + " " +
           platform::Str(f.ExcentricidadZ) + " " + std::to_string(f.BetaZ) + " " + std::to_string(f.BetaX) +
           " " + std::to_string(f.TipoBarra);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string& dir = fuzz::PrepararDirectorio();
    model::modelo() = model::Modelo{};
    model::modelo().TipoEstructura = 1;
    model::modelo().NumVigasRegular = 4;
    model::modelo().NumPilaresRegular = 4;
    model::modelo().DirDatos = dir;
    model::modelo().NombreEstructura = "FZ";
    const std::string ruta = model::RutaFichasBarras();
    fuzz::EscribirFichero(ruta, std::string(reinterpret_cast<const char*>(datos), tamano));
    const auto antes = fuzz::Contenido(dir);

    const int registros = static_cast<int>(tamano / model::kLongitudRegistroDisenoBarra) + 1;
    std::vector<model::RegistroDisenoBarra> leidas;
    {
        platform::FicheroRegistros fb = model::AbrirFichasBarras();
        for (int b = 1; b <= registros; ++b) {
            const model::RegistroDisenoBarra f = model::LeerFichaBarra(fb, b);
            fuzz::Exigir(f.TipoBarra >= 1 && f.TipoBarra <= 6,
                         "una ficha leída tiene un tipo fuera de 1..6");
            leidas.push_back(f);
        }
        fb.Cerrar();
    }
    fuzz::ExigirSinCambios(antes, dir);

    platform::FicheroRegistros fb(dir + "FBFZ2", model::kLongitudRegistroDisenoBarra);
    for (int b = 1; b <= registros; ++b) {
        model::GrabarFichaBarra(fb, b, leidas[b - 1]);
        fuzz::ExigirIguales(Texto(leidas[b - 1]), Texto(model::LeerFichaBarra(fb, b)),
                            "una ficha grabada se lee distinta");
    }
    fb.Cerrar();
    return 0;
}
