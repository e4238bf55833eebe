#include "views/cajas_dialogo.h"

#include "platform/colores_basicos.h"
#include "platform/controles.h"
#include "platform/error.h"
#include "platform/forma.h"
#include "shell/estado.h"
#include "shell/mensajes.h"

namespace views::dialogos {

platform::Forma* Dialogo(const std::string& nombre) {
    for (platform::Forma* f : platform::TodasLasFormas())
        if (f->Nombre() == nombre && f->Cargada()) return f;
    return nullptr;
}

platform::Control* Caja(const std::string& forma, const std::string& caja, int indice) {
    platform::Forma* f = Dialogo(forma);
    return f ? f->BuscarControl(caja, indice) : nullptr;
}

void Poner(const std::string& forma, const std::string& caja, const std::string& texto, int indice) {
    platform::Control* c = Caja(forma, caja, indice);
    if (auto* t = dynamic_cast<platform::CajaTexto*>(c)) t->PonerTexto(texto);
    else if (auto* l = dynamic_cast<platform::Etiqueta*>(c)) l->PonerTitulo(texto);
}

std::string Leer(const std::string& forma, const std::string& caja, int indice) {
    platform::Control* c = Caja(forma, caja, indice);
    if (auto* t = dynamic_cast<platform::CajaTexto*>(c)) return t->Texto();
    if (auto* l = dynamic_cast<platform::Etiqueta*>(c)) return l->Titulo();
    return {};
}

void Anadir(const std::string& forma, const std::string& caja, const std::string& sufijo) {
    Poner(forma, caja, Leer(forma, caja) + sufijo);
}

void Enfocar(const std::string& forma, const std::string& caja, int indice) {
    platform::Control* c = Caja(forma, caja, indice);
    if (!c) return;
    try {
        c->Enfocar();
    } catch (const platform::ErrorBasic&) {
        // A hidden box cannot take the focus; the value is written all the same.
    }
}

void PonerColorTexto(const std::string& forma, const std::string& caja, int numero) {
    if (platform::Control* c = Caja(forma, caja, -1)) c->PonerColorTexto(platform::QBColor(numero));
}

bool Marcada(const std::string& forma, const std::string& caja) {
    platform::Control* c = Caja(forma, caja, -1);
    if (auto* k = dynamic_cast<platform::CasillaVerificacion*>(c)) return k->Valor() == 1;
    if (auto* o = dynamic_cast<platform::BotonOpcion*>(c)) return o->Valor();
    return false;
}

void EscribirLineaEstado(const std::string& texto) {
    shell::estado().TextoMensaje = texto;
    shell::MostrarMensaje(0);
}

}  // namespace views::dialogos
