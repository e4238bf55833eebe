// Calls from the shell into folders built after it (the views) and into the
// subsystems of later issues (job commands, 3-D windows, tool dialogs). The
// shell must not include those folders, so each call is a std::function that
// the higher folder fills at start-up (views::InstalarVistas and its peers)
// and a test fills with a fake. An empty hook means "not built yet": the
// shell calls it through Llamar, which does nothing then.
//
// Tool openings: a menu command whose tool window is a hook runs its checks
// and its reset and then stops while the hook is empty; once filled, the
// command sets its command pair, its pointer and its message and calls it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace shell {

struct GanchosShell {
    // --- The plan view and the graphics kernel (views) -------------------
    // The kernel: code and the text some codes take; returns the kernel's
    // result cell.
    std::function<int16_t(int codigo, const std::string& texto)> EjecutarRutinaGrafica;
    std::function<void()> MostrarPlanta;               // show (and so set up) Planta
    std::function<void()> DibujarPlanta;               // clear the plan and redraw it (kernel code 8)
    std::function<void()> LimpiarPlanta;               // clear the plan's picture (Cls)
    std::function<void(int puntero)> PonerPunteroPlanta;   // Planta.Picture1's pointer
    // Copy mode and solid lines again after the rubber bands of a view tool.
    std::function<void()> RestaurarModoDibujoPlanta;
    // The plan's scroll bars from its origin and scale (level 1..3).
    std::function<void(int nivel)> AjustarBarrasDesplazamiento;

    // --- Axonometric windows (issue 5) -----------------------------------
    // The slots 0..9 that hold an open window.
    std::function<std::vector<int>()> VentanasAxoAbiertas;
    std::function<void(int slot)> LimpiarVentanaAxo;
    std::function<void(int slot, int puntero)> PonerPunteroVentanaAxo;
    // Its boxes Escala, XVE55 and YVE55 become "0": it forgets zoom and angles.
    std::function<void(int slot)> AnularVistaVentanaAxo;
    // The window's command channel: Opcion1 = orden, Opcion2 = Opcion3 = "0".
    std::function<void(int slot, const std::string& orden)> EnviarOrdenVentanaAxo;
    // The active window's picture keeps its drawing (AutoRedraw on).
    std::function<void(int slot)> ConservarDibujoVentanaAxo;
    std::function<void(int numVentanas)> DisponerVentanas;   // layouts
    std::function<void()> AbrirPaletaAxonometrica;           // Axoutils
    std::function<void()> AbrirDialogoVista;                  // FormVista, modal
    std::function<void()> GenerarModeloSolido;                // the shading of the solid view
    std::function<void()> AbrirUtilidadesPlanta;              // Utilidad palette
    std::function<void()> VentanaCascada;
    std::function<void()> VentanaMosaicoVertical;
    std::function<void()> VentanaMosaicoHorizontal;

    // --- Job commands, recent jobs, backups (issue 4) --------------------
    std::function<void()> FicheroNuevo;
    std::function<void()> FicheroLeer;
    std::function<void()> FicheroGrabar;
    std::function<void()> FicheroGrabarComo;
    std::function<void()> FicheroSalir;
    std::function<void(int indice)> FicheroReciente;    // FICHELISTA(1..4)
    std::function<void()> ExportarModeloLineal;
    std::function<void()> ExportarModelo3D;
    std::function<void()> ImportarDxf;
    std::function<void(int modo)> GestionarCopiaSeguridad;   // 0 menu, 2 timed backup
    std::function<void()> CopiaSeguridad;
    std::function<void()> ActivarAnulacion;
    std::function<void()> AnularUltimoPaso;
    std::function<void()> DriveDatos;
    std::function<void()> VerTrabajos;
    std::function<void()> BorrarTrabajo;
    std::function<void()> CopiarTrabajoDisquete;
    std::function<void()> CopiarTrabajoOtroNombre;
    std::function<void()> LeerTrabajoDisquete;
    std::function<void()> NuevoCatalogoMateriales;
    std::function<void()> LeerCatalogoMateriales;
    std::function<void()> NuevoArchivoSecciones;
    std::function<void()> LeerArchivoSecciones;
    std::function<void()> CatalogoDefecto;               // Utilidades "Catálogo"
    std::function<void()> AnularCargas;                  // Cargas "Anular"

