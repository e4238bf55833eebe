#include "exchange/texto_impreso.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/impresora.h"

namespace {

using exchange::GirarPunto;

TEST(GirarPunto, RecorreLaElipseEnSentidoHorarioDesdeArriba) {
    struct Caso {
        double angulo;
        int32_t rx, ry, px, py;
    } casos[] = {
        {0, 50, 50, 100, 50},     // the top, y growing downwards
        {90, 50, 50, 150, 100},
        {180, 50, 50, 100, 150},
        {270, 50, 50, 50, 100},
        {90, 80, 40, 180, 100},
        {0, 80, 40, 100, 60},
        {45, 100, 100, 171, 29},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.angulo);
        int32_t px = 0, py = 0;
        GirarPunto(100, 100, c.angulo, c.rx, c.ry, px, py);
        EXPECT_EQ(px, c.px);
        EXPECT_EQ(py, c.py);
    }
}

// A printer of its own that records, at a twips scale: a character of a
// 10-point font is 6 points (120 twips) across on the recording output.
class TextoImpreso : public ::testing::Test {
protected:
    void SetUp() override {
        imp_.PonerModoEscala(1);
        platform::Fuente f;
        f.nombre = "Courier New";
        f.tamano = 10;
        imp_.PonerFuente(f);
    }
    std::vector<platform::Primitiva> Textos() const {
        std::vector<platform::Primitiva> r;
        for (const auto& d : salida_->Documentos())
            for (const auto& pagina : d.paginas)
                for (const auto& p : pagina)
                    if (p.primitiva.tipo == platform::TipoPrimitiva::Texto) r.push_back(p.primitiva);
        return r;
    }
    std::shared_ptr<platform::SalidaImpresoraGrabada> salida_ =
        std::make_shared<platform::SalidaImpresoraGrabada>();
    platform::Impresora imp_{salida_};
};

TEST_F(TextoImpreso, ElTextoGiradoLlevaSuFuenteYDejaLaDeAntes) {
    imp_.PonerNegrita(true);
    exchange::ImprimirTextoGirado(30, imp_, "Arial", 14, 300, 450, "N1");
    exchange::ImprimirTextoGirado(-90, imp_, "Arial", 8, 250, 1250, "N2", true);
    const auto t = Textos();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].texto, "N1");
    EXPECT_EQ(t[0].fuente.nombre, "Arial");
    EXPECT_FLOAT_EQ(t[0].fuente.tamano, 14);
    EXPECT_FLOAT_EQ(t[0].fuente.angulo, 30);
    EXPECT_TRUE(t[0].fuente.negrita);   // the surface's font was bold
    EXPECT_FLOAT_EQ(t[0].x1, 300);
    EXPECT_FLOAT_EQ(t[0].y1, 450);
    EXPECT_FLOAT_EQ(t[1].fuente.angulo, -90);
    EXPECT_FLOAT_EQ(t[1].x1, 2.5f);    // hundredths
    EXPECT_FLOAT_EQ(t[1].y1, 12.5f);
    EXPECT_EQ(imp_.FuenteActual().nombre, "Courier New");
    EXPECT_FLOAT_EQ(imp_.FuenteActual().angulo, 0);
    EXPECT_FLOAT_EQ(imp_.FuenteActual().tamano, 10);
}

// "ABCD" is 480 twips across; on a radius of 3000 a degree is 52 twips of
// arc, so -1 starts at Int(360 - 480 / 52 / 2) = 355 and the text's middle
// (240 twips on) sits at 359.6 degrees, the top.
TEST_F(TextoImpreso, ElTextoEnArcoCentradoEmpiezaAntesDeLoAltoYLoCruza) {
    ASSERT_FLOAT_EQ(imp_.AnchoTexto("ABCD"), 480);
    int32_t radio = 3000;
    double inicio = -1;
    exchange::ImprimirTextoEnArco(imp_, "ABCD", 5000, 5000, radio, inicio);
    EXPECT_EQ(inicio, 355);
    EXPECT_EQ(radio, 3000);
    const auto t = Textos();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].texto, "A");
    EXPECT_FLOAT_EQ(t[0].x1, 4739);
    EXPECT_FLOAT_EQ(t[0].y1, 2011);
    EXPECT_FLOAT_EQ(t[0].fuente.angulo, 4);    // CInt(360 - (60 / 52 + 355))
    EXPECT_EQ(t[3].texto, "D");
    EXPECT_FLOAT_EQ(t[3].x1, 5101);
    EXPECT_FLOAT_EQ(t[3].y1, 2002);
    EXPECT_FLOAT_EQ(t[3].fuente.angulo, -3);   // CInt(360 - (420 / 52 + 355))
    // The two middle letters lie either side of the top.
    EXPECT_LT(t[1].x1, 5000);
    EXPECT_GT(t[2].x1, 4950);
    EXPECT_EQ(t[0].fuente.nombre, "Courier New");
}

TEST_F(TextoImpreso, ConMenosDosElRadioEsElDelCirculoQueLlenaElTexto) {
    int32_t radio = 3000;
    double inicio = -2;
    exchange::ImprimirTextoEnArco(imp_, "ABCD", 5000, 5000, radio, inicio);
    EXPECT_EQ(radio, 76);   // CLng(480 / 2 / 3.14159)
    EXPECT_EQ(inicio, -2);
}

TEST_F(TextoImpreso, UnTextoVacioNoImprimeNada) {
    int32_t radio = 3000;
    double inicio = 10;
    exchange::ImprimirTextoEnArco(imp_, "", 5000, 5000, radio, inicio);
    EXPECT_TRUE(Textos().empty());
}

}  // namespace
