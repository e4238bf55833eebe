// BETA ("Retocar BETAS"): the tool dialog, kept on top, that sets per bar the
// member kind and the two buckling coefficients of FB<job> used by the steel
// check. A pick in a view writes the picked bars into Text1 (command
// (10,21)) or, after "Copiar", the target into the hidden COPIA (10,22).
//
// The dialog writes only the fields it owns in a bar's record: the
// placement and eccentricities belong to EDIVIPI and stay as they were.
#pragma once

#include <cstdint>
#include <string>

#include "model/ficha_barra.h"
#include "platform/forma.h"

namespace platform {
class ErrorBasic;
}

namespace shell {

// "Viga", "Pilar", "Cordon", "Montante", "Diagonal", "Otro" (kinds 1..6),
// padded to 8 characters.
std::string NombreTipoBarra(int tipo);

// A coefficient box's value as stored: Int(100 x value + 0.49), the value
// taken as a single first (0.705 gives 70, 0.706 gives 71).
int16_t CoeficienteAlmacenado(const std::string& textoCaja);

class BETA : public platform::Forma {
public:
    BETA();

    platform::Etiqueta Label1{*this, "Label1"};     // "Barra"
    platform::CajaTexto Text1{*this, "Text1"};
    platform::Etiqueta Label2{*this, "Label2"};     // "ßz:"
    platform::CajaTexto EX{*this, "EX"};
    platform::Etiqueta Label3{*this, "Label3"};     // "ßx:"
    platform::CajaTexto EY{*this, "EY"};
    platform::Marco Frame1{*this, "Frame1"};        // "Tipo"
    platform::Matriz<platform::BotonOpcion> TIPV{Frame1, "TIPV", 1, 6};
    platform::Boton Command3D1{*this, "Command3D1"};   // "Todas ="
    platform::Boton Command3D2{*this, "Command3D2"};   // "Listado"
    platform::Boton APLICAR{*this, "APLICAR"};
    platform::Boton COPIAR{*this, "COPIAR"};
    platform::Boton SALIR{*this, "SALIR"};
    platform::CajaTexto COPIA{*this, "COPIA"};      // hidden: the copy target

    // Dialog state: the shown bar (also the model of a copy) and the record
    // values as last read or applied.
    int BarraMostrada = 0;
    model::RegistroDisenoBarra Ficha;

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Text1_Change();
    void COPIA_Change();
    void APLICAR_Click();
    void Command3D1_Click();
    void Command3D2_Click();
    void COPIAR_Click();
    void SALIR_Click();

    int16_t TipoElegido() const;
};

BETA& beta();

// Shared by the two editors of FB records (BETA and EDIVIPI).
// A failure on FB: every file closed, "Error abro:" with the number and step.
void InformarErrorFicha(const platform::ErrorBasic& err, int linea);
// Bar n shown in Text1: a number typed there is a selection of that bar
// alone; a view's pick, which put n first in its list, keeps its list.
void ElegirBarraMostrada(int n);

}  // namespace shell
