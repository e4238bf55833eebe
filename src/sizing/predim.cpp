#include "sizing/predim.h"

#include <cmath>
#include <string>

#include "generation/zonas_viguetas.h"
#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "model/topologia.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/copias_seguridad.h"
#include "shell/dialogo_trabajo.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/lista.h"
#include "shell/mensajes.h"
#include "shell/teclas_numericas.h"
#include "sizing/predim_cargas.h"

namespace sizing {

Predim& predim() {
    static Predim f;
    return f;
}

Predim::Predim() : Forma("Predim") {
    PonerTitulo("Predimensionamiento");
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    PonerTamanoInterior(4800, 4440);
    Label4.Mover(120, 120, 4560, 255);
    Label4.PonerTitulo("CARGAS");
    Label4.PonerAlineacion(platform::AlineacionTexto::Centro);
    Label1.Mover(120, 540, 2640, 255);
    Label1.PonerTitulo("Carga muerta (t/m^2):");
    Panel3D1.Mover(2880, 480, 1800, 375);
    CargaMuerta.Mover(30, 30, 1740, 315);
    Label2.Mover(120, 960, 2640, 255);
    Label2.PonerTitulo("Sobrecarga uso (t/m^2):");
    Panel3D2.Mover(2880, 900, 1800, 375);
    Sobrecarga.Mover(30, 30, 1740, 315);
    Label3.Mover(120, 1380, 2640, 255);
    Label3.PonerTitulo("Viento:");
    Panel3D3.Mover(2880, 1320, 1800, 375);
    Viento.Mover(30, 30, 1740, 315);
    Sismo.Mover(120, 1800, 2640, 315);
    Sismo.PonerTitulo("Sismo:   ");
    SSFrame1.Mover(120, 2220, 2280, 1560);
    SSFrame1.PonerTitulo("Coefs Mayorac");
    const char* normas[] = {"EHE-98", "EH-91", "MV(EA-95)", "EC-3"};
    for (int k = 0; k <= 3; ++k) {
        NORMI[k].Mover(120, 300 + k * 300, 2040, 255);
        NORMI[k].PonerTitulo(normas[k]);
    }
    Label5.Mover(2520, 2280, 2160, 255);
    Label5.PonerTitulo("Nivel de Control:");
    Combo1.Mover(2520, 2640, 2160, 315);
    Aceptar.Mover(480, 3900, 1560, 420);
    Aceptar.PonerTitulo("Aceptar");
    Cancelar.Mover(2760, 3900, 1560, 420);
    Cancelar.PonerTitulo("Cancelar");
    Cancelar.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    CargaMuerta.KeyPress = [this](int& a) { CargaMuerta_KeyPress(a); };
    Sobrecarga.KeyPress = [this](int& a) { Sobrecarga_KeyPress(a); };
    Viento.KeyPress = [this](int& a) { Viento_KeyPress(a); };
    Aceptar.Click = [this] { Aceptar_Click(); };
    Cancelar.Click = [this] { Cancelar_Click(); };
}

void Predim::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    if (model::modelo().NumHipotesis > 0) shell::MostrarMensaje(48);
    NORMI[0].PonerValor(true);
    Combo1.Vaciar();
    for (const char* t : {"Reducido", "Normal", "Intenso"}) Combo1.AnadirElemento(t);
    Combo1.PonerIndiceLista(1);
}

void Predim::Form_Unload(int&) { shell::GuardarPosicionHerramientas(*this); }

namespace {

// Enter moves on to the next box; any other key is a number's.
void TeclaCaja(Predim& f, int& ascii, platform::Control& siguiente) {
    if (ascii == platform::tecla::kIntro) {
        ascii = 0;
        if (f.Visible()) siguiente.Enfocar();
        return;
    }
    shell::FiltrarTeclaNumero(ascii, {.signo = true, .decimales = true});
}

}  // namespace

void Predim::CargaMuerta_KeyPress(int& ascii) { TeclaCaja(*this, ascii, Sobrecarga); }
void Predim::Sobrecarga_KeyPress(int& ascii) { TeclaCaja(*this, ascii, Viento); }
void Predim::Viento_KeyPress(int& ascii) { TeclaCaja(*this, ascii, Aceptar); }

ParametrosPredim Predim::Parametros() const {
    auto valor = [](const platform::CajaTexto& c) { return static_cast<float>(std::fabs(platform::Val(c.Texto()))); };
    ParametrosPredim p;
    p.CargaMuerta = valor(CargaMuerta);
    p.Sobrecarga = valor(Sobrecarga);
    p.Viento = valor(Viento);
    p.ConSismo = Sismo.Valor() == 1 ? 1 : 0;
    p.Norma = 0;
    for (int k = 0; k <= 3; ++k)
        if (NORMI[k].Valor()) {
            p.Norma = static_cast<int16_t>(k);
            break;
        }
    p.NivelControl = Combo1.IndiceLista();
    return p;
}

void Predim::Aceptar_Click() {
    model::Modelo& m = model::modelo();
    shell::Estado& e = shell::estado();
    m.EstructuraModificada = -1;
    e.ParametrosHerramienta(0) = 1;
    const ParametrosPredim p = Parametros();
    e.ParametrosHerramienta(1) = 4;
    shell::PonerPunteroPrincipal(platform::puntero::kReloj);
    if (e.EstadoPrograma(199) > 0) shell::GestionarCopiaSeguridad(3);
    {
        int16_t modo = 4, valor1 = 0, valor2 = 0, peticion = 0;
        std::string texto = "0";
        generation::GestionarZonasViguetas(modo, valor1, valor2, peticion, texto);
    }
    platform::CerrarTodosLosFicheros();
    shell::PonerPunteroPrincipal(platform::puntero::kReloj);
    PredimensionarSecciones(p);
    platform::CerrarTodosLosFicheros();
    shell::PonerPunteroPrincipal(platform::puntero::kDefecto);
    platform::Atrapar(platform::InformeError("ERROR:{numero}"), [] { model::GrabarEstructura(); });
    shell::PonerPanelEstado(6, platform::Str(m.NumHipotesis));
    Ocultar();
    shell::MostrarMensaje(2);
}

void Predim::Cancelar_Click() {
    Descargar();
    shell::MostrarMensaje(2);
}

void PredimensionarSecciones(const ParametrosPredim& p) {
    int linea = 0;
    platform::InformeError informe("ERROR:{numero}{paso}", platform::estilo::kExclamacion, {}, &linea);
    platform::Atrapar(informe, [&] {
        model::NormalizarTopologia();
        model::Modelo& m = model::modelo();
        const std::vector<float> areas = LeerAreasTributarias(shell::RutaProgramaEscritura("$$"), m.NumBarras);
        ProponerSecciones(p, areas, &linea);
        if (shell::lista().List1.NumElementos() > 0) shell::lista().MostrarModal();
        linea = 100;
        // The proposal touched sections, materials and end codes only.
        if (m.NumHipotesis == 0) GenerarCargasPredimNormalizada(p);
    });
    platform::CerrarTodosLosFicheros();
}

void AbrirPredimensionado() {
    Predim& f = predim();
    f.MostrarModal();
    f.Descargar();
}

}  // namespace sizing
