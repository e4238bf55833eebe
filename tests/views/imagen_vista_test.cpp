// "Imprime Imagen" and "Graba Imagen" on the plan and on a 3-D window.
#include "views/imagen_vista.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <memory>

#include "platform/bmp.h"
#include "platform/colores_basicos.h"
#include "platform/impresora.h"
#include "prueba_planta.h"
#include "views/axonome.h"

namespace {

namespace fs = std::filesystem;

// Counts the pixels that differ from the top-left one, which is taken as the background. A picture
// of one flat colour therefore gives 0 whatever that colour is. The picture must not be empty,
// since pixel (0, 0) is read first.
int Tinta(const platform::Imagen& img) {
    const uint32_t fondo = img.Pixel(0, 0);
    int tinta = 0;
    for (int y = 0; y < img.alto; ++y)
        for (int x = 0; x < img.ancho; ++x) tinta += img.Pixel(x, y) != fondo;
    return tinta;
}

class ImagenVista : public prueba::PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        shell::vistas() = shell::EstadoVistas{};
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before any later step reads it.
        std::ofstream(shell::RutaPrograma("DF.DAT"), std::ios::binary) << "1.5,2,3\r\n";
        model::Modelo& m = model::modelo();
        m.DirPrograma = dir_.string() + "/";
        m.DirDatos = (dir_ / "trabajos").string() + "/";
        fs::create_directories(dir_ / "trabajos");
        // Together with DirDatos this fixes the path of the saved picture: trabajos/EDIF.BMP under
        // the test directory.
        m.NombreEstructura = "EDIF";
        m.NumNudosCopia = m.NumNudos;
        m.NumBarrasCopia2 = m.NumBarras;
        shell::estado().ColoresPantalla(2) = 0;
        salida = std::make_shared<platform::SalidaImpresoraGrabada>();
        // Print jobs go to a recorder that the tests can inspect instead of to a real printer. The
        // fixture keeps its own shared pointer to read the documents afterwards.
        platform::ImpresoraSistema().PonerSalida(salida);
        Cargar();
    }
    // The printer and the 3-D windows are global, so both are released here, before the base
    // fixture is torn down; otherwise the recorder and an open window would reach the next test.
    void TearDown() override {
        views::CerrarVentanasAxo();
        platform::ImpresoraSistema().PonerSalida(nullptr);
        PruebaPlanta::TearDown();
    }
    std::shared_ptr<platform::SalidaImpresoraGrabada> salida;
};

TEST_F(ImagenVista, LaPlantaSeImprimeEnUnTrabajoTerminadoDeUnaPaginaConSuDibujo) {
    views::ImprimirImagen();
    // The count is asserted, not just expected, because the next line indexes the first document.
    // The page and primitive counts below guard their indexing in the same way.
    ASSERT_EQ(salida->Documentos().size(), 1u);
    const auto& doc = salida->Documentos()[0];
    EXPECT_TRUE(doc.terminado);
    EXPECT_FALSE(platform::ImpresoraSistema().DocumentoAbierto());
    ASSERT_EQ(doc.paginas.size(), 1u);
    ASSERT_EQ(doc.paginas[0].size(), 1u);
    const platform::PrimitivaImpresa& p = doc.paginas[0][0];
    EXPECT_EQ(p.primitiva.tipo, platform::TipoPrimitiva::Imagen);
    EXPECT_DOUBLE_EQ(p.x1, 0);
    EXPECT_DOUBLE_EQ(p.y1, 0);
    ASSERT_TRUE(p.imagen);
    EXPECT_GT(Tinta(*p.imagen), 100);   // the storey's bars, not a blank picture
    // Printing leaves this intermediate picture in the program directory, which SetUp points at
    // the test directory.
    EXPECT_TRUE(fs::exists(dir_ / "#.BMP"));
    // The plan keeps no picture and is drawn again as usual.
    EXPECT_FALSE(Lienzo().TieneImagen());
    EXPECT_FALSE(Lienzo().RedibujoAutomatico());
    EXPECT_GT(Contar(platform::TipoPrimitiva::Linea), 0u);
}

