// The 3-D palette Axoutils and the view dialog FormVista.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/servicios.h"
#include "prueba_planta.h"
#include "views/axonome.h"
#include "views/disposicion_ventanas.h"
#include "views/paletas_vista.h"

namespace {

class PruebaPaletas : public prueba::PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        shell::vistas() = shell::EstadoVistas{};
        views::InstalarVentanasAxo();
        views::InstalarPaletasVista();
        {
            std::ofstream f(shell::RutaPrograma("DF.DAT"), std::ios::binary);
            f << "1.5,2,3\r\n";
        }
        // The drawing of the 3-D windows is not under test here.
        views::ordenesAxo() = views::OrdenesAxo{};
        shell::vistas().AngulosVistaAnadir = {10, 20, 0};
        shell::vistas().AngulosVista1 = {30, 40, 0};
        shell::vistas().AngulosVista2 = {50, 60, 0};
        shell::vistas().AngulosVista3 = {70, 80, 0};
        shell::estado().EstadoPrograma(102) = 300;
        shell::estado().EstadoPrograma(103) = 450;
        Cargar();
    }
    void TearDown() override {
        if (views::axoutils().Cargada()) views::axoutils().Descargar();
        if (views::formVista().Cargada()) views::formVista().Descargar();
        views::CerrarVentanasAxo();
        PruebaPlanta::TearDown();
    }

    views::Axoutils& AbrirPaleta() {
        shell::EjecutarOrden("AbrirPaletaAxonometrica");
        return views::axoutils();
    }
};

using PaletaAxo = PruebaPaletas;
using FormVistaPrueba = PruebaPaletas;

// --- Axoutils -------------------------------------------------------------------------

TEST_F(PaletaAxo, AbreEnSuSitioConLaDisposicionActualYLaGuardaAlCerrar) {
    views::DisponerVentanas(2);
    views::Axoutils& p = AbrirPaleta();
    ASSERT_TRUE(p.Cargada());
    EXPECT_EQ(p.Izquierda(), 300);
    EXPECT_EQ(p.Arriba(), 450);
    EXPECT_TRUE(p.SiempreEncima());
    EXPECT_TRUE(p.Op[2].Valor());
    EXPECT_TRUE(p.AnadirVista.Habilitado());
    // The selection of the load did not lay the windows out again.
    EXPECT_EQ(views::SlotsAxoAbiertos(), (std::vector<int>{0, 1}));
    p.Mover(1230, 2460);
    p.Cerrar.Pulsar();
    EXPECT_FALSE(p.Cargada());
    EXPECT_EQ(shell::estado().EstadoPrograma(102), 1230);
    EXPECT_EQ(shell::estado().EstadoPrograma(103), 2460);
}

