/*
 * Checks the model's table bounds, grid counters, bar-to-floor lookup and text helpers, and the
 * byte layout of a bar record. Tests on the fixture work through the shared modelo(), and the grid
 * tests set the dimensions first and then call CalcularContadoresMalla to derive the counters.
 * NumeroError turns a thrown platform error into its number, so failures are compared as plain
 * integers.
 */
#include <gtest/gtest.h>

#include "model/modelo.h"
#include "model/registro_barra.h"
#include "platform/error.h"
#include "prueba_modelo.h"

namespace {

using namespace model;
using prueba::PruebaModelo;

// Returns 0 when the action finishes without throwing, so 0 means no error. Exceptions other than
// ErrorBasic pass through and fail the test.
int NumeroError(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const platform::ErrorBasic& e) {
        return e.Numero();
    }
    return 0;
}

class Modelo_ : public PruebaModelo {};

TEST_F(Modelo_, LasTablasTienenLosIntervalosDeLasCapacidades) {
    Modelo& m = modelo();  // NU32 8, MU32 12
    // The node tables run to 8 * 1000 = 8000 and the bar tables to 12 * 1000 + 1 = 12001, both
    // from index 0.
    for (const Tabla<int16_t>* t : {&m.NudoUsado, &m.NudoDefinido}) {
        EXPECT_EQ(t->Inferior(), 0);
        EXPECT_EQ(t->Superior(), 8000);
    }
    EXPECT_EQ(m.NudosApoyo.Superior(), 4000);
    for (const Tabla<int16_t>* t : {&m.BarraDefinida, &m.BarraActiva, &m.NudoInicial, &m.NudoFinal,
                                    &m.SeccionBarra, &m.MaterialBarra, &m.TipoExtremos, &m.AnguloBarra}) {
        EXPECT_EQ(t->Inferior(), 0);
        EXPECT_EQ(t->Superior(), 12001);
        EXPECT_EQ((*t)(12001), 0);
    }
    // In the table the axis (1 to 3) is the first index and the node the second; FijarCoordNudo
    // and CoordNudo take them the other way round, node first.
    EXPECT_EQ(m.CoordNudos.Inferior1(), 1);
    EXPECT_EQ(m.CoordNudos.Superior1(), 3);
    EXPECT_EQ(m.CoordNudos.Superior2(), 8000);
    EXPECT_EQ(m.EstadoPasos.Superior1(), 2);
    EXPECT_EQ(m.EstadoPasos.Superior2(), 19);
    EXPECT_EQ(m.GruposPlantas.Superior1(), 25);
    EXPECT_EQ(m.GruposPlantas.Superior2(), 6);
    EXPECT_EQ(m.RangoGrupoPlanta.Inferior1(), 1);
    EXPECT_EQ(m.MaxPlantas, 20);
    EXPECT_EQ(m.MaxVanos, 25);
}

TEST_F(Modelo_, UnIndiceFueraDeLaTablaEsElError9YNoEscribeNada) {
    Modelo& m = modelo();
    // 8001 is one past the last node. Error 9 is Basic's subscript out of range, and every bad
    // index here must raise it, below as well as above the bounds.
    EXPECT_EQ(NumeroError([&] { m.NudoUsado(8001) = 1; }), 9);
    EXPECT_EQ(NumeroError([&] { m.BarraActiva(-1) = 1; }), 9);
    EXPECT_EQ(NumeroError([&] { m.NudosApoyo(4001) = 1; }), 9);
    EXPECT_EQ(NumeroError([] { FijarCoordNudo(8001, 1, 1.0f); }), 9);
    EXPECT_EQ(NumeroError([] { FijarCoordNudo(5, 4, 1.0f); }), 9);
    EXPECT_EQ(NumeroError([] { (void)CoordNudo(5, 0); }), 9);
    EXPECT_EQ(NumeroError([&] { m.RangoGrupoPlanta(0, 1) = 1; }), 9);
    EXPECT_EQ(NumeroError([&] { m.GruposPlantas(26, 0) = 1; }), 9);
    // The last valid node and axis are accepted, and the write leaves axis 1 of the same node at
    // 0.
    FijarCoordNudo(8000, 3, -2.5f);
    EXPECT_EQ(CoordNudo(8000, 3), -2.5f);
    EXPECT_EQ(CoordNudo(8000, 1), 0.0f);
}

