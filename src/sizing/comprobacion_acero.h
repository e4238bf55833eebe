// The steel member check: every active steel bar of an analysed job is
// checked for slenderness and stresses at ten points under every
// combination, coloured by utilisation in the 3-D windows, and insufficient
// bars get the first stronger profile of their family in the job's section
// list (put in place when asked). The run writes S1<job>.PER.
#pragma once

#include <string>
#include <vector>

namespace sizing {

// What the dialog gives the check.
struct OpcionesComprobacionAcero {
    double EsbeltezTraccion = 250;     // ESBETRA: every steel bar
    double EsbeltezCompresion = 250;   // ESBECOMP: compressed bars
    bool SubirPerfil = false;          // replace insufficient profiles
    bool Nudos = false;                // joint check of tube sections
    bool NudosVigas = false;
    bool NudosPilares = false;
    // Worker threads for the bars' arithmetic: 0 works every bar in the
    // calling thread; -1 takes one thread fewer than the machine has, at
    // most 7. The listing and the job come out the same whatever the count.
    int Hilos = -1;
};

struct ResultadoComprobacionAcero {
    bool Terminada = false;            // false: aborted (or failed)
    int ModoPerfiles = 0;              // 0 propose, 1 replace, 2 replaced some
    std::string RutaListado;           // S1<job>.PER
    // Per bar, the colour classes 1..11 of its ten points as drawn; empty
    // for a bar that was not checked.
    std::vector<std::vector<int>> Clases;
};

// The run without its delivery: reads the job's files and the program's
// ME.DAT, MM.DAT, NU.DAT, shows the progress window while it runs, writes
// the listing and, when profiles were replaced, clears the results flag
// and saves the job. An abort (AbortarProceso 1 after a bar) ends it with
// every replaced section restored and nothing saved. Errors reach the
// caller, with the replaced sections restored as well.
ResultadoComprobacionAcero ComprobarPerfilesMetalicos(const OpcionesComprobacionAcero& opciones);

// The text of a value box as the check reads it: the leading number, "."
// as decimal separator; 0 when it starts with no number.
double ValorCaja(const std::string& texto);

// The percentage of the progress label, the text Format(v, "###.#") gives
// (the value's 15 digits rounded half away from zero at the tenths, no
// digit before the point below 1, no trailing "0"), without reading the
// pattern again for every bar.
std::string TextoPorcentajeProgreso(double v);

}  // namespace sizing
