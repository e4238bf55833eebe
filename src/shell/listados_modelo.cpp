/*
 * Turns the model's nodes, bars and materials into fixed-width text lines and shows them in the
 * shared list windows. The line functions format one item from its index, while the listing
 * commands choose the items. Nodes and bars go through lista(), which is loaded, hidden, cleared,
 * filled, shown modally and unloaded, in that order; materials go into form3(). The node listing
 * also rewrites the model's NudoUsado marks.
 */
#include "shell/listados_modelo.h"

#include <vector>

#include "model/materiales.h"
#include "model/modelo.h"
#include "model/secciones.h"
#include "model/topologia.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/estado.h"
#include "shell/lista.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"

namespace shell {

namespace {

// A text right-aligned in n characters; a longer one is not cut.
std::string Alineado(const std::string& texto, int n) {
    const int largo = platform::Longitud(texto);
    // "12" in a width of 4 gets two blanks before it; a five-digit number in that width stays
    // whole and pushes the rest of the line right.
    return largo >= n ? texto : platform::Espacios(n - largo) + texto;
}

std::string Numero(int n) { return platform::QuitarPrimerCaracter(n); }

// The three blanks separate the columns: 12.5 is written as 012.50 after them.
constexpr const char* kCoordenada = "   000.00";

}  // namespace

std::string LineaNudo(int nudo) {
    // Component 3 goes before 2 to match the X, Z, Y order of the header set in ListadoNudos.
    return Alineado(Numero(nudo), 4) + "   " + platform::Format(model::CoordNudo(nudo, 1), kCoordenada) +
           platform::Format(model::CoordNudo(nudo, 3), kCoordenada) +
           platform::Format(model::CoordNudo(nudo, 2), kCoordenada);
}

std::string LineaBarra(int i, const std::string& nombreSeccion) {
    const model::Modelo& m = model::modelo();
    const int material = m.MaterialBarra(i);
    // A material number outside 0 to kMaxMateriales is not looked up: the name is left blank,
    // still padded to 8, and the number is listed as it is.
    const std::string nombreMaterial =
        material >= 0 && material <= model::kMaxMateriales ? model::materiales().MatNombre(material) : "";
    return Alineado(Numero(i), 5) + " " + Alineado(Numero(m.NudoInicial(i)), 4) + " " +
           Alineado(Numero(m.NudoFinal(i)), 4) + " " + Alineado(Numero(m.TipoExtremos(i)), 1) + " " +
           Alineado(nombreMaterial, 8) + " " + Alineado(Numero(material), 2) + " " +
           Alineado(nombreSeccion, 7) + " " + Alineado(Numero(m.SeccionBarra(i)), 2) + " ";
}

std::string LineaMaterial(int i) {
    const model::DatosMaterial& t = model::materiales();
    return platform::Str(i) + " " + Alineado(t.MatNombre(i), 5) + "  " + t.MatTipo(i) + "  " +
           platform::Format(t.MatModuloElastico(i), "00000000") + "  " +
           platform::Format(t.MatPoisson(i), "0.00") + "  " +
           platform::Format(t.MatDilatacion(i), "0.000000") + "  " +
           platform::Format(t.MatPesoEspecifico(i), "00.00") + "  " +
           platform::Format(t.MatLimiteElastico(i), "00000");
}

void ListadoNudos() {
    CerrarEditores();
    AnularModoVista();
    PonerPunteroPrincipal(platform::puntero::kReloj);
    model::Modelo& m = model::modelo();
    // Clearing first drops the ends of bars deactivated since the last run. A used node then holds
    // its own number: a bar from 3 to 7 sets entries 3 and 7, and listar tests for 1 or more.
    for (int n = 1; n <= m.NumNudos; ++n) m.NudoUsado(n) = 0;
    for (int b = 1; b <= m.NumBarras; ++b) {
        if (m.BarraActiva(b) <= 0) continue;
        m.NudoUsado(m.NudoInicial(b)) = m.NudoInicial(b);
        m.NudoUsado(m.NudoFinal(b)) = m.NudoFinal(b);
    }
    Lista& l = lista();
    // Loaded first, so that what is set here is not taken for its layout.
    l.Cargar();
    l.Ocultar();
    l.List1.Vaciar();
    l.PonerTitulo("LISTADO DE NUDOS");
    l.Label1.PonerTitulo("Nudo    Coord X   Coord Z   Coord Y");
    auto listar = [&](int desde, int hasta) {
        for (int n = desde; n <= hasta; ++n)
            if (m.NudoUsado(n) >= 1) l.List1.AnadirElemento(LineaNudo(n));
    };
    const Estado& e = estado();
    const bool espacialLibre = m.NumPlantas == 0 && m.TipoEstructura == 1;
    if (e.EstadoPrograma(celda::kModoPlantas) <= 0 && !espacialLibre) {
        const int f = e.EstadoPrograma(celda::kPlantaActual);
        const int p = m.NudosPorPlanta;
        // Storeys count from 0 and nodes from 1: with 12 nodes per storey, storey 2 is nodes 25 to
        // 36. The grid has NumPlantas + 1 levels, so with NumPlantas 3 the nodes beyond it start
        // at 49.
        listar(f * p + 1, (f + 1) * p);
        listar((m.NumPlantas + 1) * p + 1, m.NumNudos);
    } else {
        listar(1, m.NumNudos);
    }
    // Restored before the modal call, or the hourglass would stay up while the user reads the
    // list.
    PonerPunteroPrincipal(platform::puntero::kDefecto);
    l.MostrarModal();
    l.Descargar();
}

void ListadoBarras() {
    CerrarEditores();
    AnularModoVista();
    model::Modelo& m = model::modelo();
    if (m.NombreEstructura.empty()) {
        platform::Pitido();
        return;
    }
    PonerPunteroPrincipal(platform::puntero::kReloj);
    const std::string sg = m.DirDatos + "SG" + m.NombreEstructura;
    const std::string sc = m.DirDatos + "SC" + m.NombreEstructura;
    // A missing catalogue reads as an empty one: the bars are listed with
    // blank section names.
    const std::vector<model::RegistroSeccion> secciones = model::LeerSecciones(sg, sc);
    if (secciones.empty())
        platform::CuadroMensaje("El fichero de secciones está vacio", platform::estilo::kInformacion);
    model::ValidarGeometria();
    Lista& l = lista();
    // Loaded first, so that what is set here is not taken for its layout.
    l.Cargar();
    l.Ocultar();
    l.List1.Vaciar();
    for (int i = 1; i <= m.NumBarras; ++i) {
        if (m.BarraActiva(i) <= 0) continue;
        const int s = m.SeccionBarra(i);
        // Section numbers start at 1 and the vector at 0: section 3 is entry 2. Zero or a number
        // past the catalogue gives a blank name.
        const std::string nombre =
            s >= 1 && s <= static_cast<int>(secciones.size()) ? secciones[static_cast<size_t>(s - 1)].Nombre : "";
        l.List1.AnadirElemento(LineaBarra(i, nombre));
    }
    PonerPunteroPrincipal(platform::puntero::kDefecto);
    l.MostrarModal();
    l.Descargar();
    MostrarMensaje(42);
}

void ListadoMateriales() {
    model::Modelo& m = model::modelo();
    if (m.NombreEstructura.empty()) {
        platform::Pitido();
        return;
    }
    if (m.NumMateriales == 0) {
        platform::CuadroMensaje("El fichero de materiales actual no tiene ningún material",
                                platform::estilo::kCritico);
        return;
    }
    Form3& f = form3();
    f.Cargar();
    f.PonerTitulo("Listado de materiales");
    f.Label1.PonerTitulo("");
    f.Familia.PonerTitulo("Nº  Nomb Tipo  E    Poisson    Dilat.   Dens.  Fy ");
    for (int i = 1; i <= m.NumMateriales; ++i) f.List1.AnadirElemento(LineaMaterial(i));
    // No unload follows: O.K., Cancelar and a double click each empty List1 and unload Form3, and
    // each also overwrites the choice held in estado().
    f.MostrarModal();
}

}  // namespace shell
