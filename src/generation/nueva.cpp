#include "generation/nueva.h"

#include <algorithm>
#include <string>

#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/comandos_trabajo.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/estructura_nueva.h"
#include "shell/ganchos.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"
#include "views/planta.h"

namespace generation {

namespace {

const std::string kSinCelda = "  X";
constexpr int kColorMarcas = 4;   // red

bool EsDigito(int a) { return a >= '0' && a <= '9'; }

}  // namespace

EstadoGeneracion& estadoGeneracion() {
    static EstadoGeneracion e;
    return e;
}

Nueva& nueva() {
    static Nueva f;
    return f;
}

Nueva::Nueva() : Forma("Nueva") {
    PonerTitulo("Nueva estructura");
    Mover(0, 0, 4800, 6600);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerBotonesVentana(false, false);
    Frame1.Mover(120, 120, 2200, 1500);
    Frame1.PonerTitulo("Vanos");
    Label1.Mover(120, 300, 1100, 255);
    Label1.PonerTitulo("Vanos s/X:");
    VanosX.Mover(1320, 270, 700, 315);
    Label2.Mover(120, 690, 1100, 255);
    Label2.PonerTitulo("Vanos s/Z:");
    VanosZ.Mover(1320, 660, 700, 315);
    Label3.Mover(120, 1080, 1100, 255);
    Label3.PonerTitulo("No.alturas:");
    Alturas.Mover(1320, 1050, 700, 315);
    Frame2.Mover(2460, 120, 2200, 1500);
    Frame2.PonerTitulo("Voladiz.");
    VolIzq.Mover(120, 300, 1000, 255);
    VolIzq.PonerTitulo("Norte");
    Check3D1.Mover(1140, 300, 1000, 255);
    Check3D1.PonerTitulo("Sur");
    Check3D2.Mover(120, 720, 1000, 255);
    Check3D2.PonerTitulo("Oeste");
    Check3D3.Mover(1140, 720, 1000, 255);
    Check3D3.PonerTitulo("Este");
    Frame3.Mover(120, 1740, 4540, 800);
    Frame3.PonerTitulo("Forjados");
    DireccionX.Mover(120, 330, 600, 255);
    DireccionX.PonerTitulo("X");
    DireccionX.PonerValorSinEvento(true);
    DireccionZ.Mover(840, 330, 600, 255);
    DireccionZ.PonerTitulo("Z");
    Label4.Mover(1800, 330, 1100, 255);
    Label4.PonerTitulo("Sep. vig.:");
    Sep.Mover(3000, 300, 900, 315);
    Sep.PonerTexto("0.7");
    DefVanos.Mover(120, 2700, 2000, 375);
    DefVanos.PonerTitulo("Definir vanos");
    DefVanos.PonerHabilitado(false);
    Grid1.Mover(120, 3180, 2640, 2400);
    Grid1.PonerVisible(false);
    Pos.Mover(2880, 3180, 1800, 255);
    Pos.PonerTitulo("Actual:");
    Actual.Mover(2880, 3480, 1200, 315);
    Aceptar.Mover(2880, 4560, 1200, 375);
    Aceptar.PonerTitulo("Aceptar");
    Cancelar.Mover(2880, 5040, 1200, 375);
    Cancelar.PonerTitulo("Cancelar");
    Cancelar.PonerEsCancelar(true);
    for (platform::CajaTexto* c : {&CoordX, &CoordY, &Cambio, &Redib}) {
        // Channels of the plan's clicks, never seen.
        c->Mover(6000, 6000, 600, 315);
        c->PonerTexto("0");
        c->PonerVisible(false);
    }

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    for (platform::CajaTexto* c : {&VanosX, &VanosZ, &Alturas}) {
        c->KeyPress = [this, c](int& a) { Cuenta_KeyPress(*c, a); };
        c->LostFocus = [this, c] { Cuenta_LostFocus(*c); };
    }
    DefVanos.Click = [this] { DefVanos_Click(); };
    Grid1.RowColChange = [this] { Grid1_RowColChange(); };
    Actual.Change = [this] { Actual_Change(); };
    Actual.KeyPress = [this](int& a) { Actual_KeyPress(a); };
    Cambio.Change = [this] { Cambio_Change(); };
    Redib.Change = [this] { Redib_Change(); };
    Aceptar.Click = [this] { Aceptar_Click(); };
    Cancelar.Click = [this] { Cancelar_Click(); };
}

// --- Lifecycle ----------------------------------------------------------------

void Nueva::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    shell::Llamar(shell::ganchosVistas().DisponerVentanas, 0);
    shell::ActualizarBarraEstado();
    shell::BorrarEstructura();
    shell::RedibujarTodo();
    shell::CerrarEditores();
    shell::AnularModoVista();
    estadoGeneracion().DefiniendoGeometria = 0;
    shell::estado().FijarComando(-1, 1);
    shell::Llamar(shell::ganchosVistas().PonerPunteroPlanta, platform::puntero::kCruz);
    TablaVanos.Llenar(0);
}

