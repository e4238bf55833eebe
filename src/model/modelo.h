// The structure being worked on (the job), as program-wide state: one model
// at a time, sized once at start-up to the capacities of KALO.INI and never
// resized. Every subsystem reads and changes these members directly, except
// the node coordinates, which go through CoordNudo and FijarCoordNudo.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "model/tabla.h"

namespace model {

// Title of the program's message boxes.
inline constexpr const char* kTituloMensajes = "KALO 3D";
// The program's own version text, written into every saved GE.
inline constexpr const char* kVersionPrograma = " v 5.66";

// A general-data value that the model only carries: it may never have been
// set (an empty line in GE), hold a number, or a text. It is written back as
// it was read.
using ValorGE = std::variant<std::monostate, double, std::string>;
double ValorNumerico(const ValorGE& valor);  // empty: 0; text: its leading number

struct Modelo {
    // --- Job identity and versions ----------------------------------------
    std::string NombreEstructura;   // 1 to 6 characters, upper case; "" = no job open
    std::string DirDatos;           // ends in "/"
    std::string DirPrograma;        // ends in "/"
    std::string TituloEstructura;   // never holds a comma (GE is read at commas)
    std::string VersionFichero;     // version text read from GE
    std::string VersionPrograma = kVersionPrograma;
    std::string NombreTrabajoGE;    // GE's job-name line, written back unchanged
    // Raised on every read and every new structure (NuevaCargaTrabajo), so
    // that what is kept beside the model of one job (the joist layouts) is
    // never taken for that of a job read or restored under the same name.
    int32_t CargaTrabajo = 0;

    // --- Type and regular grid ----------------------------------------------
    int16_t TipoEstructura = 0;     // 1 "Ret.Espac" .. 6 "Art.Plana"
    int16_t SubtipoEstructura = 0;  // waffle-slab kind 1..3, else 0
    int16_t NumVanosX = 0;
    int16_t NumVanosZ = 0;
    int16_t NumPlantas = 0;
    int16_t VigasPorPlanta = 0;
    int16_t NumVigasRegular = 0;
    int16_t PilaresPorPlanta = 0;
    int16_t NumPilaresRegular = 0;
    int16_t NudosPorPlanta = 0;

    // --- Counts and capacities ----------------------------------------------
    int16_t NumNudos = 0;
    int16_t NumBarras = 0;
    int16_t NumNudosApoyo = 0;
    // Restrained degrees of freedom of the supports: 6 per support of a space
    // frame, which passes 16 bits at full capacity, hence 32 bits here.
    int32_t NumGdlApoyo = 0;
    int16_t DiferenciaMaxNudos = 0;
    int16_t NumMateriales = 0;      // at most 10
    int16_t NumSecciones = 0;
    int16_t NumHipotesis = 0;
    int16_t NumCombinaciones = 0;   // at most 50
    int16_t NumNudosCopia = 0;
    int16_t NumBarrasCopia = 0;
    int16_t NumBarrasCopia2 = 0;
    int16_t MaxNudos = 0;           // "NU32" x 1000
    int16_t MaxBarras = 0;          // "MU32" x 1000
    int16_t MaxPlantas = 20;
    int16_t MaxVanos = 25;

    // --- Node tables (0..MaxNudos) ------------------------------------------
    Tabla<int16_t> NudoUsado;
    Tabla<int16_t> NudoDefinido;
    // (axis 1..3, node 0..MaxNudos); reach it only through CoordNudo and
    // FijarCoordNudo.
    Tabla2<float> CoordNudos;
    Tabla<int16_t> NudosApoyo;      // 0..MaxNudos / 2

    // --- Bar tables (0..MaxBarras + 1) --------------------------------------
    Tabla<int16_t> BarraDefinida;
    Tabla<int16_t> BarraActiva;
    Tabla<int16_t> NudoInicial;
    Tabla<int16_t> NudoFinal;
    Tabla<int16_t> SeccionBarra;
    Tabla<int16_t> MaterialBarra;
    Tabla<int16_t> TipoExtremos;    // 1 Rig-Rig, 2 Art-Art, 3 Rig-Art, 4 Art-Rig
    Tabla<int16_t> AnguloBarra;     // whole degrees

