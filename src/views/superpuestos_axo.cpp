// The overlays of the 3-D windows: loads, diagrams, highlights and the
// screen points other parts draw from.
#include "views/superpuestos_axo.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/superficie.h"
#include "shell/estado.h"
#include "shell/reinicio.h"
#include "views/kernel.h"
#include "views/kernel_interno.h"
#include "views/proyeccion_axo.h"

namespace views {

namespace {

// A point of the rotated view plane, in metres.
struct PuntoVista {
    float u = 0, v = 0;
};

PuntoVista operator+(PuntoVista a, PuntoVista b) { return {a.u + b.u, a.v + b.v}; }
PuntoVista operator-(PuntoVista a, PuntoVista b) { return {a.u - b.u, a.v - b.v}; }
PuntoVista operator*(float k, PuntoVista a) { return {k * a.u, k * a.v}; }
float Longitud(PuntoVista a) { return std::sqrt(a.u * a.u + a.v * a.v); }

bool TodasLasPlantas() { return shell::estado().EstadoPrograma(107) != 0; }

// The box and storey test of a bar (or a panel edge) from a to b, as the
// model drawing applies it: the storey is that of its end node.
bool TramoFueraDeVista(const VistaAxo& vista, int a, int b) {
    return FueraDeCaja(vista, a) || FueraDeCaja(vista, b) || (!TodasLasPlantas() && FueraDePlanta(b));
}

int16_t Entero16(long v) {
    if (v < -32768 || v > 32767) platform::Lanzar(6, "SuperpuestosAxo");
    return static_cast<int16_t>(v);
}

// Draws in a window from its stored projection; each line is copied to the
// open drawing file.
class Dibujante {
public:
    explicit Dibujante(Axonome& w)
        : axo_(w.Lienzo()), vista_(w.Vista), t_(TransformacionAxo::De(w.Vista)) {
        dxf_ = DibujoDxfEnCurso();
        n0_ = static_cast<size_t>(NudosProyectados(vista_));
        valida_ = vista_.ProyU.size() >= 5 && vista_.ProyV.size() == vista_.ProyU.size();
    }

    // The stored projection holds the reference points.
    bool Valida() const { return valida_; }

    // The node's view point; false when it has none.
    bool Nudo(int n, PuntoVista& p) const {
        if (!valida_ || n < 1 || static_cast<size_t>(n) > n0_) return false;
        p = {vista_.ProyU[static_cast<size_t>(n)], vista_.ProyV[static_cast<size_t>(n)]};
        return true;
    }
    bool Barra(int b, PuntoVista& p1, PuntoVista& p2) const {
        const model::Modelo& m = model::modelo();
        if (b < 1 || b > m.NumBarras) return false;
        return Nudo(m.NudoInicial(b), p1) && Nudo(m.NudoFinal(b), p2);
    }

    // The view image of the world's unit vector along axis j (1 X, 2 Y, 3 Z).
    PuntoVista Eje(int j) const { return Referencia(1 + j) - Referencia(1); }
    // p moved by the world offset (dx, dy, dz).
    PuntoVista Desplazar(PuntoVista p, float dx, float dy, float dz) const {
        return p + dx * Eje(1) + dy * Eje(2) + dz * Eje(3);
    }
    // The view point of a world point, rotated as the nodes were.
    PuntoVista PuntoMundo(float x, float y, float z) const {
        return Desplazar(Referencia(1), x, y, z);
    }

    // Screen point (sx, sy), sy counted downwards.
    void Pantalla(PuntoVista p, float& sx, float& sy) const { t_.APantalla(p.u, p.v, sx, sy); }

    void Color(platform::Color c) { axo_.PonerColorLapiz(c); }

    void Linea(PuntoVista a, PuntoVista b) {
        float x1, s1, x2, s2;
        Pantalla(a, x1, s1);
        Pantalla(b, x2, s2);
        const float y1 = 200.0f - s1, y2 = 200.0f - s2;
        axo_.Linea(x1, y1, x2, y2);
        if (dxf_ != nullptr) EscribirLineaDxf(*dxf_, x1, s1, x2, s2);
    }

private:
    PuntoVista Referencia(size_t i) const {
        return {vista_.ProyU[n0_ + i], vista_.ProyV[n0_ + i]};
    }

