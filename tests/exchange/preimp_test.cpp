#include "exchange/preimp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../platform/guion_prueba.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/impresora.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/mensajes.h"

namespace {

namespace fs = std::filesystem;

std::string Leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
void EscribirBytes(const fs::path& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << bytes;
}

const std::string kPlt = "Courier New\r\n10\r\n 60 \r\n 4 \r\n 20 \r\n 8 \r\n";

class Preparar : public ConGuion {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               (std::string("gralo_preimp_") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& e : fs::directory_iterator(GRALO_DATA))
            if (e.path().filename() == "VIRNA41.MSJ") fs::copy_file(e.path(), dir_ / "VIRNA41.MSJ");
        model::modelo() = model::Modelo{};
        model::modelo().DirPrograma = dir_.string() + "/";
        shell::estado() = shell::Estado{};
        anteriores_ = platform::ImpresoraSistema().Ajustes();
        // 28 cm of paper less 0.5 cm top and bottom: 270 mm printable.
        platform::AjustesImpresora a = anteriores_;
        a.altoPapelCm = 28.0;
        a.margenCm = 0.5;
        platform::ImpresoraSistema().PonerAjustes(a);
    }
    void TearDown() override {
        exchange::preimp().Descargar();
        platform::ImpresoraSistema().PonerAjustes(anteriores_);
        ConGuion::TearDown();
        EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
        platform::CerrarTodosLosFicheros();
        fs::remove_all(dir_);
    }
    fs::path Plt() const { return dir_ / "PLT.DAT"; }

    // Opens the dialog as the menu does and runs the user's actions in it.
    void Abrir(std::function<void(exchange::Preimp&)> acciones) {
        guion.AlMostrarModal(exchange::preimp(), [acciones] { acciones(exchange::preimp()); });
        exchange::PrepararImpresora();
    }

    fs::path dir_;
    platform::AjustesImpresora anteriores_;
};

TEST_F(Preparar, AbreConLosValoresDePltYLaAlturaEfectiva) {
    EscribirBytes(Plt(), kPlt);
    Abrir([](exchange::Preimp& p) {
        EXPECT_EQ(p.Text1.Texto(), "60");
        EXPECT_EQ(p.Text2.Texto(), "4");
        EXPECT_EQ(p.Text3.Texto(), "20");
        EXPECT_EQ(p.Text4.Texto(), "8");
        EXPECT_EQ(p.Panel3D1.Titulo(), "Courier New");
        EXPECT_EQ(p.Panel3D2.Titulo(), "10");
        EXPECT_EQ(p.Label7.Titulo(), " 270");
        p.ABANDONER.Pulsar();
    });
    EXPECT_EQ(Leer(Plt()), kPlt);
}

TEST_F(Preparar, SinPltLoCreaVacioYMuestraCeros) {
    Abrir([](exchange::Preimp& p) {
        EXPECT_EQ(p.Text1.Texto(), "0");
        EXPECT_EQ(p.Panel3D1.Titulo(), "");
        p.ABANDONER.Pulsar();
    });
    ASSERT_TRUE(fs::exists(Plt()));
    EXPECT_EQ(fs::file_size(Plt()), 0u);
}

// Lines x spacing against the 270 mm of the printer, and the foot margin
// in lines: Int(0.1 + margin / spacing).
TEST_F(Preparar, AceptarCompruebaQueCabenYGuardaLosAjustes) {
    struct Caso {
        const char* lineas;
        const char* separacion;
        const char* margenVertical;
        bool cabe;
        int16_t margenLineas;
    } casos[] = {
        {"60", "4", "20", true, 5},
        {"60", "4", "2", true, 0},
        {"70", "4", "20", false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.lineas) + " x " + c.separacion);
        EscribirBytes(Plt(), kPlt);
        shell::estado() = shell::Estado{};
        if (!c.cabe) {
            guion.EsperarMensaje("NO caben en una pagina de 270mm de Altura efectiva");
        }
        Abrir([&](exchange::Preimp& p) {
            p.Text1.PonerTexto(c.lineas);
            p.Text2.PonerTexto(c.separacion);
            p.Text3.PonerTexto("15");
            p.Text4.PonerTexto(c.margenVertical);
            p.ACEPTAR.Pulsar();
        });
        EXPECT_FALSE(exchange::preimp().Cargada());
        const shell::Estado& e = shell::estado();
        if (c.cabe) {
            EXPECT_EQ(Leer(Plt()), std::string("Courier New\r\n10\r\n ") + c.lineas + " \r\n " +
                                       c.separacion + " \r\n 15 \r\n " + c.margenVertical + " \r\n");
            EXPECT_EQ(e.LineasPorPagina, 60);
            EXPECT_EQ(e.SeparacionLineas, 4);
            EXPECT_EQ(e.MargenImpresora, 15);
            EXPECT_EQ(e.MargenLineasListado, c.margenLineas);
        } else {
            EXPECT_EQ(Leer(Plt()), kPlt);
            EXPECT_EQ(e.LineasPorPagina, 0);
            EXPECT_EQ(e.MargenLineasListado, 0);
        }
    }
    EXPECT_EQ(guion.Pitidos(), 1);
}

