#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "comun/directorio_prueba.h"
#include "platform/impresora.h"
#include "platform/qt/impresora_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/qt/widget_superficie.h"
#include "platform/superficie.h"

namespace platform::qt {
namespace {

class SuperficieQt : public ::testing::Test {
protected:
    // A shown widget of the given size over s, with the plan's scale.
    std::unique_ptr<WidgetSuperficie> Mostrar(int ancho, int alto) {
        auto w = std::make_unique<WidgetSuperficie>(s);
        w->resize(ancho, alto);
        w->show();
        QApplication::processEvents();
        s.Escala(0, 200, 640, 0);
        s.PonerColorFondo(kBlanco);
        return w;
    }

    // What the widget shows, as colours.
    static Color Visto(const QImage& imagen, int x, int y) { return ColorDeArgb(imagen.pixel(x, y)); }
    static QImage Captura(WidgetSuperficie& w) {
        return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    Superficie s;
};

TEST_F(SuperficieQt, ElWidgetMuestraElRasterYLoAjustaASuTamano) {
    std::vector<std::pair<int, int>> tamanos;
    auto w = std::make_unique<WidgetSuperficie>(s);
    w->AlRedimensionar = [&](int ancho, int alto) { tamanos.emplace_back(ancho, alto); };
    w->resize(640, 200);
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(s.AnchoPixeles(), 640);
    ASSERT_EQ(s.AltoPixeles(), 200);
    ASSERT_FALSE(tamanos.empty());
    EXPECT_EQ(tamanos.back(), std::make_pair(640, 200));

    s.Escala(0, 200, 640, 0);
    s.PonerColorFondo(QBColor(3));
    s.Linea(0, 0, 640, 200, QBColor(14));
    s.Circulo(320, 100, 40, QBColor(12));
    s.CajaLlena(500, 190, 600, 150, RGB(10, 20, 30));
    s.PonerXActual(10), s.PonerYActual(190);
    s.Imprimir("Planta");
    const QImage imagen = Captura(*w);
    ASSERT_EQ(imagen.width(), 640);
    ASSERT_EQ(imagen.height(), 200);
    int distintos = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x)
            distintos += (imagen.pixel(x, y) & 0xFFFFFFu) != (s.Pixeles()[y * 640 + x] & 0xFFFFFFu);
    EXPECT_EQ(distintos, 0);
    EXPECT_EQ(Visto(imagen, 550, 20), RGB(10, 20, 30));

    w->resize(800, 300);
    QApplication::processEvents();
    EXPECT_EQ(s.AnchoPixeles(), 800);
    EXPECT_EQ(s.AltoPixeles(), 300);
    EXPECT_EQ(tamanos.back(), std::make_pair(800, 300));

