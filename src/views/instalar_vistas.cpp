// The views' side of the shell's hooks.
#include "platform/superficie.h"
#include "shell/ganchos.h"
#include "views/axonome.h"
#include "views/entrega_planta.h"
#include "views/paletas_vista.h"
#include "views/proyeccion_axo.h"
#include "views/kernel.h"
#include "views/planta.h"

namespace views {

void InstalarVistas() {
    shell::GanchosShell& g = shell::ganchos();
    g.EjecutarRutinaGrafica = [](int codigo, const std::string& texto) {
        int16_t resultado = 0;
        EjecutarRutinaGrafica(resultado, codigo, texto);
        return resultado;
    };
    g.MostrarPlanta = [] { planta().Mostrar(); };
    g.DibujarPlanta = [] {
        planta().Lienzo().Cls();
        EjecutarRutinaGrafica(8);
    };
    g.LimpiarPlanta = [] { planta().Lienzo().Cls(); };
    g.PonerPunteroPlanta = [](int puntero) { planta().Picture1.PonerPuntero(puntero); };
    g.RestaurarModoDibujoPlanta = [] { planta().RestaurarModoDibujo(); };
    g.AjustarBarrasDesplazamiento = [](int nivel) { AjustarBarrasDesplazamiento(static_cast<int16_t>(nivel)); };
    InstalarVentanasAxo();
    InstalarProyeccionAxo();
    InstalarEntregaPlanta();
    InstalarPaletasVista();
}

}  // namespace views
