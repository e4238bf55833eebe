// Numbers as text and text as numbers, with the old runtime's rules.
// Locale-free: nothing here depends on the C library's locale.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// Str: a blank (or "-") before the number, no zero before the decimal point
// (" .5"), "." as decimal point, exponent form "E+07"/"E-05" outside the
// fixed range. Singles print with up to 7 significant digits, doubles with up
// to 15, integers whole.
std::string Str(float valor);
std::string Str(double valor);
std::string Str(int valor);
std::string Str(long valor);
std::string Str(long long valor);
// Other integer types (Integer is int16_t) print whole as well.
template <std::integral T>
std::string Str(T valor) { return Str(static_cast<long long>(valor)); }

// The decimal digits of u written so that they end just before `fin`, two
// at a time from a table of pairs; returns where they begin. The buffer
// needs 20 bytes before `fin`. For the hot writers that put integers into
// buffers of their own (listings, key files, status texts).
inline char* CifrasDecimalesHasta(char* fin, unsigned long long u) {
    static constexpr auto kPares = [] {
        std::array<char, 200> t{};
        for (int i = 0; i < 100; ++i) {
            t[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
            t[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
        }
        return t;
    }();
    char* c = fin;
    while (u >= 100) {
        const unsigned long long par = u % 100;
        u /= 100;
        c -= 2;
        std::memcpy(c, kPares.data() + 2 * par, 2);
    }
    if (u >= 10) {
        c -= 2;
        std::memcpy(c, kPares.data() + 2 * u, 2);
    } else {
        *--c = static_cast<char>('0' + u);
    }
    return c;
}

// CStr-like form: Str without the leading blank of a non-negative number
// (a minus sign stays). This is how Write # writes numbers.
std::string TextoNumero(float valor);
std::string TextoNumero(double valor);
std::string TextoNumero(long long valor);
template <std::integral T>
std::string TextoNumero(T valor) { return TextoNumero(static_cast<long long>(valor)); }

// The form of a number in a printed file line (Print #): the sign position,
// the digits and one trailing blank: 3 gives " 3 ", -1 gives "-1 ".
std::string TextoImpreso(float valor);
std::string TextoImpreso(double valor);
std::string TextoImpreso(long long valor);
template <std::integral T>
std::string TextoImpreso(T valor) { return TextoImpreso(static_cast<long long>(valor)); }

// The text of a number without its first character: 12 -> "12", 0.5 -> ".5",
// -3 -> "3". Overloads keep the precision of the caller's type.
std::string QuitarPrimerCaracter(float valor);
std::string QuitarPrimerCaracter(double valor);
std::string QuitarPrimerCaracter(int valor);
std::string QuitarPrimerCaracter(long valor);
std::string QuitarPrimerCaracter(long long valor);
template <std::integral T>
std::string QuitarPrimerCaracter(T valor) {
    return QuitarPrimerCaracter(static_cast<long long>(valor));
}

// Val: the leading number of a text. Blanks, tabs and line feeds are skipped
// anywhere; reading stops at the first character that cannot continue the
// number; "&H" and "&O" prefixes read hexadecimal and octal; "" gives 0.
// "E" or "D" starts the exponent. A value beyond the double range: error 6.
double Val(std::string_view texto);

// Conversions with the old runtime's rounding and range checks.
int16_t CInt(double valor);     // round half to even; outside 16 bits: error 6
int32_t CLng(double valor);     // round half to even; outside 32 bits: error 6
float CSng(double valor);       // outside the single range: error 6
double Int(double valor);       // floor
double Fix(double valor);       // truncation toward zero
int16_t Entero16(double valor); // Int() then a 16-bit check (error 6)

// Format(valor, patron): the numeric patterns of the program ("0.000",
// "#0.00", "#########", "0.000E-00", "0.000E+00", "00", "#,##0.00", "0%")
// and the named formats "Standard", "Fixed", "General Number", "Scientific",
// "Percent". A pattern of several ";" sections takes the negative and zero
// sections as the old runtime did. "." is always the decimal point and ","
// the thousands separator.
//
// The value is rounded half away from zero on its decimal digits (15
// significant digits for a double, 7 for a single), so 1.005 with "0.00" is
// "1.01" as the user reads it, not the "1.00" of its binary value.
// "@" positions take the number's text right-aligned ("@@@@" of 12 is "  12").
std::string Format(double valor, std::string_view patron);
std::string Format(float valor, std::string_view patron);
std::string Format(long long valor, std::string_view patron);
template <std::integral T>
std::string Format(T valor, std::string_view patron) {
    return Format(static_cast<long long>(valor), patron);
}
// Format of a text: "@" (a character or a blank) and "&" (a character or
// nothing) positions, filled from the right; "!" fills from the left;
// "<" and ">" turn the text to lower or upper case. Without any of them the
// text comes back unchanged.
std::string Format(std::string_view texto, std::string_view patron);

// Text helpers of the old runtime, on UTF-8 text counted in characters.
std::string Izquierda(std::string_view texto, int n);       // Left$
std::string Derecha(std::string_view texto, int n);         // Right$
std::string Medio(std::string_view texto, int inicio, int n = -1);  // Mid$, 1-based
int Longitud(std::string_view texto);                       // Len in characters
std::string Mayusculas(std::string_view texto);             // UCase$, accents too
std::string Minusculas(std::string_view texto);             // LCase$
std::string RecortarBlancos(std::string_view texto);        // Trim$
std::string Espacios(int n);                                // Space$
// Equal without regard to case (ASCII and the accented letters of the code
// page: "CatálogoDefecto" equals "CATÁLOGODEFECTO").
bool IgualSinMayusculas(std::string_view a, std::string_view b);

}  // namespace platform
