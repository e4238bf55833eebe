// Icon and cursor files (MouseIcon). Checks: a bad file is error 481 and
// nothing else; a pointer that was read has its pixels and its hotspot
// inside the picture.
#include <span>

#include "comun_fuzz.h"
#include "platform/error.h"
#include "platform/ico.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    platform::Icono icono;
    try {
        icono = platform::DecodificarIcono(std::span<const uint8_t>(datos, tamano));
    } catch (const platform::ErrorBasic& e) {
        fuzz::Exigir(e.Numero() == platform::kImagenNoValida, "un icono malo no dio el error 481");
        return 0;
    }
    const platform::Imagen& im = icono.imagen;
    fuzz::Exigir(!im.Vacia() && im.pixeles.size() == static_cast<size_t>(im.ancho) * im.alto,
                 "un icono leído no tiene los píxeles de su tamaño");
    fuzz::Exigir(icono.focoX >= 0 && icono.focoY >= 0 && icono.focoX < im.ancho && icono.focoY < im.alto,
                 "el punto activo de un puntero cae fuera de su imagen");
    return 0;
}
