// Node marks, the plan polyline and the colour legend, with two stand-in
// 3-D windows (slots 0 and 3, slot 3 active) behind the marks' hooks.
#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "prueba_planta.h"
#include "views/resaltado.h"

namespace {

using platform::TipoPrimitiva;

// Checks what marking a node or a bar, drawing the plan polyline and drawing the legend leave on
// the plan and on the 3-D surfaces. The fixture puts lambdas behind the view hooks: one says which
// slots are open, one logs each order and answers it with a made-up projection in
// DatosDibujoBarra, and one hands out a plain surface of the fixture. A test calls a views
// function, then reads back the recorded primitives, their colours, the pixels and the shared
// estadoResaltado. That state outlives a call, so tests clear the lists and the remembered marks
// before they count again.
struct Orden {
    int slot, orden, parametro;
    bool operator==(const Orden&) const = default;
};

class Resaltado : public prueba::PruebaPlanta {
protected:
    // The slot number is the index, so a drawing sent to the wrong window shows up in that
    // window's own list.
    platform::Superficie axo[10];
    // The hook reads this at each call, so a test changes the open windows just by assigning a new
    // list.
    std::vector<int> abiertas{0, 3};
    std::vector<Orden> ordenes;

    void SetUp() override {
        // The base goes first: it resets the program state and ganchosVistas, and would wipe the
        // colours and the hook set below.
        PruebaPlanta::SetUp();
        views::estadoResaltado() = views::EstadoResaltado{};
        shell::vistas() = shell::EstadoVistas{};
        shell::vistas().VentanaAxoActiva = 3;
        shell::estado().ColoresPantalla(12) = 12;
        for (platform::Superficie& s : axo) {
            s.FijarTamanoPixeles(640, 200);
            s.Escala(0, 200, 640, 0);
        }
        shell::ganchosVistas().VentanasAxoAbiertas = [this] { return abiertas; };
        views::ganchosResaltado().OrdenVentanaAxo = [this](int slot, int orden, int parametro) {
            ordenes.push_back({slot, orden, parametro});
            // A projection that tells the slot and the element apart.
            shell::Estado& e = shell::estado();
            // Slot 3 with element 5 gives 100 + 30 + 5 = 135, slot 0 gives 105, so a mark's x
            // proves which window and element it was projected for.
            e.DatosDibujoBarra(11) = 100.0f + slot * 10 + parametro;
            e.DatosDibujoBarra(12) = 50;
            e.DatosDibujoBarra(13) = 300;
            e.DatosDibujoBarra(14) = 150;
        };
        views::ganchosResaltado().SuperficieVentanaAxo = [this](int slot) { return &axo[slot]; };
        Cargar();
        // Loading draws the building, so the plan is cleared to let each test count from an empty
        // list.
        Lienzo().Cls();
    }
    void TearDown() override {
        // These hooks capture the fixture, so they are dropped before it is destroyed.
        views::ganchosResaltado() = views::GanchosResaltado{};
        PruebaPlanta::TearDown();
    }

