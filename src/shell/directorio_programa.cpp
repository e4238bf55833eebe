/*
 * Finds the two places where program files live and decides which one a given name is read from or
 * written to. Reading tries the user's directory first and then the installed one; writing goes to
 * the user's directory, after copying the installed file there if the user has none. Both lookups
 * give way to directories set through FijarDirectoriosPrograma. The installed place is searched
 * for once per run, while the user's is worked out from the environment at each call.
 */
#include "shell/directorio_programa.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/error.h"
#include "platform/ficheros.h"

namespace shell {

namespace {

namespace fs = std::filesystem;

// No value means that the normal lookup applies. Being a static inside a function, it is ready
// even when another static initialiser asks for it.
std::optional<std::string>& InstaladoFijado() {
    static std::optional<std::string> d;
    return d;
}
std::optional<std::string>& UsuarioFijado() {
    static std::optional<std::string> d;
    return d;
}

bool TieneKaloIni(const fs::path& dir) {
    return !platform::BuscarSinMayusculas(platform::UnirRuta(dir.string(), "KALO.INI")).empty();
}

// The source directory a CMake build tree was configured from, "" when the
// folder is no build tree.
std::string FuentesDeArbolCompilacion(const fs::path& dir) {
    const std::string cache = (dir / "CMakeCache.txt").string();
    if (!platform::ExisteFichero(cache)) return {};
    std::string texto;
    try {
        texto = platform::LeerBytesFichero(cache);
    } catch (const platform::ErrorBasic&) {
        return {};
    }
    const std::string clave = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    const size_t p = texto.find(clave);
    if (p == std::string::npos) return {};
    // The value runs from the end of the key to the line break or the end of the text. With the
    // 30-character key at 100 and "/src/kalo" behind it, inicio is 130 and fin is 139.
    const size_t inicio = p + clave.size();
    size_t fin = texto.find_first_of("\r\n", inicio);
    if (fin == std::string::npos) fin = texto.size();
    return texto.substr(inicio, fin - inicio);
}

std::string BuscarInstalado() {
    std::error_code error;
    // The form with an error code does not throw when the link cannot be read; the search then
    // ends with no directory.
    const fs::path ejecutable = fs::read_symlink("/proc/self/exe", error);
    if (error || ejecutable.empty()) return {};
    const fs::path dirEjecutable = ejecutable.parent_path();
    // Installed: <prefix>/bin/gralo and <prefix>/share/gralo.
    const fs::path compartido = dirEjecutable.parent_path() / "share" / "gralo";
    if (TieneKaloIni(compartido)) return platform::AsegurarBarraFinal(compartido.string());
    // A build tree: the executable sits somewhere under it (or under the
    // source tree when the build directory lives inside it).
    for (fs::path d = dirEjecutable; !d.empty(); d = d.parent_path()) {
        // At each level a data folder is tried before the build cache. From /w/build/bin/gralo the
        // walk reaches /w/build, whose cache may name /w, and the result is /w/data/.
        if (TieneKaloIni(d / "data")) return platform::AsegurarBarraFinal((d / "data").string());
        const std::string fuentes = FuentesDeArbolCompilacion(d);
        if (!fuentes.empty() && TieneKaloIni(fs::path(fuentes) / "data"))
            return platform::AsegurarBarraFinal((fs::path(fuentes) / "data").string());
        // The parent of the root is the root itself, so without this stop the loop would never
        // end.
        if (d == d.parent_path()) break;
    }
    return {};
}

// The existing spelling of a file of a directory, matched without regard to
// case; "" when there is none.
std::string Existente(const std::string& dir, std::string_view nombre) {
    // An empty directory means that no installed copy was found, so there is nothing to look in.
    if (dir.empty()) return {};
    return platform::BuscarSinMayusculas(platform::UnirRuta(dir, nombre));
}

}  // namespace

std::string DirProgramaInstalado() {
    if (InstaladoFijado()) return *InstaladoFijado();
    // A failed search is remembered too: a KALO.INI that appears later is not noticed until the
    // next run.
    static const std::string encontrado = BuscarInstalado();
    return encontrado;
}

std::string DirProgramaUsuario() {
    if (UsuarioFijado()) return *UsuarioFijado();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is ignored and HOME is used instead.
    if (xdg && xdg[0] == '/') return platform::AsegurarBarraFinal(std::string(xdg) + "/gralo");
    const char* casa = std::getenv("HOME");
    // Without HOME the path starts at the working directory: "./.local/share/gralo/".
    const std::string base = (casa && casa[0]) ? casa : ".";
    return platform::AsegurarBarraFinal(base + "/.local/share/gralo");
}

std::string RutaPrograma(std::string_view nombre) {
    if (std::string r = Existente(DirProgramaUsuario(), nombre); !r.empty()) return r;
    if (std::string r = Existente(DirProgramaInstalado(), nombre); !r.empty()) return r;
    return platform::UnirRuta(DirProgramaInstalado(), nombre);
}

std::string RutaProgramaEscritura(std::string_view nombre) {
    const std::string dir = DirProgramaUsuario();
    if (!platform::ExisteDirectorio(dir)) {
        std::error_code error;
        // Creates missing parent directories as well.
        fs::create_directories(dir, error);
        if (error) platform::Lanzar(platform::errores::kRutaNoEncontrada, dir);
    }
    if (std::string r = Existente(dir, nombre); !r.empty()) return r;
    const std::string destino = platform::UnirRuta(dir, nombre);
    // The copy takes the spelling that was asked for, not the installed one. From then on
    // RutaPrograma finds the user's copy first, even if nothing is written to it afterwards.
    if (std::string origen = Existente(DirProgramaInstalado(), nombre); !origen.empty())
        platform::CopiarFichero(origen, destino);
    return destino;
}

void FijarDirectoriosPrograma(const std::string& instalado, const std::string& usuario) {
    // An empty text removes an earlier setting, and the normal lookup applies again.
    InstaladoFijado() = instalado.empty() ? std::nullopt
                                          : std::optional(platform::AsegurarBarraFinal(instalado));
    UsuarioFijado() = usuario.empty() ? std::nullopt
                                      : std::optional(platform::AsegurarBarraFinal(usuario));
}

}  // namespace shell
