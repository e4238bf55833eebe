// The program's commands by name. The shell's menus and toolbar, and the
// tool windows of every subsystem, meet here: each subsystem's installer
// registers the commands it owns under the names the menus ask for, so that
// a new subsystem adds its commands without touching the shell.
//
// Four tables:
//   - commands: a name and the routine that runs it (most take nothing;
//     a few take arguments, such as the index of a recent job);
//   - controls: a menu item or toolbar button of the main window, by its
//     control name and index (-1 outside a control array), and the name of
//     the command it runs;
//   - tool pairs: the ComandoActual pair (group, operation) and the name of
//     the tool window that owns it while it runs;
//   - reset editors: the editing windows the command reset unloads.
// A command that nobody registered reports "Orden no disponible".
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace shell {

// The editing window a reset unloads, and which resets unload it.
struct EditorReinicio {
    std::string forma;
    bool enReinicio = true;          // CerrarEditores, at the start of a command
    bool enReinicioCargas = true;    // CerrarEditoresCargas, the load commands' lighter reset
    bool alCerrarPrograma = false;   // the main window's unload
};

struct RegistroComandos {
    std::map<std::string, std::any> ordenes;   // each a std::function of its own signature
    std::map<std::pair<std::string, int>, std::string> controles;
    std::map<std::pair<int, int>, std::string> pares;
    std::vector<EditorReinicio> editores;
};

// The program's one registry. Tests reset it with registro() = RegistroComandos{}.
RegistroComandos& registro();

// --- Commands --------------------------------------------------------------
// Registers (or replaces) a command; its signature is the routine's own.
template <class F>
void RegistrarOrden(const std::string& nombre, F&& orden) {
    registro().ordenes[nombre] = std::function{std::forward<F>(orden)};
}
// Whether a command of that name and signature is registered.
template <class Firma = void()>
bool OrdenRegistrada(const std::string& nombre) {
    const auto it = registro().ordenes.find(nombre);
    return it != registro().ordenes.end() && std::any_cast<std::function<Firma>>(&it->second) != nullptr;
}
// The message box of a command that is not in this build.
void AvisarOrdenNoDisponible();
// Runs a command; one that is not registered (or registered with another
// signature) reports and returns R{}.
template <class Firma = void(), class... A>
auto EjecutarOrden(const std::string& nombre, A&&... args) {
    using R = typename std::function<Firma>::result_type;
    const auto it = registro().ordenes.find(nombre);
    const auto* orden =
        it == registro().ordenes.end() ? nullptr : std::any_cast<std::function<Firma>>(&it->second);
    if (orden == nullptr || !*orden) {
        AvisarOrdenNoDisponible();
        if constexpr (std::is_void_v<R>) return;
        else return R{};
    }
    // A copy: the command may replace itself in the registry while it runs.
    const std::function<Firma> copia = *orden;
    return copia(std::forward<A>(args)...);
}

// --- Menu items and toolbar buttons --------------------------------------------
// The command a control runs (indice -1 for a control outside an array).
void AsignarControl(const std::string& control, int indice, const std::string& orden);
void AsignarControl(const std::string& control, const std::string& orden);
// "" when the control has no command.
std::string OrdenDeControl(const std::string& control, int indice = -1);
// The user chose the control: its command runs with the event's arguments
// (a control array's index first, when the command takes it), or the
// control reports "Orden no disponible".
template <class... A>
void PulsarControl(const std::string& control, int indice = -1, A... args) {
    const std::string orden = OrdenDeControl(control, indice);
    if (orden.empty()) {
        AvisarOrdenNoDisponible();
        return;
    }
    if (indice >= 0 && OrdenRegistrada<void(int, A...)>(orden)) EjecutarOrden<void(int, A...)>(orden, indice, args...);
    else EjecutarOrden<void(A...)>(orden, args...);
}

// --- Tool pairs ------------------------------------------------------------------
void RegistrarParHerramienta(int grupo, int operacion, const std::string& forma);
// "" when no tool window owns the pair.
std::string FormaDelPar(int grupo, int operacion);

// --- Editors of the command reset ---------------------------------------------------
// Appended in registration order; a name registered again replaces its flags.
void RegistrarEditorReinicio(const EditorReinicio& editor);
// Unloads the loaded forms among the registered editors that `incluido`
// selects, in registration order.
void DescargarEditoresRegistrados(bool EditorReinicio::*incluido);

}  // namespace shell
