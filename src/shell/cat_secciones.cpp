/*
 * Edits the job's table of cross-sections in a modal dialog, stored through the model's section
 * files, and also fills a read-only listing of it. Opening reads the files into tabla_, whose
 * sections start at index 1, and builds an invisible list and a visible outline grouped by type.
 * Choices made by number, by outline row or by the program set the list's index, and List1_Click
 * stores the edits of the section being left before it shows the new one. The flags llenando_ and
 * cambiada_ separate text written by the program from text the user changed, so rounded displays
 * do not overwrite stored values. guardarAlSalir_ suspends that storing while sections are added,
 * removed or loaded, and mostrada_ holds the shown number, 0 for none.
 */
#include "shell/cat_secciones.h"

#include <algorithm>
#include <cmath>

#include "model/modelo.h"
#include "model/propiedades_seccion.h"
#include "model/valores_caja.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/registro_comandos.h"
#include "shell/lista.h"
#include "shell/mensajes.h"

namespace shell {

namespace {

// Both formats round: a stored 0.12346 shows as 0.1235 here, and a property of 0.0012346 shows as
// 1.235E-03. Reading an untouched box back would therefore lose digits, which is why
// GuardarSeccion consults cambiada_.
constexpr const char* kFormatoDimension = "#0.0000";
constexpr const char* kFormatoPropiedad = "0.000E-00";
constexpr const char* kCabeceraListado = "Tipo   No.  NOMBRE  CANTO  ANCHO  Esp Alma  Esp Ala";

// Returns a reference into the model, so an assignment through it changes the job's section count
// at once, even while the dialog is still open. Cancelar_Click has to put the old count back for
// that reason.
int16_t& NumSecciones() { return model::modelo().NumSecciones; }

// Converts without checking. Callers pass the box through CajaAceptable or DimensionesAceptables
// first when its content must be a positive number.
float ValorCaja(const platform::CajaTexto& caja) {
    return static_cast<float>(platform::Val(caja.Texto()));
}

constexpr const char* kSinSeccion = "Dimensiones no válidas: no forman una sección";
constexpr const char* kSegundoCantoGrande = "El segundo canto debe ser menor de 1 m";

// A refusal: the beep, then the message.
void Rechazar(const std::string& mensaje) {
    platform::Pitido();
    platform::CuadroMensaje(mensaje, platform::estilo::kExclamacion);
}

// Round sections keep the diameter and wall thickness in Dimension1 and Dimension2, the same
// fields that hold depth and width in the other types. Code that moves values between boxes and
// fields must ask this first.
bool EsCircular(char tipo) {
    return tipo == model::tipo_seccion::kCircular || tipo == model::tipo_seccion::kAnular;
}

// The hourglass on the main window while the catalogue files are read or
// written, the default pointer again afterwards, also on an error.
struct RelojPrincipal {
    RelojPrincipal() { PonerPunteroPrincipal(platform::puntero::kReloj); }
    ~RelojPrincipal() { PonerPunteroPrincipal(platform::puntero::kDefecto); }
};

// Raises a flag for the length of a scope and restores the earlier value rather than false, so a
// nested use does not lower a flag its caller still needs. The destructor also covers early
// returns and exceptions.
struct Bandera {
    bool& b;
    bool antes;
    explicit Bandera(bool& bandera) : b(bandera), antes(bandera) { b = true; }
    ~Bandera() { b = antes; }
};

}  // namespace

// Layout and event wiring happen once, when the form is constructed. Whatever depends on the job
// is set in Form_Load, because the same instance is opened again and again.
CatSecciones::CatSecciones() : Forma("CatSecciones") {
    PonerTitulo("Catálogo de secciones");
    Mover(0, 0, 8400, 6300);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);

    Label1.Mover(120, 150, 1200, 255);
    Label1.PonerTitulo("Sección No:");
    Numero.Mover(1440, 120, 800, 315);
    Label2.Mover(2400, 150, 800, 255);
    Label2.PonerTitulo("Nombre:");
    Nombre.Mover(3240, 120, 1000, 315);
    Label3.Mover(120, 570, 800, 255);
    Label3.PonerTitulo("Tipo:");
    Tipo.Mover(1440, 540, 2800, 315);
    Tipo.PonerEstilo(platform::Combo::Estilo::ListaDesplegable);

    EtiquetaDiametro.Mover(120, 1050, 1300, 255);
    EtiquetaDiametro.PonerTitulo("Diámetro:");
    Diametro.Mover(1440, 1020, 1000, 315);
    EtiquetaEspesorPared.Mover(2520, 1050, 1100, 255);
    EtiquetaEspesorPared.PonerTitulo("Esp. pared:");
    EspesorPared.Mover(3640, 1020, 1000, 315);
    // The round sections' boxes share the depth's row: they show only when
    // such a type is chosen.
    for (platform::Control* c : std::initializer_list<platform::Control*>{&EtiquetaDiametro, &Diametro,
                                                                           &EtiquetaEspesorPared, &EspesorPared})
        c->PonerVisible(false);
    EtiquetaCanto.Mover(120, 1050, 1300, 255);
    EtiquetaCanto.PonerTitulo("Canto (eje Y):");
    Canto.Mover(1440, 1020, 1000, 315);
    Label4.Mover(2460, 1050, 300, 255);
    Label4.PonerTitulo(" a ");
    Text1.Mover(2760, 1020, 1000, 315);
    EtiquetaAncho.Mover(120, 1440, 1300, 255);
    EtiquetaAncho.PonerTitulo("Ancho:");
    Ancho.Mover(1440, 1410, 1000, 315);
    EtiquetaEspesorAlma.Mover(120, 1830, 1300, 255);
    EtiquetaEspesorAlma.PonerTitulo("Esp.alma:");
    EspesorAlma.Mover(1440, 1800, 1000, 315);
    EtiquetaEspesorAla.Mover(2520, 1830, 1100, 255);
    EtiquetaEspesorAla.PonerTitulo("Esp.ala:");
    EspesorAla.Mover(3640, 1800, 1000, 315);

