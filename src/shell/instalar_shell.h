// The shell's installers: what the program core and the windows of the
// first subsystem register in the command registry.
#pragma once

namespace shell {

// The main window's menu items and toolbar buttons, each with the name of
// the command it runs, and the main window's own commands (the checks,
// the reset and the pair of every menu command, the view tools, the
// storeys, the shortcut buttons). The commands of other subsystems keep
// the names given here and are theirs to register.
void InstalarVentanaPrincipal();

// All of the shell: the main window, the job commands, recent jobs and
// backups, the catalogues, the bar editors and the editing windows the
// command reset unloads.
void InstalarShell();

}  // namespace shell
