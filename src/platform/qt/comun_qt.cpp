/*
 * Turns the layer's units, colours, pointers, fonts and captions into Qt's terms, and Qt's
 * modifiers, buttons and keys into the layer's codes. The functions here keep no state between
 * calls, so they can be used in any order. Input without a counterpart gets a neutral result: the
 * arrow for a pointer, 0 for a button or a key.
 */
#include "platform/qt/comun_qt.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "platform/colores_basicos.h"
#include "platform/qt/texto_qt.h"
#include "platform/servicios.h"

namespace platform::qt {

// Integer division cuts toward zero: 29 twips give 1 pixel, and -29 give -1.
int Pixeles(int twips) { return twips / kTwipsPorPixel; }
// Rounds to the nearest twip, halves away from zero: 1.5 pixels are 22.5 twips and give 23. Whole
// pixels come back unchanged through Pixeles.
int Twips(double pixeles) { return static_cast<int>(std::lround(pixeles * kTwipsPorPixel)); }

QColor ColorQt(Color color, QColor sistema) {
    if (EsColorSistema(color) && sistema.isValid()) return sistema;
    // fromRgb ignores the alpha bits of the value, so the colour is opaque.
    return QColor::fromRgb(ArgbDeColor(color));
}

QCursor CursorQt(int p, const Icono* icono) {
    switch (p) {
    case puntero::kFlecha: return QCursor(Qt::ArrowCursor);
    case puntero::kCruz: return QCursor(Qt::CrossCursor);
    case puntero::kTexto: return QCursor(Qt::IBeamCursor);
    case 4: return QCursor(Qt::SizeAllCursor);     // the "icon" pointer: a small square
    case 5: return QCursor(Qt::SizeAllCursor);
    case 6: return QCursor(Qt::SizeBDiagCursor);
    case 7: return QCursor(Qt::SizeVerCursor);
    case 8: return QCursor(Qt::SizeFDiagCursor);
    case 9: return QCursor(Qt::SizeHorCursor);
    case 10: return QCursor(Qt::UpArrowCursor);
    case puntero::kReloj: return QCursor(Qt::WaitCursor);
    case 12: return QCursor(Qt::ForbiddenCursor);
    case 13: return QCursor(Qt::BusyCursor);
    case 14: return QCursor(Qt::WhatsThisCursor);
    case 15: return QCursor(Qt::SizeAllCursor);
    case puntero::kPersonalizado: {
        if (!icono || icono->imagen.Vacia()) return QCursor(Qt::ArrowCursor);
        const Imagen& img = icono->imagen;
        QImage q(img.ancho, img.alto, QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels, and this loop fills each row in full. The source
        // rows follow one another every ancho pixels, while scanLine tells where Qt keeps each row
        // of q.
        for (int y = 0; y < img.alto; ++y)
            std::copy_n(img.pixeles.data() + static_cast<size_t>(y) * img.ancho, img.ancho,
                        reinterpret_cast<QRgb*>(q.scanLine(y)));
        return QCursor(QPixmap::fromImage(q), icono->focoX, icono->focoY);
    }
    default: return QCursor(Qt::ArrowCursor);
    }
}

QFont FuenteWidget(const Fuente& fuente) {
    QFont f = FuenteQt(fuente);
    // Must come after FuenteQt: a pixel size replaces the size the font had, so the screen's
    // resolution no longer changes it.
    f.setPixelSize(PixelesDePuntos(fuente.tamano));
    return f;
}

QString SinAcceso(const std::string& titulo) {
    QString r;
    const QString t = Texto(titulo);
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('&')) {
            // A doubled mark gives one "&" and skips its partner, so "A&&B" gives "A&B" and "&&&F"
            // gives "&F". A single "&" is dropped, also at the end of the text.
            if (i + 1 < t.size() && t[i + 1] == QLatin1Char('&')) {
                r += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        r += t[i];
    }
    return r;
}

// The flags add up, so Shift with Ctrl gives both bits. Other modifiers, such as Meta or the
// keypad flag, leave no trace.
int MayusculasDe(Qt::KeyboardModifiers m) {
    int r = 0;
    if (m & Qt::ShiftModifier) r |= mayusculas::kMayus;
    if (m & Qt::ControlModifier) r |= mayusculas::kCtrl;
    if (m & Qt::AltModifier) r |= mayusculas::kAlt;
    return r;
}

// Takes the one button that caused an event; BotonesDe takes the set held down and joins the same
// constants into a mask.
int BotonDe(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return boton_raton::kIzquierdo;
    case Qt::RightButton: return boton_raton::kDerecho;
    case Qt::MiddleButton: return boton_raton::kCentral;
    default: return 0;
    }
}

int BotonesDe(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= boton_raton::kIzquierdo;
    if (b & Qt::RightButton) r |= boton_raton::kDerecho;
    if (b & Qt::MiddleButton) r |= boton_raton::kCentral;
    return r;
}

int CodigoTecla(int k) {
    // Qt reports a letter key with the same code with or without Shift, so the result is the
    // capital's code: Key_C gives 'C', 67.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    // Relies on the function keys being consecutive on both sides: F5 gives kF1 + 4.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return tecla::kF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return tecla::kRetroceso;
    case Qt::Key_Tab: return tecla::kTabulador;
    case Qt::Key_Return:
    case Qt::Key_Enter: return tecla::kIntro;
    case Qt::Key_Shift: return tecla::kMayusculas;
    case Qt::Key_Control: return tecla::kControl;
    case Qt::Key_Escape: return tecla::kEscape;
    case Qt::Key_Space: return tecla::kEspacio;
    case Qt::Key_PageUp: return tecla::kRePag;
    case Qt::Key_PageDown: return tecla::kAvPag;
    case Qt::Key_End: return tecla::kFin;
    case Qt::Key_Home: return tecla::kInicio;
    case Qt::Key_Left: return tecla::kIzquierda;
    case Qt::Key_Up: return tecla::kArriba;
    case Qt::Key_Right: return tecla::kDerecha;
    case Qt::Key_Down: return tecla::kAbajo;
    case Qt::Key_Insert: return tecla::kInsertar;
    case Qt::Key_Delete: return tecla::kSuprimir;
    // Punctuation keys and Alt, among others, end here, so a caller must take 0 as "no code".
    default: return 0;
    }
}

}  // namespace platform::qt
