// Fixture of the load dialogs' tests: the generation fixture's program and
// job T1 (a type 1 job of 2000 nodes and 4000 bars capacity), the command
// cells reset, and the checks every load dialog shares.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "generation/prueba_generacion.h"
#include "model/modelo.h"
#include "platform/forma.h"
#include "shell/comandos.h"
#include "shell/kalo.h"

namespace prueba_cargas {

class ConCargas : public prueba_generacion::ConGenerador {
protected:
    void SetUp() override {
        ConGenerador::SetUp();
        shell::comandos() = shell::EstadoComandos{};
    }

    std::string Ruta(const std::string& prefijo) const { return (trabajos() / (prefijo + "T1")).string(); }
    std::string Estado() const { return shell::kalo().Label1.Titulo(); }

    // Every control of the form, and of each frame in it, lies inside its
    // container's client area.
    static void ComprobarDentro(const platform::Forma& f) {
        for (const platform::Control* c : f.Controles()) {
            if (c->Tipo() == platform::TipoControl::Menu) continue;
            int ancho = f.AnchoInterior(), alto = f.AltoInterior();
            if (const platform::Control* padre = c->ContenedorPadre()->ComoControl()) {
                ancho = padre->Ancho();
                alto = padre->Alto();
            }
            EXPECT_GE(c->Izquierda(), 0) << c->NombreCompleto();
            EXPECT_GE(c->Arriba(), 0) << c->NombreCompleto();
            EXPECT_LE(c->Izquierda() + c->Ancho(), ancho) << c->NombreCompleto();
            EXPECT_LE(c->Arriba() + c->Alto(), alto) << c->NombreCompleto();
        }
    }
};

// The bytes of a text file of spaced lines.
inline std::string Espaciadas(std::initializer_list<const char*> valores) {
    std::string s;
    for (const char* v : valores) s += std::string(v) + "\r\n";
    return s;
}

}  // namespace prueba_cargas
