#include "platform/guion.h"

#include "platform/forma.h"

namespace platform {

namespace {

// The answers each button set of a message box can give.
bool RespuestaPosible(int estiloCaja, int r) {
    switch (estiloCaja & 7) {
    case estilo::kAceptar: return r == respuesta::kAceptar;
    case estilo::kAceptarCancelar: return r == respuesta::kAceptar || r == respuesta::kCancelar;
    case estilo::kAnularReintentarIgnorar:
        return r == respuesta::kAnular || r == respuesta::kReintentar || r == respuesta::kIgnorar;
    case estilo::kSiNoCancelar: return r == respuesta::kSi || r == respuesta::kNo || r == respuesta::kCancelar;
    case estilo::kSiNo: return r == respuesta::kSi || r == respuesta::kNo;
    case estilo::kReintentarCancelar: return r == respuesta::kReintentar || r == respuesta::kCancelar;
    default: return false;
    }
}

std::string Entre(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

Guion::Guion() : anterior_(InstalarServicios(this)) {}

Guion::~Guion() { InstalarServicios(anterior_); }

void Guion::Fallar(const std::string& que) {
    fallos_.push_back(que);
    throw ErrorGuion(que);
}

Guion& Guion::EsperarMensaje(const std::string& texto, int r) {
    esperados_.push_back({texto, false, r});
    return *this;
}

Guion& Guion::EsperarMensajeQueContiene(const std::string& fragmento, int r) {
    esperados_.push_back({fragmento, true, r});
    return *this;
}

Guion& Guion::ResponderEntrada(const std::string& texto) {
    entradas_.push_back({std::nullopt, texto});
    return *this;
}

Guion& Guion::CancelarEntrada() {
    entradas_.push_back({std::nullopt, std::nullopt});
    return *this;
}

Guion& Guion::EsperarEntrada(const std::string& pregunta, const std::string& texto) {
    entradas_.push_back({pregunta, texto});
    return *this;
}

Guion& Guion::ResponderFichero(const std::string& ruta) {
    ficheros_.push_back(ruta);
    return *this;
}

Guion& Guion::CancelarFichero() {
    ficheros_.push_back(std::nullopt);
    return *this;
}

Guion& Guion::ResponderImpresora(const AjustesImpresora& ajustes) {
    impresoras_.push_back(ajustes);
    return *this;
}

Guion& Guion::CancelarImpresora() {
    impresoras_.push_back(std::nullopt);
    return *this;
}

Guion& Guion::ResponderFuente(const Fuente& fuente) {
    fuentes_.push_back(fuente);
    return *this;
}

Guion& Guion::CancelarFuente() {
    fuentes_.push_back(std::nullopt);
    return *this;
}

Guion& Guion::AlMostrarModal(const std::string& nombreForma, std::function<void(Forma&)> acciones) {
    modalesEsperadas_.push_back({nombreForma, nullptr, std::move(acciones)});
    return *this;
}

Guion& Guion::AlMostrarModal(Forma& forma, std::function<void()> acciones) {
    modalesEsperadas_.push_back({forma.Nombre(), &forma, [a = std::move(acciones)](Forma&) { a(); }});
    return *this;
}

Guion& Guion::EnCesion(int n, std::function<void()> acciones) {
    enCesion_.emplace(n, std::move(acciones));
    return *this;
}

int Guion::CuadroMensaje(const std::string& texto, int estiloCaja, const std::string& titulo) {
    mensajes_.push_back({texto, estiloCaja, titulo, 0});
    if (esperados_.empty()) Fallar("mensaje inesperado: " + Entre(texto));
    const MensajeEsperado e = esperados_.front();
    esperados_.pop_front();
    const bool coincide = e.fragmento ? texto.find(e.texto) != std::string::npos : texto == e.texto;
    if (!coincide)
        Fallar("se esperaba el mensaje " + Entre(e.texto) + " y se mostró " + Entre(texto));
    if (!RespuestaPosible(estiloCaja, e.respuesta))
        Fallar("la respuesta " + std::to_string(e.respuesta) + " no es un botón del mensaje " + Entre(texto));
    mensajes_.back().respuesta = e.respuesta;
    return e.respuesta;
}

std::optional<std::string> Guion::CuadroEntrada(const std::string& pregunta, const std::string&,
                                                const std::string&) {
    if (entradas_.empty()) Fallar("cuadro de entrada inesperado: " + Entre(pregunta));
    const EntradaEsperada e = entradas_.front();
    entradas_.pop_front();
    if (e.pregunta && *e.pregunta != pregunta)
        Fallar("se esperaba la pregunta " + Entre(*e.pregunta) + " y se hizo " + Entre(pregunta));
    return e.respuesta;
}

void Guion::CederEventos() {
    ++cesiones_;
    auto [a, b] = enCesion_.equal_range(cesiones_);
    std::vector<std::function<void()>> acciones;
    for (auto it = a; it != b; ++it) acciones.push_back(std::move(it->second));
    enCesion_.erase(a, b);
    for (auto& f : acciones) f();
}

void Guion::EjecutarModal(Forma& forma) {
    modales_.push_back(forma.Nombre());
    auto it = modalesEsperadas_.begin();
    for (; it != modalesEsperadas_.end(); ++it)
        if (it->forma ? it->forma == &forma : it->nombre == forma.Nombre()) break;
    if (it == modalesEsperadas_.end()) Fallar("forma modal sin guion: " + forma.Nombre());
    auto acciones = std::move(it->acciones);
    modalesEsperadas_.erase(it);
    acciones(forma);
    if (forma.Cargada() && forma.Visible())
        Fallar("el guion de la forma modal " + forma.Nombre() + " no la cerró");
}

std::optional<std::string> Guion::DialogoFichero(const OpcionesDialogoFichero& opciones, bool) {
    dialogos_.push_back(opciones);
    if (ficheros_.empty()) Fallar("diálogo de fichero inesperado: " + Entre(opciones.titulo));
    auto r = ficheros_.front();
    ficheros_.pop_front();
    return r;
}

bool Guion::DialogoImpresora(AjustesImpresora& ajustes) {
    if (impresoras_.empty()) Fallar("diálogo de impresora inesperado");
    auto r = impresoras_.front();
    impresoras_.pop_front();
    if (!r) return false;
    ajustes = *r;
    return true;
}

std::optional<Fuente> Guion::DialogoFuente(const Fuente&, int) {
    if (fuentes_.empty()) Fallar("diálogo de fuente inesperado");
    auto r = fuentes_.front();
    fuentes_.pop_front();
    return r;
}

const std::vector<std::string>& Guion::Verificar() {
    for (const auto& e : esperados_) fallos_.push_back("no se mostró el mensaje esperado " + Entre(e.texto));
    for (const auto& e : entradas_)
        fallos_.push_back("no se pidió la entrada esperada" + (e.pregunta ? " " + Entre(*e.pregunta) : ""));
    if (!ficheros_.empty()) fallos_.push_back("quedan respuestas de diálogos de fichero sin usar");
    if (!impresoras_.empty()) fallos_.push_back("quedan respuestas de diálogos de impresora sin usar");
    if (!fuentes_.empty()) fallos_.push_back("quedan respuestas de diálogos de fuente sin usar");
    for (const auto& m : modalesEsperadas_) fallos_.push_back("no se mostró modal la forma " + m.nombre);
    for (const auto& [n, f] : enCesion_)
        fallos_.push_back("no llegó la cesión " + std::to_string(n) + " (hubo " + std::to_string(cesiones_) + ")");
    Olvidar();
    return fallos_;
}

void Guion::Olvidar() {
    esperados_.clear();
    entradas_.clear();
    ficheros_.clear();
    impresoras_.clear();
    fuentes_.clear();
    modalesEsperadas_.clear();
    enCesion_.clear();
}

}  // namespace platform
