#include "generation/generar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "generation/herramientas_nudos.h"
#include "model/modelo.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/copias_seguridad.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"

namespace generation {

namespace {

model::Modelo& M() { return model::modelo(); }
shell::Estado& E() { return shell::estado(); }

struct Posicion {
    float x, y, z;
};

// Nodes hashed in cubes of the tolerance's side: a node within a Manhattan
// distance below h lies in one of the 27 cubes around the point, so a search
// returns what a scan of every node returns, the lowest number.
class IndiceNudos {
public:
    explicit IndiceNudos(float h) : h_(h) {}
    void Anadir(int nudo, const Posicion& p) {
        if (h_ > 0) celdas_[Celda(p)].push_back(nudo);
        posiciones_[nudo] = p;
    }
    int Buscar(const Posicion& p) const {
        if (h_ <= 0) return 0;   // nothing lies nearer than a tolerance of 0
        const auto [cx, cy, cz] = Celda(p);
        int mejor = 0;
        for (long long i = cx - 1; i <= cx + 1; ++i)
            for (long long j = cy - 1; j <= cy + 1; ++j)
                for (long long k = cz - 1; k <= cz + 1; ++k) {
                    const auto it = celdas_.find({i, j, k});
                    if (it == celdas_.end()) continue;
                    for (int n : it->second) {
                        if (mejor != 0 && n >= mejor) continue;
                        const Posicion& q = posiciones_.at(n);
                        if (std::fabs(q.x - p.x) + std::fabs(q.y - p.y) + std::fabs(q.z - p.z) < h_) mejor = n;
                    }
                }
        return mejor;
    }

private:
    using Clave = std::tuple<long long, long long, long long>;
    Clave Celda(const Posicion& p) const {
        return {static_cast<long long>(std::floor(p.x / h_)), static_cast<long long>(std::floor(p.y / h_)),
                static_cast<long long>(std::floor(p.z / h_))};
    }
    float h_;
    std::map<Clave, std::vector<int>> celdas_;
    std::map<int, Posicion> posiciones_;
};

Posicion En(int nudo) { return {model::CoordNudo(nudo, 1), model::CoordNudo(nudo, 2), model::CoordNudo(nudo, 3)}; }

}  // namespace

ResultadoCopias GenerarCopiasBarras(const std::vector<CopiaBarra>& copias, float holgura) {
    model::Modelo& m = M();
    ResultadoCopias r;
    IndiceNudos indice(holgura);
    for (int i = 1; i <= m.NumNudos; ++i) indice.Anadir(i, En(i));
    std::set<std::pair<int, int>> unidas;
    for (int b = 1; b <= m.NumBarras; ++b)
        if (m.BarraDefinida(b) != 0)
            unidas.insert(std::minmax<int>(m.NudoInicial(b), m.NudoFinal(b)));
    // The plan: new nodes and bars, none written yet.
    std::vector<Posicion> nudos;
    struct Nueva {
        int ni, nf;
        int16_t origen;
    };
    std::vector<Nueva> barras;
    auto resolver = [&](const Posicion& p) {
        int n = indice.Buscar(p);
        if (n == 0) {
            n = m.NumNudos + static_cast<int>(nudos.size()) + 1;
            nudos.push_back(p);
            indice.Anadir(n, p);
        }
        return n;
    };
    for (const CopiaBarra& c : copias) {
        Posicion a = En(m.NudoInicial(c.barra)), e = En(m.NudoFinal(c.barra));
        a = {a.x + c.dx, a.y + c.dy, a.z + c.dz};
        e = {e.x + c.dx, e.y + c.dy, e.z + c.dz};
        const int ni = resolver(a);
        const int nf = resolver(e);
        const auto par = std::minmax(ni, nf);
        if (ni == nf || unidas.count(par)) {
            ++r.omitidas;
            continue;
        }
        unidas.insert(par);
        barras.push_back({par.first, par.second, c.barra});
    }
    r.nudosNuevos = static_cast<int>(nudos.size());
    r.barrasNuevas = static_cast<int>(barras.size());
    if (m.NumNudos + r.nudosNuevos > m.MaxNudos || m.NumBarras + r.barrasNuevas > m.MaxBarras) {
        r.cabe = false;
        return r;
    }
    for (const Posicion& p : nudos) {
        const auto n = static_cast<int16_t>(m.NumNudos + 1);
        m.NumNudos = n;
        m.NudoDefinido(n) = n;
        m.NudoUsado(n) = n;
        model::FijarCoordNudo(n, 1, p.x);
        model::FijarCoordNudo(n, 2, p.y);
        model::FijarCoordNudo(n, 3, p.z);
    }
    m.NumNudosCopia = m.NumNudos;
    for (const Nueva& b : barras) {
        const auto n = static_cast<int16_t>(m.NumBarras + 1);
        m.NumBarras = n;
        m.BarraDefinida(n) = n;
        m.BarraActiva(n) = n;
        m.NudoInicial(n) = static_cast<int16_t>(b.ni);
        m.NudoFinal(n) = static_cast<int16_t>(b.nf);
        m.TipoExtremos(n) = m.TipoExtremos(b.origen);
        m.SeccionBarra(n) = m.SeccionBarra(b.origen);
        m.MaterialBarra(n) = m.MaterialBarra(b.origen);
        // A repeated rotated pillar keeps its orientation.
        m.AnguloBarra(n) = m.AnguloBarra(b.origen);
    }
    m.NumBarrasCopia2 = m.NumBarras;
    return r;
}

generar& generarBarras() {
    static generar f;
    return f;
}

generar::generar() : Forma("generar") {
    PonerTitulo("Genera Barras");
    Mover(0, 0, 3700, 5000);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 150, 700, 255);
    Label1.PonerTitulo("Barra:");
    BARR.Mover(840, 120, 900, 315);
    BOTONVEN.Mover(1920, 90, 1560, 375);
    BOTONVEN.PonerTitulo("Ventana");
    Label2.Mover(120, 570, 700, 255);
    Label2.PonerTitulo("N.I:");
    NI.Mover(840, 540, 900, 315);
    Label3.Mover(1860, 570, 700, 255);
    Label3.PonerTitulo("N.F.:");
    NF.Mover(2580, 540, 900, 315);
    Frame1.Mover(120, 960, 3360, 1500);
    Frame1.PonerTitulo("Vector Gener");
    platform::Etiqueta* etiquetas[] = {&Label4, &Label5, &Label6};
    platform::CajaTexto* cajas[] = {&vx, &VZ, &VY};
    const char* titulos[] = {"s/X:", "s/Z:", "s/Y:"};
    for (int k = 0; k < 3; ++k) {
        etiquetas[k]->Mover(120, 330 + 360 * k, 700, 255);
        etiquetas[k]->PonerTitulo(titulos[k]);
        cajas[k]->Mover(960, 300 + 360 * k, 1200, 315);
    }
    NUPA.Mover(120, 2580, 2400, 255);
    NUPA.PonerTitulo("Nudos Pantalla");
    Label7.Mover(120, 3000, 1200, 255);
    Label7.PonerTitulo("Num Gener:");
    gene.Mover(1440, 2970, 900, 315);
    Label8.Mover(120, 3420, 1200, 255);
    Label8.PonerTitulo("Holgura:");
    HOLGU.Mover(1440, 3390, 900, 315);
    Command3D2.Mover(120, 3900, 1100, 375);
    Command3D2.PonerTitulo("Generar");
    GN2.Mover(1300, 3900, 1100, 375);
    GN2.PonerTitulo("2ª Gener");
    Command3D1.Mover(2480, 3900, 1000, 375);
    Command3D1.PonerTitulo("Salir");
    Command3D1.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    BARR.Change = [this] { BARR_Change(); };
    BARR.KeyPress = [](int& a) { FiltrarTeclaNumero(a, true, false); };
    for (platform::CajaTexto* c : {&vx, &VZ, &VY}) c->KeyPress = [](int& a) { FiltrarTeclaNumero(a, true, true); };
    gene.KeyPress = [](int& a) { FiltrarTeclaNumero(a, false, true); };
    HOLGU.KeyPress = [](int& a) { FiltrarTeclaNumero(a, false, true); };
    BOTONVEN.Click = [this](bool abajo) { BOTONVEN_Click(abajo); };
    Command3D2.Click = [this] { Command3D2_Click(); };
    GN2.Click = [this] { GN2_Click(); };
    Command3D1.Click = [this] { Command3D1_Click(); };
}

