#include "sizing/comprobacion_acero.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "model/combinaciones.h"
#include "model/ficha_barra.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/registro_barra.h"
#include "model/secciones.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/forma.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "results/esfuerzos_seccion.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "shell/pagina_listado.h"
#include "shell/proceso.h"
#include "sizing/tensiones_acero.h"
#include "views/resaltado.h"

namespace sizing {

namespace {

constexpr int kPuntos = 10;   // j = 0..9 at x = L j / 9
const char* const kNombresTipo[] = {"",           "Circular llena", "Anular",         "Rectang llena",
                                    "En Cajon      ", "Secc en T",   "Secc en I",      "No tipificable",
                                    "en I Variable"};

std::string Recortar(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

double Dividir(double a, double b) {
    if (!(b > 0)) platform::Lanzar(11, "ComprobarPerfilesMetalicos");
    return a / b;
}

// A joint block of NU.DAT: the components that enter and the allowable end
// forces per member kind ("Viga" .. "Otro", or "*" for any).
struct BloqueNudo {
    std::array<int, 7> entra{};
    std::vector<std::pair<std::string, std::array<double, 7>>> filas;
};

std::optional<BloqueNudo> BuscarBloqueNudo(const std::string& ruta, const std::string& perfil) {
    if (!platform::ExisteFichero(ruta)) return std::nullopt;
    platform::FicheroTexto f(ruta, platform::ModoTexto::Lectura);
    if (f.FinFichero()) return std::nullopt;
    f.LeerLinea();
    if (f.FinFichero()) return std::nullopt;
    f.LeerLinea();
    while (!f.FinFichero()) {
        const std::string nombre = Recortar(f.LeerLinea());
        if (nombre.empty()) continue;
        BloqueNudo b;
        for (int k = 1; k <= 6; ++k) b.entra[static_cast<size_t>(k)] = f.LeerEntero();
        while (true) {
            const std::string clase = Recortar(f.LeerLinea());
            if (clase == "<") break;
            std::array<double, 7> adm{};
            for (int k = 1; k <= 6; ++k) adm[static_cast<size_t>(k)] = f.LeerSimple();
            b.filas.emplace_back(clase, adm);
        }
        if (nombre == perfil) return b;
    }
    return std::nullopt;
}

const char* const kNombresBarra[] = {"", "Viga", "Pilar", "Cordon", "Montante", "Diagonal", "Otro"};

// 100 x the sum of |F_k| / F_adm,k over the components that enter, from the
// first row for the bar's kind or "*"; nullopt when no row serves.
std::optional<double> PorcentajeNudo(const BloqueNudo& b, int tipoBarra, const std::array<double, 7>& F) {
    const std::string clase = kNombresBarra[std::clamp(tipoBarra, 1, 6)];
    for (const auto& [nombre, adm] : b.filas) {
        if (nombre != clase && nombre != "*") continue;
        double suma = 0;
        for (int k = 1; k <= 6; ++k)
            if (b.entra[static_cast<size_t>(k)] == 1 && adm[static_cast<size_t>(k)] > 0)
                suma += std::fabs(F[static_cast<size_t>(k)]) / adm[static_cast<size_t>(k)];
        return 100 * suma;
    }
    return std::nullopt;
}

struct Esbelteces {
    int y = 0, z = 0;
};

Esbelteces Esbeltez(double A, double Iy, double Iz, double Lky, double Lkz) {
    const double iy = std::sqrt(Dividir(Iy, A)), iz = std::sqrt(Dividir(Iz, A));
    return {static_cast<int>(std::floor(0.5 + Dividir(Lky, iy))),
            static_cast<int>(std::floor(0.5 + Dividir(Lkz, iz)))};
}

// One row of the listing put together in a buffer of its own, from the
// column the open line has reached; `cabe` turns false where a field would
// start left of where the line is (the page would end the line there), and
// the row is then laid out by the page's steps instead.
struct Renglon {
    explicit Renglon(int columnaInicial) : columna(columnaInicial) {}
    // Room for the row and for the fixed-size stores that run past its end.
    static constexpr int kRoom = 192, kHolgura = 64;
    static constexpr char kBlancos[33] = "                                ";
    char texto[kRoom + kHolgura];
    int n = 0;
    int columna;
    bool cabe = true;
    void EnColumna(int c) {
        if (!cabe) return;
        const int faltan = c - columna;
        if (faltan < 0 || faltan > 32 || n + faltan + 48 > kRoom) {
            cabe = false;
            return;
        }
        // Always 32 blanks; the line takes as many as it needs.
        std::memcpy(texto + n, kBlancos, 32);
        n += faltan;
        columna = c;
    }
    void Ascii(const char* t, int k) {
        if (!cabe) return;
        std::memcpy(texto + n, t, static_cast<size_t>(k));
        n += k;
        columna += k;
    }
    // As the listing's Derecha: the digits of |v| written from the right,
    // then the sign and the blanks before them.
    void Derecha(long long v, int ancho) {
        if (!cabe || ancho > 8) {
            cabe = false;
            return;
        }
        // The digits end at `fin` with blanks on either side, so that a
        // field of up to eight columns goes over in one copy of eight
        // bytes (what lands past the field is overwritten by what follows
        // or left out of the row).
        char cifras[40];
        char* const fin = cifras + 24;
        std::memset(fin - 8, ' ', 16);
        const unsigned long long u =
            v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        char* p = platform::CifrasDecimalesHasta(fin, u);
        if (v < 0) *--p = '-';
        const int k = static_cast<int>(fin - p);
        const int w = std::max(k, ancho);
        if (w <= 8) std::memcpy(texto + n, fin - w, 8);
        else std::memcpy(texto + n, p, static_cast<size_t>(k));
        n += w;
        columna += w;
    }
};

// The check's listing with the page layout of the shared listings. A bar
// writes some twenty lines and a big job a million: the lines are put
// together here, with the columns and the line count the page would have
// kept, and handed to the file in pieces of many lines; a page break (the
// only step of the page's that writes between the rows) sends what is
// pending first.
class Listado {
public:
    explicit Listado(platform::FicheroTexto& f) : p_(f, shell::VarianteListado{71, 0, shell::SinCabecera::Nada}) {
        p_.LetraSalida = "D";
        p_.RotuloTipoEstructura = std::string(10, ' ');
        limite_ = p_.Limite();
    }
    ~Listado() {
        try {
            Volcar();
        } catch (...) {
        }
    }
    Listado(const Listado&) = delete;
    Listado& operator=(const Listado&) = delete;
    // The page itself, for the steps that write to it directly: what is
    // pending goes out first.
    shell::PaginaListado& P() {
        Volcar();
        return p_;
    }
    // Sends what is pending to the file.
    void Volcar() {
        if (linea_.empty()) return;
        p_.Escribir(linea_);
        linea_.clear();
    }

    void Inicio() {
        shell::PaginaListado::IniciarPaginas();
        p_.CabeceraListado();
        p_.TituloActual = "COMPROBACION DE PERFILES METALICOS (Tens en Kg/cm2)";
        p_.TituloSeccion();
        p_.FinLineaListado();
        p_.CabeceraColumna1 = "BARRA  SECCION  BetY BetZ     L   Tens ALMA        Tens ALA     % s/Tens Admis.";
        p_.CabeceraColumnas();
        columna_ = p_.Fichero().Columna();
    }
    // As the page's EnColumna: blanks up to column n; a line already past it
    // is ended (uncounted) and the next one filled up to n.
    void EnColumna(int n) {
        if (columna_ > n) {
            Volcar();
            p_.EnColumna(n);
            columna_ = n;
            return;
        }
        linea_.append(static_cast<size_t>(n - columna_), ' ');
        columna_ = n;
    }
    void Escribir(std::string_view t) {
        linea_ += t;
        columna_ += platform::Longitud(t);
    }
    // Texts of ASCII characters only.
    void EscribirAscii(std::string_view t) {
        linea_ += t;
        columna_ += static_cast<int>(t.size());
    }
    // The page's FinLineaListado: the line end, the count and the page test.
    void FinLinea() {
        linea_ += "\r\n";
        Contada();
    }
    // A line end already put in the pending text: the count and the page
    // test.
    void Contada() {
        columna_ = 1;
        p_.Contar();
        if (pagina_.LineasPaginaListado >= limite_) {
            Volcar();
            p_.ComprobarPagina();
            columna_ = p_.Fichero().Columna();
        } else if (linea_.size() >= kPendienteMaximo) {
            Volcar();
        }
    }
    void Guiones() {
        if (columna_ == 1) {
            // The whole line at once: blanks to column 16, the dashes, the end.
            static const std::string linea = std::string(15, ' ') + std::string(64, '-') + "\r\n";
            linea_ += linea;
            Contada();
            return;
        }
        static const std::string guiones(64, '-');
        EnColumna(16);
        EscribirAscii(guiones);
        FinLinea();
    }
    // A whole number right-aligned in `ancho` columns, as the picture of
    // that many "@" writes it (a longer number takes the room it needs).
    void Derecha(long long v, int ancho) {
        char cifras[24];
        const auto fin = std::to_chars(cifras, cifras + sizeof cifras, v).ptr;
        const int n = static_cast<int>(fin - cifras);
        if (n < ancho) linea_.append(static_cast<size_t>(ancho - n), ' ');
        linea_.append(cifras, fin);
        columna_ += std::max(n, ancho);
    }
    void Fila(int j, double alma, double ala, int u) {
        // The row put together in one piece while it keeps to its columns,
        // else step by step as the page would lay it out.
        Renglon r(columna_);
        r.EnColumna(29);
        const char punto[] = {static_cast<char>('0' + j), '/', '9'};
        r.Ascii(punto, 3);
        r.EnColumna(39);
        r.Derecha(static_cast<long long>(std::floor(alma)), 5);
        r.EnColumna(54);
        r.Derecha(static_cast<long long>(std::floor(ala)), 5);
        r.EnColumna(73);
        if (u > 100) {
            r.Ascii("*****", 5);
        } else {
            r.Derecha(u, 3);
            r.Ascii(" %", 2);
        }
        r.Ascii("\r\n", 2);
        if (r.cabe) {
            linea_.append(r.texto, static_cast<size_t>(r.n));
            Contada();
            return;
        }
        EnColumna(29);
        EscribirAscii(std::string_view(punto, 3));
        Tensiones(alma, ala, u);
    }
    void Tensiones(double alma, double ala, int u) {
        EnColumna(39);
        Derecha(static_cast<long long>(std::floor(alma)), 5);
        EnColumna(54);
        Derecha(static_cast<long long>(std::floor(ala)), 5);
        EnColumna(73);
        if (u > 100) {
            EscribirAscii("*****");
        } else {
            Derecha(u, 3);
            EscribirAscii(" %");
        }
        FinLinea();
    }
    void Texto(int columna, std::string_view t) {
        EnColumna(columna);
        Escribir(t);
        FinLinea();
    }

private:
    static constexpr size_t kPendienteMaximo = 1 << 16;

    shell::PaginaListado p_;
    shell::EstadoPaginaListado& pagina_ = shell::paginaListado();
    int limite_ = 0;   // the page's Limite, which the run does not change
    std::string linea_;   // the lines (and the open one) not yet handed over
    int columna_ = 1;     // the column the next character takes
};

// The text of a number by a picture, for values that repeat from bar to bar
// (the buckling factors): worked out again only when the value changes.
class FormatoRepetido {
public:
    explicit FormatoRepetido(std::string patron) : patron_(std::move(patron)) {}
    const std::string& operator()(double v) {
        if (!valido_ || std::memcmp(&v, &valor_, sizeof v) != 0) {
            texto_ = platform::Format(v, patron_);
            valor_ = v;
            valido_ = true;
        }
        return texto_;
    }

private:
    std::string patron_, texto_;
    double valor_ = 0;
    bool valido_ = false;
};

constexpr int kValores = kPuntos * 6;
using Fila = std::array<double, kValores>;
// Each combination's hypotheses with a coefficient other than 0: the row
// of the hypothesis's forces and the coefficient.
using Terminos = std::vector<std::vector<std::pair<const double*, double>>>;

// The actions' values of one bar (each value summed over the hypotheses in
// the order of CB's columns, or the hypotheses themselves when there are no
// combinations) and their envelopes: per value the smallest and the numbers
// of the actions with the largest and the smallest (0: none, the largest
// starting at 0 and the smallest at 0). First each action's values, twenty
// at a time summed in registers; then a few values at a time go through
// every action with their envelopes held in registers, each value meeting
// the actions in their order, as one at a time would. V holds two or four
// values side by side; each lane gets the same operations in the same
// order, so the numbers are the same whichever runs.
template <class V, int K>
[[gnu::always_inline]] inline void Envolver(int i0, int acciones, const std::vector<Fila>& accion,
                                            std::array<double, kValores>& minV, std::array<double, kValores>& maxI,
                                            std::array<double, kValores>& minI) {
    constexpr int L = sizeof(V) / sizeof(double);
    V mx[K] = {}, mn[K] = {}, ix[K] = {}, in[K] = {};
    // The action's number in every lane, counted up (small whole numbers,
    // exact in a double).
    V uno, nn = {};
    for (int l = 0; l < L; ++l) uno[l] = 1;
    for (int a = 1; a <= acciones; ++a) {
        const double* va = accion[static_cast<size_t>(a)].data() + i0;
        nn += uno;
        for (int g = 0; g < K; ++g) {
            V x;
            std::memcpy(&x, va + L * g, sizeof x);
            const auto mayor = x > mx[g];
            const auto menor = x < mn[g];
            mx[g] = mayor ? x : mx[g];
            ix[g] = mayor ? nn : ix[g];
            mn[g] = menor ? x : mn[g];
            in[g] = menor ? nn : in[g];
        }
    }
    std::memcpy(minV.data() + i0, mn, sizeof mn);
    std::memcpy(maxI.data() + i0, ix, sizeof ix);
    std::memcpy(minI.data() + i0, in, sizeof in);
}

template <class V>
[[gnu::always_inline]] inline void FormarAccionesCon(int acciones, bool combinadas, const Terminos& terminos,
                                                     const std::vector<Fila>& hip, std::vector<Fila>& accion,
                                                     std::array<double, kValores>& minV,
                                                     std::array<double, kValores>& maxI,
                                                     std::array<double, kValores>& minI) {
    constexpr int L = sizeof(V) / sizeof(double);
    constexpr int kBloque = 20;
    static_assert(kValores % kBloque == 0 && kBloque % L == 0 && kValores % L == 0);
    for (int a = 1; a <= acciones; ++a) {
        double* va = accion[static_cast<size_t>(a)].data();
        if (!combinadas) {
            std::memcpy(va, hip[static_cast<size_t>(a)].data(), sizeof(Fila));
            continue;
        }
        const auto& ta = terminos[static_cast<size_t>(a)];
        for (int i0 = 0; i0 < kValores; i0 += kBloque) {
            // Each set from a zero register: an array cleared as a whole
            // is cleared in memory, which the first sums then wait for.
            const V cero = {};
            V acumulado[kBloque / L];
            for (V& v : acumulado) v = cero;
            for (const auto& [fila, c] : ta) {
                const double* fh = fila + i0;
                V cc;
                for (int l = 0; l < L; ++l) cc[l] = c;
                for (int i = 0; i < kBloque / L; ++i) {
                    V f;
                    std::memcpy(&f, fh + L * i, sizeof f);
                    acumulado[i] += cc * f;
                }
            }
            // Stored straight from the registers (a vector at any double's
            // address, read and written as the doubles it holds).
            typedef V Suelto __attribute__((aligned(alignof(double)), may_alias));
            for (int i = 0; i < kBloque / L; ++i) *reinterpret_cast<Suelto*>(va + i0 + L * i) = acumulado[i];
        }
    }
    int i0 = 0;
    for (; i0 + 2 * L <= kValores; i0 += 2 * L) Envolver<V, 2>(i0, acciones, accion, minV, maxI, minI);
    for (; i0 < kValores; i0 += L) Envolver<V, 1>(i0, acciones, accion, minV, maxI, minI);
}

using Cuatro = double __attribute__((vector_size(32)));
using DosSimples = float __attribute__((vector_size(8)));

void FormarAccionesX64(int acciones, bool combinadas, const Terminos& terminos, const std::vector<Fila>& hip,
                       std::vector<Fila>& accion, std::array<double, kValores>& minV,
                       std::array<double, kValores>& maxI, std::array<double, kValores>& minI) {
    FormarAccionesCon<Dos>(acciones, combinadas, terminos, hip, accion, minV, maxI, minI);
}

// Four values a register where the machine has the wider registers.
__attribute__((target("avx2"))) void FormarAccionesAvx2(int acciones, bool combinadas, const Terminos& terminos,
                                                         const std::vector<Fila>& hip, std::vector<Fila>& accion,
                                                         std::array<double, kValores>& minV,
                                                         std::array<double, kValores>& maxI,
                                                         std::array<double, kValores>& minI) {
    FormarAccionesCon<Cuatro>(acciones, combinadas, terminos, hip, accion, minV, maxI, minI);
}

void FormarAcciones(int acciones, bool combinadas, const Terminos& terminos, const std::vector<Fila>& hip,
                    std::vector<Fila>& accion, std::array<double, kValores>& minV, std::array<double, kValores>& maxI,
                    std::array<double, kValores>& minI) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) FormarAccionesAvx2(acciones, combinadas, terminos, hip, accion, minV, maxI, minI);
    else FormarAccionesX64(acciones, combinadas, terminos, hip, accion, minV, maxI, minI);
}

// The squared stresses of a point's n force vectors (six rows of the
// forces' absolute values, zero lanes from n up to the next multiple of
// four), a register's worth at a time; built for any x86-64 and again for
// machines with wider registers, with the same operations in each lane.
using FuerzasPunto = std::array<std::array<double, 12>, 6>;

// The stress step is always inlined into these routines, so no wide
// vector ever crosses a call: GCC's note that their calling convention
// differs with and without AVX (given where the templates are finished,
// at the end of this file) does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

template <class V>
[[gnu::always_inline]] inline void CuadradosPuntoCon(const TensionesPunto& t, const FuerzasPunto& f, int n,
                                                     double omega, std::array<double, 12>& ala2,
                                                     std::array<double, 12>& alma2) {
    constexpr int L = sizeof(V) / sizeof(double);
    for (int c0 = 0; c0 < n; c0 += L) {
        V F[6];
        for (int i = 0; i < 6; ++i) std::memcpy(&F[i], f[static_cast<size_t>(i)].data() + c0, sizeof(V));
        const CuadradosTension<V> q = t.Cuadrados(F[0], F[1], F[2], F[3], F[4], F[5], omega);
        std::memcpy(ala2.data() + c0, &q.Ala, sizeof(V));
        std::memcpy(alma2.data() + c0, &q.Alma, sizeof(V));
    }
}

void CuadradosPuntoX64(const TensionesPunto& t, const FuerzasPunto& f, int n, double omega,
                       std::array<double, 12>& ala2, std::array<double, 12>& alma2) {
    CuadradosPuntoCon<Dos>(t, f, n, omega, ala2, alma2);
}

__attribute__((target("avx2"))) void CuadradosPuntoAvx2(const TensionesPunto& t, const FuerzasPunto& f, int n,
                                                         double omega, std::array<double, 12>& ala2,
                                                         std::array<double, 12>& alma2) {
    CuadradosPuntoCon<Cuatro>(t, f, n, omega, ala2, alma2);
}

void CuadradosPunto(const TensionesPunto& t, const FuerzasPunto& f, int n, double omega,
                    std::array<double, 12>& ala2, std::array<double, 12>& alma2) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) CuadradosPuntoAvx2(t, f, n, omega, ala2, alma2);
    else CuadradosPuntoX64(t, f, n, omega, ala2, alma2);
}

