// The kernel's pieces shared between its source files (not for callers).
#pragma once

#include <string>
#include <vector>

#include "platform/colores_basicos.h"

namespace views {

// Nodes 0..NumNudos that exist (dibujo_planta.cpp), one flag each.
std::vector<char> NudosExistentes();

// The storey filter of the moment, read once per routine.
struct FiltroPlantas {
    FiltroPlantas();
    bool Nudo(int nudo) const;
    bool Barra(int barra) const;
    int modo = 2;       // 1 by storey, 3 by level, else everything
    int nudosPorPlanta = 0;
    int planta = 1;
    double nivel = 0;
};

// The colour of a ColoresPantalla cell (a palette number; another value is white).
platform::Color ColorPantalla(int celda);

void DibujarModeloPlanta();        // code 8
void ElegirNudo();                 // code 5300
void ElegirBarra();                // code 5400
void CalarPunto();                 // code 7680
void ListarTramoRecto();           // code 2040
void ResaltarBarraPlanta(const std::string& texto);   // code 26150

void ReportarErrorKernel(int numero, int etapa);
// The exact inverse of TransformacionPlanta (with OrigenPlantaY).
void InversaKernel(float sx, float sy, float& X, float& Z);

}  // namespace views
