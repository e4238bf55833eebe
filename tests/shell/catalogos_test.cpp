/*
 * Checks the commands that create, load and choose the material and section catalogues, and then
 * the catalogue files found under GRALO_DATA. The first suite runs each command against files in a
 * test directory, with a scripted `guion` standing in for the user: replies to message boxes, file
 * dialogs and the picker are queued before the command that will ask for them. Results are read
 * back from the files on disk and from the global model, which outlives a single test and is
 * therefore reset where a test depends on it. The second suite does without the fixture and
 * compares the installed catalogue with freshly written files, reference values and expected
 * names.
 */
#include "shell/catalogos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "comun/directorio_prueba.h"
#include "model/materiales.h"
#include "model/secciones.h"
#include "platform/perfil.h"
#include "prueba_kalo.h"
#include "shell/comandos.h"
#include "shell/estructura_nueva.h"

namespace {

namespace fs = std::filesystem;
using prueba::EscribirFichero;
using prueba::LeerFichero;

constexpr int kPregunta = platform::estilo::kSiNo + platform::estilo::kPregunta;

class Catalogos : public prueba::ConKalo {
protected:
    // The material table is global, so rows loaded by an earlier test would still be there without
    // this reset. The "otro" directory holds catalogues that lie outside the job's own directory.
    void SetUp() override {
        ConKalo::SetUp();
        model::materiales() = model::DatosMaterial{};
        fs::create_directories(dir / "otro");
    }
    // Path of one of the open job's files: "MA" gives trabajos/MAPRUEBA. The directory and the
    // name must match the job that AbrirTrabajo opens, or the tests would look at files the
    // commands never touch.
    fs::path Trabajo(const std::string& prefijo) const { return dir / "trabajos" / (prefijo + "PRUEBA"); }
    fs::path Otro(const std::string& nombre) const { return dir / "otro" / nombre; }
};

// With no job open each command must beep once and stop there: no question, no file dialog, no
// modified flag.
TEST_F(Catalogos, SinTrabajoLasCuatroOrdenesSoloPitan) {
    for (auto orden : {&shell::NuevoCatalogoMateriales, &shell::LeerCatalogoMateriales, &shell::NuevoArchivoSecciones,
                       &shell::LeerArchivoSecciones}) {
        // The beep count accumulates over the loop, so each command is measured against the count
        // just before it.
        const int antes = guion.Pitidos();
        orden();
        EXPECT_EQ(guion.Pitidos(), antes + 1);
    }
    EXPECT_TRUE(guion.Mensajes().empty());
    EXPECT_TRUE(guion.DialogosFichero().empty());
    EXPECT_EQ(model::modelo().EstructuraModificada, 0);
}

TEST_F(Catalogos, NuevoCatalogoDejaMASoloConCeroYElTrabajoModificado) {
    AbrirTrabajo();
    EscribirFichero(Trabajo("MA"), "1\r\n\"H\",\"H-250\",3000000,.2,1E-05,2.5\r\n250\r\n");
    model::modelo().NumMateriales = 1;

    // Answering No must leave both the count in memory and the modified flag as they were.
    guion.EsperarMensaje("Los materiales actuales se perderan.\r¿ Desea continuar ? ", platform::respuesta::kNo);
    shell::NuevoCatalogoMateriales();
    EXPECT_EQ(model::modelo().NumMateriales, 1);
    EXPECT_EQ(model::modelo().EstructuraModificada, 0);

    guion.EsperarMensaje("Los materiales actuales se perderan.\r¿ Desea continuar ? ", platform::respuesta::kSi);
    shell::NuevoCatalogoMateriales();
    EXPECT_EQ(guion.Mensajes().back().estilo, kPregunta);
    EXPECT_EQ(guion.Mensajes().back().titulo, "Aviso");
    EXPECT_EQ(LeerFichero(Trabajo("MA")), "0\r\n");
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    // A deliberately wrong count: the 0 expected below can then only come from reading the
    // rewritten MA file.
    model::modelo().NumMateriales = 5;
    model::LeerMateriales();
    EXPECT_EQ(model::modelo().NumMateriales, 0);
}

TEST_F(Catalogos, NuevoArchivoVaciaSGYCreaOConservaSC) {
    AbrirTrabajo();
    model::modelo().NumSecciones = 2;
    guion.EsperarMensaje("Las secciones actuales se perderan.\r¿ Desea continuar ? ", platform::respuesta::kSi);
    shell::NuevoArchivoSecciones();
    EXPECT_EQ(LeerFichero(Trabajo("SG")), "0\r\n");
    ASSERT_TRUE(fs::exists(Trabajo("SC")));
    EXPECT_EQ(fs::file_size(Trabajo("SC")), 0u);
    EXPECT_EQ(model::modelo().NumSecciones, 0);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);

