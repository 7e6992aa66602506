// The one QApplication of a GUI test program, made before the first test runs, with the watch
// that fails and rejects a modal dialog nobody answers.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "ModalAnswer.h"

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "mfc_tests";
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

const auto *environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
