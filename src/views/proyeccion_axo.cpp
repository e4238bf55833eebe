// The projection and drawing of the model in a 3-D window.
#include "views/proyeccion_axo.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "exchange/salida_dibujo.h"
#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/estado.h"
#include "shell/reinicio.h"
#include "views/kernel_interno.h"

namespace views {

// Projects the model's nodes into a 3-D view and draws nodes, bars and supports from the result,
// copying the lines to an open DXF drawing. RedibujarVistaAxo runs the whole path: fit the scale
// if there is none, rotate the nodes into ProyU, ProyV and ProyW, then draw through a Trazador.
// The projection and the scale with its origin are separate parts of VistaAxo, so a zoom changes
// only the latter and draws again. An EscalaVista of 0 means that the view is not fitted yet, and
// drawing and zooming then do nothing. The box and the current storey decide which parts of the
// model appear.
bool EdificioRegular() {
    const model::Modelo& m = model::modelo();
    return m.TipoEstructura == 1 && m.NumVanosX >= 1 && m.PilaresPorPlanta > 0;
}

// A node of a regular building that is not on the current storey.
bool FueraDePlanta(int nudo) {
    // Also guards the division below, since a regular building has PilaresPorPlanta above 0. Other
    // structures have no storeys to filter by, so none of their nodes is outside.
    if (!EdificioRegular()) return false;
    const int p = model::modelo().PilaresPorPlanta;
    // Int rounds down, which puts the first p nodes on storey 0. With p = 4, node 4 gives
    // Int(-0.25) + 1 = 0, node 5 gives 0 + 1 = 1 and node 9 gives 2; truncating towards zero would
    // move node 4 to storey 1.
    const int planta =
        static_cast<int>(platform::Int(static_cast<double>(nudo - p - 1) / p)) + 1;
    return planta != shell::estado().EstadoPrograma(6);
}

// Compares model coordinates, not projected ones, so the result does not depend on the angles.
// Nodes exactly on the edge are inside.
bool FueraDeCaja(const VistaAxo& vista, int nudo) {
    const float x = model::CoordNudo(nudo, 1);
    const float z = model::CoordNudo(nudo, 3);
    return x < vista.CajaXMin || x > vista.CajaXMax || z < vista.CajaZMin || z > vista.CajaZMax;
}

namespace {

// The program's own value of pi for the rotations and for the view point.
constexpr double kPiRotacion = 3.14159;
constexpr double kPiAngulos = 3.1416;

// Draws the line (in the downward sx, sy of the transform) and copies it to
// an open DXF drawing.
class Trazador {
public:
    // The transform is copied at this point while the view is kept by reference: a later change of
    // scale does not reach this object, and both the surface and the view must outlive it. The DXF
    // file is looked up once and stays null when no drawing is being written.
    Trazador(platform::Superficie& axo, const VistaAxo& vista)
        : axo_(axo), t_(TransformacionAxo::De(vista)), vista_(vista) {
        dxf_ = DibujoDxfEnCurso();
    }

    void Punto(float u, float v, float& x, float& y) const {
        float sx, sy;
        t_.APantalla(u, v, sx, sy);
        x = sx;
        y = 200.0f - sy;
    }
    // Does not check the index; callers must keep n between 1 and NudosProyectados.
    void PuntoNudo(int n, float& x, float& y) const {
        Punto(vista_.ProyU[static_cast<size_t>(n)], vista_.ProyV[static_cast<size_t>(n)], x, y);
    }

    // (x, y) in Axo units.
    void Linea(float x1, float y1, float x2, float y2) {
        axo_.Linea(x1, y1, x2, y2);
        // The flip made in Punto is undone here, because EscribirLineaDxf expects the downward
        // coordinate and negates it. A y of 150 goes out as sy = 50 and is written as -50.
        if (dxf_ != nullptr) EscribirLineaDxf(*dxf_, x1, 200.0f - y1, x2, 200.0f - y2);
    }

