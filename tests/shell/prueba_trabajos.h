// Fixture of the job-command tests: the main window's fixture (scratch
// program directory, message i reads "M<i>") with the recent-jobs list, the
// job hooks and the model's hooks emptied, and a small job at hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "prueba_kalo.h"
#include "shell/comandos_trabajo.h"
#include "shell/ultimos_trabajos.h"

namespace prueba {

class ConTrabajos : public ConKalo {
protected:
    void SetUp() override {
        ConKalo::SetUp();
        model::ganchos() = model::GanchosModelo{};
        shell::ultimosTrabajos() = shell::ListaUltimosTrabajos{};
        shell::ganchosTrabajo() = shell::GanchosTrabajo{};
        shell::Kalo& k = shell::kalo();
        for (int i = 1; i <= 4; ++i) {
            k.FICHELISTA[i].PonerTitulo("LISTA");
            k.FICHELISTA[i].PonerVisible(false);
        }
        k.GroupPush3D1.PonerValorSinEvento(false);
        k.GroupPush3D2.PonerValorSinEvento(false);
    }

    void TearDown() override {
        model::modelo().EstructuraModificada = 0;
        ConKalo::TearDown();
    }

    std::string Trabajos() const { return (dir / "trabajos").string() + "/"; }
    std::string RutaDatos(const std::string& nombre) const { return Trabajos() + nombre; }

    // A building of 3 nodes and 2 bars with one support, in memory only.
    void ModeloPequeno(const std::string& nombre = "NAVE1") {
        model::Modelo& m = model::modelo();
        m.NombreEstructura = nombre;
        m.DirDatos = Trabajos();
        m.TituloEstructura = "Nave de prueba";
        m.NombreTrabajoGE = nombre;
        m.VersionFichero = "v 5.66";
        m.TipoEstructura = 1;
        m.NumNudos = 3;
        m.NumBarras = 2;
        m.NumNudosApoyo = 1;
        m.NudosApoyo(1) = 1;
        const float xyz[3][3] = {{0, 0, 0}, {0, 3, 0}, {5, 3, 0}};
        for (int n = 1; n <= 3; ++n) {
            m.NudoUsado(n) = static_cast<int16_t>(n);
            for (int eje = 1; eje <= 3; ++eje) model::FijarCoordNudo(n, eje, xyz[n - 1][eje - 1]);
        }
        for (int b = 1; b <= 2; ++b) {
            m.BarraActiva(b) = 1;
            m.NudoInicial(b) = static_cast<int16_t>(b);
            m.NudoFinal(b) = static_cast<int16_t>(b + 1);
            m.TipoExtremos(b) = 1;
            m.MaterialBarra(b) = 1;
            m.SeccionBarra(b) = static_cast<int16_t>(b);
        }
    }

    // UL.DAT of the program directory.
    std::string Recientes() const { return LeerFichero(dir / "UL.DAT"); }
};

}  // namespace prueba
