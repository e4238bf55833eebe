// The equation order of the nodes, chosen so that the two ends of every
// active bar lie close together and the band of the equations is narrow.
#pragma once

#include <functional>
#include <string>

namespace analysis {

// Fills calculo().OrdenNudos (sized here to 0..MaxNudos + 1), AnchoBanda,
// NumNudosActivos and NumBarrasActivas from the model's active bars, and
// rebuilds the model's NudoUsado. A regular building or waffle slab first
// tries the orders of its grid; every job but a waffle slab then tries a
// level-by-level numbering from every start and keeps the narrowest, and
// hands "ANCHO de BANDA OPT=" and the band to mostrarPaso.
void RenumerarNudosAnchoBanda(const std::function<void(const std::string&)>& mostrarPaso = {});

}  // namespace analysis
