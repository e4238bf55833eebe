// The steel check on worker threads against the same check in the calling
// thread: a job of some thousands of bars (more than the results the
// workers may keep ahead), with proposals, replacements, bars that are not
// steel or not active, and model sections and materials that differ from
// GB's; the listing's bytes, the error and the job's state must not depend
// on the number of threads, an error or an abort partway included.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "comun/directorio_prueba.h"
#include "comun/modelo_prueba.h"
#include "sizing/trabajo_acero.h"
#include "model/cargas.h"
#include "model/combinaciones.h"
#include "model/ficheros_modelo.h"
#include "model/materiales.h"
#include "model/modelo.h"
#include "model/registro_barra.h"
#include "model/secciones.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/guion.h"
#include "shell/estado.h"
#include "sizing/comprobacion_acero.h"

namespace sizing {
namespace {

constexpr int kBarras = 4500;
// The bar where the error cases put their faulty section.
constexpr int kBarraError = 3001;

// Sections 1..5 of the catalogue; 6 an IPE200 with no inertia about y (its
// slenderness divides by zero), 7 one with no torsion inertia (a point with
// torsion divides by zero).
enum Seccion { kIpe200 = 1, kIpe220, kIpe240, kHeb200, kUpn100, kSinInerciaY, kSinTorsion };

// What a run leaves: the listing, how it ended and the job's state.
struct Salida {
    std::string listado;
    bool terminada = false;
    int modo = -1;
    int error = 0;
    std::string mensaje;
    std::vector<std::vector<int>> clases;
    std::vector<int16_t> secciones, materiales;
    int estadoPasos = -1;
    std::string gb;
};

class ComprobacionAceroHilos : public ::testing::Test {
protected:
    prueba::DirectorioPrueba dir;
    platform::Guion guion;

    void TearDown() override {
        for (const std::string& f : guion.Verificar()) ADD_FAILURE() << "guion: " << f;
    }

    // The job, written afresh for every run: pillars of 3 m under
    // compressions of 5 to 27 t (IPE200 fails from 22 t and gets IPE220 or
    // IPE240), every seventh an UPN100, every eleventh concrete, every
    // thirteenth inactive; in the model every third bar has HEB200 where GB
    // has its section, and every fourth material 0 (read as 1) where GB has 1.
    void Preparar(int seccionError, bool torsion) {
        prueba::TrabajoAcero(dir.Dir(), "AH", "HILOS", 2, 10, kBarras + 10);
        model::Modelo& m = model::modelo();
        std::vector<model::RegistroSeccion> secciones =
            prueba::DelCatalogo({"IPE200", "IPE220", "IPE240", "HEB200", "UPN100"});
        ASSERT_EQ(secciones.size(), 5u);
        model::RegistroSeccion s = secciones[0];
        s.Nombre = model::NombreSeccion("SINY1");
        s.InerciaY = 0;
        secciones.push_back(s);
        s = secciones[0];
        s.Nombre = model::NombreSeccion("SINT1");
        s.InerciaTorsion = 0;
        secciones.push_back(s);
        prueba::SeccionesSinCargas(secciones);
        m.EstadoPasos(1, 9) = 1;

        prueba::PonerNudo(1, 0, 0, 0);
        prueba::PonerNudo(2, 0, 3, 0);
        platform::FicheroRegistros gb(model::RutaTrabajo("GB"), model::RegistroBarra::kLongitud);
        platform::FicheroRegistros es(model::RutaTrabajo("ES"), 48);
        platform::Registro r(48);
        for (int b = 1; b <= kBarras; ++b) {
            int16_t seccion = b % 7 == 0 ? int16_t{kUpn100} : int16_t{kIpe200};
            if (b == kBarraError && seccionError != 0) seccion = static_cast<int16_t>(seccionError);
            const int16_t material = b % 11 == 0 ? 2 : 1;
            prueba::PonerBarra(b, 1, 2,
                               {b % 3 == 0 ? int16_t{kHeb200} : seccion,
                                static_cast<int16_t>(b % 4 == 0 && material == 1 ? 0 : material), 1, 0});
            if (b % 13 == 0) m.BarraActiva(b) = 0;
            model::RegistroBarra rb;
            rb.PonerIdentidad(static_cast<int16_t>(b));
            rb.PonerNudoInicial(1);
            rb.PonerNudoFinal(2);
            rb.PonerTipoExtremos(1);
            rb.PonerMaterial(material);
            rb.PonerSeccion(seccion);
            rb.PonerLongitud(3);
            rb.PonerDireccion(2, 1);
            gb.Escribir(b, rb.Registro());
            const float N = static_cast<float>(5 + (b * 37) % 23);
            const float V = 0.1f * static_cast<float>(b % 5);
            // Bending from the shear, zero at the end; for the torsion case
            // a torsion that its load brings to zero at the start.
            const float Mx = torsion && b == kBarraError ? -3.0f : 0.0f;
            const std::array<float, 6> inicio{N, V, 0, -Mx, 0, 3 * V}, fin{-N, V, 0, Mx, 0, 0};
            for (int k = 0; k < 6; ++k) {
                r.PonerSimpleMBF(4 * k, inicio[static_cast<size_t>(k)]);
                r.PonerSimpleMBF(24 + 4 * k, fin[static_cast<size_t>(k)]);
            }
            es.Escribir(b, r);
        }
        std::filesystem::remove(dir.Ruta("B1" + m.NombreEstructura));
        std::filesystem::remove(dir.Ruta("B3" + m.NombreEstructura));
        if (torsion) {
            // 1 m t/m of torsion along the bar: -3 + 1 x (3 - x) is 0 at the
            // start and not at the points after.
            model::EdicionCargasBarras ed(model::RutaTrabajo("B1"), model::RutaTrabajo("B3"), kBarras);
            model::CargaBarra c;
            c.tipo = 9;
            c.P1 = 1;
            c.barra = kBarraError;
            ed.EscribirRegistro(ed.Tabla().Anadir(model::ClaveCarga(1, kBarraError)), c);
            ed.Cerrar(true);
        }
    }

