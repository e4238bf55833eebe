#include "shell/pagina_listado.h"

#include "model/modelo.h"
#include "platform/numeros.h"
#include "shell/estado.h"

namespace shell {

namespace {
constexpr int kGuiones = 79;
constexpr char kSaltoPagina = '\f';
}  // namespace

EstadoPaginaListado& paginaListado() {
    static EstadoPaginaListado e;
    return e;
}

PaginaListado::PaginaListado(platform::FicheroTexto& fichero, VarianteListado variante)
    : f_(fichero), v_(variante) {}

void PaginaListado::IniciarPaginas() {
    paginaListado().NumPaginaListado = 1;
    paginaListado().LineasPaginaListado = 7;
}

int PaginaListado::Limite() const {
    const Estado& e = estado();
    return e.LineasPorPagina - e.MargenLineasListado + v_.ajusteLimite;
}

void PaginaListado::Contar(int lineas) {
    paginaListado().LineasPaginaListado =
        static_cast<int16_t>(paginaListado().LineasPaginaListado + lineas);
}

void PaginaListado::Escribir(std::string_view texto) { f_.ImprimirTexto(texto); }

void PaginaListado::EscribirNumero(double valor) { f_.Imprimir(valor); }

void PaginaListado::EscribirFormato(double valor, std::string_view patron) {
    f_.ImprimirTexto(platform::Format(valor, patron));
}

void PaginaListado::EnColumna(int n) {
    if (f_.Columna() > n) f_.TerminarLinea();
    int faltan = n - f_.Columna();
    static const std::string blancos(256, ' ');
    if (faltan > 0 && faltan <= static_cast<int>(blancos.size()))
        f_.ImprimirTexto(std::string_view(blancos).substr(0, static_cast<size_t>(faltan)));
    else if (faltan > 0)
        f_.ImprimirTexto(std::string(static_cast<size_t>(faltan), ' '));
}

void PaginaListado::TerminarLinea() { f_.TerminarLinea(); }

void PaginaListado::LineaGuiones() {
    EnColumna(1);
    static const std::string linea = std::string(kGuiones, '-') + "\r\n";
    f_.ImprimirTexto(linea);
    Contar();
}

void PaginaListado::CabeceraListado() {
    const model::Modelo& m = model::modelo();
    CabeceraFija& c = cabecera_;
    if (!c.hecha || c.titulo != m.TituloEstructura || c.nombre != m.NombreEstructura ||
        c.rotulo != RotuloTipoEstructura) {
        c.titulo = m.TituloEstructura;
        c.nombre = m.NombreEstructura;
        c.rotulo = RotuloTipoEstructura;
        c.antes = c.titulo;
        const int largo = platform::Longitud(c.titulo);
        if (largo < v_.anchoTitulo) c.antes += platform::Espacios(v_.anchoTitulo - largo);
        c.antes += "Pag";
        // The number leaves the line open past column 1, so the dashes
        // start a line of their own; two empty lines, the names, one more.
        c.despues = "\r\n";
        c.despues.append(kGuiones, '-');
        c.despues += "\r\n\r\n\r\nNombre  :";
        c.despues += c.nombre;
        c.despues += "\r\nTipo Est:";
        c.despues += c.rotulo;
        c.despues += "\r\n\r\n";
        c.hecha = true;
    }
    f_.ImprimirTexto(c.antes);
    f_.Imprimir(static_cast<int>(paginaListado().NumPaginaListado));
    f_.ImprimirTexto(c.despues);
    Contar(7);
}

void PaginaListado::CabeceraColumnas() {
    if (CabeceraColumna1.empty() && CabeceraColumna2.empty()) {
        if (v_.sinCabecera == SinCabecera::LineaVacia) {
            f_.ImprimirLinea();
            Contar();
        }
        return;
    }
    // The dashes, the head's lines and the dashes again go out as one
    // text, put together again only when the head changes.
    BloqueColumnas& c = columnas_;
    if (!c.hecho || c.linea1 != CabeceraColumna1 || c.linea2 != CabeceraColumna2) {
        c.linea1 = CabeceraColumna1;
        c.linea2 = CabeceraColumna2;
        const std::string guiones = std::string(kGuiones, '-') + "\r\n";
        c.texto = guiones + c.linea1 + "\r\n";
        if (!c.linea2.empty()) c.texto += c.linea2 + "\r\n";
        c.texto += guiones;
        c.lineas = c.linea2.empty() ? 3 : 4;
        c.hecho = true;
    }
    EnColumna(1);
    f_.ImprimirTexto(c.texto);
    Contar(c.lineas);
}

void PaginaListado::TituloSeccion() {
    f_.ImprimirLinea(TituloActual);
    Contar();
    if (LetraSalida != "P" && LetraSalida != "D") {
        f_.ImprimirLinea(std::string(static_cast<size_t>(platform::Longitud(TituloActual)), '-'));
        Contar();
        ComprobarPagina();
    }
    ComprobarPagina();
}

void PaginaListado::ComprobarPagina() {
    if (paginaListado().LineasPaginaListado < Limite()) return;
    SaltoPagina();
    CabeceraListado();
    CabeceraColumnas();
}

void PaginaListado::SaltoPagina() {
    f_.ImprimirTexto(std::string(1, kSaltoPagina));
    paginaListado().NumPaginaListado = static_cast<int16_t>(paginaListado().NumPaginaListado + 1);
    paginaListado().LineasPaginaListado = 7;
}

void PaginaListado::FinLineaListado() {
    f_.TerminarLinea();
    Contar();
    ComprobarPagina();
}

}  // namespace shell
