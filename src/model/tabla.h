// Program-wide tables with the index ranges the program declares (index 0
// exists; some tables start at 1). Every access is checked: an index out of
// range raises error 9, which the caller's handler reports as any other
// runtime error, and nothing is read or written.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/error.h"

namespace model {

[[noreturn]] void LanzarIndiceFueraDeIntervalo(long indice, long inferior, long superior);

template <class T>
class Tabla {
public:
    Tabla() = default;
    Tabla(int inferior, int superior) { Dimensionar(inferior, superior); }

    // Sizes the table to inferior..superior, every element T{}. An upper
    // bound below the lower one gives an empty table.
    void Dimensionar(int inferior, int superior) {
        inferior_ = inferior;
        superior_ = superior;
        datos_.assign(superior >= inferior ? static_cast<size_t>(superior - inferior + 1) : 0, T{});
    }

    T& operator()(int i) { return datos_[Posicion(i)]; }
    const T& operator()(int i) const { return datos_[Posicion(i)]; }

    int Inferior() const { return inferior_; }
    int Superior() const { return superior_; }
    int Tamano() const { return static_cast<int>(datos_.size()); }
    bool Contiene(int i) const { return i >= inferior_ && i <= superior_; }
    void Llenar(const T& valor) { datos_.assign(datos_.size(), valor); }
    // Sets elements desde..hasta (clamped to the table) to T{}.
    void Borrar(int desde, int hasta) {
        if (desde < inferior_) desde = inferior_;
        if (hasta > superior_) hasta = superior_;
        for (int i = desde; i <= hasta; ++i) datos_[static_cast<size_t>(i - inferior_)] = T{};
    }

private:
    size_t Posicion(int i) const {
        if (i < inferior_ || i > superior_) [[unlikely]]
            LanzarIndiceFueraDeIntervalo(i, inferior_, superior_);
        return static_cast<size_t>(i - inferior_);
    }

    int inferior_ = 0;
    int superior_ = -1;
    std::vector<T> datos_;
};

// A two-index table (i1..s1, i2..s2), as the program's 2-D arrays.
template <class T>
class Tabla2 {
public:
    Tabla2() = default;
    Tabla2(int inferior1, int superior1, int inferior2, int superior2) {
        Dimensionar(inferior1, superior1, inferior2, superior2);
    }

    void Dimensionar(int inferior1, int superior1, int inferior2, int superior2) {
        inf1_ = inferior1;
        sup1_ = superior1;
        inf2_ = inferior2;
        sup2_ = superior2;
        const size_t n1 = superior1 >= inferior1 ? static_cast<size_t>(superior1 - inferior1 + 1) : 0;
        const size_t n2 = superior2 >= inferior2 ? static_cast<size_t>(superior2 - inferior2 + 1) : 0;
        ancho_ = n2;
        datos_.assign(n1 * n2, T{});
    }

    T& operator()(int i, int j) { return datos_[Posicion(i, j)]; }
    const T& operator()(int i, int j) const { return datos_[Posicion(i, j)]; }

    int Inferior1() const { return inf1_; }
    int Superior1() const { return sup1_; }
    int Inferior2() const { return inf2_; }
    int Superior2() const { return sup2_; }
    void Llenar(const T& valor) { datos_.assign(datos_.size(), valor); }

private:
    size_t Posicion(int i, int j) const {
        if (i < inf1_ || i > sup1_) [[unlikely]]
            LanzarIndiceFueraDeIntervalo(i, inf1_, sup1_);
        if (j < inf2_ || j > sup2_) [[unlikely]]
            LanzarIndiceFueraDeIntervalo(j, inf2_, sup2_);
        return static_cast<size_t>(i - inf1_) * ancho_ + static_cast<size_t>(j - inf2_);
    }

    int inf1_ = 0, sup1_ = -1, inf2_ = 0, sup2_ = -1;
    size_t ancho_ = 0;
    std::vector<T> datos_;
};

}  // namespace model
