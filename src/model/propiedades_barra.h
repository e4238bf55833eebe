// The bar editor's rules: what "Aplicar" writes into the bars of the
// selection from the values the dialog holds. The dialog reads its boxes and
// lists; these routines decide the clamps, the angle and the order of the
// end nodes, so that they hold wherever the properties come from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace model {

// The section number at the start of the section list's text (its first 4
// characters when longer); 1 when there is none or it is not a section
// number.
int16_t SeccionDeTexto(const std::string& textoLista);

// The material at a 1-based list position; 1 when none is chosen (0) or it
// lies beyond NumMateriales.
int16_t MaterialElegido(int posicion);

// The end-release code: the text's first character when it is 1..4, else 1.
int16_t TipoExtremosDeTexto(const std::string& texto);

// A beam of the regular building grid: type 1 with storeys, numbered up to
// NumVigasRegular.
bool EsVigaDeReticula(int barra);

// The end nodes of a bar are the user's only in a free model of type 1 or
// beyond the grid; otherwise the grid fixes them.
bool NudosEditables(int barra);

struct EdicionBarras {
    std::string TextoSeccion;       // the section list's text
    int PosicionMaterial = 0;       // 1-based; 0 none
    std::string TextoTipoExtremos;  // the release list's text
    double Angulo = 0;              // whole degrees as typed
    int NudoInicial = 0;            // the boxes' numbers; taken only in 1..NumNudos
    int NudoFinal = 0;
    bool Activar = false;
    bool Desactivar = false;        // wins over Activar
};

struct ResultadoEdicion {
    bool AnguloFueraDeRango = false;   // beyond +-180: applied as 0
};

// Applies the edit to every bar of the list (bars outside 1..NumBarras are
// skipped). barraMostrada is the bar the dialog shows: it decides whether
// the end nodes are editable (then the first bar of the list takes them,
// start node the lower) and whether the angle is a grid beam's (always 0, as
// in a type 5 structure). Sets EstructuraModificada.
ResultadoEdicion AplicarEdicionBarras(int barraMostrada, const std::vector<int16_t>& barras,
                                      const EdicionBarras& edicion);

}  // namespace model
