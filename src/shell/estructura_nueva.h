// Emptying the model: a new, empty job under the name and directory the
// new-structure dialog has set (InicializarEstructuraNueva), and the
// clearing of the tables that the new-structure wizards do when they open
// (BorrarEstructura).
#pragma once

#include <string>

namespace shell {

// The default catalogue: the job whose MA, SC and SG files every new job
// starts from. KALO.INI names it ("Otros" / "CatálogoDefecto", the
// directory of "ficheros" / "DirectorioEstructuras"); CANI's directory
// replaces that one; CA.DAT's name (line 1) and directory (line 2) replace
// both. A missing or empty source keeps the earlier value.
struct CatalogoDefecto {
    std::string nombre;
    std::string directorio;   // with its trailing "/"
};
CatalogoDefecto LocalizarCatalogoDefecto();

// Copies the default catalogue's MA, SC and SG into the job (NombreEstructura
// in DirDatos): from the job's directory, else the catalogue's, else the
// program directory. Without one anywhere it says so and gives the job an
// SG holding 0 and an empty SC; a catalogue without SC or SG gives the same
// empty file. A copy marks the first two steps done (EstadoPasos(1, 1),
// (1, 2)). True when copied.
bool CopiarCatalogoDefecto();

// Expects NombreEstructura, DirDatos, TituloEstructura and TipoEstructura
// set. Leaves an empty job in memory and on disk: MA, SC and SG of the
// default catalogue (an SG holding 0 and an empty SC when there is none),
// and the empty load key tables B1 and S1. GE, GN and GB come with the
// first save. Errors go to the caller.
void InicializarEstructuraNueva();

// Clears the node and bar tables up to the current counts and the counts
// of materials, sections, hypotheses, supports and combinations; the counts
// of nodes and bars, the coordinates and the job identity stay.
void BorrarEstructura();

// The general data that a job only carries (GE's reserve values, the job
// name line, the degrees of freedom of the supports, the node-number span,
// the DXF text counter, the second step flags and the job options), set to
// what a job that never had them holds, so that a new job's first GE says
// nothing of the job open before it. The anchorage factor of the cages
// stays: the concrete design takes it as the user's default for every job.
void BorrarDatosGenerales();

}  // namespace shell
