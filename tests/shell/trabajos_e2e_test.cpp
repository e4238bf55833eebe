// A job's round trip through the main window as the program wires it: a
// new generic structure from the new-structure dialog, its save with the
// recent list, a change seen and thrown away by "&Leer", the reopening from
// the recent list, and "&Salir" with its save question.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/servicios.h"
#include "programa_prueba.h"
#include "shell/arranque.h"
#include "shell/comandos_trabajo.h"
#include "shell/directorio_programa.h"
#include "shell/dialogo_grabar_como.h"
#include "shell/dialogo_nueva.h"
#include "shell/estructura_nueva.h"
#include "shell/kalo.h"
#include "shell/ultimos_trabajos.h"

namespace {

namespace fs = std::filesystem;
using platform::respuesta::kCancelar;
using platform::respuesta::kNo;

class TrabajosExtremoAExtremo : public prueba_shell::ConPrograma {
protected:
    void SetUp() override {
        ConPrograma::SetUp();
        shell::ultimosTrabajos() = {};
        shell::ganchosTrabajo() = {};
        // The job hooks as the program's start-up fills them.
        shell::GanchosShell& g = shell::ganchos();
        g.FicheroNuevo = shell::FicheroNuevo_Click;
        g.FicheroLeer = shell::FicheroLeer_Click;
        g.FicheroGrabar = shell::FicheroGrabar_Click;
        g.FicheroSalir = shell::FicheroSalir_Click;
        g.FicheroReciente = shell::FicheroReciente_Click;
        shell::ganchosTrabajo().MostrarDialogoNueva = [] { shell::MostrarDialogoNueva(); };
        shell::ganchosTrabajo().MostrarDialogoGrabarComo = shell::MostrarDialogoGrabarComo;
        shell::ganchosTrabajo().InicializarEstructuraNueva = shell::InicializarEstructuraNueva;
        shell::ganchosArranque().GestionarUltimosTrabajos = shell::GestionarUltimosTrabajos;
        model::ganchos().PonerTrabajoEnRecientes = [] { shell::GestionarUltimosTrabajos(2); };
    }
    void TearDown() override {
        shell::ganchosArranque() = {};
        ConPrograma::TearDown();
    }
};

TEST_F(TrabajosExtremoAExtremo, NuevoGrabarLeerRecienteYSalir) {
    Arrancar();
    shell::Kalo& k = shell::kalo();
    ASSERT_TRUE(k.Cargada());
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(k.FICHELISTA[i].Visible());
    model::Modelo& m = model::modelo();
    const std::string datos = m.DirDatos;
    ASSERT_FALSE(datos.empty());

    // "&Nuevo": a generic space frame named NAVE1 in the data directory.
    guion.AlMostrarModal("NombreNuevo", [&datos](platform::Forma& f) {
        auto& d = static_cast<shell::NombreNuevo&>(f);
        d.Nombre.PonerTexto("NAVE1");
        d.Titulo.PonerTexto("Nave de prueba");
        d.Directorio.PonerTexto(datos);
        d.GENERICA.PonerValor(true);
        d.Aceptar.Pulsar();
    });
    // Until the program directory ships the default catalogue, the new job
    // starts with empty catalogues and says so.
    const shell::CatalogoDefecto cat = shell::LocalizarCatalogoDefecto();
    if (cat.nombre.empty() || !platform::ExisteFichero(shell::RutaPrograma("MA" + cat.nombre)))
        guion.EsperarMensaje("Catálogo de secciones/materiales no encontrado.");
    ASSERT_TRUE(k.Nuevo.Pulsar());
    ASSERT_EQ(m.NombreEstructura, "NAVE1");
    EXPECT_EQ(m.TipoEstructura, 1);

    // Two nodes and a bar, saved with "&Grabar": the job heads the list.
    m.NumNudos = 2;
    m.NumBarras = 1;
    m.NudoUsado(1) = 1;
    m.NudoUsado(2) = 2;
    model::FijarCoordNudo(2, 2, 3.0f);
    m.BarraActiva(1) = 1;
    m.NudoInicial(1) = 1;
    m.NudoFinal(1) = 2;
    m.TipoExtremos(1) = 1;
    m.EstructuraModificada = -1;
    ASSERT_TRUE(k.FICHEGrabar.Pulsar());
    EXPECT_EQ(m.EstructuraModificada, 0);
    EXPECT_TRUE(k.FICHELISTA[1].Visible());
    EXPECT_EQ(k.FICHELISTA[1].Titulo(), datos + "genave1");
    EXPECT_EQ(prueba_shell::LeerBytes(usuario() / "UL.DAT"), datos + ",NAVE1\r\n");

    // A change is seen on disk; "&Leer" without saving brings the saved job back.
    model::FijarCoordNudo(2, 2, 4.0f);
    m.EstructuraModificada = -1;
    EXPECT_TRUE(shell::HayCambios());
    guion.EsperarMensaje("La estructura ha sido modificada. ¿ Guardar cambios antes de abrir otra ?", kNo)
        .ResponderFichero(datos + "GENAVE1");
    ASSERT_TRUE(k.FICHLeer.Pulsar());
    EXPECT_EQ(m.NombreEstructura, "NAVE1");
    EXPECT_EQ(model::CoordNudo(2, 2), 3.0f);
    EXPECT_FALSE(shell::HayCambios());

    // Another job open, then NAVE1 again from the recent list.
    m.NombreEstructura.clear();
    m.DirDatos.clear();
    k.FICHELISTA[1].Pulsar();
    EXPECT_EQ(m.NombreEstructura, "NAVE1");
    EXPECT_EQ(m.DirDatos, datos);
    EXPECT_EQ(m.NumBarras, 1);

    // "&Salir": Cancel at the save question keeps the program; No ends it.
    m.EstructuraModificada = -1;
    guion.EsperarMensaje("La estructura ha sido modificada. ¿ Guardar cambios antes de salir ?", kCancelar);
    k.Salir.Pulsar();
    EXPECT_TRUE(k.Cargada());
    EXPECT_EQ(prueba_shell::LeerBytes(usuario() / "CANI"), datos + "\r\n");
    guion.EsperarMensaje("La estructura ha sido modificada. ¿ Guardar cambios antes de salir ?", kNo);
    k.Salir.Pulsar();
    EXPECT_FALSE(k.Cargada());
}

}  // namespace
