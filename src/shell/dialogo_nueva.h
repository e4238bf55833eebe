// The new-structure dialog NombreNuevo ("Nueva estructura"): name,
// directory, description and type of the structure to create. It refuses a
// name under which a structure already exists, and on acceptance sets the
// job identity and type at once and leaves "Vale" in ElementoElegido.
#pragma once

#include "platform/forma.h"
#include "shell/dialogo_trabajo.h"
#include "shell/selector_ficheros.h"

namespace shell {

class NombreNuevo : public platform::Forma {
public:
    NombreNuevo();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::CajaTexto Nombre{*this, "Nombre"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto Titulo{*this, "Titulo"};
    platform::CajaTexto Directorio{*this, "Directorio"};
    platform::ListaDirectorios Dir1{*this, "Dir1"};
    ListaUnidadesMontadas Drive1{*this, "Drive1"};
    platform::CajaTexto Text1{*this, "Text1"};
    platform::Boton Command1{*this, "Command1"};
    platform::Marco Frame1{*this, "Frame1"};
    platform::BotonOpcion Espacial{Frame1, "Espacial"};
    platform::BotonOpcion Reticular{Frame1, "Reticular"};
    platform::BotonOpcion GENERICA{Frame1, "GENERICA"};
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::Boton cancelar{*this, "cancelar"};

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Nombre_Change();
    void Titulo_KeyPress(int& ascii);
    void Titulo_Change();
    void Aceptar_Click();
    void cancelar_Click();

    EleccionDirectorio eleccion_{Directorio, Dir1, Drive1, Text1};
};

NombreNuevo& nombreNuevo();

// Shows NombreNuevo modally; true when it was accepted.
bool MostrarDialogoNueva();

}  // namespace shell
