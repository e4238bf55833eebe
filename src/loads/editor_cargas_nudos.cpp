#include "loads/editor_cargas_nudos.h"

#include "loads/dibujo_cargas.h"
#include "model/modelo.h"
#include "platform/servicios.h"

namespace loads {

EditorCargasNudos& editorCargasNudos() {
    static EditorCargasNudos f;
    return f;
}

EditorCargasNudos::EditorCargasNudos()
    : EditorTablaCargas<6>("EditorCargasNudos", "Editor de cargas - Nudos", "Nº nudo:",
                           {"Fx", "Fy", "Fz", "Mx", "My", "Mz"}) {}

std::string EditorCargasNudos::RutaFichero(int hipotesis) const { return model::RutaCargasNudos(hipotesis); }

void EditorCargasNudos::FijarComponentes() const {
    model::Modelo& m = model::modelo();
    const bool emparrillado = m.TipoEstructura == 5;
    m.PrimeraComponente = emparrillado ? 3 : 1;
    m.UltimaComponente = emparrillado ? 5 : 6;
}

int EditorCargasNudos::MaxElemento() const { return model::modelo().NumNudos; }
int EditorCargasNudos::Capacidad() const { return model::modelo().NumNudos + 100; }

std::vector<CargaTabla> EditorCargasNudos::LeerFichero(const std::string& ruta) const {
    const model::Modelo& m = model::modelo();
    std::vector<CargaTabla> t;
    for (const model::CargaNudo& c : model::LeerCN(ruta, m.PrimeraComponente, m.UltimaComponente, m.NumNudos))
        t.push_back({c.nudo, c.componente});
    return t;
}

void EditorCargasNudos::EscribirFichero(const std::string& ruta) const {
    const model::Modelo& m = model::modelo();
    std::vector<model::CargaNudo> v;
    for (const CargaTabla& c : Cargas) v.push_back({c.elemento, c.valor});
    model::EscribirCN(ruta, v, m.PrimeraComponente, m.UltimaComponente);
}

}  // namespace loads

namespace loads {

void EditorCargasNudos::DibujarTabla() {
    if (Hipotesis < 1 || Hipotesis > model::modelo().NumHipotesis) {
        platform::Pitido();
        return;
    }
    bool recortada = false;
    for (const CargaTabla& c : Cargas) {
        std::array<int16_t, 6> celdas{};
        for (int k = 1; k <= 6; ++k) celdas[static_cast<size_t>(k - 1)] = Centesimas(c.valor.at(k), recortada);
        EnviarCarga(kCargaNudo, c.elemento, celdas, true);
    }
    AvisarCargasRecortadas(recortada);
}

}  // namespace loads

namespace loads {

// A grillage's unused components are listed as 0: six columns always.
void EditorCargasNudos::Listar() {
    ListarTabla("Cargas en nudos - Hipótesis", "Nudo      Fx       Fy       Fz       Mx       My       Mz", "  ", 6);
}

}  // namespace loads
