// The plan drawing of the kernel (code 8), the storey filter and the bar
// highlight (code 26150).
#include <cmath>
#include <string>
#include <vector>

#include "model/modelo.h"
#include "platform/numeros.h"
#include "platform/superficie.h"
#include "shell/estado.h"
#include "views/kernel.h"
#include "views/kernel_interno.h"
#include "views/planta.h"

namespace views {

namespace {

constexpr const char* kFormatoNumeros = "######.###";

void PrepararEscala(platform::Superficie& s) {
    if (s.ModoEscala() != platform::modo_escala::kUsuario || s.IzquierdaEscala() != 0 ||
        s.ArribaEscala() != 200 || s.AnchoEscala() != 640 || s.AltoEscala() != -200)
        s.Escala(0, 200, 640, 0);
}

// A line wholly on one side of the clipping window is skipped.
bool FueraDelRecorte(const EstadoRutinaGrafica& e, const PuntoPlanta& a, const PuntoPlanta& b) {
    return (a.x < e.recorteIzquierda && b.x < e.recorteIzquierda) ||
           (a.x > e.recorteDerecha && b.x > e.recorteDerecha) ||
           (a.y < e.recorteAbajo && b.y < e.recorteAbajo) ||
           (a.y > e.recorteArriba && b.y > e.recorteArriba);
}

bool DentroDelRecorte(const EstadoRutinaGrafica& e, const PuntoPlanta& p) {
    return p.x >= e.recorteIzquierda && p.x <= e.recorteDerecha && p.y >= e.recorteAbajo &&
           p.y <= e.recorteArriba;
}

void Escribir(platform::Superficie& s, float x, float y, const std::string& texto) {
    s.PonerXActual(x);
    s.PonerYActual(y);
    s.ImprimirSinSalto(texto);
}

void DibujarTrama(platform::Superficie& s, const EstadoRutinaGrafica& e) {
    const shell::Estado& est = shell::estado();
    const double dx = est.EstadoPrograma(8) / 100.0, dz = est.EstadoPrograma(9) / 100.0;
    const double escala = est.XVE(19);
    if (dx <= 0 || dz <= 0 || escala * dx < 4 || escala * dz < 4) return;
    float x0, z0, x1, z1;
    InversaKernel(e.recorteIzquierda, e.recorteAbajo, x0, z0);
    InversaKernel(e.recorteDerecha, e.recorteArriba, x1, z1);
    const double xa = std::min(x0, x1), xb = std::max(x0, x1);
    const double za = std::min(z0, z1), zb = std::max(z0, z1);
    const double i0 = std::ceil(xa / dx), i1 = std::floor(xb / dx);
    const double j0 = std::ceil(za / dz), j1 = std::floor(zb / dz);
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > 200000) return;
    const platform::Color color = ColorPantalla(8);
    for (double i = i0; i <= i1; ++i)
        for (double j = j0; j <= j1; ++j) {
            const PuntoPlanta p = TransformacionPlanta(static_cast<float>(i * dx), static_cast<float>(j * dz));
            s.PonerPunto(p.x, p.y, color);
        }
}

void DibujarLeyenda(platform::Superficie& s) {
    const shell::Estado& est = shell::estado();
    s.PonerColorLapiz(ColorPantalla(2));
    Escribir(s, 5, 196, std::string("PLANTAS:") + (est.EstadoPrograma(7) == 0 ? "UNA" : "TODAS"));
    Escribir(s, 5, 188, "P.ACTUAL:" + platform::Format(est.EstadoPrograma(6), kFormatoNumeros));
}

}  // namespace

platform::Color ColorPantalla(int celda) {
    const int n = shell::estado().ColoresPantalla(celda);
    return platform::QBColor(n >= 0 && n <= 15 ? n : 15);
}

// Which elements exist, and which are shown (the storey filter):
// - A bar b (1..NumBarras) exists when both end nodes lie in 1..NumNudos and
//   differ. Active and inactive bars alike are drawn and picked; inactive
//   bars draw dotted.
// - A node n (1..NumNudos) exists when NudoDefinido(n) or NudoUsado(n) is at
//   least 1, or it is an end of an existing bar.
// - Storey filter EstadoPrograma(105), parameter P = EstadoPrograma(106):
//     2, or a waffle slab (type 5): everything.
//     1 (by storey, P nodes per storey), when P >= 1: the level of node n is
//       Int((n - 1) / P) (level 0 is the ground, as a regular grid numbers its
//       nodes); with s = EstadoPrograma(6) the current storey, a node is shown
//       when its level is s, and a bar when its end node (NudoFinal) is on
//       level s: the beams of storey s and the pillars under them. P < 1
//       shows everything.
//     3 (by level, P = height in cm above the ground): with h = P / 100 m, a
//       node is shown when |Y - h| <= 0.005 m, a bar when its end node is.
//     any other value: as 2.
//   The fit (code 11) and the run of code 2040 ignore the filter; picks and
//   snaps see only what is shown.
bool BarraExiste(int barra) {
    const model::Modelo& m = model::modelo();
    if (barra < 1 || barra > m.NumBarras) return false;
    const int a = m.NudoInicial(barra), b = m.NudoFinal(barra);
    return a >= 1 && a <= m.NumNudos && b >= 1 && b <= m.NumNudos && a != b;
}

