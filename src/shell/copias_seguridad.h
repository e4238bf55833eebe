// The two safety nets of a job, both file copies in the program directory
// (the copying itself is model/copias_seguridad.h):
// the automatic backup ("%%%%%%" family), made at most once per interval
// when a command starts, and the undo snapshot ("######" family), taken
// before an editing command changes the model so that "Anular Ultimo Paso"
// can bring the job back. A job file prefix + job + extension has the copy
// prefix + family + extension. Settings: the cells 197..199 of
// EstadoPrograma and the program-directory file SG.DAT.
#pragma once

#include "model/copias_seguridad.h"

namespace shell {

using model::kFamiliaCopiaSeguridad;
using model::kFamiliaInstantanea;
using model::MinutosTranscurridos;
using model::NombreEnFamilia;

// The modes:
//   0 show the settings in the "Seguridad" entries
//   1 write SG.DAT, then as 0
//   2 automatic backup when the interval has passed (the command reset)
//   3 undo snapshot (saves the job first)
//   4 undo: the snapshot back into the job, which is read again
//   5 discard the snapshot (a job opened, created or imported)
// Failures of 2 to 5 are reported ("Err SEGUR:") and end the mode.
void GestionarCopiaSeguridad(int modo);

// What an editing command calls before it changes the model: the snapshot,
// when undo is on.
void TomarInstantanea();

// The entries of "Utilidades" > "Seguridad".
void CopiaSeguridad_Click();     // utilsegucop: the interval
void ActivarAnulacion_Click();   // utilsegundo: undo on and off
void AnularUltimoPaso();         // utilundo

}  // namespace shell
