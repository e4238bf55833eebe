// The whole-job utilities: delete a job, copy it under another name, carry
// it to and from a transfer directory, and the refusals that keep a job
// whole (onto itself, onto the open job, a mixture of two jobs).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/servicios.h"
#include "prueba_trabajos.h"
#include "shell/comandos_trabajo.h"
#include "shell/kalo.h"
#include "shell/utilidades_trabajo.h"

namespace {

namespace fs = std::filesystem;
using platform::respuesta::kNo;
using platform::respuesta::kSi;
using prueba::EscribirFichero;
using prueba::LeerFichero;

// Style expected of the delete question; the buttons and the icon are separate values added into
// one number.
constexpr int kPregunta = platform::estilo::kSiNoCancelar + platform::estilo::kExclamacion;

// Tests load the answers to dialogs and message boxes into guion before calling a command, because
// the command asks for them while it runs.
class Utilidades : public prueba::ConTrabajos {
protected:
    void SetUp() override {
        // The base goes first because Otra() is built on its dir.
        ConTrabajos::SetUp();
        // This state is reached through a global function and outlives a test, so without the
        // reset a transfer directory remembered by one test would carry over into the next.
        shell::utilidades() = shell::EstadoUtilidades{};
        fs::create_directories(Otra());
    }
    // Ends in a slash so that a file name can be appended directly; the expected messages and
    // DirTraspaso are compared with the slash included.
    std::string Otra() const { return (dir / "otra").string() + "/"; }

