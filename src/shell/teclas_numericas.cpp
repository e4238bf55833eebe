#include "shell/teclas_numericas.h"

#include "model/modelo.h"
#include "platform/servicios.h"

namespace shell {

void FiltrarTeclaNumerica(int& ascii) {
    // Control characters (backspace, Enter, Escape) keep their meaning.
    if (ascii < 32) return;
    if ((ascii >= '0' && ascii <= '9') || ascii == '.' || ascii == '-' || ascii == '+') return;
    ascii = 0;
    platform::Pitido();
    platform::CuadroMensaje("Escriba solo un número (cifras y punto decimal)", platform::estilo::kExclamacion,
                            model::kTituloMensajes);
}

}  // namespace shell
