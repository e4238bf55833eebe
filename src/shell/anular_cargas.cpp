#include "shell/anular_cargas.h"

#include <string>
#include <vector>

#include "model/apoyos_claves.h"
#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/mensajes.h"
#include "shell/reinicio.h"

namespace shell {

namespace {

// A load file written anew through a temporary beside it, so that a failure
// leaves the old file whole. escribir writes the temporary at the path given.
template <class Escribir>
void ReemplazarEnRuta(const std::string& prefijo, Escribir escribir) {
    const std::string ruta = model::RutaTrabajo(prefijo);
    const std::string temporal = platform::RutaTemporalJunto(ruta);
    try {
        escribir(temporal);
        platform::RenombrarFichero(temporal, ruta);
    } catch (...) {
        platform::CerrarTodosLosFicheros();
        if (platform::ExisteFichero(temporal)) {
            try {
                platform::BorrarFichero(temporal);
            } catch (const platform::ErrorBasic&) {
            }
        }
        throw;
    }
}

template <class Escribir>
void ReemplazarFichero(const std::string& prefijo, Escribir escribir) {
    ReemplazarEnRuta(prefijo, [&](const std::string& temporal) {
        platform::FicheroTexto f(temporal, platform::ModoTexto::Escritura);
        escribir(f);
        f.Cerrar();
    });
}

}  // namespace

void AnularCargas() {
    CerrarEditores();
    AnularModoVista();
    model::Modelo& m = model::modelo();
    if (m.NombreEstructura.empty()) {
        platform::Pitido();
        return;
    }
    if (platform::CuadroMensaje("DESEA ANULAR TODAS LAS HIPOTESIS Y COMBINACIONES",
                                platform::estilo::kSiNoCancelar + platform::estilo::kExclamacion) !=
        platform::respuesta::kSi)
        return;

    const int hipotesis = m.NumHipotesis;
    int paso = 5;
    try {
        ReemplazarEnRuta("B1", model::EscribirTablaClavesVacia);
        ReemplazarEnRuta("S1", model::EscribirTablaClavesVacia);
        paso = 6;
        ReemplazarFichero("CG", [hipotesis](platform::FicheroTexto& f) {
            // The count, five flags for each former hypothesis, then one more each.
            for (int i = 0; i < 1 + 6 * hipotesis; ++i) f.ImprimirLinea(std::string("0"));
        });
        paso = 7;
        ReemplazarFichero("CB", [](platform::FicheroTexto& f) { f.ImprimirLinea(0); });
        paso = 8;
        // The node loads and the temperature loads of every hypothesis.
        for (const std::string& f : platform::FicherosDeTrabajo(m.DirDatos, m.NombreEstructura)) {
            const std::string prefijo = platform::Mayusculas(platform::Izquierda(platform::NombreDe(f), 2));
            if (prefijo == "CN" || prefijo == "CT") platform::BorrarFichero(f);
        }
    } catch (const platform::ErrorBasic& e) {
        platform::InformeError informe("Err ANULA:{numero}{paso}\n{texto}", platform::estilo::kExclamacion, {}, &paso);
        // Some files may be empty already: the job no longer matches them.
        informe.alFallar = [&m](int) { m.EstructuraModificada = -1; };
        platform::InformarError(informe, e);
        return;
    }
    m.NumHipotesis = 0;
    m.NumCombinaciones = 0;
    m.EstructuraModificada = -1;
    PonerPanelEstado(6, platform::Str(m.NumHipotesis));
}

}  // namespace shell
