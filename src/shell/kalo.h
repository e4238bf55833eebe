// The main window: the menu bar, the toolbar strip Picture1, the status line
// Label1 in Panel3D1 and the status bar BarraEstado with its panels SBar.
// Every menu item and toolbar button runs the command the registry gives
// its name (registro_comandos.h); the window's own commands are its
// handlers (comandos.cpp for the menus, barra_herramientas.cpp for the
// toolbar), which InstalarVentanaPrincipal registers. The common file,
// printer and font dialogs are the platform's calls (dialogos_comunes.h), so
// the window carries no dialog control of its own.
#pragma once

#include <string>

#include "platform/forma.h"

namespace shell {

// Toolbar identifiers of the highlight and the hover hints (17 in
// BotonPulsadoAnterior/Nuevo means "none" after start-up).
namespace boton_barra {
// The values 11 to 26 run without gaps in the order the named buttons are declared in Picture1,
// from GroupPush3D1 at 11 to BotonTodasPlantas at 26. The third button, BotonZoom, is thus 13,
// kZoom. Numbers 1 to 10 are left out here because they match the indices of ToolAdi. Moving a
// button or a value means keeping both sequences in step.
inline constexpr int kLeer = 11, kGrabar = 12, kZoom = 13, kZoomPrevio = 14, kPan = 15;
// 17 has two readings: it is kEscala when passed as a button identifier, and the start-up "none"
// in the two variables named above. Code that compares against 17 must know which of the two it is
// holding.
inline constexpr int kRedibuja = 16, kEscala = 17, kTodo = 18, kUtilidades = 19, kVista = 20;
inline constexpr int kAxonometrica = 21, kSolida = 22, kCalculo = 23, kSubePlanta = 24;
inline constexpr int kBajaPlanta = 25, kTodasPlantas = 26;
}  // namespace boton_barra

// The controls are members built by their default initialisers, in declaration order, each
// receiving its container by reference. A parent must therefore stand above its children: moving
// Ficheroexp below ficherexpli would hand the child a menu not yet constructed. Destruction runs
// in reverse, so children go before their containers. Top-level controls receive *this, which
// works because the FormaMDI base is complete before any member is built.
class Kalo : public platform::FormaMDI {
public:
    // All the menus, buttons and labels below already exist when the constructor body starts, so
    // code there can use any of them whatever their order in the class.
    Kalo();

    using Menu = platform::Menu;
    using Boton = platform::BotonRetenido;

    // --- Menu bar ----------------------------------------------------------
    Menu FICHERO{*this, "FICHERO", "&Fichero"};
    // The arguments are the parent, the name and the visible caption. The name is the key the
    // registry uses, so changing that string cuts the entry off from its command, while the
    // caption can change freely. No entry under FICHERO has a handler in this class; their
    // commands come from the registry alone.
    Menu Nuevo{FICHERO, "Nuevo", "&Nuevo"};
    Menu FICHLeer{FICHERO, "FICHLeer", "&Leer"};
    Menu FICHEGrabar{FICHERO, "FICHEGrabar", "&Grabar"};
    Menu GrabarComo{FICHERO, "GrabarComo", "Grabar &como..."};
    // A caption of "-" makes the entry a dividing line rather than a command. It still carries a
    // name of its own, like the other entries.
    Menu FicheroSep1{FICHERO, "FicheroSep1", "-"};
    Menu Ficheroexp{FICHERO, "Ficheroexp", "Exportar"};
    // The parent argument alone sets the nesting: this entry hangs from Ficheroexp, not from
    // FICHERO. The string repeats the member's exact spelling, irregular capitals included; keep
    // the two alike when renaming.
    Menu ficherexpli{Ficheroexp, "ficherexpli", "Modelo Lineal"};
    Menu ficheexp3d{Ficheroexp, "ficheexp3d", "Modelo 3D"};
    Menu FICHEROIMPOR{FICHERO, "FICHEROIMPOR", "Importar"};
    // A control array: its elements share one name and are told apart by index, starting at 0
    // here, whereas ToolAdi starts at 1. It takes no caption, so the texts of the entries have to
    // be set after construction.
    platform::Matriz<Menu> FICHELISTA{FICHERO, "FICHELISTA", 0, 4};
    Menu FicheroSep2{FICHERO, "FicheroSep2", "-"};
    Menu Salir{FICHERO, "Salir", "&Salir"};

