// Keeping the model consistent before it is drawn, analysed or designed:
// grid counts and node use brought up to date, the geometry questions asked
// before an analysis, and the pillars turned to follow the beams that meet
// them in plan.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace model {

// Calls the topology routines make into the program state and the bar
// editor, which are built after the model. The shell fills them at start-up
// (a test fills them with fakes); an empty hook is skipped.
struct GanchosTopologia {
    // The run-control cell AbortarProceso of the program state: ValidarGeometria
    // sets it to 0 when it starts and to 1 when the user refuses to go on.
    std::function<void(int16_t)> FijarAbortarProceso;
    // The angle box of the bar editor (EditorBarras): AnguloPilar with silent 0
    // writes its result there, as the number's text with its sign position.
    std::function<void(const std::string&)> EscribirAnguloEditor;
};
GanchosTopologia& ganchosTopologia();

// Error 9 when a regular building's grid (type 1 with storeys) needs more
// nodes than MaxNudos or more bars than MaxBarras: no count may be raised
// past the tables. Changes nothing.
void ComprobarMallaEnTablas();

// Grid counts of a regular building up to date (counts are raised, never
// lowered), NudoUsado recomputed from the active bars, and every active bar
// ordered so that its start node has the lower number. A grid that does not
// fit the tables fails with error 9 before anything changes.
void NormalizarTopologia();

// Asks the user about coincident nodes and about the first active bar not
// connected to any other; never changes the model. Returns true to go on
// (AbortarProceso 0), false when the user refused (AbortarProceso 1).
bool ValidarGeometria();

// The pairs of node numbers i < j (1..NumNudos, used or not) whose X, Y and Z
// each differ by at most 0.01, in the order of a full pair scan: i ascending,
// then j ascending. The visit stops when alEncontrar returns false. Fast
// enough for a full model: the nodes are bucketed in space once.
void RecorrerNudosCoincidentes(const std::function<bool(int, int)>& alEncontrar);

// AnguloBarra 0 for every bar; in a regular building, every pillar turned by
// AnguloPilar.
void CalcularAngulosPilares();

// The angle (whole degrees, -45..45) that aligns pillar with the first
// first-storey beam meeting its top node that runs neither along X nor along
// Z; 0 when there is none. With silencioso 0 the angle also goes to the bar
// editor's angle box. A zero-length beam at that node fails as the division
// fails (error 6, or 11 for a length that underflows to 0).
void AnguloPilar(int pilar, int16_t& angulo, int silencioso);

}  // namespace model
