#include "shell/instalar_shell.h"

#include "model/modelo.h"
#include "shell/anular_cargas.h"
#include "shell/cat_materiales.h"
#include "shell/cat_secciones.h"
#include "shell/colores_pantalla.h"
#include "shell/catalogos.h"
#include "shell/comandos_trabajo.h"
#include "shell/copias_seguridad.h"
#include "shell/dialogo_grabar_como.h"
#include "shell/dialogo_nueva.h"
#include "shell/editor_barras.h"
#include "shell/edivipi.h"
#include "shell/estructura_nueva.h"
#include "shell/listado_cargas.h"
#include "shell/listados_modelo.h"
#include "shell/gestion_auxiliar.h"
#include "shell/programas_externos.h"
#include "shell/registro_comandos.h"
#include "shell/ultimos_trabajos.h"
#include "shell/utilidades_trabajo.h"

namespace shell {

void InstalarShell() {
    InstalarVentanaPrincipal();

    // The job commands, the recent jobs and the job utilities.
    // The model's lists on screen.
    RegistrarOrden("ListadoNudos", ListadoNudos);
    RegistrarOrden("ListadoBarras", ListadoBarras);
    RegistrarOrden("ListadoMateriales", ListadoMateriales);
    RegistrarOrden("ListadoCargas", ListadoCargas);
    RegistrarOrden("DibujarCargas", DibujarCargas);

    RegistrarOrden("FicheroNuevo", FicheroNuevo_Click);
    RegistrarOrden("FicheroLeer", FicheroLeer_Click);
    RegistrarOrden("FicheroGrabar", FicheroGrabar_Click);
    RegistrarOrden("BotonLeer", BotonLeer_Click);
    RegistrarOrden("BotonGrabar", BotonGrabar_Click);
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

    // The settings screens, the screen colours and the outside programs.
    RegistrarOrden("AjustarUnidades", AjustarUnidades);
    RegistrarOrden("OrigenForjadoReticular", OrigenForjadoReticular);
    RegistrarOrden("MacizadosParcialesReticular", MacizadosParcialesReticular);
    RegistrarOrden("AlturaTextosDxf", AlturaTextosDxf);
    RegistrarOrden("AbrirColoresPantalla", AbrirColoresPantalla);
    RegistrarOrden("Tolvex", Tolvex);
    RegistrarOrden("DirectorioTolvex", DirectorioTolvex);
    RegistrarOrden("MostrarFichaMedicionPedido", MostrarFichaMedicionPedido);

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
