// The section catalogue editor CatSecciones ("Catálogo de secciones"): the
// job's sections browsed by type in an outline, edited, computed from their
// dimensions, added and deleted; "Aceptar y Salir" writes SG and SC. Loaded
// while the command is (2,4) it only writes the listing through Form3.
//
// A box goes back into the table only when the user changed it (typing,
// pasting, "Calcular"), so the display formats never round a stored value.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/secciones.h"
#include "platform/forma.h"

namespace shell {

class CatSecciones : public platform::Forma {
public:
    CatSecciones();

    platform::Etiqueta Label1{*this, "Label1"};           // "Sección No:"
    platform::CajaTexto Numero{*this, "Numero"};
    platform::Etiqueta Label2{*this, "Label2"};           // "Nombre:"
    platform::CajaTexto Nombre{*this, "Nombre"};
    platform::Etiqueta Label3{*this, "Label3"};           // "Tipo:"
    platform::Combo Tipo{*this, "Tipo"};
    platform::Etiqueta EtiquetaDiametro{*this, "EtiquetaDiametro"};
    platform::CajaTexto Diametro{*this, "Diametro"};
    platform::Etiqueta EtiquetaEspesorPared{*this, "EtiquetaEspesorPared"};
    platform::CajaTexto EspesorPared{*this, "EspesorPared"};
    platform::Etiqueta EtiquetaCanto{*this, "EtiquetaCanto"};
    platform::CajaTexto Canto{*this, "Canto"};
    platform::Etiqueta Label4{*this, "Label4"};           // " a "
    platform::CajaTexto Text1{*this, "Text1"};            // second depth of type 8
    platform::Etiqueta EtiquetaAncho{*this, "EtiquetaAncho"};
    platform::CajaTexto Ancho{*this, "Ancho"};
    platform::Etiqueta EtiquetaEspesorAlma{*this, "EtiquetaEspesorAlma"};
    platform::CajaTexto EspesorAlma{*this, "EspesorAlma"};
    platform::Etiqueta EtiquetaEspesorAla{*this, "EtiquetaEspesorAla"};
    platform::CajaTexto EspesorAla{*this, "EspesorAla"};
    platform::Etiqueta Label5{*this, "Label5"};
    platform::CajaTexto Area{*this, "Area"};
    platform::Etiqueta Label6{*this, "Label6"};
    platform::CajaTexto My{*this, "My"};
    platform::Etiqueta Label7{*this, "Label7"};
    platform::CajaTexto Mz{*this, "Mz"};
    platform::Etiqueta Label8{*this, "Label8"};
    platform::CajaTexto Mtorsion{*this, "Mtorsion"};
    platform::Etiqueta Label9{*this, "Label9"};
    platform::CajaTexto ACortanteY{*this, "ACortanteY"};
    platform::Etiqueta Label10{*this, "Label10"};
    platform::CajaTexto ACortanteZ{*this, "ACortanteZ"};
    platform::Etiqueta Label11{*this, "Label11"};         // "Total secciones:"
    platform::Etiqueta Total{*this, "Total"};
    platform::Esquema Outline1{*this, "Outline1"};
    platform::Lista List1{*this, "List1"};                // hidden: one line per section
    platform::Boton Calcular{*this, "Calcular"};
    platform::Boton Anadir{*this, "Anadir"};
    platform::Boton Eliminar{*this, "Eliminar"};
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::Boton Cancelar{*this, "Cancelar"};

    // The catalogue being edited: slots 1..NumSecciones (slot 0 unused).
    const model::RegistroSeccion& Seccion(int n) const { return tabla_[n]; }
    int SeccionMostrada() const { return mostrada_; }
    bool Renumerada() const { return renumerada_; }

    void MostrarSeccion(int n);
    void GuardarSeccionEditada(int n);
    void ConstruirArbolSecciones();
    void ListarSecciones();
    void LeerCatalogoSecciones();
    void GrabarCatalogoSecciones();

private:
    enum Caja {
        kNombre, kTipo, kDiametro, kEspesorPared, kCanto, kText1, kAncho, kEspesorAlma,
        kEspesorAla, kArea, kMtorsion, kMy, kMz, kACortanteY, kACortanteZ, kNumCajas
    };

    void Form_Load();
    void Form_Unload(int& cancelar);
    void Tipo_Click();
    void Outline1_Click();
    void Numero_Change();
    void List1_Click();
    void Nombre_KeyPress(int& ascii);
    void Nombre_Change();
    void Calcular_Click();
    void Anadir_Click();
    void Eliminar_Click();
    void Aceptar_Click();
    void Cancelar_Click();

    void Conectar(platform::CajaTexto& caja, Caja cual, platform::CajaTexto* siguiente,
                  int desdeCaracter = 0);
    void MostrarCajasDeTipo();
    void OcultarSegundoCanto();
    void AnotarCambio(Caja cual);
    bool GuardarSeccion(int n, bool todas);
    bool CajaAceptable(Caja cual, const platform::CajaTexto& caja, bool& rechazada);
    void TomarCaja(Caja cual, const platform::CajaTexto& caja, bool forzada, float& destino, bool& rechazada);
    bool DimensionesAceptables(char tipo);
    void SeleccionarFilaArbol(int fila);
    void ActualizarTotal();
    void VaciarCajas();
    std::string LineaLista(int n) const;

    std::vector<model::RegistroSeccion> tabla_ =
        std::vector<model::RegistroSeccion>(model::kMaxSecciones + 1);
    int mostrada_ = 0;                 // the section the boxes show; 0 none
    bool guardarAlSalir_ = false;      // leaving the shown section stores the boxes
    bool renumerada_ = false;
    int filaArbol_ = 0;
    std::array<int, 9> filaDeTipo_{};  // per type code, the outline row of its last section
    int numSeccionesAlAbrir_ = 0;
    bool llenando_ = false;            // the program writes the boxes: no user change
    bool eligiendoArbol_ = false;      // the program selects an outline row
    std::array<bool, kNumCajas> cambiada_{};
};

CatSecciones& catSecciones();

// Fills the hooks of the "Secc" menu: "Gestión" shows the editor modally,
// "Listado pantalla" writes the listing.
void InstalarCatalogoSecciones();

}  // namespace shell
