#include "platform/sistema.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "comun/directorio_prueba.h"
#include "platform/error.h"
#include "platform/ficheros.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(Reloj, HoraFijadaPorLaPrueba) {
    MomentoLocal m;
    m.anio = 2024; m.mes = 3; m.dia = 7;
    m.hora = 13; m.minuto = 5; m.segundo = 9; m.fraccion = 0.25;
    FijarReloj([m] { return m; });
    EXPECT_EQ(MinutoDelDia(), 13 * 60 + 5);
    EXPECT_DOUBLE_EQ(Temporizador(), 13 * 3600 + 5 * 60 + 9.25);
    EXPECT_EQ(TextoFecha(), "03-07-2024");
    EXPECT_EQ(TextoHora(), "13:05:09");
    EXPECT_EQ(FechaCorta(), "07/03/2024");
    FijarReloj({});

    // The system clock again: a real time of day.
    MomentoLocal ahora = Ahora();
    EXPECT_GE(ahora.anio, 2020);
    EXPECT_GE(MinutoDelDia(), 0);
    EXPECT_LT(MinutoDelDia(), 1440);
    EXPECT_LT(Temporizador(), 86400.0);
}

TEST(Pantalla, TamanoFijadoPorElBackend) {
    const int ancho = AnchoPantallaPixeles(), alto = AltoPantallaPixeles();
    FijarTamanoPantalla(800, 600);
    EXPECT_EQ(AnchoPantallaPixeles(), 800);
    EXPECT_EQ(AltoPantallaPixeles(), 600);
    EXPECT_EQ(AnchoPantallaTwips(), 12000);
    EXPECT_EQ(AltoPantallaTwips(), 9000);
    FijarTamanoPantalla(ancho, alto);
}

class ConDirectorio : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = temporal_.Dir();
    }
    void TearDown() override { RestablecerDispositivos(); }
    prueba::DirectorioPrueba temporal_;
    std::string dir_;
};

TEST_F(ConDirectorio, ProgramasSinShell) {
    EXPECT_EQ(EjecutarProgramaYEsperar({"true"}), 0);
    EXPECT_EQ(EjecutarProgramaYEsperar({"false"}), 1);
    // Each argument reaches the program whole: no word splitting, no globbing.
    const std::string raro = dir_ + "a b;c*$(x)";
    EXPECT_EQ(EjecutarProgramaYEsperar({"touch", raro}), 0);
    EXPECT_TRUE(ExisteFichero(raro));
    EXPECT_EQ(ListarFicheros(dir_).size(), 1u);

    EXPECT_EQ(EjecutarProgramaYEsperar({"gralo-no-existe-este-programa"}), -1);
    EXPECT_EQ(EjecutarProgramaYEsperar({}), -1);
    EXPECT_FALSE(EjecutarPrograma({"gralo-no-existe-este-programa"}));
    EXPECT_FALSE(EjecutarPrograma({}));
    EXPECT_TRUE(EjecutarPrograma({"true"}));
}

TEST(Dispositivos, NombresDeLosPuertos) {
    struct Caso { const char* nombre; bool es; };
    const Caso casos[] = {
        {"COM1", true}, {"com2:9600,N,8,1,RS,CS65535,DS,CD", true}, {"LPT1:", true}, {"lpt2", true},
        {"COM3", false}, {"COM1X", false}, {"LPT", false}, {"", false}, {"/tmp/COM1", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(EsDispositivoSalida(c.nombre), c.es) << c.nombre;
    EXPECT_EQ(NombreDe(RutaDispositivo("COM1:9600,N,8,1")), "gralo-com1.txt");
    EXPECT_EQ(RutaDispositivo("lpt2"), RutaDispositivo("LPT2:"));
    try {
        RutaDispositivo("PRN");
        ADD_FAILURE();
    } catch (const ErrorBasic& e) {
        EXPECT_EQ(e.Numero(), errores::kNombreFicheroIncorrecto);
    }
}

TEST_F(ConDirectorio, LaSalidaDeUnPuertoVaAlFicheroAsignado) {
    FijarRutaDispositivo("LPT1", dir_ + "plotter.plt");
    FijarRutaDispositivo("com1", dir_ + "serie.plt");
    {
        auto f = AbrirDispositivoSalida("LPT1:");
        f->ImprimirLinea("IN;");
    }
    {
        // Opened by its old name, as the plotter output opens it.
        FicheroTexto f("COM1:9600,N,8,1,RS,CS65535,DS,CD", ModoTexto::Escritura);
        f.ImprimirLinea("PU;");
    }
    EXPECT_EQ(LeerBytesFichero(dir_ + "plotter.plt"), "IN;\r\n");
    EXPECT_EQ(LeerBytesFichero(dir_ + "serie.plt"), "PU;\r\n");
    RestablecerDispositivos();
    EXPECT_EQ(NombreDe(RutaDispositivo("LPT1")), "gralo-lpt1.txt");
}

}  // namespace
}  // namespace platform
