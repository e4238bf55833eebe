// The node and bar tools of any model but a waffle slab's ribs: moving a
// node (and, in a regular building, the same grid position on the storeys
// the storey mode chooses), and the key filter their number boxes share.
#pragma once

#include <cstdint>

#include "platform/controles_base.h"
#include "shell/teclas_numericas.h"

namespace generation {

// Moves the node to (x, y, z). In a regular building a grid node drags the
// nodes at its position on the storeys of the storey mode (EstadoPrograma(7):
// 0 its own level, 1 every level with the ground, 2 its floor group), which
// keep their heights outside mode 0; an end node of a continuous line of
// beams puts the line's interior nodes back on the straight line between its
// new ends. Every new position is worked out first: when one of them falls
// exactly on a node that stays, nothing moves (beep and status text). Does
// not redraw.
void MoverNudo(int16_t nudo, float x, float y, float z);

inline constexpr const char* kAvisoSuperponerNudos = " NO ES VALIDO SUPERPONER NUDOS...            ";

// KeyPress of a number box: digits, backspace and Enter pass, the minus sign
// and the decimal separator when allowed; any other key is dropped with a
// beep and "Escriba sólo números en esta casilla" on the status line.
void FiltrarTeclaNumero(int& ascii, bool signo, bool decimales);

using shell::kAvisoSoloNumeros;

// SetFocus where the control can take it (its window shown, the control
// visible and enabled); the tools move the focus as a convenience only.
template <class C>
void EnfocarSiPuede(C& control) {
    if (control.VisibleEnPantalla() && control.Habilitado()) control.Enfocar();
}

}  // namespace generation
