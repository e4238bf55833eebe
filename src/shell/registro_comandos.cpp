#include "shell/registro_comandos.h"

#include "model/modelo.h"
#include "platform/forma.h"
#include "platform/servicios.h"

namespace shell {

RegistroComandos& registro() {
    static RegistroComandos r;
    return r;
}

void AvisarOrdenNoDisponible() {
    platform::CuadroMensaje("Orden no disponible", platform::estilo::kExclamacion, model::kTituloMensajes);
}

void AsignarControl(const std::string& control, int indice, const std::string& orden) {
    registro().controles[{control, indice}] = orden;
}

void AsignarControl(const std::string& control, const std::string& orden) { AsignarControl(control, -1, orden); }

std::string OrdenDeControl(const std::string& control, int indice) {
    const auto& c = registro().controles;
    const auto it = c.find({control, indice});
    return it == c.end() ? std::string() : it->second;
}

void RegistrarParHerramienta(int grupo, int operacion, const std::string& forma) {
    registro().pares[{grupo, operacion}] = forma;
}

std::string FormaDelPar(int grupo, int operacion) {
    const auto& p = registro().pares;
    const auto it = p.find({grupo, operacion});
    return it == p.end() ? std::string() : it->second;
}

void RegistrarEditorReinicio(const EditorReinicio& editor) {
    for (EditorReinicio& e : registro().editores)
        if (e.forma == editor.forma) {
            e = editor;
            return;
        }
    registro().editores.push_back(editor);
}

void DescargarEditoresRegistrados(bool EditorReinicio::*incluido) {
    // A copy: unloading a window may register or drop editors.
    const std::vector<EditorReinicio> editores = registro().editores;
    for (const EditorReinicio& e : editores) {
        if (!(e.*incluido)) continue;
        for (platform::Forma* f : platform::TodasLasFormas())
            if (f->Nombre() == e.forma && f->Cargada()) f->Descargar();
    }
}

}  // namespace shell
