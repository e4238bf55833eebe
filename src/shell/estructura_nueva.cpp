#include "shell/estructura_nueva.h"

#include "model/apoyos_claves.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/perfil.h"
#include "platform/servicios.h"
#include "shell/arranque.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/ganchos.h"
#include "shell/reinicio.h"

namespace shell {

namespace {

constexpr const char* kVersionNueva = "v 4.36";
constexpr const char* kPrefijosCatalogo[] = {"MA", "SC", "SG"};

// The existing file of this name in the directory (case ignored), or "".
std::string BuscarEn(const std::string& directorio, const std::string& nombre) {
    if (directorio.empty()) return {};
    return platform::BuscarSinMayusculas(platform::UnirRuta(directorio, nombre));
}

std::string RutaDelTrabajo(const std::string& prefijo) {
    const model::Modelo& m = model::modelo();
    return platform::RutaExistenteO(platform::UnirRuta(m.DirDatos, prefijo + m.NombreEstructura));
}

// A file of program-directory settings, "" when it is in neither copy.
std::string FicheroPrograma(const char* nombre) {
    const std::string ruta = RutaPrograma(nombre);
    return platform::ExisteFichero(ruta) ? ruta : std::string();
}

void EscribirSeccionesVacias(bool sg, bool sc) {
    if (sg) {
        platform::FicheroTexto f(RutaDelTrabajo("SG"), platform::ModoTexto::Escritura);
        f.ImprimirTexto("0");
        f.TerminarLinea();
        f.Cerrar();
    }
    if (sc) {
        platform::FicheroTexto f(RutaDelTrabajo("SC"), platform::ModoTexto::Escritura);
        f.Cerrar();
    }
}

}  // namespace

CatalogoDefecto LocalizarCatalogoDefecto() {
    CatalogoDefecto c;
    if (const std::string ini = FicheroPrograma("KALO.INI"); !ini.empty()) {
        c.nombre = platform::Izquierda(platform::LeerPerfilTexto("Otros", "CatálogoDefecto", "", ini), 80);
        c.directorio =
            ResolverDirectorioDatos(platform::LeerPerfilTexto("ficheros", "DirectorioEstructuras", "", ini));
    }
    if (const std::string cani = FicheroPrograma("CANI"); !cani.empty()) {
        platform::FicheroTexto f(cani, platform::ModoTexto::Lectura);
        const std::string dir = f.FinFichero() ? std::string() : f.LeerTexto();
        f.Cerrar();
        if (!dir.empty()) c.directorio = ResolverDirectorioDatos(dir);
    }
    if (const std::string ca = FicheroPrograma("CA.DAT"); !ca.empty()) {
        platform::FicheroTexto f(ca, platform::ModoTexto::Lectura);
        const std::string nombre = f.FinFichero() ? std::string() : platform::RecortarBlancos(f.LeerLinea());
        const std::string dir = f.FinFichero() ? std::string() : platform::RecortarBlancos(f.LeerLinea());
        f.Cerrar();
        if (!nombre.empty()) c.nombre = nombre;
        if (!dir.empty()) c.directorio = ResolverDirectorioDatos(dir);
    }
    return c;
}

bool CopiarCatalogoDefecto() {
    model::Modelo& m = model::modelo();
    // The job's own directory first, then the catalogue's, then the
    // program directory (the catalogue shipped with the program).
    const CatalogoDefecto c = LocalizarCatalogoDefecto();
    std::vector<std::string> origen;   // MA, SC, SG paths ("" when missing)
    if (!c.nombre.empty()) {
        for (const std::string& dir : {m.DirDatos, c.directorio}) {
            const std::string ma = BuscarEn(dir, "MA" + c.nombre), sc = BuscarEn(dir, "SC" + c.nombre);
            if (!ma.empty() && !sc.empty()) {
                origen = {ma, sc, BuscarEn(dir, "SG" + c.nombre)};
                break;
            }
        }
        if (origen.empty() && platform::ExisteFichero(RutaPrograma("MA" + c.nombre))) {
            for (const char* p : kPrefijosCatalogo) {
                const std::string r = RutaPrograma(p + c.nombre);
                origen.push_back(platform::ExisteFichero(r) ? r : std::string());
            }
        }
    }
    if (origen.empty()) {
        platform::CuadroMensaje("Catálogo de secciones/materiales no encontrado.", platform::estilo::kExclamacion,
                                "Kalo 3D");
        EscribirSeccionesVacias(true, true);
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        const std::string destino = RutaDelTrabajo(kPrefijosCatalogo[i]);
        if (origen[i].empty()) continue;
        // The catalogue job itself made anew in its own directory.
        if (platform::MismoFichero(origen[i], destino)) continue;
        platform::CopiarFichero(origen[i], destino);
    }
    // A catalogue without SG or SC gives the job an empty one.
    EscribirSeccionesVacias(origen[2].empty(), origen[1].empty());
    m.EstadoPasos(1, 1) = 1;
    m.EstadoPasos(1, 2) = 1;
    return true;
}

void InicializarEstructuraNueva() {
    CerrarEditores();
    AnularModoVista();

    model::Modelo& m = model::modelo();
    model::NuevaCargaTrabajo();
    model::BorrarTablasModelo();
    m.NumNudos = m.NumBarras = 0;
    m.SubtipoEstructura = 0;
    m.NumVanosX = m.NumPlantas = 0;
    m.NumVigasRegular = m.NumPilaresRegular = 0;
    m.VigasPorPlanta = m.PilaresPorPlanta = m.NudosPorPlanta = 0;
    m.NumMateriales = m.NumSecciones = 0;
    m.NumHipotesis = m.NumCombinaciones = 0;
    m.NumNudosApoyo = 0;
    BorrarDatosGenerales();
    m.ReservaGE2 = 0.0;
    Estado& e = estado();
    e.XVE(19) = 0;
    e.EstadoPrograma(3) = e.EstadoPrograma(4) = 0;
    e.EstadoPrograma(5) = 0;
    e.YVE(19) = 0;
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 19; ++j) m.EstadoPasos(i, j) = 0;
    m.VersionFichero = kVersionNueva;

