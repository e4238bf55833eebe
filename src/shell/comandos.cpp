// The menu commands: each handler closes what the previous command left open,
// checks that it can run on the current job, records its pair in
// ComandoActual for the views, shows its instruction and opens its tool.
#include "shell/comandos.h"

#include <functional>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "model/topologia.h"
#include "platform/dialogos_comunes.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/acerca.h"
#include "shell/ayuda.h"
#include "shell/estado.h"
#include "shell/ganchos.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"
#include "shell/proceso.h"
#include "shell/reinicio.h"

namespace shell {

EstadoComandos& comandos() {
    static EstadoComandos c;
    return c;
}

namespace {

using Gancho = std::function<void()>;
namespace puntero = platform::puntero;

model::Modelo& M() { return model::modelo(); }
Estado& E() { return estado(); }

bool HayTrabajo() { return !M().NombreEstructura.empty(); }

// S: a job must be open.
bool ExigirTrabajo() {
    if (HayTrabajo()) return true;
    platform::Pitido();
    return false;
}
// Reg: a regular building (not a waffle slab, with storeys).
bool ExigirRegular() {
    if (M().TipoEstructura != 5 && M().NumPlantas != 0) return true;
    MostrarMensaje(91);
    platform::Pitido();
    return false;
}
// Waffle: anything but a type 1 building.
bool ExigirReticular() {
    if (M().TipoEstructura != 1) return true;
    MostrarMensaje(91);
    platform::Pitido();
    return false;
}
// T1 and Not5: one beep.
bool ExigirCondicion(bool cumple) {
    if (!cumple) platform::Pitido();
    return cumple;
}
// Res: results valid for the job as it stands.
bool ExigirResultados() {
    if (M().EstructuraModificada == 0 && M().EstadoPasos(1, 9) > 0) return true;
    platform::Pitido();
    platform::Pitido();
    MostrarMensaje(93);
    return false;
}

void Reiniciar() {
    CerrarEditores();
    AnularModoVista();
}
void ReiniciarVistaPrimero() {
    AnularModoVista();
    CerrarEditores();
}
void ReiniciarCargas() {
    CerrarEditoresCargas();
    AnularModoVista();
}

// Where the crosshair goes: the main window, the plan, the open 3-D windows.
enum Cruz : unsigned { kPrincipal = 1, kPlanta = 2, kAxo = 4 };
void PonerCruz(unsigned donde) {
    if (donde & kPrincipal) kalo().PonerPuntero(puntero::kCruz);
    if (donde & kPlanta) Llamar(ganchos().PonerPunteroPlanta, puntero::kCruz);
    if (donde & kAxo)
        for (int s : Llamar(ganchos().VentanasAxoAbiertas))
            Llamar(ganchos().PonerPunteroVentanaAxo, s, puntero::kCruz);
}

// The tail of a command once its checks passed: nothing while its tool is
// not built; else the pair, the crosshair, the message and the tool.
void Abrir(const Gancho& herramienta, int grupo, int operacion, unsigned cruz, int mensaje) {
    if (!herramienta) return;
    if (grupo >= 0) E().FijarComando(static_cast<int16_t>(grupo), static_cast<int16_t>(operacion));
    PonerCruz(cruz);
    if (mensaje > 0) MostrarMensaje(mensaje);
    herramienta();
}
constexpr int kSinPar = -1;

void MenuRequiereTrabajo() {
    if (!HayTrabajo()) platform::Pitido();
}

// The question before a command replaces or re-reads the job; false on Cancel.
bool PreguntarGuardar(const char* texto) {
    if (M().EstructuraModificada == 0) return true;
    const int r = platform::CuadroMensaje(texto, platform::estilo::kSiNoCancelar + platform::estilo::kPregunta,
                                          "KALO 3D");
    if (r == platform::respuesta::kCancelar) return false;
    if (r == platform::respuesta::kSi && !M().DirDatos.empty() && !M().NombreEstructura.empty())
        model::GrabarEstructura();
    return true;
}
constexpr const char* kGuardarAntesDeCrear =
    "La estructura ha sido modificada. ¿ Guardar cambios antes de crear una nueva ?";
constexpr const char* kGuardarAntesDeAbrir =
    "La estructura ha sido modificada. ¿ Guardar cambios antes de abrir otra ?";

// The editor of a load family and its messages ("&Editor", "&Copia cargas").
bool FamiliaValida(int familia) { return familia >= 3 && familia <= 6; }
int MensajeEditorCargas(int familia) {
    switch (familia) {
        case 4: return 80;
        case 6: return 84;
        default: return 82;   // 3 temperature, 5 bar loads
    }
}
void AvisarSinTipoCarga() {
    platform::CuadroMensaje("No ha seleccionado tipo de carga.", platform::estilo::kExclamacion, " Kalo 3D");
}
bool HipotesisElegida() {
    const int h = comandos().HipotesisActual;
    return ExigirCondicion(h >= 1 && h <= M().NumHipotesis);
}

}  // namespace

// --- Binding ------------------------------------------------------------------

void Kalo::EnlazarMenus() {
    auto enlazar = [](Menu& menu, Gancho* gancho) {
        menu.Click = [gancho] { Llamar(*gancho); };
    };
    GanchosShell& g = ganchos();

    // Entries whose command lives wholly in another subsystem.
    enlazar(Nuevo, &g.FicheroNuevo);
    enlazar(FICHLeer, &g.FicheroLeer);
    enlazar(FICHEGrabar, &g.FicheroGrabar);
    enlazar(GrabarComo, &g.FicheroGrabarComo);
    enlazar(ficherexpli, &g.ExportarModeloLineal);
    enlazar(ficheexp3d, &g.ExportarModelo3D);
    enlazar(FICHEROIMPOR, &g.ImportarDxf);
    FICHELISTA.Click = [](int indice) { Llamar(ganchos().FicheroReciente, indice); };
    enlazar(Salir, &g.FicheroSalir);
    enlazar(NuevoCatalogoMat, &g.NuevoCatalogoMateriales);
    enlazar(LeerCatalogoMat, &g.LeerCatalogoMateriales);
    enlazar(ListPantallaMat, &g.ListadoMateriales);
    enlazar(NuevoArchivoSec, &g.NuevoArchivoSecciones);
    enlazar(LeerArchivoSec, &g.LeerArchivoSecciones);
    enlazar(ListPantallaSec, &g.ListadoSecciones);
    enlazar(NUDOSLISTA, &g.ListadoNudos);
    enlazar(BarrasListar, &g.ListadoBarras);
    enlazar(BarrasImprime, &g.ImprimirImagen);
    enlazar(barrasguaima, &g.GrabarImagen);
    enlazar(CargasListado, &g.ListadoCargas);
    enlazar(cargasdibu, &g.DibujarCargas);
    enlazar(CARGASANU, &g.AnularCargas);
    enlazar(saltolvex, &g.Tolvex);
    enlazar(salmediforja, &g.FichaMedicionPedido);
    enlazar(impresora, &g.SeleccionImpresora);
    enlazar(PrepararImpresora, &g.PrepararImpresora);
    enlazar(DriveDatos, &g.DriveDatos);
    enlazar(Catalogo, &g.CatalogoDefecto);
    enlazar(Unidades, &g.AjustarUnidades);
    enlazar(FondoDXF, &g.FondoDxf);
    enlazar(utilsegucop, &g.CopiaSeguridad);
    enlazar(utilsegundo, &g.ActivarAnulacion);
    enlazar(utilundo, &g.AnularUltimoPaso);
    enlazar(VERTRA, &g.VerTrabajos);
    enlazar(COPBORBOR, &g.BorrarTrabajo);
    enlazar(COPBORCOPA, &g.CopiarTrabajoDisquete);
    enlazar(COPBOROTRO, &g.CopiarTrabajoOtroNombre);
    enlazar(COPBORLEE, &g.LeerTrabajoDisquete);
    enlazar(ALTUTEXDXF, &g.AlturaTextosDxf);
    enlazar(ORIGENRETIC, &g.OrigenForjadoReticular);
    enlazar(MAZPARRETI, &g.MacizadosParcialesReticular);
    enlazar(UTILTOLVEX, &g.DirectorioTolvex);
    enlazar(Cascada, &g.VentanaCascada);
    enlazar(OrganizarIconos, &g.VentanaMosaicoVertical);
    enlazar(Mosaico, &g.VentanaMosaicoHorizontal);

    // The shell's own commands.
    Mcatal.Click = [this] { Mcatal_Click(); };
    NUDOS.Click = [this] { NUDOS_Click(); };
    barras.Click = [this] { barras_Click(); };
    GestionMat.Click = [this] { GestionMat_Click(); };
    GestionSec.Click = [this] { GestionSec_Click(); };
    Nudosmasnudo.Click = [this] { Nudosmasnudo_Click(); };
    NudosBarraAdicional.Click = [this] { NudosBarraAdicional_Click(); };
    NUDOSGENERBADIC.Click = [this] { NUDOSGENERBADIC_Click(); };
    NUDOSINTERM.Click = [this] { NUDOSINTERM_Click(); };
    NUDOSGENPOR.Click = [this] { NUDOSGENPOR_Click(); };
    NudosActivaBarra.Click = [this] { NudosActivaBarra_Click(); };
    NudosDesactivaBarra.Click = [this] { NudosDesactivaBarra_Click(); };
    NudosInclinaBarra.Click = [this] { NudosInclinaBarra_Click(); };
    NudosInsertaViga.Click = [this] { NudosInsertaViga_Click(); };
    NUDOSVERDIN.Click = [this] { NUDOSVERDIN_Click(); };
    nudosvoladi.Click = [this] { nudosvoladi_Click(); };
    nudosinpl.Click = [this] { nudosinpl_Click(); };
    NudosTrazel.Click = [this] { NudosTrazel_Click(); };
    nudosagrupapl.Click = [this] { nudosagrupapl_Click(); };
    CCONT.Click = [this] { CCONT_Click(); };
    RETIMASPILAR.Click = [this] { RETIMASPILAR_Click(); };
    RETIMENOSPILAR.Click = [this] { RETIMENOSPILAR_Click(); };
    RETIPILARLEER.Click = [this] { RETIPILARLEER_Click(); };
    RETIMASHUECO.Click = [this] { RETIMASHUECO_Click(); };
    RETIMENOSHUECO.Click = [this] { RETIMENOSHUECO_Click(); };
    RETIMUEVEGRUPO.Click = [this] { RETIMUEVEGRUPO_Click(); };
    RETIMACI.Click = [this] { RETIMACI_Click(); };
    BarrasEditor.Click = [this] { BarrasEditor_Click(); };
    BarrasPredim.Click = [this] { BarrasPredim_Click(); };
    BarrasCopiaBarra.Click = [this] { BarrasCopiaBarra_Click(); };
    Barrascopiagrupo.Click = [this] { Barrascopiagrupo_Click(); };
    barrasalinea.Click = [this] { barrasalinea_Click(); };
    barrasdesalin.Click = [this] { barrasdesalin_Click(); };
    BARRASVIGAPILAR.Click = [this] { BARRASVIGAPILAR_Click(); };
    BARRASFORJA.Click = [this] { BARRASFORJA_Click(); };
    barrasfichas.Click = [this] { barrasfichas_Click(); };
    barrasinfo.Click = [this] { barrasinfo_Click(); };
    barrasfabr.Click = [this] { barrasfabr_Click(); };
    CargasHipotesis.Click = [this] { CargasHipotesis_Click(); };
    CargasEditor.Click = [this] { CargasEditor_Click(); };
    CargasCopiar.Click = [this] { CargasCopiar_Click(); };
    Cargascopiagrupo.Click = [this] { Cargascopiagrupo_Click(); };
    Combi.Click = [this] { Combi_Click(); };
    CARGASCALDIN.Click = [this] { CARGASCALDIN_Click(); };
    Calculo.Click = [this] { Calculo_Click(); };
    result.Click = [this] { result_Click(); };
    Salleyes.Click = [this] { Salleyes_Click(); };
    saldeforma.Click = [this] { saldeforma_Click(); };
    SALarmado.Click = [this] { SALarmado_Click(); };
    metalbetas.Click = [this] { metalbetas_Click(); };
    metalejecu.Click = [this] { metalejecu_Click(); };
    metalplacas.Click = [this] { metalplacas_Click(); };
    salplandxf.Click = [this] { salplandxf_Click(); };
    EDITORDXF.Click = [this] { EDITORDXF_Click(); };
    Calibre.Click = [this] { Calibre_Click(); };
    tablasarma.Click = [this] { tablasarma_Click(); };
    utilvigatccorte.Click = [this] { utilvigatccorte_Click(); };
    utilvigatcviga.Click = [this] { utilvigatcviga_Click(); };
    GENERAKALORET.Click = [this] { GENERAKALORET_Click(); };
    parasismo.Click = [this] { parasismo_Click(); };
    utilicolor.Click = [this] { utilicolor_Click(); };
    AYUDAAYUDA.Click = [this] { AYUDAAYUDA_Click(); };
    AYUDAACERCA.Click = [this] { AYUDAACERCA_Click(); };
}

// --- Ca&tal, &Nudos, &Barras: the menu titles -----------------------------------

void Kalo::Mcatal_Click() { MenuRequiereTrabajo(); }
void Kalo::NUDOS_Click() { MenuRequiereTrabajo(); }
void Kalo::barras_Click() { MenuRequiereTrabajo(); }

// --- Ca&tal ---------------------------------------------------------------------

void Kalo::GestionMat_Click() {
    if (!ExigirTrabajo()) return;
    Abrir(ganchos().AbrirCatalogoMateriales, kSinPar, 0, 0, 67);
}

void Kalo::GestionSec_Click() {
    if (!ExigirTrabajo()) return;
    Abrir(ganchos().AbrirCatalogoSecciones, 2, 1, 0, 69);
}

// --- &Nudos ---------------------------------------------------------------------

void Kalo::Nudosmasnudo_Click() {
    Reiniciar();
    if (!ExigirTrabajo() || !ExigirCondicion(M().TipoEstructura != 5)) return;
    Abrir(ganchos().AbrirNuevoNudo, 3, 8, kPrincipal, 70);
}

void Kalo::NudosBarraAdicional_Click() {
    Reiniciar();
    if (!ExigirTrabajo() || !ExigirCondicion(M().TipoEstructura != 5)) return;
    Abrir(ganchos().AbrirBarraAdicional, 3, 1, kPrincipal, 31);
}

void Kalo::NUDOSGENERBADIC_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    E().ClicsPendientes = 0;
    Abrir(ganchos().AbrirGenerarBarras, kSinPar, 0, kPrincipal, 31);
}

