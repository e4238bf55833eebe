// The printer set-up PREIMP ("Preparar Impresora") and the printer choice.
// PLT.DAT in the program directory keeps the set-up, one value a line: the
// font name, its size (as text), lines per page, line spacing (mm), left
// margin (mm) and foot margin (mm), the last four as Print # writes numbers.
// The listing printer and the list window's "Imprimir" read it.
#pragma once

#include <functional>
#include <string>

#include "platform/forma.h"

namespace exchange {

struct AjustesPlt {
    std::string fuente;
    std::string tamano;   // as the font dialog gave it
    double lineasPorPagina = 0;
    double separacion = 0;   // mm
    double margenIzquierdo = 0;   // mm
    double margenVertical = 0;    // mm
};

// Reads PLT.DAT (lines at commas, as Input # reads). A file shorter than 3
// bytes is an empty set-up; a missing one is created empty.
AjustesPlt LeerPlt(const std::string& ruta);
// Writes the six lines beside the old file and renames it into place.
void GrabarPlt(const std::string& ruta, const AjustesPlt& ajustes);

// The plan view takes the chosen font's size for its own text; the views
// fill this at start-up (exchange sits below them).
struct GanchosImpresora {
    std::function<void(float puntos)> PonerTamanoFuentePlanta;
};
GanchosImpresora& ganchosImpresora();

class Preimp : public platform::Forma {
public:
    Preimp();

    platform::Etiqueta Label1{*this, "Label1"};   // "Altura Efectiva: (mm)"
    platform::Etiqueta Label7{*this, "Label7"};   // the printable height
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto Text1{*this, "Text1"};    // lines per page
    platform::Etiqueta Label3{*this, "Label3"};
    platform::CajaTexto Text2{*this, "Text2"};    // spacing, mm
    platform::Etiqueta Label4{*this, "Label4"};
    platform::CajaTexto Text3{*this, "Text3"};    // left margin, mm
    platform::Etiqueta Label5{*this, "Label5"};
    platform::CajaTexto Text4{*this, "Text4"};    // foot margin, mm
    platform::Etiqueta Label6{*this, "Label6"};   // "Fuente:"
    platform::Etiqueta Panel3D1{*this, "Panel3D1"};
    platform::Etiqueta Label8{*this, "Label8"};   // "Tamaño:"
    platform::Etiqueta Panel3D2{*this, "Panel3D2"};
    platform::Boton SELEC{*this, "SELEC"};
    platform::Boton ACEPTAR{*this, "ACEPTAR"};
    platform::Boton ABANDONER{*this, "ABANDONER"};

private:
    void Form_Load();
    void SELEC_Click();
    void ACEPTAR_Click();
    void ABANDONER_Click();
    void Numero_KeyPress(int& ascii);

    std::string fuente_, tamano_;
};

Preimp& preimp();

// "Preparar Impresora": PREIMP, modal.
void PrepararImpresora();
// "Seleccion Impresora": the printer dialog; the choice becomes the
// program's printer.
void SeleccionImpresora();

}  // namespace exchange
