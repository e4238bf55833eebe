// Shared support of the plan tests: a stand-in dialog, and the fixture: a
// regular building of 2 x 1 bays and
// 3 storeys built with the model API, a program directory with CANA and
// GRAFICO, the plan loaded, and the headless script.
//
// Grid: spans of 5 m along X and 4 m along Z, storeys of 3 m. Node k of
// level j is j * 6 + k, k = iz * 3 + ix + 1. Storey s holds the beams
// (s - 1) * 7 + 1 .. s * 7: four along X (row iz = 0: ix 0, 1; row iz = 1:
// ix 0, 1), then three along Z (ix = 0, 1, 2); then the pillars,
// 21 + (s - 1) * 6 + k from level s - 1 to level s.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "comun/directorio_prueba.h"
#include "comun/modelo_prueba.h"
#include "model/modelo.h"
#include "platform/controles.h"
#include "platform/controles_base.h"
#include "platform/ficheros.h"
#include "platform/forma.h"
#include "platform/guion.h"
#include "platform/numeros.h"
#include "platform/superficie.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/ganchos.h"
#include "shell/instalar_shell.h"
#include "shell/registro_comandos.h"
#include "shell/reinicio.h"
#include "views/kernel.h"
#include "views/planta.h"

namespace prueba {

inline int Nudo(int nivel, int ix, int iz) { return nivel * 6 + iz * 3 + ix + 1; }

inline void AnadirBarra(int b, int a, int z) {
    model::Modelo& m = model::modelo();
    m.NudoInicial(b) = static_cast<int16_t>(a);
    m.NudoFinal(b) = static_cast<int16_t>(z);
    m.BarraActiva(b) = 1;
    m.BarraDefinida(b) = static_cast<int16_t>(b);
}

inline void ConstruirEdificio() { ConstruirEdificioRegular(2, 1, 3, 5, 4, 3); }

class PruebaPlanta : public ::testing::Test {
protected:
    platform::Guion guion;

    void SetUp() override {
        model::modelo() = model::Modelo{};
        model::modelo().MaxNudos = 200;
        model::modelo().MaxBarras = 200;
        model::DimensionarModelo();
        shell::estado() = shell::Estado{};
        shell::DimensionarEstado(200);
        shell::ganchosVistas() = shell::GanchosVistas{};
        shell::registro() = shell::RegistroComandos{};
        shell::InstalarVentanaPrincipal();
        views::celdasVistas() = views::CeldasVistas{};
        views::ganchosPlanta() = views::GanchosPlanta{};
        views::ReiniciarRutinaGrafica();
        views::InstalarVistas();

        temporal_.emplace();
        dir_ = temporal_->Camino();
        std::filesystem::create_directories(dir_ / "usuario");
        EscribirAjustes(2);
        // The status messages that a full redraw refreshes.
        std::filesystem::copy_file(std::string(GRALO_DATA) + "/VIRNA41.MSJ", dir_ / "VIRNA41.MSJ");
        shell::FijarDirectoriosPrograma(dir_.string() + "/", (dir_ / "usuario").string() + "/");

        shell::Estado& e = shell::estado();
        e.XVE(19) = 8;
        e.EstadoPrograma(3) = 20;
        e.EstadoPrograma(4) = 20;
        e.EstadoPrograma(105) = 2;
        e.EstadoPrograma(6) = 1;
        e.ColoresPantalla(1) = 15;
        e.ColoresPantalla(6) = 0;
        e.ColoresPantalla(7) = 12;
        ConstruirEdificio();
    }

    void TearDown() override {
        platform::CerrarTodosLosFicheros();
        views::planta().Descargar();
        for (const std::string& f : guion.Verificar()) ADD_FAILURE() << "guion: " << f;
        temporal_.reset();
    }

    // CANA with record 10 = n and a GRAFICO of n lines.
    void EscribirAjustes(int n) {
        {
            platform::FicheroRegistros cana((dir_ / "CANA").string(), 2);
            platform::Registro r(2);
            r.PonerEntero(0, static_cast<int16_t>(n));
            cana.Escribir(10, r);
        }
        std::ofstream g(dir_ / "GRAFICO", std::ios::binary);
        for (int i = 1; i <= n; ++i) g << "LINEA" << i << "\r\n";
    }

