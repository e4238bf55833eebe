#include "sizing/predim_secciones.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <unordered_map>
#include <string_view>
#include <utility>

#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/secciones.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/mbf.h"
#include "platform/numeros.h"
#include "shell/estado.h"
#include "shell/lista.h"
#include "shell/mensajes.h"
#include "sizing/predim_comun.h"
#include "views/kernel.h"

namespace sizing {

namespace {

constexpr int kRegistrosPorBarra = 20;

enum class Clase { Ninguna, Libre, Acero, CantoDado, AnchoDado };

struct ClaseBarra {
    Clase clase = Clase::Ninguna;
    double dado = 0;   // the depth or the width read from the name, cm
};

std::string SinBlancosFinales(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// The pieces of the run that every bar needs: the catalogues as the job's
// files hold them, the slab areas and the straight runs of the plan.
class Propuesta {
public:
    Propuesta(const ParametrosPredim& p, const std::vector<float>& areas, int* linea)
        : m_(model::modelo()), p_(p), areas_(areas), linea_(linea) {}

    std::vector<PropuestaBarra> Ejecutar();

private:
    void Paso(int n) {
        if (linea_) *linea_ = n;
    }
    double Area(int b) const {
        return b >= 1 && b < static_cast<int>(areas_.size()) ? static_cast<double>(areas_[static_cast<size_t>(b)])
                                                               : 0.0;
    }
    double Longitud(int b) const {
        const int i = m_.NudoInicial(b), f = m_.NudoFinal(b);
        double s = 0;
        for (int eje = 1; eje <= 3; ++eje) {
            const double d = static_cast<double>(m_.CoordNudos(eje, f)) - m_.CoordNudos(eje, i);
            s += d * d;
        }
        return std::sqrt(s);
    }
    // w of a bar of length L (the same value as Longitud(b)).
    double Carga(int b, double L) const { return 0.4 + gamma_ * (g_ + q_) * Area(b) / (L + 0.01); }
    // The same, worked out once a bar for the run.
    double LongitudDe(int b) const { return longitudes_[static_cast<size_t>(b)]; }
    double CargaDe(int b) const { return cargas_[static_cast<size_t>(b)]; }
    ClaseBarra ClaseDe(int b) const;
    std::string NombreCatalogo(int s) const { return model::NombreSeccion(secciones_[static_cast<size_t>(s - 1)].Nombre); }
    int BuscarSeccion(const std::string& nombre) const {
        if (ultimaSeccion_ >= 0 && nombre == ultimoNombre_) return ultimaSeccion_;
        const auto it = numeroSeccion_.find(ClaveSeccion(nombre));
        ultimoNombre_ = nombre;
        ultimaSeccion_ = it == numeroSeccion_.end() ? 0 : it->second;
        return ultimaSeccion_;
    }
    // The name as the section file holds it. A plain ASCII name, as the
    // proposal's are, is cut or padded here in place; any other goes the
    // model's way, which counts characters rather than bytes.
    static std::string ClaveSeccion(const std::string& nombre) {
        constexpr size_t n = model::kLongitudNombreSeccion;
        const size_t usados = std::min(nombre.size(), n);
        for (size_t i = 0; i < usados; ++i)
            if (static_cast<unsigned char>(nombre[i]) >= 0x80) return model::NombreSeccion(nombre);
        // A stray continuation byte right after the cut goes with it there.
        if (nombre.size() > n && (static_cast<unsigned char>(nombre[n]) & 0xC0) == 0x80)
            return model::NombreSeccion(nombre);
        std::string clave(n, ' ');
        std::copy_n(nombre.begin(), usados, clave.begin());
        return clave;
    }
    // The bars of a run carry its load and its length, so one bar after
    // another asks for the same depth and the same rectangle: the last
    // answer is given again.
    double CantoLibre(double necesario) {
        if (!(necesario == necesarioUltimo_)) {
            necesarioUltimo_ = necesario;
            cantoUltimo_ = std::pow(1.333 * necesario, 0.333);
        }
        return cantoUltimo_;
    }
    const std::string& Rectangulo(double h, double ancho) {
        if (!(h == cantoRectangulo_ && ancho == anchoRectangulo_) || rectangulo_.empty()) {
            cantoRectangulo_ = h;
            anchoRectangulo_ = ancho;
            rectangulo_ = NombreRectangulo(h, ancho);
        }
        return rectangulo_;
    }
    void Vigas(int primera, int paso, int cuantas, std::vector<PropuestaBarra>& hechas);
    void Pilar(int s, int j, int i, std::vector<PropuestaBarra>& hechas);
    void Anunciar(const PropuestaBarra& r, bool enLista);

    model::Modelo& m_;
    const ParametrosPredim& p_;
    const std::vector<float>& areas_;
    int* linea_;
    model::DatosMaterial materiales_;
    std::vector<model::RegistroSeccion> secciones_;
    int hormigon_ = 0;
    double gamma_ = 0, g_ = 0, q_ = 0;
    std::vector<int> pilarBajoNudo_;   // the first bar above the beams ending at each node
    const views::IndiceTramos* tramos_ = nullptr;
    std::unordered_map<std::string, int> numeroSeccion_;   // the first section of each name
    // The last name asked for and its answer: the bars of a line, and
    // most beams of a building, are given one name after another.
    mutable std::string ultimoNombre_;
    mutable int ultimaSeccion_ = -1;
    double necesarioUltimo_ = std::numeric_limits<double>::quiet_NaN(), cantoUltimo_ = 0;
    double cantoRectangulo_ = 0, anchoRectangulo_ = 0;
    std::string rectangulo_;
    std::vector<double> longitudes_, cargas_;
    // The last continuous beam asked for: the bars of a line share it.
    std::vector<int> tramo_;
    // Which run each bar was last seen in (its count from 1), so that a bar
    // of the last run is known without a search.
    std::vector<int> tramoDe_;
    int numTramo_ = 0;
    double sumaTramo_ = 0, cargaTramo_ = 0;
    // Whether a bar of that beam has a pinned end (code 2), and whether the
    // codes may have changed since it was worked out.
    bool articuladoTramo_ = false;
    bool recontarArticulado_ = true;
};

ClaseBarra Propuesta::ClaseDe(int b) const {
    const int s = m_.SeccionBarra(b), mat = m_.MaterialBarra(b);
    if (s == 0 && mat == 0) return {Clase::Libre, 0};
    if (s < 1 || s > static_cast<int>(secciones_.size()) || mat < 1 || mat > model::kMaxMateriales) return {};
    const std::string nombre = NombreCatalogo(s);
    const std::string tipo = materiales_.MatTipo(mat).substr(0, 1);
    if (tipo == "A" && nombre.substr(3, 3) == "XXX") return {Clase::Acero, 0};
    if (tipo == "H" && secciones_[static_cast<size_t>(s - 1)].Tipo == model::tipo_seccion::kRectangular) {
        if (nombre.substr(4, 2) == "XX") return {Clase::CantoDado, platform::Val(nombre.substr(2, 2))};
        if (nombre.substr(2, 2) == "XX") return {Clase::AnchoDado, platform::Val(nombre.substr(4, 2))};
    }
    return {};
}

void Propuesta::Anunciar(const PropuestaBarra& r, bool enLista) {
    // Written into the message buffer itself: one text per bar, and the
    // buffer keeps its room from one to the next.
    std::string& texto = shell::estado().TextoMensaje;
    texto.clear();
    EscribirMensajePropuesta(texto, r.nombre, r.barra);
    if (!r.asignada) {
        texto += kNoExiste;
        if (enLista) {
            // Loaded before its first line, as the list of a loaded form
            // is: its layout is kept at the load, and an unloaded list
            // holding thousands of lines would be kept with it.
            shell::Lista& l = shell::lista();
            if (!l.Cargada()) l.Cargar();
            l.List1.AnadirElemento(std::string(texto));
        }
    }
    MostrarTemporalEscrito();
}

void Propuesta::Vigas(int primera, int paso, int cuantas, std::vector<PropuestaBarra>& hechas) {
    int marca = 0;
    // The columns sized between two lines may have touched the codes.
    recontarArticulado_ = true;
    for (int k = 0; k < cuantas; ++k) {
        const int b = primera + k * paso;
        if (m_.BarraActiva(b) == 0 || b <= marca) continue;
        const ClaseBarra clase = ClaseDe(b);
        if (clase.clase == Clase::Ninguna) continue;
        Paso(20);
        PropuestaBarra r;
        r.barra = b;
        double L = LongitudDe(b);
        double w = CargaDe(b);
        // Bars of the line meeting where a pillar was taken away carry as one.
        int c = b, kc = k;
        for (;;) {
            const int pilar = pilarBajoNudo_[static_cast<size_t>(m_.NudoFinal(c))];
            if (pilar == 0 || m_.BarraActiva(pilar) != 0 || kc >= cuantas - 1 || m_.BarraActiva(c + paso) == 0) break;
            c += paso;
            ++kc;
            L += LongitudDe(c);
        }
        r.ultima = c;
        Paso(30);
        bool articulada = false;
        if (tramoDe_[static_cast<size_t>(b)] != numTramo_ || numTramo_ == 0) {
            tramo_ = tramos_->Tramo(b);
            ++numTramo_;
            for (int t : tramo_)
                if (t >= 0 && t < static_cast<int>(tramoDe_.size())) tramoDe_[static_cast<size_t>(t)] = numTramo_;
            sumaTramo_ = cargaTramo_ = 0;
            recontarArticulado_ = true;
            for (int t : tramo_) {
                sumaTramo_ += LongitudDe(t);
                cargaTramo_ = std::max(cargaTramo_, CargaDe(t));
            }
        }
        if (tramo_.size() >= 2 && tramo_.front() >= 1 && tramo_.front() <= m_.NumVigasRegular) {
            // End codes change as the run sizes bars: read again whenever
            // a pinned end was made rigid since the last reading.
            if (recontarArticulado_) {
                articuladoTramo_ = false;
                for (int t : tramo_)
                    if (m_.TipoExtremos(t) == 2) articuladoTramo_ = true;
                recontarArticulado_ = false;
            }
            articulada = articuladoTramo_;
            w = std::max(w, cargaTramo_);
            L = std::max(L, sumaTramo_);
        }
        r.longitud = L;
        r.carga = w;
        r.momento = 0.1 * w * L * L * 100000.0;
        Paso(40);
        auto asignar = [&](int seccion, bool conMaterial) {
            for (int x = b; x <= c; x += paso) {
                m_.SeccionBarra(x) = static_cast<int16_t>(seccion);
                if (conMaterial) {
                    m_.MaterialBarra(x) = static_cast<int16_t>(hormigon_);
                    if (m_.TipoExtremos(x) == 2) recontarArticulado_ = true;
                    m_.TipoExtremos(x) = 1;
                }
            }
            marca = c;
        };
        if (clase.clase == Clase::Acero) {
            const int mat = m_.MaterialBarra(b);
            double fy = materiales_.MatLimiteElastico(mat);
            if (fy == 0) fy = 2600;
            double W = r.momento / fy / 1000000.0;
            if (!articulada) W = 0.67 * W;
            r.necesario = W;
            const std::string familia = NombreCatalogo(m_.SeccionBarra(b)).substr(0, 3);
            int elegida = 0;
            for (size_t s = 0; s < secciones_.size() && elegida == 0; ++s) {
                const model::RegistroSeccion& x = secciones_[s];
                if (model::NombreSeccion(x.Nombre).substr(0, 3) != familia) continue;
                // The placeholder of the family has no depth: it is no profile.
                if (x.Dimension1 == 0) continue;
                if (2.0 * x.InerciaZ / x.Dimension1 > W) elegida = static_cast<int>(s) + 1;
            }
            if (elegida == 0) {
                r.nombre = familia;
                MostrarTemporal(MensajePropuesta(familia, b) + kSinPerfil);
            } else {
                r.nombre = SinBlancosFinales(NombreCatalogo(elegida));
                r.asignada = true;
                asignar(elegida, false);
                std::string& texto = shell::estado().TextoMensaje;
                texto.clear();
                EscribirMensajePropuesta(texto, r.nombre, b);
                MostrarTemporalEscrito();
            }
            hechas.push_back(std::move(r));
            continue;
        }
        const double necesario = r.momento * 1.5 / (0.25 * 175);
        r.necesario = necesario;
        double h = 0, ancho = 0;
        if (clase.clase == Clase::Libre) {
            r.canto = CantoLibre(necesario);
            h = RedondearR5(r.canto);
            r.ancho = 0.75 * h;
            ancho = RedondearR5(r.ancho);
        } else if (clase.clase == Clase::CantoDado) {
            h = clase.dado;
            if (h < 15 || h > 99) continue;
            r.ancho = 1.1 * Dividir(necesario, h * h);
            ancho = RedondearR5(r.ancho);
        } else {
            ancho = clase.dado;
            if (ancho < 10) continue;
            r.canto = std::sqrt(Dividir(necesario, ancho));
            h = RedondearR5(r.canto);
        }
        r.nombre = Rectangulo(h, ancho);
        if (const int s = BuscarSeccion(r.nombre); s > 0) {
            r.asignada = true;
            asignar(s, true);
        }
        Anunciar(r, true);
        hechas.push_back(std::move(r));
    }
}

void Propuesta::Pilar(int s, int j, int i, std::vector<PropuestaBarra>& hechas) {
    const int nX = m_.NumVanosX, nZ = m_.NumVanosZ, np = m_.NumPlantas;
    const int P = m_.PilaresPorPlanta, V = m_.VigasPorPlanta;
    const int b = m_.NumVigasRegular + (s - 1) * P + (j - 1) * (nX + 1) + i;
    if (m_.BarraActiva(b) == 0) return;
    const ClaseBarra clase = ClaseDe(b);
    if (clase.clase == Clase::Ninguna || clase.clase == Clase::Acero) return;
    Paso(60);
    PropuestaBarra r;
    r.barra = r.ultima = b;
    const int base = (s - 1) * V;
    double A = 0;
    if (i > 1) A += Area(base + (j - 1) * nX + i - 1);
    if (i <= nX) A += Area(base + (j - 1) * nX + i);
    const int z = base + (nZ + 1) * nX + (j - 2) * (nX + 1) + i;
    if (j > 1) A += Area(z);
    if (j <= nZ) A += Area(z + nX + 1);
    r.area = A;
    r.axil = 1.2 * 1000.0 * (np - s + 1) * 0.5 * A * gamma_ * (g_ + q_);
    r.necesario = r.axil * 1.5 / 140.0;
    double h = 0, ancho = 0;
    if (clase.clase == Clase::Libre) {
        r.canto = r.ancho = 5.0 * std::floor(0.9 + std::sqrt(r.necesario) / 5.0);
        h = ancho = LadoPilar(r.necesario);
        if (h > 90) return;
    } else if (clase.clase == Clase::CantoDado) {
        h = clase.dado;
        r.ancho = Dividir(1.15 * r.necesario, h);
        ancho = RedondearR5(r.ancho);
    } else {
        ancho = clase.dado;
        r.canto = Dividir(1.1 * r.necesario, ancho);
        h = RedondearR5(r.canto);
    }
    r.nombre = Rectangulo(h, ancho);
    if (const int sec = BuscarSeccion(r.nombre); sec > 0) {
        r.asignada = true;
        m_.SeccionBarra(b) = static_cast<int16_t>(sec);
        m_.TipoExtremos(b) = 1;
        if (m_.MaterialBarra(b) == 0) m_.MaterialBarra(b) = static_cast<int16_t>(hormigon_);
    }
    Anunciar(r, true);
    hechas.push_back(std::move(r));
}

std::vector<PropuestaBarra> Propuesta::Ejecutar() {
    Paso(1);
    model::LeerFicheroMateriales(model::RutaTrabajo("MA"), materiales_);
    secciones_ = model::LeerSecciones();
    hormigon_ = 0;
    for (int k = 1; k <= model::kMaxMateriales && hormigon_ == 0; ++k)
        if (SinBlancosFinales(materiales_.MatNombre(k)) == "H-250") hormigon_ = k;
    if (hormigon_ == 0) {
        MostrarTemporal(kSinHormigon);
        return {};
    }
    const int nX = m_.NumVanosX, nZ = m_.NumVanosZ, np = m_.NumPlantas;
    m_.VigasPorPlanta = static_cast<int16_t>((nZ + 1) * nX + nZ * (nX + 1));
    m_.NumVigasRegular = static_cast<int16_t>(np * m_.VigasPorPlanta);
    m_.PilaresPorPlanta = static_cast<int16_t>((nX + 1) * (nZ + 1));
    gamma_ = FactorPropuesta(p_.Norma);
    g_ = std::fabs(p_.CargaMuerta);
    q_ = std::fabs(p_.Sobrecarga);

    Paso(10);
    pilarBajoNudo_.assign(static_cast<size_t>(std::max<int>(m_.NumNudos, 0)) + 1, 0);
    for (int b = m_.NumBarras; b > m_.NumVigasRegular; --b) {
        const int n = m_.NudoFinal(b);
        if (n >= 1 && n <= m_.NumNudos) pilarBajoNudo_[static_cast<size_t>(n)] = b;
    }
    views::IndiceTramos tramos;
    tramos_ = &tramos;
    tramo_.clear();
    tramoDe_.assign(static_cast<size_t>(std::max<int>(m_.NumBarras, 0)) + 1, 0);
    numTramo_ = 0;
    numeroSeccion_.clear();
    ultimaSeccion_ = -1;
    for (size_t k = 0; k < secciones_.size(); ++k)
        numeroSeccion_.emplace(model::NombreSeccion(secciones_[k].Nombre), static_cast<int>(k) + 1);
    longitudes_.assign(static_cast<size_t>(std::max<int>(m_.NumBarras, 0)) + 1, 0.0);
    cargas_.assign(longitudes_.size(), 0.0);
    for (int b = 1; b <= m_.NumBarras; ++b) {
        const double L = Longitud(b);
        longitudes_[static_cast<size_t>(b)] = L;
        cargas_[static_cast<size_t>(b)] = Carga(b, L);
    }

    std::vector<PropuestaBarra> hechas;
    hechas.reserve(static_cast<size_t>(std::max<int>(m_.NumBarras, 0)));
    const int V = m_.VigasPorPlanta;
    for (int s = 1; s <= np; ++s)
        for (int j = 1; j <= nZ + 1; ++j) Vigas((s - 1) * V + (j - 1) * nX + 1, 1, nX, hechas);
    for (int s = 1; s <= np; ++s)
        for (int i = 1; i <= nX + 1; ++i) Vigas((s - 1) * V + (nZ + 1) * nX + i, nX + 1, nZ, hechas);
    for (int s = 1; s <= np; ++s)
        for (int j = 1; j <= nZ + 1; ++j)
            for (int i = 1; i <= nX + 1; ++i) Pilar(s, j, i, hechas);
    tramos_ = nullptr;
    return hechas;
}

}  // namespace

double FactorPropuesta(int norma) { return norma <= 1 ? 1.6 : 1.5; }

double RedondearR5(double x) {
    double r = 5.0 * std::floor(x / 5.0 + 0.8);
    if (r > 50) r = 10.0 * std::floor(0.1 * r + 0.8);
    if (r < 25) r = 25;
    return r;
}

double LadoPilar(double area) {
    double r = 5.0 * std::floor(0.9 + std::sqrt(area) / 5.0);
    if (r > 50) r = 10.0 * std::floor(0.1 * r + 0.8);
    if (r < 25) r = 25;
    return r;
}

std::string NombreRectangulo(double canto, double ancho) {
    auto ajustar = [](double d) {
        if (d > 100) return std::floor(d / 10.0 + 0.5);
        if (d == 100) return 10.0;
        return d;
    };
    // The sizes are whole centimetres: their digits need no number text.
    // Truncation is exact in this range, so a size is whole when it gives
    // the size back.
    auto entero = [](double d, long long& n) {
        if (!(d >= 0 && d < 1e9)) return false;
        n = static_cast<long long>(d);
        return static_cast<double>(n) == d;
    };
    const double h = ajustar(canto), b = ajustar(ancho);
    long long nh = 0, nb = 0;
    if (entero(h, nh) && entero(b, nb)) {
        // The common case: both sets of digits in one buffer, the name made once.
        char t[24] = {'R', 'E'};
        char* fin = std::to_chars(t + 2, t + sizeof t, nh).ptr;
        fin = std::to_chars(fin, t + sizeof t, nb).ptr;
        return std::string(t, fin);
    }
    std::string nombre = "RE";
    for (const double d : {h, b}) {
        long long n = 0;
        if (entero(d, n)) {
            char t[12];
            nombre.append(t, std::to_chars(t, t + sizeof t, n).ptr);
        } else {
            nombre += platform::QuitarPrimerCaracter(d);
        }
    }
    return nombre;
}

std::vector<float> LeerAreasTributarias(const std::string& ruta, int numBarras) {
    std::vector<float> areas(static_cast<size_t>(std::max(numBarras, 0)) + 1, 0.0f);
    if (numBarras <= 0 || !platform::ExisteFichero(ruta)) return areas;
    const platform::BytesMBF bytesVacio = platform::MKSMBF(0.0001f);
    const float vacio = platform::CVSMBF(bytesVacio);
    uint32_t palabraVacio;
    std::memcpy(&palabraVacio, bytesVacio.data(), 4);
    uint32_t palabraUltima = palabraVacio;
    float areaUltima = vacio;
    platform::FicheroRegistros f(ruta, 8);
    // A few thousand bars at a time through one buffer: the file runs to
    // megabytes on a big building. Each block is read whole (zeros past
    // the end), so the buffer needs no filling of its own.
    constexpr int kBarrasBloque = 4096;
    constexpr size_t kBytesBarra = kRegistrosPorBarra * 8;
    const std::unique_ptr<uint8_t[]> bytes(new uint8_t[static_cast<size_t>(std::min(numBarras, kBarrasBloque)) * kBytesBarra]);
    for (int primera = 1; primera <= numBarras; primera += kBarrasBloque) {
        const int cuantas = std::min(kBarrasBloque, numBarras - primera + 1);
        const std::span<uint8_t> bloque(bytes.get(), static_cast<size_t>(cuantas) * kBytesBarra);
        f.LeerBytes(static_cast<int64_t>(primera - 1) * static_cast<int64_t>(kBytesBarra), bloque);
        for (int i = 0; i < cuantas; ++i) {
            const uint8_t* barra = bloque.data() + static_cast<size_t>(i) * kBytesBarra;
            double suma = 0;
            for (int k = 0; k < kRegistrosPorBarra; ++k) {
                const uint8_t* registro = barra + static_cast<size_t>(k) * 8;
                uint32_t palabra;
                std::memcpy(&palabra, registro, 4);
                // The fill's own bytes, as most bars begin, end the list
                // before any decoding (no other bytes give its value).
                if (palabra == palabraVacio) break;
                // The ends of a panel share their area: the bytes decoded
                // last are not decoded again.
                if (palabra != palabraUltima) {
                    palabraUltima = palabra;
                    areaUltima = platform::CVSMBF(registro);
                }
                const float a = areaUltima;
                if (a == 0 || a == vacio) break;
                suma += a;
            }
            areas[static_cast<size_t>(primera + i)] = static_cast<float>(suma);
        }
    }
    f.Cerrar();
    return areas;
}

void EscribirMensajePropuesta(std::string& destino, const std::string& nombre, int barra) {
    static constexpr std::string_view kAntes = "Seccion propuesta ", kDespues = " para barra";
    // The number as Str writes it (a blank before one not negative).
    char numero[24];
    char* const finNumero = numero + sizeof numero;
    const unsigned u = barra < 0 ? 0u - static_cast<unsigned>(barra) : static_cast<unsigned>(barra);
    char* cifra = platform::CifrasDecimalesHasta(finNumero, u);
    *--cifra = barra < 0 ? '-' : ' ';
    const size_t cifras = static_cast<size_t>(finNumero - cifra);
    // A section name of the catalogue's width, as they all are, is put
    // together in a buffer of its own and goes in with one append.
    char texto[96];
    if (kAntes.size() + nombre.size() + kDespues.size() + cifras <= sizeof texto) {
        char* p = texto;
        std::memcpy(p, kAntes.data(), kAntes.size());
        p += kAntes.size();
        std::memcpy(p, nombre.data(), nombre.size());
        p += nombre.size();
        std::memcpy(p, kDespues.data(), kDespues.size());
        p += kDespues.size();
        std::memcpy(p, cifra, cifras);
        p += cifras;
        destino.append(texto, static_cast<size_t>(p - texto));
        return;
    }
    destino.append(kAntes).append(nombre).append(kDespues).append(cifra, cifras);
}

std::string MensajePropuesta(const std::string& nombre, int barra) {
    std::string texto;
    // Room for the line a missing section adds to it.
    texto.reserve(64 + nombre.size());
    EscribirMensajePropuesta(texto, nombre, barra);
    return texto;
}

std::vector<PropuestaBarra> ProponerSecciones(const ParametrosPredim& p, const std::vector<float>& areas, int* linea) {
    shell::lista().List1.Vaciar();
    Propuesta propuesta(p, areas, linea);
    return propuesta.Ejecutar();
}

}  // namespace sizing
