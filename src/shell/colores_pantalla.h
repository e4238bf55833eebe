// The screen colours dialog "Gestion de COLORES": the 16-colour palette
// number of each named drawing element of the plan and 3-D views, kept in
// the program-directory file COLORES and in ColoresPantalla. The changes
// live in the dialog until "Confirmar", which writes the file and the
// program's colours; the views take them at their next drawing.
//
// COLORES: lines 1 to 32 the colour of elements 1 to 32 (printed numbers,
// " 15 "), "<", one line per colour 0..15 (" 0 ,Negro"), "<", one line per
// named element 1..20 (" 1 ,Fondo de las vistas"), "<". Only elements 1 to
// 20 are named and shown; 21 to 32 are written back as they were read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/controles.h"
#include "platform/forma.h"

namespace shell {

inline constexpr int kElementosColor = 32;
inline constexpr int kElementosConNombre = 20;

struct TablaColores {
    std::array<int16_t, kElementosColor + 1> color{};               // 1..32
    std::array<std::string, 16> nombreColor;                        // 0..15
    std::array<std::string, kElementosConNombre + 1> nombreElemento; // 1..20
};

TablaColores LeerTablaColores(const std::string& ruta);
// Through a temporary beside the file, renamed into place.
void GrabarTablaColores(const std::string& ruta, const TablaColores& t);

// The line of an element in the list: its name cut or padded to 35
// characters, two blanks and the name of its colour.
std::string LineaElementoColor(const std::string& elemento, const std::string& color);

// The palette square under a point of the 100 x 100 palette: 4 x row +
// column, each Int(coordinate / 25) and at most 3.
int16_t ColorDePaleta(float x, float y);

class Colores : public platform::Forma {
public:
    Colores();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::Lista List1{*this, "List1"};
    platform::Marco Frame1{*this, "Frame1"};          // "Editor"
    platform::CajaImagen Picture1{Frame1, "Picture1"};   // the 4 x 4 palette
    platform::Etiqueta Label2{Frame1, "Label2"};
    platform::CajaImagen Shape1{Frame1, "Shape1"};       // the picked colour
    platform::Boton Command2{Frame1, "Command2"};        // "Aplicar"
    platform::Boton Command1{*this, "Command1"};         // "Confirmar"
    platform::Boton Command3{*this, "Command3"};         // "Anular"

    int16_t ColorElegido() const { return elegido_; }

private:
    void Form_Load();
    void Form_Unload(int& cancelar);
    void List1_Click();
    void Picture1_MouseDown(int boton, int mayus, float x, float y);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    void LlenarLista();
    void DibujarPaleta();
    void MostrarColor(int16_t numero);

    TablaColores tabla_;
    int16_t elegido_ = 0;
    bool leida_ = false;
};

Colores& colores();

// "Colores de Pantalla": the dialog, modal, unloaded when it closes.
void AbrirColoresPantalla();

}  // namespace shell
