#include "concrete/forja_planta.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "concrete/forja_calculo.h"
#include "exchange/exportar_dxf3d.h"
#include "exchange/salida_dibujo.h"
#include "generation/zonas_viguetas.h"
#include "model/cargas.h"
#include "model/combinaciones.h"
#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "model/rejilla.h"
#include "platform/colores_basicos.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/reinicio.h"
#include "views/planta.h"

namespace concrete {

namespace {

model::Modelo& M() { return model::modelo(); }
shell::Estado& E() { return shell::estado(); }

float Cuadrado(float v) { return v * v; }
float Longitud(float x1, float z1, float x2, float z2) { return std::sqrt(Cuadrado(x2 - x1) + Cuadrado(z2 - z1)); }

// Colour cells of the set-up: the slab contour, the joist zones, the
// highlighted bar for the bars, the texts, and the joist without a
// sufficient row.
constexpr int kColorContorno = 3, kColorVigueta = 2, kColorBarras = 7, kColorRotulo = 9, kColorSinSeccion = 10;

// The plan and, for a DXF run, the drawing file: each record goes to both.
class Dibujo {
public:
    Dibujo(bool plano, bool dxf, float altura) : altura_(altura), lienzo_(views::planta().Lienzo()), plano_(plano) {
        if (!dxf) return;
        const model::Modelo& m = M();
        ruta_ = m.DirDatos + m.NombreEstructura + "F" + platform::QuitarPrimerCaracter(ejecucionForjado().planta);
        salida_ = std::make_unique<exchange::SalidaDibujo>();
        salida_->AbrirDxf(m.DirPrograma, ruta_, 1, 1);
        for (const char* c : {"GEO", "ALS", "ARM", "AR2", "AR3"}) salida_->DeclararCapaDxf(c);
    }
    // A run that failed leaves its drawing file as far as it got.
    ~Dibujo() = default;
    std::string Cerrar() {
        if (!salida_) return {};
        salida_->CerrarSalidaDibujo();
        return ruta_ + ".DXF";
    }

    // Whether anything drawn goes anywhere.
    bool Traza() const { return plano_ || salida_ != nullptr; }

    void Linea(const char* capa, int color, float x1, float z1, float x2, float z2) {
        if (plano_) {
            const views::PuntoPlanta p = views::TransformacionPlanta(x1, z1), q = views::TransformacionPlanta(x2, z2);
            lienzo_.Linea(p.x, p.y, q.x, q.y, Color(color));
        }
        if (!salida_) return;
        salida_->PonerCapa(capa);
        salida_->TrazarSegmento(x1, z1, x2, z2);
    }
    void Punto(const char* capa, float x, float z) {
        if (!salida_) return;
        salida_->PonerCapa(capa);
        salida_->MarcarPuntoDibujo(x, z);
    }
    // A label from its lower left corner; with "Uniforme" ticked a label
    // repeating the last of its class on the same line is left out.
    void Texto(const char* capa, int color, float x, float z, const std::string& texto, bool filtrar = true) {
        if (filtrar) {
            ControlRotuloRepetido(x, z, texto);
            if (datosForjado().Repetido == 1) return;
        }
        if (plano_) {
            const views::PuntoPlanta p = views::TransformacionPlanta(x, z);
            lienzo_.PonerColorLapiz(Color(color));
            lienzo_.PonerXActual(p.x);
            lienzo_.PonerYActual(p.y);
            lienzo_.ImprimirSinSalto(texto);
        }
        if (!salida_) return;
        salida_->PonerCapa(capa);
        salida_->EscribirTextoDibujo(x, z, altura_, 0, texto);
    }

private:
    static platform::Color Color(int celda) { return platform::QBColor(E().ColoresPantalla(celda)); }

