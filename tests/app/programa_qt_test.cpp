// The whole program on the Qt backend, built as main() builds it, under
// QT_QPA_PLATFORM=offscreen: the start-up gives the main window, the plan
// and the welcome window with the toolbar's pictures; a job saved and read
// back is drawn on the plan. The grabs are saved as PNG files in the temp
// directory (their paths are printed); with GRALO_CONSERVAR_IMAGENES set they
// are left there for a look at them, otherwise the directory goes at the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QMenuBar>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "../views/prueba_planta.h"
#include <unistd.h>

#include "app/programa.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/secciones.h"
#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/ficheros.h"
#include "platform/forma.h"
#include "platform/numeros.h"
#include "platform/qt/plataforma_qt.h"
#include "platform/servicios.h"
#include "platform/superficie.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/kalo.h"
#include "shell/proceso.h"
#include "shell/reinicio.h"
#include "platform/impresora.h"
#include "platform/qt/impresora_qt.h"
#include "shell/editor_barras.h"
#include "views/axonome.h"
#include "views/planta.h"

namespace fs = std::filesystem;

namespace {

// The toolbar picture this test leaves out of the program directory.
constexpr int kBotonSinImagen = 5;

class ProgramaQt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One directory per process: CTest runs the tests of this suite side by side.
        raiz_ = fs::temp_directory_path() / ("gralo_programa_qt_test_" + std::to_string(getpid()));
        fs::remove_all(raiz_);
        fs::create_directories(raiz_ / "casa");
        fs::create_directories(raiz_ / "xdg");
        fs::create_directories(raiz_ / "instalado");
        fs::create_directories(raiz_ / "trabajos");
        setenv("HOME", (raiz_ / "casa").c_str(), 1);
        setenv("XDG_DATA_HOME", (raiz_ / "xdg").c_str(), 1);
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // The shipped program directory, less one toolbar picture.
        for (const auto& e : fs::directory_iterator(GRALO_DATA))
            if (e.path().filename() != "HERR05.BMP") fs::copy_file(e.path(), raiz_ / "instalado" / e.path().filename());
        shell::FijarDirectoriosPrograma((raiz_ / "instalado").string() + "/", "");

        if (!QApplication::instance()) aplicacion_ = new QApplication(argc_, argv_);
        plataforma_ = new platform::qt::PlataformaQt(*qApp);
        app::ConectarPrograma();
        shell::kalo().Mostrar();
        Procesar();
    }

    static void TearDownTestSuite() {
        model::modelo().EstructuraModificada = 0;
        shell::kalo().Descargar();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete plataforma_;
        plataforma_ = nullptr;
        shell::FijarDirectoriosPrograma("", "");
        delete aplicacion_;
        aplicacion_ = nullptr;
        // The screenshots stay for a look only when asked for.
        if (!std::getenv("GRALO_CONSERVAR_IMAGENES")) {
            std::error_code ec;
            fs::remove_all(raiz_, ec);
        }
    }

    static void Procesar() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    static QWidget* Ventana(const platform::Forma& f) { return plataforma_->Ventana(f); }
    static QWidget* Widget(const platform::Control& c) { return plataforma_->Widget(c); }

    static std::string Grabar(QWidget* w, const char* nombre) {
        const std::string ruta = (raiz_ / nombre).string();
        EXPECT_TRUE(w->grab().save(QString::fromStdString(ruta), "PNG")) << ruta;
        std::cout << "[ imagen ] " << ruta << std::endl;
        return ruta;
    }

    static inline fs::path raiz_;
    static inline platform::qt::PlataformaQt* plataforma_ = nullptr;
    static inline QApplication* aplicacion_ = nullptr;
    static inline int argc_ = 1;
    static inline char nombre_[] = "app_tests";
    static inline char* argv_[] = {nombre_, nullptr};
};

