// The job commands of the main window: the "&Fichero" entries (new, open,
// save, save as, export, import, the recent jobs, leave) and the save
// question that comes before a job is replaced. The file CANI keeps the
// last data directory for the next run.
#pragma once

#include <functional>
#include <string>

namespace shell {

// The two texts of the save question.
enum class PreguntaGuardar {
    AntesDeCrear,   // "&Nuevo", "Importar"
    AntesDeAbrir,   // "&Leer", the recent jobs
};

// Asks to save a modified job (Yes, No, Cancel; nothing is asked when the
// job is unmodified). Yes saves it when it has a name and a directory.
// Returns respuesta::kCancelar when the command must end: Cancel, or a save
// that failed (the modified job stays open); else respuesta::kSi when it was
// saved, respuesta::kNo otherwise.
int PreguntarGuardar(PreguntaGuardar variante);

// Saves the open job; false when the save failed (it has said why).
bool GrabarComprobando();

// What a job that was just read or created needs: the plan shows all floors
// for a free frame, the backup clock restarts, the undo snapshots of the
// previous job are discarded.
void RestablecerTrasLeer();

// The handlers.
void FicheroNuevo_Click();
void FicheroLeer_Click();
void FicheroGrabar_Click();
void FicheroGrabarComo_Click();
void FicheroSalir_Click();
void FicheroReciente_Click(int entrada);     // FICHELISTA(1..4)
void ExportarModeloLineal_Click();
void ExportarModelo3D_Click();
void Importar_Click();
// The toolbar's open and save buttons: abajo tells whether the click put
// the button down; only then does it run. The button stands up again.
void BotonLeer_Click(bool abajo);
void BotonGrabar_Click(bool abajo);

// The job commands' modal dialogs, which tests replace; the shell's
// installer fills them. An empty one counts as cancelled. The wizards of a
// new building or waffle slab ("AbrirAsistenteEdificio",
// "AbrirAsistenteReticular", left open after the command returns), the DXF
// export of the model ("ExportarDxf3D": vistas().ModoSolido 0 lines, 2
// solids) and the DXF import ("ImportarEstructuraDxf", given the path
// without ".dxf") are commands their subsystems register.
struct GanchosTrabajo {
    // NombreNuevo, modal: on "Vale" sets ElementoElegido to "Vale" and the
    // job's name, directory, title and type.
    std::function<void()> MostrarDialogoNueva;
    // PRECINUevo, modal: the new directory and name of "Grabar como"
    // (directory with its "/", then the name); "" when cancelled.
    std::function<std::string()> MostrarDialogoGrabarComo;
    // The empty structure of a new job.
    std::function<void()> InicializarEstructuraNueva;
};
GanchosTrabajo& ganchosTrabajo();

}  // namespace shell
