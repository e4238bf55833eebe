// Printing a listing file on the program's printer: line by line in the
// font, line spacing and left margin of PLT.DAT, a new sheet wherever the
// file holds a form feed, with the progress window's stop button honoured
// at each sheet's end.
#pragma once

namespace results {

// Prints the text file whose full path is in DirBusqueda (shell::busqueda()).
// Asks "COLOQUE LA IMPRESORA" first (Cancel: nothing happens). A failure
// (no PLT.DAT, no file, an empty file, a printer fault) sets UltimoError and
// shows "Error al IMPRIMIR:" with its number.
void ImprimirFicheroTexto();

}  // namespace results
