#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "comun/directorio_prueba.h"
#include "model/materiales.h"
#include "platform/servicios.h"
#include "prueba_nueva.h"
#include "shell/estructura_nueva.h"

namespace {

namespace fs = std::filesystem;
using platform::respuesta::kNo;
using platform::respuesta::kSi;
using prueba_shell::EscribirBytes;
using prueba_shell::LeerBytes;

// ---------------------------------------------------------------------------
// NombreNuevo

class DialogoNueva : public prueba_nueva::ConTrabajos {
protected:
    // Shows the dialog with these actions as the user's.
    bool Mostrar(std::function<void(shell::NombreNuevo&)> acciones) {
        shell::NombreNuevo& f = shell::nombreNuevo();
        guion.AlMostrarModal(f, [&f, acciones] { acciones(f); });
        return shell::MostrarDialogoNueva();
    }
};

TEST_F(DialogoNueva, TecladoDelNombre) {
    int pitidos = -1;
    std::string tras6, tras7, trasRetroceso, trasRefusados;
    Mostrar([&](shell::NombreNuevo& f) {
        f.Nombre.Teclear("nave1");
        EXPECT_EQ(f.Nombre.Texto(), "NAVE1");
        f.Nombre.Teclear("x");
        tras6 = f.Nombre.Texto();
        f.Nombre.Teclear("y");   // a seventh: refused
        tras7 = f.Nombre.Texto();
        f.Nombre.Teclear("\b");
        trasRetroceso = f.Nombre.Texto();
        f.Nombre.Teclear(". ,\\/?*\"");
        trasRefusados = f.Nombre.Texto();
        pitidos = guion.Pitidos();
        f.cancelar.Pulsar();
    });
    EXPECT_EQ(tras6, "NAVE1X");
    EXPECT_EQ(tras7, "NAVE1X");
    EXPECT_EQ(trasRetroceso, "NAVE1");
    EXPECT_EQ(trasRefusados, "NAVE1");
    EXPECT_EQ(pitidos, 1 + 8);
    EXPECT_EQ(shell::estado().ElementoElegido, "");
}

// Job names go into file names on disk: a letter outside plain ASCII is
// refused as it is typed, with the beep, in both dialogs.
TEST_F(DialogoNueva, LetrasAcentuadasRechazadasAlTeclear) {
    auto teclear = [this](platform::CajaTexto& nombre) {
        const int antes = guion.Pitidos();
        nombre.Teclear("\xC3\xA1");        // a with acute accent
        nombre.Teclear("n\xC3\x91");       // n, N with tilde
        nombre.Teclear("\xC3\xBC" "1");    // u with diaeresis, 1
        nombre.Teclear("\xE2\x82\xAC");   // euro sign
        std::pair r{nombre.Texto(), guion.Pitidos() - antes};
        nombre.PonerTexto("A\xC3\x89" "B");   // pasted: the letter goes, one beep
        EXPECT_EQ(nombre.Texto(), "AB");
        EXPECT_EQ(guion.Pitidos() - antes, 5);
        return r;
    };
    std::pair<std::string, int> enNueva, enGrabarComo;
    Mostrar([&](shell::NombreNuevo& f) {
        enNueva = teclear(f.Nombre);
        f.cancelar.Pulsar();
    });
    shell::PRECINUevo& g = shell::precinuevo();
    guion.AlMostrarModal(g, [&] {
        enGrabarComo = teclear(g.Nombre);
        g.cancelar.Pulsar();
    });
    shell::MostrarDialogoGrabarComo();
    for (const auto& r : {enNueva, enGrabarComo}) {
        EXPECT_EQ(r.first, "N1");
        EXPECT_EQ(r.second, 4);
    }
}

TEST_F(DialogoNueva, AceptarFijaIdentidadYTipo) {
    struct Caso {
        platform::BotonOpcion shell::NombreNuevo::*opcion;
        int tipo;
    };
    const Caso casos[] = {{&shell::NombreNuevo::Espacial, 1},
                          {&shell::NombreNuevo::GENERICA, 2},
                          {&shell::NombreNuevo::Reticular, 5}};
    for (const Caso& c : casos) {
        model::modelo().TipoEstructura = 0;
        ASSERT_TRUE(Mostrar([&](shell::NombreNuevo& f) {
            f.Nombre.Teclear("1nave");
            f.Titulo.PonerTexto("Nave, \"norte\"");   // pasted
            (f.*c.opcion).Pulsar();
            f.Aceptar.Pulsar();
        }));
        const model::Modelo& m = model::modelo();
        EXPECT_EQ(m.NombreEstructura, "1NAVE");
        // The directory keeps its case.
        EXPECT_EQ(m.DirDatos, trabajos().string() + "/");
        EXPECT_EQ(m.TituloEstructura, "Nave norte");
        EXPECT_EQ(m.TipoEstructura, c.tipo);
        EXPECT_EQ(shell::estado().ElementoElegido, "Vale");
    }
}

TEST_F(DialogoNueva, NombresRechazadosPorAceptar) {
    guion.EsperarMensaje("Nombre y/o directorio no válido/s")
        .EsperarMensaje("El nombre no es válido")
        .EsperarMensaje("La Estructura ya existe...");
    Crear(trabajos() / "GEUSADA", 11);
    Crear(trabajos() / "GECORTA", 10);   // 10 bytes: no structure there
    model::modelo().NombreEstructura = "ABIERT";
    const std::string dirAntes = model::modelo().DirDatos;
    const bool aceptado = Mostrar([&](shell::NombreNuevo& f) {
        f.Aceptar.Pulsar();                  // empty name
        f.Nombre.PonerTexto("nave");         // pasted lower case
        f.Aceptar.Pulsar();
        f.Nombre.PonerTexto("USADA");
        f.Aceptar.Pulsar();
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(model::modelo().NombreEstructura, "ABIERT");
        f.cancelar.Pulsar();
    });
    EXPECT_FALSE(aceptado);
    EXPECT_EQ(model::modelo().NombreEstructura, "ABIERT");
    EXPECT_EQ(model::modelo().DirDatos, dirAntes);
    const std::vector<platform::MensajeMostrado>& ms = guion.Mensajes();
    ASSERT_EQ(ms.size(), 3u);
    for (const auto& m : ms) {
        EXPECT_EQ(m.estilo, platform::estilo::kExclamacion);
        EXPECT_EQ(m.titulo, "Kalo 3D");
    }

    ASSERT_TRUE(Mostrar([&](shell::NombreNuevo& f) {
        f.Nombre.PonerTexto("CORTA");
        f.Aceptar.Pulsar();
    }));
    EXPECT_EQ(model::modelo().NombreEstructura, "CORTA");
}

// A directory the job files cannot name (CANI, UL.DAT and CA.DAT hold it
// in Windows-1252) or one that does not exist is refused at "Aceptar": the
// dialog stays open and the open job keeps its name, directory and type.
// Accented Latin letters fit the code page and pass.
TEST_F(DialogoNueva, DirectoriosRechazadosYAdmitidos) {
    const fs::path cirilico = trabajos() / "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80";   // Пример
    const fs::path acentos = trabajos() / "Obras A\xC3\xB1o";                                      // Obras Año
    fs::create_directories(cirilico);
    fs::create_directories(acentos);
    const std::string noHay = (trabajos() / "no_existe").string();
    guion.EsperarMensaje("El nombre del directorio " + cirilico.string() +
                         " tiene caracteres no admitidos. Elija otro directorio.")
        .EsperarMensaje("Err: 76 3\nNo se ha encontrado la ruta de acceso");
    model::Modelo& m = model::modelo();
    m.NombreEstructura = "ABIERT";
    m.TipoEstructura = 5;
    const std::string dirAntes = m.DirDatos;
    bool abiertoTrasRechazos = false;
    const bool aceptado = Mostrar([&](shell::NombreNuevo& f) {
        f.Nombre.Teclear("NAVE");
        f.Espacial.Pulsar();
        f.Directorio.PonerTexto(cirilico.string());
        f.Aceptar.Pulsar();
        f.Directorio.PonerTexto(noHay);
        f.Aceptar.Pulsar();
        abiertoTrasRechazos = f.Visible();
        EXPECT_EQ(model::modelo().NombreEstructura, "ABIERT");
        EXPECT_EQ(model::modelo().DirDatos, dirAntes);
        EXPECT_EQ(model::modelo().TipoEstructura, 5);
        f.Directorio.PonerTexto(acentos.string());
        f.Aceptar.Pulsar();
    });
    EXPECT_TRUE(abiertoTrasRechazos);
    ASSERT_TRUE(aceptado);
    EXPECT_EQ(m.NombreEstructura, "NAVE");
    EXPECT_EQ(m.DirDatos, acentos.string() + "/");
    ASSERT_EQ(guion.Mensajes().size(), 2u);
    EXPECT_EQ(guion.Mensajes()[0].estilo, platform::estilo::kExclamacion);
    EXPECT_EQ(guion.Mensajes()[0].titulo, "Kalo 3D");
    EXPECT_EQ(guion.Mensajes()[1].estilo, platform::estilo::kAceptar);
    EXPECT_FALSE(fs::exists(noHay));
}

TEST_F(DialogoNueva, PegadoLargoSeCortaYRefusadosSeQuitan) {
    ASSERT_TRUE(Mostrar([&](shell::NombreNuevo& f) {
        f.Nombre.PonerTexto("AB.C D/EFGH");
        EXPECT_EQ(f.Nombre.Texto(), "ABCDEFGH");
        f.Aceptar.Pulsar();
    }));
    EXPECT_EQ(model::modelo().NombreEstructura, "ABCDEF");
}

TEST_F(DialogoNueva, PosicionYDirectorioSinDatos) {
    shell::estado().EstadoPrograma(102) = 1500;
    shell::estado().EstadoPrograma(103) = 900;
    model::modelo().DirDatos = "";
    fs::create_directories(usuario());
    Mostrar([&](shell::NombreNuevo& f) {
        EXPECT_EQ(f.Izquierda(), 1500);
        EXPECT_EQ(f.Arriba(), 900);
        EXPECT_EQ(f.Directorio.Texto(), usuario().string());
        EXPECT_EQ(f.Dir1.Ruta(), usuario().string());
        f.Mover(2000, 1000);
        f.cancelar.Pulsar();
    });
    EXPECT_EQ(model::modelo().DirDatos, usuario().string() + "/");
    EXPECT_EQ(shell::estado().EstadoPrograma(102), 2000);
    EXPECT_EQ(shell::estado().EstadoPrograma(103), 1000);
}

TEST_F(DialogoNueva, CrearSubdirectorio) {
    const std::string cirilico = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80";   // Пример
    guion.EsperarMensaje("Nombre de subdirectorio no válido")
        .EsperarMensaje("Nombre de subdirectorio no válido")
        .EsperarMensaje("El nombre del directorio " + (trabajos() / cirilico).string() +
                        " tiene caracteres no admitidos. Elija otro directorio.");
    Mostrar([&](shell::NombreNuevo& f) {
        f.Command1.Pulsar();   // empty: two beeps
        EXPECT_EQ(guion.Pitidos(), 2);
        f.Text1.PonerTexto("..");
        f.Command1.Pulsar();
        f.Text1.PonerTexto("a/b");
        f.Command1.Pulsar();
        f.Text1.PonerTexto(cirilico);   // the job files could not name it
        f.Command1.Pulsar();
        f.Text1.PonerTexto("Obra Nueva");
        f.Command1.Pulsar();
        EXPECT_EQ(f.Dir1.Ruta(), trabajos().string());
        EXPECT_EQ(f.Dir1.BuscarElemento((trabajos() / "Obra Nueva").string()), 0);
        f.Dir1.Abrir(0);
        EXPECT_EQ(f.Directorio.Texto(), (trabajos() / "Obra Nueva").string());
        f.cancelar.Pulsar();
    });
    EXPECT_TRUE(fs::is_directory(trabajos() / "Obra Nueva"));
    EXPECT_FALSE(fs::exists(trabajos() / "a"));
    EXPECT_EQ(std::distance(fs::directory_iterator(trabajos()), fs::directory_iterator()), 1);
}

TEST_F(DialogoNueva, UnidadQueNoSePuedeLeerVuelveAtras) {
    const std::string otra = (casa() / "Otra").string();
    fs::create_directories(otra);
    Mostrar([&](shell::NombreNuevo& f) {
        f.Drive1.LlenarMontajes({"/", otra, "/no/existe"});
        f.Drive1.MostrarMontajeDe(f.Dir1.Ruta());
        f.Drive1.Elegir(1);
        EXPECT_EQ(f.Dir1.Ruta(), otra);
        EXPECT_EQ(f.Directorio.Texto(), otra);
        f.Drive1.Elegir(2);
        EXPECT_EQ(f.Dir1.Ruta(), otra);
        EXPECT_EQ(f.Drive1.Montaje(), otra);
        f.cancelar.Pulsar();
    });
}

// ---------------------------------------------------------------------------
// PRECINUevo

class DialogoGrabarComo : public prueba_nueva::ConTrabajos {
protected:
    std::string Mostrar(std::function<void(shell::PRECINUevo&)> acciones) {
        shell::PRECINUevo& f = shell::precinuevo();
        guion.AlMostrarModal(f, [&f, acciones] { acciones(f); });
        return shell::MostrarDialogoGrabarComo();
    }
    void SetUp() override {
        ConTrabajos::SetUp();
        model::modelo().NombreEstructura = "ABIERT";
        model::modelo().TipoEstructura = 1;
    }
};

TEST_F(DialogoGrabarComo, DevuelveRutaSinTocarElTrabajo) {
    const std::string r = Mostrar([](shell::PRECINUevo& f) {
        f.Nombre.PonerTexto("NUEVOLARGO");   // pasted: eight characters and more
        f.Aceptar.Pulsar();
    });
    EXPECT_EQ(r, trabajos().string() + "/NUEVOL");
    EXPECT_EQ(model::modelo().NombreEstructura, "ABIERT");
    EXPECT_EQ(model::modelo().TipoEstructura, 1);
    EXPECT_EQ(Mostrar([](shell::PRECINUevo& f) { f.cancelar.Pulsar(); }), "");
}

TEST_F(DialogoGrabarComo, SobreescribirPregunta) {
    Crear(trabajos() / "GEVIEJA", 50);
    guion.EsperarMensaje("La Estructura ya existe...")
        .EsperarMensaje("La Estructura YA EXISTE. ¿DESEA SOBREESCRIBIRLA?", kNo)
        .EsperarMensaje("La Estructura ya existe...")
        .EsperarMensaje("La Estructura YA EXISTE. ¿DESEA SOBREESCRIBIRLA?", kSi);
    const std::string r = Mostrar([&](shell::PRECINUevo& f) {
        f.Nombre.Teclear("vieja");
        f.Aceptar.Pulsar();
        EXPECT_TRUE(f.Visible());
        EXPECT_TRUE(f.Nombre.TieneFoco());
        EXPECT_EQ(shell::busqueda().DirBusqueda, "");
        EXPECT_FALSE(f.Sobreescribe());
        f.Aceptar.Pulsar();
    });
    EXPECT_EQ(r, trabajos().string() + "/VIEJA");
    EXPECT_TRUE(shell::precinuevo().Sobreescribe());
    EXPECT_EQ(guion.Mensajes()[1].estilo, platform::estilo::kSiNoCancelar + platform::estilo::kExclamacion);
    EXPECT_EQ(guion.Mensajes()[0].estilo, platform::estilo::kAceptar);
}

TEST_F(DialogoGrabarComo, ElTrabajoAbiertoNoSeSobreescribe) {
    Crear(trabajos() / "GEABIERT", 50);
    guion.EsperarMensajeQueContiene("ABIERT")
        .EsperarMensaje("El nombre no es válido");
    const std::string r = Mostrar([&](shell::PRECINUevo& f) {
        f.Nombre.PonerTexto("abiert");   // pasted lower case first: not valid
        f.Nombre.PonerTexto("ABIERT");
        f.Aceptar.Pulsar();
        f.Nombre.PonerTexto("abiert");
        f.Aceptar.Pulsar();
        f.cancelar.Pulsar();
    });
    EXPECT_EQ(r, "");
    EXPECT_EQ(guion.Mensajes()[1].titulo, "Ostiral-Win");
}

TEST_F(DialogoGrabarComo, DirectoriosRechazadosYAdmitidos) {
    const fs::path cirilico = trabajos() / "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80";
    const fs::path acentos = trabajos() / "Obras A\xC3\xB1o";
    fs::create_directories(cirilico);
    fs::create_directories(acentos);
    guion.EsperarMensaje("El nombre del directorio " + cirilico.string() +
                         " tiene caracteres no admitidos. Elija otro directorio.")
        .EsperarMensaje("Err: 76 5\nNo se ha encontrado la ruta de acceso");
    bool abiertoTrasRechazos = false;
    const std::string r = Mostrar([&](shell::PRECINUevo& f) {
        f.Nombre.Teclear("COPIA");
        f.Directorio.PonerTexto(cirilico.string());
        f.Aceptar.Pulsar();
        EXPECT_EQ(shell::busqueda().DirBusqueda, "");
        f.Directorio.PonerTexto((trabajos() / "no_existe").string());
        f.Aceptar.Pulsar();
        EXPECT_EQ(shell::busqueda().DirBusqueda, "");
        abiertoTrasRechazos = f.Visible();
        f.Directorio.PonerTexto(acentos.string());
        f.Aceptar.Pulsar();
    });
    EXPECT_TRUE(abiertoTrasRechazos);
    EXPECT_EQ(r, acentos.string() + "/COPIA");
    ASSERT_EQ(guion.Mensajes().size(), 2u);
    EXPECT_EQ(guion.Mensajes()[0].titulo, "Ostiral-Win");
    EXPECT_EQ(model::modelo().NombreEstructura, "ABIERT");
    EXPECT_EQ(model::modelo().DirDatos, trabajos().string() + "/");
}

TEST(VaciarTrabajoDestino, BorraSoloLosFicherosDelTrabajo) {
    const prueba::DirectorioPrueba temporal;
    const fs::path& d = temporal.Camino();
    for (const char* n : {"GEAB", "GNAB", "CTAB.1", "GEABC", "MAABC", "AB", "XGEAB"})
        prueba_shell::EscribirBytes(d / n, "1");
    model::modelo() = model::Modelo{};
    model::modelo().NombreEstructura = "ABC";
    model::modelo().DirDatos = d.string() + "/";
    shell::VaciarTrabajoDestino(d.string(), "AB");
    std::vector<std::string> quedan;
    for (const auto& e : fs::directory_iterator(d)) quedan.push_back(e.path().filename().string());
    std::sort(quedan.begin(), quedan.end());
    EXPECT_EQ(quedan, (std::vector<std::string>{"AB", "GEABC", "MAABC", "XGEAB"}));
    EXPECT_THROW(shell::VaciarTrabajoDestino(d.string() + "/", "abc"), platform::ErrorBasic);
    EXPECT_TRUE(fs::exists(d / "GEABC"));
    model::modelo() = model::Modelo{};
}

// ---------------------------------------------------------------------------
// InicializarEstructuraNueva, BorrarEstructura

class EstructuraNueva : public prueba_nueva::ConTrabajos {
protected:
    void SetUp() override {
        ConTrabajos::SetUp();
        model::Modelo& m = model::modelo();
        m.NombreEstructura = "NUEVA";
        m.TipoEstructura = 1;
        m.NumNudos = 3;
        m.NumBarras = 2;
        m.NudoDefinido(2) = 1;
        m.BarraActiva(1) = 1;
        m.NumVanosX = 4;
        m.NumPlantas = 3;
        m.NumSecciones = 7;
        m.EstadoPasos(1, 9) = 1;
        // General data of the job open before.
        m.EstadoPasos2(2, 5) = 1;
        m.NumGdlApoyo = 24;
        m.NombreTrabajoGE = "VIEJA";
        m.NumTextosDxf = 2;
        m.ReservaGE4 = 1.5;
        m.ReservaGE2 = std::string("R");
        shell::estado().EstadoPrograma(3) = 50;
        shell::estado().XVE(19) = 2;
        // No shipped catalogue unless a test puts one there.
        catalogoEnviado_ = PonerCatalogoIni("NOHAY");
    }
    // Sets the catalogue of KALO.INI (Windows-1252 on disk); returns the old name.
    std::string PonerCatalogoIni(const std::string& nombre) {
        std::string ini = LeerBytes(instalado() / "KALO.INI");
        const std::string clave = "Cat\xE1logoDefecto=";
        const size_t p = ini.find(clave);
        if (p == std::string::npos) {
            ini += "[Otros]\r\n" + clave + nombre + "\r\n";
            EscribirBytes(instalado() / "KALO.INI", ini);
            return {};
        }
        const size_t fin = ini.find("\r\n", p);
        const std::string antes = ini.substr(p + clave.size(), fin - p - clave.size());
        ini.replace(p + clave.size(), fin - p - clave.size(), nombre);
        EscribirBytes(instalado() / "KALO.INI", ini);
        return antes;
    }
    std::string catalogoEnviado_;
    static void Catalogo(const fs::path& dir, const std::string& nombre, int secciones) {
        fs::create_directories(dir);
        EscribirBytes(dir / ("MA" + nombre), " 1 \r\n\"H\",\"H-250\",2.5E+06,.2,.00001,2.5\r\n");
        EscribirBytes(dir / ("SC" + nombre), std::string(47 * secciones, 'S'));
        EscribirBytes(dir / ("SG" + nombre), " " + std::to_string(secciones) + " \r\n");
    }
    fs::path Trabajo(const std::string& prefijo) const { return trabajos() / (prefijo + "NUEVA"); }
};

TEST_F(EstructuraNueva, CatalogoDeCADatEnElDirectorioDeCANI) {
    const fs::path d = casa() / "catalogos";
    Catalogo(d, "CAT7", 3);
    Instalar("CANI", d.string() + "/\r\n");
    Instalar("CA.DAT", "CAT7\r\n");
    shell::InicializarEstructuraNueva();
    const model::Modelo& m = model::modelo();
    EXPECT_EQ(LeerBytes(Trabajo("SC")), LeerBytes(d / "SCCAT7"));
    EXPECT_EQ(LeerBytes(Trabajo("SG")), LeerBytes(d / "SGCAT7"));
    EXPECT_EQ(LeerBytes(Trabajo("MA")), LeerBytes(d / "MACAT7"));
    EXPECT_EQ(m.EstadoPasos(1, 1), 1);
    EXPECT_EQ(m.EstadoPasos(1, 2), 1);
    EXPECT_EQ(m.EstadoPasos(1, 9), 0);
    EXPECT_EQ(m.NumSecciones, 3);
    EXPECT_EQ(m.NumMateriales, 1);
    EXPECT_EQ(m.NumNudos, 0);
    EXPECT_EQ(m.NumBarras, 0);
    EXPECT_EQ(m.NudoDefinido(2), 0);
    EXPECT_EQ(m.BarraActiva(1), 0);
    EXPECT_EQ(m.VigasPorPlanta, 0);
    EXPECT_EQ(m.PilaresPorPlanta, 1);
    EXPECT_EQ(m.NudosPorPlanta, 1);
    EXPECT_EQ(m.NumPlantas, 0);
    EXPECT_EQ(m.VersionFichero, "v 4.36");
    EXPECT_EQ(m.EstadoPasos2(2, 5), 0);
    EXPECT_EQ(m.NumGdlApoyo, 0);
    EXPECT_EQ(m.NombreTrabajoGE, "");
    EXPECT_EQ(m.NumTextosDxf, 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(m.ReservaGE4));
    EXPECT_EQ(m.ReservaGE2, model::ValorGE(0.0));
    EXPECT_EQ(shell::estado().EstadoPrograma(3), 0);
    EXPECT_EQ(shell::estado().XVE(19), 0);
    for (const char* p : {"B1", "S1"}) EXPECT_EQ(LeerBytes(Trabajo(p)), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n") << p;
    EXPECT_FALSE(fs::exists(Trabajo("GE")));
}

TEST_F(EstructuraNueva, ElDirectorioDeDatosVaPrimeroYCADatNombraElDirectorio) {
    const fs::path d = casa() / "catalogos";
    Catalogo(d, "CAT7", 3);
    Catalogo(trabajos(), "CAT7", 5);
    Instalar("CA.DAT", "CAT7\r\n" + d.string() + "/\r\n");
    shell::InicializarEstructuraNueva();
    EXPECT_EQ(model::modelo().NumSecciones, 5);
    fs::remove(trabajos() / "SCCAT7");   // MA alone does not make a source there
    shell::InicializarEstructuraNueva();
    EXPECT_EQ(model::modelo().NumSecciones, 3);
}

TEST_F(EstructuraNueva, SoloMAEnElDirectorioDelPrograma) {
    Instalar("CA.DAT", "PROG\r\n");
    EscribirBytes(instalado() / "MAPROG", " 1 \r\n\"A\",\"A-42b \",2.1E+06,.3,.000012,7.85\r\n");
    shell::InicializarEstructuraNueva();
    const model::Modelo& m = model::modelo();
    EXPECT_EQ(LeerBytes(Trabajo("MA")), LeerBytes(instalado() / "MAPROG"));
    EXPECT_EQ(m.EstadoPasos(1, 1), 1);
    EXPECT_EQ(m.NumMateriales, 1);
    // What the catalogue lacks the job gets empty.
    EXPECT_EQ(LeerBytes(Trabajo("SG")), "0\r\n");
    EXPECT_EQ(LeerBytes(Trabajo("SC")), "");
    EXPECT_EQ(m.NumSecciones, 0);
}

TEST_F(EstructuraNueva, SinCatalogo) {
    guion.EsperarMensaje("Catálogo de secciones/materiales no encontrado.");
    shell::InicializarEstructuraNueva();
    const model::Modelo& m = model::modelo();
    ASSERT_EQ(guion.Mensajes().size(), 1u);
    EXPECT_EQ(guion.Mensajes()[0].estilo, platform::estilo::kExclamacion);
    EXPECT_EQ(m.EstadoPasos(1, 1), 0);
    EXPECT_EQ(m.EstadoPasos(1, 2), 0);
    EXPECT_EQ(m.NumMateriales, 0);
    EXPECT_EQ(m.NumSecciones, 0);
    EXPECT_EQ(LeerBytes(Trabajo("SG")), "0\r\n");
    EXPECT_TRUE(fs::exists(Trabajo("SC")));
    EXPECT_TRUE(fs::exists(Trabajo("B1")));
    EXPECT_TRUE(fs::exists(Trabajo("S1")));
    EXPECT_EQ(m.PilaresPorPlanta, 1);
}

TEST_F(EstructuraNueva, ElCatalogoEnviadoConElPrograma) {
    PonerCatalogoIni(catalogoEnviado_);
    if (catalogoEnviado_.empty() || !fs::exists(instalado() / ("MA" + catalogoEnviado_)))
        GTEST_SKIP() << "data/ no trae aún el catálogo";
    shell::InicializarEstructuraNueva();
    EXPECT_EQ(model::modelo().EstadoPasos(1, 1), 1);
    EXPECT_GT(model::modelo().NumMateriales, 0);
}

TEST(BorrarEstructura, VaciaLasTablasYConservaLosContadores) {
    model::modelo() = model::Modelo{};
    model::Modelo& m = model::modelo();
    m.MaxNudos = 100;
    m.MaxBarras = 100;
    model::DimensionarModelo();
    m.NumNudos = 50;
    m.NumBarras = 80;
    for (int n = 1; n <= 51; ++n) m.NudoUsado(n) = m.NudoDefinido(n) = 1;
    for (int b = 1; b <= 81; ++b) {
        for (auto* t : {&m.BarraActiva, &m.BarraDefinida, &m.NudoInicial, &m.NudoFinal, &m.SeccionBarra,
                        &m.TipoExtremos, &m.MaterialBarra, &m.AnguloBarra})
            (*t)(b) = 3;
    }
    model::FijarCoordNudo(5, 1, 2.5f);
    m.NumMateriales = m.NumSecciones = m.NumHipotesis = m.NumNudosApoyo = m.NumCombinaciones = 4;
    m.NumPlantas = 2;
    shell::BorrarEstructura();
    EXPECT_EQ(m.NumNudos, 50);
    EXPECT_EQ(m.NumBarras, 80);
    EXPECT_EQ(m.NumPlantas, 2);
    EXPECT_EQ(model::CoordNudo(5, 1), 2.5f);
    for (int n = 1; n <= 50; ++n) ASSERT_EQ(m.NudoUsado(n) + m.NudoDefinido(n), 0) << n;
    EXPECT_EQ(m.NudoUsado(51), 1);
    for (int b = 1; b <= 80; ++b)
        for (auto* t : {&m.BarraActiva, &m.BarraDefinida, &m.NudoInicial, &m.NudoFinal, &m.SeccionBarra,
                        &m.TipoExtremos, &m.MaterialBarra, &m.AnguloBarra})
            ASSERT_EQ((*t)(b), 0) << b;
    EXPECT_EQ(m.BarraActiva(81), 3);
    EXPECT_EQ(m.NumMateriales + m.NumSecciones + m.NumHipotesis + m.NumNudosApoyo + m.NumCombinaciones, 0);
    model::modelo() = model::Modelo{};
}

}  // namespace