    // An SC file that already exists keeps its bytes; emptying the catalogue is done through the
    // count in SG alone.
    const std::string viejo(94, 'x');
    EscribirFichero(Trabajo("SC"), viejo);
    guion.EsperarMensaje("Las secciones actuales se perderan.\r¿ Desea continuar ? ", platform::respuesta::kSi);
    shell::NuevoArchivoSecciones();
    EXPECT_EQ(LeerFichero(Trabajo("SC")), viejo);
    // SG says zero, so the bytes still lying in SC yield no sections.
    EXPECT_TRUE(model::LeerSecciones().empty());
}

// The user picks only the SC file; the command finds its partner by swapping the prefix in the
// same directory, so SCNAVE2 brings SGNAVE2 with it. Both must reach the job as exact copies,
// since SG holds the count for the records in SC.
TEST_F(Catalogos, LeerArchivoCopiaElSCElegidoYElSGDeSuLado) {
    AbrirTrabajo();
    EscribirFichero(Trabajo("SG"), "0\r\n");
    EscribirFichero(Trabajo("SC"), "");
    model::RegistroSeccion s;
    s.Tipo = '3';
    s.Nombre = "RE3020";
    s.Area = 0.06f;
    model::GrabarSecciones(Otro("SGNAVE2").string(), Otro("SCNAVE2").string(), {s});

    guion.ResponderFichero(Otro("SCNAVE2").string());
    shell::LeerArchivoSecciones();
    EXPECT_EQ(LeerFichero(Trabajo("SC")), LeerFichero(Otro("SCNAVE2")));
    EXPECT_EQ(LeerFichero(Trabajo("SG")), LeerFichero(Otro("SGNAVE2")));
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    EXPECT_EQ(model::modelo().NumSecciones, 0);   // the editors read the count from SG
    EXPECT_EQ(Par(), std::make_pair(2, 1));
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M68");

    // Stops the test here if no dialog was recorded, because the next line indexes the list.
    ASSERT_EQ(guion.DialogosFichero().size(), 1u);
    const platform::OpcionesDialogoFichero& op = guion.DialogosFichero()[0];
    EXPECT_EQ(op.titulo, "Leer catálogo de secciones");
    EXPECT_EQ(op.filtro, "Catálogos de secciones SC*.|SC*");
    EXPECT_EQ(op.directorioInicial, dir.string());   // the program directory
}

// A missing SG partner must be noticed before anything is overwritten. Otherwise the job would end
// up with new SC records beside its old SG count.
TEST_F(Catalogos, LeerArchivoSinSGAlLadoAvisaYNoCopiaNada) {
    AbrirTrabajo();
    EscribirFichero(Trabajo("SG"), " 1 \r\n");
    // Different fill letters, 'v' for the job and 'n' for the chosen file, show which content SC
    // holds afterwards.
    EscribirFichero(Trabajo("SC"), std::string(47, 'v'));
    EscribirFichero(Otro("SCSOLO"), std::string(47, 'n'));

    guion.ResponderFichero(Otro("SCSOLO").string());
    guion.EsperarMensaje(platform::TextoError(53));
    shell::LeerArchivoSecciones();
    EXPECT_EQ(guion.Mensajes().back().titulo, "Error 53");
    EXPECT_EQ(guion.Mensajes().back().estilo, platform::estilo::kExclamacion);
    EXPECT_EQ(LeerFichero(Trabajo("SC")), std::string(47, 'v'));
    EXPECT_EQ(LeerFichero(Trabajo("SG")), " 1 \r\n");
}

