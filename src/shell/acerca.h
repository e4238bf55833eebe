// The About window Form1 ("Acerca de..."): the program's picture, its
// version and memory figures, and the list of its modules.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forma.h"

namespace shell {

class Form1 : public platform::Forma {
public:
    Form1();

    platform::CajaImagen Image1{*this, "Image1"};
    platform::Etiqueta Label1{*this, "Label1"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::Boton Command1{*this, "Command1"};

    // The text the menu command composes for Label1; emptied on "Aceptar".
    std::string TextoAcerca;

private:
    void Form_Load();
    void Command1_Click();
};

Form1& form1();

// Memory figures in bytes.
struct MemoriaSistema {
    uint64_t fisicaTotal = 0, fisicaLibre = 0;
    uint64_t virtualTotal = 0, virtualLibre = 0;
};
MemoriaSistema LeerMemoriaSistema();

// The About text for the program's version and these memory figures.
std::string ComponerTextoAcerca(const std::string& version, const MemoriaSistema& memoria);

// The menu command "Acerca de...": composes the text and shows Form1 modally.
void MostrarAcercaDe();

}  // namespace shell
