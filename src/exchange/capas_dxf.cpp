#include "exchange/capas_dxf.h"
#include "exchange/salida_dibujo.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"

namespace exchange {

namespace {

// The colours CAPAS.COL ships with.
constexpr int16_t kColoresClasicos[16] = {15, 12, 10, 14, 11, 13, 9, 7, 4, 2, 6, 3, 5, 1, 8, 0};

std::string RutaPrograma(const std::string& dir, const char* nombre) {
    return RutaFicheroPrograma(dir, nombre);
}

}  // namespace

std::string NombreCapa(std::string_view nombre) {
    std::string r = platform::Izquierda(nombre, kAnchoNombreCapa);
    const int n = platform::Longitud(r);
    if (n < kAnchoNombreCapa) r += platform::Espacios(kAnchoNombreCapa - n);
    return r;
}

bool NombreCapaValido(std::string_view nombre) {
    return nombre.find(',') == std::string_view::npos && nombre.find('"') == std::string_view::npos;
}

std::string TextoEstadoCapa(int16_t estado) {
    switch (estado) {
        case estado_capa::kInvisible: return "Inv";
        case estado_capa::kTrabajo: return "Trab";
        default: return "Vis";
    }
}

std::string LineaListaCapa(int numero, const CapaDxf& capa) {
    return platform::QuitarPrimerCaracter(numero) + "  " + NombreCapa(capa.nombre) + "  " +
           TextoEstadoCapa(capa.estado);
}

std::vector<int16_t> LeerColoresCapas(const std::string& dirPrograma) {
    std::vector<int16_t> colores(std::begin(kColoresClasicos), std::end(kColoresClasicos));
    const std::string ruta = RutaPrograma(dirPrograma, "CAPAS.COL");
    if (!platform::ExisteFichero(ruta)) return colores;
    platform::FicheroTexto f(ruta, platform::ModoTexto::Lectura);
    for (size_t i = 0; i < colores.size() && !f.FinFichero(); ++i) {
        const int16_t c = f.LeerEntero();
        colores[i] = static_cast<int16_t>(std::clamp<int>(c, 0, 15));
    }
    f.Cerrar();
    return colores;
}

void AplicarColoresCapas(std::vector<CapaDxf>& tabla, const std::vector<int16_t>& colores) {
    for (size_t k = 0; k < tabla.size(); ++k) tabla[k].color = colores[k % colores.size()];
}

std::vector<CapaDxf> LeerTablaCapas(const std::string& dirPrograma) {
    std::vector<CapaDxf> tabla;
    const std::string ruta = RutaPrograma(dirPrograma, "##.CAP");
    if (platform::ExisteFichero(ruta)) {
        platform::FicheroTexto f(ruta, platform::ModoTexto::Lectura);
        try {
            if (!f.FinFichero()) {
                const int n = std::min<int>(f.LeerEntero(), kMaxCapas);
                for (int k = 0; k < n && !f.FinFichero(); ++k) {
                    CapaDxf c;
                    c.nombre = NombreCapa(f.LeerTexto());
                    c.color = f.LeerEntero();
                    c.estado = f.LeerEntero();
                    tabla.push_back(c);
                }
            }
        } catch (const platform::ErrorBasic&) {
            // A damaged table keeps the layers read whole before the damage:
            // the editor must go on.
        }
        f.Cerrar();
    }
    if (tabla.empty()) tabla.push_back({NombreCapa("0"), 7, estado_capa::kTrabajo});
    AplicarColoresCapas(tabla, LeerColoresCapas(dirPrograma));
    return tabla;
}

void GrabarTablaCapas(const std::string& dirPrograma, const std::vector<CapaDxf>& tabla) {
    // Written in the writable copy, never the installed one.
    const std::string destino = platform::RutaExistenteO(platform::UnirRuta(dirPrograma, "##.CAP"));
    const std::string temporal = platform::RutaTemporalJunto(destino);
    {
        platform::FicheroTexto f(temporal, platform::ModoTexto::Escritura);
        f.ImprimirLinea(static_cast<int>(tabla.size()));
        for (const CapaDxf& c : tabla) {
            f.Imprimir(NombreCapa(c.nombre));
            f.Imprimir(",");
            f.Imprimir(static_cast<int>(c.color));
            f.Imprimir(",");
            f.ImprimirLinea(static_cast<int>(c.estado));
        }
        f.Cerrar();
    }
    platform::RenombrarFichero(temporal, destino);
}

void AplicarCapa(std::vector<CapaDxf>& tabla, int indice, std::string_view nombre, int16_t color,
                 int16_t estado) {
    if (indice < 1 || indice > static_cast<int>(tabla.size()))
        platform::Lanzar(platform::errores::kSubindice, "AplicarCapa");
    CapaDxf& capa = tabla[static_cast<size_t>(indice - 1)];
    const int16_t antes = capa.estado;
    capa.nombre = NombreCapa(nombre);
    capa.color = color;
    if (estado >= 0) capa.estado = estado;
    if (capa.estado == estado_capa::kTrabajo) {
        for (size_t k = 0; k < tabla.size(); ++k)
            if (static_cast<int>(k) != indice - 1 && tabla[k].estado == estado_capa::kTrabajo)
                tabla[k].estado = estado_capa::kVisible;
    } else if (antes == estado_capa::kTrabajo) {
        tabla[0].estado = estado_capa::kTrabajo;
    }
}

int16_t ColorPaleta(float x, float y) {
    const int columna = std::clamp(static_cast<int>(platform::Int(x / 25.0)), 0, 3);
    const int fila = std::clamp(static_cast<int>(platform::Int(y / 25.0)), 0, 3);
    return static_cast<int16_t>(4 * fila + columna);
}

}  // namespace exchange