// Restores the replaced sections unless the run ends well.
struct Restauracion {
    std::vector<std::pair<int, int16_t>> cambios;
    bool confirmada = false;
    ~Restauracion() {
        if (confirmada) return;
        model::Modelo& m = model::modelo();
        for (auto it = cambios.rbegin(); it != cambios.rend(); ++it) m.SeccionBarra(it->first) = it->second;
    }
};

using Vector = std::array<double, 7>;

// What a run sets up once and every bar reads; nothing changes it while
// the bars are worked out.
struct DatosComprobacion {
    const OpcionesComprobacionAcero* op = nullptr;
    std::array<double, 3> mm{};
    std::array<ColumnaOmega, 3> me{};
    int vigasRegular = 0, pilaresRegular = 0;
    // Every bar's length and section from GB.
    struct DatosGB {
        float longitud = 0;
        int16_t seccion = 0;
    };
    std::vector<DatosGB> gb;
    int32_t registrosFB = 0;
    const std::vector<model::RegistroSeccion>* secciones = nullptr;
    const model::TablaCombinaciones* cb = nullptr;
    std::array<bool, 7> presente{};
    int nh = 0, nc = 0;
};

// One point of a bar: the stresses of the action that governs it (t/m2),
// its utilisation and its colour class.
struct PuntoBarra {
    double Alma = 0, Ala = 0;
    int u = 0, clase = 1;
};

