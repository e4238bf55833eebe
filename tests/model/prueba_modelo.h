// Shared fixture of the model tests: a fresh model of 8000 nodes and 12000
// bars, a scratch job directory, and the headless script: every message box
// the code shows must be the one the test expects, with its icon and the
// title "KALO 3D", in order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "comun/directorio_prueba.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/guion.h"
#include "platform/servicios.h"

namespace prueba {

inline std::string LeerBytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void EscribirBytes(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Fixture(const std::string& nombre) {
    return std::string(GRALO_FIXTURES) + "/model/" + nombre;
}

class PruebaModelo : public ::testing::Test {
protected:
    void SetUp() override {
        model::modelo() = model::Modelo{};
        model::materiales() = model::DatosMaterial{};
        model::ganchos() = model::GanchosModelo{};
        model::modelo().MaxNudos = 8000;
        model::modelo().MaxBarras = 12000;
        model::DimensionarModelo();
        temporal_.emplace();
        dir_ = temporal_->Camino();
        guion_.emplace();
    }

    void TearDown() override {
        for (const std::string& fallo : guion_->Verificar()) ADD_FAILURE() << fallo;
        const auto& mostrados = guion_->Mensajes();
        EXPECT_EQ(mostrados.size(), estilos_.size());
        for (size_t i = 0; i < mostrados.size() && i < estilos_.size(); ++i) {
            EXPECT_EQ(mostrados[i].estilo, estilos_[i]) << mostrados[i].texto;
            EXPECT_EQ(mostrados[i].titulo, "KALO 3D") << mostrados[i].texto;
        }
        guion_.reset();
        EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
        platform::CerrarTodosLosFicheros();
        temporal_.reset();
    }

    void EsperarMensaje(const std::string& texto, int estilo) {
        guion_->EsperarMensaje(texto);
        estilos_.push_back(estilo);
    }
    int Pitidos() const { return guion_->Pitidos(); }

    std::string Dir() const { return dir_.string() + "/"; }
    std::string Ruta(const std::string& nombre) const { return Dir() + nombre; }

    // Opens the job nombre of the scratch directory as the current job.
    void Trabajo(const std::string& nombre) {
        model::modelo().DirDatos = Dir();
        model::modelo().NombreEstructura = nombre;
    }
    // Copies the fixture job files "<prefix><nombre>" into the scratch directory.
    void CopiarTrabajoFixture(const std::string& nombre) {
        for (const auto& e : std::filesystem::directory_iterator(std::string(GRALO_FIXTURES) + "/model")) {
            const std::string f = e.path().filename().string();
            if (f.size() == nombre.size() + 2 && f.substr(2) == nombre)
                std::filesystem::copy_file(e.path(), dir_ / f);
        }
    }

private:
    std::optional<DirectorioPrueba> temporal_;
    std::filesystem::path dir_;
    std::optional<platform::Guion> guion_;
    std::vector<int> estilos_;
};

// The 3-node, 2-bar space frame of the fixture job T3.
inline void ConstruirT3() {
    model::Modelo& m = model::modelo();
    m.EstadoPasos(1, 1) = 1;
    m.EstadoPasos(1, 2) = 1;
    m.EstadoPasos(1, 9) = 1;
    m.EstadoPasos2(2, 10) = 3;
    m.ParametrosArmado00 = 2;
    m.NombreTrabajoGE = "T3";
    m.TituloEstructura = "PORTICO DE PRUEBA";
    m.NumMateriales = 2;
    m.NumSecciones = 3;
    // Reserve values as the file may hold them: never set (empty line), a
    // number, a text.
    m.ReservaGE1 = 1.5;
    m.ReservaGE2 = 0.0;
    m.ReservaGE3 = 3.0;
    m.ReservaGE5 = -5.0;
    m.ReservaGE6 = 10.0;
    m.ReservaGE7 = std::string("R7");
    m.TipoEstructura = 1;
    m.NumNudos = 3;
    m.NumBarras = 2;
    m.NumNudosApoyo = 1;
    m.NumGdlApoyo = 6;
    m.NumHipotesis = 1;
    const float xyz[3][3] = {{0, 0, 0}, {0, 3, 0}, {4, 3, -1.5f}};
    for (int n = 1; n <= 3; ++n) {
        m.NudoUsado(n) = m.NudoDefinido(n) = static_cast<int16_t>(n);
        for (int e = 1; e <= 3; ++e) model::FijarCoordNudo(n, e, xyz[n - 1][e - 1]);
    }
    m.NudosApoyo(1) = 1;
    const int16_t barras[2][7] = {{1, 2, 1, 1, 2, 0, 1}, {2, 3, 3, 2, 3, -90, 2}};
    for (int b = 1; b <= 2; ++b) {
        const int16_t* d = barras[b - 1];
        m.BarraDefinida(b) = static_cast<int16_t>(b);
        m.NudoInicial(b) = d[0];
        m.NudoFinal(b) = d[1];
        m.TipoExtremos(b) = d[2];
        m.MaterialBarra(b) = d[3];
        m.SeccionBarra(b) = d[4];
        m.AnguloBarra(b) = d[5];
        m.BarraActiva(b) = d[6];
    }
}

}  // namespace prueba
