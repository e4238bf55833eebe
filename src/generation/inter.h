// The dialog INTER ("Genera Nudos Interm"): one bar divided into segments
// by nodes along it, into a number of equal segments or at a spacing from
// its start node. The bar stays the first segment; the others are new bars
// with its properties. Grid bars of a regular building are not divided.
// The plan and the 3-D windows write a picked bar into BARR.
#pragma once

#include <cstdint>

#include "platform/controles.h"
#include "platform/forma.h"

namespace generation {

class INTER : public platform::Forma {
public:
    INTER();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::CajaTexto BARR{*this, "BARR"};
    platform::Etiqueta Label4{*this, "Label4"};
    platform::Etiqueta Label5{*this, "Label5"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto NINI{*this, "NINI"};
    platform::Etiqueta Label3{*this, "Label3"};
    platform::CajaTexto NFIN{*this, "NFIN"};
    platform::Marco Frame1{*this, "Frame1"};
    platform::Matriz<platform::BotonOpcion> CRITE{Frame1, "CRITE", 1, 2};
    platform::CajaTexto Text2{Frame1, "Text2"};
    platform::CajaTexto Text3{Frame1, "Text3"};
    platform::CasillaVerificacion PROYX{Frame1, "PROYX"};
    platform::Boton Command2{*this, "Command2"};
    platform::Boton Command1{*this, "Command1"};

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void BARR_Change();
    void Command2_Click();
    void Command1_Click();
    void OlvidarBarra();

    // The bar chosen, as measured when it was picked.
    int16_t barra_ = 0;
    float dx_ = 0, dy_ = 0, dz_ = 0;
    double horizontal_ = 0, largo_ = 0;
};

INTER& nudosIntermedios();

}  // namespace generation