    // Top of the block of six property boxes, spaced 390 apart with each label 30 lower than its
    // box. The torsion box, fourth in the block, lies at 2400 + 1170 = 3570.
    const int yp = 2400;
    Label5.Mover(120, yp + 30, 1700, 255);
    Label5.PonerTitulo("Area secc.:");
    Area.Mover(1840, yp, 1200, 315);
    Label6.Mover(120, yp + 420, 1700, 255);
    Label6.PonerTitulo("M. Iner Y:");
    My.Mover(1840, yp + 390, 1200, 315);
    Label7.Mover(120, yp + 810, 1700, 255);
    Label7.PonerTitulo("M. Iner Z:");
    Mz.Mover(1840, yp + 780, 1200, 315);
    Label8.Mover(120, yp + 1200, 1700, 255);
    Label8.PonerTitulo("M. Iner. Torsión:");
    Mtorsion.Mover(1840, yp + 1170, 1200, 315);
    Label9.Mover(120, yp + 1590, 1700, 255);
    Label9.PonerTitulo("Area cortante Y:");
    ACortanteY.Mover(1840, yp + 1560, 1200, 315);
    Label10.Mover(120, yp + 1980, 1700, 255);
    Label10.PonerTitulo("Area cortante Z:");
    ACortanteZ.Mover(1840, yp + 1950, 1200, 315);

    Label11.Mover(4800, 150, 1500, 255);
    Label11.PonerTitulo("Total secciones:");
    Total.Mover(6400, 150, 800, 255);
    Outline1.Mover(4800, 540, 3360, 3600);
    // This list is kept invisible but is the dialog's real selection: row i stands for section i +
    // 1, and its Click does the storing and showing. Removing it would cut the link between the
    // number box, the outline and the boxes.
    List1.Mover(4800, 540, 3360, 1200);
    List1.PonerVisible(false);
    Calcular.Mover(3240, yp, 1215, 375);
    Calcular.PonerTitulo("Calcular");
    Anadir.Mover(4800, 4320, 1600, 375);
    Anadir.PonerTitulo("Añadir Sec.");
    Eliminar.Mover(6560, 4320, 1600, 375);
    Eliminar.PonerTitulo("Eliminar Sec.");
    Aceptar.Mover(4800, 5040, 1600, 375);
    Aceptar.PonerTitulo("Aceptar y Salir");
    Cancelar.Mover(6560, 5040, 1600, 375);
    Cancelar.PonerTitulo("Cancelar y Salir");
    Cancelar.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    Tipo.Click = [this] { Tipo_Click(); };
    Outline1.Click = [this] { Outline1_Click(); };
    List1.Click = [this] { List1_Click(); };
    Numero.Change = [this] { Numero_Change(); };
    Numero.GotFocus = [this] {
        // Selects from the second character on, so text of three characters gets start 1 and
        // length 2. The min and max keep both values at 0 when the box is empty.
        Numero.PonerInicioSeleccion(std::min(1, platform::Longitud(Numero.Texto())));
        Numero.PonerLongitudSeleccion(std::max(0, platform::Longitud(Numero.Texto()) - 1));
    };
    Nombre.KeyPress = [this](int& a) { Nombre_KeyPress(a); };
    Nombre.Change = [this] { Nombre_Change(); };
    Nombre.GotFocus = [this] {
        Nombre.PonerInicioSeleccion(0);
        Nombre.PonerLongitudSeleccion(platform::Longitud(Nombre.Texto()));
    };
    // The third argument is the box that Enter moves to, so these calls define the keyboard path:
    // one chain for round sections, one for the other dimensions and one for the properties. A
    // null pointer ends a chain.
    Conectar(Diametro, kDiametro, &EspesorPared);
    Conectar(EspesorPared, kEspesorPared, nullptr);
    Conectar(Canto, kCanto, &Ancho);
    Conectar(Ancho, kAncho, &EspesorAlma);
    Conectar(EspesorAlma, kEspesorAlma, &EspesorAla);
    Conectar(EspesorAla, kEspesorAla, nullptr);
    Conectar(Area, kArea, &My);
    Conectar(My, kMy, &Mz);
    Conectar(Mz, kMz, &Mtorsion);
    Conectar(Mtorsion, kMtorsion, &ACortanteY);
    Conectar(ACortanteY, kACortanteY, &ACortanteZ);
    Conectar(ACortanteZ, kACortanteZ, nullptr);
    Text1.Change = [this] { AnotarCambio(kText1); };
    Calcular.Click = [this] { Calcular_Click(); };
    Anadir.Click = [this] { Anadir_Click(); };
    Eliminar.Click = [this] { Eliminar_Click(); };
    Aceptar.Click = [this] { Aceptar_Click(); };
    Cancelar.Click = [this] { Cancelar_Click(); };
}

