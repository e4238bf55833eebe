// The zone-load editor EditorCargasZonas ("Editor de cargas - Zonas"): the
// surface loads of the slab panels of a regular building in the current
// hypothesis, on the whole panel or on a rectangle of it, through the key
// table S1 and its records S3. A zone is chosen by writing its number into
// NumeroZona; with PREF empty the plan's next two clicks mark a rectangle
// into Text1..Text4 instead.
//
// After a changed zone is saved its loads are repeated, exactly, onto the
// other panels the joist-zone engine joins with it into one slab. A zone
// picked again is saved before it is read back, so an added load is never
// lost.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/cargas.h"
#include "platform/controles.h"
#include "platform/error.h"
#include "platform/forma.h"

namespace loads {

class EditorCargasZonas : public platform::Forma {
public:
    EditorCargasZonas();

    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto NumeroZona{*this, "NumeroZona"};
    platform::Etiqueta Label6{*this, "Label6"};
    platform::Etiqueta Label7{*this, "Label7"};
    platform::Etiqueta Cabecera{*this, "Cabecera"};
    platform::Lista List1{*this, "List1"};
    platform::Matriz<platform::BotonRetenido, 2> GroupPush3D1{*this, "GroupPush3D1"};
    platform::Etiqueta EtiquetaP{*this, "EtiquetaP"};
    platform::CajaTexto P1{*this, "P1"};
    platform::Matriz<platform::Etiqueta, 4> EtiquetaEsquina{*this, "EtiquetaEsquina"};
    platform::CajaTexto Text1{*this, "Text1"};
    platform::CajaTexto Text2{*this, "Text2"};
    platform::CajaTexto Text3{*this, "Text3"};
    platform::CajaTexto Text4{*this, "Text4"};
    platform::Boton MARCAR{*this, "MARCAR"};
    platform::CajaTexto PREF{*this, "PREF"};
    platform::Boton Anadir{*this, "Anadir"};
    platform::Boton Aplicar{*this, "Aplicar"};
    platform::Boton Borrar{*this, "Borrar"};
    platform::Boton Cerrar{*this, "Cerrar"};
    platform::CajaTexto NumCargas{*this, "NumCargas"};
    platform::CajaTexto Origen{*this, "Origen"};
    platform::CajaTexto Destino{*this, "Destino"};

    int16_t ZonaActual = 0;
    int NumZonas = 0;
    std::vector<model::CargaZona> Cargas;
    int16_t EstadoCambio = 0;   // 0 unchanged, 1 changed, 2 repeating

    model::EdicionCargasZonas* Edicion() { return edicion_.get(); }

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void NumeroZona_Change();
    void NumeroZona_KeyPress(int& ascii);
    void P1_KeyPress(int& ascii);
    void Esquina_KeyPress(int& ascii);
    void List1_Click();
    void GroupPush3D1_Click(int i, bool abajo);
    void MARCAR_Click();
    void Anadir_Click();
    void Aplicar_Click();
    void Borrar_Click();
    void Cerrar_Click();

    void GuardarZonaActual(bool repetir);
    void RepetirCargas(int zona);
    void LlenarLista();
    model::CargaZona CargaDeCajas(const model::CargaZona& base) const;

    std::unique_ptr<model::EdicionCargasZonas> edicion_;
    bool escribiendoNumero_ = false;
};

EditorCargasZonas& editorCargasZonas();

std::string LineaCargaZona(int i, const model::CargaZona& c);

}  // namespace loads