void generar::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    E().FijarComando(3, 9);
    primera_ = {};
    enVentana_ = 0;
    HOLGU.PonerTexto("0.2");
    GN2.PonerVisible(false);
    NUPA.PonerValor(1);
    BARR.PonerTexto("");
    shell::MostrarMensaje(121);
}

void generar::Form_Unload(int&) { shell::GuardarPosicionHerramientas(*this); }

bool generar::EnVentana(int barra) const {
    for (int n : {static_cast<int>(M().NudoInicial(barra)), static_cast<int>(M().NudoFinal(barra))}) {
        const float x = model::CoordNudo(n, 1), z = model::CoordNudo(n, 3);
        if (x < x1_ || x > x2_ || z < z1_ || z > z2_) return false;
    }
    return true;
}

void generar::BARR_Change() {
    model::Modelo& m = M();
    shell::Estado& e = E();
    const std::string texto = BARR.Texto();
    // Emptied, or "0" after a window generation: waiting for a pick.
    if (texto.empty() || platform::Val(texto) == 0) {
        NI.PonerTexto("");
        NF.PonerTexto("");
        return;
    }
    if (platform::Val(texto) == -1) {
        x1_ = std::min(e.XVE(21), e.XVE(22));
        x2_ = std::max(e.XVE(21), e.XVE(22));
        z1_ = std::min(e.YVE(21), e.YVE(22));
        z2_ = std::max(e.YVE(21), e.YVE(22));
        enVentana_ = 0;
        for (int b = 1; b <= m.NumBarras; ++b)
            if (EnVentana(b)) ++enVentana_;
        shell::PonerLineaEstado(platform::Str(enVentana_) + " Barras seleccionadas...");
        e.FijarComando(3, 9);
        if (enVentana_ > 0) {
            BARR.PonerTexto("1");
        } else {
            BOTONVEN.PonerValorSinEvento(false);
            BARR.PonerTexto("");
        }
        return;
    }
    const double v = platform::Val(texto);
    if (v < 1 || v > m.NumBarras) {
        platform::Pitido();
        BARR.PonerTexto("");
        return;
    }
    const int b = static_cast<int>(v);
    NI.PonerTexto(platform::QuitarPrimerCaracter(m.NudoInicial(b)));
    NF.PonerTexto(platform::QuitarPrimerCaracter(m.NudoFinal(b)));
    shell::MostrarMensaje(122);
}

