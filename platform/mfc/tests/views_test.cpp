// Scroll and form views in a real frame: what a scroll view draws follows its scroll
// position, and a form view is laid out by its dialog template or not made at all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "mfc/CDC.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CView.h"
#include "mfc/Resources.h"

namespace {

constexpr UINT IDD_FORM = 700;
constexpr int IDC_NAME = 1001;

// Draws a red square at the top left of its 1000 x 1000 page.
class SquareView : public CScrollView {
    DECLARE_DYNCREATE(SquareView)
public:
    int draws = 0;
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(1000, 1000)); }

protected:
    void OnDraw(CDC *dc) override
    {
        ++draws;
        dc->FillSolidRect(CRect(0, 0, 50, 50), RGB(255, 0, 0));
    }
};
IMPLEMENT_DYNCREATE(SquareView, CScrollView)

class MemberForm : public CFormView {
    DECLARE_DYNCREATE(MemberForm)
public:
    MemberForm() : CFormView(IDD_FORM) {}
};
IMPLEMENT_DYNCREATE(MemberForm, CFormView)

class Views : public ::testing::Test {
protected:
    void SetUp() override { mfc::ResourceModule::program().clear(); }
    void TearDown() override
    {
        if (frame) {
            frame->DestroyWindow();
        }
        mfc::ResourceModule::program().clear();
    }
    // A frame showing one view of the class; null when the view could not be made.
    CView *show(const CRuntimeClass *viewClass)
    {
        frame = new CFrameWnd; // deletes itself when its window goes
        CCreateContext context;
        context.m_pNewViewClass = viewClass;
        if (!frame->Create(nullptr, CString("Views"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                           nullptr, 0, &context)) {
            frame = nullptr;
            return nullptr;
        }
        frame->InitialUpdateFrame(nullptr, TRUE);
        QApplication::processEvents();
        return frame->GetActiveView();
    }

    CFrameWnd *frame = nullptr;
};

TEST_F(Views, AScrollViewDrawsItsPageMovedByTheScrollPosition)
{
    auto *view = static_cast<SquareView *>(show(RUNTIME_CLASS(SquareView)));
    ASSERT_NE(view, nullptr);
    auto *area = qobject_cast<QScrollArea *>(view->m_hWnd);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(view->GetTotalSize().cx, 1000);

    QImage top = area->viewport()->grab().toImage();
    EXPECT_GT(view->draws, 0);
    EXPECT_EQ(top.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_NE(top.pixelColor(60, 60), QColor(255, 0, 0));

    view->ScrollToPosition(CPoint(20, 30));
    EXPECT_EQ(view->GetScrollPosition().x, 20);
    EXPECT_EQ(view->GetScrollPosition().y, 30);
    QImage scrolled = area->viewport()->grab().toImage();
    EXPECT_EQ(scrolled.pixelColor(10, 10), QColor(255, 0, 0)); // (30, 40) of the page
    EXPECT_NE(scrolled.pixelColor(35, 25), QColor(255, 0, 0)); // (55, 55) of the page
}

TEST_F(Views, AFormViewIsLaidOutByItsTemplateAndWithoutOneIsNotMade)
{
    EXPECT_EQ(show(RUNTIME_CLASS(MemberForm)), nullptr);

    mfc::ResourceModule::program().addDialog(IDD_FORM, {"Member", CSize(200, 100), [](QWidget *p) {
                                                            auto *layout = new QVBoxLayout(p);
                                                            auto *edit = new QLineEdit(p);
                                                            layout->addWidget(edit);
                                                            mfc::bindControl(edit, IDC_NAME);
                                                        }});
    CView *form = show(RUNTIME_CLASS(MemberForm));
    ASSERT_NE(form, nullptr);
    CWnd *name = form->GetDlgItem(IDC_NAME);
    ASSERT_NE(name, nullptr);
    EXPECT_NE(qobject_cast<QLineEdit *>(name->m_hWnd), nullptr);
    EXPECT_TRUE(name->IsWindowVisible());
}

} // namespace
