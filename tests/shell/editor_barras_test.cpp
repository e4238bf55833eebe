// The bar editor driven as a user and the views drive it: the menu opens it,
// picks and typed numbers load bars, "Aplicar" writes the model, "Salir"
// saves the job, whose files are then read back.
#include "shell/editor_barras.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/secciones.h"
#include "model/topologia.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "prueba_trabajos.h"
#include "shell/registro_comandos.h"

namespace {

using platform::respuesta::kAceptar;

class EditorBarrasPrueba : public prueba::ConTrabajos {
protected:
    shell::EditorBarras& ed = shell::editorBarras();
    std::vector<std::pair<int16_t, std::string>> copias;   // CopiarPropiedadesBarra's calls
    std::vector<int16_t> resaltadas;
    std::vector<int16_t> tramosPedidos;                     // bars asked of kernel code 2040
    // The aligned run of each grid beam, as the kernel lists it.
    std::map<int, std::vector<int16_t>> tramos{{1, {1, 2}}, {2, {2, 1}}};

    void SetUp() override {
        ConTrabajos::SetUp();
        shell::ganchosEditorBarras() = shell::GanchosEditorBarras{};
        shell::InstalarEditorBarras();
        shell::ganchosEditorBarras().ResaltarBarra = [this](int16_t b) { resaltadas.push_back(b); };
        shell::ganchosEditorBarras().CopiarPropiedadesBarra = [this](int16_t b, const std::string& t) {
            copias.emplace_back(b, t);
        };
        shell::ganchosVistas().EjecutarRutinaGrafica = [this](int codigo, const std::string&) -> int16_t {
            if (codigo != 2040) return 0;
            auto& p = shell::estado().ParametrosHerramienta;
            const int b = p(11);
            tramosPedidos.push_back(static_cast<int16_t>(b));
            const std::vector<int16_t> t = tramos.count(b) ? tramos[b] : std::vector<int16_t>{static_cast<int16_t>(b)};
            p(10) = static_cast<int16_t>(t.size());
            for (size_t i = 0; i < t.size(); ++i) p(11 + static_cast<int>(i)) = t[i];
            return 0;
        };
        // The command reset unloads the bar editor, as the program's start-up registers it.
        shell::RegistrarEditorReinicio({"EditorBarras"});
        EdificioConReticula();
    }

    void TearDown() override {
        if (ed.Cargada()) ed.Descargar();
        shell::ganchosEditorBarras() = shell::GanchosEditorBarras{};
        model::ganchosTopologia() = model::GanchosTopologia{};
        model::materiales() = model::DatosMaterial{};
        ConTrabajos::TearDown();
    }

    // One storey over a 2 x 1 grid: beams 1 (4-5) and 2 (5-6) in one line,
    // pillars 3..5 under nodes 4..6, and bar 6 (4-6) beyond the grid. Two
    // materials; sections 1 and 3 rectangular, 2 an I section.
    void EdificioConReticula(int tipo = 1, int plantas = 1) {
        ModeloPequeno("EDIF");
        model::Modelo& m = model::modelo();
        m.TipoEstructura = static_cast<int16_t>(tipo);
        m.NumPlantas = static_cast<int16_t>(plantas);
        m.NumVanosX = static_cast<int16_t>(plantas > 0 ? 2 : 0);
        m.NumVanosZ = 0;
        model::CalcularContadoresMalla();
        m.NumNudos = 6;
        m.NumBarras = 6;
        const float xyz[6][3] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {0, 3, 0}, {5, 3, 0}, {10, 3, 0}};
        for (int n = 1; n <= 6; ++n) {
            m.NudoUsado(n) = static_cast<int16_t>(n);
            for (int eje = 1; eje <= 3; ++eje) model::FijarCoordNudo(n, eje, xyz[n - 1][eje - 1]);
        }
        const int16_t ext[6][2] = {{4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}, {4, 6}};
        for (int b = 1; b <= 6; ++b) {
            m.BarraActiva(b) = static_cast<int16_t>(b);
            m.NudoInicial(b) = ext[b - 1][0];
            m.NudoFinal(b) = ext[b - 1][1];
            m.TipoExtremos(b) = 1;
            m.MaterialBarra(b) = 1;
            m.SeccionBarra(b) = 1;
            m.AnguloBarra(b) = 0;
        }
        model::DatosMaterial& mat = model::materiales();
        mat.MatTipo(1) = "H";
        mat.MatNombre(1) = "HA-25";
        mat.MatTipo(2) = "A";
        mat.MatNombre(2) = "S275";
        m.NumMateriales = 2;
        std::vector<model::RegistroSeccion> s(3);
        s[0].Tipo = '3';
        s[0].Nombre = "R30X30";
        s[1].Tipo = '6';
        s[1].Nombre = "IPE200";
        s[2].Tipo = '3';
        s[2].Nombre = "R30X50";
        for (auto& r : s) r.Dimension1 = r.Dimension2 = 0.3f;
        model::GrabarSecciones(s);
        m.NumSecciones = 3;
    }