void Kalo::NUDOSINTERM_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    E().ClicsPendientes = 0;
    Abrir(ganchos().AbrirNudosIntermedios, kSinPar, 0, kPrincipal, 144);
}

void Kalo::NUDOSGENPOR_Click() {
    Reiniciar();
    if (!ganchos().CargarGeneradorPorticos) return;
    MostrarMensaje(147);
    E().ClicsPendientes = 0;
    if (!PreguntarGuardar(kGuardarAntesDeCrear)) return;
    PonerCruz(kPrincipal);
    ganchos().CargarGeneradorPorticos();
}

void Kalo::NudosActivaBarra_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    E().FijarComando(3, 2);
    PonerCruz(kPlanta | kPrincipal);
    MostrarMensaje(32);
}

void Kalo::NudosDesactivaBarra_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    E().FijarComando(3, 3);
    PonerCruz(kPlanta | kPrincipal);
    MostrarMensaje(33);
}

void Kalo::NudosInclinaBarra_Click() {
    ReiniciarVistaPrimero();
    if (!ExigirTrabajo()) return;
    Abrir(ganchos().AbrirInclina, 3, 4, kPrincipal, 34);
}

void Kalo::NudosInsertaViga_Click() {
    Reiniciar();
    if (!ExigirTrabajo() || !ExigirRegular()) return;
    E().FijarComando(3, 5);
    E().ClicsPendientes = 0;
    PonerCruz(kPrincipal);
    MostrarMensaje(25);
}