    Salida Ejecutar(int hilos, bool subir, int abortarTrasBarra = 0) {
        OpcionesComprobacionAcero op;
        op.Hilos = hilos;
        op.SubirPerfil = subir;
        // One yield a bar: the abort comes after the bar given.
        if (abortarTrasBarra > 0)
            guion.EnCesion(guion.Cesiones() + abortarTrasBarra, [] { shell::estado().AbortarProceso = 1; });
        Salida s;
        try {
            const ResultadoComprobacionAcero r = ComprobarPerfilesMetalicos(op);
            s.terminada = r.Terminada;
            s.modo = r.ModoPerfiles;
            s.clases = r.Clases;
        } catch (const platform::ErrorBasic& e) {
            s.error = e.Numero();
            s.mensaje = e.what();
        }
        const model::Modelo& m = model::modelo();
        s.listado = platform::LeerBytesFichero(dir.Ruta("S1AH.PER"));
        for (int b = 1; b <= kBarras; ++b) {
            s.secciones.push_back(m.SeccionBarra(b));
            s.materiales.push_back(m.MaterialBarra(b));
        }
        s.estadoPasos = m.EstadoPasos(1, 9);
        s.gb = platform::LeerBytesFichero(model::RutaTrabajo("GB"));
        return s;
    }

