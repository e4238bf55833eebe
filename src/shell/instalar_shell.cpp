#include "shell/instalar_shell.h"

#include "model/modelo.h"
#include "shell/anular_cargas.h"
#include "shell/cat_materiales.h"
#include "shell/cat_secciones.h"
#include "shell/catalogos.h"
#include "shell/comandos_trabajo.h"
#include "shell/copias_seguridad.h"
#include "shell/dialogo_grabar_como.h"
#include "shell/dialogo_nueva.h"
#include "shell/editor_barras.h"
#include "shell/edivipi.h"
#include "shell/estructura_nueva.h"
#include "shell/kalo.h"
#include "shell/registro_comandos.h"
#include "shell/ultimos_trabajos.h"
#include "shell/utilidades_trabajo.h"

namespace shell {

namespace {

// The menu items whose command is the main window's own handler: the
// command takes the item's name.
struct Propio {
    const char* control;
    void (Kalo::*manejador)();
};
constexpr Propio kMenusPropios[] = {
    {"Mcatal", &Kalo::Mcatal_Click},
    {"NUDOS", &Kalo::NUDOS_Click},
    {"barras", &Kalo::barras_Click},
    {"GestionMat", &Kalo::GestionMat_Click},
    {"GestionSec", &Kalo::GestionSec_Click},
    {"Nudosmasnudo", &Kalo::Nudosmasnudo_Click},
    {"NudosBarraAdicional", &Kalo::NudosBarraAdicional_Click},
    {"NUDOSGENERBADIC", &Kalo::NUDOSGENERBADIC_Click},
    {"NUDOSINTERM", &Kalo::NUDOSINTERM_Click},
    {"NUDOSGENPOR", &Kalo::NUDOSGENPOR_Click},
    {"NudosActivaBarra", &Kalo::NudosActivaBarra_Click},
    {"NudosDesactivaBarra", &Kalo::NudosDesactivaBarra_Click},
    {"NudosInclinaBarra", &Kalo::NudosInclinaBarra_Click},
    {"NudosInsertaViga", &Kalo::NudosInsertaViga_Click},
    {"NUDOSVERDIN", &Kalo::NUDOSVERDIN_Click},
    {"nudosvoladi", &Kalo::nudosvoladi_Click},
    {"nudosinpl", &Kalo::nudosinpl_Click},
    {"NudosTrazel", &Kalo::NudosTrazel_Click},
    {"nudosagrupapl", &Kalo::nudosagrupapl_Click},
    {"CCONT", &Kalo::CCONT_Click},
    {"RETIMASPILAR", &Kalo::RETIMASPILAR_Click},
    {"RETIMENOSPILAR", &Kalo::RETIMENOSPILAR_Click},
    {"RETIPILARLEER", &Kalo::RETIPILARLEER_Click},
    {"RETIMASHUECO", &Kalo::RETIMASHUECO_Click},
    {"RETIMENOSHUECO", &Kalo::RETIMENOSHUECO_Click},
    {"RETIMUEVEGRUPO", &Kalo::RETIMUEVEGRUPO_Click},
    {"RETIMACI", &Kalo::RETIMACI_Click},
    {"BarrasEditor", &Kalo::BarrasEditor_Click},
    {"BarrasPredim", &Kalo::BarrasPredim_Click},
    {"BarrasCopiaBarra", &Kalo::BarrasCopiaBarra_Click},
    {"Barrascopiagrupo", &Kalo::Barrascopiagrupo_Click},
    {"barrasalinea", &Kalo::barrasalinea_Click},
    {"barrasdesalin", &Kalo::barrasdesalin_Click},
    {"BARRASVIGAPILAR", &Kalo::BARRASVIGAPILAR_Click},
    {"BARRASFORJA", &Kalo::BARRASFORJA_Click},
    {"barrasfichas", &Kalo::barrasfichas_Click},
    {"barrasinfo", &Kalo::barrasinfo_Click},
    {"barrasfabr", &Kalo::barrasfabr_Click},
    {"CargasHipotesis", &Kalo::CargasHipotesis_Click},
    {"CargasEditor", &Kalo::CargasEditor_Click},
    {"CargasCopiar", &Kalo::CargasCopiar_Click},
    {"Cargascopiagrupo", &Kalo::Cargascopiagrupo_Click},
    {"Combi", &Kalo::Combi_Click},
    {"CARGASCALDIN", &Kalo::CARGASCALDIN_Click},
    {"Calculo", &Kalo::Calculo_Click},
    {"result", &Kalo::result_Click},
    {"Salleyes", &Kalo::Salleyes_Click},
    {"saldeforma", &Kalo::saldeforma_Click},
    {"SALarmado", &Kalo::SALarmado_Click},
    {"metalbetas", &Kalo::metalbetas_Click},
    {"metalejecu", &Kalo::metalejecu_Click},
    {"metalplacas", &Kalo::metalplacas_Click},
    {"salplandxf", &Kalo::salplandxf_Click},
    {"EDITORDXF", &Kalo::EDITORDXF_Click},
    {"Calibre", &Kalo::Calibre_Click},
    {"tablasarma", &Kalo::tablasarma_Click},
    {"utilvigatccorte", &Kalo::utilvigatccorte_Click},
    {"utilvigatcviga", &Kalo::utilvigatcviga_Click},
    {"GENERAKALORET", &Kalo::GENERAKALORET_Click},
    {"parasismo", &Kalo::parasismo_Click},
    {"utilicolor", &Kalo::utilicolor_Click},
    {"AYUDAAYUDA", &Kalo::AYUDAAYUDA_Click},
    {"AYUDAACERCA", &Kalo::AYUDAACERCA_Click},
    // Toolbar push buttons.
    {"BotonUtilidades", &Kalo::BotonUtilidades_Click},
    {"BotonVista", &Kalo::BotonVista_Click},
    {"BotonAxonometrica", &Kalo::BotonAxonometrica_Click},
    {"Solida", &Kalo::Solida_Click},
    {"BotonSubePlanta", &Kalo::BotonSubePlanta_Click},
    {"BotonBajaPlanta", &Kalo::BotonBajaPlanta_Click},
};

// The toolbar's latching buttons: the handler takes whether it went down.
struct PropioRetenido {
    const char* control;
    void (Kalo::*manejador)(bool);
};
constexpr PropioRetenido kBotonesPropios[] = {
    {"BotonZoom", &Kalo::BotonZoom_Click},       {"BotonZoomPR", &Kalo::BotonZoomPR_Click},
    {"BotonPan", &Kalo::BotonPan_Click},         {"BotonRedibuja", &Kalo::BotonRedibuja_Click},
    {"BotonEscala", &Kalo::BotonEscala_Click},   {"BotonTodo", &Kalo::BotonTodo_Click},
    {"BotonTodasPlantas", &Kalo::BotonTodasPlantas_Click},
};

// The items and buttons whose command belongs to a subsystem: control and
// command name.
struct Ajeno {
    const char* control;
    const char* orden;
};
constexpr Ajeno kControlesAjenos[] = {
    // The job commands (this shell).
    {"Nuevo", "FicheroNuevo"},
    {"FICHLeer", "FicheroLeer"},
    {"FICHEGrabar", "FicheroGrabar"},
    {"GrabarComo", "FicheroGrabarComo"},
    {"ficherexpli", "ExportarModeloLineal"},
    {"ficheexp3d", "ExportarModelo3D"},
    {"FICHEROIMPOR", "ImportarDxf"},
    {"Salir", "FicheroSalir"},
    {"GroupPush3D1", "FicheroLeer"},
    {"GroupPush3D2", "FicheroGrabar"},
    {"Command3D1", "Calculo"},
    // Catalogues and job utilities (this shell).
    {"NuevoCatalogoMat", "NuevoCatalogoMateriales"},
    {"LeerCatalogoMat", "LeerCatalogoMateriales"},
    {"NuevoArchivoSec", "NuevoArchivoSecciones"},
    {"LeerArchivoSec", "LeerArchivoSecciones"},
    {"ListPantallaSec", "ListadoSecciones"},
    {"Catalogo", "CatalogoDefecto"},
    {"DriveDatos", "DriveDatos"},
    {"utilsegucop", "CopiaSeguridad"},
    {"utilsegundo", "ActivarAnulacion"},
    {"utilundo", "AnularUltimoPaso"},
    {"VERTRA", "VerTrabajos"},
    {"COPBORBOR", "BorrarTrabajo"},
    {"COPBORCOPA", "CopiarTrabajoDisquete"},
    {"COPBOROTRO", "CopiarTrabajoOtroNombre"},
    {"COPBORLEE", "LeerTrabajoDisquete"},
    {"CARGASANU", "AnularCargas"},
    // The views' window commands.
    {"Cascada", "VentanaCascada"},
    {"OrganizarIconos", "VentanaMosaicoVertical"},
    {"Mosaico", "VentanaMosaicoHorizontal"},
    {"ListaVentanas", "ListaVentanas"},
    // Listings, printing, settings and outside programs.
    {"ListPantallaMat", "ListadoMateriales"},
    {"NUDOSLISTA", "ListadoNudos"},
    {"BarrasListar", "ListadoBarras"},
    {"BarrasImprime", "ImprimirImagen"},
    {"barrasguaima", "GrabarImagen"},
    {"CargasListado", "ListadoCargas"},
    {"cargasdibu", "DibujarCargas"},
    {"saltolvex", "Tolvex"},
    {"salmediforja", "FichaMedicionPedido"},
    {"impresora", "SeleccionImpresora"},
    {"PrepararImpresora", "PrepararImpresora"},
    {"Unidades", "AjustarUnidades"},
    {"FondoDXF", "FondoDxf"},
    {"ALTUTEXDXF", "AlturaTextosDxf"},
    {"ORIGENRETIC", "OrigenForjadoReticular"},
    {"MAZPARRETI", "MacizadosParcialesReticular"},
    {"UTILTOLVEX", "DirectorioTolvex"},
};

}  // namespace

void InstalarVentanaPrincipal() {
    for (const Propio& p : kMenusPropios) {
        RegistrarOrden(p.control, [m = p.manejador] { (kalo().*m)(); });
        AsignarControl(p.control, p.control);
    }
    for (const PropioRetenido& p : kBotonesPropios) {
        RegistrarOrden(p.control, [m = p.manejador](bool abajo) { (kalo().*m)(abajo); });
        AsignarControl(p.control, p.control);
    }
    RegistrarOrden("ToolAdi", [](int indice, bool abajo) { kalo().ToolAdi_Click(indice, abajo); });
    for (int i = 1; i <= 10; ++i) AsignarControl("ToolAdi", i, "ToolAdi");
    for (const Ajeno& a : kControlesAjenos) AsignarControl(a.control, a.orden);
    for (int i = 0; i <= 4; ++i) AsignarControl("FICHELISTA", i, "FicheroReciente");
}

void InstalarShell() {
    InstalarVentanaPrincipal();

    // The job commands, the recent jobs and the job utilities.
    RegistrarOrden("FicheroNuevo", FicheroNuevo_Click);
    RegistrarOrden("FicheroLeer", FicheroLeer_Click);
    RegistrarOrden("FicheroGrabar", FicheroGrabar_Click);
    RegistrarOrden("FicheroGrabarComo", FicheroGrabarComo_Click);
    RegistrarOrden("FicheroSalir", FicheroSalir_Click);
    RegistrarOrden("FicheroReciente", FicheroReciente_Click);
    RegistrarOrden("ExportarModeloLineal", ExportarModeloLineal_Click);
    RegistrarOrden("ExportarModelo3D", ExportarModelo3D_Click);
    RegistrarOrden("ImportarDxf", Importar_Click);
    RegistrarOrden("DriveDatos", DriveDatos_Click);
    RegistrarOrden("VerTrabajos", VerTrabajos_Click);
    RegistrarOrden("BorrarTrabajo", BorrarTrabajo_Click);
    RegistrarOrden("CopiarTrabajoDisquete", CopiarTrabajoDisquete_Click);
    RegistrarOrden("CopiarTrabajoOtroNombre", CopiarTrabajoOtroNombre_Click);
    RegistrarOrden("LeerTrabajoDisquete", LeerTrabajoDisquete_Click);
    RegistrarOrden("CopiaSeguridad", CopiaSeguridad_Click);
    RegistrarOrden("ActivarAnulacion", ActivarAnulacion_Click);
    RegistrarOrden("AnularUltimoPaso", AnularUltimoPaso);
    RegistrarOrden("AnularCargas", AnularCargas);
    RegistrarOrden("NuevoCatalogoMateriales", NuevoCatalogoMateriales);
    RegistrarOrden("LeerCatalogoMateriales", LeerCatalogoMateriales);
    RegistrarOrden("NuevoArchivoSecciones", NuevoArchivoSecciones);
    RegistrarOrden("LeerArchivoSecciones", LeerArchivoSecciones);
    RegistrarOrden("CatalogoDefecto", ElegirCatalogoDefecto);

    // The modal dialogs of the job commands.
    GanchosTrabajo& t = ganchosTrabajo();
    t.MostrarDialogoNueva = [] { MostrarDialogoNueva(); };
    t.MostrarDialogoGrabarComo = MostrarDialogoGrabarComo;
    t.InicializarEstructuraNueva = InicializarEstructuraNueva;
    // A job saved goes to the head of the recent jobs.
    model::ganchos().PonerTrabajoEnRecientes = [] { GestionarUltimosTrabajos(2); };

    // The catalogue editors and the bar editors.
    InstalarCatalogoSecciones();
    InstalarCatalogoMateriales();
    InstalarEditorBarras();
    InstalarEditoresFichaBarra();
    RegistrarParHerramienta(2, 1, "CatSecciones");
    RegistrarParHerramienta(4, 1, "EditorBarras");
    RegistrarParHerramienta(4, 11, "EDIVIPI");
    RegistrarParHerramienta(4, 12, "EDIVIPI");
    RegistrarParHerramienta(10, 21, "BETA");
    RegistrarEditorReinicio({"EditorBarras", true, true, true});
    RegistrarEditorReinicio({"EDIVIPI", true, true, false});
}

}  // namespace shell
