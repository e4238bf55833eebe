// Drawing surfaces: the picture boxes and drawn-on forms of the program (the
// plan, the 3-D windows) and, through the same drawing device, the printer.
//
// A device has the old toolkit's drawing model: a user scale such as
// Scale (0, 200)-(640, 0) with y up, a current point (CurrentX/CurrentY), a
// pen (ForeColor, DrawWidth, DrawStyle, DrawMode), a fill (FillColor,
// FillStyle), a font and the primitives Line, Line B, Line BF, Circle, PSet,
// Print and PaintPicture. Colours are &H00BBGGRR Longs (colores_basicos.h).
//
// A Superficie draws into a backing raster of ARGB32 pixels (what the Qt
// widget shows) and keeps a display list of every primitive drawn (what the
// tests look at). Nothing here depends on any toolkit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bmp.h"
#include "platform/colores_basicos.h"

namespace platform {

// Error raised when a property gets a value outside its range.
inline constexpr int kValorPropiedadNoValido = 380;

// ScaleMode values.
namespace modo_escala {
inline constexpr int kUsuario = 0;
inline constexpr int kTwips = 1;
inline constexpr int kPuntos = 2;
inline constexpr int kPixeles = 3;
inline constexpr int kCaracteres = 4;  // 120 twips across, 240 down
inline constexpr int kPulgadas = 5;
inline constexpr int kMilimetros = 6;
inline constexpr int kCentimetros = 7;
inline constexpr int kHimetricos = 8;  // hundredths of a millimetre (only for conversions)
}  // namespace modo_escala

// DrawMode: the 16 raster operations of the pen on the pixel under it.
namespace modo_dibujo {
inline constexpr int kNegro = 1;              // 0
inline constexpr int kNoMezclarLapiz = 2;     // NOT (pen OR pixel)
inline constexpr int kMascaraNoLapiz = 3;     // pixel AND NOT pen
inline constexpr int kNoCopiarLapiz = 4;      // NOT pen
inline constexpr int kMascaraLapizNo = 5;     // pen AND NOT pixel
inline constexpr int kInvertir = 6;           // NOT pixel
inline constexpr int kXorLapiz = 7;           // pen XOR pixel
inline constexpr int kNoMascaraLapiz = 8;     // NOT (pen AND pixel)
inline constexpr int kMascaraLapiz = 9;       // pen AND pixel
inline constexpr int kNoXorLapiz = 10;        // NOT (pen XOR pixel)
inline constexpr int kNada = 11;              // pixel unchanged
inline constexpr int kMezclarNoLapiz = 12;    // pixel OR NOT pen
inline constexpr int kCopiarLapiz = 13;       // pen (the default)
inline constexpr int kMezclarLapizNo = 14;    // pen OR NOT pixel
inline constexpr int kMezclarLapiz = 15;      // pen OR pixel
inline constexpr int kBlanco = 16;            // white
}  // namespace modo_dibujo

// DrawStyle. The broken styles apply only to a pen of width 1; a wider pen
// draws them solid, as the old toolkit did.
namespace estilo_dibujo {
inline constexpr int kSolido = 0;
inline constexpr int kRaya = 1;             // 18 on, 6 off (pixels)
inline constexpr int kPunto = 2;            // 3 on, 3 off
inline constexpr int kRayaPunto = 3;        // 9 on, 6 off, 3 on, 6 off
inline constexpr int kRayaPuntoPunto = 4;   // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
inline constexpr int kInvisible = 5;        // nothing is drawn
inline constexpr int kInteriorSolido = 6;   // drawn as solid
}  // namespace estilo_dibujo

// FillStyle of boxes (Line B) and circles. Hatches are 8-pixel patterns in
// FillColor with a transparent background.
namespace estilo_relleno {
inline constexpr int kSolido = 0;
inline constexpr int kTransparente = 1;     // the default: no fill
inline constexpr int kHorizontal = 2;
inline constexpr int kVertical = 3;
inline constexpr int kDiagonalAscendente = 4;
inline constexpr int kDiagonalDescendente = 5;
inline constexpr int kCruz = 6;
inline constexpr int kCruzDiagonal = 7;
}  // namespace estilo_relleno

// A font as the program names it. The size is in points; angulo turns the
// text counter-clockwise by that many degrees about its top-left corner
// (the escapement of a rotated printer font).
struct Fuente {
    std::string nombre = "MS Sans Serif";
    float tamano = 8.25f;
    bool negrita = false;
    bool cursiva = false;
    bool subrayada = false;
    bool tachada = false;
    float angulo = 0.0f;

