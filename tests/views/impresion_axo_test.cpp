// A 3-D window printed headless: one page with the window's picture, sent at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "comun/referencias.h"
#include "platform/impresora.h"
#include "prueba_planta.h"
#include "views/axonome.h"

namespace {

class ImpresionAxo : public prueba::PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        shell::vistas() = shell::EstadoVistas{};
        views::InstalarVentanasAxo();
        std::ofstream(shell::RutaPrograma("DF.DAT"), std::ios::binary) << "1.5,2,3\r\n";
        model::Modelo& m = model::modelo();
        m.DirPrograma = dir_.string() + "/";
        // The counts a job's reading leaves for the 3-D drawing.
        m.NumNudosCopia = m.NumNudos;
        m.NumBarrasCopia2 = m.NumBarras;
        shell::estado().ColoresPantalla(2) = 0;
        salida = std::make_shared<platform::SalidaImpresoraGrabada>();
        platform::ImpresoraSistema().PonerSalida(salida);
    }
    void TearDown() override {
        views::CerrarVentanasAxo();
        platform::ImpresoraSistema().PonerSalida(nullptr);
        PruebaPlanta::TearDown();
    }
    std::shared_ptr<platform::SalidaImpresoraGrabada> salida;
};

TEST_F(ImpresionAxo, ImprimirLaVentanaDaUnaPaginaConSuDibujoYTerminaElTrabajo) {
    views::AbrirVentanaAxo(0, {30, 40, 0});
    views::Axonome& w = views::VentanaAxo(0);
    int16_t p2 = 0;
    w.EjecutarOrdenAxonometrica(views::orden_axo::kImprimir, p2, 0);

    ASSERT_EQ(salida->Documentos().size(), 1u);
    const auto& doc = salida->Documentos()[0];
    EXPECT_TRUE(doc.terminado);   // sent now, not with a later print job
    EXPECT_FALSE(platform::ImpresoraSistema().DocumentoAbierto());
    ASSERT_EQ(doc.paginas.size(), 1u);
    ASSERT_EQ(doc.paginas[0].size(), 1u);
    const platform::PrimitivaImpresa& p = doc.paginas[0][0];
    EXPECT_EQ(p.primitiva.tipo, platform::TipoPrimitiva::Imagen);
    EXPECT_DOUBLE_EQ(p.x1, 0);
    EXPECT_DOUBLE_EQ(p.y1, 0);
    ASSERT_TRUE(p.imagen);
    const platform::Imagen& img = *p.imagen;
    ASSERT_FALSE(img.Vacia());
    // The bars of three storeys are on the page, not a blank picture.
    const uint32_t fondo = img.Pixel(0, 0);
    int tinta = 0;
    for (int y = 0; y < img.alto; ++y)
        for (int x = 0; x < img.ancho; ++x) tinta += img.Pixel(x, y) != fondo;
    EXPECT_GT(tinta, 200);

    EXPECT_TRUE(std::filesystem::exists(dir_ / "#.BMP"));
    // The window's picture as SavePicture writes it: a 24-bit bitmap.
    EXPECT_TRUE(prueba::CoincideConReferencia("views/impresion_axo.bmp", prueba::BytesDe((dir_ / "#.BMP").string())));
    // The window keeps no picture and shows its lines again.
    EXPECT_FALSE(w.Lienzo().TieneImagen());
    size_t lineas = 0;
    for (const auto& pr : w.Lienzo().ListaDibujo()) lineas += pr.tipo == platform::TipoPrimitiva::Linea;
    EXPECT_GE(lineas, 39u);

    // A second print is a job of its own.
    w.EjecutarOrdenAxonometrica(views::orden_axo::kImprimir, p2, 0);
    ASSERT_EQ(salida->Documentos().size(), 2u);
    EXPECT_TRUE(salida->Documentos()[1].terminado);
    EXPECT_EQ(salida->Documentos()[1].paginas.size(), 1u);
}

}  // namespace
