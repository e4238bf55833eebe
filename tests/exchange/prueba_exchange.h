// Shared support of the exchange tests: a scratch directory per test, the
// program directory as shipped, and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace prueba {

inline std::string LeerBytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void EscribirBytes(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string FixtureExchange(const std::string& nombre) {
    return std::string(GRALO_FIXTURES) + "/exchange/" + nombre;
}

inline std::string DatoPrograma(const std::string& nombre) {
    return std::string(GRALO_DATA) + "/" + nombre;
}

// A fresh directory named after the running test.
inline std::string DirectorioPrueba() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string("gralo_exch_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

// Compares a written file with its golden copy in tests/fixtures/exchange;
// with GRALO_REESCRIBIR_DORADOS set, the golden copy is rewritten instead.
inline void CompararConDorado(const std::string& ruta, const std::string& dorado) {
    const std::string bytes = LeerBytes(ruta);
    const std::string rutaDorado = FixtureExchange(dorado);
    if (std::getenv("GRALO_REESCRIBIR_DORADOS")) {
        EscribirBytes(rutaDorado, bytes);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(rutaDorado)) << rutaDorado;
    EXPECT_EQ(bytes, LeerBytes(rutaDorado)) << "differs from " << rutaDorado;
}

}  // namespace prueba

#include <vector>

#include "platform/sistema.h"

namespace prueba {

// The entities of a DXF file as ezdxf reads them (after readfile and audit),
// one line each; an error of ezdxf, of the audit, or a missing ezdxf fails
// the test. Debian's own python3 holds the package.
inline std::vector<std::string> LeerConEzdxf(const std::string& ruta) {
    const std::string salida = ruta + ".ezdxf.txt";
    std::filesystem::remove(salida);
    const int estado = platform::EjecutarProgramaYEsperar(
        {"/usr/bin/python3", std::string(GRALO_FIXTURES) + "/../exchange/leer_dxf.py", ruta, salida});
    EXPECT_EQ(estado, 0) << "ezdxf refused or audited with errors: " << ruta;
    std::vector<std::string> lineas;
    std::ifstream f(salida);
    for (std::string l; std::getline(f, l);) lineas.push_back(l);
    return lineas;
}

}  // namespace prueba
