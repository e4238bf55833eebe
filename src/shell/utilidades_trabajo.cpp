#include "shell/utilidades_trabajo.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/comandos_trabajo.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "shell/nombres_trabajo.h"

namespace shell {

namespace fs = std::filesystem;
using platform::ErrorBasic;
namespace estilo = platform::estilo;
namespace respuesta = platform::respuesta;

EstadoUtilidades& utilidades() {
    static EstadoUtilidades u;
    return u;
}

// --- Transfer directory picker ---------------------------------------------------

DirectorioTraspaso::DirectorioTraspaso() : Forma("DirectorioTraspaso") {
    PonerTitulo("Directorio de traspaso");
    Mover(0, 0, 3300, 4500);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 120, 3000, 255);
    Label1.PonerTitulo("Directorio:");
    Directorio.Mover(120, 420, 3000, 315);
    Dir1.Mover(120, 840, 3000, 1800);
    Drive1.Mover(120, 2730, 3000, 315);
    Text1.Mover(120, 3180, 1700, 315);
    Command1.Mover(1920, 3150, 1200, 375);
    Command1.PonerTitulo("Crear Subd.");
    Aceptar.Mover(120, 3660, 1400, 375);
    Aceptar.PonerTitulo("Aceptar");
    Aceptar.PonerEsDefecto(true);
    cancelar.Mover(1720, 3660, 1400, 375);
    cancelar.PonerTitulo("Cancelar");
    cancelar.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Dir1.Change = [this] { eleccion_.Dir1_Change(); };
    Drive1.Change = [this] { eleccion_.Drive1_Change(); };
    Command1.Click = [this] { eleccion_.Command1_Click(); };
    Aceptar.Click = [this] { Aceptar_Click(); };
    cancelar.Click = [this] { cancelar_Click(); };
}

void DirectorioTraspaso::Form_Load() {
    PonerEnPosicionHerramientas(*this);
    DirElegido.clear();
    std::string inicial = DirInicial;
    if (inicial.size() > 1 && inicial.back() == '/') inicial.pop_back();
    Directorio.PonerTexto(inicial);
    try {
        Dir1.PonerRuta(inicial);
    } catch (const ErrorBasic&) {
        // A directory that is gone: the lists stay where they are.
    }
    Drive1.MostrarMontajeDe(Dir1.Ruta());
}

void DirectorioTraspaso::Aceptar_Click() {
    const std::string dir = eleccion_.DirectorioElegido();
    if (Directorio.Texto().empty() || !platform::ExisteDirectorio(dir)) {
        platform::CuadroMensaje("Directorio no válido", estilo::kExclamacion);
        return;
    }
    DirElegido = dir;
    GuardarPosicionHerramientas(*this);
    Ocultar();
}

void DirectorioTraspaso::cancelar_Click() {
    DirElegido.clear();
    GuardarPosicionHerramientas(*this);
    Ocultar();
}

DirectorioTraspaso& directorioTraspaso() {
    static DirectorioTraspaso f;
    return f;
}

std::string ElegirDirectorioTraspaso(const std::string& inicial) {
    DirectorioTraspaso& f = directorioTraspaso();
    f.DirInicial = inicial;
    f.MostrarModal();
    const std::string elegido = f.DirElegido;
    if (f.Cargada()) f.Descargar();
    return elegido;
}

// --- The commands ------------------------------------------------------------------