    // --- Step flags, floor groups -------------------------------------------
    Tabla2<int16_t> EstadoPasos{0, 2, 0, 19};
    Tabla2<int16_t> EstadoPasos2{0, 2, 0, 19};
    // (storey 0..25, group 0..6): 1 when the storey belongs to the group;
    // cell (0,0) holds the number of groups.
    Tabla2<int16_t> GruposPlantas{0, 25, 0, 6};
    // (1..2, storey 0..25): first and last storey of the storey's group.
    Tabla2<int16_t> RangoGrupoPlanta{1, 2, 0, 25};

    int16_t EstructuraModificada = 0;  // -1 while the model differs from its files

    // --- Further general data carried with the job --------------------------
    ValorGE ReservaGE1, ReservaGE2, ReservaGE3, ReservaGE4, ReservaGE5, ReservaGE6, ReservaGE7;
    int16_t NumTextosDxf = 0;
    // The cells (0,0) of two tables of the concrete design that are stored in
    // GE; the rest of those tables belongs to that subsystem.
    int16_t ParametrosArmado00 = 0;
    // The concrete design's table (0..2, 0..20); cell (0,20) is the run
    // request that the numeric output drops. Its cell (0,0) is saved above.
    Tabla2<int16_t> ParametrosArmado{0, 2, 0, 20};
    int16_t OpcionesTrabajo00 = 0;

    // Load and support components in use: 1..6, or 3..5 for a grillage.
    int16_t PrimeraComponente = 1;
    int16_t UltimaComponente = 6;
};

// The program's one model, made on first use. Tests reset it with
// modelo() = Modelo{}.
Modelo& InstanciaModelo();
// The accessor inner loops call: its first call takes the address once, so
// the others are a guard test and a load, with the construction kept out of
// line.
inline Modelo& modelo() {
    static Modelo* const m = &InstanciaModelo();
    return *m;
}

// Calls the model makes into subsystems built after it; each is filled at
// start-up by its owner (and by a test with a fake). An empty hook is skipped.
struct GanchosModelo {
    // After a save: put the job first in the recent-jobs list.
    std::function<void()> PonerTrabajoEnRecientes;
    // Reading a waffle-slab job (type 5) gives its reference height in
    // metres (0.01 x line 3 of OO); the program state keeps it in YVE(100).
    std::function<void(float)> AlLeerAlturaReticular;
    // The system directory where the help file GRALO.HLP is installed (the
    // place of the Windows directory of the old platform).
    std::function<std::string()> DirectorioSistema;
};
GanchosModelo& ganchos();

// Sizes every node and bar table and CoordNudos to MaxNudos and MaxBarras,
// all elements 0.
void DimensionarModelo();

// Sets the eight bar tables of bars 1..NumBarras and the two node tables of
// nodes 1..NumNudos to 0, as a read or a new structure clears the old model.
// The counts and the coordinates are left as they are.
void BorrarTablasModelo();

// CoordNudos(axis, node); axis 1 X, 2 Y (vertical), 3 Z. Out of range: error 9.
float CoordNudo(int nudo, int eje);
void FijarCoordNudo(int nudo, int eje, float valor);

// Storey of a bar of a regular grid (0 beyond the last pillar). Needs
// VigasPorPlanta and PilaresPorPlanta above 0 (else error 11).
int16_t PlantaDeBarra(int barra);

// Recomputes VigasPorPlanta, NumVigasRegular, PilaresPorPlanta,
// NumPilaresRegular and NudosPorPlanta from NumVanosX, NumVanosZ and
// NumPlantas: the building formulas, or for a grillage (type 5) the rib
// count with no pillars.
void CalcularContadoresMalla();
// The building formulas whatever the type (a new, empty structure uses them).
void CalcularContadoresEdificio();

// Degrees of freedom per node: 6 for type 1, 2 for type 6, 3 for the others.
int16_t GdlTipoEstructura(int tipo);
int16_t GdlTipoEstructura();

std::string QuitarUltimoCaracter(std::string_view texto);
std::string CortarEnNulo(std::string_view texto);
// The system directory with a trailing "/", or "" when there is none. There
// is no Windows directory here: the directory comes from the hook
// DirectorioSistema, and keeps its case (the file system is case-sensitive).
std::string DirectorioWindows();

}  // namespace model
