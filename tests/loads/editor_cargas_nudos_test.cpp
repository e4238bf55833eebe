#include "loads/editor_cargas_nudos.h"

#include <gtest/gtest.h>

#include "loads/abrir_cargas.h"
#include "loads/editcate.h"
#include "loads/prueba_cargas.h"
#include "loads/teclas_cargas.h"
#include "shell/estado.h"
#include "shell/lista.h"

namespace {

using loads::editcate;
using loads::editorCargasNudos;
using prueba_shell::LeerBytes;

class EditoresDeTabla : public prueba_cargas::ConCargas {
protected:
    void SetUp() override {
        ConCargas::SetUp();
        model::Modelo& m = model::modelo();
        m.NumNudos = 6;
        m.NumBarras = 5;
        m.NumHipotesis = 2;
        shell::comandos().HipotesisActual = 2;
        shell::comandos().FamiliaCargaActual = 4;
        shell::estado().FijarComando(7, 3);
    }
    void TearDown() override {
        editorCargasNudos().Descargar();
        editcate().Descargar();
        ConCargas::TearDown();
    }
    std::string CN() const { return LeerBytes(trabajos() / "CNT1.2"); }
    std::string CT() const { return LeerBytes(trabajos() / "CTT1.2"); }
    static std::string Lineas(std::initializer_list<const char*> v) {
        std::string s;
        for (const char* l : v) s += std::string(l) + "\r\n";
        return s;
    }
    template <int N>
    static std::vector<std::string> Cajas(const loads::EditorTablaCargas<N>& f) {
        std::vector<std::string> v;
        for (int i = 0; i < N; ++i) v.push_back(f.Carga[i].Habilitado() ? f.Carga[i].Texto() : "-");
        return v;
    }
    template <int N>
    static void Escribir(loads::EditorTablaCargas<N>& f, std::initializer_list<const char*> valores) {
        int i = 0;
        for (const char* v : valores) {
            while (!f.Carga[i].Habilitado()) ++i;
            f.Carga[i++].PonerTexto(v);
        }
    }
};

TEST_F(EditoresDeTabla, UnNudoConCerosQuedaEnLaLista) {
    model::modelo().EstructuraModificada = 0;
    loads::EditorCargasNudos& f = editorCargasNudos();
    f.Mostrar();
    ComprobarDentro(f);
    EXPECT_EQ(f.NumHip.Titulo(), "Hipótesis 2");
    EXPECT_EQ(CN(), "");   // created empty
    f.Numero.Teclear("3");
    EXPECT_EQ(Cajas(f), std::vector<std::string>(6, "0.000"));
    f.Aplicar.Pulsar();
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    f.Numero.PonerTexto("5");
    Escribir(f, {"1.5", "-2", "0", "0", "0", ".25"});
    f.Aplicar.Pulsar();
    f.Numero.PonerTexto("3");
    f.Numero.PonerTexto("5");
    EXPECT_EQ(Cajas(f), (std::vector<std::string>{"1.500", "-2.000", "0.000", "0.000", "0.000", "0.250"}));
    f.Aceptar.Pulsar();
    EXPECT_FALSE(f.Cargada());
    EXPECT_EQ(CN(), Lineas({"2", "3", "0", "0", "0", "0", "0", "0", "5", "1.5", "-2", "0", "0", "0", ".25"}));
    // CG, plain lines: (4, 2) holds the count.
    EXPECT_EQ(LeerBytes(Ruta("CG")), Lineas({"2", "0", "0", "0", "0", "0", "0", "0", "0", "2", "0", "0", "0"}));
    // Closing leaves the modified flag as the edits left it.
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

TEST_F(EditoresDeTabla, AbrirYCerrarSinCambiosNoTocanLaMarcaDeModificado) {
    prueba_shell::EscribirBytes(trabajos() / "CNT1.2", Lineas({"5", "2", "1", "0", "0", "0", "0", "0", "4", "0",
                                                               "-3", "0", "0", "0", "0", "7"}));
    for (int16_t marca : {0, -1}) {
        model::modelo().EstructuraModificada = marca;
        loads::EditorCargasNudos& f = editorCargasNudos();
        f.Mostrar();
        EXPECT_EQ(f.Cargas.size(), 2u);
        // Applying what is stored changes nothing.
        f.Numero.PonerTexto("4");
        f.Aplicar.Pulsar();
        f.Aceptar.Pulsar();
        EXPECT_EQ(model::modelo().EstructuraModificada, marca);
    }
    // The true count is written back.
    EXPECT_EQ(CN(), Lineas({"2", "2", "1", "0", "0", "0", "0", "0", "4", "0", "-3", "0", "0", "0", "0"}));
}

TEST_F(EditoresDeTabla, UnEmparrilladoTieneFyMxMz) {
    model::modelo().TipoEstructura = 5;
    loads::EditorCargasNudos& f = editorCargasNudos();
    f.Mostrar();
    f.Numero.Teclear("2");
    EXPECT_EQ(Cajas(f), (std::vector<std::string>{"-", "0.000", "-", "0.000", "-", "0.000"}));
    Escribir(f, {"-4", "1", "2"});
    f.Aplicar.Pulsar();
    f.Borrar.Pulsar();
    EXPECT_TRUE(f.Cargas.empty());
    f.Numero.PonerTexto("6");
    Escribir(f, {"-4", "1", "2"});
    f.Aplicar.Pulsar();
    f.Aceptar.Pulsar();
    EXPECT_EQ(CN(), Lineas({"1", "6", "-4", "1", "2"}));
}

TEST_F(EditoresDeTabla, NumerosFueraDelModeloYLetras) {
    loads::EditorCargasNudos& f = editorCargasNudos();
    f.Mostrar();
    f.Numero.Teclear("7");
    EXPECT_EQ(f.Numero.Texto(), "");
    EXPECT_EQ(guion.Pitidos(), 1);
    f.Borrar.Pulsar();   // no node
    EXPECT_EQ(guion.Pitidos(), 2);
    f.Numero.Teclear("1");
    f.Carga[0].Teclear("x");
    EXPECT_EQ(guion.Pitidos(), 3);
    EXPECT_EQ(Estado(), loads::kAvisoSoloNumeros);
    EXPECT_EQ(f.Carga[0].Texto(), "0.000");
}

TEST_F(EditoresDeTabla, TemperaturasDeBarras) {
    shell::comandos().FamiliaCargaActual = 3;
    loads::EDITCATE& f = editcate();
    f.Mostrar();
    ComprobarDentro(f);
    f.Numero.Teclear("6");   // above the bar count: refused
    EXPECT_EQ(guion.Pitidos(), 1);
    f.Numero.Teclear("5");
    EXPECT_EQ(Cajas(f), std::vector<std::string>(3, "0.000"));
    Escribir(f, {"20", "-10", "5"});
    f.Aplicar.Pulsar();
    f.Aceptar.Pulsar();
    EXPECT_EQ(CT(), Lineas({"1", "5", "20", "-10", "5"}));
    EXPECT_EQ(model::LeerCG(Ruta("CG"), 2)(3, 2), 1);

    // A grillage: two temperatures, no lateral face.
    model::modelo().TipoEstructura = 5;
    f.Mostrar();
    f.Numero.Teclear("5");
    EXPECT_EQ(Cajas(f), (std::vector<std::string>{"20.000", "-10.000", "-"}));
    f.Aceptar.Pulsar();
    EXPECT_EQ(CT(), Lineas({"1", "5", "20", "-10"}));
}

}  // namespace

namespace {

TEST_F(EditoresDeTabla, CargadoOcultoYCerradoPorElSiguienteComando) {
    prueba_shell::EscribirBytes(trabajos() / "CNT1.2", Lineas({"1", "4", "0", "-3", "0", "0", "0", "0"}));
    EXPECT_TRUE(loads::AbrirEditorCargas(4, true));
    EXPECT_TRUE(editorCargasNudos().Cargada());
    EXPECT_FALSE(editorCargasNudos().Visible());
    // A view writes the node: the boxes work as channels.
    editorCargasNudos().Numero.PonerTexto("4");
    EXPECT_EQ(editorCargasNudos().Carga[1].Texto(), "-3.000");
    EXPECT_FALSE(loads::AbrirEditorCargas(2, false));
    loads::CerrarEditoresCargas();
    EXPECT_FALSE(editorCargasNudos().Cargada());
    EXPECT_EQ(model::LeerCG(Ruta("CG"), 2)(4, 2), 1);
}

}  // namespace

namespace {

TEST_F(EditoresDeTabla, ElListadoDeUnEmparrilladoTieneSeisColumnas) {
    model::modelo().TipoEstructura = 5;
    prueba_shell::EscribirBytes(trabajos() / "CNT1.2", Lineas({"2", "4", "-2", "1.5", ".25", "6", "10", "0", "0"}));
    std::string titulo, cabecera;
    std::vector<std::string> lineas;
    guion.AlMostrarModal("Lista", [&](platform::Forma& f) {
        auto& l = static_cast<shell::Lista&>(f);
        titulo = l.Titulo();
        cabecera = l.Label1.Titulo();
        for (int i = 0; i < l.List1.NumElementos(); ++i) lineas.push_back(l.List1.Elemento(i));
        l.Cerrar.Pulsar();
    });
    shell::estado().FijarComando(7, 4);
    loads::AbrirEditorCargas(4, true);
    EXPECT_EQ(titulo, "Cargas en nudos - Hipótesis 2");
    EXPECT_EQ(cabecera, "Nudo      Fx       Fy       Fz       Mx       My       Mz");
    EXPECT_EQ(lineas, (std::vector<std::string>{
                          "0004  000.000  000.000  -002.000  001.500  000.250  000.000  ",
                          "0006  000.000  000.000  010.000  000.000  000.000  000.000  "}));
    // The listing rewrites CG and CN when the editor closes.
    loads::CerrarEditoresCargas();
    EXPECT_EQ(CN(), Lineas({"2", "4", "-2", "1.5", ".25", "6", "10", "0", "0"}));
}

TEST_F(EditoresDeTabla, ElListadoDeTemperaturas) {
    prueba_shell::EscribirBytes(trabajos() / "CTT1.2", Lineas({"1", "5", "20", "-10", "5"}));
    std::vector<std::string> lineas;
    guion.AlMostrarModal("Lista", [&](platform::Forma& f) {
        auto& l = static_cast<shell::Lista&>(f);
        EXPECT_EQ(l.Titulo(), "Cargas de Temper - Hipótesis 2");
        EXPECT_EQ(l.Label1.Titulo(), "Barra     CDG      Fr.S     Fr.Lat   ");
        for (int i = 0; i < l.List1.NumElementos(); ++i) lineas.push_back(l.List1.Elemento(i));
        l.Cerrar.Pulsar();
    });
    shell::estado().FijarComando(7, 4);
    loads::AbrirEditorCargas(3, true);
    EXPECT_EQ(lineas, (std::vector<std::string>{"0005    020.000  -010.000  005.000  "}));
}

}  // namespace