    bool operator==(const Fuente&) const = default;
};

// A mouse event of a surface. x, y in the surface's user coordinates;
// boton: 1 left, 2 right, 4 middle (on Mover, the mask of the buttons held);
// mayusculas: 1 shift, 2 ctrl, 4 alt.
struct EventoRaton {
    enum Tipo { Pulsar, Mover, Soltar, DobleClic } tipo;
    int boton;
    int mayusculas;
    float x, y;
};

// An entry of the display list: one primitive as the program drew it, in the
// user coordinates of the moment, with the pen of the moment.
enum class TipoPrimitiva : uint8_t {
    Linea,      // (x1, y1)-(x2, y2)
    Caja,       // Line B: corners (x1, y1), (x2, y2)
    CajaLlena,  // Line BF: corners (x1, y1), (x2, y2), filled in color
    Circulo,    // centre (x1, y1), radius x2 (x units); aspecto; arco with inicio/fin
    Punto,      // PSet (x1, y1)
    Texto,      // Print: texto with its top-left at (x1, y1) in fuente; x2, y2 its extent
    Imagen,     // PaintPicture: top-left (x1, y1), size (x2, y2) in user units
};
inline constexpr int kNumTiposPrimitiva = 7;

struct Primitiva {
    TipoPrimitiva tipo = TipoPrimitiva::Linea;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float aspecto = 1.0f;       // Circulo
    float inicio = 0, fin = 0;  // Circulo with arco: radians, negative for a pie edge
    bool arco = false;
    Color color = 0;            // the pen colour used (or the fill of CajaLlena)
    int modo = modo_dibujo::kCopiarLapiz;
    int estilo = estilo_dibujo::kSolido;
    int grosor = 1;
    Color colorRelleno = 0;
    int estiloRelleno = estilo_relleno::kTransparente;
    std::string texto;          // Texto
    Fuente fuente;              // Texto
};

// What a surface keeps of its display list.
enum class ModoLista {
    Completa,     // every primitive (up to the limit) plus the counts
    Contar,       // only the counts per kind: cheap, for long drawings
    Desactivada,  // nothing
};

// The text engine of the surfaces. The built-in one draws a small bitmap font
// and needs nothing; the Qt backend installs one that draws with the
// system's fonts into the same raster.
class RasterizadorTexto {
public:
    virtual ~RasterizadorTexto();
    // Width (advance) and height (line height) in pixels of one line of text.
    virtual void Medir(const Fuente& fuente, std::string_view texto, int& ancho, int& alto) = 0;
    // Draws one line of text in argb with its top-left corner at (x, y) of an
    // ARGB32 raster of ancho x alto pixels, clipped to it; a font angle
    // turns it about that corner.
    virtual void Dibujar(uint32_t* pixeles, int ancho, int alto, int x, int y,
                         const Fuente& fuente, std::string_view texto, uint32_t argb) = 0;
};

std::shared_ptr<RasterizadorTexto> RasterizadorTextoIntegrado();
// The engine every surface uses unless given its own; nullptr restores the
// built-in one.
void InstalarRasterizadorTexto(std::shared_ptr<RasterizadorTexto> rasterizador);
std::shared_ptr<RasterizadorTexto> RasterizadorTextoInstalado();

// The drawing device shared by the surfaces and the printer: the scale, the
// current point, the pen, the fill, the font and the primitives. What a
// primitive does to the device (pixels or a printed page) is the subclass's.
class DispositivoGrafico {
public:
    virtual ~DispositivoGrafico();
    DispositivoGrafico(const DispositivoGrafico&) = delete;
    DispositivoGrafico& operator=(const DispositivoGrafico&) = delete;

