#include "exchange/capasge.h"

#include "model/modelo.h"
#include "platform/colores_basicos.h"
#include "platform/superficie.h"

namespace exchange {

CAPASGE::CAPASGE() : Forma("CAPASGE") {
    PonerTitulo("Gestion de CAPAS");
    Mover(0, 0, 6000, 4500);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerBotonesVentana(false, false);
    Label1.Mover(120, 120, 3000, 255);
    Label1.PonerTitulo("No. NOMBRE      Estado");
    Label1.PonerNombreFuente("Courier New");
    Label1.PonerTamanoFuente(7.8f);
    List1.Mover(120, 400, 3000, 3400);
    List1.PonerNombreFuente("Courier New");
    List1.PonerTamanoFuente(7.8f);
    Frame1.Mover(3240, 120, 2600, 3700);
    Frame1.PonerTitulo("Editor");
    Label2.Mover(120, 300, 700, 255);
    Label2.PonerTitulo("Color:");
    Shape1.Mover(840, 260, 500, 300);
    Picture1.Mover(120, 640, 1200, 1200);
    Label3.Mover(1440, 640, 900, 255);
    Label3.PonerTitulo("Estado:");
    for (int i = 0; i < 3; ++i) Option1[i].Mover(1440, 920 + 300 * i, 900, 255);
    Label4.Mover(120, 2000, 900, 255);
    Label4.PonerTitulo("Nombre:");
    Text1.Mover(120, 2280, 2300, 315);
    Command2.Mover(120, 2800, 1200, 375);
    Command2.PonerTitulo("Aplicar");
    Command1.Mover(4440, 3960, 1215, 375);
    Command1.PonerTitulo("Salir");

    Load = [this] { Form_Load(); };
    List1.Click = [this] { List1_Click(); };
    Picture1.MouseDown = [this](int b, int m, float x, float y) { Picture1_MouseDown(b, m, x, y); };
    Text1.Change = [this] { Text1_Change(); };
    Command2.Click = [this] { Command2_Click(); };
    Command1.Click = [this] { Command1_Click(); };
}

void CAPASGE::Form_Load() {
    Mover(IzquierdaEditor + 100, ArribaEditor + 100);
    Option1[0].PonerTitulo("Inv");
    Option1[1].PonerTitulo("Vis");
    Option1[2].PonerTitulo("Trab");
    tabla_ = LeerTablaCapas(model::modelo().DirPrograma);
    LlenarLista();
    DibujarPaleta();
    List1.PonerIndiceLista(0);   // its Click shows the first layer
}

void CAPASGE::LlenarLista() {
    List1.Vaciar();
    for (size_t k = 0; k < tabla_.size(); ++k)
        List1.AnadirElemento(LineaListaCapa(static_cast<int>(k + 1), tabla_[k]));
}

void CAPASGE::DibujarPaleta() {
    platform::Superficie& s = Picture1.Dibujo();
    s.Escala(0, 0, 100, 100);
    s.Cls();
    for (int k = 0; k < 16; ++k) {
        const float x = 25.0f * static_cast<float>(k % 4), y = 25.0f * static_cast<float>(k / 4);
        s.CajaLlena(x, y, x + 25.0f, y + 25.0f, platform::QBColor(k));
    }
}

void CAPASGE::PintarMuestra() {
    platform::Superficie& s = Shape1.Dibujo();
    s.Escala(0, 0, 1, 1);
    s.CajaLlena(0, 0, 1, 1, platform::QBColor(colorActual_));
}

void CAPASGE::List1_Click() {
    const int a = List1.IndiceLista();
    if (a < 0 || a >= static_cast<int>(tabla_.size())) return;
    const CapaDxf& capa = tabla_[static_cast<size_t>(a)];
    if (capa.estado >= 0 && capa.estado <= 2) Option1[capa.estado].PonerValorSinEvento(true);
    Text1.PonerTexto(capa.nombre);
    colorActual_ = capa.color;
    PintarMuestra();
    DibujarPaleta();
}

void CAPASGE::Picture1_MouseDown(int, int, float x, float y) {
    colorActual_ = ColorPaleta(x, y);
    PintarMuestra();
}

void CAPASGE::Text1_Change() {
    // A comma or a quote would split the name when ##.CAP is read again: it
    // is taken out as it is typed or pasted.
    const std::string& t = Text1.Texto();
    if (NombreCapaValido(t)) return;
    std::string limpio;
    for (char c : t)
        if (c != ',' && c != '"') limpio += c;
    Text1.PonerTexto(limpio);
}

void CAPASGE::Command2_Click() {
    const int a = List1.IndiceLista();
    if (a < 0 || a >= static_cast<int>(tabla_.size())) return;
    int16_t estado = -1;
    for (int i = 0; i < 3; ++i)
        if (Option1[i].Valor()) estado = static_cast<int16_t>(i);
    AplicarCapa(tabla_, a + 1, Text1.Texto(), colorActual_, estado);
    LlenarLista();
    List1.PonerIndiceLista(a);
}

void CAPASGE::Command1_Click() {
    GrabarTablaCapas(model::modelo().DirPrograma, tabla_);
    Descargar();
}

CAPASGE& capasge() {
    static CAPASGE forma;
    return forma;
}

void MostrarGestorCapas(int izquierdaEditor, int arribaEditor) {
    CAPASGE& f = capasge();
    f.IzquierdaEditor = izquierdaEditor;
    f.ArribaEditor = arribaEditor;
    f.MostrarModal();
    f.Descargar();
}

}  // namespace exchange
