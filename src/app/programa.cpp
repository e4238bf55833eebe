#include "app/programa.h"

#include <string>

#include "model/modelo.h"
#include "model/topologia.h"
#include "platform/forma.h"
#include "shell/arranque.h"
#include "shell/cat_materiales.h"
#include "shell/cat_secciones.h"
#include "shell/catalogos.h"
#include "shell/anular_cargas.h"
#include "shell/comandos_trabajo.h"
#include "shell/copias_seguridad.h"
#include "shell/dialogo_grabar_como.h"
#include "shell/dialogo_nueva.h"
#include "shell/directorio_programa.h"
#include "shell/editor_barras.h"
#include "shell/edivipi.h"
#include "shell/estado.h"
#include "shell/estructura_nueva.h"
#include "shell/ganchos.h"
#include "shell/ultimos_trabajos.h"
#include "shell/utilidades_trabajo.h"
#include "views/axonome.h"
#include "views/planta.h"

namespace app {

namespace {

// The job commands, the recent jobs and the job utilities.
void ConectarTrabajos() {
    shell::GanchosShell& g = shell::ganchos();
    g.FicheroNuevo = shell::FicheroNuevo_Click;
    g.FicheroLeer = shell::FicheroLeer_Click;
    g.FicheroGrabar = shell::FicheroGrabar_Click;
    g.FicheroGrabarComo = shell::FicheroGrabarComo_Click;
    g.FicheroSalir = shell::FicheroSalir_Click;
    g.FicheroReciente = shell::FicheroReciente_Click;
    g.ExportarModeloLineal = shell::ExportarModeloLineal_Click;
    g.ExportarModelo3D = shell::ExportarModelo3D_Click;
    g.ImportarDxf = shell::Importar_Click;
    g.DriveDatos = shell::DriveDatos_Click;
    g.VerTrabajos = shell::VerTrabajos_Click;
    g.BorrarTrabajo = shell::BorrarTrabajo_Click;
    g.CopiarTrabajoDisquete = shell::CopiarTrabajoDisquete_Click;
    g.CopiarTrabajoOtroNombre = shell::CopiarTrabajoOtroNombre_Click;
    g.LeerTrabajoDisquete = shell::LeerTrabajoDisquete_Click;
    g.GestionarCopiaSeguridad = shell::GestionarCopiaSeguridad;
    g.CopiaSeguridad = shell::CopiaSeguridad_Click;
    g.ActivarAnulacion = shell::ActivarAnulacion_Click;
    g.AnularUltimoPaso = shell::AnularUltimoPaso;
    g.AnularCargas = shell::AnularCargas;
    g.NuevoCatalogoMateriales = shell::NuevoCatalogoMateriales;
    g.LeerCatalogoMateriales = shell::LeerCatalogoMateriales;
    g.NuevoArchivoSecciones = shell::NuevoArchivoSecciones;
    g.LeerArchivoSecciones = shell::LeerArchivoSecciones;
    g.CatalogoDefecto = shell::ElegirCatalogoDefecto;

    shell::GanchosTrabajo& t = shell::ganchosTrabajo();
    t.MostrarDialogoNueva = [] { shell::MostrarDialogoNueva(); };
    t.MostrarDialogoGrabarComo = shell::MostrarDialogoGrabarComo;
    t.InicializarEstructuraNueva = shell::InicializarEstructuraNueva;

    shell::ganchosArranque().GestionarUltimosTrabajos = shell::GestionarUltimosTrabajos;
    model::ganchos().PonerTrabajoEnRecientes = [] { shell::GestionarUltimosTrabajos(2); };
}

// The catalogue editors and the bar editors.
void ConectarEditores() {
    shell::InstalarCatalogoSecciones();
    shell::InstalarCatalogoMateriales();
    shell::InstalarEditorBarras();
    shell::InstalarEditoresFichaBarra();
    // A bar typed into the bar editor is highlighted in the plan and in every 3-D window.
    shell::ganchosEditorBarras().ResaltarBarra = views::ResaltarBarraAxonometricas;
}

}  // namespace

void ConectarPrograma() {
    // The run-control cells live in the shell's state; the model reports
    // through hooks so that it never depends on the shell.
    model::ganchosTopologia().FijarAbortarProceso = [](int16_t v) {
        shell::estado().AbortarProceso = v;
    };
    model::ganchos().AlLeerAlturaReticular = [](float altura) { shell::estado().YVE(100) = altura; };
    // The help file that stood in the Windows directory ships with the data.
    model::ganchos().DirectorioSistema = [] { return shell::DirProgramaInstalado(); };
    // An error that escapes an event handler counts as the last failed step.
    platform::FijarManejadorErrorEvento([](int numero) {
        shell::estado().UltimoError = static_cast<int16_t>(numero);
    });
    // The command reset unloads the editing windows by name.
    shell::ganchos().DescargarEditor = [](const std::string& nombre) {
        for (platform::Forma* f : platform::TodasLasFormas())
            if (f->Nombre() == nombre && f->Cargada()) f->Descargar();
    };
    views::InstalarVistas();
    ConectarTrabajos();
    ConectarEditores();
}

}  // namespace app
