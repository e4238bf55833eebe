// The settings screens of the Utilidades menu: listing units (ENVO.DAT),
// waffle-slab origin and partial solids (RR.DAT), DXF text height
// (PL45.DAT). Each screen is driven from its menu item, as the user would.
#include <gtest/gtest.h>

#include <string>

#include "platform/menu.h"
#include "programa_prueba.h"
#include "shell/gestion_auxiliar.h"
#include "shell/lista.h"

namespace {

using prueba_shell::LeerBytes;

class GestionAuxiliarPrueba : public prueba_shell::ConPrograma {
protected:
    void SetUp() override {
        ConPrograma::SetUp();
        shell::InstalarShell();
        shell::gestionAuxiliar() = shell::EstadoGestionAuxiliar{};
        for (platform::Menu* m : {&k().Utilidades, &k().otros}) m->PonerHabilitado(true);
        // The waffle-slab entries are hidden in the shipped menu; a user of
        // the old program reached them all the same.
        k().ORIGENRETIC.PonerVisible(true);
        k().MAZPARRETI.PonerVisible(true);
    }
    void TearDown() override {
        if (shell::form3().Cargada()) shell::form3().Descargar();
        ConPrograma::TearDown();
    }
    shell::Kalo& k() { return shell::kalo(); }

    std::string Escrito(const std::string& nombre) { return LeerBytes(usuario() / nombre); }
    bool Existe(const std::string& nombre) { return std::filesystem::exists(usuario() / nombre); }

