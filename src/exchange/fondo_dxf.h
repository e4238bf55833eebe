// The DXF background of the plan: an architectural drawing's lines and
// polylines, scaled, kept in the file DXF of the program directory (it
// belongs to no job and survives the program), which the plan draws under
// the model.
//
// The file: records of 10 bytes (a 16-bit code, two IEEE singles). Record 1
// is the header: code 0, the smallest x written to a background since the
// program started (MinimoXFondo) and the largest y of this read. The figures
// follow from record 2 on, one record a point: code 0 moves to it, 4352
// draws a line to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace exchange {

inline constexpr int kLongitudRegistroFondo = 10;
inline constexpr int16_t kMoverFondo = 0;
inline constexpr int16_t kTrazarFondo = 4352;

struct RegistroFondoDxf {
    int16_t codigo = 0;
    float x = 0;
    float y = 0;
    bool operator==(const RegistroFondoDxf&) const = default;
};

// The smallest x written to a background since the program started; it
// starts at 0, so it never rises above 0.
float& MinimoXFondo();

// The path of the background file in the program directory.
std::string RutaFondoDxf(const std::string& dirPrograma);

// Reads ruta + ".DXF" into the background file, every value times `factor`:
// each LINE a move to its start and a draw to its end (y taken after its
// " 20" and " 21" codes), each POLYLINE a move to its first vertex and a
// draw to every further one (no closing segment). Nothing before ENTITIES is
// read; other entities leave no trace. `estado` gets "Leyendo Linea Nº "
// and the line count every 100 lines (it may be empty). Errors go to the
// caller; the background file keeps the records written up to then.
void LeerFondoDxf(const std::string& rutaSinExtension, float factor, const std::string& dirPrograma,
                  const std::function<void(const std::string&)>& estado = {});

// The command's read: LeerFondoDxf, and on failure the message "ERROR DXF:"
// with the error number and the line, every file closed, the number kept as
// the last error. Returns whether the read ran to its end.
bool LeerFondoDxfInformando(const std::string& rutaSinExtension, float factor,
                            const std::string& dirPrograma,
                            const std::function<void(const std::string&)>& estado = {});

// The command "Fondo DXF" up to the plan's redraw: the open-file dialog
// "Leer fondo DXF" (DXF files, starting in dirDatos), the chosen path
// without its last four characters into dirBusqueda, the scale asked with
// "Factor Escala:" (read by its leading number), then the read with its
// report. False, with nothing done, when the dialog is cancelled or the
// factor is 0 or less; true after the read, whether it succeeded or not:
// the caller then switches the background on (EstadoPrograma(11) = 1) and
// redraws the plan to fit everything.
bool PedirYLeerFondoDxf(const std::string& dirDatos, const std::string& dirPrograma,
                        std::string& dirBusqueda,
                        const std::function<void(const std::string&)>& estado = {});

// The background as the plan uses it.
struct FondoDxf {
    float minimoX = 0;
    float maximoY = 0;
    std::vector<RegistroFondoDxf> figuras;   // from record 2 on
};
// The file's records; an empty background when there is no file.
FondoDxf LeerRegistrosFondo(const std::string& dirPrograma);

// Where the plan draws a background point: world X = x + dx and world
// Z = dy - signo * y, with (dx, dy) the offset that "Mover DXF" sets
// (XVE(61), YVE(61)) and signo the plan's vertical sign (SignoVertical: 1,
// or -1 for a waffle slab). The drawing stands upright either way. The plan
// measures Z from its reference line Y0 (OrigenPlantaY) with the same sign,
// so when the sign turns over and Y0 becomes Y1, every point keeps its place
// on the screen if the offset becomes Y0 + Y1 - dy (a waffle slab draws
// from Y1 = 0).
struct PuntoFondo {
    float X = 0;
    float Z = 0;
};
PuntoFondo PuntoFondoEnPlanta(const RegistroFondoDxf& r, float dx, float dy, int signo);

// The background's lines in world metres, in the order of the file.
void RecorrerFondo(const FondoDxf& fondo, float dx, float dy, int signo,
                   const std::function<void(float X1, float Z1, float X2, float Z2)>& trazar);
// Its box in world metres; false for a background without figures.
bool ExtensionFondo(const FondoDxf& fondo, float dx, float dy, int signo, float& xMin, float& zMin,
                    float& xMax, float& zMax);
// The figure point nearest to (X, Z) within `tolerancia` (world metres);
// false when there is none. The first of equally near points wins.
bool CalarFondo(const FondoDxf& fondo, float dx, float dy, int signo, float X, float Z,
                float tolerancia, float& xc, float& zc);

}  // namespace exchange
