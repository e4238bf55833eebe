// A job's round trip through the main window as the program wires it: a
// new generic structure from the new-structure dialog, its save with the
// recent list, a change seen and thrown away by "&Leer", the reopening from
// the recent list, and "&Salir" with its save question.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/servicios.h"
#include "platform/sistema.h"
#include "programa_prueba.h"
#include "prueba_e2e.h"
#include "shell/arranque.h"
#include "shell/comandos_trabajo.h"
#include "shell/copias_seguridad.h"
#include "shell/directorio_programa.h"
#include "shell/dialogo_grabar_como.h"
#include "shell/dialogo_nueva.h"
#include "shell/estructura_nueva.h"
#include "shell/kalo.h"
#include "shell/registro_comandos.h"
#include "shell/reinicio.h"
#include "shell/ultimos_trabajos.h"
#include "shell/utilidades_trabajo.h"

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
        shell::utilidades() = {};
        // The shell as the program's start-up installs it.
        shell::InstalarShell();
    }
    void TearDown() override {
        platform::FijarReloj({});
        shell::precinuevo().Descargar();
        shell::nombreNuevo().Descargar();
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

namespace {

using platform::respuesta::kSi;
using prueba_e2e::Lineas;
using prueba_e2e::Tamano;
namespace fs = std::filesystem;

// Every data file of job `a` has its byte-identical counterpart in job `b`
// (same directory), and b has no other file.
void MismosFicheros(const std::string& dir, const std::string& a, const std::string& b) {
    const auto fa = prueba_e2e::Ficheros(dir, a), fb = prueba_e2e::Ficheros(dir, b);
    ASSERT_FALSE(fa.empty()) << a;
    EXPECT_EQ(fa.size(), fb.size()) << b;
    for (const std::string& f : fa) {
        const std::string g = f.substr(0, 2) + b + f.substr(2 + a.size());
        EXPECT_EQ(prueba_shell::LeerBytes(dir + f), prueba_shell::LeerBytes(dir + g)) << g;
    }
}

// A building or a waffle slab started over an open job: its wizard starts
// from nothing of that job, "Anular Ultimo Paso" has nothing to restore
// under the new name, and the first save writes an empty job.
TEST_F(TrabajosExtremoAExtremo, UnaObraNuevaNoArrastraElTrabajoAnterior) {
    Arrancar();
    shell::Kalo& k = shell::kalo();
    ASSERT_TRUE(k.Cargada());
    model::Modelo& m = model::modelo();
    const std::string datos = m.DirDatos;
    const fs::path dir(datos);
    auto nueva = [&](const std::string& nombre, platform::BotonOpcion shell::NombreNuevo::*tipo) {
        guion.AlMostrarModal("NombreNuevo", [&, nombre, tipo](platform::Forma& f) {
            auto& d = static_cast<shell::NombreNuevo&>(f);
            d.Nombre.PonerTexto(nombre);
            d.Directorio.PonerTexto(datos);
            (d.*tipo).PonerValor(true);
            d.Aceptar.Pulsar();
        });
        ASSERT_TRUE(k.Nuevo.Pulsar());
        ASSERT_EQ(m.NombreEstructura, nombre);
    };

    // NAVE1: two nodes, a bar, a support, and general data of its own.
    nueva("NAVE1", &shell::NombreNuevo::GENERICA);
    ASSERT_GT(m.NumMateriales, 0);
    ASSERT_GT(m.NumSecciones, 0);
    m.NumNudos = 2;
    m.NumBarras = 1;
    m.NudoUsado(1) = 1;
    m.NudoUsado(2) = 2;
    model::FijarCoordNudo(2, 2, 3.0f);
    m.BarraActiva(1) = 1;
    m.NudoInicial(1) = 1;
    m.NudoFinal(1) = 2;
    m.TipoExtremos(1) = 1;
    m.SeccionBarra(1) = 1;
    m.MaterialBarra(1) = 1;
    m.NumNudosApoyo = 1;
    m.NudosApoyo(1) = 1;
    m.NumGdlApoyo = 24;
    m.DiferenciaMaxNudos = 1;
    m.NumTextosDxf = 3;
    m.OpcionesTrabajo00 = 2;
    m.EstadoPasos2(1, 4) = 1;
    m.ReservaGE5 = 7.5;
    m.EstructuraModificada = -1;
    ASSERT_TRUE(k.FICHEGrabar.Pulsar());

    guion.EsperarMensaje("Undo Activado.\nEsta opcion ralentiza el uso del programa");
    ASSERT_TRUE(k.utilsegundo.Pulsar());
    shell::TomarInstantanea();
    ASSERT_GE(shell::estado().EstadoPrograma(199), 2);

    // The building wizard stands in for the one the generation installs:
    // "&Nuevo" reaches it with the old job's tables cleared. The waffle
    // slab's wizard is not in this build, and says so.
    int asistentes = 0;
    shell::RegistrarOrden("AbrirAsistenteEdificio", [&] {
        ++asistentes;
        EXPECT_EQ(m.NombreEstructura, "NAVE5");
        EXPECT_EQ(m.TipoEstructura, 1);
        EXPECT_EQ(m.NumNudos + m.NumBarras + m.NumPlantas, 0);
    });
    for (const auto& [nombre, tipo] : {std::pair{std::string("NAVE5"), &shell::NombreNuevo::Espacial},
                                       std::pair{std::string("RETIC"), &shell::NombreNuevo::Reticular}}) {
        if (tipo == &shell::NombreNuevo::Reticular) guion.EsperarMensaje("Orden no disponible");
        nueva(nombre, tipo);
        EXPECT_EQ(asistentes, 1) << nombre;
        EXPECT_EQ(m.NumSecciones, 0) << nombre;
        EXPECT_EQ(m.BarraActiva(1) + m.NudoUsado(1) + m.NudoUsado(2), 0) << nombre;
        guion.EsperarMensaje("No se ha ejecutado todavia copia de Respaldo");
        ASSERT_TRUE(k.utilundo.Pulsar());
        EXPECT_TRUE(prueba_e2e::Ficheros(datos, nombre).empty()) << nombre;
        EXPECT_EQ(m.NombreEstructura, nombre);
        EXPECT_EQ(m.NumNudos, 0) << nombre;

        m.EstructuraModificada = -1;
        ASSERT_TRUE(k.FICHEGrabar.Pulsar());
        const std::vector<std::string> ge = Lineas(dir / ("GE" + nombre));
        ASSERT_EQ(ge.size(), 67u) << nombre;
        for (int i = 2; i <= 40; i += 2) EXPECT_EQ(ge[i - 1], " 0 ") << nombre << " EstadoPasos2, line " << i;
        EXPECT_EQ(ge[41], " 0 ") << nombre;   // OpcionesTrabajo(0,0)
        EXPECT_EQ(ge[48], "") << nombre;      // the job-name line
        EXPECT_EQ(ge[51], " 0 ") << nombre;   // materials
        EXPECT_EQ(ge[52], " 0 ") << nombre;   // sections
        EXPECT_EQ(ge[57], " 0 ") << nombre;   // nodes
        EXPECT_EQ(ge[58], " 0 ") << nombre;   // bars
        EXPECT_EQ(ge[59], " 0 ") << nombre;   // node-number span
        EXPECT_EQ(ge[60], " 0 ") << nombre;   // supports
        EXPECT_EQ(ge[61], " 0 ") << nombre;   // restrained degrees of freedom
        EXPECT_EQ(ge[64], "") << nombre;      // a reserve value
        EXPECT_EQ(ge[66], " 0 ") << nombre;   // DXF texts
    }
    // NAVE1's files are as it saved them.
    EXPECT_EQ(Lineas(dir / "GENAVE1").at(61), " 24 ");
}

TEST_F(TrabajosExtremoAExtremo, CopiasAnulacionYUtilidades) {
    // The clock of the day stands at 10:00 until the test moves it.
    platform::MomentoLocal reloj;
    reloj.anio = 2024;
    reloj.mes = 3;
    reloj.dia = 5;
    reloj.hora = 10;
    platform::FijarReloj([&reloj] { return reloj; });
    Arrancar();
    shell::Kalo& k = shell::kalo();
    ASSERT_TRUE(k.Cargada());
    model::Modelo& m = model::modelo();
    const std::string datos = m.DirDatos;
    ASSERT_FALSE(datos.empty());
    const fs::path dir(datos);

    // The default catalogue of the shipped program directory.
    const shell::CatalogoDefecto cat = shell::LocalizarCatalogoDefecto();
    ASSERT_EQ(cat.nombre, "CATAL");
    const std::string ma = prueba_shell::LeerBytes(fs::path(GRALO_DATA) / "MACATAL");
    const std::string sc = prueba_shell::LeerBytes(fs::path(GRALO_DATA) / "SCCATAL");
    const std::string sg = prueba_shell::LeerBytes(fs::path(GRALO_DATA) / "SGCATAL");
    ASSERT_FALSE(ma.empty());
    auto catalogoEn = [&](const std::string& nombre) {
        EXPECT_EQ(prueba_shell::LeerBytes(dir / ("MA" + nombre)), ma) << nombre;
        EXPECT_EQ(prueba_shell::LeerBytes(dir / ("SC" + nombre)), sc) << nombre;
        EXPECT_EQ(prueba_shell::LeerBytes(dir / ("SG" + nombre)), sg) << nombre;
    };

    // "&Nuevo" with "7:Generica Espac.", two nodes and a bar, "&Grabar".
    auto nueva = [&](const std::string& nombre, bool generica) {
        guion.AlMostrarModal("NombreNuevo", [&, nombre, generica](platform::Forma& f) {
            auto& d = static_cast<shell::NombreNuevo&>(f);
            EXPECT_EQ(d.GENERICA.Titulo(), "7:Generica Espac.");
            d.Nombre.PonerTexto(nombre);
            d.Titulo.PonerTexto("Prueba " + nombre);
            d.Directorio.PonerTexto(datos);
            (generica ? d.GENERICA : d.Espacial).PonerValor(true);
            d.Aceptar.Pulsar();
        });
        // The building wizard is another subsystem's: without it, it says so.
        if (!generica) guion.EsperarMensaje("Orden no disponible");
        ASSERT_TRUE(k.Nuevo.Pulsar());
        ASSERT_EQ(m.NombreEstructura, nombre);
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
    };
    nueva("NAVE1", true);
    const std::vector<std::string> ge1 = Lineas(dir / "GENAVE1");
    // The general data of a two-node job: 72 lines, the title followed by
    // the file version.
    ASSERT_EQ(ge1.size(), 72u);
    EXPECT_EQ(ge1[0], " 1 ");
    EXPECT_EQ(ge1[1], " 0 ");
    const auto titulo = std::find(ge1.begin(), ge1.end(), "Prueba NAVE1");
    ASSERT_NE(titulo, ge1.end());
    ASSERT_NE(titulo + 1, ge1.end());
    EXPECT_EQ(*(titulo + 1), " v 5.66");
    const long long gn1 = Tamano(dir / "GNNAVE1"), gb1 = Tamano(dir / "GBNAVE1");
    EXPECT_GT(gn1, 0);
    EXPECT_GT(gb1, 0);
    catalogoEn("NAVE1");

    // Another job open, then NAVE1 again from the recent list.
    nueva("NAVE2", false);
    EXPECT_EQ(k.FICHELISTA[1].Titulo(), datos + "genave2");
    ASSERT_TRUE(k.FICHELISTA[2].Visible());
    EXPECT_EQ(k.FICHELISTA[2].Titulo(), datos + "genave1");
    k.FICHELISTA[2].Pulsar();
    ASSERT_EQ(m.NombreEstructura, "NAVE1");
    EXPECT_EQ(m.DirDatos, datos);
    EXPECT_EQ(m.NumNudos, 2);
    EXPECT_EQ(model::CoordNudo(2, 2), 3.0f);
    // The list holds the jobs last saved: a reopening leaves its order.
    EXPECT_EQ(k.FICHELISTA[1].Titulo(), datos + "genave2");
    EXPECT_EQ(Lineas(dir / "GENAVE1"), ge1);   // reading writes nothing

    // Undo on through its entry; an editing command's snapshot, a change
    // saved, "Anular Ultimo Paso" brings the saved files back.
    const fs::path familias(shell::RutaProgramaEscritura(""));
    guion.EsperarMensaje("Undo Activado.\nEsta opcion ralentiza el uso del programa");
    ASSERT_TRUE(k.utilsegundo.Pulsar());
    EXPECT_TRUE(k.utilsegundo.Marcado());
    EXPECT_EQ(Lineas(familias / "SG.DAT").at(1), " 1 ");
    const std::string geAntes = prueba_shell::LeerBytes(dir / "GENAVE1");
    const std::string gnAntes = prueba_shell::LeerBytes(dir / "GNNAVE1");
    shell::TomarInstantanea();
    EXPECT_EQ(prueba_shell::LeerBytes(familias / "GE######"), geAntes);
    EXPECT_EQ(prueba_shell::LeerBytes(familias / "GN######"), gnAntes);
    model::FijarCoordNudo(2, 2, 7.5f);
    m.EstructuraModificada = -1;
    ASSERT_TRUE(k.FICHEGrabar.Pulsar());
    ASSERT_NE(prueba_shell::LeerBytes(dir / "GNNAVE1"), gnAntes);
    ASSERT_TRUE(k.utilundo.Pulsar());
    EXPECT_EQ(prueba_shell::LeerBytes(dir / "GENAVE1"), geAntes);
    EXPECT_EQ(prueba_shell::LeerBytes(dir / "GNNAVE1"), gnAntes);
    EXPECT_EQ(model::CoordNudo(2, 2), 3.0f);
    EXPECT_EQ(m.NombreEstructura, "NAVE1");
    catalogoEn("NAVE1");

    // A backup every 5 minutes: none at 10:03, the job's family at 10:06.
    guion.EsperarEntrada("Crear Copia de Seguridad en Fichero %%%%%%\n¿Cada Cuantos Minutos (si 0 sin copia)?",
                         "5");
    ASSERT_TRUE(k.utilsegucop.Pulsar());
    EXPECT_TRUE(k.utilsegucop.Marcado());
    EXPECT_EQ(Lineas(familias / "SG.DAT").at(0), " 5 ");
    reloj.minuto = 3;
    shell::CerrarEditores();
    EXPECT_FALSE(fs::exists(familias / "GE%%%%%%"));
    reloj.minuto = 6;
    shell::CerrarEditores();
    EXPECT_EQ(prueba_shell::LeerBytes(familias / "GE%%%%%%"), geAntes);
    EXPECT_EQ(Tamano(familias / "GN%%%%%%"), gn1);
    EXPECT_EQ(Tamano(familias / "GB%%%%%%"), gb1);
    EXPECT_EQ(prueba_shell::LeerBytes(familias / "MA%%%%%%"), ma);

    // "Grabar &como..." NAVE3: the same files under the new name; NAVE1 stays open.
    guion.AlMostrarModal("PRECINUevo", [](platform::Forma& f) {
        auto& d = static_cast<shell::PRECINUevo&>(f);
        d.Nombre.PonerTexto("NAVE3");
        d.Aceptar.Pulsar();
    });
    ASSERT_TRUE(k.GrabarComo.Pulsar());
    EXPECT_EQ(m.NombreEstructura, "NAVE1");
    MismosFicheros(datos, "NAVE1", "NAVE3");
    catalogoEn("NAVE3");

    // "Copiar Trabajo otro Nombre": NAVE3 as NAVE4.
    guion.ResponderFichero(datos + "GENAVE3");
    guion.AlMostrarModal("PRECINUevo", [](platform::Forma& f) {
        auto& d = static_cast<shell::PRECINUevo&>(f);
        d.Nombre.PonerTexto("NAVE4");
        d.Aceptar.Pulsar();
    });
    guion.EsperarMensaje("DESEA COPIAR LA ESTRUCTURA NAVE3del Directorio " + datos + "\rcon el nombre NAVE4 en el Directorio " +
                             datos + "?",
                         kSi);
    ASSERT_TRUE(k.COPBOROTRO.Pulsar());
    MismosFicheros(datos, "NAVE3", "NAVE4");
    EXPECT_EQ(Lineas(dir / "GENAVE4").size(), ge1.size());
    EXPECT_EQ(Tamano(dir / "GNNAVE4"), gn1);
    catalogoEn("NAVE4");

    // "Borrar un Trabajo": the open job is refused, NAVE4 goes, NAVE3 stays.
    guion.ResponderFichero(datos + "GENAVE1");
    guion.EsperarMensaje("La estructura NAVE1 está abierta y no se puede borrar");
    ASSERT_TRUE(k.COPBORBOR.Pulsar());
    EXPECT_TRUE(fs::exists(dir / "GENAVE1"));
    guion.ResponderFichero(datos + "GENAVE4")
        .EsperarMensaje("DESEA BORRAR LA ESTRUCTURA NAVE4del Directorio " + datos, kSi)
        .CancelarFichero();
    ASSERT_TRUE(k.COPBORBOR.Pulsar());
    EXPECT_TRUE(prueba_e2e::Ficheros(datos, "NAVE4").empty());
    MismosFicheros(datos, "NAVE1", "NAVE3");
}

}  // namespace