TEST_F(PaletaAxo, LasOpcionesDisponenLasVentanasYOtraNoHaceNada) {
    views::Axoutils& p = AbrirPaleta();
    EXPECT_TRUE(p.Op[0].Valor());
    // The user's first choice already counts.
    p.Op[3].Pulsar();
    EXPECT_EQ(views::SlotsAxoAbiertos(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(views::VentanaAxo(0).Vista.AngulosIniciales, shell::vistas().AngulosVista3);
    p.Op[4].Pulsar();
    EXPECT_EQ(shell::vistas().NumVentanasAxo, 3);
    p.Op[1].Pulsar();
    EXPECT_EQ(views::SlotsAxoAbiertos(), (std::vector<int>{0}));
    EXPECT_EQ(shell::vistas().NumVentanasAxo, 1);
    p.Op[0].Pulsar();
    EXPECT_TRUE(views::SlotsAxoAbiertos().empty());
    EXPECT_EQ(shell::vistas().VentanaAxoActiva, -1);
}

TEST_F(PaletaAxo, AnadirVistaAbreEnElPrimerHuecoYCierraLaPaleta) {
    views::DisponerVentanas(2);
    views::CerrarVentanaAxo(0);
    views::Axoutils& p = AbrirPaleta();
    EXPECT_TRUE(p.Op[1].Valor());   // the option follows the count of open windows
    p.AnadirVista.Pulsar();
    EXPECT_FALSE(p.Cargada());
    EXPECT_EQ(views::SlotsAxoAbiertos(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(views::VentanaAxo(0).Cargada());
    EXPECT_EQ(views::VentanaAxo(0).Titulo(), "Axonométrica - 1");
    EXPECT_EQ(views::VentanaAxo(0).Vista.AngulosIniciales, shell::vistas().AngulosVistaAnadir);
    EXPECT_EQ(shell::vistas().NumVentanasAxo, 2);
}

TEST_F(PaletaAxo, ConNueveVentanasOtraYAnadirDeshabilitado) {
    for (int i = 0; i < 9; ++i) views::AnadirVista();
    ASSERT_EQ(shell::vistas().NumVentanasAxo, 9);
    views::Axoutils& p = AbrirPaleta();
    EXPECT_TRUE(p.Op[4].Valor());
    EXPECT_FALSE(p.AnadirVista.Habilitado());
    p.Op[4].Pulsar();
    EXPECT_EQ(shell::vistas().NumVentanasAxo, 9);
    p.Cerrar.Pulsar();
    // Back to fewer windows, the button is usable again.
    views::CerrarVentanaAxo(8);
    EXPECT_TRUE(AbrirPaleta().AnadirVista.Habilitado());
}

TEST_F(PaletaAxo, PuntoDeVistaPideUnaVentanaActiva) {
    views::Axoutils& p = AbrirPaleta();
    shell::vistas().VentanaAxoActiva = -1;
    guion.EsperarMensaje("No hay una axonométrica seleccionada");
    p.PuntoDeVista.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_TRUE(p.Cargada());
    EXPECT_EQ(shell::estado().ModoHerramientaVista, 0);

    views::DisponerVentanas(1);
    shell::vistas().VentanaAxoActiva = 0;
    p.PuntoDeVista.Pulsar();
    EXPECT_FALSE(p.Cargada());
    EXPECT_EQ(shell::estado().ModoHerramientaVista, 5);
    EXPECT_EQ(views::planta().Picture1.Puntero(), platform::puntero::kCruz);
}

// --- FormVista ------------------------------------------------------------------------

TEST_F(FormVistaPrueba, AceptarEscribeLasCeldasDeSusControles) {
    auto& c = shell::estado().EstadoPrograma;
    c(71) = 1; c(72) = 0; c(73) = 1; c(74) = 0; c(75) = 1; c(76) = 0; c(77) = 0; c(101) = 1;
    c(104) = 0; c(105) = 1; c(106) = 0; c(107) = 1;
    const int nudosPorPlanta = model::modelo().NudosPorPlanta;
    ASSERT_GT(nudosPorPlanta, 0);
    views::FormVista& f = views::formVista();
    guion.AlMostrarModal(f, [&] {
        EXPECT_EQ(f.Izquierda(), 300);
        EXPECT_EQ(f.Arriba(), 450);
        // The boxes show the cells.
        EXPECT_EQ(f.DibForjado.Valor(), 1);
        EXPECT_EQ(f.DibNumNudo.Valor(), 0);
        EXPECT_EQ(f.DIBUNU.Valor(), 1);
        EXPECT_TRUE(f.Option3D2.Valor());
        EXPECT_FALSE(f.Option3D1.Valor());
        EXPECT_EQ(f.INTENSI.Valor(), 1);
        EXPECT_TRUE(f.PLT[1].Valor());
        EXPECT_EQ(f.Text1.Texto(), std::to_string(nudosPorPlanta));
        // Every check box the other way round, all windows, 12.6 nodes.
        for (platform::CasillaVerificacion* k : {&f.DibForjado, &f.DibNumNudo, &f.DibNumBarra, &f.DibTrama,
                                                 &f.CalajeTrama, &f.CalajeBarra, &f.DIBUNU, &f.INTENSI})
            k->Pulsar();
        f.Option3D1.Pulsar();
        f.Text1.PonerTexto("12.6");
        f.Mover(600, 900);
        f.Aceptar.Pulsar();
    });
    shell::EjecutarOrden("AbrirDialogoVista");
    EXPECT_FALSE(f.Cargada());
    const struct { int celda, valor; } esperado[] = {
        {71, 0}, {72, 1}, {73, 0}, {74, 1}, {75, 0}, {76, 1}, {77, 0}, {101, 0},
        {104, 1}, {105, 1}, {106, 13}, {107, 0}, {102, 600}, {103, 900}};
    for (const auto& e : esperado) EXPECT_EQ(c(e.celda), e.valor) << "celda " << e.celda;
    EXPECT_EQ(views::planta().Picture1.Puntero(), platform::puntero::kFlecha);
}

TEST_F(FormVistaPrueba, PorCotasSinNivelTomaElDeLaPrimeraPlantaEnMetros) {
    auto& c = shell::estado().EstadoPrograma;
    c(105) = 3;
    c(106) = 0;
    views::FormVista& f = views::formVista();
    guion.AlMostrarModal(f, [&] {
        // The first storey's nodes stand at 3 m.
        EXPECT_EQ(c(106), 300);
        EXPECT_EQ(f.Text2.Texto(), " 3");
        EXPECT_TRUE(f.PLT[3].Valor());
        f.Text2.PonerTexto("4.25");
        f.Aceptar.Pulsar();
    });
    views::AbrirDialogoVista();
    EXPECT_EQ(c(105), 3);
    EXPECT_EQ(c(106), 425);
}

TEST_F(FormVistaPrueba, CancelarNoEscribeNingunaOpcion) {
    auto& c = shell::estado().EstadoPrograma;
    const std::vector<int> celdas = {71, 72, 73, 74, 75, 76, 77, 101, 104, 105, 106, 107};
    for (int k : celdas) c(k) = 0;
    c(104) = 1;
    c(105) = 2;
    c(106) = 7;
    std::vector<int16_t> antes;
    for (int k : celdas) antes.push_back(c(k));
    views::FormVista& f = views::formVista();
    guion.AlMostrarModal(f, [&] {
        for (platform::CasillaVerificacion* k : {&f.DibForjado, &f.CalajeDXF, &f.INTENSI}) k->Pulsar();
        f.Option3D2.Pulsar();
        f.PLT[3].Pulsar();
        f.Text2.PonerTexto("9");
        f.Mover(60, 90);
        f.Cancelar.Pulsar();
    });
    views::AbrirDialogoVista();
    for (size_t i = 0; i < celdas.size(); ++i) EXPECT_EQ(c(celdas[i]), antes[i]) << "celda " << celdas[i];
    // Only its place is remembered.
    EXPECT_EQ(c(102), 60);
    EXPECT_EQ(c(103), 90);
}

TEST_F(FormVistaPrueba, ElCalajeDxfPideSuIcono) {
    auto& c = shell::estado().EstadoPrograma;
    c(105) = 2;
    views::FormVista& f = views::formVista();
    auto aceptarConDxf = [&] {
        guion.AlMostrarModal(f, [&] {
            if (f.CalajeDXF.Valor() == 0) f.CalajeDXF.Pulsar();
            f.Aceptar.Pulsar();
            if (f.Cargada()) f.Cancelar.Pulsar();
        });
        views::AbrirDialogoVista();
    };
    // Without the icon the acceptance stops with error 53.
    guion.EsperarMensajeQueContiene("Error 53");
    aceptarConDxf();
    EXPECT_NE(views::planta().Picture1.Puntero(), platform::puntero::kPersonalizado);

    // A file that is not an icon stops it too.
    std::ofstream(shell::RutaPrograma("DXF.ICO"), std::ios::binary) << "ico";
    guion.EsperarMensajeQueContiene("Error 481");
    aceptarConDxf();
    EXPECT_NE(views::planta().Picture1.Puntero(), platform::puntero::kPersonalizado);
    EXPECT_EQ(views::planta().Picture1.IconoRaton(), nullptr);

    std::filesystem::copy_file(std::string(GRALO_DATA) + "/DXF.ICO", shell::RutaPrograma("DXF.ICO"),
                               std::filesystem::copy_options::overwrite_existing);
    aceptarConDxf();
    EXPECT_EQ(c(77), 1);
    EXPECT_EQ(views::planta().Picture1.Puntero(), platform::puntero::kPersonalizado);
    ASSERT_NE(views::planta().Picture1.IconoRaton(), nullptr);
    EXPECT_EQ(views::planta().Picture1.IconoRaton()->imagen.ancho, 32);
}

}  // namespace
