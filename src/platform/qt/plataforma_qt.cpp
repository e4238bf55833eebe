#include "platform/qt/plataforma_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTranslator>
#include <QTreeView>

#include "platform/dialogos_comunes.h"
#include "platform/qt/comun_qt.h"
#include "platform/qt/formas_qt.h"
#include "platform/qt/impresora_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/servicios.h"
#include "platform/sistema.h"

namespace platform::qt {

namespace {
PlataformaQt* actual = nullptr;

QString TextoMensaje(const std::string& s) {
    QString t = Texto(s);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// "Descripción|patrón|..." as Qt's filters: "Descripción (patrón)". A
// pattern of the old form "GE*." (no extension) lists the names that begin
// so; case is ignored by the dialog.
QStringList FiltrosQt(const std::string& filtro) {
    QStringList partes = Texto(filtro).split(QLatin1Char('|'));
    QStringList r;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QStringList patrones = partes[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patrones) {
            p = p.trimmed();
            if (p.endsWith(QLatin1Char('.')) && p != QStringLiteral(".")) p.chop(1);
        }
        r << partes[i] + QStringLiteral(" (") + patrones.join(QLatin1Char(' ')) + QStringLiteral(")");
    }
    if (r.isEmpty()) r << QStringLiteral("Todos (*)");
    return r;
}

// Qt's file dialog opens too narrow for its columns (the Spanish headers
// are longer, and job names are long): a wider dialog whose size, type and
// date columns take what their texts need, the name column the rest, and a
// side bar that shows its places whole.
void AmpliarDialogoFichero(QFileDialog& d) {
    d.setViewMode(QFileDialog::Detail);
    QSize tamano(std::max(d.width(), 960), std::max(d.height(), 520));
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        tamano = tamano.boundedTo(pantalla->availableGeometry().size() - QSize(40, 80));
    d.resize(tamano);
    if (auto* arbol = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* cabecera = arbol->header();
        cabecera->setStretchLastSection(false);
        cabecera->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < cabecera->count(); ++c) cabecera->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    if (auto* division = d.findChild<QSplitter*>(QStringLiteral("splitter"))) {
        const QList<int> partes = division->sizes();
        if (partes.size() == 2) {
            const int total = partes[0] + partes[1];
            division->setSizes({150, std::max(0, total - 150)});
        }
    }
}
}  // namespace

class ServiciosQt final : public ServiciosPlataforma {
public:
    explicit ServiciosQt(ObservadorFormasQt& observador) : observador_(observador) {}

    int CuadroMensaje(const std::string& texto, int estiloCaja, const std::string& titulo) override {
        QMessageBox caja(QApplication::activeWindow());
        caja.setWindowTitle(Texto(titulo));
        caja.setText(TextoMensaje(texto));
        switch (estiloCaja & 0x70) {
        case estilo::kCritico: caja.setIcon(QMessageBox::Critical); break;
        case estilo::kPregunta: caja.setIcon(QMessageBox::Question); break;
        case estilo::kExclamacion: caja.setIcon(QMessageBox::Warning); break;
        case estilo::kInformacion: caja.setIcon(QMessageBox::Information); break;
        default: caja.setIcon(QMessageBox::NoIcon); break;
        }
        struct BotonCaja {
            const char* texto;
            int respuesta;
            QMessageBox::ButtonRole papel;
        };
        std::vector<BotonCaja> botones;
        switch (estiloCaja & 7) {
        case estilo::kAceptarCancelar:
            botones = {{"Aceptar", respuesta::kAceptar, QMessageBox::AcceptRole},
                       {"Cancelar", respuesta::kCancelar, QMessageBox::RejectRole}};
            break;
        case estilo::kAnularReintentarIgnorar:
            botones = {{"Anular", respuesta::kAnular, QMessageBox::RejectRole},
                       {"Reintentar", respuesta::kReintentar, QMessageBox::AcceptRole},
                       {"Ignorar", respuesta::kIgnorar, QMessageBox::AcceptRole}};
            break;
        case estilo::kSiNoCancelar:
            botones = {{"Sí", respuesta::kSi, QMessageBox::YesRole},
                       {"No", respuesta::kNo, QMessageBox::NoRole},
                       {"Cancelar", respuesta::kCancelar, QMessageBox::RejectRole}};
            break;
        case estilo::kSiNo:
            botones = {{"Sí", respuesta::kSi, QMessageBox::YesRole}, {"No", respuesta::kNo, QMessageBox::NoRole}};
            break;
        case estilo::kReintentarCancelar:
            botones = {{"Reintentar", respuesta::kReintentar, QMessageBox::AcceptRole},
                       {"Cancelar", respuesta::kCancelar, QMessageBox::RejectRole}};
            break;
        default: botones = {{"Aceptar", respuesta::kAceptar, QMessageBox::AcceptRole}}; break;
        }
        std::vector<QPushButton*> qbotones;
        for (const BotonCaja& b : botones) qbotones.push_back(caja.addButton(QString::fromUtf8(b.texto), b.papel));
        int defecto = (estiloCaja & estilo::kTercerBotonDefecto) ? 2 : (estiloCaja & estilo::kSegundoBotonDefecto) ? 1 : 0;
        defecto = std::min<int>(defecto, static_cast<int>(qbotones.size()) - 1);
        caja.setDefaultButton(qbotones[static_cast<size_t>(defecto)]);
        // Escape answers Cancel, or No, or the only button.
        for (size_t i = 0; i < botones.size(); ++i)
            if (botones[i].respuesta == respuesta::kCancelar) caja.setEscapeButton(qbotones[i]);
        if (!caja.escapeButton())
            for (size_t i = 0; i < botones.size(); ++i)
                if (botones[i].respuesta == respuesta::kNo || botones.size() == 1) caja.setEscapeButton(qbotones[i]);
        caja.exec();
        for (size_t i = 0; i < qbotones.size(); ++i)
            if (caja.clickedButton() == qbotones[i]) return botones[i].respuesta;
        return botones.back().respuesta;
    }