void Nueva::Form_Unload(int&) {
    shell::GuardarPosicionHerramientas(*this);
    shell::estado().FijarComando(0, 0);
}

// --- The counts -----------------------------------------------------------------

int Nueva::ValorCaja(const platform::CajaTexto& caja) const {
    return static_cast<int>(platform::Int(platform::Val(caja.Texto())));
}

bool Nueva::ComprobarCapacidad() const {
    const long long nx = ValorCaja(VanosX), nz = ValorCaja(VanosZ), nh = ValorCaja(Alturas);
    const model::Modelo& m = model::modelo();
    return (nz + 1) * (nx + 1) * (nh + 1) <= m.MaxNudos &&
           (nz + 1) * nh * (2 * nx + 1) + nz * (nx + 1) * nh <= m.MaxBarras;
}

void Nueva::Cuenta_KeyPress(platform::CajaTexto& caja, int& ascii) {
    if (ascii == platform::tecla::kIntro) {
        ascii = 0;
        if (&caja == &VanosX) VanosZ.Enfocar();
        else if (&caja == &VanosZ) Alturas.Enfocar();
        else Cuenta_LostFocus(caja);
        return;
    }
    if (!EsDigito(ascii) && ascii != platform::tecla::kRetroceso) ascii = 0;
}

void Nueva::Cuenta_LostFocus(platform::CajaTexto& caja) {
    if (VanosX.Texto().empty() || VanosZ.Texto().empty() || Alturas.Texto().empty()) return;
    const int nx = ValorCaja(VanosX), nz = ValorCaja(VanosZ), nh = ValorCaja(Alturas);
    const model::Modelo& m = model::modelo();
    if (nx < 1 || nx > m.MaxVanos || nz < 1 || nz > m.MaxVanos || nh < 1 || nh > m.MaxPlantas) return;
    if (ComprobarCapacidad()) {
        DefVanos.PonerHabilitado(true);
        if (&caja == &Alturas) DefVanos.Enfocar();
    } else {
        platform::Pitido();
        platform::Pitido();
    }
}

void Nueva::DefVanos_Click() {
    DefVanos.PonerVisible(false);
    // The grid is laid out for these counts: they stay as they are.
    for (platform::CajaTexto* c : {&VanosX, &VanosZ, &Alturas}) c->PonerBloqueada(true);
    PrepararTablaVanos();
    shell::MostrarMensaje(30);
    shell::PonerPunteroPrincipal(platform::puntero::kCruz);
    estadoGeneracion().DefiniendoGeometria = 1;
}

// --- The grid -------------------------------------------------------------------

int Nueva::FilasColumna(int columna) const { return filasColumna_[std::clamp(columna, 0, 3)]; }

void Nueva::PrepararTablaVanos() {
    filasColumna_[1] = ValorCaja(VanosX);
    filasColumna_[2] = ValorCaja(VanosZ);
    filasColumna_[3] = ValorCaja(Alturas);
    const int filas = std::max({filasColumna_[1], filasColumna_[2], filasColumna_[3]});
    leyendoTabla_ = true;
    Grid1.PonerColumnas(4);
    Grid1.PonerFilas(filas + 1);
    Grid1.PonerTextoCelda(0, 1, "Eje X");
    Grid1.PonerTextoCelda(0, 2, "Eje Z");
    Grid1.PonerTextoCelda(0, 3, "Altura");
    for (int c = 0; c <= 3; ++c) Grid1.PonerAnchoColumna(c, 600);
    for (int f = 1; f <= filas; ++f) {
        Grid1.PonerTextoCelda(f, 0, platform::Str(f));
        for (int c = 1; c <= 3; ++c) Grid1.PonerTextoCelda(f, c, f > filasColumna_[c] ? kSinCelda : "");
    }
    leyendoTabla_ = false;
    IrA(1, 1);
    Grid1_RowColChange();
    Grid1.PonerVisible(true);
}