namespace {

model::Modelo& M() { return model::modelo(); }

std::string DirTraspasoActual() {
    std::string& d = utilidades().DirTraspaso;
    if (d.empty() || !platform::ExisteDirectorio(d)) {
        const char* casa = std::getenv("HOME");
        d = platform::AsegurarBarraFinal(casa && *casa ? casa : "/");
    }
    return d;
}

// A runtime error ends the command: its text, titled with its number.
void InformarError(const ErrorBasic& e) {
    platform::InformarError(platform::InformeError("{texto}", estilo::kExclamacion, "Error {numero}"), e);
}

bool Preguntar(const std::string& texto) {
    return platform::CuadroMensaje(texto, estilo::kSiNoCancelar + estilo::kExclamacion) ==
           respuesta::kSi;
}

void Avisar(const std::string& texto) { platform::CuadroMensaje(texto, estilo::kExclamacion); }

bool MismoDirectorio(const std::string& a, const std::string& b) {
    return platform::MismoFichero(a, b) ||
           platform::AsegurarBarraFinal(a) == platform::AsegurarBarraFinal(b);
}

// The job open in the program is this one.
bool EsTrabajoAbierto(const std::string& dir, const std::string& nombre) {
    const model::Modelo& m = M();
    return !m.NombreEstructura.empty() && !m.DirDatos.empty() &&
           platform::IgualSinMayusculas(nombre, m.NombreEstructura) && MismoDirectorio(dir, m.DirDatos);
}

struct TrabajoElegido {
    std::string dir;     // with its "/"
    std::string nombre;  // upper case
};

// The structure dialog: a GE file chosen in the common dialog. Nothing when
// cancelled; a chosen file that names no job is a bad file name.
std::optional<TrabajoElegido> ElegirTrabajo(const std::string& titulo, const std::string& dirInicial) {
    platform::OpcionesDialogoFichero o;
    o.titulo = titulo;
    o.filtro = "Ficheros GE (GE*.)|" + estado().FiltroEstructuras;
    o.directorioInicial = dirInicial;
    const std::optional<std::string> ruta = platform::DialogoAbrirFichero(o);
    if (!ruta) return std::nullopt;
    const size_t barra = ruta->find_last_of('/');
    if (barra == std::string::npos) return std::nullopt;
    TrabajoElegido t;
    t.dir = ruta->substr(0, barra + 1);
    t.nombre = platform::Mayusculas(platform::Medio(ruta->substr(barra + 1), 3));
    if (!NombreTrabajoValido(t.nombre)) platform::Lanzar(platform::errores::kNombreFicheroIncorrecto, *ruta);
    return t;
}

// "." and what follows the last point of a file name, or "".
std::string Extension(const std::string& nombreFichero) {
    const size_t p = nombreFichero.find_last_of('.');
    return p == std::string::npos ? std::string() : nombreFichero.substr(p);
}

// The job's files under a new name: the first two characters, the name, the
// extension.
std::string NombreDestino(const std::string& nombreFichero, const std::string& nombre) {
    return platform::Izquierda(nombreFichero, 2) + nombre + Extension(nombreFichero);
}

void BorrarFicherosTrabajo(const std::string& dir, const std::string& nombre) {
    for (const std::string& f : platform::FicherosDeTrabajo(dir, nombre)) platform::BorrarFichero(f);
}

// Copies job `nombre` of `dirOrigen` to `dirDestino` as `nombreDestino`,
// after taking away what the target job held, so that the result is one
// job and never a mixture. Each copy is shown on the status line; with
// `saltarRechazados`, a file the system refuses (protected, in use) is
// skipped and the others go on. Returns the skipped files.
std::vector<std::string> CopiarTrabajo(const std::string& dirOrigen, const std::string& nombre,
                                       const std::string& dirDestino, const std::string& nombreDestino,
                                       const std::string& cola, bool saltarRechazados) {
    const std::vector<std::string> ficheros = platform::FicherosDeTrabajo(dirOrigen, nombre);
    if (ficheros.empty()) platform::Lanzar(platform::errores::kFicheroNoEncontrado, dirOrigen + "GE" + nombre);
    PonerPunteroPrincipal(platform::puntero::kReloj);
    std::vector<std::string> saltados;
    try {
        BorrarFicherosTrabajo(dirDestino, nombreDestino);
        for (const std::string& origen : ficheros) {
            const std::string destino = platform::UnirRuta(
                dirDestino, NombreDestino(platform::NombreDe(origen), nombreDestino));
            try {
                CopiarConservandoFecha(origen, destino);
            } catch (const ErrorBasic& e) {
                const bool rechazado = e.Numero() == platform::errores::kPermisoDenegado ||
                                       e.Numero() == platform::errores::kAccesoRutaFichero;
                if (!saltarRechazados || !rechazado) throw;
                saltados.push_back(origen);
                continue;
            }
            PonerLineaEstado("Copiando " + origen + " en " + destino + cola);
        }
        PonerPunteroPrincipal(platform::puntero::kDefecto);
        MostrarMensaje(2);
    } catch (...) {
        PonerPunteroPrincipal(platform::puntero::kDefecto);
        throw;
    }
    return saltados;
}

void InformarSaltados(const std::vector<std::string>& saltados) {
    if (saltados.empty()) return;
    std::string texto = "No se han podido copiar estos ficheros:";
    for (const std::string& f : saltados) texto += "\n" + f;
    Avisar(texto);
}

// Refusals shared by the copies: onto itself, onto the open job.
bool CopiaPermitida(const TrabajoElegido& origen, const std::string& dirDestino,
                    const std::string& nombreDestino) {
    if (MismoDirectorio(origen.dir, dirDestino) && platform::IgualSinMayusculas(origen.nombre, nombreDestino)) {
        Avisar("No se puede copiar la estructura " + origen.nombre + " sobre sí misma");
        return false;
    }
    if (EsTrabajoAbierto(dirDestino, nombreDestino)) {
        Avisar("La estructura " + nombreDestino + " está abierta y no se puede sobreescribir");
        return false;
    }
    return true;
}

// A job of that name already in the target: asked before it is replaced.
bool SobreescrituraAceptada(const std::string& dirDestino, const std::string& nombreDestino) {
    if (platform::FicherosDeTrabajo(dirDestino, nombreDestino).empty()) return true;
    return Preguntar("La Estructura YA EXISTE. ¿DESEA SOBREESCRIBIRLA?");
}

}  // namespace

