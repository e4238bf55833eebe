// The view commands of the 3-D windows in the window's command table.
#include <string>
#include <utility>

#include "model/modelo.h"
#include "platform/impresora.h"
#include "platform/numeros.h"
#include "shell/estado.h"
#include "views/axonome.h"
#include "views/proyeccion_axo.h"

namespace views {

namespace {

void RedibujarCompleto(Axonome& w, bool puntoVista) {
    if (w.Escala.Texto() == "0") {
        w.Escala.PonerTexto("1");
        ReiniciarVistaAxo(w.Vista);
    }
    const float a = w.Elevacion(), b = w.Azimut();
    RedibujarVistaAxo(w.Lienzo(), w.Vista, a, b, puntoVista);
    w.PonerAngulos(a, b);
}

// Repaint, zoom and print draw the stored projection; a model that grew since
// is projected again first, so no node is read beyond it.
void AsegurarProyeccionVentana(Axonome& w) {
    AsegurarProyeccion(w.Vista, w.Elevacion(), w.Azimut());
}

void Imprimir(Axonome& w) {
    platform::Superficie& axo = w.Lienzo();
    AsegurarProyeccionVentana(w);
    axo.PonerRedibujoAutomatico(true);
    DibujarModeloAxo(axo, w.Vista);
    const std::string ruta = model::modelo().DirPrograma + "#" + ".BMP";
    axo.GrabarImagen(ruta);
    axo.CargarImagen(ruta);
    platform::Impresora& impresora = platform::ImpresoraSistema();
    impresora.PintarImagen(axo.ImagenFondo(), 0, 0);
    // The page goes out now rather than with some later print job.
    impresora.FinDocumento();
    axo.QuitarImagen();
    axo.PonerRedibujoAutomatico(false);
    DibujarModeloAxo(axo, w.Vista);
}

}  // namespace

void InstalarProyeccionAxo() {
    OrdenesAxo& t = ordenesAxo();
    auto redibujar = [](Axonome& w, int, int16_t&, int16_t) { RedibujarCompleto(w, false); };
    t.Procesadores[orden_axo::kRedibujar] = redibujar;
    t.Procesadores[orden_axo::kVistaNueva] = redibujar;
    t.Procesadores[orden_axo::kRepintar] = [](Axonome& w, int, int16_t&, int16_t) {
        AsegurarProyeccionVentana(w);
        DibujarModeloAxo(w.Lienzo(), w.Vista);
    };
    t.Procesadores[orden_axo::kZoom] = [](Axonome& w, int, int16_t&, int16_t) {
        const shell::Estado& e = shell::estado();
        AsegurarProyeccionVentana(w);
        AmpliarVistaAxo(w.Lienzo(), w.Vista, e.XVE(51), e.YVE(51), e.XVE(52), e.YVE(52));
    };
    // Code 12 is also the force diagrams and deformed shapes: whatever was
    // registered for it keeps every case but the view point.
    ProcesadorOrdenAxo anterior;
    if (auto it = t.Procesadores.find(orden_axo::kDiagrama); it != t.Procesadores.end())
        anterior = it->second;
    t.Procesadores[orden_axo::kDiagrama] = [anterior](Axonome& w, int op, int16_t& p2,
                                                       int16_t p3) {
        const shell::Estado& e = shell::estado();
        if (p2 == 0 && p3 == 0 && e.ModoHerramientaVista == 5) {
            float a = 0, b = 0;
            if (!CalcularPuntoVista(w.Vista, e.XVE(51), e.YVE(51), e.XVE(52), e.YVE(52), a, b))
                return;
            w.PonerAngulos(a, b);
            RedibujarCompleto(w, true);
            return;
        }
        if (anterior) anterior(w, op, p2, p3);
    };
    t.Procesadores[orden_axo::kImprimir] = [](Axonome& w, int, int16_t&, int16_t) { Imprimir(w); };
}

}  // namespace views
