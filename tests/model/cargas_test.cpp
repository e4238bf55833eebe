#include "model/cargas.h"

#include <gtest/gtest.h>

#include "model/apoyos_claves.h"
#include "model/prueba_modelo.h"

namespace {

using model::CargaBarra;
using model::CargaZona;

class FicherosCargas : public prueba::PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        Trabajo("T1");
        model::modelo().NumBarras = 10;
    }
    std::string B1() const { return prueba::LeerBytes(Ruta("B1T1")); }
    std::string B3() const { return prueba::LeerBytes(Ruta("B3T1")); }
    model::EdicionCargasBarras* Abrir() {
        edicion_ = std::make_unique<model::EdicionCargasBarras>(Ruta("B1T1"), Ruta("B3T1"), 10);
        return edicion_.get();
    }
    void Cerrar() { edicion_->Cerrar(true); }
    static std::string Lineas(std::initializer_list<const char*> v) {
        std::string s;
        for (const char* l : v) s += std::string(l) + "\r\n";
        return s;
    }

    std::unique_ptr<model::EdicionCargasBarras> edicion_;
};

// -2.5 and -1, 2 and 0 as MBF singles.
const std::string kMenos2_5("\0\0\xa0\x82", 4), kMenos1("\0\0\x80\x81", 4), k2("\0\0\0\x82", 4),
    k0("\0\0\0\0", 4);
const CargaBarra kUniforme{7, 1, 0, -2.5f, 0, 0, 0};
const CargaBarra kPuntual{7, 2, 0, -1, 0, 2, 0};
const CargaBarra kMomento{7, 4, 0, 3, 0, 1, 0};

TEST_F(FicherosCargas, DosCargasEnLaBarra7DeUnTrabajoNuevo) {
    model::EscribirTablaClavesVacia(Ruta("B1T1"));
    Abrir()->Guardar(7, 1, {kUniforme, kPuntual});
    // The keys reach B1 only when the editor closes.
    EXPECT_EQ(B1(), Lineas({" 0 ", " 0 ", " 0 ", " 0 "}));
    Cerrar();
    EXPECT_EQ(B1(), Lineas({" 0 ", " 2 ", " 10007 ", " 10007 ", " 0 ", " 2 "}));
    EXPECT_EQ(B3(), std::string("\x07\0\x01\0\0\0", 6) + kMenos2_5 + k0 + k0 + k0 +
                        std::string("\x07\0\x02\0\0\0", 6) + kMenos1 + k0 + k2 + k0);
}

TEST_F(FicherosCargas, ReescrituraEnSuSitioAmpliacionYReduccion) {
    model::EscribirTablaClavesVacia(Ruta("B1T1"));
    Abrir()->Guardar(7, 1, {kUniforme, kPuntual});
    Cerrar();

    // Three loads: records 1 and 2 rewritten in place, key 3 appended.
    model::EdicionCargasBarras* e = Abrir();
    EXPECT_EQ(e->Leer(7, 1), (std::vector<CargaBarra>{kUniforme, kPuntual}));
    e->Guardar(7, 1, {kPuntual, kUniforme, kMomento});
    Cerrar();
    EXPECT_EQ(B1(), Lineas({" 0 ", " 3 ", " 10007 ", " 10007 ", " 10007 ", " 0 ", " 3 "}));
    EXPECT_EQ(B3().size(), 66u);
    EXPECT_EQ(B3().substr(0, 10), std::string("\x07\0\x02\0\0\0", 6) + kMenos1);
    EXPECT_EQ(B3().substr(44, 6), std::string("\x07\0\x04\0\0\0", 6));

    // One load: record 1 rewritten, keys 2 and 3 freed, the file keeps three
    // keys and the freed records their content.
    e = Abrir();
    e->Guardar(7, 1, {kMomento});
    EXPECT_EQ(e->Leer(7, 1), (std::vector<CargaBarra>{kMomento}));
    Cerrar();
    EXPECT_EQ(B1(), Lineas({" 0 ", " 3 ", " 10007 ", " 0 ", " 0 ", " 0 ", " 3 "}));
    EXPECT_EQ(B3().substr(0, 6), std::string("\x07\0\x04\0\0\0", 6));
    EXPECT_EQ(B3().substr(22, 6), std::string("\x07\0\x01\0\0\0", 6));

    // A new load never takes a freed slot.
    e = Abrir();
    e->Guardar(3, 2, {kUniforme});
    Cerrar();
    EXPECT_EQ(B1(), Lineas({" 0 ", " 4 ", " 10007 ", " 0 ", " 0 ", " 20003 ", " 0 ", " 4 "}));
}