TEST_F(ImagenVista, ConUnaVentana3DActivaSeImprimeEsaVentana) {
    views::AbrirVentanaAxo(0, {30, 40, 0});
    // The active window index decides what is printed: with window 0 active its picture goes out
    // in place of the plan's.
    shell::vistas().VentanaAxoActiva = 0;
    views::ImprimirImagen();
    ASSERT_EQ(salida->Documentos().size(), 1u);
    ASSERT_EQ(salida->Documentos()[0].paginas.size(), 1u);
    const auto& pagina = salida->Documentos()[0].paginas[0];
    ASSERT_EQ(pagina.size(), 1u);
    ASSERT_TRUE(pagina[0].imagen);
    // The 3-D window's picture, not the plan's.
    const platform::Imagen ventana = views::VentanaAxo(0).Lienzo().ImagenPersistente();
    EXPECT_EQ(pagina[0].imagen->ancho, ventana.ancho);
    EXPECT_EQ(pagina[0].imagen->alto, ventana.alto);
}

TEST_F(ImagenVista, GrabaImagenEscribeElBmpDelTrabajoYLaSegundaVezLoSustituye) {
    const fs::path bmp = dir_ / "trabajos" / "EDIF.BMP";
    views::GrabarImagen();
    ASSERT_TRUE(fs::exists(bmp));
    const auto primera = fs::file_size(bmp);
    // 54 is the 14-byte file header plus the 40-byte info header, so a larger file holds pixel
    // data too.
    EXPECT_GT(primera, 54u);   // more than a BMP header
    // Moves the file an hour into the past, so the second save shows as newer even if both happen
    // within one tick of the file system's clock.
    fs::last_write_time(bmp, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto antes = fs::last_write_time(bmp);
    views::GrabarImagen();
    EXPECT_GT(fs::last_write_time(bmp), antes);
    // The same drawing gives the same size, so the second save replaced the contents and did not
    // append to them.
    EXPECT_EQ(fs::file_size(bmp), primera);
    EXPECT_FALSE(Lienzo().RedibujoAutomatico());
    int ficheros = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "trabajos")) ficheros += e.is_regular_file();
    // EDIF.BMP is the sole regular file in the folder: saving leaves no temporary or backup copy
    // beside it.
    EXPECT_EQ(ficheros, 1);
}

TEST_F(ImagenVista, TrasUnSombreadoSolidoSeGrabaLaImagenSinRedibujar) {
    views::AbrirVentanaAxo(0, {30, 40, 0});
    shell::vistas().VentanaAxoActiva = 0;
    platform::Superficie& s = views::VentanaAxo(0).Lienzo();
    // Automatic redraw makes the box below go into the surface's persistent picture. It is still
    // on at the end of the test, whereas the plan in the tests above ends with it off.
    s.PonerRedibujoAutomatico(true);
    s.CajaLlena(0, 0, 640, 200, platform::QBColor(4));   // the shading left on the window
    // Marks the window as holding a solid shading, so the save takes the picture as it stands. A
    // redraw would put the model's lines over the fill and Tinta would no longer be 0.
    shell::vistas().ModoSolido = -1;
    views::GrabarImagen();
    const platform::Imagen grabada = platform::CargarBmp((dir_ / "trabajos" / "EDIF.BMP").string());
    ASSERT_FALSE(grabada.Vacia());
    // The mask drops the top byte and leaves red, green and blue: 0x80, 0, 0. With this corner
    // dark red, the zero from Tinta below means the whole picture is that colour.
    EXPECT_EQ(grabada.Pixel(0, 0) & 0xFFFFFFu, 0x800000u);   // QBColor(4), dark red
    EXPECT_EQ(Tinta(grabada), 0);   // the shading alone: no lines drawn over it
    EXPECT_TRUE(s.RedibujoAutomatico());
}

}  // namespace
