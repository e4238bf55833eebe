/*
 * Reads and changes single keys of an INI file stored as Windows-1252. Nothing is held between
 * calls: each read or write loads the whole file, splits it into lines and looks for the section
 * and the key. Lines are converted only to compare them or to take out a value; the list itself
 * keeps the bytes from disk, so a write puts the untouched lines back with their text as it was.
 * The search gives line indexes, which a read uses to pick the value and a write uses to choose
 * between replacing, inserting and appending.
 */
#include "platform/perfil.h"

#include <vector>

#include "platform/codificacion.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"

namespace platform {

namespace {

// Strips spaces and tabs at both ends only. The result is a view into s, so the text behind it
// must outlive it; a text of nothing but blanks gives an empty view.
std::string_view Recortar(std::string_view s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The lines of a profile file as on disk (Windows-1252), without line ends.
struct LineasPerfil {
    std::vector<std::string> lineas;
    // The line end used when writing back. CRLF stays for an empty file, for one without any line
    // end and for one that mixes both kinds.
    std::string finLinea = "\r\n";
};

LineasPerfil LeerLineas(const std::string& fichero, bool& existe) {
    LineasPerfil r;
    std::string bytes;
    existe = true;
    try {
        bytes = LeerBytesFichero(fichero);
    } catch (const ErrorBasic&) {
        existe = false;  // a profile that cannot be read gives the defaults
        return r;
    }
    if (bytes.find("\r\n") == std::string::npos && bytes.find('\n') != std::string::npos) r.finLinea = "\n";
    size_t i = 0;
    // A final line end adds no empty line: "a\nb\n" and "a\nb" both give two lines.
    while (i < bytes.size()) {
        size_t f = bytes.find('\n', i);
        if (f == std::string::npos) f = bytes.size();
        std::string linea = bytes.substr(i, f - i);
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        r.lineas.push_back(std::move(linea));
        i = f + 1;
    }
    return r;
}

// "[name]" gives the section name; anything else gives nothing.
bool EsSeccion(std::string_view linea, std::string& nombre) {
    std::string_view t = Recortar(linea);
    if (t.empty() || t[0] != '[') return false;
    t.remove_prefix(1);
    size_t c = t.find(']');
    // Without a "]" the rest of the line is the name, and text after the "]" is ignored: "[ Red ]
    // x" gives "Red".
    nombre = std::string(Recortar(c == std::string_view::npos ? t : t.substr(0, c)));
    return true;
}

// "key = value" gives the key and the value, both trimmed.
bool EsClave(std::string_view linea, std::string_view& clave, std::string_view& valor) {
    std::string_view t = Recortar(linea);
    if (t.empty() || t[0] == ';') return false;
    size_t igual = t.find('=');
    if (igual == std::string_view::npos) return false;
    // The first "=" splits the line, so "a=b=c" gives "a" and "b=c". Both views point into linea,
    // which must stay alive while they are used.
    clave = Recortar(t.substr(0, igual));
    valor = Recortar(t.substr(igual + 1));
    return true;
}

// Indexes into the list of lines, -1 while not found. A key is only looked for inside its section,
// so clave is never set without seccion.
struct Posicion {
    int seccion = -1;   // line of the section header
    int clave = -1;     // line of the key
    int ultima = -1;    // last key or comment line of the section
};

Posicion Buscar(const std::vector<std::string>& lineas, std::string_view seccion, std::string_view clave) {
    Posicion p;
    bool dentro = false;
    for (int i = 0; i < static_cast<int>(lineas.size()); ++i) {
        std::string texto = DesdeWindows1252(lineas[static_cast<size_t>(i)]);
        std::string nombre;
        if (EsSeccion(texto, nombre)) {
            if (dentro) break;  // the first section of that name is the one read
            dentro = IgualSinMayusculas(nombre, Recortar(seccion));
            if (dentro) p.seccion = p.ultima = i;
            continue;
        }
        if (!dentro) continue;
        // Blank lines do not move this mark, so a new key goes before the gap that parts two
        // sections: with "[A]", "x=1", "", "[B]" ultima is 1 and the insert lands at index 2.
        if (!Recortar(texto).empty()) p.ultima = i;
        std::string_view k, v;
        if (EsClave(texto, k, v) && IgualSinMayusculas(k, Recortar(clave))) {
            p.clave = i;
            break;
        }
    }
    return p;
}

// The value of a key, or false when the file, the section or the key is missing.
bool LeerValor(std::string_view seccion, std::string_view clave, const std::string& fichero,
               std::string& valor) {
    bool existe;
    LineasPerfil l = LeerLineas(fichero, existe);
    if (!existe) return false;
    Posicion p = Buscar(l.lineas, seccion, clave);
    if (p.clave < 0) return false;
    std::string texto = DesdeWindows1252(l.lineas[static_cast<size_t>(p.clave)]);
    std::string_view k, v;
    // The result needs no check: Buscar has already accepted this same line as a key.
    EsClave(texto, k, v);
    // One pair of surrounding quotes, single or double, is not part of the value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    valor = std::string(v);
    return true;
}

}  // namespace

// A key that is present with nothing after its "=" gives an empty text, not the default. The
// default loses its trailing spaces before it is returned.
std::string LeerPerfilTexto(std::string_view seccion, std::string_view clave, std::string_view defecto,
                            const std::string& fichero) {
    std::string valor;
    if (LeerValor(seccion, clave, fichero, valor)) return valor;
    size_t fin = defecto.find_last_not_of(' ');
    return std::string(fin == std::string_view::npos ? std::string_view{} : defecto.substr(0, fin + 1));
}

long LeerPerfilEntero(std::string_view seccion, std::string_view clave, long defecto,
                      const std::string& fichero) {
    std::string valor;
    // An empty value gives the default, just as a missing key does, while a text such as "abc"
    // goes on and gives 0.
    if (!LeerValor(seccion, clave, fichero, valor) || valor.empty()) return defecto;
    size_t i = 0;
    bool negativo = false;
    if (i < valor.size() && (valor[i] == '-' || valor[i] == '+')) negativo = valor[i++] == '-';
    int base = 10;
    if (i + 1 < valor.size() && valor[i] == '0' && (valor[i + 1] == 'x' || valor[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    unsigned long long n = 0;
    for (; i < valor.size(); ++i) {
        char c = valor[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        // n is below 2^32 before each step, so the product fits in 64 bits. The mask then drops
        // the high part: 4294967297 ends as 1.
        n = n * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        n &= 0xFFFFFFFFull;  // the old call returned 32 bits
    }
    // The 32 bits are read as signed, so 4294967295 and 0xFFFFFFFF both give -1. The minus sign of
    // the text is applied after this.
    auto v = static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(n)));
    return negativo ? -v : v;
}

void EscribirPerfilTexto(std::string_view seccion, std::string_view clave, std::string_view valor,
                         const std::string& fichero) {
    bool existe;
    LineasPerfil l = LeerLineas(fichero, existe);
    std::vector<std::string>& lineas = l.lineas;
    Posicion p = Buscar(lineas, seccion, clave);
    std::string valorDisco = AWindows1252(valor);
    if (p.clave >= 0) {
        // Keep the key as the file spells it.
        std::string& linea = lineas[static_cast<size_t>(p.clave)];
        // The "=" is sure to be there, since Buscar reports only lines that have one. Blanks
        // around it are not kept: "Ancho = 5" set to 7 becomes "Ancho=7".
        size_t igual = linea.find('=');
        std::string_view k = Recortar(std::string_view(linea).substr(0, igual));
        linea = std::string(k) + "=" + valorDisco;
    } else if (p.seccion >= 0) {
        // ultima is at least the header's index, so in a section without lines the key goes right
        // below the header.
        lineas.insert(lineas.begin() + p.ultima + 1, AWindows1252(clave) + "=" + valorDisco);
    } else {
        // A blank line sets the new section apart, unless the list is empty or already ends in a
        // blank line.
        if (!lineas.empty() && !Recortar(lineas.back()).empty()) lineas.emplace_back();
        lineas.push_back("[" + AWindows1252(seccion) + "]");
        lineas.push_back(AWindows1252(clave) + "=" + valorDisco);
    }
    std::string bytes;
    // The last line gets a line end too, so a file that lacked one gains it on the first write.
    for (const std::string& linea : lineas) bytes += linea + l.finLinea;
    EscribirBytesFichero(fichero, bytes);
}

}  // namespace platform
