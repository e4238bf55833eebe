// The Qt services under QT_QPA_PLATFORM=offscreen: the common dialogs speak
// Spanish (Qt's own translations) and open wide enough to show their columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/dialogos_comunes.h"
#include "platform/qt/plataforma_qt.h"

using namespace platform;

namespace {

class DialogosQt : public ::testing::Test {
protected:
    void SetUp() override {
        plataforma = std::make_unique<qt::PlataformaQt>(*qApp);
        dir_ = std::filesystem::temp_directory_path() / ("gralo_dialogos_qt_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Two jobs of the longest names ("GE" and six characters).
        std::ofstream(dir_ / "GEPORTIC") << "1\r\n";
        std::ofstream(dir_ / "GEWWWWWW") << "1\r\n";
    }
    void TearDown() override {
        plataforma.reset();
        std::filesystem::remove_all(dir_);
    }
    std::unique_ptr<qt::PlataformaQt> plataforma;
    std::filesystem::path dir_;
};

TEST_F(DialogosQt, ElDialogoDeFicherosHablaEspanolYMuestraSusColumnas) {
    std::vector<std::string> cabeceras;
    bool cargado = false;
    std::vector<std::string> cortadas;
    QSize tamano;
    QElapsedTimer reloj;
    reloj.start();
    std::function<void()> mirar = [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* arbol = d ? d->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        // The directory is read in the background: wait for its rows.
        if (!arbol || (arbol->model()->rowCount(arbol->rootIndex()) < 2 && reloj.elapsed() < 5000)) {
            QTimer::singleShot(20, mirar);
            return;
        }
        QApplication::processEvents();
        cargado = arbol->model()->rowCount(arbol->rootIndex()) >= 2;
        tamano = d->size();
        QHeaderView* cab = arbol->header();
        for (int c = 0; c < cab->count(); ++c) {
            cabeceras.push_back(arbol->model()->headerData(c, Qt::Horizontal).toString().toStdString());
            int necesario = cab->sectionSizeHint(c);
            for (int f = 0; f < arbol->model()->rowCount(arbol->rootIndex()); ++f)
                necesario = std::max(necesario,
                                     arbol->sizeHintForIndex(arbol->model()->index(f, c, arbol->rootIndex())).width());
            const bool visible = !cab->isSectionHidden(c) && cab->sectionViewportPosition(c) >= 0 &&
                                 cab->sectionViewportPosition(c) + cab->sectionSize(c) <= arbol->viewport()->width();
            if (cab->sectionSize(c) < necesario || !visible)
                cortadas.push_back(cabeceras.back() + " " + std::to_string(cab->sectionSize(c)) + " < " + std::to_string(necesario) + " vp " + std::to_string(arbol->viewport()->width()));
        }
        d->reject();
    };
    QTimer::singleShot(0, mirar);
    OpcionesDialogoFichero op;
    op.titulo = "Abrir estructura";
    op.filtro = "Estructuras (GE*.)|GE*";
    op.directorioInicial = dir_.string();
    EXPECT_EQ(DialogoAbrirFichero(op), std::nullopt);
    ASSERT_TRUE(cargado);
    ASSERT_EQ(cabeceras.size(), 4);
    EXPECT_EQ(cabeceras[0], "Nombre");
    EXPECT_EQ(cabeceras[1], "Tamaño");
    EXPECT_EQ(cabeceras[2], "Tipo");
    EXPECT_NE(cabeceras[3], "Date Modified");
    EXPECT_TRUE(cortadas.empty()) << cortadas.front();
    EXPECT_GE(tamano.width(), 760);
}

TEST_F(DialogosQt, LosTextosPropiosDeQtEstanEnEspanol) {
    // Qt's messages of the dialogs and the standard buttons.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancelar");
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Directories").toStdString(), "Directories");
}

}  // namespace
