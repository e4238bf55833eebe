// The job commands of the "&Fichero" menu: the save question, open, the
// recent entries, save, save as, the exports, import and leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/servicios.h"
#include "platform/sistema.h"
#include "prueba_trabajos.h"
#include "shell/comandos_trabajo.h"
#include "shell/estado.h"
#include "shell/ganchos.h"
#include "shell/kalo.h"
#include "shell/reinicio.h"
#include "shell/ultimos_trabajos.h"

namespace {

namespace fs = std::filesystem;
using platform::respuesta::kCancelar;
using platform::respuesta::kNo;
using platform::respuesta::kSi;
using prueba::EscribirFichero;
using prueba::LeerFichero;

constexpr const char* kAntesDeCrear =
    "La estructura ha sido modificada. ¿ Guardar cambios antes de crear una nueva ?";
constexpr const char* kAntesDeAbrir =
    "La estructura ha sido modificada. ¿ Guardar cambios antes de abrir otra ?";

class ComandosTrabajo : public prueba::ConTrabajos {
protected:
    void SetUp() override {
        ConTrabajos::SetUp();
        PlantarInstantanea();
        model::ganchos().PonerTrabajoEnRecientes = [] { shell::GestionarUltimosTrabajos(2); };
    }
    // A saved job NAVE1, then modified in memory.
    void TrabajoModificado() {
        ModeloPequeno();
        model::GrabarEstructura();
        model::FijarCoordNudo(3, 1, 9.0f);
        model::modelo().EstructuraModificada = -1;
    }
    // An undo snapshot of an earlier job, which a job opened, created or
    // imported discards.
    std::filesystem::path Instantanea() const {
        return std::filesystem::path(shell::RutaProgramaEscritura("GE######"));
    }
    void PlantarInstantanea() const { prueba::EscribirFichero(Instantanea(), "instantanea"); }
    bool InstantaneaDescartada() const { return !std::filesystem::exists(Instantanea()); }
};

// --- The save question ---------------------------------------------------------

TEST_F(ComandosTrabajo, LaPreguntaDeGuardarSoloGrabaConSi) {
    struct Caso {
        int respuesta, devuelto;
        bool grabado;
    };
    for (const Caso c : {Caso{kSi, kSi, true}, Caso{kNo, kNo, false}, Caso{kCancelar, kCancelar, false}}) {
        TrabajoModificado();
        guion.EsperarMensaje(kAntesDeCrear, c.respuesta);
        EXPECT_EQ(shell::PreguntarGuardar(shell::PreguntaGuardar::AntesDeCrear), c.devuelto);
        EXPECT_EQ(shell::HayCambios(), !c.grabado) << c.respuesta;
        EXPECT_EQ(guion.Mensajes().back().estilo, platform::estilo::kSiNoCancelar + platform::estilo::kPregunta);
    }
    // Unmodified: nothing is asked.
    model::modelo().EstructuraModificada = 0;
    EXPECT_EQ(shell::PreguntarGuardar(shell::PreguntaGuardar::AntesDeAbrir), kNo);
}

TEST_F(ComandosTrabajo, UnaGrabacionFallidaTrasSiTerminaElComando) {
    TrabajoModificado();
    fs::remove_all(Trabajos());   // nowhere to save
    guion.EsperarMensaje(kAntesDeAbrir, kSi).EsperarMensajeQueContiene("Error grabando estructura.");
    shell::FicheroLeer_Click();
    EXPECT_TRUE(guion.DialogosFichero().empty());
    EXPECT_EQ(model::modelo().NombreEstructura, "NAVE1");
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

// --- "&Leer" and the recent entries -----------------------------------------

TEST_F(ComandosTrabajo, LeerAbreElTrabajoElegidoYReiniciaCopias) {
    ModeloPequeno();
    model::GrabarEstructura();
    model::modelo() .NombreEstructura = "OTRO";
    model::modelo().EstructuraModificada = -1;
    shell::estado().EstadoPrograma(199) = 3;
    shell::estado().EstadoPrograma(105) = 1;
    platform::MomentoLocal ahora;
    ahora.hora = 10;
    ahora.minuto = 15;
    platform::FijarReloj([ahora] { return ahora; });
    guion.EsperarMensaje(kAntesDeAbrir, kNo).ResponderFichero(RutaDatos("GEnave1"));
    shell::FicheroLeer_Click();
    const auto& op = guion.DialogosFichero().at(0);
    EXPECT_EQ(op.titulo, "Abrir estructura");
    EXPECT_EQ(op.filtro, "Estructuras (GE*.)|GE*");
    EXPECT_EQ(op.directorioInicial, Trabajos().substr(0, Trabajos().size() - 1));
    const model::Modelo& m = model::modelo();
    EXPECT_EQ(m.NombreEstructura, "NAVE1");   // the name is upper-cased, the file found
    EXPECT_EQ(m.DirDatos, Trabajos());
    EXPECT_EQ(m.NumNudos, 3);
    EXPECT_EQ(model::CoordNudo(3, 1), 5.0f);
    EXPECT_EQ(shell::estado().EstadoPrograma(105), 2);
    EXPECT_EQ(shell::estado().EstadoPrograma(197), 615);
    platform::FijarReloj({});
    EXPECT_EQ(shell::estado().EstadoPrograma(199), 1);
    EXPECT_TRUE(InstantaneaDescartada());
}

TEST_F(ComandosTrabajo, LeerSinDirectorioEmpiezaEnElDeCaniOEnElDelPrograma) {
    EscribirFichero(dir / "CANI", "\r\n");
    guion.CancelarFichero();
    shell::FicheroLeer_Click();
    EXPECT_EQ(guion.DialogosFichero().at(0).directorioInicial, dir.string());
    EscribirFichero(dir / "CANI", Trabajos() + "\r\n");
    model::modelo().DirDatos.clear();
    guion.CancelarFichero();
    shell::FicheroLeer_Click();
    EXPECT_EQ(guion.DialogosFichero().at(1).directorioInicial, Trabajos().substr(0, Trabajos().size() - 1));
    EXPECT_TRUE(model::modelo().NombreEstructura.empty());   // cancelling changes nothing
    EXPECT_FALSE(InstantaneaDescartada());
}

// A job in a directory the job files cannot name is not opened: its
// directory would go into CANI and UL.DAT as another.
TEST_F(ComandosTrabajo, LeerRechazaUnDirectorioQueLosFicherosNoPuedenNombrar) {
    const std::string cirilico = Trabajos() + "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80/";   // Пример
    ModeloPequeno();
    model::GrabarEstructura();
    fs::create_directories(cirilico);
    fs::copy_file(RutaDatos("GENAVE1"), cirilico + "GEOTRA");
    guion.ResponderFichero(cirilico + "GEOTRA")
        .EsperarMensaje("El nombre del directorio " + cirilico.substr(0, cirilico.size() - 1) +
                        " tiene caracteres no admitidos. Elija otro directorio.");
    shell::FicheroLeer_Click();
    EXPECT_EQ(guion.Mensajes().at(0).titulo, "KALO 3D");
    EXPECT_EQ(model::modelo().NombreEstructura, "NAVE1");
    EXPECT_EQ(model::modelo().DirDatos, Trabajos());
    EXPECT_EQ(Recientes(), Trabajos() + ",NAVE1\r\n");
}

TEST_F(ComandosTrabajo, LeerSinCaniSeAvisa) {
    guion.EsperarMensajeQueContiene("Error seleccionando fichero para leer.\rError  53: ");
    shell::FicheroLeer_Click();
    EXPECT_EQ(guion.Mensajes().back().estilo, platform::estilo::kExclamacion);
}

TEST_F(ComandosTrabajo, UnaEntradaRecienteGuardaElTrabajoModificadoYAbreLaSuya) {
    ModeloPequeno("NAVE2");
    model::GrabarEstructura();
    TrabajoModificado();
    shell::estado().EstadoPrograma(2) = 7;
    ASSERT_EQ(shell::ultimosTrabajos().cuenta, 2);   // NAVE1, NAVE2
    guion.EsperarMensaje(kAntesDeAbrir, kSi);
    shell::FicheroReciente_Click(2);
    EXPECT_EQ(model::modelo().NombreEstructura, "NAVE2");
    EXPECT_EQ(shell::estado().EstadoPrograma(2), 7);
    EXPECT_TRUE(InstantaneaDescartada());
    // NAVE1 was saved before NAVE2 was read: its change is on disk.
    model::modelo().NombreEstructura = "NAVE1";
    model::LeerEstructura();
    EXPECT_EQ(model::CoordNudo(3, 1), 9.0f);
}

TEST_F(ComandosTrabajo, LeerDesdeLaBarraSoloAlBajarElBoton) {
    guion.CancelarFichero();
    shell::BotonLeer_Click(false);
    EXPECT_TRUE(guion.DialogosFichero().empty());
    EscribirFichero(dir / "CANI", Trabajos() + "\r\n");
    shell::kalo().GroupPush3D1.PonerValorSinEvento(true);
    shell::BotonLeer_Click(true);
    EXPECT_EQ(guion.DialogosFichero().size(), 1u);
    EXPECT_FALSE(shell::kalo().GroupPush3D1.Valor());
}

// --- "&Grabar", the exports --------------------------------------------------

TEST_F(ComandosTrabajo, SinTrabajoLasOrdenesQueLoNecesitanSoloPitan) {
    int exportado = 0;
    shell::RegistrarOrden("ExportarDxf3D", [&] { ++exportado; });
    shell::FicheroGrabar_Click();
    shell::FicheroGrabarComo_Click();
    shell::ExportarModeloLineal_Click();
    shell::ExportarModelo3D_Click();
    shell::BotonGrabar_Click(true);
    EXPECT_EQ(guion.Pitidos(), 5);
    EXPECT_EQ(exportado, 0);
}

TEST_F(ComandosTrabajo, GrabarEscribeElTrabajoYLoPonePrimeroEnLaLista) {
    ModeloPequeno();
    model::modelo().EstructuraModificada = -1;
    shell::FicheroGrabar_Click();
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M63");
    EXPECT_EQ(model::modelo().EstructuraModificada, 0);
    EXPECT_FALSE(shell::HayCambios());
    EXPECT_EQ(Recientes(), Trabajos() + ",NAVE1\r\n");
}

TEST_F(ComandosTrabajo, LasExportacionesFijanElModoSolido) {
    ModeloPequeno();
    std::vector<int> modos;
    shell::RegistrarOrden("ExportarDxf3D", [&] { modos.push_back(shell::vistas().ModoSolido); });
    shell::estado().AbortarProceso = 1;
    shell::ExportarModeloLineal_Click();
    EXPECT_EQ(shell::estado().AbortarProceso, 1);
    shell::ExportarModelo3D_Click();
    EXPECT_EQ(shell::estado().AbortarProceso, 0);
    EXPECT_EQ(modos, (std::vector<int>{0, 2}));
}

// --- "Grabar &como..." --------------------------------------------------------

TEST_F(ComandosTrabajo, GrabarComoCopiaLosFicherosDelTrabajoYSigueEnElMismo) {
    ModeloPequeno();
    model::GrabarEstructura();
    EscribirFichero(RutaDatos("CNNAVE1.3"), "cargas");
    EscribirFichero(RutaDatos("MANAVE1"), "materiales");
    EscribirFichero(RutaDatos("GENAVE10"), "otro trabajo");
    EscribirFichero(RutaDatos("NAVE1"), "sin prefijo");
    fs::create_directories(dir / "copia");
    const std::string otro = (dir / "copia").string() + "/";
    shell::ganchosTrabajo().MostrarDialogoGrabarComo = [&] { return otro + "NAVE2"; };
    shell::FicheroGrabarComo_Click();
    std::vector<std::string> copiados;
    for (const auto& e : fs::directory_iterator(dir / "copia")) copiados.push_back(e.path().filename().string());
    std::sort(copiados.begin(), copiados.end());
    EXPECT_EQ(copiados, (std::vector<std::string>{"CNNAVE2.3", "GBNAVE2", "GENAVE2", "GNNAVE2", "MANAVE2"}));
    EXPECT_EQ(LeerFichero(otro + "CNNAVE2.3"), "cargas");
    EXPECT_EQ(LeerFichero(otro + "GENAVE2"), LeerFichero(RutaDatos("GENAVE1")));
    EXPECT_EQ(model::modelo().NombreEstructura, "NAVE1");
    EXPECT_EQ(model::modelo().DirDatos, Trabajos());
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M2");
    EXPECT_NE(shell::kalo().Puntero(), platform::puntero::kReloj);
}

TEST_F(ComandosTrabajo, GrabarComoSobreOtroTrabajoNoDejaNadaDelAnterior) {
    ModeloPequeno();
    model::GrabarEstructura();
    fs::create_directories(dir / "copia");
    const std::string otro = (dir / "copia").string() + "/";
    // The old NAVE2 had loads of hypothesis 7 and a listing; NAVE1 has neither.
    EscribirFichero(otro + "GENAVE2", "trabajo anterior con su cabecera");
    EscribirFichero(otro + "CNNAVE2.7", "cargas viejas");
    EscribirFichero(otro + "SANAVE2.SAL", "listado viejo");
    EscribirFichero(otro + "GENAVE20", "otro trabajo");
    shell::ganchosTrabajo().MostrarDialogoGrabarComo = [&] { return otro + "NAVE2"; };
    shell::FicheroGrabarComo_Click();
    std::vector<std::string> quedan = platform::ListarFicheros(otro);
    EXPECT_EQ(quedan, (std::vector<std::string>{"GBNAVE2", "GENAVE2", "GENAVE20", "GNNAVE2"}));
    EXPECT_EQ(LeerFichero(otro + "GENAVE2"), LeerFichero(RutaDatos("GENAVE1")));
}

TEST_F(ComandosTrabajo, GrabarComoCanceladoOSinBarraNoCopiaNada) {
    ModeloPequeno();
    for (const std::string& destino : {std::string(), std::string("NAVE2")}) {
        shell::ganchosTrabajo().MostrarDialogoGrabarComo = [destino] { return destino; };
        shell::FicheroGrabarComo_Click();
        EXPECT_EQ(shell::kalo().Label1.Titulo(), "M149");
    }
    std::vector<std::string> ficheros = platform::ListarFicheros(Trabajos());
    EXPECT_EQ(ficheros, (std::vector<std::string>{"GBNAVE1", "GENAVE1", "GNNAVE1"}));
}

TEST_F(ComandosTrabajo, GrabarComoConLaGrabacionFallidaNoMuestraElDialogo) {
    TrabajoModificado();
    fs::remove_all(Trabajos());
    bool mostrado = false;
    shell::ganchosTrabajo().MostrarDialogoGrabarComo = [&] { mostrado = true; return std::string(); };
    guion.EsperarMensajeQueContiene("Error grabando estructura.");
    shell::FicheroGrabarComo_Click();
    EXPECT_FALSE(mostrado);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

TEST_F(ComandosTrabajo, GrabarComoQueNoPuedeCopiarSeAvisaConLaLinea) {
    ModeloPequeno();
    shell::ganchosTrabajo().MostrarDialogoGrabarComo = [&] { return (dir / "no_existe").string() + "/NAVE2"; };
    guion.EsperarMensajeQueContiene("Error seleccionando fichero para grabar.\rError ");
    shell::FicheroGrabarComo_Click();
    EXPECT_EQ(guion.Mensajes().back().texto.back(), '6');   // the copying step
    EXPECT_NE(shell::kalo().Puntero(), platform::puntero::kReloj);
}

// --- "&Nuevo", "Importar" -----------------------------------------------------

TEST_F(ComandosTrabajo, NuevoSegunElTipoElegido) {
    struct Caso {
        int tipo;
        int asistente;   // 1 building, 5 waffle slab, 0 none
        bool abierto;    // the empty structure is open at once
    };
    for (const Caso c : {Caso{1, 1, false}, Caso{2, 0, true}, Caso{5, 5, false}}) {
        model::modelo().NumNudos = 4;
        PlantarInstantanea();
        int asistente = 0, inicializada = 0;
        shell::ganchosTrabajo().MostrarDialogoNueva = [&] {
            shell::estado().ElementoElegido = "Vale";
            model::modelo().NombreEstructura = "NUEVA";
            model::modelo().DirDatos = Trabajos();
            model::modelo().TipoEstructura = static_cast<int16_t>(c.tipo);
        };
        shell::RegistrarOrden("AbrirAsistenteEdificio", [&] { asistente = 1; });
        shell::RegistrarOrden("AbrirAsistenteReticular", [&] {
            asistente = 5;
            shell::estado().FijarComando(4, 4);
        });
        shell::ganchosTrabajo().InicializarEstructuraNueva = [&] { ++inicializada; };
        shell::FicheroNuevo_Click();
        EXPECT_EQ(model::modelo().NumNudos, 0) << c.tipo;
        EXPECT_EQ(asistente, c.asistente) << c.tipo;
        EXPECT_EQ(inicializada, c.abierto ? 1 : 0) << c.tipo;
        EXPECT_TRUE(InstantaneaDescartada()) << c.tipo;
        if (c.tipo == 2) {
            EXPECT_EQ(model::modelo().TipoEstructura, 1);
        }
        if (c.tipo == 5) {
            EXPECT_EQ(Par(), (std::pair<int, int>{0, 0}));
        }
        EXPECT_EQ(shell::kalo().Puntero(), platform::puntero::kFlecha);
    }
}

// Whatever the type, the wizard (or the empty structure) starts from a
// model that holds nothing of the job open before: no bar or node of it in
// the tables, none of its counts or general data, no snapshot to undo to.
TEST_F(ComandosTrabajo, NuevoEmpiezaSinNadaDelTrabajoAnterior) {
    struct Visto {
        int16_t barraActiva = -1, nudoInicial = -1, seccion = -1, nudoUsado = -1, nudoDefinido = -1;
        int16_t materiales = -1, secciones = -1, apoyos = -1, combinaciones = -1, diferencia = -1;
        int16_t textosDxf = -1, opciones = -1, armado = -1, pasos2 = -1;
        int32_t gdl = -1;
        std::string nombreGE = "?";
        bool reservasVacias = false;
        bool descartada = false;
        int16_t deshacer = -1;
    };
    for (const int tipo : {1, 5, 2}) {
        ModeloPequeno();
        model::Modelo& m = model::modelo();
        m.NudoDefinido(2) = 1;
        m.NumMateriales = 2;
        m.NumSecciones = 7;
        m.NumCombinaciones = 3;
        m.NumGdlApoyo = 24;
        m.DiferenciaMaxNudos = 4;
        m.NumTextosDxf = 5;
        m.OpcionesTrabajo00 = 6;
        m.ParametrosArmado00 = 12;   // the cages' anchorage factor: a carried default
        m.EstadoPasos2(1, 3) = 1;
        m.EstadoPasos2(2, 10) = 1;
        for (model::ValorGE* r : {&m.ReservaGE1, &m.ReservaGE3, &m.ReservaGE5, &m.ReservaGE7}) *r = 2.5;
        for (model::ValorGE* r : {&m.ReservaGE2, &m.ReservaGE4, &m.ReservaGE6}) *r = std::string("R");
        shell::estado().EstadoPrograma(199) = 3;   // undo on, a snapshot taken
        PlantarInstantanea();
        Visto v;
        auto mirar = [&v, this] {
            const model::Modelo& n = model::modelo();
            v.barraActiva = static_cast<int16_t>(n.BarraActiva(1) + n.BarraActiva(2));
            v.nudoInicial = static_cast<int16_t>(n.NudoInicial(1) + n.NudoFinal(2));
            v.seccion = static_cast<int16_t>(n.SeccionBarra(2) + n.MaterialBarra(1) + n.TipoExtremos(1));
            v.nudoUsado = static_cast<int16_t>(n.NudoUsado(1) + n.NudoUsado(3));
            v.nudoDefinido = n.NudoDefinido(2);
            v.materiales = n.NumMateriales;
            v.secciones = n.NumSecciones;
            v.apoyos = n.NumNudosApoyo;
            v.combinaciones = n.NumCombinaciones;
            v.diferencia = n.DiferenciaMaxNudos;
            v.textosDxf = n.NumTextosDxf;
            v.opciones = n.OpcionesTrabajo00;
            v.armado = n.ParametrosArmado00;
            v.pasos2 = static_cast<int16_t>(n.EstadoPasos2(1, 3) + n.EstadoPasos2(2, 10));
            v.gdl = n.NumGdlApoyo;
            v.nombreGE = n.NombreTrabajoGE;
            v.reservasVacias = true;
            for (const model::ValorGE* r : {&n.ReservaGE1, &n.ReservaGE2, &n.ReservaGE3, &n.ReservaGE4,
                                            &n.ReservaGE5, &n.ReservaGE6, &n.ReservaGE7})
                v.reservasVacias = v.reservasVacias && std::holds_alternative<std::monostate>(*r);
            v.descartada = InstantaneaDescartada();
            v.deshacer = shell::estado().EstadoPrograma(199);
        };
        shell::ganchosTrabajo().MostrarDialogoNueva = [tipo, this] {
            shell::estado().ElementoElegido = "Vale";
            model::modelo().NombreEstructura = "NUEVA";
            model::modelo().DirDatos = Trabajos();
            model::modelo().TipoEstructura = static_cast<int16_t>(tipo);
        };
        shell::RegistrarOrden("AbrirAsistenteEdificio", mirar);
        shell::RegistrarOrden("AbrirAsistenteReticular", mirar);
        shell::ganchosTrabajo().InicializarEstructuraNueva = mirar;
        shell::FicheroNuevo_Click();
        EXPECT_EQ(v.barraActiva, 0) << tipo;
        EXPECT_EQ(v.nudoInicial, 0) << tipo;
        EXPECT_EQ(v.seccion, 0) << tipo;
        EXPECT_EQ(v.nudoUsado, 0) << tipo;
        EXPECT_EQ(v.nudoDefinido, 0) << tipo;
        EXPECT_EQ(v.materiales, 0) << tipo;
        EXPECT_EQ(v.secciones, 0) << tipo;
        EXPECT_EQ(v.apoyos, 0) << tipo;
        EXPECT_EQ(v.combinaciones, 0) << tipo;
        EXPECT_EQ(v.gdl, 0) << tipo;
        EXPECT_EQ(v.diferencia, 0) << tipo;
        EXPECT_EQ(v.textosDxf, 0) << tipo;
        EXPECT_EQ(v.opciones, 0) << tipo;
        EXPECT_EQ(v.pasos2, 0) << tipo;
        EXPECT_EQ(v.nombreGE, "") << tipo;
        EXPECT_TRUE(v.reservasVacias) << tipo;
        EXPECT_EQ(v.armado, 12) << tipo;
        // The snapshot went before the wizard opened.
        EXPECT_TRUE(v.descartada) << tipo;
        EXPECT_EQ(v.deshacer, 1) << tipo;
    }
}

TEST_F(ComandosTrabajo, NuevoCanceladoNoTocaElModelo) {
    TrabajoModificado();
    guion.EsperarMensaje(kAntesDeCrear, kCancelar);
    bool mostrado = false;
    shell::ganchosTrabajo().MostrarDialogoNueva = [&] { mostrado = true; };
    shell::FicheroNuevo_Click();
    EXPECT_FALSE(mostrado);
    guion.EsperarMensaje(kAntesDeCrear, kNo);
    shell::FicheroNuevo_Click();   // the dialog is cancelled: ElementoElegido is not "Vale"
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(model::modelo().NumNudos, 3);
    EXPECT_EQ(model::modelo().EstructuraModificada, -1);
}

TEST_F(ComandosTrabajo, ImportarPasaLaRutaSinExtension) {
    ModeloPequeno();
    std::vector<std::string> rutas;
    shell::RegistrarOrden("ImportarEstructuraDxf", [&](const std::string& r) { rutas.push_back(r); });
    guion.CancelarFichero().ResponderFichero("/planos/nave.dxf");
    shell::Importar_Click();
    shell::Importar_Click();
    EXPECT_EQ(rutas, std::vector<std::string>{"/planos/nave"});
    const auto& op = guion.DialogosFichero().at(0);
    EXPECT_EQ(op.titulo, "Importar Fichero DXF");
    EXPECT_EQ(op.filtro, "Ficheros DXF (*.dxf)|*.dxf");
    EXPECT_EQ(op.directorioInicial, Trabajos());
    EXPECT_TRUE(InstantaneaDescartada());
}

// --- "&Salir" --------------------------------------------------------------------

TEST_F(ComandosTrabajo, SalirRecuerdaElDirectorioDeDatos) {
    ModeloPequeno();
    EscribirFichero(dir / "CANI", "/antes/\r\n/otra/\r\n");
    shell::FicheroSalir_Click();
    EXPECT_EQ(LeerFichero(dir / "CANI"), Trabajos() + "\r\n");
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "M65");
}

}  // namespace
