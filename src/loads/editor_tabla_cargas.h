// The common body of the node-load editor EditorCargasNudos and the
// temperature editor EDITCATE: both keep the loads of the current hypothesis
// as a table in memory, read from its per-hypothesis file (CN or CT) when the
// form loads and written back with CG when it unloads, whatever command
// loaded it. An element is chosen by writing its number into Numero (typed,
// or handed over by a view); "Aplicar" stores the boxes, "Borrar" deletes the
// element's loads.
//
// Neither editor touches EstructuraModificada on opening or closing: the job
// becomes modified when a load actually changes, so that an earlier edit of
// the model keeps its save question and old results are not taken as valid.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/cargas.h"
#include "platform/controles.h"
#include "platform/error.h"
#include "platform/forma.h"

namespace loads {

// One element of the table: its number and components 1..6.
struct CargaTabla {
    int16_t elemento = 0;
    std::array<float, 7> valor{};
    bool operator==(const CargaTabla&) const = default;
};

template <int N>
class EditorTablaCargas : public platform::Forma {
public:
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto Numero{*this, "Numero"};
    platform::Etiqueta NumHip{*this, "NumHip"};
    platform::Matriz<platform::Etiqueta, N> Label1{*this, "Label1"};
    platform::Matriz<platform::CajaTexto, N> Carga{*this, "Carga"};
    platform::Boton Aplicar{*this, "Aplicar"};
    platform::Boton Borrar{*this, "Borrar"};
    platform::Boton Aceptar{*this, "Aceptar"};
    platform::CajaTexto NudoOrigen{*this, "NudoOrigen"};
    platform::CajaTexto NudoDestino{*this, "NudoDestino"};

    model::FamiliasCargas Familias;
    std::vector<CargaTabla> Cargas;
    int16_t Ocupado = 0;
    int16_t Hipotesis = 0;

    // The box of component c (-1: none).
    int CajaDeComponente(int c) const;
    int Buscar(int elemento) const;   // index in Cargas, -1 when none

protected:
    EditorTablaCargas(const std::string& nombre, const std::string& titulo, const std::string& etiquetaNumero,
                      const std::array<const char*, N>& etiquetas);

    // What the two editors differ in.
    virtual int Familia() const = 0;                       // CG row of the count
    virtual std::string RutaFichero(int hipotesis) const = 0;
    virtual void FijarComponentes() const = 0;             // PrimeraComponente..UltimaComponente
    virtual int MaxElemento() const = 0;                   // the model's nodes or bars
    virtual int Capacidad() const = 0;                     // room in the table
    virtual std::vector<CargaTabla> LeerFichero(const std::string& ruta) const = 0;
    virtual void EscribirFichero(const std::string& ruta) const = 0;
    // The drawing command's opening: the loads of the table in the 3-D
    // windows (temperatures are never drawn).
    virtual void DibujarTabla() {}
    // The listing command's opening: the table in the list window, modal.
    void ListarTabla(const std::string& titulo, const std::string& cabecera, const std::string& separacion,
                     int componentes);
    virtual void Listar() = 0;

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void Numero_Change();
    void Numero_KeyPress(int& ascii);
    void Carga_KeyPress(int i, int& ascii);
    void Carga_GotFocus(int i);
    void Aplicar_Click();
    void Borrar_Click();
    void Aceptar_Click();
    int NumeroElegido() const;
};

}  // namespace loads
