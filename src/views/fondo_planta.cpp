// The plan's DXF background, read from the program directory's file each
// time it is needed: the file belongs to no job and "Fondo DXF" may rewrite
// it at any moment.
#include "exchange/fondo_dxf.h"
#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/superficie.h"
#include "shell/estado.h"
#include "views/planta.h"

namespace views {

namespace {

struct Desplazamiento {
    float dx, dy;
    int signo;
};

Desplazamiento DesplazamientoFondo() {
    const shell::Estado& e = shell::estado();
    return {e.XVE(61), e.YVE(61), e.SignoVertical};
}

exchange::FondoDxf FondoActual() { return exchange::LeerRegistrosFondo(model::modelo().DirPrograma); }

}  // namespace

void DibujarFondoDxf(platform::Superficie& s) {
    shell::Estado& e = shell::estado();
    // A background point stands on the screen at Z = dy - k y measured from
    // OrigenPlantaY with the sign k. A waffle slab turns k over and draws
    // from OrigenPlantaY = 0, so the point keeps its place when the new
    // offset is OrigenPlantaY - dy; the dialog sets it to
    // 2 YVE(102) - 2 YVE(19) - dy, hence this figure.
    e.YVE(102) = e.YVE(19) + e.OrigenPlantaY / 2;
    const exchange::FondoDxf fondo = FondoActual();
    const Desplazamiento d = DesplazamientoFondo();
    const platform::Color color = platform::QBColor(8);
    exchange::RecorrerFondo(fondo, d.dx, d.dy, d.signo, [&](float X1, float Z1, float X2, float Z2) {
        const PuntoPlanta a = TransformacionPlanta(X1, Z1), b = TransformacionPlanta(X2, Z2);
        s.Linea(a.x, a.y, b.x, b.y, color);
    });
}

bool ExtensionFondoDxf(float& xMin, float& zMin, float& xMax, float& zMax) {
    const Desplazamiento d = DesplazamientoFondo();
    return exchange::ExtensionFondo(FondoActual(), d.dx, d.dy, d.signo, xMin, zMin, xMax, zMax);
}

bool CalarFondoDxf(float X, float Z, float tolerancia, float& Xc, float& Zc) {
    const Desplazamiento d = DesplazamientoFondo();
    return exchange::CalarFondo(FondoActual(), d.dx, d.dy, d.signo, X, Z, tolerancia, Xc, Zc);
}

}  // namespace views
