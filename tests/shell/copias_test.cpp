// Backup copies and undo snapshots: the settings and their menu entries, the
// timed backup and its clock, the copy rule, the snapshot, undo and discard.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/servicios.h"
#include "platform/sistema.h"
#include "prueba_trabajos.h"
#include "shell/copias_seguridad.h"
#include "shell/estado.h"
#include "shell/kalo.h"

namespace {

namespace fs = std::filesystem;
using prueba::EscribirFichero;
using prueba::LeerFichero;

// Jobs live under RutaDatos and the copies land in the program folder, dir, so a test can compare
// both sides. Settings sit in numbered cells of the shared program state: 198 holds the interval
// in minutes (0 for no copy), 197 the minute of the last copy, 199 the undo state. Timed copies
// carry %%%%%% in place of the job's name, snapshots ######.
class Copias : public prueba::ConTrabajos {
protected:
    // The fixed clock is replaced by an empty function before the base class cleans up, so one
    // test's time does not carry over into the next.
    void TearDown() override {
        platform::FijarReloj({});
        ConTrabajos::TearDown();
    }
    shell::Estado& E() { return shell::estado(); }
    fs::path Programa() const { return dir; }
    bool EnPrograma(const std::string& nombre) const { return fs::exists(dir / nombre); }

    // Takes the minute of the day, the unit cell 197 is kept in: 611 becomes 10:11. The lambda
    // holds its own copy of t because the clock is read after this method has returned.
    void FijarMinuto(int minuto) {
        platform::MomentoLocal t;
        t.hora = minuto / 60;
        t.minuto = minuto % 60;
        platform::FijarReloj([t] { return t; });
    }
    // A file of the job written an hour ago, so that its stamp is settled.
    void FicheroAntiguo(const std::string& nombre, const std::string& bytes) {
        EscribirFichero(RutaDatos(nombre), bytes);
        // Ageing has to follow the write, since writing the file sets its stamp to now.
        Envejecer(RutaDatos(nombre));
    }
    static void Envejecer(const fs::path& ruta) {
        fs::last_write_time(ruta, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    // A saved job NAVE1 with undo on.
    void TrabajoConUndo() {
        // The job must be on disk as well as in memory, because a snapshot copies its files. A 1
        // in cell 199 means undo is on with nothing to go back to yet.
        ModeloPequeno();
        model::GrabarEstructura();
        E().EstadoPrograma(199) = 1;
    }
};

TEST_F(Copias, LosAjustesSeMuestranYSeGrabanEnSgDat) {
    shell::Kalo& k = shell::kalo();
    E().EstadoPrograma(198) = 10;
    E().EstadoPrograma(199) = 1;
    shell::GestionarCopiaSeguridad(1);
    EXPECT_TRUE(k.utilsegucop.Marcado());
    EXPECT_EQ(k.utilsegucop.Titulo(), "Copia Seguridad 10'");
    EXPECT_TRUE(k.utilsegundo.Marcado());
    // SG.DAT holds the interval first and the undo setting second, one to a line, with a space on
    // both sides of the number.
    EXPECT_EQ(LeerFichero(dir / "SG.DAT"), " 10 \r\n 1 \r\n");

    E().EstadoPrograma(198) = 0;
    E().EstadoPrograma(199) = 0;
    shell::GestionarCopiaSeguridad(0);
    EXPECT_FALSE(k.utilsegucop.Marcado());
    EXPECT_EQ(k.utilsegucop.Titulo(), "Copia Seguridad");
    EXPECT_FALSE(k.utilsegundo.Marcado());
}

TEST_F(Copias, ElIntervaloSeTomaDeLaCajaDeEntrada) {
    const std::string pregunta =
        "Crear Copia de Seguridad en Fichero %%%%%%\n¿Cada Cuantos Minutos (si 0 sin copia)?";
    struct Caso {
        const char* respuesta;   // nullptr: cancelled
        int intervalo;
        int pitidos;
    };
    // A fraction is rounded (7.6 gives 8) and text without a number counts as 0. Cancelling and an
    // empty answer both keep the old 5. 32767 is still accepted, while 40000 does not fit in 16
    // bits, so it beeps and keeps the 5.
    const Caso casos[] = {{"15", 15, 0}, {"7.6", 8, 0}, {"letras", 0, 0}, {nullptr, 5, 0},
                          {"", 5, 0},    {"40000", 5, 1}, {"32767", 32767, 0}};
    for (const Caso& c : casos) {
        // Starting from 5 in each round tells a kept interval apart from a 0 or from the previous
        // row's result.
        E().EstadoPrograma(198) = 5;
        const int pitidosAntes = guion.Pitidos();
        if (c.respuesta)
            guion.EsperarEntrada(pregunta, c.respuesta);
        else
            guion.CancelarEntrada();
        shell::CopiaSeguridad_Click();
        EXPECT_EQ(E().EstadoPrograma(198), c.intervalo) << (c.respuesta ? c.respuesta : "cancel");
        EXPECT_EQ(guion.Pitidos() - pitidosAntes, c.pitidos) << (c.respuesta ? c.respuesta : "cancel");
    }
    // Letters give 0: the entry is unchecked.
    E().EstadoPrograma(198) = 3;
    guion.ResponderEntrada("abc");
    shell::CopiaSeguridad_Click();
    EXPECT_FALSE(shell::kalo().utilsegucop.Marcado());
    EXPECT_EQ(LeerFichero(dir / "SG.DAT"), " 0 \r\n 0 \r\n");
}

TEST_F(Copias, LaCopiaAutomaticaEsperaAQuePaseElIntervalo) {
    // The job name AB is also the start of ABC, so GEABC would be picked up if files were matched
    // by prefix alone.
    ModeloPequeno("AB");
    FicheroAntiguo("GEAB", "general AB");
    FicheroAntiguo("CNAB.1", "cargas");
    FicheroAntiguo("GEABC", "general ABC");
    E().EstadoPrograma(198) = 10;
    E().EstadoPrograma(197) = 600;

    FijarMinuto(610);   // 10 is not below 10
    shell::GestionarCopiaSeguridad(2);
    EXPECT_FALSE(EnPrograma("GE%%%%%%"));
    // A check that comes too early leaves the last copy's minute alone; moving it would push the
    // next copy back at each check.
    EXPECT_EQ(E().EstadoPrograma(197), 600);

    // 611 - 600 = 11, the first minute past the interval of 10.
    FijarMinuto(611);
    shell::GestionarCopiaSeguridad(2);
    EXPECT_EQ(LeerFichero(dir / "GE%%%%%%"), "general AB");   // not ABC's
    EXPECT_EQ(LeerFichero(dir / "CN%%%%%%.1"), "cargas");
    // The copy takes over the source's stamp, which together with the length later tells whether
    // the file has changed.
    EXPECT_EQ(fs::last_write_time(dir / "GE%%%%%%"), fs::last_write_time(RutaDatos("GEAB")));
    EXPECT_EQ(E().EstadoPrograma(197), 611);

    // Past midnight the clock wraps: 1435 to 6 is 11 minutes.
    E().EstadoPrograma(197) = 1435;
    FijarMinuto(6);
    // With this copy gone, its return proves that a new round ran after midnight.
    fs::remove(dir / "CN%%%%%%.1");
    shell::GestionarCopiaSeguridad(2);
    EXPECT_TRUE(EnPrograma("CN%%%%%%.1"));
    EXPECT_EQ(E().EstadoPrograma(197), 6);
}

TEST_F(Copias, SinTrabajoNudosOIntervaloNoHayCopia) {
    FicheroAntiguo("GENAVE1", "g");
    E().EstadoPrograma(197) = 0;
    // 900 minutes have passed since minute 0, far beyond the interval of 10, so only the condition
    // removed in each case can hold the copy back.
    FijarMinuto(900);
    for (int caso = 0; caso < 3; ++caso) {
        // Rebuilt in each round to restore the name and the nodes that the previous case took
        // away.
        ModeloPequeno();
        E().EstadoPrograma(198) = 10;
        if (caso == 0) model::modelo().NombreEstructura.clear();
        if (caso == 1) model::modelo().NumNudos = 0;
        if (caso == 2) E().EstadoPrograma(198) = 0;
        shell::GestionarCopiaSeguridad(2);
        EXPECT_FALSE(EnPrograma("GE%%%%%%")) << caso;
    }
}

TEST_F(Copias, SoloSeCopiaLoQueCambioYLaFamiliaEsDeUnSoloTrabajo) {
    ModeloPequeno();
    FicheroAntiguo("GENAVE1", "general");
    FicheroAntiguo("GNNAVE1", "nudos");
    // Left by another job: it has no counterpart in NAVE1.
    EscribirFichero(dir / "CN%%%%%%.4", "de otro trabajo");
    E().EstadoPrograma(198) = 1;
    E().EstadoPrograma(197) = 0;
    FijarMinuto(100);
    shell::GestionarCopiaSeguridad(2);
    EXPECT_TRUE(EnPrograma("GN%%%%%%"));
    EXPECT_FALSE(EnPrograma("CN%%%%%%.4"));

    // A copy equal in stamp and length is left alone: tamper with it and keep both.
    const auto fecha = fs::last_write_time(dir / "GN%%%%%%");
    // "NUDOS" is as long as "nudos" and gets the old stamp back, so only the content differs. Had
    // the file been copied again, it would read "nudos".
    EscribirFichero(dir / "GN%%%%%%", "NUDOS");
    fs::last_write_time(dir / "GN%%%%%%", fecha);
    // The job's GE changes: only it is copied again.
    FicheroAntiguo("GENAVE1", "general nuevo");
    FijarMinuto(200);
    shell::GestionarCopiaSeguridad(2);
    EXPECT_EQ(LeerFichero(dir / "GE%%%%%%"), "general nuevo");
    EXPECT_EQ(LeerFichero(dir / "GN%%%%%%"), "NUDOS");
}

TEST_F(Copias, UnaCopiaFallidaSeInformaYSeReintenta) {
    ModeloPequeno();
    // The data folder does not exist, so the copy fails at its source while the program folder
    // stays writable.
    model::modelo().DirDatos = (dir / "no_existe").string() + "/";
    EscribirFichero(dir / "GE%%%%%%", "copia buena");
    E().EstadoPrograma(198) = 1;
    E().EstadoPrograma(197) = 0;
    FijarMinuto(100);
    guion.EsperarMensaje("Err SEGUR: 76 1");
    shell::GestionarCopiaSeguridad(2);
    // The minute of the last copy does not advance on failure, so the copy is still due at the
    // next check.
    EXPECT_EQ(E().EstadoPrograma(197), 0);
    // The family keeps what it had.
    EXPECT_EQ(LeerFichero(dir / "GE%%%%%%"), "copia buena");
}

TEST_F(Copias, DeshacerSinInstantaneaLoDice) {
    TrabajoConUndo();
    guion.EsperarMensaje("No se ha ejecutado todavia copia de Respaldo");
    shell::AnularUltimoPaso();
    // The command ends as (13, 1) even when there was nothing to undo.
    EXPECT_EQ(Par(), std::make_pair(13, 1));

    E().EstadoPrograma(199) = 0;
    guion.EsperarMensaje("La Anulacion esta Desactivada...");
    shell::AnularUltimoPaso();

    E().EstadoPrograma(199) = 1;
    model::modelo().NombreEstructura.clear();
    shell::AnularUltimoPaso();
    // Without a job there is a beep and no message; the total of 1 also shows that the two
    // refusals above did not beep.
    EXPECT_EQ(guion.Pitidos(), 1);
}

TEST_F(Copias, DeshacerVuelveAlEstadoDeAntesDelComando) {
    TrabajoConUndo();
    FicheroAntiguo("LSNAVE1.TXT", "listado");
    E().FijarComando(3, 2);
    // Marks the model as changed in memory. The snapshot works from files, so it must save first
    // or it would miss this state.
    model::modelo().EstructuraModificada = -1;
    shell::TomarInstantanea();
    // Cell 199 goes from 1 to 23 for command (3, 2), which marks that a snapshot now exists.
    EXPECT_EQ(E().EstadoPrograma(199), 23);
    EXPECT_EQ(model::modelo().EstructuraModificada, 0);   // saved first
    EXPECT_TRUE(EnPrograma("GE######"));
    EXPECT_TRUE(EnPrograma("LS######.TXT"));

    // Undoing twice shows that the snapshot is not used up: both rounds return to the same state
    // and cell 199 stays at 23.
    for (int vez = 1; vez <= 2; ++vez) {
        // The command changes the model and saves; it also writes a new
        // hypothesis' loads and a fresh listing.
        model::FijarCoordNudo(3, 1, 9.0f);
        model::GrabarEstructura();
        EscribirFichero(RutaDatos("CNNAVE1.2"), "nueva");
        EscribirFichero(RutaDatos("LSNAVE1.MED"), "medicion");
        shell::AnularUltimoPaso();
        EXPECT_FLOAT_EQ(model::CoordNudo(3, 1), 5.0f) << vez;
        // Loads with no counterpart in the snapshot are deleted, or the restored job would keep a
        // hypothesis it never had.
        EXPECT_FALSE(fs::exists(RutaDatos("CNNAVE1.2"))) << vez;
        EXPECT_TRUE(fs::exists(RutaDatos("LSNAVE1.MED"))) << vez;   // outputs stay
        // The job is read back under its own name, not under the ###### of the snapshot files.
        EXPECT_EQ(model::modelo().NombreEstructura, "NAVE1");
        EXPECT_EQ(E().Grupo(), 13);
        EXPECT_EQ(E().EstadoPrograma(199), 23);
    }
}

TEST_F(Copias, AbrirOtroTrabajoOActivarElUndoDescartaLaInstantanea) {
    TrabajoConUndo();
    shell::TomarInstantanea();
    ASSERT_TRUE(EnPrograma("GB######"));
    // Opening another job: cell 199 back to 1, then the discard.
    E().EstadoPrograma(199) = 1;
    shell::GestionarCopiaSeguridad(5);
    EXPECT_FALSE(EnPrograma("GE######"));
    EXPECT_FALSE(EnPrograma("GB######"));
    guion.EsperarMensaje("No se ha ejecutado todavia copia de Respaldo");
    shell::AnularUltimoPaso();

    // Switching undo off and on again starts from nothing too.
    shell::TomarInstantanea();
    ASSERT_TRUE(EnPrograma("GE######"));
    shell::ActivarAnulacion_Click();
    EXPECT_EQ(E().EstadoPrograma(199), 0);
    EXPECT_FALSE(shell::kalo().utilsegundo.Marcado());
    // Switching undo off leaves the snapshot files in place; they are discarded when it is
    // switched on again.
    EXPECT_TRUE(EnPrograma("GE######"));
    guion.EsperarMensaje("Undo Activado.\nEsta opcion ralentiza el uso del programa");
    shell::ActivarAnulacion_Click();
    EXPECT_EQ(E().EstadoPrograma(199), 1);
    EXPECT_TRUE(shell::kalo().utilsegundo.Marcado());
    EXPECT_FALSE(EnPrograma("GE######"));
    EXPECT_EQ(LeerFichero(dir / "SG.DAT"), " 0 \r\n 1 \r\n");
}

TEST_F(Copias, UnaInstantaneaConLaGrabacionFallidaNoCopia) {
    TrabajoConUndo();
    // With the jobs folder gone, the save that precedes the snapshot fails.
    fs::remove_all(Trabajos());
    guion.EsperarMensajeQueContiene("Error grabando estructura.");
    shell::TomarInstantanea();
    // Cell 199 stays at 1, so a later undo reports that there is no snapshot instead of restoring
    // from files that were not written.
    EXPECT_EQ(E().EstadoPrograma(199), 1);
    EXPECT_FALSE(EnPrograma("GE######"));
}

}  // namespace
