// The hand-over of a pick to the tool dialogs, for the plan and the 3-D
// windows alike: by the current command, a left click picks a node, a bar, a
// snapped point, a slab zone or a window and writes the result as text into
// a box of the open dialog (its change event does the work); a right click
// cancels a pending first click or steps back.
//
// It is one table of rows, one per command pair (and load family where the
// family decides), with a column for each kind of view: what the view does
// with the click, the text form it writes, its status texts and messages.
// Where the two views differ, the difference is in the columns. Each kind of
// view provides one picker (SelectorEntrega); a subsystem adds its rows
// with RegistrarEntrega from its installer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Forma;
}

namespace views {

// Routines of the geometry tools the hand-over calls; empty until they exist.
// (The copy of bar properties is the bar editor's hook, shell/editor_barras.h.)
struct GanchosEntrega {
    std::function<void(int barra)> ActivarBarra;
    std::function<void(int barra)> DesactivarBarra;
    std::function<void(int barra1, int barra2, float x1, float z1, float x2, float z2)> InsertarVigaEntreBarras;
    // The joist-zone engine at a plan point (XVE(20), YVE(20)): sets
    // ElementoElegido to the zone (" 0" when none), the zone's reference
    // point (PuntoZonaX, PuntoZonaZ), ParametrosHerramienta(2) the joist
    // spacing in cm and (3) the joist angle.
    std::function<void()> ZonaEnPunto;
};
GanchosEntrega& ganchosEntrega();

struct PuntosSeleccion {
    int Barra1 = 0, Barra2 = 0;
    float X1 = 0, Z1 = 0, X2 = 0, Z2 = 0;
};

// The cells the hand-over keeps between clicks.
struct EstadoEntrega {
    int NudoInicioVector = 0, NudoFinVector = 0;   // the repetition vector of "generar"
    float PuntoZonaX = 0, PuntoZonaZ = 0;          // reference point of the zone found
    PuntosSeleccion Puntos;
};
EstadoEntrega& estadoEntrega();

enum class VistaEntrega : uint8_t { Planta, Axo };

// What one kind of view picks at (x, y), in its own logical units. Each
// pick gives the number found, 0 when none.
class SelectorEntrega {
public:
    virtual ~SelectorEntrega() = default;
    virtual VistaEntrega Vista() const = 0;
    virtual int Nudo(float x, float y) = 0;
    virtual int Barra(float x, float y) = 0;
    // The bars a picked bar stands for, into ParametrosHerramienta(10),
    // (11..), the first in (11).
    virtual void ListarBarras(int barra) = 0;
    virtual int Zona(float x, float y) = 0;
    // The point under the click, snapped, into XVE(21), YVE(21) (metres).
    virtual void Calar(float x, float y) = 0;
};

// What a row picks.
enum class Eleccion : uint8_t { Ninguna, Nudo, Barra, Zona, Punto, Ventana };

// The text a row writes for the element picked.
enum class TextoEntrega : uint8_t {
    Elegido,           // ElementoElegido as the pick left it (" 12", " 0" for none)
    ConSigno,          // the number after its sign position: " 12"
    SinSigno,          // the number alone: "12"
    ListaBarras,       // every bar of the list, " 1- 8- 15"
};

// A status-line text around one or two elements: antes + " 3" + despues, or
// antes + " 3" + entre + second element + despues.
struct TextoEstado {
    const char* antes = nullptr;   // nullptr: the row writes no status text
    const char* entre = "";
    const char* despues = "";
};

class ClicEntrega;
using ProcedimientoEntrega = void (*)(ClicEntrega&);

// One view's column of a row.
struct ColumnaEntrega {
    ProcedimientoEntrega izquierdo = nullptr;   // nullptr: the view takes nothing from a left click
    ProcedimientoEntrega derecho = nullptr;     // likewise for the right button
    TextoEntrega texto = TextoEntrega::ConSigno;
    bool exigeDialogo = true;       // nothing happens unless the row's first dialog is loaded
    bool pitaSinElemento = false;   // a click that finds nothing beeps
    bool marcaModificada = false;   // EstructuraModificada = -1 before the pick
    bool anulaClics = false;        // ClicsPendientes = 0 once the model element is chosen
    bool conPunto = false;          // the view also hands over the snapped point
    bool conBanda = false;          // the view draws the rubber band between the clicks
    bool soloCajaVacia = false;     // a second element goes only into an empty box
    TextoEstado estadoModelo = {};  // the model (origin) element chosen
    TextoEstado estadoCopia = {};   // the element copied onto another
    int mensaje = 0;                // status message of the row
    int mensajeDerecho = 0;         // status message of the right button
};

// A box a row writes: a text box, or a label where etiqueta is set.
struct CajaEntrega {
    std::string nombre;
    int indice = -1;
    bool etiqueta = false;
};

// A dialog a row writes and the boxes it writes. real gives the program's
// form of that name; it is empty while the dialog's subsystem is not built.
struct DialogoEntrega {
    std::string nombre;
    std::vector<CajaEntrega> cajas;
    std::function<platform::Forma&()> real;
};

struct FilaEntrega {
    int16_t grupo = 0, operacion = 0;
    int16_t familia = 0;   // FamiliaCargaActual the row is for; 0 for any
    std::string orden;     // the command, for a reader and a test trace
    Eleccion elige = Eleccion::Ninguna;
    std::vector<DialogoEntrega> dialogos;
    ColumnaEntrega planta, axo;