void Kalo::NUDOSVERDIN_Click() {
    Reiniciar();
    if (!ExigirCondicion(HayTrabajo() && M().TipoEstructura == 1)) return;
    if (!ganchos().CargarVoladizo) return;
    E().FijarComando(3, 16);
    comandos().ModoDintel = 1;
    Label1.PonerTitulo("Marque Viga");
    ganchos().CargarVoladizo();
}

void Kalo::nudosvoladi_Click() {
    Reiniciar();
    if (!ExigirCondicion(HayTrabajo() && M().TipoEstructura == 1)) return;
    if (!ganchos().CargarVoladizo) return;
    E().FijarComando(3, 16);
    comandos().ModoDintel = 0;
    ganchos().CargarVoladizo();
}

void Kalo::nudosinpl_Click() {
    Reiniciar();
    if (!ExigirTrabajo() || !ExigirRegular()) return;
    if (!ganchos().InsertarPlanta) return;
    E().FijarComando(3, 19);
    E().ClicsPendientes = 0;
    ganchos().InsertarPlanta();
    MostrarMensaje(25);
}

void Kalo::NudosTrazel_Click() {
    ReiniciarVistaPrimero();
    if (!ExigirTrabajo() || !ExigirRegular()) return;
    Abrir(ganchos().AbrirTrazel, 3, 6, kPlanta, 39);
}

