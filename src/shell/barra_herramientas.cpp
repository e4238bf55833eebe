// The toolbar: view tools, palettes, the solid view, the calculation, the
// storey buttons and the ten shortcut buttons of frequent menu commands,
// with the highlight and the hints that follow the mouse over them.
#include "shell/barra_herramientas.h"

#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/ganchos.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"
#include "shell/registro_comandos.h"
#include "shell/reinicio.h"

namespace shell {

namespace {

namespace puntero = platform::puntero;

model::Modelo& M() { return model::modelo(); }
Estado& E() { return estado(); }

void PunteroVistas(int p) {
    Llamar(ganchosVistas().PonerPunteroPlanta, p);
    for (int s : Llamar(ganchosVistas().VentanasAxoAbiertas)) Llamar(ganchosVistas().PonerPunteroVentanaAxo, s, p);
}

void RedibujarPlanta() {
    if (ganchosVistas().DibujarPlanta) {
        ganchosVistas().DibujarPlanta();
        return;
    }
    Llamar(ganchosVistas().LimpiarPlanta);
    Llamar(ganchosVistas().EjecutarRutinaGrafica, 8, std::string());
}

// After a storey change, the 3-D views follow when they show only it.
void RedibujarSiVistasDePlanta() {
    if (E().EstadoPrograma(celda::kAxoTodasPlantas) == 0 && M().TipoEstructura == 1) RedibujarTodo();
}

// The hint a button shows under the mouse; 0 none.
int MensajeDeBoton(int identificador) {
    static const int adicionales[] = {32, 33, 34, 41, 82, 75, 77, 76, 78, 142};
    if (identificador >= 1 && identificador <= 10) return adicionales[identificador - 1];
    const bool libre = E().ModoHerramientaVista == 0;
    switch (identificador) {
        case boton_barra::kLeer: return 101;
        case boton_barra::kGrabar: return 102;
        case boton_barra::kZoom: return libre ? 103 : 0;
        case boton_barra::kZoomPrevio: return libre ? 111 : 0;
        case boton_barra::kPan: return libre ? 104 : 0;
        case boton_barra::kRedibuja: return -105;   // a passing hint: not remembered
        case boton_barra::kEscala: return libre ? 106 : 0;
        case boton_barra::kTodo: return 107;
        case boton_barra::kUtilidades: return 108;
        case boton_barra::kVista: return 109;
        case boton_barra::kAxonometrica: return 110;
        case boton_barra::kCalculo: return 74;
        case boton_barra::kSubePlanta: return 35;
        case boton_barra::kBajaPlanta: return 36;
        case boton_barra::kTodasPlantas: return 37;
        default: return 0;
    }
}

}  // namespace

ZoomGuardado& zoomGuardado() {
    static ZoomGuardado z;
    return z;
}

void GuardarRestaurarZoom(int16_t modo) {
    shell::Estado& e = E();
    ZoomGuardado& z = zoomGuardado();
    if (modo == 1) {
        z.origenX = e.EstadoPrograma(celda::kOrigenPlantaX);
        z.origenY = e.EstadoPrograma(celda::kOrigenPlantaY);
        z.escala = e.XVE(celda_vista::kEscalaPlanta);
    } else if (modo == 2) {
        if (z.escala == 0) return;
        e.EstadoPrograma(celda::kOrigenPlantaX) = z.origenX;
        e.EstadoPrograma(celda::kOrigenPlantaY) = z.origenY;
        e.XVE(celda_vista::kEscalaPlanta) = z.escala;
        RedibujarTodo();
    } else {
        z.escala = 0;
    }
}

void PulsarBotonHerramienta() {
    Kalo& k = kalo();
    if (Kalo::Boton* b = k.BotonDeIdentificador(E().BotonPulsadoAnterior)) b->PonerResaltado(false);
    if (Kalo::Boton* b = k.BotonDeIdentificador(E().BotonPulsadoNuevo)) b->PonerResaltado(true);
}

// --- Binding ------------------------------------------------------------------

void Kalo::EnlazarBarra() {
    // Each button runs the command the registry gives its name. The
    // latching buttons that act as push buttons stand up again before they
    // act; the others pass whether they went down (the job buttons raise
    // themselves once their command ran).
    for (Boton* b : {&BotonUtilidades, &BotonVista, &BotonAxonometrica, &Solida,
                     &Command3D1, &BotonSubePlanta, &BotonBajaPlanta}) {
        b->Click = [b](bool) {
            b->PonerValorSinEvento(false);
            PulsarControl(b->Nombre());
        };
    }
    for (Boton* b : {&GroupPush3D1, &GroupPush3D2, &BotonZoom, &BotonZoomPR, &BotonPan, &BotonRedibuja,
                     &BotonEscala, &BotonTodo, &BotonTodasPlantas}) {
        const std::string nombre = b->Nombre();
        b->Click = [nombre](bool abajo) { PulsarControl(nombre, -1, abajo); };
    }
    ToolAdi.Click = [](int indice, bool abajo) { PulsarControl("ToolAdi", indice, abajo); };

    // Hover: hint and highlight.
    for (int id = boton_barra::kLeer; id <= boton_barra::kTodasPlantas; ++id)
        BotonDeIdentificador(id)->MouseMove = [this, id](int, int, float, float) { SobreBoton(id); };
    ToolAdi.MouseMove = [this](int indice, int, int, float, float) { SobreBoton(indice); };
    Picture1.MouseMove = [this](int b, int m, float x, float y) { Picture1_MouseMove(b, m, x, y); };
}

void Kalo::MoverResaltado(int identificador) {
    shell::Estado& e = E();
    e.BotonPulsadoNuevo = static_cast<int16_t>(identificador);
    if (identificador != e.BotonPulsadoAnterior) PulsarBotonHerramienta();
    e.BotonPulsadoAnterior = static_cast<int16_t>(identificador);
}

void Kalo::SobreBoton(int identificador) {
    const int mensaje = MensajeDeBoton(identificador);
    if (identificador <= 10) {
        MoverResaltado(identificador);
        if (mensaje != 0) MostrarMensaje(mensaje);
    } else {
        if (mensaje != 0) MostrarMensaje(mensaje);
        MoverResaltado(identificador);
    }
}

void Kalo::Picture1_MouseMove(int, int, float, float) {
    if (E().ModoHerramientaVista == 0) MostrarMensaje(-1000);
}

// --- View tools ---------------------------------------------------------------

void Kalo::BotonZoom_Click(bool abajo) {
    if (!abajo) {
        AnularModoVista();
        return;
    }
    E().ModoHerramientaVista = 1;
    MostrarMensaje(3);
    GuardarRestaurarZoom(1);
    PunteroVistas(puntero::kCruz);
}

void Kalo::BotonZoomPR_Click(bool abajo) {
    if (!abajo) return;
    GuardarRestaurarZoom(2);
    BotonZoomPR.PonerValorSinEvento(false);
}

void Kalo::BotonPan_Click(bool abajo) {
    if (!abajo) {
        AnularModoVista();
        return;
    }
    E().ModoHerramientaVista = 2;
    MostrarMensaje(5);
    PunteroVistas(kPunteroIcono);
}

void Kalo::BotonEscala_Click(bool abajo) {
    if (!abajo) {
        AnularModoVista();
        return;
    }
    E().ModoHerramientaVista = 3;
    MostrarMensaje(6);
    PunteroVistas(kPunteroIcono);
}

void Kalo::BotonRedibuja_Click(bool abajo) {
    if (!abajo) return;
    MostrarMensaje(70);
    RedibujarTodo();
    BotonRedibuja.PonerValorSinEvento(false);
    Label1.PonerTitulo("");
    // The new-structure dialog's own lines on the plan, when a subsystem
    // draws them.
    if (E().Grupo() == -1 && E().Operacion() == 1 && OrdenRegistrada("RedibujarDialogoNueva"))
        EjecutarOrden("RedibujarDialogoNueva");
}

void Kalo::BotonTodo_Click(bool abajo) {
    if (!abajo) return;
    MostrarMensaje(70);
    Llamar(ganchosVistas().LimpiarPlanta);
    Llamar(ganchosVistas().EjecutarRutinaGrafica, 11, std::string());
    for (int s : Llamar(ganchosVistas().VentanasAxoAbiertas)) {
        Llamar(ganchosVistas().LimpiarVentanaAxo, s);
        Llamar(ganchosVistas().AnularVistaVentanaAxo, s);
        Llamar(ganchosVistas().EnviarOrdenVentanaAxo, s, std::string("0"));
    }
    Label1.PonerTitulo("");
    BotonTodo.PonerValorSinEvento(false);
}

// --- Palettes, solid view ---------------------------------------------------------

void Kalo::BotonUtilidades_Click() {
    MostrarMensaje(50);
    EjecutarOrden("AbrirUtilidadesPlanta");
}

void Kalo::BotonVista_Click() {
    MostrarMensaje(16);
    EjecutarOrden("AbrirDialogoVista");
}

void Kalo::BotonAxonometrica_Click() {
    MostrarMensaje(62);
    EjecutarOrden("AbrirPaletaAxonometrica");
}

void Kalo::Solida_Click() {
    EstadoVistas& v = vistas();
    if (M().NombreEstructura.empty()) {
        platform::Pitido();
        return;
    }
    if (v.VentanaAxoActiva < 0) {
        platform::Pitido();
        platform::CuadroMensaje("No hay una axonométrica seleccionada");
        return;
    }
    if (v.ModoSolido == 1) {
        // Pressed again while the shading yields: the run stops at its next poll.
        platform::CerrarTodosLosFicheros();
        E().AbortarProceso = 1;
    } else {
        PonerPuntero(puntero::kReloj);
        Llamar(ganchosVistas().ConservarDibujoVentanaAxo, static_cast<int>(v.VentanaAxoActiva));
        E().AbortarProceso = 0;
        v.ModoSolido = 1;
        EjecutarOrden("GenerarModeloSolido");
    }
    v.ModoSolido = -1;
    PonerPuntero(puntero::kDefecto);
}

// --- Storeys ------------------------------------------------------------------

void Kalo::BotonSubePlanta_Click() {
    if (M().TipoEstructura == 5) {
        platform::Pitido();
        platform::Pitido();
        return;
    }
    int16_t& planta = E().EstadoPrograma(celda::kPlantaActual);
    if (planta >= M().NumPlantas) return;
    MostrarMensaje(35);
    ++planta;
    SBar[7].PonerTitulo(platform::QuitarPrimerCaracter(planta));
    RedibujarPlanta();
    RedibujarSiVistasDePlanta();
}

void Kalo::BotonBajaPlanta_Click() {
    if (M().TipoEstructura == 5) {
        platform::Pitido();
        platform::Pitido();
        return;
    }
    int16_t& planta = E().EstadoPrograma(celda::kPlantaActual);
    if (planta < 2) return;
    MostrarMensaje(36);
    --planta;
    SBar[7].PonerTitulo(platform::QuitarPrimerCaracter(planta));
    RedibujarPlanta();
    RedibujarSiVistasDePlanta();
}

void Kalo::BotonTodasPlantas_Click(bool abajo) {
    int16_t& modo = E().EstadoPrograma(celda::kModoPlantas);
    // The user's click takes the button down from mode 0 and up from modes
    // 1 and 2; a press from the program (the status panels showing mode 1
    // or 2) is no click and changes nothing.
    if (modo >= 1 && abajo) return;
    if (M().TipoEstructura == 5) {
        platform::Pitido();
        platform::Pitido();
        modo = 0;
        BotonTodasPlantas.PonerValorSinEvento(false);
        return;
    }
    // -1 (set while the status panels refresh) can only end in 0.
    modo = static_cast<int16_t>(modo < 0 ? 0 : (modo + 1) % 3);
    const char* imagen = modo == 1 ? "B91.BMP" : modo == 2 ? "B92.BMP" : "B90.BMP";
    const std::string ruta = RutaPrograma(imagen);
    if (!platform::ExisteFichero(ruta)) platform::Lanzar(platform::errores::kFicheroNoEncontrado, ruta);
    switch (modo) {
        case 1:
            SBar[7].PonerColorFondo(platform::QBColor(14));
            MostrarMensaje(87);
            break;
        case 2:
            SBar[7].PonerColorFondo(platform::QBColor(10));
            MostrarMensaje(87);
            break;
        default:
            SBar[7].PonerColorFondo(SBar[6].ColorFondo());
            break;
    }
    BotonTodasPlantas.PonerImagen(ruta);
    BotonTodasPlantas.PonerValorSinEvento(modo != 0);
    if (modo == 0) MostrarMensaje(88);
    RedibujarSiVistasDePlanta();
}

// --- Shortcut buttons --------------------------------------------------------------

void Kalo::ToolAdi_Click(int indice, bool abajo) {
    AnularModoVista();
    if (!abajo) return;
    E().EstadoPrograma(celda::kGrupoComando) = static_cast<int16_t>(-indice);
    switch (indice) {
        case 1: NudosActivaBarra_Click(); break;
        case 2: NudosDesactivaBarra_Click(); break;
        case 3: NudosInclinaBarra_Click(); break;
        case 4: BarrasEditor_Click(); break;
        case 5: CargasEditor_Click(); break;
        case 6: result_Click(); break;
        case 7: Salleyes_Click(); break;
        case 8: saldeforma_Click(); break;
        case 9: SALarmado_Click(); break;
        case 10: metalejecu_Click(); break;
        default: break;
    }
}

}  // namespace shell
