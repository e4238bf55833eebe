/*
 * Connects the drawing exchange routines to the command registry and the views.
 * InstalarIntercambio registers the orders by name and fills the importer's hooks, through which
 * an import reaches the shell and the plan. A new background and an imported structure both clear
 * the plan and then run graphic routine 11.
 */
#include "views/instalar_intercambio.h"

#include "exchange/exportar_dxf3d.h"
#include "exchange/fondo_dxf.h"
#include "exchange/importar_dxf.h"
#include "exchange/salida_dibujo.h"
#include "model/modelo.h"
#include "platform/forma.h"
#include "platform/servicios.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "shell/registro_comandos.h"
#include "shell/estructura_nueva.h"
#include "shell/reinicio.h"
#include "views/kernel.h"
#include "views/planta.h"
#include "views/solida.h"

namespace views {

namespace {

void Estado(const std::string& texto) { shell::PonerLineaEstado(texto); }

}  // namespace

// One string for the whole run, empty at first; it is handed out by reference, so a change made
// through it lasts until the next background request.
std::string& DirBusquedaFondo() {
    static std::string dir;
    return dir;
}

void FondoDxf_Click() {
    const model::Modelo& m = model::modelo();
    planta().Picture1.PonerPuntero(platform::puntero::kReloj);
    const bool leido = exchange::PedirYLeerFondoDxf(m.DirDatos, m.DirPrograma, DirBusquedaFondo(), Estado);
    // The pointer is restored before the result is tested, so a false return also loses the clock,
    // while the plan and the kFondoDxf cell stay as they were.
    planta().Picture1.PonerPuntero(platform::puntero::kDefecto);
    if (!leido) return;
    planta().Lienzo().Cls();
    shell::estado().EstadoPrograma(shell::celda::kFondoDxf) = 1;
    EjecutarRutinaGrafica(11);
}

void MostrarEstructuraImportada() {
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(105) = 2;
    shell::InicializarVistas();
    // Set again so that the cell holds 2 for the drawing below, whatever InicializarVistas leaves
    // in it.
    e.EstadoPrograma(105) = 2;
    planta().Lienzo().Cls();
    platform::CuadroMensaje("Tipo: Generica Esp");
    EjecutarRutinaGrafica(11);
    shell::ActualizarBarraEstado();
}

void InstalarIntercambio() {
    // The drawing templates and tables ship in the installed program directory.
    exchange::DirProgramaInstaladoDibujo() = shell::DirProgramaInstalado();
    // ModoSolido and DirPrograma are read when the order runs, not at installation, so the export
    // follows their current values.
    shell::RegistrarOrden("ExportarDxf3D", [] {
        exchange::ExportarDxf3D(shell::vistas().ModoSolido, model::modelo().DirPrograma, Estado);
    });
    shell::RegistrarOrden("ImportarEstructuraDxf",
                          [](const std::string& ruta) { exchange::ImportarEstructuraDxf(ruta); });
    shell::RegistrarOrden("FondoDxf", FondoDxf_Click);
    shell::RegistrarOrden("GenerarModeloSolido", [] { GenerarModeloSolido(); });

    exchange::GanchosImportacion& g = exchange::ganchosImportacion();
    g.InicializarEstructuraNueva = [] { shell::InicializarEstructuraNueva(); };
    g.MostrarEstructuraImportada = MostrarEstructuraImportada;
    g.MostrarEstado = Estado;
}

}  // namespace views
