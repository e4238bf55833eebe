// The plan's DXF background: drawn from the program directory's file under
// the model, counted in the fit, and kept in place on the screen when a
// building becomes a waffle slab in the new-structure dialog.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/fondo_dxf.h"
#include "exchange/importar_dxf.h"
#include "views/instalar_intercambio.h"
#include "prueba_planta.h"
#include "shell/dialogo_nueva.h"

namespace {

using platform::TipoPrimitiva;

class FondoPlanta : public prueba::PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        model::modelo().DirPrograma = (dir_ / "usuario").string() + "/";
    }
    // A drawing of one line from (1, 2) to (4, 6), read at scale 1 into the
    // background file.
    void LeerFondo() {
        std::ofstream f(dir_ / "usuario" / "PLANO.DXF", std::ios::binary);
        f << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n"
             " 10\r\n1\r\n 20\r\n2\r\n 11\r\n4\r\n 21\r\n6\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
        f.close();
        const std::string dir = (dir_ / "usuario").string() + "/";
        exchange::LeerFondoDxf(dir + "PLANO", 1.0f, model::modelo().DirPrograma);
    }
    // The lines drawn in the background's colour.
    std::vector<platform::Primitiva> LineasFondo() const {
        std::vector<platform::Primitiva> r;
        for (const auto& p : views::planta().Lienzo().ListaDibujo())
            if (p.tipo == TipoPrimitiva::Linea && p.color == platform::QBColor(8)) r.push_back(p);
        return r;
    }
};

TEST_F(FondoPlanta, SeDibujaDesplazadoYEntraEnElAjuste) {
    LeerFondo();
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(11) = 1;
    e.XVE(61) = 10;
    e.YVE(61) = 1;
    Cargar();
    Lienzo().Cls();
    views::EjecutarRutinaGrafica(8);
    const auto lineas = LineasFondo();
    ASSERT_EQ(lineas.size(), 1u);
    // World X = x + 10, Z = 1 - y: (11, -1) to (14, -5).
    const views::PuntoPlanta a = views::TransformacionPlanta(11, -1), b = views::TransformacionPlanta(14, -5);
    EXPECT_FLOAT_EQ(lineas[0].x1, a.x);
    EXPECT_FLOAT_EQ(lineas[0].y1, a.y);
    EXPECT_FLOAT_EQ(lineas[0].x2, b.x);
    EXPECT_FLOAT_EQ(lineas[0].y2, b.y);
    float x0, z0, x1, z1;
    ASSERT_TRUE(views::ExtensionFondoDxf(x0, z0, x1, z1));
    EXPECT_FLOAT_EQ(x0, 11);
    EXPECT_FLOAT_EQ(z0, -5);
    EXPECT_FLOAT_EQ(x1, 14);
    EXPECT_FLOAT_EQ(z1, -1);
    float xc, zc;
    ASSERT_TRUE(views::CalarFondoDxf(13.9f, -4.9f, 0.5f, xc, zc));
    EXPECT_FLOAT_EQ(xc, 14);
    EXPECT_FLOAT_EQ(zc, -5);
    EXPECT_FALSE(views::CalarFondoDxf(20, 20, 0.5f, xc, zc));
    // Switched off, nothing of it is drawn.
    e.EstadoPrograma(11) = 0;
    Lienzo().Cls();
    views::EjecutarRutinaGrafica(8);
    EXPECT_TRUE(LineasFondo().empty());
}

TEST_F(FondoPlanta, SigueEnSuSitioAlElegirReticular) {
    LeerFondo();
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(11) = 1;
    e.YVE(61) = 2;
    Cargar();
    // The plan's reference line at Z = 7 (a fit sets it from the model).
    e.YVE(19) = 7;
    Lienzo().Cls();
    views::EjecutarRutinaGrafica(8);
    const auto antes = LineasFondo();
    ASSERT_EQ(antes.size(), 1u);

    std::filesystem::create_directories(dir_ / "trabajos");
    model::modelo().DirDatos = (dir_ / "trabajos").string() + "/";
    shell::NombreNuevo& f = shell::nombreNuevo();
    guion.AlMostrarModal(f, [&f] {
        f.Nombre.Teclear("RETI");
        f.Reticular.Pulsar();
        f.Aceptar.Pulsar();
    });
    ASSERT_TRUE(shell::MostrarDialogoNueva());
    ASSERT_EQ(model::modelo().TipoEstructura, 5);

    Lienzo().Cls();
    views::EjecutarRutinaGrafica(8);
    const auto despues = LineasFondo();
    ASSERT_EQ(despues.size(), 1u);
    EXPECT_NEAR(despues[0].x1, antes[0].x1, 1e-3);
    EXPECT_NEAR(despues[0].y1, antes[0].y1, 1e-3);
    EXPECT_NEAR(despues[0].x2, antes[0].x2, 1e-3);
    EXPECT_NEAR(despues[0].y2, antes[0].y2, 1e-3);
    f.Descargar();
}

}  // namespace

namespace {

// "Fondo DXF" as the menu runs it: cancelled, nothing changes; read, the
// background is switched on and the plan fitted to it.
TEST_F(FondoPlanta, ElMandatoEnciendeElFondoYAjustaLaPlanta) {
    Cargar();
    const std::string plano = (dir_ / "usuario" / "CASA.DXF").string();
    {
        std::ofstream f(plano, std::ios::binary);
        f << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n"
             " 10\r\n0\r\n 20\r\n0\r\n 11\r\n4000\r\n 21\r\n3000\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    }
    shell::Estado& e = shell::estado();
    guion.CancelarFichero();
    shell::EjecutarOrden("FondoDxf");
    EXPECT_EQ(e.EstadoPrograma(11), 0);
    const float escalaAntes = e.XVE(19);
    guion.ResponderFichero(plano).ResponderEntrada(".01");
    shell::EjecutarOrden("FondoDxf");
    EXPECT_EQ(e.EstadoPrograma(11), 1);
    EXPECT_EQ(views::DirBusquedaFondo(), (dir_ / "usuario" / "CASA").string());
    // The 40 x 30 m drawing is larger than the building: the fit took a smaller scale.
    EXPECT_LT(e.XVE(19), escalaAntes);
    ASSERT_EQ(LineasFondo().size(), 1u);
}

// The import's last step: every storey shown, the views set up, the message,
// the plan fitted to the new model.
TEST_F(FondoPlanta, LaEstructuraImportadaSeMuestraEnTodasLasPlantas) {
    Cargar();
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(105) = 1;
    guion.EsperarMensaje("Tipo: Generica Esp");
    exchange::ganchosImportacion().MostrarEstructuraImportada();
    EXPECT_EQ(e.EstadoPrograma(105), 2);
    EXPECT_GT(Contar(TipoPrimitiva::Linea), 0u);
}

}  // namespace
