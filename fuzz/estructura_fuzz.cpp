// The job files GE/GN/GB (with MA, and OO for a waffle slab; B1 and S1 for
// a job of an old version, which the read upgrades). The input holds the
// files in the order of kPrefijos, joined by fuzz::kSeparador.
//
// Checks: a failed read leaves no job open, no file open and every file as
// it was; a read job saves without error and reads back as the same model;
// and the read of a job just saved changes no file (it is never upgraded
// again).
#include <cstring>
#include <string>
#include <vector>

#include "comun_fuzz.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/valores_caja.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"

namespace {

const char* const kPrefijos[] = {"GE", "GN", "GB", "MA", "OO", "B1", "S1"};
constexpr size_t kNumPartes = sizeof kPrefijos / sizeof kPrefijos[0];
constexpr const char* kTrabajo = "FZ";

void ModeloVacio(const std::string& dir) {
    model::modelo() = model::Modelo{};
    model::materiales() = model::DatosMaterial{};
    model::ganchos() = model::GanchosModelo{};
    model::modelo().MaxNudos = 200;
    model::modelo().MaxBarras = 300;
    model::DimensionarModelo();
    model::modelo().DirDatos = dir;
    model::modelo().NombreEstructura = kTrabajo;
}

void Anadir(fuzz::Huella& h, long long v) {
    h.exacta += std::to_string(v);
    h.exacta += ',';
}
// GN holds the coordinates in binary: exact.
void AnadirReal(fuzz::Huella& h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Anadir(h, bits);
}
// A text of GE as the save writes it: without commas and double quotes (a
// comma would end the item early, a quote open a quoted field) and without
// edge blanks, which the reader skips.
std::string ComoSeGraba(const std::string& t) {
    std::string r;
    for (char c : t)
        if (c != ',' && c != '"') r += c;
    return platform::RecortarBlancos(r);
}

// A value of GE as it reads back once saved: a text that the save leaves
// empty or numeric reads back as nothing or as that number.
void AnadirValor(fuzz::Huella& h, const model::ValorGE& v) {
    if (const double* d = std::get_if<double>(&v)) {
        h.Real(*d, fuzz::kToleranciaDoble);
    } else if (const std::string* t = std::get_if<std::string>(&v)) {
        const std::string c = ComoSeGraba(*t);
        if (c.empty()) h.exacta += "-";
        else if (model::EsTextoNumerico(c)) h.Real(platform::Val(c), fuzz::kToleranciaDoble);
        else h.exacta += "t" + c;
    } else {
        h.exacta += "-";
    }
    h.exacta += '|';
}

// Everything of the model that the job files hold.
fuzz::Huella Huella() {
    const model::Modelo& m = model::modelo();
    const model::DatosMaterial& ma = model::materiales();
    fuzz::Huella h;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 10; ++j) {
            Anadir(h, m.EstadoPasos(i, j));
            Anadir(h, m.EstadoPasos2(i, j));
        }
    for (long long v : {(long long)m.ParametrosArmado00, (long long)m.OpcionesTrabajo00,
                        (long long)m.SubtipoEstructura, (long long)m.NumVanosZ, (long long)m.NumVanosX,
                        (long long)m.NumPlantas, (long long)m.NumMateriales, (long long)m.NumSecciones,
                        (long long)m.TipoEstructura, (long long)m.NumNudos, (long long)m.NumBarras,
                        (long long)m.DiferenciaMaxNudos, (long long)m.NumNudosApoyo,
                        (long long)m.NumGdlApoyo, (long long)m.NumHipotesis,
                        (long long)m.NumCombinaciones, (long long)m.NumTextosDxf,
                        (long long)m.PrimeraComponente, (long long)m.UltimaComponente})
        Anadir(h, v);
    h.exacta += ComoSeGraba(m.NombreTrabajoGE) + "|" + ComoSeGraba(m.TituloEstructura) + "|";
    for (const model::ValorGE* r : {&m.ReservaGE1, &m.ReservaGE2, &m.ReservaGE3, &m.ReservaGE4,
                                    &m.ReservaGE5, &m.ReservaGE6, &m.ReservaGE7})
        AnadirValor(h, *r);
    for (int n = 1; n <= m.NumNudos; ++n) {
        Anadir(h, m.NudoUsado(n));
        for (int e = 1; e <= 3; ++e) AnadirReal(h, m.CoordNudos(e, n));
    }
    for (int k = 1; k <= m.NumNudosApoyo; ++k) Anadir(h, m.NudosApoyo(k));
    for (int b = 1; b <= m.NumBarras; ++b)
        for (int16_t v : {m.BarraActiva(b), m.NudoInicial(b), m.NudoFinal(b), m.TipoExtremos(b),
                          m.MaterialBarra(b), m.SeccionBarra(b), m.AnguloBarra(b)})
            Anadir(h, v);
    for (int s = 0; s <= m.GruposPlantas.Superior1(); ++s)
        for (int g = 0; g <= m.GruposPlantas.Superior2(); ++g) Anadir(h, m.GruposPlantas(s, g));
    for (int s = 0; s <= m.RangoGrupoPlanta.Superior2(); ++s)
        for (int i = 1; i <= 2; ++i) Anadir(h, m.RangoGrupoPlanta(i, s));
    for (int i = 1; i <= m.NumMateriales; ++i) {
        h.exacta += fuzz::SinComillas(ma.MatTipo(i)) + "|" + fuzz::SinComillas(ma.MatNombre(i)) + "|";
        for (float v : {ma.MatModuloElastico(i), ma.MatPoisson(i), ma.MatDilatacion(i),
                        ma.MatPesoEspecifico(i), ma.MatLimiteElastico(i)})
            h.Real(v, fuzz::kToleranciaSimple);
    }
    return h;
}

