// The catalogue commands of the main window: the "Ca&tal" entries that
// empty the open job's materials (MA<job>) or sections (SG<job>, SC<job>) or
// replace them by another job's files, and "Utilidades" > "Catálogo", which
// chooses the job whose catalogue files new structures start from
// (CA.DAT: its name, then its directory; CANI follows the directory).
//
// The program's own default catalogue is built here too: the usual Spanish
// concretes and structural steels and the European rolled profiles with
// their published properties, plus the rectangles "RE" + depth + width in
// cm. The copy shipped in the program directory is written by it.
#pragma once

#include <string>
#include <vector>

#include "model/secciones.h"

namespace shell {

// "&Nuevo catálogo": after a Yes, the job has no materials (MA holds "0").
void NuevoCatalogoMateriales();
// "&LeerCatálogo": copies a chosen MA file onto the job's and reads it.
void LeerCatalogoMateriales();
// "&Nuevo archivo": after a Yes, the job has no sections (SG holds "0").
void NuevoArchivoSecciones();
// "&LeerArchivo": copies a chosen SC file and the SG beside it onto the job's.
void LeerArchivoSecciones();
// "Catálogo": the user picks a GE file; its job becomes the default catalogue.
void ElegirCatalogoDefecto();

// The directory the two "Leer" commands open in: the program directory that
// holds the default catalogue (the shipped one when the user has none).
std::string DirectorioCatalogos();

// --- The program's default catalogue ---------------------------------------
struct MaterialCatalogo {
    std::string tipo;          // "H" concrete, "A" steel
    std::string nombre;
    float moduloElastico;      // t/m2
    float poisson;
    float dilatacion;          // 1/degC
    float pesoEspecifico;      // t/m3
    float limiteElastico;      // kp/cm2: fck of a concrete, fy of a steel
};
std::vector<MaterialCatalogo> MaterialesCatalogoDefecto();
std::vector<model::RegistroSeccion> SeccionesCatalogoDefecto();
// Writes MA, SG and SC + nombre into the directory.
void EscribirCatalogoDefecto(const std::string& directorio, const std::string& nombre);

}  // namespace shell
