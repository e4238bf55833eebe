// "Anular" of the "&Cargas" menu: every load hypothesis and combination of
// the open job goes in one step, so that the loads can be entered again
// from nothing. The load files are reset to their empty state and the
// counts cleared; geometry, sections, materials and supports stay.
#pragma once

namespace shell {

// The handler of CARGASANU. A failure to write a load file is reported
// ("Err ANULA:") and leaves the counts in memory as they were.
void AnularCargas();

}  // namespace shell
