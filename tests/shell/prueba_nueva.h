// Fixture of the new-job, save-as and file-picker tests: the program
// directory of ConPrograma, a sized model whose data directory is a scratch
// "trabajos" folder, and the exchange cells of the dialogs reset.
#pragma once

#include <filesystem>
#include <string>

#include "programa_prueba.h"
#include "shell/comandos.h"
#include "shell/dialogo_grabar_como.h"
#include "shell/dialogo_nueva.h"
#include "shell/estado.h"
#include "shell/selector_ficheros.h"

namespace prueba_nueva {

class ConTrabajos : public prueba_shell::ConPrograma {
protected:
    void SetUp() override {
        ConPrograma::SetUp();
        model::Modelo& m = model::modelo();
        m.MaxNudos = 100;
        m.MaxBarras = 100;
        model::DimensionarModelo();
        m.DirPrograma = usuario().string() + "/";
        std::filesystem::create_directories(trabajos());
        m.DirDatos = trabajos().string() + "/";
        shell::comandos() = shell::EstadoComandos{};
        shell::busqueda() = shell::Busqueda{};
    }
    void TearDown() override {
        for (platform::Forma* f : {static_cast<platform::Forma*>(&shell::nombreNuevo()),
                                   static_cast<platform::Forma*>(&shell::precinuevo()),
                                   static_cast<platform::Forma*>(&shell::winSeek())})
            f->Descargar();
        ConPrograma::TearDown();
    }

    std::filesystem::path trabajos() const { return casa() / "Trabajos"; }

    // A file of the given length (bytes "x").
    static void Crear(const std::filesystem::path& ruta, size_t longitud = 20) {
        prueba_shell::EscribirBytes(ruta, std::string(longitud, 'x'));
    }
};

}  // namespace prueba_nueva
