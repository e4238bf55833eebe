#include "results/salre.h"

#include <filesystem>
#include <string>
#include <vector>

#include "../shell/prueba_kalo.h"
#include "model/modelo.h"
#include "platform/impresora.h"
#include "shell/ayuda.h"
#include "shell/estado.h"
#include "shell/registro_comandos.h"

namespace {

namespace fs = std::filesystem;
using results::Salre;
using results::salre;

class SalidaNumerica : public prueba::ConKalo {
protected:
    void SetUp() override {
        ConKalo::SetUp();
        model::Modelo& m = model::modelo();
        // A data directory with a blank and a ";" in its name.
        datos_ = dir / "mis trabajos;2";
        fs::create_directories(datos_);
        m.DirDatos = datos_.string() + "/";
        m.NombreEstructura = "PORT";
        shell::estado().OrdenVisor = "xmessage -file";
        shell::FijarLanzadorProgramas([this](const std::vector<std::string>& a) {
            lanzados.push_back(a);
            return arrancaVisor;
        });
        // The listings write a line each, so the file shows which ran.
        shell::RegistrarOrden("ListarDatosEstructura", [this] {
            llamadas.push_back("datos");
            results::FicheroSalidaNumerica().ImprimirLinea("DATOS");
        });
        shell::RegistrarOrden("ListarResultadosCalculo", [this] {
            llamadas.push_back("resultados");
            results::FicheroSalidaNumerica().ImprimirLinea("RESULTADOS");
        });
        platform::ImpresoraSistema().PonerSalida(std::make_shared<platform::SalidaImpresoraGrabada>());
    }
    void TearDown() override {
        salre().Descargar();
        shell::FijarLanzadorProgramas(nullptr);
        platform::ImpresoraSistema().PonerSalida(nullptr);
        EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
        ConKalo::TearDown();
    }
    void ConResultados(bool validos) {
        model::modelo().EstadoPasos(1, 9) = validos ? 1 : 0;
        model::modelo().EstructuraModificada = 0;
    }
    Salre& Abrir() {
        results::AbrirSalidasNumericas();
        return salre();
    }
    std::string Listado() const { return prueba::LeerFichero(datos_ / "SAPORT.SAL"); }
    int16_t& Op(int f, int c) { return shell::estado().OpcionesListado(f, c); }