    // Returns copies in drawing order, so a test can check that an erase comes before the new mark
    // and can still use the result after the list is emptied.
    static std::vector<platform::Primitiva> De(const platform::Superficie& s, TipoPrimitiva tipo) {
        std::vector<platform::Primitiva> r;
        for (const auto& p : s.ListaDibujo())
            if (p.tipo == tipo) r.push_back(p);
        return r;
    }
    // Takes a copy of the whole bitmap, width times height, which stays as it was while later
    // calls draw on the plan.
    std::vector<uint32_t> PixelesPlanta() {
        const platform::Superficie& s = Lienzo();
        const uint32_t* p = s.Pixeles();
        return {p, p + static_cast<size_t>(s.AnchoPixeles()) * s.AltoPixeles()};
    }
    // The same number as ColoresPantalla(1) in the base fixture: an erase is the old mark drawn
    // again in this colour.
    static platform::Color Fondo() { return platform::QBColor(15); }
    static platform::Color Marca() { return platform::QBColor(12); }
};

TEST_F(Resaltado, ElegirElVacioBorraLaMarcaYRecuerdaElNudoAnterior) {
    const views::PuntoPlanta p2 = PuntoDe(2), p3 = PuntoDe(3);
    views::SeleccionarNudoEnPunto(p2.x, p2.y);
    ASSERT_EQ(views::estadoResaltado().NudoResaltado, 2);
    Lienzo().BorrarLista();

    views::SeleccionarNudoEnPunto(630, 195);   // nothing there
    auto c = De(Lienzo(), TipoPrimitiva::Circulo);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].color, Fondo());
    EXPECT_FLOAT_EQ(c[0].x1, p2.x);
    EXPECT_FLOAT_EQ(c[0].y1, p2.y);
    EXPECT_FLOAT_EQ(c[0].x2, 3);
    // A miss wipes the mark from the plan but keeps the number, which is why the next pick erases
    // node 2 a second time.
    EXPECT_EQ(views::estadoResaltado().NudoResaltado, 2);

    // The next mark erases node 2's place once more, then marks node 3.
    Lienzo().BorrarLista();
    views::SeleccionarNudoEnPunto(p3.x, p3.y);
    c = De(Lienzo(), TipoPrimitiva::Circulo);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].color, Fondo());
    EXPECT_FLOAT_EQ(c[0].x1, p2.x);
    EXPECT_EQ(c[1].color, Marca());
    EXPECT_FLOAT_EQ(c[1].x1, p3.x);
    EXPECT_FLOAT_EQ(c[1].y1, p3.y);
    EXPECT_EQ(views::estadoResaltado().NudoResaltado, 3);
}

// Runs the same node mark and bar line with flag 104 at 0 and at 1; slots 0 and 3 are open in both
// runs, so the flag alone decides whether slot 0 is drawn on.
TEST_F(Resaltado, SinActualizarTodasSoloLaVentanaActivaRecibeLaMarca) {
    struct {
        int todas;
        std::vector<int> ventanas;
    } casos[] = {{0, {3}}, {1, {0, 3}}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.todas);
        shell::estado().EstadoPrograma(104) = static_cast<int16_t>(k.todas);
        ordenes.clear();
        for (platform::Superficie& s : axo) s.Cls();
        Lienzo().Cls();
        // With no node remembered there is nothing to erase, so exactly one circle is expected on
        // each surface that gets the mark.
        views::estadoResaltado().NudoResaltado = 0;
        EXPECT_EQ(views::VentanasAxoActualizadas(), k.ventanas);

        // The chosen element is text with a leading space, and it must reach the hook as the
        // number 5.
        shell::estado().ElementoElegido = " 5";
        views::ResaltarNudo();
        std::vector<Orden> esperadas;
        for (int slot : k.ventanas) esperadas.push_back({slot, 16, 5});
        EXPECT_EQ(ordenes, esperadas);
        for (int slot : {0, 3}) {
            const auto c = De(axo[slot], TipoPrimitiva::Circulo);
            const bool recibe = std::find(k.ventanas.begin(), k.ventanas.end(), slot) != k.ventanas.end();
            ASSERT_EQ(c.size(), recibe ? 1u : 0u) << slot;
            if (!recibe) continue;
            EXPECT_EQ(c[0].color, Marca());
            EXPECT_FLOAT_EQ(c[0].x1, 105.0f + slot * 10);
            EXPECT_FLOAT_EQ(c[0].y1, 150);   // 200 - 50: the window's y runs down
        }
        // The plan always gets the mark.
        EXPECT_EQ(De(Lienzo(), TipoPrimitiva::Circulo).size(), 1u);

        // And the mode-3 line: plan always, windows by the same rule.
        ordenes.clear();
        // Same reason as for the node: a remembered bar would add an erasing line and make the
        // count two.
        views::estadoResaltado().BarraMarcada = 0;
        for (platform::Superficie& s : axo) s.Cls();
        Lienzo().Cls();
        views::DibujarLeyendaColores(3, 4, 0);
        EXPECT_EQ(De(Lienzo(), TipoPrimitiva::Linea).size(), 1u);
        for (int slot : {0, 3}) {
            const bool recibe = std::find(k.ventanas.begin(), k.ventanas.end(), slot) != k.ventanas.end();
            EXPECT_EQ(De(axo[slot], TipoPrimitiva::Linea).size(), recibe ? 1u : 0u) << slot;
        }
    }
}

