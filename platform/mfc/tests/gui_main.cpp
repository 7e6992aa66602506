// The one QApplication of a GUI test program, made before the first test runs.
#include <gtest/gtest.h>

#include <QApplication>

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "mfc_tests";
        static char *argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication *m_app = nullptr;
};

const auto *environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
