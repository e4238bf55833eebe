// The copying of the backup and undo families, and the file dates it rests
// on, in a scratch directory: the job in "datos/", the families in "copias/".
#include "model/copias_seguridad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "model/fechas_fichero.h"
#include "platform/error.h"
#include "prueba_modelo.h"

namespace {

namespace fs = std::filesystem;
using namespace model;
using prueba::EscribirBytes;
using prueba::LeerBytes;

class CopiasSeguridad : public prueba::PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        fs::create_directories(Ruta("datos"));
        fs::create_directories(Ruta("copias"));
        modelo().DirDatos = Datos("");
        modelo().NombreEstructura = "NAVE1";
    }
    std::string Datos(const std::string& f) const { return Ruta("datos/" + f); }
    std::string Copias(const std::string& f = "") const { return Ruta("copias/" + f); }
    // A file written a minute ago: old enough for the copy rule.
    void Antiguo(const std::string& ruta, const std::string& bytes) {
        EscribirBytes(ruta, bytes);
        fs::last_write_time(ruta, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    }
    std::set<std::string> En(const std::string& dir) const {
        std::set<std::string> v;
        for (const auto& e : fs::directory_iterator(dir)) v.insert(e.path().filename().string());
        return v;
    }
    static int Error(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::ErrorBasic& e) {
            return e.Numero();
        }
        return 0;
    }
};

TEST(NombresDeFamilia, PrefijoFamiliaYExtension) {
    EXPECT_EQ(NombreEnFamilia("GENAVE1", "%%%%%%"), "GE%%%%%%");
    EXPECT_EQ(NombreEnFamilia("CNNAVE1.3", "######"), "CN######.3");
    EXPECT_EQ(NombreEnFamilia("LSNAVE1.TXT", "######"), "LS######.TXT");
}

TEST(NombresDeFamilia, FicherosDeDatosYSalidas) {
    for (const char* d : {"GENAVE1", "CNNAVE1.3", "CNNAVE1.12"}) EXPECT_TRUE(EsFicheroDeDatos(d)) << d;
    for (const char* s : {"LSNAVE1.TXT", "MENAVE1.1A", "GENAVE1."}) EXPECT_FALSE(EsFicheroDeDatos(s)) << s;
}

TEST(RelojDeLaCopia, DaLaVueltaAMedianocheYEsperaAlIntervalo) {
    struct Caso {
        int ultimo, ahora, minutos;
    };
    for (const Caso c : {Caso{600, 610, 10}, Caso{600, 611, 11}, Caso{1430, 5, 15}, Caso{700, 700, 0},
                         Caso{5, 1430, 1425}})
        EXPECT_EQ(MinutosTranscurridos(c.ultimo, c.ahora), c.minutos) << c.ultimo << " " << c.ahora;
    EXPECT_FALSE(CopiaAutomaticaPendiente(10, 600, 610));   // 10 is not below 10
    EXPECT_TRUE(CopiaAutomaticaPendiente(10, 600, 611));
    EXPECT_TRUE(CopiaAutomaticaPendiente(10, 1435, 6));     // 11 past midnight
    EXPECT_FALSE(CopiaAutomaticaPendiente(0, 0, 900));      // no interval: never
    EXPECT_FALSE(CopiaAutomaticaPendiente(-5, 0, 900));
}

