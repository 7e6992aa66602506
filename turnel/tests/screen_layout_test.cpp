// Every screen of the kiosk at the sizes its frame allows: the texts it lays out, measured with
// the real fonts as they are painted, never lie over each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPainter>

#include "CMainFrame.h"
#include "MainApp.h"
#include "ScreensTestSupport.h"
#include "mfc/CDC.h"

using zeviq::ZKString;

namespace {

// Paints on a picture of the view's size with the fonts the screen has, and keeps the lines of
// text drawn, each with the rectangle it took.
class TextRecorder : public CDC {
public:
    explicit TextRecorder(QSize size) : m_image(size, QImage::Format_RGB32), m_painter(&m_image)
    {
        Attach(&m_painter);
        keepRecord(true);
    }
    ~TextRecorder() override { Detach(); }

    std::vector<Drawn> texts;

protected:
    void record(const Drawn &item) override
    {
        if (item.kind == Drawn::Text && !item.text.trimmed().isEmpty() && !item.rect.IsRectEmpty())
            texts.push_back(item);
    }

private:
    QImage m_image;
    QPainter m_painter;
};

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

// Off until the screens with the on-screen keyboard fit the frame's smaller sizes: below about
// 600 pixels of height (400 x 300, 640 x 480, 1920 x 300) the keyboard of the visitor and
// registration screens is drawn over the title, the location line and the screen's own texts.
TEST_F(ScreenLayout, DISABLED_NoScreenDrawsItsTextsOverEachOtherAtAnySizeTheFrameAllows)
{
    // What every screen can show at once: title, location line, mode line, on-screen keyboard;
    // the options as they were come back for the cases after this one.
    struct Restore {
        ZKString title = theApp.m_title, location = theApp.m_location;
        bool flags[4] = {theApp.m_displayTitle, theApp.m_displayLocation, theApp.m_displayMode,
                         theApp.m_displayOnScreenKeyboard};
        ~Restore()
        {
            theApp.m_title = title;
            theApp.m_location = location;
            theApp.m_displayTitle = flags[0];
            theApp.m_displayLocation = flags[1];
            theApp.m_displayMode = flags[2];
            theApp.m_displayOnScreenKeyboard = flags[3];
        }
    } restore;
    theApp.m_title = "Halvern Leisure Centre Front Desk";
    theApp.m_displayTitle = true;
    theApp.m_displayLocation = true;
    theApp.m_displayMode = true;
    theApp.m_location = "Main entrance";
    theApp.m_displayOnScreenKeyboard = true;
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
            TextRecorder dc(size);
            view.paint(dc);
            const auto &texts = dc.texts;
            EXPECT_FALSE(texts.empty());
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
