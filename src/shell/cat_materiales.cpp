#include "shell/cat_materiales.h"

#include "model/materiales.h"
#include "model/modelo.h"
#include "model/valores_caja.h"
#include "platform/numeros.h"
#include "platform/servicios.h"
#include "shell/calibres.h"
#include "shell/dialogo_trabajo.h"
#include "shell/estado.h"
#include "shell/registro_comandos.h"
#include "shell/mensajes.h"

namespace shell {

namespace {

const char* const kTipos[] = {"Acero", "Hormigón", "Otro tipo"};
const char* const kLetrasTipo[] = {"A", "H", "N"};

// MA<job> is read at commas and quotes: a name must hold neither.
bool CaracterVetado(char c) { return c == ',' || c == '"'; }

}  // namespace

CatMateriales::CatMateriales() : Forma("CatMateriales") {
    PonerTitulo("Catálogo de materiales");
    Mover(0, 0, 7440, 5100);
    PonerBorde(platform::EstiloBorde::DialogoFijo);
    PonerBotonesVentana(false, false);
    struct Fila {
        platform::Etiqueta& etiqueta;
        platform::Control& control;
        const char* titulo;
    };
    const Fila filas[] = {
        {Label1, Numero, "Material No:"},
        {Label2, Nombre, "Nombre:"},
        {Label3, Tipo, "Tipo de material:"},
        {Label4, ModuloElastico, "Módulo elástico:"},
        {Label5, CoefPoisson, "Coef. de Poisson:"},
        {Label6, CoefDilatacion, "Coef. de dilatación:"},
        {Label7, PesoEspecifico, "Peso específico:"},
        {Label8, LimiteElastico, "Límite elás. (Kp/cm2):"},
    };
    int y = 120;
    for (const Fila& f : filas) {
        f.etiqueta.Mover(120, y + 30, 2000, 255);
        f.etiqueta.PonerTitulo(f.titulo);
        f.control.Mover(2160, y, 1800, 315);
        y += 420;
    }
    Tipo.PonerEstilo(platform::Combo::Estilo::ListaDesplegable);
    List1.Mover(4200, 120, 3000, 3300);
    Label9.Mover(120, y + 30, 3600, 255);
    Label9.PonerTitulo("Unidades: Tons, metros, ºC");
    Anadir.Mover(4200, 3600, 1440, 375);
    Anadir.PonerTitulo("Añadir mat.");
    Eliminar.Mover(5760, 3600, 1440, 375);
    Eliminar.PonerTitulo("Eliminar mat.");
    Aceptar.Mover(4200, 4080, 1440, 375);
    Aceptar.PonerTitulo("Aceptar y Salir");
    Cancelar.Mover(5760, 4080, 1440, 375);
    Cancelar.PonerTitulo("Cancelar y Salir");
    Cancelar.PonerEsCancelar(true);

    Load = [this] { Form_Load(); };
    Unload = [this](int& c) { Form_Unload(c); };
    List1.Click = [this] { List1_Click(); };
    Nombre.KeyPress = [this](int& a) { Nombre_KeyPress(a); };
    Nombre.Change = [this] { Nombre_Change(); };
    Tipo.Click = [this] {
        if (!mostrando_) tipoCambiado_ = true;
    };
    const std::array<platform::CajaTexto*, kNumeros> cajas = Cajas();
    for (int k = 0; k < kNumeros; ++k) {
        platform::CajaTexto* c = cajas[k];
        c->Change = [this, k] {
            if (!mostrando_) cambiada_[k] = true;
        };
        // Entering a box selects its whole text.
        c->GotFocus = [c] {
            c->PonerInicioSeleccion(0);
            c->PonerLongitudSeleccion(platform::Longitud(c->Texto()));
        };
        // Enter goes on to the next box.
        if (k + 1 < kNumeros) {
            platform::CajaTexto* siguiente = cajas[k + 1];
            c->KeyPress = [siguiente](int& a) {
                if (a == platform::tecla::kIntro) {
                    a = 0;
                    siguiente->Enfocar();
                }
            };
        }
    }
    Anadir.Click = [this] { Anadir_Click(); };
    Eliminar.Click = [this] { Eliminar_Click(); };
    Aceptar.Click = [this] { Aceptar_Click(); };
    Cancelar.Click = [this] { Cancelar_Click(); };
}

std::array<platform::CajaTexto*, CatMateriales::kNumeros> CatMateriales::Cajas() {
    return {&ModuloElastico, &CoefPoisson, &CoefDilatacion, &PesoEspecifico, &LimiteElastico};
}

std::string CatMateriales::LineaLista(int m) {
    return platform::Str(m) + " - " + model::materiales().MatNombre(m);
}

void CatMateriales::Form_Load() {
    PonerEnPosicionHerramientas(*this);
    guardarAlSalir_ = true;
    renumerado_ = false;
    Tipo.Vaciar();
    for (const char* t : kTipos) Tipo.AnadirElemento(t);
    model::LeerMateriales();
    const int n = model::modelo().NumMateriales;
    List1.Vaciar();
    for (int m = 1; m <= n; ++m) List1.AnadirElemento(LineaLista(m));
    mostrado_ = elegido_ = 1;
    VaciarCajas();
    if (n == 0) return;
    MostrarMaterial(1, Formato::Apertura);
    List1.PonerIndiceLista(0);
}

void CatMateriales::Form_Unload(int&) { GuardarPosicionHerramientas(*this); }

void CatMateriales::MostrarMaterial(int n, Formato formato) {
    using platform::Format;
    using platform::QuitarPrimerCaracter;
    using platform::Str;
    const model::DatosMaterial& d = model::materiales();
    mostrando_ = true;
    Numero.PonerTitulo(Str(n));
    Nombre.PonerTexto(d.MatNombre(n));
    const std::string& t = d.MatTipo(n);
    Tipo.PonerIndiceLista(t == "A" ? 0 : t == "H" ? 1 : 2);
    const float e = d.MatModuloElastico(n), p = d.MatPoisson(n), a = d.MatDilatacion(n);
    const float g = d.MatPesoEspecifico(n), l = d.MatLimiteElastico(n);
    switch (formato) {
        case Formato::Apertura:
        case Formato::Eleccion:
            ModuloElastico.PonerTexto(formato == Formato::Apertura ? QuitarPrimerCaracter(e)
                                                                   : Format(e, "#########"));
            CoefPoisson.PonerTexto(Format(p, "#0.000"));
            CoefDilatacion.PonerTexto(Format(a, "0.000000"));
            PesoEspecifico.PonerTexto(Format(g, "#0.000"));
            LimiteElastico.PonerTexto(Format(l, "#####"));
            break;
        case Formato::Borrado:
            ModuloElastico.PonerTexto(Format(e, "###.###.###"));
            CoefPoisson.PonerTexto(Str(p));
            CoefDilatacion.PonerTexto(Str(a));
            PesoEspecifico.PonerTexto(Str(g));
            LimiteElastico.PonerTexto(Str(l));
            break;
    }
    mostrando_ = false;
    TomarValoresMostrados(n);
}

void CatMateriales::TomarValoresMostrados(int m) {
    const model::DatosMaterial& d = model::materiales();
    valorMostrado_ = {d.MatModuloElastico(m), d.MatPoisson(m), d.MatDilatacion(m),
                      d.MatPesoEspecifico(m), d.MatLimiteElastico(m)};
    cambiada_.fill(false);
    nombreCambiado_ = tipoCambiado_ = false;
}

void CatMateriales::VaciarCajas() {
    mostrando_ = true;
    Numero.PonerTitulo("");
    Nombre.PonerTexto("");
    Tipo.PonerIndiceLista(-1);
    for (platform::CajaTexto* c : Cajas()) c->PonerTexto("");
    mostrando_ = false;
    valorMostrado_.fill(0.0f);
    cambiada_.fill(false);
    nombreCambiado_ = tipoCambiado_ = false;
}

float CatMateriales::ValorCaja(int k) {
    if (!cambiada_[k]) return valorMostrado_[k];
    return static_cast<float>(platform::Val(Cajas()[k]->Texto()));
}

// A box the user changed must hold a number, above zero for the modulus and
// the yield strength, not below zero for the others. The first refused box
// is told; false when any was refused.
bool CatMateriales::CajasAceptables(std::array<bool, kNumeros>& aceptada) {
    static constexpr model::ExigenciaValor kExigencias[kNumeros] = {
        model::ExigenciaValor::Positivo, model::ExigenciaValor::NoNegativo, model::ExigenciaValor::NoNegativo,
        model::ExigenciaValor::NoNegativo, model::ExigenciaValor::Positivo};
    bool todas = true;
    for (int k = 0; k < kNumeros; ++k) {
        aceptada[k] = true;
        if (!cambiada_[k]) continue;
        const model::ValorLeido v = model::LeerValorCaja(Cajas()[k]->Texto(), kExigencias[k]);
        if (v.Aceptado()) continue;
        if (todas) {
            platform::Pitido();
            platform::CuadroMensaje(model::MensajeRechazoValor(v.Rechazo), platform::estilo::kExclamacion);
        }
        aceptada[k] = todas = false;
    }
    return todas;
}

// A refused box keeps the stored value.
bool CatMateriales::GuardarCajas(int m) {
    std::array<bool, kNumeros> aceptada{};
    const bool todas = CajasAceptables(aceptada);
    model::DatosMaterial& d = model::materiales();
    // After an addition the name box still holds the whole typed name, and a
    // kind outside A and H shows as "Otro tipo": neither goes back untouched.
    if (nombreCambiado_) d.MatNombre(m) = Nombre.Texto();
    const int t = Tipo.IndiceLista();
    if (tipoCambiado_ && t >= 0) d.MatTipo(m) = kLetrasTipo[t];
    float* campos[kNumeros] = {&d.MatModuloElastico(m), &d.MatPoisson(m), &d.MatDilatacion(m),
                               &d.MatPesoEspecifico(m), &d.MatLimiteElastico(m)};
    for (int k = 0; k < kNumeros; ++k)
        if (aceptada[k]) *campos[k] = ValorCaja(k);
    if (m - 1 < List1.NumElementos()) List1.PonerElemento(m - 1, LineaLista(m));
    return todas;
}

void CatMateriales::List1_Click() {
    const int i = List1.IndiceLista();
    if (i < 0) return;
    elegido_ = i + 1;
    if (guardarAlSalir_ && model::modelo().NumMateriales >= 1) {
        GuardarCajas(mostrado_);
        MostrarMaterial(elegido_, Formato::Eleccion);
    }
    mostrado_ = elegido_;
}

void CatMateriales::Nombre_KeyPress(int& ascii) {
    if (ascii == platform::tecla::kIntro) {
        ascii = 0;
        ModuloElastico.Enfocar();
        return;
    }
    if (ascii > 0 && ascii < 128 && CaracterVetado(static_cast<char>(ascii))) ascii = 0;
}

void CatMateriales::Nombre_Change() {
    if (!mostrando_) nombreCambiado_ = true;
    // A pasted name loses the characters that typing refuses.
    const std::string& t = Nombre.Texto();
    std::string limpio;
    for (char c : t)
        if (!CaracterVetado(c)) limpio += c;
    if (limpio != t) Nombre.PonerTexto(limpio);
}

void CatMateriales::Anadir_Click() {
    model::Modelo& mo = model::modelo();
    if (mo.NumMateriales >= model::kMaxMateriales) {
        platform::CuadroMensaje("No se pueden añadir más materiales.\nMáximo 10 materiales.",
                                platform::estilo::kInformacion);
        return;
    }
    std::array<bool, kNumeros> aceptada{};
    if (!CajasAceptables(aceptada)) return;
    guardarAlSalir_ = false;
    const int n = ++mo.NumMateriales;
    model::DatosMaterial& d = model::materiales();
    d.MatNombre(n) = platform::Izquierda(Nombre.Texto(), 5);
    const int t = Tipo.IndiceLista();
    if (t >= 0) d.MatTipo(n) = kLetrasTipo[t];
    d.MatModuloElastico(n) = ValorCaja(0);
    d.MatPoisson(n) = ValorCaja(1);
    d.MatDilatacion(n) = ValorCaja(2);
    d.MatPesoEspecifico(n) = ValorCaja(3);
    d.MatLimiteElastico(n) = ValorCaja(4);
    // The boxes now describe the new material.
    TomarValoresMostrados(n);
    mostrando_ = true;
    Numero.PonerTitulo(platform::Str(n));
    mostrando_ = false;
    List1.AnadirElemento(LineaLista(n));
    List1.PonerIndiceLista(n - 1);
    mostrado_ = n;
    guardarAlSalir_ = true;
}

void CatMateriales::Eliminar_Click() {
    model::Modelo& mo = model::modelo();
    const int n = mo.NumMateriales;
    if (n == 0) return;
    guardarAlSalir_ = false;
    if (n == 1) {
        mo.NumMateriales = 0;
        List1.Vaciar();
        VaciarCajas();
        guardarAlSalir_ = true;
        return;
    }
    const int s = mostrado_;
    if (s >= n) {
        List1.QuitarElemento(n - 1);
        List1.PonerIndiceLista(n - 2);
        mo.NumMateriales = static_cast<int16_t>(n - 1);
    } else {
        renumerado_ = true;
        model::DatosMaterial& d = model::materiales();
        for (int k = s; k < n; ++k) {
            d.MatTipo(k) = d.MatTipo(k + 1);
            d.MatNombre(k) = d.MatNombre(k + 1);
            d.MatPesoEspecifico(k) = d.MatPesoEspecifico(k + 1);
            d.MatModuloElastico(k) = d.MatModuloElastico(k + 1);
            d.MatPoisson(k) = d.MatPoisson(k + 1);
            d.MatDilatacion(k) = d.MatDilatacion(k + 1);
            d.MatLimiteElastico(k) = d.MatLimiteElastico(k + 1);
            List1.PonerElemento(k - 1, LineaLista(k));
        }
        mo.NumMateriales = static_cast<int16_t>(n - 1);
        List1.QuitarElemento(n - 1);
    }
    guardarAlSalir_ = true;
    const int i = List1.IndiceLista();
    mostrado_ = elegido_ = (i >= 0 ? i : 0) + 1;
    MostrarMaterial(mostrado_, Formato::Borrado);
}

void CatMateriales::Aceptar_Click() {
    if (renumerado_) {
        const int r = platform::CuadroMensaje(
            "Ha renumerado los materiales.\n¿ Está seguro de que desea grabar los cambios ? ",
            platform::estilo::kSiNo | platform::estilo::kPregunta, "Aviso");
        if (r == platform::respuesta::kNo) return;
    }
    if (guardarAlSalir_ && model::modelo().NumMateriales >= 1 && !GuardarCajas(mostrado_)) return;
    Descargar();
    model::GrabarMateriales();
    model::modelo().EstructuraModificada = -1;
    MostrarMensaje(2);
}

void CatMateriales::Cancelar_Click() {
    model::LeerMateriales();
    Descargar();
    MostrarMensaje(2);
}

CatMateriales& catMateriales() {
    static CatMateriales f;
    return f;
}

void InstalarCatalogoMateriales() {
    RegistrarOrden("AbrirCatalogoMateriales", [] { catMateriales().MostrarModal(); });
    RegistrarOrden("AbrirCalibres", [] {
        Calibres& c = calibres();
        c.MostrarModal();
        if (c.Cargada()) c.Descargar();
    });
}

}  // namespace shell