// Gives a box its change mark, its Enter key and its selection on focus. The handlers hold
// references to the form and its controls, so they are valid only as long as the form exists.
void CatSecciones::Conectar(platform::CajaTexto& caja, Caja cual, platform::CajaTexto* siguiente,
                            int desdeCaracter) {
    caja.Change = [this, cual] { AnotarCambio(cual); };
    caja.KeyPress = [siguiente](int& ascii) {
        if (ascii != '\r') return;
        // Zeroing the key consumes Enter even when there is nowhere to go. From the width of a
        // rectangular section, for instance, the web box is hidden and the focus stays where it
        // is.
        ascii = 0;
        if (siguiente && siguiente->Visible()) siguiente->Enfocar();
    };
    caja.GotFocus = [&caja, desdeCaracter] {
        caja.PonerInicioSeleccion(desdeCaracter);
        caja.PonerLongitudSeleccion(std::max(0, platform::Longitud(caja.Texto()) - desdeCaracter));
    };
}

void CatSecciones::AnotarCambio(Caja cual) {
    // Text set while llenando_ is up comes from the program and is not an edit. Code that fills
    // boxes with stored values must hold that flag, or the rounded text would later be stored.
    if (!llenando_) cambiada_[cual] = true;
}

// --- Opening and leaving ----------------------------------------------------------

void CatSecciones::Form_Load() {
    PonerEnPosicionHerramientas(*this);
    OcultarSegundoCanto();
    Tipo.Vaciar();
    for (int t = 1; t <= 8; ++t) Tipo.AnadirElemento(model::NombreTipoSeccion(t));
    // The form object outlives each opening, so marks and the shown number from the previous
    // session must be cleared before the list raises its first click.
    mostrada_ = 0;
    guardarAlSalir_ = false;
    cambiada_.fill(false);

    // The listing command reuses this form's loading only to reach the table. It returns before
    // the list and outline are filled, and guardarAlSalir_ stays false.
    if (estado().Grupo() == 2 && estado().Operacion() == 4) {
        ListarSecciones();
        return;
    }

    renumerada_ = false;
    // Must be taken before LeerCatalogoSecciones, which overwrites the model's count with the
    // number of records read.
    numSeccionesAlAbrir_ = NumSecciones();
    LeerCatalogoSecciones();
    List1.Vaciar();
    for (int i = 1; i <= NumSecciones(); ++i) List1.AnadirElemento(LineaLista(i));
    ActualizarTotal();
    // Selecting the first row shows section 1 through List1_Click. Nothing is stored on the way,
    // since mostrada_ is 0 and guardarAlSalir_ is still false.
    if (NumSecciones() > 0) List1.PonerIndiceLista(0);
    guardarAlSalir_ = true;
    filaArbol_ = 0;
    ConstruirArbolSecciones();
}

void CatSecciones::Form_Unload(int&) { GuardarPosicionHerramientas(*this); }

// Runs in an order that allows backing out: the question about renumbering, then the store of the
// shown section, then the files. Answering no or having a box refused leaves the dialog open with
// nothing written to disk.
void CatSecciones::Aceptar_Click() {
    if (renumerada_) {
        const int r = platform::CuadroMensaje(
            "Ha renumerado las secciones.\n¿ Está seguro de que desea grabar los cambios ? ",
            platform::estilo::kSiNo + platform::estilo::kPregunta, "Aviso");
        if (r == platform::respuesta::kNo) return;
    }
    // The shown section's edits belong to the catalogue the user accepts.
    if (guardarAlSalir_ && mostrada_ > 0 && !GuardarSeccion(mostrada_, false)) return;
    GrabarCatalogoSecciones();
    Descargar();
    model::modelo().EstructuraModificada = -1;
    MostrarMensaje(2);
}

void CatSecciones::Cancelar_Click() {
    // Only the count needs restoring in the model, because the edits live in tabla_ and the files
    // have not been written. The next opening reads the table from the files again.
    NumSecciones() = static_cast<int16_t>(numSeccionesAlAbrir_);
    Descargar();
    MostrarMensaje(2);
}

// --- The catalogue files ----------------------------------------------------------

void CatSecciones::LeerCatalogoSecciones() {
    RelojPrincipal reloj;
    const model::Modelo& m = model::modelo();
    // This count serves only to tell the user that the catalogue is empty. The number of sections
    // really used comes from the records read below.
    const int cuenta = model::LeerNumSecciones(m.DirDatos + "SG" + m.NombreEstructura);
    if (cuenta == 0)
        platform::CuadroMensaje("El fichero de secciones está vacio", platform::estilo::kInformacion);
    const std::vector<model::RegistroSeccion> leidas = model::LeerSecciones();
    // Records beyond kMaxSecciones are dropped so that the copy stays inside tabla_. The vector
    // counts from 0 and the table from 1, so leidas[0] becomes section 1.
    const int n = std::min<int>(static_cast<int>(leidas.size()), model::kMaxSecciones);
    for (int i = 1; i <= n; ++i) tabla_[i] = leidas[i - 1];
    NumSecciones() = static_cast<int16_t>(n);
}

