#include "shell/proceso.h"

#include "platform/colores_basicos.h"
#include "platform/servicios.h"
#include "platform/sistema.h"
#include "shell/ayuda.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/registro_comandos.h"
#include "shell/mensajes.h"

namespace shell {

namespace {

constexpr int kAnchoBienvenidaPx = 470;
constexpr int kAltoBienvenidaPx = 430;

}  // namespace

// --- PROCESO -----------------------------------------------------------------

Proceso::Proceso() : Forma("PROCESO") {
    PonerTitulo("PROCESO");
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    // The controls below are placed in the client area: the caption and
    // the border come on top of it.
    PonerTamanoInterior(5280, 1872);
    PonerBotonesVentana(false, false);
    PonerColorFondo(platform::QBColor(7));
    Panel3D1.Mover(960, 240, 3492, 372);
    Label2.Mover(120, 720, 5052, 252);
    Label2.PonerAlineacion(platform::AlineacionTexto::Centro);
    Label2.PonerFondoTransparente(true);
    Label1.Mover(120, 1080, 4935, 255);
    Label1.PonerAlineacion(platform::AlineacionTexto::Centro);
    Label1.PonerFondoTransparente(true);
    Label1.PonerColorTexto(platform::QBColor(1));
    ABORTAR.Mover(1920, 1440, 1575, 375);
    ABORTAR.PonerTitulo("ABORTAR");
    // The run that shows the window blocks every other input; the stop
    // request must still get through.
    ABORTAR.PonerVivoEnEjecucion(true);
    PonerVivaEnEjecucion(true);

    Load = [this] { Form_Load(); };
    ABORTAR.Click = [this] { ABORTAR_Click(); };
}

void Proceso::Form_Load() {
    estado().AbortarProceso = 0;
    Label2.PonerTitulo("");
    // The bar shows only its percentage: nothing else to empty.
    Panel3D1.PonerValor(0);
}

void Proceso::ABORTAR_Click() { estado().AbortarProceso = 1; }

Proceso& proceso() {
    static Proceso p;
    return p;
}

// --- presen ------------------------------------------------------------------

Presen::Presen() : Forma("presen") {
    PonerTitulo("Bienvenida");
    PonerBotonesVentana(false, false);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    Picture1.PonerBorde(false);
    const char* titulos[3] = {"Caracteristicas Tecnicas", "Fabricantes", "Calculo"};
    for (int i = 0; i < 3; ++i) {
        Command1[i].PonerTitulo(titulos[i]);
        Command1[i].Mover(0, 0, 2400, 420);
        // The old window carried its own pointer picture; the layer offers
        // the custom pointer, which the backend draws as its arrow.
        Command1[i].PonerPuntero(platform::puntero::kPersonalizado);
    }
    Load = [this] { Form_Load(); };
    Command1.Click = [this](int i) { Command1_Click(i); };
}

void Presen::Form_Load() {
    shell::Estado& e = estado();
    e.AnchoPantallaPx = platform::AnchoPantallaPixeles();
    e.AltoPantallaPx = platform::AltoPantallaPixeles();
    const int tx = platform::TwipsPorPixelX(), ty = platform::TwipsPorPixelY();
    Mover((e.AnchoPantallaPx - kAnchoBienvenidaPx) / 2 * tx,
          (e.AltoPantallaPx - kAltoBienvenidaPx) / 2 * ty,
          kAnchoBienvenidaPx * tx, kAltoBienvenidaPx * ty);
    Picture1.Mover(0, 0, AnchoInterior(), AltoInterior());   // the caption takes its share
    Picture1.Dibujo().CargarImagen(RutaPrograma("BRENOLI.BMP"));
    const int margenDerecho = kAnchoBienvenidaPx / 10 * tx;
    for (int i = 0; i < 3; ++i) {
        platform::Boton& b = Command1[i];
        const double arriba = 0.45 * Alto() + i * 0.4 * Alto() / 3;
        b.Mover(Ancho() - margenDerecho - b.Ancho(), static_cast<int>(arriba + 0.5));
    }
}

void Presen::Command1_Click(int indice) {
    shell::Estado& e = estado();
    Ocultar();
    switch (indice) {
    case 1:
        e.EstadoBienvenida = 2;
        if (OrdenRegistrada("AbrirFabricantes")) {
            // The manufacturers' window shows this one again when it closes.
            PonerPunteroPrincipal(platform::puntero::kCruz);
            EjecutarOrden("AbrirFabricantes");
        } else {
            AvisarOrdenNoDisponible();
            Mostrar();   // no manufacturers' window in this build: back at once
        }
        break;
    case 2:
        e.EstadoBienvenida = 0;
        Descargar();
        break;
    default:
        e.EstadoBienvenida = 2;
        AbrirDocumentoAyuda("QF.HLP");
        if (e.EstadoBienvenida == 2) Mostrar();
        break;
    }
}

Presen& presen() {
    static Presen p;
    return p;
}

}  // namespace shell
