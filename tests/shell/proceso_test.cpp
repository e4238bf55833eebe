#include "shell/proceso.h"

#include <vector>

#include "programa_prueba.h"
#include "shell/acerca.h"
#include "shell/ayuda.h"
#include "platform/forma.h"
#include "platform/servicios.h"

namespace {

using prueba_shell::ConPrograma;

class Ventanas : public ConPrograma {
protected:
    void SetUp() override {
        ConPrograma::SetUp();
        shell::FijarLanzadorProgramas([this](const std::vector<std::string>& a) {
            lanzados.push_back(a);
            return true;
        });
    }
    void TearDown() override {
        shell::FijarLanzadorProgramas(nullptr);
        ConPrograma::TearDown();
    }
    std::vector<std::vector<std::string>> lanzados;
};

// A run in the manner of the long runs: a step per yield, stopped by ABORTAR.
int EjecutarPasos(int pasos) {
    shell::Proceso& p = shell::proceso();
    p.Mostrar();
    p.Label1.PonerTitulo("Preparando Calculo");
    platform::EjecucionLarga larga;
    int hechos = 0;
    for (; hechos < pasos; ++hechos) {
        platform::CederEventos();
        if (shell::estado().AbortarProceso == 1) break;
        p.Panel3D1.PonerValor(100 * (hechos + 1) / pasos);
    }
    p.Descargar();
    return hechos;
}

TEST_F(Ventanas, AbortarDetieneLaEjecucionYLaSiguienteEmpiezaLimpia) {
    guion.EnCesion(3, [] { EXPECT_TRUE(shell::proceso().ABORTAR.Pulsar()); });
    EXPECT_EQ(EjecutarPasos(10), 2);
    EXPECT_EQ(shell::estado().AbortarProceso, 1);

    shell::proceso().Mostrar();
    EXPECT_EQ(shell::estado().AbortarProceso, 0);
    EXPECT_EQ(shell::proceso().Label2.Titulo(), "");
    shell::proceso().Descargar();
}

TEST_F(Ventanas, LaBienvenidaSeCentraYColocaSusBotones) {
    shell::presen().Mostrar();
    shell::Presen& p = shell::presen();
    EXPECT_EQ(p.Izquierda(), 277 * 15);
    EXPECT_EQ(p.Arriba(), 169 * 15);
    EXPECT_EQ(p.Ancho(), 470 * 15);
    EXPECT_TRUE(p.Picture1.Dibujo().TieneImagen());
    for (int i = 0; i < 3; ++i) {
        const platform::Boton& b = shell::presen().Command1[i];
        EXPECT_EQ(b.Izquierda() + b.Ancho(), 423 * 15) << i;
        EXPECT_EQ(b.Arriba(), static_cast<int>(0.45 * 430 * 15 + i * 0.4 * 430 * 15 / 3 + 0.5)) << i;
    }
}

TEST_F(Ventanas, LosBotonesDeLaBienvenida) {
    shell::Presen& p = shell::presen();
    shell::Estado& e = shell::estado();
    p.Mostrar();

    // Technical notes: the viewer opens the document, the window comes back.
    ASSERT_TRUE(p.Command1[0].Pulsar());
    ASSERT_EQ(lanzados.size(), 1u);
    EXPECT_EQ(lanzados[0], (std::vector<std::string>{"xdg-open", instalado().string() + "/QF.HLP"}));
    EXPECT_EQ(e.EstadoBienvenida, 2);
    EXPECT_TRUE(p.Visible());

    // Manufacturers: without their window in the build, said so, and the
    // welcome window comes back at once.
    guion.EsperarMensaje("Orden no disponible");
    ASSERT_TRUE(p.Command1[1].Pulsar());
    EXPECT_TRUE(p.Visible());
    // Hidden while their window is open.
    int abiertos = 0;
    shell::RegistrarOrden("AbrirFabricantes", [&] { ++abiertos; });
    ASSERT_TRUE(p.Command1[1].Pulsar());
    EXPECT_EQ(abiertos, 1);
    EXPECT_FALSE(p.Visible());
    EXPECT_EQ(e.EstadoBienvenida, 2);
    EXPECT_EQ(shell::kalo().Puntero(), platform::puntero::kCruz);

    p.Mostrar();
    ASSERT_TRUE(p.Command1[2].Pulsar());
    EXPECT_EQ(e.EstadoBienvenida, 0);
    EXPECT_FALSE(p.Cargada());
}

TEST_F(Ventanas, SinDocumentoDeAyudaSeAvisa) {
    std::filesystem::remove(instalado() / "QF.HLP");
    guion.EsperarMensaje("No se encuentra el fichero de ayuda QF.HLP");
    shell::AbrirDocumentoAyuda("QF.HLP");
    EXPECT_TRUE(lanzados.empty());
    EXPECT_EQ(guion.Mensajes().back().estilo, platform::estilo::kExclamacion);
}

TEST_F(Ventanas, ElVisorRecibeLaRutaComoUnArgumento) {
    shell::estado().OrdenVisor = R"("/opt/mi visor/ver" -R  --titulo "a b")";
    EXPECT_TRUE(shell::AbrirEnVisor("/tmp/SA NAVE.SAL"));
    ASSERT_EQ(lanzados.size(), 1u);
    EXPECT_EQ(lanzados[0], (std::vector<std::string>{"/opt/mi visor/ver", "-R", "--titulo", "a b",
                                                     "/tmp/SA NAVE.SAL"}));
    shell::estado().OrdenVisor = "  ";
    EXPECT_FALSE(shell::AbrirEnVisor("/tmp/x"));
    EXPECT_EQ(lanzados.size(), 1u);
}

TEST_F(Ventanas, AcercaDeComponeElTextoYSeCierraConAceptar) {
    shell::MemoriaSistema m;
    m.fisicaTotal = 536870912;          // 512 MB: 536.8 as the old count gives it
    m.fisicaLibre = m.fisicaTotal / 4;
    m.virtualTotal = 2 * m.fisicaTotal;
    m.virtualLibre = m.fisicaTotal;
    EXPECT_EQ(shell::ComponerTextoAcerca(" v 5.66", m),
              "BRENOLIT KALO-Win32 Version  v 5.66 \n     Win-95/98 Win-NT\n\n"
              " 536.8Mb    25%   50% Libre");

    shell::Form1& f = shell::form1();
    std::string mostrado;
    guion.AlMostrarModal(f, [&] {
        mostrado = f.Label1.Titulo();
        EXPECT_TRUE(f.Command1.Pulsar());
    });
    shell::MostrarAcercaDe();
    EXPECT_EQ(mostrado.rfind("BRENOLIT KALO-Win32 Version  v 5.66 \n", 0), 0u) << mostrado;
    EXPECT_FALSE(f.Cargada());
    EXPECT_TRUE(f.TextoAcerca.empty());
}

}  // namespace
