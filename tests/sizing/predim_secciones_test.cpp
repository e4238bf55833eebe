#include "sizing/predim_secciones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "model/ficheros_modelo.h"
#include "model/secciones.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "shell/lista.h"
#include "sizing/predim.h"
#include "sizing/prueba_predim.h"

namespace {

using prueba_predim::ConEdificio;

TEST(RedondeosPredim, LosCasosDeLaTabla) {
    const struct { double x, r5; } casos[] = {
        {31.2, 35}, {30.5, 30}, {52, 60}, {12, 25}, {26.25, 30}, {18.75, 25}, {50.9, 50}, {55.1, 60}, {23.96, 25},
    };
    for (const auto& c : casos) EXPECT_EQ(sizing::RedondearR5(c.x), c.r5) << c.x;
    // Pillars: 5·Int(0.9 + √Ac / 5), then the same steps above 50 and below 25.
    const struct { double area, lado; } pilares[] = {
        {57.6, 25}, {900, 30}, {2025, 45}, {2500, 50}, {6400, 80}, {7000, 90}, {8496, 100},
    };
    for (const auto& c : pilares) EXPECT_EQ(sizing::LadoPilar(c.area), c.lado) << c.area;
    EXPECT_EQ(sizing::NombreRectangulo(35, 30), "RE3530");
    EXPECT_EQ(sizing::NombreRectangulo(100, 25), "RE1025");
    EXPECT_EQ(sizing::NombreRectangulo(120, 40), "RE1240");
    // A size that is not whole keeps its number text, beside whole digits.
    EXPECT_EQ(sizing::NombreRectangulo(35, 22.5), "RE3522.5");
    EXPECT_EQ(sizing::NombreRectangulo(22.5, 35), "RE22.535");
    EXPECT_EQ(sizing::MensajePropuesta("RE3530", 12), "Seccion propuesta RE3530 para barra 12");
    EXPECT_EQ(sizing::MensajePropuesta("IPE160", 25620), "Seccion propuesta IPE160 para barra 25620");
    EXPECT_EQ(sizing::MensajePropuesta("RE2525", 0), "Seccion propuesta RE2525 para barra 0");
    EXPECT_EQ(sizing::MensajePropuesta("RE2525", 100), "Seccion propuesta RE2525 para barra 100");
    EXPECT_EQ(sizing::MensajePropuesta("RE2525", -5), "Seccion propuesta RE2525 para barra-5");   // as Str writes it
    // A name longer than any of the catalogue's still gives the whole text.
    EXPECT_EQ(sizing::MensajePropuesta(std::string(80, 'X'), 7), "Seccion propuesta " + std::string(80, 'X') + " para barra 7");
}

// Each bar's 20 records of 8 bytes, the area first: a bar's list ends at an
// area of 0 or of the pass's fill, and a bar past the file's end reads 0.
TEST_F(ConEdificio, AreasTributariasLeidasDelFichero) {
    const std::string ruta = shell::RutaProgramaEscritura("$$");
    const float vacio = 0.0001f;
    const std::vector<std::vector<float>> barras = {
        {1.5f, 1.5f, 0.75f, vacio, 2.0f},   // 3.75, the 2 after the fill not counted
        {vacio, 1.5f},                       // 0
        {1.5f, 0.0f, 1.5f},                  // 1.5
        std::vector<float>(20, 2.5f),        // 50: a full bar, no end record
        {0.75f, 0.75f},                      // 1.5: after a full bar of other areas
    };
    {
        platform::FicheroRegistros f(ruta, 8);
        for (size_t b = 0; b < barras.size(); ++b)
            for (int k = 0; k < 20; ++k) {
                platform::Registro r(8);
                const float a = k < static_cast<int>(barras[b].size()) ? barras[b][static_cast<size_t>(k)] : vacio;
                r.PonerSimpleMBF(0, a);
                f.Escribir(static_cast<int32_t>(b * 20 + static_cast<size_t>(k) + 1), r);
            }
        f.Cerrar();
    }
    const std::vector<float> areas = sizing::LeerAreasTributarias(ruta, 6);
    EXPECT_EQ(areas, (std::vector<float>{0.0f, 3.75f, 0.0f, 1.5f, 50.0f, 1.5f, 0.0f}));
}

class Propuesta : public ConEdificio {
protected:
    static int Indice(const std::string& nombre) {
        const std::vector<model::RegistroSeccion> s = model::LeerSecciones();
        for (size_t k = 0; k < s.size(); ++k)
            if (model::NombreSeccion(s[k].Nombre) == model::NombreSeccion(nombre)) return static_cast<int>(k) + 1;
        return 0;
    }
    // A section appended to the job's catalogue; its number.
    static int Anadir(char tipo, const std::string& nombre) {
        std::vector<model::RegistroSeccion> s = model::LeerSecciones();
        model::RegistroSeccion r;
        r.Tipo = tipo;
        r.Nombre = model::NombreSeccion(nombre);
        s.push_back(r);
        model::GrabarSecciones(s);
        return static_cast<int>(s.size());
    }
    static std::vector<std::string> LineasLista() {
        std::vector<std::string> v;
        const platform::Lista& l = shell::lista().List1;
        for (int k = 0; k < l.NumElementos(); ++k) v.push_back(l.Elemento(k));
        return v;
    }
    static constexpr int kH250 = 3, kA42b = 9;   // the shipped material catalogue
};

// Spans 4 along X and 3 along Z, one storey of 3 m, joists along X at 0.7:
// the pass gives 5 x 1.4 m² to each Z beam (bars 3 and 4).
TEST_F(Propuesta, EdificioDeUnVanoConElCatalogoDistribuido) {
    Edificio(1, 1, 1);
    const std::vector<float> areas = Areas();
    EXPECT_NEAR(areas[3], 7.0f, 1e-4);
    EXPECT_NEAR(areas[4], 7.0f, 1e-4);
    EXPECT_EQ(areas[1], 0.0f);   // the pass's fill 0.0001 ends the list
    const std::vector<sizing::PropuestaBarra> r = sizing::ProponerSecciones(Cargas(0.5f, 0.3f), areas);
    ASSERT_EQ(r.size(), 8u);
    // Bar 3: w = 0.4 + 1.6·0.8·7/3.01.
    EXPECT_NEAR(r[2].carga, 3.3767, 1e-4);
    EXPECT_NEAR(r[2].momento, 303907, 1);
    EXPECT_NEAR(r[2].necesario, 10419.7, 0.05);
    EXPECT_NEAR(r[2].canto, 23.96, 0.005);
    EXPECT_NEAR(r[2].ancho, 18.75, 1e-9);
    // Bars 1 and 2 carry no slab: w = 0.4.
    EXPECT_NEAR(r[0].carga, 0.4, 1e-9);
    EXPECT_NEAR(r[0].canto, 14.26, 0.005);
    // Each pillar: A 7 m², N 5376 kg, Ac 57.6 cm², side 10.
    for (int k = 4; k < 8; ++k) {
        EXPECT_NEAR(r[static_cast<size_t>(k)].area, 7, 1e-4);
        EXPECT_NEAR(r[static_cast<size_t>(k)].axil, 5376, 0.1);
        EXPECT_NEAR(r[static_cast<size_t>(k)].necesario, 57.6, 1e-3);
        EXPECT_EQ(r[static_cast<size_t>(k)].canto, 10);
    }
    const model::Modelo& m = model::modelo();
    const int re2525 = Indice("RE2525");
    ASSERT_GT(re2525, 0);
    for (int b = 1; b <= 8; ++b) {
        EXPECT_EQ(r[static_cast<size_t>(b - 1)].barra, b);
        EXPECT_EQ(r[static_cast<size_t>(b - 1)].nombre, "RE2525") << b;
        EXPECT_EQ(m.SeccionBarra(b), re2525) << b;
        EXPECT_EQ(m.MaterialBarra(b), kH250) << b;
        EXPECT_EQ(m.TipoExtremos(b), 1) << b;
    }
    EXPECT_TRUE(LineasLista().empty());
    EXPECT_EQ(Estado(), " ");
}

// A-42b beams named "IPEXXX", a type-6 placeholder added last to the catalogue.
TEST_F(Propuesta, VigasDeAceroEligenElPrimerPerfilSuficienteDeSuFamilia) {
    Edificio(1, 1, 1);
    model::Modelo& m = model::modelo();
    const int ipe = Anadir(model::tipo_seccion::kEnI, "IPEXXX");
    auto acero = [&] {
        for (int b = 1; b <= 4; ++b) {
            m.SeccionBarra(b) = static_cast<int16_t>(ipe);
            m.MaterialBarra(b) = kA42b;
        }
    };
    acero();
    std::vector<sizing::PropuestaBarra> r = sizing::ProponerSecciones(Cargas(0.5f, 0.3f), Areas());
    // Bars 1, 2: W = 64000 / 2600 x 0.67 = 16.49 cm³: IPE80 (20.0).
    EXPECT_NEAR(r[0].necesario * 1e6, 16.49, 0.005);
    EXPECT_EQ(m.SeccionBarra(1), Indice("IPE80"));
    EXPECT_EQ(m.SeccionBarra(2), Indice("IPE80"));
    // Bars 3, 4: 303907 / 2600 x 0.67 = 78.31 cm³; IPE140 gives 77.32.
    EXPECT_NEAR(r[2].necesario * 1e6, 78.31, 0.005);
    EXPECT_EQ(m.SeccionBarra(3), Indice("IPE160"));
    EXPECT_EQ(m.SeccionBarra(4), Indice("IPE160"));
    EXPECT_EQ(r[2].nombre, "IPE160");
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(m.MaterialBarra(b), kA42b) << b;   // the material and end codes stay
        EXPECT_EQ(m.TipoExtremos(b), 0) << b;
    }
    EXPECT_EQ(m.SeccionBarra(5), Indice("RE2525"));   // the pillars were free
}