    const bool copiado = CopiarCatalogoDefecto();

    model::LeerMateriales();
    model::EscribirTablaClavesVacia(RutaDelTrabajo("B1"));
    model::EscribirTablaClavesVacia(RutaDelTrabajo("S1"));

    if (copiado) {
        platform::FicheroTexto f(RutaDelTrabajo("SG"), platform::ModoTexto::Lectura);
        m.NumSecciones = f.FinFichero() ? 0 : f.LeerEntero();
        f.Cerrar();
    }

    m.NumVanosZ = m.NumVanosX = m.NumPlantas = 0;
    model::CalcularContadoresEdificio();

    platform::CerrarTodosLosFicheros();
    Llamar(ganchosVistas().DisponerVentanas, 0);
}

void BorrarDatosGenerales() {
    model::Modelo& m = model::modelo();
    for (model::ValorGE* r : {&m.ReservaGE1, &m.ReservaGE2, &m.ReservaGE3, &m.ReservaGE4, &m.ReservaGE5,
                              &m.ReservaGE6, &m.ReservaGE7})
        *r = std::monostate{};
    m.NombreTrabajoGE.clear();
    m.NumGdlApoyo = 0;
    m.DiferenciaMaxNudos = 0;
    m.NumTextosDxf = 0;
    m.OpcionesTrabajo00 = 0;
    m.EstadoPasos2.Llenar(0);
}

void BorrarEstructura() {
    model::Modelo& m = model::modelo();
    model::BorrarTablasModelo();
    m.NumMateriales = m.NumSecciones = m.NumHipotesis = 0;
    m.NumNudosApoyo = m.NumCombinaciones = 0;
}

}  // namespace shell
