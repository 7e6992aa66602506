// The kiosk's window on a real X server without a window manager, as kiosks often run: the
// keyboard reaches the view at the start and again after a dialog over it closes, with no
// click on the window; the first window covers the screen and its view starts below the menu
// bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

#include "AppTestSupport.h"
#include "CMainFrame.h"
#include "MainApp.h"

using turneltest::KioskInstallation;

namespace {

// Events processed until the condition holds, for at most a minute.
bool pumpUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// Keys as a keyboard gives them: to whatever window the X server gives the keyboard.
bool press(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start("xdotool", arguments);
    return xdotool.waitForFinished(60000) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}

class KioskWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(qApp, nullptr) << "no X server: scripts/test-services.sh starts one and "
                                    "names it in ZK_TEST_X_DISPLAY";
        ASSERT_EQ("xcb", QGuiApplication::platformName().toStdString());
        CMainFrame::addResources();
        theApp.loadProgramStrings();
        theApp.m_fullScreen = false;
        // Made and placed as the program's start does it, with nothing saved.
        frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(CMainFrame::IdResource, 0));
        frame->restorePlacement();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->m_hWnd, 60000));
    }
    void TearDown() override
    {
        if (frame)
            frame->DestroyWindow(); // deletes the frame; never the main window here
        QApplication::processEvents();
    }

    bool viewHasKeyboard()
    {
        return QGuiApplication::focusWindow() == frame->m_hWnd->windowHandle() &&
               QApplication::focusWidget() == frame->view().m_hWnd;
    }
    // Typed on the X server's keyboard; true once the view's input line shows it.
    bool typeIntoView(const char *text)
    {
        frame->view().m_input.clear();
        if (!press({"type", "--delay", "40", text}))
            return false;
        return pumpUntil([&] { return frame->view().m_input.equalsIgnoreCase(text); });
    }

    KioskInstallation install;
    CMainFrame *frame = nullptr;
};

TEST_F(KioskWindow, TheViewHasTheKeyboardAtTheStartAndAfterADialogOverItCloses)
{
    EXPECT_TRUE(pumpUntil([&] { return viewHasKeyboard(); }));
    EXPECT_TRUE(typeIntoView("ann"));

    // A dialog of the kiosk's over it takes the keyboard; Escape on the keyboard closes it.
    QDialog dialog(frame->m_hWnd);
    bool shown = false;
    QTimer::singleShot(0, &dialog, [&] {
        shown = pumpUntil([&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); });
        if (!shown || !press({"key", "Escape"}))
            dialog.reject();
    });
    EXPECT_EQ(QDialog::Rejected, dialog.exec());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(pumpUntil([&] { return viewHasKeyboard(); }));
    EXPECT_TRUE(typeIntoView("bob"));
}

TEST_F(KioskWindow, TheFirstWindowCoversTheScreenWithItsViewBelowTheMenuBarAndTheTitleWhole)
{
    QMenuBar *bar = frame->mainWindow()->menuBar();
    ASSERT_TRUE(pumpUntil([&] { return bar->isVisible() && frame->m_hWnd->isMaximized(); }));
    // No window manager maximises it: the frame itself has the screen's size.
    const QRect available = frame->m_hWnd->screen()->availableGeometry();
    EXPECT_TRUE(pumpUntil([&] { return frame->m_hWnd->geometry() == available; }))
        << frame->m_hWnd->geometry().width() << " x " << frame->m_hWnd->geometry().height();
    const QPoint viewTop = frame->view().m_hWnd->mapTo(frame->m_hWnd, QPoint(0, 0));
    EXPECT_GE(viewTop.y(), bar->geometry().bottom() + 1);

    // What the server shows: from the bar's foot down over the title line, the view's own
    // background at the left edge, where no text is drawn.
    const COLORREF bg = frame->view().m_bgColor;
    const QColor background(GetRValue(bg), GetGValue(bg), GetBValue(bg));
    const QPoint foot = frame->m_hWnd->mapToGlobal(QPoint(2, bar->geometry().bottom() + 1));
    QImage screen;
    const bool drawn = pumpUntil([&] {
        screen = frame->m_hWnd->screen()->grabWindow(0).toImage();
        return screen.pixelColor(foot.x(), foot.y() + 30) == background;
    });
    ASSERT_TRUE(drawn);
    for (int y = foot.y(); y < foot.y() + 30; ++y)
        EXPECT_EQ(background, screen.pixelColor(foot.x(), y)) << "row " << y - foot.y();
}

} // namespace
