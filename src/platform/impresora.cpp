/*
 * Carries what is drawn on the printer to an output, page by page. Trazar converts each primitive
 * from twips to centimetres and opens a document if none is open; NuevaPagina, FinDocumento and
 * AnularDocumento move that document on or close it. abierto_ tells whether the output has a
 * document in progress. The recording output keeps documents in memory and stands in when no other
 * output is given.
 */
#include "platform/impresora.h"

#include <cmath>
#include <utility>

#include "platform/error.h"

namespace platform {

namespace {
// 1440 twips to the inch and 2.54 cm to the inch: about 566.9 twips per centimetre.
constexpr double kTwipsPorCm = 1440.0 / 2.54;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "ñ", two bytes long,
// counts as one.
size_t NumCaracteres(std::string_view texto) {
    size_t n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

SalidaImpresora::~SalidaImpresora() = default;

// --- Recording output ------------------------------------------------------

void SalidaImpresoraGrabada::IniciarDocumento(const AjustesImpresora& ajustes) {
    Documento d;
    d.ajustes = ajustes;
    // A document is born with its first page, so Dibujar can rely on paginas.back().
    d.paginas.emplace_back();
    documentos_.push_back(std::move(d));
}

void SalidaImpresoraGrabada::NuevaPagina(const AjustesImpresora& ajustes) {
    if (documentos_.empty()) IniciarDocumento(ajustes);
    // A document holds a single set of settings, those of its latest page.
    documentos_.back().ajustes = ajustes;
    documentos_.back().paginas.emplace_back();
}

void SalidaImpresoraGrabada::Dibujar(const PrimitivaImpresa& primitiva) {
    if (documentos_.empty()) IniciarDocumento(AjustesImpresora{});
    documentos_.back().paginas.back().push_back(primitiva);
}

void SalidaImpresoraGrabada::TerminarDocumento() {
    if (!documentos_.empty()) documentos_.back().terminado = true;
}

// Only marks the document: its pages stay in the list and can still be read.
void SalidaImpresoraGrabada::AnularDocumento() {
    if (!documentos_.empty()) documentos_.back().anulado = true;
}

void SalidaImpresoraGrabada::MedirTexto(const Fuente& fuente, std::string_view texto, double& anchoPuntos,
                                        double& altoPuntos) {
    const double em = fuente.tamano;
    // Five characters at 10 points measure 30 points across, or 32.5 in bold, and 12 high.
    anchoPuntos = static_cast<double>(NumCaracteres(texto)) * em * (fuente.negrita ? 0.65 : 0.6);
    altoPuntos = em * 1.2;
}

// --- Printer ---------------------------------------------------------------

Impresora::Impresora(std::shared_ptr<SalidaImpresora> salida)
    : DispositivoGrafico(Fuente{"Arial", 10.0f}),
      salida_(salida ? std::move(salida) : std::make_shared<SalidaImpresoraGrabada>()) {
    AjustarTamano();
}

// An exception leaving a destructor would end the program, so a failure of the output is
// swallowed.
Impresora::~Impresora() {
    // What is still open goes to the printer, as at the end of the program.
    try {
        FinDocumento();
    } catch (...) {
    }
}

void Impresora::PonerSalida(std::shared_ptr<SalidaImpresora> salida) {
    // Comes before the change so that the old output, the one holding the open document, hears of
    // it. A null output is replaced by a new recorder, so salida_ is never null.
    AnularDocumento();
    salida_ = salida ? std::move(salida) : std::make_shared<SalidaImpresoraGrabada>();
}

SalidaImpresoraGrabada* Impresora::Grabacion() const { return dynamic_cast<SalidaImpresoraGrabada*>(salida_.get()); }

void Impresora::PonerAjustes(const AjustesImpresora& ajustes) {
    // The margins must leave some paper on the shorter side, which covers both orientations: on a
    // 21 cm sheet a margin of 10.5 is refused. A refused set-up leaves the old one untouched.
    const bool valido = ajustes.anchoPapelCm > 0 && ajustes.altoPapelCm > 0 && ajustes.margenCm >= 0 &&
                        2 * ajustes.margenCm < std::min(ajustes.anchoPapelCm, ajustes.altoPapelCm) &&
                        (ajustes.orientacion == orientacion::kVertical || ajustes.orientacion == orientacion::kApaisada) &&
                        ajustes.copias >= 1;
    if (!valido) Lanzar(kValorPropiedadNoValido, "Printer");
    ajustes_ = ajustes;
    AjustarTamano();
}

void Impresora::PonerNombreImpresora(std::string_view nombre) {
    // Changes one field in a copy and goes through PonerAjustes, as the next two setters do, so
    // the checks and the resizing apply here too.
    AjustesImpresora a = ajustes_;
    a.nombre = nombre;
    PonerAjustes(a);
}

void Impresora::PonerOrientacion(int valor) {
    AjustesImpresora a = ajustes_;
    a.orientacion = valor;
    PonerAjustes(a);
}

void Impresora::PonerCopias(int valor) {
    AjustesImpresora a = ajustes_;
    a.copias = valor;
    PonerAjustes(a);
}

double Impresora::AnchoImprimibleCm() const {
    // Landscape swaps the sides of the sheet, which is described upright. The default paper gives
    // 20 x 28.7 cm upright and 28.7 x 20 in landscape.
    const double papel = ajustes_.orientacion == orientacion::kApaisada ? ajustes_.altoPapelCm : ajustes_.anchoPapelCm;
    return papel - 2 * ajustes_.margenCm;
}

double Impresora::AltoImprimibleCm() const {
    const double papel = ajustes_.orientacion == orientacion::kApaisada ? ajustes_.anchoPapelCm : ajustes_.altoPapelCm;
    return papel - 2 * ajustes_.margenCm;
}

void Impresora::AjustarTamano() {
    PonerTamanoDispositivo(AnchoImprimibleCm() * kTwipsPorCm, AltoImprimibleCm() * kTwipsPorCm);
}

void Impresora::AbrirSiHaceFalta() {
    if (abierto_) return;
    salida_->IniciarDocumento(ajustes_);
    // Set only after the output has accepted the document; if it throws, the printer stays closed.
    abierto_ = true;
    pagina_ = 1;
}

void Impresora::NuevaPagina() {
    // With no document open, this opens one at page 1 and then moves on, leaving a blank first
    // page and Pagina() at 2.
    AbrirSiHaceFalta();
    salida_->NuevaPagina(ajustes_);
    ++pagina_;
    PonerXActual(IzquierdaEscala());
    PonerYActual(ArribaEscala());
}

void Impresora::FinDocumento() {
    if (!abierto_) return;
    // The state is reset before the output is told, so if the output throws, the document already
    // counts as closed and the destructor does not try to end it again.
    abierto_ = false;
    pagina_ = 1;
    PonerXActual(IzquierdaEscala());
    PonerYActual(ArribaEscala());
    salida_->TerminarDocumento();
}

void Impresora::AnularDocumento() {
    if (!abierto_) return;
    abierto_ = false;
    pagina_ = 1;
    PonerXActual(IzquierdaEscala());
    PonerYActual(ArribaEscala());
    salida_->AnularDocumento();
}

void Impresora::Trazar(Primitiva&& p, const Geometria& g, const Imagen* imagen) {
    AbrirSiHaceFalta();
    PrimitivaImpresa pi;
    pi.primitiva = std::move(p);
    pi.x1 = g.x1 / kTwipsPorCm, pi.y1 = g.y1 / kTwipsPorCm;
    pi.x2 = g.x2 / kTwipsPorCm, pi.y2 = g.y2 / kTwipsPorCm;
    pi.rx = g.rx / kTwipsPorCm, pi.ry = g.ry / kTwipsPorCm;
    // The page gets its own copy of the picture, since a recorded primitive may outlive the
    // caller's image.
    if (imagen) pi.imagen = std::make_shared<const Imagen>(*imagen);
    salida_->Dibujar(pi);
}

void Impresora::MedirTexto(const Fuente& fuente, std::string_view texto, double& ancho, double& alto) const {
    double w = 0, h = 0;
    salida_->MedirTexto(fuente, texto, w, h);
    ancho = w * 20.0;  // points to twips
    alto = h * 20.0;
}

Impresora& ImpresoraSistema() {
    // Built at the first call and destroyed at program exit, when its destructor ends a document
    // still open.
    static Impresora impresora;
    return impresora;
}

}  // namespace platform
