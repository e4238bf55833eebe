#include "shell/selector_ficheros.h"

#include <algorithm>
#include <set>

#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "shell/comandos.h"
#include "shell/estado.h"

namespace shell {

namespace {

// A field of the mounts table, with its octal escapes ("\040" a blank).
std::string DecodificarCampo(std::string_view campo) {
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    std::string r;
    for (size_t i = 0; i < campo.size(); ++i) {
        if (campo[i] == '\\' && i + 3 < campo.size() && octal(campo[i + 1]) && octal(campo[i + 2]) &&
            octal(campo[i + 3])) {
            r += static_cast<char>((campo[i + 1] - '0') * 64 + (campo[i + 2] - '0') * 8 + (campo[i + 3] - '0'));
            i += 3;
            continue;
        }
        r += campo[i];
    }
    return r;
}

bool EsSistemaDeUsuario(const std::string& dispositivo, const std::string& tipo, const std::string& punto) {
    static const std::set<std::string> kTiposRed = {"nfs", "nfs4", "cifs", "smb3", "sshfs", "fuse.sshfs", "9p"};
    static const std::set<std::string> kTiposPseudo = {
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs", "tracefs",
        "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl", "autofs", "binfmt_misc",
        "efivarfs", "rpc_pipefs", "nsfs", "squashfs", "overlay", "ramfs", "tmpfs"};
    for (const char* prefijo : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot"}) {
        const std::string p = prefijo;
        if (punto == p || punto.rfind(p + "/", 0) == 0) {
            // Removable media are mounted below /run/media.
            if (punto.rfind("/run/media/", 0) != 0) return false;
        }
    }
    if (kTiposPseudo.count(tipo)) return false;
    return (!dispositivo.empty() && dispositivo[0] == '/') || kTiposRed.count(tipo) > 0;
}

}  // namespace

Busqueda& busqueda() {
    static Busqueda b;
    return b;
}

std::vector<std::string> PuntosMontaje(std::string_view tabla) {
    std::set<std::string> puntos;
    size_t inicio = 0;
    while (inicio < tabla.size()) {
        size_t fin = tabla.find('\n', inicio);
        if (fin == std::string_view::npos) fin = tabla.size();
        std::string_view linea = tabla.substr(inicio, fin - inicio);
        inicio = fin + 1;
        std::vector<std::string> campos;
        size_t p = 0;
        while (p < linea.size() && campos.size() < 3) {
            while (p < linea.size() && (linea[p] == ' ' || linea[p] == '\t')) ++p;
            size_t q = p;
            while (q < linea.size() && linea[q] != ' ' && linea[q] != '\t') ++q;
            if (q > p) campos.push_back(DecodificarCampo(linea.substr(p, q - p)));
            p = q;
        }
        if (campos.size() < 3 || campos[1] == "/" || campos[1].empty() || campos[1][0] != '/') continue;
        if (EsSistemaDeUsuario(campos[0], campos[2], campos[1])) puntos.insert(campos[1]);
    }
    std::vector<std::string> r{"/"};
    r.insert(r.end(), puntos.begin(), puntos.end());
    return r;
}

std::vector<std::string> PuntosMontajeSistema() {
    try {
        return PuntosMontaje(platform::LeerBytesFichero("/proc/self/mounts"));
    } catch (const platform::ErrorBasic&) {
        return {"/"};
    }
}

std::string MontajeDe(const std::string& ruta, const std::vector<std::string>& montajes) {
    std::string mejor = "/";
    for (const std::string& m : montajes) {
        if (m == "/" || m.size() <= mejor.size()) continue;
        if (ruta == m || ruta.rfind(m + "/", 0) == 0) mejor = m;
    }
    return mejor;
}

// ---------------------------------------------------------------------------
ListaUnidadesMontadas::ListaUnidadesMontadas(platform::Contenedor& padre, std::string nombre)
    : ListaUnidades(padre, std::move(nombre)) {
    LlenarMontajes();
}

void ListaUnidadesMontadas::LlenarMontajes(std::vector<std::string> montajes) {
    if (montajes.empty()) montajes = {"/"};
    montajes_ = std::move(montajes);
    silencio_ = true;
    Vaciar();
    for (const std::string& m : montajes_) AnadirElemento(m);
    silencio_ = false;
    MostrarMontajeDe(montaje_);
}

void ListaUnidadesMontadas::MostrarMontajeDe(const std::string& ruta) {
    const std::string m = MontajeDe(ruta, montajes_);
    silencio_ = true;
    CambiarIndice(BuscarElemento(m), false);
    silencio_ = false;
    montaje_ = m;
}

void ListaUnidadesMontadas::AlCambiarIndice(bool desdeUsuario) {
    if (l_.indice < 0) return;
    montaje_ = Elemento(l_.indice);
    if (silencio_) return;
    ListaUnidades::AlCambiarIndice(desdeUsuario);
    Emitir(*this, &EventosUnidades::Change);
}

// ---------------------------------------------------------------------------
WinSeek::WinSeek() : Forma("WinSeek") {
    PonerTitulo("Fichero");
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerTamanoInterior(4935, 4365);   // the layout below is the client area's
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 120, 1215, 255);
    Label1.PonerTitulo("&Extension:");
    txtSearchSpec.Mover(120, 390, 2175, 315);
    drvList.Mover(120, 840, 2175, 315);
    dirList.Mover(120, 1260, 2175, 2550);
    FILLIST.Mover(2460, 390, 2295, 3420);
    cmdSearch.Mover(2460, 3900, 1095, 375);
    cmdSearch.PonerTitulo("&Validar");
    cmdSearch.PonerEsDefecto(true);
    cmdExit.Mover(3660, 3900, 1095, 375);
    cmdExit.PonerTitulo("&Anular");

