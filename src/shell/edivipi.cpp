/*
 * Shows and edits the placement type and the two eccentricities that a bar keeps in its FB record,
 * plus the label of a grid pillar. A bar number arriving in Text1 loads the record into Ficha and
 * the controls; "Aplicar" reads the controls back, works out which bars the storey mode covers and
 * writes them all through GrabarColocacion. "Copiar" only arms the next pick, which arrives
 * through the hidden COPIA and receives Ficha's values. Everything rests on the bar numbering:
 * regular beams first, then regular pillars storey by storey, then the remaining bars. A bar has
 * to be loaded before applying or copying, otherwise both just beep.
 */
#include "shell/edivipi.h"

#include "model/etiquetas_pilares.h"
#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/beta.h"
#include "shell/dialogo_trabajo.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/registro_comandos.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"

namespace shell {

namespace {

using platform::Str;

model::Modelo& M() { return model::modelo(); }

// Where each placement type sits in the column pad (row, column).
struct Celda {
    int fila, columna;
};
// Indexed directly by placement type, so entry 0 is only filler. Type 7, for instance, is row 1,
// column 2, which puts its button at x = 120 + 2 * 615 = 1350 and y = 270 + 555 = 825.
constexpr Celda kCeldasPilar[10] = {{0, 0}, {1, 1}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 1}, {1, 2}, {0, 1}, {1, 0}};

// The first number of a box ("12-13-14" gives 12).
double PrimerNumero(const std::string& texto) { return platform::Val(texto); }

}  // namespace

EDIVIPI::EDIVIPI() : Forma("EDIVIPI") {
    PonerTitulo("Edit Viga-Pilar");
    PonerBorde(platform::EstiloBorde::HerramientaFija);
    PonerTamanoInterior(3900, 4440);
    Label1.Mover(120, 135, 600, 255);
    Label1.PonerTitulo("Barra");
    Text1.Mover(720, 90, 1200, 315);
    Label2.Mover(2040, 135, 600, 255);
    Label2.PonerTitulo("No.P:");
    Text2.Mover(2640, 90, 1100, 315);
    Text2.PonerLongitudMaxima(3);
    Label3.Mover(120, 555, 450, 255);
    Label3.PonerTitulo("Ex:");
    EX.Mover(600, 510, 1100, 315);
    Label4.Mover(2040, 555, 450, 255);
    Label4.PonerTitulo("Ez");
    EY.Mover(2640, 510, 1100, 315);

    Frame1.Mover(120, 960, 2040, 1980);
    Frame1.PonerTitulo("Pilar");
    for (int t = 1; t <= 9; ++t) {
        TIPA[t].Mover(120 + kCeldasPilar[t].columna * 615, 270 + kCeldasPilar[t].fila * 555, 555, 495);
        TIPA[t].PonerGrupo(1);
    }
    Frame2.Mover(2280, 960, 1500, 1980);
    Frame2.PonerTitulo("Viga");
    for (int t = 1; t <= 3; ++t) {
        TIPV[t].Mover(465, 270 + (t - 1) * 555, 555, 495);
        TIPV[t].PonerGrupo(2);
    }
    Frame3.Mover(120, 3000, 3660, 780);
    Frame3.PonerTitulo("Numer. Pilares");
    SPI[0].Mover(120, 300, 900, 255);
    SPI[0].PonerTitulo("Barra");
    SPI[1].Mover(1080, 300, 900, 255);
    SPI[1].PonerTitulo("Auto");
    SSCommand1.Mover(2400, 240, 1095, 375);
    SSCommand1.PonerTitulo("Aplic");
    APLICAR.Mover(120, 3900, 1155, 405);
    APLICAR.PonerTitulo("Aplicar");
    COPIAR.Mover(1380, 3900, 1155, 405);
    COPIAR.PonerTitulo("Copiar");
    SALIR.Mover(2640, 3900, 1155, 405);
    SALIR.PonerTitulo("Salir");
    // Never visible: the box serves as a signal, since writing any text into it runs COPIA_Change.
    COPIA.Mover(0, 0, 300, 285);
    COPIA.PonerVisible(false);

    Load = [this] { Form_Load(); };
    Unload = [this](int& cancelar) { Form_Unload(cancelar); };
    Text1.Change = [this] { Text1_Change(); };
    COPIA.Change = [this] { COPIA_Change(); };
    SSCommand1.Click = [this] { SSCommand1_Click(); };
    APLICAR.Click = [this] { APLICAR_Click(); };
    COPIAR.Click = [this] { COPIAR_Click(); };
    SALIR.Click = [this] { SALIR_Click(); };
}

