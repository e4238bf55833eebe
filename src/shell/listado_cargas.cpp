#include "shell/listado_cargas.h"

#include <algorithm>
#include <array>

#include "model/cargas.h"
#include "model/modelo.h"
#include "platform/controles.h"
#include "platform/error.h"
#include "platform/forma.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/comandos.h"
#include "shell/estado.h"
#include "shell/kalo.h"
#include "shell/lista.h"
#include "shell/mensajes.h"
#include "shell/registro_comandos.h"
#include "shell/reinicio.h"

namespace shell {

namespace {

std::array<std::array<int, 10>, 5> campos{};

void LlenarCamposCargaBarra() {
    campos = {};
    for (int t = 1; t <= 9; ++t) campos[1][t] = 1;
    for (int t : {3, 7}) campos[2][t] = 1;
    for (int t : {2, 3, 4, 6, 7, 8}) campos[3][t] = 1;
    for (int t : {3, 7}) campos[4][t] = 1;
}

const char* FormaDeFamilia(int familia) {
    switch (familia) {
        case 3: return "EDITCATE";
        case 4: return "EditorCargasNudos";
        case 5: return "EditorCargasBarras";
        case 6: return "EditorCargasZonas";
        default: return nullptr;
    }
}

platform::Forma* FormaCargada(const std::string& nombre) {
    for (platform::Forma* f : platform::TodasLasFormas())
        if (f->Nombre() == nombre && f->Cargada()) return f;
    return nullptr;
}

// The editor of the family, loaded hidden; null when it did not load.
platform::Forma* CargarEditor(int familia) {
    EjecutarOrden<void(int, bool)>("AbrirEditorCargas", familia, true);
    return FormaCargada(FormaDeFamilia(familia));
}

void DescargarEditor(int familia) {
    if (platform::Forma* f = FormaCargada(FormaDeFamilia(familia))) {
        f->Ocultar();
        f->Descargar();
    }
}

// An editor's box by name; a box the editor lacks is an error of this build.
template <class T>
T& Caja(platform::Forma& f, const std::string& nombre, int indice = -1) {
    T* c = dynamic_cast<T*>(f.BuscarControl(nombre, indice));
    if (!c) throw platform::ErrorBasic(5, "ListadoCargas:" + nombre);
    return *c;
}

std::string Texto(platform::Forma& f, const std::string& nombre) {
    return Caja<platform::CajaTexto>(f, nombre).Texto();
}

// The type of the load shown: the pressed one of the editor's type buttons.
int TipoPulsado(platform::Forma& f, int botones) {
    for (int i = 0; i < botones; ++i)
        if (Caja<platform::BotonRetenido>(f, "GroupPush3D1", i).Valor()) return i + 1;
    return 0;
}

std::string Alineado(const std::string& texto, int n) {
    const int largo = platform::Longitud(texto);
    return largo >= n ? texto : platform::Espacios(n - largo) + texto;
}

std::string Digitos(int n) { return platform::QuitarPrimerCaracter(n); }

std::string Rellenado(const std::string& texto, int n) {
    const int largo = platform::Longitud(texto);
    return largo >= n ? texto : texto + platform::Espacios(n - largo);
}

int NumCargas(platform::Forma& f) { return platform::CInt(platform::Val(Texto(f, "NumCargas"))); }

// The lines of one bar or zone: its number written into the editor's box
// loads its loads, and each line of the editor's list shows one of them.
template <class Linea>
void ListarElemento(platform::Forma& f, const char* caja, int elemento, Linea linea, Lista& l) {
    Caja<platform::CajaTexto>(f, caja).PonerTexto(platform::Str(elemento));
    platform::Lista& cargas = Caja<platform::Lista>(f, "List1");
    const int n = NumCargas(f);
    for (int k = 1; k <= n; ++k) {
        cargas.PonerIndiceLista(k - 1);
        l.List1.AnadirElemento(linea(k));
    }
}

void ListarBarras(int h) {
    platform::Forma* f = CargarEditor(5);
    if (!f) return;
    PonerPunteroPrincipal(platform::puntero::kReloj);
    Lista& l = lista();
    l.Cargar();
    l.Ocultar();
    l.List1.Vaciar();
    l.PonerTitulo("Cargas en barras - Hipótesis" + platform::Str(h));
    l.Label1.PonerTitulo("Barra Carga Tip Angulo   P1       P2     D1     D2");
    LlenarCamposCargaBarra();
    // Loads are keyed by element up to 9999: the editor refuses a bar past
    // that with a message, which would show once for each such bar.
    const int barras = std::min<int>(model::modelo().NumBarras, model::kMaxElementoCarga);
    for (int j = 1; j <= barras; ++j)
        ListarElemento(*f, "NumeroBarra", j, [&](int k) {
            std::string s = k == 1 ? Alineado(Digitos(j), 4) + "   " : std::string(7, ' ');
            s += Alineado(Digitos(k), 2) + "   ";
            const int tipo = TipoPulsado(*f, 9);
            if (tipo > 0) s += platform::Str(tipo) + "  ";
            s = Rellenado(s + Texto(*f, "Angulo") + "  ", 24);
            s += Texto(*f, "P1") + "  ";
            if (CamposCargaBarra(2, tipo) == 1) s += Texto(*f, "P2") + "  ";
            s = Rellenado(s, 40);
            if (CamposCargaBarra(3, tipo) == 1) s += Texto(*f, "D1") + "  ";
            if (CamposCargaBarra(4, tipo) == 1) s += Texto(*f, "D2") + "  ";
            return s;
        }, l);
    PonerPunteroPrincipal(platform::puntero::kDefecto);
    l.MostrarModal();
    l.Descargar();
    DescargarEditor(5);
}

void ListarZonas(int h) {
    platform::Forma* f = CargarEditor(6);
    if (!f) return;
    PonerPunteroPrincipal(platform::puntero::kReloj);
    Lista& l = lista();
    l.Cargar();
    l.Ocultar();
    l.List1.Vaciar();
    l.PonerTitulo("Cargas en zonas - Hipótesis" + platform::Str(h));
    l.Label1.PonerTitulo("Zona  Carga  Tipo   P1    X1    Z1    X2    Z2");
    const model::Modelo& m = model::modelo();
    const int zonas = m.NumPlantas * m.NumVanosX * m.NumVanosZ;
    for (int z = 1; z <= zonas; ++z)
        ListarElemento(*f, "NumeroZona", z, [&](int k) {
            std::string s = Alineado(Digitos(z), 4) + "   " + Alineado(Digitos(k), 2) + "   ";
            const int tipo = TipoPulsado(*f, 2);
            if (tipo > 0) s += platform::Str(tipo) + "  ";
            s += Texto(*f, "P1") + "  ";
            if (tipo == 2)
                s += Texto(*f, "Text1") + " " + Texto(*f, "Text2") + " " + Texto(*f, "Text3") + " " +
                     Texto(*f, "Text4");
            return s;
        }, l);
    PonerPunteroPrincipal(platform::puntero::kDefecto);
    l.MostrarModal();
    l.Descargar();
    DescargarEditor(6);
}

}  // namespace

int CamposCargaBarra(int campo, int tipo) {
    if (campo < 1 || campo > 4 || tipo < 1 || tipo > 9) return 0;
    return campos[static_cast<size_t>(campo)][static_cast<size_t>(tipo)];
}

void ListadoCargas() {
    const int h = comandos().HipotesisActual;
    if (h <= 0 || h > model::modelo().NumHipotesis) {
        platform::Pitido();
        return;
    }
    platform::InformeError informe("Error:{numero} {lugar}");
    // A listing that fails leaves no editor or list behind it, nor the
    // hourglass.
    informe.alFallar = [](int) {
        for (int familia = 3; familia <= 6; ++familia) DescargarEditor(familia);
        if (lista().Cargada()) lista().Descargar();
        PonerPunteroPrincipal(platform::puntero::kDefecto);
    };
    platform::Atrapar(informe, [h] {
        CerrarEditoresCargas();
        AnularModoVista();
        // (7, 4) tells the editors they serve a listing: they read, draw
        // nothing and save nothing.
        estado().FijarComando(7, 4);
        MostrarMensaje(95);
        const int familia = comandos().FamiliaCargaActual;
        switch (familia) {
            case 3:
            case 4:
                // Loaded in (7, 4), these editors fill Lista and show it.
                CargarEditor(familia);
                DescargarEditor(familia);
                break;
            case 5: ListarBarras(h); break;
            case 6: ListarZonas(h); break;
            default:
                platform::CuadroMensaje("No ha seleccionado tipo de carga.", platform::estilo::kExclamacion,
                                        " Kalo 3D");
        }
    });
}

void DibujarCargas() {
    Kalo& k = kalo();
    Estado& e = estado();
    if (k.cargasdibu.Marcado()) {
        // Switching off erases nothing: the views keep what they show.
        k.cargasdibu.PonerMarcado(false);
        e.FijarComando(e.Grupo(), 0);
        e.EstadoPrograma(celda::kCargasDibujadas) = 0;
        return;
    }
    k.cargasdibu.PonerMarcado(true);
    e.EstadoPrograma(celda::kCargasDibujadas) = 1;
    CerrarEditoresCargas();
    AnularModoVista();
    e.FijarComando(7, 5);
    const int familia = comandos().FamiliaCargaActual;
    if (familia <= 0) {
        platform::CuadroMensaje("No hay Seleccionado Tipo de Carga");
        return;
    }
    // Loaded in (7, 5), an editor draws the loads of its family. Self
    // weight and imposed movements have nothing to draw.
    if (FormaDeFamilia(familia)) {
        CargarEditor(familia);
        DescargarEditor(familia);
    }
    e.FijarComando(7, 0);
}

}  // namespace shell
