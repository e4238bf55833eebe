// The three small modal windows the whole program shares:
//   - Lista: a read-only list of fixed-column lines under a column header,
//     closed by "Cerrar"; its hidden "Seguir" turns it into a page-by-page
//     viewer (PausaListado).
//   - Form3: a list from which the user picks one line ("O.K." or a double
//     click) or leaves ("Cancelar"); "Imprimir" prints it. The choice comes
//     back in estado().OpcionElegida, IndiceElegido, IndiceElegidoCopia and
//     TextoAuxiliar. ListaSeleccion drives it for the settings screens.
//   - texto: the text entry of the DXF editor (height, text, angle).
// All three are loaded on first use and unloaded when closed, so every use
// starts from the layout values unless the caller sets others.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forma.h"

namespace shell {

class Lista : public platform::Forma {
public:
    Lista();

    platform::Etiqueta Label1{*this, "Label1"};    // column header, set by the caller
    platform::Panel Panel1{*this, "Panel1"};
    platform::Lista List1{Panel1, "List1"};        // the lines, added by the caller
    platform::Boton Cerrar{*this, "Cerrar"};
    platform::Boton SEGUIR{*this, "SEGUIR"};       // hidden unless PausaListado

private:
    void Cerrar_Click();
    void SEGUIR_Click();
};

Lista& lista();

class Form3 : public platform::Forma {
public:
    Form3();

    platform::Etiqueta Label1{*this, "Label1"};    // title line
    platform::Etiqueta Familia{*this, "Familia"};  // column header or chosen line
    platform::Lista List1{*this, "List1"};
    platform::Boton Command1{*this, "Command1"};   // "O.K."
    platform::Boton Command2{*this, "Command2"};   // "Cancelar"
    platform::Boton IMPRIME{*this, "IMPRIME"};     // "Imprimir"

private:
    void Command1_Click();
    void Command2_Click();
    void List1_DblClick();
    void IMPRIME_Click();
};

Form3& form3();

class Texto : public platform::Forma {
public:
    Texto();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::CajaTexto Text1{*this, "Text1"};     // text height
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto Text2{*this, "Text2"};     // the text
    platform::Etiqueta Label3{*this, "Label3"};
    platform::CajaTexto Text3{*this, "Text3"};     // angle in degrees
    platform::Boton Command3D1{*this, "Command3D1"};

    // The window's other ways out: they only hide it too.
    void Ocultar1() { Ocultar(); }
    void Ocultar2() { Ocultar(); }

private:
    void Form_Load();
    void Command3D1_Click();
};

Texto& texto();

// Page pause of a listing written into lista(): shows the page modally with
// "Seguir". After "Seguir" lineas becomes 0 and the window is empty and
// unloaded, ready for the next page; after "Cerrar" lineas is left as it was
// (the caller stops on that: ParametrosHerramienta(10) stays 1).
void PausaListado(int16_t& lineas);

// Drives form3() for the settings screens. modo 1 (or any unknown): load,
// list width (ultima - primera + 1) x 135 twips, title cadena when not empty;
// 2: add cadena as a line; 3: preselect line indice (when >= 0) and show
// modally, the choice comes back in estado().OpcionElegida...; 4, 5: hide.
void ListaSeleccion(int16_t modo, double primera, double ultima, int16_t indice,
                    const std::string& cadena);

}  // namespace shell
