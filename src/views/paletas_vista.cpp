/*
 * Builds the palette that arranges the 3-D windows and the dialog that sets what the views show,
 * and registers the commands that open them. The palette acts at once: it picks a layout, adds a
 * view, or arms a tool mode that the next action on the plan completes. The dialog works on the
 * shared EstadoPrograma cells, copying them into its controls at load and back on Aceptar, after
 * which the plan is cleared and redrawn through the graphics kernel. Both forms are single
 * instances that restore their position at load and save it at unload.
 */
#include "views/paletas_vista.h"

#include <string>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/dialogo_trabajo.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/registro_comandos.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"
#include "views/disposicion_ventanas.h"
#include "views/kernel.h"
#include "views/planta.h"

namespace views {

namespace {

void Dialogo(platform::Forma& f) {
    f.PonerBorde(platform::EstiloBorde::DialogoFijo);
    f.PonerCajaControl(false);
    f.PonerBotonesVentana(false, false);
}

// Cells count as on for every nonzero value, so a cell holding -1 ticks its box as 1 does.
int16_t Casilla(int16_t celda) { return celda != 0 ? 1 : 0; }

}  // namespace

// --- Axoutils ----------------------------------------------------------------------

Axoutils::Axoutils() : Forma("Axoutils") {
    PonerTitulo("Axonométrica");
    Dialogo(*this);
    PonerTamanoInterior(2760, 2985);   // the layout below is the client area's
    PuntoDeVista.Mover(120, 120, 2400, 375);
    PuntoDeVista.PonerTitulo("Punto de vista");
    AnadirVista.Mover(120, 555, 2400, 375);
    AnadirVista.PonerTitulo("Añadir vista");
    Modo.Mover(120, 990, 2400, 1500);
    Modo.PonerTitulo("Vistas");
    const char* titulos[] = {"Solo planta", "Planta + 1 vista", "Planta + 2 vistas", "Planta + 3 vistas", "Otra"};
    // The last option runs from 1200 to 1440, inside the frame's height of 1500; another entry
    // needs a taller frame and a taller form.
    for (int i = 0; i < 5; ++i) {
        Op[i].Mover(120, 240 + 240 * i, 2160, 240);
        Op[i].PonerTitulo(titulos[i]);
    }
    Cerrar.Mover(1320, 2550, 1200, 375);
    Cerrar.PonerTitulo("Cerrar");
    Cerrar.PonerEsCancelar(true);

    // The handlers capture this, so the form must stay at one address; axoutils() ensures it with
    // a static instance.
    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    Op.Click = [this](int i) { Op_Click(i); };
    PuntoDeVista.Click = [this] { PuntoDeVista_Click(); };
    AnadirVista.Click = [this] { AnadirVista_Click(); };
    Cerrar.Click = [this] { Cerrar_Click(); };
}

void Axoutils::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    const int n = shell::vistas().NumVentanasAxo;
    AnadirVista.PonerHabilitado(n != 9);
    // Selecting the current layout is not a choice of the user. The mark is
    // cleared here too, in case the option was already selected and raised
    // no event, so that the user's first choice is never swallowed.
    cargando_ = true;
    // Counts 0 to 3 match the option of the same index; other counts, say 5, mark "Otra" (index
    // 4).
    Op[(n >= 0 && n <= 3) ? n : 4].PonerValor(true);
    cargando_ = false;
}

void Axoutils::Form_Unload(int&) { shell::GuardarPosicionHerramientas(*this); }

// Selecting an option from code raises this event too, so a click that arrives while cargando_ is
// set is swallowed and rearranges nothing. "Otra" only describes the present state: index 4 has no
// layout to apply.
void Axoutils::Op_Click(int indice) {
    if (cargando_) {
        cargando_ = false;
        return;
    }
    if (indice >= 0 && indice <= 3) DisponerVentanas(indice);
}

void Axoutils::PuntoDeVista_Click() {
    if (shell::vistas().VentanaAxoActiva >= 0) {
        // The mode in progress is cancelled before mode 5 is written; in the reverse order the
        // cancellation would act on the new mode.
        shell::AnularModoVista();
        // The next window drawn on the plan becomes the active 3-D window's view.
        shell::estado().ModoHerramientaVista = 5;
        planta().Picture1.PonerPuntero(platform::puntero::kCruz);
        Descargar();
    } else {
        platform::Pitido();
        platform::CuadroMensaje("No hay una axonométrica seleccionada");
    }
}

