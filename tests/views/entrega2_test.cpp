// The plan's clicks handed over: a pillar refused by the beam insertion,
// and the new-node dialog whose boxes are control arrays.
#include <map>
#include <string>
#include <vector>

#include "platform/controles_base.h"
#include "prueba_planta.h"
#include "shell/comandos.h"
#include "views/entrega_planta.h"
#include "views/resaltado.h"

namespace {

// A stand-in of the new-node dialog: X, Z, Y as arrays of two boxes, each
// change recorded by box and index.
class DialogoNudoNuevo : public platform::Forma {
public:
    DialogoNudoNuevo() : Forma("NUDONUE") {
        for (auto* m : {&X, &Z, &Y}) {
            const std::string nombre = m->Nombre();
            m->Change = [this, m, nombre](int i) { cambios[{nombre, i}].push_back((*m)[i].Texto()); };
        }
    }
    platform::Matriz<platform::CajaTexto, 2> X{*this, "X"}, Z{*this, "Z"}, Y{*this, "Y"};
    std::map<std::pair<std::string, int>, std::vector<std::string>> cambios;
};

class Entrega2 : public prueba::PruebaPlanta {
protected:
    void SetUp() override {
        PruebaPlanta::SetUp();
        shell::comandos() = shell::EstadoComandos{};
        views::estadoEntrega() = views::EstadoEntrega{};
        views::estadoResaltado() = views::EstadoResaltado{};
        views::InstalarEntregaPlanta();
        views::ganchosEntrega() = views::GanchosEntrega{};   // no hook left by an earlier test
        Cargar();
    }
};

TEST_F(Entrega2, InsertarVigaRechazaUnPilar) {
    // At a node where beams meet the pick prefers a beam: take away the two
    // beams of every storey at the corner (10, 4), leaving its pillars alone.
    model::Modelo& m = model::modelo();
    for (int s = 1; s <= 3; ++s)
        for (int b : {s * 7 - 3, s * 7}) m.NudoInicial(b) = m.NudoFinal(b) = 0;
    shell::estado().FijarComando(3, 5);
    int llamadas = 0;
    views::ganchosEntrega().InsertarVigaEntreBarras = [&](int, int, float, float, float, float) { ++llamadas; };
    const views::PuntoPlanta p = PuntoDe(6);
    views::EntregarClicPlanta(1, 0, p.x, p.y);
    const int elegido = static_cast<int>(platform::Val(shell::estado().ElementoElegido));
    ASSERT_EQ(elegido, 27) << shell::estado().ElementoElegido;   // the first storey's corner pillar
    EXPECT_EQ(guion.Pitidos(), 1);
    EXPECT_EQ(shell::estado().MensajeRecordado, 10);
    EXPECT_EQ(shell::estado().ClicsPendientes, 0);
    EXPECT_EQ(llamadas, 0);
}

TEST_F(Entrega2, NudoNuevoEscribeElPuntoEnLasCajasDeIndiceCero) {
    DialogoNudoNuevo d;
    d.Cargar();
    shell::estado().FijarComando(3, 8);
    const views::PuntoPlanta p = PuntoDe(6);   // (10, 4)
    views::EntregarClicPlanta(1, 0, p.x, p.y);
    auto Cambios = [&](const char* caja, int i) { return d.cambios[std::make_pair(std::string(caja), i)]; };
    using V = std::vector<std::string>;
    EXPECT_EQ(Cambios("X", 0), V{"10.00"});
    EXPECT_EQ(Cambios("Z", 0), V{"4.00"});
    EXPECT_EQ(Cambios("Y", 0), V{"9.00"});   // the height of the last node
    for (const char* c : {"X", "Z", "Y"}) EXPECT_TRUE(Cambios(c, 1).empty()) << c;
    d.Descargar();
}

}  // namespace
