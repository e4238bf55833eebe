// The field reader of sequential text files (Input #, Line Input #, EOF),
// under every job and table file. The input is the file. Checks: every
// reader ends at the end of the file with error 62 and never stalls; the
// block reader of printed integers gives the same values and the same error
// as one LeerEntero each; a text read and written (Write #) reads back the
// same; a number read and written reads back as the same printed number.
#include <string>
#include <vector>

#include "comun_fuzz.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"

namespace {

using platform::FicheroTexto;
using platform::ModoTexto;

// Reads with `leer` until an error; returns what each call gave, the error
// number last.
template <class Leer>
std::vector<std::string> Leer(const std::string& ruta, size_t tamano, Leer&& leer) {
    std::vector<std::string> r;
    FicheroTexto f(ruta, ModoTexto::Lectura);
    try {
        while (true) {
            if (r.size() > tamano + 2) fuzz::Fallo("el lector no avanza");
            leer(f, r);
        }
    } catch (const platform::ErrorBasic& e) {
        r.push_back("error " + std::to_string(e.Numero()));
    }
    f.Cerrar();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string& dir = fuzz::PrepararDirectorio();
    const std::string ruta = dir + "CAMPOS";
    fuzz::EscribirFichero(ruta, std::string(reinterpret_cast<const char*>(datos), tamano));

    // One LeerEntero each, against the block reader with LeerEntero after it.
    const auto uno = Leer(ruta, tamano, [](FicheroTexto& f, std::vector<std::string>& r) {
        r.push_back(std::to_string(f.LeerEntero()));
    });
    const auto bloques = Leer(ruta, tamano, [](FicheroTexto& f, std::vector<std::string>& r) {
        int16_t bloque[3];
        const size_t n = f.LeerEnterosImpresos(bloque);
        for (size_t i = 0; i < n; ++i) r.push_back(std::to_string(bloque[i]));
        if (n < 3) r.push_back(std::to_string(f.LeerEntero()));
    });
    if (uno != bloques) fuzz::Fallo("LeerEnterosImpresos no lee como LeerEntero");

    // Every reader ends with error 62 once the file is used up (a bad number
    // may stop it earlier with its own error).
    const auto lineas = Leer(ruta, tamano, [](FicheroTexto& f, std::vector<std::string>& r) {
        r.push_back(f.LeerLinea());
    });
    fuzz::Exigir(lineas.back() == "error 62", "Line Input # no acaba con el error 62");
    const auto textos = Leer(ruta, tamano, [](FicheroTexto& f, std::vector<std::string>& r) {
        r.push_back(f.LeerTexto());
    });
    fuzz::Exigir(textos.back() == "error 62", "Input # de textos no acaba con el error 62");
    {
        // EOF() turns true by the fields Input # reads; blanks after the last
        // field keep it false, and Input # then fails as at the end.
        FicheroTexto f(ruta, ModoTexto::Lectura);
        size_t leidos = 0;
        try {
            while (!f.FinFichero()) {
                f.LeerTexto();
                fuzz::Exigir(++leidos <= tamano + 1, "EOF no llega nunca");
            }
        } catch (const platform::ErrorBasic& e) {
            fuzz::Exigir(e.Numero() == 62, "Input # antes de EOF falla con otro error que el 62");
        }
        f.Cerrar();
        fuzz::Exigir(leidos + 1 == textos.size(), "EOF no coincide con los textos que lee Input #");
    }
    const auto numeros = Leer(ruta, tamano, [](FicheroTexto& f, std::vector<std::string>& r) {
        r.push_back(platform::TextoNumero(f.LeerDoble()));
    });

    // Write # and Input # again.
    const std::string copia = dir + "COPIA";
    {
        FicheroTexto g(copia, ModoTexto::Escritura);
        for (size_t i = 0; i + 1 < textos.size(); ++i)
            if (textos[i].find_first_of("\"\r\n") == std::string::npos) g.EscribirCampos({textos[i]});
        for (size_t i = 0; i + 1 < numeros.size(); ++i) g.EscribirCampos({platform::Val(numeros[i])});
        g.Cerrar();
    }
    FicheroTexto g(copia, ModoTexto::Lectura);
    for (size_t i = 0; i + 1 < textos.size(); ++i)
        if (textos[i].find_first_of("\"\r\n") == std::string::npos && g.LeerTexto() != textos[i])
            fuzz::Fallo("un texto escrito con Write # se lee distinto");
    for (size_t i = 0; i + 1 < numeros.size(); ++i)
        if (platform::TextoNumero(g.LeerDoble()) != numeros[i])
            fuzz::Fallo("un número escrito con Write # se lee distinto");
    g.Cerrar();
    return 0;
}
