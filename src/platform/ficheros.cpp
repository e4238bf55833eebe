#include "platform/ficheros.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/codificacion.h"
#include "platform/error.h"
#include "platform/mbf.h"
#include "platform/numeros.h"
#include "platform/sistema.h"

namespace platform {

namespace {

// ---------------------------------------------------------------------------
// System errors as the old runtime numbered them.

bool ExisteDirectorioDe(const std::string& ruta) {
    std::string d = DirectorioDe(ruta);
    struct stat st;
    return ::stat(d.empty() ? "." : d.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int NumeroDeErrno(int e, const std::string& ruta, bool buscandoFichero) {
    switch (e) {
    case ENOENT:
        if (!ExisteDirectorioDe(ruta)) return errores::kRutaNoEncontrada;
        return buscandoFichero ? errores::kFicheroNoEncontrado : errores::kRutaNoEncontrada;
    case ENOTDIR: return errores::kRutaNoEncontrada;
    case EACCES:
    case EPERM:
    case EROFS: return errores::kPermisoDenegado;
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case ENOTEMPTY: return errores::kAccesoRutaFichero;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return errores::kNombreFicheroIncorrecto;
    case EMFILE:
    case ENFILE: return errores::kDemasiadosFicheros;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return errores::kDiscoLleno;
    case EXDEV: return errores::kRenombrarEntreUnidades;
    default: return errores::kErrorEntradaSalida;
    }
}

[[noreturn]] void LanzarErrno(const std::string& ruta, bool buscandoFichero = true) {
    int e = errno;
    Lanzar(NumeroDeErrno(e, ruta, buscandoFichero), ruta);
}

int AbrirDescriptor(const std::string& ruta, int flags, bool buscandoFichero) {
    if (ruta.empty()) Lanzar(errores::kNombreFicheroIncorrecto, ruta);
    int fd;
    do {
        fd = ::open(ruta.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) LanzarErrno(ruta, buscandoFichero);
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        Lanzar(errores::kAccesoRutaFichero, ruta);
    }
    return fd;
}

void EscribirTodo(int fd, const char* p, size_t n, const std::string& ruta) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            LanzarErrno(ruta);
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
}

std::string LeerTodo(int fd, const std::string& ruta) {
    // The length the file has now is read straight into place; whatever
    // comes after it (a file that grows, a device without a length) is
    // appended from a block of its own.
    std::string datos;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) datos.resize(static_cast<size_t>(st.st_size));
    size_t hecho = 0;
    while (hecho < datos.size()) {
        ssize_t r = ::read(fd, datos.data() + hecho, datos.size() - hecho);
        if (r < 0) {
            if (errno == EINTR) continue;
            LanzarErrno(ruta);
        }
        if (r == 0) break;
        hecho += static_cast<size_t>(r);
    }
    if (hecho < datos.size()) {
        datos.resize(hecho);
        return datos;
    }
    char buf[1 << 16];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            LanzarErrno(ruta);
        }
        if (r == 0) break;
        datos.append(buf, static_cast<size_t>(r));
    }
    return datos;
}

void VaciarFicherosDeRegistros();

// ---------------------------------------------------------------------------
// Registry of open files. Never destroyed, like the registry of forms: a
// file held by a static object unregisters at exit, after a static vector
// would be gone.
std::vector<FicheroAbierto*>& ListaAbiertos() {
    static auto* lista = new std::vector<FicheroAbierto*>;
    return *lista;
}

}  // namespace

FicheroAbierto::FicheroAbierto() = default;
FicheroAbierto::~FicheroAbierto() { DarDeBaja(); }

