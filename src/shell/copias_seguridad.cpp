/*
 * Runs the automatic backup and the undo snapshots of the open job through one dispatcher,
 * GestionarCopiaSeguridad, which the menu handlers and the job commands call with a mode number.
 * The state they share is in EstadoPrograma: 198 is the backup interval in minutes, 197 the minute
 * it counts from, and 199 is 0 with undo off, 1 with undo on but no snapshot, and higher once one
 * is begun. The file steps turn an ErrorBasic into a FalloCopia, so that the dispatcher reports
 * number and step in one place.
 */
#include "shell/copias_seguridad.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "model/copias_seguridad.h"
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
#include "shell/ventana_principal.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"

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

// The families live in the writable program directory.
std::string DirFamilias() {
    std::string dir = M().DirPrograma.empty() ? DirProgramaUsuario() : M().DirPrograma;
    dir = platform::AsegurarBarraFinal(dir);
    std::error_code ec;
    // The error code is not examined: a directory that cannot be created does not throw here, and
    // the failure is left to the file step that needs it.
    if (!platform::ExisteDirectorio(dir)) fs::create_directories(dir, ec);
    return dir;
}

// Does nothing without a named job, without nodes, or with an interval of 0 or less.
void CopiaAutomatica() {
    Estado& e = estado();
    const model::Modelo& m = M();
    if (m.NombreEstructura.empty() || m.NumNudos <= 0 || e.EstadoPrograma(198) <= 0) return;
    const int ahora = platform::MinutoDelDia();
    if (!model::CopiaAutomaticaPendiente(e.EstadoPrograma(198), e.EstadoPrograma(197), ahora)) return;
    int paso = 3;
    try {
        PonerLineaEstado("Realizando Copia de Seguridad...");
        platform::CerrarTodosLosFicheros();
        model::CopiarTrabajoAFamilia(DirFamilias(), kFamiliaCopiaSeguridad, paso);
    } catch (const ErrorBasic& err) {
        throw FalloCopia{err.Numero(), paso};
    }
    // The clock moves only after a copy that went through, so a failed backup is still due at the
    // next call.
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
        // Set after the save, so a failed save leaves the cell alone. Adding 20 keeps the mark
        // clear of 0 and 1: with 13 in cell 1 it becomes 33, which Deshacer accepts as 2 or more.
        e.EstadoPrograma(199) = static_cast<int16_t>(e.EstadoPrograma(1) + 20);
        platform::CerrarTodosLosFicheros();
        model::CopiarTrabajoAFamilia(DirFamilias(), kFamiliaInstantanea, paso);
    } catch (const ErrorBasic& err) {
        throw FalloCopia{err.Numero(), paso};
    }
}

void Deshacer() {
    Estado& e = estado();
    const std::string dirFamilia = DirFamilias();
    // Both tests are needed: the cell is raised before the copy runs, so it does not prove that
    // the files exist.
    if (e.EstadoPrograma(199) < 2 || !model::HayInstantanea(dirFamilia)) {
        platform::CuadroMensaje("No se ha ejecutado todavia copia de Respaldo");
        return;
    }
    int paso = 2;
    try {
        CerrarEditoresCargas();
        platform::CerrarTodosLosFicheros();
        model::RestaurarInstantanea(dirFamilia, paso);
    } catch (const ErrorBasic& err) {
        throw FalloCopia{err.Numero(), paso};
    }
    // A failed restore has already left through FalloCopia, so the model in memory is replaced
    // only after a complete one.
    model::LeerEstructura();
    e.EstadoPrograma(1) = 13;   // the model was replaced: every view starts afresh
    RedibujarTodo();
}

// Leaves cell 199 as it is; RestablecerTrasLeer lowers it to 1 itself before it asks for mode 5.
void Descartar() {
    try {
        model::DescartarInstantanea(DirFamilias());
    } catch (const ErrorBasic& err) {
        throw FalloCopia{err.Numero(), 1};
    }
}

void GrabarAjustes() {
    const Estado& e = estado();
    const std::string ruta = RutaProgramaEscritura("SG.DAT");
    // Written beside SG.DAT and renamed over it at the end, so a write that fails midway leaves
    // the previous settings whole.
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
    MarcarCopiaSeguridadMenu(e.EstadoPrograma(198));
    MarcarAnulacionMenu(e.EstadoPrograma(199) > 0);
}

}  // namespace

void GestionarCopiaSeguridad(int modo) {
    try {
        switch (modo) {
        case 0: MostrarAjustes(); break;
        case 1:
            // The outer handler takes only FalloCopia, so this failure is reported here, and the
            // menu still shows the values in the cells.
            try {
                GrabarAjustes();
            } catch (const ErrorBasic& err) {
                const int paso = 1;
                platform::InformarError(platform::InformeError("Err SEGUR:{numero}{paso}", 0, {}, &paso), err);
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
        platform::InformarError(platform::InformeError("Err SEGUR:{numero}{paso}", 0, {}, &f.paso), f.numero);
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
    // Zero or a negative number is stored as typed and stops the backups, since CopiaAutomatica
    // returns at 0 or less.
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
        MarcarAnulacionMenu(true);
    } else {
        // The snapshot files stay on disk; they are discarded when undo is turned on again.
        e.EstadoPrograma(199) = 0;
        MarcarAnulacionMenu(false);
    }
    GestionarCopiaSeguridad(1);
}

// Undo must be on and a job open before the command cells change; Deshacer then checks for the
// snapshot itself.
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