    // --- Scale -----------------------------------------------------------
    // In a unit mode (twips, points, pixels, ... centimetres) the origin is
    // the top-left corner, y runs down and ScaleWidth/ScaleHeight follow the
    // device's size. Setting ScaleLeft/Top/Width/Height or Scale turns the
    // mode to user (0) and fixes those four values: a later resize stretches
    // the scale. Setting mode 0 keeps the current values.
    int ModoEscala() const { return modo_; }
    void PonerModoEscala(int modo);                       // error 380 outside 0..7
    void Escala(float x1, float y1, float x2, float y2);  // Scale (x1, y1)-(x2, y2); error 5 when x1 = x2 or y1 = y2
    void EscalaPorDefecto();                              // Scale without arguments: twips
    float IzquierdaEscala() const { return static_cast<float>(izquierda_); }
    float ArribaEscala() const { return static_cast<float>(arriba_); }
    float AnchoEscala() const { return static_cast<float>(ancho_); }
    float AltoEscala() const { return static_cast<float>(alto_); }
    void PonerIzquierdaEscala(float valor);
    void PonerArribaEscala(float valor);
    void PonerAnchoEscala(float valor);                   // error 380 for 0
    void PonerAltoEscala(float valor);                    // error 380 for 0

    // ScaleX / ScaleY: a width or height from one unit to another (modo_escala
    // values; 0 is this device's user scale). Signed: a user axis that runs
    // up gives negative heights.
    float ConvertirX(float valor, int desde, int hacia) const;
    float ConvertirY(float valor, int desde, int hacia) const;

    // --- Current point ---------------------------------------------------
    // After Line: its end point; after Line B/BF: the second corner; after
    // Circle and PSet: the point; after Print: the start of the next line (or
    // the end of the text with ImprimirSinSalto); after Cls: (0, 0).
    float XActual() const { return xActual_; }
    float YActual() const { return yActual_; }
    void PonerXActual(float x) { xActual_ = x; }
    void PonerYActual(float y) { yActual_ = y; }

    // --- Pen and fill ----------------------------------------------------
    Color ColorLapiz() const { return colorLapiz_; }          // ForeColor
    void PonerColorLapiz(Color color) { colorLapiz_ = color; }
    Color ColorRelleno() const { return colorRelleno_; }      // FillColor
    void PonerColorRelleno(Color color) { colorRelleno_ = color; }
    int EstiloRelleno() const { return estiloRelleno_; }      // FillStyle
    void PonerEstiloRelleno(int estilo);                      // error 380 outside 0..7
    int ModoDibujo() const { return modoDibujo_; }            // DrawMode
    void PonerModoDibujo(int modo);                           // error 380 outside 1..16
    int EstiloDibujo() const { return estiloDibujo_; }        // DrawStyle
    void PonerEstiloDibujo(int estilo);                       // error 380 outside 0..6
    int Grosor() const { return grosor_; }                    // DrawWidth in pixels
    void PonerGrosor(int grosor);                             // error 380 below 1

    // --- Font ------------------------------------------------------------
    const Fuente& FuenteActual() const { return fuente_; }
    void PonerFuente(const Fuente& fuente);
    void PonerNombreFuente(std::string_view nombre);
    void PonerTamanoFuente(float puntos);   // a size of 0 or less leaves the size as it was
    void PonerNegrita(bool valor) { fuente_.negrita = valor; }
    void PonerCursiva(bool valor) { fuente_.cursiva = valor; }
    void PonerSubrayada(bool valor) { fuente_.subrayada = valor; }
    void PonerTachada(bool valor) { fuente_.tachada = valor; }
    void PonerAnguloFuente(float grados) { fuente_.angulo = grados; }
    bool FuenteTransparente() const { return fuenteTransparente_; }  // FontTransparent
    void PonerFuenteTransparente(bool valor) { fuenteTransparente_ = valor; }

