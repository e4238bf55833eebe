// The command reset, the redraw of every view and the fresh views of a job
// that was just read or created. Every menu command starts with a reset;
// every change of the model ends with RedibujarTodo.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace shell {

// A preset view of the axonometric windows: elevation and azimuth in
// degrees, and a third value the windows keep without using it.
struct AngulosVista {
    float elevacion = 0, azimut = 0, tercero = 0;
    bool operator==(const AngulosVista&) const = default;
};

// The view cells that the shell keeps beside shell::estado().
struct EstadoVistas {
    AngulosVista AngulosVistaAnadir, AngulosVista1, AngulosVista2, AngulosVista3;
    AngulosVista AngulosVistaNueva;       // the view an axonometric window takes when loaded
    int16_t NumVentanasAxo = 0;           // windows of the layout ("VistasAxonométricas")
    int16_t VentanaAxoActiva = -1;        // slot of the active axonometric window, -1 none
    std::array<bool, 10> SlotAxoLibre{true, true, true, true, true, true, true, true, true, true};
    int16_t ModoSolido = 0;               // 1 while the solid view shades
    int16_t SalidaDxfDibujo = 0;
    int16_t EnteroAuxiliar = 0;
    int16_t ZonasViguetasLeidas = 0;
};

// The program's one set of view cells. Tests reset it with vistas() = EstadoVistas{}.
EstadoVistas& vistas();

// The command reset: unloads the editing windows, the timed backup, empties
// the status line, clears the command cells (ComandoActual (0,0)), raises the
// shortcut buttons except the one whose command is starting.
void CerrarEditores();
// The lighter reset of the load commands: no backup, pointers and shortcut
// buttons kept; PILAR and VOLO stay open.
void CerrarEditoresCargas();
// Leaves the view tool (zoom, pan, scale): buttons up, default pointers.
void AnularModoVista();
// Redraws the plan and every open axonometric window.
void RedibujarTodo();
// The views of a job just read or created: view cells, presets of KALO.INI,
// status panels, layout, fit-all plan. On an error the job is closed.
void InicializarVistas();
// Enables the top-level menus of the main window.
void HabilitarMenus();
// Shows OpcionesFabricacion in its two menu checks and rewrites VI.DAT.
void MarcarOpcionesFabricacion();
// The two fabrication entries toggle their option bit.
void AlternarCorteFerralla();
void AlternarArmaduraPrefabricada();

// A preset text of KALO.INI: the first character skipped, then three
// numbers separated by commas ("(30,20,0)").
AngulosVista LeerAngulosVista(const std::string& texto);

}  // namespace shell