    // --- Listings, printing, settings, outside programs ------------------
    std::function<void()> ListadoMateriales;
    std::function<void()> ListadoSecciones;
    std::function<void()> ListadoNudos;
    std::function<void()> ListadoBarras;
    std::function<void()> ListadoCargas;
    std::function<void()> DibujarCargas;                 // "&Dibuja Cargas"
    std::function<void()> ImprimirImagen;
    std::function<void()> GrabarImagen;
    std::function<void()> SeleccionImpresora;
    std::function<void()> PrepararImpresora;
    std::function<void()> AjustarUnidades;
    std::function<void()> FondoDxf;
    std::function<void()> AlturaTextosDxf;
    std::function<void()> OrigenForjadoReticular;
    std::function<void()> MacizadosParcialesReticular;
    std::function<void()> DirectorioTolvex;
    std::function<void()> Tolvex;
    std::function<void()> FichaMedicionPedido;
    std::function<void()> AbrirColoresPantalla;          // COLORES, modal

    // --- Tool windows of the menu commands (issues 6 and later) ----------
    std::function<void()> AbrirNuevoNudo;                // NUDONUE
    std::function<void()> AbrirBarraAdicional;           // badic
    std::function<void()> AbrirGenerarBarras;            // generar
    std::function<void()> AbrirNudosIntermedios;         // INTER
    std::function<void()> CargarGeneradorPorticos;       // GENPOR
    std::function<void()> AbrirInclina;                  // Inclina
    std::function<void()> CargarVoladizo;                // VOLO (ModoDintel decides)
    std::function<void()> InsertarPlanta;
    std::function<void()> AbrirTrazel;                   // TrazelForm
    std::function<void()> AbrirAgruparPlantas;           // GRUPOF, modal
    std::function<void()> AbrirCondicionesContorno;      // PANELC
    std::function<void()> CargarPilar;                   // PILAR (the pair decides)
    std::function<void()> CargarMueveGrupo;              // MUEVEG
    std::function<void()> AbrirCatalogoMateriales;       // CatMateriales, modal
    std::function<void()> AbrirCatalogoSecciones;        // CatSecciones, modal
    std::function<void()> AbrirEditorBarras;             // EditorBarras
    std::function<void()> AbrirPredimensionado;          // Predim, modal
    std::function<void()> AbrirPredimensionado5;         // Predim5, modal
    std::function<void()> CargarEditorVigaPilar;         // EDIVIPI
    std::function<void()> AbrirForjadoUnidireccional;    // FORJA
    std::function<void()> AbrirFichasForjados;           // PANELV
    std::function<void()> AbrirFabricantes;              // Fabri1
    std::function<void()> AbrirHipotesis;                // Hipótesis, modal
    // The load editor of a family (3..6); oculto: loaded hidden for the copies.
    std::function<void(int familia, bool oculto)> AbrirEditorCargas;
    std::function<void()> AbrirCombinaciones;            // PANEL, modal
    std::function<void()> AbrirCalculoDinamico;          // DINAM
    std::function<void()> EjecutarCalculo;               // the analysis run
    std::function<void()> AbrirSalidasNumericas;         // SALRE (unloaded and opened anew)
    std::function<void()> AbrirLeyesEsfuerzos;           // LEYES
    std::function<void()> AbrirDeformadas;               // DIHP
    // AR, modal, then unloaded: true when its "Ejecutar" asked for the run.
    std::function<bool()> AbrirArmado;
    std::function<void()> EjecutarArmado;                // the reinforcement run
    std::function<void()> CargarRetoqueBetas;            // BETA
    std::function<void()> CargarComprobacionMetalica;    // METACOMP
    std::function<void()> CargarPlacasAnclaje;           // BASAS
    std::function<void()> EjecutarEditorDxf;             // DXF: loaded, run, unloaded
    std::function<void()> AbrirCalibres;                 // CALIBRES, modal
    std::function<void()> AbrirTablasArmado;             // MODULA
    std::function<void()> CargarGeneradorReticular;      // GENRET
    std::function<void()> AbrirParametrosSismo;          // SISMO, modal

    // The editing windows that the command reset unloads, by name (Inclina,
    // EditorBarras, ..., VOLO); each later subsystem registers its own.
    std::function<void(const std::string& nombreForma)> DescargarEditor;
    // The new-structure dialog takes plan clicks ((-1,1)): makes it redraw
    // its own lines on the plan.
    std::function<void()> RedibujarDialogoNueva;
};

GanchosShell& ganchos();

// Calls a hook when it is filled; an empty hook returns R{}.
template <class R, class... P, class... A>
R Llamar(const std::function<R(P...)>& gancho, A&&... args) {
    if (!gancho) {
        if constexpr (std::is_void_v<R>) return;
        else return R{};
    }
    return gancho(std::forward<A>(args)...);
}

}  // namespace shell
