// Bar repetition: the dialog generar ("Genera Barras") copies a bar, or
// every bar inside a window of the plan, a number of times along a vector;
// the ends of each copy merge with nodes within the tolerance "Holgura"
// (a Manhattan distance), so repeated bays join what is there. A second
// generation (GN2) repeats the row just made along a second vector.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/controles.h"
#include "platform/forma.h"

namespace generation {

// One copy: bar `barra` shifted by (dx, dy, dz).
struct CopiaBarra {
    int16_t barra = 0;
    float dx = 0, dy = 0, dz = 0;
};

struct ResultadoCopias {
    bool cabe = true;       // false: beyond MaxNudos or MaxBarras, nothing made
    int nudosNuevos = 0;
    int barrasNuevas = 0;
    int omitidas = 0;       // copies whose ends merged, or that an existing bar already joins
};

// Makes the copies in order. Each end is the lowest-numbered node (new ones
// included) within the tolerance, else a new node; a new bar runs from the
// lower node to the higher and takes the source's section, material, end
// code and angle. Everything is planned first: when the new nodes or bars
// do not fit, nothing changes.
ResultadoCopias GenerarCopiasBarras(const std::vector<CopiaBarra>& copias, float holgura);

class generar : public platform::Forma {
public:
    generar();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::CajaTexto BARR{*this, "BARR"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::CajaTexto NI{*this, "NI"};
    platform::Etiqueta Label3{*this, "Label3"};
    platform::CajaTexto NF{*this, "NF"};
    platform::BotonRetenido BOTONVEN{*this, "BOTONVEN"};
    platform::Marco Frame1{*this, "Frame1"};
    platform::Etiqueta Label4{Frame1, "Label4"};
    platform::CajaTexto vx{Frame1, "vx"};
    platform::Etiqueta Label5{Frame1, "Label5"};
    platform::CajaTexto VZ{Frame1, "VZ"};
    platform::Etiqueta Label6{Frame1, "Label6"};
    platform::CajaTexto VY{Frame1, "VY"};
    platform::CasillaVerificacion NUPA{*this, "NUPA"};
    platform::Etiqueta Label7{*this, "Label7"};
    platform::CajaTexto gene{*this, "gene"};
    platform::Etiqueta Label8{*this, "Label8"};
    platform::CajaTexto HOLGU{*this, "HOLGU"};
    platform::Boton Command3D2{*this, "Command3D2"};
    platform::Boton GN2{*this, "GN2"};
    platform::Boton Command3D1{*this, "Command3D1"};

    // The bars of the last window, and their count (0: no window).
    int BarrasEnVentana() const { return enVentana_; }

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void BARR_Change();
    void BOTONVEN_Click(bool abajo);
    void Command3D2_Click();
    void GN2_Click();
    void Command3D1_Click();
    // The dialog's procedure: mode 1 the first generation, 2 the second.
    void GenerarCopias(int modo);
    bool EnVentana(int barra) const;

    struct Generacion {
        int copias = 0;
        float vx = 0, vy = 0, vz = 0;
        int16_t barra = 0;
    };
    Generacion primera_;
    int enVentana_ = 0;
    float x1_ = 0, x2_ = 0, z1_ = 0, z2_ = 0;
};

generar& generarBarras();

}  // namespace generation
