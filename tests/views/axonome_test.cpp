// The 3-D windows' registry, life cycle and command channel.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "prueba_planta.h"
#include "views/axonome.h"
#include "views/disposicion_ventanas.h"

namespace {

// Fixture that swaps the view processors for a recorder, so a test reads in ordenes which slot ran
// which op and in what order. The view state and the order table are globals, so SetUp renews them
// before each test.
class PruebaAxonome : public prueba::PruebaPlanta {
protected:
    std::vector<std::pair<int, int>> ordenes;   // (slot, op) in run order

    void SetUp() override {
        PruebaPlanta::SetUp();
        shell::vistas() = shell::EstadoVistas{};
        views::InstalarVentanasAxo();
        {
            // The first value comes back as EscalasCargas[0] = 1.5 once a window opens. The
            // enclosing block closes the stream, so the file is complete on disk before any window
            // reads it.
            std::ofstream f(shell::RutaPrograma("DF.DAT"), std::ios::binary);
            f << "1.5,2,3\r\n";
        }
        views::ordenesAxo() = views::OrdenesAxo{};
        // The view processors are another file's: a recorder stands in.
        auto registrar = [this](views::Axonome& w, int op, int16_t& p2, int16_t) {
            // p2 is a reference: the 17 written here for a node pick is what Opcion2 shows
            // afterwards and what EnviarOrdenAxo returns.
            ordenes.push_back({w.Slot(), op});
            if (op == views::orden_axo::kElegirNudo) p2 = 17;
        };
        // The entry under -1 serves the ops that have none of their own, which is how op 0, the
        // drawing on load, gets recorded as well.
        for (int op : {-1, 4, 7, 14}) views::ordenesAxo().Procesadores[op] = registrar;
        // Four different triples, so that comparing AngulosIniciales tells which view a window was
        // given.
        shell::vistas().AngulosVistaAnadir = {10, 20, 0};
        shell::vistas().AngulosVista1 = {30, 40, 0};
        shell::vistas().AngulosVista2 = {50, 60, 0};
        shell::vistas().AngulosVista3 = {70, 80, 0};
    }
    void TearDown() override {
        // Windows close while the recorder is still valid. The table is emptied next because its
        // lambdas hold this fixture.
        views::CerrarVentanasAxo();
        views::ordenesAxo() = views::OrdenesAxo{};
        PruebaPlanta::TearDown();
    }
};

TEST_F(PruebaAxonome, ElCanalRedondeaElCodigoYSoloCorreConOtroTexto) {
    views::AbrirVentanaAxo(0, {30, 40, 0});
    views::Axonome& w = views::VentanaAxo(0);
    // Its load drew it first (op 0); show and resize repaint (op 1).
    ASSERT_FALSE(ordenes.empty());
    EXPECT_EQ(ordenes[0].second, 0);
    EXPECT_EQ(w.Opcion3.Texto(), "-1");
    // Halves round to the even number: "4.5" runs 4 but "13.5" runs 14. Text that is no number
    // counts as 0.
    const struct { const char* texto; int op; } casos[] = {
        {" 4", 4}, {"4.4", 4}, {"4.5", 4}, {"13.5", 14}, {"xx", 0}, {"7", 7}};
    for (const auto& c : casos) {
        ordenes.clear();
        w.Opcion1.PonerTexto(c.texto);
        w.Opcion2.PonerTexto("5");
        // Opcion3 is the trigger, so it is written last, when the code and the parameter are
        // already in their boxes. It goes from "-1" to "0", and that change runs the order.
        w.Opcion3.PonerTexto("0");
        ASSERT_EQ(ordenes.size(), 1u) << c.texto;
        EXPECT_EQ(ordenes[0].second, c.op) << c.texto;
        EXPECT_EQ(w.Opcion3.Texto(), "-1");
    }
    EXPECT_EQ(w.Opcion2.Texto(), "17");   // the pick's answer
    // "-1" (idle, or the same text again) runs nothing and keeps the boxes.
    ordenes.clear();
    w.Opcion1.PonerTexto("4");
    w.Opcion2.PonerTexto("9");
    w.Opcion3.PonerTexto("-1");
    EXPECT_TRUE(ordenes.empty());
    EXPECT_EQ(w.Opcion1.Texto(), "4");
    EXPECT_EQ(w.Opcion2.Texto(), "9");
    // The return value is the second parameter as the processor left it: 3 goes in and 17 comes
    // out.
    EXPECT_EQ(views::EnviarOrdenAxo(0, 7, 3, 0), 17);
}

TEST_F(PruebaAxonome, LaVentanaTomaSuVistaYElOjo) {
    views::AbrirVentanaAxo(0, {30, 90, 0});
    views::Axonome& w = views::VentanaAxo(0);
    EXPECT_FLOAT_EQ(w.Elevacion(), 30);
    EXPECT_FLOAT_EQ(w.Azimut(), 90);
    EXPECT_EQ(w.Titulo(), "Axonométrica - 1");
    // Index 201 holds the eye. Azimuth 90 puts it on the negative X side, with Y zero apart from
    // rounding, hence the tolerance.
    EXPECT_NEAR(shell::estado().XVE(201), -500, 0.01);
    EXPECT_NEAR(shell::estado().YVE(201), 0, 0.01);
    EXPECT_FLOAT_EQ(views::celdasAxo().EscalasCargas[0], 1.5f);
    EXPECT_EQ(w.Vista.ProyU.size(), 29u);
}

TEST_F(PruebaAxonome, SinNudosNadaCorre) {
    model::modelo().NumNudos = 0;
    views::AbrirVentanaAxo(0, {});
    EXPECT_TRUE(ordenes.empty());
    // With no nodes even the drawing on load is skipped, and the parameter comes back as it went
    // in.
    EXPECT_EQ(views::EnviarOrdenAxo(0, 7, 3, 0), 3);
}

TEST_F(PruebaAxonome, SinDfDatMuestraElErrorYCierraFicheros) {
    views::AbrirVentanaAxo(0, {});
    // The window has to open while DF.DAT still exists. What that opening recorded is dropped, so
    // a later entry could only come from the failed order.
    ordenes.clear();
    std::filesystem::remove(shell::RutaPrograma("DF.DAT"));
    // The message is announced to the script before the order that raises it. Its 53 is the error
    // number that UltimoError keeps.
    guion.EsperarMensaje("ERROR-AXO: 53 2", platform::respuesta::kAceptar);
    views::EnviarOrdenAxo(0, 4, 1, 0);
    // The trigger box returns to idle after a failure too, otherwise the next "0" would be no
    // change and would run nothing.
    EXPECT_EQ(views::VentanaAxo(0).Opcion3.Texto(), "-1");
    EXPECT_EQ(shell::estado().UltimoError, 53);
    EXPECT_TRUE(ordenes.empty());
    EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
}

TEST_F(PruebaAxonome, CerrarLaActivaLaAnulaYUnaVentanaCerradaNoRecibe) {
    views::DisponerVentanas(3);
    views::VentanaAxo(1).Activar();
    EXPECT_EQ(shell::vistas().VentanaAxoActiva, 1);
    views::CerrarVentanaAxo(1);
    EXPECT_EQ(shell::vistas().VentanaAxoActiva, -1);
    EXPECT_EQ(shell::vistas().NumVentanasAxo, 2);
    EXPECT_TRUE(views::VentanaAxoActivaAbierta().empty());
    ordenes.clear();
    // A closed slot hands the parameter back untouched, 2 for 2, and no processor runs.
    EXPECT_EQ(views::EnviarOrdenAxo(1, 4, 2, 0), 2);
    EXPECT_TRUE(ordenes.empty());
    // A bar redraw reaches the open windows whatever their slot (0 and 2,
    // with NumVentanasAxo = 2).
    views::RedibujarBarraAxonometricas(3);
    EXPECT_EQ(ordenes, (std::vector<std::pair<int, int>>{{0, 4}, {2, 4}}));
}

TEST_F(PruebaAxonome, LasDisposicionesDanSusVistas) {
    views::DisponerVentanas(3);
    const shell::EstadoVistas& v = shell::vistas();
    EXPECT_EQ(v.NumVentanasAxo, 3);
    EXPECT_EQ(views::SlotsAxoAbiertos(), (std::vector<int>{0, 1, 2}));
    // Views are dealt out backwards: with n windows, slot i takes view n - i. Of three windows
    // slot 0 gets view 3, while a single window in slot 0 gets view 1.
    EXPECT_EQ(views::VentanaAxo(0).Vista.AngulosIniciales, v.AngulosVista3);
    EXPECT_EQ(views::VentanaAxo(1).Vista.AngulosIniciales, v.AngulosVista2);
    EXPECT_EQ(views::VentanaAxo(2).Vista.AngulosIniciales, v.AngulosVista1);
    EXPECT_EQ(views::VentanaAxo(2).Titulo(), "Axonométrica - 3");
    views::DisponerVentanas(1);
    EXPECT_EQ(views::SlotsAxoAbiertos(), (std::vector<int>{0}));
    EXPECT_EQ(views::VentanaAxo(0).Vista.AngulosIniciales, v.AngulosVista1);
    views::DisponerVentanas(0);
    EXPECT_TRUE(views::SlotsAxoAbiertos().empty());
    EXPECT_EQ(v.NumVentanasAxo, 0);
    EXPECT_EQ(v.VentanaAxoActiva, -1);
}

TEST_F(PruebaAxonome, AnadirVistaTomaElPrimerHuecoYSeNiegaConNueve) {
    views::DisponerVentanas(2);
    // Closing slot 0 leaves a gap in front of the open slot 1, so the new window must fill the gap
    // and not go to the end.
    views::CerrarVentanaAxo(0);
    views::AnadirVista();
    EXPECT_EQ(views::SlotsAxoAbiertos(), (std::vector<int>{0, 1}));
    EXPECT_EQ(views::VentanaAxo(0).Titulo(), "Axonométrica - 1");
    EXPECT_EQ(views::VentanaAxo(0).Vista.AngulosIniciales, shell::vistas().AngulosVistaAnadir);
    EXPECT_EQ(shell::vistas().NumVentanasAxo, 2);
    // Two windows are open, so seven more reach the limit of nine, slots 0 to 8. The next attempt
    // opens nothing.
    for (int i = 0; i < 7; ++i) views::AnadirVista();
    EXPECT_EQ(shell::vistas().NumVentanasAxo, 9);
    guion.EsperarMensaje("No puede abrir más ventanas", platform::respuesta::kAceptar);
    views::AnadirVista();
    EXPECT_EQ(views::VentanaAxoAbierta(9), 0);
}

}  // namespace