TEST_F(Modelo_, PlantaDeBarraDeUnaMalla2x1x3) {
    Modelo& m = modelo();
    m.TipoEstructura = 1;
    m.NumVanosX = 2;
    m.NumVanosZ = 1;
    m.NumPlantas = 3;
    CalcularContadoresMalla();
    // Beams per floor are 2 * (1 + 1) + 1 * (2 + 1) = 7, and pillars and nodes per floor (2 + 1) *
    // (1 + 1) = 6; three floors give 21 beams and 18 pillars.
    EXPECT_EQ(m.VigasPorPlanta, 7);
    EXPECT_EQ(m.NumVigasRegular, 21);
    EXPECT_EQ(m.PilaresPorPlanta, 6);
    EXPECT_EQ(m.NumPilaresRegular, 18);
    EXPECT_EQ(m.NudosPorPlanta, 6);
    // Beams are numbered first, floor by floor in sevens (1 to 21), then pillars in sixes (22 to
    // 39). Bar 28 is the seventh pillar, hence floor 2; bar 40 lies past the regular grid and
    // gives 0.
    const struct {
        int barra, planta;
    } casos[] = {{1, 1}, {7, 1}, {8, 2}, {14, 2}, {15, 3}, {21, 3}, {22, 1}, {27, 1},
                 {28, 2}, {34, 3}, {39, 3}, {40, 0}};
    for (const auto& c : casos) EXPECT_EQ(PlantaDeBarra(c.barra), c.planta) << "barra " << c.barra;
}

TEST_F(Modelo_, PlantaDeBarraSinMallaEsDivisionPorCero) {
    // With 3 regular beams, bar 2 is taken for a beam, and its floor is found by dividing by the
    // zero beams per floor.
    modelo().NumVigasRegular = 3;  // VigasPorPlanta 0
    EXPECT_EQ(NumeroError([] { (void)PlantaDeBarra(2); }), 11);
}

TEST_F(Modelo_, ContadoresDeMallaDeEdificioVacioYDeEmparrillado) {
    Modelo& m = modelo();
    m.TipoEstructura = 1;
    CalcularContadoresMalla();  // no grid: a new structure
    EXPECT_EQ(m.VigasPorPlanta, 0);
    EXPECT_EQ(m.NumVigasRegular, 0);
    // With no spans, (0 + 1) * (0 + 1) still leaves one pillar and one node per floor.
    EXPECT_EQ(m.PilaresPorPlanta, 1);
    EXPECT_EQ(m.NudosPorPlanta, 1);

    m.TipoEstructura = 5;  // 4 rib intervals along X, 3 along Z
    m.NumVanosX = 4;
    m.NumPlantas = 3;
    CalcularContadoresMalla();
    // Four intervals on each of 3 + 1 lines plus three on each of 4 + 1 lines make 31. NumPlantas
    // serves as the Z interval count here, so the total is not multiplied by floors.
    EXPECT_EQ(m.VigasPorPlanta, 4 * 4 + 3 * 5);
    EXPECT_EQ(m.NumVigasRegular, 31);
    EXPECT_EQ(m.PilaresPorPlanta, 0);
    EXPECT_EQ(m.NumPilaresRegular, 0);
    EXPECT_EQ(m.NudosPorPlanta, 0);
}

TEST_F(Modelo_, AyudantesDeTexto) {
    EXPECT_EQ(QuitarUltimoCaracter("MA*."), "MA*");
    EXPECT_EQ(QuitarUltimoCaracter("Año"), "Añ");
    EXPECT_EQ(CortarEnNulo("C:\\WINDOWS"), "C:\\WINDOWS");
    // The explicit length 7 keeps the embedded null in the view; a bare literal would already end
    // at ABC.
    EXPECT_EQ(CortarEnNulo(std::string_view("ABC\0DEF", 7)), "ABC");
    EXPECT_EQ(GdlTipoEstructura(1), 6);
    for (int t = 2; t <= 5; ++t) EXPECT_EQ(GdlTipoEstructura(t), 3);
    EXPECT_EQ(GdlTipoEstructura(6), 2);
}

