#include "model/copias_seguridad.h"

#include <vector>

#include "model/fechas_fichero.h"
#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"

namespace model {

namespace {

std::string Extension(std::string_view nombre) {
    const size_t p = nombre.find_last_of('.');
    return p == std::string_view::npos ? std::string() : std::string(nombre.substr(p));
}

void CopiarSiCambio(const std::string& origen, const std::string& copia) {
    if (!CopiaAlDia(origen, copia)) CopiarConservandoFecha(origen, copia);
}

}  // namespace

std::string NombreEnFamilia(std::string_view nombreFichero, std::string_view familia) {
    return platform::Izquierda(nombreFichero, 2) + std::string(familia) + Extension(nombreFichero);
}

int MinutosTranscurridos(int ultimo, int ahora) { return (((ahora - ultimo) % 1440) + 1440) % 1440; }

bool CopiaAutomaticaPendiente(int intervalo, int ultimo, int ahora) {
    return intervalo > 0 && intervalo < MinutosTranscurridos(ultimo, ahora);
}

bool EsFicheroDeDatos(std::string_view nombre) {
    const std::string ext = Extension(nombre);
    if (ext.empty()) return true;
    if (ext.size() == 1) return false;
    for (size_t i = 1; i < ext.size(); ++i)
        if (ext[i] < '0' || ext[i] > '9') return false;
    return true;
}

bool CopiaAlDia(const std::string& origen, const std::string& copia) {
    return MismaFechaYLongitud(origen, copia) && EscritoHaceAlMenos(origen, 2);
}

void CopiarTrabajoAFamilia(const std::string& directorio, const std::string& familia, int& paso) {
    const Modelo& m = modelo();
    // The job is listed first: a data directory that cannot be read must not
    // cost the family its copies.
    paso = 1;
    const std::vector<std::string> ficheros = platform::FicherosDeTrabajo(m.DirDatos, m.NombreEstructura);
    if (ficheros.empty()) platform::Lanzar(platform::errores::kFicheroNoEncontrado, m.DirDatos);
    std::vector<std::string> nombresCopia;
    for (const std::string& f : ficheros) nombresCopia.push_back(NombreEnFamilia(platform::NombreDe(f), familia));
    paso = 2;
    for (const std::string& copia : platform::FicherosDeTrabajo(directorio, familia)) {
        const std::string nombre = platform::NombreDe(copia);
        bool tiene = false;
        for (const std::string& n : nombresCopia) tiene = tiene || platform::IgualSinMayusculas(n, nombre);
        if (!tiene) platform::BorrarFichero(copia);
    }
    paso = 3;
    for (size_t i = 0; i < ficheros.size(); ++i)
        CopiarSiCambio(ficheros[i], platform::RutaExistenteO(platform::UnirRuta(directorio, nombresCopia[i])));
}

bool HayInstantanea(const std::string& directorio) {
    for (const std::string& c : platform::FicherosDeTrabajo(directorio, kFamiliaInstantanea))
        if (platform::IgualSinMayusculas(platform::NombreDe(c), std::string("GE") + kFamiliaInstantanea)) return true;
    return false;
}

void RestaurarInstantanea(const std::string& directorio, int& paso) {
    const Modelo& m = modelo();
    paso = 3;
    // Data files the command created (a new hypothesis' loads) go; outputs
    // stay as they are.
    for (const std::string& f : platform::FicherosDeTrabajo(m.DirDatos, m.NombreEstructura)) {
        const std::string nombre = platform::NombreDe(f);
        if (!EsFicheroDeDatos(nombre)) continue;
        const std::string copia = platform::UnirRuta(directorio, NombreEnFamilia(nombre, kFamiliaInstantanea));
        if (platform::BuscarSinMayusculas(copia).empty()) platform::BorrarFichero(f);
    }
    for (const std::string& c : platform::FicherosDeTrabajo(directorio, kFamiliaInstantanea)) {
        const std::string nombre = platform::NombreDe(c);
        const std::string destino = platform::RutaExistenteO(
            platform::UnirRuta(m.DirDatos, platform::Izquierda(nombre, 2) + m.NombreEstructura + Extension(nombre)));
        CopiarSiCambio(c, destino);
    }
}

void DescartarInstantanea(const std::string& directorio) {
    for (const std::string& c : platform::FicherosDeTrabajo(directorio, kFamiliaInstantanea))
        platform::BorrarFichero(c);
}

}  // namespace model