// Cancelling the dialog still sets the modified flag and changes the label, but creates no MA
// file.
TEST_F(Catalogos, LeerCatalogoLeeElMAElegidoYCanceladoDejaElTrabajoModificado) {
    AbrirTrabajo();
    guion.CancelarFichero();
    shell::LeerCatalogoMateriales();
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M66");
    EXPECT_FALSE(fs::exists(Trabajo("MA")));
    ASSERT_EQ(guion.DialogosFichero().size(), 1u);
    EXPECT_EQ(guion.DialogosFichero()[0].titulo, "Leer catálogo de materiales");
    EXPECT_EQ(guion.DialogosFichero()[0].filtro, "Catálogos de materales MA*.|MA*");

    EscribirFichero(Otro("MABASE"), "1\r\n\"A\",\"A-42b \",2.1E+07,.3,1.2E-05,7.85\r\n2600\r\n");
    guion.ResponderFichero(Otro("MABASE").string());
    shell::LeerCatalogoMateriales();
    EXPECT_EQ(LeerFichero(Trabajo("MA")), LeerFichero(Otro("MABASE")));
    // Unlike the section command, which leaves NumSecciones alone, this one loads the new table
    // into memory at once.
    EXPECT_EQ(model::modelo().NumMateriales, 1);
    // Materials are numbered from 1, and the trailing blank inside the quotes is part of the name.
    EXPECT_EQ(model::materiales().MatNombre(1), "A-42b ");
    EXPECT_FLOAT_EQ(model::materiales().MatLimiteElastico(1), 2600.0f);

    // The job's own file chosen: left as it is, not truncated by a copy onto itself.
    guion.ResponderFichero(Trabajo("MA").string());
    shell::LeerCatalogoMateriales();
    EXPECT_EQ(LeerFichero(Trabajo("MA")), LeerFichero(Otro("MABASE")));
}

// The picker answers with this path (or is cancelled with "").
void ResponderSelector(platform::Guion& g, const std::string& ruta) {
    // The hook runs later, when the form is shown, so the path is captured by value. It must hide
    // the form, or the modal call would not return to the command.
    g.AlMostrarModal("WinSeek", [ruta](platform::Forma& f) {
        shell::comandos().FicheroElegido = ruta;
        f.Ocultar();
    });
}

TEST_F(Catalogos, CatalogoEscribeCADatYCaniYMuestraElAnteriorPrimero) {
    EscribirFichero(dir / "CANI", "/datos/gralo/\r\n");
    EscribirFichero(dir / "CA.DAT", "VIEJO\r\n");   // one line: CANI's directory
    // The picked file is GEbase: the name recorded below is BASE, without the prefix and in
    // capitals.
    ResponderSelector(guion, (dir / "otro" / "GEbase").string());
    shell::ElegirCatalogoDefecto();
    // The label is built from the old files, CANI's directory followed by CA.DAT's name, and so
    // shows the default that was in force before the choice.
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "Catalogo Actual por Defecto:/datos/gralo/VIEJO");
    const std::string nuevoDir = (dir / "otro").string() + "/";
    // CA.DAT now carries the name and then the directory, while CANI carries the directory alone.
    // Both keep the trailing slash, so a file name can be appended directly.
    EXPECT_EQ(LeerFichero(dir / "CA.DAT"), "BASE\r\n" + nuevoDir + "\r\n");
    EXPECT_EQ(LeerFichero(dir / "CANI"), nuevoDir + "\r\n");
    EXPECT_EQ(shell::LocalizarCatalogoDefecto().nombre, "BASE");

    // Cancelled: nothing written, the status text stays.
    ResponderSelector(guion, "");
    shell::ElegirCatalogoDefecto();
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "Catalogo Actual por Defecto:" + nuevoDir + "BASE");
    EXPECT_EQ(LeerFichero(dir / "CA.DAT"), "BASE\r\n" + nuevoDir + "\r\n");

    // A directory CA.DAT and CANI cannot hold in their code page: refused.
    const std::string cirilico = (dir / "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80").string();
    ResponderSelector(guion, cirilico + "/GEBASE");
    guion.EsperarMensaje("El nombre del directorio " + cirilico +
                         " tiene caracteres no admitidos. Elija otro directorio.");
    shell::ElegirCatalogoDefecto();
    // The refusal must come before either file is written, so both still hold the previous choice.
    EXPECT_EQ(LeerFichero(dir / "CA.DAT"), "BASE\r\n" + nuevoDir + "\r\n");
    EXPECT_EQ(LeerFichero(dir / "CANI"), nuevoDir + "\r\n");
}