    // --- Primitives ------------------------------------------------------
    // Without a colour argument they use ForeColor.
    void Linea(float x1, float y1, float x2, float y2);
    void Linea(float x1, float y1, float x2, float y2, Color color);
    void LineaHasta(float x2, float y2);                    // Line -(x2, y2)
    void LineaHasta(float x2, float y2, Color color);
    void Caja(float x1, float y1, float x2, float y2);      // Line ..., B
    void Caja(float x1, float y1, float x2, float y2, Color color);
    void CajaLlena(float x1, float y1, float x2, float y2); // Line ..., BF
    void CajaLlena(float x1, float y1, float x2, float y2, Color color);
    // Circle: the radius is in x units and the circle is drawn round.
    // aspecto = vertical / horizontal radius: below 1 the radius is the
    // horizontal one, from 1 up the vertical one. An arc runs counter-
    // clockwise from inicio to fin (radians, 0 at three o'clock); a negative
    // angle also draws the radius to that end (a pie).
    void Circulo(float x, float y, float radio);
    void Circulo(float x, float y, float radio, Color color);
    void Elipse(float x, float y, float radio, Color color, float aspecto);
    void Arco(float x, float y, float radio, Color color, float inicio, float fin,
              float aspecto = 1.0f);
    void PonerPunto(float x, float y);                      // PSet
    void PonerPunto(float x, float y, Color color);
    // Print texto at the current point in ForeColor and the current font
    // (text ignores DrawMode, as it did). Line ends inside the text ("\n" or
    // CR LF) start new lines at ScaleLeft.
    void Imprimir(std::string_view texto);                  // Print texto
    void ImprimirSinSalto(std::string_view texto);          // Print texto;
    // TextWidth / TextHeight in the current scale (signed like ConvertirX/Y).
    float AnchoTexto(std::string_view texto) const;
    float AltoTexto(std::string_view texto) const;
    // PaintPicture: the picture with its top-left corner at (x, y), at its
    // natural size (one picture pixel per screen pixel) or stretched to
    // ancho x alto user units.
    void PintarImagen(const Imagen& imagen, float x, float y);
    void PintarImagen(const Imagen& imagen, float x, float y, float ancho, float alto);

    // --- Device coordinates ----------------------------------------------
    // User coordinates to the device's units (pixels for a surface, twips of
    // the printable area for the printer) and back, without rounding.
    double XDispositivo(double x) const { return (x - izquierda_) * FactorX(); }
    double YDispositivo(double y) const { return (y - arriba_) * FactorY(); }
    double XUsuario(double xDispositivo) const;
    double YUsuario(double yDispositivo) const;

protected:
    // Device coordinates of a primitive: points and corners in (x1, y1),
    // (x2, y2); radii of a circle in rx, ry; for a picture the far corner in
    // (x2, y2).
    struct Geometria {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        double rx = 0, ry = 0;
    };

    explicit DispositivoGrafico(Fuente fuente);

    // The device: its size in its own units and how many twips one unit and
    // one pixel are.
    void PonerTamanoDispositivo(double ancho, double alto);
    double AnchoDispositivo() const { return anchoDispositivo_; }
    double AltoDispositivo() const { return altoDispositivo_; }
    virtual double TwipsPorUnidad() const = 0;
    virtual double TwipsPorPixel() const = 0;

    // Does one primitive on the device. imagen is set for Imagen only.
    virtual void Trazar(Primitiva&& p, const Geometria& g, const Imagen* imagen) = 0;
    // Extent in device units of one line of text in the font.
    virtual void MedirTexto(const Fuente& fuente, std::string_view texto, double& ancho,
                            double& alto) const = 0;

