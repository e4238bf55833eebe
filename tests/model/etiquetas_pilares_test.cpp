#include "model/etiquetas_pilares.h"

#include <gtest/gtest.h>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/servicios.h"
#include "prueba_modelo.h"

namespace {

class EtiquetasPilares : public prueba::PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        model::etiquetasPilares() = model::EtiquetasPilares{};
        Trabajo("P1");
        // 3 x 2 spans: 12 grid columns; 2 storeys.
        model::Modelo& m = model::modelo();
        m.TipoEstructura = 1;
        m.NumVanosX = 3;
        m.NumVanosZ = 2;
        m.NumPlantas = 2;
        model::CalcularContadoresEdificio();
        m.NumBarras = m.NumVigasRegular + m.NumPilaresRegular;
        for (int b = 1; b <= m.NumBarras; ++b) m.BarraActiva(b) = 1;
    }
    void Pilar(int planta, int columna, int16_t activa) {
        model::Modelo& m = model::modelo();
        m.BarraActiva(m.NumVigasRegular + (planta - 1) * m.PilaresPorPlanta + columna) = activa;
    }
    std::string Etiqueta(int columna) {
        int16_t p = static_cast<int16_t>(columna);
        model::NumeracionPilares(p);
        return model::etiquetasPilares().EtiquetaPilar;
    }
    void Llamar(int p) {
        int16_t q = static_cast<int16_t>(p);
        model::NumeracionPilares(q);
    }
    std::string CP() { return prueba::LeerBytes(Ruta("CPP1")); }
};

TEST_F(EtiquetasPilares, SinFicheroNumeraPorColumna) {
    Llamar(0);
    EXPECT_EQ(model::etiquetasPilares().ModoEtiquetasPilares, 0);
    EXPECT_TRUE(platform::ExisteFichero(Ruta("CPP1")));
    EXPECT_EQ(CP(), "");
    EXPECT_EQ(Etiqueta(3), "03");
    EXPECT_EQ(Etiqueta(12), "12");
}

TEST_F(EtiquetasPilares, RenumerarSaltaLasColumnasSinPilarActivo) {
    Llamar(0);
    for (int d = 1; d <= 2; ++d) {
        Pilar(d, 5, 0);
        Pilar(d, 9, 0);
    }
    Pilar(1, 7, 0);   // active only on the upper storey: still numbered
    model::etiquetasPilares().ModoEtiquetasPilares = 1;
    Llamar(-1);
    EXPECT_EQ(CP(), " 1 \r\n 10 \r\n01 \r\n02 \r\n03 \r\n04 \r\n   \r\n05 \r\n06 \r\n07 \r\n   \r\n"
                    "08 \r\n09 \r\n10 \r\n");
    // Read back in a fresh run.
    model::etiquetasPilares() = model::EtiquetasPilares{};
    EXPECT_EQ(Etiqueta(6), "05 ");   // the first call loads the table
    EXPECT_EQ(Etiqueta(5), "   ");
    EXPECT_EQ(model::etiquetasPilares().NumEtiquetados, 10);
}

TEST_F(EtiquetasPilares, GuardarEtiquetaYVolverANumeracionPorColumna) {
    Llamar(0);
    model::etiquetasPilares().ModoEtiquetasPilares = 1;
    Llamar(-1);
    model::etiquetasPilares().EtiquetaPilar = "A1";
    Llamar(-4 - 1);
    EXPECT_EQ(Etiqueta(4), "A1 ");
    EXPECT_NE(CP().find("\r\n03 \r\nA1 \r\n05 \r\n"), std::string::npos);
    model::etiquetasPilares().EtiquetaPilar = "LARGO";
    Llamar(-2 - 1);
    EXPECT_EQ(Etiqueta(2), "LAR");
    EXPECT_NE(CP().find(" 12 \r\n"), std::string::npos);   // the count stays

    model::etiquetasPilares().ModoEtiquetasPilares = 0;
    Llamar(-1);
    EXPECT_EQ(CP(), " 0 \r\n");
    EXPECT_EQ(Etiqueta(4), "04");
    Llamar(0);
    EXPECT_EQ(Etiqueta(4), "04");
}

TEST_F(EtiquetasPilares, FicheroCortoAvisaYConservaLoLeido) {
    prueba::EscribirBytes(Ruta("CPP1"), " 1 \r\n 12 \r\nX1 \r\nX2 \r\n");
    EsperarMensaje("Renumere Pilares en Edita Viga/Pilar", platform::estilo::kAceptar);
    Llamar(0);
    EXPECT_EQ(model::etiquetasPilares().ModoEtiquetasPilares, 1);
    EXPECT_EQ(Etiqueta(2), "X2 ");
    EXPECT_EQ(Etiqueta(3), "   ");
}

TEST_F(EtiquetasPilares, ColumnaFueraDeLaTablaSeAvisa) {
    Llamar(0);
    model::etiquetasPilares().ModoEtiquetasPilares = 1;
    Llamar(-1);
    EsperarMensaje("Err Num.Pil: 9 0\n" + platform::TextoError(9), platform::estilo::kAceptar);
    model::etiquetasPilares().EtiquetaPilar = "ZZ";
    Llamar(-13 - 1);   // column 13 of a 12-column grid
    EXPECT_EQ(CP().find("ZZ"), std::string::npos);
}

TEST_F(EtiquetasPilares, FicheroDeMenosDeTresBytesNoTieneEtiquetas) {
    prueba::EscribirBytes(Ruta("CPP1"), "1\r");
    Llamar(0);
    EXPECT_EQ(model::etiquetasPilares().ModoEtiquetasPilares, 0);
    EXPECT_EQ(Etiqueta(7), "07");
}

TEST_F(EtiquetasPilares, SinPilaresPorPlantaLosTomaDeLosVanos) {
    model::modelo().PilaresPorPlanta = 0;
    Llamar(0);
    EXPECT_EQ(model::modelo().PilaresPorPlanta, 12);
    EXPECT_EQ(model::etiquetasPilares().Etiquetas.size(), 13u);
}

}  // namespace
