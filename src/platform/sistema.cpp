#include "platform/sistema.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <thread>

#include "platform/error.h"
#include "platform/ficheros.h"

extern char** environ;

namespace platform {

// ---------------------------------------------------------------------------
// Clock.

namespace {
std::function<MomentoLocal()>& RelojFijado() {
    static std::function<MomentoLocal()> reloj;
    return reloj;
}

std::string DosCifras(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

std::string CuatroCifras(int n) {
    std::string s = std::to_string(n);
    return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}
}  // namespace

MomentoLocal Ahora() {
    if (RelojFijado()) return RelojFijado()();
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm t{};
    ::localtime_r(&ts.tv_sec, &t);
    MomentoLocal m;
    m.anio = t.tm_year + 1900;
    m.mes = t.tm_mon + 1;
    m.dia = t.tm_mday;
    m.hora = t.tm_hour;
    m.minuto = t.tm_min;
    m.segundo = t.tm_sec > 59 ? 59 : t.tm_sec;  // a leap second stays in its minute
    m.fraccion = static_cast<double>(ts.tv_nsec) / 1e9;
    return m;
}

void FijarReloj(std::function<MomentoLocal()> reloj) { RelojFijado() = std::move(reloj); }

int MinutoDelDia() {
    MomentoLocal m = Ahora();
    return m.hora * 60 + m.minuto;
}

double Temporizador() {
    MomentoLocal m = Ahora();
    return m.hora * 3600.0 + m.minuto * 60.0 + m.segundo + m.fraccion;
}

std::string TextoFecha(const MomentoLocal& m) {
    return DosCifras(m.mes) + "-" + DosCifras(m.dia) + "-" + CuatroCifras(m.anio);
}
std::string TextoHora(const MomentoLocal& m) {
    return DosCifras(m.hora) + ":" + DosCifras(m.minuto) + ":" + DosCifras(m.segundo);
}
std::string FechaCorta(const MomentoLocal& m) {
    return DosCifras(m.dia) + "/" + DosCifras(m.mes) + "/" + CuatroCifras(m.anio);
}
std::string TextoFecha() { return TextoFecha(Ahora()); }
std::string TextoHora() { return TextoHora(Ahora()); }
std::string FechaCorta() { return FechaCorta(Ahora()); }

// ---------------------------------------------------------------------------
// Screen.

namespace {
int anchoPantalla = 1024;
int altoPantalla = 768;
}  // namespace

void FijarTamanoPantalla(int anchoPixeles, int altoPixeles) {
    anchoPantalla = anchoPixeles;
    altoPantalla = altoPixeles;
}
int AnchoPantallaPixeles() { return anchoPantalla; }
int AltoPantallaPixeles() { return altoPantalla; }
int AnchoPantallaTwips() { return anchoPantalla * 15; }
int AltoPantallaTwips() { return altoPantalla * 15; }

// ---------------------------------------------------------------------------
// Outside programs.

namespace {
// Starts the program; 0 when it could not start.
pid_t Arrancar(const std::vector<std::string>& argumentos) {
    if (argumentos.empty() || argumentos[0].empty()) return 0;
    std::vector<char*> argv;
    argv.reserve(argumentos.size() + 1);
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

int Esperar(pid_t pid) {
    int estado = 0;
    while (::waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR) return -1;
    return estado;
}
}  // namespace

bool EjecutarPrograma(const std::vector<std::string>& argumentos) {
    pid_t pid = Arrancar(argumentos);
    if (pid <= 0) return false;
    // Nobody waits for the viewer; a thread collects it when it ends so that
    // it leaves no zombie behind.
    std::thread([pid] { Esperar(pid); }).detach();
    return true;
}

int EjecutarProgramaYEsperar(const std::vector<std::string>& argumentos) {
    pid_t pid = Arrancar(argumentos);
    if (pid <= 0) return -1;
    int estado = Esperar(pid);
    if (estado < 0 || !WIFEXITED(estado)) return -1;
    return WEXITSTATUS(estado);
}

// ---------------------------------------------------------------------------
// Output devices.

namespace {
constexpr std::array<const char*, 4> kDispositivos = {"COM1", "COM2", "LPT1", "LPT2"};

// The index of the device a name opens, or -1.
int IndiceDispositivo(std::string_view nombre) {
    std::string_view base = nombre.substr(0, nombre.find(':'));
    if (base.size() != 4) return -1;
    for (size_t i = 0; i < kDispositivos.size(); ++i) {
        bool igual = true;
        for (size_t k = 0; k < 4 && igual; ++k) {
            char c = base[k];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            igual = c == kDispositivos[i][k];
        }
        if (igual) return static_cast<int>(i);
    }
    return -1;
}

std::string RutaPorDefecto(int i) {
    std::string dir;
    std::error_code ec;
    auto t = std::filesystem::temp_directory_path(ec);
    dir = ec ? std::string("/tmp") : t.string();
    std::string nombre = kDispositivos[static_cast<size_t>(i)];
    for (char& c : nombre) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return UnirRuta(dir, "gralo-" + nombre + ".txt");
}

std::array<std::string, 4>& RutasDispositivos() {
    static std::array<std::string, 4> rutas;
    return rutas;
}

int IndiceOError(std::string_view nombre) {
    int i = IndiceDispositivo(nombre);
    if (i < 0) Lanzar(errores::kNombreFicheroIncorrecto, std::string(nombre));
    return i;
}
}  // namespace

bool EsDispositivoSalida(std::string_view nombre) { return IndiceDispositivo(nombre) >= 0; }

std::string RutaDispositivo(std::string_view nombre) {
    int i = IndiceOError(nombre);
    const std::string& r = RutasDispositivos()[static_cast<size_t>(i)];
    return r.empty() ? RutaPorDefecto(i) : r;
}

void FijarRutaDispositivo(std::string_view nombre, const std::string& ruta) {
    RutasDispositivos()[static_cast<size_t>(IndiceOError(nombre))] = ruta;
}

void RestablecerDispositivos() {
    for (std::string& r : RutasDispositivos()) r.clear();
}

std::unique_ptr<FicheroTexto> AbrirDispositivoSalida(std::string_view nombre) {
    return std::make_unique<FicheroTexto>(RutaDispositivo(nombre), ModoTexto::Escritura);
}

}  // namespace platform
