# Reads a DXF file with ezdxf, audits it and lists its entities, one line
# each: type, layer and, for LINE, TEXT, POINT and 3DFACE, the first point.
# Exit status 1 on any error (a missing ezdxf among them).
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
errores = [str(e.message) for e in auditor.errors]
with open(sys.argv[2], "w", encoding="utf-8") as salida:
    salida.write(doc.dxfversion + "\n")
    for e in doc.modelspace():
        linea = [e.dxftype(), e.dxf.layer]
        if e.dxftype() in ("LINE", "POINT", "TEXT"):
            p = e.dxf.start if e.dxftype() == "LINE" else (e.dxf.location if e.dxftype() == "POINT" else e.dxf.insert)
            linea += ["%g" % p[0], "%g" % p[1], "%g" % p[2]]
        if e.dxftype() == "TEXT":
            linea.append(e.dxf.text)
        salida.write(" ".join(linea) + "\n")
for m in errores:
    print(m, file=sys.stderr)
sys.exit(1 if errores else 0)
