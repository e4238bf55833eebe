#include "model/etiquetas_pilares.h"

#include <algorithm>

#include "model/ficheros_modelo.h"
#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"

namespace model {

namespace {

using platform::ErrorBasic;

// "07" for 7, "12" for 12: the bare digits with a zero in front below 10.
std::string DosCifras(int n) {
    std::string t = platform::QuitarPrimerCaracter(n);
    if (n < 10) t = "0" + t;
    return t;
}

// The step of the call where a failure happened, shown with its number.
int pasoActual = 0;

void Recargar() {
    EtiquetasPilares& e = etiquetasPilares();
    const Modelo& m = modelo();
    pasoActual = 1;
    e.ModoEtiquetasPilares = 0;
    e.NumEtiquetados = 0;
    e.Etiquetas.assign(static_cast<size_t>(std::max<int>(m.PilaresPorPlanta, 0)) + 1, "   ");
    e.Cargada = true;

    pasoActual = 2;
    const std::string ruta = RutaEtiquetasPilares();
    if (!platform::ExisteFichero(ruta)) {
        platform::FicheroTexto crear(ruta, platform::ModoTexto::Anadir);
        crear.Cerrar();
    }
    if (platform::LongitudFichero(ruta) < 3) return;

    pasoActual = 3;
    platform::FicheroTexto f(ruta, platform::ModoTexto::Lectura);
    e.ModoEtiquetasPilares = platform::CInt(platform::Val(f.LeerLinea()));
    if (e.ModoEtiquetasPilares == 0) return;
    e.NumEtiquetados = platform::CInt(platform::Val(f.LeerLinea()));
    for (int c = 1; c < static_cast<int>(e.Etiquetas.size()); ++c)
        e.Etiquetas[static_cast<size_t>(c)] = EtiquetaTresCaracteres(f.LeerLinea());
}

void Grabar() {
    const EtiquetasPilares& e = etiquetasPilares();
    pasoActual = 5;
    platform::FicheroTexto f(RutaEtiquetasPilares(), platform::ModoTexto::Escritura);
    f.ImprimirLinea(static_cast<int>(e.ModoEtiquetasPilares));
    if (e.ModoEtiquetasPilares != 0) {
        f.ImprimirLinea(static_cast<int>(e.NumEtiquetados));
        for (size_t c = 1; c < e.Etiquetas.size(); ++c) f.ImprimirLinea(e.Etiquetas[c]);
    }
    f.Cerrar();
}

std::string& EtiquetaDeColumna(int c) {
    EtiquetasPilares& e = etiquetasPilares();
    if (c < 1 || c >= static_cast<int>(e.Etiquetas.size()))
        platform::Lanzar(platform::errores::kSubindice, "NumeracionPilares");
    return e.Etiquetas[static_cast<size_t>(c)];
}

void Renumerar() {
    EtiquetasPilares& e = etiquetasPilares();
    const Modelo& m = modelo();
    pasoActual = 4;
    if (e.ModoEtiquetasPilares == 0) return Grabar();
    // Every label is rewritten: the table takes the grid's size now.
    e.Etiquetas.assign(static_cast<size_t>(std::max<int>(m.PilaresPorPlanta, 0)) + 1, "   ");
    e.Cargada = true;
    e.NumEtiquetados = 0;
    for (int c = 1; c <= m.PilaresPorPlanta; ++c) {
        std::string& etiqueta = EtiquetaDeColumna(c);
        etiqueta = "   ";
        for (int d = 1; d <= m.NumPlantas; ++d) {
            const int barra = m.NumVigasRegular + (d - 1) * m.PilaresPorPlanta + c;
            if (barra > m.NumBarras || barra > m.BarraActiva.Superior()) break;
            if (m.BarraActiva(barra) > 0) {
                ++e.NumEtiquetados;
                etiqueta = EtiquetaTresCaracteres(DosCifras(e.NumEtiquetados));
                break;
            }
        }
    }
    Grabar();
}

}  // namespace

EtiquetasPilares& etiquetasPilares() {
    static EtiquetasPilares e;
    return e;
}

std::string RutaEtiquetasPilares() { return RutaTrabajo("CP"); }

std::string EtiquetaTresCaracteres(const std::string& texto) {
    std::string t = platform::Izquierda(texto, 3);
    return t + platform::Espacios(3 - platform::Longitud(t));
}

void NumeracionPilares(int16_t& p) {
    EtiquetasPilares& e = etiquetasPilares();
    Modelo& m = modelo();
    pasoActual = 0;
    try {
        if (m.PilaresPorPlanta <= 0)
            m.PilaresPorPlanta = platform::CInt((double(m.NumVanosZ) + 1) * (double(m.NumVanosX) + 1));
        if (p == 0 || (!e.Cargada && p != -1)) Recargar();
        if (p > 0) {
            e.EtiquetaPilar = e.ModoEtiquetasPilares != 0 ? EtiquetaDeColumna(p) : DosCifras(p);
        } else if (p == -1) {
            Renumerar();
        } else if (p < -1) {
            EtiquetaDeColumna(-p - 1) = EtiquetaTresCaracteres(e.EtiquetaPilar);
            Grabar();
        }
    } catch (const ErrorBasic& err) {
        platform::InformeError informe("Err Num.Pil:{numero}{paso}\n{texto}", 0, {}, &pasoActual);
        informe.propios = {{platform::errores::kEntradaPasadoFinal, "Renumere Pilares en Edita Viga/Pilar"}};
        platform::InformarError(informe, err);
    }
}

}  // namespace model
