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

void PrimeraLlamada(EstadoRutinaGrafica& e) {
    shell::Estado& est = shell::estado();
    est.EstadoPrograma(0) = model::modelo().TipoEstructura;
    e.inicializado = true;
    for (int i = 0; i <= 10; ++i) e.parametrosIniciales[static_cast<size_t>(i)] = est.ParametrosHerramienta(i);
    e.tablaRutinas = kTablaRutinas;
    e.alturaVertical = 200;
}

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

// Takes a new view when the scale is positive and finite and the origin and
// the scroll values fit 16 bits; otherwise one beep and the view is kept.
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
    const GanchosPlanta& g = ganchosPlanta();
    float fx0, fz0, fx1, fz1;
    if (est.EstadoPrograma(11) != 0 && g.ExtensionFondoDxf && g.ExtensionFondoDxf(fx0, fz0, fx1, fz1)) {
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

void Desplazar() {
    const shell::Estado& est = shell::estado();
    const double ox = est.EstadoPrograma(3) + (320.0 - est.PuntoClicX) / celdasVistas().EscalaX;
    const double oy = est.EstadoPrograma(4) + (est.PuntoClicY - 100.0);
    FijarVista(est.XVE(19), ox, oy);
    RedibujarVistaNueva();
}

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
