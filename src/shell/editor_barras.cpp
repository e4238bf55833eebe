/*
 * Edits the properties of one or more bars of the open structure: end type, material, section,
 * angle, end nodes and activation. Form_Load fills the lists from the job's section files and the
 * material table. A change of the bar number loads that bar into the controls, and Aceptar_Click
 * gathers the controls into one edit and applies it to the selection kept in
 * ParametrosHerramienta. That selection is shared program state, so a bar number typed here
 * replaces it, while one written by a view leaves it alone. Drawing and property copying are
 * reached through hooks and not called directly.
 */
#include "shell/editor_barras.h"

#include <algorithm>

#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/propiedades_barra.h"
#include "model/topologia.h"
#include "model/valores_caja.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/copias_seguridad.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/ganchos.h"
#include "shell/registro_comandos.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"

namespace shell {

namespace {

// Position i holds end type i + 1, and the leading digit is what Aceptar_Click checks, so order
// and digits must stay in step.
constexpr const char* kTiposExtremos[] = {"1 Rig-Rig", "2 Art-Art", "3 Rig-Art", "4 Art-Rig"};
constexpr const char* kFicheroInexistente = "Fichero de Mat. o Secc Inexistente...";
constexpr const char* kSeccionesVacias = "El fichero de secciones está vacio";

model::Modelo& M() { return model::modelo(); }
Estado& E() { return estado(); }

// The selection list: cell 10 the count, 11.. the bars.
void FijarSeleccion(const std::vector<int16_t>& barras) {
    Estado& e = E();
    int n = 0;
    for (int16_t b : barras) {
        // A selection too long for the array is cut, and the count covers only what was stored.
        if (11 + n > e.ParametrosHerramienta.Superior()) break;
        e.ParametrosHerramienta(11 + n) = b;
        ++n;
    }
    // Bars 7 and 9 give 2, 7, 9 in cells 10 to 12. Cells past the count keep old values, so
    // readers must go by the count.
    e.ParametrosHerramienta(10) = static_cast<int16_t>(n);
    if (n == 0) e.ParametrosHerramienta(11) = 0;
}

std::vector<int16_t> Seleccion() {
    Estado& e = E();
    std::vector<int16_t> v;
    const int n = e.ParametrosHerramienta(10);
    // The upper bound is checked as well as the count, so a count larger than the array cannot
    // lead past its end.
    for (int i = 1; i <= n && 10 + i <= e.ParametrosHerramienta.Superior(); ++i)
        v.push_back(e.ParametrosHerramienta(10 + i));
    return v;
}

// A box's number when it lies in 1..maximo, else 0.
int NumeroEnRango(const std::string& texto, int maximo) {
    const double v = platform::Val(texto);
    // Written as a negation so that a value that is not a number fails too. The limit is compared
    // before the fraction is dropped: with a maximum of 20, "12.7" gives 12 but "20.5" gives 0.
    if (!(v >= 1) || v > maximo) return 0;
    return static_cast<int>(platform::Int(v));
}

}  // namespace

GanchosEditorBarras& ganchosEditorBarras() {
    static GanchosEditorBarras g;
    return g;
}

EditorBarras& editorBarras() {
    static EditorBarras f;
    return f;
}

EditorBarras::EditorBarras() : Forma("EditorBarras") {
    PonerTitulo("Editor de barras");
    PonerTamanoInterior(4440, 3780);
    Label1.PonerTitulo("Num.");
    Label1.Mover(120, 150, 480, 255);
    NumeroBarra.Mover(660, 120, 900, 285);
    TipoBarra.Mover(1680, 120, 1500, 315);
    Material.Mover(120, 540, 3060, 660);
    TipoMaterial.Mover(3300, 540, 1020, 255);
    for (int i = 0; i < 8; ++i) {
        // Each button is 375 wide on a step of 390, so they stand 15 apart, the last one at 120 +
        // 390 * 7 = 2850.
        Tiposec[i].Mover(120 + 390 * i, 1320, 375, 375);
        Tiposec[i].PonerTitulo(platform::TextoNumero(i + 1));
        // One common group makes the eight buttons exclude each other, as a bar has a single
        // section type.
        Tiposec[i].PonerGrupo(1);
        Tiposec[i].PonerPermitirTodosArriba(false);
    }
    Seccion.Mover(120, 1800, 3060, 900);
    Label8.PonerTitulo("ni:");
    Label8.Mover(120, 2850, 360, 255);
    Text8.Mover(480, 2820, 720, 285);
    Label9.PonerTitulo("nf:");
    Label9.Mover(1320, 2850, 360, 255);
    Text9.Mover(1680, 2820, 720, 285);
    Text1.Mover(3300, 1800, 600, 285);
    SSCommand1.PonerTitulo("Ang.");
    SSCommand1.Mover(3300, 2160, 600, 375);
    MAS.PonerTitulo("+");
    MAS.Mover(3300, 2820, 450, 375);
    MENOS.PonerTitulo("-");
    MENOS.Mover(3840, 2820, 450, 375);
    Aceptar.PonerTitulo("Aplicar");
    Aceptar.PonerEsDefecto(true);
    Aceptar.Mover(1200, 3300, 1200, 375);
    Cancelar.PonerTitulo("Salir");
    Cancelar.PonerEsCancelar(true);
    Cancelar.Mover(2520, 3300, 1200, 375);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    NumeroBarra.KeyPress = [this](int& a) { NumeroBarra_KeyPress(a); };
    NumeroBarra.KeyDown = [this](int& c, int m) { NumeroBarra_KeyDown(c, m); };
    NumeroBarra.KeyUp = [this](int& c, int m) { NumeroBarra_KeyUp(c, m); };
    NumeroBarra.Change = [this] { NumeroBarra_Change(); };
    Material.Click = [this] { Material_Click(); };
    Tiposec.Click = [this](int i, bool abajo) { Tiposec_Click(i, abajo); };
    SSCommand1.Click = [this] { SSCommand1_Click(); };
    MAS.Click = [this](bool abajo) { MAS_Click(abajo); };
    MENOS.Click = [this](bool abajo) { MENOS_Click(abajo); };
    MAS.MouseMove = [](int, int, float, float) { MostrarMensaje(32); };
    MENOS.MouseMove = [](int, int, float, float) { MostrarMensaje(33); };
    Aceptar.Click = [this] { Aceptar_Click(); };
    Cancelar.Click = [this] { Cancelar_Click(); };
}

// --- Opening and closing ---------------------------------------------------------

void EditorBarras::Form_Load() {
    // The form object outlives its showings, so sections and list rows of an earlier job must go
    // before anything is read.
    secciones_.clear();
    mapaLista_.clear();
    tecleado_ = false;
    Material.Vaciar();
    Seccion.Vaciar();
    TipoBarra.Vaciar();
    for (int i = 0; i < 8; ++i) Tiposec[i].PonerValorSinEvento(false);
    MAS.PonerValorSinEvento(false);
    MENOS.PonerValorSinEvento(false);
    // Without an open job the lists stay empty. This is why later code asks TipoBarra for its
    // number of elements before it selects a row.
    if (M().NombreEstructura.empty()) return;
    PonerEnPosicionHerramientas(*this);
    // Counts the stages of loading; its value is printed after the error number, so the message
    // tells how far the loading came.
    int paso = 1;
    try {
        // The angle button is off for a job without floors and for type 5.
        SSCommand1.PonerHabilitado(!(M().NumPlantas == 0 || M().TipoEstructura == 5));
        // The count comes from SG, not from memory: the catalogue may have
        // been edited since the job was read.
        paso = 2;
        AbrirFicheros();
        paso = 3;
        model::DatosMaterial& mat = model::materiales();
        // Material i lands in row i - 1. CargarBarra and Aceptar_Click convert between the two, so
        // no row may be skipped or sorted.
        for (int i = 1; i <= M().NumMateriales && i <= model::kMaxMateriales; ++i)
            Material.AnadirElemento(platform::Str(i) + "   " + mat.MatNombre(i));
        Text8.PonerTexto("");
        Text9.PonerTexto("");
        for (const char* t : kTiposExtremos) TipoBarra.AnadirElemento(t);
        TipoBarra.PonerIndiceLista(0);
        PonerSiempreEncima(true);
        MostrarMensaje(41);
    } catch (const platform::ErrorBasic& err) {
        platform::InformeError informe("Err Ba:{numero}{paso}", 0, {}, &paso);
        // Both errors get the same wording, since a missing file and a missing directory mean the
        // same to the user here.
        informe.propios = {{platform::errores::kFicheroNoEncontrado, kFicheroInexistente},
                           {platform::errores::kRutaNoEncontrada, kFicheroInexistente}};
        // AbrirFicheros may fail after it has set the hourglass pointer, and then its own reset is
        // never reached.
        informe.alFallar = [](int) { platform::FijarPunteroPantalla(platform::puntero::kDefecto); };
        platform::InformarError(informe, err);
    }
}

// SG gives the count, SC the records; a missing file is reported as error 53.
void EditorBarras::AbrirFicheros() {
    const model::Modelo& m = M();
    const std::string sg = platform::BuscarSinMayusculas(m.DirDatos + "SG" + m.NombreEstructura);
    const std::string sc = platform::BuscarSinMayusculas(m.DirDatos + "SC" + m.NombreEstructura);
    // BuscarSinMayusculas gives an empty path when nothing matches, so a file that was not found
    // ends here too.
    if (!platform::ExisteFichero(sg) || !platform::ExisteFichero(sc)) throw platform::ErrorBasic(53, "EditorBarras");
    const int cuenta = model::LeerNumSecciones(sg);
    // The count is capped before it is narrowed to 16 bits, and the records read below are cut to
    // the same number.
    M().NumSecciones = static_cast<int16_t>(std::min(cuenta, model::kMaxSecciones));
    // An empty catalogue is only announced: the editor still opens, with no sections to choose
    // from.
    if (M().NumSecciones == 0) platform::CuadroMensaje(kSeccionesVacias, platform::estilo::kInformacion);
    platform::FijarPunteroPantalla(platform::puntero::kReloj);
    // The form is shown while Form_Load is still running, before the sections are read and the
    // other lists are filled.
    Mostrar();
    secciones_ = model::LeerSecciones(sg, sc);
    if (static_cast<int>(secciones_.size()) > M().NumSecciones) secciones_.resize(M().NumSecciones);
    platform::FijarPunteroPantalla(platform::puntero::kDefecto);
}

void EditorBarras::Form_Unload(int&) {
    GuardarPosicionHerramientas(*this);
    tecleado_ = false;
}

// Leaving takes back nothing that was applied: the editors are closed and then the structure is
// written with the edits made so far.
void EditorBarras::Cancelar_Click() {
    AnularModoVista();
    CerrarEditores();
    model::GrabarEstructura();
    MostrarMensaje(2);
}

// --- Loading a bar ----------------------------------------------------------------

void EditorBarras::NumeroBarra_KeyPress(int&) { tecleado_ = true; }

void EditorBarras::NumeroBarra_KeyDown(int& codigo, int) {
    // Delete raises no KeyPress, so without this line a number changed with that key would pass
    // for one written by a view.
    if (codigo == platform::tecla::kSuprimir) tecleado_ = true;
}

// A key that changed nothing (Delete at the end, Backspace in an empty box)
// leaves no mark behind: the next text a view writes is still a pick.
void EditorBarras::NumeroBarra_KeyUp(int&, int) { tecleado_ = false; }

void EditorBarras::NumeroBarra_Change() {
    // The mark belongs to this change only: the next text a view writes is a pick.
    const bool tecleado = tecleado_;
    // Cleared before the checks, so that a refused number leaves no mark behind either.
    tecleado_ = false;
    const double v = platform::Val(NumeroBarra.Texto());
    // An empty box counts as 0 and is refused like any number outside 1..NumBarras. The selection
    // is emptied with it, so that a later Aplicar does not reach the bars chosen before.
    if (!(v >= 1) || v > M().NumBarras) {
        platform::Pitido();
        if (TipoBarra.NumElementos() > 0) TipoBarra.PonerIndiceLista(0);
        Material.PonerIndiceLista(-1);
        Seccion.PonerIndiceLista(-1);
        TipoMaterial.PonerTitulo("");
        FijarSeleccion({});
        return;
    }
    const int16_t n = static_cast<int16_t>(platform::Int(v));
    // Only a typed number replaces the selection. A number written by a view may belong to a
    // selection of several bars, which has to survive.
    if (tecleado) {
        FijarSeleccion({n});
        Llamar(ganchosEditorBarras().ResaltarBarra, n);
    }
    CargarBarra();
}

// Reads the box again without a check of its own, so the number must already lie in 1..NumBarras;
// NumeroBarra_Change sees to that.
void EditorBarras::CargarBarra() {
    model::Modelo& m = M();
    const int n = static_cast<int>(platform::Int(platform::Val(NumeroBarra.Texto())));
    // This writes to the model: merely loading a bar turns an end type outside 1..4 into 1, which
    // keeps the row index below valid.
    if (m.TipoExtremos(n) < 1 || m.TipoExtremos(n) > 4) m.TipoExtremos(n) = 1;
    if (TipoBarra.NumElementos() >= 4) TipoBarra.PonerIndiceLista(m.TipoExtremos(n) - 1);
    const int mat = m.MaterialBarra(n);
    // A material number with no row in the list clears the choice instead of picking a wrong one.
    Material.PonerIndiceLista(mat >= 1 && mat <= Material.NumElementos() ? mat - 1 : -1);
    MostrarTipoMaterial();
    Text8.PonerTexto(platform::Str(m.NudoInicial(n)));
    Text9.PonerTexto(platform::Str(m.NudoFinal(n)));
    if (m.TipoEstructura == 1) Text1.PonerTexto(platform::Str(m.AnguloBarra(n)));
    // Raised again for each bar, so that switching on or off is not carried over to the next one;
    // without the event no status line appears.
    MAS.PonerValorSinEvento(false);
    MENOS.PonerValorSinEvento(false);
    const bool editables = model::NudosEditables(n);
    Text8.PonerHabilitado(editables);
    Text9.PonerHabilitado(editables);

    const int s = m.SeccionBarra(n);
    if (s > 0 && s <= static_cast<int>(secciones_.size())) {
        // The type is stored as a digit character: '3' gives 3 and presses the button at index 2.
        const int tipo = secciones_[s - 1].Tipo - '0';
        if (tipo >= 1 && tipo <= 8) {
            for (int i = 0; i < 8; ++i) Tiposec[i].PonerValorSinEvento(i == tipo - 1);
            // The list must be filled first, because this call also rebuilds mapaLista_, which the
            // next line reads. The buttons are set without events so that the list is not filled
            // twice.
            LlenarSecciones(tipo);
            Seccion.PonerIndiceLista(mapaLista_[s]);
            return;
        }
    }
    // Reached when the bar has no usable section: the choice is cleared, while the type buttons
    // and the rows stay as they were.
    Seccion.PonerIndiceLista(-1);
}

// --- Lists ------------------------------------------------------------------------

void EditorBarras::Tiposec_Click(int indice, bool) { LlenarSecciones(indice + 1); }

void EditorBarras::LlenarSecciones(int tipo) {
    Seccion.Vaciar();
    // Indexed by section number from 1, so entry 0 is unused; -1 marks a section that is not
    // listed. With types 1, 3, 3 and tipo 3, rows added in order give -1, -1, 0, 1.
    mapaLista_.assign(secciones_.size() + 1, -1);
    const char codigo = static_cast<char>('0' + tipo);
    for (size_t i = 0; i < secciones_.size(); ++i) {
        if (secciones_[i].Tipo != codigo) continue;
        // The row starts with the section's number in the whole catalogue, not its place among
        // those shown; Aceptar_Click passes this text on.
        Seccion.AnadirElemento(platform::Str(static_cast<int>(i + 1)) + "     " +
                               model::NombreSeccion(secciones_[i].Nombre));
        mapaLista_[i + 1] = Seccion.NuevoIndice();
    }
}

void EditorBarras::Material_Click() { MostrarTipoMaterial(); }

void EditorBarras::MostrarTipoMaterial() {
    // No choice is -1 in the list and becomes 0 here, which empties the caption instead of reading
    // the material table.
    const int i = Material.IndiceLista() + 1;
    if (i < 1) {
        TipoMaterial.PonerTitulo("");
        return;
    }
    const std::string& tipo = model::materiales().MatTipo(i);
    TipoMaterial.PonerTitulo(tipo == "A" ? "Acero" : tipo == "H" ? "Hormigón" : "Otros");
}

// --- Buttons ----------------------------------------------------------------------

void EditorBarras::SSCommand1_Click() {
    const int n = NumeroEnRango(NumeroBarra.Texto(), M().NumBarras);
    if (n == 0) {
        platform::Pitido();
        return;
    }
    try {
        int16_t angulo = 0;
        model::AnguloPilar(n, angulo, 1);
        // The angle goes into the box, and Aceptar_Click later takes it from there like a typed
        // one.
        Text1.PonerTexto(platform::Str(angulo));
    } catch (const platform::ErrorBasic& err) {
        // Continues the stage numbers 1 to 3 of Form_Load, so the last digit of the message points
        // to this button.
        const int paso = 4;
        platform::InformarError(platform::InformeError("Err Ba:{numero}{paso}", 0, {}, &paso), err);
    }
}

void EditorBarras::MAS_Click(bool abajo) {
    // Pressing only announces the change; the button's state is read when Aplicar is clicked.
    if (abajo) PonerLineaEstado("Barra Activada...");
}

void EditorBarras::MENOS_Click(bool abajo) {
    if (abajo) PonerLineaEstado("Barra Desactivada...");
}

void EditorBarras::Aceptar_Click() {
    model::Modelo& m = M();
    // The angle box must hold a number (an empty box is 0): nothing is
    // applied otherwise.
    const model::ValorLeido angulo = Text1.Texto().empty()
                                         ? model::ValorLeido{}
                                         : model::LeerValorCaja(Text1.Texto(), model::ExigenciaValor::Numero);
    if (!angulo.Aceptado()) {
        platform::Pitido();
        platform::CuadroMensaje(model::MensajeRechazoValor(angulo.Rechazo), platform::estilo::kExclamacion);
        return;
    }
    // Taken after the angle has been accepted and before the model changes, so a refused edit
    // takes no snapshot and the snapshot holds the state before the edit.
    TomarInstantanea();

    model::EdicionBarras edicion;
    edicion.TextoSeccion = Seccion.Texto();
    // Turns the row into a material number; 0 stands for no choice.
    edicion.PosicionMaterial = Material.IndiceLista() + 1;
    edicion.Angulo = angulo.Valor;
    const std::string tb = TipoBarra.Texto();
    // Only the first character counts, so "3 Rig-Art" passes. A text without a valid leading digit
    // is replaced in the box itself, which the next line reads.
    if (tb.empty() || tb[0] < '1' || tb[0] > '4') TipoBarra.PonerTexto("1");
    edicion.TextoTipoExtremos = TipoBarra.Texto();
    // A node box that is empty or out of range gives 0, not an error.
    edicion.NudoInicial = NumeroEnRango(Text8.Texto(), m.NumNudos);
    edicion.NudoFinal = NumeroEnRango(Text9.Texto(), m.NumNudos);
    edicion.Activar = MAS.Valor();
    edicion.Desactivar = MENOS.Valor();
    // The bar shown is passed apart from the selection, and is 0 when the box holds no valid
    // number.
    const int modelo = NumeroEnRango(NumeroBarra.Texto(), m.NumBarras);
    if (model::AplicarEdicionBarras(modelo, Seleccion(), edicion).AnguloFueraDeRango) platform::Pitido();

    // Only a valid bar becomes the model element whose properties are handed to the hook.
    if (modelo >= 1) {
        E().ElementoModelo = modelo;
        Llamar(ganchosEditorBarras().CopiarPropiedadesBarra, static_cast<int16_t>(modelo), E().ElementoElegido);
    }
    RedibujarTodo();
}

// --- Installation -----------------------------------------------------------------

void InstalarEditorBarras() {
    // The editor is opened by command name, so callers need not know this class.
    RegistrarOrden("AbrirEditorBarras", [] { editorBarras().Mostrar(); });
    model::ganchosTopologia().EscribirAnguloEditor = [](const std::string& texto) {
        EditorBarras& f = editorBarras();
        // An angle sent while the editor is closed is dropped: asking for the form creates the
        // object but does not load it.
        if (f.Cargada()) f.Text1.PonerTexto(texto);
    };
    // ResaltarBarra is the views' (the program's wiring fills it).
}

}  // namespace shell
