// The combination table PANEL: up to 50 load combinations, each a list of 20
// coefficients, one a hypothesis. It reads CB when it opens, edits a copy in
// memory and writes CB only on "Validar".
#pragma once

#include <cstdint>

#include "model/combinaciones.h"
#include "platform/controles.h"
#include "platform/forma.h"

namespace loads {

class PANEL : public platform::Forma {
public:
    PANEL();

    platform::Etiqueta Label3{*this, "Label3"};
    platform::Etiqueta Label4{*this, "Label4"};
    platform::Rejilla Grid1{*this, "Grid1"};
    platform::Etiqueta Label1{*this, "Label1"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto Text1{*this, "Text1"};
    platform::Boton ANADIR{*this, "ANADIR"};
    platform::Boton BORRAR{*this, "BORRAR"};
    platform::Boton CORREGIR{*this, "CORREGIR"};
    platform::Boton VALIDAR{*this, "VALIDAR"};
    platform::Boton SALIR{*this, "SALIR"};

    model::TablaCombinaciones Tabla;
    int16_t NumCombinacionesMostradas = 0;   // n
    int16_t ModoEntrada = 0;                 // 0 none, 1 adding, 2 correcting
    int16_t FilaEntrada = 0, HipotesisEntrada = 0;

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void ANADIR_Click();
    void BORRAR_Click();
    void CORREGIR_Click();
    void VALIDAR_Click();
    void SALIR_Click();
    void Text1_KeyPress(int& ascii);

    void VaciarEntrada();
    void LlenarRejilla();
};

PANEL& panel();

}  // namespace loads
