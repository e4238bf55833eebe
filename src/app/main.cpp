// The gralo program: the Qt backend, the wiring of the program's parts, the
// main window Kalo (whose load event is the start-up) and the event loop.
#include <QApplication>

#include "app/programa.h"
#include "platform/qt/plataforma_qt.h"
#include "shell/kalo.h"

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gralo"));
    platform::qt::PlataformaQt plataforma(aplicacion);
    app::ConectarPrograma();
    shell::kalo().Mostrar();
    return plataforma.Ejecutar();
}
