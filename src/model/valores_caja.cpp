/*
 * Checks the text of a value box before converting it. LeerValorCaja trims the blanks, has
 * EsTextoNumerico check the whole text and only then calls Val, so a partly numeric text is
 * refused instead of being cut to its leading digits. MensajeRechazoValor turns the refusal reason
 * into words for the user.
 */
#include "model/valores_caja.h"

#include <cctype>

#include "platform/numeros.h"

namespace model {

namespace {
bool EsCifra(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

bool EsTextoNumerico(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool cifras = false;
    while (i < t.size() && EsCifra(t[i])) ++i, cifras = true;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && EsCifra(t[i])) ++i, cifras = true;
    }
    // At least one digit is required on either side of the point: "5." and ".5" pass, while "",
    // "-" and "." stop here.
    if (!cifras) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        bool exponente = false;
        while (i < t.size() && EsCifra(t[i])) ++i, exponente = true;
        if (!exponente) return false;
    }
    return i == t.size();
}

ValorLeido LeerValorCaja(std::string_view texto, ExigenciaValor exigencia) {
    const std::string t = platform::RecortarBlancos(texto);
    ValorLeido v;
    if (!EsTextoNumerico(t)) {
        // A comma anywhere in a refused text picks the decimal point message, so "0,3" and "a,b"
        // both get it; Valor stays 0.
        v.Rechazo = t.find(',') != std::string::npos ? RechazoValor::ComaDecimal : RechazoValor::NoNumerico;
        return v;
    }
    v.Valor = platform::Val(t);
    if (exigencia == ExigenciaValor::Positivo && !(v.Valor > 0))
        v.Rechazo = RechazoValor::NoPositivo;
    else if (exigencia == ExigenciaValor::NoNegativo && v.Valor < 0)
        v.Rechazo = RechazoValor::Negativo;
    return v;
}

std::string MensajeRechazoValor(RechazoValor rechazo) {
    switch (rechazo) {
        case RechazoValor::NoNumerico: return "Valor no válido: escriba un número";
        case RechazoValor::ComaDecimal: return "Valor no válido: use el punto decimal";
        case RechazoValor::NoPositivo: return "Valor no válido: debe ser mayor que cero";
        case RechazoValor::Negativo: return "Valor no válido: no puede ser negativo";
        case RechazoValor::Ninguno: break;
    }
    return "";
}

}  // namespace model
