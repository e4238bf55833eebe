// The DXF editor's layer table: the file ##.CAP of the program directory
// (a count, then per layer its 12-character name, its colour 0..15 and its
// state), the colours of CAPAS.COL that replace the file's, and the rules of
// the layer manager CAPASGE: one working layer, layer 1 taking over when the
// working one is given up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

inline constexpr int kMaxCapas = 128;
inline constexpr int kAnchoNombreCapa = 12;

namespace estado_capa {
inline constexpr int16_t kInvisible = 0;   // "Inv"
inline constexpr int16_t kVisible = 1;     // "Vis"
inline constexpr int16_t kTrabajo = 2;     // "Trab": receives new entities
}  // namespace estado_capa

struct CapaDxf {
    std::string nombre;   // always 12 characters
    int16_t color = 7;
    int16_t estado = estado_capa::kVisible;
    bool operator==(const CapaDxf&) const = default;
};

// Cut or padded with blanks to 12 characters.
std::string NombreCapa(std::string_view nombre);
// A name the table can hold: ##.CAP is read at commas and quotes.
bool NombreCapaValido(std::string_view nombre);
// The caption of a state: "Inv", "Vis", "Trab".
std::string TextoEstadoCapa(int16_t estado);
// A line of the manager's list: "3  MUROS         Vis".
std::string LineaListaCapa(int numero, const CapaDxf& capa);

// CAPAS.COL: the colours of layers 1 to 16. A missing file, or one with
// fewer than 16 numbers, gives the shipped colours for the missing ones.
std::vector<int16_t> LeerColoresCapas(const std::string& dirPrograma);
// Layer k takes the colour of layer ((k - 1) mod 16) + 1.
void AplicarColoresCapas(std::vector<CapaDxf>& tabla, const std::vector<int16_t>& colores);

// ##.CAP as the manager loads it: names cut or padded to 12, at most 128
// layers, colours from CAPAS.COL. A missing or empty file, or one that holds
// no layer, gives layer "0" as the working layer, so the editor goes on; a
// damaged file keeps the layers read before the damage.
std::vector<CapaDxf> LeerTablaCapas(const std::string& dirPrograma);
// Writes ##.CAP through a temporary file renamed into place.
void GrabarTablaCapas(const std::string& dirPrograma, const std::vector<CapaDxf>& tabla);

// "Aplicar" on layer `indice` (1-based): the name (cut or padded), the
// colour, and the state when one is chosen (estado < 0: left as it was).
// A new working layer makes the other working layers visible; giving up the
// working state makes layer 1 the working layer (so layer 1 itself stays
// working).
void AplicarCapa(std::vector<CapaDxf>& tabla, int indice, std::string_view nombre, int16_t color,
                 int16_t estado);

// The palette of 4 x 4 cells on a scale of 100 x 100: colour 4 * row + col
// of the cell at (x, y), row and column each at most 3.
int16_t ColorPaleta(float x, float y);

}  // namespace exchange
