// The load files of a job: the key tables B1 and S1 with their record files
// B3 and S3, the node and temperature loads CN and CT of each hypothesis, the
// families present in each hypothesis (CG) and the hypothesis titles (SS).
//
// The loads are never held in memory between commands: every command opens
// what it needs, reads or rewrites it, and closes it. The text files hold one
// value a line in one of two styles, plain ("3", "-1.5") or spaced (" 3 ",
// "-1.5 "); every reader here takes values in order whatever the line breaks
// (a value ends at a line end, a comma or a blank; an empty value is 0), so
// both styles and the renumbering's two-values-on-a-line B1 read the same.
//
// A load key is hypothesis x 10000 + element; key i of a key table owns
// record i of its record file, and a key of 0 is a free slot.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/ficheros.h"

namespace model {

inline constexpr int kMaxHipotesis = 20;
inline constexpr int kMaxElementoCarga = 9999;
inline constexpr int kMaxCargasElemento = 128;   // loads of one element in one hypothesis

enum class EstiloLinea { Simple, Espaciado };

// One value a line in the given style: plain "3", "-1.5", ".5"; spaced " 3 ",
// "-1.5 ", " .5 ".
void EscribirValor(platform::FicheroTexto& f, float valor, EstiloLinea estilo);
void EscribirValor(platform::FicheroTexto& f, long valor, EstiloLinea estilo);

// Writes a text file through a temporary beside it renamed into place, so a
// failed write leaves the last good file.
void EscribirFicheroTextoSeguro(const std::string& ruta,
                                const std::function<void(platform::FicheroTexto&)>& escribir);

// --- Load keys -----------------------------------------------------------
inline int32_t ClaveCarga(int hipotesis, int elemento) { return hipotesis * 10000 + elemento; }
inline int HipotesisDeClave(int32_t clave) { return clave / 10000; }
inline int ElementoDeClave(int32_t clave) { return clave % 10000; }

// The key table of B1 (bars) or S1 (zones) in memory, with an index from a
// key to its slots in slot order, so that finding the loads of one element
// never walks the table. Slots are 1-based, as the records they own.
class TablaClaves {
public:
    enum class Clase { Barras, Zonas };

    TablaClaves() = default;
    // An empty table of the given capacity.
    TablaClaves(Clase clase, int32_t capacidad);

    // Reads B1 (a, n, keys, the trailing a and m; keys 1 to m kept) or S1
    // (a, n, keys 1 to n). capacidadBase is 2 x the element count + 1000; a
    // file with more keys gets its key count + 1000. A missing or empty file
    // reads as an empty table. conDerivadas: B1 as the analysis reads it,
    // a and keys 1 to n, the loads derived from the zone loads included.
    static TablaClaves Leer(Clase clase, const std::string& ruta, int32_t capacidadBase,
                            bool conDerivadas = false);
    // B1: a, n, keys 1 to n, a, n. S1: a, n, keys 1 to n. Spaced lines.
    void Grabar(const std::string& ruta) const;
    // B1 after the zone-load transfer appended its derived keys behind the
    // user's first clavesUsuario (read with the count in use enUsoUsuario):
    // enUsoUsuario + the derived count, n, keys 1 to n, then enUsoUsuario and
    // clavesUsuario, so that the editors keep seeing the user's loads alone.
    void GrabarConDerivadas(const std::string& ruta, int32_t clavesUsuario, int16_t enUsoUsuario) const;

    Clase ClaseTabla() const { return clase_; }
    int32_t NumClaves() const { return static_cast<int32_t>(claves_.size()); }
    int32_t Capacidad() const { return capacidad_; }
    int32_t Clave(int32_t ranura) const { return claves_.at(static_cast<size_t>(ranura - 1)); }
    // The count of keys in use kept by the writers that fill slots one by one.
    int16_t EnUso() const { return enUso_; }
    void PonerEnUso(int16_t a) { enUso_ = a; }
    // True after any key was set, freed or appended since the table was read.
    bool Modificada() const { return modificada_; }

    // The slots of the element in the hypothesis (key hypothesis x 10000 + element), in slot order. Keys are
    // indexed by their absolute value, as every reader compares them. The
    // list holds until the table is next asked or changed: a caller that
    // frees slots while it walks them works on a copy.
    const std::vector<int32_t>& Ranuras(int elemento, int hipotesis) const;

