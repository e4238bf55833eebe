#include "model/cargas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"

namespace model {

void EscribirValor(platform::FicheroTexto& f, float valor, EstiloLinea estilo) {
    if (estilo == EstiloLinea::Espaciado) {
        f.ImprimirLinea(valor);
    } else {
        f.ImprimirTexto(platform::TextoNumero(valor));
        f.TerminarLinea();
    }
}

void EscribirValor(platform::FicheroTexto& f, long valor, EstiloLinea estilo) {
    if (estilo == EstiloLinea::Espaciado) {
        f.ImprimirLinea(valor);
    } else {
        f.ImprimirTexto(platform::TextoNumero(static_cast<long long>(valor)));
        f.TerminarLinea();
    }
}

void EscribirFicheroTextoSeguro(const std::string& ruta,
                                const std::function<void(platform::FicheroTexto&)>& escribir) {
    const std::string temporal = platform::RutaTemporalJunto(ruta);
    try {
        platform::FicheroTexto f(temporal, platform::ModoTexto::Escritura);
        escribir(f);
        f.Cerrar();
    } catch (...) {
        if (platform::ExisteFichero(temporal)) platform::BorrarFichero(temporal);
        throw;
    }
    platform::RenombrarFichero(temporal, ruta);
}

// ---------------------------------------------------------------------------
// TablaClaves

namespace {

// The next value of a text file, or false at its end.
template <typename T>
bool Siguiente(platform::FicheroTexto& f, T& valor) {
    if (f.FinFichero()) return false;
    if constexpr (std::is_same_v<T, float>) valor = f.LeerSimple();
    else if constexpr (std::is_same_v<T, int32_t>) valor = f.LeerLargo();
    else valor = f.LeerEntero();
    return true;
}
}  // namespace

TablaClaves::TablaClaves(Clase clase, int32_t capacidad) : clase_(clase), capacidad_(capacidad) {}

TablaClaves TablaClaves::Leer(Clase clase, const std::string& ruta, int32_t capacidadBase, bool conDerivadas) {
    TablaClaves t(clase, capacidadBase);
    const std::string existente = platform::BuscarSinMayusculas(ruta);
    if (existente.empty()) return t;
    platform::FicheroTexto f(existente, platform::ModoTexto::Lectura);
    int32_t a = 0, n = 0;
    if (!Siguiente(f, a) || !Siguiente(f, n)) {
        f.Cerrar();
        return t;
    }
    std::vector<int32_t> claves;
    claves.reserve(static_cast<size_t>(std::max<int32_t>(n, 0)));
    for (int32_t i = 0; i < n; ++i) {
        int32_t k = 0;
        if (!Siguiente(f, k)) break;
        claves.push_back(k);
    }
    int32_t m = static_cast<int32_t>(claves.size());
    if (clase == Clase::Barras && !conDerivadas) {
        // The trailing pair says how many keys are the user's; the keys
        // behind them are derived at each analysis and are not edited.
        int32_t a2 = a, m2 = m;
        if (Siguiente(f, a2) && Siguiente(f, m2)) {
            a = a2;
            m = std::clamp<int32_t>(m2, 0, static_cast<int32_t>(claves.size()));
        }
    }
    f.Cerrar();
    claves.resize(static_cast<size_t>(m));
    t.enUso_ = static_cast<int16_t>(std::clamp<int32_t>(a, -32768, 32767));
    if (m > t.capacidad_) t.capacidad_ = m + 1000;
    t.claves_ = std::move(claves);
    t.indice_.reserve(static_cast<size_t>(m));
    for (int32_t r = 1; r <= m; ++r) {
        const int32_t k = t.claves_[static_cast<size_t>(r - 1)];
        if (k == 0) t.libres_.insert(r);
        else t.indice_.emplace_back(std::abs(k), r);
    }
    // The slots of one key come in slot order; a file written key by key
    // is often in key order already.
    if (!std::is_sorted(t.indice_.begin(), t.indice_.end())) std::sort(t.indice_.begin(), t.indice_.end());
    return t;
}

namespace {

// The keys as Print # puts them, one a line (" 30001 ", "-5 ", CR LF), made
// in one text: a load set holds tens of thousands of them.
void ImprimirLineasClaves(platform::FicheroTexto& f, const std::vector<int32_t>& claves) {
    std::string texto;
    texto.resize(claves.size() * 15);
    char* p = texto.data();
    for (int32_t k : claves) {
        *p++ = k < 0 ? '-' : ' ';
        char cifras[20];
        const uint32_t u = k < 0 ? 0u - static_cast<uint32_t>(k) : static_cast<uint32_t>(k);
        const char* c = platform::CifrasDecimalesHasta(cifras + sizeof cifras, u);
        const size_t n = static_cast<size_t>(cifras + sizeof cifras - c);
        std::memcpy(p, c, n);
        p += n;
        *p++ = ' ';
        *p++ = '\r';
        *p++ = '\n';
    }
    texto.resize(static_cast<size_t>(p - texto.data()));
    f.ImprimirTexto(texto);
}

}  // namespace

void TablaClaves::Grabar(const std::string& ruta) const {
    EscribirFicheroTextoSeguro(platform::RutaExistenteO(ruta), [&](platform::FicheroTexto& f) {
        const long n = static_cast<long>(claves_.size());
        f.ImprimirLinea(static_cast<long>(enUso_));
        f.ImprimirLinea(n);
        ImprimirLineasClaves(f, claves_);
        if (clase_ == Clase::Barras) {
            f.ImprimirLinea(static_cast<long>(enUso_));
            f.ImprimirLinea(n);
        }
    });
}

void TablaClaves::GrabarConDerivadas(const std::string& ruta, int32_t clavesUsuario, int16_t enUsoUsuario) const {
    EscribirFicheroTextoSeguro(platform::RutaExistenteO(ruta), [&](platform::FicheroTexto& f) {
        const long n = static_cast<long>(claves_.size());
        f.ImprimirLinea(static_cast<long>(enUsoUsuario) + n - static_cast<long>(clavesUsuario));
        f.ImprimirLinea(n);
        for (int32_t k : claves_) f.ImprimirLinea(static_cast<long>(k));
        f.ImprimirLinea(static_cast<long>(enUsoUsuario));
        f.ImprimirLinea(static_cast<long>(clavesUsuario));
    });
}

const std::vector<int32_t>& TablaClaves::Ranuras(int elemento, int hipotesis) const {
    const int32_t k = std::abs(ClaveCarga(hipotesis, elemento));
    // The listing and drawing commands ask for the elements in order: the
    // place after the last answer is tried before a search.
    size_t i = siguienteConsulta_;
    const bool sigue = i <= indice_.size() && (i == 0 || indice_[i - 1].first < k) &&
                       (i == indice_.size() || indice_[i].first >= k);
    if (!sigue)
        i = static_cast<size_t>(std::lower_bound(indice_.begin(), indice_.end(), std::pair<int32_t, int32_t>(k, INT32_MIN)) -
                                indice_.begin());
    consulta_.clear();
    for (; i < indice_.size() && indice_[i].first == k; ++i) consulta_.push_back(indice_[i].second);
    siguienteConsulta_ = i;
    return consulta_;
}

void TablaClaves::Indexar(int32_t ranura, int32_t clave) {
    if (clave == 0) {
        libres_.insert(ranura);
        return;
    }
    const std::pair<int32_t, int32_t> e(std::abs(clave), ranura);
    // The writers that build a table append its keys in order: no search.
    if (indice_.empty() || !(e < indice_.back())) indice_.push_back(e);
    else indice_.insert(std::upper_bound(indice_.begin(), indice_.end(), e), e);
}

void TablaClaves::Desindexar(int32_t ranura, int32_t clave) {
    if (clave == 0) {
        libres_.erase(ranura);
        return;
    }
    const std::pair<int32_t, int32_t> e(std::abs(clave), ranura);
    const auto p = std::lower_bound(indice_.begin(), indice_.end(), e);
    if (p != indice_.end() && *p == e) indice_.erase(p);
}

void TablaClaves::PonerClave(int32_t ranura, int32_t clave) {
    int32_t& k = claves_.at(static_cast<size_t>(ranura - 1));
    if (k == clave) return;
    Desindexar(ranura, k);
    k = clave;
    Indexar(ranura, k);
    modificada_ = true;
}

int32_t TablaClaves::Anadir(int32_t clave) {
    if (NumClaves() + 1 > capacidad_) capacidad_ += 1000;
    claves_.push_back(clave);
    const int32_t r = NumClaves();
    Indexar(r, clave);
    modificada_ = true;
    return r;
}

void TablaClaves::Reservar(int32_t cuantas) {
    if (cuantas <= 0) return;
    claves_.reserve(claves_.size() + static_cast<size_t>(cuantas));
    indice_.reserve(indice_.size() + static_cast<size_t>(cuantas));
}

void TablaClaves::Liberar(int32_t ranura) { PonerClave(ranura, 0); }

int32_t TablaClaves::OcuparLibreDesde(int32_t desde, int32_t clave) {
    const auto it = libres_.lower_bound(desde);
    if (it == libres_.end()) return Anadir(clave);
    const int32_t r = *it;
    PonerClave(r, clave);
    return r;
}

std::vector<int32_t> TablaClaves::AsignarRanuras(int elemento, int hipotesis, int cuantas) {
    const int32_t clave = ClaveCarga(hipotesis, elemento);
    const std::vector<int32_t> propias = Ranuras(elemento, hipotesis);   // a copy: freeing edits it
    std::vector<int32_t> ranuras;
    ranuras.reserve(static_cast<size_t>(std::max(cuantas, 0)));
    for (int32_t r : propias) {
        if (static_cast<int>(ranuras.size()) < cuantas) ranuras.push_back(r);
        else Liberar(r);
    }
    while (static_cast<int>(ranuras.size()) < cuantas) ranuras.push_back(Anadir(clave));
    return ranuras;
}

// ---------------------------------------------------------------------------
// Records

namespace {

void Codificar(const CargaBarra& c, platform::Registro& r) {
    r.PonerEntero(0, c.barra);
    r.PonerEntero(2, c.tipo);
    r.PonerEntero(4, platform::CInt(c.angulo));
    r.PonerSimpleMBF(6, c.P1);
    r.PonerSimpleMBF(10, c.P2);
    r.PonerSimpleMBF(14, c.D1);
    r.PonerSimpleMBF(18, c.D2);
}

CargaBarra Decodificar(const platform::Registro& r, CargaBarra*) {
    CargaBarra c;
    c.barra = r.Entero(0);
    c.tipo = r.Entero(2);
    c.angulo = r.Entero(4);
    c.P1 = r.SimpleMBF(6);
    c.P2 = r.SimpleMBF(10);
    c.D1 = r.SimpleMBF(14);
    c.D2 = r.SimpleMBF(18);
    return c;
}

void Codificar(const CargaZona& c, platform::Registro& r) {
    r.PonerEntero(0, c.zona);
    r.PonerEntero(2, c.tipo);
    r.PonerEntero(4, 0);
    const bool entera = c.tipo == 1;
    r.PonerSimpleMBF(6, c.P);
    r.PonerSimpleMBF(10, entera ? 0.0f : c.X1);
    r.PonerSimpleMBF(14, entera ? 0.0f : c.Z1);
    r.PonerSimpleMBF(18, entera ? 0.0f : c.X2);
    r.PonerSimpleMBF(22, entera ? 0.0f : c.Z2);
}

CargaZona Decodificar(const platform::Registro& r, CargaZona*) {
    CargaZona c;
    c.zona = r.Entero(0);
    c.tipo = r.Entero(2);
    c.P = r.SimpleMBF(6);
    if (c.tipo != 1) {
        c.X1 = r.SimpleMBF(10);
        c.Z1 = r.SimpleMBF(14);
        c.X2 = r.SimpleMBF(18);
        c.Z2 = r.SimpleMBF(22);
    }
    return c;
}

// Whether two loads write the same record bytes after the element number
// (the first two bytes): the values compared bit for bit.
inline bool MismosBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool MismoSalvoElemento(const CargaBarra& a, const CargaBarra& b) {
    return a.tipo == b.tipo && MismosBits(a.angulo, b.angulo) && MismosBits(a.P1, b.P1) && MismosBits(a.P2, b.P2) &&
           MismosBits(a.D1, b.D1) && MismosBits(a.D2, b.D2);
}
bool MismoSalvoElemento(const CargaZona& a, const CargaZona& b) {
    return a.tipo == b.tipo && MismosBits(a.P, b.P) && MismosBits(a.X1, b.X1) && MismosBits(a.Z1, b.Z1) &&
           MismosBits(a.X2, b.X2) && MismosBits(a.Z2, b.Z2);
}
int16_t ElementoDe(const CargaBarra& c) { return c.barra; }
int16_t ElementoDe(const CargaZona& c) { return c.zona; }

template <typename Carga> constexpr int LongitudRegistro();
template <> constexpr int LongitudRegistro<CargaBarra>() { return kLongitudB3; }
template <> constexpr int LongitudRegistro<CargaZona>() { return kLongitudS3; }
// Bytes of a record that a write fills: a zone record's last four bytes are
// spare and keep what they held.
template <typename Carga> constexpr int BytesEscritos();
template <> constexpr int BytesEscritos<CargaBarra>() { return kLongitudB3; }
template <> constexpr int BytesEscritos<CargaZona>() { return 26; }

}  // namespace

template <typename Carga>
EdicionCargas<Carga>::EdicionCargas(const std::string& rutaClaves, const std::string& rutaRegistros,
                                    int32_t numElementos, bool conDerivadas)
    : rutaClaves_(rutaClaves), rutaRegistros_(platform::RutaExistenteO(rutaRegistros)) {
    const TablaClaves::Clase clase =
        std::is_same_v<Carga, CargaBarra> ? TablaClaves::Clase::Barras : TablaClaves::Clase::Zonas;
    tabla_ = TablaClaves::Leer(clase, rutaClaves, 2 * std::max<int32_t>(numElementos, 0) + 1000, conDerivadas);
    registros_ = std::make_unique<platform::FicheroRegistros>(rutaRegistros_, LongitudRegistro<Carga>());
}

template <typename Carga>
platform::FicheroRegistros& EdicionCargas<Carga>::Registros() {
    if (!registros_) platform::Lanzar(52, rutaRegistros_);
    if (!registros_->Abierto())
        registros_ = std::make_unique<platform::FicheroRegistros>(rutaRegistros_, LongitudRegistro<Carga>());
    return *registros_;
}

template <typename Carga>
EdicionCargas<Carga>::~EdicionCargas() {
    if (registros_) registros_->Cerrar();
}

template <typename Carga>
Carga EdicionCargas<Carga>::LeerRegistro(int32_t ranura) {
    platform::Registro r(LongitudRegistro<Carga>());
    Registros().Leer(ranura, r);
    return Decodificar(r, static_cast<Carga*>(nullptr));
}

template <typename Carga>
void EdicionCargas<Carga>::EscribirRegistro(int32_t ranura, const Carga& carga) {
    platform::Registro r(LongitudRegistro<Carga>());
    Codificar(carga, r);
    Registros().EscribirBytes(static_cast<int64_t>(ranura - 1) * LongitudRegistro<Carga>(),
                              std::span<const uint8_t>(r.Datos(), BytesEscritos<Carga>()));
}

template <typename Carga>
void EdicionCargas<Carga>::EscribirRegistros(int32_t primera, std::span<const Carga> cargas) {
    if (cargas.empty()) return;
    constexpr size_t L = LongitudRegistro<Carga>();
    constexpr size_t escritos = BytesEscritos<Carga>();
    platform::FicheroRegistros& f = Registros();
    const int64_t inicio = static_cast<int64_t>(primera - 1) * static_cast<int64_t>(L);
    // The last record ends at its written bytes, as a single write leaves it.
    std::vector<uint8_t> bytes((cargas.size() - 1) * L + escritos);
    // Spare bytes between records keep what they held (zeros past the end).
    if constexpr (escritos < L) f.LeerBytes(inicio, bytes);
    platform::Registro r(static_cast<int>(L));
    // A run of loads mostly repeats everything but the element from one
    // record to the next (a floor's zones carry one value): the record
    // before is kept and only its element number rewritten.
    const Carga* anterior = nullptr;
    for (size_t i = 0; i < cargas.size(); ++i) {
        const Carga& c = cargas[i];
        if (anterior && MismoSalvoElemento(*anterior, c)) r.PonerEntero(0, ElementoDe(c));
        else Codificar(c, r);
        anterior = &c;
        std::copy_n(r.Datos(), escritos, bytes.data() + i * L);
    }
    f.EscribirBytes(inicio, bytes);
}

template <typename Carga>
std::vector<Carga> EdicionCargas<Carga>::Leer(int elemento, int hipotesis) {
    std::vector<Carga> cargas;
    Leer(elemento, hipotesis, cargas);
    return cargas;
}

template <typename Carga>
void EdicionCargas<Carga>::Leer(int elemento, int hipotesis, std::vector<Carga>& cargas) {
    cargas.clear();
    const std::vector<int32_t>& ranuras = tabla_.Ranuras(elemento, hipotesis);
    if (ranuras.empty()) return;
    // The listing reads every element in turn: one record buffer for the
    // whole run.
    cargas.reserve(std::min<size_t>(ranuras.size(), kMaxCargasElemento));
    platform::FicheroRegistros& f = Registros();
    if (lectura_.LongitudRegistro() != LongitudRegistro<Carga>()) lectura_ = platform::Registro(LongitudRegistro<Carga>());
    for (int32_t ranura : ranuras) {
        if (static_cast<int>(cargas.size()) >= kMaxCargasElemento) break;
        f.Leer(ranura, lectura_);
        cargas.push_back(Decodificar(lectura_, static_cast<Carga*>(nullptr)));
    }
}

template <typename Carga>
void EdicionCargas<Carga>::Guardar(int elemento, int hipotesis, const std::vector<Carga>& cargas) {
    const std::vector<int32_t> ranuras =
        tabla_.AsignarRanuras(elemento, hipotesis, static_cast<int>(cargas.size()));
    for (size_t i = 0; i < cargas.size(); ++i) EscribirRegistro(ranuras[i], cargas[i]);
}

template <typename Carga>
void EdicionCargas<Carga>::Cerrar(bool grabarClaves) {
    if (!registros_) return;
    registros_->Cerrar();
    registros_.reset();
    if (grabarClaves && tabla_.Modificada()) tabla_.Grabar(rutaClaves_);
}

template class EdicionCargas<CargaBarra>;
template class EdicionCargas<CargaZona>;

std::vector<CargaBarraClave> LeerCargasBarrasCalculo(const std::string& rutaB1, const std::string& rutaB3) {
    const TablaClaves t = TablaClaves::Leer(TablaClaves::Clase::Barras, rutaB1, 1000, true);
    std::vector<CargaBarraClave> cargas;
    if (t.NumClaves() == 0) return cargas;
    platform::FicheroRegistros f(platform::RutaExistenteO(rutaB3), kLongitudB3);
    platform::Registro r(kLongitudB3);
    for (int32_t ranura = 1; ranura <= t.NumClaves(); ++ranura) {
        const int32_t clave = t.Clave(ranura);
        if (clave == 0) continue;
        f.Leer(ranura, r);
        cargas.push_back({clave, Decodificar(r, static_cast<CargaBarra*>(nullptr))});
    }
    f.Cerrar();
    return cargas;
}

// ---------------------------------------------------------------------------
// CN, CT

std::string RutaCargasNudos(int hipotesis) {
    return RutaTrabajo("CN") + "." + platform::QuitarPrimerCaracter(hipotesis);
}

std::string RutaCargasTemperatura(int hipotesis) {
    return RutaTrabajo("CT") + "." + platform::QuitarPrimerCaracter(hipotesis);
}

namespace {
// Opens a per-hypothesis file for reading when it holds at least 3 bytes.
std::unique_ptr<platform::FicheroTexto> AbrirSiTieneDatos(const std::string& ruta, int64_t minimo) {
    const std::string existente = platform::BuscarSinMayusculas(ruta);
    if (existente.empty() || platform::LongitudFichero(existente) < minimo) return nullptr;
    return std::make_unique<platform::FicheroTexto>(existente, platform::ModoTexto::Lectura);
}
}  // namespace

std::vector<CargaNudo> LeerCN(const std::string& ruta, int primera, int ultima, int maxElemento) {
    std::vector<CargaNudo> cargas;
    auto f = AbrirSiTieneDatos(ruta, 3);
    if (!f) return cargas;
    int16_t n = 0;
    Siguiente(*f, n);
    for (int i = 0; i < n; ++i) {
        CargaNudo c;
        bool completa = Siguiente(*f, c.nudo);
        for (int k = primera; completa && k <= ultima; ++k) completa = Siguiente(*f, c.componente.at(k));
        if (!completa) break;
        if (c.nudo >= 1 && c.nudo <= maxElemento) cargas.push_back(c);
    }
    f->Cerrar();
    return cargas;
}

void EscribirCN(const std::string& ruta, const std::vector<CargaNudo>& cargas, int primera, int ultima) {
    // The whole text in one buffer and one write; a component repeats its
    // text from the node before more often than not (most are 0), so each
    // column keeps its last value's text.
    std::string texto;
    texto.reserve(cargas.size() * 8 * static_cast<size_t>(std::max(ultima - primera + 2, 1)) + 8);
    const auto linea = [&texto](const std::string& t) {
        texto += t;
        texto += "\r\n";
    };
    linea(platform::TextoNumero(static_cast<long long>(cargas.size())));
    std::array<uint32_t, 7> ultimoValor{};
    std::array<std::string, 7> ultimoTexto{};
    std::array<bool, 7> hayUltimo{};
    for (const CargaNudo& c : cargas) {
        linea(platform::TextoNumero(static_cast<long long>(c.nudo)));
        for (int k = primera; k <= ultima; ++k) {
            const float v = c.componente.at(k);
            const auto i = static_cast<size_t>(k);
            const uint32_t bits = std::bit_cast<uint32_t>(v);
            if (!hayUltimo[i] || ultimoValor[i] != bits) {
                ultimoTexto[i] = platform::TextoNumero(v);
                ultimoValor[i] = bits;
                hayUltimo[i] = true;
            }
            linea(ultimoTexto[i]);
        }
    }
    EscribirFicheroTextoSeguro(platform::RutaExistenteO(ruta),
                               [&texto](platform::FicheroTexto& f) { f.ImprimirTexto(texto); });
}

std::vector<CargaTemperatura> LeerCT(const std::string& ruta, int componentes, int maxElemento) {
    std::vector<CargaTemperatura> cargas;
    auto f = AbrirSiTieneDatos(ruta, 3);
    if (!f) return cargas;
    int16_t n = 0;
    Siguiente(*f, n);
    for (int i = 0; i < n; ++i) {
        CargaTemperatura c;
        bool completa = Siguiente(*f, c.barra);
        for (int k = 0; completa && k < componentes; ++k) completa = Siguiente(*f, c.temperatura.at(k));
        if (!completa) break;
        if (c.barra >= 1 && c.barra <= maxElemento) cargas.push_back(c);
    }
    f->Cerrar();
    return cargas;
}

void EscribirCT(const std::string& ruta, const std::vector<CargaTemperatura>& cargas, int componentes) {
    EscribirFicheroTextoSeguro(platform::RutaExistenteO(ruta), [&](platform::FicheroTexto& f) {
        EscribirValor(f, static_cast<long>(cargas.size()), EstiloLinea::Simple);
        for (const CargaTemperatura& c : cargas) {
            EscribirValor(f, static_cast<long>(c.barra), EstiloLinea::Simple);
            for (int k = 0; k < componentes; ++k) EscribirValor(f, c.temperatura.at(k), EstiloLinea::Simple);
        }
    });
}

// ---------------------------------------------------------------------------
// CG

FamiliasCargas LeerCG(const std::string& ruta, int hipotesisForzadas) {
    FamiliasCargas cg;
    auto f = AbrirSiTieneDatos(ruta, 4);
    if (!f) return cg;
    int16_t nh = 0;
    Siguiente(*f, nh);
    const int grupos = std::clamp<int>(hipotesisForzadas >= 0 ? hipotesisForzadas : nh, 0, kMaxHipotesis);
    bool quedan = true;
    for (int h = 1; quedan && h <= grupos; ++h)
        for (int fam = 1; quedan && fam <= 5; ++fam) quedan = Siguiente(*f, cg(fam, h));
    for (int h = 1; quedan && h <= grupos; ++h) quedan = Siguiente(*f, cg(6, h));
    f->Cerrar();
    return cg;
}

void EscribirCG(const std::string& ruta, const FamiliasCargas& cg, int nh, EstiloLinea estilo) {
    nh = std::clamp(nh, 0, kMaxHipotesis);
    EscribirFicheroTextoSeguro(platform::RutaExistenteO(ruta), [&](platform::FicheroTexto& f) {
        EscribirValor(f, static_cast<long>(nh), EstiloLinea::Simple);
        for (int h = 1; h <= nh; ++h)
            for (int fam = 1; fam <= 5; ++fam) EscribirValor(f, static_cast<long>(cg(fam, h)), estilo);
        for (int h = 1; h <= nh; ++h) EscribirValor(f, static_cast<long>(cg(6, h)), estilo);
    });
}

// ---------------------------------------------------------------------------
// SS

std::string LeerTituloHipotesis(const std::string& ruta, int hipotesis) {
    const std::string existente = platform::BuscarSinMayusculas(ruta);
    if (existente.empty()) return {};
    platform::FicheroRegistros f(existente, kLongitudSS);
    platform::Registro r(kLongitudSS);
    f.Leer(hipotesis, r);
    f.Cerrar();
    std::string t = r.Texto(0, kLongitudSS);
    // A record never written reads as zeros: no title.
    if (t.find('\0') != std::string::npos) t = CortarEnNulo(t);
    return t;
}

void EscribirTituloHipotesis(const std::string& ruta, int hipotesis, const std::string& titulo) {
    platform::FicheroRegistros f(platform::RutaExistenteO(ruta), kLongitudSS);
    platform::Registro r(kLongitudSS);
    r.PonerTexto(0, kLongitudSS, titulo);
    f.Escribir(hipotesis, r);
    f.Cerrar();
}

void EscribirTitulosHipotesis(const std::string& ruta, std::span<const std::pair<int, std::string>> titulos) {
    platform::FicheroRegistros f(platform::RutaExistenteO(ruta), kLongitudSS);
    platform::Registro r(kLongitudSS);
    for (const auto& [hipotesis, titulo] : titulos) {
        r.PonerTexto(0, kLongitudSS, titulo);
        f.Escribir(hipotesis, r);
    }
    f.Cerrar();
}

}  // namespace model
