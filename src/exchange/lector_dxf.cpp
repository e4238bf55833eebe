#include "exchange/lector_dxf.h"

#include "platform/codificacion.h"
#include "platform/error.h"
#include "platform/ficheros.h"
#include "platform/numeros.h"

namespace exchange {

std::string TextoCodigo(int codigo) {
    std::string t = std::to_string(codigo);
    if (t.size() < 3) t.insert(0, 3 - t.size(), ' ');
    return t;
}

bool ParDxf::EsCodigo(int n) const {
    // Compared whole, as the old readers did: "10" or " 10 " is no code.
    if (codigo.size() != 3) return false;
    return codigo == TextoCodigo(n);
}

bool ParDxf::EsInicio(std::string_view tipo) const { return EsCodigo(0) && valor == tipo; }

double ParDxf::Numero() const { return platform::Val(valor); }

std::vector<std::string> PartirLineas(std::string_view texto) {
    std::vector<std::string> lineas;
    size_t inicio = 0;
    const size_t n = texto.size();
    size_t i = 0;
    while (i < n) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            lineas.emplace_back(texto.substr(inicio, i - inicio));
            if (c == '\r' && i + 1 < n && texto[i + 1] == '\n') ++i;
            ++i;
            inicio = i;
        } else {
            ++i;
        }
    }
    if (inicio < n) lineas.emplace_back(texto.substr(inicio));
    return lineas;
}

LectorDxf LectorDxf::DesdeFichero(const std::string& ruta) {
    return DesdeTexto(platform::DesdeWindows1252(platform::LeerBytesFichero(ruta)));
}

LectorDxf LectorDxf::DesdeTexto(std::string_view texto) {
    LectorDxf lector;
    lector.lineas_ = PartirLineas(texto);
    return lector;
}

bool LectorDxf::Siguiente(ParDxf& par) {
    if (siguiente_ >= lineas_.size()) return false;
    if (siguiente_ + 1 >= lineas_.size()) {
        truncado_ = true;
        siguiente_ = lineas_.size();
        return false;
    }
    par.linea = siguiente_ + 1;
    par.codigo = lineas_[siguiente_];
    par.valor = lineas_[siguiente_ + 1];
    siguiente_ += 2;
    return true;
}

bool LectorDxf::BuscarEntidades() {
    ParDxf par;
    while (Siguiente(par)) {
        if (par.valor == "ENTITIES") return true;
    }
    return false;
}

std::string SustituirDiametro(std::string_view texto, std::string_view caracter) {
    const size_t p = texto.find("%%c");
    if (p == std::string_view::npos) return std::string(texto);
    std::string r(texto.substr(0, p));
    r += caracter;
    r += texto.substr(p + 3);
    return r;
}

std::string LeerCaracterDiametro(const std::string& dirPrograma) {
    platform::FicheroTexto f(platform::RutaExistenteO(platform::UnirRuta(dirPrograma, "DXF.DAT")),
                             platform::ModoTexto::Lectura);
    const int codigo = platform::CInt(platform::Val(f.LeerLinea()));
    f.Cerrar();
    if (codigo < 1 || codigo > 255) platform::Lanzar(platform::errores::kLlamadaNoValida, "DXF.DAT");
    const char byte = static_cast<char>(codigo);
    return platform::DesdeWindows1252(std::string_view(&byte, 1));
}

}  // namespace exchange
