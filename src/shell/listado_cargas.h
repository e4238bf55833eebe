// The loads of the current hypothesis: "&Listado" of the Cargas menu lists
// them in Lista, and "&Dibuja Cargas" switches their drawing in the views.
// Both drive the load editors hidden, by their registered command and by the
// names of their boxes, so the shell needs none of their headers.
#pragma once

#include <string>

namespace shell {

// "&Listado": the temperature and node editors list themselves; the bar and
// zone lines are built here from what the editors show for each load.
void ListadoCargas();
// "&Dibuja Cargas": on, the current family's editor draws its loads; chosen
// again, it only switches off.
void DibujarCargas();

// Set to 1 where the bar-load listing shows a field (rows 1..4: P1, P2, D1,
// D2) for a load type (columns 1..9); filled on every run of the listing.
int CamposCargaBarra(int campo, int tipo);

}  // namespace shell
