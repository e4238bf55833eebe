// What a box that holds a quantity accepts: the whole text must be a number
// in the program's own notation (a decimal point, an optional exponent), and
// a quantity that has to be positive (a modulus, a strength, a dimension, an
// area, an inertia) must be above zero. The runtime's Val would read "abc"
// as 0, "1,5x" as 1 and the Spanish "0,3" as 0, and the editors would store
// those without a word.
#pragma once

#include <string>
#include <string_view>

namespace model {

// Optional sign, digits with an optional decimal point (".5", "5."), and an
// optional exponent (E or D, signed). Nothing else, no blanks.
bool EsTextoNumerico(std::string_view texto);

enum class ExigenciaValor {
    Numero,       // any number
    NoNegativo,   // zero or more
    Positivo,     // more than zero
};

enum class RechazoValor {
    Ninguno,
    NoNumerico,
    ComaDecimal,  // a comma where the decimal point goes
    NoPositivo,
    Negativo,
};

struct ValorLeido {
    double Valor = 0;
    RechazoValor Rechazo = RechazoValor::Ninguno;
    bool Aceptado() const { return Rechazo == RechazoValor::Ninguno; }
};

// The box's text, without its edge blanks, read under the requirement.
ValorLeido LeerValorCaja(std::string_view texto, ExigenciaValor exigencia);

// The message a refusal shows ("" for Ninguno).
std::string MensajeRechazoValor(RechazoValor rechazo);

}  // namespace model