// What a bar's arithmetic leaves for its listing, verdict and search. An
// error is kept with how far the bar had got, so that the listing is
// written up to where it stood when the error came.
struct CalculoBarra {
    enum class Etapa : int8_t {
        Datos,    // before the bar's line
        Linea,    // its line begun, before the points
        Puntos,   // nPuntos points done
    };
    Etapa etapa = Etapa::Datos;
    std::exception_ptr error;
    bool acero = false;
    model::RegistroDisenoBarra ficha;
    double betaY = 0, betaZ = 0, L = 0, f = 0, fy = 0, gamma = 0;
    int sec = 0;
    const ColumnaOmega* columna = nullptr;
    bool comprobable = false;
    // The force rule read the bar's GB record: the section and material it
    // puts in the model.
    bool leida = false;
    int16_t seccionLeida = 0, materialLeido = 0;
    bool esbeltezAdmisible = true, comprimida = false;
    std::string_view textoEsbeltez;
    double omega = 1;
    int nPuntos = 0;
    std::array<PuntoBarra, kPuntos> puntos;
    // The governing action's vector at the first and the last point (the
    // joint check's).
    std::array<Vector, 2> extremos{};
    double sigmaMax = 0, maxAlma = 0, maxAla = 0;
    Vector gobernante{};
    int puntoGobernante = 0;
};

