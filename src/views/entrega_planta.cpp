// The pick hand-over of the plan to the tool dialogs, by the current command.
#include "views/entrega_planta.h"

#include "views/cajas_dialogo.h"

#include <cmath>
#include <string>

#include "model/modelo.h"
#include "model/propiedades_seccion.h"
#include "platform/error.h"
#include "platform/forma.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "platform/superficie.h"
#include "shell/comandos.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "views/kernel.h"
#include "views/planta.h"
#include "views/resaltado.h"

namespace views {

GanchosEntrega& ganchosEntrega() {
    static GanchosEntrega g;
    return g;
}

EstadoEntrega& estadoEntrega() {
    static EstadoEntrega e;
    return e;
}

namespace {

using namespace dialogos;

using platform::Str;

shell::Estado& E() { return shell::estado(); }

// --- Text forms ---------------------------------------------------------------
std::string N(double v) { return Str(v); }
// Single-precision values keep their own digits (" .6", not " .600000023841858").
std::string N(float v) { return Str(v); }
std::string N(int v) { return Str(v); }
// Two decimals, "." and no thousands separator, so that the dialog reads it back.
std::string Std(float v) { return platform::Format(v, "0.00"); }
std::string F3(float v) { return platform::Format(v, "0.000"); }
std::string T(float v) { return Str(model::TruncarMilesimas(v)); }
std::string Q(int v) { return platform::QuitarPrimerCaracter(v); }
double Valor(const std::string& t) { return platform::Val(t); }

std::string ListaBarras() {
    std::string r;
    const int n = E().ParametrosHerramienta(10);
    for (int i = 1; i <= n; ++i) r += N(static_cast<int>(E().ParametrosHerramienta(10 + i))) + "-";
    if (!r.empty()) r.pop_back();
    return r;
}

void Pitar(int veces = 1) {
    for (int i = 0; i < veces; ++i) platform::Pitido();
}

// --- Picks ----------------------------------------------------------------------
int ValorElegido() { return static_cast<int>(Valor(E().ElementoElegido)); }

int ElegirNudo(float x, float y) {
    SeleccionarNudoEnPunto(x, y);
    return ValorElegido();
}

void ElegirBarra(float x, float y) {
    E().PuntoClicX = x;
    E().PuntoClicY = y;
    E().EstadoPrograma(61) = 1;
    EjecutarRutinaGrafica(5400);
}

void Calar(float x, float y) {
    E().PuntoClicX = x;
    E().PuntoClicY = y;
    E().ParametrosHerramienta(0) = 0;
    EjecutarRutinaGrafica(7680);
}

int ConsultarZona(float x, float y) {
    E().XVE(20) = x;
    E().YVE(20) = y;
    E().ParametrosHerramienta(1) = 5;
    E().ElementoElegido = " 0";
    if (ganchosEntrega().ZonaEnPunto) ganchosEntrega().ZonaEnPunto();
    return ValorElegido();
}

// The bar in ParametrosHerramienta(11), when one was picked and it is active.
bool BarraActivaElegida() {
    const int b = E().ParametrosHerramienta(11);
    const model::Modelo& m = model::modelo();
    return b > 0 && b <= m.NumBarras && m.BarraActiva(b) != 0;
}

// --- The two-click protocol ---------------------------------------------------------
void PrimerClic(int barra, float x, float y) {
    EstadoEntrega& s = estadoEntrega();
    E().ClicsPendientes = 1;
    s.Puntos.Barra1 = barra;
    s.Puntos.X1 = E().XVE(21);
    s.Puntos.Z1 = E().YVE(21);
    Planta& p = planta();
    p.Lienzo().PonerModoDibujo(7);
    p.Lienzo().PonerEstiloDibujo(2);
    p.AnclaBandaOrden = p.ExtremoBandaOrden = PuntoPlanta{x, y};
}

void SegundoClic(int barra, bool lineaBanda) {
    EstadoEntrega& s = estadoEntrega();
    Planta& p = planta();
    if (lineaBanda) p.DibujarBanda(p.AnclaBandaOrden, p.ExtremoBandaOrden, false);
    p.RestaurarModoDibujo();
    E().ClicsPendientes = 0;
    s.Puntos.Barra2 = barra;
    s.Puntos.X2 = E().XVE(21);
    s.Puntos.Z2 = E().YVE(21);
}

// Window selection: returns true at the second corner, with the window in
// XVE(22), YVE(22) (first corner) and XVE(21), YVE(21) (second).
bool SeleccionVentana(float x, float y, int mensajePrimerClic) {
    ElegirNudo(x, y);
    Calar(x, y);
    if (E().ClicsPendientes + 1 == 1) {
        PrimerClic(0, x, y);
        if (mensajePrimerClic) shell::MostrarMensaje(mensajePrimerClic);
        return false;
    }
    SegundoClic(0, false);
    E().XVE(22) = estadoEntrega().Puntos.X1;
    E().YVE(22) = estadoEntrega().Puntos.Z1;
    return true;
}

void Modificada() { model::modelo().EstructuraModificada = -1; }

// --- The rows --------------------------------------------------------------------------
void ActivarODesactivar(float x, float y, bool activar) {
    Modificada();
    ElegirBarra(x, y);
    const int b = platform::CInt(Valor(E().ElementoElegido));
    const auto& g = activar ? ganchosEntrega().ActivarBarra : ganchosEntrega().DesactivarBarra;
    if (g) g(b);
}

void InsertarViga(float x, float y) {
    if (E().ClicsPendientes == 0) shell::MostrarMensaje(25);
    ElegirBarra(x, y);
    const int b = ValorElegido();
    if (b < 1 || b > model::modelo().NumVigasRegular) {
        Pitar();
        shell::MostrarMensaje(10);
        return;
    }
    if (E().ClicsPendientes == 0) {
        PrimerClic(b, x, y);
        shell::MostrarMensaje(26);
        E().EstadoPrograma(62) = 1;
        return;
    }
    SegundoClic(b, true);
    const PuntosSeleccion& p = estadoEntrega().Puntos;
    if (ganchosEntrega().InsertarVigaEntreBarras)
        ganchosEntrega().InsertarVigaEntreBarras(p.Barra1, p.Barra2, p.X1, p.Z1, p.X2, p.Z2);
    Modificada();
    shell::MostrarMensaje(25);
}

void BarraAdicional(float x, float y) {
    if (!Dialogo("badic")) return;
    const int n = ElegirNudo(x, y);
    Planta& p = planta();
    if (Valor(Leer("badic", "Text1")) != 0) {
        if (n != 0) {
            p.DibujarBanda(p.AnclaBandaOrden, p.ExtremoBandaOrden, false);
            p.RestaurarModoDibujo();
        }
        Poner("badic", "Text2", E().ElementoElegido);
        Enfocar("badic", "Validar");
    } else if (n != 0) {
        Poner("badic", "Text1", E().ElementoElegido);
        Enfocar("badic", "Text2");
        p.Lienzo().PonerModoDibujo(7);
        p.Lienzo().PonerEstiloDibujo(2);
        p.AnclaBandaOrden = p.ExtremoBandaOrden = PuntoPlanta{x, y};
        shell::MostrarMensaje(61);
    }
}

void MoverNudo(float x, float y) {
    if (!Dialogo("Inclina")) return;
    const int n = ElegirNudo(x, y);
    const int nudo = static_cast<int>(Valor(Leer("Inclina", "Nudo")));
    if (nudo != 0) {
        Calar(x, y);
        Poner("Inclina", "X", Std(E().XVE(21)), 1);
        Poner("Inclina", "Z", Std(E().YVE(21)), 1);
        if (E().EstadoPrograma(7) > 0) {
            Enfocar("Inclina", "Aceptar");
        } else if (model::modelo().TipoEstructura == 1) {
            Poner("Inclina", "Y", Std(model::CoordNudo(nudo, 2)), 1);
            if (auto* c = dynamic_cast<platform::CajaTexto*>(Caja("Inclina", "Y", 1))) {
                c->PonerInicioSeleccion(0);
                c->PonerLongitudSeleccion(static_cast<int>(c->Texto().size()));
            }
            Enfocar("Inclina", "Y", 1);
        }
    }
    if (Valor(Leer("Inclina", "Nudo")) == 0 && n != 0) {
        Poner("Inclina", "Nudo", E().ElementoElegido);
        Enfocar("Inclina", "X", 1);
    }
}

void NuevoNudo(float x, float y) {
    if (!Dialogo("NUDONUE")) return;
    ElegirNudo(x, y);
    Calar(x, y);
    Poner("NUDONUE", "X", Std(E().XVE(21)), 0);
    Poner("NUDONUE", "Z", Std(E().YVE(21)), 0);
    Poner("NUDONUE", "Y", Std(model::CoordNudo(model::modelo().NumNudos, 2)), 0);
    Enfocar("NUDONUE", "Aceptar");
}

void BarraADialogo(float x, float y, const std::string& forma, const std::string& caja) {
    if (!Dialogo(forma)) return;
    ElegirBarra(x, y);
    if (BarraActivaElegida()) Poner(forma, caja, E().ElementoElegido);
}

void ListaADialogo(float x, float y, const std::string& forma, const std::string& caja) {
    if (!Dialogo(forma)) return;
    ElegirBarra(x, y);
    if (BarraActivaElegida()) Poner(forma, caja, ListaBarras());
}

void CopiaADialogo(float x, float y, const std::string& forma) {
    if (!Dialogo(forma)) return;
    E().ParametrosHerramienta(11) = 0;
    ElegirBarra(x, y);
    if (BarraActivaElegida()) Poner(forma, "COPIA", Q(E().ParametrosHerramienta(11)));
}

void CopiarBarra(float x, float y) {
    ElegirBarra(x, y);
    const int b = ValorElegido();
    const model::Modelo& m = model::modelo();
    if (b < 1 || b > m.NumBarras || m.BarraActiva(b) == 0) return;
    if (E().ElementoModelo != 0) {
        if (ganchosEntrega().CopiarPropiedadesBarra) ganchosEntrega().CopiarPropiedadesBarra(E().ElementoModelo, b);
        return;
    }
    E().ElementoModelo = b;
    Estado("Copiar barras: La barra de origen es la" + N(b) + ".Seleccione barra destino.");
    E().ClicsPendientes = 0;
}

void CopiarGrupoBarras(float x, float y) {
    if (E().ElementoModelo != 0) {
        if (SeleccionVentana(x, y, 134) && ganchosEntrega().CopiarPropiedadesBarra)
            ganchosEntrega().CopiarPropiedadesBarra(E().ElementoModelo, ValorElegido());
        return;
    }
    ElegirBarra(x, y);
    const int b = ValorElegido();
    const model::Modelo& m = model::modelo();
    if (b < 1 || b > m.NumBarras || m.BarraActiva(b) == 0) return;
    E().ElementoModelo = b;
    Estado("Copiar barras: La barra de origen es la" + N(b) + ".Seleccione Primer Vertice de Ventana de destino.");
}

void RepetirBarras(float x, float y) {
    if (!Dialogo("generar")) return;
    EstadoEntrega& s = estadoEntrega();
    const bool sinBarra = Valor(Leer("generar", "BARR")) < 1;
    if (sinBarra) s.NudoInicioVector = s.NudoFinVector = 0;
    E().XVE(20) = x;
    E().YVE(20) = y;
    E().EstadoPrograma(61) = 1;
    if (sinBarra) {
        ElegirBarra(x, y);
        const int b = ValorElegido();
        if (b < 1 || b > model::modelo().NumBarras) return;
        Poner("generar", "BARR", Q(b));
        s.NudoInicioVector = s.NudoFinVector = 0;
        return;
    }
    if (!Marcada("generar", "NUPA")) {
        s.NudoInicioVector = s.NudoFinVector = 0;
        return;
    }
    const int n = ElegirNudo(x, y);
    if (n > 0 && s.NudoInicioVector == 0) {
        s.NudoInicioVector = n;
        Estado("Vec Gen N.Ini=" + N(n));
    } else if (n > 0 && s.NudoFinVector == 0 && s.NudoInicioVector > 0) {
        s.NudoFinVector = n;
        Estado("Vec Gen N.Fin=" + N(n));
        const int a = s.NudoInicioVector;
        Poner("generar", "vx", N(model::CoordNudo(n, 1) - model::CoordNudo(a, 1)));
        Poner("generar", "VY", N(model::CoordNudo(n, 2) - model::CoordNudo(a, 2)));
        Poner("generar", "VZ", N(model::CoordNudo(n, 3) - model::CoordNudo(a, 3)));
        s.NudoInicioVector = s.NudoFinVector = 0;
    }
}

void NuevaEstructura(float x, float y) {
    const auto& definiendo = ganchosPlanta().DefiniendoGeometria;
    if (!definiendo || !definiendo()) return;
    if (model::modelo().TipoEstructura == 5) {
        if (!Dialogo("NUEVA5")) return;
        Calar(x, y);
        Poner("NUEVA5", "CX", F3(E().XVE(21)));
        Poner("NUEVA5", "CZ", F3(E().YVE(21)) + "\r");
    } else {
        if (!Dialogo("Nueva")) return;
        Calar(x, y);
        Poner("Nueva", "CoordX", F3(E().XVE(21)));
        Poner("Nueva", "CoordY", F3(E().YVE(21)));
        Poner("Nueva", "Cambio", N(Valor(Leer("Nueva", "Cambio")) + 1));
    }
}

void ZonasViguetas(float x, float y) {
    if (!Dialogo("TrazelForm")) return;
    if (Leer("TrazelForm", "PREF").empty()) {
        Calar(x, y);
        Poner("TrazelForm", "PPX", T(E().XVE(21)));
        Poner("TrazelForm", "PPY", T(E().YVE(21)));
        PonerColorTexto("TrazelForm", "SSCommand1", 0);
        Poner("TrazelForm", "PREF", "1");
        return;
    }
    if (!Leer("TrazelForm", "BarraRef").empty()) {
        if (ConsultarZona(x, y) == 0) {
            Poner("TrazelForm", "Zona", "");
            return;
        }
        const EstadoEntrega& s = estadoEntrega();
        const float sep = E().ParametrosHerramienta(2) / 100.0f;
        const int angulo = E().ParametrosHerramienta(3);
        Poner("TrazelForm", "Zona", E().ElementoElegido);
        Poner("TrazelForm", "PPX", N(s.PuntoZonaX));
        Poner("TrazelForm", "PPY", N(s.PuntoZonaZ));
        Poner("TrazelForm", "Separacion", N(sep));
        Poner("TrazelForm", "Angulo", N(angulo));
        auto& t = estadoResaltado().PoligonalPlanta;
        const float px = s.PuntoZonaX, pz = s.PuntoZonaZ;
        const float pts[4][2] = {{px - 0.1f, pz - 0.1f}, {px, pz}, {px + 0.1f, pz - 0.1f}, {px - 0.1f, pz - 0.1f}};
        for (int i = 1; i <= 4; ++i) {
            t(1, i) = pts[i - 1][0];
            t(2, i) = pts[i - 1][1];
        }
        t(1, 0) = 1;
        t(2, 0) = 4;
        DibujarPoligonalPlanta();
        Estado("Zona " + E().ElementoElegido + " sep. Actual=" + N(sep) + " Ang Actual=" + N(angulo));
        return;
    }
    ElegirBarra(x, y);
    Poner("TrazelForm", "BarraRef", E().ElementoElegido);
}

void EditoresCargas(float x, float y) {
    switch (shell::comandos().FamiliaCargaActual) {
        case 4: {
            if (!Dialogo("EditorCargasNudos")) return;
            const int n = ElegirNudo(x, y);
            Poner("EditorCargasNudos", "Numero", n > 0 ? E().ElementoElegido : "");
            break;
        }
        case 3:
        case 5: {
            const bool temp = shell::comandos().FamiliaCargaActual == 3;
            const std::string forma = temp ? "EDITCATE" : "EditorCargasBarras";
            if (!Dialogo(forma)) return;
            ElegirBarra(x, y);
            Poner(forma, temp ? "Numero" : "NumeroBarra", E().ParametrosHerramienta(11) < 1 ? "" : E().ElementoElegido);
            break;
        }
        case 6: {
            const std::string f = "EditorCargasZonas";
            if (!Dialogo(f)) return;
            if (Leer(f, "PREF").empty()) {
                ++E().ClicsPendientes;
                Calar(x, y);
                if (E().ClicsPendientes == 1) {
                    PrimerClic(0, x, y);
                    shell::MostrarMensaje(26);
                    E().EstadoPrograma(62) = 1;
                    Poner(f, "Text1", T(E().XVE(21)));
                    Poner(f, "Text2", T(E().YVE(21)));
                } else {
                    SegundoClic(0, true);
                    Modificada();
                    Poner(f, "Text3", T(E().XVE(21)));
                    Poner(f, "Text4", T(E().YVE(21)));
                    PonerColorTexto(f, "MARCAR", 0);
                    Poner(f, "PREF", "1");
                }
            } else {
                const int z = ConsultarZona(x, y);
                Poner(f, "NumeroZona", z != 0 ? E().ElementoElegido : "");
            }
            break;
        }
        default:
            break;
    }
}

// The hidden load editor that takes the load copies of a family.
std::string EditorDeFamilia(int familia) {
    switch (familia) {
        case 3: return "EDITCATE";
        case 4: return "EditorCargasNudos";
        case 6: return "EditorCargasZonas";
        default: return "EditorCargasBarras";
    }
}

void CopiarCargas(float x, float y) {
    if (!Dialogo(EditorDeFamilia(shell::comandos().FamiliaCargaActual))) return;
    double& origen = E().ElementoModelo;
    switch (shell::comandos().FamiliaCargaActual) {
        case 4: {
            const int n = ElegirNudo(x, y);
            if (n == 0) return Pitar();
            if (origen != 0) {
                Poner("EditorCargasNudos", "NudoOrigen", N(origen));
                Poner("EditorCargasNudos", "NudoDestino", E().ElementoElegido);
                Estado("Copiar cargas de nudos: Nudo" + N(origen) + " copiado sobre nudo " + E().ElementoElegido +
                       ". Seleccione nudo destino.");
            } else {
                origen = n;
                Estado("Copiar cargas de nudos: El nudo origen es el" + N(origen) + ".Seleccione nudo destino.");
            }
            break;
        }
        case 3:
        case 5: {
            const bool temp = shell::comandos().FamiliaCargaActual == 3;
            ElegirBarra(x, y);
            const int b = E().ParametrosHerramienta(11);
            if (b < 1) return Pitar();
            if (origen != 0) {
                if (temp) {
                    Poner("EDITCATE", "NudoOrigen", N(origen));
                    Poner("EDITCATE", "NudoDestino", N(b));
                    Estado("Copiar cargas Temper: Barra" + N(origen) + " copiada sobre barra" + N(b) +
                           ". Seleccione barra destino.");
                } else {
                    Poner("EditorCargasBarras", "Origen", N(origen));
                    Poner("EditorCargasBarras", "Destino", N(b));
                    Estado("Copiar cargas de barras: Barra" + N(origen) + " copiada sobre barra" + N(b) +
                           ". Seleccione barra destino.");
                }
            } else {
                origen = b;
                Estado(std::string(temp ? "Copiar cargas Temper" : "Copiar cargas de barras") +
                       ": La barra de origen es la" + N(origen) + ".Seleccione barra destino.");
            }
            break;
        }
        case 6: {
            if (ConsultarZona(x, y) == 0) return Pitar();
            if (origen != 0) {
                Poner("EditorCargasZonas", "Origen", N(origen));
                Poner("EditorCargasZonas", "Destino", E().ElementoElegido);
                Estado("Copiar cargas de zonas: Zona" + N(origen) + " copiada sobre zona " + E().ElementoElegido +
                       ". Seleccione zona destino.");
            } else {
                origen = ValorElegido();
                Estado("Copiar cargas de zonas: La zona de origen es la" + N(origen) + ".Seleccione zona destino.");
            }
            break;
        }
        default:
            break;
    }
}

void CopiarCargasVentana(float x, float y) {
    double& origen = E().ElementoModelo;
    const int familia = shell::comandos().FamiliaCargaActual;
    if (!Dialogo(EditorDeFamilia(familia))) return;
    if (origen == 0) {
        switch (familia) {
            case 4: {
                const int n = ElegirNudo(x, y);
                if (n == 0) return Pitar();
                origen = n;
                Estado("Copiar cargas de nudos: El nudo origen es el" + N(origen) + ".Seleccione Ventana Destino.");
                E().ClicsPendientes = 0;
                break;
            }
            case 3:
            case 5: {
                ElegirBarra(x, y);
                if (E().ParametrosHerramienta(11) < 1) return Pitar();
                origen = E().ParametrosHerramienta(11);
                Estado(std::string(familia == 3 ? "Copiar cargas de Temperat" : "Copiar cargas de barras") +
                       ": La barra de origen es la" + N(origen) + ".Seleccione Ventana Destino.");
                E().ClicsPendientes = 0;
                break;
            }
            case 6: {
                if (ConsultarZona(x, y) == 0) return Pitar();
                origen = ValorElegido();
                Estado("Copiar cargas de zonas: La zona de origen es la" + N(origen) + ".Seleccione zona destino.");
                break;
            }
            default:
                break;
        }
        return;
    }
    if (!SeleccionVentana(x, y, 134)) return;
    const std::string forma = EditorDeFamilia(familia);
    std::string cajaO = "Origen", cajaD = "Destino";
    if (familia == 3 || familia == 4) cajaO = "NudoOrigen", cajaD = "NudoDestino";
    Poner(forma, cajaO, N(origen));
    Anadir(forma, cajaD, "1");
    if (familia == 6)
        Estado("Copiar cargas de zonas: Zona" + N(origen) + " copiada sobre zona " + E().ElementoElegido +
               ". Seleccione zona destino.");
    E().ClicsPendientes = 0;
}

void MoverFondoDxf(float x, float y) {
    Calar(x, y);
    if (model::modelo().TipoEstructura == 5 && E().EstadoPrograma(100) < 0) E().YVE(21) = -E().YVE(21);
    E().XVE(61) += E().XVE(21);
    E().YVE(61) += E().YVE(21);
    planta().Lienzo().Cls();
    EjecutarRutinaGrafica(8);
}

void CondicionesContorno(float x, float y) {
    if (!Dialogo("PANELC")) return;
    const int n = ElegirNudo(x, y);
    if (n == 0) return Pitar();
    if (n < 1 || n > model::modelo().NumNudos) return Pitar(2);
    Poner("PANELC", "nudori", N(n));
    Poner("PANELC", "nudori", Leer("PANELC", "nudori") + "\r");
}

void ModeloContorno(int n) {
    E().ElementoModelo = n;
    Estado("Copiar Cond.Contorno: El nudo Modelo es el" + N(n) + ".Seleccione nudo a Copiar");
    Poner("PANELC", "Label1", E().ElementoElegido);
}

void CopiarContorno(float x, float y) {
    if (!Dialogo("PANELC")) return;
    const int n = ElegirNudo(x, y);
    if (n == 0) return Pitar();
    if (E().ElementoModelo != 0) Poner("PANELC", "NudoDestino", E().ElementoElegido);
    else ModeloContorno(n);
}

// A two-click box window that ends in an order appended to a dialog's box.
void VentanaConOrden(float x, float y, const std::string& forma, const std::string& caja, int mensaje) {
    if (E().ClicsPendientes == 0) shell::MostrarMensaje(mensaje);
    if (!SeleccionVentana(x, y, 0)) return;
    Anadir(forma, caja, "1");
    Modificada();
    shell::MostrarMensaje(mensaje);
}

void CopiarContornoGrupo(float x, float y) {
    if (!Dialogo("PANELC")) return;
    if (E().ElementoModelo != 0) return VentanaConOrden(x, y, "PANELC", "NudoDestino", 25);
    const int n = ElegirNudo(x, y);
    if (n == 0) return Pitar();
    ModeloContorno(n);
    E().ClicsPendientes = 0;
}

void MasPilar(float x, float y) {
    if (!Dialogo("PILAR")) return;
    ElegirNudo(x, y);
    Calar(x, y);
    Poner("PILAR", "X", Std(E().XVE(21)));
    Poner("PILAR", "Z", Std(E().YVE(21)));
    if (Marcada("PILAR", "EDITAR")) Anadir("PILAR", "BORRA", "1");
    Enfocar("PILAR", "APLICAR");
}

void MenosPilar(float x, float y) {
    if (!Dialogo("PILAR")) return;
    if (ElegirNudo(x, y) != 0) Poner("PILAR", "BORRA", E().ElementoElegido);
}

void MenosHueco(float x, float y) {
    if (!Dialogo("PILAR")) return;
    ElegirNudo(x, y);
    Calar(x, y);
    estadoEntrega().Puntos.X1 = E().XVE(21);
    estadoEntrega().Puntos.Z1 = E().YVE(21);
    Anadir("PILAR", "hueco", "1");
    Modificada();
    shell::MostrarMensaje(129);
}

void ClicIzquierdo(float x, float y) {
    const int g = E().Grupo(), o = E().Operacion();
    auto es = [&](int a, int b) { return g == a && o == b; };
    if (es(3, 2)) return ActivarODesactivar(x, y, true);
    if (es(3, 3)) return ActivarODesactivar(x, y, false);
    if (es(3, 5)) return InsertarViga(x, y);
    if (es(3, 1)) return BarraAdicional(x, y);
    if (es(3, 4)) return MoverNudo(x, y);
    if (es(3, 8)) return NuevoNudo(x, y);
    if (es(4, 1)) return BarraADialogo(x, y, "EditorBarras", "NumeroBarra");
    if (es(3, 16)) return BarraADialogo(x, y, "VOLO", "Text1");
    if (es(4, 4)) return CopiarBarra(x, y);
    if (es(3, 9)) return RepetirBarras(x, y);
    if (es(3, 17)) {
        if (!Dialogo("generar")) return;
        if (SeleccionVentana(x, y, 134)) Poner("generar", "BARR", "-1");
        return;
    }
    if (es(4, 7)) return CopiarGrupoBarras(x, y);
    if (es(-1, 1)) return NuevaEstructura(x, y);
    if (es(3, 6)) return ZonasViguetas(x, y);
    if (es(7, 3)) return EditoresCargas(x, y);
    if (es(7, 6)) return CopiarCargas(x, y);
    if (es(7, 7)) return CopiarCargasVentana(x, y);
    if (es(-1, 2)) return MoverFondoDxf(x, y);
    if (es(4, 11)) return ListaADialogo(x, y, "EDIVIPI", "Text1");
    if (es(3, 10)) return ListaADialogo(x, y, "INTER", "BARR");
    if (es(4, 12)) {
        if (!Dialogo("EDIVIPI")) return;
        Modificada();
        return CopiaADialogo(x, y, "EDIVIPI");
    }
    if (es(10, 21)) return ListaADialogo(x, y, "BETA", "Text1");
    if (es(10, 22)) return CopiaADialogo(x, y, "BETA");
    if (es(6, 1)) return CondicionesContorno(x, y);
    if (es(6, 2)) return CopiarContorno(x, y);
    if (es(6, 3)) return CopiarContornoGrupo(x, y);
    if (es(3, 11)) return MasPilar(x, y);
    if (es(3, 12)) return MenosPilar(x, y);
    if (es(3, 13)) {
        if (!Dialogo("PILAR")) return;
        if (E().ClicsPendientes == 0) shell::MostrarMensaje(127);
        if (!SeleccionVentana(x, y, 134)) return;
        Anadir("PILAR", "hueco", "1");
        Modificada();
        shell::MostrarMensaje(127);
        return;
    }
    if (es(3, 14)) return MenosHueco(x, y);
    if (es(3, 15)) {
        if (!Dialogo("MUEVEG")) return;
        return VentanaConOrden(x, y, "MUEVEG", "MOV", 25);
    }
}

void BorrarBandaCaja() {
    Planta& p = planta();
    p.DibujarBanda(p.AnclaBandaOrden, p.ExtremoBandaOrden, true);
    p.RestaurarModoDibujo();
}

void ClicDerecho() {
    shell::Estado& e = E();
    const int g = e.Grupo(), o = e.Operacion();
    auto es = [&](int a, int b) { return g == a && o == b; };
    if (es(7, 5)) e.AbortarProceso = 1;
    if (es(3, 4) || es(4, 4)) AnularClicDerechoEdicion();
    if (es(3, 15) && e.ClicsPendientes == 1) {
        e.ClicsPendientes = 0;
        BorrarBandaCaja();
        shell::MostrarMensaje(130);
    }
    for (int grupo : {4, 7}) {
        if (!es(grupo, 7)) continue;
        if (e.ClicsPendientes == 0) {
            e.ElementoModelo = 0;
            shell::MostrarMensaje(grupo == 4 ? 132 : 135);
        } else if (e.ClicsPendientes == 1) {
            e.ClicsPendientes = 0;
            BorrarBandaCaja();
            shell::MostrarMensaje(133);
        }
    }
    if (es(3, 5) && e.ClicsPendientes == 1) {
        e.ClicsPendientes = 0;
        Planta& p = planta();
        p.DibujarBanda(p.AnclaBandaOrden, p.ExtremoBandaOrden, false);
        p.RestaurarModoDibujo();
        shell::MostrarMensaje(25);
    }
    if (es(7, 6)) {
        e.ElementoModelo = 0;
        shell::MostrarMensaje(81);
    }
    if (es(4, 12)) {
        e.EstadoPrograma(2) = 11;
        shell::MostrarMensaje(18);
    } else if (es(10, 22)) {
        e.EstadoPrograma(2) = 21;
        shell::MostrarMensaje(18);
    }
}

}  // namespace

void AnularClicDerechoEdicion() {
    shell::Estado& e = E();
    if (e.Grupo() == 3 && e.Operacion() == 4 && Dialogo("Inclina")) {
        Poner("Inclina", "Nudo", "");
        for (int i : {1, 0}) {
            Poner("Inclina", "X", "", i);
            Poner("Inclina", "Y", "", i);
            Poner("Inclina", "Z", "", i);
        }
        Enfocar("Inclina", "Nudo");
        shell::MostrarMensaje(34);
    }
    if (e.Grupo() == 4 && e.Operacion() == 4) {
        e.ElementoModelo = 0;
        shell::MostrarMensaje(44);
    }
}

void EntregarClicPlanta(int boton, int /*mayus*/, float x, float y) {
    if (boton == 2) return ClicDerecho();
    if (boton == 1) ClicIzquierdo(x, y);
}

void InstalarEntregaPlanta() { ganchosPlanta().ClicPlanta = EntregarClicPlanta; }

}  // namespace views
