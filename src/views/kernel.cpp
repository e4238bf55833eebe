// The graphics kernel: dispatch, first call, the view codes 11 to 14 and the
// failure report. The drawing (code 8) is in dibujo_planta.cpp, the picks,
// snaps and runs in seleccion_planta.cpp.
#include "views/kernel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "views/kernel_interno.h"
#include "views/planta.h"

namespace views {

namespace {

constexpr std::array<int, 35> kTablaRutinas = {
    1260, 2820, 4640, 4620, 5300, 5400, 5500, 5600, 6000, 5640, 6360, 6600,
    6660, 6980, 7080, 5390, 7280, 7400, 7680, 7740, 7840, 8060, 8085, 26030,
    26050, 26055, 26060, 26130, 26140, 26220, 26230, 31300, 2741, 26150, 2040};

EstadoRutinaGrafica& Estado() {
    static EstadoRutinaGrafica e;
    return e;
}


// Reads CANA and GRAFICO; an error leaves the settings unread.
void LeerAjustes(EstadoRutinaGrafica& e) {
    platform::CerrarTodosLosFicheros();
    int16_t n = 0;
    {
        platform::FicheroRegistros cana(shell::RutaPrograma("CANA"), 2);
        n = cana.Leer(10).Entero(0);
        cana.Cerrar();
    }
    std::string linea;
    {
        platform::FicheroTexto grafico(shell::RutaPrograma("GRAFICO"), platform::ModoTexto::Lectura);
        for (int i = 1; i <= n; ++i) linea = grafico.LeerLinea();
        grafico.Cerrar();
    }
    e.registroCana = n;
    celdasVistas().LineaGrafico = linea;
    e.nombreTrabajo = model::modelo().NombreEstructura;
    e.ajustesLeidos = true;
}

// The first call:
// EstadoPrograma(0) = TipoEstructura, ParametrosHerramienta(0..10) kept,
// the routine table built. Then, while the settings are not read: every open
// file is closed; record 10 of CANA (2-byte records, program directory) is N;
// lines 1..N of GRAFICO (program directory) are read and line N kept in
// LineaGrafico ("" for N = 0); the job name is kept; the call returns
// without running its code. LineaGrafico is kept for the tools that ask for
// it; the plan drawing does not depend on it.
// Code 1, set-up: the first call of the program only reads the settings (see
// above); later calls do nothing more than the common prologue.
void PrimeraLlamada(EstadoRutinaGrafica& e) {
    shell::Estado& est = shell::estado();
    est.EstadoPrograma(0) = model::modelo().TipoEstructura;
    e.inicializado = true;
    for (int i = 0; i <= 10; ++i) e.parametrosIniciales[static_cast<size_t>(i)] = est.ParametrosHerramienta(i);
    e.tablaRutinas = kTablaRutinas;
    e.alturaVertical = 200;
}

// The prologue of every call after the first:
// EstadoPrograma(62) = 0; OrigenPlantaY = YVE(19) (0 for type 5);
// SignoVertical = 1 (-1 for type 5); when NumVanosX > 0 the regular-grid
// counts are recomputed (model::CalcularContadoresMalla); the clipping
// window is set: left XVE(1) + 1, top 200 - (YVE(1) + 1), right
// XVE(2) - XVE(0) - 1, bottom 200 - (YVE(2) - YVE(0) - 1), or the whole
// frame 0..640 x 0..200 when that window is empty (nothing else sets those
// cells, so in practice it is the whole frame).
void Prologo(EstadoRutinaGrafica& e) {
    shell::Estado& est = shell::estado();
    model::Modelo& m = model::modelo();
    e.escala = est.XVE(19);
    e.origenX = est.EstadoPrograma(3);
    e.origenY = est.EstadoPrograma(4);
    e.pi = 3.14159265358979;
    e.ficheroMensajes = "VIRNA41";
    const bool reticular = m.TipoEstructura == 5;
    est.OrigenPlantaY = reticular ? 0.0f : est.YVE(19);
    est.SignoVertical = reticular ? -1 : 1;
    if (m.NumVanosX > 0) model::CalcularContadoresMalla();
    // The clipping window; an empty one (the cells are never set) is the frame.
    const float izq = est.XVE(1) + 1, der = est.XVE(2) - est.XVE(0) - 1;
    const float arr = 200 - (est.YVE(1) + 1), aba = 200 - (est.YVE(2) - est.YVE(0) - 1);
    const float bajo = std::min(arr, aba), alto = std::max(arr, aba);
    if (der - izq >= 1 && alto - bajo >= 1) {
        e.recorteIzquierda = izq;
        e.recorteDerecha = der;
        e.recorteAbajo = bajo;
        e.recorteArriba = alto;
    } else {
        e.recorteIzquierda = 0;
        e.recorteDerecha = 640;
        e.recorteAbajo = 0;
        e.recorteArriba = 200;
    }
}

bool Cabe16(double v) { return std::isfinite(v) && v >= -32768.0 && v <= 32767.0; }

// Codes 11 to 14: a new view is taken only when S is positive and
// finite and the origin CInt values and the scroll values
// (320 - Ox) / S and YVE(19) - (Oy - 200) / S all fit 16 bits;
// otherwise one beep and the view stays as it was. Then the plan is
// cleared, the scroll bars are set (AjustarBarrasDesplazamiento 3,
// with the plan's scroll handlers suppressed) and the plan redrawn.
// None of them depends on the window's size in pixels, so a window
// of zero width or height keeps S positive and finite.
bool FijarVista(double s, double ox, double oy) {
    shell::Estado& est = shell::estado();
    if (!(std::isfinite(s) && s > 0 && s <= std::numeric_limits<float>::max())) {
        platform::Pitido();
        return false;
    }
    const float escala = static_cast<float>(s);
    if (!(escala > 0) || !Cabe16(ox) || !Cabe16(oy)) {
        platform::Pitido();
        return false;
    }
    const int16_t cx = platform::CInt(ox), cy = platform::CInt(oy);
    const double y0 = est.YVE(19);
    const double valores[] = {
        (320.0 - cx) / escala,      -double(cx) / escala,         (320.0 - cx) / escala + 320.0 / escala,
        y0 - (cy - 200.0) / escala, y0 - double(cy) / escala, y0 - (cy - 200.0) / escala + 200.0 / escala};
    for (double v : valores) {
        if (!Cabe16(v)) {
            platform::Pitido();
            return false;
        }
    }
    est.XVE(19) = escala;
    est.EstadoPrograma(3) = cx;
    est.EstadoPrograma(4) = cy;
    return true;
}

// The origin that puts the world point (X, Z) at the logical point (sx, sy).
void OrigenPara(double s, double X, double Z, double sx, double sy, double& ox, double& oy) {
    const shell::Estado& est = shell::estado();
    const double k = est.SignoVertical;
    ox = sx / celdasVistas().EscalaX - X * s;
    oy = 200.0 - sy + k * (est.OrigenPlantaY - Z) * s;
}

void RedibujarVistaNueva() {
    Planta& p = planta();
    p.Lienzo().Cls();
    ++p.SuprimirDesplazamiento;
    try {
        AjustarBarrasDesplazamiento(3);
    } catch (...) {
        --p.SuprimirDesplazamiento;
        throw;
    }
    --p.SuprimirDesplazamiento;
    p.AtenderDesplazamiento = -1;
    DibujarModeloPlanta();
}

// Code 11: fit all and redraw: the box of every existing node (plus the DXF
// background's box when it is shown and the hook gives one) is
// centred on (320, 100) with a margin of 10 % of the frame on each
// side: S = min(512 / (EscalaX * width), 160 / depth), over the sides
// that are at least 0.001 m; a box smaller than that both ways (one
// node, coincident nodes) keeps S when it is positive and finite,
// else S = 8. No node and no background: the view is left as it is.
void AjustarTodo() {
    const shell::Estado& est = shell::estado();
    const model::Modelo& m = model::modelo();
    const std::vector<char> existe = NudosExistentes();
    double xMin = 1e300, xMax = -1e300, zMin = 1e300, zMax = -1e300;
    bool hay = false;
    for (int n = 1; n <= m.NumNudos; ++n) {
        if (!existe[static_cast<size_t>(n)]) continue;
        const double X = model::CoordNudo(n, 1), Z = model::CoordNudo(n, 3);
        xMin = std::min(xMin, X);
        xMax = std::max(xMax, X);
        zMin = std::min(zMin, Z);
        zMax = std::max(zMax, Z);
        hay = true;
    }
    float fx0, fz0, fx1, fz1;
    if (est.EstadoPrograma(11) != 0 && ExtensionFondoDxf(fx0, fz0, fx1, fz1)) {
        xMin = std::min<double>(xMin, std::min(fx0, fx1));
        xMax = std::max<double>(xMax, std::max(fx0, fx1));
        zMin = std::min<double>(zMin, std::min(fz0, fz1));
        zMax = std::max<double>(zMax, std::max(fz0, fz1));
        hay = true;
    }
    if (hay) {
        const double ancho = xMax - xMin, fondo = zMax - zMin;
        double s = std::numeric_limits<double>::infinity();
        if (ancho >= 0.001) s = std::min(s, 512.0 / (celdasVistas().EscalaX * ancho));
        if (fondo >= 0.001) s = std::min(s, 160.0 / fondo);
        if (!std::isfinite(s)) {
            const float actual = est.XVE(19);
            s = (std::isfinite(actual) && actual > 0) ? actual : 8.0;
        }
        double ox, oy;
        OrigenPara(s, (xMin + xMax) / 2, (zMin + zMax) / 2, 320, 100, ox, oy);
        FijarVista(s, ox, oy);
    }
    RedibujarVistaNueva();
}

// Code 12: pan: the clicked point (PuntoClicX, PuntoClicY) moves to the centre
// (320, 100); S kept.
void Desplazar() {
    const shell::Estado& est = shell::estado();
    const double ox = est.EstadoPrograma(3) + (320.0 - est.PuntoClicX) / celdasVistas().EscalaX;
    const double oy = est.EstadoPrograma(4) + (est.PuntoClicY - 100.0);
    FijarVista(est.XVE(19), ox, oy);
    RedibujarVistaNueva();
}

// Code 13: zoom to the window with corners (PuntoClicX, PuntoClicY) and
// (AnguloViguetas, SeparacionViguetas): the window's contents fill the
// frame, keeping the plan's aspect: S *= min(640 / w, 200 / h) over the
// sides w, h that are at least 0.01 unit (both smaller: S kept); the
// window's centre goes to (320, 100).
void AmpliarVentana() {
    const shell::Estado& est = shell::estado();
    const CeldasVistas& c = celdasVistas();
    const double x1 = est.PuntoClicX, y1 = est.PuntoClicY;
    const double x2 = c.AnguloViguetas, y2 = c.SeparacionViguetas;
    const double w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    const double s = est.XVE(19);
    double factor = std::numeric_limits<double>::infinity();
    if (w >= 0.01) factor = std::min(factor, 640.0 / w);
    if (h >= 0.01) factor = std::min(factor, 200.0 / h);
    if (!std::isfinite(factor)) factor = 1;
    float X, Z;
    InversaKernel(static_cast<float>((x1 + x2) / 2), static_cast<float>((y1 + y2) / 2), X, Z);
    double ox, oy;
    OrigenPara(s * factor, X, Z, 320, 100, ox, oy);
    FijarVista(s * factor, ox, oy);
    RedibujarVistaNueva();
}

// Code 14: new scale: S = 1280 / AnguloViguetas (a figure of 0 or less, or an S
// that would not be finite, changes nothing); a figure that gives S
// back within a relative 1e-6 keeps S exactly (the offered figure is
// printed with 7 digits). The clicked point stays where it is on the
// screen (to a rounding of the origin).
void CambiarEscala() {
    const shell::Estado& est = shell::estado();
    const double figura = celdasVistas().AnguloViguetas;
    const double actual = est.XVE(19);
    if (figura > 0 && std::isfinite(figura)) {
        double s = 1280.0 / figura;
        if (actual > 0 && std::fabs(s - actual) <= 1e-6 * actual) s = actual;
        float X, Z;
        InversaKernel(est.PuntoClicX, est.PuntoClicY, X, Z);
        double ox, oy;
        OrigenPara(s, X, Z, est.PuntoClicX, est.PuntoClicY, ox, oy);
        FijarVista(s, ox, oy);
    }
    RedibujarVistaNueva();
}

// The other codes of the routine table (1260 ... 31300, 2741) belong to
// tools that bring their own routines: they return at once. A code above 99
// outside the table returns at once and changes nothing. After every routine
// of a code above 99 the kernel's ParamRutinaGrafica(6) is set to 0.
void EjecutarRutinaTabla(int codigo, const std::string& texto) {
    switch (codigo) {
        case 5300: ElegirNudo(); break;
        case 5400: ElegirBarra(); break;
        case 7680: CalarPunto(); break;
        case 2040: ListarTramoRecto(); break;
        case 26150: ResaltarBarraPlanta(texto); break;
        default: break;   // routines that their own tools bring
    }
}

}  // namespace

EstadoRutinaGrafica& estadoRutinaGrafica() { return Estado(); }

void ReiniciarRutinaGrafica() { Estado() = EstadoRutinaGrafica{}; }

const std::array<int, 35>& CodigosRutinas() { return kTablaRutinas; }

void EjecutarRutinaGrafica(int codigo, const std::string& texto) {
    int16_t r = 0;
    EjecutarRutinaGrafica(r, codigo, texto);
}

void EjecutarRutinaGrafica(int16_t& resultado, int codigo, const std::string& texto) {
    resultado = 0;
    EstadoRutinaGrafica& e = Estado();
    shell::Estado& est = shell::estado();
    int etapa = 0;
    try {
        if (!e.inicializado) PrimeraLlamada(e);
        est.EstadoPrograma(62) = 0;
        if (!e.ajustesLeidos) {
            LeerAjustes(e);
            return;
        }
        etapa = codigo;
        Prologo(e);
        if (codigo >= 1 && codigo <= 99) {
            switch (codigo) {
                case 8: DibujarModeloPlanta(); break;
                case 11: AjustarTodo(); break;
                case 12: Desplazar(); break;
                case 13: AmpliarVentana(); break;
                case 14: CambiarEscala(); break;
                default: break;   // 1: the set-up has nothing more to do
            }
            return;
        }
        for (int c : e.tablaRutinas) {
            if (c != codigo) continue;
            EjecutarRutinaTabla(codigo, texto);
            e.ParamRutinaGrafica[6] = 0;
            return;
        }
    } catch (const platform::ErrorBasic& error) {
        ReportarErrorKernel(error.Numero(), etapa);
    } catch (const std::exception&) {
        ReportarErrorKernel(platform::errores::kLlamadaNoValida, etapa);
    }
}

// Failures:
// Any error inside a call shows "ERROR VELNOR:" + Str(error) + Str(stage)
// (the stage is the code being run, 0 while reading the settings), sets
// UltimoError, closes every open file and returns. A missing GRAFICO, or one
// shorter than N lines, fails the first call so and leaves the settings
// unread: the next call tries again.
void ReportarErrorKernel(int numero, int etapa) {
    platform::InformarError(platform::InformeError("ERROR VELNOR:{numero}{paso}", 0, {}, &etapa), numero);
}

void InversaKernel(float sx, float sy, float& X, float& Z) {
    const shell::Estado& est = shell::estado();
    const float s = est.XVE(19);
    const float k = est.SignoVertical;
    X = (sx / celdasVistas().EscalaX - est.EstadoPrograma(3)) / s;
    Z = est.OrigenPlantaY - k * (est.EstadoPrograma(4) - (200 - sy)) / s;
}

}  // namespace views