    float altura_;
    platform::Superficie& lienzo_;
    bool plano_;
    std::string ruta_;
    std::unique_ptr<exchange::SalidaDibujo> salida_;
};

struct LineaVigueta {
    generation::Vigueta v;
    float luz = 0;
};

// A panel's four sides (corners a, b, d, c and back to a), each with its
// length and direction: the test of a joist line against them runs for
// every line of the panel.
struct LadosPanel {
    std::array<float, 4> x{}, z{}, l{}, vx{}, vz{};
};
LadosPanel LadosDe(const std::array<float, 5>& px, const std::array<float, 5>& pz) {
    LadosPanel s;
    for (size_t k = 0; k < 4; ++k) {
        s.x[k] = px[k];
        s.z[k] = pz[k];
        s.l[k] = Longitud(px[k], pz[k], px[k + 1], pz[k + 1]);
        if (s.l[k] == 0) continue;
        s.vx[k] = (px[k + 1] - px[k]) / s.l[k];
        s.vz[k] = (pz[k + 1] - pz[k]) / s.l[k];
    }
    return s;
}
// The line of length L from (x1, z1) to (x2, z2) lies along a side.
bool SobreLado(const LadosPanel& s, float x1, float z1, float x2, float z2, float L) {
    if (L == 0) return false;
    const float xm = (x1 + x2) / 2, zm = (z1 + z2) / 2;
    // A side takes the line when it has a length, the line's middle lies
    // within 0.01 of it and the two run parallel. The distance goes first:
    // nearly every line is far from every side, and only one that is near
    // needs its direction (two divisions).
    float ux = 0, uz = 0;
    bool direccion = false;
    for (size_t k = 0; k < 4; ++k) {
        if (s.l[k] == 0) continue;
        const float vx = s.vx[k], vz = s.vz[k];
        // Distance from the line's middle to the side's line.
        const float d = std::fabs((xm - s.x[k]) * vz - (zm - s.z[k]) * vx);
        if (!(d <= 0.01f)) continue;
        if (!direccion) {
            ux = (x2 - x1) / L;
            uz = (z2 - z1) / L;
            direccion = true;
        }
        if (!(std::fabs(ux * vz - uz * vx) > 0.001f)) return true;
    }
    return false;
}

// A panel whose loads are all surface loads gives each of its joists the
// same combined load per metre squared (qc) and line-load moment (mc, zero)
// in every combination: they are summed once for the panel.
struct CargasCombinadas {
    bool soloSuperficie = false;
    std::vector<float> qc, mc;   // combination c at c - 1
};
// Into r, whose lists keep their room from panel to panel.
void CombinarCargasPanel(const std::vector<std::pair<int, model::CargaZona>>& cargas,
                         const model::TablaCombinaciones& cb, CargasCombinadas& r) {
    r.soloSuperficie = false;
    r.qc.clear();
    r.mc.clear();
    std::array<float, model::kMaxHipotesis + 1> q{}, mq{};
    int ultima = 0;
    for (const auto& [h, c] : cargas) {
        if (h < 1 || h > model::kMaxHipotesis) continue;
        if (c.tipo == 2) return;
        ultima = std::max(ultima, h);
        if (c.tipo == 1) q[static_cast<size_t>(h)] += -c.P;
    }
    for (int c = 1; c <= cb.numCombinaciones && c <= M().NumCombinaciones; ++c) {
        float qc = 0, mc = 0;
        for (int h = 1; h <= ultima; ++h) {
            qc += cb(c, h) * q[static_cast<size_t>(h)];
            mc += cb(c, h) * mq[static_cast<size_t>(h)];
        }
        r.qc.push_back(qc);
        r.mc.push_back(mc);
    }
    r.soloSuperficie = true;
}

// The design surface loads and line loads of a panel's joist in every
// combination, from the panel's (hypothesis, load) pairs; M the largest
// reference moment. With the panel's loads combined (all of them surface
// loads) only the joist's strip and span enter.
float MomentoReferencia(const RegistroVigueta& r, float separacion,
                        const std::vector<std::pair<int, model::CargaZona>>& cargas,
                        const model::TablaCombinaciones& cb, const CargasCombinadas& combinadas) {
    const model::Modelo& m = M();
    const float L = r.luz;
    if (L <= 0) return 0;
    if (combinadas.soloSuperficie) {
        float mayor = 0;
        for (size_t c = 0; c < combinadas.qc.size(); ++c) {
            const float Mc = combinadas.qc[c] * r.ancho * L * L / 8 + combinadas.mc[c];
            if (c == 0 || Mc > mayor) mayor = Mc;
        }
        return mayor;
    }
    const float a = (r.x2 - r.x1) / L, b = (r.z2 - r.z1) / L;
    const float xm = (r.x1 + r.x2) / 2, zm = (r.z1 + r.z2) / 2;
    // Per hypothesis: the surface load (t/m2, downwards positive) and the
    // moment of its line loads.
    // Hypotheses past the last one with a load add only zeros: the sums
    // stop there.
    std::array<float, model::kMaxHipotesis + 1> q{}, mq{};
    int ultima = 0;
    for (const auto& [h, c] : cargas) {
        if (h < 1 || h > model::kMaxHipotesis) continue;
        const size_t k = static_cast<size_t>(h);
        ultima = std::max(ultima, h);
        if (c.tipo == 1) {
            q[k] += -c.P;
            continue;
        }
        if (c.tipo != 2) continue;
        const float x0 = std::min(c.X1, c.X2), x1 = std::max(c.X1, c.X2);
        const float z0 = std::min(c.Z1, c.Z2), z1 = std::max(c.Z1, c.Z2);
        const float ancho = std::min(x1 - x0, z1 - z0);
        if (ancho < separacion) {
            // A strip narrower than the joist spacing: a line load along its
            // long axis, which the joists it crosses share.
            float ax = x0, az = (z0 + z1) / 2, bx = x1, bz = az;
            if (x1 - x0 < z1 - z0) {
                ax = bx = (x0 + x1) / 2;
                az = z0;
                bz = z1;
            }
            const RepartoCarga rc =
                RepartoCargaLinealVigueta(r.x1, r.z1, r.x2, r.z2, a, b, ax, az, bx, bz, -c.P * ancho, r.ancho, L);
            mq[k] += -rc.Mq;
            continue;
        }
        if (xm >= x0 && xm <= x1 && zm >= z0 && zm <= z1) q[k] += -c.P;
    }
    float mayor = 0;
    for (int c = 1; c <= cb.numCombinaciones && c <= m.NumCombinaciones; ++c) {
        float qc = 0, mc = 0;
        for (int h = 1; h <= ultima; ++h) {
            qc += cb(c, h) * q[static_cast<size_t>(h)];
            mc += cb(c, h) * mq[static_cast<size_t>(h)];
        }
        const float Mc = qc * r.ancho * L * L / 8 + mc;
        if (c == 1 || Mc > mayor) mayor = Mc;
    }
    return mayor;
}

// What the run's first floor read for all of them.
struct LecturasEjecucion {
    float altura = 0;
    model::TablaCombinaciones cb;
    std::vector<std::vector<std::pair<int, model::CargaZona>>> cargas;   // by panel number, in key order
};
LecturasEjecucion& lecturas() {
    static LecturasEjecucion l;
    return l;
}

// The joist table the work file is to hold at the end of the run.
struct TablaViguetasPendiente {
    bool hay = false;
    std::vector<RegistroVigueta> registros;   // as the file's coding gives them back
    // The passes are not through: the table the file is to hold is the
    // records as first coded, with zero moments and end codes.
    bool sinMomentos = false;
};
TablaViguetasPendiente& tablaPendiente() {
    static TablaViguetasPendiente t;
    return t;
}
// The work file rewritten with the table, in one write; once written the
// table is no longer pending.
void GrabarTablaPendiente() {
    TablaViguetasPendiente& t = tablaPendiente();
    if (t.sinMomentos) {
        for (RegistroVigueta& r : t.registros) {
            r.codigoInicio = r.codigoFin = r.codigoVoladizo = 0;
            r.S = r.E = r.P = 0;
        }
        t.sinMomentos = false;
    }
    const std::string ruta = RutaViguetasTrabajo();
    const std::vector<uint8_t> bytes = CodificarRegistrosVigueta(t.registros);
    if (platform::ExisteFichero(ruta)) {
        // A table of the file's own length (a floor calculated again) covers
        // every byte of it: it is written over in place, which spares the
        // system removing the file and making it anew. Any other length, or
        // a file that refuses the write, goes the way of a new file.
        if (!bytes.empty() && platform::LongitudFichero(ruta) == static_cast<int64_t>(bytes.size())) {
            try {
                platform::FicheroRegistros vg(ruta, kLongitudRegistroVigueta);
                t.hay = false;
                vg.EscribirBytes(0, bytes);
                vg.Cerrar();
                return;
            } catch (const platform::ErrorBasic&) {
                t.hay = true;
            }
        }
        platform::BorrarFichero(ruta);
    }
    platform::FicheroRegistros vg(ruta, kLongitudRegistroVigueta);
    t.hay = false;
    if (!bytes.empty()) vg.EscribirBytes(0, bytes);
    vg.Cerrar();
}

// Labels are only composed for a floor that is drawn.
// A floor of a regular building repeats a few figures over its joists: each
// figure's text is composed once (keyed by the single's bits).
bool conRotulos = true;
// The figure is appended to the label being composed.
void AnadirNumero(std::string& rotulo, float v) {
    if (!conRotulos) return;
    static std::unordered_map<uint32_t, std::string> textos;
    const uint32_t clave = std::bit_cast<uint32_t>(v);
    auto it = textos.find(clave);
    if (it == textos.end()) {
        if (textos.size() > 4096) textos.clear();
        it = textos.emplace(clave, platform::Format(static_cast<double>(v), "0.00")).first;
    }
    rotulo += it->second;
}

}  // namespace

EjecucionForjado& ejecucionForjado() {
    static EjecucionForjado e;
    return e;
}

namespace {

// Entries of a floor's list kept between floors: the next floor refills
// them in place, their labels' buffers kept, instead of building new ones.
std::vector<ViguetaCalculada>& viguetasApartadas() {
    static std::vector<ViguetaCalculada> v;
    return v;
}

}  // namespace

std::string RutaViguetasTrabajo() { return shell::RutaProgramaEscritura("VG"); }

bool ViguetaSobreLado(float x1, float z1, float x2, float z2, const std::array<float, 5>& px,
                      const std::array<float, 5>& pz) {
    return SobreLado(LadosDe(px, pz), x1, z1, x2, z2, Longitud(x1, z1, x2, z2));
}

std::vector<GrupoViguetas> AgruparViguetas(int lineas) {
    std::vector<GrupoViguetas> g;
    AgruparViguetas(lineas, g);
    return g;
}

void AgruparViguetas(int lineas, std::vector<GrupoViguetas>& g) {
    g.clear();
    if (lineas <= kMaxViguetasPanel) {
        for (int k = 0; k < lineas; ++k) g.push_back({k, 1});
        return;
    }
    const int base = lineas / kMaxViguetasPanel, resto = lineas % kMaxViguetasPanel;
    int primera = 0;
    for (int k = 0; k < kMaxViguetasPanel; ++k) {
        const int cuenta = base + (k < resto ? 1 : 0);
        g.push_back({primera, cuenta});
        primera += cuenta;
    }
}

void CalculoForjadoPlanta() {
    DatosForjado& d = datosForjado();
    EjecucionForjado& x = ejecucionForjado();
    model::Modelo& m = M();
    shell::Estado& e = E();
    int paso = 1;
    std::unique_ptr<Dibujo> dibujo;
    const bool ultimaDeLaEjecucion = x.planta >= x.ultimaPlanta;
    try {
        const int16_t operacion = e.Operacion();
        // Set-up: the plan keeps what the run draws until the window closes.
        // It shows the current floor: a run over other floors draws them
        // only into their files, since the next floor's repaint would wipe
        // them anyway (a drawing run draws every floor it is given).
        const bool enPlano = operacion == kOperacionDibuja || x.planta == e.EstadoPrograma(6);
        conRotulos = enPlano || operacion == kOperacionDxf;
        views::Planta& planta = views::planta();
        if (enPlano) {
            planta.Lienzo().PonerRedibujoAutomatico(true);
            shell::RedibujarTodo();
        }
        LecturasEjecucion& leido = lecturas();
        const bool releer = x.releer;
        if (releer) tablaPendiente().hay = false;
        if (releer) leido.altura = 0.01f * 1.5f * exchange::LeerAlturaTextoDibujo(m.DirPrograma);
        const float altura = leido.altura;
        // The plan's labels in points of the same figure.
        planta.Lienzo().PonerTamanoFuente(std::max(6.0f, 20 * altura));
        model::CalcularContadoresMalla();
        // The last floor's entries are set aside for this floor's to reuse.
        std::vector<ViguetaCalculada>& apartadas = viguetasApartadas();
        if (apartadas.empty()) apartadas.swap(x.viguetas);
        x.viguetas.clear();
        x.malla.clear();
        x.rutaDxf.clear();
        x.SuperficieForjado = 0;
        x.LongitudViguetaFila.fill(0);
        d.LongitudAceroDiametro.fill(0);
        d.ContadorClase.fill(0);
        d.UltimoTexto.fill({});

        paso = 2;
        // The joist-zone engine owns FO: it reads the layouts afresh (its
        // mode cell is the depth's, which goes back afterwards).
        if (releer) {
            shell::vistas().ZonasViguetasLeidas = 0;
            const int16_t canto = e.ParametrosHerramienta(1);
            generation::LlamarZonasViguetas(7);
            e.ParametrosHerramienta(1) = canto;
            shell::vistas().ZonasViguetasLeidas = 1;
        }
        const generation::EstadoZonasViguetas& z = generation::estadoZonas();

        paso = 3;
        const int n = x.planta;
        const int porPlanta = model::PanelesPorPlanta();
        if (releer) {
            leido.cb = model::LeerCB(model::RutaTrabajo("CB"));
            // Each panel's list keeps its room from the run before.
            for (auto& c : leido.cargas) c.clear();
            const std::string rutaS1 = model::RutaTrabajo("S1");
            if (!platform::BuscarSinMayusculas(rutaS1).empty() &&
                !platform::BuscarSinMayusculas(model::RutaTrabajo("S3")).empty()) {
                model::EdicionCargasZonas s(rutaS1, model::RutaTrabajo("S3"), model::NumPaneles());
                const model::TablaClaves& t = s.Tabla();
                for (int32_t r = 1; r <= t.NumClaves(); ++r) {
                    const int32_t clave = std::abs(t.Clave(r));
                    if (clave == 0) continue;
                    const int panel = model::ElementoDeClave(clave);
                    if (panel < 1) continue;
                    if (static_cast<size_t>(panel) >= leido.cargas.size()) leido.cargas.resize(static_cast<size_t>(panel) + 1);
                    leido.cargas[static_cast<size_t>(panel)].push_back({model::HipotesisDeClave(clave), s.LeerRegistro(r)});
                }
                s.Cerrar(false);
            }
        }
        const model::TablaCombinaciones& cb = leido.cb;
        std::vector<ZonaPanel> zonas(static_cast<size_t>(model::NumPaneles() + 1));
        static const std::vector<std::pair<int, model::CargaZona>> kSinCargas;
        auto cargasPanel = [&](int numero) -> const std::vector<std::pair<int, model::CargaZona>>& {
            return static_cast<size_t>(numero) < leido.cargas.size() ? leido.cargas[static_cast<size_t>(numero)] : kSinCargas;
        };

        paso = 4;
        // The joists of every panel with joists, an entry a joist or a group.
        std::vector<EntradaVigueta> tabla;
        std::vector<RegistroVigueta> nuevos;
        // Floors of a building mostly hold as many entries as the one before.
        tabla.reserve(apartadas.size());
        nuevos.reserve(apartadas.size());
        std::vector<LineaVigueta> lineas;
        std::vector<generation::Vigueta> generadas;
        std::vector<GrupoViguetas> grupos;
        CargasCombinadas combinadas;
        // Whether every record is as its coding gives it back: rounding
        // them would leave them all as they are.
        bool codificables = true;
        std::vector<model::PanelRejilla> panelesConViguetas;
        // The floor's panels go by row and bay: below 1,000 panels a floor
        // the decoding's offsets never move a number out of the floor, row
        // and bay whole division gives, so the panel is counted on instead.
        const int vanosX = m.NumVanosX;
        const bool contados = porPlanta < 1000 && vanosX > 0;
        model::PanelRejilla siguiente{n, 1, 0};
        for (int k = 1; k <= porPlanta; ++k) {
            const int numero = (n - 1) * porPlanta + k;
            if (contados && ++siguiente.vanoX > vanosX) {
                siguiente.vanoX = 1;
                ++siguiente.fila;
            }
            const model::PanelRejilla p = contados ? siguiente : model::DecodificarPanel(numero);
            const int16_t tipo = z.TipoVigueta(p.planta, p.fila, p.vanoX);
            const int16_t separacion = z.SeparacionCm(p.planta, p.fila, p.vanoX);
            zonas[static_cast<size_t>(numero)] = {tipo, z.ReferenciaVigueta(p.planta, p.fila, p.vanoX), separacion};
            if (tipo < 1 || tipo > 3 || separacion <= 0) continue;
            const model::EsquinasPanel c = model::EsquinasDePanel(p);
            const int orden[5] = {c.a, c.b, c.d, c.c, c.a};
            std::array<float, 5> px{}, pz{};
            for (size_t t = 0; t < 5; ++t) {
                // Read from the model's table in place (CoordNudo's own reading).
                px[t] = m.CoordNudos(1, orden[t]);
                pz[t] = m.CoordNudos(3, orden[t]);
            }
            const LadosPanel lados = LadosDe(px, pz);
            lineas.clear();
            const double area = generation::GenerarViguetasPanelEn(p, numero, generadas);
            for (const generation::Vigueta& v : generadas) {
                const float luz = Longitud(v.x1, v.z1, v.x2, v.z2);
                if (SobreLado(lados, v.x1, v.z1, v.x2, v.z2, luz)) continue;
                lineas.push_back({v, luz});
            }
            if (lineas.empty()) continue;
            panelesConViguetas.push_back(p);
            x.SuperficieForjado += static_cast<float>(area);
            const float s = 0.01f * static_cast<float>(separacion);
            CombinarCargasPanel(cargasPanel(numero), cb, combinadas);
            AgruparViguetas(static_cast<int>(lineas.size()), grupos);
            for (const GrupoViguetas& g : grupos) {
                const LineaVigueta& l = lineas[static_cast<size_t>(g.primera + (g.cuenta - 1) / 2)];
                // Filled in its place rather than built aside and copied:
                // the copy would read the fresh fields back wider than they
                // were stored, which stalls.
                RegistroVigueta& r = nuevos.emplace_back();
                r.panel = static_cast<int16_t>(numero);
                r.cuenta = static_cast<int16_t>(g.cuenta);
                r.ancho = static_cast<float>(g.cuenta) * s;
                for (int t = g.primera; t < g.primera + g.cuenta; ++t) r.longitudGrupo += lineas[static_cast<size_t>(t)].luz;
                r.luz = l.luz;
                r.x1 = l.v.x1;
                r.z1 = l.v.z1;
                r.x2 = l.v.x2;
                r.z2 = l.v.z2;
                r.M = MomentoReferencia(r, s, cargasPanel(numero), cb, combinadas);
                codificables &= RegistroCodificable(r);
                tabla.push_back({static_cast<int16_t>(numero), static_cast<int16_t>(l.v.barra1),
                                 static_cast<int16_t>(l.v.barra2)});
            }
        }

        paso = 5;
        ContinuacionesViguetas continuaciones;
        {
            // The passes work on the records as the file codes them. The
            // file holds one floor's table, which each floor of a run would
            // write over: the run's last floor writes the latest table once.
            // Until then it is kept as the file would hold it: as first
            // coded, and as the passes leave it once they are through.
            // The passes set only the moments and end codes, which a new
            // record holds as zeros: the table is worked in its pending
            // place, marked as holding no moments until they are through.
            TablaViguetasPendiente& pendiente = tablaPendiente();
            if (!codificables) RedondearRegistrosVigueta(nuevos);
            pendiente.registros.swap(nuevos);
            pendiente.hay = true;
            pendiente.sinMomentos = true;
            d.TipoForjado = e.ParametrosHerramienta(0) > 0 ? e.ParametrosHerramienta(0) : d.TipoForjado;
            if (releer) LeerCatalogoViguetas();
            // The floors after this one share what it read.
            x.releer = false;
            paso = 6;
            std::vector<RegistroVigueta>& registros = pendiente.registros;
            continuaciones = BuscarContinuaciones(tabla, zonas, registros);
            MomentosPorCoeficientes(tabla, registros, BarraActivaModelo{}, continuaciones);
            // The passes change the moments only; the rest stays as rounded.
            RedondearMomentosVigueta(registros);
            pendiente.sinMomentos = false;
            if (ultimaDeLaEjecucion) {
                paso = 5;
                GrabarTablaPendiente();
                paso = 6;
            }
        }

        paso = 7;
        const std::vector<RegistroVigueta>& registros = tablaPendiente().registros;
        // The continuations over each support, for the bar lengths and so
        // that a continuous support is labelled once.
        const std::vector<Continuacion>& inicio = continuaciones.inicio;
        const std::vector<Continuacion>& fin = continuaciones.fin;
        auto luzContinua = [&](size_t i, const Continuacion& c) {
            const float L = registros[i].luz;
            return c.j >= 0 ? std::max(L, registros[static_cast<size_t>(c.j)].luz) : L;
        };

        // The mesh: the first whose capacity covers every support.
        float demanda = 0;
        for (const RegistroVigueta& r : registros) {
            const float cm = 100 * r.ancho;
            if (cm <= 0) continue;
            demanda = std::max({demanda, std::fabs(r.S) * 100000 / cm, std::fabs(r.E) * 100000 / cm});
        }
        int malla = 6;
        for (int k = 0; k < 6; ++k)
            if (d.MallasForjado[static_cast<size_t>(k)].capacidad >= demanda) {
                malla = k;
                break;
            }
        x.malla = d.MallasForjado[static_cast<size_t>(malla)].nombre;

        paso = 8;
        // The labels go to the plan, the drawing file and the "Uniforme"
        // filter, and stay with the run's last floor: a floor with none of
        // these leaves them empty, its quantities all the same.
        const bool rotulos = conRotulos || d.RotuloUniforme || ultimaDeLaEjecucion;
        // The floor repeats a few (moment, row, length) triples over its
        // joists, and the bar routine depends on nothing else the floor
        // changes: each triple is worked out once, its label and the metres
        // it adds to each cell kept, and added again as the routine would.
        struct Barras {
            bool ok = false;
            std::string rotulo;
            // The cells the routine lengthens and by how much.
            int celdas = 0;
            std::array<uint8_t, 22> celda{};
            std::array<float, 22> longitud{};
        };
        std::map<std::tuple<uint32_t, int, uint32_t>, Barras> barrasVistas;
        // Joists side by side mostly ask for the same triple: the last one
        // asked is kept at hand (a map's entries stay where they are).
        std::tuple<uint32_t, int, uint32_t> ultimaClave{};
        const Barras* ultimas = nullptr;
        // The routine counts one joist's pair; a group has cuenta joists: each
        // cell goes to what it held plus cuenta times what the pair added. A
        // cell the pair leaves alone keeps its value.
        auto pareja = [&](int cuenta, float momento, int fila, std::string& rotulo, float longitudReferencia) {
            const auto clave =
                std::make_tuple(std::bit_cast<uint32_t>(momento), fila, std::bit_cast<uint32_t>(longitudReferencia));
            if (ultimas == nullptr || clave != ultimaClave) {
                auto it = barrasVistas.find(clave);
                if (it == barrasVistas.end()) {
                    Barras b;
                    const std::array<float, 22> guardado = d.LongitudAceroDiametro;
                    d.LongitudAceroDiametro.fill(0);
                    try {
                        b.ok = DiametroParejaBarras(momento, fila, b.rotulo, longitudReferencia);
                    } catch (...) {
                        d.LongitudAceroDiametro = guardado;
                        throw;
                    }
                    for (size_t c = 0; c < d.LongitudAceroDiametro.size(); ++c)
                        if (d.LongitudAceroDiametro[c] != 0) {
                            b.celda[static_cast<size_t>(b.celdas)] = static_cast<uint8_t>(c);
                            b.longitud[static_cast<size_t>(b.celdas++)] = d.LongitudAceroDiametro[c];
                        }
                    d.LongitudAceroDiametro = guardado;
                    it = barrasVistas.emplace(clave, std::move(b)).first;
                }
                ultimaClave = clave;
                ultimas = &it->second;
            }
            const Barras& b = *ultimas;
            if (rotulos) rotulo += b.rotulo;
            const float veces = static_cast<float>(cuenta);
            for (int k = 0; k < b.celdas; ++k) {
                float& celda = d.LongitudAceroDiametro[b.celda[static_cast<size_t>(k)]];
                const float antes = celda;
                celda = antes + veces * ((antes + b.longitud[static_cast<size_t>(k)]) - antes);
            }
            return b.ok;
        };
        x.viguetas.swap(apartadas);
        x.viguetas.resize(tabla.size());
        for (size_t i = 0; i < tabla.size(); ++i) {
            const RegistroVigueta& r = registros[i];
            // Built in its place in the list, its labels composed there; a
            // failure leaves the list with the joists done before it.
            ViguetaCalculada& v = x.viguetas[i];
            v.Vaciar();
            try {
                v.entrada = tabla[i];
                v.registro = r;
                const float porMetro = r.ancho > 0 ? r.P / r.ancho : 0;
                for (size_t f = 0; f < d.ViguetasElegidas.size(); ++f)
                    if (d.ViguetasElegidas[f].campo7 >= porMetro) {
                        v.fila = static_cast<int>(f + 1);
                        break;
                    }
                if (rotulos) {
                    v.rotuloVano = "M+=";
                    AnadirNumero(v.rotuloVano, r.P);
                }
                if (v.fila == 0) {
                    if (rotulos) v.rotuloVano += " Sin Seccion...";
                } else {
                    if (rotulos) {
                        const std::string& nombre = d.ViguetasElegidas[static_cast<size_t>(v.fila - 1)].nombre;
                        v.rotuloVano.append(" ").append(nombre).append(" L=");
                        AnadirNumero(v.rotuloVano, r.luz);
                    }
                    x.LongitudViguetaFila[static_cast<size_t>(std::min(v.fila, 20))] += r.longitudGrupo;
                    if (d.TipoForjado == 1 && r.cuenta > 0)
                        pareja(r.cuenta, r.P / static_cast<float>(r.cuenta), v.fila, v.rotuloBarras, r.luz / 0.66f);
                }
                const int filaBarras = std::max(v.fila, 1);
                auto apoyo = [&](float momento, const Continuacion& c, std::string& rotulo) {
                    if (rotulos) {
                        rotulo = "Mn=";
                        AnadirNumero(rotulo, std::fabs(momento));
                    }
                    if (malla != 6 || momento == 0 || d.ViguetasElegidas.empty()) return;
                    if (rotulos) rotulo += " Barra";
                    pareja(r.cuenta, std::fabs(momento) / static_cast<float>(r.cuenta), filaBarras, rotulo,
                           luzContinua(i, c));
                };
                if (r.S != 0) apoyo(r.S, inicio[i], v.rotuloInicio);
                // A continuous support is the next joist's start: labelled there.
                if (r.E != 0 && fin[i].j < 0) apoyo(r.E, fin[i], v.rotuloFin);
                if (r.codigoVoladizo == 2 && inicio[i].j >= 0)
                    v.corta = 4 * r.M <= 0.5f * registros[static_cast<size_t>(inicio[i].j)].M;
            } catch (...) {
                x.viguetas.resize(i);
                throw;
            }
        }
        // A joist whose start continues into a short cantilever marks it.
        for (size_t i = 0; i < tabla.size(); ++i) {
            const int j = inicio[i].j;
            if (registros[i].codigoVoladizo == 1 && j >= 0 && 4 * registros[static_cast<size_t>(j)].M <= 0.5f * registros[i].M)
                x.viguetas[static_cast<size_t>(j)].corta = true;
        }
        // The mesh wire over the slab's surface, both ways.
        if (malla < 6 && x.SuperficieForjado > 0) {
            static const int kSeparaciones[6] = {20, 15, 10, 20, 15, 10};
            int celda = -1;
            if (malla >= 3)
                for (int k = 1; k <= 11; ++k)
                    if (d.Diametro(k) == 6) {
                        celda = k;
                        break;
                    }
            if (malla < 3 || celda > 0)
                d.LongitudAcero(celda) += x.SuperficieForjado * 2 * 100 / static_cast<float>(kSeparaciones[malla]);
        }

        paso = 9;
        dibujo = std::make_unique<Dibujo>(enPlano, operacion == kOperacionDxf, altura);
        Dibujo& g = *dibujo;
        float xMin = 1e30f, zMin = 1e30f;
        // The contour only draws (its corners were read for the joists).
        if (g.Traza())
            for (const model::PanelRejilla& p : panelesConViguetas) {
                const model::EsquinasPanel c = model::EsquinasDePanel(p);
                const int orden[5] = {c.a, c.b, c.d, c.c, c.a};
                for (int t = 0; t < 4; ++t) {
                    const float x1 = m.CoordNudos(1, orden[t]), z1 = m.CoordNudos(3, orden[t]);
                    g.Linea("GEO", kColorContorno, x1, z1, m.CoordNudos(1, orden[t + 1]), m.CoordNudos(3, orden[t + 1]));
                    xMin = std::min(xMin, x1);
                    zMin = std::min(zMin, z1);
                }
            }
        std::string texto;   // the span's label, composed in one buffer
        // A floor drawn nowhere, without "Uniforme", keeps of its joists'
        // drawing only the label state it leaves: no label repeated, the
        // first family.
        if (!g.Traza() && !d.RotuloUniforme) {
            if (std::any_of(x.viguetas.begin(), x.viguetas.end(),
                            [](const ViguetaCalculada& v) { return v.registro.luz > 0; })) {
                d.SegundaFamilia = 0;
                d.Repetido = 0;
            }
        } else {
            for (const ViguetaCalculada& v : x.viguetas) {
                const RegistroVigueta& r = v.registro;
                const float L = r.luz;
                if (L <= 0) continue;
                const float ux = (r.x2 - r.x1) / L, uz = (r.z2 - r.z1) / L;
                const float xm = (r.x1 + r.x2) / 2, zm = (r.z1 + r.z2) / 2;
                const int color = v.fila == 0 ? kColorSinSeccion : kColorVigueta;
                g.Linea("ALS", color, r.x1, r.z1, r.x2, r.z2);
                g.Punto("ALS", r.x1, r.z1);
                g.Punto("ALS", r.x2, r.z2);
                d.SegundaFamilia = 0;
                // The span's bars follow its label on the same line.
                texto = v.rotuloVano;
                if (!v.rotuloBarras.empty()) texto.append(" ").append(v.rotuloBarras);
                g.Texto("AR2", v.fila == 0 ? kColorSinSeccion : kColorRotulo, xm, zm, texto);
                // The bars over a support reach a third of the span into it.
                if (!v.rotuloInicio.empty()) {
                    g.Linea("ARM", kColorBarras, r.x1, r.z1, r.x1 + ux * L / 3, r.z1 + uz * L / 3);
                    g.Texto("AR3", kColorRotulo, r.x1 + ux * 0.1f * L, r.z1 + uz * 0.1f * L + altura,
                            v.rotuloInicio);
                }
                if (!v.rotuloFin.empty()) {
                    d.SegundaFamilia = 1;
                    g.Linea("ARM", kColorBarras, r.x2, r.z2, r.x2 - ux * L / 3, r.z2 - uz * L / 3);
                    g.Texto("AR3", kColorRotulo, r.x2 - ux * 0.3f * L, r.z2 - uz * 0.3f * L + altura,
                            v.rotuloFin);
                    d.SegundaFamilia = 0;
                }
                if (v.corta) g.Texto("AR3", kColorRotulo, xm, zm + 3 * altura, "CORTA", false);
            }
        }
        if (!panelesConViguetas.empty()) {
            g.Texto("AR3", kColorRotulo, xMin, zMin - 4 * altura, "Malla " + x.malla, false);
            g.Texto("AR3", kColorRotulo, xMin, zMin - 7 * altura, "longitud patilla no incluida", false);
        }
        x.rutaDxf = dibujo->Cerrar();
        dibujo.reset();

        paso = 10;
        if (operacion != kOperacionDibuja && d.ParametrosFicha[5] == "1") {
            // Without PF.DAT the window tells so at the end of the run.
            if (!x.sinParametrosFicha) {
                FichaPlanta f;
                for (int i = 1; i <= 10; ++i) f.parametros[static_cast<size_t>(i)] = d.ParametrosFicha[static_cast<size_t>(i)];
                f.SuperficieForjado = x.SuperficieForjado;
                f.LongitudViguetaFila = x.LongitudViguetaFila;
                f.filas = d.ViguetasElegidas;
                for (int c = -1; c <= 8; ++c) {
                    f.diametros[static_cast<size_t>(c + 1)] = d.Diametro(c);
                    f.longitudAcero[static_cast<size_t>(c + 1)] = d.LongitudAcero(c);
                }
                f.planta = n;
                f.ultima = n >= x.ultimaPlanta;
                FichaMedicionPedido(f, x.ficha);
            }
        }
        platform::CerrarTodosLosFicheros();
    } catch (const platform::ErrorBasic& error) {
        dibujo.reset();
        // The run ends here: the work file gets the latest table it holds.
        if (ultimaDeLaEjecucion && tablaPendiente().hay) {
            try {
                GrabarTablaPendiente();
            } catch (const platform::ErrorBasic&) {
            }
        }
        e.UltimoError = static_cast<int16_t>(std::max(1, error.Numero()));
        platform::InformarError(platform::InformeError("ERROR:{numero}{paso}", 0, {}, &paso), error);
    }
}

}  // namespace concrete