TEST_F(FicherosCargas, DosBarrasEditadasPorTurnoIntercalanSusClaves) {
    model::EscribirTablaClavesVacia(Ruta("B1T1"));
    model::EdicionCargasBarras* e = Abrir();
    e->Guardar(7, 1, {kUniforme});
    e->Guardar(8, 1, {kPuntual, kMomento});
    e->Guardar(7, 1, {kUniforme, kMomento});
    EXPECT_EQ(e->Tabla().Ranuras(7, 1), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(e->Leer(7, 1), (std::vector<CargaBarra>{kUniforme, kMomento}));
    EXPECT_EQ(e->Leer(8, 1), (std::vector<CargaBarra>{kPuntual, kMomento}));
    Cerrar();
    EXPECT_EQ(B1(), Lineas({" 0 ", " 4 ", " 10007 ", " 10008 ", " 10008 ", " 10007 ", " 0 ", " 4 "}));
}

TEST_F(FicherosCargas, LasClavesSeLeenEnAmbosEstilosYConDosValoresEnUnaLinea) {
    EXPECT_EQ(model::HipotesisDeClave(30012), 3);
    EXPECT_EQ(model::ElementoDeClave(30012), 12);
    // Plain lines, and the renumbering's a and n on one line.
    const std::string ficheros[] = {
        "5\r\n3\r\n30012\r\n-10002\r\n30012\r\n5\r\n3\r\n",
        " 5            3 \r\n 30012 \r\n-10002 \n 30012 \r 5 \r\n 3 \r\n",
        "5,3\r\n30012,-10002\r\n30012\r\n5\r\n3",
    };
    for (const std::string& texto : ficheros) {
        prueba::EscribirBytes(Ruta("B1T1"), texto);
        const auto t = model::TablaClaves::Leer(model::TablaClaves::Clase::Barras, Ruta("B1T1"), 1020);
        EXPECT_EQ(t.NumClaves(), 3) << texto;
        EXPECT_EQ(t.EnUso(), 5) << texto;
        EXPECT_EQ(t.Ranuras(12, 3), (std::vector<int32_t>{1, 3})) << texto;
        // A key written negative counts as its positive value.
        EXPECT_EQ(t.Ranuras(2, 1), (std::vector<int32_t>{2})) << texto;
        EXPECT_TRUE(t.Ranuras(12, 1).empty()) << texto;
    }
    // An empty value reads as 0.
    prueba::EscribirBytes(Ruta("S1T1"), "0\r\n2\r\n\r\n10004\r\n");
    const auto s = model::TablaClaves::Leer(model::TablaClaves::Clase::Zonas, Ruta("S1T1"), 1000);
    EXPECT_EQ(s.NumClaves(), 2);
    EXPECT_EQ(s.Clave(1), 0);
    EXPECT_EQ(s.Ranuras(4, 1), (std::vector<int32_t>{2}));
}

TEST_F(FicherosCargas, UnaTablaDeClavesSeGrabaComoLaImprimeElPrint) {
    model::TablaClaves t(model::TablaClaves::Clase::Zonas, 1000);
    for (int32_t k : {20001, -30002, 7, 0, 123456, 99, 100}) t.Anadir(k);
    t.PonerEnUso(5);
    t.Grabar(Ruta("S1T1"));
    EXPECT_EQ(prueba::LeerBytes(Ruta("S1T1")),
              Lineas({" 5 ", " 7 ", " 20001 ", "-30002 ", " 7 ", " 0 ", " 123456 ", " 99 ", " 100 "}));
}

TEST_F(FicherosCargas, LasClavesDerivadasQuedanIntactasSiNadaCambiaYSeCaenSiCambia) {
    // Keys 1 and 2 are the user's, 3 and 4 the zone-load transfer's.
    const std::string b1 = Lineas({" 0 ", " 4 ", " 10007 ", " 10007 ", " 10003 ", "-10003 ", " 0 ", " 2 "});
    prueba::EscribirBytes(Ruta("B1T1"), b1);
    model::EdicionCargasBarras* e = Abrir();
    EXPECT_EQ(e->Tabla().NumClaves(), 2);
    EXPECT_TRUE(e->Leer(3, 1).empty());
    e->Guardar(7, 1, {kUniforme, kPuntual});
    Cerrar();
    EXPECT_EQ(B1(), b1);

    e = Abrir();
    e->Guardar(7, 1, {kUniforme});
    Cerrar();
    EXPECT_EQ(B1(), Lineas({" 0 ", " 2 ", " 10007 ", " 0 ", " 0 ", " 2 "}));
}

TEST_F(FicherosCargas, CapacidadYHuecosLibres) {
    model::TablaClaves t(model::TablaClaves::Clase::Barras, 1000);
    for (int i = 0; i < 1000; ++i) t.Anadir(10001);
    EXPECT_EQ(t.Capacidad(), 1000);
    t.Anadir(10002);
    EXPECT_EQ(t.Capacidad(), 2000);
    EXPECT_EQ(t.Ranuras(1, 1).size(), 1000u);

    // The repetition along a beam fills the first free slots from the top,
    // then appends.
    t.Liberar(700);
    t.Liberar(5);
    EXPECT_EQ(t.OcuparPrimeraLibre(10009), 5);
    EXPECT_EQ(t.OcuparPrimeraLibre(10009), 700);
    EXPECT_EQ(t.OcuparPrimeraLibre(10009), 1002);
    EXPECT_EQ(t.Ranuras(9, 1), (std::vector<int32_t>{5, 700, 1002}));

    // A file with more keys than the base capacity gets its count + 1000.
    std::string texto = " 0 \r\n 1500 \r\n";
    for (int i = 0; i < 1500; ++i) texto += " 10001 \r\n";
    texto += " 0 \r\n 1500 \r\n";
    prueba::EscribirBytes(Ruta("B1T1"), texto);
    EXPECT_EQ(model::TablaClaves::Leer(model::TablaClaves::Clase::Barras, Ruta("B1T1"), 1020).Capacidad(), 2500);
}

TEST_F(FicherosCargas, CargasDeZona) {
    model::EscribirTablaClavesVacia(Ruta("S1T1"));
    // An older S3 whose spare bytes must survive.
    prueba::EscribirBytes(Ruta("S3T1"), std::string(60, '\xff'));
    model::EdicionCargasZonas e(Ruta("S1T1"), Ruta("S3T1"), 4);
    const CargaZona entera{3, 1, -0.5f, 1, 2, 3, 4};
    const CargaZona rectangulo{3, 2, -1, 0, 0, 2, 2};
    e.Guardar(3, 1, {entera, rectangulo});
    EXPECT_EQ(e.Leer(3, 1), (std::vector<CargaZona>{{3, 1, -0.5f, 0, 0, 0, 0}, rectangulo}));
    e.Cerrar(true);
    EXPECT_EQ(prueba::LeerBytes(Ruta("S1T1")), Lineas({" 0 ", " 2 ", " 10003 ", " 10003 "}));
    const std::string s3 = prueba::LeerBytes(Ruta("S3T1"));
    EXPECT_EQ(s3.substr(0, 30), std::string("\x03\0\x01\0\0\0\0\0\x80\x80", 10) + k0 + k0 + k0 + k0 +
                                    std::string(4, '\xff'));
    EXPECT_EQ(s3.substr(30, 30), std::string("\x03\0\x02\0\0\0", 6) + kMenos1 + k0 + k0 + k2 + k2 +
                                     std::string(4, '\xff'));
}

// Records of consecutive slots in one write: the bytes of one write per
// record, spare bytes kept inside the old file and zero past its end, and
// the file ending at the last record's written bytes.
TEST_F(FicherosCargas, CargasDeZonaDeUnaVez) {
    model::EscribirTablaClavesVacia(Ruta("S1T1"));
    prueba::EscribirBytes(Ruta("S3T1"), std::string(45, '\xff'));
    model::EdicionCargasZonas e(Ruta("S1T1"), Ruta("S3T1"), 4);
    // Zones 3 and 4 repeat zone 1 but for their number.
    const std::vector<CargaZona> zonas{
        {1, 1, -1, 5, 5, 5, 5}, {2, 2, 2, 0, 0, 2, 2}, {3, 1, -1, 5, 5, 5, 5}, {4, 1, -1, 5, 5, 5, 5}};
    e.EscribirRegistros(1, zonas);
    e.Cerrar(false);
    const std::string s3 = prueba::LeerBytes(Ruta("S3T1"));
    ASSERT_EQ(s3.size(), 116u);
    const std::string menos1 = kMenos1 + k0 + k0 + k0 + k0;
    EXPECT_EQ(s3.substr(0, 30), std::string("\x01\0\x01\0\0\0", 6) + menos1 + std::string(4, '\xff'));
    EXPECT_EQ(s3.substr(30, 30), std::string("\x02\0\x02\0\0\0", 6) + k2 + k0 + k0 + k2 + k2 +
                                     std::string(4, '\0'));
    EXPECT_EQ(s3.substr(60, 30), std::string("\x03\0\x01\0\0\0", 6) + menos1 + std::string(4, '\0'));
    EXPECT_EQ(s3.substr(90), std::string("\x04\0\x01\0\0\0", 6) + menos1);
}

TEST_F(FicherosCargas, CargasDeNudosYDeTemperatura) {
    EXPECT_EQ(model::RutaCargasNudos(12), Ruta("CNT1.12"));
    // Announces 5 nodes and holds 3; node 90 lies outside the model.
    prueba::EscribirBytes(Ruta("CNT1.1"), "5\r\n2\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n90\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
                                          " 3 \r\n 0 \r\n-1.5 \r\n 0 \r\n 0 \r\n 0 \r\n .25 \r\n");
    const auto cn = model::LeerCN(Ruta("CNT1.1"), 1, 6, 20);
    ASSERT_EQ(cn.size(), 2u);
    EXPECT_EQ(cn[0].nudo, 2);
    EXPECT_EQ(cn[0].componente[1], 1.0f);
    EXPECT_EQ(cn[1].nudo, 3);
    EXPECT_EQ(cn[1].componente[2], -1.5f);
    EXPECT_EQ(cn[1].componente[6], 0.25f);
    EXPECT_EQ(model::LeerCN(Ruta("CNT1.1"), 1, 6, 100).size(), 3u);

    // A grillage keeps components 3 to 5; plain lines, zeros kept.
    model::CargaNudo n4;
    n4.nudo = 4;
    n4.componente[3] = -2;
    n4.componente[5] = 0.5f;
    model::EscribirCN(Ruta("CNT1.2"), {n4}, 3, 5);
    EXPECT_EQ(prueba::LeerBytes(Ruta("CNT1.2")), "1\r\n4\r\n-2\r\n0\r\n.5\r\n");
    EXPECT_EQ(model::LeerCN(Ruta("CNT1.2"), 3, 5, 10), (std::vector<model::CargaNudo>{n4}));
    // A column that repeats its value, then changes it, then comes back.
    model::CargaNudo n5 = n4, n6 = n4, n7 = n4;
    n5.nudo = 5;
    n6.nudo = 6;
    n6.componente[3] = 1.25f;
    n7.nudo = 7;
    n7.componente[5] = -0.0f;
    model::EscribirCN(Ruta("CNT1.4"), {n4, n5, n6, n7}, 3, 5);
    EXPECT_EQ(prueba::LeerBytes(Ruta("CNT1.4")),
              "4\r\n4\r\n-2\r\n0\r\n.5\r\n5\r\n-2\r\n0\r\n.5\r\n6\r\n1.25\r\n0\r\n.5\r\n7\r\n-2\r\n0\r\n0\r\n");

    // Missing or under 3 bytes: nothing.
    EXPECT_TRUE(model::LeerCN(Ruta("CNT1.3"), 1, 6, 10).empty());
    prueba::EscribirBytes(Ruta("CNT1.3"), "1\r\n");
    EXPECT_TRUE(model::LeerCN(Ruta("CNT1.3"), 1, 6, 10).empty());

    model::EscribirCT(Ruta("CTT1.1"), {{5, {20, -10, 1E-05f}}}, 3);
    EXPECT_EQ(prueba::LeerBytes(Ruta("CTT1.1")), "1\r\n5\r\n20\r\n-10\r\n1E-05\r\n");
    EXPECT_EQ(model::LeerCT(Ruta("CTT1.1"), 2, 10),
              (std::vector<model::CargaTemperatura>{{5, {20, -10, 0}}}));
}

TEST_F(FicherosCargas, FamiliasPresentesEnCadaHipotesis) {
    prueba::EscribirBytes(Ruta("CGT1"), "2\r\n");
    EXPECT_EQ(model::LeerCG(Ruta("CGT1")), model::FamiliasCargas{});
    EXPECT_EQ(model::LeerCG(Ruta("CGT1"), 2), model::FamiliasCargas{});

    model::FamiliasCargas cg;
    cg(1, 1) = 1;
    cg(5, 1) = 1;
    cg(1, 2) = 1;
    cg(4, 2) = 3;
    cg(6, 2) = 1;
    model::EscribirCG(Ruta("CGT1"), cg, 2, model::EstiloLinea::Espaciado);
    EXPECT_EQ(prueba::LeerBytes(Ruta("CGT1")), Lineas({"2", " 1 ", " 0 ", " 0 ", " 0 ", " 1 ", " 1 ", " 0 ",
                                                       " 0 ", " 3 ", " 0 ", " 0 ", " 1 "}));
    EXPECT_EQ(model::LeerCG(Ruta("CGT1")), cg);
    // The editors read as many groups as the job has hypotheses, whatever line 1
    const model::FamiliasCargas uno = model::LeerCG(Ruta("CGT1"), 1);
    // says: with one hypothesis, cell (6,1) is the next value, (1,2) of the file.
    EXPECT_EQ(uno(5, 1), 1);
    EXPECT_EQ(uno(6, 1), 1);
    EXPECT_EQ(uno(1, 2), 0);
    EXPECT_EQ(uno(4, 2), 0);
    model::EscribirCG(Ruta("CGT1"), cg, 1, model::EstiloLinea::Simple);
    EXPECT_EQ(prueba::LeerBytes(Ruta("CGT1")), "1\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
    // A file that ends early leaves the rest at 0.
    const model::FamiliasCargas tres = model::LeerCG(Ruta("CGT1"), 3);
    EXPECT_EQ(tres(5, 1), 1);
    EXPECT_EQ(tres(1, 2), 0);
    EXPECT_EQ(tres(6, 1), 0);
}

TEST_F(FicherosCargas, TitulosDeLasHipotesis) {
    EXPECT_EQ(model::LeerTituloHipotesis(Ruta("SST1"), 1), "");
    model::EscribirTituloHipotesis(Ruta("SST1"), 2, "Nieve");
    EXPECT_EQ(prueba::LeerBytes(Ruta("SST1")), std::string(20, '\0') + "Nieve" + std::string(15, ' '));
    EXPECT_EQ(model::LeerTituloHipotesis(Ruta("SST1"), 2), "Nieve" + std::string(15, ' '));
    EXPECT_EQ(model::LeerTituloHipotesis(Ruta("SST1"), 1), "");
    // Several through one opening: each in its record, a longer title cut,
    // the record between left as it was.
    const std::pair<int, std::string> titulos[] = {{4, "Viento"}, {1, "Peso propio de la estructura"}};
    model::EscribirTitulosHipotesis(Ruta("SST1"), titulos);
    EXPECT_EQ(prueba::LeerBytes(Ruta("SST1")), "Peso propio de la es" + std::string("Nieve") + std::string(15, ' ') +
                                                   std::string(20, '\0') + "Viento" + std::string(14, ' '));
}

TEST_F(FicherosCargas, ApoyosEmpotradoYArticulado) {
    const int16_t nudos[] = {1, 2};
    const float valores[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    model::EscribirApoyos(Ruta("R1T1"), Ruta("R2T1"), nudos, valores, 6);
    EXPECT_EQ(prueba::LeerBytes(Ruta("R1T1")), Lineas({" 2 ", " 12 ", " 1 ", " 2 "}));
    const std::string uno("\0\0\0\x81", 4);
    EXPECT_EQ(prueba::LeerBytes(Ruta("R2T1")), std::string(36, '\0') + uno + uno + uno);
    const model::CondicionesApoyos c = model::LeerApoyos(Ruta("R1T1"), Ruta("R2T1"), 6);
    EXPECT_EQ(c.nudos, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(c.valores, std::vector<float>(std::begin(valores), std::end(valores)));
    // Plain lines read the same.
    prueba::EscribirBytes(Ruta("R1T1"), "1\r\n3\r\n2\r\n");
    EXPECT_EQ(model::LeerApoyos(Ruta("R1T1"), Ruta("R2T1"), 3).valores, (std::vector<float>{0, 0, 0}));
}

}  // namespace
