// Small conversions of the Qt backend between the layer's terms and Qt's.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QString>
#include <string>

#include "platform/controles_base.h"

namespace platform::qt {

inline QString Texto(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string Utf8(const QString& s) { return s.toStdString(); }

// Twips and pixels (15 twips a pixel).
int Pixeles(int twips);
int Twips(double pixeles);

// A colour of the program; a system colour gives `sistema` when it is valid,
// else the light scheme's value.
QColor ColorQt(Color color, QColor sistema = QColor());
// The pointer of a MousePointer number; the custom one (99) shows the icon,
// at its hotspot, and the arrow when there is none.
QCursor CursorQt(int puntero, const Icono* icono = nullptr);
// The widgets' font for a font of the program (the surface's mapping of the
// old names, sized in pixels as it was laid out).
QFont FuenteWidget(const Fuente& fuente);
// A caption without its access-key marks ("&Fichero" -> "Fichero", "&&" -> "&").
QString SinAcceso(const std::string& titulo);

int MayusculasDe(Qt::KeyboardModifiers m);
int BotonDe(Qt::MouseButton b);
int BotonesDe(Qt::MouseButtons b);
// The old key code (tecla::...) of a Qt key; 0 when it has none.
int CodigoTecla(int teclaQt);

}  // namespace platform::qt