    Load = [this] { Form_Load(); };
    QueryUnload = [this](int& cancelar, int modo) { Form_QueryUnload(cancelar, modo); };
    dirList.Change = [this] { dirList_Change(); };
    dirList.LostFocus = [this] { dirList_LostFocus(); };
    drvList.Change = [this] { drvList_Change(); };
    txtSearchSpec.GotFocus = [this] { txtSearchSpec_GotFocus(); };
    txtSearchSpec.Change = [this] { txtSearchSpec_Change(); };
    txtSearchSpec.Click = [this] { txtSearchSpec_Click(); };
    FILLIST.Click = [this] { FILLIST_Click(); };
    FILLIST.DblClick = [this] { FILLIST_Click(); };
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    cmdExit.Click = [this] { cmdExit_Click(); };
}

std::string WinSeek::RutaEntrada(int indice) const {
    if (indice < 0 || indice >= FILLIST.NumElementos()) return {};
    return platform::UnirRuta(FILLIST.Ruta(), FILLIST.Elemento(indice));
}

void WinSeek::Form_Load() {
    const shell::Estado& e = estado();
    Mover(e.EstadoPrograma(102), e.EstadoPrograma(103));
    const Busqueda& b = busqueda();
    patron_ = b.PatronBusqueda;
    FILLIST.PonerPatron(patron_);
    txtSearchSpec.Vaciar();
    txtSearchSpec.AnadirElemento(patron_);
    txtSearchSpec.PonerTexto(patron_);
    drvList.MostrarMontajeDe(dirList.Ruta());
    if (!b.DirBusqueda.empty()) {
        std::string dir = b.DirBusqueda;
        if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        dirList.PonerRuta(dir);
    } else {
        FILLIST.PonerRuta(dirList.Ruta());
    }
}

void WinSeek::Form_QueryUnload(int&, int modo) {
    // Closed by its frame: the callers read an empty choice.
    if (modo == platform::modo_cierre::kMenuControl) comandos().FicheroElegido.clear();
}

void WinSeek::dirList_Change() {
    FILLIST.PonerRuta(dirList.Ruta());
    drvList.MostrarMontajeDe(dirList.Ruta());
}

void WinSeek::dirList_LostFocus() {
    if (dirList.IndiceLista() != -1) dirList.PonerRuta(dirList.Elemento(dirList.IndiceLista()));
}

void WinSeek::drvList_Change() {
    try {
        dirList.PonerRuta(drvList.Montaje());
    } catch (const platform::ErrorBasic&) {
        drvList.MostrarMontajeDe(dirList.Ruta());
    }
}

void WinSeek::txtSearchSpec_GotFocus() {
    txtSearchSpec.PonerInicioSeleccion(0);
    txtSearchSpec.PonerLongitudSeleccion(platform::Longitud(txtSearchSpec.Texto()));
}

// Typing into the box does not change the listing: only a chosen entry does.
void WinSeek::txtSearchSpec_Change() { FILLIST.PonerPatron(patron_); }

void WinSeek::txtSearchSpec_Click() { FILLIST.PonerPatron(txtSearchSpec.Texto()); }

void WinSeek::FILLIST_Click() {
    comandos().FicheroElegido = RutaEntrada(FILLIST.IndiceLista());
    if (!comandos().FicheroElegido.empty()) Ocultar();
}

void WinSeek::cmdSearch_Click() {
    busqueda().DirBusqueda.clear();
    comandos().FicheroElegido = RutaEntrada(FILLIST.IndiceLista());
    if (!comandos().FicheroElegido.empty()) Ocultar();
}

void WinSeek::cmdExit_Click() {
    busqueda().DirBusqueda.clear();
    comandos().FicheroElegido.clear();
    Ocultar();
}

WinSeek& winSeek() {
    static WinSeek f;
    return f;
}

std::string ElegirFichero(const std::string& patron, const std::string& directorio, const std::string& titulo) {
    Busqueda& b = busqueda();
    b.PatronBusqueda = patron;
    b.DirBusqueda = directorio;
    comandos().FicheroElegido.clear();
    WinSeek& w = winSeek();
    w.Cargar();
    if (!titulo.empty()) w.PonerTitulo(titulo);
    w.MostrarModal();
    const std::string elegido = comandos().FicheroElegido;
    w.Descargar();
    return elegido;
}

ListadoFicheros ListarConSelector(const std::string& patron, const std::string& directorio) {
    Busqueda& b = busqueda();
    b.PatronBusqueda = patron;
    b.DirBusqueda = directorio;
    WinSeek& w = winSeek();
    w.Cargar();
    ListadoFicheros r;
    r.directorio = w.FILLIST.Ruta();
    for (int i = 0; i < w.FILLIST.NumElementos(); ++i) r.nombres.push_back(w.FILLIST.Elemento(i));
    w.Descargar();
    return r;
}

}  // namespace shell