    void Abrir() { Elegir(shell::kalo().BarrasEditor); }

    // A pick in a 3-D window under (4,1): the bar list (a grid beam's run
    // through the kernel), then the bar's number into NumeroBarra.
    void ElegirEnVista(int16_t barra) {
        shell::Estado& e = shell::estado();
        e.ElementoElegido = platform::Str(barra);
        e.ParametrosHerramienta(11) = barra;
        if (barra > model::modelo().NumVigasRegular) e.ParametrosHerramienta(10) = 1;
        else shell::ganchosVistas().EjecutarRutinaGrafica(2040, "");
        const int16_t b = e.ParametrosHerramienta(11);
        if (b > 0 && model::modelo().BarraActiva(b) != 0) ed.NumeroBarra.PonerTexto(platform::QuitarPrimerCaracter(b));
    }

    void Teclear(const std::string& numero) {
        ed.NumeroBarra.PonerTexto("");
        ed.NumeroBarra.Teclear(numero);
    }

    std::vector<int16_t> Seleccion() const {
        std::vector<int16_t> v;
        for (int i = 1; i <= shell::estado().ParametrosHerramienta(10); ++i)
            v.push_back(shell::estado().ParametrosHerramienta(10 + i));
        return v;
    }

    // Salir, then the job read back from its files.
    void SalirYLeer() {
        ASSERT_TRUE(ed.Cancelar.Pulsar());
        EXPECT_FALSE(ed.Cargada());
        EXPECT_EQ(shell::kalo().Label1.Titulo(), "M2");
        model::Modelo& m = model::modelo();
        const std::string nombre = m.NombreEstructura, datos = m.DirDatos;
        m = model::Modelo{};
        m.MaxNudos = 10;
        m.MaxBarras = 10;
        model::DimensionarModelo();
        m.NombreEstructura = nombre;
        m.DirDatos = datos;
        model::LeerEstructura();
        ASSERT_EQ(m.NombreEstructura, nombre);
    }
};

