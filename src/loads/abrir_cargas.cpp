#include "loads/abrir_cargas.h"

#include "loads/editcate.h"
#include "loads/editor_cargas_barras.h"
#include "loads/editor_cargas_zonas.h"
#include "loads/editor_cargas_nudos.h"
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

bool AbrirEditorCargas(int familia, bool oculto) {
    platform::Forma* f = nullptr;
    if (familia == 3) f = &editcate();
    else if (familia == 4) f = &editorCargasNudos();
    else if (familia == 5) f = &editorCargasBarras();
    else if (familia == 6) f = &editorCargasZonas();
    if (!f) return false;
    if (oculto) f->Cargar();
    else f->Mostrar();
    return true;
}

void CerrarEditoresCargas() {
    editcate().Descargar();
    editorCargasNudos().Descargar();
    editorCargasBarras().Descargar();
    editorCargasZonas().Descargar();
}

bool MarcandoRectanguloZona() {
    EditorCargasZonas& f = editorCargasZonas();
    return f.Cargada() && f.PREF.Texto().empty();
}

void CerrarCondicionesContorno() { panelc().Descargar(); }

}  // namespace loads
