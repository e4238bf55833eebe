#include "shell/mensajes.h"

#include "programa_prueba.h"
#include "platform/colores_basicos.h"
#include "platform/error.h"

namespace {

using prueba_shell::ConPrograma;

class Mensajes : public ConPrograma {
protected:
    // A catalogue whose line i reads "m<i>", in the user's copy.
    void CatalogoDePrueba(int lineas) {
        std::string t;
        for (int i = 1; i <= lineas; ++i) t += "m" + std::to_string(i) + "\r\n";
        std::filesystem::create_directories(usuario());
        prueba_shell::EscribirBytes(usuario() / "VIRNA41.MSJ", t);
    }
    static std::string Linea() { return shell::kalo().Label1.Titulo(); }
};

TEST_F(Mensajes, LosCincoModosDeMostrarMensaje) {
    CatalogoDePrueba(40);
    shell::Estado& e = shell::estado();
    shell::kalo().Label1.PonerTitulo("KALO 3D");

    shell::MostrarMensaje(-1000);            // nothing remembered yet
    EXPECT_EQ(Linea(), "KALO 3D");

    e.TextoMensaje = "libre";
    shell::MostrarMensaje(3);                // shown and remembered
    EXPECT_EQ(Linea(), "m3");
    EXPECT_EQ(e.MensajeRecordado, 3);
    EXPECT_EQ(e.TextoMensaje, "");

    e.TextoMensaje = "libre";
    shell::MostrarMensaje(-40);              // a passing hint
    EXPECT_EQ(Linea(), "m40");
    EXPECT_EQ(e.MensajeRecordado, 3);
    EXPECT_EQ(e.TextoMensaje, "libre");

    shell::MostrarMensaje(-1000);            // back to the remembered one
    EXPECT_EQ(Linea(), "m3");

    shell::MostrarMensaje(0);                // the free text, then forgotten
    EXPECT_EQ(Linea(), "libre");
    EXPECT_EQ(e.TextoMensaje, "");
    EXPECT_EQ(e.MensajeRecordado, 0);
    shell::MostrarMensaje(-1000);
    EXPECT_EQ(Linea(), "libre");

    shell::MostrarMensaje(41);               // past the catalogue: an empty line
    EXPECT_EQ(Linea(), "");
}

TEST_F(Mensajes, UnTextoPasajeroSeMuestraYLaLineaQuedaEnBlanco) {
    CatalogoDePrueba(5);
    shell::Estado& e = shell::estado();
    shell::MostrarMensaje(2);
    platform::Etiqueta& linea = shell::kalo().Label1;
    std::vector<std::string> vistos;
    linea.Change = [&] { vistos.push_back(linea.Titulo() + "|" + e.TextoMensaje); };
    e.TextoMensaje = "Seccion propuesta RE2525 para barra 7";
    shell::MostrarTextoPasajero();
    // Each text is on the line while the buffer holds what MostrarMensaje(0)
    // would show: the text, then the blank.
    EXPECT_EQ(vistos, (std::vector<std::string>{"Seccion propuesta RE2525 para barra 7|Seccion propuesta RE2525 para barra 7",
                                                 " | "}));
    EXPECT_EQ(e.TextoMensaje, "");
    EXPECT_EQ(e.MensajeRecordado, 0);
    linea.Change = nullptr;
    shell::MostrarMensaje(-1000);   // nothing remembered: the blank stays
    EXPECT_EQ(Linea(), " ");
}

TEST_F(Mensajes, ElCatalogoSeLeeSinTocarLosFicherosDelLlamadorYSeReintenta) {
    std::filesystem::remove(instalado() / "VIRNA41.MSJ");
    platform::FicheroTexto propio((casa() / "propio.txt").string(), platform::ModoTexto::Escritura);
    try {
        shell::MostrarMensaje(2);
        ADD_FAILURE() << "sin catálogo no hay mensaje";
    } catch (const platform::ErrorBasic& e) {
        EXPECT_EQ(e.Numero(), 53);
    }
    CatalogoDePrueba(5);
    shell::MostrarMensaje(2);
    EXPECT_EQ(Linea(), "m2");
    EXPECT_TRUE(propio.Abierto());
    EXPECT_EQ(platform::NumFicherosAbiertos(), 1);
    propio.Cerrar();
}

// Every message the shell's commands show has its text in the shipped
// catalogue, in Spanish (accents survive the code page).
TEST_F(Mensajes, ElCatalogoInstaladoTieneTodosLosMensajesDelShell) {
    const int usados[] = {2, 3, 5, 6, 16, 25, 31, 32, 33, 34, 35, 36, 37, 39, 41, 43, 44, 50,
                          55, 60, 62, 65, 67, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 80, 81,
                          82, 83, 84, 85, 87, 88, 91, 93, 101, 102, 103, 104, 105, 106, 107,
                          108, 109, 110, 111, 125, 126, 127, 129, 130, 132, 135, 137, 139,
                          142, 143, 144, 147, 148};
    for (int n : usados) EXPECT_FALSE(shell::TextoMensajeCatalogo(n).empty()) << n;
    EXPECT_EQ(shell::TextoMensajeCatalogo(91), "Orden no disponible para este tipo de estructura");
    EXPECT_EQ(shell::TextoMensajeCatalogo(74), "Cálculo de la estructura");
}

TEST_F(Mensajes, LaBarraDeEstadoMuestraTrabajoContadoresYModoDePlantas) {
    CatalogoDePrueba(90);
    shell::Kalo& k = shell::kalo();
    model::Modelo& m = model::modelo();
    shell::Estado& e = shell::estado();
    m.NombreEstructura = "NAVE";
    m.NumNudos = 12;
    m.NumBarras = 340;
    m.NumHipotesis = 3;
    e.EstadoPrograma(6) = 2;
    e.EstadoPrograma(7) = 2;
    shell::ActualizarBarraEstado();
    EXPECT_EQ(k.SBar[3].Titulo(), "NAVE");
    EXPECT_EQ(k.SBar[4].Titulo(), "12");
    EXPECT_EQ(k.SBar[5].Titulo(), "340");
    EXPECT_EQ(k.SBar[6].Titulo(), "3");
    EXPECT_EQ(k.SBar[7].Titulo(), "2");
    EXPECT_EQ(e.EstadoPrograma(7), 2);
    EXPECT_EQ(k.SBar[7].ColorFondo(), platform::QBColor(10));
    EXPECT_TRUE(k.BotonTodasPlantas.Valor());
    EXPECT_EQ(Linea(), "m87");

    e.EstadoPrograma(7) = 1;
    shell::ActualizarBarraEstado();
    EXPECT_EQ(k.SBar[7].ColorFondo(), platform::QBColor(14));

    // Only the current storey: the button comes up, and a mode of -1 ends in 0.
    e.EstadoPrograma(7) = -1;
    shell::ActualizarBarraEstado();
    EXPECT_EQ(e.EstadoPrograma(7), 0);
    EXPECT_FALSE(k.BotonTodasPlantas.Valor());
    EXPECT_EQ(k.SBar[7].ColorFondo(), k.SBar[6].ColorFondo());
    EXPECT_EQ(Linea(), "m88");
}

}  // namespace