bool Abierto() { return !model::modelo().NombreEstructura.empty(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string& dir = fuzz::PrepararDirectorio();
    const std::vector<std::string> partes = fuzz::Partes(datos, tamano, kNumPartes);
    for (size_t i = 0; i < kNumPartes; ++i)
        // An empty part stands for a missing file (an empty file is a reader's
        // case too, and the mutator reaches it through a lone blank).
        if (!partes[i].empty()) fuzz::EscribirFichero(dir + kPrefijos[i] + kTrabajo, partes[i]);
    const auto antes = fuzz::Contenido(dir);

    ModeloVacio(dir);
    model::LeerEstructura();
    if (!Abierto()) {
        const model::Modelo& m = model::modelo();
        fuzz::Exigir(m.DirDatos.empty(), "una lectura fallida dejó DirDatos");
        fuzz::Exigir(m.NumNudos == 0 && m.NumBarras == 0 && m.NumMateriales == 0 &&
                         m.TipoEstructura == 0,
                     "una lectura fallida dejó el modelo a medias");
        fuzz::Exigir(fuzz::MensajesMostrados() > 0, "una lectura fallida no avisó");
        fuzz::ExigirSinCambios(antes, dir);
        return 0;
    }
    fuzz::Exigir(platform::NumFicherosAbiertos() == 0, "la lectura dejó ficheros abiertos");
    fuzz::Exigir(!model::EsVersionAntigua(model::modelo().VersionFichero),
                 "un trabajo leído sigue en la versión antigua");
    const fuzz::Huella leido = Huella();

    const int mensajes = fuzz::MensajesMostrados();
    model::GrabarEstructura();
    fuzz::Exigir(fuzz::MensajesMostrados() == mensajes, "no se pudo grabar un trabajo leído");
    fuzz::Exigir(platform::NumFicherosAbiertos() == 0, "la grabación dejó ficheros abiertos");
    const auto grabado = fuzz::Contenido(dir);

    ModeloVacio(dir);
    model::LeerEstructura();
    fuzz::Exigir(Abierto(), "un trabajo grabado no se puede leer");
    // The same warnings as the first read (a bad MA is reported and skipped).
    fuzz::Exigir(fuzz::MensajesMostrados() == 2 * mensajes, "la relectura avisó de otra cosa");
    fuzz::ExigirIguales(leido, Huella(), "leer, grabar y leer da otro modelo");
    if (fuzz::Contenido(dir) != grabado) fuzz::Fallo("la lectura de un trabajo grabado cambió sus ficheros");
    return 0;
}
