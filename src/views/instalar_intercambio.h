// The DXF exchange's commands as the menus ask for them: the 3-D model
// export, the import of a drawing as a new structure and the plan's DXF
// background. exchange/ knows nothing of the shell; these commands hand it
// the shell's directories and status line and fill its import hooks.
#pragma once

#include <string>

namespace views {

// The directory and name (without ".DXF") of the last background chosen.
std::string& DirBusquedaFondo();

// "FondoDxf": the choice and read of a background; when the read ran, the
// background is switched on and the plan redrawn to fit everything.
void FondoDxf_Click();

// The import's last steps once the structure is saved: the plan on every
// storey, the views set up, the plan cleared, "Tipo: Generica Esp", the plan
// fitted to the model and the status bar.
void MostrarEstructuraImportada();

// Registers "ExportarDxf3D", "ImportarEstructuraDxf", "FondoDxf" and the
// solid view "GenerarModeloSolido", and fills the import's hooks.
void InstalarIntercambio();

}  // namespace views
