/*
 * Asks for the name, directory, description and type of a new structure and writes them into the
 * shared model. Aceptar_Click makes all its checks before it touches the model, so a refused or
 * cancelled dialog leaves the job identity as it was. The outcome travels through ElementoElegido:
 * Form_Load clears it, acceptance sets it to "Vale", and MostrarDialogoNueva reads it once the
 * form has closed. Choosing the directory is left to eleccion_, which works on this form's own
 * controls.
 */
#include "shell/dialogo_nueva.h"

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/estado.h"
#include "shell/nombres_trabajo.h"

namespace shell {

namespace {

constexpr const char* kTitulo = "Kalo 3D";

void Avisar(const std::string& texto) {
    platform::CuadroMensaje(texto, platform::estilo::kExclamacion, kTitulo);
}

}  // namespace

NombreNuevo::NombreNuevo() : Forma("NombreNuevo") {
    PonerTitulo("Nueva estructura");
    Mover(0, 0, 6165, 4800);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 150, 1000, 255);
    Label1.PonerTitulo("Nombre:");
    Nombre.Mover(1200, 120, 1100, 315);
    Label2.Mover(120, 570, 1100, 255);
    Label2.PonerTitulo("Descripcion:");
    Titulo.Mover(1200, 540, 4700, 315);
    Directorio.Mover(120, 990, 5780, 315);
    Dir1.Mover(120, 1410, 2800, 1800);
    Drive1.Mover(120, 3300, 2800, 315);
    Text1.Mover(120, 3750, 1600, 315);
    Command1.Mover(1800, 3720, 1120, 375);
    Command1.PonerTitulo("Crear Subd.");
    Frame1.Mover(3120, 1410, 2780, 1500);
    Frame1.PonerTitulo("Tipo estructura:");
    Espacial.Mover(120, 300, 2500, 300);
    Espacial.PonerTitulo("1: Edificio espacial");
    // One option is set from the start, without raising its event. Form_Load does not set it
    // again.
    Espacial.PonerValorSinEvento(true);
    Reticular.Mover(120, 660, 2500, 300);
    Reticular.PonerTitulo("5: Edificio reticular");
    GENERICA.Mover(120, 1020, 2500, 300);
    GENERICA.PonerTitulo("7:Generica Espac.");
    Aceptar.Mover(3240, 3720, 1215, 375);
    Aceptar.PonerTitulo("Aceptar");
    Aceptar.PonerEsDefecto(true);
    cancelar.Mover(4680, 3720, 1215, 375);
    cancelar.PonerTitulo("Cancelar");
    cancelar.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    Nombre.KeyPress = [this](int& a) { Nombre_KeyPress(Nombre, a); };
    Nombre.Change = [this] { Nombre_Change(); };
    Titulo.KeyPress = [this](int& a) { Titulo_KeyPress(a); };
    Titulo.Change = [this] { Titulo_Change(); };
    Dir1.Change = [this] { eleccion_.Dir1_Change(); };
    Drive1.Change = [this] { eleccion_.Drive1_Change(); };
    Command1.Click = [this] { eleccion_.Command1_Click(); };
    Aceptar.Click = [this] { Aceptar_Click(); };
    cancelar.Click = [this] { cancelar_Click(); };
}

void NombreNuevo::Form_Load() {
    PonerEnPosicionHerramientas(*this);
    eleccion_.Abrir();
    // This clearing is what makes a cancelled dialog return false: cancelar_Click only unloads,
    // and MostrarDialogoNueva does not reset the text itself.
    estado().ElementoElegido.clear();
}

void NombreNuevo::Form_Unload(int&) { GuardarPosicionHerramientas(*this); }

void NombreNuevo::Nombre_Change() { LimpiarPegadoNombre(Nombre); }

// Setting ascii to 0 drops the key before it reaches the box. Pasted text does not pass through
// here; Titulo_Change deals with it.
void NombreNuevo::Titulo_KeyPress(int& ascii) {
    // GE is read at commas and quotes; "." and "\" are refused as they
    // always were.
    if (ascii == '.' || ascii == '\\' || CaracterRechazadoEnTitulo(ascii)) {
        platform::Pitido();
        ascii = 0;
    }
}

