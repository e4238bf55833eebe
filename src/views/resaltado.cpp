// Node marks, the plan polyline and the colour legend.
#include "views/resaltado.h"

#include <cmath>
#include <cstdlib>

#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/superficie.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/ganchos.h"
#include "shell/reinicio.h"
#include "views/kernel.h"
#include "views/planta.h"

namespace views {

// A function-local static, built on the first call, so whoever fills the hooks and the drawing
// code here share one instance. Until a hook is set its std::function is empty, which is why
// callers test it before use.
GanchosResaltado& ganchosResaltado() {
    static GanchosResaltado g;
    return g;
}

EstadoResaltado& estadoResaltado() {
    static EstadoResaltado e;
    return e;
}

namespace {

// Numbers outside 0 to 15 fall back to colour 15, so a stray screen colour still gives a valid
// QBColor index.
platform::Color ColorNumerado(int n) { return platform::QBColor(n >= 0 && n <= 15 ? n : 15); }

// Plan marks are drawn with the plan's vertical origin of the moment.
void FijarOrigenPlanta() {
    // Called before plan points are transformed. Structure type 5 takes origin 0; the other types
    // take YVE(19) as it stands now, so a mark follows the plan's current position.
    shell::Estado& e = shell::estado();
    e.OrigenPlantaY = model::modelo().TipoEstructura == 5 ? 0.0f : e.YVE(19);
}

// Row 0 of the table is unused, so a class outside 1 to 11 takes the colour of class 1 instead of
// indexing beyond the rows.
platform::Color ColorClase(int clase) {
    const auto& t = estadoResaltado().TablaColoresLeyenda;
    const int k = clase >= 1 && clase <= 11 ? clase : 1;
    return platform::RGB(t[k][0], t[k][1], t[k][2]);
}

// The window's projection of a bar (command 15): (x1, y1, x2, y2) with y up.
bool ProyeccionBarra(int slot, int barra, float& x1, float& y1, float& x2, float& y2) {
    GanchosResaltado& g = ganchosResaltado();
    if (!g.OrdenVentanaAxo) return false;
    // The answer comes back in the shared cells 11 to 14, so it is copied out before another
    // window's command can overwrite it. On a false return the four outputs are left unset, and
    // callers must skip the drawing.
    g.OrdenVentanaAxo(slot, 15, barra);
    const shell::Estado& e = shell::estado();
    const float alto = celdasVistas().AlturaPantalla;
    x1 = e.DatosDibujoBarra(11);
    // The cells count y down from the top of the frame while the surface counts up: with a height
    // of 200, a cell value of 60 becomes 140.
    y1 = alto - e.DatosDibujoBarra(12);
    x2 = e.DatosDibujoBarra(13);
    y2 = alto - e.DatosDibujoBarra(14);
    return true;
}

platform::Superficie* Ventana(int slot) {
    GanchosResaltado& g = ganchosResaltado();
    return g.SuperficieVentanaAxo ? g.SuperficieVentanaAxo(slot) : nullptr;
}

// Marks the node with a circle of radius 3 in the plan, from its X and Z coordinates, then in each
// window that has both a picture and the command hook. Erasing is the same call with the
// background colour.
void DibujarMarcaNudo(int nudo, platform::Color color) {
    platform::Superficie& plano = planta().Lienzo();
    const PuntoPlanta p = TransformacionPlanta(model::CoordNudo(nudo, 1), model::CoordNudo(nudo, 3));
    plano.PonerColorLapiz(color);
    plano.Circulo(p.x, p.y, 3);
    GanchosResaltado& g = ganchosResaltado();
    for (int slot : VentanasAxoActualizadas()) {
        platform::Superficie* s = Ventana(slot);
        if (!g.OrdenVentanaAxo || !s) continue;
        g.OrdenVentanaAxo(slot, 16, nudo);
        const shell::Estado& e = shell::estado();
        s->PonerColorLapiz(color);
        s->Circulo(e.DatosDibujoBarra(11), celdasVistas().AlturaPantalla - e.DatosDibujoBarra(12), 3);
    }
}

void LeerColoresLeyenda() {
    platform::FicheroTexto f(shell::RutaPrograma("CE.DAT"), platform::ModoTexto::Lectura);
    auto& t = estadoResaltado().TablaColoresLeyenda;
    // The file is read as 33 integers in sequence, three per class, so their order in CE.DAT
    // matters.
    for (int k = 1; k <= 11; ++k)
        for (int c = 0; c < 3; ++c) t[k][c] = f.LeerEntero();
}

// One pass of mode 3: the bar in the 3-D windows and in the plan.
void PasadaBarra(int barra, platform::Color color) {
    for (int slot : VentanasAxoActualizadas()) {
        platform::Superficie* s = Ventana(slot);
        float x1, y1, x2, y2;
        // A window without a picture or a projection is passed over; the plan line below is drawn
        // regardless.
        if (!s || !ProyeccionBarra(slot, barra, x1, y1, x2, y2)) continue;
        s->Linea(x1, y1, x2, y2, color);
    }
    const model::Modelo& m = model::modelo();
    const int a = m.NudoInicial(barra), z = m.NudoFinal(barra);
    const PuntoPlanta p = TransformacionPlanta(model::CoordNudo(a, 1), model::CoordNudo(a, 3));
    const PuntoPlanta q = TransformacionPlanta(model::CoordNudo(z, 1), model::CoordNudo(z, 3));
    planta().Lienzo().Linea(p.x, p.y, q.x, q.y, color);
}

}  // namespace

std::vector<int> VentanasAxoActualizadas() {
    std::vector<int> r;
    const shell::GanchosVistas& g = shell::ganchosVistas();
    // With no hook for the open windows the list is empty, so marks go to the plan alone.
    if (!g.VentanasAxoAbiertas) return r;
    const bool todas = shell::estado().EstadoPrograma(104) == 1;
    for (int slot : g.VentanasAxoAbiertas())
        if (slot >= 0 && slot <= 9 && (todas || slot == shell::vistas().VentanaAxoActiva)) r.push_back(slot);
    return r;
}

void SeleccionarNudoEnPunto(float x, float y) {
    shell::Estado& e = shell::estado();
    // The click must be in the shared cells before routine 5300 runs, and ResaltarNudo comes last
    // because it takes its node from ElementoElegido, not from an argument.
    e.PuntoClicX = x;
    e.PuntoClicY = y;
    e.EstadoPrograma(61) = 1;
    EjecutarRutinaGrafica(5300);
    ResaltarNudo();
}

void ResaltarNudo() {
    try {
        FijarOrigenPlanta();
        EstadoResaltado& r = estadoResaltado();
        const shell::Estado& e = shell::estado();
        const int numNudos = model::modelo().NumNudos;
        // The remembered node may no longer exist if the model has shrunk, so it is erased only
        // while its number is in range.
        if (r.NudoResaltado >= 1 && r.NudoResaltado <= numNudos)
            DibujarMarcaNudo(r.NudoResaltado, ColorNumerado(e.ColoresPantalla(1)));
        const double n = platform::Val(e.ElementoElegido);
        // The range is tested on the double, before narrowing to 16 bits. Text that reads as 0
        // stops here, after the old mark has gone.
        if (n < 1 || n > numNudos) return;
        DibujarMarcaNudo(static_cast<int>(n), ColorNumerado(e.ColoresPantalla(12)));
        r.NudoResaltado = static_cast<int16_t>(n);
    } catch (...) {
        // A mark is only a hint: a failure just leaves it undrawn.
    }
}

void DibujarPoligonalPlanta() {
    platform::Superficie& plano = planta().Lienzo();
    const platform::Color anterior = plano.ColorLapiz();
    try {
        FijarOrigenPlanta();
        const auto& t = estadoResaltado().PoligonalPlanta;
        // The sign only selects the colour. With (1, 0) = -3 and (2, 0) = 6, segments 3-4, 4-5 and
        // 5-6 are drawn in the background colour; a first index of 0 draws nothing.
        const int primero = static_cast<int>(std::fabs(t(1, 0)));
        const int ultimo = static_cast<int>(t(2, 0));
        if (primero == 0) return;
        plano.PonerColorLapiz(ColorNumerado(t(1, 0) < 0 ? shell::estado().ColoresPantalla(1) : 7));
        for (int i = primero; i < ultimo; ++i) {
            const PuntoPlanta a = TransformacionPlanta(t(1, i), t(2, i));
            const PuntoPlanta b = TransformacionPlanta(t(1, i + 1), t(2, i + 1));
            plano.Linea(a.x, a.y, b.x, b.y);
        }
    } catch (...) {
        // Out-of-range points end the drawing quietly.
    }
    // Reached after a caught exception too, so the plan gets its pen colour back either way.
    plano.PonerColorLapiz(anterior);
}

void DibujarLeyendaColores(int modo, int barra, int marca) {
    // Set before any projection is read, since ProyeccionBarra subtracts the cells' y from this
    // height.
    celdasVistas().AlturaPantalla = 200;
    FijarOrigenPlanta();
    platform::Superficie& plano = planta().Lienzo();
    shell::Estado& e = shell::estado();
    EstadoResaltado& r = estadoResaltado();
    model::Modelo& m = model::modelo();

    if (modo == 3) {
        // The old bar is erased along the end nodes it had when marked, which may differ from its
        // present ones. The pass reads the ends from the model, so they are swapped in for its
        // duration.
        if (r.BarraMarcada >= 1 && marca == 0) {
            const int16_t a = m.NudoInicial(r.BarraMarcada), z = m.NudoFinal(r.BarraMarcada);
            m.NudoInicial(r.BarraMarcada) = static_cast<int16_t>(r.NudoInicialMarcada);
            m.NudoFinal(r.BarraMarcada) = static_cast<int16_t>(r.NudoFinalMarcada);
            try {
                PasadaBarra(r.BarraMarcada, ColorNumerado(e.ColoresPantalla(1)));
            } catch (...) {
                // The model's own ends must return even when drawing fails; otherwise the bar
                // would stay connected to the old nodes.
                m.NudoInicial(r.BarraMarcada) = a;
                m.NudoFinal(r.BarraMarcada) = z;
                throw;
            }
            m.NudoInicial(r.BarraMarcada) = a;
            m.NudoFinal(r.BarraMarcada) = z;
        }
        // Drawn after the erasing, so the new mark stays whole where the two bars overlap.
        PasadaBarra(barra, ColorNumerado(7));
        r.BarraMarcada = barra;
        // Kept for the next erasing, in case the bar's ends change meanwhile.
        r.NudoInicialMarcada = m.NudoInicial(barra);
        r.NudoFinalMarcada = m.NudoFinal(barra);
        return;
    }

    if (modo == 2) {
        for (int slot : VentanasAxoActualizadas()) {
            platform::Superficie* s = Ventana(slot);
            float x1, y1, x2, y2;
            if (!s || !ProyeccionBarra(slot, barra, x1, y1, x2, y2)) continue;
            s->PonerGrosor(3);
            // Ten equal pieces, each in the colour of its own class: for x from 100 to 200, dx is
            // 10 and piece 3 runs from 120 to 130. The colours are those in the table, which mode
            // 1 loads.
            const float dx = (x2 - x1) / 10, dy = (y2 - y1) / 10;
            for (int j = 1; j <= 10; ++j) {
                const int clase = static_cast<int>(std::lround(e.DatosDibujoBarra(j)));
                s->Linea(x1 + (j - 1) * dx, y1 + (j - 1) * dy, x1 + j * dx, y1 + j * dy, ColorClase(clase));
            }
            s->PonerGrosor(1);
        }
        return;
    }

    LeerColoresLeyenda();
    for (int slot : VentanasAxoActualizadas()) {
        platform::Superficie* s = Ventana(slot);
        if (s) s->PonerGrosor(1);
        for (int k = 1; k <= 11; ++k) {
            const platform::Color c = ColorClase(k);
            // Boxes 10 wide and 5 high that touch each other: class 1 spans y 5 to 10 and class 11
            // spans 55 to 60.
            plano.CajaLlena(5, 5.0f * k, 15, 5.0f * k + 5, c);
            if (s) s->CajaLlena(5, 5.0f * k, 15, 5.0f * k + 5, c);
        }
    }
}

}  // namespace views
