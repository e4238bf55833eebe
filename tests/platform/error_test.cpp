// The one report of an error that ends a command: the text the program's
// handlers have always shown, every open file closed, the failed step kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/guion_prueba.h"
#include "platform/servicios.h"

using namespace platform;

namespace {

class Atrapa : public ConGuion {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("gralo_error_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        FijarManejadorErrorEvento([this](int n) { anotados_.push_back(n); });
    }
    void TearDown() override {
        FijarManejadorErrorEvento(nullptr);
        CerrarTodosLosFicheros();
        std::filesystem::remove_all(dir_);
        ConGuion::TearDown();
    }
    std::string Ruta(const char* nombre) const { return (dir_ / nombre).string(); }

    std::filesystem::path dir_;
    std::vector<int> anotados_;
};

}  // namespace

TEST_F(Atrapa, CadaInformeDaSuTextoCierraLosFicherosYAnotaElError) {
    struct Caso {
        const char* que;
        const char* mensaje;
        int estilo;
        const char* titulo;
        std::function<void(int& paso)> cuerpo;
        int numero;
        const char* texto;
        const char* tituloMostrado;   // an empty title is the program's
    };
    const Caso casos[] = {
        {"etiqueta, numero y paso", "Err Ba:{numero}{paso}", 0, "",
         [](int& paso) { paso = 4; Lanzar(errores::kFicheroNoEncontrado, "SC"); },
         53, "Err Ba: 53 4", "KALO 3D"},
        {"el paso se lee al fallar", "Err SEGUR:{numero}{paso}", 0, "",
         [](int& paso) { paso = 2; paso = 5; Lanzar(errores::kPermisoDenegado); },
         70, "Err SEGUR: 70 5", "KALO 3D"},
        {"con el texto del error", "Err ANULA:{numero}{paso}\n{texto}", estilo::kExclamacion, "",
         [](int& paso) { paso = 7; Lanzar(errores::kEntradaPasadoFinal); },
         62, "Err ANULA: 62 7\nLa entrada sobrepasa el final del archivo", "KALO 3D"},
        {"cabecera y titulo", "Error leyendo fichero de materiales.\rError {numero}: {texto}",
         estilo::kExclamacion, "KALO 3D", [](int&) { Lanzar(errores::kSubindice); },
         9, "Error leyendo fichero de materiales.\rError  9: Subíndice fuera del intervalo", "KALO 3D"},
        {"el numero en el titulo", "{texto}", estilo::kExclamacion, "Error {cifras}",
         [](int&) { Lanzar(errores::kRutaNoEncontrada); },
         76, "No se ha encontrado la ruta de acceso", "Error 76"},
        {"el lugar", "Error:{numero} {lugar}", 0, "", [](int&) { Lanzar(errores::kDesbordamiento, "CInt"); },
         6, "Error: 6 CInt", "KALO 3D"},
        {"sin memoria es el 7", "ERROR VELNOR:{numero}{paso}", 0, "",
         [](int& paso) { paso = 3; throw std::bad_alloc(); },
         7, "ERROR VELNOR: 7 3", "KALO 3D"},
        {"un nombre desconocido queda", "Err {x}:{numero}", 0, "", [](int&) { Lanzar(errores::kDivisionPorCero); },
         11, "Err {x}: 11", "KALO 3D"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        anotados_.clear();
        // A file the caller opened before the command ran.
        FicheroTexto abierto(Ruta("GEabierto"), ModoTexto::Escritura);
        ASSERT_EQ(NumFicherosAbiertos(), 1);

        int paso = 1;
        InformeError informe(c.mensaje, c.estilo, c.titulo, &paso);
        int ficherosAlLimpiar = -1;
        size_t mensajesAlLimpiar = 99;
        informe.alFallar = [&](int) {
            ficherosAlLimpiar = NumFicherosAbiertos();
            mensajesAlLimpiar = guion.Mensajes().size();
        };
        const size_t antes = guion.Mensajes().size();
        guion.EsperarMensaje(c.texto);

        EXPECT_FALSE(Atrapar(informe, [&] { c.cuerpo(paso); }));

        EXPECT_FALSE(abierto.Abierto());
        EXPECT_EQ(NumFicherosAbiertos(), 0);
        EXPECT_EQ(anotados_, std::vector<int>{c.numero});
        EXPECT_EQ(UltimoErrorEvento(), c.numero);
        EXPECT_EQ(ficherosAlLimpiar, 0);           // the clean-up finds the files closed
        EXPECT_EQ(mensajesAlLimpiar, antes);       // and runs before the report
        ASSERT_EQ(guion.Mensajes().size(), antes + 1);
        EXPECT_EQ(guion.Mensajes().back().estilo, c.estilo);
        EXPECT_EQ(guion.Mensajes().back().titulo, c.tituloMostrado);
    }
}

TEST_F(Atrapa, UnNumeroConMensajePropioLoMuestraYLosDemasElInforme) {
    InformeError informe("Err Num.Pil:{numero}{paso}");
    informe.propios = {{errores::kEntradaPasadoFinal, "Renumere Pilares en Edita Viga/Pilar"}};
    guion.EsperarMensaje("Renumere Pilares en Edita Viga/Pilar");
    EXPECT_FALSE(Atrapar(informe, [] { Lanzar(errores::kEntradaPasadoFinal); }));
    guion.EsperarMensaje("Err Num.Pil: 9");   // no step given: nothing after the number
    EXPECT_FALSE(Atrapar(informe, [] { Lanzar(errores::kSubindice); }));
    EXPECT_EQ(anotados_, (std::vector<int>{62, 9}));
}

TEST_F(Atrapa, UnCuerpoSinErrorNoTocaNadaYLoAjenoAtraviesa) {
    FicheroTexto abierto(Ruta("GEabierto"), ModoTexto::Escritura);
    const InformeError informe("Err Ba:{numero}");
    int corridas = 0;
    EXPECT_TRUE(Atrapar(informe, [&] { ++corridas; }));
    EXPECT_EQ(corridas, 1);
    EXPECT_TRUE(abierto.Abierto());
    EXPECT_TRUE(anotados_.empty());
    EXPECT_TRUE(guion.Mensajes().empty());

    // Not a runtime error: not this routine's to report (nor to close files for).
    EXPECT_THROW(Atrapar(informe, [] { throw std::logic_error("otro"); }), std::logic_error);
    EXPECT_NE(FalloDeGuion(guion, [&] { Atrapar(informe, [] { CuadroMensaje("no esperado"); }); })
                  .find("no esperado"),
              std::string::npos);
    EXPECT_TRUE(abierto.Abierto());
    EXPECT_TRUE(anotados_.empty());
}