namespace {

TEST_F(PruebaAxonome, VentanasCuentaLaPlantaYSinVentanasNoDiceNada) {
    views::ListaVentanas_Click();   // no 3-D window: no message (the script fails on one)
    views::DisponerVentanas(2);
    guion.EsperarMensaje("Hay 3 Ventanas Activas", platform::respuesta::kAceptar);
    views::ListaVentanas_Click();
}

TEST_F(PruebaAxonome, UnTercerParametroDeMenosUnoNoSeTransmite) {
    views::AbrirVentanaAxo(0, {30, 40, 0});
    ordenes.clear();
    EXPECT_EQ(views::EnviarOrdenAxo(0, 4, 5, -1), 5);
    EXPECT_TRUE(ordenes.empty());
    // The same order with 0 as third parameter does run, so the -1 alone held back the first one.
    views::EnviarOrdenAxo(0, 4, 5, 0);
    EXPECT_EQ(ordenes, (std::vector<std::pair<int, int>>{{0, 4}}));
}

TEST_F(PruebaAxonome, UnaVistaNulaMiraDeFrente) {
    views::AbrirVentanaAxo(0, {0, 0, 0});
    EXPECT_FLOAT_EQ(views::VentanaAxo(0).Elevacion(), 0);
    EXPECT_FLOAT_EQ(views::VentanaAxo(0).Azimut(), 0);
}

TEST_F(PruebaAxonome, LaSuperficieTomaElColorDeFondoDelPrograma) {
    // The screen colour 1 is the background that every erase draws in.
    for (int16_t color : {15, 1}) {
        shell::estado().ColoresPantalla(1) = color;
        views::AbrirVentanaAxo(0, {30, 40, 0});
        platform::Superficie& s = views::VentanaAxo(0).Lienzo();
        EXPECT_EQ(s.ColorFondo(), platform::QBColor(color)) << color;
        s.Cls();
        ASSERT_NE(s.Pixeles(), nullptr);
        // The mask drops the top byte of the pixel. Colour 15 is white and colour 1 is dark blue,
        // with blue in the lowest byte.
        EXPECT_EQ(s.Pixeles()[0] & 0xFFFFFFu, color == 15 ? 0xFFFFFFu : 0x000080u) << color;
        // The next pass needs a window opened after the colour has changed, so this one is closed
        // first.
        views::CerrarVentanasAxo();
    }
}

}  // namespace