void NombreNuevo::Titulo_Change() {
    const std::string limpio = FiltrarTitulo(Titulo.Texto());
    // Writing the cleaned text may raise Change again; this comparison ends the second round,
    // since clean text comes back from the filter unchanged.
    if (limpio == Titulo.Texto()) return;
    platform::Pitido();
    Titulo.PonerTexto(limpio);
}

void NombreNuevo::Aceptar_Click() {
    if (Nombre.Texto().empty() || Directorio.Texto().empty()) {
        Avisar("Nombre y/o directorio no válido/s");
        EnfocarSiVisible(Nombre);
        return;
    }
    // Names are at most six characters, however they came into the box.
    if (platform::Longitud(Nombre.Texto()) > kLongitudMaximaNombreTrabajo)
        Nombre.PonerTexto(platform::Izquierda(Nombre.Texto(), kLongitudMaximaNombreTrabajo));
    // The name is checked after the cut, so the text judged here is the very one that is stored
    // below.
    if (!NombreTrabajoValido(Nombre.Texto())) {
        Avisar("El nombre no es válido");
        EnfocarSiVisible(Nombre);
        return;
    }
    const std::string dir = eleccion_.DirectorioElegido();
    // The directory box can be edited in this dialog, so the focus goes to it and not to the name.
    if (!AdmitirDirectorio(dir, kTitulo)) {
        EnfocarSiVisible(Directorio);
        return;
    }
    try {
        // A missing directory must raise an error here; otherwise the search for an existing
        // structure would have no real directory to look in.
        ExigirDirectorioExistente(dir);
        if (ExisteEstructura(dir, Nombre.Texto())) {
            Avisar("La Estructura ya existe...");
            EnfocarSiVisible(Nombre);
            return;
        }
    } catch (const platform::ErrorBasic& e) {
        // The 3 follows the error number in the message: error 76 reads "Err:763".
        InformarErrorComprobacion(e, 3);
        return;
    }

    model::Modelo& m = model::modelo();
    // Kept before the type is overwritten, because the mirroring below depends on the type the job
    // had until now.
    const int16_t tipoAnterior = m.TipoEstructura;
    m.NombreEstructura = Nombre.Texto();
    m.DirDatos = dir;
    // Filtered once more, so that the stored title does not depend on Titulo_Change having run.
    m.TituloEstructura = FiltrarTitulo(Titulo.Texto());
    // Type 1 stands unless one of the other two option buttons is set.
    m.TipoEstructura = 1;
    if (GENERICA.Valor()) m.TipoEstructura = 2;
    if (Reticular.Valor()) {
        m.TipoEstructura = 5;
        // A waffle slab is drawn with the vertical axis turned over: the DXF
        // background shown under a building follows it.
        shell::Estado& e = estado();
        // The new value is the old one mirrored about YVE(102) - YVE(19). With 10, 3 and 4 in
        // cells 102, 19 and 61 the axis is 7, and 20 - 6 - 4 gives 10. A second run would turn 10
        // back into 4, so it is done only when coming from type 1 and not from 5 to 5.
        if (e.EstadoPrograma(11) > 0 && tipoAnterior == 1)
            e.YVE(61) = 2 * e.YVE(102) - 2 * e.YVE(19) - e.YVE(61);
    }
    estado().ElementoElegido = "Vale";
    Descargar();
}

void NombreNuevo::cancelar_Click() { Descargar(); }

NombreNuevo& nombreNuevo() {
    static NombreNuevo f;
    return f;
}

bool MostrarDialogoNueva() {
    NombreNuevo& f = nombreNuevo();
    f.MostrarModal();
    // Unloading matters for the next showing, which needs Form_Load to clear the old "Vale".
    // Form_Unload leaves ElementoElegido alone, so the result can still be read below.
    if (f.Cargada()) f.Descargar();
    return estado().ElementoElegido == "Vale";
}

}  // namespace shell