void FicheroAbierto::Registrar() {
    auto& l = ListaAbiertos();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void FicheroAbierto::DarDeBaja() {
    auto& l = ListaAbiertos();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void CerrarTodosLosFicheros() {
    std::vector<FicheroAbierto*> copia = ListaAbiertos();
    for (FicheroAbierto* f : copia) {
        try {
            f->Cerrar();
        } catch (...) {
        }
    }
    ListaAbiertos().clear();
}

int NumFicherosAbiertos() { return static_cast<int>(ListaAbiertos().size()); }

// ---------------------------------------------------------------------------
// Text files.

struct FicheroTexto::Impl {
    int fd = -1;
    ModoTexto modo = ModoTexto::Lectura;
    // Reading: the whole file; fin is the logical end (before a final Ctrl-Z).
    // Read by windows (tramos): datos holds lleno bytes of the file from some
    // point on, and fin ends the whole lines among them (the logical end once
    // the file is exhausted), so a read that starts before fin finds its line
    // whole; longitud is the file's length at the open.
    std::string datos;
    size_t pos = 0, fin = 0;
    bool tramos = false, agotado = true;
    size_t lleno = 0;
    // Writing: salida holds usado bytes not yet written.
    std::unique_ptr<char[]> salida;
    size_t usado = 0;
    int64_t longitud = 0;  // bytes in the file, written or buffered
    int columna = 1;
    // Escritura over an existing regular file: its length before. The new
    // bytes go over the old ones and the file is cut to them on closing.
    int64_t longitudAnterior = 0;
};

namespace {
// The buffer goes out once it holds a block. Below a block between pieces,
// it has room for any piece up to a block.
constexpr size_t kBloqueEscritura = 1 << 16;
constexpr size_t kCapacidadSalida = 2 * kBloqueEscritura;

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }
bool EsFinLinea(char c) { return c == '\r' || c == '\n'; }
}  // namespace

namespace {
// What an old file held beyond the bytes written over it goes, so that the
// file holds what was written and nothing else (after a failed write too,
// as an emptied file would). False when the file could not be cut.
bool CortarTrasLoEscrito(FicheroTexto::Impl& f) {
    const int64_t anterior = f.longitudAnterior;
    f.longitudAnterior = 0;
    if (anterior <= 0) return true;
    const off_t escrito = ::lseek(f.fd, 0, SEEK_CUR);
    if (escrito < 0) return false;
    if (escrito >= anterior) return true;
    int r = 0;
    do {
        r = ::ftruncate(f.fd, escrito);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}
}  // namespace

namespace {
// The window of a file read by windows: 1 MB, enough for every line of a
// job file; a longer line grows it.
constexpr size_t kVentanaLectura = 1 << 20;

// The end of the whole lines among the first n bytes of d: after the last
// line feed, or after a CR that is not the last byte (a last CR may be the
// first half of CR LF). 0 when there is none.
size_t FinLineasEnteras(const char* d, size_t n) {
    for (size_t i = n; i > 0; --i) {
        const char c = d[i - 1];
        if (c == '\n' || (c == '\r' && i < n)) return i;
    }
    return 0;
}

// Moves the bytes not yet read to the front of the window and reads on until
// it holds a whole line past pos or the file is exhausted. Does nothing for a
// file held whole, or when pos still lies before fin.
void RellenarVentana(FicheroTexto::Impl& f, const std::string& ruta) {
    while (f.tramos && f.pos >= f.fin && !f.agotado) {
        if (f.pos > 0) {
            std::memmove(f.datos.data(), f.datos.data() + f.pos, f.lleno - f.pos);
            f.lleno -= f.pos;
            f.fin -= std::min(f.fin, f.pos);
            f.pos = 0;
        }
        if (f.lleno == f.datos.size()) f.datos.resize(2 * f.datos.size());
        const ssize_t r = ::read(f.fd, f.datos.data() + f.lleno, f.datos.size() - f.lleno);
        if (r < 0) {
            if (errno == EINTR) continue;
            LanzarErrno(ruta);
        }
        if (r == 0) {
            f.agotado = true;
            f.fin = f.lleno;
            if (f.fin > 0 && f.datos[f.fin - 1] == '\x1A') --f.fin;
        } else {
            f.lleno += static_cast<size_t>(r);
            f.fin = FinLineasEnteras(f.datos.data(), f.lleno);
        }
    }
}
}  // namespace

FicheroTexto::FicheroTexto(const std::string& ruta, ModoTexto modo, LecturaTexto lectura)
    : impl_(std::make_unique<Impl>()), ruta_(ruta) {
    std::string real = ruta;
    if (modo != ModoTexto::Lectura && EsDispositivoSalida(ruta)) real = RutaDispositivo(ruta);
    VaciarFicherosDeRegistros();
    impl_->modo = modo;
    if (modo == ModoTexto::Lectura && lectura == LecturaTexto::PorTramos) {
        impl_->fd = AbrirDescriptor(real, O_RDONLY, true);
        struct stat st;
        if (::fstat(impl_->fd, &st) == 0) impl_->longitud = st.st_size;
        impl_->tramos = true;
        impl_->agotado = false;
        impl_->datos.resize(kVentanaLectura);
        try {
            RellenarVentana(*impl_, ruta_);
        } catch (...) {
            ::close(impl_->fd);
            throw;
        }
    } else if (modo == ModoTexto::Lectura) {
        impl_->fd = AbrirDescriptor(real, O_RDONLY, true);
        try {
            impl_->datos = LeerTodo(impl_->fd, real);
        } catch (...) {
            ::close(impl_->fd);
            throw;
        }
        impl_->fin = impl_->datos.size();
        if (impl_->fin > 0 && impl_->datos[impl_->fin - 1] == '\x1A') --impl_->fin;
        // The contents are in memory: the descriptor is not needed any more.
        ::close(impl_->fd);
        impl_->fd = -1;
    } else {
        // A file written anew is cut to its new length on closing rather than
        // emptied at opening: rewriting a job file of the same size then
        // reuses its blocks, where emptying it frees them all and makes the
        // file system write out and allocate the new ones at once. The bytes
        // in the file when it is closed are the same.
        int flags = O_WRONLY | O_CREAT | (modo == ModoTexto::Escritura ? 0 : O_APPEND);
        impl_->salida.reset(new char[kCapacidadSalida]);
        impl_->fd = AbrirDescriptor(real, flags, false);
        struct stat st;
        if (::fstat(impl_->fd, &st) == 0) {
            if (modo == ModoTexto::Anadir) impl_->longitud = st.st_size;
            else if (S_ISREG(st.st_mode)) impl_->longitudAnterior = st.st_size;
        }
    }
    Registrar();
}

FicheroTexto::~FicheroTexto() {
    try {
        Cerrar();
    } catch (...) {
    }
}

bool FicheroTexto::Abierto() const { return impl_ != nullptr; }

void FicheroTexto::Cerrar() {
    if (!impl_) return;
    std::unique_ptr<Impl> i = std::move(impl_);
    DarDeBaja();
    if (i->fd < 0) return;
    if (i->modo == ModoTexto::Lectura) {
        if (::close(i->fd) != 0) LanzarErrno(ruta_);
        return;
    }
    try {
        EscribirTodo(i->fd, i->salida.get(), i->usado, ruta_);
    } catch (...) {
        CortarTrasLoEscrito(*i);
        ::close(i->fd);
        throw;
    }
    if (!CortarTrasLoEscrito(*i)) {
        const int e = errno;
        ::close(i->fd);
        errno = e;
        LanzarErrno(ruta_);
    }
    if (::close(i->fd) != 0) LanzarErrno(ruta_);
}

namespace {
FicheroTexto::Impl& Comprobar(const std::unique_ptr<FicheroTexto::Impl>& impl, bool lectura,
                              const std::string& ruta) {
    if (!impl) Lanzar(errores::kNombreFicheroIncorrecto, ruta);
    if ((impl->modo == ModoTexto::Lectura) != lectura) Lanzar(errores::kModoFicheroIncorrecto, ruta);
    return *impl;
}

// A file open for reading, with a whole line (or the end) before its reader:
// every read takes at most the rest of one line and its line end.
[[gnu::always_inline]] inline FicheroTexto::Impl& ParaLeer(const std::unique_ptr<FicheroTexto::Impl>& impl,
                                                           const std::string& ruta) {
    FicheroTexto::Impl& f = Comprobar(impl, true, ruta);
    if (f.pos >= f.fin) [[unlikely]]
        RellenarVentana(f, ruta);
    return f;
}

void EnviarSalida(FicheroTexto::Impl& f, const std::string& ruta) {
    EscribirTodo(f.fd, f.salida.get(), f.usado, ruta);
    f.usado = 0;
}

// Accounts for n bytes put at p (in the buffer or not): the column, counted
// from the last line end among them, else on from where it was; the length;
// and the buffer out once it holds a block.
void Anotar(FicheroTexto::Impl& f, const char* p, size_t n, const std::string& ruta) {
    size_t j = n;
    while (j > 0 && !EsFinLinea(p[j - 1])) --j;
    if (j == 0) f.columna += static_cast<int>(n);
    else f.columna = 1 + static_cast<int>(n - j);
    f.longitud += static_cast<int64_t>(n);
    if (f.usado >= kBloqueEscritura) EnviarSalida(f, ruta);
}

// Bytes as they go to disk (the texts of numbers, converted texts).
void PonerBytes(FicheroTexto::Impl& f, const char* p, size_t n, const std::string& ruta) {
    if (n <= kCapacidadSalida - f.usado) {
        std::memcpy(f.salida.get() + f.usado, p, n);
        f.usado += n;
        Anotar(f, p, n, ruta);
        return;
    }
    // Bigger than the room left: what is buffered, then the piece itself.
    EnviarSalida(f, ruta);
    EscribirTodo(f.fd, p, n, ruta);
    Anotar(f, p, n, ruta);
}

void Poner(FicheroTexto::Impl& f, std::string_view utf8, const std::string& ruta) {
    if (utf8.size() <= kCapacidadSalida - f.usado) {
        char* inicio = f.salida.get() + f.usado;
        const size_t n = static_cast<size_t>(AWindows1252En(inicio, utf8) - inicio);
        f.usado += n;
        Anotar(f, inicio, n, ruta);
        return;
    }
    const std::string bytes = AWindows1252(utf8);
    PonerBytes(f, bytes.data(), bytes.size(), ruta);
}

// The integer alternatives of a Campo, which most printed lines are.
bool EnteroDe(const Campo& item, long long& v) {
    if (const int* i = std::get_if<int>(&item)) v = *i;
    else if (const long* l = std::get_if<long>(&item)) v = *l;
    else if (const long long* ll = std::get_if<long long>(&item)) v = *ll;
    else return false;
    return true;
}

// The digits of u < 10^8, written as eight bytes at p (room for eight is
// needed); returns the end of the digits. The eight digits are worked out
// together in the lanes of one word: two groups of four, then pairs, then
// single digits, the first digit in the lowest byte.
char* CifrasCortas(char* p, uint64_t u) {
    const int n = 1 + (u >= 10) + (u >= 100) + (u >= 1000) + (u >= 10000) + (u >= 100000) +
                  (u >= 1000000) + (u >= 10000000);
    uint64_t x = (u / 10000) | ((u % 10000) << 32);
    uint64_t y = ((x * 10486) >> 20) & 0x0000007F0000007Full;  // / 100 in each half
    x = y | ((x - y * 100) << 16);
    y = ((x * 103) >> 10) & 0x000F000F000F000Full;  // / 10 in each quarter
    x = y | ((x - y * 10) << 8);
    x = (x >> (8 * (8 - n))) + 0x3030303030303030ull;
    std::memcpy(p, &x, 8);
    return p + n;
}

// TextoImpreso of an integer (" 3 ", "-1 ") into a buffer of at least 24
// bytes; returns the end.
char* TextoImpresoEn(char* buf, long long v) {
    char* p = buf;
    if (v >= 0) *p++ = ' ';
    if (std::endian::native == std::endian::little && v > -100000000 && v < 100000000) {
        if (v < 0) *p++ = '-';
        p = CifrasCortas(p, static_cast<uint64_t>(v < 0 ? -v : v));
    } else {
        p = std::to_chars(p, buf + 21, v).ptr;
    }
    *p++ = ' ';
    return p;
}

// The printed line of a 16-bit integer (" 3 " CR LF, "-1 " CR LF) at p, which
// needs room for nine bytes; returns the end. The digits and the line's tail
// make one word: the five digits of the value from a table of pairs, shifted
// down past the leading zeros, and " " CR LF after them.
char* LineaEnteroImpresa(char* p, int16_t v) {
    static constexpr auto kPares = [] {
        std::array<uint16_t, 100> t{};
        for (int i = 0; i < 100; ++i)
            t[static_cast<size_t>(i)] = static_cast<uint16_t>(('0' + i / 10) | (('0' + i % 10) << 8));
        return t;
    }();
    const uint32_t u = v < 0 ? static_cast<uint32_t>(-static_cast<int32_t>(v)) : static_cast<uint32_t>(v);
    if constexpr (std::endian::native == std::endian::little) {
        const uint32_t alto = u / 100, bajo = u % 100;
        const uint64_t cinco = static_cast<uint64_t>('0' + alto / 100) |
                               (static_cast<uint64_t>(kPares[alto % 100]) << 8) |
                               (static_cast<uint64_t>(kPares[bajo]) << 24);
        const int n = 1 + (u >= 10) + (u >= 100) + (u >= 1000) + (u >= 10000);
        const uint64_t w = (cinco >> (8 * (5 - n))) | (0x0A0D20ull << (8 * n));
        *p = v < 0 ? '-' : ' ';
        std::memcpy(p + 1, &w, 8);
        return p + 4 + n;
    } else {
        p = TextoImpresoEn(p, v);
        *p++ = '\r';
        *p++ = '\n';
        return p;
    }
}

// An integer as Print # puts it, with the line end when asked, formatted in
// the buffer itself.
void PonerEnteroImpreso(FicheroTexto::Impl& f, long long v, bool finLinea, const std::string& ruta) {
    if (kCapacidadSalida - f.usado < 24) EnviarSalida(f, ruta);
    char* inicio = f.salida.get() + f.usado;
    char* p = TextoImpresoEn(inicio, v);
    if (finLinea) {
        *p++ = '\r';
        *p++ = '\n';
    }
    const size_t n = static_cast<size_t>(p - inicio);
    f.usado += n;
    Anotar(f, inicio, n, ruta);
}

std::string TextoImpresoDe(const Campo& item) {
    struct V {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const char* s) const { return s ? s : ""; }
        std::string operator()(double v) const { return TextoImpreso(v); }
        std::string operator()(float v) const { return TextoImpreso(v); }
        std::string operator()(Simple v) const { return TextoImpreso(v.v); }
        std::string operator()(int v) const { return TextoImpreso(static_cast<long long>(v)); }
        std::string operator()(long v) const { return TextoImpreso(static_cast<long long>(v)); }
        std::string operator()(long long v) const { return TextoImpreso(v); }
    };
    return std::visit(V{}, item);
}

// Write # form of an item, appended to the line.
void AnadirTextoEscrito(std::string& linea, const Campo& item) {
    struct V {
        std::string& l;
        void Entrecomillado(std::string_view s) const {
            l += '"';
            l += s;
            l += '"';
        }
        void Entero(long long v) const {
            char buf[24];
            l.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        }
        void operator()(const std::string& s) const { Entrecomillado(s); }
        void operator()(const char* s) const { Entrecomillado(s ? s : ""); }
        void operator()(double v) const { l += TextoNumero(v); }
        void operator()(float v) const { l += TextoNumero(v); }
        void operator()(Simple v) const { l += TextoNumero(v.v); }
        void operator()(int v) const { Entero(v); }
        void operator()(long v) const { Entero(v); }
        void operator()(long long v) const { Entero(v); }
    };
    std::visit(V{linea}, item);
}

// The position after the delimiter of a field that ends at i: blanks, then
// a comma or a line end.
[[gnu::always_inline]] inline size_t FinDeCampo(const char* d, size_t i, size_t fin) {
    while (i < fin && EsBlanco(d[i])) ++i;
    if (i >= fin) return i;
    if (d[i] == ',' || d[i] == '\n') return i + 1;
    if (d[i] == '\r') return i + 1 < fin && d[i + 1] == '\n' ? i + 2 : i + 1;
    return i;
}

void TerminarCampo(FicheroTexto::Impl& f) { f.pos = FinDeCampo(f.datos.data(), f.pos, f.fin); }

// The raw bytes of the next Input # field.
std::string_view LeerCampo(FicheroTexto::Impl& f, bool numerico, const std::string& ruta) {
    const std::string& d = f.datos;
    while (f.pos < f.fin && EsBlanco(d[f.pos])) ++f.pos;
    if (f.pos >= f.fin) Lanzar(errores::kEntradaPasadoFinal, ruta);
    std::string_view campo;
    if (d[f.pos] == '"') {
        size_t inicio = ++f.pos;
        while (f.pos < f.fin && d[f.pos] != '"' && !EsFinLinea(d[f.pos])) ++f.pos;
        campo = std::string_view(d).substr(inicio, f.pos - inicio);
        if (f.pos < f.fin && d[f.pos] == '"') ++f.pos;
        // Whatever follows the closing quote up to the delimiter is not part
        // of any field.
        while (f.pos < f.fin && d[f.pos] != ',' && !EsFinLinea(d[f.pos])) ++f.pos;
    } else {
        size_t inicio = f.pos;
        if (numerico) {
            while (f.pos < f.fin && d[f.pos] != ',' && !EsFinLinea(d[f.pos]) && !EsBlanco(d[f.pos]))
                ++f.pos;
        } else {
            while (f.pos < f.fin && d[f.pos] != ',' && !EsFinLinea(d[f.pos])) ++f.pos;
        }
        size_t final = f.pos;
        while (final > inicio && EsBlanco(d[final - 1])) --final;
        campo = std::string_view(d).substr(inicio, final - inicio);
    }
    TerminarCampo(f);
    return campo;
}

// A number field that is a plain decimal: an optional sign, digits and at
// most one point, up to 15 significant digits and 22 decimals, ended where
// LeerCampo ends a number. Most lines of a job file are one, and they are
// read here straight from the buffer. The digits make an exact integer and
// 10^decimales an exact power, so their quotient is the correctly rounded
// value Val gives for the same text.
struct DecimalSencillo {
    uint64_t mantisa = 0;
    int decimales = 0;
    bool negativo = false;

    double Valor() const {
        static constexpr double kPotencias[23] = {
            1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double v = static_cast<double>(mantisa);
        if (decimales > 0) v /= kPotencias[decimales];
        return negativo ? -v : v;
    }
};

// The number of decimal digits at the start of eight bytes in file order
// (0 to 8). A byte's digit test cannot be disturbed by the bytes after it, so
// the count is exact whatever follows the first byte that is not a digit.
int CifrasIniciales(uint64_t w) {
    constexpr uint64_t kAltos = 0xF0F0F0F0F0F0F0F0ull, kTres = 0x3030303030303030ull;
    const uint64_t noCifra = ((w & kAltos) ^ kTres) | (((w + 0x0606060606060606ull) & kAltos) ^ kTres);
    return noCifra == 0 ? 8 : std::countr_zero(noCifra) / 8;
}

// The value of the first `cifras` (0 to 8) digits of eight bytes in file order.
uint64_t ValorCifras(uint64_t w, int cifras) {
    if (cifras == 0) return 0;
    // Little-endian: the first digit is the lowest byte. Shifting the digits
    // to the top fills the low bytes with zeros, which read as leading zeros.
    uint64_t v = w << (8 * (8 - cifras));
    v = ((v & 0x0F0F0F0F0F0F0F0Full) * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
    return ((v & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32;
}

// False, with the position untouched, for any other field (quoted, empty,
// with an exponent, "&H", more digits, at the end of the file): LeerCampo
// and Val read those.
[[gnu::always_inline]] inline bool LeerDecimalSencillo(FicheroTexto::Impl& f, DecimalSencillo& n) {
    const char* const d = f.datos.data();
    const size_t fin = f.fin;
    size_t i = f.pos;
    while (i < fin && EsBlanco(d[i])) ++i;
    if (i < fin && (d[i] == '-' || d[i] == '+')) n.negativo = d[i++] == '-';
    int significativas = 0;
    bool cifras = false;
    int cortas = -1;  // integer digits taken a word at a time
    if (std::endian::native == std::endian::little && fin - i >= 8) {
        uint64_t w;
        std::memcpy(&w, d + i, 8);
        cortas = CifrasIniciales(w);
        if (cortas < 8) {
            n.mantisa = ValorCifras(w, cortas);
            i += static_cast<size_t>(cortas);
            cifras = cortas > 0;
            // Leading zeros before other digits count here: a field near the
            // limit is then left to Val, which reads it just the same.
            significativas = n.mantisa != 0 ? cortas : 0;
        }
    }
    if (cortas < 0 || cortas == 8) {
        for (; i < fin && static_cast<unsigned>(d[i] - '0') <= 9; ++i) {
            cifras = true;
            if (n.mantisa == 0 && d[i] == '0') continue;
            n.mantisa = n.mantisa * 10 + static_cast<unsigned>(d[i] - '0');
            ++significativas;
        }
    }
    if (i < fin && d[i] == '.') {
        for (++i; i < fin && static_cast<unsigned>(d[i] - '0') <= 9; ++i) {
            cifras = true;
            ++n.decimales;
            if (n.mantisa == 0 && d[i] == '0') continue;
            n.mantisa = n.mantisa * 10 + static_cast<unsigned>(d[i] - '0');
            ++significativas;
        }
    }
    if (!cifras || significativas > 15 || n.decimales > 22) return false;
    if (i < fin && d[i] != ',' && !EsFinLinea(d[i]) && !EsBlanco(d[i])) return false;
    f.pos = FinDeCampo(d, i, fin);
    return true;
}
}  // namespace

void FicheroTexto::Imprimir(const Campo& item) {
    Impl& f = Comprobar(impl_, false, ruta_);
    long long entero;
    if (EnteroDe(item, entero)) {
        PonerEnteroImpreso(f, entero, false, ruta_);
        return;
    }
    Poner(f, TextoImpresoDe(item), ruta_);
}

void FicheroTexto::SaltoZona() {
    Impl& f = Comprobar(impl_, false, ruta_);
    int siguiente = ((f.columna - 1) / 14 + 1) * 14 + 1;
    Poner(f, std::string(static_cast<size_t>(siguiente - f.columna), ' '), ruta_);
}

void FicheroTexto::TerminarLinea() { PonerBytes(Comprobar(impl_, false, ruta_), "\r\n", 2, ruta_); }

void FicheroTexto::ImprimirLinea(const Campo& item) {
    long long entero;
    if (impl_ && impl_->modo != ModoTexto::Lectura && EnteroDe(item, entero)) {
        PonerEnteroImpreso(*impl_, entero, true, ruta_);
        return;
    }
    Imprimir(item);
    TerminarLinea();
}

void FicheroTexto::ImprimirLinea() { TerminarLinea(); }

void FicheroTexto::ImprimirTexto(std::string_view texto) {
    Poner(Comprobar(impl_, false, ruta_), texto, ruta_);
}

void FicheroTexto::ImprimirLineasEnteros(std::span<const int16_t> valores) {
    Impl& f = Comprobar(impl_, false, ruta_);
    if (valores.empty()) return;
    size_t i = 0;
    while (i < valores.size()) {
        if (f.usado >= kBloqueEscritura) EnviarSalida(f, ruta_);
        // Lines go in until the buffer holds a block; the longest line
        // ("-32768 " CR LF, and the eight bytes CifrasCortas stores) fits in
        // the room above it.
        char* const inicio = f.salida.get() + f.usado;
        char* const limite = f.salida.get() + kBloqueEscritura;
        char* p = inicio;
        while (i < valores.size() && p < limite) p = LineaEnteroImpresa(p, valores[i++]);
        const size_t n = static_cast<size_t>(p - inicio);
        f.usado += n;
        f.longitud += static_cast<int64_t>(n);
    }
    f.columna = 1;
    if (f.usado >= kBloqueEscritura) EnviarSalida(f, ruta_);
}

int FicheroTexto::Columna() const { return Comprobar(impl_, false, ruta_).columna; }

void FicheroTexto::EscribirCampos(std::initializer_list<Campo> items) {
    EscribirCampos(std::vector<Campo>(items));
}

void FicheroTexto::EscribirCampos(const std::vector<Campo>& items) {
    Impl& f = Comprobar(impl_, false, ruta_);
    std::string linea;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) linea += ',';
        AnadirTextoEscrito(linea, items[i]);
    }
    linea += "\r\n";
    Poner(f, linea, ruta_);
}

std::string FicheroTexto::LeerTexto() {
    return DesdeWindows1252(LeerCampo(ParaLeer(impl_, ruta_), false, ruta_));
}

double FicheroTexto::LeerDoble() {
    Impl& f = ParaLeer(impl_, ruta_);
    DecimalSencillo n;
    if (LeerDecimalSencillo(f, n)) return n.Valor();
    return Val(LeerCampo(f, true, ruta_));
}

float FicheroTexto::LeerSimple() { return CSng(LeerDoble()); }

// A whole number in range needs no rounding; any other value goes through
// CInt and CLng, with their rounding and their error.
int16_t FicheroTexto::LeerEntero() {
    Impl& f = ParaLeer(impl_, ruta_);
    DecimalSencillo n;
    if (!LeerDecimalSencillo(f, n)) return CInt(Val(LeerCampo(f, true, ruta_)));
    if (n.decimales == 0 && n.mantisa <= (n.negativo ? 32768u : 32767u))
        return static_cast<int16_t>(n.negativo ? -static_cast<int32_t>(n.mantisa)
                                               : static_cast<int32_t>(n.mantisa));
    return CInt(n.Valor());
}

int32_t FicheroTexto::LeerLargo() {
    Impl& f = ParaLeer(impl_, ruta_);
    DecimalSencillo n;
    if (!LeerDecimalSencillo(f, n)) return CLng(Val(LeerCampo(f, true, ruta_)));
    if (n.decimales == 0 && n.mantisa <= (n.negativo ? 2147483648u : 2147483647u))
        return static_cast<int32_t>(n.negativo ? -static_cast<int64_t>(n.mantisa)
                                               : static_cast<int64_t>(n.mantisa));
    return CLng(n.Valor());
}

namespace {
#if defined(__SSE2__)
// The printed lines " 123 " CR LF and "-123 " CR LF (one to five digits, in
// range) that end among the 32 bytes at pos, in order, up to the first line
// of any other shape; they read as LeerEntero reads them. Needs 48 bytes from
// pos. Returns the position after the last line taken.
size_t LineasEnterasImpresas(const char* d, size_t pos, std::span<int16_t> destino, size_t& k) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + pos));
    const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + pos + 16));
    uint32_t finales = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x0, lf))) |
                       (static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x1, lf))) << 16);
    size_t inicio = pos;
    while (finales != 0 && k < destino.size()) {
        const size_t fl = pos + static_cast<size_t>(std::countr_zero(finales));
        const size_t cifras = fl + 1 - inicio - 4;  // sign, digits, blank, CR LF
        if (fl + 1 - inicio < 5 || cifras > 5) break;
        const char signo = d[inicio];
        if ((signo != ' ' && signo != '-') || d[fl - 2] != ' ' || d[fl - 1] != '\r') break;
        uint64_t w;
        std::memcpy(&w, d + inicio + 1, 8);
        if (static_cast<size_t>(CifrasIniciales(w)) != cifras) break;
        const uint64_t v = ValorCifras(w, static_cast<int>(cifras));
        const bool negativo = signo == '-';
        if (v > (negativo ? 32768u : 32767u)) break;
        destino[k++] = static_cast<int16_t>(negativo ? -static_cast<int32_t>(v) : static_cast<int32_t>(v));
        inicio = fl + 1;
        finales &= finales - 1;
    }
    return inicio;
}
#endif
}  // namespace

