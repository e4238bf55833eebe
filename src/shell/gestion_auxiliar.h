// The small settings screens of the Utilidades menu: the listing units
// (ENVO.DAT), the waffle-slab plan origin and its partial solid zones
// (RR.DAT lines 1 and 2), through the numbered settings procedure
// GestionAuxiliar and the selection window Form3; and the text height of
// the DXF drawings (PL45.DAT line 3), through an input box.
//
// The files are read from the program directory and written to its
// writable copy through a temporary file renamed into place, so a failure
// leaves the old file. Nothing here marks the job as modified.
#pragma once

#include <cstdint>
#include <string>

#include "model/tabla.h"

namespace shell {

struct EstadoGestionAuxiliar {
    // (1) menu group, always 12; (2) option; (3) sub-option of option 11.
    model::Tabla<int16_t> OpcionGestionAuxiliar{0, 3};
    // The line Form3 preselects, from 0.
    int16_t IndiceAuxiliar = 0;
};

EstadoGestionAuxiliar& gestionAuxiliar();

// Runs the option that OpcionGestionAuxiliar names: 7 the listing units,
// 11 with 9 the waffle-slab origin, 11 with 10 the partial solid zones.
// An error (a missing file among them) shows its number and line and
// writes nothing.
void GestionAuxiliar();

// The menu commands.
void AjustarUnidades();                 // "Unidades"
void OrigenForjadoReticular();          // "Origen Forj Retic"
void MacizadosParcialesReticular();     // "Maciz.Parciales Retic"
void AlturaTextosDxf();                 // "Altura Textos DXF"

// Whether a typed text height is a plain positive decimal number ("0.25",
// "12", ".5"): digits with at most one point and a value above 0. Anything
// else ("1,5", "-2", "0", "2e3") is refused, since the DXF writers read
// PL45.DAT at commas and the value goes there as typed.
bool AlturaTextoValida(const std::string& texto);

}  // namespace shell
