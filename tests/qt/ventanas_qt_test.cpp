// The Qt rendering at the program's start-up, under QT_QPA_PLATFORM=offscreen:
// a window that a main window's load opens stays in front of it, and the
// toolbar's pictures are drawn pixel for pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "comun/directorio_prueba.h"
#include "platform/bmp.h"
#include "platform/forma.h"
#include "platform/qt/plataforma_qt.h"

using namespace platform;

namespace {


class VentanasQt : public ::testing::Test {
protected:
    void SetUp() override { plataforma = std::make_unique<qt::PlataformaQt>(*qApp); }
    void TearDown() override {
        for (Forma* f : FormasCargadas()) f->Descargar();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plataforma.reset();
    }
    static void Procesar() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    std::unique_ptr<qt::PlataformaQt> plataforma;
};

// The welcome window: its load centres and sizes it.
class Bienvenida : public Forma {
public:
    Bienvenida() : Forma("presen") {
        PonerBorde(EstiloBorde::DialogoFijo);
        Load = [this] { Mover(3000, 1500, 7050, 6450); };
    }
};

// A main window whose load shows it and then opens the welcome window.
class Principal : public FormaMDI {
public:
    explicit Principal(Bienvenida& b) : FormaMDI("Kalo") {
        PonerEstado(EstadoVentana::Maximizada);
        Load = [this, &b] {
            Mostrar();
            b.Mostrar();
        };
    }
};

TEST_F(VentanasQt, LoQueAbreLaCargaDelMarcoQuedaDelante) {
    Bienvenida b;
    Principal k(b);
    k.Mostrar();
    Procesar();
    QWidget* marco = plataforma->Ventana(k);
    QWidget* bienvenida = plataforma->Ventana(b);
    ASSERT_NE(marco, nullptr);
    ASSERT_NE(bienvenida, nullptr);
    EXPECT_TRUE(marco->isVisible());
    EXPECT_TRUE(bienvenida->isVisible());
    // The Show that loaded the frame does not take the front back.
    EXPECT_TRUE(b.Activa());
    EXPECT_EQ(QApplication::activeWindow(), bienvenida);
    // At the geometry its load gave it: the client area is the inner size.
    EXPECT_EQ(bienvenida->pos(), QPoint(200, 100));
    EXPECT_EQ(plataforma->AreaCliente(b)->size(), QSize(b.AnchoInterior() / 15, b.AltoInterior() / 15));
    EXPECT_EQ(b.Izquierda(), 3000);
    EXPECT_EQ(b.Ancho(), 7050);
}

// A 24 x 24 picture with an 8 x 8 red and blue checkerboard in its middle.
std::string EscribirImagenAjedrez(const std::filesystem::path& ruta) {
    Imagen imagen(24, 24, 0xFFC0C0C0u);
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x) imagen.PonerPixel(x, y, (x + y) % 2 ? 0xFFFF0000u : 0xFF0000FFu);
    const std::vector<uint8_t> bytes = CodificarBmp(imagen);
    std::ofstream f(ruta, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return ruta.string();
}

int ContarPixeles(const QImage& imagen, QRgb color) {
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) n += (imagen.pixel(x, y) & 0xFFFFFFu) == (color & 0xFFFFFFu);
    return n;
}

class Barra : public Forma {
public:
    Barra() : Forma("Barra") { PonerTamanoInterior(3000, 1000); }
    BotonRetenido Boton1{*this, "Boton1"};
};

TEST_F(VentanasQt, LaImagenDeUnBotonSeDibujaSinEscalarYSeRecortaAlBoton) {
    const prueba::DirectorioPrueba temporal;
    const std::filesystem::path& dir = temporal.Camino();
    const std::string ruta = EscribirImagenAjedrez(dir / "AJEDREZ.BMP");
    Barra f;
    f.Boton1.Mover(0, 0, 372, 372);   // the toolbar's buttons: 24 pixels
    f.Boton1.PonerImagen(ruta);
    f.Mostrar();
    Procesar();
    auto* boton = qobject_cast<QToolButton*>(plataforma->Widget(f.Boton1));
    ASSERT_NE(boton, nullptr);
    struct Caso {
        int twips;
        QSize icono;
    };
    // 24 px: the edge takes 2 px a side; 16 px: the middle 12 x 12 is left.
    // Either way the checkerboard is whole, every pixel its own colour.
    for (const Caso& c : {Caso{372, QSize(20, 20)}, Caso{240, QSize(12, 12)}, Caso{600, QSize(24, 24)}}) {
        SCOPED_TRACE(c.twips);
        f.Boton1.Mover(0, 0, c.twips, c.twips);
        Procesar();
        EXPECT_EQ(boton->iconSize(), c.icono);
        const QImage grab = boton->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(ContarPixeles(grab, 0xFF0000u), 32);
        EXPECT_EQ(ContarPixeles(grab, 0x0000FFu), 32);
    }
    // No picture: the button is blank.
    f.Boton1.PonerImagen("");
    Procesar();
    EXPECT_TRUE(boton->icon().isNull());
}

// A child opened while the active one is maximized is maximized by the MDI
// area; when the program then places both as normal windows, both are.
TEST_F(VentanasQt, LasHijasColocadasQuedanNormalesAunqueOtraEstuvieraMaximizada) {
    FormaMDI marco("Marco");
    Forma planta("Planta", Forma::Clase::HijaMDI);
    Forma vista("Vista", Forma::Clase::HijaMDI);
    planta.PonerEstado(EstadoVentana::Maximizada);
    marco.Mostrar();
    planta.Mostrar();
    Procesar();
    vista.Mostrar();
    Procesar();
    planta.PonerEstado(EstadoVentana::Normal);
    planta.Mover(0, 0, 6000, 4000);
    vista.PonerEstado(EstadoVentana::Normal);
    vista.Mover(6000, 0, 3000, 2000);
    Procesar();
    planta.Activar();
    Procesar();
    for (Forma* f : {&planta, &vista}) {
        auto* sub = qobject_cast<QMdiSubWindow*>(plataforma->Ventana(*f));
        ASSERT_NE(sub, nullptr) << f->Nombre();
        EXPECT_FALSE(sub->isMaximized()) << f->Nombre();
        EXPECT_EQ(f->Estado(), EstadoVentana::Normal) << f->Nombre();
    }
    EXPECT_EQ(plataforma->Ventana(vista)->pos(), QPoint(400, 0));
}

}  // namespace