// The continuous beam of the kernel: two spans of 4 m carry as 8 m, pinned
// when any of them is "Art-Art".
TEST_F(Propuesta, UnaVigaContinuaArticuladaTomaElModuloEntero) {
    Edificio(2, 1, 1);
    model::Modelo& m = model::modelo();
    const int ipe = Anadir(model::tipo_seccion::kEnI, "IPEXXX");
    auto acero = [&] {
        for (int b = 1; b <= 2; ++b) {
            m.SeccionBarra(b) = static_cast<int16_t>(ipe);
            m.MaterialBarra(b) = kA42b;
        }
    };
    // M = 0.1 x 0.4 x 8² x 100000 = 256000 kg·cm: 65.97 cm³ after the 0.67.
    acero();
    std::vector<sizing::PropuestaBarra> r = sizing::ProponerSecciones(Cargas(0.5f, 0.3f), Areas());
    EXPECT_NEAR(r[0].longitud, 8, 1e-5);
    EXPECT_NEAR(r[0].necesario * 1e6, 65.97, 0.005);
    EXPECT_EQ(m.SeccionBarra(1), Indice("IPE140"));
    // Bar 2 "Art-Art": 98.46 cm³, for bar 1 too.
    acero();
    m.TipoExtremos(2) = 2;
    r = sizing::ProponerSecciones(Cargas(0.5f, 0.3f), Areas());
    EXPECT_NEAR(r[0].necesario * 1e6, 98.46, 0.005);
    EXPECT_EQ(m.SeccionBarra(1), Indice("IPE160"));
    EXPECT_EQ(m.SeccionBarra(2), Indice("IPE160"));
    EXPECT_EQ(m.TipoExtremos(2), 2);

    // Bar 1 "Art-Art" but free: sized in concrete it turns rigid, so bar 2
    // after it takes the fixed-end modulus again.
    acero();
    m.TipoExtremos(2) = 0;
    m.SeccionBarra(1) = m.MaterialBarra(1) = 0;
    m.TipoExtremos(1) = 2;
    r = sizing::ProponerSecciones(Cargas(0.5f, 0.3f), Areas());
    EXPECT_EQ(m.TipoExtremos(1), 1);
    const auto b2 = std::find_if(r.begin(), r.end(), [](const sizing::PropuestaBarra& x) { return x.barra == 2; });
    ASSERT_NE(b2, r.end());
    EXPECT_NEAR(b2->necesario * 1e6, 65.97, 0.005);
    EXPECT_EQ(m.SeccionBarra(2), Indice("IPE140"));
}

