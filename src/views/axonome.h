// The axonometric (3-D) windows Axonome: ten instances, slots 0..9, each
// with its drawing surface Axo and a few hidden boxes. Everything drawn on
// a window and every question asked of it goes through
// Axonome::EjecutarOrdenAxonometrica (a code and two integers); other parts
// of the program reach it through the window's command channel, the boxes
// Opcion1 (code), Opcion2 (p2), Opcion3 (p3: its change runs the command,
// "-1" when idle).
//
// The window keeps the command table; the processors of the view commands
// (projection, drawing, picks, overlays) register themselves into
// ordenesAxo() from their own files, so this file knows none of them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controles.h"
#include "platform/forma.h"
#include "shell/reinicio.h"

namespace views {

// --- Command codes of the channel -------------------------------------------
namespace orden_axo {
inline constexpr int kRedibujar = -1;        // full redraw, view kept
inline constexpr int kVistaNueva = 0;        // full redraw from the preset view, fitted
inline constexpr int kRepintar = 1;          // from the stored projection
inline constexpr int kDibujarBarra = 4;      // p2 bar: draw when active, erase when not
inline constexpr int kElegirNudo = 7;        // out p2: node at XVE/YVE(20)
inline constexpr int kElegirBarra = 8;       // out p2: bar at the point
inline constexpr int kElegirZona = 9;        // out p2: slab panel nearest the point
inline constexpr int kCarga = 10;            // p2 4 node, 5 bar, 6 zone; p3 element
inline constexpr int kZoom = 11;             // XVE/YVE(51), (52) in Axo units
inline constexpr int kDiagrama = 12;         // p2 kind, p3 bar; (0, 0): view point
inline constexpr int kImprimir = 13;
inline constexpr int kResaltarBarra = 14;    // p2 bar
inline constexpr int kProyectarBarra = 15;   // p2 bar: DatosDibujoBarra(11..22)
inline constexpr int kProyectarNudo = 16;    // p2 node: DatosDibujoBarra(11), (12)
}  // namespace orden_axo

// --- The view of one window ---------------------------------------------------
struct VistaAxo {
    float EscalaVista = 0;        // S, logical units per metre; 0: fit at the next redraw
    float OrigenVistaX = 0;       // OX
    float OrigenVistaY = 0;       // OY
    // The world box (XMin, ZMin, XMax, ZMax) and its switch.
    float CajaXMin = -1000, CajaZMin = -1000, CajaXMax = 1000, CajaZMax = 1000;
    int16_t SinRecorte = 1;
    shell::AngulosVista AngulosIniciales;   // the preset taken at load
    // Rotated points: 1..NumNudos the nodes, NumNudos + 1..+4 the origin and
    // the unit points of X, Y, Z; 0 a scratch point. Sized NumNudos + 5.
    std::vector<float> ProyU, ProyV, ProyW;
    bool PrimeraOrden = true;     // no command has run on this window yet
};

// Program-wide cells of the 3-D windows.
struct CeldasAxo {
    std::array<float, 3> EscalasCargas{};   // the three numbers of DF.DAT
    std::string CapaDxfVista = "1";
};
CeldasAxo& celdasAxo();

// --- The window -----------------------------------------------------------------
class Axonome : public platform::Forma {
public:
    explicit Axonome(int slot);

    int Slot() const { return slot_; }

    platform::CajaImagen Axo{*this, "Axo"};
    platform::CajaTexto Opcion1{*this, "Opcion1"};
    platform::CajaTexto Opcion2{*this, "Opcion2"};
    platform::CajaTexto Opcion3{*this, "Opcion3"};
    // The view boxes: "0" in Escala forgets scale and box; "0" in YVE55
    // makes the next command take the preset angles. XVE55 elevation, YVE55
    // azimuth, in degrees, as a number's text with a sign position.
    platform::CajaTexto Escala{*this, "Escala"};
    platform::CajaTexto XVE55{*this, "XVE55"};
    platform::CajaTexto YVE55{*this, "YVE55"};

    VistaAxo Vista;

    platform::Superficie& Lienzo() { return Axo.Dibujo(); }
    float Elevacion() const;      // value of XVE55
    float Azimut() const;         // value of YVE55
    void PonerAngulos(float elevacion, float azimut);

    // Runs one command. p2 is in-out (the picks answer through it). With no
    // node in the model nothing runs. An error inside shows "ERROR-AXO:" and
    // sets UltimoError; what was drawn stays.
    void EjecutarOrdenAxonometrica(int op, int16_t& p2, int16_t p3);

private:
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void Form_Unload(int& cancelar);
    void Axo_Paint();
    void Opcion3_Change();

    int slot_;
};

// --- The command table ------------------------------------------------------------
// A processor of one code. The common first steps of every command
// (angles, eye vector, DF.DAT) have run when it is called.
using ProcesadorOrdenAxo = std::function<void(Axonome&, int op, int16_t& p2, int16_t p3)>;
struct OrdenesAxo {
    // Steps that run before every command (after DF.DAT was read), e.g. the
    // preset angles and the eye vector.
    std::function<void(Axonome&, int op)> Preparar;
    // By code; a code with no processor runs the one of kRedibujar.
    std::map<int, ProcesadorOrdenAxo> Procesadores;
};
OrdenesAxo& ordenesAxo();

// --- The registry -----------------------------------------------------------------
inline constexpr int kSlotsAxo = 10;
// The instance of a slot (made on first use; not loaded until opened).
Axonome& VentanaAxo(int slot);
// All ten instances, slot order.
std::array<Axonome*, kSlotsAxo> VentanasAxo();
// -1 while open, 0 when free.
int16_t VentanaAxoAbierta(int slot);
std::vector<int> SlotsAxoAbiertos();
// "Axonométrica - " + (slot + 1).
std::string TituloVentanaAxo(int slot);
// Opens the slot's window with a preset view: AngulosVistaNueva = angulos,
// caption set, loaded and shown (its load draws it), slot marked, counted
// in NumVentanasAxo. An open slot is left as it is.
void AbrirVentanaAxo(int slot, const shell::AngulosVista& angulos);
// Closes (unloads) the slot's window; frees the slot.
void CerrarVentanaAxo(int slot);
void CerrarVentanasAxo();

// --- Senders ------------------------------------------------------------------------
// Writes op, p2, p3 into the slot's channel (number texts without a leading
// blank) and returns the p2 the window answers. A closed slot: nothing runs
// and p2 comes back unchanged.
int16_t EnviarOrdenAxo(int slot, int op, int p2 = 0, int p3 = 0);
// Command 4 / 14 to every open window; 14 first highlights the bar in the
// plan (kernel code 26150).
void RedibujarBarraAxonometricas(int16_t barra);
void ResaltarBarraAxonometricas(int16_t barra);
// The windows of the contracts "every open window when EstadoPrograma(104)
// is 1, else the active one" and "the active one only".
std::vector<int> VentanasAxoDestino();
std::vector<int> VentanaAxoActivaAbierta();

// Reads DirPrograma + "DF.DAT" into celdasAxo().EscalasCargas (errors raise).
void LeerEscalasDibujo();

// Fills the shell's hooks of the 3-D windows, layouts and palettes.
void InstalarVentanasAxo();

}  // namespace views