    // Leaves the pen in ColorPantalla(2), not in the colour it found, so a caller that goes on
    // drawing lines must set its own again. Numbers go to the surface only and are not copied to
    // the DXF file.
    void Numero(float x, float y, int numero) {
        axo_.PonerColorLapiz(ColorPantalla(3));
        axo_.PonerXActual(x);
        axo_.PonerYActual(y);
        axo_.Imprimir(platform::QuitarPrimerCaracter(numero));
        axo_.PonerColorLapiz(ColorPantalla(2));
    }

private:
    platform::Superficie& axo_;
    TransformacionAxo t_;
    const VistaAxo& vista_;
    platform::FicheroTexto* dxf_ = nullptr;
};

// Draws the support as a flat box hanging from the node: corners at 2h to each side and a depth of
// h. For structure type 1, h = 0.25 gives a box 1 by 1 and 0.25 deep in world units. A negative
// SignoVertical turns h round, so the box lies on the other side of the node.
void DibujarApoyo(Trazador& tr, const VistaAxo& vista, int nudo) {
    const model::Modelo& m = model::modelo();
    const int k = shell::estado().SignoVertical;
    const float h = (m.TipoEstructura == 1 ? 0.25f : 0.0625f) * static_cast<float>(k);
    const size_t n0 = static_cast<size_t>(NudosProyectados(vista));
    // The world axes as the view shows them, from the rotated reference points.
    float eje[3][2];
    for (int j = 0; j < 3; ++j) {
        // Subtracting the rotated origin point cancels the shift of the rotations and leaves just
        // the image of each unit vector.
        eje[j][0] = vista.ProyU[n0 + 2 + j] - vista.ProyU[n0 + 1];
        eje[j][1] = vista.ProyV[n0 + 2 + j] - vista.ProyV[n0 + 1];
    }
    const float u0 = vista.ProyU[static_cast<size_t>(nudo)];
    const float v0 = vista.ProyV[static_cast<size_t>(nudo)];
    // Adds a world offset to the projected node, so the box turns with the view without a
    // projection of its own.
    auto esquina = [&](float dx, float dy, float dz, float& x, float& y) {
        tr.Punto(u0 + dx * eje[0][0] + dy * eje[1][0] + dz * eje[2][0],
                 v0 + dx * eje[0][1] + dy * eje[1][1] + dz * eje[2][1], x, y);
    };
    const float c[4][2] = {{-2 * h, -2 * h}, {2 * h, -2 * h}, {2 * h, 2 * h}, {-2 * h, 2 * h}};
    float arriba[4][2], abajo[4][2];
    for (int i = 0; i < 4; ++i) {
        esquina(c[i][0], 0, c[i][1], arriba[i][0], arriba[i][1]);
        esquina(c[i][0], -h, c[i][1], abajo[i][0], abajo[i][1]);
    }
    for (int i = 0; i < 4; ++i)
        tr.Linea(arriba[i][0], arriba[i][1], arriba[(i + 1) % 4][0], arriba[(i + 1) % 4][1]);
    for (int i = 0; i < 4; ++i)
        tr.Linea(abajo[i][0], abajo[i][1], abajo[(i + 1) % 4][0], abajo[(i + 1) % 4][1]);
    for (int i = 0; i < 4; ++i) tr.Linea(arriba[i][0], arriba[i][1], abajo[i][0], abajo[i][1]);
}

}  // namespace

TransformacionAxo TransformacionAxo::De(const VistaAxo& vista) {
    return {vista.EscalaVista, vista.OrigenVistaX, vista.OrigenVistaY,
            shell::estado().SignoVertical};
}

// The arrays hold an unused element 0, the nodes 1 to n and four reference points, hence the 5: a
// size of 17 means 12 nodes. Arrays never filled also give 0, which is why callers test the size
// separately.
int NudosProyectados(const VistaAxo& vista) {
    const int n = static_cast<int>(vista.ProyU.size()) - 5;
    return n < 0 ? 0 : n;
}

// Looks only at the number of nodes. After a change of angles or of node coordinates the old
// projection would still pass, so those cases need ProyectarModelo itself. Returns true when it
// had to project.
bool AsegurarProyeccion(VistaAxo& vista, float elevacion, float azimut) {
    if (vista.ProyU.size() >= 5 && NudosProyectados(vista) >= model::modelo().NumNudos)
        return false;
    ProyectarModelo(vista, elevacion, azimut);
    return true;
}

void ProyectarModelo(VistaAxo& vista, float elevacion, float azimut) {
    const model::Modelo& m = model::modelo();
    const shell::Estado& e = shell::estado();
    const int n = m.NumNudos > 0 ? m.NumNudos : 0;
    const size_t tam = static_cast<size_t>(n) + 5;
    vista.ProyU.assign(tam, 0.0f);
    vista.ProyV.assign(tam, 0.0f);
    vista.ProyW.assign(tam, 0.0f);
    float* u = vista.ProyU.data();
    float* v = vista.ProyV.data();
    float* w = vista.ProyW.data();
    // For these slabs the depth is measured back from YVE(100): with a value of 10, z = 3 becomes
    // w = 7. The reference points below are not mirrored.
    const bool reticular = m.TipoEstructura == 5 && e.EstadoPrograma(100) < 1;
    const float alturaReticular = e.YVE(100);
    for (int i = 1; i <= n; ++i) {
        u[i] = model::CoordNudo(i, 1);
        v[i] = model::CoordNudo(i, 2);
        const float z = model::CoordNudo(i, 3);
        w[i] = reticular ? alturaReticular - z : z;
    }
    // With the point n + 1 left at zero, these are the ends of the three unit axes. They go
    // through the same rotations as the nodes, and DibujarApoyo reads the axes as seen from them.
    u[n + 2] = 1.0f;
    v[n + 3] = 1.0f;
    w[n + 4] = 1.0f;
    // Without nodes the centroid would divide by zero; the arrays keep their size, with the axes
    // unrotated.
    if (n == 0) return;

    // Takes the nodes alone, so the reference points do not pull the centre of rotation away from
    // the model.
    auto centroide = [&](const float* a) {
        double s = 0;
        for (int i = 1; i <= n; ++i) s += a[i];
        return static_cast<float>(s / n);
    };
    // About the vertical axis by the azimuth.
    {
        const double beta = azimut * kPiRotacion / 180.0;
        const float cb = static_cast<float>(std::cos(beta)), sb = static_cast<float>(std::sin(beta));
        const float cx = centroide(u), cz = centroide(w);
        for (int i = 1; i <= n + 4; ++i) {
            // Both differences are taken before u and w are overwritten, since each new value
            // needs both old ones. At 90 degrees a point with dx = 1 and dz = 0 moves to about u =
            // cx and w = cz - 1.
            const float dx = u[i] - cx, dz = w[i] - cz;
            u[i] = cx + cb * dx + sb * dz;
            w[i] = cz - sb * dx + cb * dz;
        }
    }
    // About the horizontal screen axis by the elevation.
    {
        const double alfa = elevacion * kPiRotacion / 180.0;
        const float ca = static_cast<float>(std::cos(alfa)), sa = static_cast<float>(std::sin(alfa));
        // The depth centre is worked out again from the w already turned by the azimuth. The two
        // rotations cannot change places without giving another view.
        const float cy = centroide(v), cz = centroide(w);
        for (int i = 1; i <= n + 4; ++i) {
            const float dy = v[i] - cy, dz = w[i] - cz;
            v[i] = cy + ca * dy - sa * dz;
            w[i] = cz + sa * dy + ca * dz;
        }
    }
}

// Fits the scale to the node farthest from the world origin, so it does not depend on the angles.
// A farthest node at (3, 0, 4) gives r = 5, and the smaller of the width and height scales is
// taken so that both directions fit with a margin.
void AjustarVista(VistaAxo& vista) {
    const model::Modelo& m = model::modelo();
    const shell::Estado& e = shell::estado();
    float r2 = 0, xm = 0, ym = 0;
    for (int i = 1; i <= m.NumNudos; ++i) {
        const float x = model::CoordNudo(i, 1), y = model::CoordNudo(i, 2),
                    z = model::CoordNudo(i, 3);
        r2 = std::max(r2, x * x + y * y + z * z);
        // Keeps the coordinate of largest size with its sign: for x values of -15 and 12, xm is
        // -15 and the origin shifts the other way.
        if (std::fabs(x) > std::fabs(xm)) xm = x;
        if (std::fabs(y) > std::fabs(ym)) ym = y;
    }
    // A model without extent, or without nodes, gets a radius of about 4.47, the root of 20, which
    // avoids dividing by zero or by a tiny radius.
    if (r2 < 1.0f) r2 = 20.0f;
    const float r = std::sqrt(r2);
    const float s = std::min(std::fabs((kAnchoMarcoAxo / 2 - 10) / r),
                             std::fabs((kAltoMarcoAxo / 2 - 5) / r));
    vista.EscalaVista = s;
    vista.OrigenVistaX = 0.5f * (kAnchoMarcoAxo / 2 - s * xm) + 0.5f * e.XVE(7);
    vista.OrigenVistaY =
        e.YVE(7) - 0.5f * (kAltoMarcoAxo - static_cast<float>(e.SignoVertical) * s * ym);
}

void ReiniciarVistaAxo(VistaAxo& vista) {
    // Zero makes the next RedibujarVistaAxo fit the view again, where any other scale would be
    // kept.
    vista.EscalaVista = 0;
    vista.CajaXMin = vista.CajaZMin = -1000;
    vista.CajaXMax = vista.CajaZMax = 1000;
    vista.SinRecorte = 1;
    AjustarRecorte(vista);
}

// Only ever clears the mark, so callers set SinRecorte to 1 before calling it.
void AjustarRecorte(VistaAxo& vista) {
    if (shell::estado().EstadoPrograma(107) == 0 && model::modelo().TipoEstructura == 1)
        vista.SinRecorte = 0;
}

void DibujarModeloAxo(platform::Superficie& axo, const VistaAxo& vista, bool puntoVista) {
    const model::Modelo& m = model::modelo();
    const shell::Estado& e = shell::estado();
    const int proyectados = NudosProyectados(vista);
    // Stops before any array is read when there is no projection, or when the view has no scale
    // yet.
    if (vista.ProyU.size() < 5 || vista.EscalaVista == 0) return;
    Trazador tr(axo, vista);
    axo.PonerGrosor(1);
    axo.PonerColorLapiz(ColorPantalla(6));
    const bool todasPlantas = e.EstadoPrograma(107) != 0;
    const bool conNudos = e.EstadoPrograma(101) >= 1;

    if (conNudos) {
        // In a type 1 structure without storeys the nodes not marked as used are drawn as well.
        const bool porticoLibre = m.TipoEstructura == 1 && m.NumPlantas < 1;
        // The model may have gained nodes since the last projection; the lower count keeps the
        // index inside the projected arrays.
        const int hasta = std::min<int>(m.NumNudosCopia, proyectados);
        const platform::Color colorNudo = ColorPantalla(6);
        for (int n = 1; n <= hasta; ++n) {
            if (m.NudoUsado(n) < 1 && !porticoLibre) continue;
            if (FueraDeCaja(vista, n) || FueraDePlanta(n)) continue;
            float x, y;
            tr.PuntoNudo(n, x, y);
            axo.Circulo(x, y, 2.0f, colorNudo);
            if (e.EstadoPrograma(72) >= 1) tr.Numero(x, y, n);
        }
    }

    axo.PonerColorLapiz(ColorPantalla(6));
    const bool numerosBarra = conNudos && e.EstadoPrograma(73) >= 1;
    const int ultimaBarra = std::min<int>(m.NumBarrasCopia2, m.BarraActiva.Superior());
    for (int i = 1; i <= ultimaBarra; ++i) {
        if (m.BarraActiva(i) < 1) continue;
        const int a = m.NudoInicial(i), b = m.NudoFinal(i);
        if (a < 1 || b < 1 || a > proyectados || b > proyectados) continue;
        // Only the final node decides the storey. With 4 columns per storey and storey 1 current,
        // the column from node 1 to node 5 is drawn because node 5 is on storey 1, although node 1
        // is on storey 0.
        const bool fuera = FueraDeCaja(vista, a) || FueraDeCaja(vista, b) ||
                           (!todasPlantas && FueraDePlanta(b));
        // With all storeys shown, bars outside the box are still drawn, unless the view comes from
        // a chosen view point; then the box cuts them off.
        if (fuera && (!todasPlantas || puntoVista)) continue;
        float x1, y1, x2, y2;
        tr.PuntoNudo(a, x1, y1);
        tr.PuntoNudo(b, x2, y2);
        tr.Linea(x1, y1, x2, y2);
        if (numerosBarra) {
            const float xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
            // A line without length marks the middle of the bar where the number goes; it is also
            // written to an open DXF drawing.
            tr.Linea(xm, ym, xm, ym);
            tr.Numero(xm, ym, i);
            // Numero has changed the pen, so the colour of the bars is put back for the next one.
            axo.PonerColorLapiz(ColorPantalla(6));
        }
    }

    axo.PonerColorLapiz(ColorPantalla(16));
    const int ultimoApoyo = std::min<int>(m.NumNudosApoyo, m.NudosApoyo.Superior());
    for (int j = 1; j <= ultimoApoyo; ++j) {
        const int n = m.NudosApoyo(j);
        // The range is tested first, so NudoUsado and the projected arrays are not read with an
        // index out of bounds.
        if (n < 1 || n > proyectados || m.NudoUsado(n) <= 0) continue;
        if (FueraDeCaja(vista, n) || (!todasPlantas && FueraDePlanta(n))) continue;
        DibujarApoyo(tr, vista, n);
    }
}

void RedibujarVistaAxo(platform::Superficie& axo, VistaAxo& vista, float elevacion,
                       float azimut, bool puntoVista) {
    if (model::modelo().NumNudos <= 0) return;
    // The fit is made only when there is no scale, so a zoom survives the redraws. The projection
    // is redone each time, because the angles or the model may have changed.
    if (vista.EscalaVista == 0) AjustarVista(vista);
    ProyectarModelo(vista, elevacion, azimut);
    DibujarModeloAxo(axo, vista, puntoVista);
}

// Takes the corners in the surface's upward y, hence the 200 - y. A second corner of exactly (0,
// 0) means there is none: the view is centred on the first point at the same scale. The projection
// is reused as it stands and the surface is not cleared here.
void AmpliarVistaAxo(platform::Superficie& axo, VistaAxo& vista, float x1, float y1, float x2,
                     float y2) {
    if (vista.EscalaVista == 0) return;  // nothing drawn yet: nothing to zoom
    // Taken before the scale changes: the corners must be read back with the transform under which
    // they were picked.
    const TransformacionAxo t = TransformacionAxo::De(vista);
    float ua, va, ub, vb;
    t.AVista(x1, 200.0f - y1, ua, va);
    float s = vista.EscalaVista;
    if (x2 == 0 && y2 == 0) {
        ub = ua;
        vb = va;
    } else {
        t.AVista(x2, 200.0f - y2, ub, vb);
        // The small addition keeps a rectangle without width or height from dividing by zero.
        // Taking the smaller scale keeps the whole rectangle in view.
        const float du = ub - ua + 0.01f, dv = vb - va + 0.01f;
        s = std::min(std::fabs(kAnchoMarcoAxo / (kEscalaXAxo * du)),
                     std::fabs(kAltoMarcoAxo / dv));
    }
    vista.EscalaVista = s;
    // Chosen so that the middle of the rectangle falls in the middle of the 640 x 200 frame. Int
    // rounds the origin down to whole units, so the centre can be off by a fraction of a unit.
    vista.OrigenVistaX =
        static_cast<float>(platform::Int(320.0 / kEscalaXAxo - s * (ua + ub) / 2.0));
    vista.OrigenVistaY = static_cast<float>(
        platform::Int(static_cast<double>(t.k) * s * (va + vb) / 2.0 + 100.0));
    DibujarModeloAxo(axo, vista);
}

// Turns the line from point 52 to point 51 into an azimuth, and the rectangle between them into
// the view's box. When it returns false the angles are left untouched, though the box has already
// been replaced.
bool CalcularPuntoVista(VistaAxo& vista, float x51, float z51, float x52, float z52,
                        float& elevacion, float& azimut) {
    float xMin = x52, xMax = x51, zMin = z52, zMax = z51;
    // The signed differences are taken before the swaps, which order the box but would lose the
    // direction of the drag.
    float dX = xMax - xMin, dZ = zMax - zMin;
    if (xMin > xMax) std::swap(xMin, xMax);
    if (zMin > zMax) std::swap(zMin, zMax);
    vista.CajaXMin = xMin;
    vista.CajaXMax = xMax;
    vista.CajaZMin = zMin;
    vista.CajaZMax = zMax;
    if (std::fabs(dX) < 0.3f && std::fabs(dZ) < 0.3f) {
        vista.SinRecorte = 1;
        platform::Pitido();
        AjustarRecorte(vista);
        return false;
    }
    // A line almost parallel to an axis would leave a box too thin to hold any nodes, so the box
    // is opened wide across it.
    if (std::fabs(dX) < 0.3f) {
        vista.CajaXMin = -1000;
        vista.CajaXMax = 1000;
    }
    if (std::fabs(dZ) < 0.3f) {
        vista.CajaZMin = -1000;
        vista.CajaZMax = 1000;
    }
    vista.SinRecorte = 0;
    if (dX == 0) dX = 0.001f;
    float a = 20;
    float b = static_cast<float>(std::atan(dZ / dX) * 180.0 / kPiAngulos);
    // The arctangent covers only half a turn, so the signs supply the rest. With dX = -5 and dZ =
    // 5 it gives about -45, then 135, and an azimuth of 45 after the 90 is taken off.
    if (dX < 0) b += 180;
    if (b < 0) b += 360;
    b -= 90;
    // A slab of type 5 turns the angle round: an azimuth of -45 becomes 135, or 225 when
    // EstadoPrograma(100) is negative. In that last case the elevation also changes from 20 to
    // -20.
    if (model::modelo().TipoEstructura == 5) {
        if (shell::estado().EstadoPrograma(100) >= 0) {
            b = 90 - b;
        } else {
            b = 180 - b;
            a = -20;
        }
    }
    elevacion = a;
    azimut = b;
    return true;
}

// Stores a horizontal vector of length 500 turned against the azimuth: 0 degrees gives (0, 500)
// and 90 gives about (-500, 0).
void EscribirVectorOjo(float azimut) {
    const double b = -azimut * kPiAngulos / 180.0;
    shell::estado().XVE(201) = static_cast<float>(500.0 * std::sin(b));
    shell::estado().YVE(201) = static_cast<float>(500.0 * std::cos(b));
}

platform::FicheroTexto* FicheroDxfVista() { return exchange::FicheroDibujoAbierto(); }

// Gives the file only while drawing output is on and the file is open. A null result is the normal
// case and tells Trazador to draw on the surface alone.
platform::FicheroTexto* DibujoDxfEnCurso() {
    platform::FicheroTexto* f = FicheroDxfVista();
    return shell::vistas().SalidaDxfDibujo > 0 && f != nullptr && f->Abierto() ? f : nullptr;
}

// Each code line must be followed directly by its value, so the order of these calls is part of
// the format. Y is negated because sy grows downwards and the drawing's Y grows upwards.
void EscribirLineaDxf(platform::FicheroTexto& f, float x1, float sy1, float x2, float sy2) {
    f.ImprimirLinea("  0");
    f.ImprimirLinea("LINE");
    f.ImprimirLinea("  8");
    f.ImprimirLinea(celdasAxo().CapaDxfVista);
    f.ImprimirLinea(" 10");
    f.ImprimirLinea(x1);
    f.ImprimirLinea(" 20");
    f.ImprimirLinea(-sy1);
    f.ImprimirLinea(" 11");
    f.ImprimirLinea(x2);
    f.ImprimirLinea(" 21");
    f.ImprimirLinea(-sy2);
}

}  // namespace views
