// Menu items of a form's menu bar. An item is a control: it has a name, an
// index in a control array (the recent-jobs entries are loaded at run time),
// Enabled and Visible, and its Click. An item whose caption is "-" is a
// separator; an item with items under it is a submenu, whose Click comes
// when it opens.
//
//     platform::Menu FICHERO{*this, "FICHERO", "&Fichero"};
//     platform::Menu FICHEGrabar{FICHERO, "FICHEGrabar", "&Grabar"};
//     platform::Matriz<platform::Menu> FICHELISTA{FICHERO, "FICHELISTA", 0, 0};
//     ...
//     FICHEGrabar.PonerAtajo("F2");
//     FICHEGrabar.Click = [this] { FICHEGrabar_Click(); };
#pragma once

#include <string>
#include <vector>

#include "platform/controles_base.h"

namespace platform {

struct EventosMenu {
    Evento<> Click{"Click"};
};

class Menu : public Control, public EventosMenu {
public:
    using Eventos = EventosMenu;
    // A top-level item of the form's menu bar.
    Menu(Forma& forma, std::string nombre, std::string titulo = {});
    // An item of a submenu.
    Menu(Menu& padre, std::string nombre, std::string titulo = {});
    ~Menu() override;

    const std::string& Titulo() const { return e_.titulo; }   // Caption; "&" marks the access key
    void PonerTitulo(const std::string& titulo);
    bool EsSeparador() const { return e_.titulo == "-"; }
    bool Marcado() const { return e_.marcado; }               // Checked
    void PonerMarcado(bool v);
    // Shortcut: "F2", "Ctrl+A", "Shift+F5", "Ctrl+Ins", "Del"; "" none.
    const std::string& Atajo() const { return e_.atajo; }
    void PonerAtajo(const std::string& atajo);
    // WindowList: the MDI form lists its children under this item.
    bool ListaVentanas() const { return e_.listaVentanas; }
    void PonerListaVentanas(bool v);

    Menu* MenuPadre() const { return padre_; }
    const std::vector<Menu*>& Submenus() const { return hijos_; }
    bool TieneSubmenus() const;
    // Visible and enabled up to the menu bar.
    bool Accesible() const;

    std::string TextoMostrado() const override { return e_.titulo; }

    // The user chooses the item (or opens the submenu): Click when the item
    // and its parents are visible and enabled and no long run blocks it.
    bool Pulsar();

protected:
    void GuardarDiseno() override { Control::GuardarDiseno(); d_ = e_; }
    void RestaurarDiseno() override { Control::RestaurarDiseno(); e_ = d_; }
    void CopiarDe(const Control& o) override;
    void AlCargarEnMatriz() override;

private:
    struct Estado {
        std::string titulo, atajo;
        bool marcado = false, listaVentanas = false;
    } e_, d_;
    Menu* padre_ = nullptr;
    std::vector<Menu*> hijos_;
};

// Shortcut text in the one form the layer keeps: "Ctrl+A", "F2", "Shift+F5".
std::string NormalizarAtajo(const std::string& atajo);

}  // namespace platform