void CatSecciones::GrabarCatalogoSecciones() {
    RelojPrincipal reloj;
    const int n = NumSecciones();
    // The range skips the unused slot 0: with n = 3 it copies slots 1, 2 and 3. Slots past the
    // count may hold leftovers of deleted sections and are not written.
    model::GrabarSecciones(std::vector<model::RegistroSeccion>(tabla_.begin() + 1, tabla_.begin() + 1 + n));
}

// --- Showing and storing ----------------------------------------------------------

void CatSecciones::MostrarSeccion(int n) {
    if (n <= 0) return;
    // Writing the boxes raises their Change events. The flag stops those from being taken as
    // edits, and stops Numero_Change from selecting a section again.
    Bandera llenando(llenando_);
    const model::RegistroSeccion& r = tabla_[n];
    Numero.PonerTexto(platform::Str(n));
    Nombre.PonerTexto(r.Nombre);
    // Type characters '1' to '8' map to combo rows 0 to 7. Any other character, such as the '0'
    // stored when no type was chosen, leaves the combo without a selection.
    const int indice = (r.Tipo >= '1' && r.Tipo <= '8') ? r.Tipo - '1' : -1;
    Tipo.PonerIndiceLista(indice);
    if (EsCircular(r.Tipo)) {
        Diametro.PonerTexto(platform::Format(r.Dimension1, kFormatoDimension));
        EspesorPared.PonerTexto(platform::Format(r.Dimension2, kFormatoDimension));
    } else {
        if (r.Tipo == model::tipo_seccion::kEnIVariable) {
            Label4.PonerVisible(true);
            Text1.PonerVisible(true);
            const model::CantosVariables c = model::DesempaquetarCantos(r.Dimension1);
            Canto.PonerTexto(platform::Format(c.Primero, kFormatoDimension));
            Text1.PonerTexto(platform::Format(c.Segundo, kFormatoDimension));
        } else {
            Canto.PonerTexto(platform::Format(r.Dimension1, kFormatoDimension));
        }
        Ancho.PonerTexto(platform::Format(r.Dimension2, kFormatoDimension));
        EspesorAlma.PonerTexto(platform::Format(r.Dimension3, kFormatoDimension));
        EspesorAla.PonerTexto(platform::Format(r.Dimension4, kFormatoDimension));
    }
    Area.PonerTexto(platform::Format(r.Area, kFormatoPropiedad));
    Mtorsion.PonerTexto(platform::Format(r.InerciaTorsion, kFormatoPropiedad));
    My.PonerTexto(platform::Format(r.InerciaY, kFormatoPropiedad));
    Mz.PonerTexto(platform::Format(r.InerciaZ, kFormatoPropiedad));
    ACortanteY.PonerTexto(platform::Format(r.AreaCortanteY, kFormatoPropiedad));
    ACortanteZ.PonerTexto(platform::Format(r.AreaCortanteZ, kFormatoPropiedad));
    // The boxes now agree with the table, apart from rounding. From here on a mark means that a
    // box differs from the stored section.
    cambiada_.fill(false);
}

void CatSecciones::GuardarSeccionEditada(int n) { GuardarSeccion(n, false); }

// A box the user changed must hold a positive number (every quantity of a
// section is one); a refused box shows its message and keeps the stored
// value. Only the first refusal of a store is told.
bool CatSecciones::CajaAceptable(Caja cual, const platform::CajaTexto& caja, bool& rechazada) {
    // An unmarked box is accepted unread, whatever it contains, because its text came from the
    // program or was never filled in.
    if (!cambiada_[cual]) return true;
    const model::ValorLeido v = model::LeerValorCaja(caja.Texto(), model::ExigenciaValor::Positivo);
    if (v.Aceptado()) return true;
    if (!rechazada) Rechazar(model::MensajeRechazoValor(v.Rechazo));
    rechazada = true;
    return false;
}

// The box into the field when the user changed it (and it is acceptable) or
// when forzada (a new section, a box that now holds another field).
void CatSecciones::TomarCaja(Caja cual, const platform::CajaTexto& caja, bool forzada, float& destino,
                             bool& rechazada) {
    // A forced box that the user did not change is taken as it stands, without the positive check.
    // When a changed box is refused, destino keeps its former value.
    if (!forzada && !cambiada_[cual]) return;
    if (CajaAceptable(cual, caja, rechazada)) destino = ValorCaja(caja);
}

