#include "model/ficha_barra.h"

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/ficheros.h"

namespace model {

namespace {
constexpr int kPosMarca = 0;
constexpr int kPosColocacion = 2;
constexpr int kPosEx = 4;
constexpr int kPosEz = 8;
constexpr int kPosBetaZ = 12;
constexpr int kPosBetaX = 14;
constexpr int kPosTipo = 16;
}  // namespace

int16_t TipoBarraPorDefecto(int barra) {
    const Modelo& m = modelo();
    if (m.TipoEstructura == 1 && barra >= 1) {
        if (barra <= m.NumVigasRegular) return tipo_barra::kViga;
        if (barra <= int(m.NumVigasRegular) + int(m.NumPilaresRegular)) return tipo_barra::kPilar;
    }
    return tipo_barra::kOtro;
}

RegistroDisenoBarra FichaPorDefecto(int barra) {
    RegistroDisenoBarra f;
    f.TipoBarra = TipoBarraPorDefecto(barra);
    return f;
}

RegistroDisenoBarra DecodificarFichaBarra(const platform::Registro& r, int barra) {
    if (r.Entero(kPosMarca) != kMarcaFichaEscrita) return FichaPorDefecto(barra);
    RegistroDisenoBarra f;
    f.TipoColocacion = r.Entero(kPosColocacion);
    f.ExcentricidadX = r.SimpleMBF(kPosEx);
    f.ExcentricidadZ = r.SimpleMBF(kPosEz);
    f.BetaZ = r.Entero(kPosBetaZ);
    f.BetaX = r.Entero(kPosBetaX);
    f.TipoBarra = r.Entero(kPosTipo);
    if (f.TipoBarra < 1 || f.TipoBarra > 6) f.TipoBarra = tipo_barra::kOtro;
    return f;
}

platform::Registro CodificarFichaBarra(const RegistroDisenoBarra& f) {
    platform::Registro r(kLongitudRegistroDisenoBarra);
    r.PonerEntero(kPosMarca, kMarcaFichaEscrita);
    r.PonerEntero(kPosColocacion, f.TipoColocacion);
    r.PonerSimpleMBF(kPosEx, f.ExcentricidadX);
    r.PonerSimpleMBF(kPosEz, f.ExcentricidadZ);
    r.PonerEntero(kPosBetaZ, f.BetaZ);
    r.PonerEntero(kPosBetaX, f.BetaX);
    r.PonerEntero(kPosTipo, f.TipoBarra);
    return r;
}

RegistroDisenoBarra LeerFichaBarra(platform::FicheroRegistros& fb, int barra) {
    return DecodificarFichaBarra(fb.Leer(barra), barra);
}

void GrabarFichaBarra(platform::FicheroRegistros& fb, int barra, const RegistroDisenoBarra& ficha) {
    // Encode first: a value beyond the MBF range fails before the file changes.
    const platform::Registro r = CodificarFichaBarra(ficha);
    fb.Escribir(barra, r);
}

void ModificarFichaBarra(platform::FicheroRegistros& fb, int barra,
                         const std::function<void(RegistroDisenoBarra&)>& cambio) {
    RegistroDisenoBarra f = LeerFichaBarra(fb, barra);
    cambio(f);
    GrabarFichaBarra(fb, barra, f);
}

std::string RutaFichasBarras() { return RutaTrabajo("FB"); }

platform::FicheroRegistros AbrirFichasBarras() {
    return platform::FicheroRegistros(RutaFichasBarras(), kLongitudRegistroDisenoBarra);
}

}  // namespace model
