/*
 * Pins down which texts LeerValorCaja accepts as numbers, which rejection it gives for the others,
 * and the exact message MensajeRechazoValor returns for each result. The reading cases run from
 * one table, and the message test does not depend on them.
 */
#include "model/valores_caja.h"

#include <gtest/gtest.h>

namespace {

using model::ExigenciaValor;
using model::LeerValorCaja;
using model::RechazoValor;

TEST(ValoresCaja, TextosQueSonNumerosYLosQueNo) {
    struct Caso {
        const char* texto;
        ExigenciaValor exigencia;
        RechazoValor rechazo;
        double valor;   // when accepted
    };
    // The outcome depends on the requirement as well as the text: "0" passes under NoNegativo but
    // gives NoPositivo under Positivo. A comma outranks other bad characters, so "1,5x" expects
    // ComaDecimal while "1.5x" expects NoNumerico. D marks an exponent as E does, so "1D3" is 1 x
    // 10^3 = 1000, but "1E", with no digits after it, is refused.
    const Caso casos[] = {
        {"2100000", ExigenciaValor::Positivo, RechazoValor::Ninguno, 2100000},
        {" .3 ", ExigenciaValor::Positivo, RechazoValor::Ninguno, 0.3},
        {"5.", ExigenciaValor::Positivo, RechazoValor::Ninguno, 5},
        {"3.142E-02", ExigenciaValor::Positivo, RechazoValor::Ninguno, 0.03142},
        {"1D3", ExigenciaValor::Positivo, RechazoValor::Ninguno, 1000},
        {"-12", ExigenciaValor::Numero, RechazoValor::Ninguno, -12},
        {"0", ExigenciaValor::NoNegativo, RechazoValor::Ninguno, 0},
        {"abc", ExigenciaValor::Numero, RechazoValor::NoNumerico, 0},
        {"1,5x", ExigenciaValor::Positivo, RechazoValor::ComaDecimal, 0},
        {"0,3", ExigenciaValor::Positivo, RechazoValor::ComaDecimal, 0},
        {"1.5x", ExigenciaValor::Positivo, RechazoValor::NoNumerico, 0},
        {"", ExigenciaValor::Positivo, RechazoValor::NoNumerico, 0},
        {".", ExigenciaValor::Numero, RechazoValor::NoNumerico, 0},
        {"1E", ExigenciaValor::Numero, RechazoValor::NoNumerico, 0},
        {"1 2", ExigenciaValor::Numero, RechazoValor::NoNumerico, 0},
        {"0", ExigenciaValor::Positivo, RechazoValor::NoPositivo, 0},
        {"-0.05", ExigenciaValor::Positivo, RechazoValor::NoPositivo, 0},
        {"-1", ExigenciaValor::NoNegativo, RechazoValor::Negativo, 0},
    };
    for (const Caso& c : casos) {
        const model::ValorLeido v = LeerValorCaja(c.texto, c.exigencia);
        // The quotes keep empty and space-padded texts visible in a failure message.
        EXPECT_EQ(v.Rechazo, c.rechazo) << '"' << c.texto << '"';
        // The 0 in the rejected rows is filler: Valor is not checked after a rejection.
        if (c.rechazo == RechazoValor::Ninguno) {
            EXPECT_DOUBLE_EQ(v.Valor, c.valor) << c.texto;
        }
    }
}

TEST(ValoresCaja, MensajesDeRechazo) {
    EXPECT_EQ(model::MensajeRechazoValor(RechazoValor::ComaDecimal), "Valor no válido: use el punto decimal");
    EXPECT_EQ(model::MensajeRechazoValor(RechazoValor::NoNumerico), "Valor no válido: escriba un número");
    EXPECT_EQ(model::MensajeRechazoValor(RechazoValor::NoPositivo), "Valor no válido: debe ser mayor que cero");
    EXPECT_EQ(model::MensajeRechazoValor(RechazoValor::Negativo), "Valor no válido: no puede ser negativo");
    // An accepted value maps to empty text, not to a message of its own.
    EXPECT_EQ(model::MensajeRechazoValor(RechazoValor::Ninguno), "");
}

}  // namespace
