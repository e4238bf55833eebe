// What the menu commands of loads, supports and combinations open, once the
// command has set ComandoActual and its status message.
#pragma once

namespace loads {

// "&Hipótesis": the hypotheses dialog, modal; it unloads itself.
void AbrirHipotesis();
// "Combinaciones": the combination table, modal, unloaded when it returns.
void AbrirCombinaciones();
// "Cond.Contorno": the boundary-condition dialog, modeless.
void AbrirCondicionesContorno();
// "&Editor" and the listing and copy commands: the editor of the family
// (3 temperatures EDITCATE, 4 node loads EditorCargasNudos, 5 bar loads
// EditorCargasBarras, 6 zone loads EditorCargasZonas), shown
// modeless, or only loaded when oculto. Returns false for a family that
// has no editor here.
bool AbrirEditorCargas(int familia, bool oculto);
// The command resets: every load editor left open is unloaded, which writes
// its files.
void CerrarEditoresCargas();

// The plan's rubber band of (7,3): a zone-load rectangle is being marked
// (the zone editor is loaded with PREF empty).
bool MarcandoRectanguloZona();

// The command resets: a boundary-condition dialog left open is unloaded,
// which drops its unsaved copy of the support list.
void CerrarCondicionesContorno();

}  // namespace loads
