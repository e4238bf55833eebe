#include "loads/teclas_cargas.h"

#include "platform/controles_base.h"
#include "platform/servicios.h"
#include "shell/estado.h"
#include "shell/mensajes.h"

namespace loads {

void FiltrarTeclaNumero(int& ascii, TeclasNumero admitidas) {
    if (ascii == platform::tecla::kIntro || ascii == platform::tecla::kRetroceso) return;
    if (ascii >= '0' && ascii <= '9') return;
    if (admitidas.signo && ascii == '-') return;
    if (admitidas.decimales && ascii == shell::estado().CodigoSeparadorDecimal) return;
    ascii = 0;
    platform::Pitido();
    shell::estado().TextoMensaje = kAvisoSoloNumeros;
    shell::MostrarMensaje(0);
}

}  // namespace loads
