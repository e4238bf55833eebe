#include "model/secciones.h"

#include <algorithm>

#include "model/ficheros_modelo.h"
#include "platform/ficheros.h"

namespace model {

namespace {

// Field offsets of the SC record.
constexpr int kPosTipo = 0;
constexpr int kPosNombre = 1;
constexpr int kPosReales = 7;   // ten MBF singles from here

float* Reales(RegistroSeccion& s, int i) {
    float* campos[] = {&s.Dimension1, &s.Dimension2,     &s.Dimension3, &s.Dimension4,   &s.Area,
                       &s.InerciaTorsion, &s.InerciaY, &s.InerciaZ,   &s.AreaCortanteY, &s.AreaCortanteZ};
    return campos[i];
}

platform::Registro Codificar(const RegistroSeccion& s) {
    platform::Registro r(kLongitudRegistroSeccion);
    r.PonerByte(kPosTipo, static_cast<uint8_t>(s.Tipo));
    r.PonerTexto(kPosNombre, kLongitudNombreSeccion, NombreSeccion(s.Nombre));
    RegistroSeccion copia = s;
    for (int i = 0; i < 10; ++i) r.PonerSimpleMBF(kPosReales + 4 * i, *Reales(copia, i));
    return r;
}

RegistroSeccion Decodificar(const platform::Registro& r) {
    RegistroSeccion s;
    s.Tipo = static_cast<char>(r.Byte(kPosTipo));
    s.Nombre = r.Texto(kPosNombre, kLongitudNombreSeccion);
    for (int i = 0; i < 10; ++i) *Reales(s, i) = r.SimpleMBF(kPosReales + 4 * i);
    return s;
}

}  // namespace

std::string NombreSeccion(std::string_view nombre) {
    // Counted in characters, not UTF-8 bytes: on disk each is one byte.
    std::string r;
    int caracteres = 0;
    for (size_t i = 0; i < nombre.size(); ++i) {
        const auto c = static_cast<unsigned char>(nombre[i]);
        if ((c & 0xC0) != 0x80) {
            if (caracteres == kLongitudNombreSeccion) break;
            ++caracteres;
        }
        r += nombre[i];
    }
    r.append(static_cast<size_t>(kLongitudNombreSeccion - caracteres), ' ');
    return r;
}

int LeerNumSecciones(const std::string& rutaSG) {
    if (!platform::ExisteFichero(rutaSG)) return 0;
    platform::FicheroTexto f(rutaSG, platform::ModoTexto::Lectura);
    const int n = f.FinFichero() ? 0 : f.LeerEntero();
    f.Cerrar();
    return std::max(n, 0);
}

std::vector<RegistroSeccion> LeerSecciones(const std::string& rutaSG, const std::string& rutaSC) {
    std::vector<RegistroSeccion> secciones;
    const int n = LeerNumSecciones(rutaSG);
    if (n == 0 || !platform::ExisteFichero(rutaSC)) return secciones;
    platform::FicheroRegistros f(rutaSC, kLongitudRegistroSeccion);
    const int disponibles = std::min<int>(n, f.NumRegistros());
    secciones.reserve(static_cast<size_t>(disponibles));
    platform::Registro r(kLongitudRegistroSeccion);
    for (int i = 1; i <= disponibles; ++i) {
        f.Leer(i, r);
        secciones.push_back(Decodificar(r));
    }
    f.Cerrar();
    return secciones;
}

void GrabarSecciones(const std::string& rutaSG, const std::string& rutaSC,
                     const std::vector<RegistroSeccion>& secciones) {
    // Encoded first, so that a value SC cannot hold changes neither file.
    std::vector<platform::Registro> registros;
    registros.reserve(secciones.size());
    for (const RegistroSeccion& s : secciones) registros.push_back(Codificar(s));

    platform::FicheroTexto sg(rutaSG, platform::ModoTexto::Escritura);
    sg.ImprimirLinea(static_cast<long>(secciones.size()));
    for (const RegistroSeccion& s : secciones) {
        sg.ImprimirLinea(std::string(1, s.Tipo));
        sg.ImprimirLinea(NombreSeccion(s.Nombre));
    }
    sg.Cerrar();

    platform::FicheroRegistros sc(rutaSC, kLongitudRegistroSeccion);
    for (size_t i = 0; i < registros.size(); ++i) sc.Escribir(static_cast<int32_t>(i + 1), registros[i]);
    sc.Cerrar();
}

std::vector<RegistroSeccion> LeerSecciones() { return LeerSecciones(RutaTrabajo("SG"), RutaTrabajo("SC")); }

void GrabarSecciones(const std::vector<RegistroSeccion>& secciones) {
    GrabarSecciones(RutaTrabajo("SG"), RutaTrabajo("SC"), secciones);
}

}  // namespace model