// --- The catalogue shipped with the program ----------------------------------

std::string Datos(const std::string& nombre) { return std::string(GRALO_DATA) + "/" + nombre; }

// Writes the default catalogue again and compares it byte by byte with the installed MA, SG and SC
// files. A change to the writer or its tables therefore needs those files regenerated too.
TEST(CatalogoDefecto, LosFicherosDelProgramaSonLosQueElProgramaEscribe) {
    // The default is empty, so a missing key fails at the check below instead of passing
    // unnoticed.
    const std::string nombre =
        platform::LeerPerfilTexto("Otros", "CatálogoDefecto", "", Datos("KALO.INI"));
    ASSERT_EQ(nombre, "CATAL");
    const prueba::DirectorioPrueba temporal;
    const fs::path& tmp = temporal.Camino();
    shell::EscribirCatalogoDefecto(tmp.string() + "/", nombre);
    for (const char* p : {"MA", "SG", "SC"})
        EXPECT_EQ(LeerFichero(tmp / (p + nombre)), LeerFichero(Datos(p + nombre))) << p << nombre;
}

TEST(CatalogoDefecto, NombresDeSeisCaracteresUnicosYDentroDeLaCapacidad) {
    const auto secciones = model::LeerSecciones(Datos("SGCATAL"), Datos("SCCATAL"));
    EXPECT_LE(secciones.size(), static_cast<size_t>(model::kMaxSecciones));
    std::set<std::string> nombres;
    for (const auto& s : secciones) {
        EXPECT_EQ(s.Nombre.size(), 6u) << s.Nombre;
        // insert reports false in `second` when the name was already present, which exposes
        // duplicates.
        EXPECT_TRUE(nombres.insert(s.Nombre).second) << s.Nombre;
        EXPECT_GT(s.Area, 0.0f) << s.Nombre;
        EXPECT_GT(s.InerciaTorsion, 0.0f) << s.Nombre;
    }
    // Short names are padded with blanks to six characters, and the comparison is exact: "IPE80"
    // without its blank would not be found.
    for (const char* n : {"IPE80 ", "IPE600", "HEA100", "HEA600", "HEB100", "HEB600", "UPN80 ", "UPN400", "2U200 ",
                          "L10x10", "RE4030", "RE3040", "RE2510", "RE7070"})
        EXPECT_EQ(nombres.count(n), 1u) << n;
}

