// The Qt widget of a drawing surface: it shows the surface's raster, keeps
// the raster the size of the widget and hands mouse events over in the
// surface's user coordinates.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/superficie.h"

namespace platform::qt {

class WidgetSuperficie : public QWidget {
    Q_OBJECT

public:
    // The surface must outlive the widget. The widget takes the surface's
    // AlCambiar (calling the one it finds there first) and gives it back
    // when it goes. It also makes the Qt text engine the installed one.
    WidgetSuperficie(Superficie& s, QWidget* padre = nullptr);
    ~WidgetSuperficie() override;

    Superficie& SuperficieMostrada() const { return s_; }

    std::function<void(const EventoRaton&)> AlRaton;           // mouse events in user coordinates
    std::function<void(int ancho, int alto)> AlRedimensionar;  // after the raster is resized to the widget

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    void Avisar(EventoRaton::Tipo tipo, QMouseEvent* evento, int boton);

    Superficie& s_;
    std::function<void()> alCambiarPrevio_;
};

}  // namespace platform::qt
