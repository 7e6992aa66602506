// The one QApplication of the X server's test program, on the display the test command's
// X server took. Without that server there is no application, and every case fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

#include <cstdlib>
#include <memory>

#include "ModalAnswer.h"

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
        m_watch = std::make_unique<zktest::ModalWatch>();
    }
    void TearDown() override
    {
        m_watch.reset();
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication *m_app = nullptr;
    std::unique_ptr<zktest::ModalWatch> m_watch;
};

const auto *environment = ::testing::AddGlobalTestEnvironment(new XServerEnvironment);

} // namespace
