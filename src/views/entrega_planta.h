// The plan's clicks handed to the tool dialogs: by the current command, a
// left click picks a node, a bar, a snapped point or a slab zone and writes
// the result as text into a box of the open dialog (its change event does
// the work); a right click cancels a pending first click or steps back.
#pragma once

#include <cstdint>
#include <functional>

namespace views {

// Routines of the geometry tools the hand-over calls; empty until they exist.
struct GanchosEntrega {
    std::function<void(int barra)> ActivarBarra;
    std::function<void(int barra)> DesactivarBarra;
    std::function<void(double origen, int destino)> CopiarPropiedadesBarra;
    std::function<void(int barra1, int barra2, float x1, float z1, float x2, float z2)> InsertarVigaEntreBarras;
    // The joist-zone engine at a plan point (XVE(20), YVE(20)): sets
    // ElementoElegido to the zone (" 0" when none), the zone's reference
    // point (PuntoZonaX, PuntoZonaZ), ParametrosHerramienta(2) the joist
    // spacing in cm and (3) the joist angle.
    std::function<void()> ZonaEnPunto;
};
GanchosEntrega& ganchosEntrega();

struct PuntosSeleccion {
    int Barra1 = 0, Barra2 = 0;
    float X1 = 0, Z1 = 0, X2 = 0, Z2 = 0;
};

// The cells the hand-over keeps between clicks.
struct EstadoEntrega {
    int NudoInicioVector = 0, NudoFinVector = 0;   // the repetition vector of "generar"
    float PuntoZonaX = 0, PuntoZonaZ = 0;          // reference point of the zone found
    PuntosSeleccion Puntos;
};
EstadoEntrega& estadoEntrega();

// The plan's click (boton 1 left, 2 right; x, y in plan logical units).
void EntregarClicPlanta(int boton, int mayus, float x, float y);
// The right button's reset of the commands that the plan and the 3-D
// windows share: (3,4) empties Inclina's node and points, (4,4) forgets the
// model bar.
void AnularClicDerechoEdicion();
// Installs EntregarClicPlanta as the plan's click hook.
void InstalarEntregaPlanta();

}  // namespace views