// The arithmetic of the bars, steps 3 to 9, from data no other bar
// changes: its own force rule (with its own files) and FB handle, and the
// room and caches it keeps from one bar to the next. It writes nothing
// outside itself and the bar's result, so that one may run on each thread.
class CalculoBarras {
public:
    CalculoBarras(const DatosComprobacion& d, results::EsfuerzosSeccion& esfuerzos, platform::FicheroRegistros& fb)
        : d_(d), esfuerzos_(esfuerzos), fb_(fb), seccionComprobable_(d.secciones->size() + 1, -1),
          hip_(static_cast<size_t>(d.nh) + 1), accion_(static_cast<size_t>(d.nc > 0 ? d.nc : d.nh) + 1),
          terminos_(accion_.size()) {
        // hip_ keeps its rows where they are: the terms point into them.
        if (d.nc > 0)
            for (int a = 1; a <= d.nc; ++a)
                for (int h = 1; h <= d.nh; ++h)
                    if (const double c = (*d.cb)(a, h); c != 0)
                        terminos_[static_cast<size_t>(a)].emplace_back(hip_[static_cast<size_t>(h)].data(), c);
    }
    CalculoBarras(const CalculoBarras&) = delete;
    CalculoBarras& operator=(const CalculoBarras&) = delete;

    void Calcular(int b, CalculoBarra& r) noexcept {
        r.etapa = CalculoBarra::Etapa::Datos;
        r.error = nullptr;
        r.acero = r.leida = false;
        r.nPuntos = 0;
        try {
            Pasos(b, r);
        } catch (...) {
            r.error = std::current_exception();
        }
    }

private:
    void Pasos(int b, CalculoBarra& r);
    void Fuerzas(int b, CalculoBarra& r);

    const DatosComprobacion& d_;
    results::EsfuerzosSeccion& esfuerzos_;
    platform::FicheroRegistros& fb_;
    // Whether the stress step takes a section, found once a section.
    std::vector<int8_t> seccionComprobable_;
    // The last bar's slenderness and omega, with what they came from.
    struct Pandeo {
        bool valido = false;
        int sec = 0;
        const ColumnaOmega* columna = nullptr;
        double lky = 0, lkz = 0;
        Esbelteces lam;
        double omega = 1;
    } pandeo_;
    // Room kept from bar to bar. The forces of each hypothesis and of each
    // action at the ten points lie flat, point by point, the six components
    // of each (component k of point j at 6 j + k - 1), so that forming the
    // actions and their envelopes runs down whole rows. Row 0 of the
    // actions, all zeros, stands for action 0 (none): only rows 1.. are
    // formed.
    std::vector<results::TablaEsfuerzosBarra> tablasHipotesis_;
    std::vector<Fila> hip_, accion_;
    Terminos terminos_;
};

// 6. Forces of every hypothesis at the ten points, with the section and
// material the rule puts in the model for the bar once it has read it
// (its error too).
void CalculoBarras::Fuerzas(int b, CalculoBarra& r) {
    struct Anotar {
        const results::EsfuerzosSeccion& e;
        CalculoBarra& r;
        int b;
        ~Anotar() {
            const auto& leida = e.UltimaBarraLeida();
            if (leida.barra != b) return;
            r.leida = true;
            r.seccionLeida = leida.seccion;
            r.materialLeido = leida.material;
        }
    } anotar{esfuerzos_, r, b};
    esfuerzos_.CalcularEsfuerzosHipotesis(b, tablasHipotesis_);
}

