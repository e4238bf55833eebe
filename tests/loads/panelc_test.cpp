#include "loads/panelc.h"

#include <gtest/gtest.h>

#include "loads/prueba_cargas.h"
#include "loads/teclas_cargas.h"
#include "model/apoyos_claves.h"
#include "shell/estado.h"

namespace {

using loads::panelc;
using prueba_cargas::Espaciadas;
using prueba_shell::LeerBytes;

class CondicionesContorno : public prueba_cargas::ConCargas {
protected:
    void SetUp() override {
        ConCargas::SetUp();
        model::Modelo& m = model::modelo();
        m.NumNudos = 6;
        // Nodes 1 to 5 at the corners and the middle of a 5 x 4 bay; node 6
        // was never defined.
        const float xz[6][2] = {{0, 0}, {5, 0}, {0, 4}, {5, 4}, {2.5f, 2}, {2, 2}};
        for (int n = 1; n <= 6; ++n) {
            m.NudoDefinido(n) = static_cast<int16_t>(n <= 5 ? n : 0);
            model::FijarCoordNudo(n, 1, xz[n - 1][0]);
            model::FijarCoordNudo(n, 3, xz[n - 1][1]);
        }
    }
    void TearDown() override {
        panelc().Descargar();
        ConCargas::TearDown();
    }
    loads::PANELC& Abrir() {
        panelc().Mostrar();
        return panelc();
    }
    static void Anadir(loads::PANELC& f, const std::string& nudo, std::initializer_list<const char*> valores) {
        f.ANADIR.Pulsar();
        f.nudori.Teclear(nudo + "\r");
        for (const char* v : valores) f.Text1.Teclear(std::string(v) + "\r");
    }
    static std::vector<std::string> Fila(const loads::PANELC& f, int fila) {
        std::vector<std::string> v;
        for (int c = 0; c < 7; ++c) v.push_back(f.Grid1.TextoCelda(fila, c));
        return v;
    }
    static std::vector<int16_t> Nudos(const loads::PANELC& f) {
        std::vector<int16_t> v;
        for (const auto& a : f.Apoyos) v.push_back(a.nudo);
        return v;
    }
    // Supports 1 fixed and 2 pinned, written as the dialog writes them.
    void DosApoyos() {
        const int16_t nudos[] = {1, 2};
        const float valores[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
        model::EscribirApoyos(Ruta("R1"), Ruta("R2"), nudos, valores, 6);
        model::modelo().NumNudosApoyo = 2;
        model::modelo().NudosApoyo(1) = 1;
        model::modelo().NudosApoyo(2) = 2;
    }
};

const std::string kUnoMBF("\0\0\0\x81", 4);

TEST_F(CondicionesContorno, UnEmpotramientoYUnaArticulacion) {
    loads::PANELC& f = Abrir();
    ComprobarDentro(f);
    EXPECT_EQ(f.Label3.Titulo(), "CONDICIONES DE CONTORNO");
    EXPECT_EQ(f.Label4.Titulo(), "NC= 0");
    EXPECT_EQ(Fila(f, 0), (std::vector<std::string>{"Nudo", "Des. X", "Des. Y", "Des. Z", "Giro X", "Giro Y",
                                                    "Giro Z"}));
    EXPECT_FALSE(f.nudori.Visible());
    Anadir(f, "1", {"0", "0", "0", "0", "0", "0"});
    EXPECT_FALSE(f.nudori.Visible());
    EXPECT_FALSE(f.Text1.Visible());
    f.ANADIR.Pulsar();
    EXPECT_EQ(f.Label1.Titulo(), "Nudo:");
    // A view hands the node over with the character 13 at its end.
    f.nudori.PonerTexto("2\r");
    EXPECT_EQ(f.Label1.Titulo(), "N- 2");
    EXPECT_EQ(f.Label2.Titulo(), "Des. X");
    for (const char* v : {"0", "0", "0", "1", "1"}) f.Text1.Teclear(std::string(v) + "\r");
    EXPECT_EQ(f.Label2.Titulo(), "Giro Z");
    f.Text1.Teclear("1\r");
    EXPECT_EQ(f.Label4.Titulo(), "NC= 2");
    EXPECT_EQ(Fila(f, 2), (std::vector<std::string>{"   2  ", "    0", "    0", "    0", "    1", "    1", "    1"}));
    // Nothing reaches the model before Validar.
    EXPECT_EQ(model::modelo().NumNudosApoyo, 0);

    f.VALIDAR.Pulsar();
    EXPECT_FALSE(f.Cargada());
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    EXPECT_EQ(LeerBytes(Ruta("R1")), Espaciadas({" 2 ", " 12 ", " 1 ", " 2 "}));
    EXPECT_EQ(LeerBytes(Ruta("R2")), std::string(36, '\0') + kUnoMBF + kUnoMBF + kUnoMBF);
    EXPECT_EQ(model::modelo().NumNudosApoyo, 2);
    EXPECT_EQ(model::modelo().NudosApoyo(2), 2);
}

TEST_F(CondicionesContorno, UnEmparrilladoUsaTresComponentes) {
    model::modelo().TipoEstructura = 5;
    loads::PANELC& f = Abrir();
    EXPECT_EQ(Fila(f, 0), (std::vector<std::string>{"Nudo", "      ", "      ", "Des. Y", "Giro X", "Giro Z",
                                                    "      "}));
    Anadir(f, "3", {"0", "2.5", "1"});
    EXPECT_EQ(Fila(f, 1), (std::vector<std::string>{"   3  ", "", "", "    0", "    3", "    1", ""}));
    // Outside the component columns: two beeps.
    f.Grid1.ElegirCelda(1, 6);
    f.CORREGIR.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_FALSE(f.Text1.Visible());
    f.VALIDAR.Pulsar();
    EXPECT_EQ(model::modelo().PrimeraComponente, 3);
    EXPECT_EQ(LeerBytes(Ruta("R1")), Espaciadas({" 1 ", " 3 ", " 3 "}));
    EXPECT_EQ(LeerBytes(Ruta("R2")), std::string(4, '\0') + std::string("\0\0\x20\x82", 4) + kUnoMBF);
}

TEST_F(CondicionesContorno, CorregirPartiendoDelValorGuardado) {
    DosApoyos();
    loads::PANELC& f = Abrir();
    EXPECT_EQ(Nudos(f), (std::vector<int16_t>{1, 2}));
    f.Grid1.ElegirCelda(1, 2);
    f.CORREGIR.Pulsar();
    EXPECT_EQ(f.Label1.Titulo(), "N- 1");
    EXPECT_EQ(f.Label2.Titulo(), "Des. Y");
    f.Text1.PonerTexto("");
    f.Text1.Teclear(".4\r");
    EXPECT_EQ(f.Grid1.TextoCelda(1, 2), "    0");
    // A correction of nothing keeps the spring.
    f.CORREGIR.Pulsar();
    EXPECT_EQ(f.Text1.Texto(), ".4");
    f.Text1.Teclear("\r");
    EXPECT_EQ(f.Apoyos[0].valor[2], 0.4f);
    f.VALIDAR.Pulsar();
    EXPECT_EQ(model::LeerApoyos(Ruta("R1"), Ruta("R2"), 6).valores[1], 0.4f);
}

TEST_F(CondicionesContorno, AnadirUnNudoDeLaListaEditaSuEntrada) {
    DosApoyos();
    loads::PANELC& f = Abrir();
    Anadir(f, "1", {"1", "1", "1", "1", "1", "1"});
    EXPECT_EQ(Nudos(f), (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(Fila(f, 1)[1], "    1");
    // Out of range: one beep and an empty box.
    f.ANADIR.Pulsar();
    f.nudori.Teclear("7\r");
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(f.nudori.Texto(), "");
    f.nudori.Teclear("q");
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_EQ(Estado(), loads::kAvisoSoloNumeros);
    // A full list: two beeps.
    model::modelo().MaxNudos = 4;   // room for 2 supports
    f.nudori.Teclear("3\r");
    EXPECT_EQ(guion.Pitidos(), 4);
    EXPECT_EQ(Nudos(f), (std::vector<int16_t>{1, 2}));
    model::modelo().MaxNudos = 2000;
}

TEST_F(CondicionesContorno, CopiasDeUnNudo) {
    DosApoyos();
    loads::PANELC& f = Abrir();
    shell::Estado& e = shell::estado();
    f.COPIAR.Pulsar();
    EXPECT_EQ(e.EstadoPrograma(2), 2);
    EXPECT_EQ(Estado(), "Copiar Cond. Contorno: Marque Nudo Modelo");
    // The model is the pinned node 2; node 4 is not yet a support.
    e.ElementoModelo = 2;
    f.NudoDestino.PonerTexto("4");
    EXPECT_EQ(Estado(), "Copiar Cond.Contorno: Nudo 2 copiado sobre nudo  4. Seleccione nuevo Nudo.");
    EXPECT_EQ(Nudos(f), (std::vector<int16_t>{1, 2, 4}));
    EXPECT_EQ(Fila(f, 3), (std::vector<std::string>{"   4  ", "    0", "    0", "    0", "    1", "    1", "    1"}));
    // Onto a support: its values replaced in place.
    f.NudoDestino.PonerTexto("1");
    EXPECT_EQ(Nudos(f), (std::vector<int16_t>{1, 2, 4}));
    EXPECT_EQ(f.Apoyos[0].valor, f.Apoyos[1].valor);
    // A model that is not a support removes the target's conditions.
    e.ElementoModelo = 5;
    f.NudoDestino.PonerTexto("2");
    EXPECT_EQ(Nudos(f), (std::vector<int16_t>{1, 4}));
    // An undefined target or one out of range: two beeps each.
    f.NudoDestino.PonerTexto("6");
    f.NudoDestino.PonerTexto("9");
    EXPECT_EQ(guion.Pitidos(), 4);
}

TEST_F(CondicionesContorno, CopiaDeGrupoPorVentanaDesdeCualquierEsquina) {
    DosApoyos();
    loads::PANELC& f = Abrir();
    shell::Estado& e = shell::estado();
    // The window (0, 0)-(5, 4.5) holds node 5 inside, node 6 undefined
    // inside, nodes 3 and 4 inside in Z but 4 on the X edge, 1 and 2 on the
    // Z edge.
    const float esquinas[4][4] = {{0, 0, 5, 4.5f}, {5, 4.5f, 0, 0}, {0, 4.5f, 5, 0}, {5, 0, 0, 4.5f}};
    for (const auto& c : esquinas) {
        DosApoyos();
        f.Descargar();
        Abrir();
        f.Command1.Pulsar();
        EXPECT_EQ(e.EstadoPrograma(2), 3);
        EXPECT_EQ(e.ElementoElegido, "0");
        e.ElementoModelo = 1;
        e.XVE(22) = c[0];
        e.YVE(22) = c[1];
        e.XVE(21) = c[2];
        e.YVE(21) = c[3];
        f.NudoDestino.PonerTexto(f.NudoDestino.Texto() + "1");
        EXPECT_EQ(Nudos(f), (std::vector<int16_t>{1, 2, 5})) << c[0] << "," << c[1];
        EXPECT_EQ(f.Apoyos[2].valor, f.Apoyos[0].valor);
    }
}

TEST_F(CondicionesContorno, AbandonarNoConservaLosApoyosAnadidos) {
    loads::PANELC& f = Abrir();
    Anadir(f, "1", {"0", "0", "0", "0", "0", "0"});
    f.SALIR.Pulsar();
    EXPECT_FALSE(f.Cargada());
    EXPECT_EQ(model::modelo().NumNudosApoyo, 0);
    EXPECT_FALSE(platform::ExisteFichero(Ruta("R1")));

    // With supports: "Abandonar" after a deletion leaves list and files.
    DosApoyos();
    const std::string r1 = LeerBytes(Ruta("R1"));
    Abrir();
    f.Grid1.ElegirCelda(1, 1);
    f.BORRAR.Pulsar();
    EXPECT_EQ(Nudos(f), (std::vector<int16_t>{2}));
    f.Descargar();   // the next command's reset
    EXPECT_EQ(model::modelo().NumNudosApoyo, 2);
    EXPECT_EQ(model::modelo().NudosApoyo(1), 1);
    EXPECT_EQ(LeerBytes(Ruta("R1")), r1);
}

TEST_F(CondicionesContorno, ValidarConMenosApoyosConservaLaColaDeR2) {
    DosApoyos();
    loads::PANELC& f = Abrir();
    f.Grid1.ElegirCelda(1, 1);
    f.BORRAR.Pulsar();
    f.VALIDAR.Pulsar();
    EXPECT_EQ(LeerBytes(Ruta("R1")), Espaciadas({" 1 ", " 6 ", " 2 "}));
    EXPECT_EQ(LeerBytes(Ruta("R2")), std::string(12, '\0') + kUnoMBF + kUnoMBF + kUnoMBF + std::string(12, '\0') +
                                         kUnoMBF + kUnoMBF + kUnoMBF);
    EXPECT_EQ(model::modelo().NumNudosApoyo, 1);
}

}  // namespace