// todas: every box goes into the slot (a new section); otherwise the boxes
// the user changed, and after a change of type the dimension boxes that now
// hold a field they did not hold before (circular or not, a packed depth or
// not). Boxes that keep their meaning keep the stored value unrounded.
// False when a box was refused.
bool CatSecciones::GuardarSeccion(int n, bool todas) {
    if (n <= 0) return true;
    model::RegistroSeccion& r = tabla_[n];
    // The old type must be saved before r.Tipo is overwritten, since the comparisons below decide
    // from the two types which boxes have changed meaning.
    const char antes = r.Tipo;
    r.Nombre = model::NombreSeccion(Nombre.Texto());
    const int indice = Tipo.IndiceLista();
    r.Tipo = indice < 0 ? '0' : static_cast<char>('1' + indice);
    // Going from rectangular '3' to I '6' forces nothing. Going from I '6' to variable I '8' sets
    // only otroCanto, so Dimension1 is packed anew while width and thicknesses keep their stored
    // values. Going from '3' to round '1' forces both Dimension1 and Dimension2.
    const bool otrasCajas = todas || EsCircular(antes) != EsCircular(r.Tipo);
    const bool otroCanto =
        otrasCajas || (antes == model::tipo_seccion::kEnIVariable) != (r.Tipo == model::tipo_seccion::kEnIVariable);
    bool rechazada = false;
    if (EsCircular(r.Tipo)) {
        TomarCaja(kDiametro, Diametro, otroCanto, r.Dimension1, rechazada);
        // The wall box is hidden for a solid round section. A value typed there before the type
        // was switched is skipped, so that it can neither be stored nor cause a refusal about a
        // box the user cannot see.
        if (r.Tipo == model::tipo_seccion::kAnular || !cambiada_[kEspesorPared])
            TomarCaja(kEspesorPared, EspesorPared, otrasCajas, r.Dimension2, rechazada);
    } else {
        if (r.Tipo == model::tipo_seccion::kEnIVariable) {
            // Both depths share one field, so a change in either box means packing the two again.
            // If neither changed, the packed value is left exactly as stored.
            if (otroCanto || cambiada_[kCanto] || cambiada_[kText1]) {
                const bool canto = CajaAceptable(kCanto, Canto, rechazada);
                const bool segundo = CajaAceptable(kText1, Text1, rechazada);
                const double segundoCanto = platform::Val(Text1.Texto());
                // Whether the second depth can be packed is asked only after both boxes are
                // acceptable, so a malformed number gets its own message and not the one about
                // size.
                if (canto && segundo && !model::SegundoCantoEmpaquetable(segundoCanto)) {
                    if (!rechazada) Rechazar(kSegundoCantoGrande);
                    rechazada = true;
                } else if (canto && segundo) {
                    r.Dimension1 = model::EmpaquetarCantos(platform::Val(Canto.Texto()), segundoCanto);
                }
            }
        } else {
            TomarCaja(kCanto, Canto, otroCanto, r.Dimension1, rechazada);
        }
        TomarCaja(kAncho, Ancho, otrasCajas, r.Dimension2, rechazada);
        const bool chapas = r.Tipo >= model::tipo_seccion::kCajon && r.Tipo != model::tipo_seccion::kNoTipificada;
        // For types without plates, a changed thickness box is skipped rather than checked. An
        // unchanged one still goes through TomarCaja, which copies it only when otrasCajas forces
        // it.
        if (chapas || !cambiada_[kEspesorAlma]) TomarCaja(kEspesorAlma, EspesorAlma, otrasCajas, r.Dimension3, rechazada);
        if (chapas || !cambiada_[kEspesorAla]) TomarCaja(kEspesorAla, EspesorAla, otrasCajas, r.Dimension4, rechazada);
    }
    TomarCaja(kArea, Area, todas, r.Area, rechazada);
    TomarCaja(kMtorsion, Mtorsion, todas, r.InerciaTorsion, rechazada);
    TomarCaja(kMy, My, todas, r.InerciaY, rechazada);
    TomarCaja(kMz, Mz, todas, r.InerciaZ, rechazada);
    TomarCaja(kACortanteY, ACortanteY, todas, r.AreaCortanteY, rechazada);
    TomarCaja(kACortanteZ, ACortanteZ, todas, r.AreaCortanteZ, rechazada);
    // A refusal does not undo the rest: the name, the type and the accepted boxes are already in
    // the slot. A caller that needs all or nothing must discard the slot itself, as Anadir_Click
    // does by lowering the count.
    return !rechazada;
}

std::string CatSecciones::LineaLista(int n) const {
    return platform::Str(n) + " - " + tabla_[n].Nombre;
}

void CatSecciones::ActualizarTotal() { Total.PonerTitulo(platform::Str(List1.NumElementos())); }

void CatSecciones::OcultarSegundoCanto() {
    Label4.PonerVisible(false);
    Text1.PonerVisible(false);
}

void CatSecciones::VaciarCajas() {
    // Emptying the boxes must not count as editing, nor may the blank number reach Numero_Change
    // as a choice.
    Bandera llenando(llenando_);
    for (platform::CajaTexto* c : {&Numero, &Nombre, &Diametro, &EspesorPared, &Canto, &Text1, &Ancho,
                                   &EspesorAlma, &EspesorAla, &Area, &Mtorsion, &My, &Mz, &ACortanteY,
                                   &ACortanteZ})
        c->PonerTexto("");
    Tipo.PonerIndiceLista(-1);
    OcultarSegundoCanto();
    cambiada_.fill(false);
}

// --- Choosing a section -------------------------------------------------------------

void CatSecciones::List1_Click() {
    const int i = List1.IndiceLista();
    if (i < 0) return;
    OcultarSegundoCanto();
    // Must come before MostrarSeccion, which overwrites the boxes and clears the marks. The upper
    // bound keeps a section that has just been deleted from being written back. A refusal is told
    // to the user but does not stop the move to the new section.
    if (guardarAlSalir_ && mostrada_ > 0 && mostrada_ <= NumSecciones()) GuardarSeccion(mostrada_, false);
    MostrarSeccion(i + 1);
    mostrada_ = i + 1;
}

