// Shared support of the 3-D window tests: the plan's building seen from
// window 0, with the points of its nodes, bars and zones on the window.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "prueba_planta.h"
#include "shell/comandos.h"
#include "shell/kalo.h"
#include "views/axonome.h"
#include "views/entrega_planta.h"
#include "views/proyeccion_axo.h"
#include "views/resaltado.h"
#include "views/seleccion_axo.h"
#include "views/superpuestos_axo.h"

namespace prueba {

struct PuntoAxo {
    float x = 0, y = 0;
};

enum class Elemento { Nudo, Barra, Zona };

// The plan fixture with the 3-D windows installed over the same building
// (every storey shown) and the pick hand-over's state cleared.
class PruebaAxo : public PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        shell::vistas() = shell::EstadoVistas{};
        shell::comandos() = shell::EstadoComandos{};
        views::estadoEntrega() = views::EstadoEntrega{};
        views::estadoResaltado() = views::EstadoResaltado{};
        views::ganchosEntrega() = views::GanchosEntrega{};
        std::filesystem::copy_file(std::string(GRALO_DATA) + "/DF.DAT", dir_ / "DF.DAT");
        // The overlays before the projection: its view point chains to their 12.
        views::ordenesAxo() = views::OrdenesAxo{};
        views::InstalarVentanasAxo();
        views::InstalarSuperpuestosAxo();
        views::InstalarProyeccionAxo();
        views::InstalarSeleccionAxo();
        shell::estado().EstadoPrograma(107) = 1;   // every storey shown
        Cargar();
    }
    void TearDown() override {
        views::CerrarVentanasAxo();
        views::ordenesAxo() = views::OrdenesAxo{};
        views::ganchosEntrega() = views::GanchosEntrega{};   // they capture this test's locals
        PruebaPlanta::TearDown();
    }

    views::Axonome& Abrir(float elevacion, float azimut) {
        views::AbrirVentanaAxo(0, {elevacion, azimut, 0});
        return W();
    }
    static views::Axonome& W() { return views::VentanaAxo(0); }

    static PuntoAxo PuntoVista(float u, float v) {
        float sx, sy;
        views::TransformacionAxo::De(W().Vista).APantalla(u, v, sx, sy);
        return {sx, 200.0f - sy};
    }
    static PuntoAxo PuntoNudo(int n) {
        return PuntoVista(W().Vista.ProyU[static_cast<size_t>(n)], W().Vista.ProyV[static_cast<size_t>(n)]);
    }
    static PuntoAxo Media(std::initializer_list<int> nudos) {
        PuntoAxo r;
        for (int n : nudos) {
            const PuntoAxo p = PuntoNudo(n);
            r.x += p.x / static_cast<float>(nudos.size());
            r.y += p.y / static_cast<float>(nudos.size());
        }
        return r;
    }
    static PuntoAxo PuntoBarra(int b) {
        const model::Modelo& m = model::modelo();
        return Media({m.NudoInicial(b), m.NudoFinal(b)});
    }
    // Zone z of the building's first storey: ix = z - 1 (NumVanosZ is 1).
    static PuntoAxo PuntoZona(int z) {
        const int c1 = 6 + z;
        return Media({c1, c1 + 1, c1 + 4, c1 + 3});
    }
    static PuntoAxo PuntoDe(Elemento e, int n) {
        switch (e) {
            case Elemento::Nudo: return PuntoNudo(n);
            case Elemento::Barra: return PuntoBarra(n);
            case Elemento::Zona: return PuntoZona(n);
        }
        return {};
    }

    // A pick command run through the window's channel at a point.
    static int Elegir(int orden, PuntoAxo p) {
        shell::estado().XVE(20) = p.x;
        shell::estado().YVE(20) = p.y;
        return views::EnviarOrdenAxo(0, orden);
    }
    static void Pulsar(PuntoAxo p, int boton = 1) { W().Axo.RatonPulsado(boton, 0, p.x, p.y); }
    static void Comando(int g, int o, int familia = 0) {
        shell::estado().FijarComando(static_cast<int16_t>(g), static_cast<int16_t>(o));
        shell::comandos().FamiliaCargaActual = static_cast<int16_t>(familia);
    }
    static std::string LineaEstado() { return shell::kalo().Label1.Titulo(); }

    static void NudoExtra(int n, float x, float y, float z) {
        model::Modelo& m = model::modelo();
        model::FijarCoordNudo(n, 1, x);
        model::FijarCoordNudo(n, 2, y);
        model::FijarCoordNudo(n, 3, z);
        m.NudoUsado(n) = m.NudoDefinido(n) = static_cast<int16_t>(n);
        if (n > m.NumNudos) m.NumNudos = static_cast<int16_t>(n);
    }
};

inline constexpr PuntoAxo kVacioAxo{630, 195};   // no element of the building projects there

}  // namespace prueba
