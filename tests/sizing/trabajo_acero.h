// The hand-made steel jobs of the sizing tests: an empty model named in a
// scratch directory, one hypothesis, steel A-42 as material 1 (and
// concrete HA-25 as material 2 when asked for), and sections taken from
// the shipped catalogue by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/modelo_prueba.h"
#include "model/cargas.h"
#include "model/combinaciones.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/secciones.h"
#include "shell/estado.h"

namespace prueba {

inline void TrabajoAcero(const std::string& dir, const char* nombre, const char* titulo, int materiales,
                         int maxNudos = 20, int maxBarras = 20) {
    ModeloVacio(maxNudos, maxBarras);
    shell::estado() = shell::Estado{};
    model::Modelo& m = model::modelo();
    m.NombreEstructura = nombre;
    m.TituloEstructura = titulo;
    m.DirDatos = dir;
    m.DirPrograma = std::string(GRALO_DATA) + "/";
    m.TipoEstructura = 1;
    m.NumHipotesis = 1;
    m.NumMateriales = static_cast<int16_t>(materiales);
    model::DatosMaterial& mat = model::materiales();
    mat.MatTipo(1) = "A";
    mat.MatNombre(1) = "A-42";
    mat.MatModuloElastico(1) = 2.1e7f;
    mat.MatPoisson(1) = 0.3f;
    mat.MatDilatacion(1) = 1.2e-5f;
    mat.MatPesoEspecifico(1) = 7.85f;
    if (materiales >= 2) {
        mat.MatTipo(2) = "H";
        mat.MatNombre(2) = "HA-25";
        mat.MatModuloElastico(2) = 2.7e6f;
        mat.MatPesoEspecifico(2) = 2.5f;
    }
    model::GrabarMateriales();
}

// The catalogue's sections of those names, in the order asked for.
inline std::vector<model::RegistroSeccion> DelCatalogo(const std::vector<std::string>& nombres) {
    const auto todas =
        model::LeerSecciones(std::string(GRALO_DATA) + "/SGCATAL", std::string(GRALO_DATA) + "/SCCATAL");
    std::vector<model::RegistroSeccion> r;
    for (const auto& n : nombres)
        for (const auto& s : todas)
            if (s.Nombre == model::NombreSeccion(n)) r.push_back(s);
    EXPECT_EQ(r.size(), nombres.size());
    return r;
}

// The job's sections, its one hypothesis with no family of loads, no
// combinations, and the listing on pages of 66 lines with a margin of 6 at
// detail 0.
inline void SeccionesSinCargas(const std::vector<model::RegistroSeccion>& secciones) {
    model::modelo().NumSecciones = static_cast<int16_t>(secciones.size());
    model::GrabarSecciones(secciones);
    model::FamiliasCargas cg;
    model::EscribirCG(model::RutaTrabajo("CG"), cg, 1, model::EstiloLinea::Simple);
    model::TablaCombinaciones cb;
    model::EscribirCB(model::RutaTrabajo("CB"), cb, 0);
    shell::Estado& e = shell::estado();
    e.LineasPorPagina = 66;
    e.MargenLineasListado = 6;
    e.OpcionesListado(0, 0) = 2;
    e.OpcionesListado(0, 1) = 0;
}

}  // namespace prueba