size_t FicheroTexto::LeerEnterosImpresos(std::span<int16_t> destino) {
    if (!impl_ || impl_->modo != ModoTexto::Lectura) return 0;  // LeerEntero reports it
    Impl& f = *impl_;
    RellenarVentana(f, ruta_);
    const char* d = f.datos.data();
    size_t fin = f.fin;
    size_t pos = f.pos;
    size_t k = 0;
    while (k < destino.size()) {
        if (pos >= fin && f.tramos && !f.agotado) {
            // The window's whole lines are read: the next ones come in.
            f.pos = pos;
            RellenarVentana(f, ruta_);
            d = f.datos.data();
            fin = f.fin;
            pos = f.pos;
        }
#if defined(__SSE2__)
        // Whole lines of the usual shape, found by their line feeds 32 bytes
        // at a time: the next position then hangs on vector compares rather
        // than on the digits.
        if (std::endian::native == std::endian::little && fin - pos >= 48) {
            const size_t antes = k;
            pos = LineasEnterasImpresas(d, pos, destino, k);
            if (k != antes) continue;
        }
#endif
        size_t i = pos;
        while (i < fin && EsBlanco(d[i])) ++i;
        bool negativo = false;
        if (i < fin && (d[i] == '-' || d[i] == '+')) negativo = d[i++] == '-';
        size_t cifras = 0;
        uint64_t v = 0;
        if (std::endian::native == std::endian::little && fin - i >= 8) {
            // The digits a word at a time, as LeerDecimalSencillo takes them.
            uint64_t w;
            std::memcpy(&w, d + i, 8);
            cifras = static_cast<size_t>(CifrasIniciales(w));
            if (cifras > 5) break;
            v = ValorCifras(w, static_cast<int>(cifras));
            i += cifras;
        } else {
            const size_t inicio = i;
            while (i < fin && i - inicio < 6 && static_cast<unsigned>(d[i] - '0') <= 9)
                v = v * 10 + static_cast<unsigned>(d[i++] - '0');
            cifras = i - inicio;
        }
        if (cifras == 0 || cifras > 5 || v > (negativo ? 32768u : 32767u)) break;
        // The number ends as LeerEntero ends it; a point or an exponent is
        // left to LeerEntero.
        if (i < fin && d[i] != ',' && !EsFinLinea(d[i]) && !EsBlanco(d[i])) break;
        destino[k++] = static_cast<int16_t>(negativo ? -static_cast<int32_t>(v) : static_cast<int32_t>(v));
        pos = FinDeCampo(d, i, fin);
    }
    f.pos = pos;
    return k;
}

