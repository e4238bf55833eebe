#include "generation/nudonue.h"

#include "generation/herramientas_nudos.h"
#include "model/modelo.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/copias_seguridad.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"

namespace generation {

namespace {

model::Modelo& M() { return model::modelo(); }

float Valor(const platform::CajaTexto& c) { return static_cast<float>(platform::Val(c.Texto())); }

}  // namespace

NUDONUE& nudonue() {
    static NUDONUE f;
    return f;
}

NUDONUE::NUDONUE() : Forma("NUDONUE") {
    PonerTitulo("+NUDO");
    Mover(0, 0, 2500, 3400);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 150, 700, 255);
    Label1.PonerTitulo("Nudo:");
    Nudo.Mover(900, 120, 1200, 315);
    Frame1.Mover(120, 540, 2160, 1400);
    Frame1.PonerTitulo("Coords. actuales");
    const char* ejes[] = {"X:", "Z:", "Y:"};
    platform::CajaTexto* cajas[] = {&X[0], &Z[0], &Y[0]};
    for (int k = 0; k < 3; ++k) {
        Label2[k].Mover(120, 300 + 360 * k, 400, 255);
        Label2[k].PonerTitulo(ejes[k]);
        cajas[k]->Mover(600, 270 + 360 * k, 1400, 315);
    }
    Aceptar.Mover(120, 2100, 1000, 375);
    Aceptar.PonerTitulo("Validar");
    Cancelar.Mover(1260, 2100, 1000, 375);
    Cancelar.PonerTitulo("Salir");
    Cancelar.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    Nudo.Change = [this] { Nudo_Change(); };
    Nudo.KeyPress = [](int& a) { FiltrarTeclaNumero(a, false, false); };
    // Enter walks X, Z, Y and then to "Validar".
    X.KeyPress = [this](int, int& a) {
        if (a == platform::tecla::kIntro) EnfocarSiPuede(Z[0]);
        else FiltrarTeclaNumero(a, true, true);
    };
    Z.KeyPress = [this](int, int& a) {
        if (a == platform::tecla::kIntro) EnfocarSiPuede(Y[0]);
        else FiltrarTeclaNumero(a, true, true);
    };
    Y.KeyPress = [this](int, int& a) {
        if (a == platform::tecla::kIntro) EnfocarSiPuede(Aceptar);
        else FiltrarTeclaNumero(a, true, true);
    };
    Aceptar.Click = [this] { Aceptar_Click(); };
    Cancelar.Click = [this] { Cancelar_Click(); };
}

void NUDONUE::VaciarCoordenadas() {
    X[0].PonerTexto("");
    Z[0].PonerTexto("");
    Y[0].PonerTexto("");
}

void NUDONUE::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    shell::MostrarMensaje(70);
    Y[0].PonerHabilitado(true);
    Nudo.PonerTexto(platform::Str(M().NumNudos + 1));
    VaciarCoordenadas();
}

void NUDONUE::Form_Unload(int&) {
    shell::GuardarPosicionHerramientas(*this);
    shell::PonerLineaEstado("");
}

void NUDONUE::Nudo_Change() {
    const double n = platform::Val(Nudo.Texto());
    if (n == 0) return;
    if (n > M().NumNudos) {
        VaciarCoordenadas();
        return;
    }
    const int k = static_cast<int>(n);
    if (k < 1) return;
    X[0].PonerTexto(platform::Format(model::CoordNudo(k, 1), "Standard"));
    Y[0].PonerTexto(platform::Format(model::CoordNudo(k, 2), "Standard"));
    Z[0].PonerTexto(platform::Format(model::CoordNudo(k, 3), "Standard"));
    shell::MostrarMensaje(71);
}

void NUDONUE::Aceptar_Click() {
    model::Modelo& m = M();
    shell::Estado& e = shell::estado();
    const double n = platform::Int(platform::Val(Nudo.Texto()));
    if (n != m.NumNudos + 1) {
        platform::Pitido();
        return;
    }
    if (n > m.MaxNudos) {
        platform::Pitido();
        platform::Pitido();
        return;
    }
    shell::TomarInstantanea();
    m.EstructuraModificada = -1;
    const float x = Valor(X[0]), y = Valor(Y[0]), z = Valor(Z[0]);
    for (int i = 1; i <= m.NumNudos; ++i) {
        if (model::CoordNudo(i, 1) == x && model::CoordNudo(i, 2) == y && model::CoordNudo(i, 3) == z) {
            platform::Pitido();
            platform::Pitido();
            shell::PonerLineaEstado("Coords. Iguales a Nudo" + platform::Str(i));
            return;
        }
    }
    const auto nuevo = static_cast<int16_t>(n);
    m.NumNudos = nuevo;
    m.NudoDefinido(nuevo) = nuevo;
    m.NudoUsado(nuevo) = nuevo;
    m.NumNudosCopia = m.NumNudos;
    // The new node alone, on all three axes.
    const int16_t modo = e.EstadoPrograma(7);
    e.EstadoPrograma(7) = 0;
    MoverNudo(nuevo, x, y, z);
    e.EstadoPrograma(7) = modo;
    shell::RedibujarTodo();
    Nudo.PonerTexto("");
    VaciarCoordenadas();
    Nudo.PonerTexto(platform::Str(m.NumNudos + 1));
    shell::PonerPanelEstado(4, platform::QuitarPrimerCaracter(m.NumNudos));
    EnfocarSiPuede(X[0]);
}

void NUDONUE::Cancelar_Click() {
    Descargar();
    shell::CerrarEditores();
    shell::MostrarMensaje(2);
}

}  // namespace generation
