// The floor-group dialog GRUPOF ("Grupos de PLANTAS"): the user gathers the
// storeys of a regular building into runs of consecutive storeys. All editing
// happens on a working copy; "VALIDAR" checks it and stores it into the
// model's tables at once, "CANCELAR" leaves them as they were.
#pragma once

#include <cstdint>

#include "model/tabla.h"
#include "platform/controles.h"
#include "platform/forma.h"

namespace generation {

class GRUPOF : public platform::Forma {
public:
    GRUPOF();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::Combo Combo1{*this, "Combo1"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::Combo Combo2{*this, "Combo2"};
    platform::Etiqueta Label3{*this, "Label3"};
    platform::Lista List1{*this, "List1"};
    platform::Etiqueta Label4{*this, "Label4"};
    platform::Lista List2{*this, "List2"};
    platform::Boton Command1{*this, "Command1"};
    platform::Boton Command3{*this, "Command3"};
    platform::Boton Command2{*this, "Command2"};
    platform::Boton valigru{*this, "valigru"};
    platform::Boton vali{*this, "vali"};
    platform::Boton cance{*this, "cance"};

    // The working copy (storey 0..25, group 0..6) and the group edited.
    model::Tabla2<int16_t> GruposEdicion{0, 25, 0, 6};
    int16_t GrupoActual = 0;

    void RellenarListasGrupo();

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();
    void Command3_Click();
    void Command2_Click();
    void valigru_Click();
    void vali_Click();
    void cance_Click();
};

GRUPOF& grupof();

}  // namespace generation
