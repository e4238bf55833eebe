// The node-move dialog Inclina: one node to new coordinates, and in a
// regular building the same grid position on the storeys of the storey
// mode, so that a column line is shifted or inclined as a whole. The plan
// writes the picked node into Nudo, then a clicked point into X(1), Z(1).
#pragma once

#include "platform/controles.h"
#include "platform/forma.h"

namespace generation {

class Inclina : public platform::Forma {
public:
    Inclina();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::CajaTexto Nudo{*this, "Nudo"};
    // The headings of the two columns: one array of boxes spans both, so
    // they stand on the form, not in frames.
    platform::Etiqueta Label3{*this, "Label3"};   // "Coords. actuales"
    platform::Etiqueta Label4{*this, "Label4"};   // "Coords. finales"
    platform::Matriz<platform::Etiqueta> Label2{*this, "Label2", 0, 5};
    platform::Matriz<platform::CajaTexto> X{*this, "X", 0, 1};
    platform::Matriz<platform::CajaTexto> Z{*this, "Z", 0, 1};
    platform::Matriz<platform::CajaTexto> Y{*this, "Y", 0, 1};
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::Boton Cancelar{*this, "Cancelar"};

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Nudo_Change();
    void X_KeyPress(int indice, int& ascii);
    void Z_KeyPress(int indice, int& ascii);
    void Y_KeyPress(int indice, int& ascii);
    void Aceptar_Click();
    void Cancelar_Click();
    // Y(0) and Y(1) off where a move keeps the heights.
    void HabilitarAlturas();
};

Inclina& inclina();

}  // namespace generation
