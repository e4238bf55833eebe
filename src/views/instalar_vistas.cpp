// The views' installer: the shell's calls into the plan and the 3-D
// windows, and the views' commands.
#include "exchange/preimp.h"
#include "platform/superficie.h"
#include "shell/registro_comandos.h"
#include "shell/editor_barras.h"
#include "shell/ganchos.h"
#include "views/axonome.h"
#include "views/entrega_planta.h"
#include "views/imagen_vista.h"
#include "views/paletas_vista.h"
#include "views/proyeccion_axo.h"
#include "views/seleccion_axo.h"
#include "views/superpuestos_axo.h"
#include "views/utilidad.h"
#include "views/kernel.h"
#include "views/planta.h"
#include "views/resaltado.h"
#include "views/instalar_intercambio.h"

namespace views {

void InstalarVistas() {
    shell::GanchosVistas& g = shell::ganchosVistas();
    g.EjecutarRutinaGrafica = [](int codigo, const std::string& texto) {
        int16_t resultado = 0;
        EjecutarRutinaGrafica(resultado, codigo, texto);
        return resultado;
    };
    g.MostrarPlanta = [] { planta().Mostrar(); };
    g.DibujarPlanta = [] {
        planta().Lienzo().Cls();
        EjecutarRutinaGrafica(8);
    };
    g.LimpiarPlanta = [] { planta().Lienzo().Cls(); };
    g.PonerPunteroPlanta = [](int puntero) { planta().Picture1.PonerPuntero(puntero); };
    g.RestaurarModoDibujoPlanta = [] { planta().RestaurarModoDibujo(); };
    InstalarVentanasAxo();
    InstalarSeleccionAxo();
    // The overlays first: the projection keeps the view point of code 12 and
    // hands every other case of it to the processor registered before it.
    InstalarSuperpuestosAxo();
    InstalarProyeccionAxo();
    InstalarEntregaPlanta();
    InstalarPaletasVista();
    InstalarUtilidadesPlanta();
    InstalarIntercambio();
    // The marks of the plan reach the 3-D windows through their commands 15 and 16.
    GanchosResaltado& r = ganchosResaltado();
    r.OrdenVentanaAxo = [](int slot, int orden, int parametro) { EnviarOrdenAxo(slot, orden, parametro, 0); };
    r.SuperficieVentanaAxo = [](int slot) -> platform::Superficie* {
        if (slot < 0 || slot >= kSlotsAxo || !VentanaAxoAbierta(slot)) return nullptr;
        return &VentanaAxo(slot).Lienzo();
    };
    // A bar typed into the bar editor is highlighted in the plan and in every 3-D window.
    shell::ganchosEditorBarras().ResaltarBarra = ResaltarBarraAxonometricas;
    // The picture of the active view, and the printer set-up it prints with.
    shell::RegistrarOrden("ImprimirImagen", ImprimirImagen);
    shell::RegistrarOrden("GrabarImagen", GrabarImagen);
    shell::RegistrarOrden("PrepararImpresora", exchange::PrepararImpresora);
    shell::RegistrarOrden("SeleccionImpresora", exchange::SeleccionImpresora);
    exchange::ganchosImpresora().PonerTamanoFuentePlanta = [](float puntos) {
        planta().Lienzo().PonerTamanoFuente(puntos);
    };
}

}  // namespace views