    // Job NAVE1 (with a load file) and job NAVE10 in the data directory,
    // written an hour ago.
    void DosTrabajos() {
        // File names are a two-letter kind, the job name and, for CN, a numeric extension. NAVE1
        // is a prefix of NAVE10, so a command that matched by prefix would also take GENAVE10 and
        // CNNAVE10.1.
        for (const char* f : {"GENAVE1", "GNNAVE1", "GBNAVE1", "CNNAVE1.1", "GENAVE10", "CNNAVE10.1"}) {
            EscribirFichero(RutaDatos(f), std::string("contenido de ") + f);
            // The old date tells a copy that keeps its source's time from one stamped at the
            // moment of copying.
            fs::last_write_time(RutaDatos(f), fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
    }
    // The transfer directory picker answers this directory.
    void ElegirDirectorio(const std::string& d) {
        shell::DirectorioTraspaso& f = shell::directorioTraspaso();
        // The lambda runs when the dialog is shown, after this function has returned, so the path
        // is captured by value; f refers to the dialog itself, not to a local copy.
        guion.AlMostrarModal(f, [&f, d] {
            f.Directorio.PonerTexto(d);
            f.Aceptar.Pulsar();
        });
    }
    static bool Existe(const std::string& ruta) { return fs::exists(ruta); }
};

TEST_F(Utilidades, BorrarQuitaTodoElTrabajoYVuelveADialogo) {
    DosTrabajos();
    // The picker must start in this directory, which is checked below through directorioInicial.
    model::modelo().DirDatos = Trabajos();
    guion.ResponderFichero(RutaDatos("genave1"))   // chosen in lower case
        .EsperarMensaje("DESEA BORRAR LA ESTRUCTURA NAVE1del Directorio " + Trabajos(), kSi)
        .CancelarFichero();
    shell::BorrarTrabajo_Click();
    for (const char* f : {"GENAVE1", "GNNAVE1", "GBNAVE1", "CNNAVE1.1"}) EXPECT_FALSE(Existe(RutaDatos(f))) << f;
    EXPECT_TRUE(Existe(RutaDatos("GENAVE10")));
    EXPECT_TRUE(Existe(RutaDatos("CNNAVE10.1")));
    // One picker for the choice and one reopened after the deletion, which the scripted cancel
    // closes to end the command.
    ASSERT_EQ(guion.DialogosFichero().size(), 2u);
    const auto& d = guion.DialogosFichero()[0];
    EXPECT_EQ(d.titulo, "Seleccione Trabajo");
    EXPECT_EQ(d.filtro, "Ficheros GE (GE*.)|GE*");
    EXPECT_EQ(d.directorioInicial, Trabajos());
    EXPECT_EQ(guion.Mensajes()[0].estilo, kPregunta);
}

TEST_F(Utilidades, BorrarSeNiegaAlTrabajoAbiertoYAUnaRespuestaNo) {
    DosTrabajos();
    // The job is not open here, so the question is asked, and the answer No alone must keep the
    // files.
    guion.ResponderFichero(RutaDatos("GENAVE10")).EsperarMensajeQueContiene("NAVE10", kNo);
    shell::BorrarTrabajo_Click();
    EXPECT_TRUE(Existe(RutaDatos("GENAVE10")));

    // With NAVE1 open the refusal replaces the question: the expected message has no answer to
    // give.
    ModeloPequeno("NAVE1");
    guion.ResponderFichero(RutaDatos("GENAVE1"))
        .EsperarMensaje("La estructura NAVE1 está abierta y no se puede borrar");
    shell::BorrarTrabajo_Click();
    EXPECT_TRUE(Existe(RutaDatos("GENAVE1")));
}

TEST_F(Utilidades, UnFicheroQueNoNombraTrabajoEsUnError) {
    // The name matches the picker's GE* filter, but nothing follows the two-letter kind, so the
    // job name would be empty.
    EscribirFichero(RutaDatos("GE"), "x");
    guion.ResponderFichero(RutaDatos("GE")).EsperarMensaje(platform::TextoError(52));
    shell::BorrarTrabajo_Click();
    // The error is the sole message: no delete question may come before it.
    ASSERT_EQ(guion.Mensajes().size(), 1u);
    EXPECT_EQ(guion.Mensajes()[0].titulo, "Error  52");
    EXPECT_EQ(guion.Mensajes()[0].texto, platform::TextoError(52));
    EXPECT_TRUE(Existe(RutaDatos("GE")));
}

TEST_F(Utilidades, CopiarConOtroNombreReemplazaElTrabajoDestino) {
    DosTrabajos();
    // An older NAVE2 in the target: none of its files may survive.
    EscribirFichero(Otra() + "GENAVE2", "viejo");
    // NAVE1 has no CN file with extension 5, so overwriting file by file would leave this one
    // behind and mix two jobs; it goes only if the old target job is removed.
    EscribirFichero(Otra() + "CNNAVE2.5", "viejo");
    // The hook stands in for the save-as dialog and returns directory plus job name, without the
    // two-letter kind.
    shell::ganchosTrabajo().MostrarDialogoGrabarComo = [this] { return Otra() + "NAVE2"; };
    guion.ResponderFichero(RutaDatos("GENAVE1"))
        .EsperarMensaje("DESEA COPIAR LA ESTRUCTURA NAVE1del Directorio " + Trabajos() + "\rcon el nombre NAVE2 en el Directorio " +
                            Otra() + "?",
                        kSi);
    shell::CopiarTrabajoOtroNombre_Click();
    EXPECT_EQ(LeerFichero(Otra() + "GENAVE2"), "contenido de GENAVE1");
    EXPECT_EQ(LeerFichero(Otra() + "CNNAVE2.1"), "contenido de CNNAVE1.1");
    EXPECT_TRUE(Existe(Otra() + "GBNAVE2"));
    EXPECT_FALSE(Existe(Otra() + "CNNAVE2.5"));
    // Replacing NAVE1 by NAVE2 as a mere prefix would turn GENAVE10 into GENAVE20.
    EXPECT_FALSE(Existe(Otra() + "GENAVE20"));   // NAVE10 is another job
    EXPECT_EQ(fs::last_write_time(Otra() + "GENAVE2"), fs::last_write_time(RutaDatos("GENAVE1")));
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M2");
}

TEST_F(Utilidades, CopiarConOtroNombreSaltaLosFicherosRechazadosYLosNombra) {
    DosTrabajos();
    // A directory occupies the name the GN file needs, while the other targets are free. The copy
    // must go on past that failure, and the final message names the source path, not the target.
    fs::create_directories(Otra() + "GNNAVE2");   // the system refuses this target
    shell::ganchosTrabajo().MostrarDialogoGrabarComo = [this] { return Otra() + "NAVE2"; };
    guion.ResponderFichero(RutaDatos("GENAVE1"))
        .EsperarMensajeQueContiene("con el nombre NAVE2", kSi)
        .EsperarMensaje("No se han podido copiar estos ficheros:\n" + RutaDatos("GNNAVE1"));
    shell::CopiarTrabajoOtroNombre_Click();
    EXPECT_TRUE(Existe(Otra() + "GENAVE2"));
    EXPECT_TRUE(Existe(Otra() + "GBNAVE2"));
    EXPECT_TRUE(Existe(Otra() + "CNNAVE2.1"));
}

TEST_F(Utilidades, NoSeCopiaSobreSiMismoNiSobreElTrabajoAbierto) {
    DosTrabajos();
    // The same directory by another path is the same directory.
    shell::ganchosTrabajo().MostrarDialogoGrabarComo = [this] { return dir.string() + "/otra/../trabajos/NAVE1"; };
    guion.ResponderFichero(RutaDatos("GENAVE1"))
        .EsperarMensaje("No se puede copiar la estructura NAVE1 sobre sí misma");
    shell::CopiarTrabajoOtroNombre_Click();

    // Now the target is the open job and the source is not, so the refusal depends on the
    // destination name.
    ModeloPequeno("NAVE10");
    shell::ganchosTrabajo().MostrarDialogoGrabarComo = [this] { return Trabajos() + "NAVE10"; };
    guion.ResponderFichero(RutaDatos("GENAVE1"))
        .EsperarMensaje("La estructura NAVE10 está abierta y no se puede sobreescribir");
    shell::CopiarTrabajoOtroNombre_Click();
    EXPECT_EQ(LeerFichero(RutaDatos("GENAVE10")), "contenido de GENAVE10");

    // The save-as dialog cancelled: nothing is asked.
    shell::ganchosTrabajo().MostrarDialogoGrabarComo = [] { return std::string(); };
    guion.ResponderFichero(RutaDatos("GENAVE1"));
    shell::CopiarTrabajoOtroNombre_Click();
}

TEST_F(Utilidades, CopiarADirectorioDeTraspasoYLeerDeEl) {
    DosTrabajos();
    ElegirDirectorio(Otra());
    guion.ResponderFichero(RutaDatos("GENAVE1"))
        .EsperarMensaje("DESEA COPIAR LA ESTRUCTURA NAVE1del Directorio " + Trabajos() + "\rAl Directorio " + Otra(),
                        kSi);
    shell::CopiarTrabajoDisquete_Click();
    EXPECT_EQ(LeerFichero(Otra() + "CNNAVE1.1"), "contenido de CNNAVE1.1");
    EXPECT_FALSE(Existe(Otra() + "GENAVE10"));
    // The chosen directory is remembered, and the read command below opens its picker there.
    EXPECT_EQ(shell::utilidades().DirTraspaso, Otra());

    // Back into the data directory, where NAVE1 now is another version: the
    // overwrite is asked, and the old job's extra file goes.
    EscribirFichero(Otra() + "GENAVE1", "version del traspaso");
    // The transfer directory has no counterpart for this file, so it disappears only if the old
    // job is removed before the copy.
    EscribirFichero(RutaDatos("CNNAVE1.7"), "sobrante");
    model::modelo().DirDatos = Trabajos();
    guion.ResponderFichero(Otra() + "GENAVE1")
        .EsperarMensaje("DESEA COPIAR LA ESTRUCTURA NAVE1 del Directorio " + Otra() + "\ral Directorio " + Trabajos(), kSi)
        .EsperarMensaje("La Estructura YA EXISTE. ¿DESEA SOBREESCRIBIRLA?", kSi);
    shell::LeerTrabajoDisquete_Click();
    EXPECT_EQ(guion.DialogosFichero().back().directorioInicial, Otra());
    EXPECT_EQ(LeerFichero(RutaDatos("GENAVE1")), "version del traspaso");
    EXPECT_FALSE(Existe(RutaDatos("CNNAVE1.7")));
    EXPECT_TRUE(Existe(RutaDatos("GENAVE10")));
}

TEST_F(Utilidades, LeerDelTraspasoNoPisaElTrabajoAbierto) {
    DosTrabajos();
    // The GE file is enough to choose the job; the refusal must come before either the copy or the
    // overwrite question.
    fs::copy_file(RutaDatos("GENAVE1"), Otra() + "GENAVE1");
    ModeloPequeno("NAVE1");
    guion.ResponderFichero(Otra() + "GENAVE1")
        .EsperarMensaje("La estructura NAVE1 está abierta y no se puede sobreescribir");
    shell::LeerTrabajoDisquete_Click();
}

TEST_F(Utilidades, DriveDatosYVerTrabajosNoCambianNada) {
    DosTrabajos();
    model::modelo().DirDatos = Trabajos();
    guion.EsperarMensaje("El Directorio de Trabajos Actual es el: " + Trabajos());
    shell::DriveDatos_Click();
    // Choosing a job here must leave its files in place, unlike the same choice in the delete
    // command.
    guion.ResponderFichero(RutaDatos("GENAVE1"));
    shell::VerTrabajos_Click();
    EXPECT_EQ(guion.DialogosFichero().back().titulo, "Ver Trabajos");
    EXPECT_TRUE(Existe(RutaDatos("GENAVE1")));
}

}  // namespace
