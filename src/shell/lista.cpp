/*
 * Builds the program's shared modal windows in code and hands their outcome back through estado().
 * Each window is one static object behind an accessor; its constructor places the controls and
 * hooks the handlers, and callers fill the public controls before showing it. Form3's choice
 * handlers store the line in estado() and then unload, so a caller reads it after the modal call
 * returns. ListaSeleccion is called in steps: load, add lines, show.
 */
#include "shell/lista.h"

#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/impresora.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "model/ficheros_modelo.h"
#include "platform/colores_basicos.h"
#include "platform/superficie.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/mensajes.h"

namespace shell {

namespace {

// A fixed-pitch font keeps the blank-padded columns of the header and the lines under each other;
// a proportional one would break them.
void FuenteFija(platform::Control& c) {
    c.PonerNombreFuente("Courier New");
    c.PonerTamanoFuente(9.0f);
}

// The printer font and left margin of PLT.DAT: lines 1, 2 and 5 (3 and 4
// belong to the listing printer).
struct AjustesListado {
    std::string fuente;
    std::string tamano;
    double margenMm = 0;
};

// The reads are sequential, so the two discarded numbers are needed to reach the margin. An
// ErrorBasic raised here is not caught; IMPRIME_Click reports it.
AjustesListado LeerAjustesListado() {
    AjustesListado a;
    platform::FicheroTexto f(RutaPrograma("PLT.DAT"), platform::ModoTexto::Lectura);
    a.fuente = f.LeerTexto();
    a.tamano = f.LeerTexto();
    f.LeerDoble();
    f.LeerDoble();
    a.margenMm = f.LeerDoble();
    return a;
}

}  // namespace

// ---------------------------------------------------------------------------
Lista::Lista() : Forma("Lista") {
    PonerTitulo("Listado de barras");
    Mover(0, 0, 8400, 6300);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    PonerColorFondo(platform::RGB(0xC0, 0xC0, 0xC0));
    Label1.Mover(120, 120, 8000, 255);
    Label1.PonerTitulo("Barra  Ini  Fin C  Material Nº Sección Nº");
    FuenteFija(Label1);
    Panel1.Mover(120, 420, 8040, 4800);
    List1.Mover(60, 60, 7920, 4680);
    FuenteFija(List1);
    Cerrar.Mover(5640, 5340, 1215, 375);
    Cerrar.PonerTitulo("Cerrar");
    Cerrar.PonerEsDefecto(true);
    SEGUIR.Mover(4200, 5340, 1215, 375);
    SEGUIR.PonerTitulo("Seguir");
    SEGUIR.PonerVisible(false);

    Cerrar.Click = [this] { Cerrar_Click(); };
    SEGUIR.Click = [this] { SEGUIR_Click(); };
}

void Lista::Cerrar_Click() {
    Descargar();
    MostrarMensaje(2);
}

// The -1 outlives the window because it sits in estado(), where PausaListado reads it once the
// modal call returns.
void Lista::SEGUIR_Click() {
    estado().ParametrosHerramienta(10) = -1;
    Descargar();
}

// Built on the first call and kept until the program ends, so the "this" held by the click
// handlers stays valid through each unload and reload.
Lista& lista() {
    static Lista f;
    return f;
}

void PausaListado(int16_t& lineas) {
    shell::Estado& e = estado();
    platform::FijarPunteroPantalla(0);
    // Set before showing: Cerrar_Click does not write this cell, so a -1 left by the previous page
    // would make Cerrar read as "Seguir".
    e.ParametrosHerramienta(10) = 1;
    Lista& l = lista();
    // Needed at each pause, since the unload after the previous page brings back the layout, with
    // SEGUIR hidden.
    l.SEGUIR.PonerVisible(true);
    l.MostrarModal();
    if (e.ParametrosHerramienta(10) == -1) {
        // "Seguir" unloaded the window: it comes back empty and hidden, with
        // its layout caption and header, for the next page.
        lineas = 0;
        l.Cargar();
        l.List1.Vaciar();
        l.Ocultar();
    } else {
        MostrarMensaje(2);
    }
}

// ---------------------------------------------------------------------------
Form3::Form3() : Forma("Form3") {
    PonerTitulo("Seleccion");
    Mover(0, 0, 7200, 5400);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 120, 6800, 255);
    Label1.PonerTitulo("Label1");
    Label1.PonerNombreFuente("MS Sans Serif");
    Label1.PonerTamanoFuente(7.8f);
    Label1.PonerNegrita(true);
    Familia.Mover(120, 450, 6800, 255);
    FuenteFija(Familia);
    List1.Mover(120, 780, 6800, 3600);
    FuenteFija(List1);
    Command1.Mover(1200, 4560, 1215, 375);
    Command1.PonerTitulo("O.K.");
    Command2.Mover(2880, 4560, 1215, 375);
    Command2.PonerTitulo("Cancelar");
    IMPRIME.Mover(4560, 4560, 1215, 375);
    IMPRIME.PonerTitulo("Imprimir");

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    List1.DblClick = [this] { List1_DblClick(); };
    IMPRIME.Click = [this] { IMPRIME_Click(); };
}

// The line and its index are read before List1 is emptied, as the choice is gone afterwards.
// IndiceElegido counts from 0 and OpcionElegida from 1: picking the third line stores 2 and 3.
void Form3::Command1_Click() {
    shell::Estado& e = estado();
    const int i = List1.IndiceLista();
    e.TextoAuxiliar = List1.Elemento(i);
    e.IndiceElegido = static_cast<int16_t>(i);
    e.IndiceElegidoCopia = static_cast<int16_t>(i);
    e.OpcionElegida = static_cast<int16_t>(i + 1);
    List1.Vaciar();
    Descargar();
    MostrarMensaje(2);
}

