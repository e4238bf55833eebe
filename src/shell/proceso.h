// Two small windows of the shell: the progress window PROCESO that every
// long run shows (and through which the user stops it), and the welcome
// window presen shown at the end of the start-up.
#pragma once

#include "platform/forma.h"

namespace shell {

// The progress window. A run loads and shows it (which clears the stop
// request), sets its caption, Label1 (the step), Label2 (the member or file)
// and the percentage of Panel3D1, yields to the event loop between steps,
// stops when AbortarProceso is 1, and unloads it at the end.
class Proceso : public platform::Forma {
public:
    Proceso();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::Etiqueta Label2{*this, "Label2"};
    platform::BarraPorcentaje Panel3D1{*this, "Panel3D1"};
    platform::Boton ABORTAR{*this, "ABORTAR"};

private:
    void Form_Load();
    void ABORTAR_Click();
};

Proceso& proceso();

// The welcome window: a picture and the three buttons "Caracteristicas
// Tecnicas" (the help document on ceramic slabs), "Fabricantes" (the
// manufacturers' window) and "Calculo" (closes it for good). While one of
// the first two is open it is hidden (EstadoBienvenida 2) and comes back
// afterwards.
class Presen : public platform::Forma {
public:
    Presen();

    platform::CajaImagen Picture1{*this, "Picture1"};
    platform::Matriz<platform::Boton, 3> Command1{Picture1, "Command1"};

private:
    void Form_Load();
    void Command1_Click(int indice);
};

Presen& presen();

}  // namespace shell
