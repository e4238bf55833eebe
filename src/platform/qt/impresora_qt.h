// The printer's Qt output: pages printed through QPrinter on the chosen (or
// the system's default) printer, or written to a PDF file when there is no
// printer or a PDF path was set.
#pragma once

#include <memory>
#include <string>

#include "platform/impresora.h"

class QPainter;
class QPrinter;

namespace platform::qt {

class SalidaImpresoraQt final : public SalidaImpresora {
public:
    SalidaImpresoraQt();
    ~SalidaImpresoraQt() override;

    // A path set here sends every document to that PDF file; "" goes back to
    // the printer (or to RutaPdfPorDefecto() when the system has none).
    void PonerRutaPdf(const std::string& ruta) { rutaPdf_ = ruta; }
    const std::string& RutaPdf() const { return rutaPdf_; }
    static std::string RutaPdfPorDefecto();  // a file in the user's temporary directory
    // The PDF file of the last document, "" when it went to a printer.
    const std::string& UltimoPdf() const { return ultimoPdf_; }

    void IniciarDocumento(const AjustesImpresora& ajustes) override;
    void NuevaPagina(const AjustesImpresora& ajustes) override;
    void Dibujar(const PrimitivaImpresa& primitiva) override;
    void TerminarDocumento() override;
    void AnularDocumento() override;
    void MedirTexto(const Fuente& fuente, std::string_view texto, double& anchoPuntos,
                    double& altoPuntos) override;

private:
    void Cerrar();

    std::string rutaPdf_;
    std::string ultimoPdf_;
    std::unique_ptr<QPrinter> impresora_;
    std::unique_ptr<QPainter> pintor_;
    AjustesImpresora ajustes_;
};

// Gives the program's printer (ImpresoraSistema) the Qt output, and ends a
// document still open when the application quits, while Qt still runs.
void InstalarImpresoraQt();

}  // namespace platform::qt