    // The next Form3 shows these lines under this title, then the user
    // chooses line `elegir` (from 0) with "O.K.", or "Cancelar" for -1.
    void ElegirEnLista(const std::string& titulo, std::vector<std::string> lineas, int preseleccion,
                       int elegir, const std::string& lineaEstado = {}) {
        guion.AlMostrarModal(shell::form3(), [=] {
            shell::Form3& f = shell::form3();
            if (!lineaEstado.empty()) {
                EXPECT_EQ(shell::LineaEstado(), lineaEstado);
            }
            EXPECT_EQ(f.Label1.Titulo(), titulo);
            ASSERT_EQ(f.List1.NumElementos(), static_cast<int>(lineas.size()));
            for (size_t i = 0; i < lineas.size(); ++i) EXPECT_EQ(f.List1.Elemento(static_cast<int>(i)), lineas[i]);
            EXPECT_EQ(f.List1.IndiceLista(), preseleccion);
            if (elegir < 0) {
                f.Command2.Pulsar();
                return;
            }
            f.List1.PonerIndiceLista(elegir);
            f.Command1.Pulsar();
        });
    }
};

TEST_F(GestionAuxiliarPrueba, UnidadesEscribeLaPosicionElegidaYCancelarNada) {
    Instalar("ENVO.DAT", " 1\r\n 1 \r\n");
    ElegirEnLista("Unidades Listados:Metros", {"Metros", "Centim"}, 0, 1, "Unidades de Listados Actual:Metros");
    EXPECT_TRUE(k().Unidades.Pulsar());
    EXPECT_EQ(Escrito("ENVO.DAT"), " 1\r\n 2 \r\n");

    // Now the writable copy says centimetres; "Metros" writes 1.
    ElegirEnLista("Unidades Listados:Centim", {"Metros", "Centim"}, 1, 0);
    EXPECT_TRUE(k().Unidades.Pulsar());
    EXPECT_EQ(Escrito("ENVO.DAT"), " 1\r\n 1 \r\n");

    // "Cancelar" leaves the file as it was, byte for byte.
    prueba_shell::EscribirBytes(usuario() / "ENVO.DAT", "0\r\n1\r\n");
    ElegirEnLista("Unidades Listados:Metros", {"Metros", "Centim"}, 0, -1);
    EXPECT_TRUE(k().Unidades.Pulsar());
    EXPECT_EQ(Escrito("ENVO.DAT"), "0\r\n1\r\n");
}

TEST_F(GestionAuxiliarPrueba, ArribaCambiaElOrigenEnSeguidaYConservaLaLinea2) {
    Instalar("RR.DAT", " 1 \r\n 1 \r\n");
    shell::estado().EstadoPrograma(100) = 1;
    ElegirEnLista("ORIGEN:Abajo", {"Abajo", "Arriba"}, 0, 1);
    EXPECT_TRUE(k().ORIGENRETIC.Pulsar());
    EXPECT_EQ(shell::estado().EstadoPrograma(100), -1);
    EXPECT_EQ(Escrito("RR.DAT"), "-1 \r\n 1 \r\n");
    // Shown next time as the current origin.
    ElegirEnLista("ORIGEN:Arriba", {"Abajo", "Arriba"}, 1, -1);
    EXPECT_TRUE(k().ORIGENRETIC.Pulsar());
    EXPECT_EQ(shell::estado().EstadoPrograma(100), -1);
}

TEST_F(GestionAuxiliarPrueba, MacizadosParcialesEscribeLaLinea2) {
    Instalar("RR.DAT", "-1 \r\n 0 \r\n");
    ElegirEnLista("MACIZADOS PARCIALES:NO", {"SI", "NO"}, 1, 0);
    EXPECT_TRUE(k().MAZPARRETI.Pulsar());
    EXPECT_EQ(Escrito("RR.DAT"), "-1 \r\n 1 \r\n");
    ElegirEnLista("MACIZADOS PARCIALES:SI", {"SI", "NO"}, 0, 1);
    EXPECT_TRUE(k().MAZPARRETI.Pulsar());
    EXPECT_EQ(Escrito("RR.DAT"), "-1 \r\n 0 \r\n");
}

// The shipped RR.DAT carries both lines, so the screens read it as shipped.
TEST_F(GestionAuxiliarPrueba, ElRrDatDistribuidoTieneLasDosLineas) {
    ElegirEnLista("MACIZADOS PARCIALES:NO", {"SI", "NO"}, 1, -1);
    EXPECT_TRUE(k().MAZPARRETI.Pulsar());
    EXPECT_FALSE(Existe("RR.DAT"));
}

// "O.K." with nothing selected (a units code other than 1 and 2 preselects
// nothing) chooses line 0: units code 0, origin 1, flag 0.
TEST_F(GestionAuxiliarPrueba, OkSinLineaElegidaDaCero) {
    Instalar("ENVO.DAT", " 1\r\n 5 \r\n");
    guion.AlMostrarModal(shell::form3(), [] {
        EXPECT_EQ(shell::form3().List1.IndiceLista(), -1);
        shell::form3().Command1.Pulsar();
    });
    EXPECT_TRUE(k().Unidades.Pulsar());
    EXPECT_EQ(Escrito("ENVO.DAT"), " 1\r\n 0 \r\n");

    Instalar("RR.DAT", "-1 \r\n 1 \r\n");
    guion.AlMostrarModal(shell::form3(), [] {
        shell::form3().List1.PonerIndiceLista(-1);
        shell::form3().Command1.Pulsar();
    });
    EXPECT_TRUE(k().ORIGENRETIC.Pulsar());
    EXPECT_EQ(Escrito("RR.DAT"), " 1 \r\n 1 \r\n");
    EXPECT_EQ(shell::estado().EstadoPrograma(100), 1);
    guion.AlMostrarModal(shell::form3(), [] {
        shell::form3().List1.PonerIndiceLista(-1);
        shell::form3().Command1.Pulsar();
    });
    EXPECT_TRUE(k().MAZPARRETI.Pulsar());
    EXPECT_EQ(Escrito("RR.DAT"), " 1 \r\n 0 \r\n");
}

// A missing file is reported with its number and step, and nothing is written.
TEST_F(GestionAuxiliarPrueba, UnFicheroQueFaltaSeInformaYNoSeEscribeNada) {
    std::filesystem::remove(instalado() / "ENVO.DAT");
    guion.EsperarMensaje("Err GestionAuxiliar: 53 1");
    EXPECT_TRUE(k().Unidades.Pulsar());
    EXPECT_FALSE(Existe("ENVO.DAT"));
    // A RR.DAT of one line (the old shipped file) fails reading line 2.
    Instalar("RR.DAT", " 1 \r\n");
    guion.EsperarMensaje("Err GestionAuxiliar: 62 1");
    EXPECT_TRUE(k().ORIGENRETIC.Pulsar());
    EXPECT_FALSE(Existe("RR.DAT"));
    EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
}

TEST_F(GestionAuxiliarPrueba, AlturaDeTextosSeGuardaComoSeEscribe) {
    Instalar("PL45.DAT", "PL45\r\nDXF\r\n25\r\n7\r\n");
    guion.EsperarEntrada("Altura de Textos en Planos DXF", "0.25");
    EXPECT_TRUE(k().ALTUTEXDXF.Pulsar());
    EXPECT_EQ(Escrito("PL45.DAT"), "PL45\r\nDXF\r\n0.25\r\n7\r\n");
    EXPECT_EQ(guion.Pitidos(), 0);
}

TEST_F(GestionAuxiliarPrueba, AlturaDeTextosRechazaLoQueNoEsUnNumeroPositivo) {
    Instalar("PL45.DAT", "PL45\r\nDXF\r\n25\r\n");
    int pitidos = 0;
    for (const char* respuesta : {"-2", "0", "1,5", "abc", "1.2.3"}) {
        SCOPED_TRACE(respuesta);
        guion.ResponderEntrada(respuesta);
        EXPECT_TRUE(k().ALTUTEXDXF.Pulsar());
        EXPECT_EQ(guion.Pitidos(), ++pitidos);
        EXPECT_FALSE(Existe("PL45.DAT"));
    }
    // An empty answer (or a cancel) changes nothing, silently.
    guion.CancelarEntrada();
    EXPECT_TRUE(k().ALTUTEXDXF.Pulsar());
    EXPECT_EQ(guion.Pitidos(), pitidos);
    EXPECT_FALSE(Existe("PL45.DAT"));
}

TEST_F(GestionAuxiliarPrueba, AlturaDeTextosSinPl45DaUnMensajeYNoEscribe) {
    std::filesystem::remove(instalado() / "PL45.DAT");
    guion.EsperarMensajeQueContiene("PL45.DAT");
    EXPECT_TRUE(k().ALTUTEXDXF.Pulsar());
    EXPECT_FALSE(Existe("PL45.DAT"));
}

TEST(AlturaTextoValida, SoloNumerosDecimalesPositivos) {
    struct { const char* texto; bool valida; } casos[] = {
        {"0.25", true}, {"12", true}, {".5", true}, {"25.", true},
        {"0", false}, {"0.0", false}, {"-1", false}, {"1,5", false}, {" 2", false},
        {"2e3", false}, {"+3", false}, {".", false}, {"", false}};
    for (const auto& c : casos) EXPECT_EQ(shell::AlturaTextoValida(c.texto), c.valida) << c.texto;
}

}  // namespace
