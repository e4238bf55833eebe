// The node-load editor EditorCargasNudos ("Editor de cargas - Nudos"): the
// forces Fx, Fy, Fz and moments Mx, My, Mz of each loaded node of the
// current hypothesis, kept in CN. A grillage has only Fy, Mx and Mz.
#pragma once

#include "loads/editor_tabla_cargas.h"

namespace loads {

class EditorCargasNudos : public EditorTablaCargas<6> {
public:
    EditorCargasNudos();

protected:
    int Familia() const override { return 4; }
    std::string RutaFichero(int hipotesis) const override;
    void FijarComponentes() const override;
    int MaxElemento() const override;
    int Capacidad() const override;
    std::vector<CargaTabla> LeerFichero(const std::string& ruta) const override;
    void EscribirFichero(const std::string& ruta) const override;
    void Listar() override;
    void DibujarTabla() override;
};

EditorCargasNudos& editorCargasNudos();

}  // namespace loads
