/*
 * Turns an error number into the runtime's message and carries a failed command from the throw to
 * the user's report. Lanzar throws an ErrorBasic; Atrapar, wrapped around a command's body,
 * catches it and passes its number and place to InformarError, which closes files, records the
 * number, runs the clean-up and shows the box. The texts come from the patterns in InformeError,
 * filled in by Rellenar. The last number and the program's recording routine are state shared by
 * the whole process.
 */
#include "platform/error.h"

#include <new>

#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"

namespace platform {

std::string TextoError(int numero) {
    switch (numero) {
    case 3: return "Return sin GoSub";
    case 5: return "Llamada a procedimiento o argumento no válido";
    case 6: return "Desbordamiento";
    case 7: return "Memoria insuficiente";
    case 9: return "Subíndice fuera del intervalo";
    case 10: return "Matriz fija o temporalmente bloqueada";
    case 11: return "División por cero";
    case 13: return "No coinciden los tipos";
    case 14: return "Espacio de cadena insuficiente";
    case 16: return "Expresión demasiado compleja";
    case 17: return "No se puede realizar la operación requerida";
    case 18: return "Se ha producido una interrupción por parte del usuario";
    case 20: return "Reanudar sin error";
    case 28: return "Espacio de pila insuficiente";
    case 35: return "No se ha definido Sub o Function";
    case 48: return "Error al cargar la DLL";
    case 51: return "Error interno";
    case 52: return "Nombre o número de archivo incorrecto";
    case 53: return "No se ha encontrado el archivo";
    case 54: return "Modo de archivo incorrecto";
    case 55: return "El archivo ya está abierto";
    case 57: return "Error de entrada/salida";
    case 58: return "El archivo ya existe";
    case 59: return "Longitud de registro incorrecta";
    case 61: return "Disco lleno";
    case 62: return "La entrada sobrepasa el final del archivo";
    case 63: return "Número de registro incorrecto";
    case 67: return "Demasiados archivos";
    case 68: return "Dispositivo no disponible";
    case 70: return "Permiso denegado";
    case 71: return "El disco no está listo";
    case 74: return "No se puede cambiar el nombre con una unidad de disco diferente";
    case 75: return "Error de acceso a la ruta o al archivo";
    case 76: return "No se ha encontrado la ruta de acceso";
    case 91: return "Variable de objeto o la variable de bloque With no está establecida";
    case 92: return "Bucle For no inicializado";
    case 93: return "Modelo de cadena no válido";
    case 94: return "Uso no válido de Null";
    case 340: return "El elemento de la matriz de controles no existe";
    case 360: return "El objeto ya está cargado";
    case 362: return "No se pueden descargar controles creados en tiempo de diseño";
    case 380: return "El valor de la propiedad no es válido";
    case 381: return "Índice de la matriz de propiedades no válido";
    case 400: return "El formulario ya se muestra; no se puede mostrar de forma modal";
    case 481: return "Imagen no válida";
    default: return "Error definido por la aplicación o el objeto";
    }
}

namespace {
std::string Mensaje(int numero, const std::string& lugar) {
    std::string m = "Error " + std::to_string(numero) + ": " + TextoError(numero);
    if (!lugar.empty()) m += " (" + lugar + ")";
    return m;
}
}  // namespace

// The base class is initialised before the members, so Mensaje reads lugar while it is still
// intact; only afterwards is it moved into lugar_.
ErrorBasic::ErrorBasic(int numero, std::string lugar)
    : std::runtime_error(Mensaje(numero, lugar)), numero_(numero), lugar_(std::move(lugar)) {}

void Lanzar(int numero, const std::string& lugar) { throw ErrorBasic(numero, lugar); }

// ---------------------------------------------------------------------------
namespace {

// A static inside the function is built on first use, so a routine can be registered even while
// other static objects are still being initialised.
std::function<void(int)>& ManejadorUltimoError() {
    static std::function<void(int)> manejador;
    return manejador;
}
int ultimoError = 0;

// The pattern with each "{name}" replaced; an unknown name stays as it is.
std::string Rellenar(const std::string& patron, int numero, const int* paso, const std::string& lugar) {
    std::string r;
    size_t i = 0;
    while (i < patron.size()) {
        const size_t abre = patron.find('{', i);
        // With no "{" left, or one that is never closed, cierra is npos and the rest of the
        // pattern is copied literally.
        const size_t cierra = abre == std::string::npos ? abre : patron.find('}', abre);
        if (cierra == std::string::npos) {
            r.append(patron, i, std::string::npos);
            break;
        }
        r.append(patron, i, abre - i);
        // For "Err Ba:{numero}{paso}", abre is 7 and cierra 14, so the name is the 6 characters
        // from 8 and the scan resumes at 15.
        const std::string nombre = patron.substr(abre + 1, cierra - abre - 1);
        if (nombre == "numero") r += Str(numero);
        else if (nombre == "cifras") r += TextoNumero(numero);
        else if (nombre == "paso") r += paso ? Str(*paso) : std::string();
        else if (nombre == "texto") r += TextoError(numero);
        else if (nombre == "lugar") r += lugar;
        else r.append(patron, abre, cierra - abre + 1);
        // The scan moves on in the pattern, not in the result, so braces inside an inserted place
        // or text are never expanded.
        i = cierra + 1;
    }
    return r;
}

}  // namespace

void FijarManejadorErrorEvento(std::function<void(int numero)> manejador) {
    ManejadorUltimoError() = std::move(manejador);
}
int UltimoErrorEvento() { return ultimoError; }

void AnotarUltimoError(int numero) {
    // Stored before the routine runs, so a routine that calls UltimoErrorEvento already gets the
    // new number.
    ultimoError = numero;
    // Calling an empty std::function would throw, so without a registered routine only the number
    // is kept.
    if (ManejadorUltimoError()) ManejadorUltimoError()(numero);
}

std::string TextoInforme(const InformeError& informe, int numero, const std::string& lugar) {
    // The first entry with this number wins, and its text is returned as written, without filling
    // in any "{name}".
    for (const auto& [n, texto] : informe.propios)
        if (n == numero) return texto;
    return Rellenar(informe.mensaje, numero, informe.paso, lugar);
}

void InformarError(const InformeError& informe, int numero, const std::string& lugar) {
    // Closing comes first so that buffered output is written and alFallar finds no file still
    // open; failures while closing are swallowed there and cannot replace the error being
    // reported.
    CerrarTodosLosFicheros();
    AnotarUltimoError(numero);
    // The texts are built after this call, so a clean-up that changes the step behind informe.paso
    // changes what "{paso}" shows. If it throws, no box appears and the exception leaves Atrapar
    // too.
    if (informe.alFallar) informe.alFallar(numero);
    CuadroMensaje(TextoInforme(informe, numero, lugar), informe.estilo,
                  Rellenar(informe.titulo, numero, informe.paso, lugar));
}

void InformarError(const InformeError& informe, const ErrorBasic& error) {
    InformarError(informe, error.Numero(), error.Lugar());
}

bool Atrapar(const InformeError& informe, const std::function<void()>& cuerpo) {
    try {
        cuerpo();
        return true;
    } catch (const ErrorBasic& e) {
        InformarError(informe, e);
    } catch (const std::bad_alloc&) {
        // A failed allocation carries no place, so "{lugar}" comes out empty.
        InformarError(informe, errores::kSinMemoria);
    }
    return false;
}

}  // namespace platform