TEST_F(Preparar, UnaSeparacionOLineasDeCeroSeRechazanSinGuardar) {
    for (const char* lineas : {"0", "60"}) {
        SCOPED_TRACE(lineas);
        EscribirBytes(Plt(), kPlt);
        guion.EsperarMensaje("Las líneas por página y su separación deben ser mayores que 0");
        Abrir([&](exchange::Preimp& p) {
            p.Text1.PonerTexto(lineas);
            p.Text2.PonerTexto(std::string(lineas) == "0" ? "4" : "0");
            p.ACEPTAR.Pulsar();
        });
        EXPECT_EQ(Leer(Plt()), kPlt);
        EXPECT_EQ(shell::estado().LineasPorPagina, 0);
    }
}

TEST_F(Preparar, LasCasillasRechazanLetrasConPitidoYMensaje) {
    EscribirBytes(Plt(), kPlt);
    guion.EsperarMensaje("Escriba solo números en esta casilla");
    Abrir([](exchange::Preimp& p) {
        p.Text2.PonerTexto("");
        p.Text2.Teclear("4x.5");
        EXPECT_EQ(p.Text2.Texto(), "4.5");
        p.ABANDONER.Pulsar();
    });
    EXPECT_EQ(guion.Pitidos(), 1);
}

TEST_F(Preparar, LaFuenteElegidaSeMuestraOSeRechaza) {
    struct Caso {
        const char* nombre;
        float tamano;
        bool valida;
    } casos[] = {
        {"Courier", 12, true},
        {"", 12, false},
        {"Courier", 0, false},
        {"Letra, fija", 12, false},   // PLT.DAT is read at commas
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EscribirBytes(Plt(), kPlt);
        float tamanoPlanta = -1;
        exchange::ganchosImpresora().PonerTamanoFuentePlanta = [&](float t) { tamanoPlanta = t; };
        platform::Fuente f;
        f.nombre = c.nombre;
        f.tamano = c.tamano;
        guion.ResponderFuente(f);
        if (!c.valida) guion.EsperarMensaje("Selección no válida");
        Abrir([&](exchange::Preimp& p) {
            p.SELEC.Pulsar();
            EXPECT_EQ(p.Panel3D1.Titulo(), c.valida ? "Courier" : "Courier New");
            EXPECT_EQ(p.Panel3D2.Titulo(), c.valida ? "12" : "10");
            p.ACEPTAR.Pulsar();
        });
        EXPECT_EQ(Leer(Plt()).substr(0, 12), c.valida ? "Courier\r\n12\r" : "Courier New\r");
        EXPECT_FLOAT_EQ(tamanoPlanta, c.valida ? 12.0f : -1.0f);
        exchange::ganchosImpresora() = exchange::GanchosImpresora{};
    }
    EXPECT_EQ(guion.Pitidos(), 3);
}

TEST_F(Preparar, CancelarLaFuenteNoCambiaNada) {
    EscribirBytes(Plt(), kPlt);
    guion.CancelarFuente();
    Abrir([](exchange::Preimp& p) {
        p.SELEC.Pulsar();
        EXPECT_EQ(p.Panel3D1.Titulo(), "Courier New");
        p.ABANDONER.Pulsar();
    });
    EXPECT_EQ(guion.Pitidos(), 0);
}

TEST_F(Preparar, LaImpresoraElegidaPasaASerLaDelPrograma) {
    platform::AjustesImpresora elegida = platform::ImpresoraSistema().Ajustes();
    elegida.nombre = "Laser";
    elegida.orientacion = platform::orientacion::kApaisada;
    guion.ResponderImpresora(elegida);
    exchange::SeleccionImpresora();
    EXPECT_EQ(platform::ImpresoraSistema().NombreImpresora(), "Laser");
    EXPECT_EQ(platform::ImpresoraSistema().Orientacion(), platform::orientacion::kApaisada);
    guion.CancelarImpresora();
    exchange::SeleccionImpresora();
    EXPECT_EQ(platform::ImpresoraSistema().NombreImpresora(), "Laser");
}

}  // namespace
