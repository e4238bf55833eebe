// The 3-D palette Axoutils (layouts, "Añadir vista", the view point of the
// active 3-D window) and the view dialog FormVista (the drawing options of
// the plan and 3-D windows, kept in EstadoPrograma). Both open where the
// tool dialogs open (EstadoPrograma(102), (103)) and write their place back
// there when they close.
#pragma once

#include "platform/controles.h"
#include "platform/forma.h"

namespace views {

class Axoutils : public platform::Forma {
public:
    Axoutils();

    platform::Boton PuntoDeVista{*this, "PuntoDeVista"};
    platform::Boton AnadirVista{*this, "AnadirVista"};
    platform::Boton Cerrar{*this, "Cerrar"};
    platform::Marco Modo{*this, "Modo"};
    // 0..3: plan and that many 3-D windows; 4 "Otra": any other layout.
    platform::Matriz<platform::BotonOpcion, 5> Op{Modo, "Op"};

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Op_Click(int indice);
    void PuntoDeVista_Click();
    void AnadirVista_Click();
    void Cerrar_Click();

    // While the load selects the option of the current layout.
    bool cargando_ = false;
};

Axoutils& axoutils();

class FormVista : public platform::Forma {
public:
    FormVista();

    platform::Marco Frame1{*this, "Frame1"};   // "Presentar"
    platform::CasillaVerificacion DibForjado{Frame1, "DibForjado"};
    platform::CasillaVerificacion DIBUNU{Frame1, "DIBUNU"};
    platform::CasillaVerificacion DibNumNudo{Frame1, "DibNumNudo"};
    platform::CasillaVerificacion DibNumBarra{Frame1, "DibNumBarra"};
    platform::CasillaVerificacion DibTrama{Frame1, "DibTrama"};
    platform::Marco Frame2{*this, "Frame2"};   // "Calaje"
    platform::CasillaVerificacion CalajeTrama{Frame2, "CalajeTrama"};
    platform::CasillaVerificacion CalajeBarra{Frame2, "CalajeBarra"};
    platform::CasillaVerificacion CalajeDXF{Frame2, "CalajeDXF"};
    platform::Marco Frame3{*this, "Frame3"};   // "Visual. Perspect"
    platform::BotonOpcion Option3D1{Frame3, "Option3D1"};
    platform::BotonOpcion Option3D2{Frame3, "Option3D2"};
    platform::CasillaVerificacion INTENSI{Frame3, "INTENSI"};
    platform::Marco Frame4{*this, "Frame4"};   // "Vta.Planta"
    // 1 nodes per storey (Text1), 2 all, 3 from a level in metres (Text2).
    platform::Matriz<platform::BotonOpcion> PLT{Frame4, "PLT", 1, 3};
    platform::CajaTexto Text1{Frame4, "Text1"};
    platform::CajaTexto Text2{Frame4, "Text2"};
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::Boton Cancelar{*this, "Cancelar"};

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Aceptar_Click();
    void Cancelar_Click();
};

FormVista& formVista();

// The toolbar's openings: the palette modeless, the dialog modal.
void AbrirPaletaAxonometrica();
void AbrirDialogoVista();

// Fills the shell's hooks AbrirPaletaAxonometrica and AbrirDialogoVista.
void InstalarPaletasVista();

}  // namespace views
