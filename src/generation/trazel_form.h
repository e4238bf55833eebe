// The joist-zone tool TrazelForm ("Trazel"): the joist kind (perpendicular
// or parallel to a reference bar, or at a fixed angle), the spacing and the
// reference point of a slab zone, applied to one zone or to whole storeys
// through the joist-zone engine. The plan fills Zona, PPX, PPY, BarraRef,
// Separacion and Angulo while the command (3,6) is current.
#pragma once

#include "platform/controles.h"
#include "platform/forma.h"

namespace generation {

class TrazelForm : public platform::Forma {
public:
    TrazelForm();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::CajaTexto Zona{*this, "Zona"};
    platform::Marco Frame1{*this, "Frame1"};
    platform::BotonOpcion Perpen{Frame1, "Perpen"};
    platform::BotonOpcion Paralela{Frame1, "Paralela"};
    platform::BotonOpcion Fija{Frame1, "Fija"};
    platform::Boton BarraReferencia{Frame1, "BarraReferencia"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto BarraRef{*this, "BarraRef"};
    platform::CajaTexto PPX{*this, "PPX"};
    platform::CajaTexto PPY{*this, "PPY"};
    platform::Boton SSCommand1{*this, "SSCommand1"};
    platform::Etiqueta Label3{*this, "Label3"};
    platform::CajaTexto Separacion{*this, "Separacion"};
    platform::Etiqueta Label4{*this, "Label4"};
    platform::CajaTexto Angulo{*this, "Angulo"};
    platform::CajaTexto PREF{*this, "PREF"};
    platform::Boton AplicarPlanta{*this, "AplicarPlanta"};
    platform::Boton Cerrar{*this, "Cerrar"};
    platform::Boton Aplicar{*this, "Aplicar"};

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void BarraReferencia_Click();
    void BarraRef_Change();
    void Zona_Change();
    void SSCommand1_Click();
    void Aplicar_Click();
    void AplicarPlanta_Click();
    void Cerrar_Click();
    // The dialog's layout into the engine's inputs (kind, bar, angle,
    // spacing, reference point).
    void EntregarDisposicion();
};

TrazelForm& trazelForm();

}  // namespace generation