    std::optional<std::string> CuadroEntrada(const std::string& pregunta, const std::string& titulo,
                                             const std::string& defecto) override {
        QInputDialog d(QApplication::activeWindow());
        d.setWindowTitle(Texto(titulo));
        d.setLabelText(TextoMensaje(pregunta));
        d.setTextValue(Texto(defecto));
        d.setOkButtonText(QStringLiteral("Aceptar"));
        d.setCancelButtonText(QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        return Utf8(d.textValue());
    }

    void Pitido() override { QApplication::beep(); }

    void CederEventos() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }

    void PunteroCambiado(int p) override {
        if (cursorPuesto_) {
            QApplication::restoreOverrideCursor();
            cursorPuesto_ = false;
        }
        if (p != puntero::kDefecto) {
            QApplication::setOverrideCursor(CursorQt(p));
            cursorPuesto_ = true;
        }
    }

    void EjecutarModal(Forma& forma) override { observador_.EjecutarModal(forma); }

    std::optional<std::string> DialogoFichero(const OpcionesDialogoFichero& o, bool guardar) override {
        QFileDialog d(QApplication::activeWindow(), Texto(o.titulo));
        d.setOption(QFileDialog::DontUseNativeDialog, true);
        d.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        d.setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot);   // case ignored
        const QStringList filtros = FiltrosQt(o.filtro);
        d.setNameFilters(filtros);
        if (o.indiceFiltro >= 1 && o.indiceFiltro <= filtros.size()) d.selectNameFilter(filtros[o.indiceFiltro - 1]);
        if (!o.directorioInicial.empty()) d.setDirectory(Texto(o.directorioInicial));
        if (!o.nombreInicial.empty()) d.selectFile(Texto(o.nombreInicial));
        if (!o.extensionDefecto.empty()) d.setDefaultSuffix(Texto(o.extensionDefecto));
        d.setOption(QFileDialog::DontConfirmOverwrite, !(o.banderas & banderas_fichero::kConfirmarSobrescribir));
        d.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
        d.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
        d.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
        d.setLabelText(QFileDialog::Accept, guardar ? QStringLiteral("Guardar") : QStringLiteral("Abrir"));
        d.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
        AmpliarDialogoFichero(d);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
        return Utf8(d.selectedFiles().front());
    }

