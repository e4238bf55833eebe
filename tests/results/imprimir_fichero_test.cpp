#include "results/imprimir_fichero.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../platform/guion_prueba.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/impresora.h"
#include "shell/estado.h"
#include "shell/kalo.h"
#include "shell/proceso.h"
#include "shell/selector_ficheros.h"

namespace {

namespace fs = std::filesystem;
using platform::respuesta::kAceptar;
using platform::respuesta::kCancelar;

void EscribirBytes(const fs::path& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// The font, size, lines per page, spacing (mm) and left margin (mm) as the
// printer set-up writes them.
const std::string kPlt = "Courier New\r\n10\r\n 60 \r\n 4 \r\n 20 \r\n 8 \r\n";

class Impresion : public ConGuion {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               (std::string("gralo_impresion_") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "datos dir;1");
        model::modelo() = model::Modelo{};
        model::modelo().DirPrograma = dir_.string() + "/";
        shell::estado() = shell::Estado{};
        salida_ = std::make_shared<platform::SalidaImpresoraGrabada>();
        platform::ImpresoraSistema().PonerSalida(salida_);
        EscribirBytes(dir_ / "PLT.DAT", kPlt);
        listado_ = dir_ / "datos dir;1" / "SAPORT.SAL";
        shell::busqueda().DirBusqueda = listado_.string();
    }
    void TearDown() override {
        shell::proceso().Descargar();
        shell::kalo().Descargar();
        platform::ImpresoraSistema().PonerSalida(nullptr);
        ConGuion::TearDown();
        EXPECT_EQ(platform::NumFicherosAbiertos(), 0);
        platform::CerrarTodosLosFicheros();
        fs::remove_all(dir_);
    }

    // The texts printed on each sheet of the one document, in order.
    std::vector<std::vector<std::string>> Hojas() const {
        std::vector<std::vector<std::string>> hojas;
        if (salida_->Documentos().size() != 1) {
            ADD_FAILURE() << "documentos: " << salida_->Documentos().size();
            return hojas;
        }
        for (const auto& pagina : salida_->Documentos()[0].paginas) {
            hojas.emplace_back();
            for (const auto& p : pagina)
                if (p.primitiva.tipo == platform::TipoPrimitiva::Texto && !p.primitiva.texto.empty())
                    hojas.back().push_back(p.primitiva.texto);
        }
        return hojas;
    }
    const platform::PrimitivaImpresa& Impreso(size_t hoja, size_t i) const {
        return salida_->Documentos().at(0).paginas.at(hoja).at(i);
    }

    fs::path dir_, listado_;
    std::shared_ptr<platform::SalidaImpresoraGrabada> salida_;
};

using ListaHojas = std::vector<std::vector<std::string>>;

TEST_F(Impresion, LosSaltosDePaginaDelFicheroPartenLasHojas) {
    EscribirBytes(listado_,
                  "uno\r\n"
                  "\f\r\n"             // only a form feed: an empty line, then a new sheet
                  "dos\r\n"
                  "\ftres\r\n"         // a leading one: the new sheet, then the text
                  "\fcuatro\f\r\n"     // both: only the trailing one acts
                  "cin\fco\r\n");      // inside the line: text
    guion.EsperarMensaje("COLOQUE LA IMPRESORA", kAceptar);
    results::ImprimirFicheroTexto();
    EXPECT_EQ(Hojas(), (ListaHojas{{" ", "uno"}, {" ", "dos"}, {" ", "tres", "\fcuatro"}, {" ", "cin\fco"}}));
    ASSERT_TRUE(salida_->Documentos()[0].terminado);
    EXPECT_FALSE(platform::ImpresoraSistema().DocumentoAbierto());

    // Sheet 3: the blank at the left margin (2 cm), the text after it, and
    // the next line one spacing (0.4 cm) lower at the margin again.
    const auto& pagina = salida_->Documentos()[0].paginas[2];
    std::vector<const platform::PrimitivaImpresa*> textos;
    for (const auto& p : pagina)
        if (!p.primitiva.texto.empty()) textos.push_back(&p);
    ASSERT_EQ(textos.size(), 3u);
    EXPECT_NEAR(textos[0]->x1, 2.0, 1e-4);
    EXPECT_NEAR(textos[0]->y1, 0.0, 1e-4);
    EXPECT_GT(textos[1]->x1, 2.0);
    EXPECT_NEAR(textos[1]->y1, 0.0, 1e-4);
    EXPECT_NEAR(textos[2]->x1, 2.0, 1e-4);
    EXPECT_NEAR(textos[2]->y1, 0.4, 1e-4);
    EXPECT_EQ(textos[2]->primitiva.fuente.nombre, "Courier New");
    EXPECT_FLOAT_EQ(textos[2]->primitiva.fuente.tamano, 10.0f);
}

TEST_F(Impresion, LasLineasPorPaginaNoCortanLaHoja) {
    EscribirBytes(dir_ / "PLT.DAT", "Courier New\r\n10\r\n 1 \r\n 4 \r\n 20 \r\n 8 \r\n");
    EscribirBytes(listado_, "a\r\nb\r\nc\r\n");
    guion.EsperarMensaje("COLOQUE LA IMPRESORA", kAceptar);
    results::ImprimirFicheroTexto();
    EXPECT_EQ(Hojas(), (ListaHojas{{" ", "a", "b", "c"}}));
}

// The stop button is read only when a sheet ends: pressed while sheet n is
// printed, it is seen at the n-th break, and sheet n is printed whole.
TEST_F(Impresion, ParadaSoloAlAcabarLaHoja) {
    struct Caso {
        int cesion;
        ListaHojas hojas;
    } casos[] = {
        {1, {{" ", "a"}}},
        {2, {{" ", "a"}, {" ", "b1", "b2"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cesion);
        salida_->Borrar();
        EscribirBytes(listado_, "a\r\n\fb1\r\nb2\r\n\fc\r\nd\r\n");
        guion.EsperarMensaje("COLOQUE LA IMPRESORA", kAceptar);
        guion.EnCesion(guion.Cesiones() + c.cesion, [] { shell::proceso().ABORTAR.Pulsar(); });
        results::ImprimirFicheroTexto();
        EXPECT_EQ(Hojas(), c.hojas);
        EXPECT_TRUE(salida_->Documentos()[0].terminado);
        EXPECT_FALSE(shell::proceso().Cargada());
    }
}

TEST_F(Impresion, CancelarLaPreguntaNoImprimeNada) {
    EscribirBytes(listado_, "a\r\n");
    guion.EsperarMensaje("COLOQUE LA IMPRESORA", kCancelar);
    results::ImprimirFicheroTexto();
    EXPECT_TRUE(salida_->Documentos().empty());
    EXPECT_FALSE(shell::proceso().Cargada());
}

TEST_F(Impresion, UnFalloDejaSuNumeroYElMensaje) {
    struct Caso {
        const char* nombre;
        bool sinPlt;
        const char* contenido;   // nullptr: no listing file
        const char* mensaje;
        int numero;
    } casos[] = {
        {"sin PLT.DAT", true, "a\r\n", "Error al IMPRIMIR: 53", 53},
        {"sin listado", false, nullptr, "Error al IMPRIMIR: 53", 53},
        {"listado vacio", false, "", "Error al IMPRIMIR: 62", 62},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove(dir_ / "PLT.DAT");
        fs::remove(listado_);
        if (!c.sinPlt) EscribirBytes(dir_ / "PLT.DAT", kPlt);
        if (c.contenido) EscribirBytes(listado_, c.contenido);
        shell::estado().UltimoError = 0;
        shell::kalo().PonerPuntero(platform::puntero::kFlecha);
        guion.EsperarMensaje("COLOQUE LA IMPRESORA", kAceptar);
        guion.EsperarMensaje(c.mensaje);
        results::ImprimirFicheroTexto();
        EXPECT_EQ(shell::estado().UltimoError, c.numero);
        EXPECT_EQ(shell::kalo().Puntero(), platform::puntero::kDefecto);
        EXPECT_FALSE(platform::ImpresoraSistema().DocumentoAbierto());
        EXPECT_FALSE(shell::proceso().Cargada());
    }
}

}  // namespace
