// The bar record of GB<job>: 28 bytes, record b (from 1) for bar b. Every
// reader and writer of GB in the program goes through this layout and its
// one-character field codec, so that material 10 reads back as 10 everywhere.
//
//   0-1   integer     bar identity (b, or 0 when the bar does not exist)
//   2-3   integer     start node
//   4-5   integer     end node
//   6     character   end-release code, one digit
//   7     character   material number, one digit (10 is ":")
//   8-9   integer     section number
//   10-13 MBF single  bar length as the analysis used it
//   14-15 integer     rotation angle in degrees
//   16-27 3 MBF       unit vector of the bar axis (dx, dy vertical, dz)
#pragma once

#include <cstdint>

#include "platform/ficheros.h"

namespace model {

// One-character numeric field: "0".."9" for 0..9 and ":" (the character
// after "9") for 10. Reading: a digit gives its value, ":" gives 10, any
// other character (a blank, a zero byte) gives 0. Writing a value outside
// 0..10 is error 6: it does not fit the field.
uint8_t CaracterDeCifra(int valor);
int16_t CifraDeCaracter(uint8_t caracter);

class RegistroBarra {
public:
    static constexpr int kLongitud = 28;
    static constexpr int kPosIdentidad = 0;
    static constexpr int kPosNudoInicial = 2;
    static constexpr int kPosNudoFinal = 4;
    static constexpr int kPosExtremos = 6;
    static constexpr int kPosMaterial = 7;
    static constexpr int kPosSeccion = 8;
    static constexpr int kPosLongitud = 10;
    static constexpr int kPosAngulo = 14;
    static constexpr int kPosDireccion = 16;

    RegistroBarra() : registro_(kLongitud) {}  // 28 zero bytes
    explicit RegistroBarra(const platform::Registro& registro);  // error 59 unless 28 bytes

    platform::Registro& Registro() { return registro_; }
    const platform::Registro& Registro() const { return registro_; }
    // Raw access for whole-file reads and writes: 28 bytes.
    void CargarBytes(const uint8_t* origen);
    void CopiarBytes(uint8_t* destino) const;

    int16_t Identidad() const { return registro_.Entero(kPosIdentidad); }
    void PonerIdentidad(int16_t v) { registro_.PonerEntero(kPosIdentidad, v); }
    int16_t NudoInicial() const { return registro_.Entero(kPosNudoInicial); }
    void PonerNudoInicial(int16_t v) { registro_.PonerEntero(kPosNudoInicial, v); }
    int16_t NudoFinal() const { return registro_.Entero(kPosNudoFinal); }
    void PonerNudoFinal(int16_t v) { registro_.PonerEntero(kPosNudoFinal, v); }
    int16_t TipoExtremos() const { return CifraDeCaracter(registro_.Byte(kPosExtremos)); }
    void PonerTipoExtremos(int v) { registro_.PonerByte(kPosExtremos, CaracterDeCifra(v)); }
    int16_t Material() const { return CifraDeCaracter(registro_.Byte(kPosMaterial)); }
    void PonerMaterial(int v) { registro_.PonerByte(kPosMaterial, CaracterDeCifra(v)); }
    int16_t Seccion() const { return registro_.Entero(kPosSeccion); }
    void PonerSeccion(int16_t v) { registro_.PonerEntero(kPosSeccion, v); }
    float Longitud() const { return registro_.SimpleMBF(kPosLongitud); }
    void PonerLongitud(float v) { registro_.PonerSimpleMBF(kPosLongitud, v); }
    int16_t Angulo() const { return registro_.Entero(kPosAngulo); }
    void PonerAngulo(int16_t v) { registro_.PonerEntero(kPosAngulo, v); }
    // componente 1 dx, 2 dy, 3 dz
    float Direccion(int componente) const;
    void PonerDireccion(int componente, float v);

private:
    platform::Registro registro_;
};

}  // namespace model
