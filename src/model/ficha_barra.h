// FB<job>: per-bar design data that the model files do not hold (placement
// of a beam or column on its grid line, buckling coefficients, member kind).
// Binary, no header: record n for bar n at byte 18 * (n - 1); 16-bit
// little-endian integers and 4-byte MBF singles:
//    0 marker (33 once written)    2 placement type (1..9 columns, 1..3 beams)
//    4 Ex   8 Ez (columns)         12 beta z x 100   14 beta x x 100
//   16 member kind 1 Viga, 2 Pilar, 3 Cordon, 4 Montante, 5 Diagonal, 6 Otro
// A record never written (marker not 33, or past the end) stands for the
// defaults. The file is opened for each operation and closed after it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class FicheroRegistros;
class Registro;
}  // namespace platform

namespace model {

inline constexpr int kLongitudRegistroDisenoBarra = 18;
inline constexpr int16_t kMarcaFichaEscrita = 33;

namespace tipo_barra {
inline constexpr int16_t kViga = 1;
inline constexpr int16_t kPilar = 2;
inline constexpr int16_t kCordon = 3;
inline constexpr int16_t kMontante = 4;
inline constexpr int16_t kDiagonal = 5;
inline constexpr int16_t kOtro = 6;
}  // namespace tipo_barra

struct RegistroDisenoBarra {
    int16_t TipoColocacion = 1;
    float ExcentricidadX = 0;
    float ExcentricidadZ = 0;
    int16_t BetaZ = 100;     // coefficient x 100
    int16_t BetaX = 100;
    int16_t TipoBarra = tipo_barra::kOtro;
    bool operator==(const RegistroDisenoBarra&) const = default;
};

// The kind an unwritten record stands for: in a building grid (type 1) the
// grid's beams are "Viga" and its pillars "Pilar"; anything else "Otro".
int16_t TipoBarraPorDefecto(int barra);
// The defaults of bar n's unwritten record.
RegistroDisenoBarra FichaPorDefecto(int barra);

// Record codecs. Decoding an unwritten record gives FichaPorDefecto(barra);
// a kind outside 1..6 reads as 6. Encoding always writes the marker.
RegistroDisenoBarra DecodificarFichaBarra(const platform::Registro& r, int barra);
platform::Registro CodificarFichaBarra(const RegistroDisenoBarra& ficha);

// Record access on an open FB (errors go to the caller).
RegistroDisenoBarra LeerFichaBarra(platform::FicheroRegistros& fb, int barra);
void GrabarFichaBarra(platform::FicheroRegistros& fb, int barra, const RegistroDisenoBarra& ficha);

// Read, change, write: each editor changes only the fields it owns, so a
// record keeps what the other editor set (or the defaults it stood for:
// both editors start an unwritten record from FichaPorDefecto).
void ModificarFichaBarra(platform::FicheroRegistros& fb, int barra,
                         const std::function<void(RegistroDisenoBarra&)>& cambio);

// DirDatos + "FB" + NombreEstructura.
std::string RutaFichasBarras();
// Opens the job's FB (created when missing) for one operation.
platform::FicheroRegistros AbrirFichasBarras();

}  // namespace model