TEST_F(EditorBarrasPrueba, AbreConLasListasDelTrabajo) {
    Abrir();
    ASSERT_TRUE(ed.Cargada());
    EXPECT_TRUE(ed.Visible());
    EXPECT_TRUE(ed.SiempreEncima());
    EXPECT_EQ(Par(), std::make_pair(4, 1));
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M41");
    ASSERT_EQ(ed.Material.NumElementos(), 2);
    EXPECT_EQ(ed.Material.Elemento(1), " 2   S275");
    ASSERT_EQ(ed.TipoBarra.NumElementos(), 4);
    EXPECT_EQ(ed.TipoBarra.Texto(), "1 Rig-Rig");
    EXPECT_TRUE(ed.SSCommand1.Habilitado());
    ed.Tiposec[2].Pulsar();
    ASSERT_EQ(ed.Seccion.NumElementos(), 2);
    EXPECT_EQ(ed.Seccion.Elemento(0), " 1     R30X30");
    EXPECT_EQ(ed.Seccion.Elemento(1), " 3     R30X50");

    // A shown bar selects its own section type and section, and its material.
    ElegirEnVista(3);
    model::modelo().SeccionBarra(4) = 2;
    model::modelo().MaterialBarra(4) = 2;
    ElegirEnVista(4);
    EXPECT_TRUE(ed.Tiposec[5].Valor());
    EXPECT_FALSE(ed.Tiposec[2].Valor());
    EXPECT_EQ(ed.Seccion.Texto(), " 2     IPE200");
    EXPECT_EQ(ed.Material.Texto(), " 2   S275");
    EXPECT_EQ(ed.TipoMaterial.Titulo(), "Acero");
    // Grid pillars keep the nodes the grid gives them.
    EXPECT_FALSE(ed.Text8.Habilitado());
    ElegirEnVista(6);
    EXPECT_TRUE(ed.Text8.Habilitado());
    EXPECT_EQ(ed.Text8.Texto(), " 4");
    EXPECT_EQ(ed.Text9.Texto(), " 6");
    EXPECT_EQ(ed.TipoMaterial.Titulo(), "Hormigón");

    // The angle button turns the shown pillar after the skew beam at its top:
    // beam 2 now runs 5 along X and 4 along Z from node 5, atan(-4 / 5) =
    // -38.66 degrees, taken down to the whole degree below.
    model::FijarCoordNudo(6, 3, 4.0f);
    ElegirEnVista(4);
    ASSERT_TRUE(ed.SSCommand1.Pulsar());
    EXPECT_EQ(ed.Text1.Texto(), "-39");
}

TEST_F(EditorBarrasPrueba, FicherosDeSeccionesAusentesOVacios) {
    std::filesystem::remove(RutaDatos("SCEDIF"));
    guion.EsperarMensaje("Fichero de Mat. o Secc Inexistente...", kAceptar);
    Abrir();
    EXPECT_EQ(ed.Material.NumElementos(), 0);
    ed.Descargar();

    // The count in memory may lag behind SG (a catalogue edited since the
    // job was read): SG decides.
    EdificioConReticula();
    model::modelo().NumSecciones = 0;
    Abrir();
    EXPECT_EQ(model::modelo().NumSecciones, 3);
    EXPECT_EQ(ed.Material.NumElementos(), 2);
    EXPECT_EQ(ed.TipoBarra.NumElementos(), 4);
    ed.Tiposec[2].Pulsar();
    EXPECT_EQ(ed.Seccion.NumElementos(), 2);
    ed.Descargar();

    // An empty SG is told, and the dialog still lists materials and codes.
    model::GrabarSecciones({});
    guion.EsperarMensaje("El fichero de secciones está vacio", kAceptar);
    Abrir();
    EXPECT_TRUE(ed.Cargada());
    EXPECT_EQ(model::modelo().NumSecciones, 0);
    EXPECT_EQ(ed.Material.NumElementos(), 2);
    EXPECT_EQ(ed.TipoBarra.NumElementos(), 4);
    ed.Tiposec[2].Pulsar();
    EXPECT_EQ(ed.Seccion.NumElementos(), 0);
}

