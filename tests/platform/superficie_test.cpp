#include "platform/superficie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "comun/errores_prueba.h"
#include "platform/error.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265f;

using prueba::NumeroDeError;

// The pixel's colour, -1 outside the raster.
Color En(const Superficie& s, int px, int py) {
    if (px < 0 || py < 0 || px >= s.AnchoPixeles() || py >= s.AltoPixeles()) return -1;
    return ColorDeArgb(s.Pixeles()[static_cast<size_t>(py) * s.AnchoPixeles() + px]);
}

// Whether a pixel of colour c lies at (px, py) or next to it.
bool CercaDe(const Superficie& s, int px, int py, Color c) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (En(s, px + dx, py + dy) == c) return true;
    return false;
}

std::vector<uint32_t> Copia(const Superficie& s) {
    return std::vector<uint32_t>(s.Pixeles(), s.Pixeles() + static_cast<size_t>(s.AnchoPixeles()) * s.AltoPixeles());
}

int Contar(const Superficie& s, Color c) {
    int n = 0;
    for (int y = 0; y < s.AltoPixeles(); ++y)
        for (int x = 0; x < s.AnchoPixeles(); ++x) n += En(s, x, y) == c;
    return n;
}

// The plan's frame: Scale (0, 200)-(640, 0), y up, on a white raster.
class SuperficiePlanta : public ::testing::Test {
protected:
    void Preparar(int ancho, int alto) {
        s.FijarTamanoPixeles(ancho, alto);
        s.Escala(0, 200, 640, 0);
        s.PonerColorFondo(kBlanco);
    }
    void SetUp() override { Preparar(640, 200); }
    Superficie s;
};

// --- Scale -----------------------------------------------------------------

TEST(EscalaSuperficie, UnidadesYEscalaDeUsuario) {
    Superficie s;
    s.FijarTamanoPixeles(640, 400);
    EXPECT_EQ(s.ModoEscala(), modo_escala::kTwips);
    EXPECT_FLOAT_EQ(s.AnchoEscala(), 9600);
    EXPECT_FLOAT_EQ(s.AltoEscala(), 6000);
    s.PonerModoEscala(modo_escala::kCentimetros);
    EXPECT_NEAR(s.AnchoEscala(), 640 * 15 / (1440 / 2.54), 1e-4);

    s.Escala(0, 200, 640, 0);
    EXPECT_EQ(s.ModoEscala(), modo_escala::kUsuario);
    EXPECT_FLOAT_EQ(s.IzquierdaEscala(), 0);
    EXPECT_FLOAT_EQ(s.ArribaEscala(), 200);
    EXPECT_FLOAT_EQ(s.AnchoEscala(), 640);
    EXPECT_FLOAT_EQ(s.AltoEscala(), -200);
    struct Caso {
        float x, y;
        int px, py;
    } casos[] = {{0, 200, 0, 0}, {320, 100, 320, 200}, {640, 0, 640, 400}, {10.4f, 199.6f, 10, 1}, {-3, 201, -3, -2},
                 // Halves go up, on both sides of zero; absurd points stop at a billion.
                 {2.5f, 200.25f, 3, 0}, {-2.5f, 200.75f, -2, -1}, {-0.75f, 201.25f, -1, -2},
                 {1e12f, -1e12f, 1000000000, 1000000000}, {-1e12f, 1e12f, -1000000000, -1000000000}};
    for (const Caso& c : casos) {
        int px = 0, py = 0;
        s.UsuarioAPixel(c.x, c.y, px, py);
        EXPECT_EQ(px, c.px) << c.x;
        EXPECT_EQ(py, c.py) << c.y;
    }
    float x = 0, y = 0;
    s.PixelAUsuario(320, 200, x, y);
    EXPECT_FLOAT_EQ(x, 320);
    EXPECT_FLOAT_EQ(y, 100);

    // A resize keeps a user scale (it stretches); a unit scale follows the size.
    s.FijarTamanoPixeles(1280, 400);
    int px = 0, py = 0;
    s.UsuarioAPixel(640, 0, px, py);
    EXPECT_EQ(px, 1280);
    EXPECT_EQ(py, 400);
    s.PonerModoEscala(modo_escala::kPixeles);
    EXPECT_FLOAT_EQ(s.IzquierdaEscala(), 0);
    EXPECT_FLOAT_EQ(s.ArribaEscala(), 0);
    EXPECT_FLOAT_EQ(s.AnchoEscala(), 1280);
    s.FijarTamanoPixeles(300, 100);
    EXPECT_FLOAT_EQ(s.AnchoEscala(), 300);

    // Setting one of the four values turns the mode to user and keeps the rest.
    s.PonerIzquierdaEscala(-10);
    EXPECT_EQ(s.ModoEscala(), modo_escala::kUsuario);
    EXPECT_FLOAT_EQ(s.AnchoEscala(), 300);
    s.UsuarioAPixel(-10, 0, px, py);
    EXPECT_EQ(px, 0);
}

TEST(EscalaSuperficie, ConversionesEntreUnidades) {
    Superficie s;
    s.FijarTamanoPixeles(640, 400);
    s.Escala(0, 200, 640, 0);
    using namespace modo_escala;
    struct Caso {
        bool vertical;
        float valor;
        int desde, hacia;
        float esperado;
    } casos[] = {
        {false, 1440, kTwips, kPulgadas, 1},    {false, 1, kCentimetros, kTwips, 566.929f},
        {false, 15, kTwips, kPixeles, 1},       {false, 10, kMilimetros, kCentimetros, 1},
        {false, 1, kCaracteres, kTwips, 120},   {true, 1, kCaracteres, kTwips, 240},
        {false, 72, kPuntos, kPulgadas, 1},     {false, 2540, kHimetricos, kCentimetros, 2.54f},
        {false, 640, kUsuario, kPixeles, 640},  {true, 200, kUsuario, kPixeles, -400},
        {true, 40, kPixeles, kUsuario, -20},    {false, 1, kUsuario, kTwips, 15},
    };
    for (const Caso& c : casos) {
        const float r = c.vertical ? s.ConvertirY(c.valor, c.desde, c.hacia) : s.ConvertirX(c.valor, c.desde, c.hacia);
        EXPECT_NEAR(r, c.esperado, 1e-3) << c.valor << " " << c.desde << "->" << c.hacia;
    }
}

