// Support shared by the fuzz targets: headless services that answer every
// message box, one scratch directory per process, inputs that carry several
// files, and the checks every reader must pass (abort() on a breach, so that
// libFuzzer keeps the input as a finding).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Installs the answering services (once) and returns the scratch directory
// of this process (made once, ends in "/"), emptied.
const std::string& PrepararDirectorio();

// Message boxes shown since the last PrepararDirectorio().
int MensajesMostrados();

// One input holding several files: the parts between separators, in order.
// A missing part is empty; a seed is made by joining the files with it.
inline constexpr std::string_view kSeparador = "#@FIN@#";
std::vector<std::string> Partes(const uint8_t* datos, size_t tamano, size_t cuantas);
std::string Unir(const std::vector<std::string>& partes);

void EscribirFichero(const std::string& ruta, const std::string& bytes);
// Every regular file of the directory, by name, with its bytes.
std::map<std::string, std::string> Contenido(const std::string& directorio);

// A material's type or name as the materials' save writes it: without
// double quotes, which would end its quoted field.
std::string SinComillas(const std::string& texto);

// Prints what broke and aborts.
[[noreturn]] void Fallo(const std::string& que);
inline void Exigir(bool condicion, const char* que) {
    if (!condicion) Fallo(que);
}

// What a model holds, for comparing two reads: the exact part (counts,
// texts, binary reals) and the reals that a text file holds to a number of
// digits, each with the relative error those digits allow (a Single is
// written with 7 digits, a Double with 15, so a value read from a text of
// more digits comes back rounded).
struct Huella {
    std::string exacta;
    std::vector<double> reales;
    std::vector<double> tolerancias;
    void Real(double valor, double tolerancia) {
        exacta += "r,";
        reales.push_back(valor);
        tolerancias.push_back(tolerancia);
    }
};
inline constexpr double kToleranciaSimple = 1e-6;
inline constexpr double kToleranciaDoble = 1e-14;
void ExigirIguales(const Huella& antes, const Huella& despues, const char* que);

// Fails with `que` and the first place where the two differ.
void ExigirIguales(const std::string& antes, const std::string& despues, const char* que);

// A failed read must leave no file open and the directory as it was.
void ExigirSinCambios(const std::map<std::string, std::string>& antes, const std::string& directorio);

}  // namespace fuzz
