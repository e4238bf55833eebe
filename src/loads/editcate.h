// The temperature-load editor EDITCATE ("Editor de cargas - Ta"): the
// temperatures at the centroid, the top face and the lateral face of each
// bar of the current hypothesis, kept in CT. A grillage has no lateral face.
#pragma once

#include "loads/editor_tabla_cargas.h"

namespace loads {

class EDITCATE : public EditorTablaCargas<3> {
public:
    EDITCATE();

    platform::Etiqueta Label3{*this, "Label3"};   // the unit

protected:
    int Familia() const override { return 3; }
    std::string RutaFichero(int hipotesis) const override;
    void FijarComponentes() const override;
    int MaxElemento() const override;
    int Capacidad() const override;
    std::vector<CargaTabla> LeerFichero(const std::string& ruta) const override;
    void EscribirFichero(const std::string& ruta) const override;
    void Listar() override;
};

EDITCATE& editcate();

}  // namespace loads
