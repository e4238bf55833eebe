/*
 * Drives the file picker without a user, then checks the mount table functions behind its drive
 * list. Elegir queues a set of actions, opens the picker through ElegirFichero and returns the
 * chosen path, which the dialog also leaves in the shared FicheroElegido; an empty string means
 * nothing was chosen. The actions run while the modal window is up, so checks on its lists belong
 * inside them and checks on the outcome come after.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "prueba_nueva.h"

namespace {

namespace fs = std::filesystem;

// Five scratch files, created out of alphabetical order so that a sorted listing can be told from
// creation order.
class Selector : public prueba_nueva::ConTrabajos {
protected:
    void SetUp() override {
        ConTrabajos::SetUp();
        for (const char* n : {"GENAVE2", "GENAVE1", "GNNAVE1", "GEPORT.BAK", "PLANO.DXF"}) Crear(trabajos() / n);
    }
    std::string Elegir(const std::string& patron, const std::string& dir, std::function<void(shell::WinSeek&)> acciones,
                       const std::string& titulo = {}) {
        shell::WinSeek& w = shell::winSeek();
        // The actions must be queued before ElegirFichero, which returns only when the dialog has
        // ended.
        guion.AlMostrarModal(w, [&w, acciones] { acciones(w); });
        return shell::ElegirFichero(patron, dir, titulo);
    }
};

// The final dot in "GE*." admits only names without an extension, so GEPORT.BAK is left out.
// Indexes start at 0, so 1 is GENAVE2, and picking it is enough to return the path: no button is
// pressed.
TEST_F(Selector, EligeUnFicheroDelPatron) {
    std::vector<std::string> lista;
    const std::string r = Elegir("GE*.", trabajos().string() + "/", [&](shell::WinSeek& w) {
        EXPECT_EQ(w.txtSearchSpec.Texto(), "GE*.");
        EXPECT_EQ(w.txtSearchSpec.NumElementos(), 1);
        EXPECT_EQ(w.Titulo(), "Fichero");
        for (int i = 0; i < w.FILLIST.NumElementos(); ++i) lista.push_back(w.FILLIST.Elemento(i));
        w.FILLIST.Elegir(1);
    });
    EXPECT_EQ(lista, (std::vector<std::string>{"GENAVE1", "GENAVE2"}));
    EXPECT_EQ(r, (trabajos() / "GENAVE2").string());
    EXPECT_EQ(shell::comandos().FicheroElegido, r);
    EXPECT_FALSE(shell::winSeek().Cargada());
}

// Accepting with nothing selected keeps the dialog open and stores neither a file nor a search
// directory. The old path is planted so that leaving through cmdExit has something to clear.
TEST_F(Selector, ValidarSinEleccionSigueAbiertoYAnularVacia) {
    const std::string r = Elegir("*.DXF", trabajos().string(), [&](shell::WinSeek& w) {
        w.cmdSearch.Pulsar();
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(shell::comandos().FicheroElegido, "");
        EXPECT_EQ(shell::busqueda().DirBusqueda, "");
        w.FILLIST.PonerIndiceLista(-1);
        shell::comandos().FicheroElegido = "/antes/GEVIEJA";
        w.cmdExit.Pulsar();
    }, "Dibujo DXF");
    EXPECT_EQ(r, "");
    EXPECT_EQ(shell::comandos().FicheroElegido, "");
}

// Closing by the window frame counts as cancelling and returns an empty path.
TEST_F(Selector, ElTituloDelLlamadorYElCierrePorElMarco) {
    const std::string r = Elegir("*.DXF", trabajos().string(), [&](shell::WinSeek& w) {
        EXPECT_EQ(w.Titulo(), "Dibujo DXF");
        w.FILLIST.PonerIndiceLista(-1);
        w.Cerrar();
    }, "Dibujo DXF");
    EXPECT_EQ(r, "");
}

// Only choosing an entry of the pattern box applies it. Typing leaves the three GE files listed,
// while entry 1, added after the opening pattern at 0, narrows the list to the single DXF.
TEST_F(Selector, TeclearUnPatronNoCambiaElListado) {
    Elegir("GE*", trabajos().string(), [&](shell::WinSeek& w) {
        EXPECT_EQ(w.FILLIST.NumElementos(), 3);
        w.txtSearchSpec.Teclear("*");
        EXPECT_EQ(w.FILLIST.Patron(), "GE*");
        EXPECT_EQ(w.FILLIST.NumElementos(), 3);
        w.txtSearchSpec.AnadirElemento("*.DXF");
        w.txtSearchSpec.Elegir(1);
        EXPECT_EQ(w.FILLIST.Patron(), "*.DXF");
        EXPECT_EQ(w.FILLIST.NumElementos(), 1);
        w.cmdSearch.Pulsar();   // the entry is not selected yet
        EXPECT_TRUE(w.Visible());
        w.FILLIST.Elegir(0);
    });
    EXPECT_EQ(shell::comandos().FicheroElegido, (trabajos() / "PLANO.DXF").string());
}

TEST_F(Selector, SinDirectorioMuestraElActual) {
    Elegir("*", "", [&](shell::WinSeek& w) {
        EXPECT_EQ(w.dirList.Ruta(), fs::current_path().string());
        EXPECT_EQ(w.FILLIST.Ruta(), fs::current_path().string());
        w.cmdExit.Pulsar();
    });
}

// Directory, file list and drive follow one another: a new directory refills the files, and a new
// drive moves the directory. A drive that cannot be read must leave both the drive and the
// directory at their last good values.
TEST_F(Selector, CambiarDeDirectorioYDeUnidad) {
    const std::string sub = (trabajos() / "sub").string();
    fs::create_directories(sub);
    Crear(fs::path(sub) / "GESUB");
    Elegir("GE*", trabajos().string(), [&](shell::WinSeek& w) {
        w.dirList.PonerRuta(sub);
        EXPECT_EQ(w.FILLIST.Ruta(), sub);
        EXPECT_EQ(w.RutaEntrada(0), sub + "/GESUB");
        w.drvList.LlenarMontajes({"/", trabajos().string(), "/no/existe"});
        w.drvList.Elegir(1);
        EXPECT_EQ(w.dirList.Ruta(), trabajos().string());
        w.drvList.Elegir(2);   // unreadable: back to the directory's drive
        EXPECT_EQ(w.drvList.Montaje(), trabajos().string());
        EXPECT_EQ(w.dirList.Ruta(), trabajos().string());
        w.cmdExit.Pulsar();
    });
}

// The listing comes back without the final slash of the directory and leaves the picker unloaded.
// A pattern that matches nothing gives an empty list.
TEST_F(Selector, ListadoSinMostrar) {
    const shell::ListadoFicheros l = shell::ListarConSelector("GE*", trabajos().string() + "/");
    EXPECT_EQ(l.directorio, trabajos().string());
    EXPECT_EQ(l.nombres, (std::vector<std::string>{"GENAVE1", "GENAVE2", "GEPORT.BAK"}));
    EXPECT_TRUE(shell::ListarConSelector("ZZ*", trabajos().string()).nombres.empty());
    EXPECT_FALSE(shell::winSeek().Cargada());
}

TEST(PuntosMontaje, DeLaTablaDelSistema) {
    const char* tabla =
        "/dev/sda2 / ext4 rw,relatime 0 0\n"
        "proc /proc proc rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/sda1 /boot/efi vfat rw 0 0\n"
        "/dev/sdb1 /home ext4 rw 0 0\n"
        "/dev/sdc1 /run/media/ana/USB\\040DISCO vfat rw 0 0\n"
        "servidor:/obras /mnt/obras nfs4 rw 0 0\n"
        "/dev/loop0 /snap/core/1 squashfs ro 0 0\n"
        "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n";
    // System mounts such as /proc, /run, /boot/efi and /snap are dropped, disks and network shares
    // stay, and the result is sorted. The table writes a space as the octal escape \040, which is
    // decoded.
    EXPECT_EQ(shell::PuntosMontaje(tabla),
              (std::vector<std::string>{"/", "/home", "/mnt/obras", "/run/media/ana/USB DISCO"}));
    // The deepest mount that contains the path wins, compared by whole directory names: /homero
    // starts with the letters of /home but belongs to the root.
    const std::vector<std::string> m = {"/", "/home", "/home/ana/red"};
    EXPECT_EQ(shell::MontajeDe("/home/ana/red/x", m), "/home/ana/red");
    EXPECT_EQ(shell::MontajeDe("/homero", m), "/");
    EXPECT_EQ(shell::MontajeDe("/home", m), "/home");
}

}  // namespace
