// The analysis run behind "Cálculo": the model and the job's load files
// turned into the equations, the solution of every hypothesis, the result
// files DE, ES and RE, the bar lengths and directions in GB, and the
// results-valid cell. The run shows the progress window and stops when the
// user asks.
#pragma once

#include "analysis/solucion.h"

namespace analysis {

// The open job as the solution takes it: the active bars with their section
// and material (0 counts as 1), the supports of R1/R2, and per hypothesis
// the self weight (CG family 1), the node loads (CN when family 4 is set),
// the temperatures (CT when family 3 is set) and every B1 key with its B3
// record. Node order from calculo().OrdenNudos when it is sized. Writes each
// bar's length and direction into GB. Throws ErrorCalculo with the user's
// message for a refused job.
EstructuraCalculo LeerEstructuraCalculo();

// The whole static run. UltimoError tells how it ended: 0 done, 1 stopped
// by the user, 5 a refused job, 7 not enough memory; EstadoPasos(1, 9) is 1
// only after a successful run.
void EjecutarCalculo();

// Registers "EjecutarCalculo" with the shell.
void InstalarCalculo();

}  // namespace analysis
