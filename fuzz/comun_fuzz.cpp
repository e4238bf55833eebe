#include "comun_fuzz.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/ficheros.h"
#include "platform/servicios.h"

namespace fuzz {

namespace {

int mensajes = 0;

// Answers "Aceptar" to every message box and cancels every dialog: a reader
// reports its errors through them and must go on as after a user's click.
class ServiciosQueResponden final : public platform::ServiciosPlataforma {
public:
    int CuadroMensaje(const std::string&, int, const std::string&) override {
        ++mensajes;
        return platform::respuesta::kAceptar;
    }
    std::optional<std::string> CuadroEntrada(const std::string&, const std::string&,
                                             const std::string&) override {
        return std::nullopt;
    }
    void Pitido() override {}
    void CederEventos() override {}
    void EjecutarModal(platform::Forma&) override { Fallo("un lector abrió una ventana modal"); }
    std::optional<std::string> DialogoFichero(const platform::OpcionesDialogoFichero&, bool) override {
        return std::nullopt;
    }
    bool DialogoImpresora(platform::AjustesImpresora&) override { return false; }
    std::optional<platform::Fuente> DialogoFuente(const platform::Fuente&, int) override {
        return std::nullopt;
    }
};

std::string HacerDirectorio() {
    static ServiciosQueResponden servicios;
    platform::InstalarServicios(&servicios);
    std::string plantilla = (std::filesystem::temp_directory_path() / "gralo_fuzz_XXXXXX").string();
    if (!mkdtemp(plantilla.data())) Fallo("no se pudo crear el directorio temporal");
    // Removed at a normal exit; a crash leaves it for the post-mortem.
    static const std::string dir = plantilla;
    std::atexit([] {
        std::error_code e;
        std::filesystem::remove_all(dir, e);
    });
    return plantilla + "/";
}

}  // namespace

const std::string& PrepararDirectorio() {
    static const std::string dir = HacerDirectorio();
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());
    platform::CerrarTodosLosFicheros();
    mensajes = 0;
    return dir;
}

int MensajesMostrados() { return mensajes; }

std::string SinComillas(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (c != '"') r += c;
    return r;
}

std::vector<std::string> Partes(const uint8_t* datos, size_t tamano, size_t cuantas) {
    const std::string_view todo(reinterpret_cast<const char*>(datos), tamano);
    std::vector<std::string> partes;
    size_t desde = 0;
    while (partes.size() + 1 < cuantas) {
        const size_t hasta = todo.find(kSeparador, desde);
        if (hasta == std::string_view::npos) break;
        partes.emplace_back(todo.substr(desde, hasta - desde));
        desde = hasta + kSeparador.size();
    }
    partes.emplace_back(desde <= todo.size() ? todo.substr(desde) : std::string_view{});
    partes.resize(cuantas);
    return partes;
}

std::string Unir(const std::vector<std::string>& partes) {
    std::string todo;
    for (size_t i = 0; i < partes.size(); ++i) {
        if (i > 0) todo += kSeparador;
        todo += partes[i];
    }
    return todo;
}

void EscribirFichero(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) Fallo("no se pudo escribir " + ruta);
}

std::map<std::string, std::string> Contenido(const std::string& directorio) {
    std::map<std::string, std::string> c;
    for (const auto& e : std::filesystem::directory_iterator(directorio)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        c[e.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    return c;
}

void Fallo(const std::string& que) {
    std::fprintf(stderr, "\n*** FALLO DEL LECTOR: %s\n", que.c_str());
    std::fflush(stderr);
    std::abort();
}

void ExigirIguales(const std::string& antes, const std::string& despues, const char* que) {
    if (antes == despues) return;
    size_t i = 0;
    while (i < antes.size() && i < despues.size() && antes[i] == despues[i]) ++i;
    const size_t desde = i > 40 ? i - 40 : 0;
    auto visible = [desde](const std::string& s) {
        std::string v;
        char hex[8];
        for (unsigned char c : s.substr(std::min(desde, s.size()), 100)) {
            if (c >= 0x20 && c < 0x7F) {
                v += static_cast<char>(c);
            } else {
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                v += hex;
            }
        }
        return v;
    };
    Fallo(std::string(que) + "\n  antes:   ..." + visible(antes) + "\n  después: ..." + visible(despues));
}

void ExigirIguales(const Huella& antes, const Huella& despues, const char* que) {
    ExigirIguales(antes.exacta, despues.exacta, que);
    for (size_t i = 0; i < antes.reales.size(); ++i) {
        const double a = antes.reales[i], b = despues.reales[i];
        if (a == b) continue;
        if (std::fabs(a - b) <= antes.tolerancias[i] * std::max(std::fabs(a), std::fabs(b))) continue;
        char texto[96];
        std::snprintf(texto, sizeof texto, "\n  real %zu: %.17g leído, %.17g releído", i, a, b);
        Fallo(std::string(que) + texto);
    }
}

void ExigirSinCambios(const std::map<std::string, std::string>& antes, const std::string& directorio) {
    Exigir(platform::NumFicherosAbiertos() == 0, "una lectura fallida dejó ficheros abiertos");
    const auto despues = Contenido(directorio);
    for (const auto& [nombre, bytes] : despues) {
        const auto it = antes.find(nombre);
        if (it == antes.end()) Fallo("una lectura fallida creó " + nombre);
        if (it->second != bytes) Fallo("una lectura fallida cambió " + nombre);
    }
    for (const auto& [nombre, bytes] : antes)
        if (!despues.count(nombre)) Fallo("una lectura fallida borró " + nombre);
}

}  // namespace fuzz