    void ReiniciarPuntoActual() { xActual_ = yActual_ = 0; }

private:
    Primitiva NuevaPrimitiva(TipoPrimitiva tipo, Color color) const;
    void TrazarCirculo(float x, float y, float radio, Color color, float aspecto, bool arco,
                       float inicio, float fin);
    void ImprimirTexto(std::string_view texto, bool saltoFinal);
    double TwipsDeUnidad(int modo, bool vertical) const;
    // Device units per user unit, signed. Every primitive maps its points
    // through them: a user scale's, the common case, are kept worked out.
    double FactorX() const {
        if (modo_ == modo_escala::kUsuario) return factorUsuarioX_;
        return modo_ == modoFactorUnidad_ ? factorUnidadX_ : FactorUnidad(false);
    }
    double FactorY() const {
        if (modo_ == modo_escala::kUsuario) return factorUsuarioY_;
        return modo_ == modoFactorUnidad_ ? factorUnidadY_ : FactorUnidad(true);
    }
    double FactorUnidad(bool vertical) const;
    void ActualizarFactores();  // after any change of the scale or the device's size
    void RecalcularEscala();

    int modo_ = modo_escala::kTwips;
    double izquierda_ = 0, arriba_ = 0, ancho_ = 0, alto_ = 0;
    double anchoDispositivo_ = 0, altoDispositivo_ = 0;
    double factorUsuarioX_ = 0, factorUsuarioY_ = 0;  // anchoDispositivo_ / ancho_, 0 for a width of 0; alike in y
    // A unit mode's factors depend on the mode alone (a device's twips per
    // unit and per pixel are fixed): those of the last mode asked for.
    mutable int modoFactorUnidad_ = -1;
    mutable double factorUnidadX_ = 0, factorUnidadY_ = 0;
    float xActual_ = 0, yActual_ = 0;
    Color colorLapiz_ = kNegro;
    Color colorRelleno_ = kNegro;
    int estiloRelleno_ = estilo_relleno::kTransparente;
    int modoDibujo_ = modo_dibujo::kCopiarLapiz;
    int estiloDibujo_ = estilo_dibujo::kSolido;
    int grosor_ = 1;
    Fuente fuente_;
    bool fuenteTransparente_ = true;
};

// A drawing surface with its raster.
//
// Persistent image (AutoRedraw), kept simple: the surface holds a persistent
// raster (BackColor, the Picture, and whatever was drawn while AutoRedraw was
// on) and a visible one. With AutoRedraw on, drawing goes to the persistent
// raster and that is what is shown; with it off, drawing goes to the visible
// raster, which a repaint (Refrescar, a resize) resets to the persistent one,
// so those drawings are lost as they were on the old screen. What the Qt
// widget shows is always Pixeles().
//
// Rasterisation: user coordinates are mapped to the nearest pixel. A line
// covers the pixels of Bresenham's path from its first point and leaves out
// its last pixel (the old toolkit's rule), so a polyline or a box touches
// every pixel once and a band drawn twice in XOR or invert mode leaves the
// raster exactly as it was. Boxes include both corners. A pen wider than 1
// draws a line with round ends, its end included. The broken styles restart
// at the start of every primitive and leave their gaps untouched. A circle
// with a radius above 10^7 pixels (a view zoomed absurdly far) is not drawn.
class Superficie : public DispositivoGrafico {
public:
    Superficie();
    ~Superficie() override;

    // --- Raster ----------------------------------------------------------
    // Resizes the rasters. The persistent raster keeps its content (anchored
    // at the top-left, new parts in BackColor and the Picture); the visible
    // raster is reset to it. Unit scales follow the new size; a user scale
    // is kept (and so stretched).
    void FijarTamanoPixeles(int ancho, int alto);
    int AnchoPixeles() const { return anchoPx_; }
    int AltoPixeles() const { return altoPx_; }
    const uint32_t* Pixeles() const;  // ARGB32, row-major; nullptr for an empty raster
    // The user coordinates of the top-left corner of a pixel, and the pixel
    // nearest a user point.
    void PixelAUsuario(int px, int py, float& x, float& y) const;
    void UsuarioAPixel(float x, float y, int& px, int& py) const;

