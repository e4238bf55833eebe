// A stand-in dialog for the pick hand-over tests: a form of the given name
// with text boxes of the given names and nothing else, loaded while the
// object lives (as an open tool dialog is), which records every change of
// any of its boxes in the order they came. The views write into a dialog's
// boxes; the test then reads what each box received.
//
//     prueba::DialogoSuplente edivipi("EDIVIPI", {"Text1", "Text2"});
//     ... a click that hands node 8 to (EDIVIPI, Text1) ...
//     EXPECT_EQ(edivipi.CambiosDe("Text1"), (std::vector<std::string>{" 8"}));
//     EXPECT_EQ(edivipi.Cambios().size(), 1u);   // and no other box changed
//
// It replaces the DialogoFalso classes of the hand-over test files (which
// keep a map of the texts by box and lose the order between boxes): a box is
// Caja(nombre), its text Texto(nombre), the map's cambios[caja] is
// CambiosDe(caja), cambios.clear() is OlvidarCambios().
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controles.h"
#include "platform/forma.h"

namespace prueba {

class DialogoSuplente : public platform::Forma {
public:
    struct Cambio {
        std::string caja;
        std::string texto;
        bool operator==(const Cambio&) const = default;
    };

    DialogoSuplente(const std::string& nombre, const std::vector<std::string>& cajas) : Forma(nombre) {
        for (const std::string& c : cajas) {
            auto caja = std::make_unique<platform::CajaTexto>(*this, c);
            platform::CajaTexto* p = caja.get();
            caja->Change = [this, p] { cambios_.push_back({p->Nombre(), p->Texto()}); };
            cajas_.push_back(std::move(caja));
        }
        Cargar();
    }
    ~DialogoSuplente() override {
        if (Cargada()) Descargar();
    }

    // The box of that name; none of that name fails the test.
    platform::CajaTexto& Caja(const std::string& nombre) {
        for (auto& c : cajas_)
            if (c->Nombre() == nombre) return *c;
        ADD_FAILURE() << Nombre() << " no tiene la caja " << nombre;
        return *cajas_.front();
    }

    const std::string& Texto(const std::string& caja) { return Caja(caja).Texto(); }

    // Every change, in order.
    const std::vector<Cambio>& Cambios() const { return cambios_; }
    // The texts one box received, in order.
    std::vector<std::string> CambiosDe(const std::string& caja) const {
        std::vector<std::string> t;
        for (const Cambio& c : cambios_)
            if (c.caja == caja) t.push_back(c.texto);
        return t;
    }
    void OlvidarCambios() { cambios_.clear(); }

private:
    std::vector<std::unique_ptr<platform::CajaTexto>> cajas_;
    std::vector<Cambio> cambios_;
};

}  // namespace prueba
