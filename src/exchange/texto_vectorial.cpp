#include "exchange/texto_vectorial.h"

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/estado.h"

namespace exchange {

namespace {

constexpr size_t kMaxTrazos = 70;
constexpr int kTipoEmparrillado = 5;

struct Trazo {
    float x = 0, y = 0;
    int16_t pluma = 0;
};

struct FuenteVectorial {
    bool leida = false;
    std::map<int, std::vector<Trazo>> glifos;
};

FuenteVectorial& Fuente() {
    static FuenteVectorial f;
    return f;
}

void LeerFuente() {
    FuenteVectorial& fuente = Fuente();
    platform::FicheroTexto f(model::modelo().DirPrograma + "F1.DXF", platform::ModoTexto::Lectura);
    while (!f.FinFichero()) {
        const int codigo = f.LeerEntero();
        std::vector<Trazo>& trazos = fuente.glifos[codigo];
        trazos.clear();
        bool avisado = false;
        for (;;) {
            Trazo t;
            t.x = f.LeerSimple();
            t.y = f.LeerSimple();
            const std::string pluma = f.LeerTexto();
            if (pluma == "<") break;
            t.pluma = platform::CInt(platform::Val(pluma));
            if (trazos.size() < kMaxTrazos) {
                trazos.push_back(t);
                continue;
            }
            // Past the limit each stroke takes the last place.
            if (!avisado) {
                platform::CuadroMensaje(platform::Str(codigo) + std::string(1, static_cast<char>(codigo)));
                avisado = true;
            }
            trazos.back() = t;
        }
    }
    f.Cerrar();
    fuente.leida = true;
}

}  // namespace

void OlvidarFuenteVectorial() { Fuente() = FuenteVectorial{}; }

void DibujarTextoVectorial(platform::DispositivoGrafico& planta, float escalaX, float& x, float& y,
                           float tamano, float angulo, int16_t alineacion, int16_t modo,
                           const std::string& cadena) {
    if (!Fuente().leida) LeerFuente();
    const shell::Estado& e = shell::estado();
    const double escala = e.XVE(19);
    const double ox0 = e.EstadoPrograma(3), oy0 = e.EstadoPrograma(4);
    const double signo = e.SignoVertical;
    const double s = tamano / 100.0;
    const double d = 0.7 * tamano;
    const double r = model::modelo().TipoEstructura == kTipoEmparrillado ? 0 : e.YVE(19);
    if (modo == 1) {
        x = static_cast<float>((x / escalaX - ox0) / escala);
        const double yPrima = (oy0 - y) / (escala * signo);
        y = static_cast<float>(r - yPrima);
    }
    const double theta = angulo * 3.1416 / 180;
    const double c = std::cos(theta), sn = std::sin(theta);
    const int largo = platform::Longitud(cadena);
    double x0 = x - largo * d * 0.5 * c;
    double y0 = y - largo * d * 0.5 * sn;
    const int u = alineacion == -2 ? 0 : alineacion;
    x0 -= tamano * u * sn;
    y0 += tamano * u * c;
    for (int k = 1; k <= largo; ++k) {
        const std::string ch = platform::Medio(cadena, k, 1);
        // Only single-byte characters have glyphs.
        if (ch.size() != 1) continue;
        const auto it = Fuente().glifos.find(static_cast<unsigned char>(ch[0]));
        if (it == Fuente().glifos.end()) continue;
        const double ox = x0 + (k - 1) * d * c;
        const double oy = y0 + (k - 1) * d * sn;
        for (const Trazo& t : it->second) {
            const double X = ox + s * (t.x * c + t.y * sn);
            const double F = oy - s * (t.y * c - t.x * sn);
            const double Z = r - F;
            const float px = static_cast<float>((ox0 + escala * X) * escalaX);
            const float py = static_cast<float>(200 - (oy0 - escala * Z * signo));
            if (t.pluma < 1) {
                planta.PonerXActual(px);
                planta.PonerYActual(py);
            } else {
                planta.LineaHasta(px, py);
            }
        }
    }
}

}  // namespace exchange