void Kalo::nudosagrupapl_Click() {
    ReiniciarVistaPrimero();
    if (!ExigirTrabajo() || !ExigirRegular()) return;
    Abrir(ganchos().AbrirAgruparPlantas, 3, 0, 0, 0);
}

void Kalo::CCONT_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    Abrir(ganchos().AbrirCondicionesContorno, 6, 1, 0, 71);
}

void Kalo::RETIMASPILAR_Click() {
    Reiniciar();
    if (!ExigirTrabajo() || !ExigirReticular()) return;
    Abrir(ganchos().CargarPilar, 3, 11, kPrincipal, 125);
}

void Kalo::RETIMENOSPILAR_Click() {
    Reiniciar();
    if (!ExigirTrabajo() || !ExigirReticular()) return;
    Abrir(ganchos().CargarPilar, 3, 12, kPrincipal, 126);
}

void Kalo::RETIPILARLEER_Click() {
    platform::OpcionesDialogoFichero op;
    op.titulo = "Leer Pilares de...";
    op.filtro = "Estructuras (OO*.)|" + platform::Izquierda("OO*.", 3);
    std::string dir = M().DirDatos;
    if (!dir.empty()) dir.pop_back();
    op.directorioInicial = dir;
    std::optional<std::string> elegido;
    try {
        elegido = platform::DialogoAbrirFichero(op);
    } catch (const platform::ErrorBasic& err) {
        platform::InformarError(platform::InformeError("{texto}", platform::estilo::kExclamacion, "Error {cifras}"),
                                err);
        return;
    }
    if (!elegido) return;
    comandos().FicheroElegido = *elegido;
    Reiniciar();
    if (!ExigirTrabajo() || !ExigirReticular()) return;
    Abrir(ganchos().CargarPilar, 3, 17, 0, 0);
}

