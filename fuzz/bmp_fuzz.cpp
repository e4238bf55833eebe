// Bitmap files (LoadPicture). Checks: a bad file is error 481 and nothing
// else; a picture that was read has as many pixels as its size says, saves
// (SavePicture's bytes) and reads back the same, opaque.
#include <span>

#include "comun_fuzz.h"
#include "platform/bmp.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    platform::Imagen imagen;
    try {
        imagen = platform::DecodificarBmp(std::span<const uint8_t>(datos, tamano));
    } catch (const platform::ErrorBasic& e) {
        fuzz::Exigir(e.Numero() == platform::kImagenNoValida, "un BMP malo no dio el error 481");
        return 0;
    }
    fuzz::Exigir(imagen.ancho >= 0 && imagen.alto >= 0 &&
                     imagen.pixeles.size() == static_cast<size_t>(imagen.ancho) * imagen.alto,
                 "una imagen leída no tiene los píxeles de su tamaño");
    if (imagen.Vacia()) return 0;
    for (uint32_t& p : imagen.pixeles) p |= 0xFF000000u;  // a bitmap holds no alpha
    const std::vector<uint8_t> bytes = platform::CodificarBmp(imagen);
    const platform::Imagen otra = platform::DecodificarBmp(bytes);
    fuzz::Exigir(otra.ancho == imagen.ancho && otra.alto == imagen.alto && otra.pixeles == imagen.pixeles,
                 "leer, grabar y leer da otra imagen");
    return 0;
}
