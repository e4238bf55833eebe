// Shared fixture of the main window's tests: a scratch program directory
// (message catalogue, storey-mode pictures, KALO.INI), fresh program state,
// no views, only the main window's own commands in the registry, the main
// window's controls back as designed, and the headless script.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "comun/directorio_prueba.h"
#include "../platform/guion_prueba.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "shell/barra_herramientas.h"
#include "shell/comandos.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/ganchos.h"
#include "shell/instalar_shell.h"
#include "shell/registro_comandos.h"
#include "shell/kalo.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"

namespace prueba {

inline void EscribirFichero(const std::filesystem::path& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string LeerFichero(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class ConKalo : public ConGuion {
protected:
    std::optional<prueba::DirectorioPrueba> temporal_;
    std::filesystem::path dir;

    void SetUp() override {
        temporal_.emplace();
        dir = temporal_->Camino();
        std::filesystem::create_directories(dir / "trabajos");
        // Message i reads "M<i>", so the status line names the message shown.
        std::string catalogo;
        for (int i = 1; i <= 200; ++i) catalogo += "M" + std::to_string(i) + "\r\n";
        EscribirFichero(dir / "VIRNA41.MSJ", catalogo);
        for (const char* b : {"B90.BMP", "B91.BMP", "B92.BMP"}) EscribirFichero(dir / b, "BM");
        EscribirFichero(dir / "KALO.INI", "[Inicio]\r\nNumeraci\xF3nNudos=1\r\n");
        shell::FijarDirectoriosPrograma(dir.string() + "/", dir.string() + "/");
        shell::OlvidarCatalogoMensajes();

        model::modelo() = model::Modelo{};
        model::modelo().DirPrograma = dir.string() + "/";
        model::modelo().MaxNudos = 10;
        model::modelo().MaxBarras = 10;
        model::DimensionarModelo();
        shell::estado() = shell::Estado{};
        shell::vistas() = shell::EstadoVistas{};
        shell::comandos() = shell::EstadoComandos{};
        shell::ganchosVistas() = shell::GanchosVistas{};
        shell::registro() = shell::RegistroComandos{};
        shell::InstalarVentanaPrincipal();
        shell::zoomGuardado() = shell::ZoomGuardado{};
        ReponerKalo();
    }

    void TearDown() override {
        ConGuion::TearDown();
        platform::CerrarTodosLosFicheros();
        shell::FijarDirectoriosPrograma("", "");
        shell::OlvidarCatalogoMensajes();
        temporal_.reset();
    }

    // The controls the commands change, back to their design state (the
    // main window is one object for the whole test run and is not loaded).
    static void ReponerKalo() {
        shell::Kalo& k = shell::kalo();
        for (auto* b : {&k.BotonZoom, &k.BotonPan, &k.BotonEscala, &k.BotonTodasPlantas, &k.BotonZoomPR,
                        &k.BotonRedibuja, &k.BotonTodo})
            b->PonerValorSinEvento(false);
        for (int n = 1; n <= 10; ++n) k.ToolAdi[n].PonerValorSinEvento(false);
        for (int id = 1; id <= 26; ++id) k.BotonDeIdentificador(id)->PonerResaltado(false);
        k.Label1.PonerTitulo("KALO 3D");
        k.PonerPuntero(0);
        k.cargasdibu.PonerMarcado(false);
        for (auto* m : {&k.CargasEditor, &k.CargasListado, &k.CargasCopiar, &k.Cargascopiagrupo, &k.cargasdibu})
            m->PonerHabilitado(false);
    }

    // A job open in the scratch directory: a building of type 1 with storeys.
    void AbrirTrabajo(int tipo = 1, int plantas = 3) {
        model::Modelo& m = model::modelo();
        m.NombreEstructura = "PRUEBA";
        m.DirDatos = (dir / "trabajos").string() + "/";
        m.TipoEstructura = static_cast<int16_t>(tipo);
        m.NumPlantas = static_cast<int16_t>(plantas);
    }
    void ResultadosValidos() {
        model::modelo().EstructuraModificada = 0;
        model::modelo().EstadoPasos(1, 9) = 1;
    }

    // The user chooses a menu entry; hidden or disabled entries (and their
    // parents) are made reachable for the moment.
    static void Elegir(platform::Menu& menu) {
        std::vector<platform::Menu*> cadena;
        for (platform::Menu* m = &menu; m; m = m->MenuPadre()) cadena.push_back(m);
        std::vector<std::pair<bool, bool>> antes;
        for (platform::Menu* m : cadena) {
            antes.emplace_back(m->Visible(), m->Habilitado());
            m->PonerVisible(true);
            m->PonerHabilitado(true);
        }
        const bool pulsado = menu.Pulsar();
        for (size_t i = 0; i < cadena.size(); ++i) {
            cadena[i]->PonerVisible(antes[i].first);
            cadena[i]->PonerHabilitado(antes[i].second);
        }
        EXPECT_TRUE(pulsado) << menu.Nombre();
    }

    static std::pair<int, int> Par() { return {shell::estado().Grupo(), shell::estado().Operacion()}; }
};

}  // namespace prueba