void Kalo::RETIMASHUECO_Click() {
    Reiniciar();
    if (!ExigirTrabajo() || !ExigirReticular()) return;
    if (!ganchos().CargarPilar) return;
    E().ClicsPendientes = 0;
    Abrir(ganchos().CargarPilar, 3, 13, kPrincipal, 127);
}

void Kalo::RETIMENOSHUECO_Click() {
    Reiniciar();
    if (!ExigirTrabajo() || !ExigirReticular()) return;
    Abrir(ganchos().CargarPilar, 3, 14, kPrincipal, 129);
}

void Kalo::RETIMUEVEGRUPO_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    Abrir(ganchos().CargarMueveGrupo, 3, 15, 0, 130);
}

void Kalo::RETIMACI_Click() {
    Reiniciar();
    if (!ExigirTrabajo() || !ExigirReticular()) return;
    Abrir(ganchos().CargarPilar, 3, 16, 0, 139);
}

// --- &Barras --------------------------------------------------------------------

void Kalo::BarrasEditor_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    if (!ganchos().AbrirEditorBarras) return;
    E().FijarComando(4, 1);
    PonerCruz(kPrincipal);
    ganchos().AbrirEditorBarras();
    MostrarMensaje(41);
}

void Kalo::BarrasPredim_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    MostrarMensaje(43);
    M().EstructuraModificada = -1;
    if (M().TipoEstructura == 1 && M().NumPlantas > 0) Llamar(ganchos().AbrirPredimensionado);
    else if (M().TipoEstructura == 5) Llamar(ganchos().AbrirPredimensionado5);
}

