// The one QApplication of the Qt tests, made offscreen when no platform is
// set, before the first test, and deleted after the last, before the
// program's exit runs the destructors of Qt's own globals.
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class EntornoQt : public ::testing::Environment {
public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance()) aplicacion_ = new QApplication(argc_, argv_);
    }
    void TearDown() override {
        delete aplicacion_;
        aplicacion_ = nullptr;
    }

private:
    static inline int argc_ = 1;
    static inline char nombre_[] = "qt_tests";
    static inline char* argv_[] = {nombre_, nullptr};
    QApplication* aplicacion_ = nullptr;
};

::testing::Environment* const kEntornoQt = ::testing::AddGlobalTestEnvironment(new EntornoQt);

}  // namespace