void Nueva::LeerTablaVanos() {
    leyendoTabla_ = true;
    for (int c = 1; c <= 3; ++c)
        for (int f = 1; f <= filasColumna_[c] && f <= TablaVanos.Superior2(); ++f) {
            const std::string& t = Grid1.TextoCelda(f, c);
            TablaVanos(c, f) = t.empty() ? 0.0f : static_cast<float>(platform::Val(t));
        }
    leyendoTabla_ = false;
}

// Row first: row 1 exists in every column, so no move passes through a
// cell that cannot take a value.
void Nueva::IrA(int fila, int columna) {
    Grid1.PonerFila(fila);
    Grid1.PonerColumna(columna);
}

void Nueva::Grid1_RowColChange() {
    if (leyendoTabla_) return;
    const int f = Grid1.Fila(), c = Grid1.Columna();
    if (f <= 0 || c <= 0) return;
    const std::string fila = platform::QuitarPrimerCaracter(f);
    Pos.PonerTitulo(c == 1 ? "Vano " + fila + " en X:" : c == 2 ? "Vano " + fila + " en Z:" : "Altura planta " + fila);
    Actual.PonerTexto(Grid1.TextoCelda(f, c));
    Actual.PonerInicioSeleccion(0);
    Actual.PonerLongitudSeleccion(platform::Longitud(Actual.Texto()));
    Actual.Enfocar();
}

void Nueva::Actual_Change() {
    const int f = Grid1.Fila(), c = Grid1.Columna();
    if (f <= 0 || c <= 0) return;
    if (Grid1.TextoCelda(f, c) != kSinCelda) {
        Grid1.PonerTextoCelda(f, c, Actual.Texto());
        return;
    }
    if (Actual.Texto() == kSinCelda) return;   // the cell shown, not typed into
    platform::Pitido();
    if (c == 2 && f > filasColumna_[2]) {
        IrA(1, 3);
        Actual.PonerTexto("");
    } else {
        Actual.PonerTexto(kSinCelda);
    }
}

void Nueva::Actual_KeyPress(int& ascii) {
    const int f = Grid1.Fila(), c = Grid1.Columna();
    const std::string celda = f > 0 && c > 0 ? Grid1.TextoCelda(f, c) : std::string();
    if (ascii != platform::tecla::kIntro || celda == kSinCelda) {
        if (!EsDigito(ascii) && ascii != platform::tecla::kRetroceso &&
            ascii != shell::estado().CodigoSeparadorDecimal)
            ascii = 0;
        return;
    }
    ascii = 0;
    if (celda.empty() || celda == "   ") {
        platform::Pitido();
        platform::Pitido();
        return;
    }
    if (c == 1 && f == filasColumna_[1]) {
        IrA(1, 2);
        Actual.PonerTexto("");
    } else if (c == 2 && f == filasColumna_[2]) {
        IrA(1, 3);
        Actual.PonerTexto("");
    } else if (c == 3 && f == filasColumna_[3]) {
        RedibujarMarcas();
        Aceptar.Enfocar();
        return;
    } else if (Actual.Texto() == "0" && f > 1) {
        // Repeat the value above down the rest of the column.
        int r = f - 1;
        const std::string v = Grid1.TextoCelda(r, c);
        for (;;) {
            Grid1.PonerTextoCelda(r, c, v);
            RedibujarMarcas();
            if (r == filasColumna_[c] || Grid1.TextoCelda(r + 1, c) == kSinCelda) break;
            ++r;
        }
        if (c < 3) {
            IrA(1, c + 1);
            Actual.PonerTexto("");
        } else {
            IrA(r, c);
        }
        return;
    } else {
        IrA(f + 1, c);
    }
    RedibujarMarcas();
}

// --- Span marks on the plan -------------------------------------------------------

void Nueva::DibujarMarcaVano(float x, float z, int color) {
    const views::PuntoPlanta p = views::TransformacionPlanta(x, z);
    views::planta().Lienzo().Caja(p.x - 2, p.y - 1, p.x + 2, p.y + 1, platform::QBColor(color));
}