    const ColumnaEntrega& Columna(VistaEntrega v) const { return v == VistaEntrega::Planta ? planta : axo; }
};

// The click as a row's procedure sees it. Its boxes are the row's: a box
// the row does not list is an error, so that the table stays the whole
// list of what the hand-over writes.
class ClicEntrega {
public:
    ClicEntrega(SelectorEntrega& s, const FilaEntrega& f, float x_, float y_)
        : selector(s), fila(f), columna(f.Columna(s.Vista())), x(x_), y(y_) {}
    SelectorEntrega& selector;
    const FilaEntrega& fila;
    const ColumnaEntrega& columna;
    const float x, y;

    int Nudo() { return selector.Nudo(x, y); }
    int Barra() { return selector.Barra(x, y); }
    int Zona() { return selector.Zona(x, y); }
    void Calar() { selector.Calar(x, y); }
    // The pick the row names (none for other rows: 0).
    int Elemento();
    // The element as the column's text form writes it.
    std::string Texto(int numero) const;

    // The boxes of the row's first dialog (PonerEn: of the dialog named).
    void Poner(const std::string& caja, const std::string& texto, int indice = -1);
    void PonerEn(const std::string& dialogo, const std::string& caja, const std::string& texto, int indice = -1);
    std::string Leer(const std::string& caja, int indice = -1);
    // Appends to the box: its change event takes the new text as the order.
    void Anadir(const std::string& caja, const std::string& sufijo);
    // Focus, text colour and ticks reach any control of the dialog.
    void Enfocar(const std::string& control, int indice = -1);
    void PonerColorTexto(const std::string& control, int numero);
    bool Marcada(const std::string& control) const;
    void SeleccionarTexto(const std::string& caja, int indice = -1);
    // The row's first dialog, or the one named, is loaded.
    bool Cargado(const std::string& dialogo = {}) const;
    // The status line, when the column has the text.
    void EscribirLineaEstado(const TextoEstado& t, double primero);
    void EscribirLineaEstado(const TextoEstado& t, double primero, const std::string& segundo);

private:
    const std::string& Dialogo(const std::string& nombre, const std::string& caja, int indice) const;
};

// The rows, the program's own first; later subsystems' rows after them.
const std::vector<FilaEntrega>& TablaEntrega();
// Adds a row, or replaces the row of the same command and family.
void RegistrarEntrega(FilaEntrega fila);
// The dialog of that name is built: every row that writes it takes its form
// (an empty function takes it for unbuilt again).
void RegistrarDialogoEntrega(const std::string& nombre, std::function<platform::Forma&()> real);
// A click of a view: the first row of the current command (and load
// family) whose column of that view takes the button.
void EntregarClic(SelectorEntrega& selector, int boton, float x, float y);

// The plan's click (boton 1 left, 2 right; x, y in plan logical units).
void EntregarClicPlanta(int boton, int mayus, float x, float y);
// Installs EntregarClicPlanta as the plan's click hook.
void InstalarEntregaPlanta();

}  // namespace views
