#include "loads/panel.h"

#include <gtest/gtest.h>

#include "loads/abrir_cargas.h"
#include "loads/prueba_cargas.h"

namespace {

using loads::panel;
using prueba_shell::LeerBytes;

class TablaCombinaciones : public prueba_cargas::ConCargas {
protected:
    void SetUp() override {
        ConCargas::SetUp();
        model::modelo().NumHipotesis = 3;
    }
    void TearDown() override {
        panel().Descargar();
        ConCargas::TearDown();
    }
    loads::PANEL& Abrir() {
        panel().Mostrar();
        return panel();
    }
    // Types a value and Enter into the entry box.
    static void Entrar(loads::PANEL& f, const std::string& valor) {
        f.Text1.PonerTexto("");
        f.Text1.Teclear(valor + "\r");
    }
    // Three combinations of three hypotheses: c.1, c.2, c.3.
    void TresCombinaciones() {
        std::string cb = " 3 \r\n";
        for (const char* c : {"1", "2", "3"})
            for (int h = 1; h <= 20; ++h)
                cb += h <= 3 ? " " + std::string(c) + "." + std::to_string(h) + " \r\n"
                             : std::string(h == 20 ? " 9 \r\n" : " 0 \r\n");
        prueba_shell::EscribirBytes(Ruta("CB"), cb);
    }
    static std::vector<std::string> Fila(const loads::PANEL& f, int fila) {
        std::vector<std::string> v;
        for (int c = 0; c < f.Grid1.Columnas(); ++c) v.push_back(f.Grid1.TextoCelda(fila, c));
        return v;
    }
};

TEST_F(TablaCombinaciones, UnaCombinacionNuevaDaUnCBDeVeintiunaLineas) {
    model::modelo().NumCombinaciones = 2;   // as the job says; CB is missing
    loads::PANEL& f = Abrir();
    ComprobarDentro(f);
    EXPECT_EQ(f.Label3.Titulo(), "COMBINACIONES DE CARGA");
    EXPECT_EQ(f.Grid1.Filas(), 1);
    EXPECT_EQ(Fila(f, 0), (std::vector<std::string>{"", "H- 1", "H- 2", "H- 3"}));
    EXPECT_EQ(model::modelo().NumCombinaciones, 0);
    EXPECT_EQ(LeerBytes(Ruta("CB")), "");
    EXPECT_FALSE(f.Text1.Visible());

    f.ANADIR.Pulsar();
    EXPECT_EQ(f.Label1.Titulo(), "C- 1");
    EXPECT_EQ(f.Label2.Titulo(), "Coef H- 1");
    EXPECT_TRUE(f.Text1.Visible());
    Entrar(f, "1.35");
    EXPECT_EQ(f.Label2.Titulo(), "Coef H- 2");
    Entrar(f, "1.35");
    Entrar(f, "1.5");
    EXPECT_FALSE(f.Text1.Visible());
    EXPECT_EQ(f.Label4.Titulo(), "NC= 1");
    EXPECT_EQ(Fila(f, 1), (std::vector<std::string>{"C- 1  ", "1.35", "1.35", "1.5 "}));

    f.VALIDAR.Pulsar();
    EXPECT_FALSE(f.Cargada());
    EXPECT_EQ(model::modelo().NumCombinaciones, 1);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    std::string cb = " 1 \r\n 1.35 \r\n 1.35 \r\n 1.5 \r\n";
    for (int i = 0; i < 17; ++i) cb += " 0 \r\n";
    EXPECT_EQ(LeerBytes(Ruta("CB")), cb);
}

TEST_F(TablaCombinaciones, CorregirYBorrarGuardanLoDemas) {
    TresCombinaciones();
    loads::PANEL& f = Abrir();
    EXPECT_EQ(model::modelo().NumCombinaciones, 3);
    EXPECT_EQ(Fila(f, 2), (std::vector<std::string>{"C- 2  ", "2.1 ", "2.2 ", "2.3 "}));

    f.Grid1.ElegirCelda(2, 3);
    f.CORREGIR.Pulsar();
    EXPECT_EQ(f.Label1.Titulo(), "C- 2");
    EXPECT_EQ(f.Label2.Titulo(), "Coef H- 3");
    EXPECT_EQ(f.Text1.Texto(), "2.3");
    Entrar(f, ".9");
    EXPECT_EQ(Fila(f, 2), (std::vector<std::string>{"C- 2  ", "2.1 ", "2.2 ", ".9  "}));
    EXPECT_EQ(Fila(f, 1), (std::vector<std::string>{"C- 1  ", "1.1 ", "1.2 ", "1.3 "}));
    EXPECT_EQ(Fila(f, 3), (std::vector<std::string>{"C- 3  ", "3.1 ", "3.2 ", "3.3 "}));

    f.Grid1.ElegirCelda(1, 1);
    f.BORRAR.Pulsar();
    EXPECT_EQ(f.Grid1.Filas(), 3);
    EXPECT_EQ(f.Label4.Titulo(), "NC= 2");
    EXPECT_EQ(Fila(f, 1), (std::vector<std::string>{"C- 1  ", "2.1 ", "2.2 ", ".9  "}));
    EXPECT_EQ(Fila(f, 2), (std::vector<std::string>{"C- 2  ", "3.1 ", "3.2 ", "3.3 "}));
    // The freed row starts empty: a new combination does not inherit it.
    f.ANADIR.Pulsar();
    Entrar(f, "1");
    Entrar(f, "1");
    Entrar(f, "1");
    f.VALIDAR.Pulsar();
    const model::TablaCombinaciones t = model::LeerCB(Ruta("CB"));
    EXPECT_EQ(t.numCombinaciones, 3);
    EXPECT_EQ(t(1, 3), 0.9f);
    // Coefficients of hypotheses the job does not have are kept as read.
    EXPECT_EQ(t(1, 20), 9.0f);
    EXPECT_EQ(t(3, 1), 1.0f);
    EXPECT_EQ(t(3, 20), 0.0f);
}

TEST_F(TablaCombinaciones, AbandonaNoEscribeNada) {
    TresCombinaciones();
    const std::string antes = LeerBytes(Ruta("CB"));
    loads::PANEL& f = Abrir();
    f.Grid1.ElegirCelda(3, 1);
    f.BORRAR.Pulsar();
    f.SALIR.Pulsar();
    EXPECT_FALSE(f.Cargada());
    EXPECT_EQ(LeerBytes(Ruta("CB")), antes);
    EXPECT_EQ(model::modelo().NumCombinaciones, 3);
}

TEST_F(TablaCombinaciones, SinCombinacionesOConCincuentaPita) {
    prueba_shell::EscribirBytes(Ruta("CB"), "3\r");
    loads::PANEL& f = Abrir();
    EXPECT_EQ(model::modelo().NumCombinaciones, 0);
    f.BORRAR.Pulsar();
    f.CORREGIR.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 2);
    EXPECT_FALSE(f.Text1.Visible());
    f.Descargar();

