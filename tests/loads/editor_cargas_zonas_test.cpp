/*
 * Drives the zone load editor through its controls and checks the text on screen, the records in
 * memory and the bytes on disk after closing. The tests choose a zone first and then add loads,
 * each kept as a record of zone, type, load and two corners. The form is one shared object, so the
 * fixture unloads it after every test. The last test switches a beam off and on to see when a load
 * spreads to the neighbouring zone.
 */
#include "loads/editor_cargas_zonas.h"

#include <gtest/gtest.h>

#include "loads/abrir_cargas.h"
#include "loads/prueba_cargas.h"
#include "model/rejilla.h"
#include "platform/colores_basicos.h"
#include "shell/estado.h"

namespace {

using loads::editorCargasZonas;
using prueba_cargas::Espaciadas;
using prueba_shell::LeerBytes;

class EditorZonasCargas : public prueba_cargas::ConCargas {
protected:
    void SetUp() override {
        ConCargas::SetUp();
        model::modelo().NumHipotesis = 1;
        shell::comandos().HipotesisActual = 1;
        shell::comandos().FamiliaCargaActual = 6;
        shell::estado().FijarComando(7, 3);
    }
    void TearDown() override {
        editorCargasZonas().Descargar();
        ConCargas::TearDown();
    }
    loads::EditorCargasZonas& Abrir() {
        editorCargasZonas().Mostrar();
        return editorCargasZonas();
    }
    // Expects a zone to be chosen already. Button index 1 gives type 2 in the record, and the
    // corners are passed as x1, z1, x2, z2, the order of the last four fields of CargaZona.
    static void Rectangulo(loads::EditorCargasZonas& f, const char* p, const char* x1, const char* z1,
                           const char* x2, const char* z2) {
        f.GroupPush3D1[1].PonerValor(true);
        f.P1.PonerTexto(p);
        f.Text1.PonerTexto(x1);
        f.Text2.PonerTexto(z1);
        f.Text3.PonerTexto(x2);
        f.Text4.PonerTexto(z2);
        f.Anadir.Pulsar();
    }
};

TEST_F(EditorZonasCargas, UnaCargaDeZonaEnteraNoGuardaEsquinas) {
    Generar(Datos(2, 1, 1));
    loads::EditorCargasZonas& f = Abrir();
    ComprobarDentro(f);
    EXPECT_EQ(f.PREF.Texto(), "1");
    f.NumeroZona.Teclear("2");
    EXPECT_EQ(Estado(), " Edite Cargas (las gravitatorias con menos)");
    f.GroupPush3D1[0].PonerValor(true);
    f.P1.PonerTexto("-.5");
    // Corners typed for a whole zone are dropped: the 1 and 3 left in these boxes come out as 0 in
    // the record.
    f.Text1.PonerTexto("1");
    f.Text3.PonerTexto("3");
    f.Anadir.Pulsar();
    EXPECT_EQ(f.List1.Elemento(0), " 1  1  -0.500");
    EXPECT_EQ(f.Cargas[0], (model::CargaZona{2, 1, -0.5f, 0, 0, 0, 0}));
    f.Cerrar.Pulsar();
    // Zone 2 is listed as 10000 + 2, and the number before it counts the zones listed.
    EXPECT_EQ(LeerBytes(Ruta("S1")), Espaciadas({" 0 ", " 1 ", " 10002 "}));
    // The explicit length 10 keeps the embedded NUL bytes, at which a plain C string would end.
    EXPECT_EQ(LeerBytes(Ruta("S3")).substr(0, 26),
              std::string("\x02\0\x01\0\0\0\0\0\x80\x80", 10) + std::string(16, '\0'));
}

TEST_F(EditorZonasCargas, BorrarElPrimeroDeTresRectangulos) {
    Generar(Datos(2, 1, 1));
    loads::EditorCargasZonas& f = Abrir();
    f.NumeroZona.Teclear("1");
    Rectangulo(f, "-1", "0", "0", "1", "1");
    Rectangulo(f, "-2", "1", "1", "2", "2");
    Rectangulo(f, "-3", "2", "0", "4.5", "3.25");
    EXPECT_EQ(f.List1.Elemento(2), " 3  2  -3.000 02.00 00.00 04.50 03.25");
    f.Borrar.Pulsar();   // none selected: the first
    // The later loads move down one place, so the old second becomes entry 0.
    ASSERT_EQ(f.Cargas.size(), 2u);
    EXPECT_EQ(f.Cargas[0], (model::CargaZona{1, 2, -2, 1, 1, 2, 2}));
    EXPECT_EQ(f.Cargas[1], (model::CargaZona{1, 2, -3, 2, 0, 4.5f, 3.25f}));
    f.List1.Elegir(1);
    EXPECT_EQ(f.Text3.Texto(), "04.50");
    f.Cerrar.Pulsar();
    Abrir();
    f.NumeroZona.Teclear("1");
    EXPECT_EQ(f.Cargas.size(), 2u);
    EXPECT_EQ(f.Cargas[1].Z2, 3.25f);
}

TEST_F(EditorZonasCargas, UnaFraccionEligeLaZonaRedondeadaYLasDeFueraSeRechazan) {
    Generar(Datos(2, 2, 2));   // 8 zones
    loads::EditorCargasZonas& f = Abrir();
    f.NumeroZona.PonerTexto("7.6");
    EXPECT_EQ(f.ZonaActual, 8);
    EXPECT_EQ(f.NumeroZona.Texto(), "8");
    // A refused number empties the box but leaves the current zone alone, so ZonaActual is still 8
    // after the 9.
    f.NumeroZona.PonerTexto("9");
    EXPECT_EQ(f.NumeroZona.Texto(), "");
    EXPECT_EQ(f.ZonaActual, 8);
    f.NumeroZona.PonerTexto("0");
    EXPECT_EQ(f.NumeroZona.Texto(), "");
}

TEST_F(EditorZonasCargas, ElegirDosVecesLaMismaZonaConservaLaCargaAnadida) {
    Generar(Datos(2, 1, 1));
    loads::EditorCargasZonas& f = Abrir();
    f.NumeroZona.Teclear("1");
    f.P1.PonerTexto("-1");
    f.Anadir.Pulsar();
    // Leaving the zone and coming back before Cerrar must neither lose the load (0) nor take it in
    // twice (2).
    f.NumeroZona.PonerTexto("");
    f.NumeroZona.PonerTexto("1");
    EXPECT_EQ(f.Cargas.size(), 1u);
    EXPECT_EQ(f.NumCargas.Texto(), " 1");
}

TEST_F(EditorZonasCargas, MarcarAlternaLaEleccionDeRectangulo) {
    Generar(Datos(2, 1, 1));
    loads::EditorCargasZonas& f = Abrir();
    f.MARCAR.Pulsar();   // no zone yet: nothing
    EXPECT_EQ(f.PREF.Texto(), "1");
    f.NumeroZona.Teclear("1");
    f.GroupPush3D1[1].PonerValor(true);
    EXPECT_TRUE(f.MARCAR.Visible());
    EXPECT_FALSE(loads::MarcandoRectanguloZona());
    // The first press starts marking and empties PREF, the second restores both.
    // MarcandoRectanguloZona is the state that tells the two apart outside the form.
    f.MARCAR.Pulsar();
    EXPECT_EQ(f.PREF.Texto(), "");
    EXPECT_TRUE(loads::MarcandoRectanguloZona());
    EXPECT_EQ(f.MARCAR.ColorTexto(), platform::QBColor(4));
    f.MARCAR.Pulsar();
    EXPECT_EQ(f.PREF.Texto(), "1");
    EXPECT_EQ(f.MARCAR.ColorTexto(), platform::QBColor(0));
    f.GroupPush3D1[0].PonerValor(true);
    EXPECT_FALSE(f.MARCAR.Visible());
}

TEST_F(EditorZonasCargas, LaRepeticionCruzaUnaVigaDesactivadaConLosValoresExactos) {
    Generar(Datos(2, 1, 1));
    // Index 2 picks the side shared by zones 1 and 2. With that beam inactive, a load added to one
    // zone is repeated in the other.
    model::modelo().BarraActiva(model::LadosDePanel({1, 1, 1})[2]) = 0;
    loads::EditorCargasZonas& f = Abrir();
    f.NumeroZona.Teclear("1");
    Rectangulo(f, "-.755", "1.234", "0", "2", "1.5");
    f.NumeroZona.PonerTexto("2");
    ASSERT_EQ(f.Cargas.size(), 1u);
    // The copy carries its own zone number and the typed precision: 1.234, not the two decimals
    // that the list shows.
    EXPECT_EQ(f.Cargas[0], (model::CargaZona{2, 2, -0.755f, 1.234f, 0, 2, 1.5f}));
    EXPECT_EQ(f.Origen.Texto(), "1");
    f.Cerrar.Pulsar();
    EXPECT_EQ(LeerBytes(Ruta("S1")), Espaciadas({" 0 ", " 2 ", " 10001 ", " 10002 "}));

    // Without the deactivated beam each panel keeps its own loads.
    model::modelo().BarraActiva(model::LadosDePanel({1, 1, 1})[2]) = 1;
    // This state outlives the editor, so a fresh one drops what was kept while the beam was
    // inactive.
    generation::estadoZonas() = generation::EstadoZonasViguetas{};
    Abrir();
    f.NumeroZona.Teclear("1");
    f.List1.Elegir(0);
    f.P1.PonerTexto("-2");
    f.Aplicar.Pulsar();
    // Zone 2 keeps the earlier copy: with the beam active again, the change to -2 stays in zone 1.
    f.NumeroZona.PonerTexto("2");
    EXPECT_EQ(f.Cargas[0].P, -0.755f);
}

}  // namespace