    // The run in the calling thread, then with 1, 2, 3 and 7 workers, each
    // on the job written afresh: the same in every way.
    Salida Comparar(const std::function<void()>& preparar, bool subir, int abortarTrasBarra = 0) {
        preparar();
        const Salida una = Ejecutar(0, subir, abortarTrasBarra);
        for (int hilos : {1, 2, 3, 7}) {
            SCOPED_TRACE("hilos " + std::to_string(hilos));
            preparar();
            const Salida s = Ejecutar(hilos, subir, abortarTrasBarra);
            EXPECT_TRUE(s.listado == una.listado) << "the listings differ";
            EXPECT_EQ(s.terminada, una.terminada);
            EXPECT_EQ(s.modo, una.modo);
            EXPECT_EQ(s.error, una.error);
            EXPECT_EQ(s.mensaje, una.mensaje);
            EXPECT_TRUE(s.clases == una.clases);
            EXPECT_TRUE(s.secciones == una.secciones);
            EXPECT_TRUE(s.materiales == una.materiales);
            EXPECT_EQ(s.estadoPasos, una.estadoPasos);
            EXPECT_TRUE(s.gb == una.gb);
        }
        return una;
    }
};

TEST_F(ComprobacionAceroHilos, SubirPerfilIgualConCualquierNumeroDeHilos) {
    const Salida s = Comparar([&] { Preparar(0, false); }, true);
    ASSERT_TRUE(s.terminada);
    EXPECT_EQ(s.modo, 2);
    EXPECT_EQ(s.estadoPasos, 0);
    // Bar 41, 27 t and 0.3 m t: IPE200 fails (omega 3.188: 3022 kg/cm2 of
    // axial stress alone), IPE220 holds (omega 2.734, 2210 + 119 = 2329);
    // bar 1, 19 t: IPE200 holds (2127 + 154 = 2281). Bar 24 (material 0 in
    // the model, read as steel) took its GB material; bar 52 is inactive
    // and keeps its 0.
    EXPECT_EQ(s.secciones[40], kIpe220);
    EXPECT_EQ(s.secciones[0], kIpe200);
    EXPECT_EQ(s.materiales[23], 1);
    EXPECT_EQ(s.materiales[51], 0);
    EXPECT_NE(s.listado.find("Perfil PROPUESTO:IPE220\r\n"), std::string::npos);
    EXPECT_NE(s.listado.find("CUADRO DE PERFILES"), std::string::npos);
}

TEST_F(ComprobacionAceroHilos, ErrorDeEsbeltezAMitadIgualConCualquierNumeroDeHilos) {
    const Salida s = Comparar([&] { Preparar(kSinInerciaY, false); }, true);
    EXPECT_FALSE(s.terminada);
    EXPECT_EQ(s.error, 11);
    // The listing ends in the faulty bar's line, begun; the bars before it
    // hold their GB sections and materials, the bars after it the model's
    // (3003: HEB200, 3004: material 0); every replacement is undone.
    const std::string fin = "3001    SINY1   01.0 01.0";
    ASSERT_GE(s.listado.size(), fin.size());
    EXPECT_EQ(s.listado.substr(s.listado.size() - fin.size()), fin);
    EXPECT_EQ(s.secciones[2996], kIpe200);   // bar 2997
    EXPECT_EQ(s.materiales[2999], 1);        // bar 3000
    EXPECT_EQ(s.secciones[3002], kHeb200);   // bar 3003
    EXPECT_EQ(s.materiales[3003], 0);        // bar 3004
    EXPECT_EQ(s.estadoPasos, 1);
}

TEST_F(ComprobacionAceroHilos, ErrorEnUnPuntoAMitadIgualConCualquierNumeroDeHilos) {
    const Salida s = Comparar([&] { Preparar(kSinTorsion, true); }, false);
    EXPECT_EQ(s.error, 11);
    // Point 0 has no torsion and is listed; point 1 raises.
    const std::string fin = "3001    SINT1   01.0 01.0   0/9";
    const size_t linea = s.listado.rfind("3001    SINT1");
    ASSERT_NE(linea, std::string::npos);
    EXPECT_EQ(s.listado.compare(linea, fin.size(), fin), 0);
    EXPECT_EQ(s.listado.find("1/9", linea), std::string::npos);
    EXPECT_EQ(s.secciones[3002], kHeb200);   // bar 3003
    EXPECT_EQ(s.materiales[3003], 0);        // bar 3004
}

TEST_F(ComprobacionAceroHilos, InterrupcionAMitadIgualConCualquierNumeroDeHilos) {
    const Salida s = Comparar([&] { Preparar(0, false); }, true, 2500);
    EXPECT_FALSE(s.terminada);
    EXPECT_EQ(s.error, 0);
    EXPECT_EQ(s.estadoPasos, 1);
    // Replacements undone, GB as written; the bars past the abort keep the
    // model's values.
    EXPECT_EQ(s.secciones[40], kIpe200);
    EXPECT_EQ(s.secciones[2501], kHeb200);   // bar 2502
    EXPECT_EQ(s.materiales[2503], 0);        // bar 2504
    EXPECT_EQ(s.listado.find("CUADRO DE PERFILES"), std::string::npos);
    EXPECT_NE(s.listado.find("2500    IPE200"), std::string::npos);
    EXPECT_EQ(s.listado.find("2501    "), std::string::npos);
}

}  // namespace
}  // namespace sizing
