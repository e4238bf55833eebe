// The save-as dialog PRECINUevo ("Grabar Como..."): a new name and
// directory for the open job, used by "Grabar como..." and by the copy of a
// job under another name. It hands back DirBusqueda = directory + "/" +
// name (the empty text when cancelled) and changes nothing of the open job.
// It asks before a structure of that name would be overwritten, and refuses
// the open job itself as the target.
#pragma once

#include <string>

#include "platform/forma.h"
#include "shell/dialogo_trabajo.h"
#include "shell/selector_ficheros.h"

namespace shell {

class PRECINUevo : public platform::Forma {
public:
    PRECINUevo();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::CajaTexto Nombre{*this, "Nombre"};
    platform::Marco Frame1{*this, "Frame1"};
    platform::ListaDirectorios Dir1{Frame1, "Dir1"};
    ListaUnidadesMontadas Drive1{Frame1, "Drive1"};
    platform::CajaTexto Text1{Frame1, "Text1"};
    platform::Boton Command1{Frame1, "Command1"};
    platform::CajaTexto Directorio{Frame1, "Directorio"};   // not shown: holds the choice
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::Boton cancelar{*this, "cancelar"};

    // The user confirmed overwriting an existing structure in this showing.
    bool Sobreescribe() const { return sobreescribe_; }

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Nombre_Change();
    void Aceptar_Click();
    void cancelar_Click();

    EleccionDirectorio eleccion_{Directorio, Dir1, Drive1, Text1};
    bool sobreescribe_ = false;
};

PRECINUevo& precinuevo();

// Shows PRECINUevo modally and returns DirBusqueda ("" when cancelled).
std::string MostrarDialogoGrabarComo();

// Whether directory + name is the open job (the same directory on disk and
// the same name, case ignored).
bool EsTrabajoAbierto(const std::string& directorio, const std::string& nombre);

// Before a job is written over another of the same name: removes the
// target's files ("??" + name, with or without an extension), so that the
// result never mixes two jobs. The open job is refused (error 70).
void VaciarTrabajoDestino(const std::string& directorio, const std::string& nombre);

}  // namespace shell
