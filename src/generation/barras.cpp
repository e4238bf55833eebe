#include "generation/barras.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/modelo.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/copias_seguridad.h"
#include "shell/estado.h"
#include "shell/mensajes.h"
#include "views/axonome.h"
#include "views/kernel.h"
#include "views/planta.h"

namespace generation {

namespace {

model::Modelo& M() { return model::modelo(); }
shell::Estado& E() { return shell::estado(); }

int UltimaBarraRejilla() { return M().NumVigasRegular + M().NumPilaresRegular; }

// The continuous line of beams through a bar, as the plan's kernel finds it.
std::vector<int> LineaContinua(int barra) {
    shell::Estado& e = E();
    e.ParametrosHerramienta(11) = static_cast<int16_t>(barra);
    views::EjecutarRutinaGrafica(2040);
    std::vector<int> linea;
    const int n = e.ParametrosHerramienta(10);
    for (int k = 1; k <= n; ++k) linea.push_back(e.ParametrosHerramienta(10 + k));
    return linea;
}

struct Familia {
    int paso = 0, primera = 0, ultima = 0;   // stride and bar bounds
    int plantaInicial = 0, plantaFinal = 0;  // storey range
};

// The storeys an edit of this grid bar reaches; false when it reaches the bar alone.
bool FamiliaDe(int barra, Familia& f) {
    const model::Modelo& m = M();
    const int modo = E().EstadoPrograma(7);
    if (m.NumPlantas <= 0 || modo <= 0 || barra > UltimaBarraRejilla()) return false;
    const int s = model::PlantaDeBarra(barra);
    f.plantaInicial = m.RangoGrupoPlanta(1, s);
    f.plantaFinal = m.RangoGrupoPlanta(2, s);
    if (modo == 1) {
        f.plantaInicial = 1;
        f.plantaFinal = m.NumPlantas;
    }
    if (barra <= m.NumVigasRegular) {
        f.paso = m.VigasPorPlanta;
        f.primera = 1;
        f.ultima = m.NumVigasRegular;
    } else {
        f.paso = m.PilaresPorPlanta;
        f.primera = m.NumVigasRegular + 1;
        f.ultima = UltimaBarraRejilla();
    }
    return true;
}

// Visits the same bar on the other storeys of the range: up, then down.
template <class F>
void RecorrerPlantas(int barra, const Familia& f, F&& visitar) {
    for (int k = barra + f.paso; k <= f.ultima && model::PlantaDeBarra(k) <= f.plantaFinal; k += f.paso) visitar(k);
    for (int k = barra - f.paso; k >= f.primera && model::PlantaDeBarra(k) >= f.plantaInicial; k -= f.paso)
        visitar(k);
}

void Fijar(int barra, int16_t valor) {
    M().BarraActiva(barra) = valor;
    views::RedibujarBarraAxonometricas(static_cast<int16_t>(barra));
}

void RedibujarPlanta() {
    views::planta().Lienzo().Cls();
    views::EjecutarRutinaGrafica(8);
}

// Runs an edit; a failure shows "ERROR:" with the error and the step.
template <class F>
void ConInforme(int paso, F&& f) {
    try {
        f();
    } catch (const platform::ErrorBasic& err) {
        E().UltimoError = static_cast<int16_t>(err.Numero());
        platform::CerrarTodosLosFicheros();
        platform::CuadroMensaje("ERROR:" + platform::Str(err.Numero()) + platform::Str(paso),
                                platform::estilo::kExclamacion);
    }
}

}  // namespace

void ActivarBarra(int16_t barra) {
    M().EstructuraModificada = -1;
    ConInforme(1, [&] {
        if (barra <= 0 || M().BarraActiva(barra) != 0) return;
        shell::TomarInstantanea();
        Familia f;
        if (FamiliaDe(barra, f)) RecorrerPlantas(barra, f, [](int k) { Fijar(k, static_cast<int16_t>(k)); });
        M().BarraActiva(barra) = barra;
        views::RedibujarBarraAxonometricas(barra);
        RedibujarPlanta();
    });
}

void DesactivarBarra(int16_t barra) {
    M().EstructuraModificada = -1;
    ConInforme(2, [&] {
        if (barra <= 0 || M().BarraActiva(barra) == 0) return;
        shell::TomarInstantanea();
        auto desactivarLinea = [](int k) {
            std::vector<int> linea = LineaContinua(k);
            if (E().EstadoPrograma(71) > 0) linea = {k};
            for (int j : linea) Fijar(j, 0);
        };
        Familia f;
        if (!FamiliaDe(barra, f)) {
            desactivarLinea(barra);
        } else if (barra > M().NumVigasRegular) {
            RecorrerPlantas(barra, f, [](int k) { Fijar(k, 0); });
            Fijar(barra, 0);
        } else {
            RecorrerPlantas(barra, f, desactivarLinea);
            desactivarLinea(barra);
        }
        RedibujarPlanta();
    });
}

namespace {

void CopiarDatos(int origen, int destino) {
    model::Modelo& m = M();
    m.MaterialBarra(destino) = m.MaterialBarra(origen);
    m.SeccionBarra(destino) = m.SeccionBarra(origen);
    m.TipoExtremos(destino) = m.TipoExtremos(origen);
}

void CopiarALinea(int o) {
    if (E().EstadoPrograma(71) >= 1) return;
    const std::vector<int> linea = LineaContinua(o);
    if (linea.size() <= 1 || linea.front() > M().NumVigasRegular) return;
    for (int j : linea) CopiarDatos(o, j);
}

void PropagarPlantas(int p) {
    const model::Modelo& m = M();
    const int modo = E().EstadoPrograma(7);
    if (modo == 0 || p > UltimaBarraRejilla()) return;
    int h, l;
    if (p > m.NumVigasRegular) {
        h = m.PilaresPorPlanta;
        l = p - static_cast<int>(platform::Int((p - m.NumVigasRegular - 0.01) / h)) * h;
    } else {
        h = m.VigasPorPlanta;
        l = p - static_cast<int>(platform::Int((p - 0.01) / h)) * h;
    }
    const int sp = model::PlantaDeBarra(p);
    for (int s = 1; s <= m.NumPlantas; ++s) {
        const int o = l + (s - 1) * h;
        if (o == p) continue;
        if (modo == 2 && (s < m.RangoGrupoPlanta(1, sp) || s > m.RangoGrupoPlanta(2, sp))) continue;
        CopiarDatos(p, o);
        CopiarALinea(o);
    }
}

void Estado(const std::string& texto) { shell::PonerLineaEstado(texto); }

}  // namespace

void CopiarPropiedadesBarra(double modelo, const std::string& destino) {
    model::Modelo& m = M();
    shell::Estado& e = E();
    m.EstructuraModificada = -1;
    const int origen = static_cast<int>(modelo);
    const int grupo = e.Grupo(), operacion = e.Operacion();
    if (grupo == 4 && operacion == 1) {
        CopiarALinea(origen);
        PropagarPlantas(origen);
        return;
    }
    if (grupo == 4 && operacion == 4) {
        const int objetivo = static_cast<int>(platform::Int(platform::Val(destino)));
        if (objetivo != origen) {
            CopiarDatos(origen, objetivo);
            m.BarraActiva(objetivo) = static_cast<int16_t>(objetivo);
            if (objetivo > m.NumVigasRegular) m.AnguloBarra(objetivo) = m.AnguloBarra(origen);
            Estado("BARRA" + platform::Str(objetivo) + " igual a BARRA" + platform::Str(origen));
            CopiarALinea(objetivo);
            PropagarPlantas(objetivo);
            return;
        }
        if (origen < 1 || origen > UltimaBarraRejilla()) return;
        const int16_t material = m.MaterialBarra(origen), seccion = m.SeccionBarra(origen),
                      extremos = m.TipoExtremos(origen), angulo = m.AnguloBarra(origen);
        int primera = e.EstadoPrograma(6), ultima = e.EstadoPrograma(6);
        if (e.EstadoPrograma(7) == 2) {
            primera = m.RangoGrupoPlanta(1, e.EstadoPrograma(6));
            ultima = m.RangoGrupoPlanta(2, e.EstadoPrograma(6));
        } else if (e.EstadoPrograma(7) != 0) {
            primera = 1;
            ultima = m.NumPlantas;
        }
        const bool pilar = origen > m.NumVigasRegular;
        const int porPlanta = pilar ? m.PilaresPorPlanta : m.VigasPorPlanta;
        for (int s = primera; s <= ultima; ++s)
            for (int j = 1; j <= porPlanta; ++j) {
                const int b = (pilar ? m.NumVigasRegular : 0) + (s - 1) * porPlanta + j;
                m.MaterialBarra(b) = material;
                m.SeccionBarra(b) = seccion;
                m.TipoExtremos(b) = extremos;
                if (pilar) m.AnguloBarra(b) = angulo;
                Estado((pilar ? "PILAR" : "BARRA") + platform::Str(b) + " igual a" + platform::Str(origen));
            }
        return;
    }
    if (grupo == 4 && operacion == 7) {
        if (m.TipoEstructura == 5 && e.EstadoPrograma(100) < 0) {
            e.YVE(21) = e.YVE(100) - e.YVE(21);
            e.YVE(22) = e.YVE(100) - e.YVE(22);
        }
        if (e.XVE(21) > e.XVE(22)) std::swap(e.XVE(21), e.XVE(22));
        if (e.YVE(21) > e.YVE(22)) std::swap(e.YVE(21), e.YVE(22));
        auto dentro = [&](int n) {
            const float x = model::CoordNudo(n, 1), z = model::CoordNudo(n, 3);
            return x >= e.XVE(21) && x <= e.XVE(22) && z >= e.YVE(21) && z <= e.YVE(22);
        };
        for (int i = 1; i <= m.NumBarras; ++i) {
            if (i == origen || !dentro(m.NudoInicial(i)) || !dentro(m.NudoFinal(i))) continue;
            CopiarDatos(origen, i);
            Estado("BARRA" + platform::Str(i) + " igual a BARRA" + platform::Str(origen));
            if (m.TipoEstructura == 1) {
                CopiarALinea(i);
                PropagarPlantas(i);
            }
        }
    }
}

}  // namespace generation