    platform::Superficie& axo_;
    const VistaAxo& vista_;
    TransformacionAxo t_;
    platform::FicheroTexto* dxf_ = nullptr;
    size_t n0_ = 0;
    bool valida_ = false;
};

// --- Command 4 ------------------------------------------------------------------

void DibujarBarra(Axonome& w, int16_t& p2) {
    model::Modelo& m = model::modelo();
    Dibujante d(w);
    const int barra = p2;
    if (barra >= 0 && barra <= m.BarraDefinida.Superior()) {
        d.Color(ColorPantalla(m.BarraActiva(barra) != 0 ? 7 : 1));
        PuntoVista a, b;
        if (d.Barra(m.BarraDefinida(barra), a, b)) d.Linea(a, b);
    }
    superpuestosAxo(w.Slot()).UltimaBarraDibujada = p2;
}

// --- Command 14 -----------------------------------------------------------------

void DibujarResaltada(Dibujante& d, int barra, int colorActiva) {
    const model::Modelo& m = model::modelo();
    PuntoVista a, b;
    if (!d.Barra(barra, a, b)) return;
    d.Color(ColorPantalla(m.BarraActiva(barra) != 0 ? colorActiva : 1));
    d.Linea(a, b);
}

void ResaltarBarra(Axonome& w, int16_t& p2) {
    shell::Estado& e = shell::estado();
    const model::Modelo& m = model::modelo();
    e.ParametrosHerramienta(11) = p2;
    EjecutarRutinaGrafica(2040);
    SuperpuestosAxo& st = superpuestosAxo(w.Slot());
    if (st.UltimaBarraResaltada > m.NumBarras) st.UltimaBarraResaltada = 1;
    Dibujante d(w);
    // Only the first bar of the previous run goes back to the model colour.
    DibujarResaltada(d, st.UltimaBarraResaltada, 6);
    const int n = e.ParametrosHerramienta(10);
    for (int i = 11; i <= 10 + n && i <= e.ParametrosHerramienta.Superior(); ++i)
        DibujarResaltada(d, e.ParametrosHerramienta(i), 12);
    st.UltimaBarraResaltada = p2;
}

// --- Commands 15 and 16 ------------------------------------------------------------

void PonerPantalla(const Dibujante& d, PuntoVista p, int celda) {
    float sx, sy;
    d.Pantalla(p, sx, sy);
    shell::estado().DatosDibujoBarra(celda) = sx;
    shell::estado().DatosDibujoBarra(celda + 1) = sy;
}

void ProyectarNudo(Axonome& w, int16_t p2) {
    Dibujante d(w);
    PuntoVista p;
    if (d.Nudo(p2, p)) PonerPantalla(d, p, 11);
}

void ProyectarBarra(Axonome& w, int16_t p2, int16_t p3) {
    const model::Modelo& m = model::modelo();
    Dibujante d(w);
    PuntoVista a, b;
    if (!d.Barra(p2, a, b)) return;
    d.Color(m.BarraActiva(p2) != 0 ? platform::QBColor(p3) : ColorPantalla(1));
    PonerPantalla(d, a, 11);
    PonerPantalla(d, b, 13);
    const PuntoVista o = d.PuntoMundo(0, 0, 0);
    PonerPantalla(d, o, 15);
    for (int j = 1; j <= 3; ++j) PonerPantalla(d, o + d.Eje(j), 15 + 2 * j);
}

// --- Command 10 ----------------------------------------------------------------------

// The drawing parameters of one load.
struct Carga {
    float s = 0;          // s0 x k
    float d = 0;          // half-width of the distributed arrows' heads
    int k = 1;
    platform::Color color = 0;
};

Carga PrepararCarga() {
    shell::Estado& e = shell::estado();
    Carga c;
    c.k = e.SignoVertical;
    c.s = celdasAxo().EscalasCargas[0] * static_cast<float>(c.k);
    c.d = celdasAxo().EscalasCargas[1];
    c.color = ColorPantalla(e.ParametrosHerramienta(9) == 0 ? 1 : 7);
    e.ParametrosHerramienta(31) = Entero16(std::labs(e.ParametrosHerramienta(2)));
    return c;
}

// One arrow of a distributed or single load standing on g: shaft up to the
// stacked intensity, head at the foot for a load of 0 or less, else at the top.
// Returns the top.
PuntoVista FlechaCarga(Dibujante& d, const Carga& c, PuntoVista g) {
    const shell::Estado& e = shell::estado();
    g.v += c.s * e.ParametrosHerramienta(10);
    PuntoVista h = g;
    h.v += c.s * e.ParametrosHerramienta(31);
    d.Linea(g, h);
    const float paso = 0.2f * static_cast<float>(c.k);
    const bool arriba = e.ParametrosHerramienta(2) > 0;
    const PuntoVista punta = arriba ? h : g;
    const float dv = arriba ? -paso : paso;
    d.Linea(punta, {punta.u + c.d, punta.v + dv});
    d.Linea(punta, {punta.u - c.d, punta.v + dv});
    return h;
}

// Distributed arrows from a to b along the edge p-r, every 0.2 m of the view
// plane, with their tops joined.
void CargaRepartida(Dibujante& d, const Carga& c, PuntoVista p, PuntoVista r, float a, float b) {
    const shell::Estado& e = shell::estado();
    const float lv = Longitud(r - p) + 0.00001f;
    const PuntoVista dir = (1.0f / lv) * (r - p);
    bool alguna = false;
    PuntoVista ultima;
    for (int i = 0;; ++i) {
        const float t = a + 0.2f * static_cast<float>(i);
        if (t > b) break;
        ultima = FlechaCarga(d, c, p + t * dir);
        alguna = true;
    }
    if (!alguna) return;
    PuntoVista inicio = p + a * dir;
    inicio.v += c.s * (static_cast<float>(e.ParametrosHerramienta(10)) +
                       static_cast<float>(e.ParametrosHerramienta(31)));
    d.Linea(inicio, ultima);
}

void ApilarCarga() {
    shell::Estado& e = shell::estado();
    e.ParametrosHerramienta(10) =
        Entero16(static_cast<long>(e.ParametrosHerramienta(10)) + e.ParametrosHerramienta(31));
}

float LongitudBarra(int barra) {
    const model::Modelo& m = model::modelo();
    const int a = m.NudoInicial(barra), b = m.NudoFinal(barra);
    double s = 0;
    for (int j = 1; j <= 3; ++j) {
        const double dd = model::CoordNudo(b, j) - model::CoordNudo(a, j);
        s += dd * dd;
    }
    return static_cast<float>(std::sqrt(s));
}

void CargaNudo(Axonome& w, int nudo) {
    shell::Estado& e = shell::estado();
    if (nudo < 1 || nudo > model::modelo().NumNudos) return;
    if (FueraDeCaja(w.Vista, nudo) || (!TodasLasPlantas() && FueraDePlanta(nudo))) return;
    Dibujante d(w);
    PuntoVista n;
    if (!d.Nudo(nudo, n)) return;
    const Carga c = PrepararCarga();
    for (int j = 1; j <= 3; ++j) {
        const float comp = e.ParametrosHerramienta(j - 1);
        if (comp == 0) continue;
        const PuntoVista t = n + (comp * c.s) * d.Eje(j);
        d.Color(c.color);
        d.Linea(n, t);
        // The head at the tip, pointing the way the load acts, whatever its sign.
        const float l = Longitud(t - n) + 0.00001f;
        const PuntoVista dir = (1.0f / l) * (t - n);
        const PuntoVista normal{-dir.v, dir.u};
        const float h = 0.35f * l;
        const PuntoVista base = t - h * dir;
        d.Linea(t, base + (0.5f * h) * normal);
        d.Linea(t, base - (0.5f * h) * normal);
    }
}

void CargaBarra(Axonome& w, int barra) {
    const shell::Estado& e = shell::estado();
    const model::Modelo& m = model::modelo();
    if (barra < 1 || barra > m.NumBarras) return;
    const int tipo = e.ParametrosHerramienta(0);
    if (tipo < 1 || tipo > 3) return;
    const int na = m.NudoInicial(barra), nb = m.NudoFinal(barra);
    Dibujante d(w);
    PuntoVista p, r;
    if (!d.Barra(barra, p, r)) return;
    if (w.Vista.SinRecorte != 1 && TramoFueraDeVista(w.Vista, na, nb)) return;
    const Carga c = PrepararCarga();
    d.Color(c.color);
    const float lv = Longitud(r - p) + 0.00001f;
    const float l = LongitudBarra(barra);
    // Distances along the bar in space, turned into the view plane.
    const float escorzo = l > 0 ? lv / l : 0.0f;
    if (tipo == 1) {
        CargaRepartida(d, c, p, r, 0, lv);
        ApilarCarga();
    } else if (tipo == 3) {
        CargaRepartida(d, c, p, r, 0.01f * e.ParametrosHerramienta(4) * escorzo,
                       0.01f * e.ParametrosHerramienta(5) * escorzo);
        ApilarCarga();
    } else {
        const PuntoVista dir = (1.0f / lv) * (r - p);
        FlechaCarga(d, c, p + (0.01f * e.ParametrosHerramienta(4) * escorzo) * dir);
    }
}

void CargaZona(Axonome& w, int zona) {
    const shell::Estado& e = shell::estado();
    const model::Modelo& m = model::modelo();
    const int vx = m.NumVanosX, vz = m.NumVanosZ;
    if (m.TipoEstructura != 1 || vx < 1 || vz < 1 || zona < 1) return;
    const int tipo = e.ParametrosHerramienta(0);
    if (tipo != 1 && tipo != 2) return;
    const int porPlanta = vx * vz;
    const int s = static_cast<int>(platform::Int(static_cast<double>(zona) / porPlanta - 0.001)) + 1;
    const int resto = zona - (s - 1) * porPlanta;
    const int j = static_cast<int>(platform::Int(static_cast<double>(resto) / vx - 0.001)) + 1;
    const int i = resto - vx * (j - 1);
    const int pilares = (vx + 1) * (vz + 1);
    const int c1 = pilares * s + (vx + 1) * (j - 1) + i;
    const std::array<int, 4> esquinas{c1, c1 + 1, c1 + vx + 2, c1 + vx + 1};
    Dibujante d(w);
    std::array<PuntoVista, 4> p;
    for (int k = 0; k < 4; ++k)
        if (esquinas[static_cast<size_t>(k)] > m.NumNudos || !d.Nudo(esquinas[static_cast<size_t>(k)], p[static_cast<size_t>(k)])) return;
    if (w.Vista.SinRecorte != 1)
        for (int k = 0; k < 4; ++k)
            if (TramoFueraDeVista(w.Vista, esquinas[static_cast<size_t>(k)],
                                  esquinas[static_cast<size_t>((k + 1) % 4)]))
                return;
    const Carga c = PrepararCarga();
    d.Color(c.color);
    if (tipo == 1) {
        for (size_t k = 0; k < 4; ++k) {
            const PuntoVista a = p[k], b = p[(k + 1) % 4];
            CargaRepartida(d, c, a, b, 0, Longitud(b - a) + 0.00001f);
        }
        ApilarCarga();
    } else {
        const float y = model::CoordNudo(c1, 2);
        FlechaCarga(d, c, d.PuntoMundo(0.01f * e.ParametrosHerramienta(4), y,
                                       0.01f * e.ParametrosHerramienta(5)));
    }
}

void DibujarCarga(Axonome& w, int16_t p2, int16_t p3) {
    switch (p2) {
        case 4: CargaNudo(w, p3); break;
        case 5: CargaBarra(w, p3); break;
        case 6: CargaZona(w, p3); break;
        default: break;
    }
}

// --- Command 12 ---------------------------------------------------------------------

void DeformadaBarra(Axonome& w, int barra) {
    const shell::Estado& e = shell::estado();
    const model::Modelo& m = model::modelo();
    celdasAxo().CapaDxfVista = "2";
    Dibujante d(w);
    PuntoVista p1, p2;
    if (!d.Barra(barra, p1, p2)) return;
    if (TramoFueraDeVista(w.Vista, m.NudoInicial(barra), m.NudoFinal(barra))) return;
    const auto& dd = e.DatosDibujoBarra;
    const float s = dd(0) * static_cast<float>(e.SignoVertical);
    const PuntoVista q1 = d.Desplazar(p1, s * dd(1), s * dd(2), s * dd(3));
    const PuntoVista q2 = d.Desplazar(p2, s * dd(4), s * dd(5), s * dd(6));
    d.Color(platform::QBColor(e.ParametrosHerramienta(9)));
    if (m.TipoEstructura == 1) {
        const PuntoVista medio = d.Desplazar(0.5f * (p1 + p2) + (q1 - p1), 0, s * dd(9), 0);
        d.Linea(q1, medio);
        d.Linea(medio, q2);
    } else {
        d.Linea(q1, q2);
    }
}

void DiagramaBarra(Axonome& w, int tipo, int barra) {
    const shell::Estado& e = shell::estado();
    const model::Modelo& m = model::modelo();
    celdasAxo().CapaDxfVista = "2";
    Dibujante d(w);
    PuntoVista p1, p2;
    if (!d.Barra(barra, p1, p2)) return;
    const int na = m.NudoInicial(barra), nb = m.NudoFinal(barra);
    if (TramoFueraDeVista(w.Vista, na, nb)) return;
    const float k = static_cast<float>(e.SignoVertical);
    const float s = tipo == 6 ? -k : k;
    const float lv = Longitud(p2 - p1) + 0.00001f;
    const PuntoVista dir = (1.0f / lv) * (p2 - p1);
    // A pillar of a building has its diagram laid along X, every other bar along Y.
    const bool vertical =
        std::fabs(model::CoordNudo(nb, 1) - model::CoordNudo(na, 1)) < 0.01f &&
        std::fabs(model::CoordNudo(nb, 3) - model::CoordNudo(na, 3)) < 0.01f;
    const PuntoVista ordenada = d.Eje(m.TipoEstructura == 1 && vertical ? 1 : 2);
    d.Color(ColorPantalla(tipo >= 1 && tipo <= 4 ? 16 + tipo : 15));
    PuntoVista anterior = p1, q;
    for (int i = 0; i <= 20; ++i) {
        q = p1 + (static_cast<float>(i) / 20.0f * lv) * dir;
        const PuntoVista di = q + (s * e.DatosDibujoBarra(i)) * ordenada;
        d.Linea(anterior, di);
        anterior = di;
    }
    d.Linea(anterior, q);
}

void DibujarDiagrama(Axonome& w, int16_t p2, int16_t p3) {
    if (p2 < 0)
        DeformadaBarra(w, p3);
    else
        DiagramaBarra(w, p2, p3);
}

}  // namespace

SuperpuestosAxo& superpuestosAxo(int slot) {
    static std::array<SuperpuestosAxo, kSlotsAxo> estados{};
    if (slot < 0 || slot >= kSlotsAxo) platform::Lanzar(9, "superpuestosAxo");
    return estados[static_cast<size_t>(slot)];
}

platform::FicheroTexto* FicheroDibujoResultados() { return FicheroDxfVista(); }

void InstalarSuperpuestosAxo() {
    OrdenesAxo& t = ordenesAxo();
    t.Procesadores[orden_axo::kDibujarBarra] = [](Axonome& w, int, int16_t& p2, int16_t) {
        DibujarBarra(w, p2);
    };
    t.Procesadores[orden_axo::kCarga] = [](Axonome& w, int, int16_t& p2, int16_t p3) {
        DibujarCarga(w, p2, p3);
    };
    t.Procesadores[orden_axo::kDiagrama] = [](Axonome& w, int, int16_t& p2, int16_t p3) {
        DibujarDiagrama(w, p2, p3);
    };
    t.Procesadores[orden_axo::kResaltarBarra] = [](Axonome& w, int, int16_t& p2, int16_t) {
        ResaltarBarra(w, p2);
    };
    t.Procesadores[orden_axo::kProyectarBarra] = [](Axonome& w, int, int16_t& p2, int16_t p3) {
        ProyectarBarra(w, p2, p3);
    };
    t.Procesadores[orden_axo::kProyectarNudo] = [](Axonome& w, int, int16_t& p2, int16_t) {
        ProyectarNudo(w, p2);
    };
}

}  // namespace views
