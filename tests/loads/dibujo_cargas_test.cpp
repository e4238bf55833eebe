#include "loads/dibujo_cargas.h"

#include <gtest/gtest.h>

#include <fstream>

#include "loads/editor_cargas_barras.h"
#include "loads/editor_cargas_nudos.h"
#include "loads/prueba_cargas.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "views/axonome.h"

namespace {

// What a 3-D window received through command 10.
struct CargaRecibida {
    int slot, clase, elemento;
    std::array<int16_t, 6> celdas;
    int16_t dibujar;
    bool operator==(const CargaRecibida&) const = default;
};

class DibujoCargas : public prueba_cargas::ConCargas {
protected:
    std::vector<CargaRecibida> recibidas;

    void SetUp() override {
        ConCargas::SetUp();
        Generar(Datos(2, 1, 1));
        model::modelo().NumHipotesis = 1;
        shell::comandos().HipotesisActual = 1;
        shell::comandos().FamiliaCargaActual = 5;
        shell::vistas() = shell::EstadoVistas{};
        views::InstalarVentanasAxo();
        views::ordenesAxo() = views::OrdenesAxo{};
        // The windows' own drawing is another library's: a recorder stands in.
        views::ordenesAxo().Procesadores[views::orden_axo::kRedibujar] = [](views::Axonome&, int, int16_t&,
                                                                              int16_t) {};
        views::ordenesAxo().Procesadores[views::orden_axo::kCarga] = [this](views::Axonome& w, int, int16_t& p2,
                                                                              int16_t p3) {
            const shell::Estado& e = shell::estado();
            CargaRecibida r{w.Slot(), p2, p3, {}, e.ParametrosHerramienta(9)};
            for (int i = 0; i < 6; ++i) r.celdas[static_cast<size_t>(i)] = e.ParametrosHerramienta(i);
            EXPECT_EQ(e.ParametrosHerramienta(10), 0);
            recibidas.push_back(r);
        };
    }
    void TearDown() override {
        loads::editorCargasBarras().Descargar();
        loads::editorCargasNudos().Descargar();
        views::CerrarVentanasAxo();
        views::ordenesAxo() = views::OrdenesAxo{};
        ConCargas::TearDown();
    }
    // Loads of bars 1 (inactive later) and 3, through the editor.
    void CargasDeBarras() {
        shell::estado().FijarComando(7, 3);
        loads::EditorCargasBarras& f = loads::editorCargasBarras();
        f.Mostrar();
        f.NumeroBarra.PonerTexto("3");
        f.GroupPush3D1[2].PonerValor(true);
        f.P1.PonerTexto("-1.257");
        f.P2.PonerTexto("400");
        f.D1.PonerTexto("1");
        f.D2.PonerTexto("2.5");
        f.Anadir.Pulsar();
        f.NumeroBarra.PonerTexto("7");
        f.P1.PonerTexto("-2");
        f.Anadir.Pulsar();
        f.Cerrar.Pulsar();
    }
    void Dibujar() {
        shell::estado().FijarComando(7, 5);
        loads::editorCargasBarras().Cargar();
        loads::editorCargasBarras().Descargar();
    }
};

TEST_F(DibujoCargas, CadaCargaVaEnCentesimasALasVentanasDestino) {
    CargasDeBarras();
    // No 3-D window: nothing is sent, nothing fails.
    Dibujar();
    EXPECT_TRUE(recibidas.empty());

    views::AbrirVentanaAxo(0, {30, 40, 0});
    views::AbrirVentanaAxo(1, {30, 40, 0});
    shell::vistas().VentanaAxoActiva = 1;
    model::modelo().BarraActiva(7) = 0;   // inactive bars are skipped
    shell::estado().EstadoPrograma(104) = 0;
    Dibujar();
    ASSERT_EQ(recibidas.size(), 1u);
    // -1.257 goes as -126; 400 is cut to 32767 and the status line says so.
    EXPECT_EQ(recibidas[0], (CargaRecibida{1, 5, 3, {3, 0, -126, 32767, 100, 250}, 1}));
    EXPECT_EQ(Estado(), "Cargas de 327.67 o más dibujadas con el valor máximo");

    recibidas.clear();
    shell::estado().EstadoPrograma(104) = 1;
    model::modelo().BarraActiva(7) = 1;
    Dibujar();
    ASSERT_EQ(recibidas.size(), 4u);
    EXPECT_EQ(recibidas[0].slot, 0);
    EXPECT_EQ(recibidas[1].slot, 1);
    EXPECT_EQ(recibidas[2], (CargaRecibida{0, 5, 7, {1, 0, -200, 0, 0, 0}, 1}));
}

TEST_F(DibujoCargas, LasCargasDeNudosDeUnEmparrilladoLlenanSeisCeldas) {
    model::modelo().TipoEstructura = 5;
    prueba_shell::EscribirBytes(trabajos() / "CNT1.1", "1\r\n4\r\n-2\r\n1.5\r\n.25\r\n");
    views::AbrirVentanaAxo(0, {30, 40, 0});
    shell::vistas().VentanaAxoActiva = 0;
    shell::estado().FijarComando(7, 5);
    loads::editorCargasNudos().Cargar();
    ASSERT_EQ(recibidas.size(), 1u);
    EXPECT_EQ(recibidas[0], (CargaRecibida{0, 4, 4, {0, 0, -200, 150, 25, 0}, 1}));
}

}  // namespace

namespace {

TEST_F(DibujoCargas, ConLasCargasDibujadasElegirOtraBarraDibujaLaVigaGuardada) {
    views::AbrirVentanaAxo(0, {30, 40, 0});
    shell::vistas().VentanaAxoActiva = 0;
    shell::estado().EstadoPrograma(27) = 1;
    shell::estado().FijarComando(7, 3);
    loads::EditorCargasBarras& f = loads::editorCargasBarras();
    f.Mostrar();
    f.NumeroBarra.PonerTexto("1");
    f.P1.PonerTexto("-1");
    f.Anadir.Pulsar();
    recibidas.clear();
    f.NumeroBarra.PonerTexto("5");
    // The repetition erases the saved bar 1 and draws bar 2 with its copy
    // (bar 2 had nothing to erase); then the beam's bars 1 and 2 are drawn.
    std::vector<std::pair<int, int16_t>> vistas;
    for (const CargaRecibida& r : recibidas) vistas.push_back({r.elemento, r.dibujar});
    EXPECT_EQ(vistas, (std::vector<std::pair<int, int16_t>>{{1, 0}, {2, 1}, {1, 1}, {2, 1}}));
}

}  // namespace
