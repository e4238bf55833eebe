// The services a form program asks of its platform: message and input boxes,
// the beep, the mouse pointer of the screen, yielding to the event loop.
// One interface with two implementations: the headless one of the tests
// (scripted answers) and the Qt one of the program.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/dialogos_comunes.h"

namespace platform {

class Forma;

// Message box styles: buttons + icon (+ default button), as the old toolkit
// numbered them, so that a style reads as it did: kSiNoCancelar + kPregunta.
namespace estilo {
inline constexpr int kAceptar = 0;
inline constexpr int kAceptarCancelar = 1;
inline constexpr int kAnularReintentarIgnorar = 2;
inline constexpr int kSiNoCancelar = 3;
inline constexpr int kSiNo = 4;
inline constexpr int kReintentarCancelar = 5;
inline constexpr int kCritico = 16;
inline constexpr int kPregunta = 32;
inline constexpr int kExclamacion = 48;
inline constexpr int kInformacion = 64;
inline constexpr int kSegundoBotonDefecto = 256;
inline constexpr int kTercerBotonDefecto = 512;
}  // namespace estilo

// Answers of a message box.
namespace respuesta {
inline constexpr int kAceptar = 1;
inline constexpr int kCancelar = 2;
inline constexpr int kAnular = 3;
inline constexpr int kReintentar = 4;
inline constexpr int kIgnorar = 5;
inline constexpr int kSi = 6;
inline constexpr int kNo = 7;
}  // namespace respuesta

// Mouse pointers of the screen and of forms.
namespace puntero {
inline constexpr int kDefecto = 0;
inline constexpr int kFlecha = 1;
inline constexpr int kCruz = 2;
inline constexpr int kTexto = 3;
inline constexpr int kReloj = 11;   // the hourglass
inline constexpr int kPersonalizado = 99;
}  // namespace puntero

// Shows a message box and returns the answer (respuesta::...). The title
// defaults to the program's name.
int CuadroMensaje(const std::string& texto, int estiloCaja = estilo::kAceptar,
                  const std::string& titulo = {});

// An input box: the typed text, or "" when cancelled.
std::string CuadroEntrada(const std::string& pregunta, const std::string& titulo = {},
                          const std::string& defecto = {});

void Pitido();                  // Beep
void CederEventos();            // DoEvents
int PunteroPantalla();          // Screen.MousePointer
void FijarPunteroPantalla(int puntero);

// Screen.TwipsPerPixelX/Y: forms and controls are placed in twips, 15 to a
// pixel on the screens the program was designed for.
inline constexpr int kTwipsPorPixel = 15;
int TwipsPorPixelX();
int TwipsPorPixelY();

// ---------------------------------------------------------------------------
// The backend behind every call above and behind the blocking calls of the
// form layer. The headless one is installed by default: it answers nothing
// and fails (throws ErrorGuion, see guion.h) on any message box, input box,
// dialog or modal show, so that a test states every interaction it expects
// through a Guion. The Qt backend installs its own at start-up.
class ServiciosPlataforma {
public:
    virtual ~ServiciosPlataforma() = default;

    virtual int CuadroMensaje(const std::string& texto, int estiloCaja,
                              const std::string& titulo) = 0;
    // The typed text, or nothing when cancelled.
    virtual std::optional<std::string> CuadroEntrada(const std::string& pregunta,
                                                     const std::string& titulo,
                                                     const std::string& defecto) = 0;
    virtual void Pitido() = 0;
    virtual void CederEventos() = 0;
    virtual void PunteroCambiado(int /*puntero*/) {}

    // Blocks until the form is hidden or unloaded. The form is already loaded
    // and visible when this is called.
    virtual void EjecutarModal(Forma& forma) = 0;

    virtual std::optional<std::string> DialogoFichero(const OpcionesDialogoFichero& opciones,
                                                      bool guardar) = 0;
    virtual bool DialogoImpresora(AjustesImpresora& ajustes) = 0;
    virtual std::optional<Fuente> DialogoFuente(const Fuente& inicial, int banderas) = 0;
};

// The installed backend (the headless default when none was installed).
ServiciosPlataforma& Servicios();
// Installs a backend and returns the previous one; nullptr goes back to the
// headless default. The caller keeps ownership.
ServiciosPlataforma* InstalarServicios(ServiciosPlataforma* servicios);

// The program's title, used where a message box gives none.
void FijarTituloPrograma(const std::string& titulo);
const std::string& TituloPrograma();

}  // namespace platform
