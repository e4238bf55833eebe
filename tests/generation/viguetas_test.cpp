// The joists of a panel and the slab-load pass ("$$" and "S").
#include <gtest/gtest.h>

#include "generation/prueba_generacion.h"
#include "generation/zonas_viguetas.h"
#include "platform/mbf.h"

namespace {

using prueba_generacion::ConGenerador;

class Viguetas : public ConGenerador {
protected:
    struct Registro {
        float area, posicion;
    };
    // One bay of luzX x luzZ, one storey, joists at the angle with the spacing.
    void Edificio(float luzX, float luzZ, bool enX, const std::string& separacion = "0.7") {
        generation::DatosEdificioRegular d = Datos(1, 1, 1, luzX, luzZ);
        d.viguetasEnX = enX;
        d.separacion = separacion;
        Generar(d);
    }
    std::vector<Registro> Pasada() {
        generation::LlamarZonasViguetas(4);
        const std::string b = prueba_shell::LeerBytes(usuario() / "$$");
        std::vector<Registro> r;
        for (size_t i = 0; i + 8 <= b.size(); i += 8) {
            const auto* p = reinterpret_cast<const uint8_t*>(b.data() + i);
            r.push_back({platform::CVSMBF(p), platform::CVSMBF(p + 4)});
        }
        return r;
    }
    std::string S() { return prueba_shell::LeerBytes(usuario() / "S"); }

    // Records primero..ultimo (1-based) hold the share with positions 0,
    // paso, 2 paso ...; every other record is empty.
    static void EsperarExtremos(const std::vector<Registro>& r, std::vector<std::pair<int, int>> tramos,
                                float area, float paso) {
        std::vector<bool> usado(r.size(), false);
        for (const auto& [primero, ultimo] : tramos)
            for (int k = primero; k <= ultimo; ++k) {
                const Registro& x = r[static_cast<size_t>(k - 1)];
                EXPECT_NEAR(x.area, area, 1e-5) << k;
                EXPECT_NEAR(x.posicion, paso * (k - primero), 1e-5) << k;
                usado[static_cast<size_t>(k - 1)] = true;
            }
        for (size_t k = 0; k < r.size(); ++k)
            if (!usado[k]) {
                EXPECT_FLOAT_EQ(r[k].area, 0.0001f) << k + 1;
                EXPECT_FLOAT_EQ(r[k].posicion, 0.0001f) << k + 1;
            }
    }
};

TEST_F(Viguetas, AnguloCeroCincoViguetasSobreLasVigasEnZ) {
    Edificio(4, 3, true);
    const std::vector<Registro> r = Pasada();
    ASSERT_EQ(r.size(), 160u);
    // Bar 3 (nodes 5-7, X = 0) and bar 4 (6-8, X = 4), from the far side.
    EsperarExtremos(r, {{41, 45}, {61, 65}}, 1.4f, 0.7f);
    EXPECT_EQ(S(), " 12.5 \r\n");
}

TEST_F(Viguetas, Angulo90SeisViguetasSobreLasVigasEnX) {
    Edificio(4, 3, false);
    EsperarExtremos(Pasada(), {{1, 6}, {21, 26}}, 1.05f, 0.7f);
    EXPECT_EQ(S(), " 12.5 \r\n");
}

TEST_F(Viguetas, SinViguetas) {
    Edificio(4, 3, true, "0");
    EsperarExtremos(Pasada(), {}, 0, 0);
    EXPECT_EQ(S(), " .5 \r\n");
}

// Corner a lies at the largest Z, so the diagonal through it runs at 135
// degrees and meets all four sides (at 45 degrees a line only touches a).
TEST_F(Viguetas, LaDiagonalPorLaEsquinaAMeteCuatroLados) {
    Edificio(4, 4, true);
    views::celdasVistas().AnguloViguetas = 135;
    views::celdasVistas().SeparacionViguetas = 0.7f;
    shell::estado().PuntoClicX = 3;
    generation::LlamarZonasViguetas(0, "T");
    guion.EsperarMensaje("Zona 1 mal definida... ( 5 6 7 8)");
    Pasada();
    EXPECT_EQ(S(), " 16.5 \r\n");
}

// A bar takes 20 joist ends in "$$"; further ends add their shares to its
// 20th record, and a wide panel has all its joists, however many.
TEST_F(Viguetas, MasDeVeinteExtremosSeSumanAlVigesimo) {
    const struct {
        float luz;
        int viguetas;
    } casos[] = {{17.5f, 26}, {42, 61}};
    for (const auto& c : casos) {
        Edificio(c.luz, 3, false);
        const std::vector<Registro> r = Pasada();
        for (int barra : {1, 2}) {
            const size_t base = 20u * static_cast<size_t>(barra - 1);
            for (size_t k = 0; k < 19; ++k) {
                EXPECT_NEAR(r[base + k].area, 1.05f, 1e-5) << c.luz << " " << k;
                EXPECT_NEAR(r[base + k].posicion, 0.7f * k, 1e-4) << c.luz << " " << k;
            }
            EXPECT_NEAR(r[base + 19].area, 1.05f * (c.viguetas - 19), 1e-3) << c.luz;
            EXPECT_NEAR(r[base + 19].posicion, 13.3f, 1e-4) << c.luz;
        }
        EXPECT_FLOAT_EQ(r[40].area, 0.0001f);
    }
}

TEST_F(Viguetas, PerpendicularYParalelaAUnaBarraEnX) {
    Edificio(4, 3, true);
    shell::estado().PuntoClicY = 1;   // bar 1 runs along X
    views::celdasVistas().SeparacionViguetas = 0.7f;
    for (const auto& [tipo, primero] : {std::pair{1, 1}, std::pair{2, 41}}) {
        shell::estado().PuntoClicX = static_cast<float>(tipo);
        generation::LlamarZonasViguetas(0, "T");
        const std::vector<Registro> r = Pasada();
        EXPECT_NEAR(r[static_cast<size_t>(primero - 1)].area, tipo == 1 ? 1.05f : 1.4f, 1e-5) << tipo;
    }
}

}  // namespace
