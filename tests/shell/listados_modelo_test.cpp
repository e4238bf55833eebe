#include "shell/listados_modelo.h"

#include <string>
#include <vector>

#include "model/materiales.h"
#include "model/modelo.h"
#include "model/secciones.h"
#include "prueba_kalo.h"
#include "shell/lista.h"

namespace {

std::vector<std::string> Lineas(const platform::Lista& l) {
    std::vector<std::string> r;
    for (int i = 0; i < l.NumElementos(); ++i) r.push_back(l.Elemento(i));
    return r;
}

class Listados : public prueba::ConKalo {
protected:
    void SetUp() override {
        ConKalo::SetUp();
        model::Modelo& m = model::modelo();
        m.MaxNudos = 100;
        m.MaxBarras = 100;
        model::DimensionarModelo();
        model::materiales() = model::DatosMaterial{};
    }
    void TearDown() override {
        shell::lista().Descargar();
        shell::form3().Descargar();
        ConKalo::TearDown();
    }
    void Barra(int b, int ni, int nf, bool activa = true) {
        model::Modelo& m = model::modelo();
        m.NudoInicial(b) = static_cast<int16_t>(ni);
        m.NudoFinal(b) = static_cast<int16_t>(nf);
        m.BarraActiva(b) = activa ? 1 : 0;
        m.TipoExtremos(b) = 1;
        m.MaterialBarra(b) = 1;
        m.SeccionBarra(b) = 1;
        if (b > m.NumBarras) m.NumBarras = static_cast<int16_t>(b);
    }
    // Shows the list modally and hands back its caption, header and lines.
    std::vector<std::string> Mostrada(std::function<void()> orden) {
        std::vector<std::string> vista;
        guion.AlMostrarModal(shell::lista(), [&] {
            shell::Lista& l = shell::lista();
            vista.push_back(l.Titulo());
            vista.push_back(l.Label1.Titulo());
            for (const std::string& s : Lineas(l.List1)) vista.push_back(s);
            l.Cerrar.Pulsar();
        });
        orden();
        return vista;
    }
};

// A building of 3 storeys on a grid of 20 nodes a level, with nodes 81 and
// 82 added above the grid and 83 reached only by a deactivated bar.
TEST_F(Listados, LosNudosDeLaPlantaActualYLosAnadidosSobreLaMalla) {
    model::Modelo& m = model::modelo();
    m.TipoEstructura = 1;
    m.NumPlantas = 3;
    m.NudosPorPlanta = 20;
    m.NumNudos = 83;
    m.NumNudosCopia = 83;
    model::FijarCoordNudo(21, 2, 3.0f);
    model::FijarCoordNudo(22, 1, -1.5f);
    model::FijarCoordNudo(22, 2, 3.0f);
    model::FijarCoordNudo(22, 3, 12.5f);
    model::FijarCoordNudo(82, 1, 105.0f);
    Barra(1, 1, 21);
    Barra(2, 21, 22);
    Barra(3, 22, 81);
    Barra(4, 81, 82);
    Barra(5, 82, 83, false);
    m.NudoUsado(23) = 23;   // stale: no bar reaches it
    shell::estado().EstadoPrograma(shell::celda::kPlantaActual) = 1;

    struct Caso {
        int16_t modo;
        std::vector<std::string> lineas;
    } casos[] = {
        {0, {"  21      000.00   000.00   003.00", "  22   -   001.50   012.50   003.00",
             "  81      000.00   000.00   000.00", "  82      105.00   000.00   000.00"}},
        {1, {"   1      000.00   000.00   000.00", "  21      000.00   000.00   003.00",
             "  22   -   001.50   012.50   003.00", "  81      000.00   000.00   000.00",
             "  82      105.00   000.00   000.00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        shell::estado().EstadoPrograma(shell::celda::kModoPlantas) = c.modo;
        std::vector<std::string> esperado = {"LISTADO DE NUDOS", "Nudo    Coord X   Coord Z   Coord Y"};
        esperado.insert(esperado.end(), c.lineas.begin(), c.lineas.end());
        EXPECT_EQ(Mostrada(shell::ListadoNudos), esperado);
        EXPECT_FALSE(shell::lista().Cargada());
    }
    EXPECT_EQ(m.NudoUsado(23), 0);
    EXPECT_EQ(m.NudoUsado(83), 0);
    EXPECT_EQ(m.NudoUsado(82), 82);
    EXPECT_EQ(m.NumNudos, 83);
    EXPECT_EQ(m.NumNudosCopia, 83);
    EXPECT_EQ(m.EstructuraModificada, 0);
}

TEST_F(Listados, UnPorticoLibreListaTodosSusNudosUsados) {
    model::Modelo& m = model::modelo();
    m.TipoEstructura = 3;   // no regular grid: NudosPorPlanta 0
    m.NumNudos = 3;
    model::FijarCoordNudo(2, 1, 4.0f);
    model::FijarCoordNudo(3, 1, 8.0f);
    Barra(1, 1, 2);
    Barra(2, 2, 3, false);
    const auto vista = Mostrada(shell::ListadoNudos);
    EXPECT_EQ(std::vector<std::string>(vista.begin() + 2, vista.end()),
              (std::vector<std::string>{"   1      000.00   000.00   000.00",
                                        "   2      004.00   000.00   000.00"}));
}

class ListadoBarras : public Listados {
protected:
    void SetUp() override {
        Listados::SetUp();
        model::Modelo& m = model::modelo();
        m.NombreEstructura = "PORT";
        m.DirDatos = (dir / "trabajos").string() + "/";
        m.TipoEstructura = 3;
        m.NumNudos = 3;
        model::FijarCoordNudo(2, 1, 4.0f);
        model::FijarCoordNudo(3, 1, 4.0f);
        model::FijarCoordNudo(3, 2, 3.0f);
        Barra(1, 1, 2);
        Barra(2, 2, 3);
        Barra(3, 3, 1, false);
        m.SeccionBarra(2) = 2;
        m.TipoExtremos(2) = 3;
        model::materiales().MatNombre(1) = "HA-25";
        m.NumMateriales = 1;
    }
    std::string Sg() const { return (dir / "trabajos" / "SGPORT").string(); }
    std::string Sc() const { return (dir / "trabajos" / "SCPORT").string(); }
};

TEST_F(ListadoBarras, CadaBarraActivaConSusNudosMaterialYSeccion) {
    model::RegistroSeccion a, b;
    a.Nombre = model::NombreSeccion("IPE200");
    b.Nombre = model::NombreSeccion("HEB");
    model::GrabarSecciones(Sg(), Sc(), {a, b});
    EXPECT_EQ(Mostrada(shell::ListadoBarras),
              (std::vector<std::string>{"Listado de barras", "Barra  Ini  Fin C  Material Nº Sección Nº",
                                        "    1    1    2 1    HA-25  1  IPE200  1 ",
                                        "    2    2    3 3    HA-25  1  HEB     2 "}));
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M42");
}

TEST_F(ListadoBarras, SinCatalogoDeSeccionesAvisaYDejaLosNombresEnBlanco) {
    guion.EsperarMensaje("El fichero de secciones está vacio");
    const auto vista = Mostrada(shell::ListadoBarras);
    ASSERT_EQ(vista.size(), 4u);
    EXPECT_EQ(vista[2], "    1    1    2 1    HA-25  1          1 ");
    ASSERT_FALSE(guion.Mensajes().empty());
    EXPECT_EQ(guion.Mensajes()[0].estilo, platform::estilo::kInformacion);
}

TEST_F(ListadoBarras, SinTrabajoSoloPita) {
    model::modelo().NombreEstructura = "";
    shell::ListadoBarras();
    shell::ListadoMateriales();
    EXPECT_EQ(guion.Pitidos(), 2);
}

TEST_F(ListadoBarras, LosMaterialesEnForm3) {
    model::DatosMaterial& t = model::materiales();
    t.MatTipo(1) = "H";
    t.MatModuloElastico(1) = 2.7e6f;
    t.MatPoisson(1) = 0.2f;
    t.MatDilatacion(1) = 1e-5f;
    t.MatPesoEspecifico(1) = 2.5f;
    t.MatNombre(2) = "A42";
    t.MatTipo(2) = "A";
    t.MatModuloElastico(2) = 2.1e7f;
    t.MatPoisson(2) = 0.3f;
    t.MatDilatacion(2) = 1.2e-5f;
    t.MatPesoEspecifico(2) = 7.85f;
    t.MatLimiteElastico(2) = 2600;
    model::modelo().NumMateriales = 2;
    std::vector<std::string> vista;
    guion.AlMostrarModal(shell::form3(), [&] {
        shell::Form3& f = shell::form3();
        vista = {f.Titulo(), f.Label1.Titulo(), f.Familia.Titulo()};
        for (const std::string& s : Lineas(f.List1)) vista.push_back(s);
        f.Command2.Pulsar();
    });
    shell::ListadoMateriales();
    EXPECT_EQ(vista, (std::vector<std::string>{
                         "Listado de materiales", "", "Nº  Nomb Tipo  E    Poisson    Dilat.   Dens.  Fy ",
                         " 1 HA-25  H  02700000  0.20  0.000010  02.50  00000",
                         " 2   A42  A  21000000  0.30  0.000012  07.85  02600"}));
}

TEST_F(ListadoBarras, SinMaterialesAvisaYNoAbreLaLista) {
    model::modelo().NumMateriales = 0;
    guion.EsperarMensaje("El fichero de materiales actual no tiene ningún material");
    shell::ListadoMateriales();
    EXPECT_FALSE(shell::form3().Cargada());
    EXPECT_EQ(guion.Mensajes().at(0).estilo, platform::estilo::kCritico);
}

}  // namespace