std::vector<char> NudosExistentes() {
    const model::Modelo& m = model::modelo();
    std::vector<char> existe(static_cast<size_t>(std::max<int>(m.NumNudos, 0)) + 1, 0);
    for (int n = 1; n <= m.NumNudos; ++n)
        existe[static_cast<size_t>(n)] = m.NudoDefinido(n) >= 1 || m.NudoUsado(n) >= 1;
    for (int b = 1; b <= m.NumBarras; ++b) {
        if (!BarraExiste(b)) continue;
        existe[static_cast<size_t>(m.NudoInicial(b))] = 1;
        existe[static_cast<size_t>(m.NudoFinal(b))] = 1;
    }
    return existe;
}

FiltroPlantas::FiltroPlantas() {
    const shell::Estado& est = shell::estado();
    if (model::modelo().TipoEstructura == 5) return;
    const int m = est.EstadoPrograma(105);
    if (m == 1 && est.EstadoPrograma(106) >= 1) {
        modo = 1;
        nudosPorPlanta = est.EstadoPrograma(106);
        planta = est.EstadoPrograma(6);
    } else if (m == 3) {
        modo = 3;
        nivel = est.EstadoPrograma(106) / 100.0;
    }
}

bool FiltroPlantas::Nudo(int nudo) const {
    switch (modo) {
        case 1: return (nudo - 1) / nudosPorPlanta == planta;
        case 3: return std::fabs(model::CoordNudo(nudo, 2) - nivel) <= kToleranciaNivel;
        default: return true;
    }
}

bool FiltroPlantas::Barra(int barra) const {
    return modo == 2 || Nudo(model::modelo().NudoFinal(barra));
}

bool NudoVisiblePlanta(int nudo) {
    const model::Modelo& m = model::modelo();
    if (nudo < 1 || nudo > m.NumNudos) return false;
    return NudosExistentes()[static_cast<size_t>(nudo)] && FiltroPlantas().Nudo(nudo);
}

bool BarraVisiblePlanta(int barra) { return BarraExiste(barra) && FiltroPlantas().Barra(barra); }

