#include "model/modelo.h"

#include <string>

#include "platform/error.h"
#include "platform/numeros.h"

namespace model {

void LanzarIndiceFueraDeIntervalo(long indice, long inferior, long superior) {
    platform::Lanzar(platform::errores::kSubindice,
                     "indice " + std::to_string(indice) + " fuera de " + std::to_string(inferior) +
                         ".." + std::to_string(superior));
}

double ValorNumerico(const ValorGE& valor) {
    if (const double* d = std::get_if<double>(&valor)) return *d;
    if (const std::string* t = std::get_if<std::string>(&valor)) return platform::Val(*t);
    return 0.0;
}

Modelo& InstanciaModelo() {
    static Modelo m;
    return m;
}

GanchosModelo& ganchos() {
    static GanchosModelo g;
    return g;
}

void BorrarTablasModelo() {
    Modelo& m = modelo();
    for (Tabla<int16_t>* t : {&m.BarraDefinida, &m.BarraActiva, &m.NudoInicial, &m.NudoFinal,
                              &m.SeccionBarra, &m.MaterialBarra, &m.TipoExtremos, &m.AnguloBarra})
        t->Borrar(1, m.NumBarras);
    m.NudoUsado.Borrar(1, m.NumNudos);
    m.NudoDefinido.Borrar(1, m.NumNudos);
}

void DimensionarModelo() {
    Modelo& m = modelo();
    const int nudos = m.MaxNudos;
    const int barras = m.MaxBarras + 1;
    m.NudoUsado.Dimensionar(0, nudos);
    m.NudoDefinido.Dimensionar(0, nudos);
    m.CoordNudos.Dimensionar(1, 3, 0, nudos);
    m.NudosApoyo.Dimensionar(0, nudos / 2);
    for (Tabla<int16_t>* t : {&m.BarraDefinida, &m.BarraActiva, &m.NudoInicial, &m.NudoFinal,
                              &m.SeccionBarra, &m.MaterialBarra, &m.TipoExtremos, &m.AnguloBarra})
        t->Dimensionar(0, barras);
}

float CoordNudo(int nudo, int eje) { return modelo().CoordNudos(eje, nudo); }

void FijarCoordNudo(int nudo, int eje, float valor) { modelo().CoordNudos(eje, nudo) = valor; }

int16_t PlantaDeBarra(int barra) {
    const Modelo& m = modelo();
    const double n = barra;
    if (n > double(m.NumVigasRegular) + double(m.NumPilaresRegular)) return 0;
    if (n <= m.NumVigasRegular) {
        if (m.VigasPorPlanta == 0) platform::Lanzar(platform::errores::kDivisionPorCero, "PlantaDeBarra");
        return platform::Entero16(platform::Int((n - 0.1) / m.VigasPorPlanta) + 1);
    }
    if (m.PilaresPorPlanta == 0) platform::Lanzar(platform::errores::kDivisionPorCero, "PlantaDeBarra");
    return platform::Entero16(platform::Int((n - m.NumVigasRegular - 0.01) / m.PilaresPorPlanta) + 1);
}

void CalcularContadoresEdificio() {
    Modelo& m = modelo();
    const double nx = m.NumVanosX, nz = m.NumVanosZ, np = m.NumPlantas;
    m.VigasPorPlanta = platform::CInt((nz + 1) * nx + (nx + 1) * nz);
    m.NumVigasRegular = platform::CInt(np * m.VigasPorPlanta);
    m.PilaresPorPlanta = platform::CInt((nx + 1) * (nz + 1));
    m.NumPilaresRegular = platform::CInt(np * m.PilaresPorPlanta);
    m.NudosPorPlanta = m.PilaresPorPlanta;
}

void CalcularContadoresMalla() {
    Modelo& m = modelo();
    if (m.TipoEstructura != 5) {
        CalcularContadoresEdificio();
        return;
    }
    // A grillage: NumVanosX and NumPlantas are the rib intervals along X and Z.
    const double nx = m.NumVanosX, nz = m.NumPlantas;
    m.VigasPorPlanta = platform::CInt((nz + 1) * nx + nz * (nx + 1));
    m.NumVigasRegular = m.VigasPorPlanta;
    m.PilaresPorPlanta = 0;
    m.NumPilaresRegular = 0;
    m.NudosPorPlanta = 0;
}

int16_t GdlTipoEstructura(int tipo) {
    switch (tipo) {
        case 1: return 6;
        case 6: return 2;
        default: return 3;
    }
}

int16_t GdlTipoEstructura() { return GdlTipoEstructura(modelo().TipoEstructura); }

std::string QuitarUltimoCaracter(std::string_view texto) {
    const int n = platform::Longitud(texto);
    return n > 0 ? platform::Izquierda(texto, n - 1) : std::string();
}

std::string CortarEnNulo(std::string_view texto) {
    const size_t p = texto.find('\0');
    return std::string(p == std::string_view::npos ? texto : texto.substr(0, p));
}

std::string DirectorioWindows() {
    const GanchosModelo& g = ganchos();
    if (!g.DirectorioSistema) return {};
    std::string dir = CortarEnNulo(g.DirectorioSistema());
    if (dir.empty()) return {};
    if (dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace model