    // Loads the plan (its load makes the kernel's first calls and a fit).
    views::Planta& Cargar() {
        views::Planta& p = views::planta();
        p.Cargar();
        return p;
    }

    platform::Superficie& Lienzo() { return views::planta().Lienzo(); }

    size_t Contar(platform::TipoPrimitiva tipo) const {
        size_t n = 0;
        for (const auto& pr : views::planta().Lienzo().ListaDibujo()) n += pr.tipo == tipo;
        return n;
    }

    // The plan point of a node under the current view.
    views::PuntoPlanta PuntoDe(int nudo) const {
        return views::TransformacionPlanta(model::CoordNudo(nudo, 1), model::CoordNudo(nudo, 3));
    }

    std::optional<DirectorioPrueba> temporal_;
    std::filesystem::path dir_;
};

using Cambio = std::pair<std::string, std::string>;   // box ("X(1)" in an array), text it received
using Cambios = std::vector<Cambio>;

// A stand-in dialog, loaded while it lives: text boxes, labels and arrays of
// two text boxes by name; every change of any of them is recorded in the
// order it came. A test adds other controls (a check box) on it as needed.
class DialogoFalso : public platform::Forma {
public:
    DialogoFalso(const std::string& nombre, const std::vector<std::string>& cajas,
                 const std::vector<std::string>& etiquetas = {}, const std::vector<std::string>& matrices = {})
        : Forma(nombre) {
        for (const std::string& c : cajas) {
            if (BuscarControl(c, -1)) continue;   // a box named twice is one box
            auto caja = std::make_unique<platform::CajaTexto>(*this, c);
            platform::CajaTexto* p = caja.get();
            caja->Change = [this, p] { cambios.emplace_back(p->Nombre(), p->Texto()); };
            cajas_.push_back(std::move(caja));
        }
        for (const std::string& c : etiquetas) {
            auto e = std::make_unique<platform::Etiqueta>(*this, c);
            platform::Etiqueta* p = e.get();
            e->Change = [this, p] { cambios.emplace_back(p->Nombre(), p->Titulo()); };
            etiquetas_.push_back(std::move(e));
        }
        for (const std::string& c : matrices) {
            auto m = std::make_unique<platform::Matriz<platform::CajaTexto, 2>>(*this, c);
            auto* p = m.get();
            m->Change = [this, p](int i) {
                cambios.emplace_back(p->Nombre() + "(" + std::to_string(i) + ")", (*p)[i].Texto());
            };
            matrices_.push_back(std::move(m));
        }
        Cargar();
    }
    ~DialogoFalso() override {
        if (Cargada()) Descargar();
    }
    platform::CajaTexto& Caja(const std::string& caja, int indice = -1) {
        auto* c = dynamic_cast<platform::CajaTexto*>(BuscarControl(caja, indice));
        if (!c) throw std::logic_error("the stand-in has no box " + caja);
        return *c;
    }
    std::string Texto(const std::string& caja, int indice = -1) { return Caja(caja, indice).Texto(); }
    // Sets a box as the user left it before the clicks: no change is kept.
    void Poner(const std::string& caja, const std::string& texto) {
        Caja(caja).PonerTexto(texto);
        cambios.clear();
    }
    // The texts one box received, in order.
    std::vector<std::string> De(const std::string& caja) const {
        std::vector<std::string> r;
        for (const Cambio& c : cambios)
            if (c.first == caja) r.push_back(c.second);
        return r;
    }
    Cambios cambios;

private:
    std::vector<std::unique_ptr<platform::CajaTexto>> cajas_;
    std::vector<std::unique_ptr<platform::Etiqueta>> etiquetas_;
    std::vector<std::unique_ptr<platform::Matriz<platform::CajaTexto, 2>>> matrices_;
};

}  // namespace prueba