    bool DialogoImpresora(AjustesImpresora& a) override {
        QPrinter impresora(QPrinter::HighResolution);
        if (!a.nombre.empty()) impresora.setPrinterName(Texto(a.nombre));
        impresora.setCopyCount(a.copias);
        impresora.setPageOrientation(a.orientacion == orientacion::kApaisada ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
        impresora.setPageSize(QPageSize(QSizeF(a.anchoPapelCm * 10, a.altoPapelCm * 10), QPageSize::Millimeter));
        QPrintDialog d(&impresora, QApplication::activeWindow());
        d.setWindowTitle(QStringLiteral("Configurar impresora"));
        if (d.exec() != QDialog::Accepted) return false;
        a.nombre = Utf8(impresora.printerName());
        a.copias = impresora.copyCount();
        a.orientacion = impresora.pageLayout().orientation() == QPageLayout::Landscape ? orientacion::kApaisada
                                                                                     : orientacion::kVertical;
        const QSizeF mm = impresora.pageLayout().pageSize().size(QPageSize::Millimeter);
        a.anchoPapelCm = mm.width() / 10.0;
        a.altoPapelCm = mm.height() / 10.0;
        return true;
    }

    std::optional<Fuente> DialogoFuente(const Fuente& inicial, int) override {
        bool aceptado = false;
        QFont f = FuenteQt(inicial);
        f.setPointSizeF(inicial.tamano);
        const QFont elegida = QFontDialog::getFont(&aceptado, f, QApplication::activeWindow(), QStringLiteral("Fuente"));
        if (!aceptado) return std::nullopt;
        Fuente r = inicial;
        r.nombre = Utf8(elegida.family());
        r.tamano = static_cast<float>(elegida.pointSizeF());
        r.negrita = elegida.bold();
        r.cursiva = elegida.italic();
        r.subrayada = elegida.underline();
        r.tachada = elegida.strikeOut();
        return r;
    }

private:
    ObservadorFormasQt& observador_;
    bool cursorPuesto_ = false;
};

// Drops the input that a long run must not take.
class FiltroEjecucion final : public QObject {
public:
    explicit FiltroEjecucion(ObservadorFormasQt& o) : o_(o) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (!EnEjecucionLarga()) return false;
        return o_.BloquearDuranteEjecucion(objeto, evento);
    }

private:
    ObservadorFormasQt& o_;
};

namespace {
std::unique_ptr<FiltroEjecucion> filtro;
// Qt's own texts (the common dialogs, the standard buttons) in Spanish,
// whatever the user's language: every text of the program is Spanish.
std::unique_ptr<QTranslator> traduccionQt;
ObservadorFormas* observadorAnterior = nullptr;
ServiciosPlataforma* serviciosAnteriores = nullptr;
}  // namespace

PlataformaQt::PlataformaQt(QApplication& aplicacion)
    : aplicacion_(aplicacion), observador_(std::make_unique<ObservadorFormasQt>()),
      servicios_(std::make_unique<ServiciosQt>(*observador_)) {
    actual = this;
    aplicacion_.setQuitOnLastWindowClosed(false);
    observadorAnterior = InstalarObservadorFormas(observador_.get());
    serviciosAnteriores = InstalarServicios(servicios_.get());
    InstalarRasterizadorTextoQt();
    InstalarImpresoraQt();
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        FijarTamanoPantalla(pantalla->size().width(), pantalla->size().height());
    filtro = std::make_unique<FiltroEjecucion>(*observador_);
    aplicacion_.installEventFilter(filtro.get());
    traduccionQt = std::make_unique<QTranslator>();
    if (traduccionQt->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traduccionQt.get());
    else
        traduccionQt.reset();   // without the package the dialogs stay in Qt's English
    // Only the loop Ejecutar runs ends with the program's frame; outside it
    // (a test unloading its forms) an exit would stop every later loop.
    observador_->AlTerminar = [this] {
        if (enBucle_) QCoreApplication::exit(0);
    };
}

PlataformaQt::~PlataformaQt() {
    aplicacion_.removeEventFilter(filtro.get());
    filtro.reset();
    if (traduccionQt) QCoreApplication::removeTranslator(traduccionQt.get());
    traduccionQt.reset();
    InstalarServicios(serviciosAnteriores);
    InstalarObservadorFormas(observadorAnterior);
    if (actual == this) actual = nullptr;
}

int PlataformaQt::Ejecutar() {
    enBucle_ = true;
    const int r = aplicacion_.exec();
    enBucle_ = false;
    return r;
}

QWidget* PlataformaQt::Ventana(const Forma& forma) const { return observador_->Ventana(forma); }
QWidget* PlataformaQt::AreaCliente(const Forma& forma) const { return observador_->AreaCliente(forma); }
QWidget* PlataformaQt::Widget(const Control& control) const { return observador_->Widget(control); }
QAction* PlataformaQt::Accion(const Menu& menu) const { return observador_->Accion(menu); }
PlataformaQt* PlataformaQt::Actual() { return actual; }

}  // namespace platform::qt
