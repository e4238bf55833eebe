// The drawing output on the printer of the Qt backend: the page goes to a
// PDF file, which another program rasterises to find the drawing's lines.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "exchange/prueba_exchange.h"
#include "exchange/salida_dibujo.h"
#include "platform/impresora.h"
#include "platform/qt/impresora_qt.h"
#include "platform/sistema.h"

namespace {

long PixelesOscurosPdf(const std::string& pdf, const std::string& base) {
    EXPECT_EQ(platform::EjecutarProgramaYEsperar({"pdftoppm", "-gray", "-r", "30", "-singlefile", pdf, base}), 0);
    const std::string pgm = prueba::LeerBytes(base + ".pgm");
    size_t p = 0;
    for (int campos = 0; campos < 4 && p < pgm.size(); ++campos) {
        while (p < pgm.size() && std::isspace(static_cast<unsigned char>(pgm[p]))) ++p;
        while (p < pgm.size() && !std::isspace(static_cast<unsigned char>(pgm[p]))) ++p;
    }
    long oscuros = 0;
    for (++p; p < pgm.size(); ++p) oscuros += static_cast<unsigned char>(pgm[p]) < 128 ? 1 : 0;
    return oscuros;
}

TEST(SalidaDibujoQt, UnDibujoEnLaImpresoraDaUnaPaginaConSusLineas) {
    const std::string dir = prueba::DirectorioPruebaExchange();
    auto salida = std::make_shared<platform::qt::SalidaImpresoraQt>();
    salida->PonerRutaPdf(dir + "dibujo.pdf");
    platform::Impresora impresora(salida);
    exchange::SalidaDibujo s;
    s.AbrirImpresora(impresora, 0.0, 0.0, 1.0, 1.0);
    // A frame of 16 x 24 cm with its diagonals and texts at three angles.
    s.TrazarSegmento(2, 2, 18, 2);
    s.TrazarSegmento(18, 2, 18, 26);
    s.TrazarSegmento(18, 26, 2, 26);
    s.TrazarSegmento(2, 26, 2, 2);
    s.TrazarSegmento(2, 2, 18, 26);
    s.TrazarSegmento(2, 26, 18, 2);
    s.EscribirTextoDibujo(3, 3, 0.5, 0, "PORTICO");
    s.EscribirTextoDibujo(10, 10, 0.5, 45, "DIAGONAL");
    s.EscribirTextoDibujo(16, 5, 0.5, 90, "ALZADO");
    s.CerrarSalidaDibujo();
    ASSERT_TRUE(std::filesystem::exists(dir + "dibujo.pdf"));
    // Some 1.4 m of lines at 30 dots an inch, about a thousand dark dots;
    // an empty page has none.
    EXPECT_GT(PixelesOscurosPdf(dir + "dibujo.pdf", dir + "dibujo"), 500);
}

}  // namespace
