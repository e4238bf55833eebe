// The plan view Planta: the top view of the model on a logical 640 x 200
// frame (y up), its transform TransformacionPlanta, the scroll bars that pan
// it, the cursor read-out and the view tools (zoom window, pan, new scale,
// the window of the active 3-D view) with their rubber bands.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/forma.h"
#include "shell/estado.h"

namespace views {

// --- Cells of the plan that the shell's state lacks ------------------------
struct CeldasVistas {
    float EscalaX = 2;              // horizontal stretch of the plan
    float AlturaPantalla = 200;     // logical height of every drawing window
    // Joist-zone values, reused by the view tools as the second corner of a
    // zoom window and the typed scale figure.
    float AnguloViguetas = 0;
    float SeparacionViguetas = 0;
    std::string LineaGrafico;       // the GRAFICO line chosen by CANA
};
CeldasVistas& celdasVistas();

// --- The transform ---------------------------------------------------------
// sx = EscalaX (Ox + X S); sy = 200 - (Oy - k (OrigenPlantaY - Z) S), with
// S = XVE(19), (Ox, Oy) = EstadoPrograma(3), (4), k = SignoVertical.
struct PuntoPlanta {
    float x = 0, y = 0;
};
// Inline: a floor's drawing transforms every line and label it puts down.
inline PuntoPlanta TransformacionPlanta(float X, float Z) {
    const shell::Estado& est = shell::estado();
    const float s = est.XVE(19);
    const float k = est.SignoVertical;
    return {celdasVistas().EscalaX * (est.EstadoPrograma(3) + X * s),
            200 - (est.EstadoPrograma(4) - k * (est.OrigenPlantaY - Z) * s)};
}
// The inverse of the cursor read-out: X = (sx / 2 - Ox) / S,
// Z = k (YVE(19) - (Oy - (200 - sy)) / S), k = -1 for a waffle slab.
void InversaPlanta(float sx, float sy, float& X, float& Z);
// The scale figure shown and typed by the user: 1280 / S.
float FiguraEscala();
// The figure as the "Esc.:" panel shows it ("Standard": 160.00).
std::string TextoEscalaPlanta();

// --- Hooks into later work --------------------------------------------------
struct GanchosPlanta {
    // A click the view tools do not take (any right click; a left click with
    // no view tool): the pick hand-over to the tool dialogs.
    std::function<void(int boton, int mayus, float x, float y)> ClicPlanta;
    // Conditions of command bands held by dialogs of later subsystems: the
    // additional bar's first node chosen and the second not; a zone-load
    // rectangle being marked; the new-structure dialog defining its geometry.
    std::function<bool()> BandaBarraAdicional;
    std::function<bool()> BandaZonaCargas;
    std::function<bool()> DefiniendoGeometria;
    // Slabs of the model on the plan (EstadoPrograma(71)).
    std::function<void(platform::Superficie&)> DibujarForjados;
};
GanchosPlanta& ganchosPlanta();

// --- The DXF background ----------------------------------------------------------
// The background file of the program directory, shifted by "Mover DXF"'s
// offset (XVE(61), YVE(61)) and turned with the plan's vertical sign.
// Draws its lines on the plan. It also leaves in YVE(102) the figure from
// which the new-structure dialog moves the offset when a building becomes a
// waffle slab, so that the background stays where it is on the screen.
void DibujarFondoDxf(platform::Superficie& s);
// Its box in world metres; false when there is no background.
bool ExtensionFondoDxf(float& xMin, float& zMin, float& xMax, float& zMax);
// The nearest background point within `tolerancia` world metres.
bool CalarFondoDxf(float X, float Z, float tolerancia, float& Xc, float& Zc);

// --- The window ----------------------------------------------------------------
class Planta : public platform::Forma {
public:
    Planta();

    platform::CajaImagen Picture1{*this, "Picture1"};
    platform::CajaImagen Image1{Picture1, "Image1"};
    platform::BarraHorizontal HScroll1{*this, "HScroll1"};
    platform::BarraVertical VScroll1{*this, "VScroll1"};

    // -1 while the scroll bars' changes pan; 0 right after the program moved
    // them, so that the first change only sets it back.
    int16_t AtenderDesplazamiento = -1;
    // While non-zero the scroll handlers do nothing (the kernel sets it
    // while it changes the view and the bars).
    int16_t SuprimirDesplazamiento = 0;

    // Rubber bands: the view tools' and the two-click commands'.
    PuntoPlanta AnclaBanda, ExtremoBanda;
    PuntoPlanta AnclaBandaOrden, ExtremoBandaOrden;
    // The waffle-contour band.
    int16_t MovimientosContorno = 0;
    PuntoPlanta InicioContorno, FinContorno;
    int MovimientosRaton = 0;   // until the start picture goes

    platform::Superficie& Lienzo() { return Picture1.Dibujo(); }

    // Draws a band segment (line or box) in invert mode, dotted, colour 7;
    // drawing it twice removes it.
    void DibujarBanda(const PuntoPlanta& a, const PuntoPlanta& b, bool caja);
    // Back to copy-pen drawing with solid lines.
    void RestaurarModoDibujo();
    // The start picture goes for good (the first mouse movement, the first
    // job drawn).
    void QuitarImagenInicio();

private:
    void Form_Load();
    void Form_Resize();
    void Picture1_Paint();
    void HScroll1_Change();
    void VScroll1_Change();
    void Picture1_MouseDown(int boton, int mayus, float x, float y);
    void Picture1_MouseMove(int boton, int mayus, float x, float y);
    void Picture1_MouseUp(int boton, int mayus, float x, float y);
    void MostrarLecturaCursor(float x, float y);
    void MoverBandaOrden(float x, float y);
    void MoverBandaContorno(float x, float y);
};

Planta& planta();

// Sets the plan's scroll bars from its origin and scale: level 3 their
// bounds, steps and values, 2 steps and values, 1 values only.
void AjustarBarrasDesplazamiento(int16_t nivel);
// The crosshair pointer on the plan.
void CursorCruzPlanta();
// The plan's pen to the kernel's current point.
void PosicionarPlumaPlanta();

// Fills the shell's hooks with the views' functions; main() calls it once.
void InstalarVistas();

}  // namespace views