void EDIVIPI::Form_Load() {
    // The placement pads' pictures: the pillar with its grid node where the
    // pad's cell lies, the beam with its axis; a missing picture leaves the
    // button blank.
    auto imagen = [](const std::string& nombre) {
        const std::string ruta = RutaPrograma(nombre);
        return platform::ExisteFichero(ruta) ? ruta : std::string();
    };
    for (int t = 1; t <= 9; ++t) TIPA[t].PonerImagen(imagen("PILAR" + std::to_string(t) + ".BMP"));
    for (int t = 1; t <= 3; ++t) TIPV[t].PonerImagen(imagen("VIGA" + std::to_string(t) + ".BMP"));
    PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    // The dialog is one static object that outlives its closing, so the state of the last session
    // is cleared here; until a bar is picked, "Aplicar" and "Copiar" then refuse to act.
    BarraMostrada = 0;
    BarraModelo = 0;
    Ficha = model::RegistroDisenoBarra{};
    // Step number handed to the error report by address, so the report shows the value reached
    // when the error was thrown.
    int linea = 1;
    try {
        {   // The job's FB exists from here on (created empty when missing).
            platform::FicheroRegistros fb = model::AbrirFichasBarras();
            fb.Cerrar();
        }
        linea = 2;
        int16_t p = 0;
        model::NumeracionPilares(p);
        linea = 3;
        SPI[model::etiquetasPilares().ModoEtiquetasPilares == 1 ? 1 : 0].PonerValorSinEvento(true);
        Text2.PonerTexto("");
    } catch (const platform::ErrorBasic& err) {
        platform::InformarError(platform::InformeError("Error:{numero}{paso}", 0, {}, &linea), err);
    }
}

void EDIVIPI::Form_Unload(int& /*cancelar*/) { GuardarPosicionHerramientas(*this); }

// Both pads are released because the next bar may be of the other kind; otherwise a beam button
// could stay pressed while a pillar is shown.
void EDIVIPI::SoltarBotones() {
    for (int t = 1; t <= 9; ++t) TIPA[t].PonerValorSinEvento(false);
    for (int t = 1; t <= 3; ++t) TIPV[t].PonerValorSinEvento(false);
}

void EDIVIPI::Text1_Change() {
    const model::Modelo& m = M();
    const double valor = PrimerNumero(Text1.Texto());
    if (valor < 1 || valor > m.NumBarras) {
        Text1.PonerTexto("");
        return;
    }
    const int n = static_cast<int>(platform::Int(valor));
    MostrarMensaje(90);
    BarraMostrada = n;
    // Loading a bar also makes it the copy model, so a later "Copiar" starts from the bar shown
    // last.
    BarraModelo = n;
    ElegirBarraMostrada(n);
    try {
        platform::FicheroRegistros fb = model::AbrirFichasBarras();
        Ficha = model::LeerFichaBarra(fb, n);
        fb.Cerrar();
    } catch (const platform::ErrorBasic& err) {
        InformarErrorFicha(err, 2);
        // After a failed read the dialog goes on with default values for this bar, so Ficha never
        // keeps the previous bar's record.
        Ficha = model::FichaPorDefecto(n);
    }
    SoltarBotones();

    // A type outside the pad's range leaves every button released, and "Aplicar" then takes type
    // 1.
    const int16_t tipo = Ficha.TipoColocacion;
    if (n <= m.NumVigasRegular) {
        if (tipo >= 1 && tipo <= 3) TIPV[tipo].PonerValorSinEvento(true);
        EX.PonerTexto("0");
        EY.PonerTexto("0");
        Text2.PonerTexto("");
        return;
    }
    if (tipo >= 1 && tipo <= 9) TIPA[tipo].PonerValorSinEvento(true);
    EX.PonerTexto(platform::TextoNumero(Ficha.ExcentricidadX));
    EY.PonerTexto(platform::TextoNumero(Ficha.ExcentricidadZ));
    // Only a pillar of the grid has a column label.
    if (n > int(m.NumVigasRegular) + int(m.NumPilaresRegular) || m.PilaresPorPlanta <= 0) {
        Text2.PonerTexto("");
        return;
    }
    // Storey s and position k within the storey, both from 1. With 40 beams and 12 pillars per
    // storey, bar 57 gives s = 16 / 12 + 1 = 2 and k = 57 - 40 - 12 = 5. The - 1 keeps the last
    // pillar in its own storey: bar 52 gives s = 1, k = 12 instead of s = 2, k = 0.
    const int s = (n - m.NumVigasRegular - 1) / m.PilaresPorPlanta + 1;
    const int k = n - m.NumVigasRegular - (s - 1) * m.PilaresPorPlanta;
    if (k > 0) {
        int16_t p = static_cast<int16_t>(k);
        // Called with a positive position, this leaves that pillar's label in EtiquetaPilar, which
        // the next line reads.
        model::NumeracionPilares(p);
        Text2.PonerTexto(model::etiquetasPilares().EtiquetaPilar);
    }
}