TEST_F(EditorBarrasPrueba, LaVigaDeRetículaElegidaDaSuTramoYSeGraba) {
    Abrir();
    ElegirEnVista(1);
    EXPECT_EQ(tramosPedidos, std::vector<int16_t>{1});
    EXPECT_EQ(Seleccion(), (std::vector<int16_t>{1, 2}));
    EXPECT_TRUE(resaltadas.empty());   // the view highlights its own pick

    ed.Tiposec[5].Pulsar();
    ed.Seccion.Elegir(0);
    ed.Material.Elegir(1);
    ed.TipoBarra.Elegir(1);
    ed.Text1.PonerTexto("30");
    ASSERT_TRUE(ed.Aceptar.Pulsar());

    model::Modelo& m = model::modelo();
    for (int b : {1, 2}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(m.SeccionBarra(b), 2);
        EXPECT_EQ(m.MaterialBarra(b), 2);
        EXPECT_EQ(m.TipoExtremos(b), 2);
        EXPECT_EQ(m.AnguloBarra(b), 0);   // a grid beam is never turned
    }
    EXPECT_EQ(m.SeccionBarra(3), 1);
    EXPECT_EQ(m.EstructuraModificada, -1);
    ASSERT_EQ(copias.size(), 1u);
    EXPECT_EQ(copias[0], std::make_pair(int16_t{1}, std::string(" 1")));
    EXPECT_EQ(shell::estado().ElementoModelo, 1);

    SalirYLeer();
    for (int b : {1, 2}) {
        EXPECT_EQ(m.SeccionBarra(b), 2);
        EXPECT_EQ(m.MaterialBarra(b), 2);
        EXPECT_EQ(m.TipoExtremos(b), 2);
    }
    EXPECT_EQ(m.SeccionBarra(3), 1);
    EXPECT_EQ(m.TipoExtremos(3), 1);
}

TEST_F(EditorBarrasPrueba, UnCodigoDeExtremosCeroSeMuestraYGrabaComoUno) {
    model::modelo().TipoExtremos(5) = 0;
    model::modelo().TipoExtremos(6) = 7;
    Abrir();
    ElegirEnVista(5);
    EXPECT_EQ(ed.TipoBarra.Texto(), "1 Rig-Rig");
    EXPECT_EQ(model::modelo().TipoExtremos(5), 1);
    ASSERT_TRUE(ed.Aceptar.Pulsar());
    // A typed release code that is not 1..4 applies as 1.
    ElegirEnVista(6);
    ed.TipoBarra.PonerTexto("x Rig");
    ASSERT_TRUE(ed.Aceptar.Pulsar());
    EXPECT_EQ(ed.TipoBarra.Texto(), "1");
    SalirYLeer();
    EXPECT_EQ(model::modelo().TipoExtremos(5), 1);
    EXPECT_EQ(model::modelo().TipoExtremos(6), 1);
}

TEST_F(EditorBarrasPrueba, LosNudosEscritosSeGuardanEnOrden) {
    struct Caso {
        const char *ni, *nf;
        int16_t inicial, final;
    };
    const Caso casos[] = {
        {"5", "2", 2, 5},     // swapped into order
        {"3", "1", 1, 3},
        {"0", "1", 1, 4},     // 0 is ignored: start 4 kept, then swapped
        {"2", "99", 2, 6},    // beyond NumNudos: end 6 kept
    };
    // Bar 6 inactive: the redraw's normalisation orders only active bars.
    model::modelo().BarraActiva(6) = 0;
    Abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ni) + "-" + c.nf);
        model::modelo().NudoInicial(6) = 4;
        model::modelo().NudoFinal(6) = 6;
        Teclear("6");
        ed.Text8.PonerTexto(c.ni);
        ed.Text9.PonerTexto(c.nf);
        ASSERT_TRUE(ed.Aceptar.Pulsar());
        EXPECT_EQ(model::modelo().NudoInicial(6), c.inicial);
        EXPECT_EQ(model::modelo().NudoFinal(6), c.final);
    }
    // A grid bar keeps its nodes whatever the boxes hold.
    ElegirEnVista(3);
    ed.Text8.PonerTexto("6");
    ASSERT_TRUE(ed.Aceptar.Pulsar());
    EXPECT_EQ(model::modelo().NudoInicial(3), 1);

    Teclear("6");
    ed.Text8.PonerTexto("5");
    ed.Text9.PonerTexto("3");
    ASSERT_TRUE(ed.Aceptar.Pulsar());
    SalirYLeer();
    EXPECT_EQ(model::modelo().NudoInicial(6), 3);
    EXPECT_EQ(model::modelo().NudoFinal(6), 5);
}

