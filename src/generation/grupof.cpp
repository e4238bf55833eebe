#include "generation/grupof.h"

#include <algorithm>
#include <string>

#include "generation/grupos_plantas.h"
#include "model/modelo.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/dialogo_trabajo.h"

namespace generation {

namespace {

std::string Digitos(int n) { return platform::QuitarPrimerCaracter(n); }

void LlenarCombo(platform::Combo& c, int desde, int hasta) {
    c.Vaciar();
    for (int k = desde; k <= hasta; ++k) c.AnadirElemento(Digitos(k));
}

int ValorDe(const std::string& texto) { return static_cast<int>(platform::Int(platform::Val(texto))); }

}  // namespace

GRUPOF& grupof() {
    static GRUPOF f;
    return f;
}

GRUPOF::GRUPOF() : Forma("GRUPOF") {
    PonerTitulo("Grupos de PLANTAS");
    Mover(0, 0, 5400, 4300);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 180, 1500, 255);
    Label1.PonerTitulo("No. de GRUPOS:");
    Combo1.Mover(1680, 120, 900, 315);
    Label2.Mover(2760, 180, 1400, 255);
    Label2.PonerTitulo("Grupo Número:");
    Combo2.Mover(4200, 120, 900, 315);
    Label3.Mover(120, 660, 1800, 255);
    Label3.PonerTitulo("Plantas en Obra:");
    List1.Mover(120, 960, 1800, 2100);
    Label4.Mover(3240, 660, 1800, 255);
    Label4.PonerTitulo("Plantas en Grupo");
    List2.Mover(3240, 960, 1800, 2100);
    Command1.Mover(2100, 1080, 960, 375);
    Command1.PonerTitulo("->");
    Command3.Mover(2100, 1560, 960, 375);
    Command3.PonerTitulo("<-");
    Command2.Mover(2040, 2160, 1080, 375);
    Command2.PonerTitulo("Añadir Todas");
    valigru.Mover(2040, 2640, 1080, 375);
    valigru.PonerTitulo("Quitar Todas");
    vali.Mover(1080, 3360, 1400, 420);
    vali.PonerTitulo("VALIDAR");
    cance.Mover(2880, 3360, 1400, 420);
    cance.PonerTitulo("CANCELAR");

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    Combo1.Click = [this] { Combo1_Click(); };
    Combo2.Click = [this] { Combo2_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    valigru.Click = [this] { valigru_Click(); };
    vali.Click = [this] { vali_Click(); };
    cance.Click = [this] { cance_Click(); };
}

void GRUPOF::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    const model::Modelo& m = model::modelo();
    if (m.NombreEstructura.empty()) return;
    PonerSiempreEncima(true);
    GruposEdicion = m.GruposPlantas;
    // The tables hold six groups: no more are offered.
    LlenarCombo(Combo1, 0, std::min<int>(m.NumPlantas, kMaxGruposPlantas));
    Combo1.PonerTexto(Digitos(m.GruposPlantas(0, 0)));
    LlenarCombo(Combo2, 1, m.GruposPlantas(0, 0));
    Combo2.PonerTexto("1");
    GrupoActual = 1;
    RellenarListasGrupo();
}

void GRUPOF::Form_Unload(int&) { shell::GuardarPosicionHerramientas(*this); }

void GRUPOF::RellenarListasGrupo() {
    const int n = model::modelo().NumPlantas;
    const int grupos = std::min<int>(GruposEdicion(0, 0), kMaxGruposPlantas);
    List1.Vaciar();
    List2.Vaciar();
    for (int s = 1; s <= n; ++s) {
        bool enAlguno = false;
        for (int g = 1; g <= grupos; ++g) enAlguno = enAlguno || GruposEdicion(s, g) == 1;
        if (!enAlguno) List1.AnadirElemento(Digitos(s));
        if (GrupoActual >= 1 && GrupoActual <= kMaxGruposPlantas && GruposEdicion(s, GrupoActual) == 1)
            List2.AnadirElemento(Digitos(s));
    }
}

void GRUPOF::Combo1_Click() {
    const int g = std::clamp(ValorDe(Combo1.Texto()), 0, kMaxGruposPlantas);
    GruposEdicion(0, 0) = static_cast<int16_t>(g);
    LlenarCombo(Combo2, 1, g);
    Combo2.PonerTexto("1");
    List1.Vaciar();
    List2.Vaciar();
}

void GRUPOF::Combo2_Click() {
    GrupoActual = static_cast<int16_t>(std::clamp(ValorDe(Combo2.Texto()), 0, kMaxGruposPlantas));
    RellenarListasGrupo();
}

void GRUPOF::Command1_Click() {
    if (List1.IndiceLista() < 0) {
        platform::CuadroMensaje("No se ha seleciconado planta");
        return;
    }
    const int s = ValorDe(List1.Texto());
    if (GrupoActual < 1 || GruposEdicion(s, GrupoActual) == 1) return;
    GruposEdicion(s, GrupoActual) = 1;
    RellenarListasGrupo();
}

void GRUPOF::Command3_Click() {
    if (List2.IndiceLista() < 0) {
        platform::CuadroMensaje("No se ha seleciconado planta");
        return;
    }
    const int s = ValorDe(List2.Texto());
    if (GrupoActual < 1 || GruposEdicion(s, GrupoActual) != 1) return;
    GruposEdicion(s, GrupoActual) = 0;
    RellenarListasGrupo();
}

void GRUPOF::Command2_Click() {
    if (GrupoActual <= 0) return;
    for (int k = 0; k < List1.NumElementos(); ++k) GruposEdicion(ValorDe(List1.Elemento(k)), GrupoActual) = 1;
    RellenarListasGrupo();
}

void GRUPOF::valigru_Click() {
    if (GrupoActual <= 0) return;
    for (int k = 0; k < List2.NumElementos(); ++k) GruposEdicion(ValorDe(List2.Elemento(k)), GrupoActual) = 0;
    RellenarListasGrupo();
}

void GRUPOF::vali_Click() {
    const int n = model::modelo().NumPlantas;
    const std::string fallo = ValidarGruposPlantas(GruposEdicion, n);
    if (!fallo.empty()) {
        platform::CuadroMensaje(fallo);
        return;
    }
    GuardarGruposPlantas(GruposEdicion, n);
    Descargar();
}

void GRUPOF::cance_Click() { Descargar(); }

}  // namespace generation