    fs::path datos_;
    std::vector<std::vector<std::string>> lanzados;
    std::vector<std::string> llamadas;
    bool arrancaVisor = true;
};

TEST_F(SalidaNumerica, SinResultadosSoloSePuedenListarLosDatos) {
    ConResultados(false);
    Op(1, 0) = 3;
    Op(0, 1) = 1;
    Op(0, 0) = 1;
    Salre& s = Abrir();
    EXPECT_TRUE(s.Visible());
    EXPECT_TRUE(s.DATOS.Valor());
    EXPECT_TRUE(s.DATOS.Habilitado());
    EXPECT_FALSE(s.RESULTADOS.Habilitado());
    EXPECT_FALSE(s.DATYRES.Habilitado());
    for (platform::CasillaVerificacion* c : {&s.DESPLA, &s.ESFU, &s.REAC}) {
        EXPECT_EQ(c->Valor(), 0) << c->Nombre();
        EXPECT_FALSE(c->Habilitado()) << c->Nombre();
    }
    EXPECT_EQ(Op(1, 0), 1);
    EXPECT_TRUE(s.DETA.Valor());
    EXPECT_TRUE(s.IMPRESORA.Valor());
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M75");
}

// With valid results the dialog always opens on "Resultados" with the short
// forces and the reactions; only the level and the destination are kept.
TEST_F(SalidaNumerica, ConResultadosAbreEnResultadosConEsfuerzosYReacciones) {
    ConResultados(true);
    Op(1, 0) = 1;
    Op(0, 1) = -1;
    Op(0, 0) = 2;
    Op(1, 1) = 1;
    Op(1, 3) = 1;
    Op(2, 0) = Op(3, 0) = Op(4, 0) = 9;
    model::modelo().ParametrosArmado(0, 20) = 1;
    Salre& s = Abrir();
    EXPECT_TRUE(s.RESULTADOS.Valor());
    EXPECT_TRUE(s.DATYRES.Habilitado());
    EXPECT_EQ(s.DESPLA.Valor(), 0);
    EXPECT_EQ(s.ESFU.Valor(), 1);
    EXPECT_TRUE(s.ESFURESU.Valor());
    EXPECT_EQ(s.REAC.Valor(), 1);
    EXPECT_TRUE(s.MUYRESU.Valor());
    EXPECT_TRUE(s.FICHERO.Valor());
    EXPECT_EQ((std::vector<int>{Op(1, 1), Op(1, 2), Op(1, 3), Op(1, 4)}), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ((std::vector<int>{Op(2, 0), Op(3, 0), Op(4, 0)}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(model::modelo().ParametrosArmado(0, 20), 0);
}

TEST_F(SalidaNumerica, LasEleccionesFueraDeRangoVuelvenASusValores) {
    ConResultados(false);
    Op(0, 1) = 5;
    Op(0, 0) = 7;
    Salre& s = Abrir();
    EXPECT_TRUE(s.RESUM.Valor());
    EXPECT_TRUE(s.FICHERO.Valor());
    EXPECT_EQ(Op(0, 1), 0);
    EXPECT_EQ(Op(0, 0), 2);
}

// Destination 0 selects no destination button; it is kept, and the file
// goes to the viewer, the path one argument with its blank and ";".
TEST_F(SalidaNumerica, SinDestinoElegidoElListadoVaAlVisorComoUnSoloArgumento) {
    ConResultados(false);
    Op(0, 0) = 0;
    Salre& s = Abrir();
    EXPECT_FALSE(s.PANTALLA.Valor() || s.IMPRESORA.Valor() || s.FICHERO.Valor());
    s.Command3D2.Pulsar();
    EXPECT_EQ(Op(0, 0), 0);
    EXPECT_FALSE(s.Visible());
    EXPECT_TRUE(s.Cargada());
    ASSERT_EQ(lanzados.size(), 1u);
    EXPECT_EQ(lanzados[0], (std::vector<std::string>{"xmessage", "-file", (datos_ / "SAPORT.SAL").string()}));
    EXPECT_EQ(Listado(), "DATOS\r\n");
}

TEST_F(SalidaNumerica, CadaClaseEscribeSusListadosEnOrden) {
    struct Caso {
        platform::BotonOpcion Salre::*clase;
        std::vector<std::string> llamadas;
        const char* fichero;
    } casos[] = {
        {&Salre::DATOS, {"datos"}, "DATOS\r\n"},
        {&Salre::DATYRES, {"datos", "resultados"}, "DATOS\r\nRESULTADOS\r\n"},
        {&Salre::RESULTADOS, {"resultados"}, "RESULTADOS\r\n"},
    };
    ConResultados(true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero);
        llamadas.clear();
        Salre& s = Abrir();
        (s.*c.clase).PonerValor(true);
        s.ESFUDETA.PonerValor(true);
        s.DESPLA.PonerValor(1);
        s.Command3D2.Pulsar();
        EXPECT_EQ(llamadas, c.llamadas);
        EXPECT_EQ(Listado(), c.fichero);
        EXPECT_EQ((std::vector<int>{Op(1, 1), Op(1, 2), Op(1, 3), Op(1, 4)}), (std::vector<int>{1, 0, 1, 1}));
    }
}

TEST_F(SalidaNumerica, UnaEleccionDeResultadosCaducadaSeListaComoDatos) {
    ConResultados(true);
    Salre& s = Abrir();
    ASSERT_TRUE(s.RESULTADOS.Valor());
    model::modelo().EstadoPasos(1, 9) = 0;   // the job was analysed again and failed, say
    s.Command3D2.Pulsar();
    EXPECT_EQ(Op(1, 0), 1);
    EXPECT_EQ((std::vector<int>{Op(1, 1), Op(1, 2), Op(1, 3), Op(1, 4)}), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(llamadas, (std::vector<std::string>{"datos"}));
}

TEST_F(SalidaNumerica, UnVisorQueNoArrancaDaUnMensajeConSuOrden) {
    ConResultados(false);
    arrancaVisor = false;
    guion.EsperarMensaje("No se ha podido abrir el visor de listados: xmessage -file");
    Abrir().Command3D2.Pulsar();
}

TEST_F(SalidaNumerica, AImpresoraSePreguntaAntesDeImprimir) {
    ConResultados(false);
    Op(0, 0) = 1;
    guion.EsperarMensaje("COLOQUE LA IMPRESORA", platform::respuesta::kCancelar);
    Abrir().Command3D2.Pulsar();
    EXPECT_TRUE(lanzados.empty());
    EXPECT_EQ(Listado(), "DATOS\r\n");
}

TEST_F(SalidaNumerica, SalirGuardaLaEleccionYCierra) {
    ConResultados(false);
    Op(0, 0) = 2;
    Salre& s = Abrir();
    s.IMPRESORA.PonerValor(true);
    s.DETA.PonerValor(true);
    s.Command3D1.Pulsar();
    EXPECT_FALSE(s.Cargada());
    EXPECT_EQ(Op(0, 0), 1);
    EXPECT_EQ(Op(0, 1), 1);
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M2");
    EXPECT_TRUE(llamadas.empty());
}

}  // namespace
