#include "analysis/ficheros_resultados.h"

#include <algorithm>
#include <vector>

#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/mbf.h"

namespace analysis {

int32_t IndiceDesplazamiento(int gdl, int numHipotesis, int nudo, int c, int h) {
    return gdl * numHipotesis * (nudo - 1) + (c - 1) * numHipotesis + h;
}

int32_t RegistroEsfuerzosBarra(int numHipotesis, int barra, int h) {
    return (barra - 1) * numHipotesis + h;
}

int32_t RegistroReaccion(int numHipotesis, int nudo, int h) {
    return (nudo - 1) * numHipotesis + h;
}

namespace {

std::vector<char> NudosConEcuaciones(const EstructuraCalculo& e) {
    std::vector<char> usado(e.Coordenadas.size(), 0);
    for (const BarraCalculo& b : e.Barras) {
        usado[static_cast<size_t>(b.NudoInicial)] = 1;
        usado[static_cast<size_t>(b.NudoFinal)] = 1;
    }
    return usado;
}

}  // namespace

void VaciarFicheroDesplazamientos(const std::string& ruta) {
    {
        platform::FicheroRegistros de(ruta, 4);  // creates it when missing
        de.Cerrar();
    }
    platform::BorrarFichero(ruta);
    platform::FicheroRegistros de(ruta, 4);
    de.Cerrar();
}

void EscribirDesplazamientos(const std::string& ruta, const EstructuraCalculo& e,
                             const ResultadosCalculo& r) {
    const int gdl = r.Gdl;
    const int nh = static_cast<int>(e.Hipotesis.size());
    VaciarFicheroDesplazamientos(ruta);
    platform::FicheroRegistros de(ruta, 4);
    const std::vector<char> usado = NudosConEcuaciones(e);
    // One node's records are one block: gdl components of nh hypotheses.
    std::vector<uint8_t> bloque(static_cast<size_t>(gdl * nh) * 4);
    for (size_t n = 1; n < usado.size(); ++n) {
        if (!usado[n]) continue;
        for (int c = 1; c <= gdl; ++c)
            for (int h = 1; h <= nh; ++h) {
                const double u = r.Desplazamientos[static_cast<size_t>(h - 1)]
                                                  [n * static_cast<size_t>(gdl) + static_cast<size_t>(c - 1)];
                platform::MKSMBF(static_cast<float>(u),
                                 bloque.data() + static_cast<size_t>((c - 1) * nh + h - 1) * 4);
            }
        const int64_t posicion =
            (static_cast<int64_t>(IndiceDesplazamiento(gdl, nh, static_cast<int>(n), 1, 1)) - 1) * 4;
        de.EscribirBytes(posicion, bloque);
    }
    de.Cerrar();
}

void EscribirEsfuerzos(const std::string& ruta, const EstructuraCalculo& e,
                       const ResultadosCalculo& r, bool soloTerminos) {
    const int gdl = r.Gdl;
    const int nh = static_cast<int>(e.Hipotesis.size());
    platform::FicheroRegistros es(ruta, 8 * gdl);
    platform::Registro registro(8 * gdl);
    for (size_t i = 0; i < e.Barras.size(); ++i)
        for (int h = 1; h <= nh; ++h) {
            const Vector12& f = soloTerminos ? r.Terminos[i][static_cast<size_t>(h - 1)]
                                             : r.Esfuerzos[i][static_cast<size_t>(h - 1)];
            for (int k = 0; k < 2 * gdl; ++k) registro.PonerSimpleMBF(4 * k, static_cast<float>(f[static_cast<size_t>(k)]));
            es.Escribir(RegistroEsfuerzosBarra(nh, e.Barras[i].Numero, h), registro);
        }
    es.Cerrar();
}

void EscribirReacciones(const std::string& ruta, const EstructuraCalculo& e,
                        const ResultadosCalculo& r) {
    const int gdl = r.Gdl;
    const int nh = static_cast<int>(e.Hipotesis.size());
    const std::vector<char> usado = NudosConEcuaciones(e);
    platform::FicheroRegistros re(ruta, 4 * gdl);
    platform::Registro registro(4 * gdl);
    for (size_t a = 0; a < e.Apoyos.size(); ++a) {
        const int nudo = e.Apoyos[a].Nudo;
        if (!usado[static_cast<size_t>(nudo)]) continue;
        for (int h = 1; h <= nh; ++h) {
            for (int c = 0; c < gdl; ++c)
                registro.PonerSimpleMBF(4 * c, static_cast<float>(r.Reacciones[a][static_cast<size_t>(h - 1)][static_cast<size_t>(c)]));
            re.Escribir(RegistroReaccion(nh, nudo, h), registro);
        }
    }
    re.Cerrar();
}

int64_t MemoriaDisponibleBytes(std::string_view meminfo) {
    const std::string_view clave = "MemAvailable:";
    size_t p = meminfo.find(clave);
    if (p == std::string_view::npos) return -1;
    p += clave.size();
    while (p < meminfo.size() && (meminfo[p] == ' ' || meminfo[p] == '\t')) ++p;
    int64_t kb = 0;
    bool digitos = false;
    while (p < meminfo.size() && meminfo[p] >= '0' && meminfo[p] <= '9') {
        kb = kb * 10 + (meminfo[p] - '0');
        ++p;
        digitos = true;
    }
    return digitos ? kb * 1024 : -1;
}

MemoriaCalculo DimensionarMemoriaCalculo(bool frecuenciaEdificio, OpcionesFrecuencia opciones) {
    MemoriaCalculo m;
    int64_t bytes = -1;
    try {
        bytes = MemoriaDisponibleBytes(platform::LeerBytesFichero("/proc/meminfo"));
    } catch (const platform::ErrorBasic&) {
        bytes = -1;
    }
    m.MemoriaDisponible = bytes > 0 ? bytes / 4 : 0;
    m.TamanoTrabajo = std::max<int64_t>(0, m.MemoriaDisponible - 25000);
    if (frecuenciaEdificio && opciones.PlantasRigidas) {
        auto quitar = [&m](int a, int b) {
            m.MascaraGdl[static_cast<size_t>(a)] = 0;
            m.MascaraGdl[static_cast<size_t>(b)] = 0;
            m.MascaraGdl[0] = static_cast<int16_t>(m.MascaraGdl[0] - 2);
        };
        if (!opciones.Y) quitar(2, 5);
        if (!opciones.Z) quitar(3, 4);
        if (!opciones.X) quitar(1, 6);
    }
    return m;
}

}  // namespace analysis
