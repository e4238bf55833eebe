// The printer: a drawing device whose pages go to an output. The program
// draws on it as on a surface (scale in centimetres with a movable origin,
// lines, circles, text at the current point in a chosen font, rotated text,
// pictures) and ends pages and documents. Headless, the output records the
// pages so tests can see what was printed; the Qt backend prints through
// the system's printer or to a PDF file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/superficie.h"

namespace platform {

// Page set-up of the printer. The printable area is the paper less the
// unprintable border on every side; the printer's coordinates start at its
// top-left corner.
struct AjustesImpresora {
    std::string nombre;          // printer name; "" = the system's default (or a PDF file)
    double anchoPapelCm = 21.0;  // the sheet upright (portrait)
    double altoPapelCm = 29.7;
    double margenCm = 0.5;       // unprintable border
    int orientacion = 1;         // 1 upright, 2 landscape
    int copias = 1;

    bool operator==(const AjustesImpresora&) const = default;
};

namespace orientacion {
inline constexpr int kVertical = 1;
inline constexpr int kApaisada = 2;
}  // namespace orientacion

// A primitive as it reaches the page: the primitive as the program drew it
// (user coordinates) and its place on the page in centimetres from the
// top-left corner of the printable area, y down.
struct PrimitivaImpresa {
    Primitiva primitiva;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // points, corners; a picture's far corner
    double rx = 0, ry = 0;                  // radii of a circle
    std::shared_ptr<const Imagen> imagen;   // PintarImagen
};

// Where the printed pages go.
class SalidaImpresora {
public:
    virtual ~SalidaImpresora();
    virtual void IniciarDocumento(const AjustesImpresora& ajustes) = 0;
    // Ends the current page and starts the next one with these settings.
    virtual void NuevaPagina(const AjustesImpresora& ajustes) = 0;
    virtual void Dibujar(const PrimitivaImpresa& primitiva) = 0;
    virtual void TerminarDocumento() = 0;   // EndDoc: the document is printed
    virtual void AnularDocumento() = 0;     // KillDoc: nothing is printed
    // Width (advance) and height (line height) of one line of text, in points.
    virtual void MedirTexto(const Fuente& fuente, std::string_view texto, double& anchoPuntos,
                            double& altoPuntos) = 0;
};

// The headless output: keeps every document with its pages. Text is
// measured with fixed metrics: 0.6 em across per character (bold 0.65),
// 1.2 em of line height.
class SalidaImpresoraGrabada : public SalidaImpresora {
public:
    struct Documento {
        AjustesImpresora ajustes;
        std::vector<std::vector<PrimitivaImpresa>> paginas;
        bool terminado = false;  // EndDoc reached
        bool anulado = false;    // KillDoc
    };

    void IniciarDocumento(const AjustesImpresora& ajustes) override;
    void NuevaPagina(const AjustesImpresora& ajustes) override;
    void Dibujar(const PrimitivaImpresa& primitiva) override;
    void TerminarDocumento() override;
    void AnularDocumento() override;
    void MedirTexto(const Fuente& fuente, std::string_view texto, double& anchoPuntos,
                    double& altoPuntos) override;

    const std::vector<Documento>& Documentos() const { return documentos_; }
    void Borrar() { documentos_.clear(); }

private:
    std::vector<Documento> documentos_;
};

class Impresora : public DispositivoGrafico {
public:
    // Without an output the printer records its pages (SalidaImpresoraGrabada).
    explicit Impresora(std::shared_ptr<SalidaImpresora> salida = nullptr);
    ~Impresora() override;

    // The output; changing it abandons a document in progress (KillDoc).
    void PonerSalida(std::shared_ptr<SalidaImpresora> salida);
    SalidaImpresora& Salida() const { return *salida_; }
    // The recording output when that is the one in use, else nullptr.
    SalidaImpresoraGrabada* Grabacion() const;

    // Page set-up. A change made while a document is open applies from its
    // next page; the scale follows the new printable area at once.
    const AjustesImpresora& Ajustes() const { return ajustes_; }
    void PonerAjustes(const AjustesImpresora& ajustes);  // error 380 for a bad size, orientation or copies
    const std::string& NombreImpresora() const { return ajustes_.nombre; }
    void PonerNombreImpresora(std::string_view nombre);
    int Orientacion() const { return ajustes_.orientacion; }
    void PonerOrientacion(int valor);
    int Copias() const { return ajustes_.copias; }
    void PonerCopias(int valor);
    // The printable area in centimetres, after the orientation.
    double AnchoImprimibleCm() const;
    double AltoImprimibleCm() const;

    // --- Document ------------------------------------------------------
    // The first primitive (even an empty Print) opens a document.
    bool DocumentoAbierto() const { return abierto_; }
    int Pagina() const { return pagina_; }  // Page: the page being drawn, from 1
    void NuevaPagina();        // NewPage (opens a document first when none is open)
    void FinDocumento();       // EndDoc; nothing happens when no document is open
    void AnularDocumento();    // KillDoc

protected:
    double TwipsPorUnidad() const override { return 1.0; }  // device units are twips
    double TwipsPorPixel() const override { return 1440.0 / 600.0; }  // a 600 dpi dot
    void Trazar(Primitiva&& p, const Geometria& g, const Imagen* imagen) override;
    void MedirTexto(const Fuente& fuente, std::string_view texto, double& ancho,
                    double& alto) const override;

private:
    void AbrirSiHaceFalta();
    void AjustarTamano();

    std::shared_ptr<SalidaImpresora> salida_;
    AjustesImpresora ajustes_;
    bool abierto_ = false;
    int pagina_ = 1;
};

// The program's printer (the old Printer object).
Impresora& ImpresoraSistema();

}  // namespace platform
