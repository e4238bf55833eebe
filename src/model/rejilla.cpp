#include "model/rejilla.h"

#include "model/modelo.h"
#include "platform/numeros.h"

namespace model {

int PosicionEnPlanta(int fila, int columna) {
    return (fila - 1) * (modelo().NumVanosX + 1) + columna;
}

int NudoRejilla(int nivel, int fila, int columna) {
    return nivel * modelo().PilaresPorPlanta + PosicionEnPlanta(fila, columna);
}

int VigaXRejilla(int planta, int fila, int vanoX) {
    const Modelo& m = modelo();
    return (planta - 1) * m.VigasPorPlanta + (fila - 1) * m.NumVanosX + vanoX;
}

int VigaZRejilla(int planta, int filaPanel, int columna) {
    const Modelo& m = modelo();
    return (planta - 1) * m.VigasPorPlanta + (m.NumVanosZ + 1) * m.NumVanosX +
           (filaPanel - 1) * (m.NumVanosX + 1) + columna;
}

int PilarRejilla(int planta, int posicion) {
    const Modelo& m = modelo();
    return m.NumVigasRegular + (planta - 1) * m.PilaresPorPlanta + posicion;
}

int VanoZDeFila(int filaPanel) { return modelo().NumVanosZ + 1 - filaPanel; }
int FilaDeVanoZ(int vanoZ) { return modelo().NumVanosZ + 1 - vanoZ; }

int PanelesPorPlanta() { return modelo().NumVanosZ * modelo().NumVanosX; }
int NumPaneles() { return modelo().NumPlantas * PanelesPorPlanta(); }

int NumeroPanel(int planta, int fila, int vanoX) {
    return (planta - 1) * PanelesPorPlanta() + (fila - 1) * modelo().NumVanosX + vanoX;
}
int NumeroPanel(const PanelRejilla& p) { return NumeroPanel(p.planta, p.fila, p.vanoX); }

PanelRejilla DecodificarPanel(int numero) {
    // The small offsets keep the last panel of a row (or storey) in it.
    const int p = PanelesPorPlanta();
    const int nx = modelo().NumVanosX;
    PanelRejilla r;
    r.planta = static_cast<int>(platform::Int(double(numero) / p - 0.001)) + 1;
    const int resto = numero - (r.planta - 1) * p;
    r.fila = static_cast<int>(platform::Int(double(resto) / nx - 0.001)) + 1;
    r.vanoX = resto - (r.fila - 1) * nx;
    return r;
}

EsquinasPanel EsquinasDePanel(const PanelRejilla& p) {
    EsquinasPanel e;
    e.a = NudoRejilla(p.planta, p.fila, p.vanoX);
    e.b = e.a + 1;
    e.c = e.a + modelo().NumVanosX + 1;
    e.d = e.c + 1;
    return e;
}

LadosPanel LadosDePanel(const PanelRejilla& p) {
    LadosPanel l{};
    l[1] = VigaXRejilla(p.planta, p.fila, p.vanoX);
    l[3] = l[1] + modelo().NumVanosX;
    l[4] = VigaZRejilla(p.planta, p.fila, p.vanoX);
    l[2] = l[4] + 1;
    return l;
}

}  // namespace model
