// The boundary-condition dialog PANELC ("COND.CONTORNO"): every supported
// node carries one condition a component, 0 the movement prevented, 1 free,
// any other value the stiffness of a spring. The dialog edits a copy of the
// support list, read from R1 and R2 when it opens; only "Validar" hands the
// copy to the model's NudosApoyo and writes R1 and R2, so that closing it any
// other way (and a save or a job change while it is open) never pairs the old
// R2 values with another list.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/controles.h"
#include "platform/forma.h"

namespace loads {

class PANELC : public platform::Forma {
public:
    PANELC();

    platform::Etiqueta Label3{*this, "Label3"};
    platform::Etiqueta Label4{*this, "Label4"};
    platform::Etiqueta Label5{*this, "Label5"};
    platform::Etiqueta Label6{*this, "Label6"};
    platform::Etiqueta Label7{*this, "Label7"};
    platform::Rejilla Grid1{*this, "Grid1"};
    platform::Etiqueta Label1{*this, "Label1"};
    platform::CajaTexto nudori{*this, "nudori"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto Text1{*this, "Text1"};
    platform::Boton ANADIR{*this, "ANADIR"};
    platform::Boton BORRAR{*this, "BORRAR"};
    platform::Boton CORREGIR{*this, "CORREGIR"};
    platform::Boton SALIR{*this, "SALIR"};
    platform::Boton VALIDAR{*this, "VALIDAR"};
    platform::Boton COPIAR{*this, "COPIAR"};
    platform::Boton Command1{*this, "Command1"};
    platform::CajaTexto NudoDestino{*this, "NudoDestino"};

    // The list being edited: node and values of components 1..6 of each
    // support, in list order.
    struct Apoyo {
        int16_t nudo = 0;
        std::array<float, 7> valor{};
        bool operator==(const Apoyo&) const = default;
    };
    std::vector<Apoyo> Apoyos;
    int16_t EstadoEdicion = 0;   // 0 idle, 1 adding, 2 correcting
    int EntradaEditada = 0;      // 1-based; beyond the list while adding a new node
    int16_t ComponenteEditada = 0;
    Apoyo NudoAnadido;

    // The support list's capacity: half of the node capacity, rounded.
    static int Capacidad();

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void ANADIR_Click();
    void BORRAR_Click();
    void CORREGIR_Click();
    void SALIR_Click();
    void VALIDAR_Click();
    void COPIAR_Click();
    void Command1_Click();
    void nudori_Change();
    void nudori_KeyPress(int& ascii);
    void Text1_KeyPress(int& ascii);
    void NudoDestino_Change();

    void Refrescar();
    int Buscar(int nudo) const;   // entry 1.., 0 when not listed
    const char* Cabecera(int columna) const;
};

PANELC& panelc();

}  // namespace loads