TEST_F(ProgramaQt, ElArranqueMuestraLaVentanaPrincipalLaPlantaYLaBienvenida) {
    shell::Kalo& k = shell::kalo();
    views::Planta& p = views::planta();
    shell::Presen& b = shell::presen();
    EXPECT_EQ(shell::estado().UltimoError, 0);

    auto* principal = qobject_cast<QMainWindow*>(Ventana(k));
    ASSERT_NE(principal, nullptr);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_EQ(principal->menuBar()->actions().size(), 10);

    // The plan: an MDI child of the main window, with its drawing surface
    // and scroll bars, taking the MDI area.
    ASSERT_TRUE(p.Cargada());
    EXPECT_TRUE(p.Visible());
    auto* sub = qobject_cast<QMdiSubWindow*>(Ventana(p));
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("Planta"));
    EXPECT_EQ(sub->mdiArea(), principal->findChild<QMdiArea*>());
    EXPECT_TRUE(sub->isMaximized());
    for (const platform::Control* c :
         {static_cast<const platform::Control*>(&p.Picture1), static_cast<const platform::Control*>(&p.HScroll1),
          static_cast<const platform::Control*>(&p.VScroll1)}) {
        QWidget* w = Widget(*c);
        ASSERT_NE(w, nullptr) << c->Nombre();
        EXPECT_TRUE(w->isVisible()) << c->Nombre();
        EXPECT_GT(w->width(), 0) << c->Nombre();
    }
    EXPECT_GT(Widget(p.Picture1)->width(), sub->width() / 2);
    EXPECT_EQ(p.Lienzo().AnchoEscala(), 640);
    EXPECT_EQ(p.Lienzo().AltoEscala(), -200);
    // The start picture ships: it is loaded into Image1.
    EXPECT_TRUE(p.Image1.Dibujo().TieneImagen());

    // The welcome window: centred, 470 x 430, in front, with its picture
    // and three buttons.
    ASSERT_TRUE(b.Cargada());
    QWidget* bienvenida = Ventana(b);
    ASSERT_NE(bienvenida, nullptr);
    EXPECT_TRUE(bienvenida->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), bienvenida);
    const int tx = platform::TwipsPorPixelX();
    EXPECT_EQ(b.Ancho(), 470 * tx);
    EXPECT_EQ(bienvenida->x(), (shell::estado().AnchoPantallaPx - 470) / 2);
    EXPECT_EQ(plataforma_->AreaCliente(b)->width(), b.AnchoInterior() / tx);
    EXPECT_TRUE(b.Picture1.Dibujo().TieneImagen());
    for (int i = 0; i < 3; ++i) {
        QWidget* w = Widget(b.Command1[i]);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(plataforma_->AreaCliente(b)->rect().contains(w->geometry())) << i;
    }
    const QImage bienvenidaGrab = bienvenida->grab().toImage();
    // The picture's sky, top left, is blue, not the form's grey.
    const QColor cielo = bienvenidaGrab.pixelColor(10, 10);
    EXPECT_GT(cielo.blue(), cielo.red() + 60);
    Grabar(bienvenida, "bienvenida.png");

    // The toolbar's pictures, each from the program directory; the one left
    // out leaves its button blank.
    for (int id = 1; id <= shell::boton_barra::kTodasPlantas; ++id) {
        SCOPED_TRACE(id);
        shell::Kalo::Boton* boton = k.BotonDeIdentificador(id);
        auto* q = qobject_cast<QToolButton*>(Widget(*boton));
        ASSERT_NE(q, nullptr);
        if (id == kBotonSinImagen) {
            EXPECT_EQ(boton->Imagen(), "");
            EXPECT_TRUE(q->icon().isNull());
        } else {
            EXPECT_NE(boton->Imagen(), "");
            EXPECT_FALSE(q->icon().isNull());
        }
    }
    EXPECT_EQ(fs::path(k.BotonTodasPlantas.Imagen()).filename(), "B90.BMP");
}

