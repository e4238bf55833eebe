// The whole-job file utilities of "&Utilidades": show the data directory,
// look at the jobs of a directory, delete a job, copy a job under another
// name, and carry a job to and from a transfer directory (the place of the
// diskette, which this platform does not have: the user picks a directory).
// They work on the job files on disk, never on the structure in memory, and
// they neither reset the editors nor ask to save.
#pragma once

#include <string>

#include "model/fechas_fichero.h"
#include "platform/forma.h"
#include "shell/dialogo_trabajo.h"
#include "shell/selector_ficheros.h"

namespace shell {

// What the utilities keep between commands: the transfer directory last
// used, with its trailing "/" ("" until then: the user's home).
struct EstadoUtilidades {
    std::string DirTraspaso;
};
// Tests reset it with utilidades() = EstadoUtilidades{}.
EstadoUtilidades& utilidades();

// Copies that keep the source's time (model/fechas_fichero.h).
using model::CopiarConservandoFecha;
using model::MismaFechaYLongitud;

// The directory picker of the transfers ("Directorio de traspaso"): drive
// list, directory list, the box with the choice and "Crear Subd.".
class DirectorioTraspaso : public platform::Forma {
public:
    DirectorioTraspaso();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::CajaTexto Directorio{*this, "Directorio"};
    platform::ListaDirectorios Dir1{*this, "Dir1"};
    ListaUnidadesMontadas Drive1{*this, "Drive1"};
    platform::CajaTexto Text1{*this, "Text1"};
    platform::Boton Command1{*this, "Command1"};
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::Boton cancelar{*this, "cancelar"};

    // Set before the show: where the lists start. After it: the chosen
    // directory with its "/", "" when cancelled.
    std::string DirInicial;
    std::string DirElegido;

private:
    void Form_Load();
    void Aceptar_Click();
    void cancelar_Click();

    EleccionDirectorio eleccion_{Directorio, Dir1, Drive1, Text1};
};

DirectorioTraspaso& directorioTraspaso();

// Shows the picker modally from this directory; the chosen directory with
// its "/", or "" when cancelled.
std::string ElegirDirectorioTraspaso(const std::string& inicial);

// The menu commands.
void DriveDatos_Click();               // "Drive datos"
void VerTrabajos_Click();              // VERTRA
void BorrarTrabajo_Click();            // COPBORBOR
void CopiarTrabajoDisquete_Click();    // COPBORCOPA: to a transfer directory
void CopiarTrabajoOtroNombre_Click();  // COPBOROTRO
void LeerTrabajoDisquete_Click();      // COPBORLEE: from a transfer directory

}  // namespace shell
