#include "shell/ultimos_trabajos.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "model/registro_barra.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/mbf.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/ventana_principal.h"

namespace shell {

namespace {

constexpr int kMaxRecientes = 4;
constexpr const char* kFicheroRecientes = "UL.DAT";

void MostrarLista() {
    const ListaUltimosTrabajos& l = ultimosTrabajos();
    for (int i = 1; i <= kMaxRecientes; ++i) {
        if (i <= l.cuenta) MostrarEntradaReciente(i, TituloTrabajoReciente(l.trabajos[i - 1]));
        else OcultarEntradaReciente(i);
    }
}

void LeerLista() {
    ListaUltimosTrabajos& l = ultimosTrabajos();
    l = ListaUltimosTrabajos{};
    // Opening for appending leaves an empty file behind when there was none.
    const std::string rutaEscritura = RutaProgramaEscritura(kFicheroRecientes);
    int64_t longitud = 0;
    {
        platform::FicheroTexto f(rutaEscritura, platform::ModoTexto::Anadir);
        longitud = f.Longitud();
        f.Cerrar();
    }
    if (longitud <= 3) return;
    platform::FicheroTexto f(rutaEscritura, platform::ModoTexto::Lectura);
    while (l.cuenta < kMaxRecientes && !f.FinFichero()) {
        const std::string linea = f.LeerLinea();
        // A directory may hold commas; the job name never does.
        const size_t coma = linea.rfind(',');
        if (coma == std::string::npos) continue;
        l.trabajos[l.cuenta++] = {linea.substr(0, coma), linea.substr(coma + 1)};
    }
    f.Cerrar();
}

void EscribirLista() {
    const ListaUltimosTrabajos& l = ultimosTrabajos();
    platform::FicheroTexto f(RutaProgramaEscritura(kFicheroRecientes), platform::ModoTexto::Escritura);
    for (int i = 0; i < l.cuenta; ++i)
        f.ImprimirLinea(l.trabajos[i].directorio + "," + l.trabajos[i].nombre);
    f.Cerrar();
}

void PonerTrabajoActualPrimero() {
    const model::Modelo& m = model::modelo();
    ListaUltimosTrabajos& l = ultimosTrabajos();
    const TrabajoReciente actual{m.DirDatos, m.NombreEstructura};
    int encontrado = -1;
    for (int i = 0; i < l.cuenta; ++i)
        if (l.trabajos[i] == actual) {
            encontrado = i;
            break;
        }
    if (encontrado == 0) return;
    if (encontrado > 0) {
        std::swap(l.trabajos[0], l.trabajos[encontrado]);
    } else {
        for (int i = kMaxRecientes - 1; i > 0; --i) l.trabajos[i] = l.trabajos[i - 1];
        l.trabajos[0] = actual;
        if (l.cuenta < kMaxRecientes) ++l.cuenta;
    }
    EscribirLista();
    MostrarLista();
}

void HacerActual(int entrada) {
    const ListaUltimosTrabajos& l = ultimosTrabajos();
    if (entrada < 1 || entrada > l.cuenta) platform::Lanzar(platform::errores::kSubindice, "FICHELISTA");
    model::Modelo& m = model::modelo();
    // Directories keep their case: the file system tells cases apart.
    m.DirDatos = l.trabajos[entrada - 1].directorio;
    m.NombreEstructura = platform::Mayusculas(l.trabajos[entrada - 1].nombre);
}

// --- The change check -------------------------------------------------------

// A general-data value as the save writes it against the line on disk:
// texts exactly, numbers as integers, an unset value against an empty line.
bool IgualValorGE(const model::ValorGE& valor, const std::string& leido) {
    const std::string t = platform::RecortarBlancos(leido);
    if (std::holds_alternative<std::monostate>(valor)) return t.empty();
    if (const std::string* texto = std::get_if<std::string>(&valor)) return t == *texto;
    if (t.empty()) return false;
    return std::nearbyint(platform::Val(t)) == std::nearbyint(std::get<double>(valor));
}

bool GEDifiere() {
    const model::Modelo& m = model::modelo();
    platform::FicheroTexto f(model::RutaTrabajo("GE"), platform::ModoTexto::Lectura);
    auto entero = [&f](long esperado) { return f.LeerEntero() != esperado; };
    auto valor = [&f](const model::ValorGE& v) { return !IgualValorGE(v, f.LeerTexto()); };
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 10; ++j) {
            if (entero(m.EstadoPasos(i, j))) return true;
            if (entero(m.EstadoPasos2(i, j))) return true;
        }
    f.LeerTexto();   // 41 and 42 belong to the design settings, saved apart
    f.LeerTexto();
    if (entero(m.SubtipoEstructura) || entero(m.NumVanosZ) || entero(m.NumVanosX) || entero(m.NumPlantas))
        return true;
    if (valor(m.ReservaGE3) || valor(m.ReservaGE4)) return true;
    if (f.LeerTexto() != m.NombreTrabajoGE) return true;
    if (f.LeerTexto() != m.TituloEstructura) return true;
    if (f.LeerTexto() != m.VersionFichero) return true;
    if (entero(m.NumMateriales) || entero(m.NumSecciones)) return true;
    if (valor(m.ReservaGE1) || valor(m.ReservaGE7) || valor(m.ReservaGE2)) return true;
    if (entero(m.TipoEstructura) || entero(m.NumNudos) || entero(m.NumBarras) ||
        entero(m.DiferenciaMaxNudos) || entero(m.NumNudosApoyo))
        return true;
    if (f.LeerLargo() != m.NumGdlApoyo) return true;
    if (entero(m.NumHipotesis) || entero(m.NumCombinaciones)) return true;
    if (valor(m.ReservaGE5) || valor(m.ReservaGE6)) return true;
    if (entero(m.NumTextosDxf)) return true;

