// The load hypotheses dialog Hipótesis: the user creates a hypothesis or picks
// an existing one, gives it a title, says whether the self weight acts in it
// and chooses the family of loads to edit next. It leaves its choice in
// HipotesisActual and FamiliaCargaActual, which every load command reads, and
// writes the title into SS and the families present into CG.
#pragma once

#include <cstdint>

#include "model/cargas.h"
#include "platform/controles.h"
#include "platform/forma.h"

namespace loads {

class Hipotesis : public platform::Forma {
public:
    Hipotesis();

    platform::Etiqueta NumHip{*this, "NumHip"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto Numero{*this, "Numero"};
    platform::Etiqueta LabelTit{*this, "LabelTit"};
    platform::CajaTexto Titulo{*this, "Titulo"};
    platform::Marco Frame3D1{*this, "Frame3D1"};
    platform::Boton PesoPropio{Frame3D1, "PesoPropio"};
    platform::Boton TEMPE{Frame3D1, "TEMPE"};
    platform::Boton Nudos{Frame3D1, "Nudos"};
    platform::Boton Barras{Frame3D1, "Barras"};
    platform::Boton Zonas{Frame3D1, "Zonas"};
    // The marks of the families present in the hypothesis shown, 1..6.
    platform::Matriz<platform::Etiqueta, 7> HAY{Frame3D1, "HAY", 1, 6};
    platform::Boton Command1{*this, "Command1"};

    // The family table of CG while the dialog is open.
    model::FamiliasCargas Familias;
    int16_t Cancelado = 0;

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Numero_Change();
    void Numero_KeyPress(int& ascii);
    void Numero_GotFocus();
    void Titulo_KeyPress(int& ascii);
    void PesoPropio_Click();
    void Familia_Click(int familia);
    void Command1_Click();

    void HabilitarEdicion(bool si);
    void MostrarMarcas();
    void HabilitarMenusCargas(bool si, bool copiaGrupo);
};

Hipotesis& hipotesis();

}  // namespace loads