TEST(EscalaSuperficie, ValoresFueraDeRango) {
    Superficie s;
    s.FijarTamanoPixeles(10, 10);
    EXPECT_EQ(NumeroDeError([&] { s.Escala(1, 0, 1, 5); }), errores::kLlamadaNoValida);
    EXPECT_EQ(NumeroDeError([&] { s.PonerModoEscala(8); }), kValorPropiedadNoValido);
    EXPECT_EQ(NumeroDeError([&] { s.PonerAnchoEscala(0); }), kValorPropiedadNoValido);
    EXPECT_EQ(NumeroDeError([&] { s.PonerModoDibujo(0); }), kValorPropiedadNoValido);
    EXPECT_EQ(NumeroDeError([&] { s.PonerModoDibujo(17); }), kValorPropiedadNoValido);
    EXPECT_EQ(NumeroDeError([&] { s.PonerEstiloDibujo(7); }), kValorPropiedadNoValido);
    EXPECT_EQ(NumeroDeError([&] { s.PonerEstiloRelleno(8); }), kValorPropiedadNoValido);
    EXPECT_EQ(NumeroDeError([&] { s.PonerGrosor(0); }), kValorPropiedadNoValido);
    EXPECT_EQ(NumeroDeError([&] { s.Arco(5, 5, 2, kNegro, 0, 7); }), errores::kLlamadaNoValida);
    EXPECT_EQ(NumeroDeError([&] { s.ConvertirX(1, 9, 0); }), errores::kLlamadaNoValida);
    EXPECT_EQ(s.ModoDibujo(), modo_dibujo::kCopiarLapiz);  // a refused value changes nothing
}

// --- Lines -------------------------------------------------------------------

TEST_F(SuperficiePlanta, LaLineaDejaFueraSuUltimoPixel) {
    s.Linea(10, 100, 20, 100);  // pixels (10, 100) .. (19, 100)
    for (int x = 10; x < 20; ++x) EXPECT_EQ(En(s, x, 100), kNegro) << x;
    EXPECT_EQ(En(s, 20, 100), kBlanco);
    EXPECT_EQ(En(s, 9, 100), kBlanco);
    EXPECT_FLOAT_EQ(s.XActual(), 20);
    EXPECT_FLOAT_EQ(s.YActual(), 100);

    s.LineaHasta(20, 150);  // on from the current point, up the screen
    for (int y = 51; y <= 100; ++y) EXPECT_EQ(En(s, 20, y), kNegro) << y;
    EXPECT_EQ(En(s, 20, 50), kBlanco);

    s.Linea(30, 150, 40, 140, QBColor(12));  // a diagonal: (30, 50) .. (39, 59)
    for (int i = 0; i < 10; ++i) EXPECT_EQ(En(s, 30 + i, 50 + i), QBColor(12)) << i;
    EXPECT_EQ(En(s, 40, 60), kBlanco);
    EXPECT_EQ(Contar(s, QBColor(12)), 10);
}

TEST_F(SuperficiePlanta, UnaPolilineaEnXorTocaCadaPixelUnaVez) {
    // White XOR white is black: a pixel touched twice would turn white again.
    s.PonerModoDibujo(modo_dibujo::kXorLapiz);
    s.PonerColorLapiz(kBlanco);
    s.PonerXActual(100), s.PonerYActual(150);
    s.LineaHasta(200, 150);
    s.LineaHasta(200, 100);
    s.LineaHasta(100, 100);
    s.LineaHasta(100, 150);
    EXPECT_EQ(Contar(s, kNegro), 2 * (100 + 50));
    for (auto [x, y] : {std::pair{100, 50}, {200, 50}, {200, 100}, {100, 100}}) EXPECT_EQ(En(s, x, y), kNegro);
}

TEST_F(SuperficiePlanta, DibujarDosVecesEnXorOInvertirDejaElFondoExacto) {
    // A background of several colours, so that every operation shows.
    for (int i = 0; i < 16; ++i) s.CajaLlena(i * 40.0f, 0, i * 40.0f + 39, 200, QBColor(i));
    s.PonerColorLapiz(QBColor(7));
    const std::vector<uint32_t> fondo = Copia(s);
    const std::function<void(Superficie&)> figuras[] = {
        [](Superficie& d) { d.Linea(13, 17, 611, 187); },
        [](Superficie& d) { d.Linea(600, 10, 20, 150); },
        [](Superficie& d) { d.Linea(-900, 40, 2000, 120); },  // cut at the raster's edges
        [](Superficie& d) { d.Caja(50, 170, 590, 30); },
        [](Superficie& d) { d.Circulo(320, 100, 70); },
        [](Superficie& d) { d.Elipse(200, 90, 60, QBColor(7), 0.4f); },
        [](Superficie& d) { d.Arco(420, 100, 80, QBColor(7), 0.3f, 4.0f); },
        [](Superficie& d) { d.Arco(420, 100, 50, QBColor(7), -0.5f, -2.5f); },
        [](Superficie& d) { d.PonerPunto(333, 77); },
    };
    for (int modo : {modo_dibujo::kXorLapiz, modo_dibujo::kInvertir, modo_dibujo::kNoXorLapiz}) {
        for (int estilo : {0, 1, 2, 3, 4}) {
            for (int grosor : {1, 3}) {
                s.PonerModoDibujo(modo);
                s.PonerEstiloDibujo(estilo);
                s.PonerGrosor(grosor);
                for (size_t f = 0; f < std::size(figuras); ++f) {
                    figuras[f](s);
                    EXPECT_NE(Copia(s), fondo) << "nada dibujado: figura " << f;
                    figuras[f](s);
                    ASSERT_EQ(Copia(s), fondo) << "modo " << modo << " estilo " << estilo << " grosor " << grosor
                                               << " figura " << f;
                }
            }
        }
    }
}

TEST_F(SuperficiePlanta, LosEstilosRotosDejanHuecos) {
    struct Caso {
        int estilo;
        const char* patron;  // the first 30 pixels of a horizontal line
    } casos[] = {
        {estilo_dibujo::kSolido, "##############################"},
        {estilo_dibujo::kRaya, "##################......######"},
        {estilo_dibujo::kPunto, "###...###...###...###...###..."},
        {estilo_dibujo::kRayaPunto, "#########......###......######"},
        {estilo_dibujo::kRayaPuntoPunto, "#########...###...###...######"},
        {estilo_dibujo::kInvisible, ".............................."},
        {estilo_dibujo::kInteriorSolido, "##############################"},
    };
    for (const Caso& c : casos) {
        s.Cls();
        s.PonerEstiloDibujo(c.estilo);
        s.Linea(100, 100, 140, 100);
        std::string visto;
        for (int x = 100; x < 130; ++x) visto += En(s, x, 100) == kNegro ? '#' : '.';
        EXPECT_EQ(visto, c.patron) << "estilo " << c.estilo;
        EXPECT_EQ(s.ListaDibujo().size(), 1u);  // recorded even when invisible
    }
    // A wider pen draws the broken styles solid.
    s.Cls();
    s.PonerEstiloDibujo(estilo_dibujo::kPunto);
    s.PonerGrosor(2);
    s.Linea(100, 100, 140, 100);
    for (int x = 100; x < 140; ++x) EXPECT_EQ(En(s, x, 100), kNegro) << x;
}

