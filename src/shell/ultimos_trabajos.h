// The recent-jobs list of the "&Fichero" menu (FICHELISTA(1..4)), kept in
// UL.DAT of the program directory, and the check of the open job's model
// files against the model in memory.
#pragma once

#include <array>
#include <string>

namespace shell {

struct TrabajoReciente {
    std::string directorio;   // with its trailing "/"
    std::string nombre;
    bool operator==(const TrabajoReciente&) const = default;
};

// Entry 0 is the most recent; at most four.
struct ListaUltimosTrabajos {
    int cuenta = 0;
    std::array<TrabajoReciente, 4> trabajos;
};
ListaUltimosTrabajos& ultimosTrabajos();

// 1: reads UL.DAT (created empty when missing) and shows the list;
// 2: after a save, puts the open job first, rewrites UL.DAT and shows the
//    list (nothing happens when it already is first);
// 3: makes entry EstadoPrograma(2) (1..4) the open job: its directory as it
//    is (paths keep their case), its name in upper case.
// File errors go to the caller.
void GestionarUltimosTrabajos(int modo);

// The menu caption of an entry: the directory, then "ge" and the job name
// in lower case (the path of the job's general-data file).
std::string TituloTrabajoReciente(const TrabajoReciente& trabajo);

// True when GE, GN or GB of the open job differ from the model in memory or
// cannot be read (the failure is reported); false when they agree or no job
// is open. Floor groups and bar angles are not compared.
bool HayCambios();

}  // namespace shell
