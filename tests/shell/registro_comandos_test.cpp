#include "shell/registro_comandos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/guion_prueba.h"
#include "platform/forma.h"

namespace {

class Registro : public ConGuion {
protected:
    void SetUp() override { shell::registro() = shell::RegistroComandos{}; }
    void TearDown() override {
        shell::registro() = shell::RegistroComandos{};
        ConGuion::TearDown();
    }
};

// A command nobody registered, or registered with other arguments, says so
// and does nothing; a registered one runs with its arguments and result.
TEST_F(Registro, OrdenesPorNombre) {
    std::vector<std::string> hechas;
    shell::RegistrarOrden("Simple", [&] { hechas.push_back("simple"); });
    shell::RegistrarOrden("ConIndice", [&](int i) { hechas.push_back("indice" + std::to_string(i)); });
    shell::RegistrarOrden("Pregunta", [] { return true; });

    shell::EjecutarOrden("Simple");
    shell::EjecutarOrden<void(int)>("ConIndice", 3);
    EXPECT_TRUE(shell::EjecutarOrden<bool()>("Pregunta"));
    EXPECT_EQ(hechas, (std::vector<std::string>{"simple", "indice3"}));

    for (int i = 0; i < 3; ++i) guion.EsperarMensaje("Orden no disponible");
    shell::EjecutarOrden("NoExiste");
    shell::EjecutarOrden("ConIndice");                        // wants its index
    EXPECT_FALSE(shell::EjecutarOrden<bool()>("NoExiste"));   // false by default
    EXPECT_EQ(hechas.size(), 2u);
    EXPECT_EQ(guion.Mensajes().back().titulo, "KALO 3D");

    EXPECT_TRUE(shell::OrdenRegistrada("Simple"));
    EXPECT_FALSE(shell::OrdenRegistrada("ConIndice"));
    EXPECT_TRUE(shell::OrdenRegistrada<void(int)>("ConIndice"));
}

// A control runs the command assigned to its name and index; an array's
// command may take the index. A later registration replaces the command.
TEST_F(Registro, ControlesYSusOrdenes) {
    std::vector<std::string> hechas;
    shell::RegistrarOrden("Leer", [&] { hechas.push_back("leer"); });
    shell::RegistrarOrden("Reciente", [&](int i) { hechas.push_back("reciente" + std::to_string(i)); });
    shell::RegistrarOrden("Zoom", [&](bool abajo) { hechas.push_back(abajo ? "zoom abajo" : "zoom arriba"); });
    shell::AsignarControl("FICHLeer", "Leer");
    shell::AsignarControl("BotonLeer", "Leer");
    shell::AsignarControl("FICHELISTA", 2, "Reciente");
    shell::AsignarControl("BotonZoom", "Zoom");

    shell::PulsarControl("FICHLeer");
    shell::PulsarControl("BotonLeer");
    shell::PulsarControl("FICHELISTA", 2);
    shell::PulsarControl("BotonZoom", -1, true);
    EXPECT_EQ(hechas, (std::vector<std::string>{"leer", "leer", "reciente2", "zoom abajo"}));
    EXPECT_EQ(shell::OrdenDeControl("FICHELISTA", 2), "Reciente");
    EXPECT_EQ(shell::OrdenDeControl("FICHELISTA", 3), "");

    shell::RegistrarOrden("Leer", [&] { hechas.push_back("otro lector"); });
    shell::PulsarControl("FICHLeer");
    EXPECT_EQ(hechas.back(), "otro lector");

    guion.EsperarMensaje("Orden no disponible").EsperarMensaje("Orden no disponible");
    shell::PulsarControl("FICHELISTA", 3);   // no command assigned
    shell::AsignarControl("Salir", "FicheroSalir");
    shell::PulsarControl("Salir");           // assigned, not registered
}

// The editors a reset unloads: only the loaded ones of the registered names
// that the reset selects, in registration order; a name registered again
// keeps its place and takes the new flags.
TEST_F(Registro, EditoresDelReinicio) {
    std::vector<std::string> descargadas;
    platform::Forma a("EditorA"), b("EditorB"), c("EditorC"), ajena("Ajena");
    for (platform::Forma* f : {&a, &b, &c}) {
        f->Unload = [&descargadas, f](int&) { descargadas.push_back(f->Nombre()); };
    }
    shell::RegistrarEditorReinicio({"EditorB"});
    shell::RegistrarEditorReinicio({"EditorA", true, false, true});
    shell::RegistrarEditorReinicio({"EditorC"});
    shell::RegistrarEditorReinicio({"EditorB", true, true, true});
    shell::RegistrarEditorReinicio({"NoCargada"});
    for (platform::Forma* f : {&a, &b, &ajena}) f->Cargar();

    shell::DescargarEditoresRegistrados(&shell::EditorReinicio::enReinicioCargas);
    EXPECT_EQ(descargadas, std::vector<std::string>{"EditorB"});
    EXPECT_TRUE(a.Cargada());
    b.Cargar();
    c.Cargar();
    descargadas.clear();
    shell::DescargarEditoresRegistrados(&shell::EditorReinicio::enReinicio);
    EXPECT_EQ(descargadas, (std::vector<std::string>{"EditorB", "EditorA", "EditorC"}));
    EXPECT_TRUE(ajena.Cargada());
    ajena.Descargar();
}

}  // namespace