void CatSecciones::Numero_Change() {
    if (llenando_) return;
    const double v = platform::Val(Numero.Texto());
    // Half-typed or impossible numbers are ignored without a message, since this runs at each
    // change of the text. With 12 sections, 2.5, 0 and 13 do nothing, while 3 selects list row 2.
    if (v != std::floor(v) || v < 1 || v > NumSecciones()) return;
    List1.PonerIndiceLista(static_cast<int>(v) - 1);
}

void CatSecciones::Outline1_Click() {
    // Marking a row from the program must not load that section, so the click is ignored while
    // SeleccionarFilaArbol holds the flag.
    if (eligiendoArbol_) return;
    const int fila = Outline1.IndiceLista();
    if (fila < 0) return;
    filaArbol_ = fila;
    const std::string texto = Outline1.Elemento(fila);
    // The section number follows the last comma: a row "IPE,3" gives 3 and selects list row 2. A
    // row without a comma, such as a type heading, only has its position remembered.
    const size_t coma = texto.rfind(',');
    if (coma == std::string::npos) return;
    const double n = platform::Val(texto.substr(coma + 1));
    if (n <= 0) {
        platform::Pitido();
        return;
    }
    if (n > NumSecciones()) return;
    List1.PonerIndiceLista(static_cast<int>(n) - 1);
}

// Also runs when the program sets the combo. MostrarSeccion relies on that to bring up the right
// boxes, and llenando_ keeps the type from being marked as changed.
void CatSecciones::Tipo_Click() {
    AnotarCambio(kTipo);
    MostrarCajasDeTipo();
}

void CatSecciones::MostrarCajasDeTipo() {
    OcultarSegundoCanto();
    const int indice = Tipo.IndiceLista();
    if (indice < 0 || indice == 6) return;   // none or "No tipific.": as before
    // Rows 0 and 1 are round and 2 is rectangular. Row 1 therefore shows diameter and wall, row 2
    // depth and width, and row 7 depth, width, both thicknesses and the second depth.
    const bool circular = indice <= 1;
    const bool chapas = indice >= 3;         // box, T, I, variable I
    EtiquetaDiametro.PonerVisible(circular);
    Diametro.PonerVisible(circular);
    EtiquetaEspesorPared.PonerVisible(indice == 1);
    EspesorPared.PonerVisible(indice == 1);
    for (platform::Control* c : {static_cast<platform::Control*>(&EtiquetaCanto),
                                 static_cast<platform::Control*>(&Canto),
                                 static_cast<platform::Control*>(&EtiquetaAncho),
                                 static_cast<platform::Control*>(&Ancho)})
        c->PonerVisible(!circular);
    for (platform::Control* c : {static_cast<platform::Control*>(&EtiquetaEspesorAlma),
                                 static_cast<platform::Control*>(&EspesorAlma),
                                 static_cast<platform::Control*>(&EtiquetaEspesorAla),
                                 static_cast<platform::Control*>(&EspesorAla)})
        c->PonerVisible(chapas);
    if (indice == 7) {
        Label4.PonerVisible(true);
        Text1.PonerVisible(true);
    }
}

// --- The name -------------------------------------------------------------------------

namespace {
bool RechazadoEnNombre(int c) { return c == ',' || c == '"'; }
}  // namespace

void CatSecciones::Nombre_KeyPress(int& ascii) {
    // SG is read field by field and the outline row ends in ",<number>".
    if (RechazadoEnNombre(ascii)) {
        // Zeroing the character drops it before it reaches the box. Pasted text does not come this
        // way and is cleaned in Nombre_Change.
        platform::Pitido();
        ascii = 0;
    } else if (ascii == '\r') {
        ascii = 0;
        if (Tipo.Visible()) Tipo.Enfocar();
    }
}

void CatSecciones::Nombre_Change() {
    if (llenando_) return;
    std::string limpio;
    for (char c : Nombre.Texto())
        if (!RechazadoEnNombre(static_cast<unsigned char>(c))) limpio += c;
    if (limpio != Nombre.Texto()) {
        platform::Pitido();
        // Setting the cleaned text raises Change again, and that inner call finds nothing to
        // remove and marks the edit, hence the return right after. Pasting A,B" leaves AB.
        Nombre.PonerTexto(limpio);
        return;
    }
    AnotarCambio(kNombre);
}

// --- The outline ------------------------------------------------------------------------

void CatSecciones::ConstruirArbolSecciones() {
    Outline1.Vaciar();
    filaDeTipo_.fill(0);
    // Makes one pass over the table per type, so sections appear under their heading in number
    // order. A section whose type is not '1' to '8' gets no row, although it stays in the list.
    for (int t = 1; t <= 8; ++t) {
        Outline1.AnadirElemento(model::NombreTipoSeccion(t));
        const int cabecera = Outline1.NumElementos() - 1;
        Outline1.PonerNivel(cabecera, 1);
        filaDeTipo_[t] = cabecera;
        for (int i = 1; i <= NumSecciones(); ++i) {
            if (tabla_[i].Tipo != '0' + t) continue;
            Outline1.AnadirElemento(tabla_[i].Nombre + "," + platform::QuitarPrimerCaracter(i));
            // Ends up as the last row of the group, or the heading itself when the type has no
            // sections. Anadir_Click uses it to find where a new section lands.
            filaDeTipo_[t] = Outline1.NumElementos() - 1;
            Outline1.PonerNivel(filaDeTipo_[t], 2);
        }
        if (filaDeTipo_[t] != cabecera) Outline1.PonerExpandido(cabecera, true);
    }
    // Row 0 is a heading, so 0 serves as "nothing to mark". The upper bound matters after a
    // deletion, when the remembered row may no longer exist.
    if (filaArbol_ > 0 && filaArbol_ < Outline1.NumElementos()) SeleccionarFilaArbol(filaArbol_);
}