void Kalo::BarrasCopiaBarra_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    E().FijarComando(4, 4);
    MostrarMensaje(44);
    M().EstructuraModificada = -1;
    E().ElementoModelo = 0;
    PonerCruz(kPrincipal | kAxo);
}

void Kalo::Barrascopiagrupo_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    E().FijarComando(4, 7);
    MostrarMensaje(132);
    M().EstructuraModificada = -1;
    E().ElementoModelo = 0;
    PonerCruz(kPlanta | kAxo);
}

void Kalo::barrasalinea_Click() {
    M().EstructuraModificada = -1;
    model::CalcularAngulosPilares();
    Label1.PonerTitulo("Alinear terminado...");
}

void Kalo::barrasdesalin_Click() {
    model::Modelo& m = M();
    for (int b = 1; b <= m.NumBarras; ++b) m.AnguloBarra(b) = 0;
    m.EstructuraModificada = -1;
    Label1.PonerTitulo("DesAlinear terminado...");
}

void Kalo::BARRASVIGAPILAR_Click() {
    Reiniciar();
    if (!ExigirTrabajo() || !ExigirRegular()) return;
    Abrir(ganchos().CargarEditorVigaPilar, 4, 11, kPrincipal, 72);
}

void Kalo::BARRASFORJA_Click() {
    if (!ExigirTrabajo() || !ExigirRegular()) return;
    Reiniciar();
    Abrir(ganchos().AbrirForjadoUnidireccional, kSinPar, 0, kPrincipal, 55);
}

void Kalo::barrasfichas_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    Abrir(ganchos().AbrirFichasForjados, 6, 1, 0, 71);
}

void Kalo::barrasinfo_Click() {
    AbrirDocumentoAyuda("QF.HLP");
    if (E().EstadoBienvenida == 2) presen().Mostrar();
}

void Kalo::barrasfabr_Click() {
    Reiniciar();
    Abrir(ganchos().AbrirFabricantes, kSinPar, 0, kPrincipal, 0);
}

// --- &Cargas --------------------------------------------------------------------

void Kalo::CargasHipotesis_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    Abrir(ganchos().AbrirHipotesis, 0, 1, 0, 0);
}