TEST_F(ProgramaQt, UnTrabajoGrabadoYLeidoSeDibujaEnLaPlanta) {
    model::Modelo& m = model::modelo();
    prueba::ConstruirEdificio();
    m.DirDatos = (raiz_ / "trabajos").string() + "/";
    m.NombreEstructura = "EDIF";
    model::GrabarEstructura();
    ASSERT_TRUE(fs::exists(raiz_ / "trabajos" / "GEEDIF"));
    m.NumNudos = m.NumBarras = 0;
    model::LeerEstructura();
    ASSERT_EQ(m.NombreEstructura, "EDIF");
    ASSERT_EQ(m.NumNudos, 24);
    ASSERT_EQ(m.NumBarras, 39);
    shell::InicializarVistas();
    Procesar();

    // The plan's display list holds the bars' lines in the model colour.
    views::Planta& p = views::planta();
    platform::Superficie& s = p.Lienzo();
    const platform::Color colorModelo = platform::QBColor(shell::estado().ColoresPantalla(6));
    std::vector<platform::Primitiva> barras;
    for (const platform::Primitiva& pr : s.ListaDibujo())
        if (pr.tipo == platform::TipoPrimitiva::Linea && pr.color == colorModelo &&
            pr.estilo == platform::estilo_dibujo::kSolido)
            barras.push_back(pr);
    ASSERT_GE(barras.size(), 7u);   // a storey's beams at least

    // Where a bar runs, the grab of the plan has the model colour.
    QWidget* lienzo = Widget(p.Picture1);
    const QImage grab = lienzo->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb esperado = QColor::fromRgb(platform::ArgbDeColor(colorModelo)).rgb() & 0xFFFFFFu;
    int encontrados = 0;
    for (const platform::Primitiva& b : barras) {
        int px = 0, py = 0;
        s.UsuarioAPixel((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, px, py);
        bool hay = false;
        for (int dy = -1; dy <= 1 && !hay; ++dy)
            for (int dx = -1; dx <= 1 && !hay; ++dx) {
                const int x = px + dx, y = py + dy;
                hay = x >= 0 && y >= 0 && x < grab.width() && y < grab.height() &&
                      (grab.pixel(x, y) & 0xFFFFFFu) == esperado;
            }
        encontrados += hay;
    }
    EXPECT_EQ(encontrados, static_cast<int>(barras.size()));
    // And the white of the background elsewhere: not all of it is ink.
    const QColor fondo = grab.pixelColor(grab.width() - 3, 3);
    EXPECT_NE(fondo.rgb() & 0xFFFFFFu, esperado);

    Grabar(lienzo, "planta.png");
    Grabar(Ventana(shell::kalo()), "principal.png");
    model::modelo().EstructuraModificada = 0;
}

// A 3-D window of the running program printed (command 13): the window's
// picture goes to the printer, which without a printer writes a PDF of one
// page at once, and the scratch bitmap holds the drawn building.
TEST_F(ProgramaQt, UnaVistaAxonometricaSeImprimeEnUnaPagina) {
    model::Modelo& m = model::modelo();
    prueba::ConstruirEdificio();
    m.DirDatos = (raiz_ / "trabajos").string() + "/";
    m.NombreEstructura = "IMPR";
    model::GrabarEstructura();
    model::LeerEstructura();
    shell::InicializarVistas();
    Procesar();
    const std::vector<int> abiertas = views::SlotsAxoAbiertos();
    ASSERT_FALSE(abiertas.empty());
    views::Axonome& w = views::VentanaAxo(abiertas.front());
    ASSERT_NE(Ventana(w), nullptr);

    auto* salida = dynamic_cast<platform::qt::SalidaImpresoraQt*>(&platform::ImpresoraSistema().Salida());
    ASSERT_NE(salida, nullptr);
    const std::string pdf = (raiz_ / "vista.pdf").string();
    fs::remove(pdf);
    salida->PonerRutaPdf(pdf);
    int16_t p2 = 0;
    w.EjecutarOrdenAxonometrica(views::orden_axo::kImprimir, p2, 0);
    Procesar();
    salida->PonerRutaPdf("");

    ASSERT_TRUE(fs::exists(pdf));
    QFile fichero(QString::fromStdString(pdf));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QByteArray bytes = fichero.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);

    QImage copia(QString::fromStdString(m.DirPrograma + "#.BMP"));
    ASSERT_FALSE(copia.isNull());
    const QRgb fondo = copia.pixel(0, 0) & 0xFFFFFFu;
    int tinta = 0;
    for (int y = 0; y < copia.height(); ++y)
        for (int x = 0; x < copia.width(); ++x) tinta += (copia.pixel(x, y) & 0xFFFFFFu) != fondo;
    EXPECT_GT(tinta, 200);   // the bars of three storeys, not a blank picture
    model::modelo().EstructuraModificada = 0;
}

