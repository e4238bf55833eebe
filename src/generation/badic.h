// The additional-bar dialog badic ("Barra Adic"): one bar between two
// existing nodes, with the next bar number. The plan writes the first
// picked node into Text1 (and then draws a rubber line from it) and the
// second into Text2; "Validar" taking the focus previews the candidate.
#pragma once

#include "platform/controles.h"
#include "platform/forma.h"

namespace generation {

class badic : public platform::Forma {
public:
    badic();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::Etiqueta Label4{*this, "Label4"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto Text1{*this, "Text1"};
    platform::Etiqueta Label3{*this, "Label3"};
    platform::CajaTexto Text2{*this, "Text2"};
    platform::Boton Validar{*this, "Validar"};
    platform::Boton Anular{*this, "Anular"};

    // The plan's rubber line: the first node chosen, the second not yet.
    bool EsperandoSegundoNudo() const;

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Text1_KeyPress(int& ascii);
    void Validar_GotFocus();
    void Validar_Click();
    void Anular_Click();
    // 1 after a bar was added, 0 after a preview: a preview erases the
    // previous candidate only when that candidate was not added.
    int anadida_ = 0;
};

badic& barraAdicional();

}  // namespace generation
