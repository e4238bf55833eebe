// The script of a headless test: what the user answers and does while the
// code under test runs. A Guion installs itself as the platform's services
// for its lifetime:
//
//     platform::Guion guion;
//     guion.EsperarMensaje("La estructura ha sido modificada. ...", respuesta::kNo)
//          .ResponderFichero("/tmp/trabajo/GEPORT")
//          .AlMostrarModal(winSeek, [&] { winSeek.cmdExit.Pulsar(); })
//          .EnCesion(3, [&] { progreso.Abortar.Pulsar(); });
//     kalo.Salir.Pulsar();
//     EXPECT_EQ(guion.Pitidos(), 1);
//
// Anything the script did not expect (a message box, an input box, a dialog,
// a modal show) fails: the call records the failure and throws ErrorGuion,
// which the layer's error catch lets through. Expectations left unused at the
// end are failures too (Verificar). tests/platform/guion_prueba.h turns the
// failures into GoogleTest failures (the fixture ConGuion).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/servicios.h"

namespace platform {

class Forma;

// A failure of the script. Not a std::exception, so that the program's own
// catch of runtime errors does not swallow it.
class ErrorGuion {
public:
    explicit ErrorGuion(std::string que) : que_(std::move(que)) {}
    const char* what() const noexcept { return que_.c_str(); }

private:
    std::string que_;
};

// A message box as it was shown.
struct MensajeMostrado {
    std::string texto;
    int estilo = 0;
    std::string titulo;
    int respuesta = 0;
};

class Guion final : public ServiciosPlataforma {
public:
    Guion();             // installs itself
    ~Guion() override;   // puts the previous services back
    Guion(const Guion&) = delete;
    Guion& operator=(const Guion&) = delete;

    // --- Message boxes, in the order they come ---------------------------
    // The next message box must show exactly this text; it gets this answer.
    Guion& EsperarMensaje(const std::string& texto, int respuestaDada = respuesta::kAceptar);
    // The next message box's text must contain this fragment.
    Guion& EsperarMensajeQueContiene(const std::string& fragmento,
                                     int respuestaDada = respuesta::kAceptar);

    // --- Input boxes ------------------------------------------------------
    Guion& ResponderEntrada(const std::string& texto);   // the next input box answers this
    Guion& CancelarEntrada();                              // the next one is cancelled ("")
    // The next input box must ask this question.
    Guion& EsperarEntrada(const std::string& pregunta, const std::string& texto);

    // --- Common dialogs ---------------------------------------------------
    Guion& ResponderFichero(const std::string& ruta);     // the next open or save dialog
    Guion& CancelarFichero();
    Guion& ResponderImpresora(const AjustesImpresora& ajustes);
    Guion& CancelarImpresora();
    Guion& ResponderFuente(const Fuente& fuente);
    Guion& CancelarFuente();

    // --- Modal shows ------------------------------------------------------
    // The next modal show of the form named so runs these actions (as the
    // user: fill boxes, press buttons), which must leave the form hidden or
    // unloaded. Several scripts for one form run in order.
    Guion& AlMostrarModal(const std::string& nombreForma, std::function<void(Forma&)> acciones);
    // The same for one form object.
    Guion& AlMostrarModal(Forma& forma, std::function<void()> acciones);

    // --- Yields during long runs ------------------------------------------
    // The n-th call of CederEventos since the script began (1 is the first)
    // runs these actions (an abort press, a second click).
    Guion& EnCesion(int n, std::function<void()> acciones);

    // --- What happened ----------------------------------------------------
    int Pitidos() const { return pitidos_; }
    int Cesiones() const { return cesiones_; }
    const std::vector<MensajeMostrado>& Mensajes() const { return mensajes_; }
    const std::vector<OpcionesDialogoFichero>& DialogosFichero() const { return dialogos_; }
    const std::vector<std::string>& ModalesMostradas() const { return modales_; }
    int PunteroActual() const { return puntero_; }
    // Failures so far (unexpected calls, failed checks).
    const std::vector<std::string>& Fallos() const { return fallos_; }
    // Records a failure for each expectation left unused; returns the failures.
    const std::vector<std::string>& Verificar();
    // Forgets what is left of the expectations, without failing.
    void Olvidar();
    // Forgets the failures recorded so far (a test that provoked one on purpose).
    void OlvidarFallos() { fallos_.clear(); }

    // --- ServiciosPlataforma ----------------------------------------------
    int CuadroMensaje(const std::string& texto, int estiloCaja, const std::string& titulo) override;
    std::optional<std::string> CuadroEntrada(const std::string& pregunta, const std::string& titulo,
                                             const std::string& defecto) override;
    void Pitido() override { ++pitidos_; }
    void CederEventos() override;
    void PunteroCambiado(int puntero) override { puntero_ = puntero; }
    void EjecutarModal(Forma& forma) override;
    std::optional<std::string> DialogoFichero(const OpcionesDialogoFichero& opciones,
                                              bool guardar) override;
    bool DialogoImpresora(AjustesImpresora& ajustes) override;
    std::optional<Fuente> DialogoFuente(const Fuente& inicial, int banderas) override;

private:
    [[noreturn]] void Fallar(const std::string& que);

    struct MensajeEsperado {
        std::string texto;
        bool fragmento;
        int respuesta;
    };
    struct EntradaEsperada {
        std::optional<std::string> pregunta;
        std::optional<std::string> respuesta;   // nothing: cancelled
    };
    struct Modal {
        std::string nombre;
        Forma* forma;                           // nullptr: by name
        std::function<void(Forma&)> acciones;
    };

    ServiciosPlataforma* anterior_;
    std::deque<MensajeEsperado> esperados_;
    std::deque<EntradaEsperada> entradas_;
    std::deque<std::optional<std::string>> ficheros_;
    std::deque<std::optional<AjustesImpresora>> impresoras_;
    std::deque<std::optional<Fuente>> fuentes_;
    std::deque<Modal> modalesEsperadas_;
    std::multimap<int, std::function<void()>> enCesion_;
    std::vector<MensajeMostrado> mensajes_;
    std::vector<OpcionesDialogoFichero> dialogos_;
    std::vector<std::string> modales_;
    std::vector<std::string> fallos_;
    int pitidos_ = 0, cesiones_ = 0, puntero_ = 0;
};

}  // namespace platform