    // The saving rule of the editors for cuantas loads of the element: the
    // element's slots in order take the loads first; the slots left over are
    // freed (key 0); the loads still unplaced get new slots appended at the
    // end (never a freed one), growing the capacity by 1000 when it would be
    // passed. Returns the slot of each load, in list order.
    std::vector<int32_t> AsignarRanuras(int elemento, int hipotesis, int cuantas);
    // Frees one slot (key 0).
    void Liberar(int32_t ranura);
    // Puts the key into the first free slot from the top, or appends it when
    // none is free; returns the slot. The repetition along a beam uses it.
    int32_t OcuparPrimeraLibre(int32_t clave) { return OcuparLibreDesde(1, clave); }
    // The same from slot desde on.
    int32_t OcuparLibreDesde(int32_t desde, int32_t clave);
    // Appends a key at the end; returns its slot.
    int32_t Anadir(int32_t clave);
    // Room for cuantas more keys, for a writer about to append that many.
    void Reservar(int32_t cuantas);

private:
    void PonerClave(int32_t ranura, int32_t clave);
    void Indexar(int32_t ranura, int32_t clave);
    void Desindexar(int32_t ranura, int32_t clave);

    Clase clase_ = Clase::Barras;
    std::vector<int32_t> claves_;
    int32_t capacidad_ = 1000;
    int16_t enUso_ = 0;
    bool modificada_ = false;
    // (absolute key, slot) of every used slot, ascending: one sorted run
    // rather than a list for each key, so that reading a table of tens of
    // thousands of keys allocates nothing per key.
    std::vector<std::pair<int32_t, int32_t>> indice_;
    mutable std::vector<int32_t> consulta_;   // the answer of Ranuras
    mutable size_t siguienteConsulta_ = 0;     // where the last answer ended in indice_
    std::set<int32_t> libres_;
};

// --- Records ---------------------------------------------------------------
// RegistroCargaBarra of B3 (22 bytes).
struct CargaBarra {
    int16_t barra = 0;
    int16_t tipo = 0;        // TipoCargaBarra 1..10
    float angulo = 0;        // stored in whole degrees, halves to the even one
    float P1 = 0, P2 = 0, D1 = 0, D2 = 0;
    bool operator==(const CargaBarra&) const = default;
};
// RegistroCargaZona of S3 (30 bytes; the last four are never written).
struct CargaZona {
    int16_t zona = 0;
    int16_t tipo = 0;        // 1 the whole zone, 2 a rectangle
    float P = 0;
    float X1 = 0, Z1 = 0, X2 = 0, Z2 = 0;
    bool operator==(const CargaZona&) const = default;
};

inline constexpr int kLongitudB3 = 22;
inline constexpr int kLongitudS3 = 30;

// The editing run of a key table, from an editor's opening to its closing:
// the key table in memory and its record file open for reading and writing.
// Records reach the file at once; the keys only when Cerrar rewrites the key
// file, which it does only when the table changed.
template <typename Carga>
class EdicionCargas {
public:
    // Bars: B1/B3, capacity 2 x NumBarras + 1000. Zones: S1/S3, capacity
    // 2 x the zone count + 1000. The paths are those of the current job.
    // conDerivadas: a reader's run over every key of B1, the loads derived
    // from the zone loads included (never saved: they are rebuilt at each
    // analysis).
    EdicionCargas(const std::string& rutaClaves, const std::string& rutaRegistros, int32_t numElementos,
                  bool conDerivadas = false);
    ~EdicionCargas();
    EdicionCargas(const EdicionCargas&) = delete;
    EdicionCargas& operator=(const EdicionCargas&) = delete;

    // The loads of the element in the hypothesis, in key order (at most 128).
    std::vector<Carga> Leer(int elemento, int hipotesis);
    // The same into a list the caller keeps (its room is reused).
    void Leer(int elemento, int hipotesis, std::vector<Carga>& cargas);
    // Writes the list back by the saving rule of TablaClaves::AsignarRanuras.
    void Guardar(int elemento, int hipotesis, const std::vector<Carga>& cargas);
    // Writes one record.
    void EscribirRegistro(int32_t ranura, const Carga& carga);
    // Writes the records of consecutive slots from primera on with one write
    // (the bytes are those of one EscribirRegistro per slot).
    void EscribirRegistros(int32_t primera, std::span<const Carga> cargas);
    Carga LeerRegistro(int32_t ranura);