TEST_F(SuperficiePlanta, UnaLineaMuyLargaSeRecortaSinMoverSusPixeles) {
    s.Linea(-1e6f, 100, 1e6f, 100);
    for (int x = 0; x < 640; ++x) ASSERT_EQ(En(s, x, 100), kNegro) << x;
    EXPECT_EQ(Contar(s, kNegro), 640);

    // The pattern keeps its phase along the part cut away: the pixel at x is
    // number x + 30 of the line.
    s.Cls();
    s.PonerEstiloDibujo(estilo_dibujo::kPunto);
    s.Linea(-30, 60, 100, 60);
    for (int x = 0; x < 100; ++x) EXPECT_EQ(En(s, x, 140) == kNegro, (x + 30) % 6 < 3) << x;

    // Coordinates that are not numbers draw nothing; shapes whose outline lies
    // far outside draw nothing visible; absurd coordinates end at once.
    s.Cls();
    s.PonerEstiloDibujo(estilo_dibujo::kSolido);
    s.Linea(std::nanf(""), 10, 20, 30);
    s.Circulo(320, 100, 1e30f);
    s.Circulo(320, 100, 1e6f);
    s.Caja(-1e30f, 1e30f, 1e30f, -1e30f);
    EXPECT_EQ(Contar(s, kNegro), 0);
    s.Linea(-1e30f, -1e30f, 1e30f, 1e30f);
    s.Linea(-1e9f, 100, 1e9f, 100.5f);
    EXPECT_EQ(s.NumPrimitivas(), 6u);
    EXPECT_GE(Contar(s, kNegro), 640);
}

TEST_F(SuperficiePlanta, LasLineasANivelYAPlomoCubrenSuFilaOColumnaSinElUltimoPixel) {
    // In pixels (user y = 200 - pixel y): the line, then the row or column
    // it covers on the raster, first to last pixel inclusive.
    struct Caso {
        int x0, y0, x1, y1;
        int desde, hasta;  // along x for a level line, along y for a plumb one
    } casos[] = {
        {100, 40, 110, 40, 100, 109},  // left to right
        {110, 41, 100, 41, 101, 110},  // right to left
        {630, 10, 700, 10, 630, 639},  // off the right edge
        {700, 20, 630, 20, 631, 639},  // from beyond it
        {-9, 25, 5, 25, 0, 4},         // from beyond the left edge
        {5, -50, 5, 30, 0, 29},        // from above the raster, down
        {6, 250, 6, 190, 191, 199},    // from below it, up
        {7, 199, 7, 0, 1, 199},        // bottom row to top row, up
        {8, 0, 8, 200, 0, 199},        // top row to just past the bottom
        {639, 60, 639, 70, 60, 69},    // the last column
        {700, 60, 700, 70, 0, -1},     // a column off the raster
        {50, 60, 50, 60, 0, -1},       // no length
    };
    for (int modo : {modo_dibujo::kCopiarLapiz, modo_dibujo::kXorLapiz}) {
        for (const Caso& c : casos) {
            s.Cls();
            s.PonerModoDibujo(modo);
            // White XOR white is black, as the pen's black is: a pixel touched
            // twice would show.
            s.PonerColorLapiz(modo == modo_dibujo::kXorLapiz ? kBlanco : kNegro);
            s.Linea(static_cast<float>(c.x0), 200.0f - c.y0, static_cast<float>(c.x1), 200.0f - c.y1);
            const bool nivel = c.y0 == c.y1;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 640; ++x) {
                    const int a = nivel ? x : y, fijo = nivel ? y : x, linea = nivel ? c.y0 : c.x0;
                    const bool esperado = fijo == linea && a >= c.desde && a <= c.hasta;
                    ASSERT_EQ(En(s, x, y) == kNegro, esperado)
                        << "modo " << modo << " (" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ") en "
                        << x << "," << y;
                }
        }
    }
}

TEST_F(SuperficiePlanta, UnLapizAnchoTrazaConExtremosRedondos) {
    s.PonerGrosor(3);
    s.Linea(100, 100, 110, 100);  // pixel row 100, from x 100 to 110, end included
    for (int x = 99; x <= 111; ++x) {
        EXPECT_EQ(En(s, x, 99), kNegro) << x;
        EXPECT_EQ(En(s, x, 100), kNegro) << x;
        EXPECT_EQ(En(s, x, 101), kNegro) << x;
    }
    EXPECT_EQ(En(s, 105, 98), kBlanco);
    EXPECT_EQ(En(s, 105, 102), kBlanco);
    EXPECT_EQ(En(s, 98, 100), kBlanco);
    EXPECT_EQ(En(s, 112, 100), kBlanco);
    EXPECT_EQ(Contar(s, kNegro), 3 * 13);

    s.Cls();
    s.PonerPunto(50, 150);  // a point of a wide pen is a small disc
    EXPECT_EQ(Contar(s, kNegro), 9);
    EXPECT_EQ(En(s, 50, 50), kNegro);
}

// --- Boxes -----------------------------------------------------------------

TEST_F(SuperficiePlanta, LasCajasIncluyenAmbasEsquinas) {
    s.Caja(100, 150, 110, 140);  // pixels (100, 50)-(110, 60)
    for (int i = 100; i <= 110; ++i) {
        EXPECT_EQ(En(s, i, 50), kNegro);
        EXPECT_EQ(En(s, i, 60), kNegro);
        EXPECT_EQ(En(s, 100, i - 50), kNegro);
        EXPECT_EQ(En(s, 110, i - 50), kNegro);
    }
    EXPECT_EQ(Contar(s, kNegro), 40);
    EXPECT_FLOAT_EQ(s.XActual(), 110);
    EXPECT_FLOAT_EQ(s.YActual(), 140);

    s.CajaLlena(200, 150, 210, 140, QBColor(2));
    EXPECT_EQ(Contar(s, QBColor(2)), 121);
    EXPECT_EQ(En(s, 210, 60), QBColor(2));

    // A fill style fills the inside in FillColor; the border keeps ForeColor.
    s.Cls();
    s.PonerEstiloRelleno(estilo_relleno::kSolido);
    s.PonerColorRelleno(QBColor(4));
    s.Caja(100, 150, 110, 140);
    EXPECT_EQ(Contar(s, kNegro), 40);
    EXPECT_EQ(Contar(s, QBColor(4)), 81);
    s.Cls();
    s.PonerEstiloRelleno(estilo_relleno::kHorizontal);
    s.Caja(100, 150, 120, 130);  // pixels (100, 50)-(120, 70): hatch rows 56 and 64
    EXPECT_EQ(Contar(s, QBColor(4)), 2 * 19);
    EXPECT_EQ(En(s, 110, 56), QBColor(4));
    EXPECT_EQ(En(s, 110, 57), kBlanco);

    // A wide pen is centred on the edges.
    s.Cls();
    s.PonerEstiloRelleno(estilo_relleno::kTransparente);
    s.PonerGrosor(3);
    s.Caja(100, 150, 110, 140);
    EXPECT_EQ(Contar(s, kNegro), 13 * 13 - 7 * 7);
    EXPECT_EQ(En(s, 99, 49), kNegro);
    EXPECT_EQ(En(s, 102, 52), kBlanco);
}

