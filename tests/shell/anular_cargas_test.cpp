// "Anular" of the loads menu: the load files back to empty, the counts
// cleared, and nothing else touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/modelo.h"
#include "platform/servicios.h"
#include "prueba_trabajos.h"
#include "shell/anular_cargas.h"
#include "shell/kalo.h"

namespace {

namespace fs = std::filesystem;
using platform::respuesta::kCancelar;
using platform::respuesta::kNo;
using platform::respuesta::kSi;
using prueba::EscribirFichero;
using prueba::LeerFichero;

constexpr const char* kPregunta = "DESEA ANULAR TODAS LAS HIPOTESIS Y COMBINACIONES";

class AnularCargas : public prueba::ConTrabajos {
protected:
    // NAVE1 with h hypotheses, two combinations and its load files.
    void TrabajoConCargas(int h) {
        ModeloPequeno();
        model::modelo().NumHipotesis = static_cast<int16_t>(h);
        model::modelo().NumCombinaciones = 2;
        model::modelo().EstructuraModificada = 0;
        for (const char* f : {"B1NAVE1", "S1NAVE1", "CGNAVE1", "CBNAVE1", "B3NAVE1", "S3NAVE1"})
            EscribirFichero(RutaDatos(f), "datos viejos\r\n");
        for (int i = 1; i <= h; ++i) {
            EscribirFichero(RutaDatos("CNNAVE1." + std::to_string(i)), "nudo");
            EscribirFichero(RutaDatos("CTNAVE1." + std::to_string(i)), "temperatura");
        }
        // Another job whose name begins the same keeps its loads.
        EscribirFichero(RutaDatos("CNNAVE10.1"), "de NAVE10");
    }
};

TEST_F(AnularCargas, VaciaLosFicherosDeCargasYLosContadores) {
    TrabajoConCargas(3);
    shell::kalo().SBar[6].PonerTitulo("3");
    guion.EsperarMensaje(kPregunta, kSi);
    shell::AnularCargas();
    EXPECT_EQ(guion.Mensajes().at(0).estilo, platform::estilo::kSiNoCancelar + platform::estilo::kExclamacion);

    std::string cg;
    for (int i = 0; i < 19; ++i) cg += "0\r\n";   // the count and 18 zeros
    EXPECT_EQ(LeerFichero(RutaDatos("CGNAVE1")), cg);
    EXPECT_EQ(LeerFichero(RutaDatos("B1NAVE1")), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
    EXPECT_EQ(LeerFichero(RutaDatos("S1NAVE1")), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
    EXPECT_EQ(LeerFichero(RutaDatos("CBNAVE1")), " 0 \r\n");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(fs::exists(RutaDatos("CNNAVE1." + std::to_string(i)))) << i;
        EXPECT_FALSE(fs::exists(RutaDatos("CTNAVE1." + std::to_string(i)))) << i;
    }
    EXPECT_EQ(LeerFichero(RutaDatos("B3NAVE1")), "datos viejos\r\n");
    EXPECT_EQ(LeerFichero(RutaDatos("CNNAVE10.1")), "de NAVE10");
    const model::Modelo& m = model::modelo();
    EXPECT_EQ(m.NumHipotesis, 0);
    EXPECT_EQ(m.NumCombinaciones, 0);
    EXPECT_EQ(m.EstructuraModificada, -1);
    EXPECT_EQ(shell::kalo().SBar[6].Titulo(), " 0");
}

TEST_F(AnularCargas, SinHipotesisNiCargasDeNudoTambienVale) {
    TrabajoConCargas(0);
    guion.EsperarMensaje(kPregunta, kSi);
    shell::AnularCargas();
    EXPECT_EQ(LeerFichero(RutaDatos("CGNAVE1")), "0\r\n");
    EXPECT_EQ(model::modelo().NumCombinaciones, 0);
}

TEST_F(AnularCargas, CualquierRespuestaQueNoSeaSiNoCambiaNada) {
    for (const int respuesta : {kNo, kCancelar}) {
        TrabajoConCargas(2);
        guion.EsperarMensaje(kPregunta, respuesta);
        shell::AnularCargas();
        EXPECT_EQ(LeerFichero(RutaDatos("CGNAVE1")), "datos viejos\r\n");
        EXPECT_TRUE(fs::exists(RutaDatos("CNNAVE1.2")));
        EXPECT_EQ(model::modelo().NumHipotesis, 2);
        EXPECT_EQ(model::modelo().EstructuraModificada, 0);
    }
}

TEST_F(AnularCargas, SinTrabajoPita) {
    shell::AnularCargas();
    EXPECT_EQ(guion.Pitidos(), 1);
}

TEST_F(AnularCargas, UnFalloSeInformaYLosContadoresQuedan) {
    TrabajoConCargas(2);
    fs::remove_all(Trabajos());
    guion.EsperarMensaje(kPregunta, kSi).EsperarMensajeQueContiene("Err ANULA: 76 5");
    shell::AnularCargas();
    EXPECT_EQ(model::modelo().NumHipotesis, 2);
    EXPECT_EQ(model::modelo().NumCombinaciones, 2);
}

}  // namespace
