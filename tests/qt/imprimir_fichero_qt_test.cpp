// A listing file printed on the Qt printer with no printer chosen: the PDF
// it writes, read back with the PDF tools (poppler-utils).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../platform/guion_prueba.h"
#include "model/modelo.h"
#include "platform/ficheros.h"
#include "platform/impresora.h"
#include "platform/qt/impresora_qt.h"
#include "results/imprimir_fichero.h"
#include "shell/estado.h"
#include "shell/kalo.h"
#include "shell/proceso.h"
#include "shell/selector_ficheros.h"

namespace {

namespace fs = std::filesystem;

void EscribirBytes(const fs::path& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Runs a program from its argument list and returns what it wrote on its
// standard output; a program that is missing or fails fails the test.
std::string SalidaDe(const std::vector<std::string>& argumentos) {
    int tubo[2];
    if (pipe(tubo) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(tubo[1], 1);
        close(tubo[0]);
        close(tubo[1]);
        std::vector<char*> argv;
        for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(tubo[1]);
    std::string salida;
    char bloque[4096];
    ssize_t n;
    while ((n = read(tubo[0], bloque, sizeof bloque)) > 0) salida.append(bloque, static_cast<size_t>(n));
    close(tubo[0]);
    int estado = 0;
    waitpid(pid, &estado, 0);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
        << argumentos[0] << " did not run (poppler-utils installed?)";
    return salida;
}

class ImpresionQt : public ConGuion {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / "gralo_imprimir_fichero_qt";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        model::modelo() = model::Modelo{};
        model::modelo().DirPrograma = dir_.string() + "/";
        shell::estado() = shell::Estado{};
        salida_ = std::make_shared<platform::qt::SalidaImpresoraQt>();
        salida_->PonerRutaPdf((dir_ / "listado.pdf").string());
        platform::ImpresoraSistema().PonerSalida(salida_);
    }
    void TearDown() override {
        platform::ImpresoraSistema().PonerSalida(nullptr);
        shell::proceso().Descargar();
        shell::kalo().Descargar();
        ConGuion::TearDown();
        platform::CerrarTodosLosFicheros();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::shared_ptr<platform::qt::SalidaImpresoraQt> salida_;
};

TEST_F(ImpresionQt, ElPdfTieneUnaPaginaPorHojaYSusLineasEnOrden) {
    EscribirBytes(dir_ / "PLT.DAT", "Courier New\r\n10\r\n 60 \r\n 5 \r\n 20 \r\n 0 \r\n");
    EscribirBytes(dir_ / "SAPORT.SAL",
                  "PORTICO DE PRUEBA\r\n"
                  "Nudo 1 X 0.00\r\n"
                  "\fPORTICO DE PRUEBA Pag 2\r\n"
                  "Nudo 2 X 5.00\r\n"
                  "\f\r\n"
                  "Barra 1 1 2\r\n");
    shell::busqueda().DirBusqueda = (dir_ / "SAPORT.SAL").string();
    guion.EsperarMensaje("COLOQUE LA IMPRESORA", platform::respuesta::kAceptar);
    results::ImprimirFicheroTexto();
    const std::string pdf = (dir_ / "listado.pdf").string();
    ASSERT_TRUE(fs::exists(pdf));

    const std::string info = SalidaDe({"pdfinfo", pdf});
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    // pdftotext ends every page with a form feed.
    const std::string texto = SalidaDe({"pdftotext", "-layout", pdf, "-"});
    const size_t a = texto.find("PORTICO DE PRUEBA");
    const size_t b = texto.find("Nudo 1 X 0.00");
    const size_t c = texto.find("\f");
    const size_t d = texto.find("PORTICO DE PRUEBA Pag 2");
    const size_t e = texto.find("Nudo 2 X 5.00");
    const size_t f = texto.find("\f", c + 1);
    const size_t g = texto.find("Barra 1 1 2");
    ASSERT_NE(g, std::string::npos) << texto;
    EXPECT_TRUE(a < b && b < c && c < d && d < e && e < f && f < g) << texto;
}

}  // namespace
