// The bar editor EditorBarras ("Editor de barras"): the modeless tool dialog,
// kept on top, in which the user gives bars their end nodes, end-release
// code, material, section, rotation angle and active state. The views hand a
// pick over by writing the bar's number into NumeroBarra after filling the
// selection list (ParametrosHerramienta(10), (11..)); "Aplicar" writes the
// dialog's values into every bar of that list.
//
// A number typed into NumeroBarra becomes the selection by itself (the last
// pick's list would otherwise change bars the dialog does not show); a
// number the views write keeps the list they filled; a refused number
// empties the list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/secciones.h"
#include "platform/controles.h"
#include "platform/forma.h"

namespace shell {

// Calls of the bar editor into subsystems built after the shell. Empty hooks
// do nothing.
struct GanchosEditorBarras {
    // Spreads the model bar's properties over its aligned chain and the
    // other storeys (the command (4,1) ignores the target).
    std::function<void(int16_t barraModelo, const std::string& destino)> CopiarPropiedadesBarra;
    // Highlights a bar in the plan and in every open 3-D window.
    std::function<void(int16_t barra)> ResaltarBarra;
};
GanchosEditorBarras& ganchosEditorBarras();

class EditorBarras : public platform::Forma {
public:
    EditorBarras();

    platform::Etiqueta Label1{*this, "Label1"};   // "Num."
    platform::CajaTexto NumeroBarra{*this, "NumeroBarra"};
    platform::Combo TipoBarra{*this, "TipoBarra"};
    platform::Lista Material{*this, "Material"};
    platform::Etiqueta TipoMaterial{*this, "TipoMaterial"};
    platform::Matriz<platform::BotonRetenido, 8> Tiposec{*this, "Tiposec"};
    platform::Lista Seccion{*this, "Seccion"};
    platform::Etiqueta Label8{*this, "Label8"};   // "ni:"
    platform::CajaTexto Text8{*this, "Text8"};
    platform::Etiqueta Label9{*this, "Label9"};   // "nf:"
    platform::CajaTexto Text9{*this, "Text9"};
    platform::CajaTexto Text1{*this, "Text1"};
    platform::Boton SSCommand1{*this, "SSCommand1"};
    platform::BotonRetenido MAS{*this, "MAS"};
    platform::BotonRetenido MENOS{*this, "MENOS"};
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::Boton Cancelar{*this, "Cancelar"};

    // The section table read from SC when the dialog opened.
    const std::vector<model::RegistroSeccion>& Secciones() const { return secciones_; }

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void NumeroBarra_KeyPress(int& ascii);
    void NumeroBarra_KeyDown(int& codigo, int mayus);
    void NumeroBarra_KeyUp(int& codigo, int mayus);
    void NumeroBarra_Change();
    void Material_Click();
    void Tiposec_Click(int indice, bool abajo);
    void SSCommand1_Click();
    void MAS_Click(bool abajo);
    void MENOS_Click(bool abajo);
    void Aceptar_Click();
    void Cancelar_Click();

    void CargarBarra();
    void LlenarSecciones(int tipo);     // type code 1..8
    void MostrarTipoMaterial();
    void AbrirFicheros();

    std::vector<model::RegistroSeccion> secciones_;
    std::vector<int> mapaLista_;        // per section 1..: its row in Seccion, or -1
    bool tecleado_ = false;             // a key went into NumeroBarra since its last change
};

EditorBarras& editorBarras();

// Fills the shell's hook for the "Editor" entry of the Barras menu and the
// angle box that AnguloPilar writes into.
void InstalarEditorBarras();

}  // namespace shell
