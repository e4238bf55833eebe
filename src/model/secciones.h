// The job's section catalogue: SG<job> (text: the count, then the type code
// and the 6-character name of each section) and SC<job> (binary: one 47-byte
// record per section, section i at byte 47 * (i - 1), reals as 4-byte MBF).
//
// Lengths in metres, areas in m2, inertias in m4. The depth lies along the
// section's local Y axis: InerciaY is the inertia across the width (the weak
// axis of an I section), InerciaZ the one across the depth.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace model {

inline constexpr int kMaxSecciones = 400;        // a job's catalogue capacity
inline constexpr int kLongitudRegistroSeccion = 47;
inline constexpr int kLongitudNombreSeccion = 6;

// Type codes ("1".."8"): the position in the section editor's type list + 1.
namespace tipo_seccion {
inline constexpr char kCircular = '1';
inline constexpr char kAnular = '2';
inline constexpr char kRectangular = '3';
inline constexpr char kCajon = '4';
inline constexpr char kEnT = '5';
inline constexpr char kEnI = '6';
inline constexpr char kNoTipificada = '7';
inline constexpr char kEnIVariable = '8';
}  // namespace tipo_seccion

struct RegistroSeccion {
    char Tipo = tipo_seccion::kNoTipificada;
    std::string Nombre;          // as stored: 6 characters, blank-padded
    float Dimension1 = 0;        // diameter; depth (types 3..7); both depths packed (type 8)
    float Dimension2 = 0;        // wall thickness (type 2); width (types 3..8)
    float Dimension3 = 0;        // web thickness
    float Dimension4 = 0;        // flange thickness
    float Area = 0;
    float InerciaTorsion = 0;
    float InerciaY = 0;
    float InerciaZ = 0;
    float AreaCortanteY = 0;
    float AreaCortanteZ = 0;
};

// A name as the catalogue holds it: cut or padded with blanks to 6 characters.
std::string NombreSeccion(std::string_view nombre);

// The count on the first line of an SG file (" 3 " or a bare "0"); a missing
// or empty file counts 0.
int LeerNumSecciones(const std::string& rutaSG);

// The sections of the catalogue files: as many SC records as SG counts. A
// missing SG or SC reads as an empty catalogue; an SC shorter than the count
// gives the whole records it holds. Bytes behind the counted records (stale
// records after deletions) are ignored. Errors of a present but unreadable
// file go to the caller (platform::ErrorBasic).
std::vector<RegistroSeccion> LeerSecciones(const std::string& rutaSG, const std::string& rutaSC);

// Writes SG anew and the records into SC from its first byte. SC is not
// shortened: readers take the count from SG. Errors go to the caller; a
// real beyond the MBF range is error 6 and leaves SG unwritten.
void GrabarSecciones(const std::string& rutaSG, const std::string& rutaSC,
                     const std::vector<RegistroSeccion>& secciones);

// The same for the open job: DirDatos + "SG"/"SC" + NombreEstructura.
std::vector<RegistroSeccion> LeerSecciones();
void GrabarSecciones(const std::vector<RegistroSeccion>& secciones);

}  // namespace model