void CalculoBarras::Pasos(int b, CalculoBarra& r) {
    const model::Modelo& m = model::modelo();
    const model::DatosMaterial& mat = model::materiales();
    const OpcionesComprobacionAcero& op = *d_.op;
    const std::vector<model::RegistroSeccion>& secciones = *d_.secciones;
    int material = m.MaterialBarra(b);
    if (material < 1) material = 1;
    r.acero = m.BarraActiva(b) != 0 && mat.MatTipo.Contiene(material) && mat.MatTipo(material) == "A";
    if (!r.acero) return;
    // 3. Bar data.
    // A record past the end of FB was never written: it stands for the
    // defaults (the run writes nothing to FB).
    r.ficha = b <= d_.registrosFB ? model::LeerFichaBarra(fb_, b) : model::FichaPorDefecto(b);
    r.betaY = r.ficha.BetaZ / 100.0;
    r.betaZ = r.ficha.BetaX / 100.0;
    const DatosComprobacion::DatosGB& rb = d_.gb[static_cast<size_t>(b)];
    const double L = r.L = std::floor(100.0 * rb.longitud + 0.5) / 100;
    int sec = rb.seccion;
    if (sec < 1 || sec > static_cast<int>(secciones.size())) sec = 1;
    if (secciones.empty()) platform::Lanzar(9, "ComprobarPerfilesMetalicos");
    r.sec = sec;
    const model::RegistroSeccion& s = secciones[static_cast<size_t>(sec - 1)];
    const int grado = GradoAcero(mat.MatNombre(material));
    double fy = LimiteElasticoGrado(grado);
    if (mat.MatLimiteElastico.Contiene(material) && mat.MatLimiteElastico(material) > 0)
        fy = mat.MatLimiteElastico(material);
    r.fy = fy;
    r.gamma = mat.MatPesoEspecifico(material);
    const ColumnaOmega& columna = d_.me[static_cast<size_t>(grado - 1)];
    r.columna = &columna;
    const double f = r.f = b <= d_.vigasRegular                        ? d_.mm[0]
                           : b <= d_.vigasRegular + d_.pilaresRegular ? d_.mm[1]
                                                                      : d_.mm[2];
    r.textoEsbeltez = {};
    r.esbeltezAdmisible = true;
    r.comprimida = false;
    r.sigmaMax = r.maxAlma = r.maxAla = 0;
    r.gobernante = {};
    r.puntoGobernante = 0;
    r.etapa = CalculoBarra::Etapa::Linea;

    // Whether the stress step takes the section (the step with no forces,
    // which raises for a T whose area is not positive as any check of it
    // would).
    int8_t& comprobableSeccion = seccionComprobable_[static_cast<size_t>(sec)];
    if (comprobableSeccion < 0) comprobableSeccion = TensionesSeccionAcero(s, {}, 1, 0).Comprobable ? 1 : 0;
    r.comprobable = comprobableSeccion == 1;
    if (!r.comprobable) return;

    // 4, 5. Slenderness and omega, worked out again only when the section,
    // the buckling lengths or the grade change from the bar before.
    const double lky = r.betaY * L * f, lkz = r.betaZ * L * f;
    if (!pandeo_.valido || pandeo_.sec != sec || pandeo_.columna != &columna ||
        std::memcmp(&pandeo_.lky, &lky, sizeof lky) != 0 || std::memcmp(&pandeo_.lkz, &lkz, sizeof lkz) != 0) {
        const double A = s.Tipo == '8' ? PropiedadesDobleTVariable(s, 0).Area : s.Area;
        const double Iy = s.Tipo == '8' ? PropiedadesDobleTVariable(s, 0).InerciaY : s.InerciaY;
        const double Iz = s.Tipo == '8' ? PropiedadesDobleTVariable(s, 0).InerciaZ : s.InerciaZ;
        pandeo_.valido = false;
        pandeo_.lam = Esbeltez(A, Iy, Iz, lky, lkz);
        pandeo_.omega = CoeficienteOmega(columna, std::max(pandeo_.lam.y, pandeo_.lam.z));
        pandeo_.sec = sec;
        pandeo_.columna = &columna;
        pandeo_.lky = lky;
        pandeo_.lkz = lkz;
        pandeo_.valido = true;
    }
    const Esbelteces lam = pandeo_.lam;
    if (lam.y > op.EsbeltezTraccion || lam.z > op.EsbeltezTraccion) {
        r.esbeltezAdmisible = false;
        r.textoEsbeltez = "Esbeltez NO ADMISIBLE";
    }
    double omega = pandeo_.omega;

    // 6. Forces of every hypothesis at the ten points.
    Fuerzas(b, r);
    const int nh = d_.nh;
    for (int h = 1; h <= nh; ++h) {
        const auto& th = tablasHipotesis_[static_cast<size_t>(h - 1)];
        double* destino = hip_[static_cast<size_t>(h)].data();
        for (int j = 0; j < kPuntos; ++j, destino += 6) {
            const float* origen = th[static_cast<size_t>(j)].data() + 1;   // components 1..6
            // Two at a time: every float is a double exactly.
            for (int k = 0; k < 6; k += 2) {
                DosSimples par;
                std::memcpy(&par, origen + k, sizeof par);
                const Dos dd = __builtin_convertvector(par, Dos);
                std::memcpy(destino + k, &dd, sizeof dd);
            }
        }
    }
    // 7. Envelopes: per point and component, the action whose value is
    // largest and the one whose value is smallest (0: none, the zero
    // vector). The actions' vectors are formed once, each value summed over
    // the hypotheses in the order of CB's columns; the envelopes keep the
    // actions' numbers.
    const int acciones = static_cast<int>(accion_.size()) - 1;
    std::array<double, kValores> minV, maxI, minI;
    FormarAcciones(acciones, d_.nc > 0, terminos_, hip_, accion_, minV, maxI, minI);
    const std::array<bool, 7>& presente = d_.presente;
    // Component k of point j sits at 6 j + k - 1 in the three; only the
    // components present are read from them.
    const Vector cero{};
    auto vector = [&](int a, int j) -> Vector {
        if (a == 0) return cero;
        Vector v;
        v[0] = 0;
        std::memcpy(v.data() + 1, accion_[static_cast<size_t>(a)].data() + 6 * j, 6 * sizeof(double));
        return v;
    };
    // 8. Compression.
    bool comprimida = false;
    if (presente[1])
        for (int j = 1; j < kPuntos; ++j)
            if (minV[static_cast<size_t>(6 * j)] < -0.05) comprimida = true;
    if (!comprimida) {
        omega = 1;
    } else if (lam.y > op.EsbeltezCompresion || lam.z > op.EsbeltezCompresion) {
        r.esbeltezAdmisible = false;
        r.textoEsbeltez = "Esbeltez NO ADMISIBLE COMPRES.";
    }
    r.comprimida = comprimida;
    r.omega = omega;
    r.etapa = CalculoBarra::Etapa::Puntos;

    // 9. Stresses point by point.
    // The stress step with the section's properties: the same at every
    // point but for a section of varying depth.
    const bool seccionVariable = s.Tipo == model::tipo_seccion::kEnIVariable;
    std::optional<TensionesPunto> pasoPunto;
    if (!seccionVariable) pasoPunto.emplace(s, 0);
    for (int j = 0; j < kPuntos; ++j) {
        if (seccionVariable) pasoPunto.emplace(s, j);
        const TensionesPunto& tensiones = *pasoPunto;
        // The actions to weigh: the largest and the smallest of each
        // component, each action once, in that order.
        std::array<int, 12> vistas;
        int nVistas = 0;
        // The actions already listed, one bit each.
        static_assert(model::kMaxCombinaciones < 64 && model::kMaxHipotesis < 64);
        uint64_t vistasBits = 0;
        for (int k = 1; k <= 6; ++k) {
            if (!presente[static_cast<size_t>(k)]) continue;
            const size_t i = static_cast<size_t>(6 * j + k - 1);
            for (int a : {static_cast<int>(maxI[i]), static_cast<int>(minI[i])}) {
                const uint64_t bit = uint64_t{1} << a;
                if (vistasBits & bit) continue;
                vistasBits |= bit;
                vistas[static_cast<size_t>(nVistas++)] = a;
            }
        }
        // Their squared stresses, a few actions at a time (the lanes past
        // the last hold zero forces).
        FuerzasPunto fuerzas;
        for (int c = 0; c < ((nVistas + 3) & ~3); ++c) {
            // Action 0, the zero vector, is accion's row 0, which nothing
            // writes.
            const int a = c < nVistas ? vistas[static_cast<size_t>(c)] : 0;
            const double* w = accion_[static_cast<size_t>(a)].data() + 6 * j;
            for (int i = 0; i < 6; ++i) fuerzas[static_cast<size_t>(i)][static_cast<size_t>(c)] = std::fabs(w[i]);
        }
        std::array<double, 12> ala2, alma2;
        CuadradosPunto(tensiones, fuerzas, nVistas, omega, ala2, alma2);
        // An action met again gives the same stress: only a strictly
        // larger one replaces the point's vector. The root of a square not
        // above the kept one's cannot be above the kept root, so only those
        // are taken.
        TensionesSeccion mejor;
        PuntoBarra& p = r.puntos[static_cast<size_t>(j)];
        Vector vMejor{};
        double mejor2 = 0;
        int elegido = -1;
        for (int c = 0; c < nVistas; ++c) {
            const double g2 = detalle::Mayor(ala2[static_cast<size_t>(c)], alma2[static_cast<size_t>(c)]);
            if (!(g2 > mejor2)) continue;
            const double g = std::sqrt(g2);
            if (g > mejor.Gobernante) {
                mejor.Gobernante = g;
                mejor2 = g2;
                elegido = c;
            }
        }
        if (elegido >= 0) {
            mejor.Ala = std::sqrt(ala2[static_cast<size_t>(elegido)]);
            mejor.Alma = std::sqrt(alma2[static_cast<size_t>(elegido)]);
            vMejor = vector(vistas[static_cast<size_t>(elegido)], j);
        }
        if (mejor.Gobernante > r.sigmaMax) {
            r.sigmaMax = mejor.Gobernante;
            r.gobernante = vMejor;
            for (double& x : r.gobernante) x = std::fabs(x);
            r.puntoGobernante = j;
        }
        r.maxAlma = std::max(r.maxAlma, mejor.Alma);
        r.maxAla = std::max(r.maxAla, mejor.Ala);
        p.Alma = mejor.Alma;
        p.Ala = mejor.Ala;
        p.u = static_cast<int>(std::floor(100 * 0.1 * mejor.Gobernante / fy));
        p.clase = std::min(p.u / 10 + 1, 11);
        if (j == 0) r.extremos[0] = vMejor;
        if (j == kPuntos - 1) r.extremos[1] = vMejor;
        r.nPuntos = j + 1;
    }
}

// Worker threads for the bars' arithmetic, each with its CalculoBarras:
// they take the bars in turn from a counter and leave each result in a
// ring of slots, and the calling thread takes the results in bar order, so
// that what it writes does not depend on the number of threads. A worker
// runs at most kRanuras bars ahead of the calling thread; one that has no
// room sleeps until the calling thread has taken a good many bars (waking
// the workers is what costs the calling thread, so it is done seldom).
// Stopping (or destruction) waits for every worker to end.
class HilosBarras {
public:
    HilosBarras(const std::vector<std::unique_ptr<CalculoBarras>>& calculos, int nBarras)
        : ranuras_(new Ranura[kRanuras]), nBarras_(nBarras) {
        try {
            for (const auto& c : calculos) hilos_.emplace_back([this, calc = c.get()] { Trabajar(*calc); });
        } catch (...) {
            Parar();
            throw;
        }
    }
    ~HilosBarras() { Parar(); }
    HilosBarras(const HilosBarras&) = delete;
    HilosBarras& operator=(const HilosBarras&) = delete;