// --- Circles ---------------------------------------------------------------

class SuperficieCirculos : public SuperficiePlanta {
protected:
    // 2 pixels per unit up the screen, 1 across: a circle must still be round.
    void SetUp() override { Preparar(640, 400); }
};

TEST_F(SuperficieCirculos, ElRadioEnUnidadesXEsElMismoEnTodasDirecciones) {
    for (float r : {1.0f, 2.0f, 7.0f, 50.0f, 150.0f}) {
        s.Cls();
        s.Circulo(320, 100, r);  // centre pixel (320, 200)
        const int n = static_cast<int>(r);
        EXPECT_EQ(En(s, 320 + n, 200), kNegro) << r;
        EXPECT_EQ(En(s, 320 - n, 200), kNegro) << r;
        EXPECT_EQ(En(s, 320, 200 - n), kNegro) << r;
        EXPECT_EQ(En(s, 320, 200 + n), kNegro) << r;
        EXPECT_EQ(En(s, 320 + n + 1, 200), kBlanco) << r;
        EXPECT_EQ(En(s, 320, 200 - n - 1), kBlanco) << r;
        EXPECT_EQ(En(s, 320, 200), kBlanco) << r;
        // Every pixel lies on the circle, and the drawing is symmetric.
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (En(s, x, y) != kNegro) continue;
                const double d = std::hypot(x - 320, y - 200);
                EXPECT_LT(std::fabs(d - r), 1.0) << r << " en " << x << "," << y;
                EXPECT_EQ(En(s, 640 - x, y), kNegro);
                EXPECT_EQ(En(s, x, 400 - y), kNegro);
                EXPECT_EQ(En(s, 320 + (y - 200), 200 + (x - 320)), kNegro);
            }
        }
        EXPECT_FLOAT_EQ(s.XActual(), 320);
        EXPECT_FLOAT_EQ(s.YActual(), 100);
    }
}

TEST_F(SuperficieCirculos, AspectoArcosYSectores) {
    s.Elipse(320, 100, 50, kNegro, 0.5f);  // the radius is the horizontal one
    EXPECT_EQ(En(s, 370, 200), kNegro);
    EXPECT_EQ(En(s, 320, 175), kNegro);
    EXPECT_EQ(En(s, 320, 150), kBlanco);
    s.Cls();
    s.Elipse(320, 100, 50, kNegro, 2.0f);  // the radius is the vertical one
    EXPECT_EQ(En(s, 345, 200), kNegro);
    EXPECT_EQ(En(s, 320, 150), kNegro);
    EXPECT_EQ(En(s, 370, 200), kBlanco);

    s.Cls();
    s.Arco(320, 100, 50, kNegro, 0, kPi / 2);  // counter-clockwise from three o'clock to the top
    EXPECT_EQ(En(s, 370, 200), kNegro);
    EXPECT_EQ(En(s, 320, 150), kNegro);
    EXPECT_TRUE(CercaDe(s, 355, 165, kNegro));
    EXPECT_EQ(En(s, 270, 200), kBlanco);
    EXPECT_EQ(En(s, 320, 250), kBlanco);
    EXPECT_FALSE(CercaDe(s, 355, 235, kNegro));

    // Negative angles draw the radii too: a pie of the top-left quarter.
    s.Cls();
    s.PonerEstiloRelleno(estilo_relleno::kSolido);
    s.PonerColorRelleno(QBColor(4));
    s.Arco(320, 100, 50, kNegro, -kPi / 2, -kPi);
    EXPECT_EQ(En(s, 320, 175), kNegro);  // on the upward radius
    EXPECT_EQ(En(s, 295, 200), kNegro);  // on the leftward radius
    EXPECT_EQ(En(s, 300, 180), QBColor(4));
    EXPECT_EQ(En(s, 340, 180), kBlanco);
    EXPECT_EQ(En(s, 345, 200), kBlanco);
}

TEST_F(SuperficieCirculos, UnCirculoRellenoLlevaElRellenoDentroYElLapizEnElBorde) {
    s.PonerEstiloRelleno(estilo_relleno::kSolido);
    s.PonerColorRelleno(QBColor(4));
    s.Circulo(320, 100, 50, QBColor(1));
    EXPECT_EQ(En(s, 320, 200), QBColor(4));
    EXPECT_EQ(En(s, 368, 200), QBColor(4));
    EXPECT_EQ(En(s, 370, 200), QBColor(1));
    EXPECT_EQ(En(s, 320, 150), QBColor(1));
    EXPECT_EQ(En(s, 371, 200), kBlanco);
    // No gap between fill and border on any row.
    for (int y = 151; y < 250; ++y) {
        int x = 320;
        while (En(s, x, y) == QBColor(4)) ++x;
        EXPECT_EQ(En(s, x, y), QBColor(1)) << y;
    }
}

// --- Raster operations -------------------------------------------------------