    // Called after anything changes the raster shown (drawing, Cls, resize).
    std::function<void()> AlCambiar;
    // The owner's Paint event: raised by Refrescar while AutoRedraw is off.
    std::function<void()> AlPintar;

    // --- Surface properties ----------------------------------------------
    Color ColorFondo() const { return colorFondo_; }  // BackColor
    // Setting BackColor erases the surface, persistent drawing included.
    void PonerColorFondo(Color color);
    bool RedibujoAutomatico() const { return redibujoAutomatico_; }  // AutoRedraw
    void PonerRedibujoAutomatico(bool valor);
    // Cls: with AutoRedraw on, the persistent raster goes back to BackColor
    // and the Picture; with it off only the drawing made since goes (the
    // visible raster becomes the persistent one). Clears the display list;
    // the current point goes to (0, 0).
    void Cls();
    // Refresh: with AutoRedraw off, a repaint (visible = persistent, then
    // AlPintar); with it on, only AlCambiar.
    void Refrescar();

    // Point(x, y): the colour of the pixel at a user point; -1 outside.
    Color ColorEnPunto(float x, float y) const;

    // --- Pictures ----------------------------------------------------------
    // Picture: a background picture at the top-left corner. Setting it (or
    // removing it) repaints the persistent raster as BackColor plus the
    // picture; drawing kept there is lost.
    void PonerImagen(Imagen imagen);
    void QuitarImagen();                           // Picture = LoadPicture()
    bool TieneImagen() const { return !imagenFondo_.Vacia(); }
    const Imagen& ImagenFondo() const { return imagenFondo_; }
    void CargarImagen(const std::string& ruta);    // Picture = LoadPicture(ruta); "" removes it
    Imagen ImagenPersistente() const;              // Image: the persistent raster
    void GrabarImagen(const std::string& ruta) const;  // SavePicture .Image, 24-bit BMP

    // --- Display list ----------------------------------------------------
    const std::vector<Primitiva>& ListaDibujo() const { return lista_; }
    size_t NumPrimitivas() const;              // counted since the last Cls
    size_t NumPrimitivas(TipoPrimitiva tipo) const;
    ModoLista ModoListaDibujo() const { return modoLista_; }
    void PonerModoLista(ModoLista modo);
    // Primitives past the limit are counted but not kept.
    void PonerLimiteLista(size_t limite) { limiteLista_ = limite; }
    void BorrarLista();

    // --- Text engine -----------------------------------------------------
    // This surface's own engine; nullptr follows the installed one.
    void PonerRasterizador(std::shared_ptr<RasterizadorTexto> rasterizador);

protected:
    double TwipsPorUnidad() const override;
    double TwipsPorPixel() const override;
    void Trazar(Primitiva&& p, const Geometria& g, const Imagen* imagen) override;
    void MedirTexto(const Fuente& fuente, std::string_view texto, double& ancho,
                    double& alto) const override;

private:
    std::vector<uint32_t>& Destino();
    void PintarFondo(std::vector<uint32_t>& raster) const;
    void Rasterizar(const Primitiva& p, const Geometria& g, const Imagen* imagen);
    void Registrar(Primitiva&& p);
    void Cambiado();
    RasterizadorTexto& Rasterizador() const;

    int anchoPx_ = 0, altoPx_ = 0;
    std::vector<uint32_t> persistente_;
    std::vector<uint32_t> visible_;
    Color colorFondo_ = kBlanco;
    bool redibujoAutomatico_ = false;
    Imagen imagenFondo_;
    std::vector<Primitiva> lista_;
    size_t cuentas_[kNumTiposPrimitiva] = {};
    ModoLista modoLista_ = ModoLista::Completa;
    size_t limiteLista_ = static_cast<size_t>(-1);
    std::shared_ptr<RasterizadorTexto> rasterizador_;
};

}  // namespace platform