std::string FicheroTexto::LeerLinea() {
    Impl& f = ParaLeer(impl_, ruta_);
    if (f.pos >= f.fin) Lanzar(errores::kEntradaPasadoFinal, ruta_);
    const std::string& d = f.datos;
    size_t inicio = f.pos;
    while (f.pos < f.fin && !EsFinLinea(d[f.pos])) ++f.pos;
    std::string_view linea = std::string_view(d).substr(inicio, f.pos - inicio);
    if (f.pos < f.fin && d[f.pos] == '\r') {
        ++f.pos;
        if (f.pos < f.fin && d[f.pos] == '\n') ++f.pos;
    } else if (f.pos < f.fin && d[f.pos] == '\n') {
        ++f.pos;
    }
    return DesdeWindows1252(linea);
}

bool FicheroTexto::FinFichero() {
    Impl& f = ParaLeer(impl_, ruta_);
    return f.pos >= f.fin;
}

int64_t FicheroTexto::Longitud() const {
    if (!impl_) Lanzar(errores::kNombreFicheroIncorrecto, ruta_);
    if (impl_->modo == ModoTexto::Lectura && !impl_->tramos) return static_cast<int64_t>(impl_->datos.size());
    return impl_->longitud;
}

// ---------------------------------------------------------------------------
// Records.

