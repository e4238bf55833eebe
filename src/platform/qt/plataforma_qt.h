// The Qt 6 backend of the form layer. One object for the program's life:
//
//     int main(int argc, char** argv) {
//         QApplication app(argc, argv);
//         platform::qt::PlataformaQt plataforma(app);
//         shell::Kalo kalo;           // the program's forms, built on the layer
//         kalo.Mostrar();
//         return plataforma.Ejecutar();
//     }
//
// It installs the Qt services (message and input boxes, common dialogs,
// beep, DoEvents, modal shows), the rendering of forms (one window per
// loaded form, one widget per control, menus as actions), the Qt text engine
// of the surfaces and the Qt printer, and sets the screen size. Everything
// is taken back when it goes.
#pragma once

#include <memory>

class QApplication;
class QWidget;
class QAction;
class QMenu;

namespace platform {
class Forma;
class Control;
class Menu;
}  // namespace platform

namespace platform::qt {

class ObservadorFormasQt;
class ServiciosQt;

class PlataformaQt {
public:
    explicit PlataformaQt(QApplication& aplicacion);
    ~PlataformaQt();
    PlataformaQt(const PlataformaQt&) = delete;
    PlataformaQt& operator=(const PlataformaQt&) = delete;

    // Runs the event loop until the program's MDI form unloads (or, without
    // one, until no form is loaded); returns the exit code.
    int Ejecutar();

    // The widgets of a loaded form, for tests and for the few places that
    // need the real window (a screenshot): the form's top-level window, its
    // client area, a control's widget, a menu item's action.
    QWidget* Ventana(const Forma& forma) const;
    QWidget* AreaCliente(const Forma& forma) const;
    QWidget* Widget(const Control& control) const;
    QAction* Accion(const Menu& menu) const;

    static PlataformaQt* Actual();

private:
    QApplication& aplicacion_;
    std::unique_ptr<ObservadorFormasQt> observador_;
    std::unique_ptr<ServiciosQt> servicios_;
    bool enBucle_ = false;
};

}  // namespace platform::qt
