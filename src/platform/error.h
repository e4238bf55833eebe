// Errors of the runtime, numbered as the old runtime numbered them, so that
// the program's handlers can show "Err XX:" + number as users know them.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace errores {
inline constexpr int kRetornoSinGosub = 3;
inline constexpr int kLlamadaNoValida = 5;     // invalid procedure call or argument
inline constexpr int kDesbordamiento = 6;      // overflow
inline constexpr int kSinMemoria = 7;
inline constexpr int kSubindice = 9;           // subscript out of range
inline constexpr int kDivisionPorCero = 11;
inline constexpr int kTiposNoCoinciden = 13;   // type mismatch
inline constexpr int kNombreFicheroIncorrecto = 52;
inline constexpr int kFicheroNoEncontrado = 53;
inline constexpr int kModoFicheroIncorrecto = 54;
inline constexpr int kFicheroYaAbierto = 55;
inline constexpr int kErrorEntradaSalida = 57;
inline constexpr int kFicheroYaExiste = 58;
inline constexpr int kLongitudRegistro = 59;
inline constexpr int kDiscoLleno = 61;
inline constexpr int kEntradaPasadoFinal = 62;  // input past end of file
inline constexpr int kNumeroRegistro = 63;      // bad record number
inline constexpr int kDemasiadosFicheros = 67;
inline constexpr int kDispositivoNoDisponible = 68;
inline constexpr int kPermisoDenegado = 70;
inline constexpr int kRenombrarEntreUnidades = 74;
inline constexpr int kAccesoRutaFichero = 75;   // path/file access error
inline constexpr int kRutaNoEncontrada = 76;
}  // namespace errores

// The old runtime's text for an error number ("Desbordamiento" for 6, ...).
// A number it never raised gives "Error definido por la aplicación o el objeto".
std::string TextoError(int numero);

// An error of the runtime: its number and the place that raised it.
// what() reads "Error 53: No se ha encontrado el archivo (lugar)".
class ErrorBasic : public std::runtime_error {
public:
    ErrorBasic(int numero, std::string lugar);
    int Numero() const noexcept { return numero_; }
    const std::string& Lugar() const noexcept { return lugar_; }
    std::string Texto() const { return TextoError(numero_); }

private:
    int numero_;
    std::string lugar_;
};

[[noreturn]] void Lanzar(int numero, const std::string& lugar = {});

// ---------------------------------------------------------------------------
// The number of the last failed step (the program's UltimoError) lives in the
// program's state: the program gives this layer the routine that records it.
// Both the error catch of event handlers and Atrapar report through it. The
// last number is also kept here.
void FijarManejadorErrorEvento(std::function<void(int numero)> manejador);
int UltimoErrorEvento();
// Records a failed step: the kept number and the program's routine.
void AnotarUltimoError(int numero);

// How a command reports the error that ends it. The message and the title
// are patterns: "{numero}" is the error's number as Str prints it (" 53"),
// "{cifras}" its digits alone ("53"), "{paso}" the step the command had
// reached as Str prints it (nothing without a step), "{texto}" the error's
// text and "{lugar}" where it was raised. The program's reports:
//     "Err Ba:{numero}{paso}"                         "Err Ba: 53 4"
//     "Err ANULA:{numero}{paso}\n{texto}"
//     "Error leyendo fichero de materiales.\rError {numero}: {texto}"
struct InformeError {
    explicit InformeError(std::string mensaje_, int estilo_ = 0, std::string titulo_ = {},
                          const int* paso_ = nullptr)
        : mensaje(std::move(mensaje_)), estilo(estilo_), titulo(std::move(titulo_)), paso(paso_) {}
    std::string mensaje;
    int estilo = 0;                // the message box's buttons and icon
    std::string titulo;            // empty: the program's title
    const int* paso = nullptr;     // read when the error comes
    // Numbers whose report is a plain message of its own ("Renumere ...").
    std::vector<std::pair<int, std::string>> propios;
    // The command's own clean-up (temporaries, half-read state), run after
    // the files are closed and before the report shows.
    std::function<void(int numero)> alFallar;
};

// The report's text for an error, as the message box shows it.
std::string TextoInforme(const InformeError& informe, int numero, const std::string& lugar = {});

// An error that ends a command: every open file is closed (a command opens
// what it needs, and a failure leaves nothing open), the number is recorded
// as the last failed step, the command's clean-up runs and the report shows.
void InformarError(const InformeError& informe, int numero, const std::string& lugar = {});
void InformarError(const InformeError& informe, const ErrorBasic& error);

// Runs a command's body and reports an error that escapes it, as
// InformarError does; a failed allocation is error 7. Any other exception
// (a test script's failure among them) goes through. Returns whether the
// body ran to its end.
bool Atrapar(const InformeError& informe, const std::function<void()>& cuerpo);

}  // namespace platform
