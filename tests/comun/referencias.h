// Golden files: outputs whose bytes are defined (job files, DXF lines,
// listings, pictures) compared byte for byte with a file of tests/fixtures.
//
//     EXPECT_TRUE(prueba::CoincideConReferencia("views/linea_axo.dxf", bytes));
//
// With GRALO_REESCRIBIR_REFERENCIAS=1 in the environment the file is written
// with the bytes instead (the check then passes and says so), so that a
// deliberate change of an output is reviewed as the diff of its golden file:
//
//     GRALO_REESCRIBIR_REFERENCIAS=1 ctest --test-dir build -R Proyeccion
//     git diff tests/fixtures
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace prueba {

inline bool ReescribirReferencias() {
    const char* v = std::getenv("GRALO_REESCRIBIR_REFERENCIAS");
    return v != nullptr && std::string_view(v) == "1";
}

inline std::string RutaReferencia(const std::string& nombre) {
    return std::string(GRALO_FIXTURES) + "/" + nombre;
}

// `nombre` relative to tests/fixtures. On a difference, the message gives
// the first differing byte with its line and a few bytes on either side.
inline ::testing::AssertionResult CoincideConReferencia(const std::string& nombre, std::string_view bytes) {
    const std::string ruta = RutaReferencia(nombre);
    if (ReescribirReferencias()) {
        std::filesystem::create_directories(std::filesystem::path(ruta).parent_path());
        std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) return ::testing::AssertionFailure() << "no se pudo reescribir " << ruta;
        return ::testing::AssertionSuccess() << "reescrita " << ruta;
    }
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        return ::testing::AssertionFailure()
               << "falta la referencia " << ruta << " (GRALO_REESCRIBIR_REFERENCIAS=1 la crea)";
    const std::string esperado{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (esperado == bytes) return ::testing::AssertionSuccess();
    size_t i = 0;
    while (i < esperado.size() && i < bytes.size() && esperado[i] == bytes[i]) ++i;
    const size_t linea = 1 + static_cast<size_t>(std::count(esperado.begin(), esperado.begin() + i, '\n'));
    const size_t desde = i > 16 ? i - 16 : 0;
    auto trozo = [desde](std::string_view s) {
        std::string t;
        for (char c : s.substr(std::min(desde, s.size()), 40))
            t += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
        return t;
    };
    return ::testing::AssertionFailure()
           << nombre << ": difiere en el byte " << i << " (línea " << linea << "; " << esperado.size()
           << " bytes esperados, " << bytes.size() << " obtenidos)\n  esperado: ..." << trozo(esperado)
           << "\n  obtenido: ..." << trozo(bytes);
}

// The bytes of a file, for comparing an output file with its reference.
inline std::string BytesDe(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace prueba
