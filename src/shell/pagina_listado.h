// The page layout shared by every text listing (model data, results, loads,
// steel check, base plates, measurements): the page header, the section
// titles, the column heads and the page test that starts a new page. The
// page count and the line count are program-wide, since one listing may go
// on from where another left them (the loads after the data, the results
// after both in the same file).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ficheros.h"

namespace shell {

// Page state of the listing being written.
struct EstadoPaginaListado {
    int16_t NumPaginaListado = 1;
    // Lines counted on the current page: 7 at the top of a sheet (an allowance
    // for the top margin), and the header's seven on top of it.
    int16_t LineasPaginaListado = 7;
};

EstadoPaginaListado& paginaListado();

// What a section with no column head writes in its place.
enum class SinCabecera { LineaVacia, Nada };

// How a listing varies the shared layout.
struct VarianteListado {
    int anchoTitulo = 73;        // the title is padded to this width before "Pag"
    int ajusteLimite = 0;        // the loads listing breaks one line earlier (-1)
    SinCabecera sinCabecera = SinCabecera::LineaVacia;
};

// A listing being written to a text file. Counting is the listing's: the
// items write text, the layout steps count their own lines, and a listing
// counts its rows with Contar or FinLineaListado.
class PaginaListado {
public:
    explicit PaginaListado(platform::FicheroTexto& fichero, VarianteListado variante = {});

    // "P" (printer), "D" (viewer, where told apart) or "L" (file).
    std::string LetraSalida = "L";
    std::string RotuloTipoEstructura;   // after "Tipo Est:"
    std::string TituloActual;           // the current section's title
    std::string CabeceraColumna1, CabeceraColumna2;   // both empty: no column head

    // Starts a listing of its own file: page 1, the allowance of 7 lines.
    static void IniciarPaginas();

    // Layout steps.
    void CabeceraListado();
    void LineaGuiones();
    void CabeceraColumnas();
    void TituloSeccion();
    void ComprobarPagina();
    void SaltoPagina();
    void FinLineaListado();   // ends the open line (or writes an empty one), counts, tests

    // Items. A text or a number leaves the line open; TerminarLinea ends it
    // (an empty line when none is open) without counting it.
    void Escribir(std::string_view texto);
    void EscribirNumero(double valor);          // " 3 ", "-1.5 ", ".5 "
    void EscribirFormato(double valor, std::string_view patron);
    // Writing at column n: blanks up to it; an open line already past it is
    // ended first (that line end is not counted, as the listings never
    // counted it) and the next line is filled up to column n.
    void EnColumna(int n);
    void TerminarLinea();
    void Contar(int lineas = 1);

    int Limite() const;   // the line count at which the page test breaks
    platform::FicheroTexto& Fichero() { return f_; }

private:
    platform::FicheroTexto& f_;
    VarianteListado v_;
    // The page header's fixed text around the page number, built at the
    // first page and again only when the names it holds change.
    struct CabeceraFija {
        std::string titulo, nombre, rotulo;   // what it was built from
        std::string antes, despues;           // up to "Pag"; from the line end on
        bool hecha = false;
    } cabecera_;
    // The column head's block of lines, with the texts it was built from.
    struct BloqueColumnas {
        std::string linea1, linea2, texto;
        int lineas = 0;
        bool hecho = false;
    } columnas_;
};

}  // namespace shell
