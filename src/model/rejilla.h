// The regular building grid: where its nodes, beams, pillars and slab panels
// sit in the model's numbering. Every editor of a regular building, the
// joist-zone engine, the zone loads and the analysis find elements by these
// rules, so they live here once.
//
// Two counts of the Z direction meet in this grid and must not be confused:
//   - node rows and panel rows ("fila") run from the largest Z down to
//     Z = 0: node row 1 lies at the far side, panel row j lies between node
//     rows j and j + 1;
//   - the generator's Z spans ("vano Z") run from Z = 0 up: Z span k lies
//     between the sums of the Z spans 1..k - 1 and 1..k.
// Panel row j is Z span NumVanosZ + 1 - j.
//
// All routines read the grid counts of the model (NumVanosX, NumVanosZ,
// NumPlantas, PilaresPorPlanta, VigasPorPlanta, NumVigasRegular) and check
// none of their arguments.
#pragma once

#include <array>

namespace model {

// Plan position p (1..PilaresPorPlanta) of node row fila, column columna.
int PosicionEnPlanta(int fila, int columna);
// Node of level nivel (0 the ground .. NumPlantas), node row fila
// (1..NumVanosZ + 1) and column columna (1..NumVanosX + 1).
int NudoRejilla(int nivel, int fila, int columna);
// Beam along X of storey planta in node row fila, X span vanoX.
int VigaXRejilla(int planta, int fila, int vanoX);
// Beam along Z of storey planta between node rows filaPanel and
// filaPanel + 1, at node column columna.
int VigaZRejilla(int planta, int filaPanel, int columna);
// Pillar of storey planta at plan position p: from node (planta - 1)·P + p
// up to planta·P + p.
int PilarRejilla(int planta, int posicion);

// The two Z counts.
int VanoZDeFila(int filaPanel);
int FilaDeVanoZ(int vanoZ);

// A slab panel: storey, panel row (from the largest Z) and X span.
struct PanelRejilla {
    int planta = 0;
    int fila = 0;
    int vanoX = 0;
    bool operator==(const PanelRejilla&) const = default;
};

int PanelesPorPlanta();                      // NumVanosZ · NumVanosX
int NumPaneles();                            // NumPlantas · PanelesPorPlanta
int NumeroPanel(int planta, int fila, int vanoX);
int NumeroPanel(const PanelRejilla& panel);
// The inverse of NumeroPanel for 1..NumPaneles.
PanelRejilla DecodificarPanel(int numero);

// Corner nodes a (node row j, column i), b (row j, column i + 1),
// c (row j + 1, column i) and d (row j + 1, column i + 1).
struct EsquinasPanel {
    int a = 0, b = 0, c = 0, d = 0;
};
EsquinasPanel EsquinasDePanel(const PanelRejilla& panel);

// Beams of the four sides, index 1..4 (index 0 unused): side 1 a-b, side 2
// b-d, side 3 c-d, side 4 a-c.
using LadosPanel = std::array<int, 5>;
LadosPanel LadosDePanel(const PanelRejilla& panel);

}  // namespace model
