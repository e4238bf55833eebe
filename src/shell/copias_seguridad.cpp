#include "shell/copias_seguridad.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "platform/sistema.h"
#include "shell/comandos_trabajo.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"
#include "shell/utilidades_trabajo.h"

namespace shell {

namespace {

namespace fs = std::filesystem;
using platform::ErrorBasic;

model::Modelo& M() { return model::modelo(); }

// A failure of a step, reported by the mode that ran it.
struct FalloCopia {
    int numero;
    int paso;
};

std::string Extension(std::string_view nombre) {
    const size_t p = nombre.find_last_of('.');
    return p == std::string_view::npos ? std::string() : std::string(nombre.substr(p));
}

// A job's data files have no extension or a per-hypothesis number as one;
// the rest (listings, measurements, drawings) are outputs.
bool EsFicheroDeDatos(std::string_view nombre) {
    const std::string ext = Extension(nombre);
    if (ext.empty()) return true;
    if (ext.size() == 1) return false;
    for (size_t i = 1; i < ext.size(); ++i)
        if (ext[i] < '0' || ext[i] > '9') return false;
    return true;
}

// The families live in the writable program directory.
std::string DirFamilias() {
    std::string dir = M().DirPrograma.empty() ? DirProgramaUsuario() : M().DirPrograma;
    dir = platform::AsegurarBarraFinal(dir);
    std::error_code ec;
    if (!platform::ExisteDirectorio(dir)) fs::create_directories(dir, ec);
    return dir;
}

// The copy rule. A stamp younger than two seconds cannot yet tell two
// versions of a file apart (file systems keep coarse times), so such a file
// always counts as changed.
bool CopiaAlDia(const std::string& origen, const std::string& copia) {
    if (!MismaFechaYLongitud(origen, copia)) return false;
    std::error_code ec;
    const auto fecha = fs::last_write_time(origen, ec);
    if (ec) return false;
    return fs::file_time_type::clock::now() - fecha >= std::chrono::seconds(2);
}

void CopiarSiCambio(const std::string& origen, const std::string& copia) {
    if (!CopiaAlDia(origen, copia)) CopiarConservandoFecha(origen, copia);
}

// The job's files into a family: first the family's files that no longer
// have a counterpart in the job go, so that the family is this job alone.
void CopiarAFamilia(const std::string& familia, int& paso) {
    const model::Modelo& m = M();
    const std::string dirFamilia = DirFamilias();
    // The job is listed first: a data directory that cannot be read must not
    // cost the family its copies.
    paso = 1;
    const std::vector<std::string> ficheros = platform::FicherosDeTrabajo(m.DirDatos, m.NombreEstructura);
    if (ficheros.empty()) platform::Lanzar(platform::errores::kFicheroNoEncontrado, m.DirDatos);
    std::vector<std::string> nombresCopia;
    for (const std::string& f : ficheros) nombresCopia.push_back(NombreEnFamilia(platform::NombreDe(f), familia));
    paso = 2;
    for (const std::string& copia : platform::FicherosDeTrabajo(dirFamilia, familia)) {
        const std::string nombre = platform::NombreDe(copia);
        bool tiene = false;
        for (const std::string& n : nombresCopia) tiene = tiene || platform::IgualSinMayusculas(n, nombre);
        if (!tiene) platform::BorrarFichero(copia);
    }
    paso = 3;
    for (size_t i = 0; i < ficheros.size(); ++i)
        CopiarSiCambio(ficheros[i], platform::RutaExistenteO(platform::UnirRuta(dirFamilia, nombresCopia[i])));
}

void CopiaAutomatica() {
    Estado& e = estado();
    const model::Modelo& m = M();
    if (m.NombreEstructura.empty() || m.NumNudos <= 0 || e.EstadoPrograma(198) <= 0) return;
    const int ahora = platform::MinutoDelDia();
    if (!(e.EstadoPrograma(198) < MinutosTranscurridos(e.EstadoPrograma(197), ahora))) return;
    int paso = 3;
    try {
        PonerLineaEstado("Realizando Copia de Seguridad...");
        platform::CerrarTodosLosFicheros();
        CopiarAFamilia(kFamiliaCopiaSeguridad, paso);
    } catch (const ErrorBasic& err) {
        throw FalloCopia{err.Numero(), paso};
    }
    e.EstadoPrograma(197) = static_cast<int16_t>(ahora);
}

void Instantanea() {
    Estado& e = estado();
    const model::Modelo& m = M();
    if (m.NombreEstructura.empty() || m.NumNudos <= 0) return;
    int paso = 2;
    try {
        // A snapshot holds the job as it stands: it is saved first. A save
        // that failed has said why, and there is nothing sound to copy.
        if (!GrabarComprobando()) return;
        e.EstadoPrograma(199) = static_cast<int16_t>(e.EstadoPrograma(1) + 20);
        platform::CerrarTodosLosFicheros();
        CopiarAFamilia(kFamiliaInstantanea, paso);
    } catch (const ErrorBasic& err) {
        throw FalloCopia{err.Numero(), paso};
    }
}

void Deshacer() {
    Estado& e = estado();
    model::Modelo& m = M();
    const std::string dirFamilia = DirFamilias();
    const std::vector<std::string> copias = platform::FicherosDeTrabajo(dirFamilia, kFamiliaInstantanea);
    bool conGeneral = false;
    for (const std::string& c : copias)
        conGeneral = conGeneral || platform::IgualSinMayusculas(platform::NombreDe(c), std::string("GE") + kFamiliaInstantanea);
    if (e.EstadoPrograma(199) < 2 || !conGeneral) {
        platform::CuadroMensaje("No se ha ejecutado todavia copia de Respaldo");
        return;
    }
    int paso = 2;
    try {
        CerrarEditoresCargas();
        platform::CerrarTodosLosFicheros();
        paso = 3;
        // Data files the command created (a new hypothesis' loads) go;
        // outputs stay as they are.
        for (const std::string& f : platform::FicherosDeTrabajo(m.DirDatos, m.NombreEstructura)) {
            const std::string nombre = platform::NombreDe(f);
            if (!EsFicheroDeDatos(nombre)) continue;
            const std::string copia =
                platform::UnirRuta(dirFamilia, NombreEnFamilia(nombre, kFamiliaInstantanea));
            if (platform::BuscarSinMayusculas(copia).empty()) platform::BorrarFichero(f);
        }
        for (const std::string& c : copias) {
            const std::string nombre = platform::NombreDe(c);
            const std::string destino = platform::RutaExistenteO(platform::UnirRuta(
                m.DirDatos, platform::Izquierda(nombre, 2) + m.NombreEstructura + Extension(nombre)));
            CopiarSiCambio(c, destino);
        }
    } catch (const ErrorBasic& err) {
        throw FalloCopia{err.Numero(), paso};
    }
    model::LeerEstructura();
    e.EstadoPrograma(1) = 13;   // the model was replaced: every view starts afresh
    RedibujarTodo();
}

void Descartar() {
    const std::string dirFamilia = DirFamilias();
    try {
        for (const std::string& c : platform::FicherosDeTrabajo(dirFamilia, kFamiliaInstantanea))
            platform::BorrarFichero(c);
    } catch (const ErrorBasic& err) {
        throw FalloCopia{err.Numero(), 1};
    }
}

void GrabarAjustes() {
    const Estado& e = estado();
    const std::string ruta = RutaProgramaEscritura("SG.DAT");
    const std::string temporal = platform::RutaTemporalJunto(ruta);
    {
        platform::FicheroTexto f(temporal, platform::ModoTexto::Escritura);
        f.ImprimirLinea(static_cast<int>(e.EstadoPrograma(198)));
        f.ImprimirLinea(static_cast<int>(e.EstadoPrograma(199)));
        f.Cerrar();
    }
    platform::RenombrarFichero(temporal, ruta);
}

void MostrarAjustes() {
    const Estado& e = estado();
    Kalo& k = kalo();
    k.utilsegucop.PonerMarcado(false);
    k.utilsegucop.PonerTitulo("Copia Seguridad");
    if (e.EstadoPrograma(198) > 0) {
        k.utilsegucop.PonerMarcado(true);
        k.utilsegucop.PonerTitulo("Copia Seguridad" + platform::Str(e.EstadoPrograma(198)) + "'");
    }
    k.utilsegundo.PonerMarcado(e.EstadoPrograma(199) > 0);
}

}  // namespace

std::string NombreEnFamilia(std::string_view nombreFichero, std::string_view familia) {
    return platform::Izquierda(nombreFichero, 2) + std::string(familia) + Extension(nombreFichero);
}

int MinutosTranscurridos(int ultimo, int ahora) { return (((ahora - ultimo) % 1440) + 1440) % 1440; }

void GestionarCopiaSeguridad(int modo) {
    try {
        switch (modo) {
        case 0: MostrarAjustes(); break;
        case 1:
            try {
                GrabarAjustes();
            } catch (const ErrorBasic& err) {
                platform::CerrarTodosLosFicheros();
                platform::CuadroMensaje("Err SEGUR:" + platform::Str(err.Numero()) + platform::Str(1));
            }
            MostrarAjustes();
            break;
        case 2: CopiaAutomatica(); break;
        case 3: Instantanea(); break;
        case 4: Deshacer(); break;
        case 5: Descartar(); break;
        default: break;
        }
    } catch (const FalloCopia& f) {
        platform::CerrarTodosLosFicheros();
        platform::CuadroMensaje("Err SEGUR:" + platform::Str(f.numero) + platform::Str(f.paso));
    }
}

void TomarInstantanea() {
    if (estado().EstadoPrograma(199) > 0) GestionarCopiaSeguridad(3);
}

void CopiaSeguridad_Click() {
    Estado& e = estado();
    const std::string respuesta = platform::CuadroEntrada(
        "Crear Copia de Seguridad en Fichero %%%%%%\n¿Cada Cuantos Minutos (si 0 sin copia)?", "KALO-WIN",
        platform::TextoNumero(e.EstadoPrograma(198)));
    if (respuesta.empty()) return;
    int16_t intervalo = 0;
    try {
        intervalo = platform::CInt(platform::Val(respuesta));
    } catch (const ErrorBasic&) {
        // Beyond what the cell holds.
        platform::Pitido();
        return;
    }
    e.EstadoPrograma(198) = intervalo;
    GestionarCopiaSeguridad(1);
}

void ActivarAnulacion_Click() {
    Estado& e = estado();
    if (e.EstadoPrograma(199) <= 0) {
        platform::CuadroMensaje("Undo Activado.\nEsta opcion ralentiza el uso del programa");
        // Whatever an earlier session left in the family is not this job's past.
        GestionarCopiaSeguridad(5);
        e.EstadoPrograma(199) = 1;
        kalo().utilsegundo.PonerMarcado(true);
    } else {
        e.EstadoPrograma(199) = 0;
        kalo().utilsegundo.PonerMarcado(false);
    }
    GestionarCopiaSeguridad(1);
}

void AnularUltimoPaso() {
    Estado& e = estado();
    if (e.EstadoPrograma(199) <= 0) {
        platform::CuadroMensaje("La Anulacion esta Desactivada...");
        return;
    }
    if (M().NombreEstructura.empty()) {
        platform::Pitido();
        return;
    }
    e.FijarComando(13, 1);
    GestionarCopiaSeguridad(4);
}

}  // namespace shell