TEST_F(Propuesta, ElPrimeroSuficienteEnElOrdenDelCatalogoAunqueOtroPeseMenos) {
    Edificio(1, 1, 1);
    model::Modelo& m = model::modelo();
    std::vector<model::RegistroSeccion> s = model::LeerSecciones();
    std::vector<model::RegistroSeccion> ipe;
    for (const char* n : {"IPE80", "IPE100", "IPE180", "IPE160"}) ipe.push_back(s[static_cast<size_t>(Indice(n) - 1)]);
    model::RegistroSeccion marcador;
    marcador.Tipo = model::tipo_seccion::kEnI;
    marcador.Nombre = "IPEXXX";
    ipe.insert(ipe.begin(), marcador);   // depth 0: skipped, never a division
    ipe.push_back(s[static_cast<size_t>(Indice("RE2525") - 1)]);
    model::GrabarSecciones(ipe);
    for (int b = 1; b <= 4; ++b) {
        m.SeccionBarra(b) = 1;
        m.MaterialBarra(b) = kA42b;
    }
    sizing::ProponerSecciones(Cargas(0.5f, 0.3f), Areas());
    EXPECT_EQ(m.SeccionBarra(1), 2);   // IPE80
    EXPECT_EQ(m.SeccionBarra(3), 4);   // IPE180 before IPE160
    EXPECT_EQ(m.SeccionBarra(4), 4);
    EXPECT_EQ(m.SeccionBarra(5), 6);   // RE2525
    // No profile is enough: the placeholder stays, and no list line.
    for (int b = 1; b <= 4; ++b) m.SeccionBarra(b) = 1;
    for (int b = 5; b <= 8; ++b) m.BarraActiva(b) = 0;
    sizing::ProponerSecciones(Cargas(50, 30), Areas());
    EXPECT_EQ(m.SeccionBarra(3), 1);
    EXPECT_TRUE(LineasLista().empty());
}

