// The program as main() wires it, headless: a regular building made from
// "&Nuevo" with its spans clicked on the plan, through the commands, the
// pick hand-over and the hooks the installers register.
#include "app/programa.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "generation/grupof.h"
#include "generation/nueva.h"
#include "generation/trazel_form.h"
#include "generation/zonas_viguetas.h"
#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/superficie.h"
#include "shell/dialogo_nueva.h"
#include "shell/estado.h"
#include "shell/kalo.h"
#include "shell/programa_prueba.h"
#include "views/entrega_planta.h"
#include "views/planta.h"

namespace {

namespace fs = std::filesystem;

class ProgramaConectado : public prueba_shell::ConPrograma {
protected:
    void SetUp() override {
        ConPrograma::SetUp();
        generation::estadoZonas() = generation::EstadoZonasViguetas{};
        app::ConectarPrograma();
        Arrancar();
    }
    void TearDown() override {
        generation::trazelForm().Descargar();
        generation::nueva().Descargar();
        views::planta().Descargar();
        ConPrograma::TearDown();
    }
    // A left click of the plan at a point of the model (metres).
    static void ClicEnPlanta(float X, float Z) {
        const views::PuntoPlanta p = views::TransformacionPlanta(X, Z);
        views::EntregarClicPlanta(1, 0, p.x, p.y);
    }
    // "&Nuevo", "1: Edificio espacial", job EDIF in the data directory.
    void NuevoEdificio() {
        const std::string datos = model::modelo().DirDatos;
        guion.AlMostrarModal("NombreNuevo", [datos](platform::Forma& f) {
            auto& d = static_cast<shell::NombreNuevo&>(f);
            d.Nombre.PonerTexto("EDIF");
            d.Titulo.PonerTexto("Edificio de prueba");
            d.Directorio.PonerTexto(datos);
            d.Espacial.PonerValor(true);
            d.Aceptar.Pulsar();
        });
        ASSERT_TRUE(shell::kalo().Nuevo.Pulsar());
    }
};

TEST_F(ProgramaConectado, NuevoEdificioConLasLucesPulsadasEnLaPlanta) {
    NuevoEdificio();
    generation::Nueva& f = generation::nueva();
    ASSERT_TRUE(f.Cargada());
    EXPECT_EQ(shell::estado().Grupo(), -1);
    EXPECT_EQ(shell::estado().Operacion(), 1);
    f.VanosX.Teclear("3\r");
    f.VanosZ.Teclear("2\r");
    f.Alturas.Teclear("2\r");
    ASSERT_TRUE(f.DefVanos.Pulsar());
    // Spans 5, 4, 6 along X and 4, 5 along Z, as points on the plan; the
    // heights typed.
    for (float x : {5.0f, 9.0f, 15.0f}) ClicEnPlanta(x, 20);
    for (float z : {4.0f, 9.0f}) ClicEnPlanta(30, z);
    EXPECT_EQ(f.Grid1.TextoCelda(1, 1), "5.00");
    EXPECT_EQ(f.Grid1.TextoCelda(2, 1), "4.00");
    EXPECT_EQ(f.Grid1.TextoCelda(3, 1), "6.00");
    EXPECT_EQ(f.Grid1.TextoCelda(1, 2), "4.00");
    EXPECT_EQ(f.Grid1.TextoCelda(2, 2), "5.00");
    // The toolbar's redraw wipes the plan; the wizard draws its five span
    // marks again.
    auto marcas = [] {
        int n = 0;
        for (const auto& p : views::planta().Lienzo().ListaDibujo())
            if (p.tipo == platform::TipoPrimitiva::Caja && p.color == platform::QBColor(4)) ++n;
        return n;
    };
    views::planta().Lienzo().Cls();
    ASSERT_EQ(marcas(), 0);
    shell::kalo().BotonRedibuja.Pulsar();
    EXPECT_EQ(marcas(), 5);
    f.Actual.Teclear("3.2\r");
    f.Actual.Teclear("3\r");
    ASSERT_TRUE(f.Aceptar.Pulsar());

    EXPECT_FALSE(f.Cargada());
    const model::Modelo& m = model::modelo();
    EXPECT_EQ(m.NumNudos, 36);
    EXPECT_EQ(m.NumBarras, 58);
    EXPECT_EQ(shell::kalo().SBar[4].Titulo(), "36");
    EXPECT_EQ(shell::kalo().SBar[5].Titulo(), "58");
    EXPECT_FLOAT_EQ(model::CoordNudo(36, 1), 15.0f);
    EXPECT_FLOAT_EQ(model::CoordNudo(36, 2), 6.2f);
    const fs::path dir(m.DirDatos);
    for (const char* p : {"GE", "GN", "GB", "FO", "R1", "R2", "B1", "S1", "MA", "SC", "SG"})
        EXPECT_TRUE(fs::exists(dir / (std::string(p) + "EDIF"))) << p;

    // "Trazel" and a click on the symbol of a panel of storey 1 (the panel of
    // X 5 to 9 on the row of the largest Z is panel 2; its centre is X 7,
    // Z 6.5).
    shell::estado().EstadoPrograma(6) = 1;
    ASSERT_TRUE(shell::kalo().NudosTrazel.Pulsar());
    generation::TrazelForm& t = generation::trazelForm();
    ASSERT_TRUE(t.Cargada());
    ClicEnPlanta(7, 6.5f);
    EXPECT_EQ(t.Zona.Texto(), " 2");
    EXPECT_EQ(t.Separacion.Texto(), " .7");
    EXPECT_EQ(t.Angulo.Texto(), " 0");
    ASSERT_TRUE(t.Cerrar.Pulsar());

    // "-Barra" on the X beam of storey 1 between X 0 and 5 at Z 4: storey
    // mode 1 switches it off on both storeys, with the beams that continue
    // it (storey 1's beams 4, 5, 6 and storey 2's 21, 22, 23).
    shell::estado().EstadoPrograma(7) = 1;
    ASSERT_TRUE(shell::kalo().NudosDesactivaBarra.Pulsar());
    ClicEnPlanta(2.5f, 4);
    std::vector<int> apagadas;
    for (int b = 1; b <= m.NumBarras; ++b)
        if (m.BarraActiva(b) == 0) apagadas.push_back(b);
    EXPECT_EQ(apagadas, (std::vector<int>{4, 5, 6, 21, 22, 23}));

    // "Copia barra": the beam of X 0 to 5 at the largest Z (bar 1) as the
    // model, then the next beam of its line as the target; the line and the
    // same line of storey 2 take the model's section.
    model::Modelo& mm = model::modelo();
    for (int b = 1; b <= mm.NumBarras; ++b) mm.SeccionBarra(b) = 1;
    mm.SeccionBarra(1) = 5;
    ASSERT_TRUE(shell::kalo().BarrasCopiaBarra.Pulsar());
    ClicEnPlanta(2.5f, 9);
    EXPECT_EQ(shell::estado().ElementoModelo, 1);
    ClicEnPlanta(7, 9);
    std::vector<int> copiadas;
    for (int b = 1; b <= mm.NumBarras; ++b)
        if (mm.SeccionBarra(b) == 5) copiadas.push_back(b);
    EXPECT_EQ(copiadas, (std::vector<int>{1, 2, 3, 18, 19, 20}));

    // "Agrupar Plantas" opens the floor groups modally.
    bool grupos = false;
    guion.AlMostrarModal("GRUPOF", [&grupos](platform::Forma& g) {
        grupos = true;
        static_cast<generation::GRUPOF&>(g).cance.Pulsar();
    });
    ASSERT_TRUE(shell::kalo().nudosagrupapl.Pulsar());
    EXPECT_TRUE(grupos);
}

}  // namespace
