// The program's own file picker WinSeek ("Fichero"), and the drive list the
// job dialogs share.
//
// The picker is used in two ways. Shown modally it hands back the full path
// of the file the user chose (ElegirFichero). Loaded without being shown,
// its file list is a listing of one directory under one pattern
// (ListarConSelector). Either way the caller sets PatronBusqueda and
// DirBusqueda first, since the picker reads them only when it loads, and
// unloads it afterwards so that the next use starts afresh.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forma.h"

namespace shell {

// The exchange with the picker (DirBusqueda also carries the save-as
// dialog's result). The result FicheroElegido is shell::comandos()'s.
struct Busqueda {
    std::string PatronBusqueda;   // "?" one character, "*" any run
    std::string DirBusqueda;      // "" keeps the current directory
};
// The program's one exchange. Tests reset it with busqueda() = Busqueda{}.
Busqueda& busqueda();

// The mount points of a mounts table (the text of /proc/self/mounts): the
// root first, then the file systems a user keeps files on (block devices,
// network shares, removable media), sorted; pseudo file systems left out.
std::vector<std::string> PuntosMontaje(std::string_view tablaMontajes);
// Those of this system.
std::vector<std::string> PuntosMontajeSistema();
// The mount point of a path among the given ones: the longest that holds it.
std::string MontajeDe(const std::string& ruta, const std::vector<std::string>& montajes);

// A drive list that shows the root and the mounted file systems (this
// platform has no drive letters). Choosing an entry raises Change even when
// the entry lies on the same device as the one before, and Montaje() then
// names the chosen entry.
class ListaUnidadesMontadas : public platform::ListaUnidades {
public:
    ListaUnidadesMontadas(platform::Contenedor& padre, std::string nombre);

    const std::string& Montaje() const { return montaje_; }
    // Fills the list (the system's mount points unless others are given).
    void LlenarMontajes(std::vector<std::string> montajes = PuntosMontajeSistema());
    // Shows the entry that holds this path, without Change.
    void MostrarMontajeDe(const std::string& ruta);

protected:
    void AlCambiarIndice(bool desdeUsuario) override;

private:
    std::vector<std::string> montajes_;
    std::string montaje_ = "/";
    bool silencio_ = false;
};

class WinSeek : public platform::Forma {
public:
    WinSeek();

    platform::Etiqueta Label1{*this, "Label1"};
    platform::Combo txtSearchSpec{*this, "txtSearchSpec"};
    ListaUnidadesMontadas drvList{*this, "drvList"};
    platform::ListaDirectorios dirList{*this, "dirList"};
    platform::ListaFicheros FILLIST{*this, "FILLIST"};
    platform::Boton cmdSearch{*this, "cmdSearch"};
    platform::Boton cmdExit{*this, "cmdExit"};

    // The full path of file-list entry i ("" for none).
    std::string RutaEntrada(int indice) const;

private:
    void Form_Load();
    void Form_QueryUnload(int& cancelar, int modo);
    void dirList_Change();
    void dirList_LostFocus();
    void drvList_Change();
    void txtSearchSpec_GotFocus();
    void txtSearchSpec_Change();
    void txtSearchSpec_Click();
    void FILLIST_Click();
    void cmdSearch_Click();
    void cmdExit_Click();

    std::string patron_;   // the caller's pattern, kept while loaded
};

WinSeek& winSeek();

// Shows the picker modally on this pattern and directory ("" the current
// one), with its own caption when one is given, and returns the chosen
// file's full path ("" when cancelled). FicheroElegido holds it too.
std::string ElegirFichero(const std::string& patron, const std::string& directorio,
                          const std::string& titulo = {});

// A directory's files that match a pattern, as the hidden picker lists them.
struct ListadoFicheros {
    std::string directorio;            // the file list's path
    std::vector<std::string> nombres;  // names only, in name order
};
ListadoFicheros ListarConSelector(const std::string& patron, const std::string& directorio);

}  // namespace shell
