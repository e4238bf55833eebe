#include "loads/abrir_cargas.h"

#include "loads/hipotesis.h"
#include "loads/panel.h"
#include "loads/panelc.h"

namespace loads {

void AbrirHipotesis() {
    Hipotesis& f = hipotesis();
    f.MostrarModal();
    if (f.Cargada()) f.Descargar();
}

void AbrirCombinaciones() {
    PANEL& f = panel();
    f.MostrarModal();
    f.Descargar();
}

void AbrirCondicionesContorno() { panelc().Mostrar(); }

void CerrarCondicionesContorno() { panelc().Descargar(); }

}  // namespace loads