TEST_F(SuperficiePlanta, LasDieciseisOperacionesDelLapiz) {
    const Color fondo = RGB(0xF0, 0x0F, 0x55), lapiz = RGB(0x3C, 0xAA, 0x0F);
    const Color esperado[17] = {
        0,
        RGB(0x00, 0x00, 0x00), RGB(0x03, 0x50, 0xA0), RGB(0xC0, 0x05, 0x50), RGB(0xC3, 0x55, 0xF0),
        RGB(0x0C, 0xA0, 0x0A), RGB(0x0F, 0xF0, 0xAA), RGB(0xCC, 0xA5, 0x5A), RGB(0xCF, 0xF5, 0xFA),
        RGB(0x30, 0x0A, 0x05), RGB(0x33, 0x5A, 0xA5), RGB(0xF0, 0x0F, 0x55), RGB(0xF3, 0x5F, 0xF5),
        RGB(0x3C, 0xAA, 0x0F), RGB(0x3F, 0xFA, 0xAF), RGB(0xFC, 0xAF, 0x5F), RGB(0xFF, 0xFF, 0xFF),
    };
    for (int modo = 1; modo <= 16; ++modo) {
        s.CajaLlena(0, 200, 10, 190, fondo);
        s.PonerModoDibujo(modo);
        s.PonerPunto(5, 195, lapiz);
        s.PonerModoDibujo(modo_dibujo::kCopiarLapiz);
        EXPECT_EQ(s.ColorEnPunto(5, 195), esperado[modo]) << "DrawMode " << modo;
    }
}

// --- Text ----------------------------------------------------------------------

TEST_F(SuperficiePlanta, ImprimirEscribeEnElPuntoActualYPasaALaLineaSiguiente) {
    const int alto = static_cast<int>(std::lround(-s.AltoTexto("Hola")));
    const int ancho = static_cast<int>(std::lround(s.AnchoTexto("Hola")));
    ASSERT_GT(alto, 0);  // negative in a scale whose y runs up
    ASSERT_GT(ancho, 0);
    s.PonerXActual(10), s.PonerYActual(190);  // pixel (10, 10)
    s.Imprimir("Hola");
    int dentro = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x)
            if (En(s, x, y) == kNegro) {
                EXPECT_TRUE(x >= 10 && x < 10 + ancho && y >= 10 && y < 10 + alto) << x << "," << y;
                ++dentro;
            }
    EXPECT_GT(dentro, 20);
    EXPECT_FLOAT_EQ(s.XActual(), 0);
    EXPECT_FLOAT_EQ(s.YActual(), 190.0f - alto);
    const Primitiva& p = s.ListaDibujo().back();
    EXPECT_EQ(p.tipo, TipoPrimitiva::Texto);
    EXPECT_EQ(p.texto, "Hola");
    EXPECT_FLOAT_EQ(p.x1, 10);
    EXPECT_FLOAT_EQ(p.y1, 190);
    EXPECT_EQ(p.fuente.nombre, "MS Sans Serif");

    // Without the line end the text continues on the same line.
    s.PonerXActual(100), s.PonerYActual(100);
    s.ImprimirSinSalto("ab");
    EXPECT_FLOAT_EQ(s.XActual(), 100 + s.AnchoTexto("ab"));
    EXPECT_FLOAT_EQ(s.YActual(), 100);

    // Line ends inside the text start new lines at ScaleLeft.
    s.BorrarLista();
    s.PonerXActual(50), s.PonerYActual(150);
    s.Imprimir("uno\r\ndos\ntres");
    ASSERT_EQ(s.ListaDibujo().size(), 3u);
    EXPECT_EQ(s.ListaDibujo()[1].texto, "dos");
    EXPECT_FLOAT_EQ(s.ListaDibujo()[1].x1, 0);
    EXPECT_FLOAT_EQ(s.ListaDibujo()[2].y1, 150.0f - 2 * alto);
    EXPECT_FLOAT_EQ(s.AltoTexto("uno\r\ndos\ntres"), -3.0f * alto);
    EXPECT_FLOAT_EQ(s.AnchoTexto("uno\r\ndos\ntres"), s.AnchoTexto("tres"));
    // Line ends past the first eight bytes of a line.
    s.BorrarLista();
    s.Imprimir("primera linea larga\r\nsegunda linea larga\nfin");
    ASSERT_EQ(s.ListaDibujo().size(), 3u);
    EXPECT_EQ(s.ListaDibujo()[0].texto, "primera linea larga");
    EXPECT_EQ(s.ListaDibujo()[1].texto, "segunda linea larga");
    EXPECT_EQ(s.ListaDibujo()[2].texto, "fin");
    EXPECT_FLOAT_EQ(s.AnchoTexto("primera linea larga\r\nfin"), s.AnchoTexto("primera linea larga"));
}

TEST_F(SuperficiePlanta, ElTextoIgnoraElModoDeDibujoYPuedeSerOpaco) {
    s.PonerModoDibujo(modo_dibujo::kXorLapiz);
    s.PonerXActual(10), s.PonerYActual(190);
    s.ImprimirSinSalto("X");
    const int n = Contar(s, kNegro);
    s.PonerXActual(10), s.PonerYActual(190);
    s.ImprimirSinSalto("X");
    EXPECT_GT(n, 0);
    EXPECT_EQ(Contar(s, kNegro), n);

    s.PonerModoDibujo(modo_dibujo::kCopiarLapiz);
    s.CajaLlena(0, 100, 100, 0, QBColor(2));
    s.PonerColorFondo(QBColor(14));  // erases, and is the background of opaque text
    s.PonerFuenteTransparente(false);
    s.PonerXActual(10), s.PonerYActual(190);
    s.ImprimirSinSalto("i");
    EXPECT_EQ(Contar(s, QBColor(14)), 640 * 200 - Contar(s, kNegro));
}

TEST_F(SuperficiePlanta, FuentesMedidasYLetrasAcentuadas) {
    const float a = s.AnchoTexto("a");
    EXPECT_FLOAT_EQ(s.AnchoTexto("abc"), 3 * a);
    EXPECT_FLOAT_EQ(s.AnchoTexto("ñá"), 2 * a);  // counted in characters, not bytes
    s.PonerNegrita(true);
    EXPECT_GT(s.AnchoTexto("abc"), 3 * a);
    s.PonerNegrita(false);
    s.PonerTamanoFuente(24);
    EXPECT_GT(s.AnchoTexto("a"), 2 * a);
    s.PonerTamanoFuente(0);  // ignored
    EXPECT_FLOAT_EQ(s.FuenteActual().tamano, 24);
    s.PonerTamanoFuente(8.25f);

    auto pixeles = [&](const char* texto) {
        s.Cls();
        s.PonerXActual(10), s.PonerYActual(190);
        s.Imprimir(texto);
        return Contar(s, kNegro);
    };
    EXPECT_GT(pixeles("á"), pixeles("a"));
    EXPECT_GT(pixeles("Ñ"), pixeles("N"));
    EXPECT_EQ(pixeles("\xE2\x98\x83"), pixeles("?"));  // a character without a glyph

    // A font turned 90 degrees writes up the screen from the current point.
    s.Cls();
    s.PonerAnguloFuente(90);
    s.PonerXActual(300), s.PonerYActual(50);  // pixel (300, 150)
    s.Imprimir("Gralo");
    int arriba = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x)
            if (En(s, x, y) == kNegro) {
                EXPECT_LE(y, 150);
                EXPECT_GE(x, 300);
                arriba += y < 130;
            }
    EXPECT_GT(arriba, 0);
}

