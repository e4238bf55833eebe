#include "shell/dialogo_trabajo.h"

#include "model/modelo.h"
#include "platform/codificacion.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/estado.h"
#include "shell/nombres_trabajo.h"

namespace shell {

namespace {

std::string SinBarraFinal(std::string dir) {
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

void EleccionDirectorio::Abrir() {
    model::Modelo& m = model::modelo();
    if (m.DirDatos.size() < 3) m.DirDatos = m.DirPrograma;
    // Directory paths keep their case: the file system tells them apart.
    Directorio.PonerTexto(SinBarraFinal(m.DirDatos));
    try {
        Dir1.PonerRuta(SinBarraFinal(m.DirDatos));
    } catch (const platform::ErrorBasic&) {
        // A data directory that is gone: the lists stay where they are and
        // the box keeps the name, which the existence check will report.
        Directorio.PonerTexto(SinBarraFinal(m.DirDatos));
    }
    Drive1.MostrarMontajeDe(Dir1.Ruta());
}

void EleccionDirectorio::Dir1_Change() {
    Directorio.PonerTexto(Dir1.Ruta());
    Drive1.MostrarMontajeDe(Dir1.Ruta());
}

void EleccionDirectorio::Drive1_Change() {
    try {
        Dir1.PonerRuta(Drive1.Montaje());
    } catch (const platform::ErrorBasic&) {
        Drive1.MostrarMontajeDe(Dir1.Ruta());
    }
}

void EleccionDirectorio::Command1_Click() {
    const std::string nombre = Text1.Texto();
    if (nombre.empty()) {
        platform::Pitido();
        platform::Pitido();
        return;
    }
    if (!NombreSubdirectorioValido(nombre)) {
        platform::CuadroMensaje("Nombre de subdirectorio no válido", platform::estilo::kExclamacion,
                                "Kalo 3D");
        return;
    }
    const std::string ruta = platform::UnirRuta(DirectorioElegido(), nombre);
    // Not made at all when the job files could not name it.
    if (!AdmitirDirectorio(ruta, "Kalo 3D")) return;
    if (!platform::ExisteDirectorio(ruta)) {
        try {
            platform::CrearDirectorio(ruta);
        } catch (const platform::ErrorBasic&) {
            platform::CuadroMensaje("No se ha podido crear el subdirectorio " + ruta,
                                    platform::estilo::kExclamacion, "Kalo 3D");
            return;
        }
    }
    try {
        Dir1.PonerRuta(SinBarraFinal(DirectorioElegido()));
    } catch (const platform::ErrorBasic&) {
    }
    Dir1.Actualizar();
}

std::string EleccionDirectorio::DirectorioElegido() const {
    return platform::AsegurarBarraFinal(Directorio.Texto());
}

void PonerEnPosicionHerramientas(platform::Forma& forma) {
    const Estado& e = estado();
    forma.Mover(e.EstadoPrograma(102), e.EstadoPrograma(103));
}

void GuardarPosicionHerramientas(const platform::Forma& forma) {
    Estado& e = estado();
    e.EstadoPrograma(102) = platform::CInt(forma.Izquierda());
    e.EstadoPrograma(103) = platform::CInt(forma.Arriba());
}

void Nombre_KeyPress(platform::CajaTexto& nombre, int& ascii) {
    // A job name becomes part of file names written in the old code page
    // and matched without regard to case: accented letters (and anything
    // else beyond ASCII) are refused as they are typed.
    if (ascii > 127) {
        platform::Pitido();
        ascii = 0;
        return;
    }
    ascii = FiltrarTeclaNombre(ascii, platform::Longitud(nombre.Texto()));
}

void LimpiarPegadoNombre(platform::CajaTexto& nombre) {
    std::string limpio = FiltrarNombreTrabajo(nombre.Texto());
    // Every byte of a character beyond ASCII is 0x80 or above in UTF-8.
    std::erase_if(limpio, [](char c) { return static_cast<unsigned char>(c) > 127; });
    if (limpio == nombre.Texto()) return;
    platform::Pitido();
    nombre.PonerTexto(limpio);
}

void EnfocarSiVisible(platform::CajaTexto& caja) {
    if (!caja.FormaPropietaria().Visible()) return;
    try {
        caja.Enfocar();
    } catch (const platform::ErrorBasic&) {
    }
}

bool DirectorioRepresentable(const std::string& directorio) {
    return platform::DesdeWindows1252(platform::AWindows1252(directorio)) == directorio;
}

bool AdmitirDirectorio(const std::string& directorio, const std::string& titulo) {
    if (DirectorioRepresentable(directorio)) return true;
    platform::CuadroMensaje("El nombre del directorio " + SinBarraFinal(directorio) +
                                " tiene caracteres no admitidos. Elija otro directorio.",
                            platform::estilo::kExclamacion, titulo);
    return false;
}

void ExigirDirectorioExistente(const std::string& directorio) {
    if (!platform::ExisteDirectorio(directorio)) platform::Lanzar(platform::errores::kRutaNoEncontrada, directorio);
}

void InformarErrorComprobacion(const platform::ErrorBasic& error, int linea) {
    platform::InformarError(platform::InformeError("Err:{numero}{paso}\n{texto}", 0, {}, &linea), error);
}

}  // namespace shell
