#include "platform/qt/widget_superficie.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/qt/texto_qt.h"

namespace platform::qt {

namespace {

int BotonDe(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

int BotonesDe(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int MayusculasDe(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

WidgetSuperficie::WidgetSuperficie(Superficie& s, QWidget* padre) : QWidget(padre), s_(s) {
    InstalarRasterizadorTextoQt();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    alCambiarPrevio_ = std::move(s_.AlCambiar);
    s_.AlCambiar = [this] {
        if (alCambiarPrevio_) alCambiarPrevio_();
        update();
    };
}

WidgetSuperficie::~WidgetSuperficie() { s_.AlCambiar = std::move(alCambiarPrevio_); }

void WidgetSuperficie::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = s_.AnchoPixeles(), h = s_.AltoPixeles();
    const uint32_t* pixeles = s_.Pixeles();
    if (pixeles) {
        // A view over the surface's raster: nothing is copied.
        const QImage imagen(reinterpret_cast<const uchar*>(pixeles), w, h, w * 4, QImage::Format_RGB32);
        p.drawImage(0, 0, imagen);
    }
    const QColor fondo = QColor::fromRgb(ArgbDeColor(s_.ColorFondo()));
    if (width() > w) p.fillRect(w, 0, width() - w, height(), fondo);
    if (height() > h) p.fillRect(0, h, std::min(w, width()), height() - h, fondo);
}

void WidgetSuperficie::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    s_.FijarTamanoPixeles(width(), height());
    if (AlRedimensionar) AlRedimensionar(width(), height());
    update();
}

void WidgetSuperficie::Avisar(EventoRaton::Tipo tipo, QMouseEvent* evento, int boton) {
    if (!AlRaton) return;
    const QPointF pos = evento->position();
    EventoRaton e{};
    e.tipo = tipo;
    e.boton = boton;
    e.mayusculas = MayusculasDe(evento->modifiers());
    s_.PixelAUsuario(static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y())), e.x, e.y);
    AlRaton(e);
}

void WidgetSuperficie::mousePressEvent(QMouseEvent* evento) {
    Avisar(EventoRaton::Pulsar, evento, BotonDe(evento->button()));
}

void WidgetSuperficie::mouseMoveEvent(QMouseEvent* evento) {
    Avisar(EventoRaton::Mover, evento, BotonesDe(evento->buttons()));
}

void WidgetSuperficie::mouseReleaseEvent(QMouseEvent* evento) {
    Avisar(EventoRaton::Soltar, evento, BotonDe(evento->button()));
}

void WidgetSuperficie::mouseDoubleClickEvent(QMouseEvent* evento) {
    Avisar(EventoRaton::DobleClic, evento, BotonDe(evento->button()));
}

}  // namespace platform::qt