// A left click on a surface's widget at a point of its user scale.
void Pulsar(QWidget* w, const platform::Superficie& s, float x, float y) {
    int px = 0, py = 0;
    s.UsuarioAPixel(x, y, px, py);
    // The widget that draws the surface may be a child of the control's.
    QPointF punto(px, py);
    if (QWidget* hijo = w->childAt(QPoint(px, py))) {
        punto = hijo->mapFrom(w, punto);
        w = hijo;
    }
    QMouseEvent abajo(QEvent::MouseButtonPress, punto, w->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &abajo);
    QMouseEvent arriba(QEvent::MouseButtonRelease, punto, w->mapToGlobal(punto), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(w, &arriba);
}

// The bar editor of the running program: a click on a beam in the plan loads
// it, "Aplicar" gives it the chosen section and "Salir" saves it into GB; a
// click on a pillar in a 3-D window loads that pillar.
TEST_F(ProgramaQt, ElEditorDeBarrasTomaLaBarraPulsadaEnLaPlantaYEnLaVista3D) {
    model::Modelo& m = model::modelo();
    prueba::ConstruirEdificio();
    m.DirDatos = (raiz_ / "trabajos").string() + "/";
    m.NombreEstructura = "EDITA";
    for (const char* f : {"SG", "SC", "MA"})
        fs::copy_file(fs::path(GRALO_DATA) / (std::string(f) + "CATAL"), raiz_ / "trabajos" / (std::string(f) + "EDITA"),
                      fs::copy_options::overwrite_existing);
    m.NumSecciones = static_cast<int16_t>(model::LeerNumSecciones(model::RutaTrabajo("SG")));
    ASSERT_GT(m.NumSecciones, 10);
    model::GrabarEstructura();
    model::LeerEstructura();
    ASSERT_GT(m.NumMateriales, 0);
    shell::InicializarVistas();
    Procesar();

    shell::kalo().BarrasEditor.Pulsar();
    Procesar();
    shell::EditorBarras& ed = shell::editorBarras();
    ASSERT_TRUE(ed.Cargada());
    ASSERT_NE(Ventana(ed), nullptr);

    // Bar 2 is a beam of the first storey, the one the plan shows.
    const int barra = 2;
    const views::PuntoPlanta a = views::TransformacionPlanta(model::CoordNudo(m.NudoInicial(barra), 1),
                                                             model::CoordNudo(m.NudoInicial(barra), 3));
    const views::PuntoPlanta b = views::TransformacionPlanta(model::CoordNudo(m.NudoFinal(barra), 1),
                                                             model::CoordNudo(m.NudoFinal(barra), 3));
    views::Planta& p = views::planta();
    Pulsar(Widget(p.Picture1), p.Lienzo(), (a.x + b.x) / 2, (a.y + b.y) / 2);
    Procesar();
    EXPECT_EQ(ed.NumeroBarra.Texto(), " 2");   // the plan writes the pick with its sign position

    ed.Tiposec[5].Pulsar();   // the I sections of the catalogue
    ASSERT_GT(ed.Seccion.NumElementos(), 1);
    ed.Seccion.Elegir(1);
    const int seccion = static_cast<int>(platform::Val(ed.Seccion.Elemento(1).substr(0, 4)));
    ASSERT_GT(seccion, 0);
    ed.Aceptar.Pulsar();
    EXPECT_EQ(m.SeccionBarra(barra), seccion);
    ed.Cancelar.Pulsar();      // "Salir" saves the job
    Procesar();
    const std::string gb = platform::LeerBytesFichero(model::RutaTrabajo("GB"));
    ASSERT_GE(gb.size(), 2u * 28);
    EXPECT_EQ(static_cast<unsigned char>(gb[28 + 8]) | static_cast<unsigned char>(gb[28 + 9]) << 8, seccion);

    // A pillar picked in a 3-D window.
    shell::kalo().BarrasEditor.Pulsar();
    Procesar();
    const std::vector<int> abiertas = views::SlotsAxoAbiertos();
    ASSERT_FALSE(abiertas.empty());
    const int slot = abiertas.front();
    const int pilar = m.NumVigasRegular + 4;   // a pillar of the first storey
    views::EnviarOrdenAxo(slot, 15, pilar, 0);  // its ends on the window's screen, y counted down
    const shell::Estado& e = shell::estado();
    const float x = (e.DatosDibujoBarra(11) + e.DatosDibujoBarra(13)) / 2;
    const float y = 200 - (e.DatosDibujoBarra(12) + e.DatosDibujoBarra(14)) / 2;
    views::Axonome& w = views::VentanaAxo(slot);
    Pulsar(Widget(w.Axo), w.Lienzo(), x, y);
    Procesar();
    EXPECT_EQ(ed.NumeroBarra.Texto(), std::to_string(pilar));
    ed.Cancelar.Pulsar();
    Procesar();
    model::modelo().EstructuraModificada = 0;
}

}  // namespace