// A cancelled choice is told by -1 in both IndiceElegido and OpcionElegida; IndiceElegidoCopia is
// not touched.
void Form3::Command2_Click() {
    shell::Estado& e = estado();
    e.TextoAuxiliar.clear();
    e.IndiceElegido = -1;
    List1.Vaciar();
    e.OpcionElegida = -1;
    Descargar();
    MostrarMensaje(2);
}

void Form3::List1_DblClick() {
    shell::Estado& e = estado();
    const int i = List1.IndiceLista();
    const std::string linea = List1.Elemento(i);
    Familia.PonerTitulo(linea);
    e.TextoAuxiliar = linea;
    e.IndiceElegido = static_cast<int16_t>(i);
    e.IndiceElegidoCopia = static_cast<int16_t>(i);
    e.OpcionElegida = static_cast<int16_t>(i + 1);
    List1.Vaciar();
    Descargar();
}

// Neither changes the choice nor closes the window, so the user can still pick a line after
// printing.
void Form3::IMPRIME_Click() {
    platform::Impresora& p = platform::ImpresoraSistema();
    AjustesListado a;
    try {
        a = LeerAjustesListado();
    } catch (const platform::ErrorBasic& e) {
        // Without the printer settings nothing is printed; the window stays.
        platform::InformarError(platform::InformeError("Error leyendo fichero de impresora PLT.DAT.\r"
                                                       "Error {numero}: {texto}",
                                                       platform::estilo::kExclamacion, "KALO 3D"),
                                e);
        return;
    }
    p.PonerNombreFuente(a.fuente);
    p.PonerTamanoFuente(static_cast<float>(platform::Val(a.tamano)));
    // The scale is in centimetres and the margin in millimetres: the factor 0.1 below turns a
    // margin of 20 into a left scale of -2, which puts x = 0 two centimetres in from the edge.
    p.PonerModoEscala(platform::modo_escala::kCentimetros);
    // Printing at x = 0 starts at the margin.
    p.PonerIzquierdaEscala(static_cast<float>(-0.1 * a.margenMm));
    // Every line starts at x = 0, the margin (a line end goes back to ScaleLeft).
    auto linea = [&p](const std::string& t) {
        p.PonerXActual(0);
        p.Imprimir(t);
    };
    linea(" ");
    linea(Familia.Titulo());
    linea(" ");
    for (int i = 0; i < List1.NumElementos(); ++i) linea(List1.Elemento(i));
    // Ending the document ends its last page.
    p.FinDocumento();
}

Form3& form3() {
    static Form3 f;
    return f;
}

void ListaSeleccion(int16_t modo, double primera, double ultima, int16_t indice,
                    const std::string& cadena) {
    Form3& f = form3();
    switch (modo) {
        case 2:
            f.List1.AnadirElemento(cadena);
            break;
        case 3:
            // An indice outside the list, such as -1 or one equal to the number of lines, skips
            // the preselection but the window is still shown.
            if (indice >= 0 && indice < f.List1.NumElementos()) {
                f.Familia.PonerTitulo(f.List1.Elemento(indice));
                f.List1.PonerIndiceLista(indice);
            }
            f.MostrarModal();
            break;
        case 4:
        case 5:
            f.Ocultar();
            break;
        // The width counts both ends of the range: primera 1 and ultima 40 give 40 columns, 5400
        // twips. An empty cadena keeps the title already there.
        default:
            f.Cargar();
            f.List1.PonerAncho(static_cast<int>((ultima - primera + 1) * 135));
            if (!cadena.empty()) f.Label1.PonerTitulo(cadena);
            break;
    }
}

// ---------------------------------------------------------------------------
Texto::Texto() : Forma("texto") {
    PonerTitulo("texto");
    Mover(0, 0, 4200, 2400);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 150, 900, 255);
    Label1.PonerTitulo("Altura ");
    Text1.Mover(1080, 120, 1000, 315);
    Text1.PonerTexto("10");
    Label2.Mover(120, 570, 900, 255);
    Label2.PonerTitulo("Texto:");
    Text2.Mover(1080, 540, 2900, 315);
    Label3.Mover(120, 990, 900, 255);
    Label3.PonerTitulo("Angulo");
    Text3.Mover(1080, 960, 1000, 315);
    Text3.PonerTexto("0");
    Command3D1.Mover(2760, 1440, 1215, 375);
    Command3D1.PonerTitulo("O.K.");
    Command3D1.PonerEsDefecto(true);

    Load = [this] { Form_Load(); };
    Command3D1.Click = [this] { Command3D1_Click(); };
}

// Runs at load and so overrides the 0, 0 position of the constructor; with no loaded window named
// DXF, that position stays.
void Texto::Form_Load() {
    // Beside the DXF editor's window, when it is there.
    for (platform::Forma* f : platform::FormasCargadas()) {
        if (f->Nombre() == "DXF") {
            Mover(f->Izquierda() + 100, f->Arriba() + 100);
            break;
        }
    }
}

// Hiding instead of unloading keeps what was typed in the boxes for the caller to read.
void Texto::Command3D1_Click() { Ocultar(); }

Texto& texto() {
    static Texto f;
    return f;
}

}  // namespace shell
