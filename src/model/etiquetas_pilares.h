// Pillar labels of a regular building: one 3-character label per grid
// column (place 1..PilaresPorPlanta within a storey), shared by every storey.
// By default a column is labelled by its number; in the stored-labels mode
// the labels of CP<job> apply (numbered 01, 02, ... over the columns that
// carry a pillar, or typed by the user).
//
// CP<job> (text, numbers printed " 1 "): line 1 the mode; when not 0, the
// count of numbered columns and then one 3-character line per column. A
// file under 3 bytes (or none) means mode 0 and no labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace model {

struct EtiquetasPilares {
    // 0: columns labelled by number; otherwise the stored labels (1 as the
    // beam-pillar editor writes it).
    int16_t ModoEtiquetasPilares = 0;
    // The label handed out (p > 0) or taken in (p < -1).
    std::string EtiquetaPilar;
    // Table of the run: Etiquetas[c] for column c (index 0 unused), always
    // 3 characters.
    std::vector<std::string> Etiquetas;
    int16_t NumEtiquetados = 0;
    bool Cargada = false;
};

EtiquetasPilares& etiquetasPilares();

// p = 0: reload the table and the mode from CP (created empty when missing).
// p > 0: EtiquetaPilar = the label of column p ("07", "12" in mode 0).
// p = -1: mode 0 writes CP as the single line 0; otherwise numbers the
//   columns with an active pillar on some storey and saves CP.
// p < -1: stores EtiquetaPilar (padded or cut to 3) for column -p - 1 and
//   saves CP.
// First sets PilaresPorPlanta from the grid spans when it is 0 or less.
// Failures are reported in a message box and end the call.
void NumeracionPilares(int16_t& p);

// DirDatos + "CP" + NombreEstructura.
std::string RutaEtiquetasPilares();

// A label as the table holds it: padded with blanks or cut to 3 characters.
std::string EtiquetaTresCaracteres(const std::string& texto);

}  // namespace model
