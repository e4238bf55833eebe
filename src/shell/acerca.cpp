#include "shell/acerca.h"

#include <sys/sysinfo.h>

#include <charconv>

#include "model/modelo.h"
#include "platform/bmp.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"
#include "platform/superficie.h"
#include "shell/directorio_programa.h"
#include "shell/ventana_principal.h"

namespace shell {

namespace {

// A "Clave:   1234 kB" line of /proc/meminfo, in bytes; 0 when absent.
uint64_t ValorMeminfo(const std::string& texto, std::string_view clave) {
    const std::string buscado = "\n" + std::string(clave) + ":";
    size_t p = ("\n" + texto).find(buscado);
    if (p == std::string::npos) return 0;
    p += buscado.size() - 1;   // the "\n" prepended above
    while (p < texto.size() && (texto[p] == ' ' || texto[p] == '\t')) ++p;
    uint64_t v = 0;
    std::from_chars(texto.data() + p, texto.data() + texto.size(), v);
    return v * 1024;
}

int Porcentaje(uint64_t parte, uint64_t total) {
    return total == 0 ? 0 : static_cast<int>(parte * 100 / total);
}

}  // namespace

MemoriaSistema LeerMemoriaSistema() {
    MemoriaSistema m;
    struct sysinfo s {};
    if (sysinfo(&s) == 0) {
        const uint64_t u = s.mem_unit ? s.mem_unit : 1;
        m.fisicaTotal = s.totalram * u;
        m.fisicaLibre = (s.freeram + s.bufferram) * u;
        m.virtualTotal = (s.totalram + s.totalswap) * u;
        m.virtualLibre = (s.freeram + s.bufferram + s.freeswap) * u;
    }
    // What the kernel counts as available (free plus reclaimable cache).
    try {
        const std::string info = platform::LeerBytesFichero("/proc/meminfo");
        if (uint64_t disponible = ValorMeminfo(info, "MemAvailable"); disponible > 0) {
            m.virtualLibre = m.virtualLibre - m.fisicaLibre + disponible;
            m.fisicaLibre = disponible;
        }
    } catch (const platform::ErrorBasic&) {
    }
    return m;
}

std::string ComponerTextoAcerca(const std::string& version, const MemoriaSistema& memoria) {
    const double megas = static_cast<double>(memoria.fisicaTotal / 100000) / 10;
    std::string t = "BRENOLIT KALO-Win32 Version " + version + " ";
    t += "\n     Win-95/98 Win-NT";
    t += "\n";
    t += "\n" + platform::Str(megas) + "Mb   " +
         platform::Str(Porcentaje(memoria.fisicaLibre, memoria.fisicaTotal)) + "%  " +
         platform::Str(Porcentaje(memoria.virtualLibre, memoria.virtualTotal)) + "%" + " Libre";
    return t;
}

Form1::Form1() : Forma("Form1") {
    PonerTitulo("Acerca de...");
    Mover(0, 0, 4800, 2772);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerBotonesVentana(false, false);
    Image1.Mover(0, 0, 1212, 1332);
    Image1.PonerBorde(false);
    Label1.Mover(1320, 120, 3300, 1200);
    Label1.PonerAjusteLineas(true);
    Label2.Mover(120, 1400, 3000, 900);
    Label2.PonerTitulo("Modulos:");
    Command1.Mover(3240, 1860, 1215, 375);
    Command1.PonerTitulo("Aceptar");
    Command1.PonerEsDefecto(true);
    Load = [this] { Form_Load(); };
    Command1.Click = [this] { Command1_Click(); };
}

void Form1::Form_Load() {
    CentrarEnVentanaPrincipal(*this);
    PonerSiempreEncima(true);
    // The picture stretched to the control.
    const platform::Imagen imagen = platform::CargarBmp(RutaPrograma("MORVALE4.BMP"));
    platform::Superficie& s = Image1.Dibujo();
    s.PonerRedibujoAutomatico(true);
    s.EscalaPorDefecto();
    s.PintarImagen(imagen, 0, 0, static_cast<float>(Image1.AnchoInterior()),
                   static_cast<float>(Image1.AltoInterior()));
    Label1.PonerTitulo(TextoAcerca);
    std::string modulos = Label2.Titulo();
    for (const char* m : {"Kalo Espacial", "Pelvar ", "Kalo Reticular"})
        modulos += std::string("\n") + "   - " + m;
    Label2.PonerTitulo(modulos);
}

void Form1::Command1_Click() {
    TextoAcerca.clear();
    Descargar();
}

Form1& form1() {
    static Form1 f;
    return f;
}

void MostrarAcercaDe() {
    Form1& f = form1();
    f.TextoAcerca = ComponerTextoAcerca(model::modelo().VersionPrograma, LeerMemoriaSistema());
    f.MostrarModal();
}

}  // namespace shell
