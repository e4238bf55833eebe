// EDIVIPI ("Edit Viga-Pilar"): the tool dialog, kept on top, that sets how
// the beams and columns of a regular building grid are placed on their grid
// lines (placement type, eccentricities Ex and Ez, in FB<job>) and the
// labels of its pillars (CP<job>). A pick in a view writes the picked bars
// into Text1 (command (4,11)) or, after "Copiar", the target into the hidden
// COPIA (command (4,12)).
//
// The dialog writes only the fields it owns in a bar's record: the buckling
// coefficients and the member kind belong to BETA and stay as they were.
#pragma once

#include <cstdint>
#include <vector>

#include "model/ficha_barra.h"
#include "platform/forma.h"

namespace shell {

class EDIVIPI : public platform::Forma {
public:
    EDIVIPI();

    platform::Etiqueta Label1{*this, "Label1"};     // "Barra"
    platform::CajaTexto Text1{*this, "Text1"};
    platform::Etiqueta Label2{*this, "Label2"};     // "No.P:"
    platform::CajaTexto Text2{*this, "Text2"};      // the pillar label
    platform::Etiqueta Label3{*this, "Label3"};     // "Ex:"
    platform::CajaTexto EX{*this, "EX"};
    platform::Etiqueta Label4{*this, "Label4"};     // "Ez"
    platform::CajaTexto EY{*this, "EY"};
    platform::Marco Frame1{*this, "Frame1"};        // "Pilar"
    // The 3 x 3 pad, row by row from the top: 5 8 4 / 9 1 7 / 2 6 3.
    platform::Matriz<platform::BotonRetenido> TIPA{Frame1, "TIPA", 1, 9};
    platform::Marco Frame2{*this, "Frame2"};        // "Viga"
    platform::Matriz<platform::BotonRetenido> TIPV{Frame2, "TIPV", 1, 3};
    platform::Marco Frame3{*this, "Frame3"};        // "Numer. Pilares"
    platform::Matriz<platform::BotonOpcion> SPI{Frame3, "SPI", 0, 1};   // "Barra", "Auto"
    platform::Boton SSCommand1{Frame3, "SSCommand1"};   // "Aplic"
    platform::Boton APLICAR{*this, "APLICAR"};
    platform::Boton COPIAR{*this, "COPIAR"};
    platform::Boton SALIR{*this, "SALIR"};
    platform::CajaTexto COPIA{*this, "COPIA"};      // hidden: the copy target

    // Dialog state: the shown bar, the model bar of a copy, and the record
    // values as last read or applied.
    int BarraMostrada = 0;
    int BarraModelo = 0;
    model::RegistroDisenoBarra Ficha;

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Text1_Change();
    void COPIA_Change();
    void SSCommand1_Click();
    void APLICAR_Click();
    void COPIAR_Click();
    void SALIR_Click();

    void SoltarBotones();
    // The fields of the dialog written into bar b's record; false after a
    // file failure (reported).
    bool GrabarColocacion(const std::vector<int>& barras, const model::RegistroDisenoBarra& colocacion);
};

EDIVIPI& edivipi();

// Fills the shell hooks of the per-bar design editors: CargarEditorVigaPilar
// (EDIVIPI) and CargarRetoqueBetas (BETA).
void InstalarEditoresFichaBarra();

}  // namespace shell
