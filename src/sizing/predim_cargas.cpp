#include "sizing/predim_cargas.h"

#include <algorithm>
#include <cmath>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "model/topologia.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/comandos.h"
#include "shell/directorio_programa.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "sizing/predim_comun.h"

namespace sizing {

namespace {

constexpr const char* kTitulos[] = {"", "Peso Propio", "Carga Muerta", "Sobrecarga 1", "Sobrecarga 2",
                                    "Viento", "Viento", "Sismo", "Sismo"};

float Y(int nudo) { return model::CoordNudo(nudo, 2); }

// The facade nodes of one wind direction, in the order taken: for each
// storey and each line of its node level, the first used node walking in
// from each end (a line with one used node gives it twice).
std::vector<model::CargaNudo> NudosViento(bool alongX, float W) {
    const model::Modelo& m = model::modelo();
    const int nX = m.NumVanosX, nZ = m.NumVanosZ, P = m.PilaresPorPlanta;
    const int componente = alongX ? 1 : 3;
    std::vector<model::CargaNudo> v;
    auto tomar = [&](int desde, int paso, int cuantos) {
        for (int k = 0; k < cuantos; ++k) {
            const int n = desde + k * paso;
            if (n >= 1 && n <= m.NumNudos && m.NudoUsado(n) > 0) {
                model::CargaNudo c;
                c.nudo = static_cast<int16_t>(n);
                c.componente[static_cast<size_t>(componente)] = W;
                v.push_back(c);
                return;
            }
        }
    };
    for (int s = 1; s <= m.NumPlantas; ++s) {
        if (alongX) {
            for (int j = 1; j <= nZ + 1; ++j) {
                const int p = P * s + (j - 1) * (nX + 1) + 1;
                tomar(p, 1, nX);
                tomar(p + nX, -1, nX);
            }
        } else {
            for (int i = 1; i <= nX + 1; ++i) {
                const int p = P * s + i;
                tomar(p, nX + 1, nZ);
                tomar(p + nZ * (nX + 1), -(nX + 1), nZ);
            }
        }
    }
    return v;
}

// The seismic hypothesis of one direction: the storey forces spread over the
// active pillars' top nodes.
std::vector<model::CargaNudo> NudosSismo(bool alongX, const ParametrosPredim& p, const DatosSismoPredim& d,
                                         std::vector<double>& fuerzas, double& periodo) {
    const model::Modelo& m = model::modelo();
    const int nX = m.NumVanosX, np = m.NumPlantas, P = m.PilaresPorPlanta;
    const auto& c = d.parametros.coeficiente;
    const double H = Y(np * P + 1);
    const double L = alongX ? model::CoordNudo(nX + 1, 1) : model::CoordNudo(nX + 1, 3);
    const int componente = alongX ? 1 : 3;
    double T = Dividir(0.09 * H, std::sqrt(L));
    if (d.parametros.opcion[7] != 2) T = 0.85 * T * std::sqrt(Dividir(H, H + L));
    periodo = T;
    MostrarTemporal("Periodo Fund.Oscil(seg)=" + platform::Str(static_cast<float>(T)));
    if (T < 0.5) T = 0.5;
    const double alfa = c[4] / (2 * T);
    const double beta = c[2] / std::pow(T, 0.333);
    std::vector<double> phi(static_cast<size_t>(np) + 1, 0.0);
    double suma = 0, suma2 = 0;
    for (int k = 1; k <= np; ++k) {
        const double r = Dividir(Y(P * k + 1), H);
        phi[static_cast<size_t>(k)] = r * r * (r * r - 4 * r + 6);
        suma += phi[static_cast<size_t>(k)];
        suma2 += phi[static_cast<size_t>(k)] * phi[static_cast<size_t>(k)];
    }
    const double peso = std::fabs(p.CargaMuerta) + c[1] * std::fabs(p.Sobrecarga);
    const int npf = static_cast<int>(std::floor(static_cast<double>(m.NumNudos - P) / np));
    const double porPlanta = static_cast<double>(m.NumNudos - P) / np;
    fuerzas.assign(static_cast<size_t>(np) + 1, 0.0);
    std::vector<model::CargaNudo> v;
    for (int k = 1; k <= np; ++k) {
        const double eta = phi[static_cast<size_t>(k)] * Dividir(suma, suma2);
        const double sk = std::min(c[3] * eta * beta * c[5] * alfa, 0.2);
        const double S = k < static_cast<int>(d.superficies.size()) ? d.superficies[static_cast<size_t>(k)] : 0.0;
        const double F = S * peso * sk;
        fuerzas[static_cast<size_t>(k)] = F;
        double f = std::floor(Dividir(1000 * F, npf)) / 1000;
        if (std::fabs(f) < 0.02) f = 0.02;
        const int primero = m.NumVigasRegular + (k - 1) * P;
        int activos = 0;
        for (int q = 1; q <= P; ++q)
            if (m.BarraActiva(primero + q) != 0) ++activos;
        // More active pillars than nodes of a floor: load one in every
        // activos / porPlanta of them.
        const double razon = activos > porPlanta ? activos / porPlanta : 1.0;
        double contador = razon;
        for (int q = 1; q <= P; ++q) {
            if (m.BarraActiva(primero + q) == 0) continue;
            if (contador >= razon) {
                model::CargaNudo cn;
                cn.nudo = static_cast<int16_t>(P * k + q);
                cn.componente[static_cast<size_t>(componente)] = static_cast<float>(f);
                v.push_back(cn);
                contador = 0;
            }
            contador += 1;
        }
    }
    return v;
}

struct Preparado {
    std::string destino, temporal;
};

Preparado Preparar(const std::string& destino, bool copiar) {
    Preparado p{destino, platform::RutaTemporalJunto(destino)};
    if (platform::ExisteDirectorio(destino)) platform::Lanzar(platform::errores::kAccesoRutaFichero, "Predim");
    if (copiar && platform::ExisteFichero(destino)) platform::CopiarFichero(destino, p.temporal);
    return p;
}

void BorrarTemporales(const std::vector<Preparado>& v) {
    for (const Preparado& p : v)
        if (platform::ExisteFichero(p.temporal)) {
            try {
                platform::BorrarFichero(p.temporal);
            } catch (const platform::ErrorBasic&) {
            }
        }
}

}  // namespace

FactoresPredim FactoresDeNorma(int norma, int nivel) {
    switch (norma) {
        case 0:
            if (nivel == 1) return {1.5, 1.6};
            if (nivel == 2) return {1.35, 1.5};
            return {1.6, 1.8};
        case 1: return {1.6, 1.6};
        case 2: return {1.33, 1.5};
        default: return {1.35, 1.5};
    }
}

CargasPredim ConstruirCargasPredim(const ParametrosPredim& p, const DatosSismoPredim* sismo) {
    const model::Modelo& m = model::modelo();
    const int nX = m.NumVanosX, nZ = m.NumVanosZ, np = m.NumPlantas;
    const double g = std::fabs(p.CargaMuerta), q = std::fabs(p.Sobrecarga), W = std::fabs(p.Viento);
    const FactoresPredim f = FactoresDeNorma(p.Norma, p.NivelControl);
    CargasPredim c;
    auto zona = [&](int h, int z, double valor) {
        model::CargaZona r;
        r.zona = static_cast<int16_t>(z);
        r.tipo = 1;
        r.P = static_cast<float>(-valor);
        c.zonas.push_back(r);
        c.claves.push_back(static_cast<int32_t>(std::floor(10000.0 * h + z + 0.1)));
    };
    const int porPlanta = nX * nZ;
    // Every zone once for the dead load, and once more between the two
    // live loads.
    const size_t registros = 2 * static_cast<size_t>(std::max(np * porPlanta, 0));
    c.zonas.reserve(registros);
    c.claves.reserve(registros);
    // Hypothesis 1, self weight only.
    c.familias(1, 1) = 1;
    // 2: the dead load on every zone.
    for (int s = 1; s <= np; ++s)
        for (int k = 1; k <= porPlanta; ++k) zona(2, (s - 1) * porPlanta + k, g);
    c.familias(6, 2) = static_cast<int16_t>(c.zonas.size());
    c.numHipotesis = 2;
    // 3 and 4: alternate zones, the pattern shifting from storey to storey.
    if (q > 0) {
        for (int h = 3; h <= 4; ++h) {
            const size_t antes = c.zonas.size();
            for (int s = 1; s <= np; ++s)
                for (int k = 1; k <= porPlanta; ++k)
                    if (((k + s) % 2 == 0) == (h == 3)) zona(h, (s - 1) * porPlanta + k, q);
            c.familias(6, h) = static_cast<int16_t>(c.zonas.size() - antes);
        }
        c.numHipotesis = 4;
    }
    c.familiaActual = 6;
    if (W > 0) {
        c.nudos[5] = NudosViento(true, static_cast<float>(W));
        c.nudos[6] = NudosViento(false, static_cast<float>(W));
        c.familias(4, 5) = static_cast<int16_t>(c.nudos[5].size());
        c.familias(4, 6) = static_cast<int16_t>(c.nudos[6].size());
        c.numHipotesis = 6;
        c.familiaActual = 4;
    }
    if (p.ConSismo == 1) {
        if (!sismo) platform::Lanzar(platform::errores::kFicheroNoEncontrado, "SI.DAT");
        for (int h = 7; h <= 8; ++h) {
            c.nudos[h] = NudosSismo(h == 7, p, *sismo, c.fuerzasPlanta[h], c.periodo[h]);
            c.familias(4, h) = static_cast<int16_t>(c.nudos[h].size());
        }
        c.numHipotesis = 8;
        c.familiaActual = 4;
    }
    c.hipotesisActual = c.numHipotesis;
    for (int h = 1; h <= 4; ++h) c.titulos[static_cast<size_t>(h)] = kTitulos[h];
    if (c.numHipotesis >= 6) c.titulos[5] = c.titulos[6] = "Viento";
    c.titulos[7] = c.titulos[8] = "Sismo";

    // The combinations.
    const double G = f.permanentes, Q = f.variables;
    model::TablaCombinaciones& t = c.combinaciones;
    int n = 0;
    auto fila = [&](std::initializer_list<double> v) {
        ++n;
        int h = 0;
        for (double x : v) t(n, ++h) = static_cast<float>(x);
    };
    fila({G, G, 0, 0});
    fila({G, G, Q, Q});
    fila({G, G, Q, 0});
    fila({G, G, 0, Q});
    if (c.numHipotesis > 4) {
        const double k = p.Norma <= 1 ? 0.9 : 1.0;
        const double g2 = k * G, q2 = k * Q, V = k * Q;
        fila({g2, g2, 0, 0, V, V});
        fila({g2, g2, 0, 0, -V, -V});
        fila({g2, g2, q2, q2, V, V});
        fila({g2, g2, q2, q2, -V, 0});
        fila({g2, g2, q2, 0, V, V});
        fila({g2, g2, q2, 0, -V, 0});
        fila({g2, g2, 0, q2, V, 0});
        fila({g2, g2, 0, q2, -V, 0});
    }
    if (c.numHipotesis > 6) {
        double e1 = 1, e2 = 1, e3 = 0.8, es = 1;
        if (p.Norma <= 1) {
            e1 = 0.8 * G;
            e2 = e3 = 0.8 * Q;
            es = 1.1;
        } else if (sismo && sismo->parametros.coeficiente[1] > 0) {
            e3 = sismo->parametros.coeficiente[1];
        }
        fila({e1, e2, e3, e3, 0, 0, es, 0});
        fila({e1, e2, e3, e3, 0, 0, 0, es});
    }
    ++n;
    for (int h = 1; h <= c.numHipotesis; ++h) t(n, h) = 1;
    t.numCombinaciones = static_cast<int16_t>(n);
    c.numCombinaciones = static_cast<int16_t>(n);
    return c;
}

std::vector<float> LeerSuperficiesPlanta(const std::string& rutaS, int plantas) {
    if (!platform::ExisteFichero(rutaS)) platform::Lanzar(platform::errores::kFicheroNoEncontrado, "S");
    platform::FicheroTexto f(rutaS, platform::ModoTexto::Lectura);
    std::vector<float> v(static_cast<size_t>(std::max(plantas, 0)) + 1, 0.0f);
    for (int k = 1; k <= plantas; ++k) v[static_cast<size_t>(k)] = f.LeerSimple();
    f.Cerrar();
    return v;
}

void GrabarCargasPredim(const CargasPredim& c) {
    const model::Modelo& m = model::modelo();
    std::vector<Preparado> preparados;
    try {
        const Preparado s1 = Preparar(model::RutaTrabajo("S1"), false);
        const Preparado s3 = Preparar(model::RutaTrabajo("S3"), true);
        preparados = {s1, s3};
        {
            const int zonas = m.NumPlantas * m.NumVanosX * m.NumVanosZ;
            model::EdicionCargasZonas edicion(s1.temporal, s3.temporal, zonas);
            // Appended keys take consecutive slots: their records go in one write.
            edicion.Tabla().Reservar(static_cast<int32_t>(c.zonas.size()));
            int32_t primera = 0;
            for (size_t k = 0; k < c.zonas.size(); ++k) {
                const int32_t ranura = edicion.Tabla().Anadir(c.claves[k]);
                if (k == 0) primera = ranura;
            }
            edicion.EscribirRegistros(primera, c.zonas);
            edicion.Tabla().PonerEnUso(static_cast<int16_t>(c.zonas.size()));
            edicion.Cerrar(true);
        }
        if (c.zonas.empty()) model::TablaClaves(model::TablaClaves::Clase::Zonas, 1000).Grabar(s1.temporal);

        const Preparado b1 = Preparar(model::RutaTrabajo("B1"), false);
        preparados.push_back(b1);
        model::TablaClaves(model::TablaClaves::Clase::Barras, 1000).Grabar(b1.temporal);

        for (const auto& [h, nudos] : c.nudos) {
            const Preparado cn = Preparar(model::RutaCargasNudos(h), false);
            preparados.push_back(cn);
            model::EscribirCN(cn.temporal, nudos, 1, 6);
        }

        const Preparado ss = Preparar(model::RutaTrabajo("SS"), true);
        preparados.push_back(ss);
        std::vector<std::pair<int, std::string>> titulos;
        for (int h = 1; h <= 8; ++h)
            if (!c.titulos[static_cast<size_t>(h)].empty()) titulos.emplace_back(h, c.titulos[static_cast<size_t>(h)]);
        model::EscribirTitulosHipotesis(ss.temporal, titulos);

        const Preparado cb = Preparar(model::RutaTrabajo("CB"), false);
        preparados.push_back(cb);
        model::EscribirCBSentencias(cb.temporal, c.combinaciones, c.numCombinaciones);

        const Preparado cg = Preparar(model::RutaTrabajo("CG"), false);
        preparados.push_back(cg);
        model::EscribirCG(cg.temporal, c.familias, c.numHipotesis, model::EstiloLinea::Espaciado);

        for (const Preparado& pr : preparados) platform::RenombrarFichero(pr.temporal, pr.destino);
    } catch (...) {
        BorrarTemporales(preparados);
        throw;
    }
}

namespace {

bool GenerarCargas(const ParametrosPredim& p, bool normalizar) {
    model::Modelo& m = model::modelo();
    if (m.NumHipotesis != 0) return false;
    auto terminar = [] {
        shell::estado().TextoMensaje = std::string(50, ' ');
        shell::MostrarMensaje(0);
    };
    if (m.NumPlantas * m.NumVanosX * m.NumVanosZ > kMaxZonasPredim) {
        platform::CuadroMensaje(kZonasDeMasPredim, platform::estilo::kExclamacion, "Kalo 3D");
        return false;
    }
    if (normalizar) model::NormalizarTopologia();
    shell::estado().TextoMensaje = "Elaborando Hipotesis y Combinac...";
    shell::MostrarMensaje(0);
    DatosSismoPredim sismo;
    if (p.ConSismo == 1) {
        std::string fichero = "SI.DAT";
        try {
            const std::string si = shell::RutaPrograma("SI.DAT");
            if (!platform::ExisteFichero(si)) platform::Lanzar(platform::errores::kFicheroNoEncontrado, "SI.DAT");
            sismo.parametros = model::LeerParametrosSismo(si);
            fichero = "S";
            sismo.superficies = LeerSuperficiesPlanta(shell::RutaProgramaEscritura("S"), m.NumPlantas);
        } catch (const platform::ErrorBasic& e) {
            platform::CerrarTodosLosFicheros();
            terminar();
            platform::CuadroMensaje(kSinDatosSismoPredim + fichero + " (Error" + platform::Str(e.Numero()) + ")",
                                    platform::estilo::kExclamacion, "Kalo 3D");
            return false;
        }
    }
    const CargasPredim c = ConstruirCargasPredim(p, p.ConSismo == 1 ? &sismo : nullptr);
    GrabarCargasPredim(c);
    m.NumHipotesis = c.numHipotesis;
    m.NumCombinaciones = c.numCombinaciones;
    shell::comandos().HipotesisActual = c.hipotesisActual;
    shell::comandos().FamiliaCargaActual = c.familiaActual;
    terminar();
    return true;
}

}  // namespace

bool GenerarCargasPredim(const ParametrosPredim& p) { return GenerarCargas(p, true); }
bool GenerarCargasPredimNormalizada(const ParametrosPredim& p) { return GenerarCargas(p, false); }

}  // namespace sizing
