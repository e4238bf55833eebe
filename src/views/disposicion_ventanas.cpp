// Layouts of the windows. Every layout starts from fresh windows: the ten
// slots are closed first.
#include "views/disposicion_ventanas.h"

#include <utility>

#include "platform/error.h"
#include "platform/forma.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/reinicio.h"
#include "views/axonome.h"
#include "views/planta.h"
#include "platform/superficie.h"
#include "shell/ganchos.h"
#include "shell/registro_comandos.h"

namespace views {

namespace {

const std::string kTitulo = "KALO 3D";

// A failed step shows its error and the layout goes on.
template <class F>
void Paso(const char* prefijo, F&& f) {
    platform::Atrapar(platform::InformeError(std::string(prefijo) + "\rError {numero}: {texto}",
                                             platform::estilo::kExclamacion, kTitulo),
                      std::forward<F>(f));
}

void Colocar(platform::Forma& f, int izquierda, int arriba, int ancho, int alto) {
    f.PonerEstado(platform::EstadoVentana::Normal);
    f.Mover(izquierda, arriba, ancho, alto);
}

}  // namespace

void DisponerVentanas(int n) {
    const char* kError = "Error abriendo ventanas.";
    platform::FormaMDI* principal = platform::FormaMDI::Principal();
    const int punteroPrevio = principal ? principal->Puntero() : 0;
    if (principal) principal->PonerPuntero(11);   // hourglass
    shell::EstadoVistas& v = shell::vistas();
    Paso(kError, [] { CerrarVentanasAxo(); });
    // The windows share what the toolbar and the status line leave.
    const int W = principal ? principal->AnchoAreaHijas() : 9600;
    const int H = principal ? principal->AltoAreaHijas() : 6000;
    switch (n) {
        case 0:
            Paso(kError, [&] {
                v.VentanaAxoActiva = -1;
                v.NumVentanasAxo = 0;
                planta().PonerEstado(platform::EstadoVentana::Maximizada);
            });
            break;
        case 1:
            Paso(kError, [&] { AbrirVentanaAxo(0, v.AngulosVista1); });
            Paso(kError, [&] {
                v.NumVentanasAxo = 1;
                Colocar(planta(), 0, 0, 2 * W / 3, 2 * H / 3);
                Colocar(VentanaAxo(0), 2 * W / 3, 0, W / 3, H / 3);
            });
            break;
        case 2:
            Paso(kError, [&] { AbrirVentanaAxo(0, v.AngulosVista1); });
            Paso(kError, [&] { AbrirVentanaAxo(1, v.AngulosVista2); });
            Paso(kError, [&] {
                v.NumVentanasAxo = 2;
                Colocar(planta(), 0, 0, 2 * W / 3, H);
                Colocar(VentanaAxo(0), 2 * W / 3, 0, W / 3, H / 2);
                Colocar(VentanaAxo(1), 2 * W / 3, H / 2, W / 3, H / 2);
            });
            break;
        case 3:
            // Window 1 takes preset 3 and window 3 preset 1.
            Paso(kError, [&] { AbrirVentanaAxo(0, v.AngulosVista3); });
            Paso(kError, [&] { AbrirVentanaAxo(1, v.AngulosVista2); });
            Paso(kError, [&] { AbrirVentanaAxo(2, v.AngulosVista1); });
            Paso(kError, [&] {
                v.NumVentanasAxo = 3;
                if (principal) principal->Organizar(platform::disposicion::kMosaicoHorizontal);
            });
            break;
        default:
            break;
    }
    if (principal) principal->PonerPuntero(punteroPrevio);
}

void AnadirVista() {
    shell::EstadoVistas& v = shell::vistas();
    if (v.NumVentanasAxo > 8) {
        platform::CuadroMensaje("No puede abrir más ventanas");
        return;
    }
    Paso("Error abriendo axonométrica.", [&] {
        for (int i = 0; i < kSlotsAxo; ++i) {
            if (!VentanaAxoAbierta(i)) {
                AbrirVentanaAxo(i, v.AngulosVistaAnadir);
                return;
            }
        }
    });
}

void ListaVentanas_Click() {
    const int16_t n = shell::vistas().NumVentanasAxo;
    if (n <= 0) return;
    platform::CuadroMensaje("Hay" + platform::Str(n + 1) + " Ventanas Activas");
}

}  // namespace views

namespace views {

void InstalarVentanasAxo() {
    shell::GanchosVistas& g = shell::ganchosVistas();
    g.VentanasAxoAbiertas = [] { return SlotsAxoAbiertos(); };
    g.LimpiarVentanaAxo = [](int s) {
        if (VentanaAxoAbierta(s)) VentanaAxo(s).Lienzo().Cls();
    };
    g.PonerPunteroVentanaAxo = [](int s, int p) {
        if (VentanaAxoAbierta(s)) VentanaAxo(s).Axo.PonerPuntero(p);
    };
    g.AnularVistaVentanaAxo = [](int s) {
        if (!VentanaAxoAbierta(s)) return;
        Axonome& w = VentanaAxo(s);
        w.Escala.PonerTexto("0");
        w.XVE55.PonerTexto("0");
        w.YVE55.PonerTexto("0");
    };
    g.EnviarOrdenVentanaAxo = [](int s, const std::string& orden) {
        if (!VentanaAxoAbierta(s)) return;
        Axonome& w = VentanaAxo(s);
        w.Opcion1.PonerTexto(orden);
        w.Opcion2.PonerTexto("0");
        w.Opcion3.PonerTexto("0");
    };
    g.ConservarDibujoVentanaAxo = [](int s) {
        if (VentanaAxoAbierta(s)) VentanaAxo(s).Lienzo().PonerRedibujoAutomatico(true);
    };
    g.DisponerVentanas = [](int n) { DisponerVentanas(n); };
    auto organizar = [](int modo) {
        if (platform::FormaMDI* p = platform::FormaMDI::Principal()) p->Organizar(modo);
    };
    shell::RegistrarOrden("VentanaCascada", [organizar] { organizar(platform::disposicion::kCascada); });
    shell::RegistrarOrden("VentanaMosaicoVertical",
                          [organizar] { organizar(platform::disposicion::kMosaicoVertical); });
    shell::RegistrarOrden("VentanaMosaicoHorizontal",
                          [organizar] { organizar(platform::disposicion::kMosaicoHorizontal); });
    shell::RegistrarOrden("ListaVentanas", ListaVentanas_Click);
}

}  // namespace views
