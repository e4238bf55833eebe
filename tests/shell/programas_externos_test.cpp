// The foundation program, its directory, the order sheet viewer and the
// fabrication notice, with a launcher that records the argument lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/menu.h"
#include "programa_prueba.h"
#include "shell/ayuda.h"
#include "shell/programas_externos.h"

namespace {

using prueba_shell::EscribirBytes;
using prueba_shell::LeerBytes;

class ProgramasExternos : public prueba_shell::ConPrograma {
protected:
    void SetUp() override {
        ConPrograma::SetUp();
        shell::InstalarShell();
        for (platform::Menu* m : {&k().Salidas, &k().Utilidades, &k().otros}) m->PonerHabilitado(true);
        k().saltolvex.PonerHabilitado(true);
        k().salmediforja.PonerHabilitado(true);
        shell::FijarLanzadorProgramas([this](const std::vector<std::string>& a) {
            lanzados.push_back(a);
            return arranca;
        });
        datos = casa() / "datos; con blanco";
        std::filesystem::create_directories(datos);
        model::modelo().DirDatos = datos.string() + "/";
        fundacion = casa() / "FUND";
        std::filesystem::create_directories(fundacion);
    }
    void TearDown() override {
        shell::FijarLanzadorProgramas({});
        ConPrograma::TearDown();
    }
    shell::Kalo& k() { return shell::kalo(); }

