// Fixture of the shell's start-up tests: a scratch installed program
// directory copied from data/, an empty writable copy, a scratch home (the
// data directory "~/Gralo" of the shipped settings lands there), a fresh
// model and program state, only the main window's own commands in the
// registry, and the headless script.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "comun/directorio_prueba.h"
#include "../platform/guion_prueba.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/sistema.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/ganchos.h"
#include "shell/instalar_shell.h"
#include "shell/registro_comandos.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"
#include "shell/proceso.h"

namespace prueba_shell {

inline std::string LeerBytes(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void EscribirBytes(const std::filesystem::path& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ConPrograma : public ConGuion {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        temporal_.emplace();
        raiz_ = temporal_->Camino();
        fs::create_directories(instalado());
        fs::create_directories(casa());
        for (const auto& e : fs::directory_iterator(GRALO_DATA))
            fs::copy_file(e.path(), instalado() / e.path().filename());
        const char* h = std::getenv("HOME");
        casaAnterior_ = h ? h : "";
        setenv("HOME", casa().c_str(), 1);
        shell::FijarDirectoriosPrograma(instalado().string(), usuario().string());
        shell::OlvidarCatalogoMensajes();
        model::modelo() = model::Modelo{};
        model::ganchos() = model::GanchosModelo{};
        shell::estado() = shell::Estado{};
        shell::ganchosVistas() = shell::GanchosVistas{};
        shell::registro() = shell::RegistroComandos{};
        shell::InstalarVentanaPrincipal();
        platform::FijarTamanoPantalla(1024, 768);
    }

    void TearDown() override {
        model::modelo().EstructuraModificada = 0;
        shell::presen().Descargar();
        shell::proceso().Descargar();
        shell::kalo().Descargar();
        ConGuion::TearDown();
        EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
        platform::CerrarTodosLosFicheros();
        shell::FijarDirectoriosPrograma("", "");
        shell::OlvidarCatalogoMensajes();
        setenv("HOME", casaAnterior_.c_str(), 1);
        temporal_.reset();
    }

    std::filesystem::path instalado() const { return raiz_ / "instalado"; }
    std::filesystem::path usuario() const { return raiz_ / "usuario"; }
    std::filesystem::path casa() const { return raiz_ / "casa"; }

    // Replaces a file of the installed copy (Windows-1252 bytes as given).
    void Instalar(const std::string& nombre, const std::string& bytes) {
        EscribirBytes(instalado() / nombre, bytes);
    }
    // Replaces a key's line of the installed KALO.INI.
    void CambiarIni(const std::string& lineaVieja, const std::string& lineaNueva) {
        std::string ini = LeerBytes(instalado() / "KALO.INI");
        const size_t p = ini.find(lineaVieja);
        ASSERT_NE(p, std::string::npos) << lineaVieja;
        ini.replace(p, lineaVieja.size(), lineaNueva);
        EscribirBytes(instalado() / "KALO.INI", ini);
    }

    // The main window's load event runs the start-up.
    void Arrancar() { shell::kalo().Mostrar(); }

private:
    std::optional<prueba::DirectorioPrueba> temporal_;
    std::filesystem::path raiz_;
    std::string casaAnterior_;
};

}  // namespace prueba_shell
