#include "model/secciones.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/mbf.h"
#include "prueba_modelo.h"

namespace {

using model::RegistroSeccion;

class Secciones : public prueba::PruebaModelo {
protected:
    std::string SG() const { return Ruta("SGNAVE"); }
    std::string SC() const { return Ruta("SCNAVE"); }
};

RegistroSeccion Seccion(char tipo, const std::string& nombre, float base) {
    RegistroSeccion s;
    s.Tipo = tipo;
    s.Nombre = nombre;
    float* v[] = {&s.Dimension1, &s.Dimension2,     &s.Dimension3, &s.Dimension4,   &s.Area,
                  &s.InerciaTorsion, &s.InerciaY, &s.InerciaZ,   &s.AreaCortanteY, &s.AreaCortanteZ};
    for (int i = 0; i < 10; ++i) *v[i] = base * static_cast<float>(i + 1);
    return s;
}

void EsperarIguales(const RegistroSeccion& a, const RegistroSeccion& b) {
    EXPECT_EQ(a.Tipo, b.Tipo);
    EXPECT_EQ(a.Nombre, b.Nombre);
    EXPECT_FLOAT_EQ(a.Dimension1, b.Dimension1);
    EXPECT_FLOAT_EQ(a.Dimension4, b.Dimension4);
    EXPECT_FLOAT_EQ(a.Area, b.Area);
    EXPECT_FLOAT_EQ(a.InerciaTorsion, b.InerciaTorsion);
    EXPECT_FLOAT_EQ(a.InerciaY, b.InerciaY);
    EXPECT_FLOAT_EQ(a.InerciaZ, b.InerciaZ);
    EXPECT_FLOAT_EQ(a.AreaCortanteY, b.AreaCortanteY);
    EXPECT_FLOAT_EQ(a.AreaCortanteZ, b.AreaCortanteZ);
}

TEST(NombreSeccion, SeisCaracteresRellenosOCortados) {
    EXPECT_EQ(model::NombreSeccion("R1"), "R1    ");
    EXPECT_EQ(model::NombreSeccion("IPE300"), "IPE300");
    EXPECT_EQ(model::NombreSeccion("HEB1000"), "HEB100");
    EXPECT_EQ(model::NombreSeccion("Ñandú"), "Ñandú ");   // counted in characters, not bytes
    EXPECT_EQ(model::NombreSeccion(""), "      ");
}

TEST_F(Secciones, EscribeElDisenoDeAmbosFicherosYLoLeeIgual) {
    const std::vector<RegistroSeccion> escritas = {Seccion('6', "IPE300", 0.01f), Seccion('3', "R1", 0.5f),
                                                   Seccion('8', "VAR", 0.3006f)};
    model::GrabarSecciones(SG(), SC(), escritas);

    EXPECT_EQ(prueba::LeerBytes(SG()), " 3 \r\n6\r\nIPE300\r\n3\r\nR1    \r\n8\r\nVAR   \r\n");
    const std::string sc = prueba::LeerBytes(SC());
    ASSERT_EQ(sc.size(), 3u * 47u);
    EXPECT_EQ(sc.substr(47, 7), "3R1    ");
    // Reals as MBF singles: dimension 1 at byte 7, the last shear area at 43.
    const auto* b = reinterpret_cast<const uint8_t*>(sc.data()) + 47;
    EXPECT_EQ(platform::CVSMBF(b + 7), 0.5f);
    EXPECT_EQ(platform::CVSMBF(b + 43), 5.0f);

    const std::vector<RegistroSeccion> leidas = model::LeerSecciones(SG(), SC());
    ASSERT_EQ(leidas.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        RegistroSeccion esperada = escritas[i];
        esperada.Nombre = model::NombreSeccion(esperada.Nombre);   // comes back blank-padded
        EsperarIguales(leidas[i], esperada);
    }
}

TEST_F(Secciones, UnCatalogoMasCortoNoAcortaSCYSeLeeSoloLoContado) {
    model::GrabarSecciones(SG(), SC(), {Seccion('6', "A", 1), Seccion('6', "B", 2), Seccion('6', "C", 3)});
    model::GrabarSecciones(SG(), SC(), {Seccion('3', "D", 4)});
    EXPECT_EQ(prueba::LeerBytes(SC()).size(), 3u * 47u);   // stale records stay behind
    const auto leidas = model::LeerSecciones(SG(), SC());
    ASSERT_EQ(leidas.size(), 1u);
    EXPECT_EQ(leidas[0].Nombre, "D     ");
    EXPECT_FLOAT_EQ(leidas[0].Area, 20.0f);

    model::GrabarSecciones(SG(), SC(), {});
    EXPECT_EQ(prueba::LeerBytes(SG()), " 0 \r\n");
    EXPECT_EQ(prueba::LeerBytes(SC()).size(), 3u * 47u);
    EXPECT_TRUE(model::LeerSecciones(SG(), SC()).empty());
}

TEST_F(Secciones, FicherosQueFaltanOCortosDanLoQueHay) {
    EXPECT_TRUE(model::LeerSecciones(SG(), SC()).empty());   // neither file
    EXPECT_FALSE(std::filesystem::exists(SC()));              // and none is created
    model::GrabarSecciones(SG(), SC(), {Seccion('6', "A", 1), Seccion('6', "B", 2)});

    // The count the section-emptying command writes: a bare "0".
    prueba::EscribirBytes(SG(), "0\r\n");
    EXPECT_EQ(model::LeerNumSecciones(SG()), 0);
    EXPECT_TRUE(model::LeerSecciones(SG(), SC()).empty());

    // A count beyond the records SC holds gives the whole records there.
    prueba::EscribirBytes(SG(), " 5 \r\n");
    EXPECT_EQ(model::LeerSecciones(SG(), SC()).size(), 2u);
    const std::string sc = prueba::LeerBytes(SC());
    prueba::EscribirBytes(SC(), sc.substr(0, 47 + 20));   // half a second record
    EXPECT_EQ(model::LeerSecciones(SG(), SC()).size(), 1u);

    std::filesystem::remove(SC());
    EXPECT_TRUE(model::LeerSecciones(SG(), SC()).empty());
}

TEST_F(Secciones, UnValorFueraDelRangoMBFNoTocaNingunFichero) {
    model::GrabarSecciones(SG(), SC(), {Seccion('6', "A", 1)});
    const std::string sg = prueba::LeerBytes(SG()), sc = prueba::LeerBytes(SC());
    RegistroSeccion mala = Seccion('7', "MALA", 1);
    mala.InerciaZ = 3e38f;
    try {
        model::GrabarSecciones(SG(), SC(), {Seccion('6', "B", 2), mala});
        FAIL() << "sin error";
    } catch (const platform::ErrorBasic& e) {
        EXPECT_EQ(e.Numero(), platform::errores::kDesbordamiento);
    }
    EXPECT_EQ(prueba::LeerBytes(SG()), sg);
    EXPECT_EQ(prueba::LeerBytes(SC()), sc);
}

TEST_F(Secciones, LasDelTrabajoAbiertoVanASusFicheros) {
    Trabajo("NAVE");
    model::GrabarSecciones({Seccion('1', "CIR", 0.2f)});
    EXPECT_TRUE(std::filesystem::exists(SG()));
    const auto leidas = model::LeerSecciones();
    ASSERT_EQ(leidas.size(), 1u);
    EXPECT_EQ(leidas[0].Tipo, '1');
}

}  // namespace
