#include "exchange/importar_dxf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>

#include "exchange/lector_dxf.h"
#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "model/nombres_trabajo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"

namespace exchange {

namespace {

constexpr double kTolerancia = 0.01;

[[noreturn]] void FinDentroDeEntidad() {
    throw ErrorImportacion("El fichero DXF termina dentro de una entidad.");
}

class LecturaImportada {
public:
    LecturaImportada(LectorDxf& lector, bool seccion, int maxPuntos, int maxBarras)
        : lector_(lector), seccion_(seccion), maxPuntos_(maxPuntos), maxBarras_(maxBarras) {}

    DibujoImportado Leer() {
        bool hayPar = lector_.Siguiente(par_);
        while (hayPar) {
            if (par_.EsInicio("LINE") || par_.EsInicio("3DLINE")) {
                hayPar = LeerLinea();
            } else if (par_.EsInicio("POLYLINE")) {
                hayPar = LeerPolilinea();
            } else if ((seccion_ && par_.EsInicio("ENDSEC")) || par_.EsInicio("EOF")) {
                break;
            } else {
                hayPar = lector_.Siguiente(par_);
            }
        }
        if (lineas_ == 0)
            throw ErrorImportacion("El dibujo no tiene líneas (LINE, 3DLINE o POLYLINE).");
        return std::move(dibujo_);
    }

private:
    // The groups of one entity, up to the "  0" that ends it (left in par_);
    // the end of the file inside an entity is an error.
    template <class F>
    void LeerGrupos(F&& alGrupo) {
        while (true) {
            if (!lector_.Siguiente(par_)) FinDentroDeEntidad();
            if (par_.EsCodigo(0)) break;
            alGrupo(par_);
        }
    }

    int AnadirPunto(double x, double y, double z) {
        if (static_cast<int>(dibujo_.puntos.size()) >= maxPuntos_)
            throw ErrorImportacion("El dibujo tiene más de " + platform::QuitarPrimerCaracter(maxPuntos_) +
                                   " puntos.");
        // Drawing x, y, z -> model X, Z, Y.
        dibujo_.puntos.push_back({static_cast<float>(x), static_cast<float>(z), static_cast<float>(y)});
        return static_cast<int>(dibujo_.puntos.size());
    }

    void AnadirBarra(int a, int b) {
        if (static_cast<int>(dibujo_.barras.size()) >= maxBarras_)
            throw ErrorImportacion("El dibujo tiene más de " + platform::QuitarPrimerCaracter(maxBarras_) +
                                   " barras.");
        dibujo_.barras.emplace_back(a, b);
    }

    bool LeerLinea() {
        ++lineas_;
        double v[6] = {0, 0, 0, 0, 0, 0};
        LeerGrupos([&](const ParDxf& p) {
            static constexpr int kCodigos[6] = {10, 20, 30, 11, 21, 31};
            for (int i = 0; i < 6; ++i)
                if (p.EsCodigo(kCodigos[i])) v[i] = p.Numero();
        });
        const int a = AnadirPunto(v[0], v[1], v[2]);
        const int b = AnadirPunto(v[3], v[4], v[5]);
        AnadirBarra(a, b);
        return true;  // par_ holds the "  0" that ended the line
    }

    bool LeerPolilinea() {
        ++lineas_;
        LeerGrupos([](const ParDxf&) {});  // the header's own values
        int anterior = 0;
        while (true) {
            if (par_.EsInicio("SEQEND")) {
                LeerGrupos([](const ParDxf&) {});
                return true;
            }
            if (!par_.EsInicio("VERTEX")) {
                // A polyline cut short by another entity: what follows is read
                // as usual.
                return true;
            }
            double v[3] = {0, 0, 0};
            LeerGrupos([&](const ParDxf& p) {
                if (p.EsCodigo(10)) v[0] = p.Numero();
                if (p.EsCodigo(20)) v[1] = p.Numero();
                if (p.EsCodigo(30)) v[2] = p.Numero();
            });
            const int punto = AnadirPunto(v[0], v[1], v[2]);
            if (anterior > 0) AnadirBarra(anterior, punto);
            anterior = punto;
        }
    }

