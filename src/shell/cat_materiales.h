// The materials catalogue editor CatMateriales ("Catálogo de materiales"):
// a modal dialog that edits the job's material table in place (at most 10
// materials) and writes it to MA<job> on "Aceptar y Salir", or reads it back
// on "Cancelar y Salir". A box's value goes back into the table only when the
// user changed that box, so the display formats never round a stored value.
#pragma once

#include <array>

#include "platform/forma.h"

namespace shell {

class CatMateriales : public platform::Forma {
public:
    CatMateriales();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::Etiqueta Numero{*this, "Numero"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto Nombre{*this, "Nombre"};
    platform::Etiqueta Label3{*this, "Label3"};
    platform::Combo Tipo{*this, "Tipo"};
    platform::Etiqueta Label4{*this, "Label4"};
    platform::CajaTexto ModuloElastico{*this, "ModuloElastico"};
    platform::Etiqueta Label5{*this, "Label5"};
    platform::CajaTexto CoefPoisson{*this, "CoefPoisson"};
    platform::Etiqueta Label6{*this, "Label6"};
    platform::CajaTexto CoefDilatacion{*this, "CoefDilatacion"};
    platform::Etiqueta Label7{*this, "Label7"};
    platform::CajaTexto PesoEspecifico{*this, "PesoEspecifico"};
    platform::Etiqueta Label8{*this, "Label8"};
    platform::CajaTexto LimiteElastico{*this, "LimiteElastico"};
    platform::Lista List1{*this, "List1"};
    platform::Etiqueta Label9{*this, "Label9"};     // the units
    platform::Boton Anadir{*this, "Anadir"};
    platform::Boton Eliminar{*this, "Eliminar"};
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::Boton Cancelar{*this, "Cancelar"};

    int MaterialMostrado() const { return mostrado_; }

private:
    // How the five numbers are shown (they differ by the action that shows them).
    enum class Formato { Apertura, Eleccion, Borrado };
    static constexpr int kNumeros = 5;

    void Form_Load();
    void Form_Unload(int& cancelar);
    void List1_Click();
    void Nombre_KeyPress(int& ascii);
    void Nombre_Change();
    void Anadir_Click();
    void Eliminar_Click();
    void Aceptar_Click();
    void Cancelar_Click();

    std::array<platform::CajaTexto*, kNumeros> Cajas();
    void MostrarMaterial(int n, Formato formato);
    void VaciarCajas();
    bool GuardarCajas(int m);
    bool CajasAceptables(std::array<bool, kNumeros>& aceptada);
    // The value a box stands for: the one shown in it, or what the user typed.
    float ValorCaja(int k);
    void TomarValoresMostrados(int m);
    static std::string LineaLista(int m);

    int mostrado_ = 1, elegido_ = 1;
    bool guardarAlSalir_ = true;
    bool renumerado_ = false;
    bool mostrando_ = false;              // the program is filling the boxes
    std::array<float, kNumeros> valorMostrado_{};
    std::array<bool, kNumeros> cambiada_{};
    bool nombreCambiado_ = false, tipoCambiado_ = false;
};

CatMateriales& catMateriales();

// Fills the hooks of the materials editor and the bar diameters table.
void InstalarCatalogoMateriales();

}  // namespace shell
