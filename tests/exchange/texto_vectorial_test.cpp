#include "exchange/texto_vectorial.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/guion_prueba.h"
#include "model/modelo.h"
#include "platform/superficie.h"
#include "shell/estado.h"

namespace {

namespace fs = std::filesystem;

// The plan of the program's start: origin (20, 20), scale 8, stretch 2.
class TextoVectorial : public ConGuion {
protected:
    void SetUp() override {
        model::modelo() = model::Modelo{};
        model::modelo().DirPrograma = std::string(GRALO_DATA) + "/";
        model::modelo().TipoEstructura = 3;
        shell::estado() = shell::Estado{};
        shell::estado().EstadoPrograma(3) = 20;
        shell::estado().EstadoPrograma(4) = 20;
        shell::estado().XVE(19) = 8;
        exchange::OlvidarFuenteVectorial();
    }
    void TearDown() override {
        exchange::OlvidarFuenteVectorial();
        ConGuion::TearDown();
    }
    std::vector<platform::Primitiva> Lineas() const {
        std::vector<platform::Primitiva> r;
        for (const auto& p : s_.ListaDibujo())
            if (p.tipo == platform::TipoPrimitiva::Linea) r.push_back(p);
        return r;
    }
    platform::Superficie s_;
};

// "1" of the shipped font: (15,80) move, (30,100) and (30,0) draw, (10,0)
// move, (50,0) draw. One unit high at the origin: centred, it starts at
// x = -0.35; a glyph unit is 0.01, and (X, Z) goes to
// ((20 + 8 X) 2, 200 - (20 - 8 Z)).
TEST_F(TextoVectorial, UnDigitoDelFicheroCentradoEnSuPunto) {
    float x = 0, y = 0;
    exchange::DibujarTextoVectorial(s_, 2, x, y, 1, 0, 0, 0, "1");
    const auto l = Lineas();
    ASSERT_EQ(l.size(), 3u);
    const float esperado[3][4] = {{36.8f, 186.4f, 39.2f, 188.0f}, {39.2f, 188.0f, 39.2f, 180.0f}, {36.0f, 180.0f, 42.4f, 180.0f}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(l[i].x1, esperado[i][0], 1e-3);
        EXPECT_NEAR(l[i].y1, esperado[i][1], 1e-3);
        EXPECT_NEAR(l[i].x2, esperado[i][2], 1e-3);
        EXPECT_NEAR(l[i].y2, esperado[i][3], 1e-3);
    }
}

// Turned 90 degrees the same "1" stands across: glyph x goes up the plan.
TEST_F(TextoVectorial, GiradoNoventaGrados) {
    float x = 0, y = 0;
    exchange::DibujarTextoVectorial(s_, 2, x, y, 1, 90, 0, 0, "1");
    const auto l = Lineas();
    ASSERT_EQ(l.size(), 3u);
    // The foot (10,0)-(50,0): X = 0, Z from 0.35 - 0.1 to 0.35 - 0.5.
    EXPECT_NEAR(l[2].x1, 40.0f, 1e-2);
    EXPECT_NEAR(l[2].x2, 40.0f, 1e-2);
    EXPECT_NEAR(l[2].y1, 182.0f, 1e-2);
    EXPECT_NEAR(l[2].y2, 178.8f, 1e-2);
}

TEST_F(TextoVectorial, EnModoPantallaElPuntoPasaAUnidadesDelModelo) {
    float x = 56, y = 188;
    exchange::DibujarTextoVectorial(s_, 2, x, y, 1, 0, 0, 1, "");
    EXPECT_FLOAT_EQ(x, 1.0f);    // (56 / 2 - 20) / 8
    EXPECT_FLOAT_EQ(y, 21.0f);   // 0 - (20 - 188) / 8
    EXPECT_TRUE(s_.ListaDibujo().empty());
}

TEST_F(TextoVectorial, ElTextoVacioYLosCaracteresSinGlifoNoDibujanNada) {
    float x = 0, y = 0;
    exchange::DibujarTextoVectorial(s_, 2, x, y, 1, 0, 0, 0, "");
    exchange::DibujarTextoVectorial(s_, 2, x, y, 1, 0, 0, 0, "a?");
    EXPECT_TRUE(Lineas().empty());
    exchange::DibujarTextoVectorial(s_, 2, x, y, 1, 0, 0, 0, "a1?");
    EXPECT_EQ(Lineas().size(), 3u);
}

TEST_F(TextoVectorial, LaFuenteTraeDigitosMayusculasYSignos) {
    const std::string todos = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-+.,/=():*";
    for (char ch : todos) {
        SCOPED_TRACE(std::string(1, ch));
        platform::Superficie s;
        float x = 0, y = 0;
        exchange::DibujarTextoVectorial(s, 2, x, y, 1, 0, 0, 0, std::string(1, ch));
        EXPECT_FALSE(s.ListaDibujo().empty());
    }
}

TEST_F(TextoVectorial, UnGlifoDeMasDe70TrazosAvisaYSobrescribeElUltimo) {
    const fs::path dir = fs::temp_directory_path() / "gralo_texto_vectorial";
    fs::create_directories(dir);
    std::ofstream f(dir / "F1.DXF", std::ios::binary);
    f << " 65 \r\n0,0,0\r\n";
    for (int i = 1; i <= 71; ++i) f << i << ",0,1\r\n";
    f << "0,0,<\r\n";
    f.close();
    model::modelo().DirPrograma = dir.string() + "/";
    guion.EsperarMensaje(" 65A");
    float x = 0, y = 0;
    exchange::DibujarTextoVectorial(s_, 2, x, y, 1, 0, 0, 0, "A");
    // 70 strokes kept: a move and 69 lines, the last one to x = 71.
    const auto l = Lineas();
    ASSERT_EQ(l.size(), 69u);
    EXPECT_NEAR(l.back().x2, (20 + 8 * (-0.35f + 0.71f)) * 2, 1e-3);
    fs::remove_all(dir);
}

}  // namespace