// Columns 1 and up of the table hold the points, x in row 1 and z in row 2. Column 0 holds the
// range to draw: first index in row 1, last index in row 2. The sign of the first index chooses
// between drawing and erasing.
TEST_F(Resaltado, PoligonalConPrimerIndiceNegativoBorraLaDibujada) {
    auto& t = views::estadoResaltado().PoligonalPlanta;
    const float puntos[][2] = {{0, 0}, {5, 0}, {5, 4}, {10, 4}};
    for (int i = 1; i <= 4; ++i) {
        t(1, i) = puntos[i - 1][0];
        t(2, i) = puntos[i - 1][1];
    }
    const std::vector<uint32_t> limpio = PixelesPlanta();
    // A pen colour unlike both polyline colours, so the checks below show that the call puts the
    // caller's pen back.
    Lienzo().PonerColorLapiz(platform::QBColor(2));

    t(1, 0) = 1;
    t(2, 0) = 4;
    views::DibujarPoligonalPlanta();
    auto l = De(Lienzo(), TipoPrimitiva::Linea);
    // Four points make three segments; the second starts at (5, 0) and the third ends at (10, 4).
    ASSERT_EQ(l.size(), 3u);
    for (const auto& p : l) EXPECT_EQ(p.color, platform::QBColor(7));
    EXPECT_FLOAT_EQ(l[1].x1, views::TransformacionPlanta(5, 0).x);
    EXPECT_FLOAT_EQ(l[2].x2, views::TransformacionPlanta(10, 4).x);
    EXPECT_NE(PixelesPlanta(), limpio);
    EXPECT_EQ(Lienzo().ColorLapiz(), platform::QBColor(2));

    Lienzo().BorrarLista();
    t(1, 0) = -1;
    views::DibujarPoligonalPlanta();
    l = De(Lienzo(), TipoPrimitiva::Linea);
    ASSERT_EQ(l.size(), 3u);
    for (const auto& p : l) EXPECT_EQ(p.color, Fondo());
    // Going over the same points in the background colour has to restore the bitmap exactly, pixel
    // for pixel.
    EXPECT_EQ(PixelesPlanta(), limpio);
    EXPECT_EQ(Lienzo().ColorLapiz(), platform::QBColor(2));

    // First index 0: no polyline, nothing drawn.
    Lienzo().BorrarLista();
    t(1, 0) = 0;
    views::DibujarPoligonalPlanta();
    EXPECT_TRUE(Lienzo().ListaDibujo().empty());

    // A last index beyond the table ends the drawing quietly, pen restored.
    t(1, 0) = 198;
    t(2, 0) = 250;
    EXPECT_NO_THROW(views::DibujarPoligonalPlanta());
    // Two lines are the segments 198 to 199 and 199 to 200; nothing is drawn for the rest of the
    // range up to 250.
    EXPECT_EQ(De(Lienzo(), TipoPrimitiva::Linea).size(), 2u);
    EXPECT_EQ(Lienzo().ColorLapiz(), platform::QBColor(2));
}

