#include "shell/comandos_trabajo.h"

#include "shell/dialogo_grabar_como.h"
#include "shell/dialogo_trabajo.h"

#include <optional>
#include <utility>
#include <vector>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/dialogos_comunes.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "platform/sistema.h"
#include "shell/arranque.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/copias_seguridad.h"
#include "shell/estructura_nueva.h"
#include "shell/ganchos.h"
#include "shell/registro_comandos.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"
#include "shell/ultimos_trabajos.h"
#include "shell/ventana_principal.h"

namespace shell {

namespace {

model::Modelo& M() { return model::modelo(); }

bool HayTrabajo() { return !M().NombreEstructura.empty(); }

// Runs a command body; a runtime error ends it with the command's message
// (and the step reached, when the command counts them, after the error).
template <class F>
void Atrapar(const std::string& cabecera, F&& cuerpo, const int* linea = nullptr) {
    const platform::InformeError informe(cabecera + "\rError {numero}: {texto}{paso}", platform::estilo::kExclamacion,
                                         model::kTituloMensajes, linea);
    platform::Atrapar(informe, std::forward<F>(cuerpo));
}

// The data directory remembered in CANI ("" when its line is empty).
std::string DirectorioDeCani() {
    platform::FicheroTexto cani(RutaPrograma("CANI"), platform::ModoTexto::Lectura);
    const std::string linea = cani.FinFichero() ? std::string() : cani.LeerTexto();
    cani.Cerrar();
    return ResolverDirectorioDatos(linea);
}

// The job just read: its views and the resets that follow a read.
void AbrirLeido() {
    model::LeerEstructura();
    InicializarVistas();
    RestablecerTrasLeer();
}

}  // namespace

GanchosTrabajo& ganchosTrabajo() {
    static GanchosTrabajo g;
    return g;
}

bool GrabarComprobando() {
    // The save reports its own failure; only a save that went through puts
    // the job in the recent list, so that call tells the two apart.
    bool grabada = false;
    std::function<void()>& gancho = model::ganchos().PonerTrabajoEnRecientes;
    const std::function<void()> anterior = gancho;
    gancho = [&grabada, &anterior] {
        grabada = true;
        if (anterior) anterior();
    };
    try {
        model::GrabarEstructura();
    } catch (...) {
        gancho = anterior;
        throw;
    }
    gancho = anterior;
    return grabada;
}

int PreguntarGuardar(PreguntaGuardar variante) {
    model::Modelo& m = M();
    if (m.EstructuraModificada == 0) return platform::respuesta::kNo;
    const char* texto = variante == PreguntaGuardar::AntesDeCrear
                            ? "La estructura ha sido modificada. ¿ Guardar cambios antes de crear una nueva ?"
                            : "La estructura ha sido modificada. ¿ Guardar cambios antes de abrir otra ?";
    const int r = platform::CuadroMensaje(texto, platform::estilo::kSiNoCancelar + platform::estilo::kPregunta,
                                          model::kTituloMensajes);
    if (r == platform::respuesta::kCancelar) return r;
    if (r != platform::respuesta::kSi) return platform::respuesta::kNo;
    if (m.DirDatos.empty() || m.NombreEstructura.empty()) return platform::respuesta::kNo;
    // A failed save keeps the modified job open: the command must not replace it.
    return GrabarComprobando() ? platform::respuesta::kSi : platform::respuesta::kCancelar;
}

void RestablecerTrasLeer() {
    Estado& e = estado();
    const model::Modelo& m = M();
    if (m.NumPlantas == 0 && m.TipoEstructura == 1) e.EstadoPrograma(105) = 2;
    e.EstadoPrograma(197) = static_cast<int16_t>(platform::MinutoDelDia());
    if (e.EstadoPrograma(199) > 0) e.EstadoPrograma(199) = 1;
    // Snapshots of the previous job must never be restored onto this one,
    // whether undo is on or not.
    GestionarCopiaSeguridad(5);
}

void FicheroNuevo_Click() {
    CerrarEditores();
    AnularModoVista();
    if (PreguntarGuardar(PreguntaGuardar::AntesDeCrear) != platform::respuesta::kCancelar) {
        estado().ElementoElegido.clear();
        Llamar(ganchosTrabajo().MostrarDialogoNueva);
        if (estado().ElementoElegido == "Vale") {
            model::Modelo& m = M();
            // Nothing of the job open before may reach the new one: the
            // wizards fill the tables only as far as they build, the counts
            // and general data would go into its first GE, and an undo would
            // restore the old job's files under the new name.
            BorrarEstructura();
            BorrarDatosGenerales();
            for (int16_t* c : {&m.NumNudos, &m.NumBarras, &m.NumHipotesis, &m.NumVanosZ, &m.NumVanosX,
                               &m.NumPlantas, &m.SubtipoEstructura, &m.NumBarrasCopia, &m.NumBarrasCopia2,
                               &m.NumNudosCopia})
                *c = 0;
            Estado& e = estado();
            if (e.EstadoPrograma(199) > 0) e.EstadoPrograma(199) = 1;
            GestionarCopiaSeguridad(5);
            switch (m.TipoEstructura) {
                case 1: EjecutarOrden("AbrirAsistenteEdificio"); break;
                case 2:
                    // The generic space frame is a free type 1 frame, open at once.
                    m.TipoEstructura = 1;
                    Atrapar("Error creando la estructura nueva.", [] {
                        Llamar(ganchosTrabajo().InicializarEstructuraNueva);
                        InicializarVistas();
                        Estado& e = estado();
                        e.EstadoPrograma(105) = 2;
                        e.EstadoPrograma(197) = static_cast<int16_t>(platform::MinutoDelDia());
                    });
                    break;
                case 5:
                    EjecutarOrden("AbrirAsistenteReticular");
                    e.FijarComando(0, 0);
                    break;
                default: break;
            }
        }
    }
    PonerPunteroPrincipal(platform::puntero::kFlecha);
}

void FicheroLeer_Click() {
    CerrarEditores();
    AnularModoVista();
    if (PreguntarGuardar(PreguntaGuardar::AntesDeAbrir) == platform::respuesta::kCancelar) return;
    Atrapar("Error seleccionando fichero para leer.", [] {
        model::Modelo& m = M();
        MostrarMensaje(64);
        if (m.DirDatos.empty()) m.DirDatos = DirectorioDeCani();
        if (m.DirDatos.empty()) m.DirDatos = m.DirPrograma;
        platform::OpcionesDialogoFichero op;
        op.titulo = "Abrir estructura";
        op.filtro = "Estructuras (GE*.)|" + estado().FiltroEstructuras;
        op.directorioInicial = model::QuitarUltimoCaracter(m.DirDatos);
        const std::optional<std::string> elegido = platform::DialogoAbrirFichero(op);
        if (!elegido) return;
        if (!AdmitirDirectorio(platform::DirectorioDe(*elegido), model::kTituloMensajes)) return;
        const std::string nombre = platform::NombreDe(*elegido);
        // Job names are upper case; the files are found whatever their case.
        m.NombreEstructura = nombre.size() > 2 ? platform::Mayusculas(nombre.substr(2)) : std::string();
        m.DirDatos = platform::DirectorioDe(*elegido);
        AbrirLeido();
    });
}

void FicheroReciente_Click(int entrada) {
    if (PreguntarGuardar(PreguntaGuardar::AntesDeAbrir) == platform::respuesta::kCancelar) return;
    Atrapar("Error seleccionando fichero para leer.", [entrada] {
        MostrarMensaje(64);
        Estado& e = estado();
        const int16_t antes = e.EstadoPrograma(2);
        e.EstadoPrograma(2) = static_cast<int16_t>(entrada);
        try {
            GestionarUltimosTrabajos(3);
        } catch (...) {
            e.EstadoPrograma(2) = antes;
            throw;
        }
        e.EstadoPrograma(2) = antes;
        AbrirLeido();
    });
}

void FicheroGrabar_Click() {
    if (!HayTrabajo()) {
        platform::Pitido();
        return;
    }
    MostrarMensaje(63);
    model::GrabarEstructura();
}

void BotonLeer_Click(bool abajo) {
    CerrarEditores();
    AnularModoVista();
    if (!abajo) return;
    FicheroLeer_Click();
    LevantarBotonLeer();
}

void BotonGrabar_Click(bool abajo) {
    CerrarEditores();
    AnularModoVista();
    if (!HayTrabajo()) platform::Pitido();
    else if (abajo) model::GrabarEstructura();
    LevantarBotonGrabar();
}

void FicheroGrabarComo_Click() {
    if (!HayTrabajo()) {
        platform::Pitido();
        return;
    }
    int linea = 0;
    Atrapar(
        "Error seleccionando fichero para grabar.",
        [&linea] {
            model::Modelo& m = M();
            linea = 1;
            // A copy of a job whose save failed would not be what the user sees.
            if (!GrabarComprobando()) return;
            const std::string nombre = m.NombreEstructura;
            const std::string dir = m.DirDatos;
            linea = 2;
            MostrarMensaje(149);
            linea = 3;
            const std::string destino = Llamar(ganchosTrabajo().MostrarDialogoGrabarComo);
            if (destino.empty()) return;
            const size_t barra = destino.rfind('/');
            if (barra == std::string::npos) return;
            const std::string dirNuevo = destino.substr(0, barra + 1);
            const std::string nombreNuevo = destino.substr(barra + 1);
            linea = 4;
            platform::CerrarTodosLosFicheros();
            const int puntero = PunteroPrincipal();
            PonerPunteroPrincipal(platform::puntero::kReloj);
            linea = 5;
            // The overwrite was confirmed in the dialog: the old target's files
            // go first, so that the copy never mixes two jobs.
            if (platform::ExisteDirectorio(dirNuevo) && !EsTrabajoAbierto(dirNuevo, nombreNuevo) &&
                !platform::FicherosDeTrabajo(dirNuevo, nombreNuevo).empty())
                VaciarTrabajoDestino(dirNuevo, nombreNuevo);
            const std::vector<std::string> origenes = platform::FicherosDeTrabajo(dir, nombre);
            linea = 6;
            for (const std::string& origen : origenes) {
                const std::string f = platform::NombreDe(origen);
                const size_t punto = f.rfind('.');
                const std::string extension = punto == std::string::npos ? std::string() : f.substr(punto);
                const std::string objetivo = dirNuevo + f.substr(0, 2) + nombreNuevo + extension;
                PonerLineaEstado("Copiando " + origen + " en " + objetivo + " ...");
                // The same job under its own name: every file already is its copy.
                if (platform::ExisteFichero(objetivo) && platform::MismoFichero(origen, objetivo)) continue;
                platform::CopiarFichero(origen, objetivo);
            }
            linea = 7;
            PonerPunteroPrincipal(puntero);
            MostrarMensaje(2);
        },
        &linea);
    if (PunteroPrincipal() == platform::puntero::kReloj) PonerPunteroPrincipal(platform::puntero::kDefecto);
}

void ExportarModeloLineal_Click() {
    CerrarEditores();
    AnularModoVista();
    if (!HayTrabajo()) {
        platform::Pitido();
        return;
    }
    vistas().ModoSolido = 0;
    EjecutarOrden("ExportarDxf3D");
}

void ExportarModelo3D_Click() {
    CerrarEditores();
    AnularModoVista();
    if (!HayTrabajo()) {
        platform::Pitido();
        return;
    }
    vistas().ModoSolido = 2;
    estado().AbortarProceso = 0;
    EjecutarOrden("ExportarDxf3D");
}

void Importar_Click() {
    if (PreguntarGuardar(PreguntaGuardar::AntesDeCrear) == platform::respuesta::kCancelar) return;
    Atrapar("Error seleccionando fichero para importar.", [] {
        platform::OpcionesDialogoFichero op;
        op.titulo = "Importar Fichero DXF";
        op.filtro = "Ficheros DXF (*.dxf)|*.dxf";
        op.directorioInicial = M().DirDatos;
        const std::optional<std::string> elegido = platform::DialogoAbrirFichero(op);
        if (!elegido) return;
        const std::string ruta = elegido->size() >= 4 ? elegido->substr(0, elegido->size() - 4) : *elegido;
        Llamar(ganchosVistas().PonerPunteroPlanta, platform::puntero::kReloj);
        try {
            EjecutarOrden<void(const std::string&)>("ImportarEstructuraDxf", ruta);
        } catch (...) {
            Llamar(ganchosVistas().PonerPunteroPlanta, platform::puntero::kDefecto);
            throw;
        }
        Llamar(ganchosVistas().PonerPunteroPlanta, platform::puntero::kDefecto);
        // An imported structure is another job: the old snapshots go.
        GestionarCopiaSeguridad(5);
    });
}

void FicheroSalir_Click() {
    {
        platform::FicheroTexto cani(RutaProgramaEscritura("CANI"), platform::ModoTexto::Escritura);
        cani.ImprimirLinea(M().DirDatos);
        cani.Cerrar();
    }
    MostrarMensaje(65);
    // The main window asks to save a modified job; Cancel keeps it open.
    CerrarVentanaPrincipal();
}

}  // namespace shell