    // The ampersand marks the access letter. The bar uses F, T, N, B, C, L, S, U and V once each,
    // with T here and L in Cálculo because C belongs to Cargas. A new bar menu needs a letter
    // outside that set.
    Menu Mcatal{*this, "Mcatal", "Ca&tal"};
    Menu mater{Mcatal, "mater", "Mater"};
    // Accented captions are narrow strings, so the bytes that reach the menu depend on the
    // encoding this source is saved and compiled in. Saving it in another one can garble these
    // texts without any compile error.
    Menu NuevoCatalogoMat{mater, "NuevoCatalogoMat", "&Nuevo catálogo"};
    Menu LeerCatalogoMat{mater, "LeerCatalogoMat", "&LeerCatálogo"};
    Menu GestionMat{mater, "GestionMat", "Gestión"};
    Menu ListPantallaMat{mater, "ListPantallaMat", "Listado &pantalla"};
    // Mirrors the four entries of mater for the other catalogue. In both submenus only the Gestion
    // entry has a handler in this class.
    Menu Secc{Mcatal, "Secc", "Secc"};
    Menu NuevoArchivoSec{Secc, "NuevoArchivoSec", "&Nuevo archivo"};
    Menu LeerArchivoSec{Secc, "LeerArchivoSec", "&LeerArchivo"};
    Menu GestionSec{Secc, "GestionSec", "&Gestión"};
    Menu ListPantallaSec{Secc, "ListPantallaSec", "Listado &pantalla"};

    // NUDOS has both children and a handler of its own, NUDOS_Click, as do Mcatal and barras.
    // Those three handlers belong to the menu that holds the commands, not to a final choice, so
    // they should not be treated as commands the user picks.
    Menu NUDOS{*this, "NUDOS", "&Nudos"};
    Menu Nudosmasnudo{NUDOS, "Nudosmasnudo", "+Nudo"};
    Menu NudosBarraAdicional{NUDOS, "NudosBarraAdicional", "Barra adicional"};
    Menu NudosSep1{NUDOS, "NudosSep1", "-"};
    Menu NUDOSGENERBADIC{NUDOS, "NUDOSGENERBADIC", "Gener Barr Adic"};
    Menu NUDOSINTERM{NUDOS, "NUDOSINTERM", "Gener Nudos Interm"};
    Menu NUDOSGENPOR{NUDOS, "NUDOSGENPOR", "Generador Porticos"};
    Menu NudosSep2{NUDOS, "NudosSep2", "-"};
    Menu NudosActivaBarra{NUDOS, "NudosActivaBarra", "+Barra"};
    Menu NudosDesactivaBarra{NUDOS, "NudosDesactivaBarra", "-Barra"};
    Menu NudosInclinaBarra{NUDOS, "NudosInclinaBarra", "Inclina"};
    // The listing entries, this one with BarrasListar, CargasListado and the two ListPantalla
    // ones, have no handler in the window and rely on the registry to find their command by name.
    Menu NUDOSLISTA{NUDOS, "NUDOSLISTA", "Listado"};
    Menu NudosSep3{NUDOS, "NudosSep3", "-"};
    Menu NudosInsertaViga{NUDOS, "NudosInsertaViga", "Insertar Viga-Dintel"};
    Menu NUDOSVERDIN{NUDOS, "NUDOSVERDIN", "Mostrar Dintel"};
    Menu nudosvoladi{NUDOS, "nudosvoladi", "Añade Voladizo"};
    Menu nudosinpl{NUDOS, "nudosinpl", "Inserta Planta"};
    Menu NudosSep4{NUDOS, "NudosSep4", "-"};
    Menu NudosTrazel{NUDOS, "NudosTrazel", "Trazel"};
    Menu nudosagrupapl{NUDOS, "nudosagrupapl", "Agrupar Plantas"};
    Menu CCONT{NUDOS, "CCONT", "Cond.Contorno"};
    Menu NudosSep5{NUDOS, "NudosSep5", "-"};
    // A submenu that only groups: it has no handler itself, while all seven of its children have
    // one.
    Menu NUDOSRETI{NUDOS, "NUDOSRETI", "Reticular"};
    Menu RETIMASPILAR{NUDOSRETI, "RETIMASPILAR", "+ Pilar"};
    Menu RETIMENOSPILAR{NUDOSRETI, "RETIMENOSPILAR", "- Pilar"};
    Menu RETIPILARLEER{NUDOSRETI, "RETIPILARLEER", "Leer Pilares"};
    Menu RETIMASHUECO{NUDOSRETI, "RETIMASHUECO", "+ Hueco"};
    Menu RETIMENOSHUECO{NUDOSRETI, "RETIMENOSHUECO", "- Hueco"};
    Menu RETIMUEVEGRUPO{NUDOSRETI, "RETIMUEVEGRUPO", "Mueve Grupo"};
    Menu RETIMACI{NUDOSRETI, "RETIMACI", "Maciz. Estandar"};

