/*
 * A timer started at creation refreshes the session totals, which come from the database as one
 * entry per facility, or as a plain record count when there are no facilities. The stored
 * placement is read back on request and written first thing when the window closes, before the
 * timer stops and the documents go. Refresh messages are picked out ahead of the base class's own
 * dispatch and passed to the application object.
 */
#include "MainFrame.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>

#include "QMX.h"
#include "dabrik/Facility.h"
#include "dabrik/VisitSession.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/FramePlacement.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

// An overlap is enough: a window with just a corner in a screen's usable area counts as visible.
bool onSomeScreen(const QRect &r)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(r))
            return true;
    }
    return false;
}

} // namespace

IMPLEMENT_DYNCREATE(MainFrame, CMDIFrameWnd)

MainFrame::MainFrame() = default;

int MainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    SetTimer(SessionTimer, SessionTimerMs);
    m_timerStarted = true;
    // Shows the totals at once; otherwise the first figures would wait for the first tick, ten
    // seconds later.
    updateSessionTotals();
    return 0;
}

void MainFrame::OnTimer(UINT_PTR id)
{
    if (id == SessionTimer)
        updateSessionTotals();
    CMDIFrameWnd::OnTimer(id);
}

void MainFrame::updateSessionTotals()
{
    QMainWindow *window = mainWindow();
    if (!window)
        return;
    if (!theAppConfig.isEnabled(QMX::ModuleVisitLog) || !theAppDB.isOpen()) {
        // QMainWindow::statusBar() creates a bar when there is none, so this branch searches for
        // an existing one instead of asking for it.
        if (QStatusBar *bar =
                window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly))
            bar->hide();
        return;
    }
    QStatusBar *bar = window->statusBar();
    bar->show();
    bar->showMessage(zeviq::toQString(sessionTotalsText()));
}

ZKString MainFrame::sessionTotalsText()
{
    ZKString text = "Current Session: ";
    zeviq::ZKArray<Facility> facilities;
    Facility::loadRecords(facilities, ZKString(), ZKString());
    if (facilities.isEmpty()) {
        const int rows = theAppDB.getRecordCount(VisitSession::TableName, ZKString());
        return text + ZKString::format("%d members", rows);
    }
    const bool guests = theAppConfig.isEnabled(QMX::ModuleGuests);
    for (int i = 0; i < facilities.size(); ++i) {
        int members = 0, guestCount = 0;
        VisitSession::getTotalsForFacility(facilities[i].id(), members, guestCount);
        if (i > 0)
            text += ", ";
        // With 12 members and 3 guests a facility reads "Name (12+3=15)"; with the guest module
        // off it reads "Name (12)".
        text += facilities[i].name() + ZKString::format(" (%d", members);
        if (guests)
            text += ZKString::format("+%d=%d", guestCount, members + guestCount);
        text += ")";
    }
    return text;
}

void MainFrame::restorePlacement()
{
    const FramePlacement saved = FramePlacement::read(QMX::PositionSection);
    const int x = saved.x, y = saved.y;
    const int width = saved.width, height = saved.height;
    const int state = saved.state;
    QWidget *window = m_hWnd;
    // A zero size, or a state such as minimised, makes the stored placement unusable and leads to
    // the default below.
    if (width != 0 && height != 0 && (state == SW_SHOWMAXIMIZED || state == SW_SHOWNORMAL)) {
        WINDOWPLACEMENT wp;
        wp.showCmd = static_cast<UINT>(state);
        wp.rcNormalPosition = CRect(x, y, x + width, y + height);
        if (!onSomeScreen(QRect(x, y, width, height))) {
            // A monitor since removed: nobody would see the window there.
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            // std::max keeps the top left corner on the screen when the window is larger: 1600
            // wide on a 1280 wide screen gives offset 0, not -160.
            const CPoint at(screen.x() + std::max(0, (screen.width() - width) / 2),
                            screen.y() + std::max(0, (screen.height() - height) / 2));
            wp.rcNormalPosition = CRect(at, CSize(width, height));
        }
        SetWindowPlacement(&wp);
    } else {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize size(screen.width() * 2 / 3, screen.height() * 2 / 3);
        window->setGeometry(
            QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size));
        ShowWindow(SW_SHOWNORMAL);
    }
    UpdateWindow();
}

void MainFrame::OnClose()
{
    // Saved before the base class closes the window, while its position can still be read.
    FramePlacement::save(*this, QMX::PositionSection);
    if (m_timerStarted) {
        KillTimer(SessionTimer);
        m_timerStarted = false;
    }
    theApp.CloseAllDocuments(TRUE);
    CMDIFrameWnd::OnClose();
}

LRESULT MainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WmRefreshViews)
        return OnRefreshViews(wParam, lParam);
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

LRESULT MainFrame::OnRefreshViews(WPARAM wParam, LPARAM lParam)
{
    // The pointer is not dereferenced here, so it may equally carry a plain number, as QMX does
    // with ids.
    theApp.UpdateAllViews(nullptr, static_cast<LPARAM>(wParam),
                          reinterpret_cast<CObject *>(lParam));
    return 0;
}
