#include "loads/editcate.h"

#include "model/modelo.h"

namespace loads {

EDITCATE& editcate() {
    static EDITCATE f;
    return f;
}

EDITCATE::EDITCATE()
    : EditorTablaCargas<3>("EDITCATE", "Editor de cargas - Ta", "Nº Barra:", {"C:D:G:", "Fr.Sup.", "Fr.Lat"}) {
    Label3.Mover(2880, 1000, 300, 255);
    Label3.PonerTitulo("o.C");
    for (int i = 0; i < 3; ++i) Carga[i].PonerAncho(1380);
}

std::string EDITCATE::RutaFichero(int hipotesis) const { return model::RutaCargasTemperatura(hipotesis); }

void EDITCATE::FijarComponentes() const {
    model::Modelo& m = model::modelo();
    m.PrimeraComponente = 1;
    m.UltimaComponente = m.TipoEstructura == 5 ? 2 : 3;
}

int EDITCATE::MaxElemento() const { return model::modelo().NumBarras; }
// Every bar may carry temperatures.
int EDITCATE::Capacidad() const { return model::modelo().NumBarras; }

std::vector<CargaTabla> EDITCATE::LeerFichero(const std::string& ruta) const {
    const model::Modelo& m = model::modelo();
    std::vector<CargaTabla> t;
    for (const model::CargaTemperatura& c : model::LeerCT(ruta, m.UltimaComponente, m.NumBarras)) {
        CargaTabla e;
        e.elemento = c.barra;
        for (int k = 0; k < 3; ++k) e.valor.at(k + 1) = c.temperatura.at(k);
        t.push_back(e);
    }
    return t;
}

void EDITCATE::EscribirFichero(const std::string& ruta) const {
    std::vector<model::CargaTemperatura> v;
    for (const CargaTabla& c : Cargas) {
        model::CargaTemperatura t;
        t.barra = c.elemento;
        for (int k = 0; k < 3; ++k) t.temperatura.at(k) = c.valor.at(k + 1);
        v.push_back(t);
    }
    model::EscribirCT(ruta, v, model::modelo().UltimaComponente);
}

}  // namespace loads

namespace loads {

void EDITCATE::Listar() {
    ListarTabla("Cargas de Temper - Hipótesis", "Barra     CDG      Fr.S     Fr.Lat   ", "    ", 3);
}

}  // namespace loads