    Menu barras{*this, "barras", "&Barras"};
    Menu BarrasEditor{barras, "BarrasEditor", "Editor"};
    Menu BarrasListar{barras, "BarrasListar", "Listar"};
    Menu BarrasPredim{barras, "BarrasPredim", "Predim"};
    Menu BarrasSep1{barras, "BarrasSep1", "-"};
    Menu BarrasCopiaBarra{barras, "BarrasCopiaBarra", "Copia barra"};
    Menu Barrascopiagrupo{barras, "Barrascopiagrupo", "Copia Grupo"};
    Menu BarrasImprime{barras, "BarrasImprime", "Imprime Imagen"};
    Menu barrasguaima{barras, "barrasguaima", "Graba Imagen"};
    Menu BarrasSep2{barras, "BarrasSep2", "-"};
    Menu barrasalinea{barras, "barrasalinea", "Alinear Auto"};
    Menu barrasdesalin{barras, "barrasdesalin", "Desalinear"};
    Menu BARRASVIGAPILAR{barras, "BARRASVIGAPILAR", "Edit Viga-Pilar"};
    Menu BarrasSep3{barras, "BarrasSep3", "-"};
    Menu BARRASFORJA{barras, "BARRASFORJA", "Forj.Unidir"};
    Menu barrasfichas{barras, "barrasfichas", "Fichas Tecnicas Forj. Ceramicos"};
    Menu barrasinfo{barras, "barrasinfo", "Informacion Forj. Ceramicos"};
    Menu barrasfabr{barras, "barrasfabr", "Fabricantes"};

    Menu CARGAS{*this, "CARGAS", "&Cargas"};
    Menu CargasHipotesis{CARGAS, "CargasHipotesis", "&Hipótesis"};
    Menu CargasEditor{CARGAS, "CargasEditor", "&Editor"};
    Menu CargasSep1{CARGAS, "CargasSep1", "-"};
    Menu CargasListado{CARGAS, "CargasListado", "&Listado"};
    Menu CargasCopiar{CARGAS, "CargasCopiar", "&Copia cargas"};
    Menu Cargascopiagrupo{CARGAS, "Cargascopiagrupo", "Copia &Grupo"};
    Menu cargasdibu{CARGAS, "cargasdibu", "&Dibuja Cargas"};
    Menu CargasSep2{CARGAS, "CargasSep2", "-"};
    Menu Combi{CARGAS, "Combi", "Combinaciones"};
    Menu CARGASANU{CARGAS, "CARGASANU", "Anular"};
    Menu CargasSep3{CARGAS, "CargasSep3", "-"};
    Menu CARGASCALDIN{CARGAS, "CARGASCALDIN", "Calculo Dinamico"};

    // The only bar entry without children, so choosing it is the command itself and goes to
    // Calculo_Click instead of opening a list.
    Menu Calculo{*this, "Calculo", "Cá&lculo"};

