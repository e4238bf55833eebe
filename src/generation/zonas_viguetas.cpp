#include "generation/zonas_viguetas.h"

#include "generation/trazel_form.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/mbf.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "views/kernel.h"
#include "views/planta.h"

namespace generation {

EstadoZonasViguetas& estadoZonas() {
    static EstadoZonasViguetas e;
    return e;
}

GanchosZonasViguetas& ganchosZonas() {
    static GanchosZonasViguetas g;
    return g;
}

namespace {

using model::PanelRejilla;

constexpr float kPi = 3.141593f;
constexpr float kMitadSimbolo = 0.5f;
constexpr float kCasiCero = 0.00001f;
constexpr int kExtremosPorBarra = 20;
constexpr float kRegistroVacio = 0.0001f;

// Colours of the plan named by their cells of ColoresPantalla.
constexpr int kColorFondo = 1;
constexpr int kColorNudos = 6;
constexpr int kColorForjados = 7;
constexpr int kColorMalDefinido = 10;

// Where an engine failure happened, for its report.
int lineaError = 0;

model::Modelo& M() { return model::modelo(); }
shell::Estado& E() { return shell::estado(); }
EstadoZonasViguetas& Z() { return estadoZonas(); }

struct Disposicion {
    int16_t tipo = 0, referencia = 0, separacion = 0;
    bool operator==(const Disposicion&) const = default;
};

Disposicion DisposicionDe(int s, int j, int i) {
    return {Z().TipoVigueta(s, j, i), Z().ReferenciaVigueta(s, j, i), Z().SeparacionCm(s, j, i)};
}

void FijarDisposicion(int s, int j, int i, const Disposicion& d) {
    Z().TipoVigueta(s, j, i) = d.tipo;
    Z().ReferenciaVigueta(s, j, i) = d.referencia;
    Z().SeparacionCm(s, j, i) = d.separacion;
}

void DimensionarTablas() {
    EstadoZonasViguetas& z = Z();
    const model::Modelo& m = M();
    for (auto* t : {&z.TipoVigueta, &z.ReferenciaVigueta, &z.SeparacionCm})
        t->Dimensionar(m.NumPlantas, m.NumVanosZ, m.NumVanosX);
    z.PuntoPasoX.Dimensionar(m.NumPlantas, m.NumVanosZ, m.NumVanosX);
    z.PuntoPasoZ.Dimensionar(m.NumPlantas, m.NumVanosZ, m.NumVanosX);
    z.ListaZona.Dimensionar(0, m.NumVanosZ * m.NumVanosX);
}

void LeerMensajes() {
    EstadoZonasViguetas& z = Z();
    platform::FicheroTexto f(shell::RutaPrograma("TRAZEL.MSJ"), platform::ModoTexto::Lectura);
    z.ValorMensajes = f.LeerEntero();
    int k = 0;
    do {
        if (++k > 10) model::LanzarIndiceFueraDeIntervalo(k, 1, 10);
        std::string linea = f.LeerLinea();
        linea = platform::Izquierda(linea, 30);
        z.Mensajes[static_cast<size_t>(k)] = linea + platform::Espacios(30 - platform::Longitud(linea));
    } while (!f.FinFichero());
    f.Cerrar();
}

// --- Drawing on the plan ----------------------------------------------------

platform::Superficie& Lienzo() { return views::planta().Lienzo(); }

void PonerColor(int celda) { Lienzo().PonerColorLapiz(platform::QBColor(E().ColoresPantalla(celda))); }

void LineaPlanta(float x1, float z1, float x2, float z2) {
    const views::PuntoPlanta p = views::TransformacionPlanta(x1, z1);
    const views::PuntoPlanta q = views::TransformacionPlanta(x2, z2);
    Lienzo().Linea(p.x, p.y, q.x, q.y);
}

float Xn(int nudo) { return model::CoordNudo(nudo, 1); }
float Zn(int nudo) { return model::CoordNudo(nudo, 3); }

// The joist direction of a panel; false when its kind gives none.
bool DireccionPanel(const PanelRejilla& p, float& dx, float& dz) {
    const Disposicion d = DisposicionDe(p.planta, p.fila, p.vanoX);
    if (d.tipo == kPerpendicularABarra || d.tipo == kParalelaABarra) {
        const int r = d.referencia;
        if (r < 1) {
            platform::Pitido();
            return false;
        }
        const int ni = M().NudoInicial(r), nf = M().NudoFinal(r);
        const float ex = Xn(nf) - Xn(ni), ez = Zn(nf) - Zn(ni);
        const float l = std::sqrt(ex * ex + ez * ez);
        if (l == 0) platform::Lanzar(platform::errores::kDivisionPorCero, "DireccionPanel");
        const float ux = ex / l, uz = ez / l;
        if (d.tipo == kPerpendicularABarra) {
            dx = -uz;
            dz = ux;
        } else {
            dx = ux;
            dz = uz;
        }
        return true;
    }
    if (d.tipo == kAnguloFijo) {
        const float t = static_cast<float>(d.referencia) * (kPi / 180.0f);
        dx = std::cos(t);
        dz = std::sin(t);
        return true;
    }
    return false;
}

PanelRejilla PanelValido(int numero) {
    if (numero < 1 || numero > model::NumPaneles())
        model::LanzarIndiceFueraDeIntervalo(numero, 1, model::NumPaneles());
    return model::DecodificarPanel(numero);
}

void DibujarPanel(int numero) {
    const PanelRejilla p = PanelValido(numero);
    const ZonaPanel zona = ZonaDePanel(p);
    const float cx = zona.centroX, cz = zona.centroZ;
    float dx = 0, dz = 0;
    const bool conDireccion = DireccionPanel(p, dx, dz);
    if (Z().SeparacionCm(p.planta, p.fila, p.vanoX) == 0) {
        const views::PuntoPlanta c = views::TransformacionPlanta(cx, cz);
        Lienzo().Circulo(c.x, c.y, 0.1f * E().XVE(19));
        return;
    }
    if (!conDireccion) dx = dz = 0;
    const float ax = cx - kMitadSimbolo * dx, az = cz - kMitadSimbolo * dz;
    const float bx = cx + kMitadSimbolo * dx, bz = cz + kMitadSimbolo * dz;
    const float punta = 0.125f * (dx + dz);
    LineaPlanta(ax, az, bx, bz);
    LineaPlanta(ax, az, ax + punta, az + punta);
    LineaPlanta(bx - punta, bz - punta, bx, bz);
    if (E().EstadoPrograma(71) > 0)
        GenerarViguetasPanel(numero, nullptr,
                             [](const Vigueta& v) { LineaPlanta(v.x1, v.z1, v.x2, v.z2); });
}

void DibujarPanelesPlanta(int planta) {
    const int p = model::PanelesPorPlanta();
    for (int n = (planta - 1) * p + 1; n <= planta * p; ++n) DibujarPanel(n);
}

// The panels of the current storey, then the nodes of its level.
void RedibujarPlanta() {
    const model::Modelo& m = M();
    const int planta = E().EstadoPrograma(6);
    PonerColor(kColorForjados);
    if (planta >= 1 && planta <= m.NumPlantas) DibujarPanelesPlanta(planta);
    PonerColor(kColorNudos);
    int primero = 1, ultimo = m.NumNudos;
    if (m.TipoEstructura == 1) {
        primero = planta * m.PilaresPorPlanta + 1;
        ultimo = E().EstadoPrograma(105) == 2 ? m.NumNudos : primero + m.PilaresPorPlanta - 1;
    }
    if (E().EstadoPrograma(101) <= 0) return;
    const views::EstadoRutinaGrafica& ventana = views::estadoRutinaGrafica();
    platform::Superficie& l = Lienzo();
    for (int n = primero; n <= ultimo && n <= m.NumNudos; ++n) {
        const views::PuntoPlanta c = views::TransformacionPlanta(Xn(n), Zn(n));
        l.Circulo(c.x, c.y, 1);
        if (E().EstadoPrograma(72) <= 0) continue;
        // Unused nodes, and in a building the nodes whose pillar above is
        // off, carry their number.
        int color = 0;
        if (m.NudoUsado(n) < 1)
            color = 5;
        else if (m.TipoEstructura == 1 && m.NumVigasRegular + n <= m.NumBarras && m.BarraActiva(m.NumVigasRegular + n) == 0)
            color = 3;
        if (color == 0) continue;
        const float x = c.x + 8, y = c.y + 5;
        if (x < ventana.recorteIzquierda || x > ventana.recorteDerecha || y < ventana.recorteAbajo ||
            y > ventana.recorteArriba)
            continue;
        const std::string texto = platform::QuitarPrimerCaracter(n);
        PonerColor(color);
        l.PonerXActual(x - l.AnchoTexto(texto) / 2);
        l.PonerYActual(y + l.AltoTexto(texto) / 2);
        l.ImprimirSinSalto(texto);
        PonerColor(2);
    }
}

// --- FO -------------------------------------------------------------------

template <class F>
void RecorrerPaneles(F&& f) {
    const model::Modelo& m = M();
    for (int i = 1; i <= m.NumVanosX; ++i)
        for (int j = 1; j <= m.NumVanosZ; ++j)
            for (int s = 1; s <= m.NumPlantas; ++s) f(s, j, i);
}

// FO is written beside itself and renamed into place, so a failed write
// keeps the last good layout.
template <class F>
void EscribirFicheroFO(F&& cuerpo) {
    const std::string ruta = model::RutaTrabajo("FO");
    const std::string temporal = platform::RutaTemporalJunto(ruta);
    {
        platform::FicheroTexto f(temporal, platform::ModoTexto::Escritura);
        f.ImprimirLinea(std::string("1"));
        cuerpo(f);
        f.Cerrar();
    }
    platform::RenombrarFichero(temporal, ruta);
}

void EscribirFO() {
    lineaError = 800;
    EstadoZonasViguetas& z = Z();
    EscribirFicheroFO([&](platform::FicheroTexto& f) {
        // A large building has tens of thousands of lines: whole numbers go
        // out in one run, and so do the reference points while they are
        // whole (a whole single prints as the same integer).
        std::vector<int16_t> enteros;
        RecorrerPaneles([&](int s, int j, int i) {
            enteros.push_back(z.TipoVigueta(s, j, i));
            enteros.push_back(z.ReferenciaVigueta(s, j, i));
            enteros.push_back(z.SeparacionCm(s, j, i));
        });
        f.ImprimirLineasEnteros(enteros);
        enteros.clear();
        auto volcar = [&] {
            f.ImprimirLineasEnteros(enteros);
            enteros.clear();
        };
        auto punto = [&](float v) {
            if (v > -32768.0f && v < 32768.0f && v == static_cast<float>(static_cast<int16_t>(v))) {
                enteros.push_back(static_cast<int16_t>(v));
                return;
            }
            volcar();
            f.ImprimirLinea(v);
        };
        RecorrerPaneles([&](int s, int j, int i) {
            punto(z.PuntoPasoX(s, j, i));
            punto(z.PuntoPasoZ(s, j, i));
        });
        volcar();
    });
    z.Cargado = 1;
}

void LeerFO() {
    lineaError = 900;
    EstadoZonasViguetas& z = Z();
    const std::string ruta = model::RutaTrabajo("FO");
    if (!platform::ExisteFichero(ruta)) {
        platform::FicheroTexto nuevo(ruta, platform::ModoTexto::Anadir);
        nuevo.Cerrar();
        return;
    }
    if (platform::LongitudFichero(ruta) < 2) return;
    bool completo = true;
    {
        platform::FicheroTexto f(ruta, platform::ModoTexto::Lectura);
        f.LeerTexto();
        RecorrerPaneles([&](int s, int j, int i) {
            if (!completo) return;
            for (TablaPaneles<int16_t>* t : {&z.TipoVigueta, &z.ReferenciaVigueta, &z.SeparacionCm}) {
                if (f.FinFichero()) {
                    completo = false;
                    return;
                }
                (*t)(s, j, i) = f.LeerEntero();
            }
        });
        bool avisado = false;
        RecorrerPaneles([&](int s, int j, int i) {
            if (!completo) return;
            for (TablaPaneles<float>* t : {&z.PuntoPasoX, &z.PuntoPasoZ}) {
                if (f.FinFichero()) {
                    completo = false;
                    if (!avisado) {
                        avisado = true;
                        E().TextoMensaje = "Error Trazel=" + platform::Str(platform::errores::kEntradaPasadoFinal) +
                                           ":" + platform::Str(lineaError);
                        shell::MostrarMensaje(0);
                    }
                    return;
                }
                (*t)(s, j, i) = f.LeerSimple();
            }
        });
        f.Cerrar();
    }
    z.Cargado = 1;
    // A short file (the layouts alone, or cut off) is completed from the
    // tables at once, so that every reader finds both blocks.
    if (!completo) EscribirFO();
}

// --- Modes ------------------------------------------------------------------

struct RangoPlantas {
    int primera = 0, ultima = 0;
};

RangoPlantas RangoDeTrabajo() {
    const int s = E().EstadoPrograma(6);
    const int propagacion = E().EstadoPrograma(7);
    if (propagacion == 1) return {1, M().NumPlantas};
    if (propagacion == 2) return {M().RangoGrupoPlanta(1, s), M().RangoGrupoPlanta(2, s)};
    return {s, s};
}

void Inicializar(int16_t angulo, int16_t separacion) {
    lineaError = 330;
    RecorrerPaneles([&](int s, int j, int i) { FijarDisposicion(s, j, i, {kAnguloFijo, angulo, separacion}); });
    Z().Cargado = 1;
    RedibujarPlanta();
    EscribirFO();
}

void AplicarDisposicion(const std::string& texto) {
    lineaError = 100;
    EstadoZonasViguetas& z = Z();
    const views::CeldasVistas& v = views::celdasVistas();
    const int16_t tipo = platform::CInt(E().PuntoClicX);
    const int16_t separacion = platform::Entero16(platform::Int(100.0 * v.SeparacionViguetas + 0.01));
    Disposicion d{kAnguloFijo, 0, 0};
    if (separacion != 0) {
        d.tipo = tipo;
        d.separacion = separacion;
        d.referencia = (tipo == kPerpendicularABarra || tipo == kParalelaABarra)
                           ? platform::CInt(E().PuntoClicY)
                           : platform::Entero16(platform::Int(v.AnguloViguetas + 0.01));
    }
    const RangoPlantas rango = RangoDeTrabajo();
    const int actual = E().EstadoPrograma(6);
    if (texto == "T") {
        PonerColor(kColorFondo);
        DibujarPanelesPlanta(actual);
        for (int s = rango.primera; s <= rango.ultima; ++s)
            for (int j = 1; j <= M().NumVanosZ; ++j)
                for (int i = 1; i <= M().NumVanosX; ++i) {
                    FijarDisposicion(s, j, i, d);
                    z.PuntoPasoX(s, j, i) = z.PuntoZonaX;
                    z.PuntoPasoZ(s, j, i) = z.PuntoZonaZ;
                }
        PonerColor(kColorForjados);
        DibujarPanelesPlanta(actual);
        EscribirFO();
        return;
    }
    const int numero = static_cast<int>(platform::Int(platform::Val(trazelForm().Zona.Texto())));
    if (numero == 0) return;
    const std::vector<int> lista = PanelesDeZona(ZonaDePanel(PanelValido(numero)));
    PonerColor(kColorFondo);
    for (int n : lista) DibujarPanel(n);
    for (int n : lista) {
        const PanelRejilla p = model::DecodificarPanel(n);
        FijarDisposicion(p.planta, p.fila, p.vanoX, d);
        z.PuntoPasoX(p.planta, p.fila, p.vanoX) = z.PuntoZonaX;
        z.PuntoPasoZ(p.planta, p.fila, p.vanoX) = z.PuntoZonaZ;
        if (E().EstadoPrograma(7) >= 1)
            for (int s = rango.primera; s <= rango.ultima; ++s) FijarDisposicion(s, p.fila, p.vanoX, d);
    }
    PonerColor(kColorForjados);
    for (int n : lista) DibujarPanel(n);
}

void BuscarZona(std::string& texto) {
    lineaError = 500;
    EstadoZonasViguetas& z = Z();
    shell::Estado& e = E();
    const int total = model::NumPaneles();
    const double pedido = platform::Val(texto);
    int resultado = 0;
    if (pedido <= 0 || pedido > total) {
        const float escala = e.XVE(19);
        if (escala == 0) platform::Lanzar(platform::errores::kDivisionPorCero, "BuscarZona");
        const float x = (e.XVE(20) / 2 - e.EstadoPrograma(3)) / escala;
        const float zc = e.YVE(19) - (e.EstadoPrograma(4) - (200 - e.YVE(20))) / escala;
        const int s = e.EstadoPrograma(6);
        const int p = model::PanelesPorPlanta();
        for (int n = (s - 1) * p + 1; n <= s * p && s >= 1; ++n) {
            const ZonaPanel zona = ZonaDePanel(model::DecodificarPanel(n));
            if (std::fabs(zona.centroX - x) + std::fabs(zona.centroZ - zc) <= 4 / escala) {
                resultado = n;
                break;
            }
        }
        texto = platform::Str(resultado);
    } else {
        resultado = static_cast<int>(pedido);
    }
    if (resultado > 0) {
        const PanelRejilla p = PanelValido(resultado);
        e.ParametrosHerramienta(2) = z.SeparacionCm(p.planta, p.fila, p.vanoX);
        e.ParametrosHerramienta(3) = z.ReferenciaVigueta(p.planta, p.fila, p.vanoX);
        z.PuntoZonaX = z.PuntoPasoX(p.planta, p.fila, p.vanoX);
        z.PuntoZonaZ = z.PuntoPasoZ(p.planta, p.fila, p.vanoX);
        if (e.EstadoPrograma(71) <= 0) {
            const std::vector<int> lista = PanelesDeZona(ZonaDePanel(p));
            e.ParametrosHerramienta(10) = static_cast<int16_t>(lista.size());
            z.ListaZona(0) = static_cast<int16_t>(lista.size());
            for (size_t k = 0; k < lista.size(); ++k) {
                e.ParametrosHerramienta(11 + static_cast<int>(k)) = static_cast<int16_t>(lista[k]);
                z.ListaZona(1 + static_cast<int>(k)) = static_cast<int16_t>(lista[k]);
            }
        } else {
            texto = platform::Str(resultado);
        }
    }
    e.ElementoElegido = platform::Str(resultado);
}

void CentroideZona() {
    lineaError = 900;
    const PanelRejilla p = PanelValido(E().ParametrosHerramienta(2));
    const ZonaPanel zona = ZonaDePanel(p);
    float dx = 0, dz = 0;
    DireccionPanel(p, dx, dz);
    E().DatosDibujoBarra(39) = zona.centroX;
    E().DatosDibujoBarra(40) = zona.centroZ;
}

void Recargar() {
    lineaError = 700;
    DimensionarTablas();
    LeerFO();
}

// Line 1 and the layouts of the grid as it will be after an insertion.
void ReescribirParaInsercion(int16_t direccion, int16_t vano) {
    lineaError = 600;
    EstadoZonasViguetas& z = Z();
    const model::Modelo& m = M();
    const shell::Estado& e = E();
    const int actual = e.EstadoPrograma(6);
    auto escribir = [](platform::FicheroTexto& f, int16_t tipo, int16_t ref, int16_t sep) {
        f.ImprimirLinea(static_cast<int>(tipo));
        f.ImprimirLinea(static_cast<int>(ref));
        f.ImprimirLinea(static_cast<int>(sep));
    };
    auto existente = [&](platform::FicheroTexto& f, int s, int j, int i) {
        escribir(f, z.TipoVigueta(s, j, i), z.ReferenciaVigueta(s, j, i), z.SeparacionCm(s, j, i));
    };
    if (e.EstadoPrograma(1) == 3 && e.EstadoPrograma(2) == 19) {
        EscribirFicheroFO([&](platform::FicheroTexto& f) {
            RecorrerPaneles([&](int s, int j, int i) {
                existente(f, s, j, i);
                if (s == actual) existente(f, s, j, i);
            });
        });
    } else if (e.EstadoPrograma(1) == 3 && e.EstadoPrograma(2) == 16) {
        const int lado = e.ParametrosHerramienta(90);
        const bool soloViga = ganchosZonas().SoloVigaVoladizo ? ganchosZonas().SoloVigaVoladizo() : false;
        int vanoPoligonal = 0;
        if (soloViga) {
            if (!ganchosZonas().VanoVoladizo)
                platform::Lanzar(platform::errores::kLlamadaNoValida, "VanoVoladizo sin instalar");
            vanoPoligonal = ganchosZonas().VanoVoladizo();
        }
        // The new panel beside (s, j, i) copies its kind and value; its
        // spacing too, unless the cantilever carries a beam alone there.
        auto nuevo = [&](platform::FicheroTexto& f, int s, int j, int i) {
            const int posicion = lado <= 2 ? i : j;
            const bool sinForjado = (soloViga && posicion != vanoPoligonal) ||
                                    (e.EstadoPrograma(7) < 1 && s != actual);
            f.ImprimirLinea(static_cast<int>(z.TipoVigueta(s, j, i)));
            f.ImprimirLinea(static_cast<int>(z.ReferenciaVigueta(s, j, i)));
            if (sinForjado)
                f.ImprimirLinea(std::string(" 0"));
            else
                f.ImprimirLinea(static_cast<int>(z.SeparacionCm(s, j, i)));
        };
        const bool antes = lado == 1 || lado == 3;
        EscribirFicheroFO([&](platform::FicheroTexto& f) {
            for (int i = 1; i <= m.NumVanosX; ++i) {
                if (lado >= 3 && i == vano && antes)
                    for (int j = 1; j <= m.NumVanosZ; ++j)
                        for (int s = 1; s <= m.NumPlantas; ++s) nuevo(f, s, j, i);
                for (int j = 1; j <= m.NumVanosZ; ++j) {
                    const bool aqui = lado <= 2 && j == vano;
                    if (aqui && antes)
                        for (int s = 1; s <= m.NumPlantas; ++s) nuevo(f, s, j, i);
                    for (int s = 1; s <= m.NumPlantas; ++s) existente(f, s, j, i);
                    if (aqui && !antes)
                        for (int s = 1; s <= m.NumPlantas; ++s) nuevo(f, s, j, i);
                }
                if (lado >= 3 && i == vano && !antes)
                    for (int j = 1; j <= m.NumVanosZ; ++j)
                        for (int s = 1; s <= m.NumPlantas; ++s) nuevo(f, s, j, i);
            }
        });
    } else {
        // A span split in two: the panels of that span are written twice.
        EscribirFicheroFO([&](platform::FicheroTexto& f) {
            for (int i = 1; i <= m.NumVanosX; ++i) {
                const int veces = (direccion == 1 && i == vano) ? 2 : 1;
                for (int k = 0; k < veces; ++k)
                    for (int j = 1; j <= m.NumVanosZ; ++j) {
                        const int vecesZ = (direccion == 2 && j == vano) ? 2 : 1;
                        for (int kz = 0; kz < vecesZ; ++kz)
                            for (int s = 1; s <= m.NumPlantas; ++s) existente(f, s, j, i);
                    }
            }
        });
    }
    z.Redimensionar = 1;
    z.Cargado = 0;
}

// The joists of a panel (its place in the grid and its number), below.
template <class Contar, class Generar>
double ViguetasDePanel(const PanelRejilla& p, int numero, const Contar& alContarExtremo, const Generar& alGenerar);

// The slab-load pass: every joist of the building as two shares on the
// beams under its ends.

void PasadaCargasForjado() {
    lineaError = 400;
    const model::Modelo& m = M();
    const int barras = m.NumBarrasCopia;
    struct Extremo {
        float area = kRegistroVacio, posicion = kRegistroVacio;
    };
    std::vector<Extremo> registros(static_cast<size_t>(kExtremosPorBarra) * (barras > 0 ? barras : 0));
    model::Tabla<int16_t> contador(0, barras + 1);

    auto anotar = [&](int barra, float area, float x, float z) {
        if (barra < 1 || barra > barras) model::LanzarIndiceFueraDeIntervalo(barra, 1, barras);
        const int n = contador(barra);
        const size_t r = static_cast<size_t>(kExtremosPorBarra) * static_cast<size_t>(barra - 1) +
                         static_cast<size_t>((n < kExtremosPorBarra ? n : kExtremosPorBarra) - 1);
        // The reader takes 20 ends a bar: any further end adds its share
        // to the bar's last record, never to the next bar's.
        if (n > kExtremosPorBarra) {
            registros[r].area += area;
            return;
        }
        const int ni = m.NudoInicial(barra);
        const float ex = x - m.CoordNudos(1, ni), ez = z - m.CoordNudos(3, ni);
        registros[r] = {area, std::sqrt(ex * ex + ez * ez)};
    };

    std::vector<double> areaPlanta(static_cast<size_t>(m.NumPlantas) + 1, 0.0);
    // The panels in number order, storey by storey, row by row: each one's
    // place is known here, so none is decoded from its number.
    int n = 0;
    for (int s = 1; s <= m.NumPlantas; ++s)
        for (int j = 1; j <= m.NumVanosZ; ++j)
            for (int i = 1; i <= m.NumVanosX; ++i) {
                const PanelRejilla pr{s, j, i};
                const float paso = std::fabs(0.01f * static_cast<float>(Z().SeparacionCm(s, j, i)));
                areaPlanta[static_cast<size_t>(s)] += ViguetasDePanel(
                    pr, ++n, [&](int barra) { ++contador(barra); },
                    [&](const Vigueta& v) {
                        const float dx = v.x2 - v.x1, dz = v.z2 - v.z1;
                        const float area = 0.5f * paso * std::sqrt(dx * dx + dz * dz);
                        anotar(v.barra1, area, v.x1, v.z1);
                        anotar(v.barra2, area, v.x2, v.z2);
                    });
            }

    {
        // Half a million records: encode them all, then write them at once
        // (the bytes are the same as record by record; most ends are empty,
        // so the empty value is encoded only once). Each record's 8 bytes
        // take the place of its two values, so no second table of
        // megabytes is needed.
        static_assert(sizeof(Extremo) == 8);
        const platform::BytesMBF vacio = platform::MKSMBF(kRegistroVacio);
        // The joists of a panel share their area, and a bar's records follow
        // one another through a panel: each value's coding is kept, by its
        // bits, for the records after it (the fill's to begin with).
        struct Codificado {
            uint32_t bits;
            platform::BytesMBF bytes;
        };
        Codificado ultimaArea{std::bit_cast<uint32_t>(kRegistroVacio), vacio}, ultimaPosicion = ultimaArea;
        auto codificar = [](Codificado& ultimo, float v, uint8_t* destino) {
            const uint32_t bits = std::bit_cast<uint32_t>(v);
            if (bits != ultimo.bits) {
                platform::MKSMBF(v, ultimo.bytes.data());
                ultimo.bits = bits;
            }
            std::memcpy(destino, ultimo.bytes.data(), 4);
        };
        uint8_t* const bytes = reinterpret_cast<uint8_t*>(registros.data());
        // A bar's ends fill its records from the first, one a counted end
        // at most: past its count a bar's records were never written, and
        // a bar without ends (a pillar, most bars) is one copy of a whole
        // empty bar.
        constexpr size_t kBytesBarra = 8 * static_cast<size_t>(kExtremosPorBarra);
        uint8_t barraVacia[kBytesBarra];
        for (size_t k = 0; k < kBytesBarra; k += 4) std::copy(vacio.begin(), vacio.end(), barraVacia + k);
        for (int b = 1; b <= barras; ++b) {
            const size_t primero = static_cast<size_t>(kExtremosPorBarra) * static_cast<size_t>(b - 1);
            const int n = contador(b);
            const size_t usados = static_cast<size_t>(n < 0 ? 0 : (n < kExtremosPorBarra ? n : kExtremosPorBarra));
            for (size_t k = 0; k < usados; ++k) {
                const Extremo x = registros[primero + k];
                uint8_t registro[8];
                codificar(ultimaArea, x.area, registro);
                codificar(ultimaPosicion, x.posicion, registro + 4);
                std::memcpy(bytes + 8 * (primero + k), registro, 8);
            }
            if (usados < static_cast<size_t>(kExtremosPorBarra))
                std::memcpy(bytes + 8 * (primero + usados), barraVacia, kBytesBarra - 8 * usados);
        }
        platform::FicheroRegistros f(shell::RutaProgramaEscritura("$$"), 8);
        f.EscribirBytes(0, std::span<const uint8_t>(bytes, registros.size() * 8));
        f.Cerrar();
    }
    // "S" goes beside "$$", where the predimensioning reads it.
    platform::FicheroTexto f(shell::RutaProgramaEscritura("S"), platform::ModoTexto::Escritura);
    for (int s = 1; s <= m.NumPlantas; ++s) f.ImprimirLinea(areaPlanta[static_cast<size_t>(s)] + 0.5);
    f.Cerrar();
}

}  // namespace

// --- Zones ----------------------------------------------------------------

ZonaPanel ZonaDePanel(const PanelRejilla& p) {
    const model::Modelo& m = M();
    const int s = p.planta;
    ZonaPanel z;
    z.planta = s;
    z.fila1 = z.fila2 = p.fila;
    z.vano1 = z.vano2 = p.vanoX;
    if (E().EstadoPrograma(71) <= 0) {
        const Disposicion L = DisposicionDe(s, p.fila, p.vanoX);
        auto inactiva = [&](int barra) { return m.BarraActiva(barra) == 0; };
        auto lados = [&](int j, int i) { return model::LadosDePanel({s, j, i}); };
        const int j = p.fila;
        while (z.vano1 >= 2 && inactiva(lados(j, z.vano1)[4]) && DisposicionDe(s, j, z.vano1 - 1) == L) --z.vano1;
        while (z.vano2 <= m.NumVanosX - 1 && inactiva(lados(j, z.vano2)[2]) && DisposicionDe(s, j, z.vano2 + 1) == L)
            ++z.vano2;
        // A row joins when the whole edge towards the zone is open, its
        // panels match and it is closed at both ends.
        auto seUne = [&](int r, int ladoHaciaZona) {
            for (int c = z.vano1; c <= z.vano2; ++c)
                if (!inactiva(lados(r, c)[ladoHaciaZona]) || !(DisposicionDe(s, r, c) == L)) return false;
            return !inactiva(lados(r, z.vano1)[4]) && !inactiva(lados(r, z.vano2)[2]);
        };
        for (int r = j - 1; r >= 1 && seUne(r, 3); --r) z.fila1 = r;
        for (int r = j + 1; r <= m.NumVanosZ && seUne(r, 1); ++r) z.fila2 = r;
    }
    z.esquinas.a = model::EsquinasDePanel({s, z.fila1, z.vano1}).a;
    z.esquinas.b = model::EsquinasDePanel({s, z.fila1, z.vano2}).b;
    z.esquinas.c = model::EsquinasDePanel({s, z.fila2, z.vano1}).c;
    z.esquinas.d = model::EsquinasDePanel({s, z.fila2, z.vano2}).d;
    const int esq[4] = {z.esquinas.a, z.esquinas.b, z.esquinas.c, z.esquinas.d};
    float sx = 0, sz = 0;
    for (int n : esq) {
        sx += Xn(n);
        sz += Zn(n);
    }
    z.centroX = sx / 4;
    z.centroZ = sz / 4;
    return z;
}

std::vector<int> PanelesDeZona(const ZonaPanel& z) {
    std::vector<int> lista;
    for (int j = z.fila1; j <= z.fila2; ++j)
        for (int i = z.vano1; i <= z.vano2; ++i) lista.push_back(model::NumeroPanel(z.planta, j, i));
    return lista;
}

// --- Joists -----------------------------------------------------------------

namespace {

// The joists of a panel with the callers' steps inlined: the slab-load pass
// meets a few hundred thousand joists. Either step may be a null callable
// (nullptr_t for none).
template <class F>
bool Presente(const F& f) {
    if constexpr (std::is_constructible_v<bool, const F&>) return static_cast<bool>(f);
    else return true;
}

template <class Contar, class Generar>
double ViguetasDePanel(const PanelRejilla& p, int numero, const Contar& alContarExtremo, const Generar& alGenerar) {
    const model::Modelo& m = M();
    const int16_t separacion = Z().SeparacionCm(p.planta, p.fila, p.vanoX);
    if (separacion == 0) return 0;
    const model::EsquinasPanel e = model::EsquinasDePanel(p);
    const model::LadosPanel lados = model::LadosDePanel(p);
    const int orden[5] = {e.a, e.b, e.d, e.c, e.a};
    float px[5], pz[5];
    for (int k = 0; k < 5; ++k) {
        px[k] = m.CoordNudos(1, orden[k]);
        pz[k] = m.CoordNudos(3, orden[k]);
    }
    const double area = std::fabs(static_cast<double>(px[1] - px[0]) * static_cast<double>(pz[2] - pz[1]));
    float dx = 0, dz = 0;
    if (!DireccionPanel(p, dx, dz)) return area;
    if (std::fabs(dx) <= kCasiCero) dx = 0;
    if (std::fabs(dz) <= kCasiCero) dz = 0;
    const float vx = -dz, vz = dx;
    // What each side gives every line, worked out once a panel (the same
    // operations on the same values as line by line).
    struct Lado {
        float qx = 0, qz = 0, ex = 0, ez = 0, m1 = 0, m2 = 0, mx = 0, mz = 0, dq = 0;
        float limite = 0;     // dq + 0.002, the reach of a crossing from the middle
        int barra = 0;
        bool fuera = false;   // parallel to the joists: no line meets it
    };
    Lado ladosPanel[5];
    for (int lado = 1; lado <= 4; ++lado) {
        Lado& l = ladosPanel[lado];
        l.barra = lados[static_cast<size_t>(lado)];
        l.qx = px[lado - 1];
        l.qz = pz[lado - 1];
        l.ex = px[lado] - l.qx;
        l.ez = pz[lado] - l.qz;
        if (std::fabs(l.ex) <= kCasiCero) l.ex = 0;
        if (std::fabs(l.ez) <= kCasiCero) l.ez = 0;
        if (dx == 0 && l.ex == 0) l.fuera = true;
        if (dx != 0 && l.ex != 0) {
            l.m1 = l.ez / l.ex;
            l.m2 = dz / dx;
            if (std::fabs(l.m1 - l.m2) <= kCasiCero) l.fuera = true;
        }
        l.mx = (l.qx + px[lado]) / 2;
        l.mz = (l.qz + pz[lado]) / 2;
        l.dq = (l.qx - l.mx) * (l.qx - l.mx) + (l.qz - l.mz) * (l.qz - l.mz);
        l.limite = l.dq + 0.002f;
    }
    // The sides a line can meet, in their order: a parallel one is left out
    // once a panel instead of at every line.
    Lado activos[4];
    int numActivos = 0;
    for (int lado = 1; lado <= 4; ++lado)
        if (!ladosPanel[lado].fuera) activos[numActivos++] = ladosPanel[lado];

    for (int k : {-1, 1}) {
        const float h = 0.01f * static_cast<float>(separacion) * static_cast<float>(k);
        int fallos = 0;
        // No cap on the lines: a pass runs until its third line outside the
        // panel, however wide the panel.
        for (int n = k < 0 ? 0 : 1; fallos < 3; ++n) {
            const float Px = px[0] + static_cast<float>(n) * h * vx;
            const float Pz = pz[0] + static_cast<float>(n) * h * vz;
            float ix[3], iz[3];
            int barra[3];
            int cuenta = 0;
            for (int a = 0; a < numActivos; ++a) {
                const Lado& l = activos[a];
                const float qx = l.qx, qz = l.qz, ex = l.ex, ez = l.ez;
                float x, z;
                if (dx == 0) {
                    x = Px;
                    z = qz + (Px - qx) * ez / ex;
                } else if (ex == 0) {
                    x = qx;
                    z = Pz + (qx - Px) * dz / dx;
                } else {
                    const float m1 = l.m1, m2 = l.m2;
                    x = (Px * m2 - qx * m1 - Pz + qz) / (m2 - m1);
                    z = Pz + (x - Px) * m2;
                }
                const float mx = l.mx, mz = l.mz;
                const float di = (x - mx) * (x - mx) + (z - mz) * (z - mz);
                if (di > l.limite) continue;
                if (cuenta == 3) {
                    platform::CuadroMensaje("Zona" + platform::Str(numero) + " mal definida... (" +
                                            platform::Str(e.a) + platform::Str(e.b) + platform::Str(e.c) +
                                            platform::Str(e.d) + ")");
                    platform::Superficie& l = Lienzo();
                    const platform::Color antes = l.ColorLapiz();
                    PonerColor(kColorMalDefinido);
                    for (int t = 0; t < 4; ++t) LineaPlanta(px[t], pz[t], px[t + 1], pz[t + 1]);
                    l.PonerColorLapiz(antes);
                    continue;
                }
                ix[cuenta] = x;
                iz[cuenta] = z;
                barra[cuenta] = l.barra;
                ++cuenta;
            }
            if (cuenta == 0) {
                ++fallos;
                continue;
            }
            // A line that only touches the panel at one point is no joist.
            if (cuenta == 1) continue;
            if constexpr (!std::is_same_v<Contar, std::nullptr_t>)
                if (Presente(alContarExtremo))
                    for (int t = 0; t < cuenta; ++t) alContarExtremo(barra[t]);
            if constexpr (!std::is_same_v<Generar, std::nullptr_t>)
                if (Presente(alGenerar)) alGenerar({ix[0], iz[0], ix[1], iz[1], barra[0], barra[1]});
        }
    }
    return area;
}

}  // namespace

double GenerarViguetasPanel(int numero, const std::function<void(int)>& alContarExtremo,
                            const std::function<void(const Vigueta&)>& alGenerar) {
    return ViguetasDePanel(PanelValido(numero), numero, alContarExtremo, alGenerar);
}

double GenerarViguetasPanelEn(const PanelRejilla& panel, int numero, std::vector<Vigueta>& salida) {
    salida.clear();
    return ViguetasDePanel(panel, numero, nullptr, [&salida](const Vigueta& v) { salida.push_back(v); });
}

// --- Entry ------------------------------------------------------------------

namespace {

// The engine's tables belong to one job: a job read, restored, made anew or
// changed in size since starts them afresh (forzar: the caller's own fresh
// start).
void PrepararTablas(bool forzar) {
    EstadoZonasViguetas& z = Z();
    const model::Modelo& m = M();
    lineaError = 10;
    if (z.Redimensionar == 1) {
        DimensionarTablas();
        z.Redimensionar = 0;
    }
    if (m.NombreEstructura != z.TrabajoUltimo || m.DirDatos != z.DirUltimo || m.CargaTrabajo != z.CargaUltima ||
        m.NumNudos != z.NudosUltimo || m.NumBarras != z.BarrasUltimo || forzar) {
        z.Inicializado = 0;
        z.Cargado = 0;
    }
    if (z.Inicializado < 1) {
        lineaError = 20;
        DimensionarTablas();
        z.Inicializado = 1;
        z.Redimensionar = 0;
        LeerMensajes();
    }
    views::celdasVistas().AlturaPantalla = 200;
    views::celdasVistas().EscalaX = 2;
    model::CalcularContadoresEdificio();
    if (E().XVE(19) != 0) z.InversaEscala = 1 / E().XVE(19);
    z.TrabajoUltimo = m.NombreEstructura;
    z.DirUltimo = m.DirDatos;
    z.CargaUltima = m.CargaTrabajo;
    z.NudosUltimo = m.NumNudos;
    z.BarrasUltimo = m.NumBarras;
}

void InformarFallo(const platform::ErrorBasic& err) {
    E().UltimoError = static_cast<int16_t>(err.Numero());
    platform::CerrarTodosLosFicheros();
    platform::CuadroMensaje("Error TRAZEL:" + platform::Str(err.Numero()) + platform::Str(lineaError));
}

}  // namespace

void GestionarZonasViguetas(int16_t& modo, int16_t& valor1, int16_t& valor2, int16_t& peticion,
                            std::string& texto) {
    EstadoZonasViguetas& z = Z();
    shell::Estado& e = E();
    const int16_t modoPedido = e.ParametrosHerramienta(1);
    try {
        PrepararTablas(modo == -1);
        modo = e.ParametrosHerramienta(1);
        valor1 = e.ParametrosHerramienta(2);
        valor2 = e.ParametrosHerramienta(5);
        if (peticion == kPeticionInicializar) {
            peticion = 0;
            Inicializar(valor1, valor2);
            return;
        }
        if (z.Cargado == 0) LeerFO();
        switch (modo) {
            case 0: AplicarDisposicion(texto); break;
            case 4: PasadaCargasForjado(); break;
            case 5: BuscarZona(texto); break;
            case 6: ReescribirParaInsercion(valor1, valor2); break;
            case 7: Recargar(); break;
            case 8: EscribirFO(); break;
            case 9: CentroideZona(); break;
            default: break;
        }
    } catch (const platform::ErrorBasic& err) {
        if (modoPedido == 9) e.ParametrosHerramienta(3) = -13;
        InformarFallo(err);
    }
}

void DibujarForjados() {
    const model::Modelo& m = M();
    if (m.TipoEstructura != 1 || m.NombreEstructura.empty() || m.NumPlantas < 1 || m.NumVanosX < 1 ||
        m.NumVanosZ < 1)
        return;
    try {
        PrepararTablas(false);
        if (Z().Cargado == 0) LeerFO();
        const int planta = E().EstadoPrograma(6);
        PonerColor(kColorForjados);
        if (planta >= 1 && planta <= m.NumPlantas) DibujarPanelesPlanta(planta);
    } catch (const platform::ErrorBasic& err) {
        InformarFallo(err);
    }
}

void LlamarZonasViguetas(int16_t modo, std::string texto) {
    shell::estado().ParametrosHerramienta(1) = modo;
    int16_t a = modo, b = 0, c = 0, peticion = 0;
    GestionarZonasViguetas(a, b, c, peticion, texto);
}

}  // namespace generation