TEST_F(CopiasSeguridad, LaCopiaConservaLaFechaYEstaAlDiaSoloSiNoEsReciente) {
    Antiguo(Datos("GENAVE1"), "general");
    CopiarConservandoFecha(Datos("GENAVE1"), Copias("GE%%%%%%"));
    EXPECT_EQ(LeerBytes(Copias("GE%%%%%%")), "general");
    EXPECT_EQ(fs::last_write_time(Copias("GE%%%%%%")), fs::last_write_time(Datos("GENAVE1")));
    EXPECT_TRUE(MismaFechaYLongitud(Datos("GENAVE1"), Copias("GE%%%%%%")));
    EXPECT_TRUE(CopiaAlDia(Datos("GENAVE1"), Copias("GE%%%%%%")));

    // Written just now: the stamp cannot tell versions apart yet.
    EscribirBytes(Datos("GNNAVE1"), "nudos");
    CopiarConservandoFecha(Datos("GNNAVE1"), Copias("GN%%%%%%"));
    EXPECT_TRUE(MismaFechaYLongitud(Datos("GNNAVE1"), Copias("GN%%%%%%")));
    EXPECT_FALSE(CopiaAlDia(Datos("GNNAVE1"), Copias("GN%%%%%%")));

    // Another length, another time, or no copy: not up to date.
    Antiguo(Copias("GE%%%%%%"), "general!");
    EXPECT_FALSE(CopiaAlDia(Datos("GENAVE1"), Copias("GE%%%%%%")));
    EXPECT_FALSE(CopiaAlDia(Datos("GENAVE1"), Copias("NO%%%%%%")));

    EXPECT_EQ(Error([&] { CopiarConservandoFecha(Datos("GENAVE1"), Datos("GENAVE1")); }), 70);
    EXPECT_EQ(Error([&] { CopiarConservandoFecha(Datos("XXNAVE1"), Copias("XX")); }), 53);
    EXPECT_EQ(Error([&] { CopiarConservandoFecha(Datos("GENAVE1"), Copias("")); }), 75);
}

TEST_F(CopiasSeguridad, LaFamiliaEsElTrabajoSoloYSoloSeCopiaLoQueCambio) {
    Antiguo(Datos("GENAVE1"), "general");
    Antiguo(Datos("GNNAVE1"), "nudos");
    Antiguo(Datos("CNNAVE1.2"), "cargas");
    Antiguo(Datos("GENAVE12"), "otro trabajo");
    EscribirBytes(Copias("CN%%%%%%.4"), "de otro trabajo");
    int paso = 0;
    CopiarTrabajoAFamilia(Copias(), kFamiliaCopiaSeguridad, paso);
    EXPECT_EQ(paso, 3);
    EXPECT_EQ(En(Copias()), (std::set<std::string>{"GE%%%%%%", "GN%%%%%%", "CN%%%%%%.2"}));
    EXPECT_EQ(LeerBytes(Copias("GE%%%%%%")), "general");

    // A copy equal in time and length stays as it is.
    const auto fecha = fs::last_write_time(Copias("GN%%%%%%"));
    EscribirBytes(Copias("GN%%%%%%"), "NUDOS");
    fs::last_write_time(Copias("GN%%%%%%"), fecha);
    Antiguo(Datos("GENAVE1"), "general nuevo");
    CopiarTrabajoAFamilia(Copias(), kFamiliaCopiaSeguridad, paso);
    EXPECT_EQ(LeerBytes(Copias("GE%%%%%%")), "general nuevo");
    EXPECT_EQ(LeerBytes(Copias("GN%%%%%%")), "NUDOS");

    // A job with no files fails at step 1 and leaves the family alone.
    modelo().NombreEstructura = "OTRO";
    EXPECT_EQ(Error([&] { CopiarTrabajoAFamilia(Copias(), kFamiliaCopiaSeguridad, paso); }), 53);
    EXPECT_EQ(paso, 1);
    EXPECT_EQ(En(Copias()).size(), 3u);
}

TEST_F(CopiasSeguridad, LaInstantaneaVuelveAlTrabajoYSeDescarta) {
    Antiguo(Datos("GENAVE1"), "antes");
    Antiguo(Datos("CNNAVE1.1"), "cargas 1");
    int paso = 0;
    EXPECT_FALSE(HayInstantanea(Copias()));
    CopiarTrabajoAFamilia(Copias(), kFamiliaInstantanea, paso);
    EXPECT_TRUE(HayInstantanea(Copias()));

    // The command changes GE, adds a hypothesis and writes a listing.
    Antiguo(Datos("GENAVE1"), "despues");
    Antiguo(Datos("CNNAVE1.2"), "cargas 2");
    Antiguo(Datos("LSNAVE1.TXT"), "listado");
    RestaurarInstantanea(Copias(), paso);
    EXPECT_EQ(paso, 3);
    EXPECT_EQ(LeerBytes(Datos("GENAVE1")), "antes");
    EXPECT_EQ(En(Datos("")), (std::set<std::string>{"GENAVE1", "CNNAVE1.1", "LSNAVE1.TXT"}));

    DescartarInstantanea(Copias());
    EXPECT_FALSE(HayInstantanea(Copias()));
    EXPECT_TRUE(En(Copias()).empty());
}

}  // namespace