    Menu Salidas{*this, "Salidas", "&Salidas"};
    Menu result{Salidas, "result", "Sal Numericas"};
    Menu SalidasSep1{Salidas, "SalidasSep1", "-"};
    Menu SalGraficas{Salidas, "SalGraficas", "Sal gráficas"};
    Menu Salleyes{SalGraficas, "Salleyes", "Leyes Esfuerzos"};
    Menu saldeforma{SalGraficas, "saldeforma", "Deformadas"};
    Menu SalidasSep2{Salidas, "SalidasSep2", "-"};
    Menu SALarmado{Salidas, "SALarmado", "Armado"};
    Menu SalidasSep3{Salidas, "SalidasSep3", "-"};
    Menu metal{Salidas, "metal", "Metal"};
    Menu metalbetas{metal, "metalbetas", "Retoque Betas"};
    Menu metalejecu{metal, "metalejecu", "Ejecuta"};
    Menu metalplacas{metal, "metalplacas", "Placas Anclaje"};
    Menu SalidasSep4{Salidas, "SalidasSep4", "-"};
    Menu saltolvex{Salidas, "saltolvex", "Tolvex"};
    Menu SalidasSep5{Salidas, "SalidasSep5", "-"};
    Menu salmediforja{Salidas, "salmediforja", "Ficha de Medicion/Pedido"};
    // One of two ways into EjecutarEditorPlanos; the other is EDITORDXF, under Utilidades and
    // Otros. A change to that shared function shows in both.
    Menu salplandxf{Salidas, "salplandxf", "Salida Planos DXF"};

    Menu Utilidades{*this, "Utilidades", "&Utilidades"};
    Menu impresora{Utilidades, "impresora", "Seleccion Impresora"};
    Menu PrepararImpresora{Utilidades, "PrepararImpresora", "Preparar Impresora"};
    Menu DriveDatos{Utilidades, "DriveDatos", "Drive datos"};
    Menu Catalogo{Utilidades, "Catalogo", "Catálogo"};
    Menu Unidades{Utilidades, "Unidades", "Unidades"};
    Menu FondoDXF{Utilidades, "FondoDXF", "Fondo DXF"};
    Menu utilseg{Utilidades, "utilseg", "Seguridad"};
    Menu utilsegucop{utilseg, "utilsegucop", "Copia Seguridad"};
    Menu utilsegundo{utilseg, "utilsegundo", "Activar Anulacion (Undo)"};
    Menu utilundo{utilseg, "utilundo", "Anular Ultimo Paso"};
    Menu otros{Utilidades, "otros", "Otros"};
    Menu VERTRA{otros, "VERTRA", "Ver trabajos"};
    // The nesting is deepest here and in utilvigatc: Utilidades, Otros, Copiar y borrar, Borrar un
    // Trabajo. Each level must be declared before the next.
    Menu COPBOR{otros, "COPBOR", "Copiar y borrar"};
    Menu COPBORBOR{COPBOR, "COPBORBOR", "Borrar un Trabajo"};
    Menu COPBORCOPA{COPBOR, "COPBORCOPA", "Copiar Trabajo a Disquette"};
    Menu COPBOROTRO{COPBOR, "COPBOROTRO", "Copiar Trabajo otro Nombre"};
    Menu COPBORLEE{COPBOR, "COPBORLEE", "Leer Trabajo de Disquette"};
    Menu OtrosSep1{otros, "OtrosSep1", "-"};
    Menu ALTUTEXDXF{otros, "ALTUTEXDXF", "Altura Textos DXF"};
    Menu EDITORDXF{otros, "EDITORDXF", "Editor Planos DXF"};
    Menu OtrosSep2{otros, "OtrosSep2", "-"};
    Menu Calibre{otros, "Calibre", "Calibres"};
    Menu tablasarma{otros, "tablasarma", "Tablas de Armado"};
    Menu utilvigatc{otros, "utilvigatc", "Fabricacion Vigas"};
    Menu utilvigatccorte{utilvigatc, "utilvigatccorte", "Generar Fichero Corte Ferralla"};
    Menu utilvigatcviga{utilvigatc, "utilvigatcviga", "Armadura Prefabricada"};
    Menu ORIGENRETIC{otros, "ORIGENRETIC", "Origen Forj Retic"};
    Menu MAZPARRETI{otros, "MAZPARRETI", "Maciz.Parciales Retic"};
    Menu GENERAKALORET{otros, "GENERAKALORET", "Gener.Kalo.Retic"};
    Menu OtrosSep3{otros, "OtrosSep3", "-"};
    Menu parasismo{otros, "parasismo", "Parametros Sismo"};
    Menu UTILTOLVEX{otros, "UTILTOLVEX", "Directorio Tolvex"};
    Menu utilicolor{otros, "utilicolor", "Colores de Pantalla"};

