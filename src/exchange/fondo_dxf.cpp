#include "exchange/fondo_dxf.h"

#include <algorithm>
#include <cmath>

#include "exchange/lector_dxf.h"
#include "platform/dialogos_comunes.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"

namespace exchange {

float& MinimoXFondo() {
    static float minimo = 0.0f;
    return minimo;
}

std::string RutaFondoDxf(const std::string& dirPrograma) { return platform::UnirRuta(dirPrograma, "DXF"); }

namespace {

class EscrituraFondo {
public:
    EscrituraFondo(platform::FicheroRegistros& f) : f_(f) {}
    void Poner(int16_t codigo, float x, float y) {
        platform::Registro r(kLongitudRegistroFondo);
        r.PonerEntero(0, codigo);
        r.PonerSimpleIEEE(2, x);
        r.PonerSimpleIEEE(6, y);
        f_.Escribir(++numero_, r);
        MinimoXFondo() = std::min(MinimoXFondo(), x);
        maximoY_ = std::max(maximoY_, y);
    }
    void Cabecera() {
        platform::Registro r(kLongitudRegistroFondo);
        r.PonerEntero(0, kMoverFondo);
        r.PonerSimpleIEEE(2, MinimoXFondo());
        r.PonerSimpleIEEE(6, maximoY_);
        f_.Escribir(1, r);
    }
    void Iniciar() {
        platform::Registro r(kLongitudRegistroFondo);
        f_.Escribir(1, r);
        numero_ = 1;
    }

private:
    platform::FicheroRegistros& f_;
    int32_t numero_ = 0;
    float maximoY_ = 0.0f;
};

}  // namespace

void LeerFondoDxf(const std::string& rutaSinExtension, float factor, const std::string& dirPrograma,
                  const std::function<void(const std::string&)>& estado) {
    LectorDxf lector = LectorDxf::DesdeFichero(rutaSinExtension + ".DXF");
    const std::string ruta = RutaFondoDxf(dirPrograma);
    if (platform::ExisteFichero(ruta)) platform::BorrarFichero(ruta);
    platform::FicheroRegistros fichero(ruta, kLongitudRegistroFondo);
    EscrituraFondo escritura(fichero);
    escritura.Iniciar();
    size_t avisado = 0;
    auto avisar = [&](const ParDxf& par) {
        if (!estado) return;
        const size_t linea = par.linea + 1;
        if (linea / 100 > avisado) {
            avisado = linea / 100;
            estado("Leyendo Linea Nº " + platform::Str(static_cast<long long>(linea)));
        }
    };
    const auto f = [factor](const ParDxf& par) {
        return static_cast<float>(par.Numero() * static_cast<double>(factor));
    };
    if (lector.BuscarEntidades()) {
        ParDxf par;
        bool hay = lector.Siguiente(par);
        while (hay) {
            avisar(par);
            if (par.EsInicio("LINE")) {
                float v[4] = {0, 0, 0, 0};
                while ((hay = lector.Siguiente(par)) && !par.EsCodigo(0)) {
                    avisar(par);
                    if (par.EsCodigo(10)) v[0] = f(par);
                    else if (par.EsCodigo(20)) v[1] = f(par);
                    else if (par.EsCodigo(11)) v[2] = f(par);
                    else if (par.EsCodigo(21)) v[3] = f(par);
                }
                escritura.Poner(kMoverFondo, v[0], v[1]);
                escritura.Poner(kTrazarFondo, v[2], v[3]);
            } else if (par.EsInicio("POLYLINE")) {
                while ((hay = lector.Siguiente(par)) && !par.EsCodigo(0)) avisar(par);
                bool primero = true;
                while (hay && par.EsInicio("VERTEX")) {
                    float v[2] = {0, 0};
                    while ((hay = lector.Siguiente(par)) && !par.EsCodigo(0)) {
                        avisar(par);
                        if (par.EsCodigo(10)) v[0] = f(par);
                        else if (par.EsCodigo(20)) v[1] = f(par);
                    }
                    escritura.Poner(primero ? kMoverFondo : kTrazarFondo, v[0], v[1]);
                    primero = false;
                }
                if (hay && par.EsInicio("SEQEND")) hay = lector.Siguiente(par);
            } else {
                hay = lector.Siguiente(par);
            }
        }
    }
    escritura.Cabecera();
    fichero.Cerrar();
}

bool LeerFondoDxfInformando(const std::string& rutaSinExtension, float factor,
                            const std::string& dirPrograma,
                            const std::function<void(const std::string&)>& estado) {
    const platform::InformeError informe("ERROR DXF:{numero}{paso}");
    return platform::Atrapar(informe, [&] {
        LeerFondoDxf(rutaSinExtension, factor, dirPrograma, estado);
        platform::CerrarTodosLosFicheros();
    });
}

bool PedirYLeerFondoDxf(const std::string& dirDatos, const std::string& dirPrograma,
                        std::string& dirBusqueda,
                        const std::function<void(const std::string&)>& estado) {
    platform::OpcionesDialogoFichero opciones;
    opciones.titulo = "Leer fondo DXF";
    opciones.filtro = "Ficheros DXF (*.dxf)|*.dxf";
    opciones.directorioInicial = dirDatos;
    const std::optional<std::string> ruta = platform::DialogoAbrirFichero(opciones);
    if (!ruta) return false;
    dirBusqueda = platform::Izquierda(*ruta, std::max(0, platform::Longitud(*ruta) - 4));
    const double factor = platform::Val(platform::CuadroEntrada("Factor Escala:"));
    if (!(factor > 0)) return false;
    LeerFondoDxfInformando(dirBusqueda, static_cast<float>(factor), dirPrograma, estado);
    return true;
}

FondoDxf LeerRegistrosFondo(const std::string& dirPrograma) {
    FondoDxf fondo;
    const std::string ruta = RutaFondoDxf(dirPrograma);
    if (!platform::ExisteFichero(ruta)) return fondo;
    platform::FicheroRegistros f(ruta, kLongitudRegistroFondo);
    const int32_t n = f.NumRegistros();
    platform::Registro r(kLongitudRegistroFondo);
    if (n >= 1) {
        f.Leer(1, r);
        fondo.minimoX = r.SimpleIEEE(2);
        fondo.maximoY = r.SimpleIEEE(6);
    }
    fondo.figuras.reserve(static_cast<size_t>(std::max(0, n - 1)));
    for (int32_t i = 2; i <= n; ++i) {
        f.Leer(i, r);
        fondo.figuras.push_back({r.Entero(0), r.SimpleIEEE(2), r.SimpleIEEE(6)});
    }
    f.Cerrar();
    return fondo;
}

PuntoFondo PuntoFondoEnPlanta(const RegistroFondoDxf& r, float dx, float dy, int signo) {
    return {r.x + dx, dy - static_cast<float>(signo) * r.y};
}

void RecorrerFondo(const FondoDxf& fondo, float dx, float dy, int signo,
                   const std::function<void(float, float, float, float)>& trazar) {
    PuntoFondo anterior;
    for (const RegistroFondoDxf& r : fondo.figuras) {
        const PuntoFondo p = PuntoFondoEnPlanta(r, dx, dy, signo);
        if (r.codigo == kTrazarFondo) trazar(anterior.X, anterior.Z, p.X, p.Z);
        anterior = p;
    }
}

bool ExtensionFondo(const FondoDxf& fondo, float dx, float dy, int signo, float& xMin, float& zMin,
                    float& xMax, float& zMax) {
    if (fondo.figuras.empty()) return false;
    xMin = zMin = 3.0e38f;
    xMax = zMax = -3.0e38f;
    for (const RegistroFondoDxf& r : fondo.figuras) {
        const PuntoFondo p = PuntoFondoEnPlanta(r, dx, dy, signo);
        xMin = std::min(xMin, p.X);
        xMax = std::max(xMax, p.X);
        zMin = std::min(zMin, p.Z);
        zMax = std::max(zMax, p.Z);
    }
    return true;
}

bool CalarFondo(const FondoDxf& fondo, float dx, float dy, int signo, float X, float Z,
                float tolerancia, float& xc, float& zc) {
    bool hallado = false;
    double mejor = static_cast<double>(tolerancia) * tolerancia;
    for (const RegistroFondoDxf& r : fondo.figuras) {
        const PuntoFondo p = PuntoFondoEnPlanta(r, dx, dy, signo);
        const double ex = p.X - X, ez = p.Z - Z;
        const double d = ex * ex + ez * ez;
        if (d < mejor || (!hallado && d == mejor)) {
            mejor = d;
            xc = p.X;
            zc = p.Z;
            hallado = true;
        }
    }
    return hallado;
}

}  // namespace exchange
