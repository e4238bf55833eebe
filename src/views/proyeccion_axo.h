// The parallel projection of the 3-D windows and the drawing of the model in
// them: the rotation of the node coordinates about their centroid, the fitted
// scale and origin, the screen transform shared by every drawing and pick of
// a window, the nodes, bars, supports and their numbers, and the view
// commands (full redraw, repaint, zoom and re-centre, view point, print).
//
// Everything here works on a VistaAxo and a platform::Superficie with the
// window's scale (0, 200)-(640, 0), so it runs without any window;
// InstalarProyeccionAxo registers the view commands in the window's table.
#pragma once

#include <cstdint>

#include "platform/superficie.h"
#include "views/axonome.h"

namespace platform {
class FicheroTexto;
}

namespace views {

inline constexpr float kEscalaXAxo = 2.0f;     // one metre is 2S units across, S up
inline constexpr float kAnchoMarcoAxo = 640.0f;
inline constexpr float kAltoMarcoAxo = -200.0f;  // counted downwards

// The rule between a point (u, v) of the rotated view plane and the window:
// sx = 2 (u S + OX), sy = OY - k v S counted down from the top edge (the
// logical y of Axo is 200 - sy). k is -1 for waffle slabs.
struct TransformacionAxo {
    float S = 0, OX = 0, OY = 0;
    int k = 1;

    static TransformacionAxo De(const VistaAxo& vista);
    void APantalla(float u, float v, float& sx, float& sy) const {
        sx = kEscalaXAxo * (u * S + OX);
        sy = OY - static_cast<float>(k) * v * S;
    }
    void AVista(float sx, float sy, float& u, float& v) const {
        u = (sx / kEscalaXAxo - OX) / S;
        v = static_cast<float>(k) * (OY - sy) / S;
    }
};

// Nodes the stored projection holds (its size less the five extra entries).
int NudosProyectados(const VistaAxo& vista);
// Projects again (with the given angles) when the model has nodes beyond the
// stored projection; true when it did.
bool AsegurarProyeccion(VistaAxo& vista, float elevacion, float azimut);

// Rotates nodes 1..NumNudos and the four reference points: about the
// vertical by the azimuth, then about the horizontal screen axis by the
// elevation (degrees), each time about the centroid of the nodes.
void ProyectarModelo(VistaAxo& vista, float elevacion, float azimut);
// The fitted scale and origin: the largest node radius fills the frame and
// the point half-way to the farthest X and Y comes to its centre.
void AjustarVista(VistaAxo& vista);
// Escala "0": scale forgotten (fit at the next redraw), box opened.
void ReiniciarVistaAxo(VistaAxo& vista);
// SinRecorte off for a building that shows only its current storey.
void AjustarRecorte(VistaAxo& vista);

// Draws nodes, bars, supports and numbers from the stored projection.
// puntoVista: the view-point command, where the box hides what lies outside
// even when every storey is shown.
void DibujarModeloAxo(platform::Superficie& axo, const VistaAxo& vista, bool puntoVista = false);

// Full redraw: fit when S is 0, project, draw. The surface is not cleared.
void RedibujarVistaAxo(platform::Superficie& axo, VistaAxo& vista, float elevacion, float azimut,
                       bool puntoVista = false);

// Zoom to the window (x1, y1)-(x2, y2) in Axo units (y up), or re-centre on
// (x1, y1) when x2 and y2 are both 0; then draws the stored projection.
void AmpliarVistaAxo(platform::Superficie& axo, VistaAxo& vista, float x1, float y1, float x2,
                     float y2);

// The view point from a window drawn in the plan, in world X (x51, x52) and
// Z (z51, z52): the box limits what is drawn and the azimuth follows the
// window's diagonal. A window under 0.3 m both ways beeps, keeps the small
// box and returns false. Otherwise the new angles are left in elevacion and
// azimut, for the caller's full redraw with puntoVista set.
bool CalcularPuntoVista(VistaAxo& vista, float x51, float z51, float x52, float z52,
                        float& elevacion, float& azimut);

// XVE(201), YVE(201): the eye vector of the azimuth.
void EscribirVectorOjo(float azimut);

// The DXF drawing open while a drawing run writes (the drawing output's one
// handle): with SalidaDxfDibujo above 0 every line a window draws goes there
// too.
platform::FicheroTexto* FicheroDxfVista();
// That file while SalidaDxfDibujo is on and it is open; nullptr otherwise.
platform::FicheroTexto* DibujoDxfEnCurso();
// One drawn line as a LINE on the layer CapaDxfVista, between two screen
// points (sy counted down; the drawing holds y = -sy).
void EscribirLineaDxf(platform::FicheroTexto& f, float x1, float sy1, float x2, float sy2);

// The tests of drawing a bar, which the picks and overlays apply too: a node
// outside the view's world box, and a node of a regular building off the
// current storey.
bool FueraDeCaja(const VistaAxo& vista, int nudo);
bool FueraDePlanta(int nudo);
bool EdificioRegular();               // type 1 with a grid

// Registers the view commands (-1, 0, 1, 11, 12 with (0, 0), 13) in
// ordenesAxo(); other cases of 12 go to what was registered for it before.
void InstalarProyeccionAxo();

}  // namespace views
