// The mouse of the 3-D windows and their picks.
#include "views/seleccion_axo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/forma.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "platform/superficie.h"
#include "shell/comandos.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"
#include "views/cajas_dialogo.h"
#include "views/entrega_planta.h"
#include "views/kernel.h"
#include "views/planta.h"
#include "views/proyeccion_axo.h"
#include "views/resaltado.h"

namespace views {

GanchosSeleccionAxo& ganchosSeleccionAxo() {
    static GanchosSeleccionAxo g;
    return g;
}

BandaAxo& bandaAxo(int slot) {
    static std::array<BandaAxo, kSlotsAxo> bandas;
    if (slot < 0 || slot >= kSlotsAxo) platform::Lanzar(9, "bandaAxo");
    return bandas[static_cast<std::size_t>(slot)];
}

namespace {

using namespace dialogos;

shell::Estado& E() { return shell::estado(); }

// --- Text forms ----------------------------------------------------------------
std::string N(int v) { return platform::Str(v); }
std::string N(float v) { return platform::Str(v); }
std::string N(double v) { return platform::Str(v); }
std::string Q(int v) { return platform::QuitarPrimerCaracter(v); }
double Valor(const std::string& t) { return platform::Val(t); }

// --- View-plane geometry ---------------------------------------------------------
struct PuntoVista {
    float u = 0, v = 0;
};

PuntoVista Proyectado(const VistaAxo& vista, int nudo) {
    return {vista.ProyU[static_cast<std::size_t>(nudo)], vista.ProyV[static_cast<std::size_t>(nudo)]};
}

// The click (Axo units, y up) in the view plane.
PuntoVista PuntoDelClic(const VistaAxo& vista, float x, float y) {
    PuntoVista p;
    TransformacionAxo::De(vista).AVista(x, 200.0f - y, p.u, p.v);
    return p;
}

bool BarraActivaValida(int b) {
    const model::Modelo& m = model::modelo();
    return b >= 1 && b <= m.NumBarras && m.BarraActiva(b) >= 1;
}

// --- The window's picks -----------------------------------------------------------
// Every pick asks its own window, so the click reaches the window it was made in.
void PrepararClic(float x, float y) {
    E().XVE(20) = x;
    E().YVE(20) = y;
    E().EstadoPrograma(61) = 1;
}

int Elegir(Axonome& w, int orden, float x, float y) {
    PrepararClic(x, y);
    int16_t p2 = 0;
    w.EjecutarOrdenAxonometrica(orden, p2, 0);
    return p2;
}

int Nudo(Axonome& w, float x, float y) { return Elegir(w, orden_axo::kElegirNudo, x, y); }
int Barra(Axonome& w, float x, float y) { return Elegir(w, orden_axo::kElegirBarra, x, y); }
int Zona(Axonome& w, float x, float y) { return Elegir(w, orden_axo::kElegirZona, x, y); }

// The bars a pick stands for: a pillar of a regular building (or any bar of
// another model) alone, a beam with the beams aligned with it.
void ListaBarras(int barra) {
    shell::Estado& e = E();
    if (barra > model::modelo().NumVigasRegular) {
        e.ParametrosHerramienta(10) = 1;
        e.ParametrosHerramienta(11) = static_cast<int16_t>(barra);
        return;
    }
    e.ParametrosHerramienta(11) = static_cast<int16_t>(barra);
    EjecutarRutinaGrafica(2040);
}

// --- The rows of the left button -------------------------------------------------------
void ActivarODesactivar(Axonome& w, float x, float y, bool activar) {
    const int b = Barra(w, x, y);
    const auto& g = activar ? ganchosSeleccionAxo().ActivarBarra : ganchosSeleccionAxo().DesactivarBarra;
    if (g) g(b);
}

// Bar list, then the first bar of it into the dialog's box.
void ListaADialogo(Axonome& w, float x, float y, const std::string& forma, const std::string& caja) {
    if (!Dialogo(forma)) return;
    const int b = Barra(w, x, y);
    if (BarraActivaValida(b)) ListaBarras(b);
    else return;
    const int primera = E().ParametrosHerramienta(11);
    if (primera > 0 && BarraActivaValida(primera)) Poner(forma, caja, Q(primera));
}

void CopiarBarra(Axonome& w, float x, float y) {
    shell::Estado& e = E();
    const int b = Barra(w, x, y);
    if (!BarraActivaValida(b)) return;
    if (e.ElementoModelo == 0) {
        e.ElementoModelo = b;
        Estado("Barra Modelo" + N(b) + ": Seleccione Barra Destino");
        return;
    }
    ListaBarras(b);
    const int origen = static_cast<int>(e.ElementoModelo);
    Estado("Barra" + N(e.ElementoModelo) + "Copiada sobre" + N(b));
    model::Modelo& m = model::modelo();
    if (origen < 1 || origen > m.NumBarras) return;
    const int n = e.ParametrosHerramienta(10);
    for (int i = 1; i <= n; ++i) {
        const int d = e.ParametrosHerramienta(10 + i);
        if (d < 1 || d > m.NumBarras) continue;
        m.EstructuraModificada = -1;
        m.SeccionBarra(d) = m.SeccionBarra(origen);
        m.MaterialBarra(d) = m.MaterialBarra(origen);
        m.TipoExtremos(d) = m.TipoExtremos(origen);
    }
}

void MoverNudo(Axonome& w, float x, float y) {
    if (!Dialogo("Inclina")) return;
    const int n = Nudo(w, x, y);
    if (Valor(Leer("Inclina", "Nudo")) == 0 && n != 0) {
        Poner("Inclina", "Nudo", N(n));
        Enfocar("Inclina", "X", 1);
    }
}

void CondicionesContorno(Axonome& w, float x, float y) {
    if (!Dialogo("PANELC")) return;
    const int n = Nudo(w, x, y);
    if (n == 0) return;
    Poner("PANELC", "nudori", N(n));
    Poner("PANELC", "nudori", Leer("PANELC", "nudori") + "\r");
}

void CopiarContorno(Axonome& w, float x, float y) {
    if (!Dialogo("PANELC")) return;
    const int n = Nudo(w, x, y);
    if (n == 0) return platform::Pitido();
    shell::Estado& e = E();
    if (e.ElementoModelo != 0) {
        Poner("PANELC", "NudoDestino", N(n));
        return;
    }
    e.ElementoModelo = n;
    Estado("Copiar Cond.Contorno: El nudo Modelo es el" + N(e.ElementoModelo) + ".Seleccione nudo a Copiar");
    Poner("PANELC", "Label1", e.ElementoElegido);
}

void BarraAdicional(Axonome& w, float x, float y) {
    if (!Dialogo("badic")) return;
    const int n = Nudo(w, x, y);
    if (n == 0) return;
    if (Valor(Leer("badic", "Text1")) == 0) {
        Poner("badic", "Text1", N(n));
        Enfocar("badic", "Text2");
        shell::MostrarMensaje(61);
    } else if (Valor(Leer("badic", "Text2")) == 0) {
        Poner("badic", "Text2", N(n));
        Enfocar("badic", "Validar");
    }
}

void RepetirBarras(Axonome& w, float x, float y) {
    if (!Dialogo("generar")) return;
    EstadoEntrega& s = estadoEntrega();
    if (Valor(Leer("generar", "BARR")) < 1) {
        s.NudoInicioVector = s.NudoFinVector = 0;
        const int b = Barra(w, x, y);
        if (b < 1 || b > model::modelo().NumBarras) return;
        Poner("generar", "BARR", Q(b));
        s.NudoInicioVector = s.NudoFinVector = 0;
        return;
    }
    if (!Marcada("generar", "NUPA")) {
        s.NudoInicioVector = s.NudoFinVector = 0;
        return;
    }
    const int n = Nudo(w, x, y);
    if (n == 0) return;
    if (s.NudoInicioVector == 0) {
        s.NudoInicioVector = n;
        Estado("Vec Gen N.Ini=" + N(n));
        return;
    }
    if (s.NudoFinVector == 0 && s.NudoInicioVector > 0) {
        s.NudoFinVector = n;
        Estado("Vec Gen N.Fin=" + N(n));
        const int a = s.NudoInicioVector;
        Poner("generar", "vx", N(model::CoordNudo(n, 1) - model::CoordNudo(a, 1)));
        Poner("generar", "VY", N(model::CoordNudo(n, 2) - model::CoordNudo(a, 2)));
        Poner("generar", "VZ", N(model::CoordNudo(n, 3) - model::CoordNudo(a, 3)));
        s.NudoInicioVector = s.NudoFinVector = 0;
    }
}

void EditoresCargas(Axonome& w, float x, float y) {
    struct Editor {
        const char* forma;
        const char* caja;
    };
    const int familia = shell::comandos().FamiliaCargaActual;
    Editor ed{};
    switch (familia) {
        case 4: ed = {"EditorCargasNudos", "Numero"}; break;
        case 5: ed = {"EditorCargasBarras", "NumeroBarra"}; break;
        case 3: ed = {"EDITCATE", "Numero"}; break;
        case 6: ed = {"EditorCargasZonas", "NumeroZona"}; break;
        default: return;
    }
    if (!Dialogo(ed.forma)) return;
    const int el = familia == 4 ? Nudo(w, x, y) : familia == 6 ? Zona(w, x, y) : Barra(w, x, y);
    Poner(ed.forma, ed.caja, el != 0 ? N(el) : "");
}

void CopiarCargas(Axonome& w, float x, float y) {
    struct Copia {
        const char* forma;
        const char* origen;
        const char* destino;
        const char* copiado;    // "<prefix>" + N(origin) + copiado + N(destination) + cierre
        const char* elegido;    // "<prefix>" + N(element) + cierre
        const char* prefijo;
        const char* cierre;
    };
    const int familia = shell::comandos().FamiliaCargaActual;
    Copia c{};
    switch (familia) {
        case 4:
            c = {"EditorCargasNudos", "NudoOrigen", "NudoDestino", " copiado sobre nudo ",
                 "Copiar cargas de nudos: El nudo origen es el", "Copiar cargas de nudos: Nudo",
                 ".Seleccione nudo destino."};
            break;
        case 5:
            c = {"EditorCargasBarras", "Origen", "Destino", " copiada sobre barra",
                 "Copiar cargas de barras: La barra de origen es la", "Copiar cargas de barras: Barra",
                 ".Seleccione barra destino."};
            break;
        case 6:
            c = {"EditorCargasZonas", "Origen", "Destino", " copiada sobre zona",
                 "Copiar cargas de zonas: La zona de origen es la", "Copiar cargas de zonas: Zona",
                 ".Seleccione zona destino."};
            break;
        default:
            return;   // temperature loads take nothing from the 3-D windows
    }
    const int el = familia == 4 ? Nudo(w, x, y) : familia == 5 ? Barra(w, x, y) : Zona(w, x, y);
    if (el == 0) return platform::Pitido();
    double& origen = E().ElementoModelo;
    if (origen != 0) {
        Poner(c.forma, c.origen, N(origen));
        Poner(c.forma, c.destino, N(el));
        // The copy message reads ". Seleccione ..." with a blank after the stop.
        Estado(std::string(c.prefijo) + N(origen) + c.copiado + N(el) + ". " + (c.cierre + 1));
    } else {
        origen = el;
        Estado(std::string(c.elegido) + N(el) + c.cierre);
    }
}

// The result tools' query of one bar (deformed shape, force diagram) and the
// intersection tool.
void BarraConsultada(Axonome& w, float x, float y, const std::string& forma, const std::string& caja) {
    shell::Estado& e = E();
    e.ElementoModelo = 0;
    const int b = Barra(w, x, y);
    if (b == 0) return;
    e.ElementoModelo = b;
    Poner(forma, caja, Q(b));
}

void ClicIzquierdo(Axonome& w, float x, float y) {
    const int g = E().Grupo(), o = E().Operacion();
    auto es = [&](int a, int b) { return g == a && o == b; };
    if (es(3, 2)) return ActivarODesactivar(w, x, y, true);
    if (es(3, 3)) return ActivarODesactivar(w, x, y, false);
    if (es(4, 1)) return ListaADialogo(w, x, y, "EditorBarras", "NumeroBarra");
    if (es(4, 4)) return CopiarBarra(w, x, y);
    if (es(3, 4)) return MoverNudo(w, x, y);
    if (es(6, 1)) return CondicionesContorno(w, x, y);
    if (es(6, 2)) return CopiarContorno(w, x, y);
    if (es(3, 1)) return BarraAdicional(w, x, y);
    if (es(3, 9)) return RepetirBarras(w, x, y);
    if (es(7, 3)) return EditoresCargas(w, x, y);
    if (es(7, 6)) return CopiarCargas(w, x, y);
    if (es(10, 8)) return BarraConsultada(w, x, y, "DIHP", "BARRA");
    if (es(10, 18)) return BarraConsultada(w, x, y, "LEYES", "BARRA");
    if (es(3, 10)) return BarraConsultada(w, x, y, "INTER", "BARR");
    if (es(10, 21)) return ListaADialogo(w, x, y, "BETA", "Text1");
    if (es(4, 11)) return ListaADialogo(w, x, y, "EDIVIPI", "Text1");
    if (es(10, 22)) return ListaADialogo(w, x, y, "BETA", "COPIA");
    if (es(4, 12)) return ListaADialogo(w, x, y, "EDIVIPI", "COPIA");
}

void ClicDerecho() {
    shell::Estado& e = E();
    const int g = e.Grupo(), o = e.Operacion();
    auto es = [&](int a, int b) { return g == a && o == b; };
    if (es(7, 5)) e.AbortarProceso = 1;
    if (es(3, 4) || es(4, 4)) AnularClicDerechoEdicion();
    if (es(7, 6)) {
        e.ElementoModelo = 0;
        switch (shell::comandos().FamiliaCargaActual) {
            case 4: shell::MostrarMensaje(81); break;
            case 5: shell::MostrarMensaje(83); break;
            case 6: shell::MostrarMensaje(85); break;
            default: break;
        }
    }
}

// --- The zoom band ---------------------------------------------------------------------
void DibujarBanda(Axonome& w, float x0, float y0, float x1, float y1) {
    w.Lienzo().Caja(x0, y0, x1, y1, platform::QBColor(7));
}

void DosPitidos() {
    platform::Pitido();
    platform::Pitido();
}

// --- The commands -----------------------------------------------------------------------
// The picks read the projection of the window's last full redraw, the one its
// picture shows: projecting a model that grew since would move every view
// point off the picture (the centroid moves). Nodes beyond it are not drawn,
// and the picks skip them.
void OrdenElegirNudo(Axonome& w, int16_t& p2) {
    p2 = static_cast<int16_t>(ElegirNudoAxo(w.Vista, E().XVE(20), E().YVE(20)));
    if (p2 == 0) return;
    E().ElementoElegido = N(static_cast<int>(p2));
    ResaltarNudo();
}

void OrdenElegirBarra(Axonome& w, int16_t& p2) {
    p2 = static_cast<int16_t>(ElegirBarraAxo(w.Vista, E().XVE(20), E().YVE(20)));
    // The highlight of the picked bar (none for 0), when the windows have it:
    // a code without its processor would redraw the whole window instead.
    if (ordenesAxo().Procesadores.count(orden_axo::kResaltarBarra) == 0) return;
    int16_t barra = p2;
    w.EjecutarOrdenAxonometrica(orden_axo::kResaltarBarra, barra, 0);
}

void OrdenElegirZona(Axonome& w, int16_t& p2) {
    p2 = static_cast<int16_t>(ElegirZonaAxo(w.Vista, E().XVE(20), E().YVE(20)));
}

}  // namespace

// --- The picks ---------------------------------------------------------------------------

int ElegirNudoAxo(const VistaAxo& vista, float x, float y) {
    if (vista.EscalaVista == 0) return 0;
    const model::Modelo& m = model::modelo();
    const PuntoVista c = PuntoDelClic(vista, x, y);
    const float t = 3.0f / vista.EscalaVista;
    const int hasta = std::min<int>(m.NumNudos, NudosProyectados(vista));
    for (int n = 1; n <= hasta; ++n) {
        // A number with no node projects where (0, 0, 0) would: not a node.
        if (m.NudoDefinido(n) == 0) continue;
        const PuntoVista p = Proyectado(vista, n);
        if (std::fabs(c.u - p.u) < t && std::fabs(c.v - p.v) < t) return n;
    }
    return 0;
}

int ElegirBarraAxo(const VistaAxo& vista, float x, float y) {
    if (vista.EscalaVista == 0) return 0;
    const model::Modelo& m = model::modelo();
    const shell::Estado& e = E();
    const PuntoVista c = PuntoDelClic(vista, x, y);
    const float t = 3.0f / vista.EscalaVista;
    const int proyectados = NudosProyectados(vista);
    const bool inactivas = e.Grupo() == 3 && e.Operacion() == 2;   // "+Barra"
    for (int i = 1; i <= m.NumBarras; ++i) {
        if (m.BarraActiva(i) < 1 && !inactivas) continue;
        const int a = m.NudoInicial(i), b = m.NudoFinal(i);
        if (a < 1 || b < 1 || a > proyectados || b > proyectados) continue;
        if (vista.SinRecorte != 1 &&
            (FueraDeCaja(vista, a) || FueraDeCaja(vista, b) || (e.EstadoPrograma(107) == 0 && FueraDePlanta(b))))
            continue;
        const PuntoVista p1 = Proyectado(vista, a), p2 = Proyectado(vista, b);
        const float du = p2.u - p1.u, dv = p2.v - p1.v;
        const float l = std::sqrt(0.01f + du * du + dv * dv);
        const float eu = du / l, ev = dv / l;
        // Counted steps, so that the last sample does not drift off the end.
        for (int k = 0;; ++k) {
            const float s = 0.4f * t + static_cast<float>(k) * t;
            if (s > l - 0.4f * t) break;
            const float qu = p1.u + s * eu, qv = p1.v + s * ev;
            if (std::fabs(c.u - qu) + std::fabs(c.v - qv) < t) return i;
        }
    }
    return 0;
}

int ElegirZonaAxo(const VistaAxo& vista, float x, float y) {
    if (vista.EscalaVista == 0) return 0;
    const model::Modelo& m = model::modelo();
    const shell::Estado& e = E();
    const int nx = m.NumVanosX, nz = m.NumVanosZ;
    const int porPlanta = nx * nz;
    if (porPlanta <= 0 || m.NumPlantas <= 0) return 0;
    int primera = 1, ultima = m.NumPlantas * porPlanta;
    if (e.EstadoPrograma(7) == 0) {
        const int s = e.EstadoPrograma(6);
        primera = (s - 1) * porPlanta + 1;
        ultima = s * porPlanta;
    }
    const int pilares = (nx + 1) * (nz + 1);
    const int proyectados = NudosProyectados(vista);
    const PuntoVista c = PuntoDelClic(vista, x, y);
    int mejor = 0;
    float distanciaMejor = 0;
    for (int z = std::max(primera, 1); z <= ultima; ++z) {
        const int s = static_cast<int>(platform::Int(static_cast<double>(z) / porPlanta - 0.001)) + 1;
        const int r = z - (s - 1) * porPlanta;
        const int j = static_cast<int>(platform::Int(static_cast<double>(r) / nx - 0.001)) + 1;
        const int i = r - nx * (j - 1);
        const int c1 = pilares * s + (nx + 1) * (j - 1) + i;
        const int esquinas[4] = {c1, c1 + 1, c1 + nx + 2, c1 + nx + 1};
        PuntoVista centro;
        bool fuera = false;
        for (int n : esquinas) {
            if (n < 1 || n > proyectados) {
                fuera = true;
                break;
            }
            const PuntoVista p = Proyectado(vista, n);
            centro.u += 0.25f * p.u;
            centro.v += 0.25f * p.v;
        }
        if (fuera) continue;
        const float d = std::fabs(c.u - centro.u) + std::fabs(c.v - centro.v);
        if (mejor == 0 || d < distanciaMejor) {
            mejor = z;
            distanciaMejor = d;
        }
    }
    return mejor;
}

// --- The mouse ----------------------------------------------------------------------------

void Axo_MouseDown(Axonome& w, int boton, int /*mayus*/, float x, float y) {
    shell::Estado& e = E();
    if (boton == platform::boton_raton::kDerecho) return ClicDerecho();
    if (boton != platform::boton_raton::kIzquierdo) return;
    if (e.ModoHerramientaVista == 1) {
        platform::Superficie& s = w.Lienzo();
        s.PonerModoDibujo(platform::modo_dibujo::kXorLapiz);
        s.PonerEstiloDibujo(platform::estilo_dibujo::kPunto);
        bandaAxo(w.Slot()) = {x, y, x, y};
        return;
    }
    if (e.ModoHerramientaVista == 2) {
        w.Lienzo().Cls();
        e.XVE(51) = x;
        e.YVE(51) = y;
        e.XVE(52) = 0;
        e.YVE(52) = 0;
        int16_t p2 = 0;
        w.EjecutarOrdenAxonometrica(orden_axo::kZoom, p2, 0);
        shell::AnularModoVista();
        return;
    }
    if (e.ModoHerramientaVista == 3)
        platform::CuadroMensaje("No puede hacer ESCALA en la vista axonométrica", platform::estilo::kInformacion,
                                "KALO 3D");
    ClicIzquierdo(w, x, y);
}

void Axo_MouseMove(Axonome& w, int boton, int /*mayus*/, float x, float y) {
    if (!(boton & platform::boton_raton::kIzquierdo) || E().ModoHerramientaVista != 1) return;
    BandaAxo& b = bandaAxo(w.Slot());
    DibujarBanda(w, b.X0, b.Y0, b.X1, b.Y1);   // exclusive-or: erases the last one
    DibujarBanda(w, b.X0, b.Y0, x, y);
    b.X1 = x;
    b.Y1 = y;
}

void Axo_MouseUp(Axonome& w, int boton, int /*mayus*/, float x, float y) {
    shell::Estado& e = E();
    if (boton != platform::boton_raton::kIzquierdo || e.ModoHerramientaVista != 1) return;
    const BandaAxo b = bandaAxo(w.Slot());
    platform::Superficie& s = w.Lienzo();
    DibujarBanda(w, b.X0, b.Y0, b.X1, b.Y1);
    s.PonerModoDibujo(platform::modo_dibujo::kCopiarLapiz);
    s.PonerEstiloDibujo(platform::estilo_dibujo::kSolido);
    // The corners in the cells the plan's zoom uses.
    e.PuntoClicX = b.X0;
    e.PuntoClicY = b.Y0;
    celdasVistas().AnguloViguetas = x;
    celdasVistas().SeparacionViguetas = y;
    if (std::fabs(x - b.X0) < 3 && std::fabs(y - b.Y0) < 3) {
        DosPitidos();
    } else {
        s.Cls();
        e.XVE(51) = b.X0;
        e.YVE(51) = b.Y0;
        e.XVE(52) = x;
        e.YVE(52) = y;
        int16_t p2 = 0;
        w.EjecutarOrdenAxonometrica(orden_axo::kZoom, p2, 0);
    }
    shell::AnularModoVista();   // one window per zoom
}

void InstalarSeleccionAxo() {
    OrdenesAxo& t = ordenesAxo();
    t.Procesadores[orden_axo::kElegirNudo] = [](Axonome& w, int, int16_t& p2, int16_t) { OrdenElegirNudo(w, p2); };
    t.Procesadores[orden_axo::kElegirBarra] = [](Axonome& w, int, int16_t& p2, int16_t) { OrdenElegirBarra(w, p2); };
    t.Procesadores[orden_axo::kElegirZona] = [](Axonome& w, int, int16_t& p2, int16_t) { OrdenElegirZona(w, p2); };
    for (Axonome* w : VentanasAxo()) {
        w->Axo.MouseDown = [w](int b, int m, float x, float y) { Axo_MouseDown(*w, b, m, x, y); };
        w->Axo.MouseMove = [w](int b, int m, float x, float y) { Axo_MouseMove(*w, b, m, x, y); };
        w->Axo.MouseUp = [w](int b, int m, float x, float y) { Axo_MouseUp(*w, b, m, x, y); };
    }
}

}  // namespace views
