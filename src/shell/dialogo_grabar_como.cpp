/*
 * Asks for a name and a directory to save the open job under, and hands the answer back through
 * the shared search state. MostrarDialogoGrabarComo empties DirBusqueda and runs the single
 * PRECINUevo form modally. Aceptar_Click checks the input step by step and fills DirBusqueda only
 * at the end, so an empty text means that no target was chosen. The form deletes no job files
 * itself: VaciarTrabajoDestino clears a target and is a separate call.
 */
#include "shell/dialogo_grabar_como.h"

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/estado.h"
#include "shell/nombres_trabajo.h"

namespace shell {

namespace {

constexpr const char* kTitulo = "Ostiral-Win";

void Avisar(const std::string& texto) {
    platform::CuadroMensaje(texto, platform::estilo::kExclamacion, kTitulo);
}

std::string TextoTrabajoAbierto(const std::string& nombre) {
    return "La estructura " + nombre + " está abierta: no se puede sobreescribir.";
}

}  // namespace

// With no open job the answer is false for every name. Equal directory texts settle the matter at
// once; MismoFichero is the second try, for one directory reached by two different paths.
bool EsTrabajoAbierto(const std::string& directorio, const std::string& nombre) {
    const model::Modelo& m = model::modelo();
    if (m.NombreEstructura.empty() || !platform::IgualSinMayusculas(m.NombreEstructura, nombre)) return false;
    const std::string a = platform::AsegurarBarraFinal(directorio);
    const std::string b = platform::AsegurarBarraFinal(m.DirDatos);
    return a == b || platform::MismoFichero(a, b);
}

void VaciarTrabajoDestino(const std::string& directorio, const std::string& nombre) {
    // The refusal comes before the first deletion, so the open job loses no file.
    if (EsTrabajoAbierto(directorio, nombre))
        platform::Lanzar(platform::errores::kPermisoDenegado, TextoTrabajoAbierto(nombre));
    for (const std::string& f : platform::FicherosDeTrabajo(platform::AsegurarBarraFinal(directorio), nombre))
        platform::BorrarFichero(f);
}

PRECINUevo::PRECINUevo() : Forma("PRECINUevo") {
    PonerTitulo("Grabar Como...");
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerTamanoInterior(4500, 4485);   // the layout below is the client area's
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 150, 1300, 255);
    Label1.PonerTitulo("Nuevo Nombre:");
    Nombre.Mover(1500, 120, 1100, 315);
    Frame1.Mover(120, 570, 4140, 3180);
    Frame1.PonerTitulo("Directorio:");
    Dir1.Mover(120, 300, 2400, 2280);
    Drive1.Mover(120, 2700, 2400, 315);
    Text1.Mover(2640, 300, 1380, 315);
    Command1.Mover(2640, 720, 1380, 375);
    Command1.PonerTitulo("Crear Subd.");
    Directorio.Mover(2640, 1200, 1380, 315);
    Directorio.PonerVisible(false);
    Aceptar.Mover(1680, 3900, 1215, 375);
    Aceptar.PonerTitulo("Aceptar");
    Aceptar.PonerEsDefecto(true);
    cancelar.Mover(3045, 3900, 1215, 375);
    cancelar.PonerTitulo("Cancelar");
    cancelar.PonerEsCancelar(true);

    // The handlers capture this and eleccion_ holds references to the controls, so the form must
    // stay at one address; precinuevo() keeps it in a static.
    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    Nombre.KeyPress = [this](int& a) { Nombre_KeyPress(Nombre, a); };
    Nombre.Change = [this] { Nombre_Change(); };
    Dir1.Change = [this] { eleccion_.Dir1_Change(); };
    Drive1.Change = [this] { eleccion_.Drive1_Change(); };
    Command1.Click = [this] { eleccion_.Command1_Click(); };
    Aceptar.Click = [this] { Aceptar_Click(); };
    cancelar.Click = [this] { cancelar_Click(); };
}

void PRECINUevo::Form_Load() {
    PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    // One form object serves every showing, so the answer given in the previous one is dropped
    // here.
    sobreescribe_ = false;
    eleccion_.Abrir();
    estado().ElementoElegido.clear();
}

void PRECINUevo::Form_Unload(int&) { GuardarPosicionHerramientas(*this); }

void PRECINUevo::Nombre_Change() { LimpiarPegadoNombre(Nombre); }

void PRECINUevo::Aceptar_Click() {
    Busqueda& b = busqueda();
    // Cleared first, so that each early return below leaves the same result as a cancelled dialog.
    b.DirBusqueda.clear();
    sobreescribe_ = false;
    if (Nombre.Texto().empty() || Directorio.Texto().empty()) {
        Avisar("Nombre y/o directorio no válido/s");
        EnfocarSiVisible(Nombre);
        return;
    }
    // The cut name is what gets judged, and the box is cut only afterwards: with a limit of six,
    // ABCDEFGH is checked as ABCDEF. A refused name stays in the box in full, to be corrected.
    if (!NombreTrabajoValido(platform::Izquierda(Nombre.Texto(), kLongitudMaximaNombreTrabajo))) {
        Avisar("El nombre no es válido");
        EnfocarSiVisible(Nombre);
        return;
    }
    if (platform::Longitud(Nombre.Texto()) > kLongitudMaximaNombreTrabajo)
        Nombre.PonerTexto(platform::Izquierda(Nombre.Texto(), kLongitudMaximaNombreTrabajo));
    const std::string dir = eleccion_.DirectorioElegido();
    const std::string nombre = Nombre.Texto();
    if (!AdmitirDirectorio(dir, kTitulo)) {
        EnfocarSiVisible(Nombre);
        return;
    }
    // Tested before the question about overwriting, so the user is never offered the open job as
    // something to replace.
    if (EsTrabajoAbierto(dir, nombre)) {
        platform::CuadroMensaje(TextoTrabajoAbierto(nombre), platform::estilo::kExclamacion, kTitulo);
        EnfocarSiVisible(Nombre);
        return;
    }
    try {
        ExigirDirectorioExistente(dir);
        if (ExisteEstructura(dir, nombre)) {
            platform::CuadroMensaje("La Estructura ya existe...");
            const int r = platform::CuadroMensaje("La Estructura YA EXISTE. ¿DESEA SOBREESCRIBIRLA?",
                                                  platform::estilo::kSiNoCancelar + platform::estilo::kExclamacion);
            // No and Cancel count alike: the dialog stays open and DirBusqueda is still empty.
            if (r != platform::respuesta::kSi) {
                EnfocarSiVisible(Nombre);
                return;
            }
            sobreescribe_ = true;
        }
    } catch (const platform::ErrorBasic& e) {
        // The 5 is printed straight after the error number: a missing directory, error 76, reads
        // "Err:765".
        InformarErrorComprobacion(e, 5);
        return;
    }
    // dir already ends in a slash, so "/obras/" and "CASA" give "/obras/CASA".
    b.DirBusqueda = dir + nombre;
    Descargar();
}

void PRECINUevo::cancelar_Click() {
    busqueda().DirBusqueda.clear();
    Descargar();
}

PRECINUevo& precinuevo() {
    static PRECINUevo f;
    return f;
}

std::string MostrarDialogoGrabarComo() {
    PRECINUevo& f = precinuevo();
    busqueda().DirBusqueda.clear();
    f.MostrarModal();
    // A form left loaded is unloaded here, so that the next showing starts from Form_Load again.
    if (f.Cargada()) f.Descargar();
    return busqueda().DirBusqueda;
}

}  // namespace shell
