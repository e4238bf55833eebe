// The system services of the old platform: the clock, the screen size,
// starting outside programs, and the output ports the plotter was sent to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FicheroTexto;

// ---------------------------------------------------------------------------
// Clock. Local time; a test can replace the clock to fix the time of day.
struct MomentoLocal {
    int anio = 2000, mes = 1, dia = 1;     // mes 1..12, dia 1..31
    int hora = 0, minuto = 0, segundo = 0;
    double fraccion = 0;                   // fraction of the second, 0 <= f < 1
};

MomentoLocal Ahora();
// Replaces the clock (an empty function restores the system clock).
void FijarReloj(std::function<MomentoLocal()> reloj);

int MinutoDelDia();          // whole minutes since midnight, 0..1439
double Temporizador();       // Timer: seconds since midnight, with fraction
std::string TextoFecha();    // Date$: "mm-dd-yyyy"
std::string TextoHora();     // Time$: "hh:mm:ss"
std::string FechaCorta();    // the short date of the Spanish setting: "dd/mm/yyyy"
std::string TextoFecha(const MomentoLocal& m);
std::string TextoHora(const MomentoLocal& m);
std::string FechaCorta(const MomentoLocal& m);

// ---------------------------------------------------------------------------
// Screen size in pixels, set by the backend at start-up (1024 x 768 until
// then, which is also what the tests see). A twip is 1/15 of a pixel.
void FijarTamanoPantalla(int anchoPixeles, int altoPixeles);
int AnchoPantallaPixeles();
int AltoPantallaPixeles();
int AnchoPantallaTwips();
int AltoPantallaTwips();

// ---------------------------------------------------------------------------
// Outside programs. The program and its arguments are passed as they are,
// never through a shell, and the program is looked up in PATH when it names
// no directory. EjecutarPrograma does not wait: it returns whether the
// program started. EjecutarProgramaYEsperar returns its exit status, or -1
// when it did not start or did not end normally.
bool EjecutarPrograma(const std::vector<std::string>& argumentos);
int EjecutarProgramaYEsperar(const std::vector<std::string>& argumentos);

// ---------------------------------------------------------------------------
// Output devices in place of the serial and parallel ports. A device is
// named as the old program opened it: "COM1", "COM2", "LPT1" or "LPT2",
// without regard to case, optionally followed by ":" and port settings
// ("COM1:9600,N,8,1,RS,CS65535,DS,CD"). Each maps to a file, by default
// gralo-<device>.txt in the temporary directory; the mapping can be changed
// at run time (the printer set-up, a test).
bool EsDispositivoSalida(std::string_view nombre);
std::string RutaDispositivo(std::string_view nombre);    // error 52 for another name
void FijarRutaDispositivo(std::string_view nombre, const std::string& ruta);
void RestablecerDispositivos();                          // every device to its default
// Opens the device's file for writing (a new file each time).
std::unique_ptr<FicheroTexto> AbrirDispositivoSalida(std::string_view nombre);

}  // namespace platform
