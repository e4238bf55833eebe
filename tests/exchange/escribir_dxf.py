# Writes drawings for the import tests with ezdxf (LF line ends, as ezdxf
# writes them), in R12 and R2000: lines, a 3-D polyline, a block with an
# INSERT, a layer and a text named LINE. For each it prints the name, the
# node count and the bar count the import must give: the distinct points of
# the model-space lines and polyline vertices, and one bar per line and per
# polyline segment (the block's own lines stay out).
import sys

import ezdxf

directorio = sys.argv[1]
for version, nombre in (("R12", "EZR12"), ("R2000", "EZR2000")):
    doc = ezdxf.new(version)
    doc.layers.add("LINE")
    msp = doc.modelspace()
    lineas = [((0, 0, 0), (5, 0, 0)), ((5, 0, 0), (5, 4, 0)), ((5, 4, 0), (0, 0, 0)),
              ((0, 0, 3), (5, 0, 3)), ((7.5, 1, 0), (7.5, 1.005, 0))]
    for a, b in lineas:
        msp.add_line(a, b)
    msp.add_line((9, 9, 9), (10, 9, 9), dxfattribs={"layer": "LINE"})
    msp.add_text("LINE", dxfattribs={"layer": "LINE"}).set_placement((1, 1))
    vertices = [(5, 4, 0), (5, 4, 3), (0, 4, 3), (0, 0, 3)]
    msp.add_polyline3d(vertices)
    bloque = doc.blocks.new(name="B")
    bloque.add_line((100, 100, 0), (200, 100, 0))
    bloque.add_line((200, 100, 0), (200, 200, 0))
    msp.add_blockref("B", (50, 50))
    doc.saveas(f"{directorio}/{nombre}.DXF")
    puntos = set()
    barras = 0
    for a, b in lineas + [((9, 9, 9), (10, 9, 9))]:
        # Rounded to hundredths: the short line's ends, 0.005 apart, are one.
        puntos.add(tuple(round(c, 2) for c in a))
        puntos.add(tuple(round(c, 2) for c in b))
        barras += 1
    for v in vertices:
        puntos.add(tuple(round(c, 2) for c in v))
    barras += len(vertices) - 1
    print(nombre, len(puntos), barras)