void Kalo::CargasEditor_Click() {
    try {
        ReiniciarCargas();
        const int familia = comandos().FamiliaCargaActual;
        if (FamiliaValida(familia) && !ganchos().AbrirEditorCargas) return;
        E().FijarComando(7, 3);
        PonerCruz(kPrincipal);
        if (!FamiliaValida(familia)) {
            AvisarSinTipoCarga();
            return;
        }
        MostrarMensaje(MensajeEditorCargas(familia));
        ganchos().AbrirEditorCargas(familia, false);
    } catch (const platform::ErrorBasic& err) {
        platform::InformarError(platform::InformeError("Error:{numero} {lugar}"), err);
    }
}

void Kalo::CargasCopiar_Click() {
    if (!HipotesisElegida()) return;
    ReiniciarCargas();
    const int familia = comandos().FamiliaCargaActual;
    if (FamiliaValida(familia) && !ganchos().AbrirEditorCargas) return;
    E().FijarComando(7, 6);
    if (!FamiliaValida(familia)) {
        AvisarSinTipoCarga();
        return;
    }
    MostrarMensaje(MensajeEditorCargas(familia) + 1);
    M().EstructuraModificada = -1;
    PonerCruz(kPrincipal);
    ganchos().AbrirEditorCargas(familia, true);
}

void Kalo::Cargascopiagrupo_Click() {
    if (!HipotesisElegida()) return;
    ReiniciarCargas();
    const int familia = comandos().FamiliaCargaActual;
    if (FamiliaValida(familia) && !ganchos().AbrirEditorCargas) return;
    E().FijarComando(7, 7);
    MostrarMensaje(135);
    if (!FamiliaValida(familia)) {
        AvisarSinTipoCarga();
        return;
    }
    M().EstructuraModificada = -1;
    PonerCruz(kPlanta);
    ganchos().AbrirEditorCargas(familia, true);
}

void Kalo::Combi_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    if (M().NumHipotesis <= 0) {
        platform::Pitido();
        platform::Pitido();
        return;
    }
    Abrir(ganchos().AbrirCombinaciones, 8, 1, 0, 73);
}

void Kalo::CARGASCALDIN_Click() {
    if (!ExigirCondicion(HayTrabajo() && M().NumHipotesis > 0 && M().TipoEstructura != 5)) return;
    Reiniciar();
    Abrir(ganchos().AbrirCalculoDinamico, kSinPar, 0, 0, 148);
}

// --- Cá&lculo --------------------------------------------------------------------

void Kalo::Calculo_Click() {
    if (!ExigirTrabajo()) return;
    Reiniciar();
    MostrarMensaje(74);
    model::NormalizarTopologia();
    model::GrabarEstructura();
    if (M().EstructuraModificada != 0) return;   // the save failed: nothing to analyse
    const bool seguir = model::ValidarGeometria();
    if (!seguir) E().AbortarProceso = 1;
    if (E().AbortarProceso == 1) return;
    if (M().NumCombinaciones == 0) {
        MostrarMensaje(60);
        platform::Pitido();
        return;
    }
    E().FijarComando(9, 1);
    E().UltimoError = 0;
    PonerPuntero(puntero::kReloj);
    comandos().ModoCalculo = 0;
    Llamar(ganchos().EjecutarCalculo);
    PonerPuntero(puntero::kDefecto);
    model::GrabarEstructura();
}

// --- &Salidas --------------------------------------------------------------------

void Kalo::result_Click() {
    Reiniciar();
    if (!ExigirTrabajo()) return;
    if (M().EstructuraModificada != 0) M().EstadoPasos(1, 9) = 0;
    Llamar(ganchos().AbrirSalidasNumericas);
}

void Kalo::Salleyes_Click() {
    if (!ExigirTrabajo() || !ExigirResultados()) return;
    ReiniciarVistaPrimero();
    if (!ganchos().AbrirLeyesEsfuerzos) return;
    E().FijarComando(10, 1);
    PonerCruz(kPlanta);
    ganchos().AbrirLeyesEsfuerzos();
    MostrarMensaje(77);
}