void Axoutils::AnadirVista_Click() {
    // The qualifier is required: inside the class, the plain name is the button member, which
    // hides the free function.
    views::AnadirVista();
    Descargar();
}

void Axoutils::Cerrar_Click() { Descargar(); }

Axoutils& axoutils() {
    static Axoutils f;
    return f;
}

// --- FormVista ---------------------------------------------------------------------

FormVista::FormVista() : Forma("FormVista") {
    PonerTitulo("Vista");
    Mover(0, 0, 5400, 4080);
    Dialogo(*this);
    Frame1.Mover(120, 120, 2520, 1740);
    Frame1.PonerTitulo("Presentar");
    struct { platform::CasillaVerificacion* c; const char* t; } presentar[] = {
        {&DibForjado, "Forjado"}, {&DIBUNU, "Dibujo Nudos"}, {&DibNumNudo, "Número de nudo"},
        {&DibNumBarra, "Número de barra"}, {&DibTrama, "Trama"}};
    for (int i = 0; i < 5; ++i) {
        presentar[i].c->Mover(120, 270 + 285 * i, 2280, 255);
        presentar[i].c->PonerTitulo(presentar[i].t);
    }
    Frame2.Mover(2760, 120, 2520, 1200);
    Frame2.PonerTitulo("Calaje");
    struct { platform::CasillaVerificacion* c; const char* t; } calaje[] = {
        {&CalajeTrama, "Trama"}, {&CalajeBarra, "Barra"}, {&CalajeDXF, "Fondo DXF"}};
    for (int i = 0; i < 3; ++i) {
        calaje[i].c->Mover(120, 270 + 285 * i, 2280, 255);
        calaje[i].c->PonerTitulo(calaje[i].t);
    }
    Frame3.Mover(2760, 1380, 2520, 1140);
    Frame3.PonerTitulo("Visual. Perspect");
    Option3D1.Mover(120, 270, 2280, 255);
    Option3D1.PonerTitulo("Todas Vtas");
    Option3D2.Mover(120, 555, 2280, 255);
    Option3D2.PonerTitulo("Vista Activa");
    INTENSI.Mover(120, 840, 2280, 255);
    INTENSI.PonerTitulo("Ver Todas PLT");
    Frame4.Mover(120, 1980, 2520, 1140);
    Frame4.PonerTitulo("Vta.Planta");
    const char* plt[] = {"Por PLT  (nud):", "Todo", "Por Cotas >"};
    // PLT is indexed from 1 because the index itself is the value kept in cell 105. Text1 sits
    // beside option 1 and Text2 beside option 3; option 2 takes no figure.
    for (int i = 1; i <= 3; ++i) {
        PLT[i].Mover(120, 270 + 285 * (i - 1), 1560, 255);
        PLT[i].PonerTitulo(plt[i - 1]);
    }
    Text1.Mover(1740, 240, 660, 285);
    Text2.Mover(1740, 810, 660, 285);
    Aceptar.Mover(2760, 3060, 1200, 375);
    Aceptar.PonerTitulo("Aceptar");
    Aceptar.PonerEsDefecto(true);
    Cancelar.Mover(4080, 3060, 1200, 375);
    Cancelar.PonerTitulo("Cancelar");
    Cancelar.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    Aceptar.Click = [this] { Aceptar_Click(); };
    Cancelar.Click = [this] { Cancelar_Click(); };
}