void DriveDatos_Click() {
    platform::CuadroMensaje("El Directorio de Trabajos Actual es el: " + M().DirDatos, estilo::kAceptar);
}

void VerTrabajos_Click() {
    try {
        (void)ElegirTrabajo("Ver Trabajos", M().DirDatos);
    } catch (const ErrorBasic&) {
        // Looking changes nothing, whatever was chosen.
    }
}

void BorrarTrabajo_Click() {
    try {
        for (;;) {
            const std::optional<TrabajoElegido> t = ElegirTrabajo("Seleccione Trabajo", M().DirDatos);
            if (!t) return;
            if (EsTrabajoAbierto(t->dir, t->nombre)) {
                Avisar("La estructura " + t->nombre + " está abierta y no se puede borrar");
                return;
            }
            if (!Preguntar("DESEA BORRAR LA ESTRUCTURA " + t->nombre + "del Directorio " + t->dir)) return;
            const std::vector<std::string> ficheros = platform::FicherosDeTrabajo(t->dir, t->nombre);
            if (ficheros.empty())
                platform::Lanzar(platform::errores::kFicheroNoEncontrado, t->dir + "GE" + t->nombre);
            for (const std::string& f : ficheros) platform::BorrarFichero(f);
        }
    } catch (const ErrorBasic& e) {
        InformarError(e);
    }
}

void CopiarTrabajoDisquete_Click() {
    try {
        const std::optional<TrabajoElegido> t = ElegirTrabajo("Seleccione Trabajo", M().DirDatos);
        if (!t) return;
        const std::string destino = ElegirDirectorioTraspaso(DirTraspasoActual());
        if (destino.empty()) return;
        utilidades().DirTraspaso = destino;
        if (!CopiaPermitida(*t, destino, t->nombre)) return;
        if (!Preguntar("DESEA COPIAR LA ESTRUCTURA " + t->nombre + "del Directorio " + t->dir + "\r" +
                       "Al Directorio " + destino))
            return;
        if (!SobreescrituraAceptada(destino, t->nombre)) return;
        CopiarTrabajo(t->dir, t->nombre, destino, t->nombre, "", false);
    } catch (const ErrorBasic& e) {
        InformarError(e);
    }
}

void CopiarTrabajoOtroNombre_Click() {
    try {
        const std::optional<TrabajoElegido> t = ElegirTrabajo("Seleccione Trabajo", M().DirDatos);
        if (!t) return;
        // The save-as dialog asks itself before a job of that name is replaced.
        const std::string elegido =
            ganchosTrabajo().MostrarDialogoGrabarComo ? ganchosTrabajo().MostrarDialogoGrabarComo() : "";
        if (elegido.empty()) return;
        const size_t barra = elegido.find_last_of('/');
        if (barra == std::string::npos) return;
        const std::string dirNuevo = elegido.substr(0, barra + 1);
        const std::string nombreNuevo = platform::Mayusculas(elegido.substr(barra + 1));
        if (!NombreTrabajoValido(nombreNuevo)) return;
        if (!CopiaPermitida(*t, dirNuevo, nombreNuevo)) return;
        if (!Preguntar("DESEA COPIAR LA ESTRUCTURA " + t->nombre + "del Directorio " + t->dir + "\r" +
                       "con el nombre " + nombreNuevo + " en el Directorio " + dirNuevo + "?"))
            return;
        InformarSaltados(CopiarTrabajo(t->dir, t->nombre, dirNuevo, nombreNuevo, " ...", true));
    } catch (const ErrorBasic& e) {
        InformarError(e);
    }
}

void LeerTrabajoDisquete_Click() {
    try {
        const std::optional<TrabajoElegido> t = ElegirTrabajo("Seleccione Trabajo", DirTraspasoActual());
        if (!t) return;
        utilidades().DirTraspaso = t->dir;
        const std::string destino = M().DirDatos;
        if (destino.empty() || !platform::ExisteDirectorio(destino))
            platform::Lanzar(platform::errores::kRutaNoEncontrada, destino);
        if (!CopiaPermitida(*t, destino, t->nombre)) return;
        if (!Preguntar("DESEA COPIAR LA ESTRUCTURA " + t->nombre + " del Directorio " + t->dir + "\r" +
                       "al Directorio " + destino))
            return;
        if (!SobreescrituraAceptada(destino, t->nombre)) return;
        CopiarTrabajo(t->dir, t->nombre, destino, t->nombre, "", false);
    } catch (const ErrorBasic& e) {
        InformarError(e);
    }
}

}  // namespace shell
