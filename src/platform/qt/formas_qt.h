// The Qt rendering of forms (internal to the Qt backend): one window per
// loaded form, one widget per control, mirrored both ways. The model is the
// truth: a change in it updates the widget with the widget's signals blocked;
// the user's input goes to the control's user calls (Pulsar, Teclear ...),
// after which the widget is brought back to the model (the model may have
// refused the input).
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/forma.h"

class QAction;
class QEvent;
class QEventLoop;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QTimer;
class QWidget;

namespace platform::qt {

class ObservadorFormasQt final : public QObject, public ObservadorFormas {
public:
    ObservadorFormasQt();
    ~ObservadorFormasQt() override;

    // --- ObservadorFormas ---------------------------------------------------
    void FormaCargada(Forma& forma) override;
    void FormaDescargada(Forma& forma) override;
    void FormaCambiada(Forma& forma, Propiedad p) override;
    void ControlCambiado(Control& control, Propiedad p) override;
    void ControlCreado(Control& control) override;
    void ControlDestruido(Control& control) override;
    void VentanasOrganizadas(FormaMDI& mdi, int disposicionVentanas) override;

    // Runs a nested event loop until the form is hidden or unloaded.
    void EjecutarModal(Forma& forma);

    // Whether an input event must be dropped during a long run.
    bool BloquearDuranteEjecucion(QObject* receptor, QEvent* evento) const;

    QWidget* Ventana(const Forma& forma) const;
    QWidget* AreaCliente(const Forma& forma) const;
    QWidget* Widget(const Control& control) const;
    QAction* Accion(const Menu& menu) const;
    // The form whose window holds this widget, if any.
    Forma* FormaDeWidget(const QObject* objeto) const;

    // Called when the program's MDI form (or the last loaded form) unloads.
    std::function<void()> AlTerminar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct VentanaQt {
        QWidget* superior = nullptr;     // the top-level window or the MDI subwindow
        QWidget* contenido = nullptr;    // menu bar + client (not for the MDI form)
        QWidget* cliente = nullptr;      // the client area: the controls' parent
        QMenuBar* barra = nullptr;
        QMainWindow* principal = nullptr;
        QMdiArea* mdi = nullptr;
        QMdiSubWindow* sub = nullptr;
        QWidget* superficie = nullptr;   // the form's own drawing surface, if any
        bool mostrada = false;
    };

    // Windows.
    void CrearVentana(Forma& forma);
    void ColocarVentana(Forma& forma);
    void AjustarAreaMdi(Forma& forma);
    void AjustarSuperficieForma(Forma& forma);
    void InformarGeometria(Forma& forma);
    void ConstruirMenus(Forma& forma);
    void LlenarMenu(QMenu* qmenu, Menu& menu);
    void SincronizarMenu(Menu& menu);
    void AplicarFlagsVentana(Forma& forma);
    void MostrarSegunEstado(Forma& forma);

    // Controls (controles_qt.cpp).
    void CrearControl(Control& control);
    void Sincronizar(Control& control, Propiedad p);
    void SincronizarTodo(Control& control);
    void SincronizarVisible(Control& control);
    void OlvidarControl(const Control& control);
    QWidget* PadreDe(Control& control) const;
    void Registrar(Control& control, QObject* parte);
    bool FiltrarControl(Control& control, QObject* objeto, QEvent* evento);
    bool FiltrarVentana(Forma& forma, QObject* objeto, QEvent* evento);
    void ConectarControl(Control& control, QWidget* w);
    void OrdenarTabulacion(Forma& forma);

    std::unordered_map<const Forma*, std::unique_ptr<VentanaQt>> ventanas_;
    std::unordered_map<const QObject*, Forma*> formaDe_;
    std::unordered_map<const Control*, QWidget*> widgets_;
    std::unordered_map<const Control*, QWidget*> interiores_;   // where a container's children go
    std::unordered_map<const Control*, std::vector<QObject*>> partes_;
    std::unordered_map<const QObject*, Control*> controlDe_;
    std::unordered_map<const Control*, QTimer*> temporizadores_;
    std::unordered_map<const Control*, QAction*> acciones_;   // menu items
    std::unordered_map<const QObject*, Menu*> menuDe_;   // actions and submenus
    std::unordered_map<const Forma*, QEventLoop*> bucles_;
    std::unordered_map<const Control*, int> filaElegida_;   // the list row the press just chose
    int sincronizando_ = 0;
    int colocando_ = 0;   // applying the model's geometry: the window's reports wait

    friend struct Sincronia;
};

// While alive, the widgets' own signals are not taken as the user's input.
struct Sincronia {
    explicit Sincronia(ObservadorFormasQt& o) : o_(o) { ++o_.sincronizando_; }
    ~Sincronia() { --o_.sincronizando_; }
    ObservadorFormasQt& o_;
};

}  // namespace platform::qt