TEST_F(EditorBarrasPrueba, MasYMenosDecidenLaActividad) {
    struct Caso {
        bool mas, menos;
        int16_t antes, despues;
    };
    const Caso casos[] = {{false, false, 6, 6}, {true, false, 0, 6}, {false, true, 6, 0}, {true, true, 6, 0}};
    Abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.mas) + std::to_string(c.menos));
        model::modelo().BarraActiva(6) = c.antes;
        Teclear("6");
        EXPECT_FALSE(ed.MAS.Valor());
        EXPECT_FALSE(ed.MENOS.Valor());
        if (c.mas) {
            ed.MAS.Pulsar();
            EXPECT_EQ(shell::kalo().Label1.Titulo(), "Barra Activada...");
        }
        if (c.menos) {
            ed.MENOS.Pulsar();
            EXPECT_EQ(shell::kalo().Label1.Titulo(), "Barra Desactivada...");
        }
        ASSERT_TRUE(ed.Aceptar.Pulsar());
        EXPECT_EQ(model::modelo().BarraActiva(6), c.despues);
    }

    // Both down over a picked chain: every bar of it ends deactivated.
    ElegirEnVista(1);
    ed.MAS.Pulsar();
    ed.MENOS.Pulsar();
    ASSERT_TRUE(ed.Aceptar.Pulsar());
    SalirYLeer();
    EXPECT_EQ(model::modelo().BarraActiva(1), 0);
    EXPECT_EQ(model::modelo().BarraActiva(2), 0);
    EXPECT_EQ(model::modelo().BarraActiva(3), 3);
}

TEST_F(EditorBarrasPrueba, ElAnguloSegunLaEstructura) {
    struct Caso {
        int tipo, plantas;
        int16_t barra;
        const char* texto;
        int16_t angulo;
        int pitidos;
    };
    const Caso casos[] = {
        {5, 0, 6, "30", 0, 0},      // waffle slab: always 0
        {5, 0, 3, "-45", 0, 0},
        {2, 0, 6, "30", 30, 0},
        {2, 0, 6, "-180", -180, 0},
        {2, 0, 6, "181", 0, 1},     // beyond 180: beep, 0
        {1, 1, 3, "12", 12, 0},     // a grid pillar turns
        {1, 1, 1, "12", 0, 0},      // a grid beam does not
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.texto);
        EdificioConReticula(c.tipo, c.plantas);
        model::modelo().AnguloBarra(c.barra) = 5;
        Abrir();
        EXPECT_EQ(ed.SSCommand1.Habilitado(), c.tipo == 1 && c.plantas > 0);
        Teclear(platform::QuitarPrimerCaracter(c.barra));
        ed.Text1.PonerTexto(c.texto);
        const int antes = guion.Pitidos();
        ASSERT_TRUE(ed.Aceptar.Pulsar());
        EXPECT_EQ(model::modelo().AnguloBarra(c.barra), c.angulo);
        EXPECT_EQ(guion.Pitidos() - antes, c.pitidos);
        ed.Descargar();
    }
    // The saved job keeps the type 5 angle 0.
    EdificioConReticula(5, 0);
    model::modelo().AnguloBarra(4) = 20;
    Abrir();
    Teclear("4");
    ed.Text1.PonerTexto("20");
    ASSERT_TRUE(ed.Aceptar.Pulsar());
    prueba::EscribirFichero(RutaDatos("OOEDIF"), "0\r\n0\r\n0\r\n0\r\n");   // the slab's header, read with a type 5 job
    SalirYLeer();
    EXPECT_EQ(model::modelo().TipoEstructura, 5);
    EXPECT_EQ(model::modelo().AnguloBarra(4), 0);
}

