// The add-node dialog NUDONUE ("+NUDO"): free nodes appended one at a time,
// always with the next node number. While the command (3,8) is current the
// plan writes a clicked point into X(0), Z(0) and Y(0).
#pragma once

#include "platform/controles.h"
#include "platform/forma.h"

namespace generation {

class NUDONUE : public platform::Forma {
public:
    NUDONUE();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::CajaTexto Nudo{*this, "Nudo"};
    platform::Marco Frame1{*this, "Frame1"};
    platform::Matriz<platform::Etiqueta> Label2{Frame1, "Label2", 0, 2};
    platform::Matriz<platform::CajaTexto> X{Frame1, "X", 0, 0};
    platform::Matriz<platform::CajaTexto> Z{Frame1, "Z", 0, 0};
    platform::Matriz<platform::CajaTexto> Y{Frame1, "Y", 0, 0};
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::Boton Cancelar{*this, "Cancelar"};

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Nudo_Change();
    void Aceptar_Click();
    void Cancelar_Click();
    void VaciarCoordenadas();
};

NUDONUE& nudonue();

}  // namespace generation