void FormVista::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    auto& c = shell::estado().EstadoPrograma;
    DibForjado.PonerValor(Casilla(c(71)));
    DibNumNudo.PonerValor(Casilla(c(72)));
    DibNumBarra.PonerValor(Casilla(c(73)));
    DibTrama.PonerValor(Casilla(c(74)));
    CalajeTrama.PonerValor(Casilla(c(75)));
    CalajeBarra.PonerValor(Casilla(c(76)));
    CalajeDXF.PonerValor(Casilla(c(77)));
    DIBUNU.PonerValor(Casilla(c(101)));
    INTENSI.PonerValor(Casilla(c(107)));
    Option3D1.PonerValor(true);
    if (c(104) == 0) Option3D2.PonerValor(true);
    if (c(105) >= 1 && c(105) <= 3) PLT[c(105)].PonerValor(true);

    // Showing everything needs no figure, so cell 106 and both text boxes are left untouched.
    if (c(105) == 2) return;
    if (c(105) == 3) {
        if (c(106) <= 0) {
            // Cell 106 holds hundredths of a metre in this mode. Without a positive level, the
            // height of the first node after the first NudosPorPlanta is taken: with 12 nodes per
            // storey, node 13; at 3.25 m it gives 325.5 before conversion to 16 bits, and the box
            // shows 3.25.
            const int primerNudo = model::modelo().NudosPorPlanta + 1;
            c(106) = platform::Entero16(0.5 + 100.0 * model::CoordNudo(primerNudo, 2));
        }
        Text2.PonerTexto(platform::Str(c(106) / 100.0f));
        return;
    }
    // Value 1 and values outside 1 to 3 end here, so the cell is valid from now on. In this mode
    // cell 106 is a number of nodes, by default one storey's.
    c(105) = 1;
    PLT[1].PonerValor(true);
    if (c(106) <= 0) c(106) = model::modelo().NudosPorPlanta;
    Text1.PonerTexto(platform::QuitarPrimerCaracter(static_cast<float>(c(106))));
}

void FormVista::Form_Unload(int&) { shell::GuardarPosicionHerramientas(*this); }

void FormVista::Aceptar_Click() {
    auto& c = shell::estado().EstadoPrograma;
    c(71) = static_cast<int16_t>(DibForjado.Valor());
    c(72) = static_cast<int16_t>(DibNumNudo.Valor());
    c(73) = static_cast<int16_t>(DibNumBarra.Valor());
    c(74) = static_cast<int16_t>(DibTrama.Valor());
    c(75) = static_cast<int16_t>(CalajeTrama.Valor());
    c(76) = static_cast<int16_t>(CalajeBarra.Valor());
    c(77) = static_cast<int16_t>(CalajeDXF.Valor());
    c(101) = static_cast<int16_t>(DIBUNU.Valor());
    // The cell is inverted with respect to the option: 0 means the active view only, 1 all views,
    // matching the test in Form_Load.
    c(104) = Option3D2.Valor() ? 0 : 1;
    c(107) = static_cast<int16_t>(INTENSI.Valor());

    // Storey mode stands if no option is selected.
    c(105) = 1;
    for (int i = 1; i <= 3; ++i)
        if (PLT[i].Valor()) {
            c(105) = static_cast<int16_t>(i);
            break;
        }
    // The unit of cell 106 follows the mode just stored: "3.2" becomes 320.5 before conversion,
    // while 12 nodes become 12.5. Mode 2 keeps the former figure.
    if (c(105) == 3) c(106) = platform::Entero16(platform::Val(Text2.Texto()) * 100.0 + 0.5);
    else if (c(105) == 1) c(106) = platform::Entero16(platform::Val(Text1.Texto()) + 0.5);

    // Code 8 goes straight to the drawing, unlike the view codes 11 to 14, which clear the plan
    // themselves. The cells must be stored before it runs.
    planta().Lienzo().Cls();
    EjecutarRutinaGrafica(8);

    if (c(77) != 0) {
        // The snap to the DXF background shows its own pointer on the plan.
        planta().Picture1.PonerIconoRaton(shell::RutaPrograma("DXF.ICO"));
        planta().Picture1.PonerPuntero(platform::puntero::kPersonalizado);
    } else {
        planta().Picture1.PonerPuntero(platform::puntero::kFlecha);
    }
    Descargar();
    shell::MostrarMensaje(2);
}

// The controls are discarded without being copied; only the defaults Form_Load put in cells 105
// and 106 remain.
void FormVista::Cancelar_Click() {
    Descargar();
    shell::MostrarMensaje(2);
}

FormVista& formVista() {
    static FormVista f;
    return f;
}

// --- Openings ------------------------------------------------------------------------

void AbrirPaletaAxonometrica() { axoutils().Mostrar(); }

void AbrirDialogoVista() {
    FormVista& f = formVista();
    f.MostrarModal();
    // Aceptar and Cancelar unload the form themselves; this covers a modal run that ends with it
    // still loaded, so that its position is saved too.
    if (f.Cargada()) f.Descargar();
}

void InstalarPaletasVista() {
    shell::RegistrarOrden("AbrirPaletaAxonometrica", AbrirPaletaAxonometrica);
    shell::RegistrarOrden("AbrirDialogoVista", AbrirDialogoVista);
}

}  // namespace views
