// The plan's utilities palette Utilidad ("Utilidades"), opened by the
// toolbar's utilities button: the plan grid spacings (EstadoPrograma(8),
// (9), centimetres, 0 no grid), the DXF background on or off
// (EstadoPrograma(11)), moving the background by clicks on the plan (the
// pair (-1, 2)), and the plan's font for this session. "Cancelar" takes
// the background switch back; either way out restores the command that
// was running when the palette opened.
#pragma once

#include <cstdint>

#include "platform/controles.h"
#include "platform/forma.h"

namespace views {

class Utilidad : public platform::Forma {
public:
    Utilidad();

    platform::CasillaVerificacion TramaX{*this, "TramaX"};
    platform::CajaTexto TramaXval{*this, "TramaXval"};
    platform::CasillaVerificacion TramaY{*this, "TramaY"};
    platform::CajaTexto TramaYval{*this, "TramaYval"};
    platform::CasillaVerificacion FondoDXF{*this, "FondoDXF"};
    platform::Boton MoverDXF{*this, "MoverDXF"};
    platform::CajaTexto FuenteNom{*this, "FuenteNom"};
    platform::CajaTexto FuenteTam{*this, "FuenteTam"};
    platform::Boton CambiarFuente{*this, "CambiarFuente"};
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::Boton Cancelar{*this, "Cancelar"};

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void TramaX_Click();
    void TramaY_Click();
    void TramaXval_LostFocus();
    void TramaYval_Change();
    void FondoDXF_Click();
    void MoverDXF_Click();
    void CambiarFuente_Click();
    void Aceptar_Click();
    void Cancelar_Click();

    // What the palette restores: the command pair and the background switch.
    int16_t grupoGuardado_ = 0, operacionGuardada_ = 0, fondoGuardado_ = 0;
    bool cargando_ = false;
};

Utilidad& utilidad();

// The toolbar's opening: modeless, above every window.
void AbrirUtilidadesPlanta();

// A spacing in metres as the grid cells keep it: centimetres, half up
// (1.236 gives 124, 1.234 gives 123).
int16_t CentimetrosTrama(double metros);

// Registers AbrirUtilidadesPlanta.
void InstalarUtilidadesPlanta();

}  // namespace views
