#include "results/imprimir_fichero.h"

#include <memory>
#include <string>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/forma.h"
#include "platform/impresora.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/estado.h"
#include "shell/kalo.h"
#include "shell/proceso.h"
#include "shell/selector_ficheros.h"

namespace results {

namespace {

constexpr char kSaltoPagina = '\f';
constexpr int kEscalaCentimetros = 7;

struct AjustesTexto {
    std::string fuente;
    float tamano = 0;
    double separacionCm = 0;
    double margenCm = 0;
};

// PLT.DAT: font name, size, lines per page (not used when a file is
// printed: the file's form feeds break the sheets), spacing and margin in mm.
AjustesTexto LeerAjustes() {
    platform::FicheroTexto f(model::modelo().DirPrograma + "PLT.DAT", platform::ModoTexto::Lectura);
    AjustesTexto a;
    a.fuente = f.LeerTexto();
    a.tamano = static_cast<float>(platform::Val(f.LeerTexto()));
    f.LeerDoble();
    a.separacionCm = f.LeerDoble() * 0.1;
    a.margenCm = f.LeerDoble() * 0.1;
    f.Cerrar();
    return a;
}

class ImpresionTexto {
public:
    ImpresionTexto(platform::Impresora& impresora, const AjustesTexto& ajustes)
        : imp_(impresora), a_(ajustes) {}

    void Linea(const std::string& texto) {
        if (hojaPendiente_) {
            // The sheet ended before is only started by what goes on the
            // next one: a file ending in a form feed, or a stop at the last
            // break, leaves no blank sheet behind.
            imp_.NuevaPagina();
            imp_.PonerXActual(0);
            imp_.PonerYActual(0);
            hojaPendiente_ = false;
        }
        if (primeraDePagina_) {
            imp_.ImprimirSinSalto(" ");
            primeraDePagina_ = false;
        }
        PonerFuente();
        imp_.ImprimirSinSalto(texto);
        // The spacing alone places the lines: the printer's own line
        // advance would follow the font's height instead.
        y_ += a_.separacionCm;
        imp_.PonerYActual(static_cast<float>(y_));
        imp_.PonerXActual(0);
    }

    // Ends the sheet; false when the user asked to stop.
    bool NuevaHoja() {
        // Every sheet starts at the top, at the left margin.
        hojaPendiente_ = true;
        y_ = 0;
        primeraDePagina_ = true;
        platform::CederEventos();
        return shell::estado().AbortarProceso != 1;
    }

    void PonerFuente() {
        imp_.PonerNombreFuente(a_.fuente);
        imp_.PonerTamanoFuente(a_.tamano);
    }

private:
    platform::Impresora& imp_;
    const AjustesTexto& a_;
    double y_ = 0;
    bool primeraDePagina_ = true;
    bool hojaPendiente_ = false;
};

}  // namespace

void ImprimirFicheroTexto() {
    if (platform::CuadroMensaje("COLOQUE LA IMPRESORA", platform::estilo::kAceptarCancelar) ==
        platform::respuesta::kCancelar)
        return;
    shell::Kalo& kalo = shell::kalo();
    const int punteroAnterior = kalo.Puntero();
    kalo.PonerPuntero(platform::puntero::kReloj);
    const std::string ruta = shell::busqueda().DirBusqueda;
    platform::Impresora& imp = platform::ImpresoraSistema();
    shell::Proceso& proceso = shell::proceso();

    platform::InformeError informe("Error al IMPRIMIR:{numero}");
    informe.alFallar = [&](int numero) {
        kalo.PonerPuntero(platform::puntero::kDefecto);
        shell::estado().UltimoError = static_cast<int16_t>(numero);
        // What reached the printer before the fault is sent; the job is
        // not left open for the next printing command to pick up.
        imp.FinDocumento();
        proceso.Descargar();
    };
    platform::Atrapar(informe, [&] {
        const AjustesTexto ajustes = LeerAjustes();
        imp.PonerNombreFuente(ajustes.fuente);
        imp.PonerTamanoFuente(ajustes.tamano);
        imp.PonerModoEscala(kEscalaCentimetros);
        imp.PonerIzquierdaEscala(static_cast<float>(-ajustes.margenCm));

        proceso.Mostrar();
        proceso.PonerTitulo("IMPRESION");
        proceso.Label1.PonerTitulo("");
        proceso.Label2.PonerTitulo("Imprimiendo " + ruta);
        proceso.Panel3D1.PonerMostrarPorcentaje(false);
        proceso.Panel3D1.PonerValor(0);
        shell::estado().AbortarProceso = 0;
        platform::EjecucionLarga larga;

        platform::FicheroTexto f(ruta, platform::ModoTexto::Lectura);
        ImpresionTexto hoja(imp, ajustes);
        imp.ImprimirSinSalto("");   // opens the print job
        hoja.PonerFuente();
        imp.PonerXActual(0);
        imp.PonerYActual(0);
        // Line Input at the end of the file is error 62: an empty file is
        // reported like a missing one.
        do {
            std::string linea = f.LeerLinea();
            if (!linea.empty() && linea.back() == kSaltoPagina) {
                linea.pop_back();
                hoja.Linea(linea);
                if (!hoja.NuevaHoja()) break;
            } else if (!linea.empty() && linea.front() == kSaltoPagina) {
                if (!hoja.NuevaHoja()) break;
                if (linea.size() > 1) hoja.Linea(linea.substr(1));
            } else {
                hoja.Linea(linea);
            }
        } while (!f.FinFichero());
        f.Cerrar();
        imp.FinDocumento();
        proceso.Descargar();
        kalo.PonerPuntero(punteroAnterior);
    });
}

}  // namespace results
