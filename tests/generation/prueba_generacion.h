// Fixture of the generation tests: the program directory of ConPrograma
// (data/ as shipped, with the default catalogue and TRAZEL.MSJ), a sized
// model whose job T1 lives in a scratch "Trabajos" folder, the plan's scale
// and colours, and the joist-zone engine's run state reset.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "generation/edificio_regular.h"
#include "generation/trazel_form.h"
#include "generation/zonas_viguetas.h"
#include "model/modelo.h"
#include "shell/estado.h"
#include "shell/programa_prueba.h"
#include "views/planta.h"

namespace prueba_generacion {

class ConGenerador : public prueba_shell::ConPrograma {
protected:
    void SetUp() override {
        ConPrograma::SetUp();
        model::Modelo& m = model::modelo();
        m.MaxNudos = 2000;
        m.MaxBarras = 4000;
        model::DimensionarModelo();
        shell::DimensionarEstado(m.MaxBarras);
        std::filesystem::create_directories(trabajos());
        m.DirDatos = trabajos().string() + "/";
        m.DirPrograma = usuario().string() + "/";
        m.NombreEstructura = "T1";
        m.TipoEstructura = 1;
        shell::Estado& e = shell::estado();
        e.XVE(19) = 8;
        e.EstadoPrograma(3) = 20;
        e.EstadoPrograma(4) = 20;
        e.EstadoPrograma(6) = 1;
        e.ColoresPantalla(1) = 15;
        e.ColoresPantalla(6) = 0;
        e.ColoresPantalla(7) = 12;
        e.ColoresPantalla(10) = 4;
        views::celdasVistas() = views::CeldasVistas{};
        generation::estadoZonas() = generation::EstadoZonasViguetas{};
        generation::ganchosZonas() = generation::GanchosZonasViguetas{};
        // The plan outlives a test: what an earlier one drew is wiped.
        views::planta().Lienzo().Cls();
    }
    void TearDown() override {
        views::planta().Descargar();
        generation::trazelForm().Descargar();
        ConPrograma::TearDown();
    }

    std::filesystem::path trabajos() const { return casa() / "Trabajos"; }
    std::string Fichero(const std::string& prefijo) const {
        return prueba_shell::LeerBytes(trabajos() / (prefijo + "T1"));
    }

    // A building of nx x nz bays and nh storeys with equal spans.
    static generation::DatosEdificioRegular Datos(int nx, int nz, int nh, float luzX = 5, float luzZ = 4,
                                                  float altura = 3) {
        generation::DatosEdificioRegular d;
        d.vanosX = static_cast<int16_t>(nx);
        d.vanosZ = static_cast<int16_t>(nz);
        d.plantas = static_cast<int16_t>(nh);
        d.lucesX.assign(static_cast<size_t>(nx) + 1, luzX);
        d.lucesZ.assign(static_cast<size_t>(nz) + 1, luzZ);
        d.alturas.assign(static_cast<size_t>(nh) + 1, altura);
        d.lucesX[0] = d.lucesZ[0] = d.alturas[0] = 0;
        return d;
    }
    void Generar(const generation::DatosEdificioRegular& d) { generation::GenerarEdificioRegular(d); }
};

// "1", then a layout a panel, then a reference point a panel, as FO holds them.
inline std::string TextoFO(const std::vector<std::string>& disposiciones, const std::vector<std::string>& puntos) {
    std::string t = "1\r\n";
    for (const std::string& d : disposiciones) t += d;
    for (const std::string& p : puntos) t += p;
    return t;
}

}  // namespace prueba_generacion
