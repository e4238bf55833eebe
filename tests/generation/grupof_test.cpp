#include "generation/grupof.h"

#include <gtest/gtest.h>

#include "generation/prueba_generacion.h"
#include "model/ficheros_modelo.h"

namespace {

using generation::grupof;

class DialogoGrupos : public prueba_generacion::ConGenerador {
protected:
    void TearDown() override {
        grupof().Descargar();
        ConGenerador::TearDown();
    }
    static std::vector<std::string> Elementos(const platform::Lista& l) {
        std::vector<std::string> v;
        for (int k = 0; k < l.NumElementos(); ++k) v.push_back(l.Elemento(k));
        return v;
    }
    static void Elegir(platform::Lista& l, const std::string& planta) {
        const int k = l.BuscarElemento(planta);
        ASSERT_GE(k, 0) << planta;
        l.Elegir(k);
    }
    static void ElegirCombo(platform::Combo& c, const std::string& texto) {
        const int k = c.BuscarElemento(texto);
        ASSERT_GE(k, 0) << texto;
        c.Elegir(k);
    }
};

TEST_F(DialogoGrupos, UnEdificioNuevoDeCincoPlantasAbreConTresGrupos) {
    Generar(Datos(1, 1, 5));
    generation::GRUPOF& f = grupof();
    f.Mostrar();
    EXPECT_EQ(f.Combo1.Texto(), "3");
    EXPECT_EQ(f.Combo2.Texto(), "1");
    EXPECT_EQ(Elementos(f.List2), (std::vector<std::string>{"1"}));
    ElegirCombo(f.Combo2, "2");
    EXPECT_EQ(Elementos(f.List2), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_TRUE(Elementos(f.List1).empty());

    guion.EsperarMensaje("No se ha seleciconado planta");
    f.Command1.Pulsar();

    ElegirCombo(f.Combo1, "0");
    guion.EsperarMensaje("La planta 1 NO esta en ningun grupo");
    f.vali.Pulsar();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(model::modelo().GruposPlantas(0, 0), 3);
    f.cance.Pulsar();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(model::modelo().GruposPlantas(0, 0), 3);
}

TEST_F(DialogoGrupos, MensajesDeGruposMalFormados) {
    Generar(Datos(1, 1, 4));
    generation::GRUPOF& f = grupof();
    f.Mostrar();
    // Storey 3 of group 2 also into group 1.
    ElegirCombo(f.Combo2, "2");
    Elegir(f.List2, "3");
    f.Command3.Pulsar();
    ElegirCombo(f.Combo2, "1");
    Elegir(f.List1, "3");
    f.Command1.Pulsar();
    EXPECT_EQ(Elementos(f.List2), (std::vector<std::string>{"1", "3"}));
    guion.EsperarMensaje("En grupo 1las Plantas no son consecutivas...");
    f.vali.Pulsar();
    // Group 3 emptied, its storey into group 2.
    ElegirCombo(f.Combo2, "1");
    Elegir(f.List2, "3");
    f.Command3.Pulsar();
    ElegirCombo(f.Combo2, "3");
    f.valigru.Pulsar();
    ElegirCombo(f.Combo2, "2");
    f.Command2.Pulsar();
    EXPECT_EQ(Elementos(f.List2), (std::vector<std::string>{"2", "3", "4"}));
    guion.EsperarMensaje("en Grupo 3NO hay plantas");
    f.vali.Pulsar();
}

TEST_F(DialogoGrupos, ReagruparSeGuardaConElTrabajo) {
    Generar(Datos(1, 1, 6));
    generation::GRUPOF& f = grupof();
    f.Mostrar();
    ElegirCombo(f.Combo2, "2");
    for (const char* s : {"4", "5"}) {
        Elegir(f.List2, s);
        f.Command3.Pulsar();
    }
    ElegirCombo(f.Combo2, "3");
    f.Command2.Pulsar();
    EXPECT_EQ(Elementos(f.List2), (std::vector<std::string>{"4", "5", "6"}));
    f.vali.Pulsar();
    EXPECT_FALSE(f.Visible());

    model::Modelo& m = model::modelo();
    model::GrabarEstructura();
    m.GruposPlantas.Llenar(0);
    m.RangoGrupoPlanta.Llenar(0);
    model::LeerEstructura();
    for (int s : {4, 5}) {
        EXPECT_EQ(m.GruposPlantas(s, 2), 0) << s;
        EXPECT_EQ(m.GruposPlantas(s, 3), 1) << s;
    }
    const int rango[][2] = {{0, 0}, {1, 1}, {2, 3}, {2, 3}, {4, 6}, {4, 6}, {4, 6}};
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(m.RangoGrupoPlanta(1, s), rango[s][0]) << s;
        EXPECT_EQ(m.RangoGrupoPlanta(2, s), rango[s][1]) << s;
    }
}

TEST_F(DialogoGrupos, NoOfreceMasDeSeisGrupos) {
    Generar(Datos(1, 1, 20));
    grupof().Mostrar();
    EXPECT_EQ(grupof().Combo1.NumElementos(), 7);
    EXPECT_EQ(grupof().Combo1.Elemento(6), "6");
}

}  // namespace
