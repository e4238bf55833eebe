#include "loads/panelc.h"

#include <algorithm>
#include <string>

#include "loads/teclas_cargas.h"
#include "model/apoyos_claves.h"
#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"

namespace loads {

namespace {

const char* const kCabeceras[7] = {"Nudo", "Des. X", "Des. Y", "Des. Z", "Giro X", "Giro Y", "Giro Z"};
const char* const kCabecerasEmparrillado[7] = {"Nudo", "      ", "      ", "Des. Y", "Giro X", "Giro Z", "      "};

std::string AlinearDerecha(std::string t, size_t ancho) {
    if (t.size() < ancho) t.insert(0, ancho - t.size(), ' ');
    return t;
}

void LineaEstado(const std::string& texto) {
    shell::estado().TextoMensaje = texto;
    shell::MostrarMensaje(0);
}

void DosPitidos() {
    platform::Pitido();
    platform::Pitido();
}

}  // namespace

PANELC& panelc() {
    static PANELC f;
    return f;
}

int PANELC::Capacidad() { return static_cast<int>(platform::CInt(model::modelo().MaxNudos / 2.0)); }

PANELC::PANELC() : Forma("PANELC") {
    PonerTitulo("COND.CONTORNO");
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerTamanoInterior(7680, 5520);
    Label3.Mover(120, 120, 5400, 300);
    Label4.Mover(5640, 120, 1920, 300);
    Label5.Mover(120, 480, 1800, 255);
    Label5.PonerTitulo("0:Mov Imp");
    Label6.Mover(2040, 480, 1800, 255);
    Label6.PonerTitulo("1:Mov Libre");
    Label7.Mover(3960, 480, 1800, 255);
    Label7.PonerTitulo("K:Resorte");
    Grid1.Mover(120, 840, 7440, 3000);
    Label1.Mover(120, 4020, 1200, 255);
    nudori.Mover(1380, 3980, 960, 315);
    Label2.Mover(2460, 4020, 1000, 255);
    Text1.Mover(3480, 3980, 1200, 315);
    NudoDestino.Mover(4800, 3980, 600, 315);
    NudoDestino.PonerVisible(false);
    const struct { platform::Boton* b; const char* t; } botones[] = {
        {&ANADIR, "Añadir"},    {&BORRAR, "Borrar"}, {&CORREGIR, "Corregir"},   {&COPIAR, "Copiar"},
        {&Command1, "Copia Gr."}, {&SALIR, "Abandonar"}, {&VALIDAR, "Validar"}};
    for (int i = 0; i < 7; ++i) {
        botones[i].b->Mover(120 + 1080 * i, 4800, 1000, 420);
        botones[i].b->PonerTitulo(botones[i].t);
    }

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    ANADIR.Click = [this] { ANADIR_Click(); };
    BORRAR.Click = [this] { BORRAR_Click(); };
    CORREGIR.Click = [this] { CORREGIR_Click(); };
    SALIR.Click = [this] { SALIR_Click(); };
    VALIDAR.Click = [this] { VALIDAR_Click(); };
    COPIAR.Click = [this] { COPIAR_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    nudori.Change = [this] { nudori_Change(); };
    nudori.KeyPress = [this](int& a) { nudori_KeyPress(a); };
    Text1.KeyPress = [this](int& a) { Text1_KeyPress(a); };
    NudoDestino.Change = [this] { NudoDestino_Change(); };
}

const char* PANELC::Cabecera(int columna) const {
    return (model::modelo().TipoEstructura == 5 ? kCabecerasEmparrillado : kCabeceras)[columna];
}

void PANELC::Form_Load() {
    shell::PonerEnPosicionHerramientas(*this);
    PonerSiempreEncima(true);
    nudori.PonerVisible(false);
    Text1.PonerVisible(false);
    Text1.PonerTexto("");
    Label1.PonerTitulo("");
    Label2.PonerTitulo("");
    EstadoEdicion = 0;
    Label3.PonerTitulo("CONDICIONES DE CONTORNO");
    model::Modelo& m = model::modelo();
    m.PrimeraComponente = 1;
    m.UltimaComponente = 6;
    if (m.TipoEstructura == 5) {
        m.PrimeraComponente = 3;
        m.UltimaComponente = 5;
    }
    if (m.NumNudosApoyo < 0) m.NumNudosApoyo = 0;
    Apoyos.clear();
    if (m.NumNudosApoyo > 0) {
        try {
            const int comp = m.UltimaComponente - m.PrimeraComponente + 1;
            const model::CondicionesApoyos c =
                model::LeerApoyos(model::RutaTrabajo("R1"), model::RutaTrabajo("R2"), comp);
            for (size_t j = 0; j < c.nudos.size(); ++j) {
                Apoyo a;
                a.nudo = c.nudos[j];
                for (int k = 0; k < comp; ++k) a.valor.at(m.PrimeraComponente + k) = c.valores.at(j * comp + k);
                Apoyos.push_back(a);
            }
        } catch (const platform::ErrorBasic& e) {
            shell::estado().UltimoError = static_cast<int16_t>(e.Numero());
            platform::CuadroMensaje("Error:" + platform::Str(e.Numero()) + " " + e.Lugar());
            platform::CerrarTodosLosFicheros();
        }
    }
    Refrescar();
}

void PANELC::Refrescar() {
    const model::Modelo& m = model::modelo();
    const int n = static_cast<int>(Apoyos.size());
    Grid1.PonerFilas(n + 1);
    Grid1.PonerColumnas(7);
    const int ancho = platform::CInt(Grid1.Ancho() / 7.0);
    for (int c = 1; c <= 6; ++c) Grid1.PonerAnchoColumna(c, ancho);
    for (int c = 0; c <= 6; ++c) Grid1.PonerTextoCelda(0, c, Cabecera(c));
    for (int j = 1; j <= n; ++j) {
        const Apoyo& a = Apoyos[static_cast<size_t>(j - 1)];
        Grid1.PonerTextoCelda(j, 0, AlinearDerecha(platform::TextoNumero(a.nudo), 4) + "  ");
        for (int c = 1; c <= 6; ++c) {
            const bool usada = c >= m.PrimeraComponente && c <= m.UltimaComponente;
            Grid1.PonerTextoCelda(
                j, c, usada ? AlinearDerecha(platform::TextoNumero(platform::Int(a.valor.at(c) + 0.5)), 5) : "");
        }
    }
    Label4.PonerTitulo("NC=" + platform::Str(n));
}

int PANELC::Buscar(int nudo) const {
    for (size_t j = 0; j < Apoyos.size(); ++j)
        if (Apoyos[j].nudo == nudo) return static_cast<int>(j) + 1;
    return 0;
}

void PANELC::ANADIR_Click() {
    shell::estado().EstadoPrograma(2) = 1;
    Label1.PonerTitulo("Nudo:");
    nudori.PonerVisible(true);
    nudori.PonerTexto("");
    nudori.Enfocar();
}

void PANELC::nudori_KeyPress(int& ascii) {
    if (ascii == platform::tecla::kIntro) {
        ascii = 0;
        nudori.PonerTexto(nudori.Texto() + "\r");
        return;
    }
    FiltrarTeclaNumero(ascii, {});
}

void PANELC::nudori_Change() {
    const std::string& t = nudori.Texto();
    if (t.empty() || t.back() != '\r') return;
    const model::Modelo& m = model::modelo();
    const double v = platform::Val(t);
    if (v < 1 || v > m.NumNudos) {
        platform::Pitido();
        nudori.PonerTexto("");
        return;
    }
    const int nudo = platform::CInt(v);
    // A node already listed has its entry edited, not a second one.
    int entrada = Buscar(nudo);
    if (entrada == 0) {
        if (static_cast<int>(Apoyos.size()) >= Capacidad()) {
            DosPitidos();
            nudori.PonerTexto("");
            return;
        }
        entrada = static_cast<int>(Apoyos.size()) + 1;
    }
    Label1.PonerTitulo("N-" + platform::Str(nudo));
    EstadoEdicion = 1;
    EntradaEditada = entrada;
    NudoAnadido = entrada <= static_cast<int>(Apoyos.size()) ? Apoyos[static_cast<size_t>(entrada - 1)] : Apoyo{};
    NudoAnadido.nudo = static_cast<int16_t>(nudo);
    ComponenteEditada = m.PrimeraComponente;
    Label2.PonerTitulo(Cabecera(ComponenteEditada));
    Text1.PonerTexto("");
    Text1.PonerVisible(true);
    Text1.Enfocar();
}

void PANELC::Text1_KeyPress(int& ascii) {
    if (ascii != platform::tecla::kIntro) {
        FiltrarTeclaNumero(ascii, {.signo = true, .decimales = true});
        return;
    }
    ascii = 0;
    const model::Modelo& m = model::modelo();
    const float valor = platform::CSng(platform::Val(Text1.Texto()));
    if (EstadoEdicion == 1) {
        NudoAnadido.valor.at(ComponenteEditada) = valor;
        ++ComponenteEditada;
        if (ComponenteEditada <= m.UltimaComponente) {
            Label2.PonerTitulo(Cabecera(ComponenteEditada));
            Text1.PonerTexto("");
            return;
        }
        if (EntradaEditada > static_cast<int>(Apoyos.size())) Apoyos.push_back(NudoAnadido);
        else Apoyos[static_cast<size_t>(EntradaEditada - 1)] = NudoAnadido;
        if (shell::estado().EstadoPrograma(2) == 1) nudori.PonerVisible(false);
    } else if (EstadoEdicion == 2) {
        Apoyos.at(static_cast<size_t>(EntradaEditada - 1)).valor.at(ComponenteEditada) = valor;
    } else {
        return;
    }
    EstadoEdicion = 0;
    Label1.PonerTitulo("");
    Label2.PonerTitulo("");
    Text1.PonerVisible(false);
    Refrescar();
}

void PANELC::CORREGIR_Click() {
    const model::Modelo& m = model::modelo();
    const int f = Grid1.Fila(), c = Grid1.Columna();
    if (Apoyos.empty() || f < 1 || f > static_cast<int>(Apoyos.size())) {
        platform::Pitido();
        return;
    }
    if (c < m.PrimeraComponente || c > m.UltimaComponente) {
        DosPitidos();
        return;
    }
    EstadoEdicion = 2;
    EntradaEditada = f;
    ComponenteEditada = static_cast<int16_t>(c);
    const Apoyo& a = Apoyos[static_cast<size_t>(f - 1)];
    Label1.PonerTitulo("N-" + platform::Str(a.nudo));
    Label2.PonerTitulo(Cabecera(c));
    // The stored value, not the rounded one the cell shows: a spring of 0.4
    // must not become a fixed support by a correction of nothing.
    Text1.PonerTexto(platform::QuitarPrimerCaracter(a.valor.at(c)));
    Label1.PonerVisible(true);
    Label2.PonerVisible(true);
    Text1.PonerVisible(true);
    Text1.Enfocar();
}

void PANELC::BORRAR_Click() {
    const int f = Grid1.Fila();
    if (Apoyos.empty() || f < 1 || f > static_cast<int>(Apoyos.size())) {
        platform::Pitido();
        return;
    }
    Apoyos.erase(Apoyos.begin() + (f - 1));
    Refrescar();
}

void PANELC::COPIAR_Click() {
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(2) = 2;
    nudori.PonerTexto("");
    e.ElementoModelo = 0;
    LineaEstado("Copiar Cond. Contorno: Marque Nudo Modelo");
    Label1.PonerTitulo("");
}

void PANELC::Command1_Click() {
    shell::Estado& e = shell::estado();
    e.EstadoPrograma(2) = 3;
    nudori.PonerTexto("");
    e.ElementoModelo = 0;
    e.ElementoElegido = platform::TextoNumero(0);
    LineaEstado("Copiar Cond. Contorno Grupo: Marque Nudo Modelo");
    Label1.PonerTitulo("");
}

void PANELC::NudoDestino_Change() {
    shell::Estado& e = shell::estado();
    const model::Modelo& m = model::modelo();
    const int modelo = static_cast<int>(e.ElementoModelo);
    const int k = Buscar(modelo);
    std::vector<int> destinos;
    if (e.EstadoPrograma(2) == 2) {
        const int t = platform::CInt(platform::Val(NudoDestino.Texto()));
        if (t <= 0 || t > m.NumNudos || m.NudoDefinido(t) == 0) {
            DosPitidos();
            return;
        }
        destinos.push_back(t);
    } else if (e.EstadoPrograma(2) == 3) {
        if (e.EstadoPrograma(100) < 0) {
            e.YVE(21) = e.YVE(100) - e.YVE(21);
            e.YVE(22) = e.YVE(100) - e.YVE(22);
        }
        if (e.XVE(21) > e.XVE(22)) std::swap(e.XVE(21), e.XVE(22));
        if (e.YVE(21) > e.YVE(22)) std::swap(e.YVE(21), e.YVE(22));
        for (int n = 1; n <= m.NumNudos; ++n) {
            // Nodes never defined hold coordinates of 0 and are no targets.
            if (m.NudoDefinido(n) == 0) continue;
            const float x = model::CoordNudo(n, 1), z = model::CoordNudo(n, 3);
            if (x > e.XVE(21) && x < e.XVE(22) && z > e.YVE(21) && z < e.YVE(22)) destinos.push_back(n);
        }
    } else {
        return;
    }
    std::string aviso;
    for (int t : destinos) {
        aviso = "Copiar Cond.Contorno: Nudo" + platform::Str(modelo) + " copiado sobre nudo " + platform::Str(t) +
                ". Seleccione nuevo Nudo.";
        LineaEstado(aviso);
        int j = Buscar(t);
        if (k != 0) {
            if (j == 0) {
                if (static_cast<int>(Apoyos.size()) >= Capacidad()) {
                    DosPitidos();
                    break;
                }
                Apoyos.push_back({});
                j = static_cast<int>(Apoyos.size());
            }
            Apoyo a = Apoyos[static_cast<size_t>(k - 1)];
            a.nudo = static_cast<int16_t>(t);
            Apoyos[static_cast<size_t>(j - 1)] = a;
        } else if (j != 0) {
            Apoyos.erase(Apoyos.begin() + (j - 1));
        }
    }
    Refrescar();
    shell::RedibujarTodo();
    // The redraw puts the storey mode's message on the status line; the copy's
    // report is what the user needs to read before the next pick.
    if (!aviso.empty()) LineaEstado(aviso);
}

void PANELC::VALIDAR_Click() {
    model::Modelo& m = model::modelo();
    m.EstructuraModificada = -1;
    const int comp = m.UltimaComponente - m.PrimeraComponente + 1;
    std::vector<int16_t> nudos;
    std::vector<float> valores;
    for (const Apoyo& a : Apoyos) {
        nudos.push_back(a.nudo);
        for (int c = m.PrimeraComponente; c <= m.UltimaComponente; ++c) valores.push_back(a.valor.at(c));
    }
    try {
        model::EscribirApoyos(model::RutaTrabajo("R1"), model::RutaTrabajo("R2"), nudos, valores, comp);
    } catch (const platform::ErrorBasic& e) {
        shell::estado().UltimoError = static_cast<int16_t>(e.Numero());
        platform::CuadroMensaje("Error:" + platform::Str(e.Numero()) + " " + e.Lugar());
        platform::CerrarTodosLosFicheros();
        return;
    }
    m.NumNudosApoyo = static_cast<int16_t>(nudos.size());
    for (size_t j = 0; j < nudos.size(); ++j) m.NudosApoyo(static_cast<int>(j) + 1) = nudos[j];
    Descargar();
    shell::MostrarMensaje(2);
}

void PANELC::SALIR_Click() {
    Descargar();
    shell::MostrarMensaje(2);
}

void PANELC::Form_Unload(int&) {
    shell::GuardarPosicionHerramientas(*this);
    // The copy goes with the dialog; only Validar handed it to the model.
    Apoyos.clear();
    EstadoEdicion = 0;
}

}  // namespace loads