TEST_F(Propuesta, DimensionesDadasYRectangulosQueFaltan) {
    Edificio(1, 1, 1);
    model::Modelo& m = model::modelo();
    const int canto14 = Anadir(model::tipo_seccion::kRectangular, "RE14XX");
    const int canto15 = Anadir(model::tipo_seccion::kRectangular, "RE15XX");
    const int ancho9 = Anadir(model::tipo_seccion::kRectangular, "REXX09");
    const int ancho10 = Anadir(model::tipo_seccion::kRectangular, "REXX10");
    const int canto40 = Anadir(model::tipo_seccion::kRectangular, "RE40XX");
    auto dar = [&](int b, int s) {
        m.SeccionBarra(b) = static_cast<int16_t>(s);
        m.MaterialBarra(b) = kH250;
        m.TipoExtremos(b) = 2;
    };
    dar(1, canto14);   // below 15: untouched
    dar(2, ancho9);    // below 10: untouched
    dar(3, canto15);   // b = 1.1·10419.7/225 = 50.9 -> 50: RE1550 is no catalogue name
    dar(4, ancho10);   // h = √(10419.7/10) = 32.3 -> 35: RE3510
    dar(5, canto40);   // a pillar: b = 1.15·57.6/40 = 1.66 -> 25: RE4025
    const std::vector<sizing::PropuestaBarra> r = sizing::ProponerSecciones(Cargas(0.5f, 0.3f), Areas());
    EXPECT_EQ(m.SeccionBarra(1), canto14);
    EXPECT_EQ(m.TipoExtremos(1), 2);
    EXPECT_EQ(m.SeccionBarra(2), ancho9);
    EXPECT_EQ(m.SeccionBarra(3), canto15);
    EXPECT_EQ(m.TipoExtremos(3), 2);
    EXPECT_EQ(m.SeccionBarra(4), Indice("RE3510"));
    EXPECT_EQ(m.TipoExtremos(4), 1);
    EXPECT_EQ(m.SeccionBarra(5), Indice("RE4025"));
    EXPECT_EQ(LineasLista(), std::vector<std::string>({"Seccion propuesta RE1550 para barra 3 NO EXISTE,dar ALTA"}));
    // A pillar whose given width reads 0 is a division by zero.
    dar(6, Anadir(model::tipo_seccion::kRectangular, "REXX00"));
    try {
        sizing::ProponerSecciones(Cargas(0.5f, 0.3f), Areas());
        ADD_FAILURE() << "no error";
    } catch (const platform::ErrorBasic& e) {
        EXPECT_EQ(e.Numero(), 11);
    }
}

