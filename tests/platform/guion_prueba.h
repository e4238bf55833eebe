// GoogleTest fixture over the headless script (platform/guion.h): every test
// runs with its own Guion, and whatever the script did not expect, or
// expected and did not see, fails the test.
//
//     class MiPrueba : public ConGuion {};
//     TEST_F(MiPrueba, Algo) {
//         guion.EsperarMensaje("Fichero no encontrado", platform::respuesta::kAceptar);
//         ...
//     }
#pragma once

#include <gtest/gtest.h>

#include "platform/guion.h"

class ConGuion : public ::testing::Test {
protected:
    platform::Guion guion;

    void TearDown() override {
        for (const std::string& f : guion.Verificar()) ADD_FAILURE() << "guion: " << f;
    }
};

// Runs code that must stop on a script failure (an unexpected message box,
// an unscripted modal show) and returns the failure's text, which the
// script then forgets; "" when the code ran through.
template <class F>
std::string FalloDeGuion(platform::Guion& guion, F&& f) {
    try {
        f();
    } catch (const platform::ErrorGuion& e) {
        guion.OlvidarFallos();
        return e.what();
    }
    return {};
}