    Menu Ventana{*this, "Ventana", "&Ventana"};
    Menu Cascada{Ventana, "Cascada", "&Cascada"};
    // Name and caption differ: the command is looked up as OrganizarIconos, although the user
    // reads "Mosaico vertical". Search by the name, not by the text on screen.
    Menu OrganizarIconos{Ventana, "OrganizarIconos", "&Mosaico vertical"};
    Menu Mosaico{Ventana, "Mosaico", "&Mosaico horizontal"};
    Menu VentanaSep1{Ventana, "VentanaSep1", "-"};
    Menu ListaVentanas{Ventana, "ListaVentanas", "Ventanas"};

    Menu AYUDA{*this, "AYUDA", "Ayuda"};
    Menu AYUDAAYUDA{AYUDA, "AYUDAAYUDA", "Ayuda"};
    Menu AYUDAACERCA{AYUDA, "AYUDAACERCA", "Acerca de..."};

    // --- Toolbar -------------------------------------------------------------
    platform::CajaImagen Picture1{*this, "Picture1"};
    // This button, GroupPush3D2 and Command3D1 have no click handler in this class. They run what
    // the registry holds under their names, and still take part in the highlight as identifiers
    // 11, 12 and 23.
    Boton GroupPush3D1{Picture1, "GroupPush3D1"};
    Boton GroupPush3D2{Picture1, "GroupPush3D2"};
    Boton BotonZoom{Picture1, "BotonZoom"};
    Boton BotonZoomPR{Picture1, "BotonZoomPR"};
    Boton BotonPan{Picture1, "BotonPan"};
    Boton BotonRedibuja{Picture1, "BotonRedibuja"};
    Boton BotonEscala{Picture1, "BotonEscala"};
    Boton BotonTodo{Picture1, "BotonTodo"};
    // Push buttons: they report the click and stand up again at once.
    Boton BotonUtilidades{Picture1, "BotonUtilidades"};
    Boton BotonVista{Picture1, "BotonVista"};
    Boton BotonAxonometrica{Picture1, "BotonAxonometrica"};
    Boton Solida{Picture1, "Solida"};
    Boton Command3D1{Picture1, "Command3D1"};
    Boton BotonSubePlanta{Picture1, "BotonSubePlanta"};
    Boton BotonBajaPlanta{Picture1, "BotonBajaPlanta"};
    // Declared after the push buttons but not one of them: its handler receives the up or down
    // state, as those of BotonZoom and BotonPan do.
    Boton BotonTodasPlantas{Picture1, "BotonTodasPlantas"};
    // The index starts at 1 so that it doubles as the button identifier: element 3 is identifier
    // 3, and the named buttons follow on from 11. Starting it at 0 would shift these buttons
    // against their identifiers, and 0 already stands for no button.
    platform::Matriz<Boton> ToolAdi{Picture1, "ToolAdi", 1, 10};

    // --- Status line and status bar -----------------------------------------
    platform::Panel BarraEstado{*this, "BarraEstado"};
    platform::Etiqueta EtiquetaX{BarraEstado, "EtiquetaX"};
    platform::Etiqueta EtiquetaZ{BarraEstado, "EtiquetaZ"};
    platform::Etiqueta EtiquetaEscala{BarraEstado, "EtiquetaEscala"};
    platform::Etiqueta EtiquetaNN{BarraEstado, "EtiquetaNN"};
    platform::Etiqueta EtiquetaNB{BarraEstado, "EtiquetaNB"};
    platform::Etiqueta EtiquetaNH{BarraEstado, "EtiquetaNH"};
    platform::Etiqueta EtiquetaPL{BarraEstado, "EtiquetaPL"};
    platform::Matriz<platform::Panel> SBar{BarraEstado, "SBar", 0, 7};
    // A child of the window, not of BarraEstado, so the status line in Label1 and the panels in
    // SBar belong to separate containers, and moving or hiding one leaves the other alone.
    platform::Panel Panel3D1{*this, "Panel3D1"};
    platform::Etiqueta Label1{Panel3D1, "Label1"};

    // The toolbar button of an identifier (1..26; above 26 as 11; 0 or less
    // none).
    Boton* BotonDeIdentificador(int identificador);