void Nueva::DibujarMarcasVanos(int color) {
    float suma = 0;
    for (int i = 1; i <= filasColumna_[1]; ++i) {
        if (TablaVanos(1, i) == 0) return;
        suma += TablaVanos(1, i);
        DibujarMarcaVano(suma, 0, color);
    }
    suma = 0;
    for (int i = 1; i <= filasColumna_[2]; ++i) {
        if (TablaVanos(2, i) == 0) return;
        suma += TablaVanos(2, i);
        DibujarMarcaVano(0, suma, color);
    }
    shell::estado().FijarComando(-1, 1);
}

void Nueva::RedibujarMarcas() {
    DibujarMarcasVanos(shell::estado().ColoresPantalla(1));
    LeerTablaVanos();
    DibujarMarcasVanos(kColorMarcas);
}

void Nueva::Redib_Change() {
    if (DefVanos.Habilitado()) RedibujarMarcas();
}

// The next missing span of the column takes the click beyond the spans given.
bool Nueva::ClicEnColumna(int columna, const platform::CajaTexto& coordenada) {
    const int n = filasColumna_[columna];
    float suma = 0;
    int i0 = 0;
    for (int i = 1; i <= n; ++i) {
        if (TablaVanos(columna, i) == 0) {
            i0 = i;
            break;
        }
        suma += TablaVanos(columna, i);
    }
    if (i0 == 0) return false;
    const double v = platform::Val(coordenada.Texto());
    if (v <= suma) {
        platform::Pitido();
        return true;
    }
    Grid1.PonerTextoCelda(i0, columna, platform::Format(v - suma, "Standard"));
    RedibujarMarcas();
    if (i0 == n)
        IrA(1, columna + 1);
    else
        IrA(i0 + 1, columna);
    return true;
}

void Nueva::Cambio_Change() {
    LeerTablaVanos();
    if (!ClicEnColumna(1, CoordX)) ClicEnColumna(2, CoordY);
}

// --- Finishing --------------------------------------------------------------------

bool Nueva::VanosCompletos() const {
    const int cuentas[] = {0, ValorCaja(VanosX), ValorCaja(VanosZ), ValorCaja(Alturas)};
    for (int c = 1; c <= 3; ++c)
        for (int i = 1; i <= cuentas[c]; ++i)
            if (i > TablaVanos.Superior2() || TablaVanos(c, i) <= 0) return false;
    return true;
}

void Nueva::GenerarEstructuraRegular() {
    DatosEdificioRegular d;
    d.vanosX = static_cast<int16_t>(ValorCaja(VanosX));
    d.vanosZ = static_cast<int16_t>(ValorCaja(VanosZ));
    d.plantas = static_cast<int16_t>(ValorCaja(Alturas));
    auto fila = [this](int r, int n) {
        std::vector<float> v(static_cast<size_t>(n) + 1, 0.0f);
        for (int i = 1; i <= n; ++i) v[static_cast<size_t>(i)] = TablaVanos(r, i);
        return v;
    };
    d.lucesX = fila(1, d.vanosX);
    d.lucesZ = fila(2, d.vanosZ);
    d.alturas = fila(3, d.plantas);
    d.norte = VolIzq.Valor() == 1;
    d.sur = Check3D1.Valor() == 1;
    d.oeste = Check3D2.Valor() == 1;
    d.este = Check3D3.Valor() == 1;
    d.viguetasEnX = DireccionX.Valor();
    d.separacion = Sep.Texto();
    GenerarEdificioRegular(d);
}

void Nueva::Aceptar_Click() {
    // The grid as it stands: a value typed without Enter counts too.
    if (Grid1.Visible()) LeerTablaVanos();
    if (!VanosCompletos()) {
        platform::Pitido();
        return;
    }
    try {
        GenerarEstructuraRegular();
    } catch (const platform::ErrorBasic& e) {
        platform::CerrarTodosLosFicheros();
        shell::estado().UltimoError = static_cast<int16_t>(e.Numero());
        platform::CuadroMensaje("Err NUEVA:" + platform::Str(e.Numero()) + "\n" + e.Texto(),
                                platform::estilo::kExclamacion);
        return;
    }
    estadoGeneracion().DefiniendoGeometria = 0;
    shell::InicializarVistas();
    shell::RestablecerTrasLeer();
    Descargar();
    shell::MostrarMensaje(2);
}

void Nueva::Cancelar_Click() {
    shell::RedibujarTodo();
    estadoGeneracion().DefiniendoGeometria = 0;
    Descargar();
}

}  // namespace generation