// The program marks a row: the shown section stays the list's one.
void CatSecciones::SeleccionarFilaArbol(int fila) {
    Bandera eligiendo(eligiendoArbol_);
    Outline1.PonerIndiceLista(fila);
}

// --- Calcular, add, delete ------------------------------------------------------------

void CatSecciones::Calcular_Click() {
    const int indice = Tipo.IndiceLista();
    if (indice < 0) return;
    const char tipo = static_cast<char>('1' + indice);
    if (tipo == model::tipo_seccion::kNoTipificada) return;
    // Must precede the reads below, because ValorCaja would turn faulty text into a number without
    // complaint.
    if (!DimensionesAceptables(tipo)) return;
    model::DimensionesSeccion d;
    if (EsCircular(tipo)) {
        d.Dimension1 = ValorCaja(Diametro);
        d.Dimension2 = ValorCaja(EspesorPared);
    } else {
        d.Dimension1 = ValorCaja(Canto);
        d.Dimension2 = ValorCaja(Ancho);
        d.Dimension3 = ValorCaja(EspesorAlma);
        d.Dimension4 = ValorCaja(EspesorAla);
        d.SegundoCanto = ValorCaja(Text1);
    }
    const auto p = model::CalcularPropiedadesSeccion(tipo, d);
    // Dimensions can each be positive and still not describe a section together. In that case no
    // result is returned and the property boxes keep their earlier text.
    if (!p) {
        Rechazar(kSinSeccion);
        return;
    }
    // Written without raising llenando_, on purpose for the flow: the Change events mark these
    // boxes as edited, so the next GuardarSeccion stores them. What is stored is the displayed
    // text, with four significant digits.
    Area.PonerTexto(platform::Format(p->Area, kFormatoPropiedad));
    My.PonerTexto(platform::Format(p->InerciaY, kFormatoPropiedad));
    Mz.PonerTexto(platform::Format(p->InerciaZ, kFormatoPropiedad));
    Mtorsion.PonerTexto(platform::Format(p->InerciaTorsion, kFormatoPropiedad));
    ACortanteY.PonerTexto(platform::Format(p->AreaCortanteY, kFormatoPropiedad));
    ACortanteZ.PonerTexto(platform::Format(p->AreaCortanteZ, kFormatoPropiedad));
}

// "Calcular" reads every dimension box of the type, changed or not: each
// must hold a positive number, and a variable I's second depth must pack.
bool CatSecciones::DimensionesAceptables(char tipo) {
    std::vector<const platform::CajaTexto*> cajas;
    if (EsCircular(tipo)) {
        cajas = {&Diametro};
        if (tipo == model::tipo_seccion::kAnular) cajas.push_back(&EspesorPared);
    } else {
        cajas = {&Canto, &Ancho};
        // A rectangle needs only depth and width, and its thickness boxes are hidden, so demanding
        // a number in them would block the calculation for no visible reason.
        if (tipo != model::tipo_seccion::kRectangular) {
            cajas.push_back(&EspesorAlma);
            cajas.push_back(&EspesorAla);
        }
        if (tipo == model::tipo_seccion::kEnIVariable) cajas.push_back(&Text1);
    }
    for (const platform::CajaTexto* c : cajas) {
        const model::ValorLeido v = model::LeerValorCaja(c->Texto(), model::ExigenciaValor::Positivo);
        if (!v.Aceptado()) {
            Rechazar(model::MensajeRechazoValor(v.Rechazo));
            return false;
        }
    }
    if (tipo == model::tipo_seccion::kEnIVariable && !model::SegundoCantoEmpaquetable(platform::Val(Text1.Texto()))) {
        Rechazar(kSegundoCantoGrande);
        return false;
    }
    return true;
}

void CatSecciones::Anadir_Click() {
    const int n = NumSecciones();
    if (n >= model::kMaxSecciones) {
        platform::CuadroMensaje("No se pueden añadir más secciones.", platform::estilo::kInformacion);
        return;
    }
    // The comparison uses the name as NombreSeccion returns it, which is also what GuardarSeccion
    // stores. Comparing the raw text could let two equal stored names through.
    const std::string nombre = model::NombreSeccion(Nombre.Texto());
    for (int i = 1; i <= n; ++i) {
        if (tabla_[i].Nombre != nombre) continue;
        platform::Pitido();
        platform::CuadroMensaje("Tiene el mismo nombre que la Sección" + platform::Str(i),
                                platform::estilo::kExclamacion);
        return;
    }
    // The boxes now describe the new section, while mostrada_ still points to the old one. With
    // storing left on, selecting the new row would write these values into the old section too.
    guardarAlSalir_ = false;
    const int nueva = n + 1;
    NumSecciones() = static_cast<int16_t>(nueva);
    // The slot may still hold a section deleted earlier. Starting from an empty record keeps its
    // values out of the fields that the chosen type does not take from the boxes.
    tabla_[nueva] = model::RegistroSeccion{};
    if (!GuardarSeccion(nueva, true)) {
        // Lowering the count again leaves the half-filled slot outside the catalogue. The boxes
        // are untouched, so the user can correct the refused one and try again.
        NumSecciones() = static_cast<int16_t>(n);
        guardarAlSalir_ = true;
        return;
    }
    List1.AnadirElemento(LineaLista(nueva));
    List1.PonerIndiceLista(nueva - 1);
    guardarAlSalir_ = true;
    ActualizarTotal();

    const char tipo = tabla_[nueva].Tipo;
    if (tipo >= '1' && tipo <= '8') {
        const int t = tipo - '0';
        // A new section has the highest number, so its row follows the last one of its type. With
        // two sections of type 1, the heading is row 0, the last row is 2 and the new one will be
        // row 3. The row is selected again after the rebuild, from the fresh filaDeTipo_.
        filaArbol_ = filaDeTipo_[t] + 1;
        ConstruirArbolSecciones();
        SeleccionarFilaArbol(filaDeTipo_[t]);
    } else {
        ConstruirArbolSecciones();
    }
}