// Code 8: redraw at the current scale and origin (callers clear first when
// they need to). Draws, in order: the DXF background (hook, when
// EstadoPrograma(11) = 1, shifted by XVE(61), YVE(61)); the grid
// (EstadoPrograma(74) = 1 and spacings (8), (9) > 0: a point at every
// crossing of lines at multiples of (8)/100 m along X and (9)/100 m
// along Z, colour ColoresPantalla(8); skipped when the crossings would
// lie closer than 4 units); the slabs (hook, EstadoPrograma(71) = 1);
// the shown bars, active solid and inactive dotted, in
// ColoresPantalla(6); the shown nodes when (101) = 1 as circles of
// radius 1 in ColoresPantalla(6); node numbers when (72) = 1 at the
// node, bar numbers when (73) = 1 at the bar's midpoint, in
// ColoresPantalla(2); for a regular building (type 1, NumPlantas > 0)
// the legend at the top left: "PLANTAS:" + "UNA" (storey mode 0) or
// "TODAS" (1, 2), and "P.ACTUAL:" + the storey; every number drawn is
// formatted "######.###". Colours are palette numbers through QBColor.
// Lines entirely outside the clipping window on one side are skipped.
void DibujarModeloPlanta() {
    const shell::Estado& est = shell::estado();
    const model::Modelo& m = model::modelo();
    const EstadoRutinaGrafica& e = estadoRutinaGrafica();
    const GanchosPlanta& g = ganchosPlanta();
    platform::Superficie& s = planta().Lienzo();
    if (m.NumNudos > 0) planta().QuitarImagenInicio();   // a job is on the plan
    PrepararEscala(s);
    const int modoPrevio = s.ModoDibujo(), estiloPrevio = s.EstiloDibujo();
    const platform::Color colorPrevio = s.ColorLapiz();
    s.PonerModoDibujo(platform::modo_dibujo::kCopiarLapiz);
    s.PonerEstiloDibujo(platform::estilo_dibujo::kSolido);

    if (est.EstadoPrograma(11) == 1) DibujarFondoDxf(s);
    if (est.EstadoPrograma(74) == 1) DibujarTrama(s, e);
    if (est.EstadoPrograma(71) == 1 && g.DibujarForjados) g.DibujarForjados(s);

    // Every node's plan point once.
    const int numNudos = std::max<int>(m.NumNudos, 0);
    std::vector<PuntoPlanta> punto(static_cast<size_t>(numNudos) + 1);
    for (int n = 1; n <= numNudos; ++n)
        punto[static_cast<size_t>(n)] = TransformacionPlanta(model::CoordNudo(n, 1), model::CoordNudo(n, 3));

    const FiltroPlantas filtro;
    const platform::Color colorModelo = ColorPantalla(6);
    std::vector<int> inactivas;
    for (int b = 1; b <= m.NumBarras; ++b) {
        if (!BarraExiste(b) || !filtro.Barra(b)) continue;
        if (m.BarraActiva(b) == 0) {
            inactivas.push_back(b);
            continue;
        }
        const PuntoPlanta& a = punto[static_cast<size_t>(m.NudoInicial(b))];
        const PuntoPlanta& z = punto[static_cast<size_t>(m.NudoFinal(b))];
        if (!FueraDelRecorte(e, a, z)) s.Linea(a.x, a.y, z.x, z.y, colorModelo);
    }
    if (!inactivas.empty()) {
        s.PonerEstiloDibujo(platform::estilo_dibujo::kPunto);
        for (int b : inactivas) {
            const PuntoPlanta& a = punto[static_cast<size_t>(m.NudoInicial(b))];
            const PuntoPlanta& z = punto[static_cast<size_t>(m.NudoFinal(b))];
            if (!FueraDelRecorte(e, a, z)) s.Linea(a.x, a.y, z.x, z.y, colorModelo);
        }
        s.PonerEstiloDibujo(platform::estilo_dibujo::kSolido);
    }

    const bool nudos = est.EstadoPrograma(101) == 1, numerosNudos = est.EstadoPrograma(72) == 1;
    if (nudos || numerosNudos) {
        const std::vector<char> existe = NudosExistentes();
        s.PonerColorLapiz(ColorPantalla(2));
        for (int n = 1; n <= numNudos; ++n) {
            if (!existe[static_cast<size_t>(n)] || !filtro.Nudo(n)) continue;
            const PuntoPlanta& p = punto[static_cast<size_t>(n)];
            if (!DentroDelRecorte(e, p)) continue;
            if (nudos) s.Circulo(p.x, p.y, 1, colorModelo);
            if (numerosNudos) Escribir(s, p.x + 1, p.y - 1, platform::Format(n, kFormatoNumeros));
        }
    }
    if (est.EstadoPrograma(73) == 1) {
        s.PonerColorLapiz(ColorPantalla(2));
        for (int b = 1; b <= m.NumBarras; ++b) {
            if (!BarraExiste(b) || !filtro.Barra(b)) continue;
            const PuntoPlanta& a = punto[static_cast<size_t>(m.NudoInicial(b))];
            const PuntoPlanta& z = punto[static_cast<size_t>(m.NudoFinal(b))];
            const PuntoPlanta medio{(a.x + z.x) / 2, (a.y + z.y) / 2};
            if (DentroDelRecorte(e, medio)) Escribir(s, medio.x, medio.y, platform::Format(b, kFormatoNumeros));
        }
    }
    if (m.TipoEstructura == 1 && m.NumPlantas > 0) DibujarLeyenda(s);

    s.PonerColorLapiz(colorPrevio);
    s.PonerModoDibujo(modoPrevio);
    s.PonerEstiloDibujo(estiloPrevio);
}

// Code 26150: highlight the bar whose number is the text argument: its plan line
// drawn in ColoresPantalla(7), width 2 (an unknown bar: nothing).
void ResaltarBarraPlanta(const std::string& texto) {
    const double v = platform::Val(texto);
    if (!(v >= 1 && v <= 32767)) return;
    const int barra = static_cast<int>(v);
    if (!BarraExiste(barra)) return;
    const model::Modelo& m = model::modelo();
    platform::Superficie& s = planta().Lienzo();
    PrepararEscala(s);
    const int a = m.NudoInicial(barra), b = m.NudoFinal(barra);
    const PuntoPlanta p = TransformacionPlanta(model::CoordNudo(a, 1), model::CoordNudo(a, 3));
    const PuntoPlanta q = TransformacionPlanta(model::CoordNudo(b, 1), model::CoordNudo(b, 3));
    const int grosor = s.Grosor();
    s.PonerGrosor(2);
    s.Linea(p.x, p.y, q.x, q.y, ColorPantalla(7));
    s.PonerGrosor(grosor);
}

}  // namespace views
