// What the new-structure and save-as dialogs share: the choice of the
// directory (drive list, directory list, the box that holds the choice and
// "Crear Subd."), the name box's key filter, their position in the tool
// dialogs' cells and the report of an error of the existence check.
#pragma once

#include <string>

#include "platform/forma.h"
#include "shell/selector_ficheros.h"

namespace platform {
class ErrorBasic;
}

namespace shell {

struct EleccionDirectorio {
    platform::CajaTexto& Directorio;
    platform::ListaDirectorios& Dir1;
    ListaUnidadesMontadas& Drive1;
    platform::CajaTexto& Text1;

    // The dialog opens: DirDatos (DirPrograma when none is known) is shown
    // in the lists and in Directorio, without its trailing "/".
    void Abrir();
    void Dir1_Change();
    void Drive1_Change();
    // "Crear Subd.": Text1 below Directorio, then the list shows it.
    void Command1_Click();
    // Directorio as a directory with its trailing "/".
    std::string DirectorioElegido() const;
};

// Where tool dialogs open and what they write back when they close.
void PonerEnPosicionHerramientas(platform::Forma& forma);
void GuardarPosicionHerramientas(const platform::Forma& forma);

// The name box's KeyPress.
void Nombre_KeyPress(platform::CajaTexto& nombre, int& ascii);
// A pasted text loses the refused characters (one beep when any was there).
void LimpiarPegadoNombre(platform::CajaTexto& nombre);

// The focus back to a box, when the dialog is on screen.
void EnfocarSiVisible(platform::CajaTexto& caja);

// The job files name their directory in Windows-1252 (CANI, UL.DAT,
// CA.DAT): a directory whose path that code page cannot hold would come
// back as another. True when every character of the path has its byte.
bool DirectorioRepresentable(const std::string& directorio);
// Where a directory is chosen: refuses one that is not representable, with
// a message naming it (exclamation icon, this title). True when it may be
// used.
bool AdmitirDirectorio(const std::string& directorio, const std::string& titulo);
// The existence check of the job dialogs fails on a directory that is not
// there (error 76), as the old runtime's file lookup did.
void ExigirDirectorioExistente(const std::string& directorio);

// "Err:" + number + line, a line feed and the error's text, no icon; every
// open file closed.
void InformarErrorComprobacion(const platform::ErrorBasic& error, int linea);

}  // namespace shell