void CatSecciones::Eliminar_Click() {
    const int n = NumSecciones();
    const int s = mostrada_;
    if (n == 0 || s <= 0 || s > n) return;
    // Keeps a click raised while rows are being removed from storing the deleted section's boxes.
    // With the catalogue emptied it stays false until Anadir_Click raises it again.
    guardarAlSalir_ = false;
    if (n == 1) {
        NumSecciones() = 0;
        List1.Vaciar();
        VaciarCajas();
        Total.PonerTitulo("0");
        mostrada_ = 0;
    } else if (s == n) {
        List1.QuitarElemento(n - 1);
        NumSecciones() = static_cast<int16_t>(n - 1);
        guardarAlSalir_ = true;
        // Nothing is shown at this moment, so the click below only loads the section before.
        // Deleting section 5 of 5 selects row 3, which is section 4.
        mostrada_ = 0;
        // If the list already stands on that row, the handler is called directly rather than
        // counting on the assignment to raise a click.
        if (List1.IndiceLista() == n - 2)
            List1_Click();
        else
            List1.PonerIndiceLista(n - 2);
        ActualizarTotal();
    } else {
        renumerada_ = true;
        // Closes the gap by moving later sections down one number. Deleting 2 of 5 copies slots 3,
        // 4 and 5 into 2, 3 and 4 and rewrites rows 1 to 3, after which the surplus last row goes.
        // Sections after the deleted one get new numbers, hence the question asked on accepting.
        for (int k = s; k < n; ++k) {
            tabla_[k] = tabla_[k + 1];
            List1.PonerElemento(k - 1, LineaLista(k));
        }
        NumSecciones() = static_cast<int16_t>(n - 1);
        List1.QuitarElemento(n - 1);
        guardarAlSalir_ = true;
        ActualizarTotal();
        OcultarSegundoCanto();
        MostrarSeccion(s);
        mostrada_ = s;
    }
    ConstruirArbolSecciones();
}

// --- The listing (command 2,4) ---------------------------------------------------------

void CatSecciones::ListarSecciones() {
    LeerCatalogoSecciones();
    Form3& f = form3();
    f.Cargar();
    f.PonerTitulo("Listado de Secciones");
    f.Label1.PonerTitulo("");
    f.Familia.PonerTitulo(kCabeceraListado);
    f.List1.Vaciar();
    // The outer loop over types groups the rows, and within a group the sections keep their number
    // order.
    for (int t = 1; t <= 7; ++t) {
        for (int i = 1; i <= NumSecciones(); ++i) {
            const model::RegistroSeccion& r = tabla_[i];
            if (r.Tipo != '0' + t) continue;
            std::string linea = model::NombreCortoTipoSeccion(t) + "  " + platform::Format(i, "000") + "  " +
                                r.Nombre + "  " + platform::Format(r.Dimension1, "0.000") +
                                platform::Format(r.Dimension2, "  0.000");
            if (t == 4 || t == 5 || t == 6)
                linea += platform::Format(r.Dimension3, "  0.00000") + platform::Format(r.Dimension4, "  0.00000");
            f.List1.AnadirElemento(linea);
        }
    }
    f.MostrarModal();
    // The listing may already have been unloaded when the modal call returns, so it is unloaded
    // here only if it is still loaded.
    if (f.Cargada()) f.Descargar();
}

// --- The one instance and the menu hooks -----------------------------------------------

CatSecciones& catSecciones() {
    // Built on first use and kept until the program ends, so table, flags and outline row survive
    // between openings and Form_Load has to reset what must not carry over.
    static CatSecciones forma;
    return forma;
}

void InstalarCatalogoSecciones() {
    RegistrarOrden("AbrirCatalogoSecciones", [] { catSecciones().MostrarModal(); });
    RegistrarOrden("ListadoSecciones", [] {
        if (model::modelo().NombreEstructura.empty()) {
            platform::Pitido();
            return;
        }
        // The command must be set before the form is loaded, because Form_Load reads it to choose
        // between listing and editing. The listing runs inside that load, so the catalogue form is
        // not shown and is unloaded straight afterwards.
        estado().FijarComando(2, 4);
        CatSecciones& f = catSecciones();
        f.Cargar();
        if (f.Cargada()) f.Descargar();
    });
}

}  // namespace shell
