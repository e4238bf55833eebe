#include "generation/inclina.h"

#include "generation/herramientas_nudos.h"
#include "model/modelo.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/copias_seguridad.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"
#include "views/resaltado.h"

namespace generation {

namespace {

model::Modelo& M() { return model::modelo(); }
shell::Estado& E() { return shell::estado(); }

bool EsReticular() { return M().TipoEstructura == 5; }
bool EsEspacial() { return M().TipoEstructura == 1; }

std::string Estandar(float v) { return platform::Format(v, "Standard"); }

}  // namespace

Inclina& inclina() {
    static Inclina f;
    return f;
}

Inclina::Inclina() : Forma("Inclina") {
    PonerTitulo("Inclina");
    Mover(0, 0, 3500, 3500);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 150, 700, 255);
    Label1.PonerTitulo("Nudo:");
    Nudo.Mover(900, 120, 1200, 315);
    Label3.Mover(240, 570, 1440, 255);
    Label3.PonerTitulo("Coords. actuales");
    Label4.Mover(1920, 570, 1440, 255);
    Label4.PonerTitulo("Coords. finales");
    const char* ejes[] = {"X:", "Z:", "Y:"};
    for (int i = 0; i <= 1; ++i) {
        platform::CajaTexto* cajas[] = {&X[i], &Z[i], &Y[i]};
        for (int k = 0; k < 3; ++k) {
            Label2[3 * i + k].Mover(240 + 1680 * i, 900 + 360 * k, 300, 255);
            Label2[3 * i + k].PonerTitulo(ejes[k]);
            cajas[k]->Mover(600 + 1680 * i, 870 + 360 * k, 960, 315);
        }
    }
    Aceptar.Mover(300, 2300, 1300, 375);
    Aceptar.PonerTitulo("Inclinar");
    Aceptar.PonerEsDefecto(true);
    Cancelar.Mover(1900, 2300, 1300, 375);
    Cancelar.PonerTitulo("Salir");
    Cancelar.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    Nudo.Change = [this] { Nudo_Change(); };
    Nudo.KeyPress = [](int& a) { FiltrarTeclaNumero(a, false, false); };
    X.KeyPress = [this](int i, int& a) { X_KeyPress(i, a); };
    Z.KeyPress = [this](int i, int& a) { Z_KeyPress(i, a); };
    Y.KeyPress = [this](int i, int& a) { Y_KeyPress(i, a); };
    Aceptar.Click = [this] { Aceptar_Click(); };
    Cancelar.Click = [this] { Cancelar_Click(); };
}

void Inclina::HabilitarAlturas() {
    const bool alturas = !(E().EstadoPrograma(7) == 1 || EsReticular());
    Y[0].PonerHabilitado(alturas);
    Y[1].PonerHabilitado(alturas);
}

void Inclina::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    shell::MostrarMensaje(34);
    HabilitarAlturas();
    Aceptar.PonerEsDefecto(true);
}

void Inclina::Form_Unload(int&) {
    shell::GuardarPosicionHerramientas(*this);
    shell::PonerLineaEstado("");
}

void Inclina::Nudo_Change() {
    shell::Estado& e = E();
    const double v = platform::Val(Nudo.Texto());
    if (v > M().NumNudos) {
        platform::Pitido();
        return;
    }
    const int n = static_cast<int>(v);
    if (n < 1) return;
    e.ElementoElegido = Nudo.Texto();
    views::ResaltarNudo();
    X[0].PonerTexto(Estandar(model::CoordNudo(n, 1)));
    if (EsReticular()) {
        // The plan of a waffle slab may be drawn mirrored in Z.
        const float z = model::CoordNudo(n, 3);
        Z[0].PonerTexto(Estandar(e.EstadoPrograma(100) < 0 ? e.YVE(100) - z : z));
    } else {
        Y[0].PonerTexto(Estandar(model::CoordNudo(n, 2)));
        Z[0].PonerTexto(Estandar(model::CoordNudo(n, 3)));
    }
    shell::MostrarMensaje(89);
    HabilitarAlturas();
}

void Inclina::X_KeyPress(int indice, int& ascii) {
    if (indice == 1) Aceptar.PonerEsDefecto(false);
    if (ascii != platform::tecla::kIntro) {
        FiltrarTeclaNumero(ascii, true, true);
        return;
    }
    if (indice == 1) EnfocarSiPuede(Z[1]);
}

void Inclina::Z_KeyPress(int indice, int& ascii) {
    if (ascii != platform::tecla::kIntro) {
        FiltrarTeclaNumero(ascii, true, true);
        return;
    }
    if (indice != 1) return;
    const int modo = E().EstadoPrograma(7);
    if (EsEspacial() && modo == 0) EnfocarSiPuede(Y[1]);
    else if ((EsEspacial() && modo > 0) || EsReticular()) Aceptar.PonerEsDefecto(true);
}

void Inclina::Y_KeyPress(int indice, int& ascii) {
    if (ascii != platform::tecla::kIntro) {
        FiltrarTeclaNumero(ascii, true, true);
        return;
    }
    if (indice != 1) return;
    EnfocarSiPuede(Aceptar);
    Aceptar.PonerEsDefecto(true);
}

void Inclina::Aceptar_Click() {
    shell::Estado& e = E();
    Aceptar.PonerEsDefecto(true);
    if (X[1].Texto().empty() && Y[1].Texto().empty() && Z[1].Texto().empty()) {
        platform::Pitido();
        return;
    }
    if (X[1].Texto().empty()) X[1].PonerTexto(X[0].Texto());
    if (Y[1].Texto().empty()) Y[1].PonerTexto(Y[0].Texto());
    if (Z[1].Texto().empty()) Z[1].PonerTexto(Z[0].Texto());
    M().EstructuraModificada = -1;
    shell::TomarInstantanea();
    const auto nudo = static_cast<int16_t>(platform::Val(Nudo.Texto()));
    const auto x = static_cast<float>(platform::Val(X[1].Texto()));
    auto y = static_cast<float>(platform::Val(Y[1].Texto()));
    auto z = static_cast<float>(platform::Val(Z[1].Texto()));
    if (e.EstadoPrograma(7) == 1) y = 0;
    if (EsReticular() && e.EstadoPrograma(100) < 0) z = e.YVE(100) - z;
    if (nudo >= 1 && nudo <= M().NumNudos) MoverNudo(nudo, x, y, z);
    shell::RedibujarTodo();
    Nudo.PonerTexto("");
    for (int i = 0; i <= 1; ++i) {
        X[i].PonerTexto("");
        Y[i].PonerTexto("");
        Z[i].PonerTexto("");
    }
    EnfocarSiPuede(Nudo);
}

void Inclina::Cancelar_Click() {
    Descargar();
    shell::CerrarEditores();
    shell::MostrarMensaje(2);
}

}  // namespace generation