// --- Display list --------------------------------------------------------------

TEST_F(SuperficiePlanta, LaListaGuardaCadaPrimitivaConSuLapiz) {
    s.PonerColorLapiz(QBColor(9));
    s.PonerModoDibujo(modo_dibujo::kXorLapiz);
    s.PonerEstiloDibujo(estilo_dibujo::kPunto);
    s.Linea(1, 2, 3, 4);
    s.PonerModoDibujo(modo_dibujo::kCopiarLapiz);
    s.PonerEstiloDibujo(estilo_dibujo::kSolido);
    s.PonerGrosor(2);
    s.Caja(5, 6, 7, 8, QBColor(3));
    s.CajaLlena(9, 10, 11, 12);
    s.Arco(100, 50, 20, QBColor(4), 0.5f, 1.5f, 0.5f);
    s.PonerPunto(13, 14);
    s.Imprimir("N 12");
    Imagen img(4, 3);
    s.PintarImagen(img, 30, 40);

    const auto& l = s.ListaDibujo();
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0].tipo, TipoPrimitiva::Linea);
    EXPECT_EQ(l[0].x1, 1);
    EXPECT_EQ(l[0].y2, 4);
    EXPECT_EQ(l[0].color, QBColor(9));
    EXPECT_EQ(l[0].modo, modo_dibujo::kXorLapiz);
    EXPECT_EQ(l[0].estilo, estilo_dibujo::kPunto);
    EXPECT_EQ(l[0].grosor, 1);
    EXPECT_EQ(l[1].tipo, TipoPrimitiva::Caja);
    EXPECT_EQ(l[1].color, QBColor(3));
    EXPECT_EQ(l[1].grosor, 2);
    EXPECT_EQ(l[2].tipo, TipoPrimitiva::CajaLlena);
    EXPECT_EQ(l[2].color, QBColor(9));
    EXPECT_EQ(l[3].tipo, TipoPrimitiva::Circulo);
    EXPECT_TRUE(l[3].arco);
    EXPECT_FLOAT_EQ(l[3].x2, 20);
    EXPECT_FLOAT_EQ(l[3].aspecto, 0.5f);
    EXPECT_FLOAT_EQ(l[3].inicio, 0.5f);
    EXPECT_FLOAT_EQ(l[3].fin, 1.5f);
    EXPECT_EQ(l[4].tipo, TipoPrimitiva::Punto);
    EXPECT_EQ(l[5].tipo, TipoPrimitiva::Texto);
    EXPECT_EQ(l[5].texto, "N 12");
    EXPECT_EQ(l[6].tipo, TipoPrimitiva::Imagen);
    EXPECT_FLOAT_EQ(l[6].x2, 4);   // 4 pixels across are 4 units
    EXPECT_FLOAT_EQ(l[6].y2, -3);  // and 3 down are -3 in this scale
    EXPECT_EQ(s.NumPrimitivas(), 7u);
    EXPECT_EQ(s.NumPrimitivas(TipoPrimitiva::Caja), 1u);

    s.Cls();
    EXPECT_TRUE(s.ListaDibujo().empty());
    EXPECT_EQ(s.NumPrimitivas(), 0u);
    EXPECT_FLOAT_EQ(s.XActual(), 0);
    EXPECT_FLOAT_EQ(s.YActual(), 0);
}

TEST_F(SuperficiePlanta, LaListaSePuedeLimitarContarOApagar) {
    s.PonerLimiteLista(3);
    for (int i = 0; i < 5; ++i) s.Linea(0, 0, 10.0f * i, 100);
    EXPECT_EQ(s.ListaDibujo().size(), 3u);
    EXPECT_EQ(s.NumPrimitivas(), 5u);

    s.PonerModoLista(ModoLista::Contar);
    s.Circulo(10, 10, 5);
    EXPECT_TRUE(s.ListaDibujo().empty());
    EXPECT_EQ(s.NumPrimitivas(TipoPrimitiva::Linea), 5u);
    EXPECT_EQ(s.NumPrimitivas(TipoPrimitiva::Circulo), 1u);

    s.PonerModoLista(ModoLista::Desactivada);
    s.Linea(0, 0, 10, 10);
    EXPECT_EQ(s.NumPrimitivas(), 0u);
    EXPECT_EQ(En(s, 5, 195), kNegro);  // the raster is still drawn

    // A surface without a raster still keeps its list.
    Superficie vacia;
    vacia.Linea(0, 0, 100, 100);
    EXPECT_EQ(vacia.Pixeles(), nullptr);
    EXPECT_EQ(vacia.ListaDibujo().size(), 1u);
    EXPECT_EQ(vacia.ColorEnPunto(0, 0), -1);
}

// --- Persistent image ----------------------------------------------------------

TEST_F(SuperficiePlanta, SinRedibujoAutomaticoUnRepintadoBorraLoDibujado) {
    int pintados = 0;
    s.AlPintar = [&] { ++pintados; };
    s.Linea(0, 100, 640, 100);
    EXPECT_EQ(En(s, 5, 100), kNegro);
    EXPECT_EQ(ColorDeArgb(s.ImagenPersistente().Pixel(5, 100)), kBlanco);
    s.Refrescar();
    EXPECT_EQ(En(s, 5, 100), kBlanco);
    EXPECT_EQ(pintados, 1);

    // With AutoRedraw the drawing is kept and shown; Refresh raises no Paint.
    s.PonerRedibujoAutomatico(true);
    s.Linea(0, 50, 640, 50);
    s.Refrescar();
    EXPECT_EQ(pintados, 1);
    EXPECT_EQ(En(s, 5, 150), kNegro);
    EXPECT_EQ(ColorDeArgb(s.ImagenPersistente().Pixel(5, 150)), kNegro);

    // Off again: the persistent drawing stays under what is drawn now, and
    // a Cls removes only the latter.
    s.PonerRedibujoAutomatico(false);
    EXPECT_EQ(En(s, 5, 150), kNegro);
    s.Linea(0, 20, 640, 20);
    s.Cls();
    EXPECT_EQ(En(s, 5, 150), kNegro);
    EXPECT_EQ(En(s, 5, 180), kBlanco);

    // A resize keeps the persistent raster's content; Cls with AutoRedraw on clears it.
    s.FijarTamanoPixeles(800, 300);
    EXPECT_EQ(En(s, 5, 150), kNegro);
    EXPECT_EQ(En(s, 700, 250), kBlanco);
    s.PonerRedibujoAutomatico(true);
    s.Cls();
    EXPECT_EQ(En(s, 5, 150), kBlanco);

    // BackColor erases persistent drawing too.
    s.Linea(0, 100, 640, 100);
    s.PonerColorFondo(QBColor(3));
    EXPECT_EQ(Contar(s, QBColor(3)), 800 * 300);
}

