/*
 * Sends the picture on show to the printer or to a bitmap. Both commands ask SlotActivo for a 3-D
 * window and take the plan when it gives -1. The plan is redrawn with automatic redraw on,
 * captured to a file, then cleared and redrawn with it off. Both bodies run inside Atrapar, which
 * takes the errors they raise.
 */
#include "views/imagen_vista.h"

#include <string>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/impresora.h"
#include "platform/servicios.h"
#include "platform/superficie.h"
#include "shell/reinicio.h"
#include "views/axonome.h"
#include "views/planta.h"

namespace views {

namespace {

// The solid view's shading is left on the window; a redraw would wipe it.
constexpr int16_t kSolidoRecienSombreado = -1;

int SlotActivo() {
    const int slot = shell::vistas().VentanaAxoActiva;
    // The range is tested first, so VentanaAxoAbierta never gets a slot below 0 or one equal to
    // kSlotsAxo; a valid slot whose window is closed also gives -1.
    return slot >= 0 && slot < kSlotsAxo && VentanaAxoAbierta(slot) ? slot : -1;
}

}  // namespace

void ImprimirImagen() {
    platform::Atrapar(platform::InformeError("error{numero}"), [] {
        const int slot = SlotActivo();
        if (slot >= 0) {
            EnviarOrdenAxo(slot, orden_axo::kImprimir, 0, 0);
            shell::RedibujarTodo();
            return;
        }
        platform::Superficie& s = planta().Lienzo();
        s.PonerRedibujoAutomatico(true);
        shell::RedibujarTodo();
        const std::string ruta = model::modelo().DirPrograma + "#.BMP";
        s.GrabarImagen(ruta);
        s.CargarImagen(ruta);
        platform::Impresora& impresora = platform::ImpresoraSistema();
        impresora.PintarImagen(s.ImagenFondo(), 0, 0);
        // The page goes out now, as the 3-D windows send theirs, rather
        // than with whatever printing comes next.
        impresora.FinDocumento();
        // The loaded bitmap goes before the last redraw, which then draws the plan without it
        // underneath.
        s.QuitarImagen();
        s.Cls();
        s.PonerRedibujoAutomatico(false);
        shell::RedibujarTodo();
    });
}

void GrabarImagen() {
    const model::Modelo& m = model::modelo();
    // Without a name the path would be just DirDatos + ".BMP", so the command stops before it
    // touches a view.
    if (m.NombreEstructura.empty()) {
        platform::Pitido();
        return;
    }
    platform::Atrapar(platform::InformeError("error{numero}"), [&] {
        const std::string ruta = m.DirDatos + m.NombreEstructura + ".BMP";
        const int slot = SlotActivo();
        if (slot < 0) {
            platform::Superficie& s = planta().Lienzo();
            s.PonerRedibujoAutomatico(true);
            shell::RedibujarTodo();
            s.GrabarImagen(ruta);
            s.Cls();
            s.PonerRedibujoAutomatico(false);
            shell::RedibujarTodo();
            return;
        }
        platform::Superficie& s = VentanaAxo(slot).Lienzo();
        // With ModoSolido at -1 the pixels are saved as they stand; with 0, say, the window is
        // redrawn first.
        const bool redibujar = shell::vistas().ModoSolido != kSolidoRecienSombreado;
        if (redibujar) {
            s.PonerRedibujoAutomatico(true);
            shell::RedibujarTodo();
        }
        s.GrabarImagen(ruta);
        if (redibujar) s.PonerRedibujoAutomatico(false);
    });
}

}  // namespace views