TEST_F(Modelo_, DirectorioWindowsSaleDelGanchoConBarraFinal) {
    EXPECT_EQ(DirectorioWindows(), "");
    // The length 23 carries the null and the text after it. The result is cut at the null and then
    // gets its slash; a slash already there is not doubled, and an empty path stays empty instead
    // of becoming the root.
    ganchos().DirectorioSistema = [] { return std::string("/usr/share/Gralo\0basura", 23); };
    EXPECT_EQ(DirectorioWindows(), "/usr/share/Gralo/");
    ganchos().DirectorioSistema = [] { return std::string("/opt/gralo/"); };
    EXPECT_EQ(DirectorioWindows(), "/opt/gralo/");
    ganchos().DirectorioSistema = [] { return std::string(); };
    EXPECT_EQ(DirectorioWindows(), "");
}

TEST(CampoDeUnaCifra, CodificaCeroADiezYLeeCualquierOtroComoCero) {
    for (int v = 0; v <= 9; ++v) EXPECT_EQ(CaracterDeCifra(v), '0' + v);
    // The colon follows '9' in ASCII, so '0' + 10 fits ten into a single character.
    EXPECT_EQ(CaracterDeCifra(10), ':');
    for (int v = 0; v <= 10; ++v) EXPECT_EQ(CifraDeCaracter(CaracterDeCifra(v)), v);
    // '/' and ';' sit just outside the range '0' to ':'. Reading such bytes gives 0, whereas
    // writing a value outside 0 to 10 raises error 6.
    for (uint8_t c : {uint8_t(' '), uint8_t(0), uint8_t('A'), uint8_t(';'), uint8_t('/')})
        EXPECT_EQ(CifraDeCaracter(c), 0) << int(c);
    EXPECT_EQ(NumeroError([] { CaracterDeCifra(11); }), 6);
    EXPECT_EQ(NumeroError([] { CaracterDeCifra(-1); }), 6);
}

TEST(RegistroBarra_, CamposEnSusBytes) {
    RegistroBarra r;
    r.PonerIdentidad(7);
    r.PonerNudoInicial(300);
    r.PonerNudoFinal(-2);
    r.PonerTipoExtremos(3);
    r.PonerMaterial(10);
    r.PonerSeccion(12);
    r.PonerLongitud(2.5f);
    r.PonerAngulo(-90);
    r.PonerDireccion(1, 1.0f);
    r.PonerDireccion(3, -0.5f);
    uint8_t b[28];
    r.CopiarBytes(b);
    // Integers take two bytes, low byte first: 300 is 0x012C, stored as 2C 01. Material 10 takes
    // one byte, ':'. In MBF the last byte is the exponent plus 0x80 and the top bit of the third
    // is the sign: 2.5 = 0.625 * 2^2 gives 0x82. Direction 2 was never set and stays zero.
    const uint8_t esperado[28] = {7, 0, 0x2C, 1, 0xFE, 0xFF, '3', ':', 12, 0,
                                  0, 0, 0x20, 0x82,           // MBF 2.5
                                  0xA6, 0xFF,                 // -90
                                  0, 0, 0, 0x81,              // MBF 1
                                  0, 0, 0, 0,                 // 0
                                  0, 0, 0x80, 0x80};          // MBF -0.5
    for (int i = 0; i < 28; ++i) EXPECT_EQ(b[i], esperado[i]) << "byte " << i;
    RegistroBarra leido;
    // Loading from the literal bytes, not from the record written above, keeps an error shared by
    // writer and reader from cancelling out.
    leido.CargarBytes(esperado);
    EXPECT_EQ(leido.Identidad(), 7);
    EXPECT_EQ(leido.NudoFinal(), -2);
    EXPECT_EQ(leido.TipoExtremos(), 3);
    EXPECT_EQ(leido.Material(), 10);
    EXPECT_EQ(leido.Longitud(), 2.5f);
    EXPECT_EQ(leido.Angulo(), -90);
    EXPECT_EQ(leido.Direccion(3), -0.5f);
}

}  // namespace