    // --- Handlers --------------------------------------------------------------
    // Menu commands (comandos.cpp).
    void Mcatal_Click();
    // Handlers are named after their entry plus _Click, but the name alone connects nothing: a
    // handler is reached only once it has been registered. A new command needs the menu member,
    // the handler and its registration.
    void NUDOS_Click();
    void barras_Click();
    void GestionMat_Click();
    void GestionSec_Click();
    void Nudosmasnudo_Click();
    void NudosBarraAdicional_Click();
    void NUDOSGENERBADIC_Click();
    void NUDOSINTERM_Click();
    void NUDOSGENPOR_Click();
    void NudosActivaBarra_Click();
    void NudosDesactivaBarra_Click();
    void NudosInclinaBarra_Click();
    void NudosInsertaViga_Click();
    void NUDOSVERDIN_Click();
    void nudosvoladi_Click();
    void nudosinpl_Click();
    void NudosTrazel_Click();
    void nudosagrupapl_Click();
    void CCONT_Click();
    void RETIMASPILAR_Click();
    void RETIMENOSPILAR_Click();
    void RETIPILARLEER_Click();
    void RETIMASHUECO_Click();
    void RETIMENOSHUECO_Click();
    void RETIMUEVEGRUPO_Click();
    void RETIMACI_Click();
    void BarrasEditor_Click();
    void BarrasPredim_Click();
    void BarrasCopiaBarra_Click();
    void Barrascopiagrupo_Click();
    void barrasalinea_Click();
    void barrasdesalin_Click();
    void BARRASVIGAPILAR_Click();
    void BARRASFORJA_Click();
    void barrasfichas_Click();
    void barrasinfo_Click();
    void barrasfabr_Click();
    void CargasHipotesis_Click();
    void CargasEditor_Click();
    void CargasCopiar_Click();
    void Cargascopiagrupo_Click();
    void Combi_Click();
    void CARGASCALDIN_Click();
    void Calculo_Click();
    void result_Click();
    void Salleyes_Click();
    void saldeforma_Click();
    void SALarmado_Click();
    void metalbetas_Click();
    void metalejecu_Click();
    void metalplacas_Click();
    void salplandxf_Click();
    void EDITORDXF_Click();
    void Calibre_Click();
    void tablasarma_Click();
    void utilvigatccorte_Click();
    void utilvigatcviga_Click();
    void GENERAKALORET_Click();
    void parasismo_Click();
    void utilicolor_Click();
    void AYUDAAYUDA_Click();
    void AYUDAACERCA_Click();

    // Toolbar (barra_herramientas.cpp).
    void BotonZoom_Click(bool abajo);
    // abajo carries the button's state, because these buttons stay down once pressed; a handler
    // has to deal with the release as well as the press.
    void BotonZoomPR_Click(bool abajo);
    void BotonPan_Click(bool abajo);
    void BotonEscala_Click(bool abajo);
    void BotonRedibuja_Click(bool abajo);
    void BotonTodo_Click(bool abajo);
    // No state parameter here: the button stands up again at once, so each call is simply one
    // click.
    void BotonUtilidades_Click();
    void BotonVista_Click();
    void BotonAxonometrica_Click();
    void Solida_Click();
    void BotonSubePlanta_Click();
    void BotonBajaPlanta_Click();
    void BotonTodasPlantas_Click(bool abajo);
    // One handler serves the whole array; indice says which element was clicked, counted from 1.
    void ToolAdi_Click(int indice, bool abajo);
    // Receives movement over the strip itself, with a position, while SobreBoton receives the
    // identifier of a button.
    void Picture1_MouseMove(int boton, int mayus, float x, float y);

private:
    void Disenar();            // geometry, fonts, colours, shortcuts, hidden entries
    void EnlazarMenus();       // comandos.cpp
    void EnlazarBarra();       // barra_herramientas.cpp
    void MDIForm_Load();
    // cancelar is passed by reference so that the handler can return a refusal to close to its
    // caller; modo is input only. This is the question asked before unloading, so refusals belong
    // here, ahead of any cleanup in MDIForm_Unload.
    void MDIForm_QueryUnload(int& cancelar, int modo);
    void MDIForm_Unload(int& cancelar);
    // The DXF editor of "Salida Planos DXF" and "Editor Planos DXF".
    void EjecutarEditorPlanos();
    // The hover handlers: hint and highlight of one button.
    void MoverResaltado(int identificador);
    // Uses the same numbering as BotonDeIdentificador: 1 to 10 for ToolAdi, 11 to 26 for the named
    // buttons.
    void SobreBoton(int identificador);
};

// The program's main window.
Kalo& kalo();

}  // namespace shell
