#include "shell/reinicio.h"

#include <exception>

#include "model/modelo.h"
#include "model/topologia.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/perfil.h"
#include "platform/servicios.h"
#include "shell/barra_herramientas.h"
#include "shell/copias_seguridad.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/ganchos.h"
#include "shell/mensajes.h"
#include "shell/registro_comandos.h"
#include "shell/ventana_principal.h"

namespace shell {

namespace {

void VaciarLineaEstado() { PonerLineaEstado(""); }

// Every open 3-D window, whatever its slot: a window added in a slot above
// the layout's count must be redrawn and reset like the others.
std::vector<int> VentanasAxoDeLaDisposicion() {
    std::vector<int> slots;
    for (int s : Llamar(ganchosVistas().VentanasAxoAbiertas))
        if (s >= 0) slots.push_back(s);
    return slots;
}

void RedibujarPlanta() {
    if (ganchosVistas().DibujarPlanta) {
        ganchosVistas().DibujarPlanta();
        return;
    }
    Llamar(ganchosVistas().LimpiarPlanta);
    Llamar(ganchosVistas().EjecutarRutinaGrafica, 8, std::string());
}

// The commands that add or move nodes and bars: the 3-D windows re-fit.
bool CambiaGeometria(int16_t grupo, int16_t operacion) {
    if (grupo != 3) return false;
    for (int n : {1, 4, 5, 8, 9, 10, 16, 19})
        if (operacion == n) return true;
    return false;
}

std::string Preset(const std::string& seccion, const char* clave, const std::string& ini) {
    std::string texto = platform::LeerPerfilTexto(seccion, clave, "0", ini);
    if (platform::Longitud(texto) > 80) texto = platform::Izquierda(texto, 80);
    return texto;
}

}  // namespace

EstadoVistas& vistas() {
    static EstadoVistas v;
    return v;
}

void CerrarEditores() {
    Estado& e = estado();
    DescargarEditoresRegistrados(&EditorReinicio::enReinicio);
    GestionarCopiaSeguridad(2);
    VaciarLineaEstado();
    e.ElementoModelo = 0;
    e.ClicsPendientes = 0;
    vistas().SalidaDxfDibujo = 0;
    e.EstadoPrograma(celda::kCargasDibujadas) = 0;
    MarcarDibujoCargas(false);
    PonerPunteroPrincipal(platform::puntero::kDefecto);
    Llamar(ganchosVistas().PonerPunteroPlanta, platform::puntero::kDefecto);
    // A shortcut button's own command keeps its button down.
    const int propio = e.EstadoPrograma(celda::kGrupoComando) < 0 ? -e.EstadoPrograma(celda::kGrupoComando) : 0;
    LevantarBotonesAtajo(propio);
    e.FijarComando(0, 0);
    model::Modelo& m = model::modelo();
    m.PrimeraComponente = m.TipoEstructura == 5 ? 3 : 1;
    m.UltimaComponente = m.TipoEstructura == 5 ? 5 : 6;
}

void CerrarEditoresCargas() {
    Estado& e = estado();
    e.FijarComando(0, 0);
    DescargarEditoresRegistrados(&EditorReinicio::enReinicioCargas);
    VaciarLineaEstado();
    e.ElementoModelo = 0;
    e.ClicsPendientes = 0;
}

void AnularModoVista() {
    Estado& e = estado();
    e.ModoHerramientaVista = 0;
    LevantarHerramientasVista();
    Llamar(ganchosVistas().PonerPunteroPlanta, platform::puntero::kDefecto);
    const bool comando = e.EstadoPrograma(celda::kGrupoComando) != 0 || e.EstadoPrograma(celda::kOperacionComando) != 0;
    for (int s : VentanasAxoDeLaDisposicion())
        Llamar(ganchosVistas().PonerPunteroVentanaAxo, s,
               comando ? platform::puntero::kCruz : platform::puntero::kDefecto);
    VaciarLineaEstado();
    PonerPunteroPrincipal(platform::puntero::kDefecto);
    Llamar(ganchosVistas().RestaurarModoDibujoPlanta);
}

void RedibujarTodo() {
    Estado& e = estado();
    const int puntero = PunteroPrincipal();
    PonerPunteroPrincipal(platform::puntero::kReloj);
    vistas().ModoSolido = 0;
    RedibujarPlanta();
    ActualizarBarraEstado();
    model::NormalizarTopologia();
    for (int s : VentanasAxoDeLaDisposicion()) {
        Llamar(ganchosVistas().LimpiarVentanaAxo, s);
        e.XVE(celda_vista::kMarcoAxoMinimo) = 0;
        e.XVE(celda_vista::kMarcoAxoMaximo) = 640;
        e.YVE(celda_vista::kMarcoAxoMinimo) = 0;
        e.YVE(celda_vista::kMarcoAxoMaximo) = 200;
        std::string orden;
        if (e.EstadoPrograma(celda::kGrupoComando) == 13) {   // the model was replaced (undo)
            Llamar(ganchosVistas().AnularVistaVentanaAxo, s);
            orden = "0";
        } else {
            orden = CambiaGeometria(e.Grupo(), e.Operacion()) ? "0" : "-1";
        }
        Llamar(ganchosVistas().EnviarOrdenVentanaAxo, s, orden);
    }
    PonerPunteroPrincipal(puntero);
}

AngulosVista LeerAngulosVista(const std::string& texto) {
    // Each number is read from where its comma leaves off; a missing comma
    // reads the next one from the whole remaining text again.
    AngulosVista a;
    std::string resto = platform::Medio(texto, 2);
    a.elevacion = static_cast<float>(platform::Val(resto));
    const auto coma1 = resto.find(',');
    if (coma1 != std::string::npos) resto = resto.substr(coma1 + 1);
    a.azimut = static_cast<float>(platform::Val(resto));
    const auto coma2 = resto.find(',');
    if (coma2 != std::string::npos) resto = resto.substr(coma2 + 1);
    a.tercero = static_cast<float>(platform::Val(resto));
    return a;
}

void InicializarVistas() {
    Estado& e = estado();
    model::Modelo& m = model::modelo();
    EstadoVistas& v = vistas();
    try {
        v.EnteroAuxiliar = 0;
        v.ZonasViguetasLeidas = 0;
        e.XVE(celda_vista::kMarcoAxoMinimo) = 0;
        e.XVE(celda_vista::kMarcoAxoMaximo) = 640;
        e.YVE(celda_vista::kMarcoAxoMinimo) = 0;
        e.YVE(celda_vista::kMarcoAxoMaximo) = 200;
        GuardarRestaurarZoom(0);
        e.XVE(celda_vista::kEscalaPlanta) = 8;
        e.EstadoPrograma(celda::kOrigenPlantaX) = 20;
        e.EstadoPrograma(celda::kOrigenPlantaY) = 20;
        const std::string ini = RutaPrograma("KALO.INI");
        e.EstadoPrograma(celda::kNumerarNudos) =
            platform::CInt(platform::LeerPerfilEntero("Inicio", "NumeraciónNudos", 0, ini));
        e.EstadoPrograma(celda::kNumerarBarras) =
            platform::CInt(platform::LeerPerfilEntero("Inicio", "NumeraciónBarras", 0, ini));
        e.EstadoPrograma(celda::kPlantaActual) = 1;
        e.EstadoPrograma(celda::kModoPlantas) = 0;
        e.EstadoPrograma(celda::kAxoTodasPlantas) = 1;
        // Only a regular building has storeys to filter by; anything else is
        // drawn whole, whatever filter the last job left.
        e.EstadoPrograma(celda::kFiltroPlanta) = m.NumPlantas > 0 && m.TipoEstructura == 1 ? 1 : 2;
        if (e.EstadoPrograma(celda::kFiltroPlanta) == 1)
            e.EstadoPrograma(celda::kParametroFiltroPlanta) = m.NudosPorPlanta;

        std::string seccion = "Vista1";
        if (m.TipoEstructura == 5) seccion = e.EstadoPrograma(celda::kOrigenReticular) < 0 ? "Vista51" : "Vista52";
        v.AngulosVistaAnadir = LeerAngulosVista(Preset(seccion, "AngulosAxonométricaAñadir", ini));
        v.AngulosVista1 = LeerAngulosVista(Preset(seccion, "AngulosAxonométrica1", ini));
        v.AngulosVista2 = LeerAngulosVista(Preset(seccion, "AngulosAxonométrica2", ini));
        v.AngulosVista3 = LeerAngulosVista(Preset(seccion, "AngulosAxonométrica3", ini));

        v.SlotAxoLibre.fill(true);
        v.NumVentanasAxo =
            platform::CInt(platform::LeerPerfilEntero(seccion, "VistasAxonométricas", 0, ini));
        ActualizarBarraEstado();
        Llamar(ganchosVistas().DisponerVentanas, static_cast<int>(v.NumVentanasAxo));

        Llamar(ganchosVistas().LimpiarPlanta);
        e.AbortarProceso = 1;   // the scroll changes of the fit are not the user's panning
        struct Reanudar {   // whichever way the fit ends
            ~Reanudar() { estado().AbortarProceso = 0; }
        } reanudar;
        model::NormalizarTopologia();
        Llamar(ganchosVistas().EjecutarRutinaGrafica, 11, std::string());
        HabilitarMenus();
    } catch (const platform::ErrorBasic& err) {
        platform::InformeError informe("Error inicializando.\rError {cifras}: {texto}", platform::estilo::kExclamacion,
                                       "KALO 3D");
        informe.alFallar = [&m](int) {
            m.NombreEstructura.clear();
            m.DirDatos.clear();
        };
        platform::InformarError(informe, err);
    }
}


void MarcarOpcionesFabricacion() {
    const int16_t valor = estado().OpcionesFabricacion;
    MarcarOpcionesFabricacionMenu(valor);
    platform::FicheroTexto vi(RutaProgramaEscritura("VI.DAT"), platform::ModoTexto::Escritura);
    vi.ImprimirLinea(static_cast<int>(valor));
    vi.Cerrar();
}

void AlternarCorteFerralla() {
    int16_t& v = estado().OpcionesFabricacion;
    switch (v) {
        case 0: v = 1; break;
        case 1: v = 0; break;
        case 2: v = 3; break;
        case 3: v = 2; break;
        default: break;
    }
    MarcarOpcionesFabricacion();
}

void AlternarArmaduraPrefabricada() {
    int16_t& v = estado().OpcionesFabricacion;
    switch (v) {
        case 0: v = 2; break;
        case 1: v = 3; break;
        case 2: v = 0; break;
        case 3: v = 1; break;
        default: break;
    }
    MarcarOpcionesFabricacion();
}

}  // namespace shell
