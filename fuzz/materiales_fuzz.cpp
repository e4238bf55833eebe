// The job's material table MA<job>. Checks: a failed read reports itself,
// leaves no file open, no material and every file as it was; a table that
// was read saves and reads back the same.
#include <string>

#include "comun_fuzz.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "platform/ficheros.h"

namespace {

void TablaVacia(const std::string& dir) {
    model::modelo() = model::Modelo{};
    model::materiales() = model::DatosMaterial{};
    model::modelo().DirDatos = dir;
    model::modelo().NombreEstructura = "FZ";
}

fuzz::Huella Huella() {
    const model::DatosMaterial& t = model::materiales();
    fuzz::Huella h;
    h.exacta = std::to_string(model::modelo().NumMateriales) + ";";
    for (int i = 1; i <= model::modelo().NumMateriales; ++i) {
        h.exacta += fuzz::SinComillas(t.MatTipo(i)) + "|" + fuzz::SinComillas(t.MatNombre(i)) + "|";
        for (float v : {t.MatModuloElastico(i), t.MatPoisson(i), t.MatDilatacion(i),
                        t.MatPesoEspecifico(i), t.MatLimiteElastico(i)})
            h.Real(v, fuzz::kToleranciaSimple);
    }
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string& dir = fuzz::PrepararDirectorio();
    const std::string ruta = dir + "MAFZ";
    fuzz::EscribirFichero(ruta, std::string(reinterpret_cast<const char*>(datos), tamano));
    const auto antes = fuzz::Contenido(dir);

    TablaVacia(dir);
    model::LeerMateriales();
    fuzz::Exigir(platform::NumFicherosAbiertos() == 0, "la lectura dejó ficheros abiertos");
    const int avisos = fuzz::MensajesMostrados();
    if (model::modelo().NumMateriales == 0) {
        // Failed, or a table without materials: nothing to save.
        fuzz::ExigirSinCambios(antes, dir);
        return 0;
    }
    fuzz::Exigir(avisos == 0, "una tabla con materiales avisó de un error");
    const fuzz::Huella leida = Huella();
    model::GrabarMateriales();
    fuzz::Exigir(fuzz::MensajesMostrados() == 0, "no se pudo grabar una tabla leída");
    fuzz::Exigir(platform::NumFicherosAbiertos() == 0, "la grabación dejó ficheros abiertos");
    TablaVacia(dir);
    model::LeerMateriales();
    fuzz::Exigir(fuzz::MensajesMostrados() == 0, "una tabla grabada no se puede leer");
    fuzz::ExigirIguales(leida, Huella(), "leer, grabar y leer da otra tabla de materiales");
    return 0;
}
