// Errors of the runtime, numbered as the old runtime numbered them, so that
// the program's handlers can show "Err XX:" + number as users know them.
#pragma once

#include <stdexcept>
#include <string>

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

}  // namespace platform
