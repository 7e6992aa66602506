// The start page in a real frame: clicks reach the document with the button id, a disabled
// picture neither hovers nor clicks, hover ends when another window has the focus, the file
// commands are greyed and the frame does not close; the logo text is drawn in its own font
// above the grid.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "TempFolder.h"
#include "lintrel/StartPageView.h"
#include "mfc/CFrameWnd.h"

namespace {

// Drives a real view inside a frame with synthetic mouse events and checks the results: the ids
// the document records, the cursor shape, the layout's hover state and grabbed pixels. The fixture
// builds document, frame and view afresh for each test, and the document overrides OnButtonClicked
// to record ids instead of acting on them. Picture positions are read from the view's layout, so
// the tests do not depend on how the grid places them.
class TaskPage : public CStartPageDoc {
public:
    // The document is a member of the fixture, so the framework must not delete it when its last
    // view goes.
    TaskPage() : CStartPageDoc(zeviq::ZKString("Tasks"), 0, 0) { m_bAutoDelete = FALSE; }
    std::vector<unsigned> clicked;
    void OnButtonClicked(unsigned id) override { clicked.push_back(id); }
};

class StartPageView : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, so the tests use view without a null check.
    // TearDown still runs, which is why it checks frame.
    void SetUp() override
    {
        QImage square(64, 64, QImage::Format_RGB32);
        square.fill(Qt::red);
        square.save(QString::fromStdString(folder.file("task.png")), "PNG");
        zeviq::ZKString file(folder.file("task.png"));
        doc.AddPicture(file, 11, true);
        doc.AddPicture(file, 12, false);
        doc.SetBackground(0, RGB(0, 128, 0), zeviq::ZKString());
        frame = new CFrameWnd; // deletes itself when its window goes
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CStartPageView);
        context.m_pCurrentDoc = &doc;
        ASSERT_TRUE(frame->Create(nullptr, CString("Start"), WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 800, 600), nullptr, 0, &context));
        frame->InitialUpdateFrame(&doc, TRUE);
        view = static_cast<CStartPageView *>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        frame->m_hWnd->activateWindow();
        // Activation is asynchronous, and Qt gives a widget the focus only in an active window, so
        // the wait has to come before SetFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame->m_hWnd));
        view->SetFocus();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (frame) {
            frame->DestroyWindow();
        }
    }
    // The index is the order of the AddPicture calls, not the button id: centreOf(0) is the
    // picture with id 11.
    QPoint centreOf(int index) const
    {
        CRect r;
        view->GetLayout()->getImage(index)->getImageRect(r);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    zktest::TempFolder folder;
    TaskPage doc;
    CFrameWnd *frame = nullptr;
    CStartPageView *view = nullptr;
};

TEST_F(StartPageView, AClickOnAnEnabledPictureGoesToTheDocumentWithItsId)
{
    QWidget *w = view->m_hWnd;
    QTest::mouseMove(w, centreOf(0));
    EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(w, Qt::LeftButton, {}, centreOf(0));
    QTest::mouseMove(w, centreOf(1));
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(view->GetLayout()->isMouseOverAnyImage());
    QTest::mouseClick(w, Qt::LeftButton, {}, centreOf(1));
    // Comparing the whole list proves both that the disabled picture sent nothing and that the
    // enabled one sent its id only once.
    EXPECT_EQ(doc.clicked, std::vector<unsigned>({11}));

    QImage shown = w->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(0, 128, 0)); // the background colour
}

