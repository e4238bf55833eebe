#include "shell/gestion_auxiliar.h"

#include <functional>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/lista.h"
#include "shell/mensajes.h"

namespace shell {

namespace {

constexpr const char* kTituloGestion = " GESTION AUXILIAR ";

// The step GestionAuxiliar had reached, for its error report: 1 reading the
// file, 2 the choice list, 3 writing the file.
int pasoGestion = 0;

// Writes a program-directory file whole: to a temporary beside its writable
// copy, renamed into place once it is complete.
void Reescribir(std::string_view nombre, const std::function<void(platform::FicheroTexto&)>& escribir) {
    const std::string destino = RutaProgramaEscritura(nombre);
    const std::string temporal = platform::RutaTemporalJunto(destino);
    try {
        platform::FicheroTexto f(temporal, platform::ModoTexto::Escritura);
        escribir(f);
        f.Cerrar();
        platform::RenombrarFichero(temporal, destino);
    } catch (...) {
        if (platform::ExisteFichero(temporal)) platform::BorrarFichero(temporal);
        throw;
    }
}

// Shows a choice list in Form3: the title, the entries, the preselected line.
void MostrarLista(const std::string& titulo, std::initializer_list<const char*> entradas) {
    ListaSeleccion(1, 1, 30, 0, titulo);
    for (const char* e : entradas) ListaSeleccion(2, 0, 0, 0, e);
    ListaSeleccion(3, 0, 0, gestionAuxiliar().IndiceAuxiliar, "");
}

void UnidadesListados() {
    int16_t codigo = 0;
    pasoGestion = 1;
    {
        platform::FicheroTexto f(RutaPrograma("ENVO.DAT"), platform::ModoTexto::Lectura);
        f.LeerTexto();
        codigo = f.LeerEntero();
        f.Cerrar();
    }
    const std::string actual = codigo == 2 ? "Centim" : "Metros";
    gestionAuxiliar().IndiceAuxiliar = static_cast<int16_t>(codigo - 1);
    PonerLineaEstado("Unidades de Listados Actual:" + actual);
    pasoGestion = 2;
    MostrarLista("Unidades Listados:" + actual, {"Metros", "Centim"});
    const int16_t elegida = estado().OpcionElegida;
    if (elegida == -1) return;
    pasoGestion = 3;
    Reescribir("ENVO.DAT", [elegida](platform::FicheroTexto& f) {
        f.ImprimirLinea(" 1");
        f.ImprimirLinea(static_cast<int>(elegida));
    });
}

struct AjustesReticular {
    int16_t origen = 1;
    int16_t macizados = 0;
};

AjustesReticular LeerReticular() {
    AjustesReticular r;
    pasoGestion = 1;
    platform::FicheroTexto f(RutaPrograma("RR.DAT"), platform::ModoTexto::Lectura);
    r.origen = f.LeerEntero();
    r.macizados = f.LeerEntero();
    f.Cerrar();
    return r;
}

void GrabarReticular(const AjustesReticular& r) {
    pasoGestion = 3;
    Reescribir("RR.DAT", [&r](platform::FicheroTexto& f) {
        f.ImprimirLinea(static_cast<int>(r.origen));
        f.ImprimirLinea(static_cast<int>(r.macizados));
    });
}

void OrigenReticular() {
    AjustesReticular r = LeerReticular();
    const bool arriba = r.origen < 0;
    gestionAuxiliar().IndiceAuxiliar = arriba ? 1 : 0;
    pasoGestion = 2;
    MostrarLista(std::string("ORIGEN:") + (arriba ? "Arriba" : "Abajo"), {"Abajo", "Arriba"});
    const int16_t elegida = estado().OpcionElegida;
    if (elegida == -1) return;
    r.origen = elegida == 2 ? -1 : 1;
    // The plan of a waffle slab turns over from the next redraw.
    estado().EstadoPrograma(celda::kOrigenReticular) = r.origen;
    GrabarReticular(r);
}

void MacizadosParciales() {
    AjustesReticular r = LeerReticular();
    gestionAuxiliar().IndiceAuxiliar = r.macizados == 0 ? 1 : 0;
    pasoGestion = 2;
    MostrarLista(std::string("MACIZADOS PARCIALES:") + (r.macizados == 1 ? "SI" : "NO"), {"SI", "NO"});
    const int16_t elegida = estado().OpcionElegida;
    if (elegida == -1) return;
    r.macizados = elegida == 1 ? 1 : 0;
    GrabarReticular(r);
}

}  // namespace

EstadoGestionAuxiliar& gestionAuxiliar() {
    static EstadoGestionAuxiliar e;
    return e;
}

void GestionAuxiliar() {
    platform::CerrarTodosLosFicheros();
    PonerLineaEstado(kTituloGestion);
    const auto& opcion = gestionAuxiliar().OpcionGestionAuxiliar;
    pasoGestion = 0;
    // The old screen printed the number and the step on the main window's
    // background, which the MDI area covers: a message box shows them.
    platform::Atrapar(platform::InformeError("Err GestionAuxiliar:{numero}{paso}", platform::estilo::kExclamacion,
                                             {}, &pasoGestion),
                      [&opcion] {
                          switch (opcion(2)) {
                              case 7:
                                  UnidadesListados();
                                  break;
                              case 11:
                                  estado().OpcionElegida = opcion(3);
                                  if (opcion(3) == 9) OrigenReticular();
                                  else if (opcion(3) == 10) MacizadosParciales();
                                  break;
                              default:
                                  break;
                          }
                      });
}

void AjustarUnidades() {
    auto& o = gestionAuxiliar().OpcionGestionAuxiliar;
    o(1) = 12;
    o(2) = 7;
    GestionAuxiliar();
}

void OrigenForjadoReticular() {
    auto& o = gestionAuxiliar().OpcionGestionAuxiliar;
    o(1) = 12;
    o(2) = 11;
    o(3) = 9;
    GestionAuxiliar();
}

void MacizadosParcialesReticular() {
    auto& o = gestionAuxiliar().OpcionGestionAuxiliar;
    o(1) = 12;
    o(2) = 11;
    o(3) = 10;
    GestionAuxiliar();
}

bool AlturaTextoValida(const std::string& texto) {
    int puntos = 0, cifras = 0;
    for (char c : texto) {
        if (c == '.') ++puntos;
        else if (c >= '0' && c <= '9') ++cifras;
        else return false;
    }
    return puntos <= 1 && cifras > 0 && platform::Val(texto) > 0;
}

void AlturaTextosDxf() {
    std::vector<std::string> lineas;
    try {
        platform::FicheroTexto f(RutaPrograma("PL45.DAT"), platform::ModoTexto::Lectura);
        while (!f.FinFichero()) lineas.push_back(f.LeerLinea());
        f.Cerrar();
    } catch (const platform::ErrorBasic& e) {
        platform::InformarError(platform::InformeError("No se puede leer el fichero PL45.DAT.\nError{numero}: {texto}",
                                                       platform::estilo::kExclamacion),
                                e);
        return;
    }
    while (lineas.size() < 3) lineas.emplace_back();
    const std::string actual = platform::QuitarPrimerCaracter(static_cast<float>(platform::Val(lineas[2])));
    const std::string respuesta = platform::CuadroEntrada("Altura de Textos en Planos DXF", "ALTURA", actual);
    if (respuesta.empty()) return;
    if (!AlturaTextoValida(respuesta)) {
        platform::Pitido();
        return;
    }
    lineas[2] = respuesta;
    platform::Atrapar(platform::InformeError("No se puede grabar el fichero PL45.DAT.\nError{numero}: {texto}",
                                             platform::estilo::kExclamacion),
                      [&lineas] {
                          Reescribir("PL45.DAT", [&lineas](platform::FicheroTexto& f) {
                              for (const std::string& l : lineas) f.ImprimirLinea(l);
                          });
                      });
}

}  // namespace shell