// Published values of the makers' tables (cm units): area, strong and weak
// inertia, torsion constant. The catalogue holds m units and the depth along
// Y, so the weak inertia is InerciaY.
TEST(CatalogoDefecto, PerfilesConSusValoresPublicados) {
    struct Publicado {
        const char* nombre;
        double area, iFuerte, iDebil, torsion;
    };
    const Publicado tabla[] = {
        {"IPE80 ", 7.64, 80.14, 8.49, 0.70},      {"IPE300", 53.81, 8356, 603.8, 20.12},
        {"IPE450", 98.82, 33740, 1676, 66.87},    {"IPE600", 156.0, 92080, 3387, 165.4},
        {"HEA200", 53.83, 3692, 1336, 20.98},     {"HEA300", 112.5, 18260, 6310, 85.17},
        {"HEB200", 78.08, 5696, 2003, 59.28},     {"HEB600", 270.0, 171000, 13530, 667.2},
        {"UPN200", 32.2, 1910, 148, 11.9},        {"L10x10", 19.2, 177, 177, 6.33},
        {"L5x5  ", 4.80, 10.96, 10.96, 0.396},    {"L20x20", 76.3, 2851, 2851, 101.3},
    };
    const auto secciones = model::LeerSecciones(Datos("SGCATAL"), Datos("SCCATAL"));
    for (const Publicado& p : tabla) {
        SCOPED_TRACE(p.nombre);
        auto it = std::find_if(secciones.begin(), secciones.end(),
                               [&](const model::RegistroSeccion& s) { return s.Nombre == p.nombre; });
        // Must hold before `it` is dereferenced; a profile missing from the catalogue ends the
        // test here.
        ASSERT_NE(it, secciones.end());
        // Square metres become cm² with 1e4, and m⁴ become cm⁴ with 1e8. IPE300 is thus stored as
        // about 0.005381 m² and compared with 53.81, within 0.3 %, or 0.16 cm². Torsion is allowed
        // 1 %.
        EXPECT_NEAR(it->Area * 1e4, p.area, p.area * 3e-3);
        EXPECT_NEAR(it->InerciaZ * 1e8, p.iFuerte, p.iFuerte * 3e-3);
        EXPECT_NEAR(it->InerciaY * 1e8, p.iDebil, p.iDebil * 3e-3);
        EXPECT_NEAR(it->InerciaTorsion * 1e8, p.torsion, p.torsion * 1e-2);
    }
    // A rectangle 0.30 deep and 0.20 wide, as the section editor computes it.
    auto re = std::find_if(secciones.begin(), secciones.end(),
                           [](const model::RegistroSeccion& s) { return s.Nombre == "RE3020"; });
    ASSERT_NE(re, secciones.end());
    EXPECT_EQ(re->Tipo, '3');
    EXPECT_FLOAT_EQ(re->Dimension1, 0.30f);
    EXPECT_FLOAT_EQ(re->Dimension2, 0.20f);
    // Width and depth trade places between the two axes: 0.30 × 0.20³ / 12 = 2.0e-4 here, and 0.20
    // × 0.30³ / 12 = 4.5e-4 for InerciaZ.
    EXPECT_NEAR(re->InerciaY, 2.0e-4, 1e-8);
    EXPECT_NEAR(re->InerciaZ, 4.5e-4, 1e-8);
    EXPECT_NEAR(re->InerciaTorsion, 4.602e-4, 1e-7);
    // Three quarters of the full area: 0.75 × 0.30 × 0.20 = 0.045.
    EXPECT_NEAR(re->AreaCortanteY, 0.045, 1e-7);
}

TEST(CatalogoDefecto, MaterialesConLosNombresQueSeBuscan) {
    model::modelo() = model::Modelo{};
    model::materiales() = model::DatosMaterial{};
    // LeerMateriales builds its path from the model, so the installed catalogue is opened as if it
    // were a job called CATAL. The directory needs its trailing slash.
    model::modelo().DirDatos = std::string(GRALO_DATA) + "/";
    model::modelo().NombreEstructura = "CATAL";
    platform::Guion guion;
    model::LeerMateriales();
    const model::Modelo& m = model::modelo();
    const model::DatosMaterial& t = model::materiales();
    // The catalogue must fill the material table exactly, with no free row and none over.
    ASSERT_EQ(m.NumMateriales, model::kMaxMateriales);
    bool h250 = false;
    std::set<std::string> grados;
    for (int i = 1; i <= m.NumMateriales; ++i) {
        if (t.MatTipo(i) == "H" && t.MatNombre(i) == "H-250") {
            h250 = true;
            EXPECT_NEAR(t.MatModuloElastico(i), 3.0e6, 1e4);
            EXPECT_FLOAT_EQ(t.MatLimiteElastico(i), 250.0f);
        }
        if (t.MatTipo(i) == "A") {
            // "A-42b " gives "42"; the letter after the grade is ignored, so variants of one grade
            // count once.
            grados.insert(t.MatNombre(i).substr(2, 2));   // the grade: characters 3 and 4
            EXPECT_FLOAT_EQ(t.MatModuloElastico(i), 2.1e7f);
            EXPECT_FLOAT_EQ(t.MatPesoEspecifico(i), 7.85f);
        }
    }
    EXPECT_TRUE(h250);
    // Comparing whole sets also fails on an unexpected grade, not just on a missing one.
    EXPECT_EQ(grados, (std::set<std::string>{"37", "42", "52"}));
    EXPECT_TRUE(guion.Mensajes().empty());
    // Leaves the global model blank again, so the next test does not start with CATAL as its job.
    model::modelo() = model::Modelo{};
}

}  // namespace