void Kalo::saldeforma_Click() {
    if (!ExigirTrabajo() || !ExigirResultados()) return;
    ReiniciarVistaPrimero();
    Abrir(ganchos().AbrirDeformadas, 10, 1, kPlanta, 76);
}

void Kalo::SALarmado_Click() {
    if (!ExigirTrabajo()) return;
    Reiniciar();
    if (!ExigirResultados()) return;
    if (!ganchos().AbrirArmado) return;
    const bool ejecutar = ganchos().AbrirArmado();
    ToolAdi[9].PonerValorSinEvento(false);
    if (!ejecutar) return;
    PonerPuntero(puntero::kReloj);
    E().UltimoError = 0;
    E().EstadoPrograma(1) = 10;
    RedibujarTodo();
    E().OpcionesListado(0, 0) = 2;
    Llamar(ganchos().EjecutarArmado);
    comandos().ModoPlanosArmado = 0;
    PonerPuntero(puntero::kDefecto);
}

void Kalo::metalbetas_Click() {
    if (!ExigirTrabajo()) return;
    Reiniciar();
    if (!ExigirCondicion(HayTrabajo() && M().TipoEstructura != 5)) return;
    Abrir(ganchos().CargarRetoqueBetas, 10, 21, kPrincipal, 137);
}

void Kalo::metalejecu_Click() {
    if (!ExigirTrabajo()) return;
    Reiniciar();
    if (!ExigirResultados()) return;
    if (!ganchos().CargarComprobacionMetalica) return;
    E().FijarComando(10, 1);
    MostrarMensaje(142);
    PonerPuntero(puntero::kReloj);
    E().UltimoError = 0;
    platform::CerrarTodosLosFicheros();
    ganchos().CargarComprobacionMetalica();
}

void Kalo::metalplacas_Click() {
    if (!ExigirTrabajo() || !ExigirResultados()) return;
    Reiniciar();
    if (!ExigirCondicion(M().TipoEstructura != 5)) return;
    Abrir(ganchos().CargarPlacasAnclaje, 10, 22, 0, 143);
}

void Kalo::EjecutarEditorPlanos() {
    if (!ganchos().EjecutarEditorDxf) return;
    E().EstadoPrograma(1) = -2;
    ganchos().EjecutarEditorDxf();
    if (HayTrabajo() && PreguntarGuardar(kGuardarAntesDeAbrir)) model::LeerEstructura();
}

void Kalo::salplandxf_Click() {
    Reiniciar();
    EjecutarEditorPlanos();
}

// --- &Utilidades -----------------------------------------------------------------

void Kalo::EDITORDXF_Click() {
    Reiniciar();
    EjecutarEditorPlanos();
}

void Kalo::Calibre_Click() { Llamar(ganchos().AbrirCalibres); }
void Kalo::tablasarma_Click() { Llamar(ganchos().AbrirTablasArmado); }
void Kalo::utilvigatccorte_Click() { AlternarCorteFerralla(); }
void Kalo::utilvigatcviga_Click() { AlternarArmaduraPrefabricada(); }

void Kalo::GENERAKALORET_Click() {
    Reiniciar();
    Abrir(ganchos().CargarGeneradorReticular, 10, 31, 0, 0);
}

void Kalo::parasismo_Click() { Llamar(ganchos().AbrirParametrosSismo); }
void Kalo::utilicolor_Click() { Llamar(ganchos().AbrirColoresPantalla); }

// --- Ayuda ------------------------------------------------------------------------

void Kalo::AYUDAAYUDA_Click() { AbrirDocumentoAyuda("GRALO.HLP"); }
void Kalo::AYUDAACERCA_Click() { MostrarAcercaDe(); }

}  // namespace shell
