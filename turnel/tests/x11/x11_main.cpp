// The one QApplication of the X server's test program, on the display the test command's
// X server took. Without that server there is no application, and every case fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include <cstdlib>

namespace {

class XServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char *display = std::getenv("ZK_TEST_X_DISPLAY");
        if (!display || !*display)
            return;
        // The test programs run under the offscreen platform; this one alone on the server.
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "turnel_x11_tests";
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

const auto *environment = ::testing::AddGlobalTestEnvironment(new XServerEnvironment);

} // namespace