TEST_F(Propuesta, PilaresDemasiadoGrandesYTrabajoSinH250) {
    Edificio(1, 1, 1);
    model::Modelo& m = model::modelo();
    // g 118: each pillar 792,960 kg, Ac 8496 cm², side 95 -> 100: untouched
    // and unlisted; the Z beams' rectangles are no catalogue names.
    sizing::ProponerSecciones(Cargas(118, 0), Areas());
    for (int b = 5; b <= 8; ++b) EXPECT_EQ(m.SeccionBarra(b), 0) << b;
    const std::vector<std::string> lineas = LineasLista();
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0].substr(lineas[0].size() - 32), " para barra 3 NO EXISTE,dar ALTA");
    EXPECT_EQ(lineas[1].substr(lineas[1].size() - 32), " para barra 4 NO EXISTE,dar ALTA");
    EXPECT_EQ(m.SeccionBarra(3), 0);

    // Without "H-250" among the materials no bar changes.
    const std::string ma = Fichero("MA");
    std::string otro = ma;
    otro.replace(otro.find("H-250"), 5, "H-255");
    prueba_shell::EscribirBytes(trabajos() / "MAT1", otro);
    for (int b = 1; b <= 8; ++b) m.SeccionBarra(b) = m.MaterialBarra(b) = 0;
    EXPECT_TRUE(sizing::ProponerSecciones(Cargas(0.5f, 0.3f), Areas()).empty());
    for (int b = 1; b <= 8; ++b) EXPECT_EQ(m.SeccionBarra(b), 0) << b;
    // The whole run still writes the hypotheses.
    sizing::PredimensionarSecciones(Cargas(0.5f, 0.3f));
    for (int b = 1; b <= 8; ++b) EXPECT_EQ(m.SeccionBarra(b), 0) << b;
    EXPECT_EQ(m.NumHipotesis, 4);
    EXPECT_EQ(m.NumCombinaciones, 5);
    EXPECT_TRUE(std::filesystem::exists(trabajos() / "CGT1"));
}

// A beam line of two spans whose middle pillar was taken away is sized as
// one: bar 1 takes bar 2 with it.
TEST_F(Propuesta, VigasUnidasSobreUnPilarQuitado) {
    Edificio(2, 1, 1);
    model::Modelo& m = model::modelo();
    int quitado = 0;
    for (int b = m.NumVigasRegular + 1; b <= m.NumBarras && quitado == 0; ++b)
        if (m.NudoFinal(b) == m.NudoFinal(1)) quitado = b;
    ASSERT_GT(quitado, 0);
    m.BarraActiva(quitado) = 0;
    const std::vector<sizing::PropuestaBarra> r = sizing::ProponerSecciones(Cargas(0.5f, 0.3f), Areas());
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].barra, 1);
    EXPECT_EQ(r[0].ultima, 2);
    EXPECT_NEAR(r[0].longitud, 8, 1e-5);
    EXPECT_EQ(r[1].barra, 3);   // bar 2 was sized with bar 1
    EXPECT_EQ(m.SeccionBarra(2), m.SeccionBarra(1));
    EXPECT_EQ(m.SeccionBarra(quitado), 0);   // an inactive pillar is left alone
}

}  // namespace
