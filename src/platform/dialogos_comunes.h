// The common dialogs of the old toolkit's dialog control: open and save a
// file, printer set-up, font. Each call blocks until the user answers; a
// cancel is an empty result (the callers that relied on the control's
// "cancel raises an error" flag test the result instead).
#pragma once

#include <optional>
#include <string>

#include "platform/impresora.h"
#include "platform/superficie.h"

namespace platform {

// Flags of the file dialogs, numbered as the old dialog control numbered them.
namespace banderas_fichero {
inline constexpr int kSoloLectura = 0x1;          // the read-only box checked
inline constexpr int kConfirmarSobrescribir = 0x2;
inline constexpr int kOcultarSoloLectura = 0x4;
inline constexpr int kNoCambiarDirectorio = 0x8;
inline constexpr int kDebeExistirRuta = 0x800;
inline constexpr int kDebeExistirFichero = 0x1000;
}  // namespace banderas_fichero

struct OpcionesDialogoFichero {
    std::string titulo;
    // "Descripción|patrón|Descripción|patrón": "Estructuras (GE*.)|GE*" or
    // "Ficheros DXF (*.dxf)|*.dxf|Todos (*.*)|*.*". A pattern may hold
    // several patterns separated by ";".
    std::string filtro;
    int indiceFiltro = 1;              // 1-based entry of the filter shown first
    std::string directorioInicial;     // "" keeps the current directory
    std::string nombreInicial;         // FileName before the dialog opens
    std::string extensionDefecto;      // DefaultExt, without the dot
    int banderas = 0;                  // banderas_fichero::...
};

// The path the user chose (directory and name), or nothing when cancelled.
std::optional<std::string> DialogoAbrirFichero(const OpcionesDialogoFichero& opciones);
std::optional<std::string> DialogoGuardarFichero(const OpcionesDialogoFichero& opciones);

// Printer set-up on the printer's settings (impresora.h): printer, paper,
// orientation, copies. The answer is written back into them; false when
// cancelled (they are then left as given).
bool DialogoImpresora(AjustesImpresora& ajustes);

// Font dialog: the chosen font, or nothing when cancelled.
namespace banderas_fuente {
inline constexpr int kPantalla = 0x1;
inline constexpr int kImpresora = 0x2;
inline constexpr int kAmbas = 0x3;
inline constexpr int kEfectos = 0x100;
}  // namespace banderas_fuente
std::optional<Fuente> DialogoFuente(const Fuente& inicial, int banderas = banderas_fuente::kAmbas);

// Patterns of the file lists and dialogs, as the old file system matched
// them: "?" one character, "*" any run, case ignored, "*." a name without
// extension, "GE*." a name beginning with "GE" and without extension, several
// patterns separated by ";".
bool CoincidePatronFichero(const std::string& nombre, const std::string& patrones);

}  // namespace platform