TEST_F(StartPageView, TheCursorIsTheHandOverAnEnabledPictureAndTheArrowElsewhere)
{
    QWidget *w = view->m_hWnd;
    CRect first;
    view->GetLayout()->getImage(0)->getImageRect(first);
    // Lives on the stack with the frame as parent: it goes first and detaches itself, so the frame
    // does not delete it again.
    QLineEdit other(frame->m_hWnd);
    // The cases share one view and run in order. The one that moves the focus away stands last, as
    // nothing gives it back.
    const struct {
        const char *where;
        QPoint at;
        bool focusElsewhere;
        Qt::CursorShape shape;
    } cases[] = {
        {"the page's corner", QPoint(3, 4), false, Qt::ArrowCursor},
        {"an enabled picture", centreOf(0), false, Qt::PointingHandCursor},
        {"a disabled picture", centreOf(1), false, Qt::ArrowCursor},
        {"an enabled picture's corner", QPoint(first.left, first.top), false,
         Qt::PointingHandCursor},
        {"just outside it", QPoint(first.left - 1, first.top), false, Qt::ArrowCursor},
        {"an enabled picture, the focus elsewhere", centreOf(0) + QPoint(2, 2), true,
         Qt::PointingHandCursor},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        if (c.focusElsewhere) {
            other.show();
            other.setFocus();
            QApplication::processEvents();
        }
        QTest::mouseMove(w, c.at);
        EXPECT_EQ(w->cursor().shape(), c.shape);
    }
}

TEST_F(StartPageView, HoverEndsWhenAnotherWindowHasTheFocus)
{
    QWidget *w = view->m_hWnd;
    QTest::mouseMove(w, centreOf(0));
    // Hover has to be on first, or the later check for its end would prove nothing.
    ASSERT_TRUE(view->GetLayout()->isMouseOverAnyImage());
    QLineEdit other(frame->m_hWnd);
    other.show();
    other.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(view->HasFocus());
    // One pixel further is still inside the picture, so hover ends because of the focus and not
    // because the mouse left.
    QTest::mouseMove(w, centreOf(0) + QPoint(1, 1));
    EXPECT_FALSE(view->GetLayout()->isMouseOverAnyImage());
    QTest::mouseClick(w, Qt::LeftButton, {}, centreOf(0));
    EXPECT_TRUE(doc.clicked.empty());
}

TEST_F(StartPageView, TheFileCommandsAreGreyedAndTheFrameStaysOpen)
{
    for (UINT id : {ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        CCmdUI ui(id);
        EXPECT_TRUE(frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui)) << id;
        EXPECT_FALSE(ui.isEnabled()) << id;
    }
    frame->m_hWnd->close();
    // Runs whatever the close request left in the queue before checking that the window survived.
    QApplication::processEvents();
    EXPECT_TRUE(frame->IsWindow());
    EXPECT_EQ(doc.GetTitle(), CString("Tasks"));
}

TEST_F(StartPageView, TheLogoTextIsDrawnInItsFontAndTheGridStartsBelowIt)
{
    QWidget *w = view->m_hWnd;
    // The ink of the blue logo, and the top of the first picture.
    const auto logo = [&](int points) {
        doc.SetLogo(1, 1, zeviq::ZKString("Welcome"),
                    GFont(u"Arial", points, GFont::Bold, RGB(0, 0, 255)));
        // Makes the view take up the new logo before the picture is grabbed and the grid's top is
        // read.
        view->LoadImages();
        const QImage shown = w->grab().toImage();
        QRect ink;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Only pure blue counts, so blended edge pixels are left out; without any match
                // ink stays empty, which the assertions below catch.
                if (shown.pixelColor(x, y) == QColor(0, 0, 255)) {
                    ink = ink.united(QRect(x, y, 1, 1));
                }
            }
        }
        CRect picture;
        view->GetLayout()->getImage(0)->getImageRect(picture);
        return std::tuple(ink, picture.top);
    };
    const auto [small, smallTop] = logo(10);
    const auto [large, largeTop] = logo(30);
    ASSERT_FALSE(small.isEmpty());
    ASSERT_FALSE(large.isEmpty());
    // The font is three times as large; asking for more than twice the height leaves room for
    // rounding.
    EXPECT_GT(large.height(), 2 * small.height());
    EXPECT_NEAR(large.center().x(), w->width() / 2, 3);
    // QRect::bottom() is the last row inside the rectangle, so the ink must end above the
    // picture's first row.
    EXPECT_LT(small.bottom(), smallTop);
    EXPECT_LT(large.bottom(), largeTop);
}

} // namespace
