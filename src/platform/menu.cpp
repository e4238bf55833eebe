#include "platform/menu.h"

#include <algorithm>
#include <cctype>

#include "platform/forma.h"

namespace platform {

Menu::Menu(Forma& forma, std::string nombre, std::string titulo)
    : Control(forma, std::move(nombre), TipoControl::Menu) {
    e_.titulo = std::move(titulo);
    forma.menus_.push_back(this);
}

Menu::Menu(Menu& padre, std::string nombre, std::string titulo)
    : Control(padre.FormaPropietaria(), std::move(nombre), TipoControl::Menu), padre_(&padre) {
    e_.titulo = std::move(titulo);
    padre.hijos_.push_back(this);
}

Menu::~Menu() {
    for (Menu* h : hijos_) h->padre_ = nullptr;
    if (padre_) {
        auto& h = padre_->hijos_;
        h.erase(std::remove(h.begin(), h.end(), this), h.end());
    } else {
        auto& m = FormaPropietaria().menus_;
        m.erase(std::remove(m.begin(), m.end(), this), m.end());
    }
}

void Menu::PonerTitulo(const std::string& titulo) {
    if (titulo == e_.titulo) return;
    e_.titulo = titulo;
    Notificar(Propiedad::Titulo);
}

void Menu::PonerMarcado(bool v) {
    if (v == e_.marcado) return;
    e_.marcado = v;
    Notificar(Propiedad::Valor);
}

void Menu::PonerAtajo(const std::string& atajo) {
    e_.atajo = NormalizarAtajo(atajo);
    Notificar(Propiedad::Estilo);
}

void Menu::PonerListaVentanas(bool v) {
    e_.listaVentanas = v;
    Notificar(Propiedad::Estilo);
}

bool Menu::TieneSubmenus() const { return !hijos_.empty(); }

bool Menu::Accesible() const {
    for (const Menu* m = this; m; m = m->padre_)
        if (!m->Visible() || !m->Habilitado()) return false;
    return true;
}

bool Menu::Pulsar() {
    if (!Accesible() || EsSeparador() || !AceptaEntrada()) return false;
    Emitir(*this, &Eventos::Click);
    return true;
}

void Menu::CopiarDe(const Control& o) {
    Control::CopiarDe(o);
    e_ = static_cast<const Menu&>(o).e_;
    e_.marcado = false;
}

void Menu::AlCargarEnMatriz() {
    // A loaded item goes right after the last item of its array before it,
    // as the old toolkit placed it; it starts visible like its model.
    std::vector<Menu*>& lista = padre_ ? padre_->hijos_ : FormaPropietaria().menus_;
    lista.erase(std::remove(lista.begin(), lista.end(), this), lista.end());
    auto pos = lista.end();
    int mejor = -1;
    for (auto it = lista.begin(); it != lista.end(); ++it) {
        Menu* m = *it;
        if (m->Nombre() == Nombre() && m->EnMatriz() && m->Index() < Index() && m->Index() >= mejor) {
            mejor = m->Index();
            pos = it + 1;
        }
    }
    if (mejor < 0) {
        // Before the first element with a higher index, else at the end.
        for (auto it = lista.begin(); it != lista.end(); ++it)
            if ((*it)->Nombre() == Nombre() && (*it)->Index() > Index()) {
                pos = it;
                break;
            }
    }
    lista.insert(pos, this);
}

std::string NormalizarAtajo(const std::string& atajo) {
    // Modifiers in the order Ctrl, Shift, Alt, then the key; case and blanks
    // do not count: "ctrl + a" is "Ctrl+A", "f2" is "F2".
    std::string limpio;
    for (char c : atajo)
        if (c != ' ') limpio += c;
    if (limpio.empty()) return {};
    bool ctrl = false, mayus = false, alt = false;
    std::string tecla;
    size_t inicio = 0;
    while (inicio <= limpio.size()) {
        size_t fin = limpio.find('+', inicio);
        if (fin == inicio && fin + 1 == limpio.size()) fin = std::string::npos;  // "Ctrl++"
        std::string parte = limpio.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
        std::string baja;
        for (char c : parte) baja += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (baja == "ctrl" || baja == "control") ctrl = true;
        else if (baja == "shift" || baja == "mayus" || baja == "mayús") mayus = true;
        else if (baja == "alt") alt = true;
        else tecla = parte;
        if (fin == std::string::npos) break;
        inicio = fin + 1;
    }
    if (tecla.empty()) return {};
    std::string baja;
    for (char c : tecla) baja += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (baja == "del" || baja == "supr" || baja == "delete") tecla = "Del";
    else if (baja == "ins" || baja == "insert") tecla = "Ins";
    else if (baja == "bksp" || baja == "backspace") tecla = "Backspace";
    else if (tecla.size() == 1) tecla = static_cast<char>(std::toupper(static_cast<unsigned char>(tecla[0])));
    else if (baja[0] == 'f') tecla = "F" + tecla.substr(1);
    std::string r;
    if (ctrl) r += "Ctrl+";
    if (mayus) r += "Shift+";
    if (alt) r += "Alt+";
    return r + tecla;
}

}  // namespace platform