    for (int n = 1; n <= m.NumNudos; ++n)
        if (entero(m.NudoUsado(n))) return true;
    const bool malla = (m.NumPlantas > 0 && (m.TipoEstructura == 1 || m.TipoEstructura == 5)) ||
                       m.TipoEstructura == 4;
    // An old grid file lists one support line per node.
    const int apoyos = malla && model::EsVersionAntigua(m.VersionFichero) ? m.NumNudos : m.NumNudosApoyo;
    for (int k = 1; k <= apoyos; ++k)
        if (entero(m.NudosApoyo(k))) return true;
    for (int b = 1; b <= m.NumBarras; ++b)
        if (entero(m.BarraActiva(b)) || entero(m.NudoInicial(b)) || entero(m.NudoFinal(b))) return true;
    f.Cerrar();
    return false;
}

// The first `longitud` bytes of a job file; a missing or short file is an error.
std::vector<uint8_t> LeerPrincipio(const std::string& ruta, int registro, size_t longitud) {
    if (!platform::ExisteFichero(ruta)) platform::Lanzar(platform::errores::kFicheroNoEncontrado, ruta);
    platform::FicheroRegistros f(ruta, registro);
    if (f.Longitud() < static_cast<int64_t>(longitud))
        platform::Lanzar(platform::errores::kEntradaPasadoFinal, ruta);
    std::vector<uint8_t> bytes(longitud);
    if (!bytes.empty()) f.LeerBytes(0, bytes);
    f.Cerrar();
    return bytes;
}

bool GNDifiere() {
    const model::Modelo& m = model::modelo();
    const bool conY = m.TipoEstructura == 1 || m.TipoEstructura == 2;
    const int longitud = conY ? 12 : 9;
    const std::vector<uint8_t> bytes =
        LeerPrincipio(model::RutaTrabajo("GN"), longitud, static_cast<size_t>(m.NumNudos) * longitud);
    const uint8_t* p = bytes.data();
    for (int n = 1; n <= m.NumNudos; ++n, p += longitud) {
        if (platform::CVSMBF(p) != model::CoordNudo(n, 1)) return true;
        if (conY) {
            if (platform::CVSMBF(p + 4) != model::CoordNudo(n, 2)) return true;
            if (platform::CVSMBF(p + 8) != model::CoordNudo(n, 3)) return true;
        } else {
            if (platform::CVSMBF(p + 4) != model::CoordNudo(n, 3)) return true;
            if (model::CoordNudo(n, 2) != 0.0f) return true;
        }
    }
    return false;
}

bool GBDifiere() {
    const model::Modelo& m = model::modelo();
    constexpr int L = model::RegistroBarra::kLongitud;
    const std::vector<uint8_t> bytes =
        LeerPrincipio(model::RutaTrabajo("GB"), L, static_cast<size_t>(m.NumBarras) * L);
    model::RegistroBarra r;
    const uint8_t* p = bytes.data();
    for (int b = 1; b <= m.NumBarras; ++b, p += L) {
        r.CargarBytes(p);
        if (r.TipoExtremos() != m.TipoExtremos(b) || r.Material() != m.MaterialBarra(b) ||
            r.Seccion() != m.SeccionBarra(b))
            return true;
    }
    return false;
}

}  // namespace

ListaUltimosTrabajos& ultimosTrabajos() {
    static ListaUltimosTrabajos l;
    return l;
}

std::string TituloTrabajoReciente(const TrabajoReciente& trabajo) {
    return trabajo.directorio + "ge" + platform::Minusculas(trabajo.nombre);
}

void GestionarUltimosTrabajos(int modo) {
    switch (modo) {
        case 1:
            LeerLista();
            MostrarLista();
            break;
        case 2: PonerTrabajoActualPrimero(); break;
        case 3: HacerActual(estado().EstadoPrograma(2)); break;
        default: break;
    }
}

bool HayCambios() {
    const model::Modelo& m = model::modelo();
    if (m.NombreEstructura.empty() || m.DirDatos.empty()) return false;
    bool cambios = true;   // a file that cannot be compared counts as changed
    const platform::InformeError informe("Error comprobando si ha habido cambios.\rError {numero}: {texto}",
                                         platform::estilo::kExclamacion, model::kTituloMensajes);
    platform::Atrapar(informe, [&] { cambios = GEDifiere() || GNDifiere() || GBDifiere(); });
    return cambios;
}

}  // namespace shell