void EDIVIPI::SSCommand1_Click() {
    // The mode has to be stored before the call below, which takes no mode argument and works from
    // the shared label state.
    model::etiquetasPilares().ModoEtiquetasPilares = SPI[1].Valor() ? 1 : 0;
    int16_t p = -1;
    model::NumeracionPilares(p);
}

// Writes one placement into many bars with the file opened once. A file error ends the loop, so
// the bars after the failing one are not written.
bool EDIVIPI::GrabarColocacion(const std::vector<int>& barras, const model::RegistroDisenoBarra& c) {
    try {
        platform::FicheroRegistros fb = model::AbrirFichasBarras();
        for (int b : barras) {
            // Numbers outside the model are skipped silently, so callers may pass computed or
            // picked lists unchecked.
            if (b < 1 || b > M().NumBarras) continue;
            // Each record is modified in place and only these three fields change; assigning the
            // whole of c would spread one bar's other design data over all the bars.
            model::ModificarFichaBarra(fb, b, [&](model::RegistroDisenoBarra& f) {
                f.TipoColocacion = c.TipoColocacion;
                f.ExcentricidadX = c.ExcentricidadX;
                f.ExcentricidadZ = c.ExcentricidadZ;
            });
        }
        fb.Cerrar();
        return true;
    } catch (const platform::ErrorBasic& err) {
        InformarErrorFicha(err, 4);
        return false;
    }
}

void EDIVIPI::APLICAR_Click() {
    model::Modelo& m = M();
    const shell::Estado& e = estado();
    const int n = BarraMostrada;
    if (n < 1 || n > m.NumBarras) {
        platform::Pitido();
        return;
    }
    m.EstructuraModificada = -1;
    PonerLineaEstado("Nueva colocacion de barra" + Str(n));

    const bool enMalla = n <= int(m.NumVigasRegular) + int(m.NumPilaresRegular);
    // The storeys come from the bar's own storey, whatever storey the plan shows.
    const int s = enMalla ? model::PlantaDeBarra(n) : 0;
    // By default only the bar's own storey is covered. Mode 1 widens this to all storeys, mode 2
    // to the group holding storey s, whose first and last storeys are in rows 1 and 2 of
    // RangoGrupoPlanta.
    int desde = s, hasta = s;
    if (e.EstadoPrograma(7) == 1) {
        desde = 1;
        hasta = m.NumPlantas;
    } else if (e.EstadoPrograma(7) == 2 && s >= m.RangoGrupoPlanta.Inferior2() && s <= m.RangoGrupoPlanta.Superior2()) {
        const int a = m.RangoGrupoPlanta(1, s), b = m.RangoGrupoPlanta(2, s);
        // An empty or reversed group leaves the range at the bar's own storey.
        if (a >= 1 && b >= a) {
            desde = a;
            hasta = b;
        }
    }

    std::vector<int> barras;
    model::RegistroDisenoBarra c = Ficha;
    if (n > m.NumVigasRegular) {
        // Type 1 stands when no button is pressed.
        c.TipoColocacion = 1;
        for (int t = 1; t <= 9; ++t)
            if (TIPA[t].Valor()) {
                c.TipoColocacion = static_cast<int16_t>(t);
                break;
            }
        c.ExcentricidadX = platform::CSng(platform::Val(EX.Texto()));
        c.ExcentricidadZ = platform::CSng(platform::Val(EY.Texto()));
        if (!enMalla) {
            barras.push_back(n);   // a bar outside the grid stands alone
        } else {
            const int k = n - m.NumVigasRegular - (s - 1) * m.PilaresPorPlanta;
            model::EtiquetasPilares& et = model::etiquetasPilares();
            // The label belongs to position k, not to a storey, so it is stored once however many
            // storeys are covered. Mode 0 or an empty box leaves the labels alone.
            if (et.ModoEtiquetasPilares > 0 && !Text2.Texto().empty()) {
                et.EtiquetaPilar = Text2.Texto();
                // Negative values below -1 ask for a label to be stored: position 1 goes as -2 and
                // position 5 as -6, because -1 is already the request SSCommand1_Click makes after
                // a mode change.
                int16_t p = static_cast<int16_t>(-k - 1);
                model::NumeracionPilares(p);
            }
            // The same position in each covered storey: with 40 beams, 12 pillars per storey and k
            // = 5, storeys 1 to 3 give bars 45, 57 and 69.
            for (int d = desde; d <= hasta; ++d) barras.push_back(m.NumVigasRegular + (d - 1) * m.PilaresPorPlanta + k);
        }
    } else {
        c.TipoColocacion = 1;
        for (int t = 1; t <= 3; ++t)
            if (TIPV[t].Valor()) {
                c.TipoColocacion = static_cast<int16_t>(t);
                break;
            }
        // Beams carry no eccentricity, so zeros are written whatever the boxes contain.
        c.ExcentricidadX = 0;
        c.ExcentricidadZ = 0;
        // The bar is moved down to storey 1 and up again to storey d. With 10 beams per storey,
        // bar 13 lies in storey 2, and storeys 1 to 3 give bars 3, 13 and 23.
        for (int d = desde; d <= hasta; ++d)
            barras.push_back(n - (s - 1) * m.VigasPorPlanta + (d - 1) * m.VigasPorPlanta);
        // Cell 10 holds the number of picked bars and the list starts at cell 11. A list of one
        // adds nothing to n, so it counts from two up. Listed beams are taken as they are, without
        // repeating them over the storeys; a bar that appears twice just gets the same values
        // again.
        const int enLista = e.ParametrosHerramienta(10);
        if (enLista >= 2)
            for (int i = 1; i <= enLista && 10 + i <= e.ParametrosHerramienta.Superior(); ++i)
                barras.push_back(e.ParametrosHerramienta(10 + i));
    }
    // Ficha follows what was applied, so a copy made afterwards hands on the new values and not
    // those first read.
    Ficha.TipoColocacion = c.TipoColocacion;
    Ficha.ExcentricidadX = c.ExcentricidadX;
    Ficha.ExcentricidadZ = c.ExcentricidadZ;
    BarraModelo = n;
    GrabarColocacion(barras, c);
}

