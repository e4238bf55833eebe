#include "shell/mensajes.h"

#include <optional>
#include <vector>

#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"

namespace shell {

namespace {

// Entry 0 is unused: message i is entry i. At namespace scope, set up
// before any code runs (an empty optional is a constant): the check the run
// makes at every status text needs no guard of a function's static.
constinit std::optional<std::vector<std::string>> catalogo;

const std::vector<std::string>& LeerCatalogo() {
    std::vector<std::string> lineas{std::string()};
    platform::FicheroTexto f(RutaPrograma("VIRNA41.MSJ"), platform::ModoTexto::Lectura);
    while (!f.FinFichero()) lineas.push_back(f.LeerLinea());
    f.Cerrar();
    catalogo = std::move(lineas);
    estado().MensajeRecordado = 0;
    return *catalogo;
}

inline const std::vector<std::string>& CatalogoLeido() { return catalogo ? *catalogo : LeerCatalogo(); }

// Message n as it stands in the catalogue, without a copy: the listing
// commands show the same message at every element.
const std::string& TextoCatalogo(int n) {
    static const std::string vacio;
    const std::vector<std::string>& c = CatalogoLeido();
    if (n <= 0 || n >= static_cast<int>(c.size())) return vacio;
    return c[static_cast<size_t>(n)];
}

}  // namespace

std::string TextoMensajeCatalogo(int n) { return TextoCatalogo(n); }

void OlvidarCatalogoMensajes() { catalogo.reset(); }

void MostrarMensaje(int n) {
    CatalogoLeido();   // read first: reading it forgets the remembered message
    Estado& e = estado();
    if (n == 0) {
        PonerLineaEstado(e.TextoMensaje);
        e.MensajeRecordado = 0;
        e.TextoMensaje.clear();
    } else if (n > 0) {
        PonerLineaEstado(TextoCatalogo(n));
        e.MensajeRecordado = static_cast<int16_t>(n);
        e.TextoMensaje.clear();
    } else if (n == -1000) {
        if (e.MensajeRecordado > 0) PonerLineaEstado(TextoCatalogo(e.MensajeRecordado));
    } else {
        PonerLineaEstado(TextoCatalogo(-n));
    }
}

void MostrarTextoPasajero() {
    CatalogoLeido();
    Estado& e = estado();
    PonerLineaEstado(e.TextoMensaje);
    e.MensajeRecordado = 0;
    // The blank goes in the buffer's own room, as the line shows it.
    e.TextoMensaje.assign(1, ' ');
    PonerLineaEstado(e.TextoMensaje);
    e.TextoMensaje.clear();
}

}  // namespace shell