    // Bar b's result, once its worker has left it.
    const CalculoBarra& Esperar(int b) {
        Ranura& r = ranuras_[static_cast<size_t>(b % kRanuras)];
        int v;
        while ((v = r.lista.load(std::memory_order_acquire)) != b) r.lista.wait(v, std::memory_order_acquire);
        return r.calculo;
    }
    // Bar b's result has been used: its slot is free for a bar further on.
    // The workers waiting for room are woken every kAvisoCada bars.
    void Tomada(int b) {
        tomadas_.store(b, std::memory_order_release);
        if (b % kAvisoCada == 0) tomadas_.notify_all();
    }
    void Parar() {
        parar_.store(true, std::memory_order_release);
        tomadas_.store(std::numeric_limits<int>::max(), std::memory_order_release);
        tomadas_.notify_all();
        for (std::thread& h : hilos_)
            if (h.joinable()) h.join();
        hilos_.clear();
    }

private:
    // A worker waiting for the slot of bar b is woken when the bars taken
    // reach a multiple of kAvisoCada at or past b - kRanuras, which comes
    // before bar b is needed.
    static constexpr int kRanuras = 2048, kAvisoCada = 512, kSeguidas = 128;
    static_assert(kRanuras >= 2 * kAvisoCada && kRanuras >= 4 * kSeguidas);
    struct alignas(64) Ranura {
        std::atomic<int> lista{0};   // the bar whose result the slot holds
        CalculoBarra calculo;
    };

    // A few bars in a row at a time: a worker then reads its bars' records
    // mostly from the part of the files it has read already.
    void Trabajar(CalculoBarras& calc) {
        while (!parar_.load(std::memory_order_acquire)) {
            const int primera = siguiente_.fetch_add(kSeguidas, std::memory_order_relaxed);
            if (primera > nBarras_) return;
            for (int b = primera; b < primera + kSeguidas && b <= nBarras_; ++b) {
                // Room: the calling thread has taken the bar that held the slot.
                int t;
                while ((t = tomadas_.load(std::memory_order_acquire)) < b - kRanuras)
                    tomadas_.wait(t, std::memory_order_acquire);
                if (parar_.load(std::memory_order_acquire)) return;
                Ranura& r = ranuras_[static_cast<size_t>(b % kRanuras)];
                calc.Calcular(b, r.calculo);
                r.lista.store(b, std::memory_order_release);
                r.lista.notify_one();
            }
        }
    }

    std::unique_ptr<Ranura[]> ranuras_;
    const int nBarras_;
    std::atomic<int> siguiente_{1}, tomadas_{0};
    std::atomic<bool> parar_{false};
    std::vector<std::thread> hilos_;
};

}  // namespace

std::string TextoPorcentajeProgreso(double v) {
    if (!std::isfinite(v)) return platform::Format(v, "###.#");
    // [-]d.dddddddddddddde[+-]x: the same 15 digits the formatter reads.
    char buf[48];
    const char* const fin = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14).ptr;
    const char* p = buf;
    const bool menos = *p == '-';
    if (menos) ++p;
    char cifras[20];
    int n = 0;
    for (; p < fin && *p != 'e'; ++p)
        if (*p != '.') cifras[n++] = *p;
    int exponente = 0;
    if (p < fin) {
        ++p;
        std::from_chars(p < fin && *p == '+' ? p + 1 : p, fin, exponente);
    }
    while (n > 0 && cifras[n - 1] == '0') --n;
    if (n == 0) return ".";   // zero, -0 included
    // Keep the digits down to the tenths, half away from zero.
    const int guardar = exponente + 2;
    if (guardar < 0) {
        n = 0;
    } else if (guardar < n) {
        const bool subir = cifras[guardar] >= '5';
        n = guardar;
        if (subir) {
            int i = n - 1;
            while (i >= 0 && cifras[i] == '9') cifras[i--] = '0';
            if (i >= 0) {
                ++cifras[i];
            } else {
                std::memmove(cifras + 1, cifras, static_cast<size_t>(n));
                cifras[0] = '1';
                ++n;
                ++exponente;
            }
        }
        while (n > 0 && cifras[n - 1] == '0') --n;
    }
    std::string r;
    if (menos) r += '-';
    if (n > 0)
        for (int i = 0; i <= exponente; ++i) r += i < n ? cifras[i] : '0';
    r += '.';
    const int decima = exponente + 1;
    if (n > 0 && decima >= 0 && decima < n && cifras[decima] != '0') r += cifras[decima];
    return r;
}

double ValorCaja(const std::string& texto) {
    size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
    const std::string resto = texto.substr(i);
    char* fin = nullptr;
    const double v = std::strtod(resto.c_str(), &fin);
    if (fin == resto.c_str() || !std::isfinite(v)) return 0;
    return v;
}