    std::string cb = "50\r\n";
    for (int i = 0; i < 50 * 20; ++i) cb += "1\r\n";
    prueba_shell::EscribirBytes(Ruta("CB"), cb);
    Abrir();
    EXPECT_EQ(f.Grid1.Filas(), 51);
    f.ANADIR.Pulsar();
    EXPECT_EQ(guion.Pitidos(), 3);
    EXPECT_FALSE(f.Text1.Visible());
    // A letter in the value box beeps.
    f.Grid1.ElegirCelda(50, 2);
    f.CORREGIR.Pulsar();
    f.Text1.Teclear("x");
    EXPECT_EQ(guion.Pitidos(), 4);
    EXPECT_EQ(f.Text1.Texto(), "1");
}

}  // namespace

namespace {

TEST_F(TablaCombinaciones, ElMenuLaAbreModalYLaDescargaAlVolver) {
    guion.AlMostrarModal("PANEL", [](platform::Forma& f) {
        auto& p = static_cast<loads::PANEL&>(f);
        p.ANADIR.Pulsar();
        for (const char* v : {"1\r", "1\r", "1.5\r"}) p.Text1.Teclear(v);
        p.VALIDAR.Pulsar();
    });
    loads::AbrirCombinaciones();
    EXPECT_FALSE(panel().Cargada());
    EXPECT_EQ(model::modelo().NumCombinaciones, 1);
    EXPECT_EQ(model::LeerCB(Ruta("CB"))(1, 3), 1.5f);
}

}  // namespace