TEST_F(EditorBarrasPrueba, UnAnguloQueNoEsUnNumeroNoSeAplica) {
    struct Caso {
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"abc", "Valor no válido: escriba un número"},
        {"12,5", "Valor no válido: use el punto decimal"},
        {"1O", "Valor no válido: escriba un número"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EdificioConReticula(2, 0);
        model::modelo().AnguloBarra(6) = 5;
        model::modelo().EstructuraModificada = 0;
        Abrir();
        Teclear("6");
        ed.Material.PonerIndiceLista(1);
        ed.Text1.PonerTexto(c.texto);
        const int antes = guion.Pitidos();
        guion.EsperarMensaje(c.mensaje);
        ASSERT_TRUE(ed.Aceptar.Pulsar());
        EXPECT_EQ(guion.Pitidos() - antes, 1);
        EXPECT_EQ(model::modelo().AnguloBarra(6), 5);
        EXPECT_EQ(model::modelo().MaterialBarra(6), 1);   // nothing applied
        EXPECT_EQ(model::modelo().EstructuraModificada, 0);
        ed.Descargar();
    }
    // An empty box is the angle 0.
    EdificioConReticula(2, 0);
    model::modelo().AnguloBarra(6) = 5;
    Abrir();
    Teclear("6");
    ed.Text1.PonerTexto("");
    ASSERT_TRUE(ed.Aceptar.Pulsar());
    EXPECT_EQ(model::modelo().AnguloBarra(6), 0);
}

TEST_F(EditorBarrasPrueba, UnNumeroTecleadoEsLaSeleccion) {
    Abrir();
    ElegirEnVista(1);
    ASSERT_EQ(Seleccion(), (std::vector<int16_t>{1, 2}));
    // Typed: that bar alone, highlighted.
    Teclear("4");
    EXPECT_EQ(Seleccion(), std::vector<int16_t>{4});
    EXPECT_EQ(resaltadas, std::vector<int16_t>{4});
    ed.Material.Elegir(1);
    ASSERT_TRUE(ed.Aceptar.Pulsar());
    EXPECT_EQ(model::modelo().MaterialBarra(4), 2);
    EXPECT_EQ(model::modelo().MaterialBarra(1), 1);
    EXPECT_EQ(model::modelo().MaterialBarra(2), 1);

    // A view writing after the typing keeps its chain and highlights nothing
    // more, also after a key that changed nothing (Delete at the end).
    ASSERT_TRUE(ed.NumeroBarra.PulsarTecla(platform::tecla::kSuprimir));
    EXPECT_EQ(ed.NumeroBarra.Texto(), "4");
    ElegirEnVista(2);
    EXPECT_EQ(Seleccion(), (std::vector<int16_t>{2, 1}));
    EXPECT_EQ(resaltadas, std::vector<int16_t>{4});

    // A refused number beeps, clears the dialog and empties the selection:
    // "Aplicar" then changes no bar.
    const int antes = guion.Pitidos();
    Teclear("9");
    EXPECT_GE(guion.Pitidos() - antes, 1);
    EXPECT_TRUE(Seleccion().empty());
    EXPECT_EQ(ed.Material.IndiceLista(), -1);
    EXPECT_EQ(ed.TipoMaterial.Titulo(), "");
    ASSERT_TRUE(ed.Aceptar.Pulsar());
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(model::modelo().SeccionBarra(b), 1) << b;
    EXPECT_EQ(copias.size(), 1u);   // only the first apply had a bar to spread
}

TEST_F(EditorBarrasPrueba, TipoSinSeccionElegidaDaLaSeccionUno) {
    model::modelo().SeccionBarra(6) = 3;
    model::modelo().MaterialBarra(6) = 9;   // beyond NumMateriales: none shown, 1 applied
    Abrir();
    Teclear("6");
    EXPECT_EQ(ed.Seccion.Texto(), " 3     R30X50");
    EXPECT_EQ(ed.Material.IndiceLista(), -1);
    ed.Tiposec[5].Pulsar();
    EXPECT_EQ(ed.Seccion.IndiceLista(), -1);
    ASSERT_TRUE(ed.Aceptar.Pulsar());
    EXPECT_EQ(model::modelo().SeccionBarra(6), 1);
    EXPECT_EQ(model::modelo().MaterialBarra(6), 1);
}

}  // namespace