ResultadoComprobacionAcero ComprobarPerfilesMetalicos(const OpcionesComprobacionAcero& op) {
    model::Modelo& m = model::modelo();
    shell::Estado& e = shell::estado();
    ResultadoComprobacionAcero res;

    // 1. Set-up.
    DatosComprobacion datos;
    datos.op = &op;
    datos.mm = LeerFactoresPandeo(shell::RutaPrograma("MM.DAT"));
    res.ModoPerfiles = op.SubirPerfil ? 1 : 0;
    const int np = m.NumPlantas, nx = m.NumVanosX, nz = m.NumVanosZ;
    datos.vigasRegular = np * (nz + 1) * nx + (nx + 1) * np * nz;
    datos.pilaresRegular = (nz + 1) * np * (nx + 1);
    res.RutaListado = m.DirDatos + "S1" + m.NombreEstructura + ".PER";
    platform::FicheroTexto fichero(res.RutaListado, platform::ModoTexto::Escritura);
    Listado listado(fichero);
    listado.Inicio();
    datos.me = LeerTablaOmega(shell::RutaPrograma("ME.DAT"));
    platform::FicheroRegistros fb = model::AbrirFichasBarras();
    datos.registrosFB = fb.NumRegistros();

    shell::Proceso& proceso = shell::proceso();
    proceso.Mostrar();
    proceso.PonerTitulo("METAL");
    proceso.Label1.PonerTitulo("");
    proceso.Label2.PonerTitulo("");
    proceso.Panel3D1.PonerMostrarPorcentaje(true);
    proceso.Panel3D1.PonerValor(0);
    e.AbortarProceso = 0;
    platform::EjecucionLarga larga;
    views::DibujarLeyendaColores(1, 0, 0);

    // Every bar's length and section from GB, read once before the force
    // rule opens the file for itself.
    datos.gb.resize(static_cast<size_t>(std::max<int>(m.NumBarrasCopia, 0)) + 1);
    {
        platform::FicheroRegistros gb(model::RutaTrabajo("GB"), model::RegistroBarra::kLongitud);
        for (int b = 1; b <= m.NumBarrasCopia; ++b) {
            const model::RegistroBarra rb(gb.Leer(b));
            datos.gb[static_cast<size_t>(b)] = {rb.Longitud(), rb.Seccion()};
        }
    }
    // The bars' sections and materials from GB reach the model here, bar by
    // bar in order, whichever thread read them.
    results::VarianteEsfuerzos variante = results::VarianteAcero();
    variante.AnotarEnModelo = false;
    results::EsfuerzosSeccion esfuerzos(variante);
    datos.cb = &esfuerzos.Combinaciones();
    datos.nc = std::min<int>(m.NumCombinaciones, model::kMaxCombinaciones);
    datos.nh = std::min<int>(m.NumHipotesis, model::kMaxHipotesis);
    // The catalogue the section-force rule has read already.
    const std::vector<model::RegistroSeccion>& secciones = esfuerzos.Secciones();
    datos.secciones = &secciones;

    const int tipo = m.TipoEstructura;
    std::array<bool, 7>& presente = datos.presente;
    if (tipo == 3 || tipo == 4 || tipo == 6) presente[1] = presente[2] = presente[6] = true;
    else if (tipo == 5) presente[2] = presente[4] = presente[6] = true;
    else presente.fill(true);
    presente[0] = false;

    const int nBarras = m.NumBarrasCopia;
    std::vector<int16_t> seccionInicial(static_cast<size_t>(nBarras) + 1, 0);
    for (int b = 1; b <= nBarras; ++b) seccionInicial[static_cast<size_t>(b)] = m.SeccionBarra(b);
    std::vector<double> peso(static_cast<size_t>(nBarras) + 1, 0.0);
    res.Clases.assign(static_cast<size_t>(nBarras) + 1, {});
    Restauracion restaurar;

    // The bars' arithmetic: in this thread, or on worker threads each with
    // its own force rule and FB handle (opened here: opening a file is not
    // for threads), taken back in bar order.
    int hilos = op.Hilos;
    if (hilos < 0) hilos = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 7);
    hilos = std::min(hilos, std::max(nBarras, 0));
    std::vector<std::unique_ptr<results::EsfuerzosSeccion>> esfuerzosHilos;
    std::vector<std::unique_ptr<platform::FicheroRegistros>> fbHilos;
    std::vector<std::unique_ptr<CalculoBarras>> calculos;
    if (hilos == 0) {
        calculos.push_back(std::make_unique<CalculoBarras>(datos, esfuerzos, fb));
    } else {
        for (int i = 0; i < hilos; ++i) {
            esfuerzosHilos.push_back(std::make_unique<results::EsfuerzosSeccion>(variante));
            fbHilos.push_back(std::make_unique<platform::FicheroRegistros>(model::RutaFichasBarras(),
                                                                            model::kLongitudRegistroDisenoBarra));
            calculos.push_back(std::make_unique<CalculoBarras>(datos, *esfuerzosHilos.back(), *fbHilos.back()));
        }
    }
    // Declared after everything the workers use: it stops them first.
    std::optional<HilosBarras> trabajadores;
    if (hilos > 0) {
        try {
            trabajadores.emplace(calculos, nBarras);
        } catch (const std::system_error&) {
            // No threads to be had: the first worker's part runs here.
            trabajadores.reset();
        }
    }
    CalculoBarra propio;

    const int detalle = e.OpcionesListado(0, 1);
    FormatoRepetido textoBetaY(" 00.0"), textoBetaZ(" 00.0");
    // The profiles a section's search may try, in catalogue order: its type
    // and family, and stronger in area or inertia. Found once a section.
    std::vector<std::optional<std::vector<size_t>>> candidatos(secciones.size() + 1);
    auto Candidatos = [&](int sec) -> const std::vector<size_t>& {
        auto& lista = candidatos[static_cast<size_t>(sec)];
        if (!lista) {
            lista.emplace();
            const model::RegistroSeccion& s = secciones[static_cast<size_t>(sec - 1)];
            const std::string familia = FamiliaPerfil(Recortar(s.Nombre));
            if (!familia.empty())
                for (size_t i = 0; i < secciones.size(); ++i) {
                    const model::RegistroSeccion& c = secciones[i];
                    if (c.Tipo != s.Tipo || c.Nombre.rfind(familia, 0) != 0) continue;
                    if (c.Area <= s.Area && c.InerciaZ <= s.InerciaZ) continue;
                    lista->push_back(i);
                }
        }
        return *lista;
    };

    // The search's candidates: their slenderness and omega for the last
    // buckling lengths they were tried at, and their stress step.
    struct PandeoCandidato {
        bool valido = false, rechazada = false;
        const ColumnaOmega* columna = nullptr;
        double lky = 0, lkz = 0, omega = 1;
    };
    std::vector<PandeoCandidato> pandeoCandidatos(secciones.size());
    std::vector<std::optional<TensionesPunto>> pasoCandidatos(secciones.size());
    // Texts rebuilt bar by bar in the same room.
    std::string propuesta, titulo1, titulo2;

    // 2. Bar by bar.
    for (int b = 1; b <= nBarras; ++b) {
        const CalculoBarra& r = trabajadores ? trabajadores->Esperar(b) : (calculos[0]->Calcular(b, propio), propio);
        using Etapa = CalculoBarra::Etapa;
        if (r.error && r.etapa == Etapa::Datos) std::rethrow_exception(r.error);
        if (r.acero) {
            const int sec = r.sec;
            const model::RegistroSeccion& s = secciones[static_cast<size_t>(sec - 1)];
            const double L = r.L, fy = r.fy;

            // The number as the picture "@@@@ " puts it.
            listado.Derecha(m.BarraDefinida(b), 4);
            listado.EscribirAscii(" ");
            listado.EnColumna(9);
            listado.Escribir(s.Nombre);
            listado.EnColumna(16);
            listado.EscribirAscii(textoBetaY(r.betaY));   // a number's text
            listado.EscribirAscii(textoBetaZ(r.betaZ));
            if (r.leida) {
                m.SeccionBarra(b) = r.seccionLeida;
                m.MaterialBarra(b) = r.materialLeido;
            }
            if (r.error && r.etapa == Etapa::Linea) std::rethrow_exception(r.error);

            double areaPeso = s.Area;
            propuesta.clear();
            if (!r.comprobable) {
                listado.Texto(29, "SECCION TIPO NO COMPROBABLE");
                listado.Guiones();
            } else {
                // 11. Joint check of a tube.
                std::optional<BloqueNudo> bloque;
                if (op.Nudos && s.Tipo == '2' &&
                    ((b <= m.NumVigasRegular && op.NudosVigas) || (b > m.NumVigasRegular && op.NudosPilares))) {
                    bloque = BuscarBloqueNudo(shell::RutaPrograma("NU.DAT"), Recortar(s.Nombre));
                    if (!bloque) shell::PonerLineaEstado("No se encontro Fichero de Nudo para " + s.Nombre);
                }

                // 9. The stresses point by point, as worked out.
                std::vector<int>& clases = res.Clases[static_cast<size_t>(b)];
                clases.assign(kPuntos, 1);
                for (int j = 0; j < r.nPuntos; ++j) {
                    const PuntoBarra& p = r.puntos[static_cast<size_t>(j)];
                    clases[static_cast<size_t>(j)] = p.clase;
                    if (detalle != -1) {
                        listado.Fila(j, 0.1 * p.Alma, 0.1 * p.Ala, p.u);
                        listado.Guiones();
                        if (bloque && (j == 0 || j == kPuntos - 1)) {
                            const auto pc = PorcentajeNudo(*bloque, r.ficha.TipoBarra, r.extremos[j == 0 ? 0 : 1]);
                            if (pc)
                                listado.Texto(29, std::string(*pc > 100 ? "NO " : "") + "Cumple Nudo:" +
                                                      platform::Format(*pc, "000.0") + "%");
                        }
                    }
                }
                if (r.error) std::rethrow_exception(r.error);
                if (detalle == -1) {
                    const double mayor = std::max(r.maxAlma, r.maxAla);
                    listado.Tensiones(0.1 * r.maxAlma, 0.1 * r.maxAla,
                                      static_cast<int>(std::floor(100 * 0.1 * mayor / fy)));
                    listado.Guiones();
                }
                for (int j = 0; j < kPuntos; ++j) e.DatosDibujoBarra(j + 1) = static_cast<float>(clases[static_cast<size_t>(j)]);
                views::DibujarLeyendaColores(2, b, 0);

                // 10. Verdict and the search for a stronger profile.
                const bool comprimida = r.comprimida;
                if ((!r.esbeltezAdmisible && comprimida) || 0.1 * r.sigmaMax > fy) {
                    listado.EnColumna(17);
                    listado.EscribirAscii("Perfil insuficiente ");
                    listado.EscribirAscii(r.textoEsbeltez);
                    listado.FinLinea();
                    const ColumnaOmega& columna = *r.columna;
                    const int puntoGobernante = r.puntoGobernante;
                    int elegida = 0;
                    {
                        for (const size_t i : Candidatos(sec)) {
                            if (elegida != 0) break;
                            const model::RegistroSeccion& c = secciones[i];
                            const bool variable = c.Tipo == '8';
                            const PropiedadesPunto pc = variable ? PropiedadesDobleTVariable(c, puntoGobernante)
                                                                 : PropiedadesPunto{};
                            areaPeso = variable ? pc.Area : c.Area;
                            double omegaC = 1;
                            if (comprimida) {
                                const double lky = r.betaY * L * r.f, lkz = r.betaZ * L * r.f;
                                // A profile of one depth keeps its slenderness,
                                // omega and stress step for the bars after
                                // with the same buckling lengths and grade.
                                PandeoCandidato& pcand = pandeoCandidatos[i];
                                if (variable || !pcand.valido || pcand.columna != &columna ||
                                    std::memcmp(&pcand.lky, &lky, sizeof lky) != 0 ||
                                    std::memcmp(&pcand.lkz, &lkz, sizeof lkz) != 0) {
                                    pcand.valido = false;
                                    const Esbelteces lc = Esbeltez(areaPeso, variable ? pc.InerciaY : c.InerciaY,
                                                                   variable ? pc.InerciaZ : c.InerciaZ, lky, lkz);
                                    pcand.rechazada = lc.y > op.EsbeltezTraccion || lc.z > op.EsbeltezTraccion;
                                    if (!pcand.rechazada) pcand.omega = CoeficienteOmega(columna, std::max(lc.y, lc.z));
                                    pcand.columna = &columna;
                                    pcand.lky = lky;
                                    pcand.lkz = lkz;
                                    pcand.valido = !variable;
                                }
                                if (pcand.rechazada) continue;
                                omegaC = pcand.omega;
                            }
                            if (!variable && !pasoCandidatos[i]) pasoCandidatos[i].emplace(c, 0);
                            const TensionesSeccion t = variable ? TensionesSeccionAcero(c, r.gobernante, omegaC, puntoGobernante)
                                                                : (*pasoCandidatos[i])(r.gobernante, omegaC);
                            if (!t.Comprobable || 0.1 * t.Gobernante > fy) continue;
                            elegida = static_cast<int>(i) + 1;
                        }
                    }
                    if (elegida > 0) {
                        propuesta.assign("Perfil PROPUESTO:").append(secciones[static_cast<size_t>(elegida - 1)].Nombre);
                        if (res.ModoPerfiles >= 1) {
                            restaurar.cambios.emplace_back(b, m.SeccionBarra(b));
                            m.SeccionBarra(b) = static_cast<int16_t>(elegida);
                            res.ModoPerfiles = 2;
                        }
                    } else {
                        propuesta = "No hay Perfil Sufic. en Catalogo";
                    }
                    listado.Texto(17, propuesta);
                }
            }
            // 12. Weight of the last profile examined.
            peso[static_cast<size_t>(b)] += areaPeso * r.gamma * L;

            proceso.Panel3D1.PonerValor(static_cast<int>(100.0 * b / std::max<int>(m.NumBarras, 1)));
            titulo2.clear();
            if (!propuesta.empty()) titulo2.append("Insuficiente...->").append(propuesta);
            proceso.Label2.PonerTitulo(titulo2);
            titulo1.assign("Calculando Tensiones Barra ")
                .append(platform::Str(static_cast<int>(m.BarraDefinida(b))))
                .append("=")
                .append(TextoPorcentajeProgreso(10 * r.sigmaMax / fy))
                .append("%");
            proceso.Label1.PonerTitulo(titulo1);
        }
        if (trabajadores) trabajadores->Tomada(b);
        platform::CederEventos();
        if (e.AbortarProceso == 1) {
            trabajadores.reset();
            esfuerzos.Cerrar();
            listado.Volcar();
            fichero.Cerrar();
            proceso.Descargar();
            e.UltimoError = 1;
            return res;
        }
    }
    trabajadores.reset();
    // 13. Take-off.
    shell::PaginaListado& p = listado.P();
    p.SaltoPagina();
    shell::paginaListado().NumPaginaListado = 1;
    p.TituloActual = "CUADRO DE PERFILES (Tons)";
    p.TituloSeccion();
    p.FinLineaListado();
    p.CabeceraColumna1 = "    TIPO            No.    NOMBRE     MEDICION       PARCIAL            TOTAL";
    p.CabeceraColumnas();
    // Each section's weight: its bars' in bar order.
    std::vector<double> mediciones(secciones.size() + 1, 0.0);
    for (int b = 1; b <= nBarras; ++b) {
        const int sb = seccionInicial[static_cast<size_t>(b)];
        if (sb >= 1 && sb <= static_cast<int>(secciones.size())) mediciones[static_cast<size_t>(sb)] += peso[static_cast<size_t>(b)];
    }
    double total = 0;
    for (char t = '1'; t <= '8'; ++t) {
        double sumaTipo = 0;
        bool primera = true;
        for (size_t i = 0; i < secciones.size(); ++i) {
            if (secciones[i].Tipo != t) continue;
            const double medicion = mediciones[i + 1];
            if (medicion == 0) continue;
            if (primera) {
                p.FinLineaListado();
                p.Escribir(std::string(" ") + kNombresTipo[t - '0']);
                p.FinLineaListado();
                primera = false;
            }
            p.EnColumna(18);
            p.Escribir(" " + platform::Format(static_cast<double>(i + 1), "###"));
            p.EnColumna(28);
            p.Escribir(secciones[i].Nombre);
            p.EnColumna(37);
            p.Escribir("  " + platform::Format(medicion, "####.###"));
            p.FinLineaListado();
            sumaTipo += medicion;
        }
        if (sumaTipo > 0) {
            p.EnColumna(53);
            p.Escribir(" " + platform::Format(sumaTipo, "####.###"));
            p.FinLineaListado();
        }
        total += sumaTipo;
    }
    p.EnColumna(68);
    p.Escribir(" " + platform::Format(total, "####.###"));
    p.FinLineaListado();
    p.FinLineaListado();
    fichero.Cerrar();
    esfuerzos.Cerrar();
    fb.Cerrar();
    proceso.Descargar();

    if (res.ModoPerfiles == 2) {
        m.EstadoPasos(1, 9) = 0;
        model::GrabarEstructura();
    }
    restaurar.confirmada = true;
    res.Terminada = true;
    return res;
}

}  // namespace sizing
