// The mouse of the 3-D windows and their picks.
#include "views/seleccion_axo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/forma.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "platform/superficie.h"
#include "shell/estado.h"
#include "shell/reinicio.h"
#include "views/entrega_planta.h"
#include "views/kernel.h"
#include "views/planta.h"
#include "views/proyeccion_axo.h"
#include "views/resaltado.h"

namespace views {

BandaAxo& bandaAxo(int slot) {
    static std::array<BandaAxo, kSlotsAxo> bandas;
    if (slot < 0 || slot >= kSlotsAxo) platform::Lanzar(9, "bandaAxo");
    return bandas[static_cast<std::size_t>(slot)];
}

namespace {

shell::Estado& Celdas() { return shell::estado(); }

// --- View-plane geometry ---------------------------------------------------------
struct PuntoVista {
    float u = 0, v = 0;
};

PuntoVista Proyectado(const VistaAxo& vista, int nudo) {
    return {vista.ProyU[static_cast<std::size_t>(nudo)], vista.ProyV[static_cast<std::size_t>(nudo)]};
}

// The click (Axo units, y up) in the view plane.
PuntoVista PuntoDelClic(const VistaAxo& vista, float x, float y) {
    PuntoVista p;
    TransformacionAxo::De(vista).AVista(x, 200.0f - y, p.u, p.v);
    return p;
}

// --- The window's picks -----------------------------------------------------------
// Every pick asks its own window, so the click reaches the window it was made in.
void PrepararClic(float x, float y) {
    Celdas().XVE(20) = x;
    Celdas().YVE(20) = y;
    Celdas().EstadoPrograma(61) = 1;
}

int Elegir(Axonome& w, int orden, float x, float y) {
    PrepararClic(x, y);
    int16_t p2 = 0;
    w.EjecutarOrdenAxonometrica(orden, p2, 0);
    return p2;
}

// The window's picker for the hand-over.
class SelectorAxo final : public SelectorEntrega {
public:
    explicit SelectorAxo(Axonome& w) : w_(w) {}
    VistaEntrega Vista() const override { return VistaEntrega::Axo; }
    int Nudo(float x, float y) override { return Elegir(w_, orden_axo::kElegirNudo, x, y); }
    int Barra(float x, float y) override { return Elegir(w_, orden_axo::kElegirBarra, x, y); }
    int Zona(float x, float y) override { return Elegir(w_, orden_axo::kElegirZona, x, y); }
    // A pillar of a regular building (or any bar of another model) stands
    // alone; a beam for the beams aligned with it.
    void ListarBarras(int barra) override {
        shell::Estado& e = Celdas();
        e.ParametrosHerramienta(11) = static_cast<int16_t>(barra);
        if (barra > model::modelo().NumVigasRegular) {
            e.ParametrosHerramienta(10) = 1;
            return;
        }
        EjecutarRutinaGrafica(2040);
    }
    // No row of the 3-D windows takes a snapped point: a view plane has no
    // plan point to snap.
    void Calar(float, float) override {}

private:
    Axonome& w_;
};

// --- The zoom band ---------------------------------------------------------------------
void DibujarBanda(Axonome& w, float x0, float y0, float x1, float y1) {
    w.Lienzo().Caja(x0, y0, x1, y1, platform::QBColor(7));
}

void DosPitidos() {
    platform::Pitido();
    platform::Pitido();
}

// --- The commands -----------------------------------------------------------------------
// The picks read the projection of the window's last full redraw, the one its
// picture shows: projecting a model that grew since would move every view
// point off the picture (the centroid moves). Nodes beyond it are not drawn,
// and the picks skip them.
void OrdenElegirNudo(Axonome& w, int16_t& p2) {
    p2 = static_cast<int16_t>(ElegirNudoAxo(w.Vista, Celdas().XVE(20), Celdas().YVE(20)));
    if (p2 == 0) return;
    Celdas().ElementoElegido = platform::Str(static_cast<int>(p2));
    ResaltarNudo();
}

void OrdenElegirBarra(Axonome& w, int16_t& p2) {
    p2 = static_cast<int16_t>(ElegirBarraAxo(w.Vista, Celdas().XVE(20), Celdas().YVE(20)));
    // The highlight of the picked bar (none for 0), when the windows have it:
    // a code without its processor would redraw the whole window instead.
    if (ordenesAxo().Procesadores.count(orden_axo::kResaltarBarra) == 0) return;
    int16_t barra = p2;
    w.EjecutarOrdenAxonometrica(orden_axo::kResaltarBarra, barra, 0);
}

void OrdenElegirZona(Axonome& w, int16_t& p2) {
    p2 = static_cast<int16_t>(ElegirZonaAxo(w.Vista, Celdas().XVE(20), Celdas().YVE(20)));
}

}  // namespace

// --- The picks ---------------------------------------------------------------------------

int ElegirNudoAxo(const VistaAxo& vista, float x, float y) {
    if (vista.EscalaVista == 0) return 0;
    const model::Modelo& m = model::modelo();
    const PuntoVista c = PuntoDelClic(vista, x, y);
    const float t = 3.0f / vista.EscalaVista;
    const int hasta = std::min<int>(m.NumNudos, NudosProyectados(vista));
    for (int n = 1; n <= hasta; ++n) {
        // A number with no node projects where (0, 0, 0) would: not a node.
        if (m.NudoDefinido(n) == 0) continue;
        const PuntoVista p = Proyectado(vista, n);
        if (std::fabs(c.u - p.u) < t && std::fabs(c.v - p.v) < t) return n;
    }
    return 0;
}

int ElegirBarraAxo(const VistaAxo& vista, float x, float y) {
    if (vista.EscalaVista == 0) return 0;
    const model::Modelo& m = model::modelo();
    const shell::Estado& e = Celdas();
    const PuntoVista c = PuntoDelClic(vista, x, y);
    const float t = 3.0f / vista.EscalaVista;
    const int proyectados = NudosProyectados(vista);
    const bool inactivas = e.Grupo() == 3 && e.Operacion() == 2;   // "+Barra"
    for (int i = 1; i <= m.NumBarras; ++i) {
        if (m.BarraActiva(i) < 1 && !inactivas) continue;
        const int a = m.NudoInicial(i), b = m.NudoFinal(i);
        if (a < 1 || b < 1 || a > proyectados || b > proyectados) continue;
        if (vista.SinRecorte != 1 &&
            (FueraDeCaja(vista, a) || FueraDeCaja(vista, b) || (e.EstadoPrograma(107) == 0 && FueraDePlanta(b))))
            continue;
        const PuntoVista p1 = Proyectado(vista, a), p2 = Proyectado(vista, b);
        const float du = p2.u - p1.u, dv = p2.v - p1.v;
        const float l = std::sqrt(0.01f + du * du + dv * dv);
        const float eu = du / l, ev = dv / l;
        // Counted steps, so that the last sample does not drift off the end.
        for (int k = 0;; ++k) {
            const float s = 0.4f * t + static_cast<float>(k) * t;
            if (s > l - 0.4f * t) break;
            const float qu = p1.u + s * eu, qv = p1.v + s * ev;
            if (std::fabs(c.u - qu) + std::fabs(c.v - qv) < t) return i;
        }
    }
    return 0;
}

int ElegirZonaAxo(const VistaAxo& vista, float x, float y) {
    if (vista.EscalaVista == 0) return 0;
    const model::Modelo& m = model::modelo();
    const shell::Estado& e = Celdas();
    const int nx = m.NumVanosX, nz = m.NumVanosZ;
    const int porPlanta = nx * nz;
    if (porPlanta <= 0 || m.NumPlantas <= 0) return 0;
    int primera = 1, ultima = m.NumPlantas * porPlanta;
    if (e.EstadoPrograma(7) == 0) {
        const int s = e.EstadoPrograma(6);
        primera = (s - 1) * porPlanta + 1;
        ultima = s * porPlanta;
    }
    const int pilares = (nx + 1) * (nz + 1);
    const int proyectados = NudosProyectados(vista);
    const PuntoVista c = PuntoDelClic(vista, x, y);
    int mejor = 0;
    float distanciaMejor = 0;
    for (int z = std::max(primera, 1); z <= ultima; ++z) {
        const int s = static_cast<int>(platform::Int(static_cast<double>(z) / porPlanta - 0.001)) + 1;
        const int r = z - (s - 1) * porPlanta;
        const int j = static_cast<int>(platform::Int(static_cast<double>(r) / nx - 0.001)) + 1;
        const int i = r - nx * (j - 1);
        const int c1 = pilares * s + (nx + 1) * (j - 1) + i;
        const int esquinas[4] = {c1, c1 + 1, c1 + nx + 2, c1 + nx + 1};
        PuntoVista centro;
        bool fuera = false;
        for (int n : esquinas) {
            if (n < 1 || n > proyectados) {
                fuera = true;
                break;
            }
            const PuntoVista p = Proyectado(vista, n);
            centro.u += 0.25f * p.u;
            centro.v += 0.25f * p.v;
        }
        if (fuera) continue;
        const float d = std::fabs(c.u - centro.u) + std::fabs(c.v - centro.v);
        if (mejor == 0 || d < distanciaMejor) {
            mejor = z;
            distanciaMejor = d;
        }
    }
    return mejor;
}

// --- The mouse ----------------------------------------------------------------------------

void Axo_MouseDown(Axonome& w, int boton, int /*mayus*/, float x, float y) {
    shell::Estado& e = Celdas();
    if (boton == platform::boton_raton::kDerecho) {
        SelectorAxo selector(w);
        return EntregarClic(selector, boton, x, y);
    }
    if (boton != platform::boton_raton::kIzquierdo) return;
    if (e.ModoHerramientaVista == 1) {
        platform::Superficie& s = w.Lienzo();
        s.PonerModoDibujo(platform::modo_dibujo::kXorLapiz);
        s.PonerEstiloDibujo(platform::estilo_dibujo::kPunto);
        bandaAxo(w.Slot()) = {x, y, x, y};
        return;
    }
    if (e.ModoHerramientaVista == 2) {
        w.Lienzo().Cls();
        e.XVE(51) = x;
        e.YVE(51) = y;
        e.XVE(52) = 0;
        e.YVE(52) = 0;
        int16_t p2 = 0;
        w.EjecutarOrdenAxonometrica(orden_axo::kZoom, p2, 0);
        shell::AnularModoVista();
        return;
    }
    if (e.ModoHerramientaVista == 3)
        platform::CuadroMensaje("No puede hacer ESCALA en la vista axonométrica", platform::estilo::kInformacion,
                                "KALO 3D");
    SelectorAxo selector(w);
    EntregarClic(selector, boton, x, y);
}

void Axo_MouseMove(Axonome& w, int boton, int /*mayus*/, float x, float y) {
    if (!(boton & platform::boton_raton::kIzquierdo) || Celdas().ModoHerramientaVista != 1) return;
    BandaAxo& b = bandaAxo(w.Slot());
    DibujarBanda(w, b.X0, b.Y0, b.X1, b.Y1);   // exclusive-or: erases the last one
    DibujarBanda(w, b.X0, b.Y0, x, y);
    b.X1 = x;
    b.Y1 = y;
}

void Axo_MouseUp(Axonome& w, int boton, int /*mayus*/, float x, float y) {
    shell::Estado& e = Celdas();
    if (boton != platform::boton_raton::kIzquierdo || e.ModoHerramientaVista != 1) return;
    const BandaAxo b = bandaAxo(w.Slot());
    platform::Superficie& s = w.Lienzo();
    DibujarBanda(w, b.X0, b.Y0, b.X1, b.Y1);
    s.PonerModoDibujo(platform::modo_dibujo::kCopiarLapiz);
    s.PonerEstiloDibujo(platform::estilo_dibujo::kSolido);
    // The corners in the cells the plan's zoom uses.
    e.PuntoClicX = b.X0;
    e.PuntoClicY = b.Y0;
    celdasVistas().AnguloViguetas = x;
    celdasVistas().SeparacionViguetas = y;
    if (std::fabs(x - b.X0) < 3 && std::fabs(y - b.Y0) < 3) {
        DosPitidos();
    } else {
        s.Cls();
        e.XVE(51) = b.X0;
        e.YVE(51) = b.Y0;
        e.XVE(52) = x;
        e.YVE(52) = y;
        int16_t p2 = 0;
        w.EjecutarOrdenAxonometrica(orden_axo::kZoom, p2, 0);
    }
    shell::AnularModoVista();   // one window per zoom
}

void InstalarSeleccionAxo() {
    OrdenesAxo& t = ordenesAxo();
    t.Procesadores[orden_axo::kElegirNudo] = [](Axonome& w, int, int16_t& p2, int16_t) { OrdenElegirNudo(w, p2); };
    t.Procesadores[orden_axo::kElegirBarra] = [](Axonome& w, int, int16_t& p2, int16_t) { OrdenElegirBarra(w, p2); };
    t.Procesadores[orden_axo::kElegirZona] = [](Axonome& w, int, int16_t& p2, int16_t) { OrdenElegirZona(w, p2); };
    for (Axonome* w : VentanasAxo()) {
        w->Axo.MouseDown = [w](int b, int m, float x, float y) { Axo_MouseDown(*w, b, m, x, y); };
        w->Axo.MouseMove = [w](int b, int m, float x, float y) { Axo_MouseMove(*w, b, m, x, y); };
        w->Axo.MouseUp = [w](int b, int m, float x, float y) { Axo_MouseUp(*w, b, m, x, y); };
    }
}

}  // namespace views
