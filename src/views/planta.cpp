// The plan view window: load, resize, the scroll bars, the cursor read-out
// and the mouse of the view tools with their rubber bands.
#include "views/planta.h"

#include <cmath>
#include <cstdlib>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/perfil.h"
#include "platform/servicios.h"
#include "platform/sistema.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/ganchos.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"
#include "views/kernel.h"
#include "views/kernel_interno.h"

namespace views {

namespace {

// Runs the plan window: it turns mouse points into world coordinates, pans with the scroll bars,
// and serves the view tools by dragging XOR bands and handing the chosen points to numbered
// graphic routines. Press, move and release form a sequence in which the press fixes AnclaBanda,
// moves redraw the band as far as ExtremoBanda, and the release erases it and acts.
// ModoHerramientaVista selects the tool, and the transform lives in the shell's state as XVE(19),
// YVE(19) and EstadoPrograma(3) and (4). The scroll handlers write that origin while
// AjustarBarrasDesplazamiento sets the bars from it, so SuprimirDesplazamiento and
// AtenderDesplazamiento keep one from answering the other.
constexpr int kModoInvertir = platform::modo_dibujo::kXorLapiz;   // draw mode 7
constexpr int kModoNormal = platform::modo_dibujo::kCopiarLapiz;  // 13
constexpr int kEstiloBanda = platform::estilo_dibujo::kPunto;     // style 2
constexpr int kEstiloNormal = platform::estilo_dibujo::kSolido;

// Tested before CInt by the scroll handlers, so that an origin beyond 16 bits, or one that is
// infinite or not a number, is refused and the old origin stays.
bool Cabe16(double v) { return std::isfinite(v) && v >= -32768.0 && v <= 32767.0; }

// Clamps where Cabe16 refuses: a scroll bound of 40000 becomes 32767 instead of overflowing in
// CInt.
int16_t Redondear16(double v) { return platform::CInt(std::clamp(v, -32768.0, 32767.0)); }

void DosPitidos() {
    platform::Pitido();
    platform::Pitido();
}

}  // namespace

CeldasVistas& celdasVistas() {
    static CeldasVistas c;
    return c;
}

GanchosPlanta& ganchosPlanta() {
    static GanchosPlanta g;
    return g;
}

// Built on the first call and kept until the program ends, so references to the window and its
// controls stay valid between calls.
Planta& planta() {
    static Planta p;
    return p;
}

// Divides by XVE(19), so the caller must rule out a zero scale first. Horizontally one world unit
// takes 2 S frame units: with S = 8 and Ox = 0, sx = 320 gives X = 320 / 2 / 8 = 20. The 2 is the
// default EscalaX written out, so another stretch in celdasVistas() would not be followed here.
// The sign comes from the structure type directly and does not depend on SignoVertical being up to
// date.
void InversaPlanta(float sx, float sy, float& X, float& Z) {
    const shell::Estado& est = shell::estado();
    const float s = est.XVE(19);
    const float k = model::modelo().TipoEstructura == 5 ? -1.0f : 1.0f;
    X = (sx / 2 - est.EstadoPrograma(3)) / s;
    Z = k * (est.YVE(19) - (est.EstadoPrograma(4) - (200 - sy)) / s);
}

// With S = 8 the figure is 1280 / 8 = 160; a larger figure means a smaller drawing.
float FiguraEscala() { return 1280.0f / shell::estado().XVE(19); }

std::string TextoEscalaPlanta() { return platform::Format(FiguraEscala(), "Standard"); }

Planta::Planta() : Forma("Planta", Clase::HijaMDI) {
    PonerTitulo("Planta");
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    PonerEstado(platform::EstadoVentana::Maximizada);
    Mover(0, 0, 9600, 6000);
    Picture1.PonerBorde(false);
    Picture1.Mover(0, 0, 9360, 5280);
    Image1.PonerBorde(false);
    Image1.Mover(0, 0, 2400, 1200);
    HScroll1.Mover(0, 5280, 9360, 255);
    // The bounds are set before the Change handlers are attached below, so setting them cannot
    // reach the panning code.
    HScroll1.PonerMinimo(-1);
    HScroll1.PonerMaximo(41);
    VScroll1.Mover(9360, 0, 255, 5280);

    Load = [this] { Form_Load(); };
    Resize = [this] { Form_Resize(); };
    // The user cannot close the plan: it lives as long as the program.
    QueryUnload = [](int& cancelar, int modo) {
        if (modo == platform::modo_cierre::kMenuControl) cancelar = 1;
    };
    Picture1.Paint = [this] { Picture1_Paint(); };
    HScroll1.Change = [this] { HScroll1_Change(); };
    VScroll1.Change = [this] { VScroll1_Change(); };
    Picture1.MouseDown = [this](int b, int m, float x, float y) { Picture1_MouseDown(b, m, x, y); };
    Picture1.MouseMove = [this](int b, int m, float x, float y) { Picture1_MouseMove(b, m, x, y); };
    Picture1.MouseUp = [this](int b, int m, float x, float y) { Picture1_MouseUp(b, m, x, y); };
}

void Planta::Form_Load() {
    AtenderDesplazamiento = -1;
    MovimientosRaton = 0;   // a loaded plan shows its start picture until a job or the mouse comes
    platform::Superficie& s = Lienzo();
    // The picture keeps what is drawn: an expose repaints from the raster.
    s.PonerRedibujoAutomatico(true);
    Picture1.PonerColorFondo(ColorPantalla(1));

    const std::string ini = shell::RutaPrograma("KALO.INI");
    const float tamano = static_cast<float>(platform::LeerPerfilEntero("Inicio", "TamañoFuente", 0, ini));
    const std::string nombre = platform::Izquierda(platform::LeerPerfilTexto("Inicio", "Fuente", "Arial", ini), 80);
    s.PonerTamanoFuente(tamano);   // 0 keeps the surface's own size
    s.PonerNombreFuente(nombre);
    // Set again after the name, so that the configured size is the last word whatever the change
    // of font does to it.
    s.PonerTamanoFuente(tamano);

    s.QuitarImagen();
    s.Escala(0, 200, 640, 0);
    s.Cls();
    EjecutarRutinaGrafica(1);
    EjecutarRutinaGrafica(1);
    s.Cls();
    // A model with nodes, or a non-zero EstadoPrograma(11), starts with routine 11; an empty plan
    // gets only routine 8.
    if (model::modelo().NumNudos > 0 || shell::estado().EstadoPrograma(11) != 0) EjecutarRutinaGrafica(11);
    else EjecutarRutinaGrafica(8);
    // The 640 x 200 frame is put back after the routines, because the mouse handlers take their
    // coordinates in it.
    s.Escala(0, 200, 640, 0);
    // Centres the start picture in the drawing box: (9360 - 2400) / 2 = 3480 with the
    // constructor's sizes. The lower limit of 0 keeps its left edge in sight when the box is
    // narrower than the picture.
    Image1.PonerIzquierda(std::max(0, (Picture1.Ancho() - Image1.Ancho()) / 2));
    // The start picture ships in the program directory; without it the box
    // keeps its plain face until the first movement hides it.
    const std::string inicio = shell::RutaPrograma("PLANTA.BMP");
    if (Image1.Visible() && platform::ExisteFichero(inicio)) Image1.Dibujo().CargarImagen(inicio);
}

// Lays out the bars along the right and bottom edges and gives the rest to the picture. Every
// computed size is held at 0 or more, since a window smaller than its bars would give negative
// ones. The picture reaches 5 units under the vertical bar: its width is ancho - vAncho + 10 while
// the bar starts at ancho - vAncho + 5.
void Planta::Form_Resize() {
    platform::Superficie& s = Lienzo();
    s.Cls();
    const int ancho = AnchoInterior(), alto = AltoInterior();
    const int hAlto = HScroll1.Alto(), vAncho = VScroll1.Ancho();
    HScroll1.Mover(HScroll1.Izquierda(), std::max(0, alto - hAlto + 5), std::max(0, ancho - vAncho + 5), hAlto);
    VScroll1.Mover(std::max(0, ancho - vAncho + 5), VScroll1.Arriba(), vAncho, std::max(0, alto - hAlto + 5));
    Picture1.Mover(Picture1.Izquierda(), Picture1.Arriba(), std::max(0, ancho - vAncho + 10),
                   std::max(0, alto - hAlto + 5));
    // The same logical frame is stretched over the new size, so the origin and scale in the
    // shell's state need no change on a resize.
    s.Escala(0, 200, 640, 0);
    s.Cls();
    // Pending events run here, between the clearing and the redraw, so other handlers may be
    // entered before routine 8 draws.
    platform::CederEventos();
    EjecutarRutinaGrafica(8);
}

// The raster holds the plan: an expose shows it as it is, and the drawing
// runs on the commands, the resizes and the explicit redraws.
void Planta::Picture1_Paint() {}

// The bar's value is the world X at the right edge of the frame: with S = 8 a value of 40 gives Ox
// = 320 - 320 = 0, and sx = 640 then reads X = 40. A change is dropped while
// SuprimirDesplazamiento is set, and a change that meets AtenderDesplazamiento at 0 only arms the
// flag again. An origin that does not fit in 16 bits beeps and leaves the view alone.
void Planta::HScroll1_Change() {
    if (SuprimirDesplazamiento != 0) return;
    if (AtenderDesplazamiento == 0) {
        AtenderDesplazamiento = -1;
        return;
    }
    shell::Estado& est = shell::estado();
    const double ox = 320.0 - est.XVE(19) * HScroll1.Valor();
    if (!Cabe16(ox)) {
        platform::Pitido();
        return;
    }
    est.EstadoPrograma(3) = platform::CInt(ox);
    Lienzo().Cls();
    if (est.ModoHerramientaVista != 1) EjecutarRutinaGrafica(8);
}

void Planta::VScroll1_Change() {
    if (SuprimirDesplazamiento != 0) return;
    if (AtenderDesplazamiento == 0) {
        AtenderDesplazamiento = -1;
        return;
    }
    shell::Estado& est = shell::estado();
    // With the zoom window tool active the vertical origin is kept and the surface is only
    // cleared; otherwise the origin is worked out from the bar's value and checked as in the
    // horizontal handler.
    if (est.ModoHerramientaVista != 1) {
        const double oy = 200.0 - est.XVE(19) * VScroll1.Valor();
        if (!Cabe16(oy)) {
            platform::Pitido();
            return;
        }
        est.EstadoPrograma(4) = platform::CInt(oy);
    }
    Lienzo().Cls();
    if (est.ModoHerramientaVista != 1) EjecutarRutinaGrafica(8);
}

// Leaves the surface in XOR mode with the dotted style, so that erasing and redrawing can follow
// one another. Ordinary drawing needs RestaurarModoDibujo first, or it would invert what lies
// under it.
void Planta::DibujarBanda(const PuntoPlanta& a, const PuntoPlanta& b, bool caja) {
    platform::Superficie& s = Lienzo();
    s.PonerModoDibujo(kModoInvertir);
    s.PonerEstiloDibujo(kEstiloBanda);
    if (caja) s.Caja(a.x, a.y, b.x, b.y, platform::QBColor(7));
    else s.Linea(a.x, a.y, b.x, b.y, platform::QBColor(7));
}

void Planta::RestaurarModoDibujo() {
    platform::Superficie& s = Lienzo();
    s.PonerModoDibujo(kModoNormal);
    s.PonerEstiloDibujo(kEstiloNormal);
}

void Planta::Picture1_MouseDown(int boton, int mayus, float x, float y) {
    shell::Estado& est = shell::estado();
    if (boton == platform::boton_raton::kIzquierdo) {
        switch (est.ModoHerramientaVista) {
            case 1:
            case 5:
                Lienzo().PonerModoDibujo(kModoInvertir);
                Lienzo().PonerEstiloDibujo(kEstiloBanda);
                // Both ends start at the click, so the erasing pass of the first move has only a
                // band without extent to deal with.
                AnclaBanda = ExtremoBanda = {x, y};
                return;
            case 2:
                // The point travels to the routine through the shell's state, so it is stored
                // before the call. The tool works once: the mode is cancelled after the click.
                est.PuntoClicX = x;
                est.PuntoClicY = y;
                EjecutarRutinaGrafica(12);
                shell::AnularModoVista();
                return;
            case 3: {
                const std::string respuesta = platform::CuadroEntrada(
                    "Introduzca la nueva escala:", "Escala", platform::Str(1280.0f / est.XVE(19)));
                const double valor = platform::Val(respuesta);
                // A reply that Val reads as zero or less leaves the view as it was, but the tool
                // still ends. A valid figure goes to routine 14 through the shared cell
                // AnguloViguetas, with the click beside it; a typed 320 stands for S = 1280 / 320
                // = 4.
                if (valor > 0) {
                    celdasVistas().AnguloViguetas = static_cast<float>(valor);
                    est.PuntoClicX = x;
                    est.PuntoClicY = y;
                    Lienzo().Cls();
                    EjecutarRutinaGrafica(14);
                }
                shell::AnularModoVista();
                return;
            }
            default:
                break;
        }
    }
    // Tools 1, 2, 3 and 5 have returned by now for the left button, so the hook sees other buttons
    // and left clicks without one of those tools. With no hook installed the click is ignored.
    if (ganchosPlanta().ClicPlanta) ganchosPlanta().ClicPlanta(boton, mayus, x, y);
}

// MovimientosRaton serves as a latch: after the first call the rest return at once, until
// Form_Load sets it back to 0.
void Planta::QuitarImagenInicio() {
    if (MovimientosRaton != 0) return;
    MovimientosRaton = 1;
    if (Image1.TieneDibujo()) Image1.Dibujo().QuitarImagen();
    Image1.PonerVisible(false);
}

void Planta::MostrarLecturaCursor(float, float) { QuitarImagenInicio(); }

void Planta::Picture1_MouseMove(int boton, int mayus, float x, float y) {
    (void)mayus;
    shell::Estado& est = shell::estado();
    const model::Modelo& m = model::modelo();
    MostrarLecturaCursor(x, y);
    // Refreshed on each move because TransformacionPlanta reads the sign from the state, while
    // InversaPlanta derives its own from the structure type; both must agree.
    est.SignoVertical = m.TipoEstructura == 5 ? -1 : 1;
    const float escala = est.XVE(19);
    // InversaPlanta and the scale figure divide by this value, so before a scale exists there is
    // no read-out and no band.
    if (escala == 0) return;
    // A pointer that is already custom is left alone, which saves loading the icon on each move,
    // and the clock pointer is not replaced either.
    if (est.EstadoPrograma(77) > 0 && Picture1.Puntero() != platform::puntero::kReloj &&
        Picture1.Puntero() != platform::puntero::kPersonalizado)
    {
        Picture1.PonerIconoRaton(shell::RutaPrograma("DXF.ICO"));   // the DXF snap's pointer
        Picture1.PonerPuntero(platform::puntero::kPersonalizado);
    }
    float X, Z;
    InversaPlanta(x, y, X, Z);
    shell::PonerPanelEstado(0, platform::Format(X, "Standard"));
    shell::PonerPanelEstado(1, platform::Format(Z, "Standard"));
    shell::PonerPanelEstado(2, platform::Format(1280.0f / escala, "Standard"));

    const int modo = est.ModoHerramientaVista;
    if ((boton & platform::boton_raton::kIzquierdo) && (modo == 1 || modo == 5)) {
        const bool caja = modo == 1;
        // The first call erases the band at its old end and the second draws it at the new one.
        // ExtremoBanda must change between the two, or the old band would stay on the plan.
        DibujarBanda(AnclaBanda, ExtremoBanda, caja);
        ExtremoBanda = {x, y};
        DibujarBanda(AnclaBanda, ExtremoBanda, caja);
        return;
    }
    MoverBandaOrden(x, y);
    MoverBandaContorno(x, y);
}

// Follows the cursor with the band of a two-click command, chosen by the pair of group and
// operation: 3/5 with one click pending stretches a line, 3/13 in the same state a box. An empty
// hook counts as false, so its command shows no band. AnclaBandaOrden is only read here and must
// hold the first point before a band is moved.
void Planta::MoverBandaOrden(float x, float y) {
    const shell::Estado& est = shell::estado();
    const GanchosPlanta& g = ganchosPlanta();
    const int grupo = est.Grupo(), op = est.Operacion();
    const bool unClic = est.ClicsPendientes == 1;
    auto es = [&](int a, int b) { return grupo == a && op == b; };
    bool linea = false, caja = false;
    if (es(3, 5)) linea = unClic;
    else if (es(3, 1)) linea = g.BandaBarraAdicional && g.BandaBarraAdicional();
    else if (es(3, 13) || es(3, 15) || es(4, 7) || es(7, 7) || es(3, 17) || es(6, 3)) caja = unClic;
    else if (es(7, 3)) linea = unClic && g.BandaZonaCargas && g.BandaZonaCargas();
    if (!linea && !caja) return;
    DibujarBanda(AnclaBandaOrden, ExtremoBandaOrden, caja);
    ExtremoBandaOrden = {x, y};
    DibujarBanda(AnclaBandaOrden, ExtremoBandaOrden, caja);
}

void Planta::MoverBandaContorno(float x, float y) {
    shell::Estado& est = shell::estado();
    const GanchosPlanta& g = ganchosPlanta();
    if (!(est.Grupo() == -1 && est.Operacion() == 1 && model::modelo().TipoEstructura == 5 &&
          est.XVE(102) < 0 && g.DefiniendoGeometria && g.DefiniendoGeometria()))
        return;
    // The count tells which pass this is: at 1 the ends are only recorded, at 2 the first line is
    // drawn with nothing to erase, and from 3 on the previous line is erased first. It stops at
    // 10, so it cannot overflow, and it must go back to 0 before a new band starts.
    if (MovimientosContorno < 10) ++MovimientosContorno;
    const PuntoPlanta inicio{est.XVE(101), est.YVE(101)};
    if (MovimientosContorno < 2) {
        InicioContorno = inicio;
        FinContorno = {x, y};
        return;
    }
    platform::Superficie& s = Lienzo();
    s.PonerModoDibujo(kModoInvertir);
    s.PonerEstiloDibujo(kEstiloBanda);
    if (MovimientosContorno > 2) s.Linea(InicioContorno.x, InicioContorno.y, FinContorno.x, FinContorno.y,
                                         platform::QBColor(7));
    s.Linea(inicio.x, inicio.y, x, y, platform::QBColor(7));
    // The start is stored with the end because XVE(101) and YVE(101) may move on to another
    // contour point; the next pass must erase the line from where it was really drawn.
    InicioContorno = inicio;
    FinContorno = {x, y};
    RestaurarModoDibujo();
}

void Planta::Picture1_MouseUp(int boton, int mayus, float x, float y) {
    (void)mayus;
    if (boton != platform::boton_raton::kIzquierdo) return;
    shell::Estado& est = shell::estado();
    // Number of the step under way, handed by address to the error report so that it can name the
    // step that failed.
    int linea = 0;
    try {
        switch (est.ModoHerramientaVista) {
            case 1: {
                linea = 1;
                DibujarBanda(AnclaBanda, ExtremoBanda, true);
                RestaurarModoDibujo();
                // Routine 13 gets its two corners through shared cells: the anchor in PuntoClicX
                // and PuntoClicY, the release point in AnguloViguetas and SeparacionViguetas.
                est.PuntoClicX = AnclaBanda.x;
                est.PuntoClicY = AnclaBanda.y;
                celdasVistas().AnguloViguetas = x;
                celdasVistas().SeparacionViguetas = y;
                linea = 2;
                // A drag under 3 units both ways counts as a slip and only beeps. From (100, 50),
                // a release at (102, 52) is refused, while (102, 60) zooms because it differs by
                // 10 vertically.
                if (std::fabs(x - AnclaBanda.x) < 3 && std::fabs(y - AnclaBanda.y) < 3) DosPitidos();
                else EjecutarRutinaGrafica(13);
                linea = 3;
                shell::AnularModoVista();
                break;
            }
            case 5: {
                linea = 4;
                DibujarBanda(AnclaBanda, ExtremoBanda, false);
                RestaurarModoDibujo();
                // Failures here end in two beeps and do not reach the outer report. This case does
                // not cancel the tool itself, unlike the zoom window.
                try {
                    // A float division by zero would raise nothing and would store infinite
                    // coordinates, so the error is thrown by hand.
                    if (est.XVE(19) == 0) platform::Lanzar(platform::errores::kDivisionPorCero, "Planta");
                    float X, Z;
                    InversaPlanta(AnclaBanda.x, AnclaBanda.y, X, Z);
                    // Point 52 is the start of the drag and point 51 its end. CalcularPuntoVista
                    // takes the viewing direction from 52 to 51, so swapping them would turn the
                    // view round.
                    est.XVE(52) = X;
                    est.YVE(52) = Z;
                    InversaPlanta(x, y, X, Z);
                    est.XVE(51) = X;
                    est.YVE(51) = Z;
                    const int activa = shell::vistas().VentanaAxoActiva;
                    const shell::GanchosVistas& g = shell::ganchosVistas();
                    if (activa < 0 || !g.EnviarOrdenVentanaAxo)
                        platform::Lanzar(platform::errores::kLlamadaNoValida, "VentanaAxoActiva");
                    shell::Llamar(g.LimpiarVentanaAxo, activa);
                    g.EnviarOrdenVentanaAxo(activa, "12");
                } catch (const platform::ErrorBasic&) {
                    DosPitidos();
                }
                break;
            }
            default:
                break;
        }
    } catch (const platform::ErrorBasic& error) {
        platform::InformarError(platform::InformeError("ERR PIC-MU:{numero}{paso}", 0, {}, &linea), error);
    }
}

// The levels add up: from 1 the values are set, from 2 also the maxima and the steps, and at 3 the
// minima too. With S = 8, Ox = 0, Oy = 200 and YVE(19) = 0, the horizontal bar runs from 0 to 80
// with value 40, and the vertical one from -25 to 25 with value 0. Without nodes, or with a scale
// that is not positive and finite, the bars stay as they are.
void AjustarBarrasDesplazamiento(int16_t nivel) {
    const shell::Estado& est = shell::estado();
    if (model::modelo().NumNudos == 0) return;
    Planta& p = planta();
    const double s = est.XVE(19);
    const double ox = est.EstadoPrograma(3), oy = est.EstadoPrograma(4), y0 = est.YVE(19);
    if (!(s > 0 && std::isfinite(s))) return;
    platform::BarraDesplazamiento& h = p.HScroll1;
    platform::BarraDesplazamiento& v = p.VScroll1;
    const double limiteX = (320 - ox) / s, limiteY = y0 - (oy - 200) / s;
    // A counter, so it nests with a caller that has raised it already. The catch lowers it too,
    // since otherwise an exception would leave both bars dead.
    ++p.SuprimirDesplazamiento;
    try {
        if (nivel > 2) {
            h.PonerMinimo(Redondear16(-ox / s));
            v.PonerMinimo(Redondear16(y0 - oy / s));
        }
        if (nivel > 1) {
            h.PonerMaximo(Redondear16(limiteX + 320 / s));
            v.PonerMaximo(Redondear16(limiteY + 200 / s));
            // A close zoom would give steps below one unit: at S = 100, 320 / 100 / 40 = 0.08
            // becomes 1, so that the arrows still move the bar.
            auto paso = [](double q) { return platform::Int(q) < 1 ? 1 : Redondear16(q); };
            h.PonerCambioPequeno(paso(320 / s / 40));
            h.PonerCambioGrande(paso(320 / s / 20));
            v.PonerCambioPequeno(paso(200 / s / 40));
            v.PonerCambioGrande(paso(200 / s / 20));
        }
    } catch (...) {
        --p.SuprimirDesplazamiento;
        throw;
    }
    --p.SuprimirDesplazamiento;
    if (nivel > 0) {
        // Set before the values, so that the first Change they raise is taken as the program's own
        // and does not pan.
        p.AtenderDesplazamiento = 0;
        auto acotar = [](platform::BarraDesplazamiento& b, int valor) {
            // The two bounds are sorted first because std::clamp requires its lower limit not to
            // exceed the upper one.
            const int lo = std::min(b.Minimo(), b.Maximo()), hi = std::max(b.Minimo(), b.Maximo());
            return std::clamp(valor, lo, hi);
        };
        h.PonerValor(acotar(h, Redondear16(limiteX)));
        v.PonerValor(acotar(v, Redondear16(limiteY)));
    }
}

void CursorCruzPlanta() { planta().Picture1.PonerPuntero(platform::puntero::kCruz); }

void PosicionarPlumaPlanta() {
    const EstadoRutinaGrafica& e = estadoRutinaGrafica();
    platform::Superficie& s = planta().Lienzo();
    s.PonerXActual(e.xActual);
    s.PonerYActual(e.yActual);
}

}  // namespace views
