/*
 * Drives Impresora against an output that records instead of printing, then reads back the
 * documents, pages and drawings it received. The fixture shares one SalidaImpresoraGrabada with
 * the printer, so what a test draws through impresora shows up in Documentos(), even before the
 * document ends. A recorded drawing holds both the values the program gave, in primitiva, and its
 * place in centimetres from the corner of the printable area. The last test uses the system-wide
 * printer instead and clears its recording before and after, since the object is shared.
 */
#include "platform/impresora.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "comun/errores_prueba.h"
#include "platform/error.h"

namespace platform {
namespace {

using prueba::NumeroDeError;

class ImpresoraGrabada : public ::testing::Test {
protected:
    ImpresoraGrabada() : salida(std::make_shared<SalidaImpresoraGrabada>()), impresora(salida) {}
    const std::vector<SalidaImpresoraGrabada::Documento>& Documentos() const { return salida->Documentos(); }
    // Must stay declared before impresora, whose constructor receives it.
    std::shared_ptr<SalidaImpresoraGrabada> salida;
    Impresora impresora;
};

TEST_F(ImpresoraGrabada, LaPaginaEnCentimetrosConElOrigenDesplazado) {
    // A4 less 0.5 cm of border on every side.
    impresora.PonerModoEscala(modo_escala::kCentimetros);
    EXPECT_NEAR(impresora.AnchoEscala(), 20.0, 1e-4);
    EXPECT_NEAR(impresora.AltoEscala(), 28.7, 1e-4);
    // Landscape swaps the two measures of the printable area and leaves the unit alone.
    impresora.PonerOrientacion(orientacion::kApaisada);
    EXPECT_NEAR(impresora.AnchoEscala(), 28.7, 1e-4);
    EXPECT_NEAR(impresora.AltoEscala(), 20.0, 1e-4);
    impresora.PonerOrientacion(orientacion::kVertical);

    // x = 0 at a left margin of 1.5 cm: the left edge of the area is x = -1.5.
    impresora.PonerIzquierdaEscala(-1.5f);
    EXPECT_NEAR(impresora.AnchoEscala(), 20.0, 1e-4);  // the unit stays the centimetre
    // With the left edge at -1.5, x = 0 lies 1.5 cm into the area, so the line runs from 1.5 to
    // 11.5 and the circle's centre moves from 5 to 6.5. Lengths such as the radius do not shift.
    impresora.Linea(0, 2, 10, 2);
    impresora.Circulo(5, 5, 1);
    ASSERT_EQ(Documentos().size(), 1u);
    const auto& pagina = Documentos()[0].paginas.at(0);
    ASSERT_EQ(pagina.size(), 2u);
    EXPECT_NEAR(pagina[0].x1, 1.5, 1e-6);
    EXPECT_NEAR(pagina[0].y1, 2.0, 1e-6);
    EXPECT_NEAR(pagina[0].x2, 11.5, 1e-6);
    EXPECT_FLOAT_EQ(pagina[0].primitiva.x2, 10);  // the drawing as the program gave it
    EXPECT_NEAR(pagina[1].x1, 6.5, 1e-6);
    EXPECT_NEAR(pagina[1].rx, 1.0, 1e-6);
    EXPECT_NEAR(pagina[1].ry, 1.0, 1e-6);
}

TEST_F(ImpresoraGrabada, DocumentosYPaginas) {
    impresora.FinDocumento();  // nothing open: nothing printed
    EXPECT_TRUE(Documentos().empty());

    impresora.ImprimirSinSalto("");  // an empty output opens the document
    EXPECT_TRUE(impresora.DocumentoAbierto());
    EXPECT_EQ(impresora.Pagina(), 1);
    impresora.PonerModoEscala(modo_escala::kCentimetros);
    // Moves down the page first, so that the 0 expected after the new page can only come from the
    // page change.
    impresora.PonerYActual(12);
    impresora.NuevaPagina();
    EXPECT_EQ(impresora.Pagina(), 2);
    EXPECT_FLOAT_EQ(impresora.YActual(), 0);  // back to the top of the sheet
    impresora.Imprimir("segunda");
    impresora.FinDocumento();
    EXPECT_FALSE(impresora.DocumentoAbierto());
    EXPECT_EQ(impresora.Pagina(), 1);

    ASSERT_EQ(Documentos().size(), 1u);
    const auto& d = Documentos()[0];
    EXPECT_TRUE(d.terminado);
    EXPECT_FALSE(d.anulado);
    ASSERT_EQ(d.paginas.size(), 2u);
    ASSERT_EQ(d.paginas[1].size(), 1u);
    EXPECT_EQ(d.paginas[1][0].primitiva.texto, "segunda");

    // NewPage with no document opens one and leaves its first page empty.
    impresora.NuevaPagina();
    impresora.Linea(0, 0, 1, 1);
    // Cancelling marks the document but does not drop it from the recording, so its two pages can
    // still be looked at.
    impresora.AnularDocumento();
    ASSERT_EQ(Documentos().size(), 2u);
    EXPECT_TRUE(Documentos()[1].anulado);
    EXPECT_TRUE(Documentos()[1].paginas[0].empty());
    EXPECT_EQ(Documentos()[1].paginas[1].size(), 1u);
}

TEST_F(ImpresoraGrabada, TextoEnLaFuenteElegidaYGirado) {
    impresora.PonerModoEscala(modo_escala::kCentimetros);
    Fuente f;
    f.nombre = "Courier New";
    f.tamano = 10;
    impresora.PonerFuente(f);
    // The recording output's metrics: 0.6 em per character, 1.2 em a line.
    const double cmPorPunto = 2.54 / 72;
    // 1.2 times 10 points is a line of 12 points, about 0.423 cm.
    EXPECT_NEAR(impresora.AltoTexto("x"), 12 * cmPorPunto, 1e-5);
    // Five characters of 6 points each, about 1.058 cm. The ñ counts as one character although it
    // takes two bytes in UTF-8.
    EXPECT_NEAR(impresora.AnchoTexto("Señal"), 5 * 6 * cmPorPunto, 1e-5);

    impresora.PonerXActual(2), impresora.PonerYActual(3);
    impresora.Imprimir("Nudo 1");
    // Imprimir() ends the line: x goes back to 0 and y moves down by the height of the text.
    EXPECT_FLOAT_EQ(impresora.XActual(), 0);
    EXPECT_NEAR(impresora.YActual(), 3 + 12 * cmPorPunto, 1e-5);

    // Set after the first text was printed, so only the second one may carry the angle and the
    // bold type.
    impresora.PonerAnguloFuente(90);
    impresora.PonerNegrita(true);
    impresora.PonerXActual(4), impresora.PonerYActual(20);
    impresora.ImprimirSinSalto("vertical");
    const auto& pagina = Documentos().at(0).paginas.at(0);
    ASSERT_EQ(pagina.size(), 2u);
    EXPECT_EQ(pagina[0].primitiva.texto, "Nudo 1");
    EXPECT_EQ(pagina[0].primitiva.fuente.nombre, "Courier New");
    EXPECT_NEAR(pagina[0].x1, 2, 1e-6);
    EXPECT_NEAR(pagina[0].y1, 3, 1e-6);
    EXPECT_FLOAT_EQ(pagina[1].primitiva.fuente.angulo, 90);
    EXPECT_TRUE(pagina[1].primitiva.fuente.negrita);
}

TEST_F(ImpresoraGrabada, UnaImagenSeImprimeASuTamanoDePantalla) {
    Imagen img(96, 48, 0xFFFF0000u);  // 96 screen pixels are one inch
    impresora.PonerModoEscala(modo_escala::kCentimetros);
    // Without a size the picture goes by its pixels: 96 give 2.54 cm and 48 give 1.27. The second
    // call gives its own size, so 10 x 5 placed at (1, 1) ends at (11, 6).
    impresora.PintarImagen(img, 0, 0);
    impresora.PintarImagen(img, 1, 1, 10, 5);
    const auto& pagina = Documentos().at(0).paginas.at(0);
    ASSERT_EQ(pagina.size(), 2u);
    // Has to hold before the next line follows the pointer.
    ASSERT_TRUE(pagina[0].imagen);
    EXPECT_EQ(pagina[0].imagen->ancho, 96);
    EXPECT_NEAR(pagina[0].x2, 2.54, 1e-6);
    EXPECT_NEAR(pagina[0].y2, 1.27, 1e-6);
    EXPECT_NEAR(pagina[1].x2, 11, 1e-6);
    EXPECT_NEAR(pagina[1].y2, 6, 1e-6);
}

TEST_F(ImpresoraGrabada, AjustesNoValidos) {
    AjustesImpresora a;
    a.copias = 0;
    EXPECT_EQ(NumeroDeError([&] { impresora.PonerAjustes(a); }), kValorPropiedadNoValido);
    EXPECT_EQ(NumeroDeError([&] { impresora.PonerOrientacion(3); }), kValorPropiedadNoValido);
    a = AjustesImpresora{};
    // 11 cm on both sides would take 22 cm from a sheet 21 wide and leave nothing to print on.
    a.margenCm = 11;
    EXPECT_EQ(NumeroDeError([&] { impresora.PonerAjustes(a); }), kValorPropiedadNoValido);
    // Refused settings must leave the current ones untouched, here still the defaults.
    EXPECT_EQ(impresora.Ajustes(), AjustesImpresora{});

    // A printer with 270 mm of printable height, as a set-up dialog sees it.
    a = AjustesImpresora{};
    // 28 cm of paper less the default 0.5 cm at top and bottom leaves 27 cm, which is 270 mm.
    a.altoPapelCm = 28;
    impresora.PonerAjustes(a);
    impresora.PonerModoEscala(modo_escala::kCentimetros);
    EXPECT_NEAR(10 * impresora.AltoEscala(), 270, 1e-3);
    EXPECT_NEAR(impresora.AltoImprimibleCm(), 27, 1e-9);
}

TEST(ImpresoraSistema, RegistraPorDefecto) {
    Impresora& p = ImpresoraSistema();
    // Each call must return the same object, or settings and recording would not be shared between
    // callers.
    EXPECT_EQ(&p, &ImpresoraSistema());
    ASSERT_NE(p.Grabacion(), nullptr);
    p.Grabacion()->Borrar();
    p.Linea(0, 0, 100, 100);
    p.FinDocumento();
    EXPECT_EQ(p.Grabacion()->Documentos().size(), 1u);
    p.Grabacion()->Borrar();
}

}  // namespace
}  // namespace platform
