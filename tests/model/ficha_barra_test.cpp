#include "model/ficha_barra.h"

#include <gtest/gtest.h>

#include "model/modelo.h"
#include "platform/ficheros.h"
#include "prueba_modelo.h"

namespace {

class FichaBarra : public prueba::PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        Trabajo("F1");
    }
    // A building grid of 2 x 1 spans and 2 storeys: 7 beams and 6 pillars a storey.
    void Malla(int tipo) {
        model::Modelo& m = model::modelo();
        m.TipoEstructura = static_cast<int16_t>(tipo);
        m.NumVanosX = 2;
        m.NumVanosZ = 1;
        m.NumPlantas = 2;
        model::CalcularContadoresEdificio();
        m.NumBarras = m.NumVigasRegular + m.NumPilaresRegular + 1;
    }
};

TEST_F(FichaBarra, RegistroEscritoByteAByte) {
    model::RegistroDisenoBarra f;
    f.TipoColocacion = 7;
    f.ExcentricidadX = 0.5f;
    f.ExcentricidadZ = -0.25f;
    f.BetaZ = 70;
    f.BetaX = 200;
    f.TipoBarra = 2;
    {
        platform::FicheroRegistros fb = model::AbrirFichasBarras();
        model::GrabarFichaBarra(fb, 3, f);
    }
    const std::string bytes = prueba::LeerBytes(Ruta("FBF1"));
    ASSERT_EQ(bytes.size(), 54u);   // records 1 and 2 come as zeros before it
    EXPECT_EQ(bytes.substr(0, 36), std::string(36, '\0'));
    const std::string esperado("\x21\x00\x07\x00"
                               "\x00\x00\x00\x80"
                               "\x00\x00\x80\x7f"
                               "\x46\x00\xc8\x00\x02\x00",
                               18);
    EXPECT_EQ(bytes.substr(36), esperado);

    platform::FicheroRegistros fb = model::AbrirFichasBarras();
    EXPECT_EQ(model::LeerFichaBarra(fb, 3), f);
    // The zero records before it and one past the end stand for the defaults.
    EXPECT_EQ(model::LeerFichaBarra(fb, 1), model::RegistroDisenoBarra{});
    EXPECT_EQ(model::LeerFichaBarra(fb, 9), model::RegistroDisenoBarra{});
}

TEST_F(FichaBarra, DefectosSegunTipoDeEstructura) {
    Malla(1);   // 14 beams, 12 pillars, bar 27 outside the grid
    struct Caso { int barra; int16_t tipo; } casos[] = {{1, 1}, {14, 1}, {15, 2}, {26, 2}, {27, 6}};
    for (const Caso& c : casos) {
        const model::RegistroDisenoBarra f = model::FichaPorDefecto(c.barra);
        EXPECT_EQ(f.TipoBarra, c.tipo) << c.barra;
        EXPECT_EQ(f.TipoColocacion, 1);
        EXPECT_EQ(f.ExcentricidadX, 0.0f);
        EXPECT_EQ(f.BetaZ, 100);
        EXPECT_EQ(f.BetaX, 100);
    }
    Malla(2);
    EXPECT_EQ(model::FichaPorDefecto(1).TipoBarra, 6);
    EXPECT_EQ(model::FichaPorDefecto(15).TipoBarra, 6);
}

TEST_F(FichaBarra, MarcaDistintaDe33YTipoFueraDeRango) {
    Malla(1);
    platform::Registro r = model::CodificarFichaBarra(model::RegistroDisenoBarra{3, 1.5f, 2, 80, 90, 9});
    EXPECT_EQ(model::DecodificarFichaBarra(r, 1).TipoBarra, 6);   // kind 9 reads as 6
    EXPECT_EQ(model::DecodificarFichaBarra(r, 1).TipoColocacion, 3);
    r.PonerEntero(0, 32);   // not written: the defaults of a grid pillar, whatever it holds
    EXPECT_EQ(model::DecodificarFichaBarra(r, 15), model::FichaPorDefecto(15));
    EXPECT_EQ(model::DecodificarFichaBarra(r, 15).TipoBarra, 2);
}

TEST_F(FichaBarra, ModificarConservaLosCamposAjenos) {
    platform::FicheroRegistros fb = model::AbrirFichasBarras();
    model::GrabarFichaBarra(fb, 2, model::RegistroDisenoBarra{4, 0.1f, 0.2f, 150, 250, 3});
    model::ModificarFichaBarra(fb, 2, [](model::RegistroDisenoBarra& f) { f.BetaZ = 70; });
    EXPECT_EQ(model::LeerFichaBarra(fb, 2), (model::RegistroDisenoBarra{4, 0.1f, 0.2f, 70, 250, 3}));
    // A record never written starts from its defaults.
    model::ModificarFichaBarra(fb, 5, [](model::RegistroDisenoBarra& f) { f.TipoColocacion = 2; });
    EXPECT_EQ(model::LeerFichaBarra(fb, 5), (model::RegistroDisenoBarra{2, 0, 0, 100, 100, 6}));
}

}  // namespace