TEST_F(SuperficiePlanta, AlCambiarAvisaDeCadaCambioDelRaster) {
    int avisos = 0;
    s.AlCambiar = [&] { ++avisos; };
    s.Linea(0, 0, 10, 10);
    s.Imprimir("x");
    s.Cls();
    s.FijarTamanoPixeles(100, 100);
    EXPECT_EQ(avisos, 4);
}

// --- Colours and pixels --------------------------------------------------------

TEST(ColoresBasicos, PaletaRgbYPunto) {
    const Color paleta[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                              0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(QBColor(i), paleta[i]) << i;
    EXPECT_EQ(NumeroDeError([] { QBColor(16); }), errores::kLlamadaNoValida);
    EXPECT_EQ(NumeroDeError([] { QBColor(-1); }), errores::kLlamadaNoValida);
    EXPECT_EQ(RGB(255, 0, 0), 0x0000FF);
    EXPECT_EQ(RGB(0, 0, 255), 0xFF0000);
    EXPECT_EQ(RGB(300, -5, 16), 0x1000FF);
    EXPECT_EQ(ArgbDeColor(RGB(1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(ArgbDeColor(static_cast<Color>(0x8000000F)), 0xFFC0C0C0u);  // button face
    EXPECT_EQ(ColorDeArgb(0xFF010203u), RGB(1, 2, 3));

    Superficie s;
    s.FijarTamanoPixeles(20, 10);
    s.PonerModoEscala(modo_escala::kPixeles);
    s.PonerPunto(3, 4, RGB(1, 2, 3));
    EXPECT_EQ(s.ColorEnPunto(3, 4), RGB(1, 2, 3));
    EXPECT_EQ(s.ColorEnPunto(4, 4), kBlanco);
    EXPECT_EQ(s.ColorEnPunto(20, 4), -1);
    EXPECT_EQ(s.ColorEnPunto(-1, 4), -1);
}

// --- Pictures -------------------------------------------------------------------

TEST_F(SuperficiePlanta, ImagenDeFondoYPintarImagen) {
    Imagen img(2, 2);
    img.PonerPixel(0, 0, ArgbDeColor(QBColor(12)));
    img.PonerPixel(1, 0, ArgbDeColor(QBColor(10)));
    img.PonerPixel(0, 1, ArgbDeColor(QBColor(9)));
    img.PonerPixel(1, 1, ArgbDeColor(QBColor(14)));

    s.PonerImagen(img);  // Picture: at the top-left, under every Cls
    s.PonerRedibujoAutomatico(true);
    s.Cls();
    EXPECT_EQ(En(s, 0, 0), QBColor(12));
    EXPECT_EQ(En(s, 1, 1), QBColor(14));
    EXPECT_EQ(En(s, 2, 0), kBlanco);
    s.QuitarImagen();
    EXPECT_EQ(En(s, 0, 0), kBlanco);

    s.PintarImagen(img, 100, 100, 4, -4);  // stretched to 4 x 4 pixels from (100, 100)
    EXPECT_EQ(En(s, 100, 100), QBColor(12));
    EXPECT_EQ(En(s, 101, 101), QBColor(12));
    EXPECT_EQ(En(s, 102, 100), QBColor(10));
    EXPECT_EQ(En(s, 100, 103), QBColor(9));
    EXPECT_EQ(En(s, 103, 103), QBColor(14));
    EXPECT_EQ(En(s, 104, 104), kBlanco);
    s.PintarImagen(img, 200, 100, -2, -2);  // a negative width mirrors it
    EXPECT_EQ(En(s, 198, 100), QBColor(10));
    EXPECT_EQ(En(s, 199, 100), QBColor(12));
    s.PintarImagen(img, 300, 100);  // natural size
    EXPECT_EQ(En(s, 301, 101), QBColor(14));
    EXPECT_EQ(En(s, 302, 101), kBlanco);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The built-in text engine's pixels, held as the FNV-1a hash of a 160 x 120
// raster per case: sizes from one to four pixels a dot, bold, italic, the
// rules, accented and unknown letters, quarter and odd angles, and strings
// that run off every edge. The hashes were taken from the engine that set
// each dot pixel by pixel; any change in a single pixel shows here.
uint64_t HashRaster(const std::vector<uint32_t>& r) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t v : r)
        for (int b = 0; b < 4; ++b) {
            h ^= (v >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    return h;
}

TEST(TextoIntegrado, DibujaLosMismosPixelesEnCadaTamanoEstiloYAngulo) {
    struct Caso {
        const char* texto;
        float tamano;
        bool negrita, cursiva, subrayada, tachada;
        float angulo;
        int x, y;
        uint64_t hash;
    };
    const Caso casos[] = {
        {"M+= 1.75 L=5.00", 8.25f, false, false, false, false, 0, 3, 5, 0xcac926c264b7e0deull},
        {"Barra (2r12)", 12, true, false, false, false, 0, 10, 40, 0x431c68fd7923f663ull},
        {"Sin Seccion...", 10, false, true, false, false, 0, 2, 60, 0x6adc1bda741932fbull},
        {"Año ÁÉÍÓÚ ñü €¿", 16, false, false, true, true, 0, 0, 10, 0x7de4c7b1bdf5def3ull},
        {"CORTA", 30, true, true, true, false, 0, 20, 20, 0x65747f9cf5f035a3ull},
        {"borde", 14, false, false, false, false, 0, -13, -5, 0xec344a742974a7dbull},
        {"derecha abajo", 14, true, false, true, false, 0, 100, 105, 0x6fdbde44a8394213ull},
        {"Mn=-0.44", 9, false, false, false, false, 90, 60, 110, 0xbe33501a25f32a13ull},
        {"vertical", 12, true, true, false, true, 90, 5, 115, 0x4336255fb1427a23ull},
        {"girado 30", 11, false, false, true, false, 30, 10, 100, 0xe88650f5dbbd6846ull},
        {"oblicuo", 20, true, false, false, false, -45, 40, 10, 0x6ef978edce5f01aeull},
        {"al reves", 10, false, true, false, false, 180, 150, 60, 0xd2c985f7021a9b3ull},
        {"fuera", 10, false, false, false, false, 0, 500, 500, 0x7b868c0e9abf5f83ull},
        {"\t\x01z\xff", 8.25f, false, false, false, false, 270, 80, 5, 0x39b388ffb3075e86ull},
    };
    const auto motor = RasterizadorTextoIntegrado();
    for (const Caso& c : casos) {
        std::vector<uint32_t> r(160 * 120, 0xFFFFFFFFu);
        Fuente f;
        f.tamano = c.tamano, f.negrita = c.negrita, f.cursiva = c.cursiva;
        f.subrayada = c.subrayada, f.tachada = c.tachada, f.angulo = c.angulo;
        motor->Dibujar(r.data(), 160, 120, c.x, c.y, f, c.texto, 0xFF102030u);
        EXPECT_EQ(HashRaster(r), c.hash) << c.texto << " " << c.tamano << " " << c.angulo << " 0x" << std::hex
                                         << HashRaster(r);
    }
}

// The same check on rasters of other widths, for strings that lie wholly
// inside (the plan's labels) next to ones that touch an edge by one pixel,
// and for several strings drawn one after another on one raster in fonts
// and raster widths that alternate.
TEST(TextoIntegrado, DibujaLosMismosPixelesDentroYJuntoALosBordesDeRastersDeOtrosAnchos) {
    struct Trazo {
        const char* texto;
        float tamano;
        bool negrita, cursiva, subrayada, tachada;
        int x, y;
    };
    struct Caso {
        int ancho, alto;
        std::vector<Trazo> trazos;
        uint64_t hash;
    };
    const Caso casos[] = {
        {624, 40, {{"M+=1.21 IN-25 L=5.00 (2r10)", 7.5f, false, false, false, false, 5, 9}}, 0x50e26fc6a00657deull},
        {624, 40, {{"M+=1.21 IN-25 L=5.00 (2r10)", 7.5f, true, false, false, false, 5, 9}}, 0xa729109350a3f1aeull},
        {624, 40, {{"Mn=0.30 {|}~ `^_", 7.5f, false, true, false, false, 5, 9}}, 0x4fe5e86b93b9137eull},
        {624, 40, {{"Malla 15x15 longitud patilla", 7.5f, false, false, true, true, 5, 9}}, 0x1d10791f51d5e8deull},
        {201, 60, {{"CORTA 2r12", 16, true, true, true, false, 3, 4}}, 0xadc27e65fc7f76c3ull},
        {301, 90, {{"Mn=-1.07", 30, false, true, false, true, 7, 6}}, 0x66c1c0c73e29f51bull},
        {301, 120, {{"Wg", 60, true, true, true, true, 11, 3}}, 0xbbdf866c186d685bull},
        {160, 40, {{"Año ÁÉÍÓÚ ñü €¿", 9, false, false, false, false, 4, 6}}, 0xf2f640a109e82ce3ull},
        {160, 40, {{"\t\x01z\xff!", 9, true, true, false, false, 4, 6}}, 0x48aa8bac3b1a53ebull},
        // Past the first eight bytes: a tab, a delete, a letter beyond ASCII.
        {160, 40, {{"abcdefghi\tjk", 7.5f, false, false, false, false, 4, 6}}, 0x315ab754755d3dd6ull},
        {160, 40, {{"abcdefghij\x7fk", 7.5f, false, false, false, false, 4, 6}}, 0xd69c5121be3f2c63ull},
        {160, 40, {{"abcdefghijklmnopñ", 7.5f, false, false, false, false, 4, 6}}, 0x571671a503ddd003ull},
        // A last dot on the right edge, then one pixel past it (plain,
        // slanted, bold); on the top and bottom rows, then one row past
        // them; a first dot one pixel left of the raster.
        {71, 30, {{"abcdefghijkM", 7.5f, false, false, false, false, 0, 0}}, 0xbefaa59d95f4addeull},
        {70, 30, {{"abcdefghijkM", 7.5f, false, false, false, false, 0, 0}}, 0xf737f74f2be5cdebull},
        {73, 30, {{"abcdefghijkM", 7.5f, false, true, false, false, 0, 0}}, 0x47b933e6243e2de6ull},
        {72, 30, {{"abcdefghijkM", 7.5f, false, true, false, false, 0, 0}}, 0x4609fbce5c538d3ull},
        {166, 30, {{"abcdefghijkM", 16, true, false, false, false, 0, 0}}, 0x35d903cd53388a83ull},
        {165, 30, {{"abcdefghijkM", 16, true, false, false, false, 0, 0}}, 0x3031af2f5616dc93ull},
        {80, 12, {{"Tope Pie", 7.5f, false, false, true, false, 0, 0}}, 0x492e0c138b33626ull},
        {80, 12, {{"Tope Pie", 7.5f, false, false, true, false, 0, 1}}, 0x9f9ded2200cffa26ull},
        {80, 12, {{"Tope Pie", 7.5f, false, false, true, false, 0, 2}}, 0xbb6de757fd2663e6ull},
        {80, 12, {{"Tope Pie", 7.5f, false, false, false, false, 0, -1}}, 0x6dee19aa3f1fd5e6ull},
        {80, 30, {{"Mzq", 7.5f, false, false, false, false, -1, 5}}, 0x4652702035c19193ull},
        {200, 60,
         {{"uno", 7.5f, false, false, false, false, 2, 2},
          {"dos", 16, true, false, false, false, 30, 10},
          {"tres", 7.5f, false, true, false, false, 60, 30},
          {"uno", 7.5f, false, false, false, false, 120, 40},
          {"cuatro", 24, false, false, true, true, 100, 2}},
         0x345eca8cf96a823ull},
        {173, 60,
         {{"uno", 7.5f, false, false, false, false, 2, 2},
          {"tres", 7.5f, false, true, false, false, 60, 30},
          {"uno", 7.5f, false, false, false, false, 150, 48}},
         0x4bab6b21dcdaeb33ull},
    };
    const auto motor = RasterizadorTextoIntegrado();
    for (const Caso& c : casos) {
        std::vector<uint32_t> r(static_cast<size_t>(c.ancho) * c.alto, 0xFFFFFFFFu);
        for (const Trazo& t : c.trazos) {
            Fuente f;
            f.tamano = t.tamano, f.negrita = t.negrita, f.cursiva = t.cursiva;
            f.subrayada = t.subrayada, f.tachada = t.tachada;
            motor->Dibujar(r.data(), c.ancho, c.alto, t.x, t.y, f, t.texto, 0xFF405060u);
        }
        EXPECT_EQ(HashRaster(r), c.hash) << c.trazos.front().texto << " " << c.ancho << " 0x" << std::hex
                                         << HashRaster(r);
    }
}

}  // namespace
}  // namespace platform
