#include "generation/zonas_viguetas.h"

#include <gtest/gtest.h>

#include "generation/prueba_generacion.h"
#include "generation/trazel_form.h"
#include "model/ficheros_modelo.h"
#include "model/rejilla.h"
#include "shell/kalo.h"

namespace {

using generation::estadoZonas;
using prueba_generacion::ConGenerador;
using prueba_generacion::TextoFO;

std::string Disp(int tipo, int ref, int sep) {
    auto t = [](int v) { return (v < 0 ? "" : " ") + std::to_string(v) + " \r\n"; };
    return t(tipo) + t(ref) + t(sep);
}
const std::string kPuntoCero = " 0 \r\n 0 \r\n";

class ZonasViguetas : public ConGenerador {
protected:
    shell::Estado& e = shell::estado();

    struct Layout {
        int tipo, ref, sep;
        bool operator==(const Layout&) const = default;
    };
    Layout De(int panel) {
        const model::PanelRejilla p = model::DecodificarPanel(panel);
        auto& z = estadoZonas();
        return {z.TipoVigueta(p.planta, p.fila, p.vanoX), z.ReferenciaVigueta(p.planta, p.fila, p.vanoX),
                z.SeparacionCm(p.planta, p.fila, p.vanoX)};
    }
    // The joist dialog's "Aplicar" on one zone, or "Aplicar a planta".
    void Aplicar(const std::string& uOT, int tipo, float refOAngulo, float separacion, const std::string& zona = "") {
        generation::trazelForm().Zona.PonerTexto(zona);
        e.PuntoClicX = static_cast<float>(tipo);
        e.PuntoClicY = refOAngulo;
        views::celdasVistas().AnguloViguetas = refOAngulo;
        views::celdasVistas().SeparacionViguetas = separacion;
        generation::LlamarZonasViguetas(0, uOT);
    }
    // Mode 5 on a panel number; returns the zone count of cell 10.
    int Zona(int panel) {
        generation::LlamarZonasViguetas(5, std::to_string(panel));
        return e.ParametrosHerramienta(10);
    }
    // A fresh program run: the next call reads FO.
    static void NuevaSesion() { estadoZonas() = generation::EstadoZonasViguetas{}; }
};

TEST_F(ZonasViguetas, InicializacionCon90Y70) {
    generation::DatosEdificioRegular d = Datos(2, 1, 2);
    d.viguetasEnX = false;
    Generar(d);
    EXPECT_EQ(Fichero("FO"), TextoFO(std::vector<std::string>(4, Disp(3, 90, 70)),
                                      std::vector<std::string>(4, kPuntoCero)));
}

TEST_F(ZonasViguetas, UnFicheroSoloDeDisposicionesSeCompleta) {
    Generar(Datos(1, 1, 2));
    prueba_shell::EscribirBytes(trabajos() / "FOT1", "1\r\n" + Disp(3, 45, 60) + Disp(1, 3, 80));
    NuevaSesion();
    EXPECT_EQ(Zona(2), 1);
    EXPECT_EQ(e.ElementoElegido, " 2");
    EXPECT_EQ(e.ParametrosHerramienta(2), 80);
    EXPECT_EQ(e.ParametrosHerramienta(3), 3);
    EXPECT_EQ(Fichero("FO"), TextoFO({Disp(3, 45, 60), Disp(1, 3, 80)}, {kPuntoCero, kPuntoCero}));
}

TEST_F(ZonasViguetas, UnPuntoDePasoCortadoSeAvisaYSeCompleta) {
    Generar(Datos(1, 1, 2));
    prueba_shell::EscribirBytes(trabajos() / "FOT1", "1\r\n" + Disp(3, 45, 60) + Disp(1, 3, 80) + " 2.5 \r\n");
    NuevaSesion();
    Zona(1);
    EXPECT_EQ(shell::kalo().Label1.Titulo(), "Error Trazel= 62: 900");
    EXPECT_FLOAT_EQ(estadoZonas().PuntoZonaX, 2.5f);
    EXPECT_EQ(Fichero("FO"), TextoFO({Disp(3, 45, 60), Disp(1, 3, 80)}, {" 2.5 \r\n 0 \r\n", kPuntoCero}));
}

TEST_F(ZonasViguetas, ReescrituraParaUnaPlantaInsertadaSobreLaSegunda) {
    Generar(Datos(1, 1, 3));
    for (int s = 1; s <= 3; ++s) {
        e.EstadoPrograma(6) = static_cast<int16_t>(s);
        Aplicar("T", 3, 10.0f * s, 0.5f);
    }
    e.FijarComando(3, 19);
    e.EstadoPrograma(6) = 2;
    generation::LlamarZonasViguetas(6);
    EXPECT_EQ(Fichero("FO"), TextoFO({Disp(3, 10, 50), Disp(3, 20, 50), Disp(3, 20, 50), Disp(3, 30, 50)}, {}));

    // The insertion changes the grid; the next call reads the new file.
    model::Modelo& m = model::modelo();
    m.NumPlantas = 4;
    m.NumNudos = 20;
    m.NumBarras = 32;
    model::CalcularContadoresEdificio();
    generation::LlamarZonasViguetas(7);
    EXPECT_EQ(De(3), (Layout{3, 20, 50}));
    EXPECT_EQ(De(4), (Layout{3, 30, 50}));
    EXPECT_EQ(Fichero("FO"),
              TextoFO({Disp(3, 10, 50), Disp(3, 20, 50), Disp(3, 20, 50), Disp(3, 30, 50)},
                      std::vector<std::string>(4, kPuntoCero)));
}

TEST_F(ZonasViguetas, ReescrituraParaUnVanoPartido) {
    Generar(Datos(2, 2, 1));
    e.EstadoPrograma(7) = 0;
    Aplicar("U", 3, 15, 0.6f, " 1");   // row 1, X span 1
    Aplicar("U", 3, 25, 0.6f, " 3");   // row 2, X span 1
    e.FijarComando(3, 5);
    e.ParametrosHerramienta(2) = 2;    // a Z span split
    e.ParametrosHerramienta(5) = 2;
    generation::LlamarZonasViguetas(6);
    // Loop order X span, row, storey: row 2 of every X span twice.
    EXPECT_EQ(Fichero("FO"), TextoFO({Disp(3, 15, 60), Disp(3, 25, 60), Disp(3, 25, 60), Disp(3, 0, 70),
                                      Disp(3, 0, 70), Disp(3, 0, 70)},
                                     {}));
    // After a rewrite the tables wait for the new grid: start again.
    Generar(Datos(2, 2, 1));
    Aplicar("U", 3, 15, 0.6f, " 1");
    Aplicar("U", 3, 25, 0.6f, " 3");
    e.ParametrosHerramienta(2) = 1;    // an X span split
    e.ParametrosHerramienta(5) = 1;
    generation::LlamarZonasViguetas(6);
    EXPECT_EQ(Fichero("FO"), TextoFO({Disp(3, 15, 60), Disp(3, 25, 60), Disp(3, 15, 60), Disp(3, 25, 60),
                                      Disp(3, 0, 70), Disp(3, 0, 70)},
                                     {}));
}

TEST_F(ZonasViguetas, ReescrituraParaUnVoladizo) {
    // 2 X spans, 1 Z span, 2 storeys: storey s, X span i holds angle 10 (2 (s - 1) + i).
    auto preparar = [&] {
        Generar(Datos(2, 1, 2));
        e.EstadoPrograma(7) = 0;
        for (int s = 1; s <= 2; ++s)
            for (int i = 1; i <= 2; ++i) {
                e.EstadoPrograma(6) = static_cast<int16_t>(s);
                Aplicar("U", 3, 10.0f * (2 * (s - 1) + i), 0.5f, std::to_string((s - 1) * 2 + i));
            }
        e.FijarComando(3, 16);
    };
    preparar();
    // A new X span before X span 1, storey 1 current, storey mode 0: the new
    // panels of other storeys get no joists.
    e.EstadoPrograma(6) = 1;
    e.ParametrosHerramienta(90) = 3;
    e.ParametrosHerramienta(2) = 1;
    e.ParametrosHerramienta(5) = 1;
    generation::LlamarZonasViguetas(6);
    const std::string sinVigueta2 = " 3 \r\n 30 \r\n 0\r\n";
    EXPECT_EQ(Fichero("FO"), TextoFO({Disp(3, 10, 50), sinVigueta2, Disp(3, 10, 50), Disp(3, 30, 50),
                                      Disp(3, 20, 50), Disp(3, 40, 50)},
                                     {}));

    // A new Z span after Z span 1 carrying a beam alone except at X span 2.
    preparar();
    generation::ganchosZonas().SoloVigaVoladizo = [] { return true; };
    generation::ganchosZonas().VanoVoladizo = [] { return int16_t{2}; };
    e.EstadoPrograma(7) = 1;
    e.ParametrosHerramienta(90) = 2;
    e.ParametrosHerramienta(2) = 2;
    e.ParametrosHerramienta(5) = 1;
    generation::LlamarZonasViguetas(6);
    EXPECT_EQ(Fichero("FO"), TextoFO({Disp(3, 10, 50), Disp(3, 30, 50), " 3 \r\n 10 \r\n 0\r\n",
                                      " 3 \r\n 30 \r\n 0\r\n", Disp(3, 20, 50), Disp(3, 40, 50), Disp(3, 20, 50),
                                      Disp(3, 40, 50)},
                                     {}));
}

TEST_F(ZonasViguetas, UnaVigaDesactivadaUneDosPanelesIguales) {
    Generar(Datos(2, 1, 1));
    model::Modelo& m = model::modelo();
    const int entreAmbos = model::LadosDePanel({1, 1, 1})[2];
    m.BarraActiva(entreAmbos) = 0;
    EXPECT_EQ(Zona(1), 2);
    EXPECT_EQ(e.ParametrosHerramienta(11), 1);
    EXPECT_EQ(e.ParametrosHerramienta(12), 2);
    EXPECT_EQ(Zona(2), 2);

    // With the slabs drawn every panel is its own zone; cell 10 is left.
    e.EstadoPrograma(71) = 1;
    e.ParametrosHerramienta(10) = 77;
    EXPECT_EQ(Zona(1), 77);
    EXPECT_EQ(e.ElementoElegido, " 1");
    EXPECT_EQ(generation::PanelesDeZona(generation::ZonaDePanel({1, 1, 1})).size(), 1u);

    // Different layouts keep them apart ("U" on panel 2 alone while each
    // panel is its own zone).
    Aplicar("U", 3, 45, 0.7f, " 2");
    e.EstadoPrograma(71) = 0;
    EXPECT_EQ(Zona(1), 1);
}

TEST_F(ZonasViguetas, LaZonaNoCreceHaciaUnaFilaAbiertaPorUnExtremo) {
    // 2 x 2 panels; every inner beam off: one zone of four.
    Generar(Datos(2, 2, 1));
    model::Modelo& m = model::modelo();
    m.BarraActiva(model::LadosDePanel({1, 1, 1})[2]) = 0;
    m.BarraActiva(model::LadosDePanel({1, 2, 1})[2]) = 0;
    m.BarraActiva(model::LadosDePanel({1, 1, 1})[3]) = 0;
    m.BarraActiva(model::LadosDePanel({1, 1, 2})[3]) = 0;
    EXPECT_EQ(Zona(1), 4);
    const generation::ZonaPanel z = generation::ZonaDePanel({1, 1, 1});
    EXPECT_EQ(z.esquinas.a, 10);
    EXPECT_EQ(z.esquinas.d, 18);
    EXPECT_FLOAT_EQ(z.centroX, 5);
    EXPECT_FLOAT_EQ(z.centroZ, 4);
    // The outer beam of row 2 at X = 0 off: that row stays out.
    m.BarraActiva(model::LadosDePanel({1, 2, 1})[4]) = 0;
    EXPECT_EQ(Zona(1), 2);
    // Mode 9: the zone's centroid.
    e.ParametrosHerramienta(2) = 1;
    generation::LlamarZonasViguetas(9);
    EXPECT_FLOAT_EQ(e.DatosDibujoBarra(39), 5);
    EXPECT_FLOAT_EQ(e.DatosDibujoBarra(40), 6);
}

TEST_F(ZonasViguetas, AplicarRedondeaAnguloYSeparacion) {
    Generar(Datos(1, 1, 2));
    e.EstadoPrograma(7) = 0;
    const struct {
        int tipo;
        float valor, separacion;
        Layout guardada;
    } casos[] = {
        {3, 89.995f, 0.7f, {3, 90, 70}},
        {1, 7, 0.5f, {1, 7, 50}},
        {2, 6, 0.35f, {2, 6, 35}},
        {1, 7, 0.005f, {3, 0, 0}},
        {2, 6, 0.0099f, {3, 0, 0}},
        {3, 45, 0.001f, {3, 0, 0}},
    };
    for (const auto& c : casos) {
        Aplicar("U", c.tipo, c.valor, c.separacion, " 1");
        EXPECT_EQ(De(1), c.guardada) << c.tipo << " " << c.valor << " " << c.separacion;
        EXPECT_EQ(De(2), (Layout{3, 0, 70}));
    }
    // Storey mode 1 reaches the same panel of every storey; the dialog's
    // mode 8 stores what "U" changed.
    e.EstadoPrograma(7) = 1;
    Aplicar("U", 3, 30, 0.6f, " 1");
    EXPECT_EQ(De(2), (Layout{3, 30, 60}));
    EXPECT_EQ(Fichero("FO"), TextoFO({Disp(3, 0, 70), Disp(3, 0, 70)}, {kPuntoCero, kPuntoCero}));
    generation::LlamarZonasViguetas(8);
    EXPECT_EQ(Fichero("FO"), TextoFO({Disp(3, 30, 60), Disp(3, 30, 60)}, {kPuntoCero, kPuntoCero}));
}

TEST_F(ZonasViguetas, ElPuntoDePasoSeGuardaYSeDevuelve) {
    Generar(Datos(1, 1, 1));
    estadoZonas().PuntoZonaX = 1.5f;
    estadoZonas().PuntoZonaZ = 2.25f;
    Aplicar("T", 3, 0, 0.7f);
    EXPECT_EQ(Fichero("FO"), TextoFO({Disp(3, 0, 70)}, {" 1.5 \r\n 2.25 \r\n"}));
    estadoZonas().PuntoZonaX = estadoZonas().PuntoZonaZ = 0;
    NuevaSesion();
    Zona(1);
    EXPECT_FLOAT_EQ(estadoZonas().PuntoZonaX, 1.5f);
    EXPECT_FLOAT_EQ(estadoZonas().PuntoZonaZ, 2.25f);
}

// The same job read again (as "&Leer" or an undo restores it), with the
// same name, directory and counts, takes the FO on disk, never the tables
// of the job as it stood before.
TEST_F(ZonasViguetas, UnTrabajoLeidoDeNuevoRecargaFO) {
    Generar(Datos(1, 1, 1));
    EXPECT_EQ(Zona(1), 1);
    EXPECT_EQ(e.ParametrosHerramienta(2), 70);
    prueba_shell::EscribirBytes(trabajos() / "FOT1", TextoFO({Disp(1, 3, 80)}, {kPuntoCero}));
    model::LeerEstructura();
    EXPECT_EQ(Zona(1), 1);
    EXPECT_EQ(e.ParametrosHerramienta(2), 80);
    EXPECT_EQ(e.ParametrosHerramienta(3), 3);
    // A building generated anew under the name starts from its own layout.
    Generar(Datos(1, 1, 1));
    EXPECT_EQ(Zona(1), 1);
    EXPECT_EQ(e.ParametrosHerramienta(2), 70);
}

TEST_F(ZonasViguetas, BusquedaEnElPuntoDelClic) {
    Generar(Datos(2, 1, 1));
    // The centre of panel 2 (X 7.5, Z 2) on the plan: x = 2 (20 + 7.5 * 8),
    // y = 200 - (20 - 8 * (0 - 2)).
    e.XVE(20) = 2 * (20 + 7.5f * 8);
    e.YVE(20) = 200 - (20 - 8 * (0 - 2.0f));
    std::string texto = "0";
    e.ParametrosHerramienta(1) = 5;
    int16_t a = 5, b = 0, c = 0, p = 0;
    generation::GestionarZonasViguetas(a, b, c, p, texto);
    EXPECT_EQ(e.ElementoElegido, " 2");
    EXPECT_EQ(texto, " 2");
    e.XVE(20) = 0;
    generation::GestionarZonasViguetas(a, b, c, p, texto = "0");
    EXPECT_EQ(e.ElementoElegido, " 0");
}

TEST_F(ZonasViguetas, SinFicheroDeMensajesInformaDelError) {
    Generar(Datos(1, 1, 1));
    std::filesystem::remove(instalado() / "TRAZEL.MSJ");
    NuevaSesion();
    guion.EsperarMensajeQueContiene("Error TRAZEL: 53");
    e.ParametrosHerramienta(2) = 1;
    generation::LlamarZonasViguetas(9);
    EXPECT_EQ(e.UltimoError, 53);
    EXPECT_EQ(e.ParametrosHerramienta(3), -13);
}

}  // namespace
