// The new regular building dialog Nueva ("Nueva estructura"): the numbers of
// spans and storeys, the edge lines without pillars, the joist direction and
// spacing, then the length of every span and the height of every storey,
// typed into a grid or, for the spans, clicked on the plan. "Aceptar"
// generates and saves the building.
//
// The plan hands its clicks over through hidden boxes: it writes the snapped
// point into CoordX and CoordY and then raises Cambio; after a repaint it
// raises Redib.
#pragma once

#include <cstdint>

#include "generation/edificio_regular.h"
#include "model/tabla.h"
#include "platform/controles.h"
#include "platform/forma.h"

namespace generation {

// 1 while a new-structure dialog takes its geometry from plan clicks.
struct EstadoGeneracion {
    int16_t DefiniendoGeometria = 0;
};
EstadoGeneracion& estadoGeneracion();

class Nueva : public platform::Forma {
public:
    Nueva();

    platform::Marco Frame1{*this, "Frame1"};
    platform::Etiqueta Label1{Frame1, "Label1"};
    platform::CajaTexto VanosX{Frame1, "VanosX"};
    platform::Etiqueta Label2{Frame1, "Label2"};
    platform::CajaTexto VanosZ{Frame1, "VanosZ"};
    platform::Etiqueta Label3{Frame1, "Label3"};
    platform::CajaTexto Alturas{Frame1, "Alturas"};
    platform::Marco Frame2{*this, "Frame2"};
    platform::CasillaVerificacion VolIzq{Frame2, "VolIzq"};
    platform::CasillaVerificacion Check3D1{Frame2, "Check3D1"};
    platform::CasillaVerificacion Check3D2{Frame2, "Check3D2"};
    platform::CasillaVerificacion Check3D3{Frame2, "Check3D3"};
    platform::Marco Frame3{*this, "Frame3"};
    platform::BotonOpcion DireccionX{Frame3, "DireccionX"};
    platform::BotonOpcion DireccionZ{Frame3, "DireccionZ"};
    platform::Etiqueta Label4{Frame3, "Label4"};
    platform::CajaTexto Sep{Frame3, "Sep"};
    platform::Boton DefVanos{*this, "DefVanos"};
    platform::Rejilla Grid1{*this, "Grid1"};
    platform::Etiqueta Pos{*this, "Pos"};
    platform::CajaTexto Actual{*this, "Actual"};
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::Boton Cancelar{*this, "Cancelar"};
    platform::CajaTexto CoordX{*this, "CoordX"};
    platform::CajaTexto CoordY{*this, "CoordY"};
    platform::CajaTexto Cambio{*this, "Cambio"};
    platform::CajaTexto Redib{*this, "Redib"};

    // Row 1 the X spans, row 2 the Z spans, row 3 the storey heights, at
    // 1..count; 0 means not given yet.
    model::Tabla2<float> TablaVanos{1, 3, 0, 25};

    void GenerarEstructuraRegular();
    void PrepararTablaVanos();
    void LeerTablaVanos();
    void DibujarMarcasVanos(int color);
    void DibujarMarcaVano(float x, float z, int color);
    bool ComprobarCapacidad() const;
    bool VanosCompletos() const;

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Cuenta_KeyPress(platform::CajaTexto& caja, int& ascii);
    void Cuenta_LostFocus(platform::CajaTexto& caja);
    void DefVanos_Click();
    void Grid1_RowColChange();
    void Actual_Change();
    void Actual_KeyPress(int& ascii);
    void Cambio_Change();
    void Redib_Change();
    void Aceptar_Click();
    void Cancelar_Click();

    void RedibujarMarcas();
    void IrA(int fila, int columna);
    int FilasColumna(int columna) const;
    int ValorCaja(const platform::CajaTexto& caja) const;
    bool ClicEnColumna(int columna, const platform::CajaTexto& coordenada);

    int filasColumna_[4] = {0, 0, 0, 0};
    bool leyendoTabla_ = false;
};

Nueva& nueva();

}  // namespace generation