    LectorDxf& lector_;
    bool seccion_;
    int maxPuntos_, maxBarras_;
    ParDxf par_;
    DibujoImportado dibujo_;
    int lineas_ = 0;
};

struct Celda {
    int64_t i, j, k;
    bool operator==(const Celda&) const = default;
};

struct HashCelda {
    size_t operator()(const Celda& c) const noexcept {
        uint64_t h = static_cast<uint64_t>(c.i) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(c.j) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(c.k) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

int64_t IndiceCelda(float v) { return static_cast<int64_t>(std::floor(static_cast<double>(v) / kTolerancia)); }

}  // namespace

bool PuntosCoinciden(const PuntoModelo& a, const PuntoModelo& b) {
    // Single-precision differences, as the points are held.
    const float d = std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
    return static_cast<double>(d) < kTolerancia;
}

DibujoImportado LeerDibujoImportado(const std::string& ruta, int maxPuntos, int maxBarras) {
    LectorDxf lector = LectorDxf::DesdeFichero(ruta);
    // Only the entities: the lines of block definitions and the tables stay
    // out. A file without sections is read whole.
    const bool seccion = lector.BuscarEntidades();
    if (!seccion) lector.Rebobinar();
    LecturaImportada lectura(lector, seccion, maxPuntos, maxBarras);
    return lectura.Leer();
}

void FundirPuntos(DibujoImportado& dibujo) {
    const size_t n = dibujo.puntos.size();
    std::vector<int> nudoDe(n + 1, 0);
    std::vector<PuntoModelo> guardados;
    guardados.reserve(n);
    std::unordered_map<Celda, std::vector<int>, HashCelda> celdas;
    celdas.reserve(n);
    for (size_t p = 0; p < n; ++p) {
        const PuntoModelo& q = dibujo.puntos[p];
        const Celda c{IndiceCelda(q[0]), IndiceCelda(q[1]), IndiceCelda(q[2])};
        int mejor = 0;
        for (int64_t di = -1; di <= 1; ++di)
            for (int64_t dj = -1; dj <= 1; ++dj)
                for (int64_t dk = -1; dk <= 1; ++dk) {
                    const auto it = celdas.find(Celda{c.i + di, c.j + dj, c.k + dk});
                    if (it == celdas.end()) continue;
                    for (int g : it->second) {
                        if (mejor != 0 && g >= mejor) break;  // each list ascends
                        if (PuntosCoinciden(guardados[static_cast<size_t>(g - 1)], q)) {
                            mejor = g;
                            break;
                        }
                    }
                }
        if (mejor == 0) {
            guardados.push_back(q);
            mejor = static_cast<int>(guardados.size());
            celdas[c].push_back(mejor);
        }
        nudoDe[p + 1] = mejor;
    }
    for (auto& b : dibujo.barras) {
        b.first = nudoDe[static_cast<size_t>(b.first)];
        b.second = nudoDe[static_cast<size_t>(b.second)];
    }
    dibujo.puntos = std::move(guardados);
}

std::string NombreTrabajoDeFichero(const std::string& rutaSinExtension) {
    const size_t barra = rutaSinExtension.find_last_of("/\\");
    const std::string nombre =
        barra == std::string::npos ? rutaSinExtension : rutaSinExtension.substr(barra + 1);
    return platform::Mayusculas(platform::Izquierda(nombre, model::kLongitudMaximaNombreTrabajo));
}

GanchosImportacion& ganchosImportacion() {
    static GanchosImportacion g;
    return g;
}

namespace {

void Estado(const std::string& texto) {
    if (ganchosImportacion().MostrarEstado) ganchosImportacion().MostrarEstado(texto);
}

template <class F>
void Llamar(const F& gancho, const char* nombre) {
    if (!gancho) platform::Lanzar(platform::errores::kLlamadaNoValida, std::string(nombre) + " sin instalar");
    gancho();
}

// The name for the new job, or "" when the user cancels.
std::string ElegirNombre(const std::string& rutaSinExtension) {
    const model::Modelo& m = model::modelo();
    std::string nombre = NombreTrabajoDeFichero(rutaSinExtension);
    while (true) {
        const bool valido = model::NombreTrabajoValido(nombre);
        if (valido && !model::ExisteEstructura(m.DirDatos, nombre)) return nombre;
        if (valido) platform::CuadroMensaje("La Clave " + nombre + "YA EXISTE");
        const std::string otro = platform::CuadroEntrada("Entre un Nuevo Nombre");
        if (otro.empty()) return {};
        nombre = platform::Mayusculas(platform::Izquierda(otro, model::kLongitudMaximaNombreTrabajo));
    }
}

}  // namespace

bool ImportarEstructuraDxf(const std::string& rutaSinExtension) {
    model::Modelo& m = model::modelo();
    DibujoImportado dibujo;
    try {
        dibujo = LeerDibujoImportado(rutaSinExtension + ".DXF", 2 * m.MaxNudos, m.MaxBarras);
        Estado("OPTIMIZANDO...");
        FundirPuntos(dibujo);
        if (static_cast<int>(dibujo.puntos.size()) > m.MaxNudos)
            throw ErrorImportacion("El dibujo tiene más de " + platform::QuitarPrimerCaracter(m.MaxNudos) +
                                   " nudos.");
    } catch (const ErrorImportacion& e) {
        platform::CerrarTodosLosFicheros();
        platform::CuadroMensaje(e.what(), platform::estilo::kExclamacion);
        return false;
    } catch (const platform::ErrorBasic& e) {
        platform::InformarError(platform::InformeError("Err Ba:{numero}\n{texto}"), e);
        return false;
    }

    const std::string nombre = ElegirNombre(rutaSinExtension);
    if (nombre.empty()) return false;

    // From here on the old job is given up; a failure takes away what the
    // new one wrote, so that no half-made job is left.
    const std::string directorio = m.DirDatos;
    const std::vector<std::string> antes = platform::FicherosDeTrabajo(directorio, nombre);
    platform::InformeError informe("Err Ba:{numero}\n{texto}");
    informe.alFallar = [&](int) {
        const std::set<std::string> previos(antes.begin(), antes.end());
        for (const std::string& f : platform::FicherosDeTrabajo(directorio, nombre))
            if (!previos.count(f)) platform::BorrarFichero(f);
        model::modelo().NombreEstructura.clear();
    };
    return platform::Atrapar(informe, [&] {
        m.NombreEstructura = nombre;
        m.TituloEstructura = nombre;
        m.TipoEstructura = 1;
        Llamar(ganchosImportacion().InicializarEstructuraNueva, "InicializarEstructuraNueva");
        m.TipoEstructura = 1;
        float zMax = -3.0e38f;
        for (const PuntoModelo& p : dibujo.puntos) zMax = std::max(zMax, p[2]);
        m.NumNudos = static_cast<int16_t>(dibujo.puntos.size());
        m.NumBarras = static_cast<int16_t>(dibujo.barras.size());
        Estado("GRABANDO...");
        for (int n = 1; n <= m.NumNudos; ++n) {
            const PuntoModelo& p = dibujo.puntos[static_cast<size_t>(n - 1)];
            model::FijarCoordNudo(n, 1, p[0]);
            model::FijarCoordNudo(n, 2, p[1]);
            model::FijarCoordNudo(n, 3, zMax - p[2]);
            m.NudoDefinido(n) = static_cast<int16_t>(n);
            m.NudoUsado(n) = static_cast<int16_t>(n);
        }
        for (int b = 1; b <= m.NumBarras; ++b) {
            const auto& e = dibujo.barras[static_cast<size_t>(b - 1)];
            m.NudoInicial(b) = static_cast<int16_t>(e.first);
            m.NudoFinal(b) = static_cast<int16_t>(e.second);
            m.TipoExtremos(b) = 1;
            m.MaterialBarra(b) = 1;
            m.SeccionBarra(b) = 1;
            m.BarraDefinida(b) = static_cast<int16_t>(b);
            m.BarraActiva(b) = static_cast<int16_t>(b);
        }
        m.NumNudosCopia = m.NumNudos;
        m.NumBarrasCopia = m.NumBarras;
        m.NumBarrasCopia2 = m.NumBarras;
        for (int j = 1; j <= 4; ++j) m.EstadoPasos(1, j) = 1;
        model::GrabarEstructura();
        Llamar(ganchosImportacion().MostrarEstructuraImportada, "MostrarEstructuraImportada");
        platform::CerrarTodosLosFicheros();
    });
}

}  // namespace exchange
