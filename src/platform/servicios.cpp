#include "platform/servicios.h"

#include <vector>

#include "platform/dialogos_comunes.h"
#include "platform/guion.h"
#include "platform/numeros.h"

namespace platform {

namespace {

// Without a screen and without a script nobody can answer: every question
// fails the test that asked it.
class ServiciosSinPantalla final : public ServiciosPlataforma {
public:
    int CuadroMensaje(const std::string& texto, int, const std::string&) override {
        throw ErrorGuion("cuadro de mensaje sin guion: \"" + texto + "\"");
    }
    std::optional<std::string> CuadroEntrada(const std::string& pregunta, const std::string&,
                                             const std::string&) override {
        throw ErrorGuion("cuadro de entrada sin guion: \"" + pregunta + "\"");
    }
    void Pitido() override {}
    void CederEventos() override {}
    void EjecutarModal(Forma&) override { throw ErrorGuion("forma modal sin guion"); }
    std::optional<std::string> DialogoFichero(const OpcionesDialogoFichero& o, bool) override {
        throw ErrorGuion("diálogo de fichero sin guion: \"" + o.titulo + "\"");
    }
    bool DialogoImpresora(AjustesImpresora&) override {
        throw ErrorGuion("diálogo de impresora sin guion");
    }
    std::optional<Fuente> DialogoFuente(const Fuente&, int) override {
        throw ErrorGuion("diálogo de fuente sin guion");
    }
};

ServiciosSinPantalla sinPantalla;
ServiciosPlataforma* instalados = &sinPantalla;
int punteroPantalla = puntero::kDefecto;

std::string& Titulo() {
    static std::string titulo = "KALO 3D";
    return titulo;
}

}  // namespace

ServiciosPlataforma& Servicios() { return *instalados; }

ServiciosPlataforma* InstalarServicios(ServiciosPlataforma* servicios) {
    ServiciosPlataforma* anterior = instalados == &sinPantalla ? nullptr : instalados;
    instalados = servicios ? servicios : &sinPantalla;
    return anterior;
}

void FijarTituloPrograma(const std::string& titulo) { Titulo() = titulo; }
const std::string& TituloPrograma() { return Titulo(); }

int CuadroMensaje(const std::string& texto, int estiloCaja, const std::string& titulo) {
    return instalados->CuadroMensaje(texto, estiloCaja, titulo.empty() ? Titulo() : titulo);
}

std::string CuadroEntrada(const std::string& pregunta, const std::string& titulo,
                          const std::string& defecto) {
    return instalados->CuadroEntrada(pregunta, titulo.empty() ? Titulo() : titulo, defecto)
        .value_or(std::string());
}

void Pitido() { instalados->Pitido(); }
void CederEventos() { instalados->CederEventos(); }
int PunteroPantalla() { return punteroPantalla; }

void FijarPunteroPantalla(int p) {
    punteroPantalla = p;
    instalados->PunteroCambiado(p);
}

int TwipsPorPixelX() { return kTwipsPorPixel; }
int TwipsPorPixelY() { return kTwipsPorPixel; }

std::optional<std::string> DialogoAbrirFichero(const OpcionesDialogoFichero& opciones) {
    return instalados->DialogoFichero(opciones, false);
}

std::optional<std::string> DialogoGuardarFichero(const OpcionesDialogoFichero& opciones) {
    return instalados->DialogoFichero(opciones, true);
}

bool DialogoImpresora(AjustesImpresora& ajustes) { return instalados->DialogoImpresora(ajustes); }

std::optional<Fuente> DialogoFuente(const Fuente& inicial, int banderas) {
    return instalados->DialogoFuente(inicial, banderas);
}

// ---------------------------------------------------------------------------
namespace {

bool Coincide(const std::string& n, size_t i, const std::string& p, size_t j) {
    // '*' any run, '?' one character (bytes of one UTF-8 character count as one).
    while (j < p.size()) {
        if (p[j] == '*') {
            while (j < p.size() && p[j] == '*') ++j;
            if (j == p.size()) return true;
            for (size_t k = i; k <= n.size(); ++k)
                if (Coincide(n, k, p, j)) return true;
            return false;
        }
        if (i >= n.size()) return false;
        if (p[j] == '?') {
            ++i;
            while (i < n.size() && (static_cast<unsigned char>(n[i]) & 0xC0) == 0x80) ++i;
            ++j;
            continue;
        }
        if (n[i] != p[j]) return false;
        ++i;
        ++j;
    }
    return i == n.size();
}

}  // namespace

bool CoincidePatronFichero(const std::string& nombre, const std::string& patrones) {
    const std::string n = Mayusculas(nombre);
    size_t inicio = 0;
    const std::string todos = Mayusculas(patrones);
    while (inicio <= todos.size()) {
        size_t fin = todos.find(';', inicio);
        std::string p = RecortarBlancos(todos.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio));
        if (!p.empty()) {
            if (p == "*.*" || p == "*") return true;
            if (p.back() == '.' && p != "." && p != "..") {
                // "GE*.": a name without extension.
                p.pop_back();
                if (n.find('.') == std::string::npos && Coincide(n, 0, p, 0)) return true;
            } else if (Coincide(n, 0, p, 0)) {
                return true;
            }
        }
        if (fin == std::string::npos) break;
        inicio = fin + 1;
    }
    return false;
}

}  // namespace platform
