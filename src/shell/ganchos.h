// The shell's calls into the views (the plan and the 3-D windows), which are
// built above it: the shell must not include them, so each call is a
// std::function that views::InstalarVistas fills at start-up and a test
// fills with a fake. These are services, not commands: the reset and the
// redraw reach every view that exists, so a build or a test without views
// has none to reach and an empty hook does nothing. Commands (menu items,
// toolbar buttons, tool windows) are in the command registry
// (registro_comandos.h), where a missing one reports itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace shell {

struct GanchosVistas {
    // --- The plan view and the graphics kernel -----------------------------
    // The kernel: code and the text some codes take; returns the kernel's
    // result cell.
    std::function<int16_t(int codigo, const std::string& texto)> EjecutarRutinaGrafica;
    std::function<void()> MostrarPlanta;               // show (and so set up) Planta
    std::function<void()> DibujarPlanta;               // clear the plan and redraw it (kernel code 8)
    std::function<void()> LimpiarPlanta;               // clear the plan's picture (Cls)
    std::function<void(int puntero)> PonerPunteroPlanta;   // Planta.Picture1's pointer
    // Copy mode and solid lines again after the rubber bands of a view tool.
    std::function<void()> RestaurarModoDibujoPlanta;

    // --- The 3-D windows -------------------------------------------------------
    // The slots 0..9 that hold an open window.
    std::function<std::vector<int>()> VentanasAxoAbiertas;
    std::function<void(int slot)> LimpiarVentanaAxo;
    std::function<void(int slot, int puntero)> PonerPunteroVentanaAxo;
    // Its boxes Escala, XVE55 and YVE55 become "0": it forgets zoom and angles.
    std::function<void(int slot)> AnularVistaVentanaAxo;
    // The window's command channel: Opcion1 = orden, Opcion2 = Opcion3 = "0".
    std::function<void(int slot, const std::string& orden)> EnviarOrdenVentanaAxo;
    // The active window's picture keeps its drawing (AutoRedraw on).
    std::function<void(int slot)> ConservarDibujoVentanaAxo;
    // The layout of the plan and numVentanas 3-D windows in the MDI area.
    std::function<void(int numVentanas)> DisponerVentanas;
};

GanchosVistas& ganchosVistas();

// Calls a hook when it is filled; an empty hook returns R{}.
template <class R, class... P, class... A>
R Llamar(const std::function<R(P...)>& gancho, A&&... args) {
    if (!gancho) {
        if constexpr (std::is_void_v<R>) return;
        else return R{};
    }
    return gancho(std::forward<A>(args)...);
}

}  // namespace shell
