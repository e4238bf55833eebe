#include "generation/edificio_regular.h"

#include "generation/grupos_plantas.h"
#include "generation/zonas_viguetas.h"
#include "model/apoyos_claves.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/rejilla.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/estructura_nueva.h"

namespace generation {

namespace {

constexpr const char* kVersionNueva = "v 4.36";

float Luz(const std::vector<float>& luces, int k) {
    return k >= 1 && static_cast<size_t>(k) < luces.size() ? luces[static_cast<size_t>(k)] : 0.0f;
}

}  // namespace

void GenerarEdificioRegular(const DatosEdificioRegular& d) {
    model::Modelo& m = model::modelo();
    shell::Estado& e = shell::estado();
    model::NuevaCargaTrabajo();
    m.NumMateriales = m.NumSecciones = m.NumHipotesis = m.NumCombinaciones = m.NumNudosApoyo = 0;
    m.ReservaGE2 = 0.0;

    m.NumVanosX = d.vanosX;
    m.NumVanosZ = d.vanosZ;
    m.NumPlantas = d.plantas;
    model::CalcularContadoresEdificio();
    const int nx = d.vanosX, nz = d.vanosZ, nh = d.plantas;
    const int P = m.PilaresPorPlanta;
    m.NumNudos = platform::CInt(double(nh + 1) * P);
    m.NumBarras = platform::CInt(double(m.NumVigasRegular) + m.NumPilaresRegular);
    m.NumBarrasCopia = m.NumBarrasCopia2 = m.NumBarras;

    for (int n = 1; n <= m.NumNudos; ++n) m.NudoDefinido(n) = m.NudoUsado(n) = static_cast<int16_t>(n);
    for (int b = 1; b <= m.NumBarras; ++b) {
        m.BarraDefinida(b) = m.BarraActiva(b) = static_cast<int16_t>(b);
        m.SeccionBarra(b) = m.MaterialBarra(b) = m.TipoExtremos(b) = m.AnguloBarra(b) = 0;
    }
    auto barra = [&](int b, int inicial, int final) {
        m.NudoInicial(b) = static_cast<int16_t>(inicial);
        m.NudoFinal(b) = static_cast<int16_t>(final);
    };
    for (int j = 1; j <= nh; ++j) {
        for (int r = 1; r <= nz + 1; ++r)
            for (int i = 1; i <= nx; ++i) {
                const int a = model::NudoRejilla(j, r, i);
                barra(model::VigaXRejilla(j, r, i), a, a + 1);
            }
        for (int r = 1; r <= nz; ++r)
            for (int c = 1; c <= nx + 1; ++c) {
                const int a = model::NudoRejilla(j, r, c);
                barra(model::VigaZRejilla(j, r, c), a, a + nx + 1);
            }
        for (int p = 1; p <= P; ++p) barra(model::PilarRejilla(j, p), (j - 1) * P + p, j * P + p);
    }

    // Edge lines without pillars: their beams cantilever from the next line.
    auto sinPilar = [&](int posicion) {
        for (int j = 1; j <= nh; ++j) m.BarraActiva(model::PilarRejilla(j, posicion)) = 0;
    };
    if (d.oeste)
        for (int r = 1; r <= nz + 1; ++r) sinPilar(model::PosicionEnPlanta(r, 1));
    if (d.este)
        for (int r = 1; r <= nz + 1; ++r) sinPilar(model::PosicionEnPlanta(r, nx + 1));
    if (d.sur)
        for (int c = 1; c <= nx + 1; ++c) sinPilar(model::PosicionEnPlanta(1, c));
    if (d.norte)
        for (int c = 1; c <= nx + 1; ++c) sinPilar(model::PosicionEnPlanta(nz + 1, c));

    m.PrimeraComponente = 1;
    m.UltimaComponente = 6;
    m.NumNudosApoyo = static_cast<int16_t>(P);
    m.NumGdlApoyo = 6 * P;

    float zTotal = 0;
    for (int k = 1; k <= nz; ++k) zTotal += Luz(d.lucesZ, k);
    int nudo = 1;
    float y = 0;
    for (int j = 0; j <= nh; ++j) {
        y += Luz(d.alturas, j);
        float z = zTotal;
        for (int k = nz; k >= 0; --k) {
            float x = 0;
            for (int c = 0; c <= nx; ++c) {
                x += Luz(d.lucesX, c);
                model::FijarCoordNudo(nudo, 1, x);
                model::FijarCoordNudo(nudo, 2, y);
                model::FijarCoordNudo(nudo, 3, z);
                if (j == 0) m.NudosApoyo(nudo) = static_cast<int16_t>(nudo);
                ++nudo;
            }
            z -= Luz(d.lucesZ, k);
        }
    }

    m.VersionFichero = kVersionNueva;
    m.EstadoPasos.Llenar(0);

    const bool copiado = shell::CopiarCatalogoDefecto();
    model::EscribirApoyosEmpotrados();
    m.EstadoPasos(1, 6) = 1;
    model::LeerMateriales();
    model::EscribirTablaClavesVacia(model::RutaTrabajo("B1"));
    model::EscribirTablaClavesVacia(model::RutaTrabajo("S1"));
    if (copiado) {
        platform::FicheroTexto f(model::RutaTrabajo("SG"), platform::ModoTexto::Lectura);
        m.NumSecciones = f.FinFichero() ? 0 : f.LeerEntero();
        f.Cerrar();
    }

    e.ParametrosHerramienta(2) = d.viguetasEnX ? 0 : 90;
    e.ParametrosHerramienta(5) = platform::CInt(100.0 * platform::Val(d.separacion) + 0.01);
    int16_t modo = -1, valor1 = 0, valor2 = 0, peticion = kPeticionInicializar;
    std::string texto;
    GestionarZonasViguetas(modo, valor1, valor2, peticion, texto);

    FijarGruposPorDefecto(nh);
    model::GrabarEstructura();
}

}  // namespace generation
