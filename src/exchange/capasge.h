// The layer manager "Gestion de CAPAS" of the DXF editor: lists ##.CAP with
// the colours of CAPAS.COL, edits one layer at a time ("Aplicar": name,
// colour picked in the palette, state) and writes the table back on
// "Salir". The editor shows it modally and reads ##.CAP again afterwards;
// closing it otherwise leaves the file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/capas_dxf.h"
#include "platform/controles.h"
#include "platform/forma.h"

namespace exchange {

class CAPASGE : public platform::Forma {
public:
    CAPASGE();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::Lista List1{*this, "List1"};
    platform::Marco Frame1{*this, "Frame1"};
    platform::Etiqueta Label2{Frame1, "Label2"};
    platform::CajaImagen Shape1{Frame1, "Shape1"};     // the colour sample
    platform::CajaImagen Picture1{Frame1, "Picture1"}; // the palette
    platform::Etiqueta Label3{Frame1, "Label3"};
    platform::Matriz<platform::BotonOpcion, 3> Option1{Frame1, "Option1"};
    platform::Etiqueta Label4{Frame1, "Label4"};
    platform::CajaTexto Text1{Frame1, "Text1"};
    platform::Boton Command2{Frame1, "Command2"};     // "Aplicar"
    platform::Boton Command1{*this, "Command1"};      // "Salir"

    // Where the editor's window stands (twips): the dialog opens 100 twips
    // right of and below it.
    int IzquierdaEditor = 0;
    int ArribaEditor = 0;

    const std::vector<CapaDxf>& Tabla() const { return tabla_; }
    int16_t ColorActual() const { return colorActual_; }

private:
    void Form_Load();
    void List1_Click();
    void Picture1_MouseDown(int boton, int mayus, float x, float y);
    void Text1_Change();
    void Command2_Click();
    void Command1_Click();
    void DibujarPaleta();
    void PintarMuestra();
    void LlenarLista();

    std::vector<CapaDxf> tabla_;
    int16_t colorActual_ = 0;
};

// The program's one layer manager.
CAPASGE& capasge();

// Shows the manager modally beside the editor's window and unloads it.
void MostrarGestorCapas(int izquierdaEditor, int arribaEditor);

}  // namespace exchange
