// The gralo program: the Qt backend, the main window, the event loop.
//
// For now the main window is an empty frame built on the form layer; the
// shell's own Kalo form takes its place, constructed here the same way.
#include <QApplication>

#include "platform/forma.h"
#include "platform/qt/plataforma_qt.h"

namespace {

// The frame of the program until the shell builds the real one: the menu
// bar's exit and the status line.
class KaloInicial final : public platform::FormaMDI {
public:
    KaloInicial() : FormaMDI("Kalo") {
        PonerTitulo("KALO 3D");
        Mover(0, 0, 12000, 9000);
        PonerColorFondo(0xFFFFFF);
        BarraEstado.PonerAlineacionBorde(platform::Alineacion::Abajo);
        BarraEstado.PonerAlto(300);
        Panel3D1.PonerAlineacionBorde(platform::Alineacion::Abajo);
        Panel3D1.PonerAlto(480);
        Label1.Mover(50, 72, 8616, 336);
        Label1.PonerTitulo("KALO 3D");
        Label1.PonerFuente({.nombre = "MS Sans Serif", .tamano = 7.8f, .negrita = true});
        Label1.PonerColorTexto(0x000080);   // dark red
        Salir.Click = [this] { Descargar(); };
    }

    platform::Menu FICHERO{*this, "FICHERO", "&Fichero"};
    platform::Menu Salir{FICHERO, "Salir", "&Salir"};
    platform::Panel BarraEstado{*this, "BarraEstado"};
    platform::Panel Panel3D1{*this, "Panel3D1"};
    platform::Etiqueta Label1{Panel3D1, "Label1"};
};

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gralo"));
    platform::qt::PlataformaQt plataforma(aplicacion);
    KaloInicial kalo;
    kalo.Mostrar();
    kalo.PonerEstado(platform::EstadoVentana::Maximizada);
    return plataforma.Ejecutar();
}
