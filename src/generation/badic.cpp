#include "generation/badic.h"

#include <utility>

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

int Entero(const platform::CajaTexto& c) { return static_cast<int>(platform::Int(platform::Val(c.Texto()))); }

}  // namespace

badic& barraAdicional() {
    static badic f;
    return f;
}

badic::badic() : Forma("badic") {
    PonerTitulo("Barra Adic");
    Mover(0, 0, 2500, 2800);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerCajaControl(false);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 150, 800, 255);
    Label1.PonerTitulo("Barra:");
    Label4.Mover(1000, 150, 1200, 255);
    Label2.Mover(120, 570, 800, 255);
    Label2.PonerTitulo("N.Inic:");
    Text1.Mover(1000, 540, 1200, 315);
    Label3.Mover(120, 990, 800, 255);
    Label3.PonerTitulo("N.Fin:");
    Text2.Mover(1000, 960, 1200, 315);
    Validar.Mover(120, 1500, 1000, 375);
    Validar.PonerTitulo("Validar");
    Anular.Mover(1260, 1500, 1000, 375);
    Anular.PonerTitulo("Salir");
    Anular.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    Text1.KeyPress = [this](int& a) { Text1_KeyPress(a); };
    Text2.KeyPress = [this](int& a) {
        if (a == platform::tecla::kIntro) EnfocarSiPuede(Validar);
        else FiltrarTeclaNumero(a, false, false);
    };
    Validar.GotFocus = [this] { Validar_GotFocus(); };
    Validar.Click = [this] { Validar_Click(); };
    Anular.Click = [this] { Anular_Click(); };
}

bool badic::EsperandoSegundoNudo() const { return Cargada() && !Text1.Texto().empty() && Text2.Texto().empty(); }

void badic::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    Label4.PonerTitulo(platform::Str(M().NumBarras + 1));
}

void badic::Form_Unload(int&) { shell::GuardarPosicionHerramientas(*this); }

void badic::Text1_KeyPress(int& ascii) {
    if (ascii != platform::tecla::kIntro) {
        FiltrarTeclaNumero(ascii, false, false);
        return;
    }
    const double a = platform::Val(Text1.Texto());
    if (a < 1 || a > M().NumNudos) {
        platform::Pitido();
        platform::Pitido();
        Text1.PonerTexto("");
        return;
    }
    EnfocarSiPuede(Text2);
}

void badic::Validar_GotFocus() {
    model::Modelo& m = M();
    const int a = Entero(Text1), e = Entero(Text2);
    if (a < 1 || e < 1 || a > m.NumNudos || e > m.NumNudos) return;
    const int b = m.NumBarras + 1;
    if (b > m.MaxBarras) return;
    m.BarraDefinida(b) = static_cast<int16_t>(b);
    m.NudoInicial(b) = static_cast<int16_t>(a);
    m.NudoFinal(b) = static_cast<int16_t>(e);
    views::DibujarLeyendaColores(3, b, anadida_);
    anadida_ = 0;
}

void badic::Validar_Click() {
    model::Modelo& m = M();
    int a = Entero(Text1), e = Entero(Text2);
    Text1.PonerTexto("");
    Text2.PonerTexto("");
    // A bar from a node to itself has no length: refused like a wrong node.
    if (a < 1 || a > m.NumNudos || e < 1 || e > m.NumNudos || a == e) {
        platform::Pitido();
        return;
    }
    if (e < a) std::swap(a, e);
    if (m.NumBarras + 1 > m.MaxBarras) {
        platform::Pitido();
        platform::Pitido();
        return;
    }
    shell::TomarInstantanea();
    anadida_ = 1;
    const auto n = static_cast<int16_t>(m.NumBarras + 1);
    m.NumBarras = n;
    m.NumBarrasCopia = n;
    m.NumBarrasCopia2 = n;
    m.BarraDefinida(n) = n;
    m.BarraActiva(n) = n;
    m.NudoInicial(n) = static_cast<int16_t>(a);
    m.NudoFinal(n) = static_cast<int16_t>(e);
    // The slot may hold a deleted bar's data: the bar editor starts it clean.
    m.SeccionBarra(n) = 0;
    m.MaterialBarra(n) = 0;
    m.TipoExtremos(n) = 0;
    m.AnguloBarra(n) = 0;
    m.NudoUsado(e) = static_cast<int16_t>(e);
    m.NudoUsado(a) = static_cast<int16_t>(a);
    shell::PonerPanelEstado(5, platform::QuitarPrimerCaracter(n));
    m.EstructuraModificada = -1;
    shell::RedibujarTodo();
    shell::MostrarMensaje(31);
    Label4.PonerTitulo(platform::Str(n + 1));
}

void badic::Anular_Click() {
    Text1.PonerTexto("");
    Text2.PonerTexto("");
    Descargar();
    shell::CerrarEditores();
    shell::MostrarMensaje(2);
}

}  // namespace generation
