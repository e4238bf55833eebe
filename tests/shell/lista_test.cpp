#include "shell/lista.h"

#include <memory>

#include "platform/impresora.h"
#include "prueba_kalo.h"

namespace {

class Listas : public prueba::ConKalo {
protected:
    void TearDown() override {
        shell::lista().Descargar();
        shell::form3().Descargar();
        shell::texto().Descargar();
        platform::ImpresoraSistema().PonerSalida(nullptr);
        prueba::ConKalo::TearDown();
    }
    static std::string Linea() { return shell::kalo().Label1.Titulo(); }

    // Form3 with three lines, shown modally; `accion` is what the user does.
    void ElegirEnForm3(std::function<void(shell::Form3&)> accion) {
        shell::ListaSeleccion(1, 1, 20, 0, "Elija");
        for (const char* l : {"uno", "dos", "tres"}) shell::ListaSeleccion(2, 0, 0, 0, l);
        shell::Form3& f = shell::form3();
        guion.AlMostrarModal(f, [&] { accion(f); });
        f.MostrarModal();
        EXPECT_FALSE(f.Cargada());
        EXPECT_EQ(f.List1.NumElementos(), 0);
    }
};

TEST_F(Listas, Form3DevuelveLaEleccionPorCadaSalida) {
    struct Caso {
        const char* nombre;
        std::function<void(shell::Form3&)> accion;
        int16_t opcion, indice;
        const char* texto;
        const char* estado;   // the status line afterwards
    };
    const Caso casos[] = {
        {"OK con la segunda", [](shell::Form3& f) { f.List1.Elegir(1); f.Command1.Pulsar(); },
         2, 1, "dos", "M2"},
        // Without a selected line "O.K." gives 0, not -1.
        {"OK sin linea", [](shell::Form3& f) { f.Command1.Pulsar(); }, 0, -1, "", "M2"},
        {"Cancelar", [](shell::Form3& f) { f.List1.Elegir(2); f.Command2.Pulsar(); },
         -1, -1, "", "M2"},
        // Like "O.K." but the status line stays.
        {"doble clic", [](shell::Form3& f) { f.List1.ElegirDobleClic(1); }, 2, 1, "dos", "antes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        shell::Estado& e = shell::estado();
        e.OpcionElegida = 77;
        e.IndiceElegido = 77;
        e.TextoAuxiliar = "viejo";
        shell::kalo().Label1.PonerTitulo("antes");
        ElegirEnForm3(c.accion);
        EXPECT_EQ(e.OpcionElegida, c.opcion);
        EXPECT_EQ(e.IndiceElegido, c.indice);
        EXPECT_EQ(e.TextoAuxiliar, c.texto);
        EXPECT_EQ(Linea(), c.estado);
        if (c.opcion >= 0) {
            EXPECT_EQ(e.IndiceElegidoCopia, c.indice);
        }
    }
}

TEST_F(Listas, ListaSeleccionPreseleccionaYFijaAnchoYTitulo) {
    shell::Form3& f = shell::form3();
    shell::ListaSeleccion(1, 3, 12, 0, "");
    EXPECT_TRUE(f.Cargada());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.List1.Ancho(), 10 * 135);
    EXPECT_EQ(f.Label1.Titulo(), "Label1");   // an empty title leaves the layout's
    shell::ListaSeleccion(2, 0, 0, 0, "A");
    shell::ListaSeleccion(2, 0, 0, 0, "B");
    guion.AlMostrarModal(f, [&] {
        EXPECT_EQ(f.Familia.Titulo(), "B");
        EXPECT_EQ(f.List1.IndiceLista(), 1);
        f.Command1.Pulsar();
    });
    shell::ListaSeleccion(3, 0, 0, 1, "");
    EXPECT_EQ(shell::estado().OpcionElegida, 2);
    EXPECT_EQ(shell::estado().TextoAuxiliar, "B");

    shell::ListaSeleccion(1, 1, 1, 0, "Titulo");
    EXPECT_EQ(f.Label1.Titulo(), "Titulo");
    f.Mostrar();
    shell::ListaSeleccion(4, 0, 0, 0, "");
    EXPECT_TRUE(f.Cargada());
    EXPECT_FALSE(f.Visible());
}

TEST_F(Listas, ImprimirUsaFuenteYMargenDePltYDejaLaVentanaAbierta) {
    prueba::EscribirFichero(dir / "PLT.DAT", "Courier New\r\n10\r\n 60 \r\n 4 \r\n 25 \r\n 10 \r\n");
    auto salida = std::make_shared<platform::SalidaImpresoraGrabada>();
    platform::ImpresoraSistema().PonerSalida(salida);
    shell::Form3& f = shell::form3();
    f.Cargar();
    f.Familia.PonerTitulo("No  Nombre");
    f.List1.AnadirElemento(" 1 - ACERO");
    f.List1.AnadirElemento(" 2 - HORMI");
    f.IMPRIME.Pulsar();
    // An empty list still prints the blank line, the header and the blank line.
    f.List1.Vaciar();
    f.IMPRIME.Pulsar();
    EXPECT_TRUE(f.Cargada());
    // Without PLT.DAT nothing is printed.
    std::filesystem::remove(dir / "PLT.DAT");
    guion.EsperarMensajeQueContiene("PLT.DAT");
    f.IMPRIME.Pulsar();
    EXPECT_TRUE(f.Cargada());
    EXPECT_EQ(platform::NumFicherosAbiertos(), 0);

    ASSERT_EQ(salida->Documentos().size(), 2u);
    const std::vector<std::vector<std::string>> esperados = {
        {" ", "No  Nombre", " ", " 1 - ACERO", " 2 - HORMI"}, {" ", "No  Nombre", " "}};
    for (size_t d = 0; d < 2; ++d) {
        const auto& doc = salida->Documentos()[d];
        EXPECT_TRUE(doc.terminado);
        ASSERT_EQ(doc.paginas.size(), 1u);
        std::vector<std::string> textos;
        for (const auto& p : doc.paginas[0]) {
            if (p.primitiva.tipo != platform::TipoPrimitiva::Texto) continue;
            textos.push_back(p.primitiva.texto);
            EXPECT_EQ(p.primitiva.fuente.nombre, "Courier New");
            EXPECT_FLOAT_EQ(p.primitiva.fuente.tamano, 10.0f);
            EXPECT_NEAR(p.x1, 2.5, 1e-6);   // 25 mm margin
        }
        EXPECT_EQ(textos, esperados[d]);
    }
}

TEST_F(Listas, CerrarDescargaYMuestraElMensaje2) {
    shell::Lista& l = shell::lista();
    l.Cargar();
    l.PonerTitulo("Listado de nudos");
    l.List1.AnadirElemento("linea");
    guion.AlMostrarModal(l, [&] {
        EXPECT_FALSE(l.SEGUIR.Visible());
        l.Cerrar.Pulsar();
    });
    l.MostrarModal();
    EXPECT_FALSE(l.Cargada());
    EXPECT_EQ(Linea(), "M2");
    l.Cargar();
    EXPECT_EQ(l.Titulo(), "Listado de barras");
    EXPECT_EQ(l.List1.NumElementos(), 0);
}

TEST_F(Listas, PausaListadoSigueOCorta) {
    shell::Lista& l = shell::lista();
    shell::Estado& e = shell::estado();
    int16_t lineas = 20;
    l.Cargar();
    l.PonerTitulo("Listado de cargas");
    l.Label1.PonerTitulo("Hip  Barra");
    l.List1.AnadirElemento("pagina 1");
    guion.AlMostrarModal(l, [&] {
        EXPECT_EQ(e.ParametrosHerramienta(10), 1);
        EXPECT_TRUE(l.SEGUIR.Visible());
        l.SEGUIR.Pulsar();
    });
    shell::kalo().Label1.PonerTitulo("antes");
    shell::PausaListado(lineas);
    EXPECT_EQ(lineas, 0);
    EXPECT_EQ(e.ParametrosHerramienta(10), -1);
    EXPECT_FALSE(l.Visible());
    EXPECT_EQ(l.List1.NumElementos(), 0);
    EXPECT_EQ(l.Titulo(), "Listado de barras");
    EXPECT_EQ(l.Label1.Titulo(), "Barra  Ini  Fin C  Material Nº Sección Nº");
    EXPECT_EQ(Linea(), "antes");

    lineas = 20;
    l.List1.AnadirElemento("pagina 2");
    guion.AlMostrarModal(l, [&] { l.Cerrar.Pulsar(); });
    shell::PausaListado(lineas);
    EXPECT_EQ(lineas, 20);
    EXPECT_EQ(e.ParametrosHerramienta(10), 1);
    EXPECT_EQ(Linea(), "M2");
}

TEST_F(Listas, TextoSeOcultaConOK) {
    shell::Texto& t = shell::texto();
    guion.AlMostrarModal(t, [&] {
        EXPECT_EQ(t.Text1.Texto(), "10");
        EXPECT_EQ(t.Text3.Texto(), "0");
        t.Text2.PonerTexto("PORTICO 1");
        t.Command3D1.Pulsar();
    });
    t.MostrarModal();
    EXPECT_TRUE(t.Cargada());
    EXPECT_FALSE(t.Visible());
    EXPECT_EQ(t.Text2.Texto(), "PORTICO 1");
}

}  // namespace
