// A new structure from the line work of a DXF drawing: every LINE or 3DLINE
// becomes a bar, every POLYLINE a chain of bars, and line ends that lie
// within 0.01 of each other (|dX| + |dY| + |dZ|) become one node. The
// drawing's x is the model X, its y the model Z (reversed, so that the
// largest y lands at Z = 0) and its z the model Y (vertical).
//
// The drawing is read and merged in full before anything else happens, so a
// drawing that cannot become a structure leaves the open job and the job
// directory as they were.
#pragma once

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace exchange {

using PuntoModelo = std::array<float, 3>;   // X, Y (vertical), Z

struct DibujoImportado {
    std::vector<PuntoModelo> puntos;          // in the order they are read
    std::vector<std::pair<int, int>> barras;  // 1-based point (later node) numbers
};

// A drawing that cannot become a structure; what() is the message shown.
class ErrorImportacion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the lines and polylines of the ENTITIES section (of the whole file
// when it has none). Throws ErrorImportacion for a file that ends inside an
// entity, more than maxPuntos points or maxBarras bars, or no line at all;
// the file system's errors as ErrorBasic.
DibujoImportado LeerDibujoImportado(const std::string& ruta, int maxPuntos, int maxBarras);

// Merges coinciding points: each point joins the lowest-numbered point kept
// before it within the tolerance, else it is kept; the kept points are
// numbered in the order they first appear and the bar ends follow them.
// Points are found through a hash of cells of 0.01 (the 27 cells around a
// point), so the merge costs about one look-up per point.
void FundirPuntos(DibujoImportado& dibujo);

// The merge tolerance, as the comparison of two points is made everywhere.
bool PuntosCoinciden(const PuntoModelo& a, const PuntoModelo& b);

// The job name a file gives: its name without directory and extension, cut
// to 6 characters, in capitals ("c:\planos\PORTICOS2" gives "PORTIC").
std::string NombreTrabajoDeFichero(const std::string& rutaSinExtension);

// Calls into the shell, filled by its installer (a test fills them with
// fakes). An empty hook is reported as an error of the import.
struct GanchosImportacion {
    // An empty job under NombreEstructura, DirDatos and TipoEstructura.
    std::function<void()> InicializarEstructuraNueva;
    // After the save: the plan on every storey, the views set up, the
    // message "Tipo: Generica Esp", the plan fitted to the model.
    std::function<void()> MostrarEstructuraImportada;
    // A status-line text ("OPTIMIZANDO...", "GRABANDO...").
    std::function<void(const std::string&)> MostrarEstado;
};
GanchosImportacion& ganchosImportacion();

// The command "Importar" once the user has chosen the file (path without
// ".DXF", as DirBusqueda holds it): reads and merges the drawing, asks for a
// new name while the file's name fails the job-name rule or names an
// existing job (cancel ends with nothing changed), makes the new structure,
// saves it and shows it. A failure shows its message and leaves no job open
// and nothing written. Returns whether a structure was made.
bool ImportarEstructuraDxf(const std::string& rutaSinExtension);

}  // namespace exchange
