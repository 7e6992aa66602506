// Every screen of the kiosk at the sizes its frame allows: the texts it lays out, measured with
// the real fonts as they are painted, never lie over each other nor leave the view, and the
// on-screen keyboard fits between the screen and the footer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QMenuBar>

#include "CMainFrame.h"
#include "MainApp.h"
#include "RecordingDC.h"
#include "ScreensTestSupport.h"
#include "fennick/OnScreenKeyboard.h"
#include "mfc/CDC.h"
#include "screens/StateHandler.h"

using zeviq::ZKString;

namespace {

std::string describe(const CDC::Drawn &d)
{
    return "\"" + d.text.toStdString() + "\" at " + std::to_string(d.rect.left) + "," +
           std::to_string(d.rect.top) + " " + std::to_string(d.rect.Width()) + "x" +
           std::to_string(d.rect.Height());
}

class ScreenLayout : public turneltest::KioskScreens {
public:
    void SetUp() override { start(); }
};

TEST_F(ScreenLayout, NoScreenDrawsItsTextsOverEachOtherAtAnySizeTheFrameAllows)
{
    // What every screen can show at once: title, location line, button bar, mode line,
    // on-screen keyboard; the options as they were come back for the cases after this one.
    struct Restore {
        CChildView &view;
        ZKString title = theApp.m_title, location = theApp.m_location;
        bool flags[4] = {theApp.m_displayTitle, theApp.m_displayLocation, theApp.m_displayMode,
                         theApp.m_displayOnScreenKeyboard};
        int interactive = theApp.m_interactiveMode;
        ~Restore()
        {
            theApp.m_title = title;
            theApp.m_location = location;
            theApp.m_displayTitle = flags[0];
            theApp.m_displayLocation = flags[1];
            theApp.m_displayMode = flags[2];
            theApp.m_displayOnScreenKeyboard = flags[3];
            theApp.m_interactiveMode = interactive;
            view.createButtons();
        }
    } restore{view};
    theApp.m_title = "Halvern Leisure Centre Front Desk";
    theApp.m_displayTitle = true;
    theApp.m_displayLocation = true;
    theApp.m_displayMode = true;
    theApp.m_location = "Main entrance";
    theApp.m_displayOnScreenKeyboard = true;
    theApp.m_interactiveMode = 1;
    view.createButtons();
    ASSERT_FALSE(view.bar().empty());
    // The view inside the smallest frame: the frame's least size less its menu bar.
    QMenuBar bar;
    bar.addMenu("&File");
    const int menuBar = bar.sizeHint().height();
    const QSize sizes[] = {
        {CMainFrame::MinWidth, CMainFrame::MinHeight - menuBar},
        {CMainFrame::MinWidth, 1080},
        {1920, CMainFrame::MinHeight - menuBar},
        {640, 480},
        {800, 600},
        {1024, 768},
        {1366, 768},
        {1920, 1080},
    };
    const struct {
        int state;
        const char *text;
    } screens[] = {
        {CChildView::StateScanCard, ""},
        {CChildView::StateInfo, "Member Entry Accepted"},
        {CChildView::StateError, "ADULT001 - Invalid ID/Code"},
        {CChildView::StateWarning, "Member Entry Accepted - See the front desk"},
        {CChildView::StateSuccess, "Member Exit Accepted"},
        {CChildView::StateColor, "Membership cancelled, Member flagged"},
        {CChildView::StateSetMode, ""},
        {CChildView::StateExitProgram, ""},
        {CChildView::StateClearSession, ""},
        {CChildView::StateDoorControl, ""},
        {CChildView::StateVisitorIn, ""},
        {CChildView::StateVisitorOut, ""},
        {CChildView::StateRegistration, ""},
        {CChildView::StateSelfRegistration, ""},
        {CChildView::StatePreRegistration, ""},
    };
    for (const auto &screen : screens) {
        view.setState(screen.state, 0, ZKString(screen.text), CChildView::StateScanCard, 0, 0);
        for (const QSize &size : sizes) {
            SCOPED_TRACE("screen " + std::to_string(screen.state) + " at " +
                         std::to_string(size.width()) + "x" + std::to_string(size.height()));
            view.m_hWnd->resize(size);
            QApplication::processEvents();
            ASSERT_EQ(view.m_hWnd->size(), size);
            zktest::RecordingDC dc(size);
            view.paint(dc);
            const auto &texts = dc.texts;
            EXPECT_FALSE(texts.empty());
            for (const CDC::Drawn &text : texts)
                EXPECT_TRUE(text.rect.left >= 0 && text.rect.top >= 0 &&
                            text.rect.right <= size.width() && text.rect.bottom <= size.height())
                    << describe(text) << " leaves the view";
            // The keyboard lies in the view between the screen and the footer, at its own size
            // where the view has room for it.
            const int which = view.currentHandler()->getKeyboard();
            if (which != StateHandler::NoKeyboard) {
                for (const OnScreenKey &key : view.keyboard(which)->keys()) {
                    EXPECT_GE(key.screenRect.left, 0);
                    EXPECT_LE(key.screenRect.right, size.width());
                    EXPECT_GE(key.screenRect.top, view.stateRect().bottom);
                    EXPECT_LE(key.screenRect.bottom, view.footerRect().top);
                    if (size == QSize(1920, 1080)) {
                        EXPECT_EQ(key.screenRect.Width(), key.rect.Width()) << key.label.toUtf8();
                        EXPECT_EQ(key.screenRect.Height(), key.rect.Height()) << key.label.toUtf8();
                    }
                }
            }
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const CRect &a = texts[i].rect;
                    const CRect &b = texts[j].rect;
                    EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom &&
                                 b.top < a.bottom)
                        << describe(texts[i]) << " and " << describe(texts[j]);
                }
        }
    }
    view.setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
}

} // namespace