    TablaClaves& Tabla() { return tabla_; }
    // Closes the record file; with grabarClaves and a changed table rewrites
    // the key file. A second call does nothing.
    void Cerrar(bool grabarClaves);
    bool Abierta() const { return registros_ != nullptr; }

private:
    // The record file, opened again when something closed every open file
    // under the editor (an error handler, the graphics kernel's first call).
    platform::FicheroRegistros& Registros();

    std::string rutaClaves_;
    std::string rutaRegistros_;
    TablaClaves tabla_;
    std::unique_ptr<platform::FicheroRegistros> registros_;
    platform::Registro lectura_;   // the record being read
};

using EdicionCargasBarras = EdicionCargas<CargaBarra>;
using EdicionCargasZonas = EdicionCargas<CargaZona>;

// Every bar load as the analysis reads it: keys 1 to n of B1 (the derived
// ones included), in key order, each with its B3 record; free keys are
// skipped and no element is capped at 128 loads.
struct CargaBarraClave {
    int32_t clave = 0;   // as written (readers take its absolute value)
    CargaBarra carga;
};
std::vector<CargaBarraClave> LeerCargasBarrasCalculo(const std::string& rutaB1, const std::string& rutaB3);

// --- CN and CT -----------------------------------------------------------
// One loaded node: its number and the components 1..6 (only
// PrimeraComponente..UltimaComponente are read and written).
struct CargaNudo {
    int16_t nudo = 0;
    std::array<float, 7> componente{};   // index 1..6
    bool operator==(const CargaNudo&) const = default;
};
// One bar with temperatures: at the centroid, the top face, the lateral face
// (a grillage keeps the first two).
struct CargaTemperatura {
    int16_t barra = 0;
    std::array<float, 3> temperatura{};
    bool operator==(const CargaTemperatura&) const = default;
};

// DirDatos + "CN"/"CT" + NombreEstructura + "." + h.
std::string RutaCargasNudos(int hipotesis);
std::string RutaCargasTemperatura(int hipotesis);

// A missing file or one shorter than 3 bytes holds nothing; a file that ends
// before the count its first line announces gives the entries it holds.
// Entries whose element lies outside 1..maxElemento are skipped.
std::vector<CargaNudo> LeerCN(const std::string& ruta, int primera, int ultima, int maxElemento);
void EscribirCN(const std::string& ruta, const std::vector<CargaNudo>& cargas, int primera, int ultima);
// componentes: 3, or 2 for a grillage.
std::vector<CargaTemperatura> LeerCT(const std::string& ruta, int componentes, int maxElemento);
void EscribirCT(const std::string& ruta, const std::vector<CargaTemperatura>& cargas, int componentes);

// --- CG ----------------------------------------------------------------------
// Cells (family 1..6, hypothesis 1..20).
struct FamiliasCargas {
    std::array<std::array<int16_t, kMaxHipotesis + 1>, 7> celda{};
    int16_t& operator()(int familia, int hipotesis) { return celda.at(familia).at(hipotesis); }
    int16_t operator()(int familia, int hipotesis) const { return celda.at(familia).at(hipotesis); }
    bool operator==(const FamiliasCargas&) const = default;
};
// The hypothesis dialog's read: nh from line 1, stopping at the end of the
// file; a file under 4 bytes (or missing) is all zero. With
// hipotesisForzadas >= 0 the editors' read: that many groups whatever line 1
// says, still stopping at the end of the file.
FamiliasCargas LeerCG(const std::string& ruta, int hipotesisForzadas = -1);
// Line 1 nh (plain), then nh groups of cells 1..5 and nh cells 6, in the
// given style.
void EscribirCG(const std::string& ruta, const FamiliasCargas& cg, int nh, EstiloLinea estilo);

// --- SS ----------------------------------------------------------------------
inline constexpr int kLongitudSS = 20;
std::string LeerTituloHipotesis(const std::string& ruta, int hipotesis);
void EscribirTituloHipotesis(const std::string& ruta, int hipotesis, const std::string& titulo);
// Several titles (hypothesis, title) in that order, through one opening of
// the file: the same bytes as one call each.
void EscribirTitulosHipotesis(const std::string& ruta, std::span<const std::pair<int, std::string>> titulos);

}  // namespace model
