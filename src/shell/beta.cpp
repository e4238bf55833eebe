#include "shell/beta.h"

#include <vector>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/lista.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"

namespace shell {

void InformarErrorFicha(const platform::ErrorBasic& err, int linea) {
    platform::InformarError(platform::InformeError("Error abro:{numero}{paso}", 0, {}, &linea), err);
}

void ElegirBarraMostrada(int n) {
    // A view's pick already put the bar first in its list.
    shell::Estado& e = estado();
    if (e.ParametrosHerramienta(10) < 1 || e.ParametrosHerramienta(11) != n) {
        e.ParametrosHerramienta(10) = 1;
        e.ParametrosHerramienta(11) = static_cast<int16_t>(n);
    }
}

namespace {

using platform::Str;

model::Modelo& M() { return model::modelo(); }

const char* const kNombresTipo[] = {"Viga", "Pilar", "Cordon", "Montante", "Diagonal", "Otro"};

// Kind and coefficients into the records of the bars, each keeping its own
// placement; false after a file failure (reported).
bool GrabarBetas(const std::vector<int>& barras, const model::RegistroDisenoBarra& b) {
    try {
        platform::FicheroRegistros fb = model::AbrirFichasBarras();
        for (int barra : barras) {
            if (barra < 1 || barra > M().NumBarras) continue;
            model::ModificarFichaBarra(fb, barra, [&](model::RegistroDisenoBarra& f) {
                f.TipoBarra = b.TipoBarra;
                f.BetaZ = b.BetaZ;
                f.BetaX = b.BetaX;
            });
        }
        fb.Cerrar();
        return true;
    } catch (const platform::ErrorBasic& err) {
        InformarErrorFicha(err, 4);
        return false;
    }
}

}  // namespace

std::string NombreTipoBarra(int tipo) {
    if (tipo < 1 || tipo > 6) tipo = 6;
    std::string t = kNombresTipo[tipo - 1];
    return t + platform::Espacios(8 - platform::Longitud(t));
}

int16_t CoeficienteAlmacenado(const std::string& textoCaja) {
    const float valor = platform::CSng(platform::Val(textoCaja));
    const float producto = 100.0f * valor;   // a single times a whole number stays single
    return platform::Entero16(double(producto) + 0.49);
}

BETA::BETA() : Forma("BETA") {
    PonerTitulo("Retocar BETAS");
    PonerBorde(platform::EstiloBorde::HerramientaFija);
    PonerTamanoInterior(3900, 3600);
    Label1.Mover(120, 135, 600, 255);
    Label1.PonerTitulo("Barra");
    Text1.Mover(720, 90, 1200, 315);
    Label2.Mover(120, 555, 450, 255);
    EX.Mover(600, 510, 1100, 315);
    Label3.Mover(2040, 555, 450, 255);
    EY.Mover(2520, 510, 1100, 315);
    Frame1.Mover(120, 960, 3660, 1380);
    Frame1.PonerTitulo("Tipo");
    for (int t = 1; t <= 6; ++t) {
        const int fila = (t - 1) % 3, columna = (t - 1) / 3;
        TIPV[t].Mover(180 + columna * 1740, 300 + fila * 330, 1500, 255);
    }
    Command3D1.Mover(120, 2460, 1740, 405);
    Command3D1.PonerTitulo("Todas =");
    Command3D2.Mover(2040, 2460, 1740, 405);
    Command3D2.PonerTitulo("Listado");
    APLICAR.Mover(120, 3000, 1155, 405);
    APLICAR.PonerTitulo("Aplicar");
    COPIAR.Mover(1380, 3000, 1155, 405);
    COPIAR.PonerTitulo("Copiar");
    SALIR.Mover(2640, 3000, 1155, 405);
    SALIR.PonerTitulo("Salir");
    COPIA.Mover(0, 0, 300, 285);
    COPIA.PonerVisible(false);

    Load = [this] { Form_Load(); };
    Unload = [this](int& cancelar) { Form_Unload(cancelar); };
    Text1.Change = [this] { Text1_Change(); };
    COPIA.Change = [this] { COPIA_Change(); };
    APLICAR.Click = [this] { APLICAR_Click(); };
    Command3D1.Click = [this] { Command3D1_Click(); };
    Command3D2.Click = [this] { Command3D2_Click(); };
    COPIAR.Click = [this] { COPIAR_Click(); };
    SALIR.Click = [this] { SALIR_Click(); };
}

void BETA::Form_Load() {
    PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    BarraMostrada = 0;
    Ficha = model::RegistroDisenoBarra{};
    try {
        platform::FicheroRegistros fb = model::AbrirFichasBarras();   // created when missing
        fb.Cerrar();
    } catch (const platform::ErrorBasic& err) {
        InformarErrorFicha(err, 1);
    }
    for (int t = 1; t <= 6; ++t) TIPV[t].PonerTitulo(kNombresTipo[t - 1]);
    Label2.PonerTitulo("ßz:");
    Label3.PonerTitulo("ßx:");
}

void BETA::Form_Unload(int& /*cancelar*/) { GuardarPosicionHerramientas(*this); }

int16_t BETA::TipoElegido() const {
    for (int t = 1; t <= 6; ++t)
        if (TIPV[t].Valor()) return static_cast<int16_t>(t);
    return model::tipo_barra::kOtro;
}

void BETA::Text1_Change() {
    const double valor = platform::Val(Text1.Texto());
    if (valor < 1 || valor > M().NumBarras) {
        Text1.PonerTexto("");
        return;
    }
    const int n = static_cast<int>(platform::Int(valor));
    MostrarMensaje(138);
    BarraMostrada = n;
    ElegirBarraMostrada(n);
    try {
        platform::FicheroRegistros fb = model::AbrirFichasBarras();
        Ficha = model::LeerFichaBarra(fb, n);
        fb.Cerrar();
    } catch (const platform::ErrorBasic& err) {
        InformarErrorFicha(err, 2);
        Ficha = model::FichaPorDefecto(n);
    }
    TIPV[Ficha.TipoBarra].PonerValorSinEvento(true);
    EX.PonerTexto(platform::TextoNumero(Ficha.BetaZ / 100.0));
    EY.PonerTexto(platform::TextoNumero(Ficha.BetaX / 100.0));
}

void BETA::APLICAR_Click() {
    const int n = BarraMostrada;
    if (n < 1 || n > M().NumBarras) {
        platform::Pitido();
        return;
    }
    PonerLineaEstado("Nuevas Betas de barra" + Str(n));
    Ficha.TipoBarra = TipoElegido();
    Ficha.BetaZ = CoeficienteAlmacenado(EX.Texto());
    Ficha.BetaX = CoeficienteAlmacenado(EY.Texto());
    std::vector<int> barras{n};
    const shell::Estado& e = estado();
    const int enLista = e.ParametrosHerramienta(10);
    if (n <= M().NumVigasRegular && enLista >= 2)
        for (int i = 1; i <= enLista && 10 + i <= e.ParametrosHerramienta.Superior(); ++i)
            barras.push_back(e.ParametrosHerramienta(10 + i));
    GrabarBetas(barras, Ficha);
}

void BETA::Command3D1_Click() {
    model::RegistroDisenoBarra b;
    b.TipoBarra = TipoElegido();
    b.BetaZ = CoeficienteAlmacenado(EX.Texto());
    b.BetaX = CoeficienteAlmacenado(EY.Texto());
    std::vector<int> barras;
    for (int i = 1; i <= M().NumBarras; ++i) barras.push_back(i);
    GrabarBetas(barras, b);
}

void BETA::Command3D2_Click() {
    PonerPunteroPrincipal(platform::puntero::kDefecto);
    Lista& l = lista();
    // Loaded before it is filled: the window's own layout stays its design.
    l.Cargar();
    l.Ocultar();
    l.Label1.PonerTitulo("Barra     Tipo        BZ        BX");
    l.List1.Vaciar();
    try {
        platform::FicheroRegistros fb = model::AbrirFichasBarras();
        const model::Modelo& m = M();
        for (int b = 1; b <= m.NumBarras; ++b) {
            if (m.BarraActiva(b) <= 0) continue;
            const model::RegistroDisenoBarra f = model::LeerFichaBarra(fb, b);
            l.List1.AnadirElemento(platform::Format(b, "@@@@@") + "   " + NombreTipoBarra(f.TipoBarra) + "    " +
                                   platform::Format(f.BetaZ / 100.0, "000.00") + "    " +
                                   platform::Format(f.BetaX / 100.0, "000.00") + " ");
        }
        fb.Cerrar();
    } catch (const platform::ErrorBasic& err) {
        InformarErrorFicha(err, 3);
        return;
    }
    l.MostrarModal();
}

void BETA::COPIAR_Click() {
    if (BarraMostrada < 1 || BarraMostrada > M().NumBarras) {
        platform::Pitido();   // nothing shown yet: no model to copy
        return;
    }
    estado().EstadoPrograma(2) = 22;
    PonerLineaEstado("Barra Modelo" + Str(BarraMostrada) + ": Seleccione Barra a Copiar");
}

void BETA::COPIA_Change() {
    if (COPIA.Texto().empty()) return;
    const int destino = estado().ParametrosHerramienta(11);
    if (destino >= 1 && destino <= M().NumBarras && BarraMostrada >= 1) {
        PonerLineaEstado("Betas. Barra" + Str(BarraMostrada) + " copiada sobre barra" + Str(destino) +
                                  " -> Marque Nueva Barra");
        GrabarBetas({destino}, Ficha);
    } else {
        platform::Pitido();
    }
    // Emptied, so that the next pick of the same bar copies again.
    COPIA.PonerTexto("");
}

void BETA::SALIR_Click() {
    AnularModoVista();
    CerrarEditores();
    Descargar();
    MostrarMensaje(2);
}

BETA& beta() {
    static BETA f;
    return f;
}

}  // namespace shell