void EDIVIPI::COPIAR_Click() {
    if (BarraModelo < 1 || BarraModelo > M().NumBarras) {
        platform::Pitido();   // nothing shown yet: no model to copy
        return;
    }
    // Only the operation cell of the current command changes; with 12 there, the next pick goes to
    // COPIA instead of Text1.
    estado().EstadoPrograma(2) = 12;
    M().EstructuraModificada = -1;
    PonerLineaEstado("Barra Modelo" + Str(BarraModelo) + ": Seleccione Barra a Copiar");
}

void EDIVIPI::COPIA_Change() {
    // Emptying the box at the end can raise this event again; the test stops that second pass.
    if (COPIA.Texto().empty()) return;
    const model::Modelo& m = M();
    // The text of COPIA is only the trigger; the target's number comes from the first cell of the
    // pick list.
    const int destino = estado().ParametrosHerramienta(11);
    // Model and target must both be regular beams or both not, since beam types run from 1 to 3
    // and pillar types from 1 to 9. With 40 beams, copying bar 12 onto bar 57 is refused with a
    // beep.
    const bool vigaModelo = BarraModelo >= 1 && BarraModelo <= m.NumVigasRegular;
    const bool vigaDestino = destino <= m.NumVigasRegular;
    if (destino >= 1 && destino <= m.NumBarras && BarraModelo >= 1 && vigaModelo == vigaDestino) {
        PonerLineaEstado("Coloc. Barra" + Str(BarraModelo) + " copiada sobre barra" + Str(destino) +
                                  " -> Marque Nueva Barra");
        // The values come from Ficha, as last read or applied, so edits not yet applied are not
        // copied. Only the target is written, whatever the storey mode.
        GrabarColocacion({destino}, Ficha);
    } else {
        platform::Pitido();
    }
    // Emptied, so that the next pick of the same bar copies again.
    COPIA.PonerTexto("");
}

void EDIVIPI::SALIR_Click() {
    AnularModoVista();
    CerrarEditores();
    Descargar();
    MostrarMensaje(2);
}

EDIVIPI& edivipi() {
    static EDIVIPI f;
    return f;
}

void InstalarEditoresFichaBarra() {
    // The form is reached inside the lambda, so it is built when the command first runs and not at
    // installation.
    RegistrarOrden("CargarEditorVigaPilar", [] { edivipi().Mostrar(); });
    RegistrarOrden("CargarRetoqueBetas", [] { beta().Mostrar(); });
}

}  // namespace shell