    // Gone, the widget gives the surface's AlCambiar back.
    int avisos = 0;
    w.reset();
    s.AlCambiar = [&] { ++avisos; };
    s.Linea(0, 0, 1, 1);
    EXPECT_EQ(avisos, 1);
}

TEST_F(SuperficieQt, PixelesConocidosEnLaEscalaDeLaPlanta) {
    auto w = Mostrar(640, 400);  // 1 pixel per unit across, 2 up
    for (int i = 0; i < 8; ++i) s.CajaLlena(i * 80.0f, 0, i * 80.0f + 79, 200, QBColor(8 + i));
    const QImage fondo = Captura(*w);

    // A rubber band drawn twice in XOR leaves the background.
    s.PonerModoDibujo(modo_dibujo::kXorLapiz);
    s.PonerEstiloDibujo(estilo_dibujo::kPunto);
    s.Linea(20, 20, 600, 180, QBColor(7));
    EXPECT_NE(Captura(*w), fondo);
    s.Linea(20, 20, 600, 180, QBColor(7));
    EXPECT_EQ(Captura(*w), fondo);

    // A dotted line has its gaps: three pixels on, three off.
    s.PonerModoDibujo(modo_dibujo::kCopiarLapiz);
    s.PonerColorFondo(kBlanco);
    s.Linea(100, 150, 200, 150, kNegro);  // pixel row 100
    QImage imagen = Captura(*w);
    for (int x = 100; x < 130; ++x) EXPECT_EQ(Visto(imagen, x, 100) == kNegro, (x - 100) % 6 < 3) << x;

    // A circle of radius 60 in x units is 60 pixels every way.
    s.Cls();
    s.PonerEstiloDibujo(estilo_dibujo::kSolido);
    s.Circulo(320, 100, 60, kNegro);  // centre pixel (320, 200)
    imagen = Captura(*w);
    for (auto [x, y] : {std::pair{380, 200}, {260, 200}, {320, 140}, {320, 260}})
        EXPECT_EQ(Visto(imagen, x, y), kNegro) << x << "," << y;
    for (auto [x, y] : {std::pair{381, 200}, {320, 139}, {320, 80}, {320, 200}})
        EXPECT_EQ(Visto(imagen, x, y), kBlanco) << x << "," << y;
}

TEST_F(SuperficieQt, ElRatonLlegaEnCoordenadasDeUsuario) {
    auto w = Mostrar(640, 400);
    std::vector<EventoRaton> eventos;
    w->AlRaton = [&](const EventoRaton& e) { eventos.push_back(e); };
    auto enviar = [&](QEvent::Type tipo, QPointF p, Qt::MouseButton b, Qt::MouseButtons bs, Qt::KeyboardModifiers m) {
        QMouseEvent e(tipo, p, w->mapToGlobal(p), b, bs, m);
        QApplication::sendEvent(w.get(), &e);
    };
    enviar(QEvent::MouseButtonPress, {320, 100}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    enviar(QEvent::MouseMove, {330, 120}, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    enviar(QEvent::MouseButtonRelease, {330, 120}, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    enviar(QEvent::MouseButtonPress, {0, 0}, Qt::RightButton, Qt::RightButton, Qt::AltModifier);
    enviar(QEvent::MouseButtonDblClick, {64, 40}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    ASSERT_EQ(eventos.size(), 5u);
    struct Esperado {
        EventoRaton::Tipo tipo;
        int boton, mayusculas;
        float x, y;
    } esperado[] = {
        {EventoRaton::Pulsar, 1, 1, 320, 150}, {EventoRaton::Mover, 1, 0, 330, 140},
        {EventoRaton::Soltar, 1, 2, 330, 140}, {EventoRaton::Pulsar, 2, 4, 0, 200},
        {EventoRaton::DobleClic, 1, 0, 64, 180},
    };
    for (size_t i = 0; i < eventos.size(); ++i) {
        EXPECT_EQ(eventos[i].tipo, esperado[i].tipo) << i;
        EXPECT_EQ(eventos[i].boton, esperado[i].boton) << i;
        EXPECT_EQ(eventos[i].mayusculas, esperado[i].mayusculas) << i;
        EXPECT_FLOAT_EQ(eventos[i].x, esperado[i].x) << i;
        EXPECT_FLOAT_EQ(eventos[i].y, esperado[i].y) << i;
    }
}

TEST_F(SuperficieQt, ElTextoSeDibujaConLasFuentesDelSistema) {
    auto w = Mostrar(640, 200);
    ASSERT_NE(dynamic_cast<RasterizadorTextoQt*>(RasterizadorTextoInstalado().get()), nullptr);

    s.PonerColorLapiz(QBColor(4));
    s.PonerXActual(10), s.PonerYActual(190);  // pixel (10, 10)
    const int ancho = static_cast<int>(std::lround(s.AnchoTexto("Planta 1")));
    const int alto = static_cast<int>(std::lround(-s.AltoTexto("Planta 1")));
    s.Imprimir("Planta 1");
    ASSERT_GT(ancho, 20);
    ASSERT_GT(alto, 8);
    int tinta = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) {
            const Color c = ColorDeArgb(s.Pixeles()[y * 640 + x]);
            if (c == kBlanco) continue;
            EXPECT_EQ(c, QBColor(4)) << "pixel mezclado en " << x << "," << y;  // no antialiasing
            EXPECT_TRUE(x >= 10 && x < 10 + ancho && y >= 10 && y < 10 + alto) << x << "," << y;
            ++tinta;
        }
    EXPECT_GT(tinta, 30);
    EXPECT_FLOAT_EQ(s.YActual(), 190.0f - alto);

    s.PonerNegrita(true);
    EXPECT_GT(s.AnchoTexto("Planta 1"), ancho);

    Fuente f;
    f.nombre = "Courier New";
    EXPECT_TRUE(QFontInfo(FuenteQt(f)).fixedPitch());
    for (const char* nombre : {"MS Sans Serif", "Arial", "Small Fonts"}) {
        f.nombre = nombre;
        EXPECT_FALSE(QFontInfo(FuenteQt(f)).fixedPitch()) << nombre;
        EXPECT_TRUE(QFontInfo(FuenteQt(f)).family().contains("Sans")) << nombre;
    }
}

TEST_F(SuperficieQt, LaImpresoraSinImpresoraEscribeUnPdf) {
    const prueba::DirectorioPrueba temporal;
    const std::string ruta = temporal.Ruta("impresora.pdf");
    auto salida = std::make_shared<SalidaImpresoraQt>();
    salida->PonerRutaPdf(ruta);
    Impresora impresora(salida);

    impresora.PonerModoEscala(modo_escala::kCentimetros);
    Fuente f;
    f.nombre = "Courier New";
    f.tamano = 10;
    impresora.PonerFuente(f);
    const float ancho = impresora.AnchoTexto("1234567890");
    EXPECT_GT(ancho, 1.5f);  // ten characters of 6 points are about 2.1 cm
    EXPECT_LT(ancho, 3.0f);
    impresora.PonerXActual(1), impresora.PonerYActual(1);
    impresora.Imprimir("Listado de barras");
    impresora.Linea(1, 2, 19, 2);
    impresora.Circulo(10, 10, 3);
    impresora.PonerAnguloFuente(90);
    impresora.PonerXActual(2), impresora.PonerYActual(20);
    impresora.Imprimir("Texto vertical");
    impresora.PintarImagen(Imagen(96, 96, 0xFF0080FFu), 12, 12);
    impresora.NuevaPagina();
    impresora.Imprimir("Segunda página");
    impresora.FinDocumento();

    ASSERT_TRUE(std::filesystem::exists(ruta));
    EXPECT_GT(std::filesystem::file_size(ruta), 500u);
    EXPECT_EQ(salida->UltimoPdf(), ruta);
    QFile fichero(QString::fromStdString(ruta));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QByteArray bytes = fichero.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
    fichero.close();

    // KillDoc leaves no file.
    std::filesystem::remove(ruta);
    impresora.Linea(0, 0, 5, 5);
    impresora.AnularDocumento();
    EXPECT_FALSE(std::filesystem::exists(ruta));
}

}  // namespace
}  // namespace platform::qt
