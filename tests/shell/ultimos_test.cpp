// The recent-jobs list (UL.DAT and the FICHELISTA entries) and the check of
// the open job's files against the model in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "prueba_trabajos.h"
#include "shell/estado.h"
#include "shell/kalo.h"
#include "shell/ultimos_trabajos.h"

namespace {

using prueba::EscribirFichero;

class UltimosTrabajos : public prueba::ConTrabajos {
protected:
    // Visible captions of FICHELISTA(1..4), in order.
    static std::vector<std::string> Menu() {
        std::vector<std::string> t;
        for (int i = 1; i <= 4; ++i)
            if (shell::kalo().FICHELISTA[i].Visible()) t.push_back(shell::kalo().FICHELISTA[i].Titulo());
        return t;
    }
    void Guardado(const std::string& dirDatos, const std::string& nombre) {
        model::modelo().DirDatos = dirDatos;
        model::modelo().NombreEstructura = nombre;
        shell::GestionarUltimosTrabajos(2);
    }
};

TEST_F(UltimosTrabajos, SinFicheroQuedaVacioYSeOcultanLasCuatroEntradas) {
    for (int i = 1; i <= 4; ++i) shell::kalo().FICHELISTA[i].PonerVisible(true);
    shell::GestionarUltimosTrabajos(1);
    EXPECT_TRUE(std::filesystem::exists(dir / "UL.DAT"));
    EXPECT_EQ(Recientes(), "");
    EXPECT_TRUE(Menu().empty());
    EXPECT_EQ(shell::ultimosTrabajos().cuenta, 0);
}

TEST_F(UltimosTrabajos, LeeCuatroLineasComoMuchoYPartePorLaUltimaComa) {
    EscribirFichero(dir / "UL.DAT",
                    "/obras/a,b/,NAVE\r\n/obras/,PORT\r\n/x/,A\r\n/y/,B\r\n/z/,C\r\n/w/,D\r\n");
    shell::GestionarUltimosTrabajos(1);
    EXPECT_EQ(shell::ultimosTrabajos().cuenta, 4);
    EXPECT_EQ(shell::ultimosTrabajos().trabajos[0].directorio, "/obras/a,b/");
    EXPECT_EQ(shell::ultimosTrabajos().trabajos[0].nombre, "NAVE");
    EXPECT_EQ(Menu(), (std::vector<std::string>{"/obras/a,b/genave", "/obras/geport", "/x/gea", "/y/geb"}));
}

TEST_F(UltimosTrabajos, UnFicheroDeTresBytesEsUnaListaVacia) {
    EscribirFichero(dir / "UL.DAT", "/,A");
    shell::GestionarUltimosTrabajos(1);
    EXPECT_EQ(shell::ultimosTrabajos().cuenta, 0);
    EXPECT_TRUE(Menu().empty());
}

TEST_F(UltimosTrabajos, GrabarReordenaLaLista) {
    const std::string abcd = "/t/,A\r\n/t/,B\r\n/t/,C\r\n/t/,D\r\n";
    struct Caso {
        std::string dir, nombre, resultado;
    };
    const Caso casos[] = {
        {"/t/", "C", "/t/,C\r\n/t/,B\r\n/t/,A\r\n/t/,D\r\n"},   // found later: swapped with the first
        {"/t/", "E", "/t/,E\r\n/t/,A\r\n/t/,B\r\n/t/,C\r\n"},   // new: D drops out
        {"/u/", "A", "/u/,A\r\n/t/,A\r\n/t/,B\r\n/t/,C\r\n"},   // same name elsewhere is another job
        {"/t/", "a", "/t/,a\r\n/t/,A\r\n/t/,B\r\n/t/,C\r\n"},   // texts compared exactly
    };
    for (const Caso& c : casos) {
        EscribirFichero(dir / "UL.DAT", abcd);
        shell::GestionarUltimosTrabajos(1);
        Guardado(c.dir, c.nombre);
        EXPECT_EQ(Recientes(), c.resultado) << c.dir << c.nombre;
        EXPECT_EQ(Menu().size(), 4u);
        EXPECT_EQ(Menu()[0], c.dir + "ge" + platform::Minusculas(c.nombre));
    }
}

TEST_F(UltimosTrabajos, GrabarElPrimeroNoEscribeNada) {
    // Not the form the program writes: a rewrite would show.
    EscribirFichero(dir / "UL.DAT", "/t/,A\n/t/,B\n");
    shell::GestionarUltimosTrabajos(1);
    shell::kalo().FICHELISTA[3].PonerVisible(true);   // untouched too
    Guardado("/t/", "A");
    EXPECT_EQ(Recientes(), "/t/,A\n/t/,B\n");
    EXPECT_TRUE(shell::kalo().FICHELISTA[3].Visible());
}

TEST_F(UltimosTrabajos, LaListaCreceHastaCuatro) {
    shell::GestionarUltimosTrabajos(1);
    Guardado("/t/", "A");
    EXPECT_EQ(Menu(), std::vector<std::string>{"/t/gea"});
    Guardado("/t/", "B");
    Guardado("/t/", "C");
    Guardado("/t/", "D");
    Guardado("/t/", "E");
    EXPECT_EQ(Recientes(), "/t/,E\r\n/t/,D\r\n/t/,C\r\n/t/,B\r\n");
    // The list in memory is what the next start-up reads back.
    shell::ultimosTrabajos() = {};
    shell::GestionarUltimosTrabajos(1);
    EXPECT_EQ(Menu(), (std::vector<std::string>{"/t/gee", "/t/ged", "/t/gec", "/t/geb"}));
}

TEST_F(UltimosTrabajos, HacerActualUnaEntradaPoneElNombreEnMayusculasYConservaElDirectorio) {
    EscribirFichero(dir / "UL.DAT", "/Obras/Naves/,nave\r\n/t/,B\r\n");
    shell::GestionarUltimosTrabajos(1);
    shell::estado().EstadoPrograma(2) = 1;
    shell::GestionarUltimosTrabajos(3);
    EXPECT_EQ(model::modelo().DirDatos, "/Obras/Naves/");
    EXPECT_EQ(model::modelo().NombreEstructura, "NAVE");
    // Its next save is a new entry: the list held the name as typed.
    shell::GestionarUltimosTrabajos(2);
    EXPECT_EQ(Recientes(), "/Obras/Naves/,NAVE\r\n/Obras/Naves/,nave\r\n/t/,B\r\n");
}

// --- HayCambios ---------------------------------------------------------------

class CambiosTrabajo : public prueba::ConTrabajos {
protected:
    void SetUp() override {
        ConTrabajos::SetUp();
        ModeloPequeno();
        model::GrabarEstructura();
        ASSERT_EQ(model::modelo().EstructuraModificada, 0);
    }
};

TEST_F(CambiosTrabajo, SinTrabajoNoHayCambios) {
    model::modelo().NombreEstructura.clear();
    EXPECT_FALSE(shell::HayCambios());
    model::modelo().NombreEstructura = "NAVE1";
    model::modelo().DirDatos.clear();
    EXPECT_FALSE(shell::HayCambios());
}

TEST_F(CambiosTrabajo, TrasGrabarCoincideYCadaCambioComparadoSeVe) {
    EXPECT_FALSE(shell::HayCambios());
    model::Modelo& m = model::modelo();
    struct Caso {
        const char* que;
        std::function<void()> cambio, deshacer;
        bool cambia;
    };
    const Caso casos[] = {
        {"coordenada", [] { model::FijarCoordNudo(2, 2, 3.5f); }, [] { model::FijarCoordNudo(2, 2, 3.0f); }, true},
        {"extremos", [&m] { m.TipoExtremos(2) = 3; }, [&m] { m.TipoExtremos(2) = 1; }, true},
        {"material", [&m] { m.MaterialBarra(1) = 2; }, [&m] { m.MaterialBarra(1) = 1; }, true},
        {"seccion", [&m] { m.SeccionBarra(2) = 7; }, [&m] { m.SeccionBarra(2) = 2; }, true},
        {"nudo final", [&m] { m.NudoFinal(2) = 1; }, [&m] { m.NudoFinal(2) = 3; }, true},
        {"apoyo", [&m] { m.NudosApoyo(1) = 2; }, [&m] { m.NudosApoyo(1) = 1; }, true},
        {"paso", [&m] { m.EstadoPasos(2, 10) = 1; }, [&m] { m.EstadoPasos(2, 10) = 0; }, true},
        {"titulo", [&m] { m.TituloEstructura = "Otra"; }, [&m] { m.TituloEstructura = "Nave de prueba"; }, true},
        {"version", [&m] { m.VersionFichero = "v 4.36"; }, [&m] { m.VersionFichero = "v 5.66"; }, true},
        {"reserva", [&m] { m.ReservaGE5 = 2.0; }, [&m] { m.ReservaGE5 = std::monostate{}; }, true},
        {"hipotesis", [&m] { m.NumHipotesis = 1; }, [&m] { m.NumHipotesis = 0; }, true},
        // Not compared: the bar angle, the design settings of lines 41 and 42.
        {"angulo", [&m] { m.AnguloBarra(1) = 30; }, [&m] { m.AnguloBarra(1) = 0; }, false},
        {"armado", [&m] { m.ParametrosArmado00 = 4; }, [&m] { m.ParametrosArmado00 = 0; }, false},
    };
    for (const Caso& c : casos) {
        c.cambio();
        EXPECT_EQ(shell::HayCambios(), c.cambia) << c.que;
        c.deshacer();
        EXPECT_FALSE(shell::HayCambios()) << c.que;
    }
    EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
}

TEST_F(CambiosTrabajo, UnaReservaNumericaSeComparaComoEntero) {
    model::modelo().ReservaGE1 = 2.0;
    model::GrabarEstructura();
    EXPECT_FALSE(shell::HayCambios());
    model::modelo().ReservaGE1 = std::string("texto");
    EXPECT_TRUE(shell::HayCambios());
}

TEST_F(CambiosTrabajo, EnUnaEstructuraPlanaLaYEnMemoriaDebeSerCero) {
    model::Modelo& m = model::modelo();
    m.TipoEstructura = 3;
    model::FijarCoordNudo(2, 2, 0.0f);
    model::FijarCoordNudo(3, 2, 0.0f);
    model::GrabarEstructura();
    EXPECT_FALSE(shell::HayCambios());
    model::FijarCoordNudo(3, 2, 1.0f);
    EXPECT_TRUE(shell::HayCambios());
    model::FijarCoordNudo(3, 2, 0.0f);
    model::FijarCoordNudo(3, 3, 2.0f);
    EXPECT_TRUE(shell::HayCambios());
}

TEST_F(CambiosTrabajo, UnFicheroQueFaltaOSeQuedaCortoSeAvisaYCuentaComoCambio) {
    for (const char* prefijo : {"GE", "GN", "GB"}) {
        const std::string ruta = RutaDatos(std::string(prefijo) + "NAVE1");
        const std::string antes = prueba::LeerFichero(ruta);
        EscribirFichero(ruta, antes.substr(0, antes.size() / 2));
        guion.EsperarMensajeQueContiene("Error comprobando si ha habido cambios.\rError ");
        EXPECT_TRUE(shell::HayCambios()) << prefijo;
        std::filesystem::remove(ruta);
        guion.EsperarMensajeQueContiene("Error comprobando si ha habido cambios.\rError  53: ");
        EXPECT_TRUE(shell::HayCambios()) << prefijo;
        EscribirFichero(ruta, antes);
        EXPECT_FALSE(shell::HayCambios()) << prefijo;
        EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
    }
    EXPECT_EQ(guion.Mensajes().back().estilo, platform::estilo::kExclamacion);
    EXPECT_EQ(guion.Mensajes().back().titulo, "KALO 3D");
}

}  // namespace
