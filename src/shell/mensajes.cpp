#include "shell/mensajes.h"

#include <optional>
#include <vector>

#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/kalo.h"

namespace shell {

namespace {

// Entry 0 is unused: message i is entry i.
std::optional<std::vector<std::string>>& Catalogo() {
    static std::optional<std::vector<std::string>> c;
    return c;
}

const std::vector<std::string>& CatalogoLeido() {
    if (!Catalogo()) {
        std::vector<std::string> lineas{std::string()};
        platform::FicheroTexto f(RutaPrograma("VIRNA41.MSJ"), platform::ModoTexto::Lectura);
        while (!f.FinFichero()) lineas.push_back(f.LeerLinea());
        f.Cerrar();
        Catalogo() = std::move(lineas);
        estado().MensajeRecordado = 0;
    }
    return *Catalogo();
}

void PonerLineaEstado(const std::string& texto) {
    kalo().Label1.PonerTitulo(texto);
}

}  // namespace

std::string TextoMensajeCatalogo(int n) {
    const std::vector<std::string>& c = CatalogoLeido();
    if (n <= 0 || n >= static_cast<int>(c.size())) return {};
    return c[static_cast<size_t>(n)];
}

void OlvidarCatalogoMensajes() { Catalogo().reset(); }

void MostrarMensaje(int n) {
    CatalogoLeido();
    Estado& e = estado();
    if (n == 0) {
        PonerLineaEstado(e.TextoMensaje);
        e.MensajeRecordado = 0;
        e.TextoMensaje.clear();
    } else if (n > 0) {
        PonerLineaEstado(TextoMensajeCatalogo(n));
        e.MensajeRecordado = static_cast<int16_t>(n);
        e.TextoMensaje.clear();
    } else if (n == -1000) {
        if (e.MensajeRecordado > 0) PonerLineaEstado(TextoMensajeCatalogo(e.MensajeRecordado));
    } else {
        PonerLineaEstado(TextoMensajeCatalogo(-n));
    }
}

void ActualizarBarraEstado() {
    Kalo& k = kalo();
    Estado& e = estado();
    const model::Modelo& m = model::modelo();
    k.SBar[3].PonerTitulo(m.NombreEstructura);
    k.SBar[4].PonerTitulo(platform::QuitarPrimerCaracter(m.NumNudos));
    k.SBar[5].PonerTitulo(platform::QuitarPrimerCaracter(m.NumBarras));
    k.SBar[6].PonerTitulo(platform::QuitarPrimerCaracter(m.NumHipotesis));
    if (e.EstadoPrograma(7) <= 0) {
        k.SBar[7].PonerColorFondo(k.SBar[6].ColorFondo());
        // While the mode is -1 a click that raising the button causes can
        // only end in mode 0.
        e.EstadoPrograma(7) = -1;
        k.BotonTodasPlantas.PonerValor(false);
        e.EstadoPrograma(7) = 0;
        MostrarMensaje(88);
    } else {
        k.SBar[7].PonerColorFondo(platform::QBColor(e.EstadoPrograma(7) == 1 ? 14 : 10));
        k.BotonTodasPlantas.PonerValor(true);
        MostrarMensaje(87);
    }
    k.SBar[7].PonerTitulo(platform::QuitarPrimerCaracter(e.EstadoPrograma(6)));
}

}  // namespace shell