namespace {
void ComprobarCampo(int pos, int ancho, size_t longitud) {
    if (pos < 0 || ancho < 0 || static_cast<size_t>(pos) + static_cast<size_t>(ancho) > longitud)
        Lanzar(errores::kLongitudRegistro, "Registro");
}
}  // namespace

void Registro::Borrar() { std::fill(bytes_.begin(), bytes_.end(), 0); }

int16_t Registro::Entero(int pos) const {
    ComprobarCampo(pos, 2, bytes_.size());
    const uint8_t* p = bytes_.data() + pos;
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

void Registro::PonerEntero(int pos, int16_t v) {
    ComprobarCampo(pos, 2, bytes_.size());
    auto u = static_cast<uint16_t>(v);
    bytes_[static_cast<size_t>(pos)] = static_cast<uint8_t>(u);
    bytes_[static_cast<size_t>(pos) + 1] = static_cast<uint8_t>(u >> 8);
}

int32_t Registro::Largo(int pos) const {
    ComprobarCampo(pos, 4, bytes_.size());
    const uint8_t* p = bytes_.data() + pos;
    uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(u);
}

void Registro::PonerLargo(int pos, int32_t v) {
    ComprobarCampo(pos, 4, bytes_.size());
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_[static_cast<size_t>(pos + i)] = static_cast<uint8_t>(u >> (8 * i));
}

float Registro::SimpleMBF(int pos) const {
    ComprobarCampo(pos, 4, bytes_.size());
    return CVSMBF(bytes_.data() + pos);
}

void Registro::PonerSimpleMBF(int pos, float v) {
    ComprobarCampo(pos, 4, bytes_.size());
    MKSMBF(v, bytes_.data() + pos);
}

float Registro::SimpleIEEE(int pos) const {
    ComprobarCampo(pos, 4, bytes_.size());
    uint32_t u = static_cast<uint32_t>(Largo(pos));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

void Registro::PonerSimpleIEEE(int pos, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    PonerLargo(pos, static_cast<int32_t>(u));
}

double Registro::DobleIEEE(int pos) const {
    ComprobarCampo(pos, 8, bytes_.size());
    uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = (u << 8) | bytes_[static_cast<size_t>(pos + i)];
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

void Registro::PonerDobleIEEE(int pos, double v) {
    ComprobarCampo(pos, 8, bytes_.size());
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) bytes_[static_cast<size_t>(pos + i)] = static_cast<uint8_t>(u >> (8 * i));
}

uint8_t Registro::Byte(int pos) const {
    ComprobarCampo(pos, 1, bytes_.size());
    return bytes_[static_cast<size_t>(pos)];
}

void Registro::PonerByte(int pos, uint8_t v) {
    ComprobarCampo(pos, 1, bytes_.size());
    bytes_[static_cast<size_t>(pos)] = v;
}

std::string Registro::Texto(int pos, int ancho) const {
    ComprobarCampo(pos, ancho, bytes_.size());
    return DesdeWindows1252(std::string_view(reinterpret_cast<const char*>(bytes_.data()) + pos,
                                             static_cast<size_t>(ancho)));
}

void Registro::PonerTexto(int pos, int ancho, std::string_view utf8) {
    ComprobarCampo(pos, ancho, bytes_.size());
    std::string b = AWindows1252(utf8);
    b.resize(static_cast<size_t>(ancho), ' ');
    std::memcpy(bytes_.data() + pos, b.data(), static_cast<size_t>(ancho));
}

// ---------------------------------------------------------------------------
// Random-access files: one window of the file in memory, written back when
// the access moves out of it or the file closes.

struct FicheroRegistros::Impl {
    static constexpr int64_t kVentana = 1 << 16;
    static constexpr int64_t kAlineacion = 4096;

    int fd = -1;
    bool soloLectura = false;
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    int64_t tamano = 0;           // logical length: on disk plus what the window adds
    std::vector<uint8_t> ventana;
    int64_t base = -1;            // file offset of ventana[0]; -1 when there is none
    int64_t sucioDesde = 0, sucioHasta = 0;  // dirty range, absolute offsets
    std::string ruta;

    static std::vector<Impl*>& Todos() {
        static auto* v = new std::vector<Impl*>;   // outlives every file, as above
        return *v;
    }

    void Vaciar() {
        if (sucioHasta <= sucioDesde) return;
        const uint8_t* p = ventana.data() + (sucioDesde - base);
        size_t n = static_cast<size_t>(sucioHasta - sucioDesde);
        off_t pos = sucioDesde;
        sucioDesde = sucioHasta = 0;
        while (n > 0) {
            ssize_t w = ::pwrite(fd, p, n, pos);
            if (w < 0) {
                if (errno == EINTR) continue;
                LanzarErrno(ruta);
            }
            p += w;
            n -= static_cast<size_t>(w);
            pos += w;
        }
    }

    void LeerDisco(int64_t pos, uint8_t* destino, size_t n) {
        size_t hecho = 0;
        while (hecho < n) {
            ssize_t r = ::pread(fd, destino + hecho, n - hecho, static_cast<off_t>(pos) + static_cast<off_t>(hecho));
            if (r < 0) {
                if (errno == EINTR) continue;
                LanzarErrno(ruta);
            }
            if (r == 0) break;
            hecho += static_cast<size_t>(r);
        }
        std::memset(destino + hecho, 0, n - hecho);  // past the end: zeros
    }

    // Another object open on the same file sees what this one wrote.
    void Coherencia(bool escribir) {
        bool otro = false;
        for (Impl* o : Todos()) {
            if (o == this || o->dispositivo != dispositivo || o->nodo != nodo) continue;
            otro = true;
            o->Vaciar();
            if (escribir) o->base = -1;
        }
        // Every write through an object raises its own length, so the
        // siblings' lengths say all a file status call would (one per read
        // was a fifth of a run that reads a file through two objects). A
        // length is stored only when it grows: objects that only read, each
        // on a thread of its own, then never write one another's.
        if (otro) {
            for (const Impl* o : Todos())
                if (o != this && o->dispositivo == dispositivo && o->nodo == nodo && o->tamano > tamano) tamano = o->tamano;
            for (Impl* o : Todos())
                if (o != this && o->dispositivo == dispositivo && o->nodo == nodo && o->tamano < tamano)
                    o->tamano = tamano;
        }
    }

    // The length, counting what another object open on the file has written.
    int64_t LongitudLogica() const {
        int64_t t = tamano;
        for (const Impl* o : Todos())
            if (o->dispositivo == dispositivo && o->nodo == nodo) t = std::max(t, o->tamano);
        return t;
    }

    // The window holding [pos, pos + n), or nullptr when n is too big for one.
    uint8_t* Ventana(int64_t pos, int64_t n) {
        if (base >= 0 && pos >= base && pos + n <= base + kVentana) return ventana.data() + (pos - base);
        if (n > kVentana - kAlineacion) return nullptr;
        Vaciar();
        if (ventana.empty()) ventana.resize(static_cast<size_t>(kVentana));
        base = -1;
        int64_t nueva = pos - pos % kAlineacion;
        LeerDisco(nueva, ventana.data(), static_cast<size_t>(kVentana));
        base = nueva;
        return ventana.data() + (pos - base);
    }

    void Leer(int64_t pos, uint8_t* destino, size_t n) {
        if (n == 0) return;
        Coherencia(false);
        if (pos >= tamano) {
            std::memset(destino, 0, n);
            return;
        }
        if (uint8_t* v = Ventana(pos, static_cast<int64_t>(n))) {
            std::memcpy(destino, v, n);
        } else {
            Vaciar();
            LeerDisco(pos, destino, n);
        }
    }

    void Escribir(int64_t pos, const uint8_t* origen, size_t n) {
        if (n == 0) return;
        if (soloLectura) Lanzar(errores::kAccesoRutaFichero, ruta);
        Coherencia(true);
        const int64_t fin = pos + static_cast<int64_t>(n);
        if (uint8_t* v = Ventana(pos, static_cast<int64_t>(n))) {
            std::memcpy(v, origen, n);
            if (sucioHasta <= sucioDesde) {
                sucioDesde = pos;
                sucioHasta = fin;
            } else {
                sucioDesde = std::min(sucioDesde, pos);
                sucioHasta = std::max(sucioHasta, fin);
            }
        } else {
            Vaciar();
            if (base >= 0 && pos < base + kVentana && fin > base) base = -1;
            size_t hecho = 0;
            while (hecho < n) {
                ssize_t w = ::pwrite(fd, origen + hecho, n - hecho, static_cast<off_t>(pos) + static_cast<off_t>(hecho));
                if (w < 0) {
                    if (errno == EINTR) continue;
                    LanzarErrno(ruta);
                }
                hecho += static_cast<size_t>(w);
            }
        }
        tamano = std::max(tamano, fin);
    }
};

namespace {
void VaciarFicherosDeRegistros() {
    for (FicheroRegistros::Impl* i : FicheroRegistros::Impl::Todos()) {
        try {
            i->Vaciar();
        } catch (...) {
            // The owner sees the failure when it writes again or closes.
        }
    }
}

FicheroRegistros::Impl& ComprobarRegistros(const std::unique_ptr<FicheroRegistros::Impl>& impl,
                                           const std::string& ruta) {
    if (!impl) Lanzar(errores::kNombreFicheroIncorrecto, ruta);
    return *impl;
}
}  // namespace

FicheroRegistros::FicheroRegistros(const std::string& ruta, int longitudRegistro)
    : ruta_(ruta), longitud_(longitudRegistro) {
    if (longitudRegistro <= 0) Lanzar(errores::kLongitudRegistro, ruta);
    auto impl = std::make_unique<Impl>();
    impl->ruta = ruta;
    try {
        impl->fd = AbrirDescriptor(ruta, O_RDWR | O_CREAT, false);
    } catch (const ErrorBasic& e) {
        // As the old runtime did, a file it may not write opens for reading.
        if (e.Numero() != errores::kPermisoDenegado) throw;
        impl->fd = AbrirDescriptor(ruta, O_RDONLY, false);
        impl->soloLectura = true;
    }
    struct stat st;
    if (::fstat(impl->fd, &st) != 0) {
        int e = errno;
        ::close(impl->fd);
        errno = e;
        LanzarErrno(ruta);
    }
    impl->dispositivo = st.st_dev;
    impl->nodo = st.st_ino;
    impl->tamano = st.st_size;
    VaciarFicherosDeRegistros();  // a sibling object's data is on disk before we read
    for (Impl* o : Impl::Todos())
        if (o->dispositivo == impl->dispositivo && o->nodo == impl->nodo)
            impl->tamano = std::max(impl->tamano, o->tamano);
    Impl::Todos().push_back(impl.get());
    impl_ = std::move(impl);
    Registrar();
}

FicheroRegistros::~FicheroRegistros() {
    try {
        Cerrar();
    } catch (...) {
    }
}

bool FicheroRegistros::Abierto() const { return impl_ != nullptr; }

void FicheroRegistros::Cerrar() {
    if (!impl_) return;
    std::unique_ptr<Impl> i = std::move(impl_);
    DarDeBaja();
    auto& todos = Impl::Todos();
    todos.erase(std::remove(todos.begin(), todos.end(), i.get()), todos.end());
    try {
        i->Vaciar();
    } catch (...) {
        ::close(i->fd);
        throw;
    }
    if (::close(i->fd) != 0) LanzarErrno(ruta_);
}

void FicheroRegistros::Leer(int32_t numero, Registro& registro) {
    Impl& f = ComprobarRegistros(impl_, ruta_);
    if (numero <= 0) Lanzar(errores::kNumeroRegistro, ruta_);
    if (registro.LongitudRegistro() != longitud_) registro = Registro(longitud_);
    f.Leer(static_cast<int64_t>(numero - 1) * longitud_, registro.Datos(), static_cast<size_t>(longitud_));
}

Registro FicheroRegistros::Leer(int32_t numero) {
    Registro r(longitud_);
    Leer(numero, r);
    return r;
}

void FicheroRegistros::Escribir(int32_t numero, const Registro& registro) {
    Impl& f = ComprobarRegistros(impl_, ruta_);
    if (numero <= 0) Lanzar(errores::kNumeroRegistro, ruta_);
    if (registro.LongitudRegistro() > longitud_) Lanzar(errores::kLongitudRegistro, ruta_);
    f.Escribir(static_cast<int64_t>(numero - 1) * longitud_, registro.Datos(),
               static_cast<size_t>(registro.LongitudRegistro()));
}

int32_t FicheroRegistros::NumRegistros() const {
    return static_cast<int32_t>(Longitud() / longitud_);
}

int64_t FicheroRegistros::Longitud() const { return ComprobarRegistros(impl_, ruta_).LongitudLogica(); }

void FicheroRegistros::LeerBytes(int64_t posicion, std::span<uint8_t> destino) {
    Impl& f = ComprobarRegistros(impl_, ruta_);
    if (posicion < 0) Lanzar(errores::kNumeroRegistro, ruta_);
    f.Leer(posicion, destino.data(), destino.size());
}

void FicheroRegistros::EscribirBytes(int64_t posicion, std::span<const uint8_t> origen) {
    Impl& f = ComprobarRegistros(impl_, ruta_);
    if (posicion < 0) Lanzar(errores::kNumeroRegistro, ruta_);
    f.Escribir(posicion, origen.data(), origen.size());
}

// ---------------------------------------------------------------------------
// Paths.

std::string UnirRuta(std::string_view directorio, std::string_view nombre) {
    if (directorio.empty()) return std::string(nombre);
    std::string r(directorio);
    if (r.back() != '/') r += '/';
    r += nombre;
    return r;
}

std::string AsegurarBarraFinal(std::string_view directorio) {
    std::string r(directorio);
    if (!r.empty() && r.back() != '/') r += '/';
    return r;
}

std::string DirectorioDe(std::string_view ruta) {
    size_t p = ruta.rfind('/');
    if (p == std::string_view::npos) return {};
    return std::string(ruta.substr(0, p + 1));
}

std::string NombreDe(std::string_view ruta) {
    size_t p = ruta.rfind('/');
    return std::string(p == std::string_view::npos ? ruta : ruta.substr(p + 1));
}

bool ExisteFichero(const std::string& ruta) {
    struct stat st;
    return !ruta.empty() && ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ExisteDirectorio(const std::string& ruta) {
    struct stat st;
    return !ruta.empty() && ::stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t LongitudFichero(const std::string& ruta) {
    VaciarFicherosDeRegistros();
    struct stat st;
    if (ruta.empty()) Lanzar(errores::kNombreFicheroIncorrecto, ruta);
    if (::stat(ruta.c_str(), &st) != 0) LanzarErrno(ruta);
    if (!S_ISREG(st.st_mode)) Lanzar(errores::kFicheroNoEncontrado, ruta);
    return st.st_size;
}

namespace {
// Names of the entries of a directory; error 76 when it does not exist.
std::vector<std::string> Entradas(const std::string& directorio, bool soloFicheros) {
    std::string d = directorio.empty() ? "." : directorio;
    DIR* dir = ::opendir(d.c_str());
    if (!dir) {
        int e = errno;
        Lanzar(e == ENOENT || e == ENOTDIR ? errores::kRutaNoEncontrada : NumeroDeErrno(e, d, false), directorio);
    }
    std::vector<std::string> nombres;
    while (dirent* e = ::readdir(dir)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        if (soloFicheros) {
            bool regular = e->d_type == DT_REG;
            if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) regular = ExisteFichero(UnirRuta(d, n));
            if (!regular) continue;
        }
        nombres.push_back(std::move(n));
    }
    ::closedir(dir);
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}
}  // namespace

std::string BuscarSinMayusculas(const std::string& ruta) {
    std::string nombre = NombreDe(ruta);
    if (nombre.empty()) return {};
    if (ExisteFichero(ruta)) return ruta;
    std::string dir = DirectorioDe(ruta);
    // One pass over the directory that keeps the matching regular file
    // first in sorted order, so the answer is the same every time; only
    // the names of the same length can match.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string elegido;
    while (dirent* e = ::readdir(d)) {
        const std::string_view n = e->d_name;
        if (n.size() != nombre.size() || n == "." || n == "..") continue;
        if (!elegido.empty() && n >= elegido) continue;
        if (!IgualSinMayusculas(n, nombre)) continue;
        bool regular = e->d_type == DT_REG;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) regular = ExisteFichero(UnirRuta(dir.empty() ? "." : dir, n));
        if (regular) elegido = n;
    }
    ::closedir(d);
    return elegido.empty() ? std::string() : dir + elegido;
}

std::string RutaExistenteO(const std::string& ruta) {
    std::string r = BuscarSinMayusculas(ruta);
    return r.empty() ? ruta : r;
}

void CopiarFichero(const std::string& origen, const std::string& destino) {
    VaciarFicherosDeRegistros();
    int in = AbrirDescriptor(origen, O_RDONLY, true);
    if (MismoFichero(origen, destino)) {
        ::close(in);
        Lanzar(errores::kPermisoDenegado, destino);  // copying a file onto itself
    }
    int out;
    try {
        // Written over the old copy and cut to the new length, as a text
        // file written anew (the old copy's blocks are reused).
        out = AbrirDescriptor(destino, O_WRONLY | O_CREAT, false);
    } catch (...) {
        ::close(in);
        throw;
    }
    struct stat st;
    const off_t anterior = ::fstat(out, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
    off_t copiado = 0;
    auto cortar = [&] {
        if (copiado >= anterior) return true;
        int r = 0;
        do {
            r = ::ftruncate(out, copiado);
        } while (r != 0 && errno == EINTR);
        return r == 0;
    };
    try {
        std::vector<char> buf(1 << 18);
        for (;;) {
            ssize_t r = ::read(in, buf.data(), buf.size());
            if (r < 0) {
                if (errno == EINTR) continue;
                LanzarErrno(origen);
            }
            if (r == 0) break;
            EscribirTodo(out, buf.data(), static_cast<size_t>(r), destino);
            copiado += r;
        }
        if (!cortar()) LanzarErrno(destino);
    } catch (...) {
        cortar();
        ::close(in);
        ::close(out);
        throw;
    }
    ::close(in);
    if (::close(out) != 0) LanzarErrno(destino);
}

void BorrarFichero(const std::string& ruta) {
    if (ruta.empty()) Lanzar(errores::kNombreFicheroIncorrecto, ruta);
    if (::unlink(ruta.c_str()) != 0) LanzarErrno(ruta);
}

void RenombrarFichero(const std::string& origen, const std::string& destino) {
    VaciarFicherosDeRegistros();
    if (origen.empty() || destino.empty()) Lanzar(errores::kNombreFicheroIncorrecto, origen);
    if (::rename(origen.c_str(), destino.c_str()) != 0) {
        int e = errno;
        struct stat st;
        if (e == ENOENT && ::lstat(origen.c_str(), &st) != 0) {
            errno = e;
            LanzarErrno(origen);
        }
        errno = e;
        LanzarErrno(destino, false);
    }
}

void CrearDirectorio(const std::string& ruta) {
    if (ruta.empty()) Lanzar(errores::kNombreFicheroIncorrecto, ruta);
    if (::mkdir(ruta.c_str(), 0777) != 0) LanzarErrno(ruta, false);
}

void BorrarDirectorio(const std::string& ruta) {
    if (ruta.empty()) Lanzar(errores::kNombreFicheroIncorrecto, ruta);
    if (::rmdir(ruta.c_str()) != 0) LanzarErrno(ruta, false);
}

bool MismoFichero(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (a.empty() || b.empty() || ::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool EsFicheroDeTrabajo(std::string_view nombreFichero, std::string_view nombreTrabajo) {
    if (nombreTrabajo.empty()) return false;
    // Skip the two characters of the prefix (UTF-8 aware).
    size_t i = 0;
    for (int c = 0; c < 2; ++c) {
        if (i >= nombreFichero.size()) return false;
        ++i;
        while (i < nombreFichero.size() && (static_cast<unsigned char>(nombreFichero[i]) & 0xC0) == 0x80) ++i;
    }
    std::string_view resto = nombreFichero.substr(i);
    // The case maps keep byte lengths, so the name takes as many bytes here.
    if (resto.size() < nombreTrabajo.size()) return false;
    if (!IgualSinMayusculas(resto.substr(0, nombreTrabajo.size()), nombreTrabajo)) return false;
    std::string_view cola = resto.substr(nombreTrabajo.size());
    return cola.empty() || cola[0] == '.';
}

std::vector<std::string> FicherosDeTrabajo(const std::string& directorio, std::string_view nombreTrabajo) {
    std::vector<std::string> r;
    for (const std::string& n : Entradas(directorio, true))
        if (EsFicheroDeTrabajo(n, nombreTrabajo)) r.push_back(UnirRuta(directorio, n));
    return r;
}

std::vector<std::string> ListarFicheros(const std::string& directorio) {
    return Entradas(directorio, true);
}

std::string RutaTemporalJunto(const std::string& destino) {
    static std::atomic<unsigned> contador{0};
    std::string dir = DirectorioDe(destino);
    for (;;) {
        std::string nombre = "~$gralo" + std::to_string(::getpid()) + "_" + std::to_string(++contador) + ".tmp";
        std::string r = dir + nombre;
        struct stat st;
        if (::lstat(r.c_str(), &st) != 0) return r;
    }
}

std::string LeerBytesFichero(const std::string& ruta) {
    VaciarFicherosDeRegistros();
    int fd = AbrirDescriptor(ruta, O_RDONLY, true);
    std::string datos;
    try {
        datos = LeerTodo(fd, ruta);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return datos;
}

void EscribirBytesFichero(const std::string& ruta, std::string_view bytes) {
    if (ruta.empty()) Lanzar(errores::kNombreFicheroIncorrecto, ruta);
    if (!ExisteDirectorioDe(ruta)) Lanzar(errores::kRutaNoEncontrada, ruta);
    std::string temporal = RutaTemporalJunto(ruta);
    int fd = AbrirDescriptor(temporal, O_WRONLY | O_CREAT | O_EXCL, false);
    try {
        EscribirTodo(fd, bytes.data(), bytes.size(), temporal);
        if (::close(fd) != 0) {
            fd = -1;
            LanzarErrno(temporal);
        }
        fd = -1;
        RenombrarFichero(temporal, ruta);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporal.c_str());
        throw;
    }
}

}  // namespace platform
