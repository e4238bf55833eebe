#include "generation/grupos_plantas.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "model/modelo.h"

namespace {

// An edited table from groups of storeys.
model::Tabla2<int16_t> Grupos(int numGrupos, std::initializer_list<std::vector<int>> grupos) {
    model::Tabla2<int16_t> t(0, 25, 0, 6);
    t(0, 0) = static_cast<int16_t>(numGrupos);
    int g = 0;
    for (const std::vector<int>& plantas : grupos) {
        ++g;
        for (int s : plantas) t(s, g) = 1;
    }
    return t;
}

TEST(GruposPlantas, MensajesDeValidacion) {
    const struct {
        model::Tabla2<int16_t> tabla;
        int plantas;
        const char* mensaje;
    } casos[] = {
        {Grupos(2, {{1, 2, 3}, {3, 4}}), 4, "La planta 3 esta repetida en grupo 2"},
        {Grupos(2, {{1, 2}, {2, 3}}), 3, "La planta 2 esta repetida en grupo 2"},
        {Grupos(0, {}), 3, "La planta 1 NO esta en ningun grupo"},
        {Grupos(2, {{1}, {2}}), 3, "La planta 3 NO esta en ningun grupo"},
        {Grupos(2, {{1, 3}, {2}}), 3, "En grupo 1las Plantas no son consecutivas..."},
        {Grupos(3, {{1}, {2, 4}, {3}}), 4, "En grupo 2las Plantas no son consecutivas..."},
        {Grupos(3, {{1, 2}, {3, 4}}), 4, "en Grupo 3NO hay plantas"},
        {Grupos(3, {{1}, {2, 3}, {4, 5}}), 5, ""},
        // Cells of groups above the count are not groups.
        {Grupos(1, {{1, 2}, {2}}), 2, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(generation::ValidarGruposPlantas(c.tabla, c.plantas), c.mensaje);
}

TEST(GruposPlantas, ReagruparCambiaGruposYRangos) {
    model::modelo() = model::Modelo{};
    model::Modelo& m = model::modelo();
    // {1}, {2,3,4,5}, {6} into {1}, {2,3}, {4,5,6}.
    const model::Tabla2<int16_t> antes = Grupos(3, {{1}, {2, 3, 4, 5}, {6}});
    generation::GuardarGruposPlantas(antes, 6);
    const model::Tabla2<int16_t> despues = Grupos(3, {{1}, {2, 3}, {4, 5, 6}});
    ASSERT_EQ(generation::ValidarGruposPlantas(despues, 6), "");
    generation::GuardarGruposPlantas(despues, 6);
    EXPECT_EQ(m.GruposPlantas(0, 0), 3);
    for (int s : {4, 5}) {
        EXPECT_EQ(m.GruposPlantas(s, 2), 0) << s;
        EXPECT_EQ(m.GruposPlantas(s, 3), 1) << s;
    }
    const int rango[][2] = {{0, 0}, {1, 1}, {2, 3}, {2, 3}, {4, 6}, {4, 6}, {4, 6}};
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(m.RangoGrupoPlanta(1, s), rango[s][0]) << s;
        EXPECT_EQ(m.RangoGrupoPlanta(2, s), rango[s][1]) << s;
    }
    // Storey 7 does not exist: validation copies storeys 1..n only.
    EXPECT_EQ(m.GruposPlantas(7, 3), 0);
}

}  // namespace
