// Shared support of the exchange tests: a scratch directory per test, the
// program directory as shipped, and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "comun/directorio_prueba.h"
#include "comun/referencias.h"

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

// A fresh directory named after the running test, kept apart from the same
// test run at once elsewhere; every one goes when the test program ends.
inline std::string DirectorioPruebaExchange() {
    static std::vector<std::unique_ptr<DirectorioPrueba>> directorios;
    directorios.push_back(std::make_unique<DirectorioPrueba>());
    return directorios.back()->Dir();
}

// Compares a written file with its golden copy in tests/fixtures/exchange
// (GRALO_REESCRIBIR_REFERENCIAS=1 rewrites it instead).
inline void CompararConDorado(const std::string& ruta, const std::string& dorado) {
    EXPECT_TRUE(CoincideConReferencia("exchange/" + dorado, LeerBytes(ruta)));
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

#include "model/modelo.h"

namespace prueba {

// An empty model of room enough for the exchange tests.
inline void ModeloVacio(int maxNudos = 200, int maxBarras = 300) {
    model::modelo() = model::Modelo{};
    model::modelo().MaxNudos = static_cast<int16_t>(maxNudos);
    model::modelo().MaxBarras = static_cast<int16_t>(maxBarras);
    model::DimensionarModelo();
}

inline int AnadirNudo(float x, float y, float z) {
    model::Modelo& m = model::modelo();
    const int n = ++m.NumNudos;
    model::FijarCoordNudo(n, 1, x);
    model::FijarCoordNudo(n, 2, y);
    model::FijarCoordNudo(n, 3, z);
    m.NudoDefinido(n) = static_cast<int16_t>(n);
    m.NudoUsado(n) = static_cast<int16_t>(n);
    return n;
}

inline int AnadirBarra(int n1, int n2) {
    model::Modelo& m = model::modelo();
    const int b = ++m.NumBarras;
    m.NudoInicial(b) = static_cast<int16_t>(n1);
    m.NudoFinal(b) = static_cast<int16_t>(n2);
    m.BarraDefinida(b) = static_cast<int16_t>(b);
    m.BarraActiva(b) = static_cast<int16_t>(b);
    m.SeccionBarra(b) = 1;
    m.MaterialBarra(b) = 1;
    m.TipoExtremos(b) = 1;
    return b;
}

// The fixture building: 2 x 1 bays of 5 m (X) by 4 m (Z), 3 storeys of 3 m;
// 24 nodes; numbered as a regular building: the 7 beams of each storey
// (bars 1 to 21), then the 6 pillars of each storey (22 to 39); job "EDIF"
// in `dirDatos`.
inline void ModeloEdificio(const std::string& dirDatos) {
    ModeloVacio();
    model::Modelo& m = model::modelo();
    m.NombreEstructura = "EDIF";
    m.DirDatos = dirDatos;
    m.TipoEstructura = 1;
    m.NumVanosX = 2;
    m.NumVanosZ = 1;
    m.NumPlantas = 3;
    m.VigasPorPlanta = 7;
    m.NumVigasRegular = 21;
    m.PilaresPorPlanta = 6;
    m.NumPilaresRegular = 18;
    m.NudosPorPlanta = 6;
    int nudo[4][2][3];
    for (int p = 0; p <= 3; ++p)
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 3; ++i)
                nudo[p][k][i] = AnadirNudo(5.0f * static_cast<float>(i), 3.0f * static_cast<float>(p),
                                           4.0f * static_cast<float>(k));
    for (int p = 1; p <= 3; ++p) {
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 2; ++i) AnadirBarra(nudo[p][k][i], nudo[p][k][i + 1]);
        for (int i = 0; i < 3; ++i) AnadirBarra(nudo[p][0][i], nudo[p][1][i]);
    }
    for (int p = 1; p <= 3; ++p)
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 3; ++i) AnadirBarra(nudo[p - 1][k][i], nudo[p][k][i]);
}

}  // namespace prueba

namespace prueba {

// The dark pixels of the page another CAD program prints the drawing to:
// librecad's dxf2pdf (under a timeout: it may hang on a malformed file,
// and it exits 0 without a PDF for a missing one) and the page rasterised
// in grey by pdftoppm. A missing program gives no page, so the test fails.
inline long PixelesOscurosImpresos(const std::string& rutaDxf) {
    const std::string dir = std::filesystem::path(rutaDxf).parent_path().string() + "/";
    const std::string base = std::filesystem::path(rutaDxf).stem().string();
    std::filesystem::remove(dir + base + ".pdf");
    const std::vector<std::string> imprimir{
        "/bin/sh", "-c", "QT_QPA_PLATFORM=offscreen exec timeout 60 librecad dxf2pdf -a -t \"$1\" \"$2\" >/dev/null 2>&1",
        "sh", dir, rutaDxf};
    EXPECT_EQ(platform::EjecutarProgramaYEsperar(imprimir), 0);
    const std::string pdf = dir + base + ".pdf";
    if (!std::filesystem::exists(pdf)) {
        ADD_FAILURE() << "librecad wrote no PDF for " << rutaDxf;
        return 0;
    }
    EXPECT_EQ(platform::EjecutarProgramaYEsperar({"pdftoppm", "-gray", "-r", "30", "-singlefile", pdf, dir + base}), 0);
    const std::string pgm = LeerBytes(dir + base + ".pgm");
    // P5, width, height, 255, then one byte a pixel.
    size_t p = 0;
    for (int campos = 0; campos < 4 && p < pgm.size(); ++campos) {
        while (p < pgm.size() && std::isspace(static_cast<unsigned char>(pgm[p]))) ++p;
        while (p < pgm.size() && !std::isspace(static_cast<unsigned char>(pgm[p]))) ++p;
    }
    ++p;
    long oscuros = 0;
    for (; p < pgm.size(); ++p) oscuros += static_cast<unsigned char>(pgm[p]) < 128 ? 1 : 0;
    return oscuros;
}

}  // namespace prueba