void generar::BOTONVEN_Click(bool) {
    shell::Estado& e = E();
    enVentana_ = 0;
    if (e.Grupo() == 3 && e.Operacion() == 9) {
        e.FijarComando(3, 17);
        shell::MostrarMensaje(3);
    } else if (e.Grupo() == 3 && e.Operacion() == 17) {
        e.FijarComando(3, 9);
        shell::MostrarMensaje(121);
        BARR.PonerTexto("");
    }
}

void generar::GenerarCopias(int modo) {
    model::Modelo& m = M();
    const double b = platform::Int(platform::Val(BARR.Texto()));
    const auto v = std::array<float, 3>{static_cast<float>(platform::Val(vx.Texto())),
                                        static_cast<float>(platform::Val(VY.Texto())),
                                        static_cast<float>(platform::Val(VZ.Texto()))};
    const double n = platform::Val(gene.Texto());
    const auto h = static_cast<float>(platform::Val(HOLGU.Texto()));
    // A zero vector would copy every bar onto itself.
    if (b < 1 || b > m.NumBarras || n < 1 || n != std::floor(n) || (v[0] == 0 && v[1] == 0 && v[2] == 0)) {
        platform::Pitido();
        return;
    }
    const int copias = static_cast<int>(n);
    std::vector<CopiaBarra> lista;
    auto anadir = [&lista](int barra, double dx, double dy, double dz) {
        lista.push_back({static_cast<int16_t>(barra), static_cast<float>(dx), static_cast<float>(dy),
                         static_cast<float>(dz)});
    };
    if (modo == 2) {
        const Generacion u = primera_;
        for (int j = 1; j <= copias; ++j)
            for (int k = 0; k <= u.copias; ++k)
                anadir(u.barra, j * v[0] + k * u.vx, j * v[1] + k * u.vy, j * v[2] + k * u.vz);
    } else if (enVentana_ > 0) {
        const int hasta = m.NumBarras;
        for (int mb = 1; mb <= hasta; ++mb) {
            if (!EnVentana(mb)) continue;
            if (m.TipoEstructura == 1 && m.BarraActiva(mb) <= 0) continue;
            for (int k = 1; k <= copias; ++k) anadir(mb, k * v[0], k * v[1], k * v[2]);
        }
    } else {
        for (int k = 1; k <= copias; ++k) anadir(static_cast<int>(b), k * v[0], k * v[1], k * v[2]);
    }
    const ResultadoCopias r = GenerarCopiasBarras(lista, h);
    if (!r.cabe) {
        platform::Pitido();
        platform::Pitido();
        return;
    }
    if (modo == 1) primera_ = {copias, v[0], v[1], v[2], static_cast<int16_t>(b)};
    m.EstructuraModificada = -1;
    shell::RedibujarTodo();
    if (r.omitidas > 0) shell::PonerLineaEstado("Copias omitidas:" + platform::Str(r.omitidas));
}

void generar::Command3D2_Click() {
    shell::TomarInstantanea();
    GenerarCopias(1);
    if (enVentana_ == 0) {
        GN2.PonerVisible(true);
        return;
    }
    enVentana_ = 0;
    BOTONVEN.PonerValorSinEvento(false);
    E().FijarComando(3, 9);
    BARR.PonerTexto("0");
    shell::MostrarMensaje(121);
}

void generar::GN2_Click() {
    if (enVentana_ > 0 || primera_.copias == 0) {
        platform::Pitido();
        return;
    }
    shell::TomarInstantanea();
    GenerarCopias(2);
}

void generar::Command3D1_Click() {
    shell::AnularModoVista();
    Descargar();
    shell::CerrarEditores();
    shell::MostrarMensaje(2);
}

}  // namespace generation