TEST_F(Resaltado, LeyendaSoloDondeHayVentanasActualizadas) {
    {
        // Entry k is two lines, "20k,10k" and then k, so entry 11 reads 220, 110, 11. The inner
        // block closes the stream before the first call reads the file.
        std::ofstream f(dir_ / "CE.DAT", std::ios::binary);
        for (int k = 1; k <= 11; ++k) f << k * 20 << "," << k * 10 << "\r\n" << k << "\r\n";
    }
    struct {
        std::vector<int> abiertas;
        int todas;
        size_t cajasPlanta, cajasActiva, cajasOtra;
    } casos[] = {
        {{}, 1, 0, 0, 0},
        {{0}, 0, 0, 0, 0},        // only a window that is not the active one
        {{0, 3}, 0, 11, 11, 0},
        {{0, 3}, 1, 22, 11, 11},  // the plan's boxes once per window
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.abiertas.size() << " abiertas, todas " << k.todas);
        abiertas = k.abiertas;
        shell::estado().EstadoPrograma(104) = static_cast<int16_t>(k.todas);
        // Emptied for each case, so the check on entry 11 proves that this call filled the table,
        // even when no window is open and no box is drawn.
        views::estadoResaltado().TablaColoresLeyenda = {};
        for (platform::Superficie& s : axo) s.Cls();
        Lienzo().Cls();
        views::DibujarLeyendaColores(1, 0, 0);
        EXPECT_EQ(views::estadoResaltado().TablaColoresLeyenda[11], (std::array<int, 3>{220, 110, 11}));
        const auto plano = De(Lienzo(), TipoPrimitiva::CajaLlena);
        // The plan holds nothing but filled boxes: any other primitive would make the two counts
        // differ.
        EXPECT_EQ(Lienzo().NumPrimitivas(), plano.size());
        EXPECT_EQ(plano.size(), k.cajasPlanta);
        EXPECT_EQ(De(axo[3], TipoPrimitiva::CajaLlena).size(), k.cajasActiva);
        EXPECT_EQ(De(axo[0], TipoPrimitiva::CajaLlena).size(), k.cajasOtra);
        if (plano.size() == 11) {
            // Index 3 is the fourth box, so its colour comes from entry 4: 80, 40, 4.
            EXPECT_EQ(plano[3].color, platform::RGB(80, 40, 4));
            EXPECT_FLOAT_EQ(plano[3].x1, 5);
            EXPECT_FLOAT_EQ(plano[3].y1, 20);
            EXPECT_FLOAT_EQ(plano[3].x2, 15);
            EXPECT_FLOAT_EQ(plano[3].y2, 25);
        }
    }
}

TEST_F(Resaltado, MarcaDeBarraConIndicadorUnoDejaLaAnterior) {
    const model::Modelo& m = model::modelo();
    // Reads the bar's nodes at the time of the call, so after the change to bar 2 below it would
    // give 8 to 12 and not the line that was marked.
    auto LineaPlanta = [&](int barra) {
        const views::PuntoPlanta a = PuntoDe(m.NudoInicial(barra)), z = PuntoDe(m.NudoFinal(barra));
        return std::array<float, 4>{a.x, a.y, z.x, z.y};
    };
    auto Lineas = [&] {
        std::vector<std::pair<std::array<float, 4>, platform::Color>> r;
        for (const auto& p : De(Lienzo(), TipoPrimitiva::Linea)) r.push_back({{p.x1, p.y1, p.x2, p.y2}, p.color});
        return r;
    };
    using V = std::vector<std::pair<std::array<float, 4>, platform::Color>>;
    const platform::Color siete = platform::QBColor(7);

    views::DibujarLeyendaColores(3, 1, 0);
    // Flag 1 adds the mark of bar 2 without erasing bar 1, and bar 2 becomes the one remembered.
    views::DibujarLeyendaColores(3, 2, 1);
    EXPECT_EQ(Lineas(), (V{{LineaPlanta(1), siete}, {LineaPlanta(2), siete}}));
    EXPECT_EQ(views::estadoResaltado().BarraMarcada, 2);

    // Flag 0: bar 2's mark goes first, drawn where bar 2 ran when it was
    // marked even though its nodes changed since; the nodes stay as they are.
    model::modelo().NudoFinal(2) = 12;
    Lienzo().BorrarLista();
    views::DibujarLeyendaColores(3, 5, 0);
    // Nodes 8 and 9 are the ends bar 2 had when it was marked, written out because the model now
    // says 8 and 12.
    const views::PuntoPlanta a = PuntoDe(8), z = PuntoDe(9);
    EXPECT_EQ(Lineas(), (V{{{a.x, a.y, z.x, z.y}, Fondo()}, {LineaPlanta(5), siete}}));
    EXPECT_EQ(m.NudoInicial(2), 8);
    EXPECT_EQ(m.NudoFinal(2), 12);
}

}  // namespace