    std::vector<std::vector<std::string>> lanzados;
    bool arranca = true;
    std::filesystem::path datos, fundacion;
};

TEST_F(ProgramasExternos, TolvexArrancaElTvExeDelDirectorioDeTvDat) {
    EscribirBytes(fundacion / "TV.EXE", "x");
    Instalar("TV.DAT", fundacion.string() + "/\r\n");
    EXPECT_TRUE(k().saltolvex.Pulsar());
    ASSERT_EQ(lanzados.size(), 1u);
    EXPECT_EQ(lanzados[0], std::vector<std::string>{fundacion.string() + "/TV.EXE"});

    // The name is looked up without regard to case.
    std::filesystem::rename(fundacion / "TV.EXE", fundacion / "tv.exe");
    EXPECT_TRUE(k().saltolvex.Pulsar());
    ASSERT_EQ(lanzados.size(), 2u);
    EXPECT_EQ(lanzados[1], std::vector<std::string>{fundacion.string() + "/tv.exe"});
}

TEST_F(ProgramasExternos, TolvexQueNoArrancaDiceErrorYLaRuta) {
    Instalar("TV.DAT", "/no/existe/\r\n");
    arranca = false;
    guion.EsperarMensaje("ERROR\n/no/existe/TV.EXE");
    EXPECT_TRUE(k().saltolvex.Pulsar());
    // Without TV.DAT, or with the shipped one (no directory chosen yet),
    // nothing is tried.
    std::filesystem::remove(instalado() / "TV.DAT");
    guion.EsperarMensaje("ERROR");
    EXPECT_TRUE(k().saltolvex.Pulsar());
    std::filesystem::copy_file(std::string(GRALO_DATA) + "/TV.DAT", instalado() / "TV.DAT");
    guion.EsperarMensaje("ERROR");
    EXPECT_TRUE(k().saltolvex.Pulsar());
    EXPECT_EQ(lanzados.size(), 1u);
}

TEST_F(ProgramasExternos, DirectorioTolvexReemplazaTodasLasLineasDelAnteriorYGuardaTvBak) {
    const std::string viejo = "/viejo/FUND/\r\notra linea\r\n/viejo/FUND/\r\n";
    Instalar("TV.DAT", viejo);
    guion.ResponderFichero("/opt/F/TV.EXE");
    EXPECT_TRUE(k().UTILTOLVEX.Pulsar());
    EXPECT_EQ(LeerBytes(usuario() / "TV.DAT"), "/opt/F/\r\notra linea\r\n/opt/F/\r\n");
    EXPECT_EQ(LeerBytes(usuario() / "TV.BAK"), viejo);
    EXPECT_EQ(shell::LineaEstado(), "El directorio actual es /viejo/FUND/");
    ASSERT_EQ(guion.DialogosFichero().size(), 1u);
    EXPECT_EQ(guion.DialogosFichero()[0].titulo, "Directorio Tolvex");
    EXPECT_EQ(guion.DialogosFichero()[0].filtro, "Ficheros  (TOLVEX)|TV.EXE");
    EXPECT_EQ(guion.Pitidos(), 0);
}

TEST_F(ProgramasExternos, DirectorioTolvexEnLaRaizSoloPitaYCancelarNadaCambia) {
    Instalar("TV.DAT", "/viejo/\r\n");
    guion.ResponderFichero("/TV.EXE");
    EXPECT_TRUE(k().UTILTOLVEX.Pulsar());
    EXPECT_EQ(guion.Pitidos(), 1);
    guion.CancelarFichero();
    EXPECT_TRUE(k().UTILTOLVEX.Pulsar());
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_FALSE(std::filesystem::exists(usuario() / "TV.DAT"));
    EXPECT_FALSE(std::filesystem::exists(usuario() / "TV.BAK"));
}

TEST_F(ProgramasExternos, DirectorioTolvexEmpiezaEnElPuntoDeMontajeDeLosDatos) {
    Instalar("TV.DAT", "\r\n");
    model::modelo().DirDatos = "/proc/self/";
    guion.CancelarFichero();
    EXPECT_TRUE(k().UTILTOLVEX.Pulsar());
    ASSERT_EQ(guion.DialogosFichero().size(), 1u);
    EXPECT_EQ(guion.DialogosFichero()[0].directorioInicial, "/proc/");
}

TEST(DirectorioElegidoTolvex, DirectorioConSuBarraONadaEnLaRaiz) {
    struct { const char* ruta; const char* directorio; } casos[] = {
        {"/F/TV.EXE", "/F/"}, {"/home/u/a b;c/TV.EXE", "/home/u/a b;c/"}, {"/TV.EXE", ""}, {"TV.EXE", ""}};
    for (const auto& c : casos) EXPECT_EQ(shell::DirectorioElegidoTolvex(c.ruta), c.directorio) << c.ruta;
}

TEST_F(ProgramasExternos, FichaQueFaltaSeCreaVaciaYSeAvisa) {
    model::modelo().NombreEstructura = "PORT";
    guion.EsperarMensaje("La Ficha no ha sido generada...\nGenerela desde Barras->Forj. Unidir");
    EXPECT_TRUE(k().salmediforja.Pulsar());
    EXPECT_EQ(LeerBytes(datos / "FFPORT.ARM"), "");
    EXPECT_TRUE(std::filesystem::exists(datos / "FFPORT.ARM"));
    // Three bytes still count as not generated.
    EscribirBytes(datos / "FFPORT.ARM", "abc");
    guion.EsperarMensaje("La Ficha no ha sido generada...\nGenerela desde Barras->Forj. Unidir");
    EXPECT_TRUE(k().salmediforja.Pulsar());
    EXPECT_TRUE(lanzados.empty());
}

TEST_F(ProgramasExternos, FichaLlegaAlVisorComoUnSoloArgumento) {
    model::modelo().NombreEstructura = "PORT";
    shell::estado().OrdenVisor = "visor -l";
    EscribirBytes(datos / "FFPORT.ARM", "abcd");
    guion.EsperarMensaje("Continuacion");
    EXPECT_TRUE(k().salmediforja.Pulsar());
    ASSERT_EQ(lanzados.size(), 1u);
    EXPECT_EQ(lanzados[0], (std::vector<std::string>{"visor", "-l", datos.string() + "/FFPORT.ARM"}));

    arranca = false;
    guion.EsperarMensaje("No se ha podido abrir el visor de textos: visor -l");
    EXPECT_TRUE(k().salmediforja.Pulsar());
}

TEST_F(ProgramasExternos, FichaSinTrabajoSoloPita) {
    model::modelo().NombreEstructura.clear();
    shell::MostrarFichaMedicionPedido();
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(datos));
}

TEST_F(ProgramasExternos, AvisoDeFicheroDeFabricacion) {
    model::modelo().NombreEstructura = "PORT";
    model::modelo().DirDatos = "/d/";
    guion.EsperarMensaje("Generado Fichero de Fabricacion /d/VIPORT.MAC/ /d/VIPORT.MAC");
    shell::GenerarFicheroFabricacion(1);
    guion.EsperarMensaje("Generado Fichero de Fabricacion /d/VIPORT.MAC/ /d/PIPORT.MAC");
    shell::GenerarFicheroFabricacion(2);
}

}  // namespace
