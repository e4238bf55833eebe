#include "shell/ayuda.h"

#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/servicios.h"
#include "platform/sistema.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"

namespace shell {

namespace {

std::function<bool(const std::vector<std::string>&)>& Lanzador() {
    static std::function<bool(const std::vector<std::string>&)> l;
    return l;
}

bool Lanzar(const std::vector<std::string>& argumentos) {
    if (Lanzador()) return Lanzador()(argumentos);
    return platform::EjecutarPrograma(argumentos);
}

}  // namespace

std::vector<std::string> DividirOrden(std::string_view orden) {
    std::vector<std::string> palabras;
    std::string actual;
    bool enPalabra = false, entreComillas = false;
    for (char c : orden) {
        if (c == '"') {
            entreComillas = !entreComillas;
            enPalabra = true;   // "" is an empty word
        } else if ((c == ' ' || c == '\t') && !entreComillas) {
            if (enPalabra) palabras.push_back(std::move(actual));
            actual.clear();
            enPalabra = false;
        } else {
            actual += c;
            enPalabra = true;
        }
    }
    if (enPalabra) palabras.push_back(std::move(actual));
    return palabras;
}

bool LanzarPrograma(const std::vector<std::string>& argumentos) { return Lanzar(argumentos); }

void FijarLanzadorProgramas(std::function<bool(const std::vector<std::string>&)> lanzador) {
    Lanzador() = std::move(lanzador);
}

bool AbrirEnVisor(const std::string& ruta) {
    std::vector<std::string> argumentos = DividirOrden(estado().OrdenVisor);
    if (argumentos.empty()) return false;
    argumentos.push_back(ruta);
    return Lanzar(argumentos);
}

void AbrirDocumentoAyuda(std::string_view nombre) {
    const std::string ruta = RutaPrograma(nombre);
    if (!platform::ExisteFichero(ruta)) {
        platform::CuadroMensaje("No se encuentra el fichero de ayuda " + std::string(nombre),
                                platform::estilo::kExclamacion, model::kTituloMensajes);
        return;
    }
    if (!Lanzar({"xdg-open", ruta}))
        platform::CuadroMensaje("No se ha podido abrir el visor de ayuda para " + std::string(nombre),
                                platform::estilo::kExclamacion, model::kTituloMensajes);
}

}  // namespace shell
