// The small window classes the programs share, offscreen: the report wizards' base, the
// document frame, the editable list page and the start page that waits for the database or
// the membership server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "DialogAnswers.h"
#include "DialogControls.h"
#include "Eventually.h"
#include "FennickTestSupport.h"
#include "MembershipServer.h"
#include "TempFolder.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/KVRReportWizard.h"
#include "fennick/MDIChildFrame.h"
#include "fennick/OptionsWizardEditList.h"
#include "fennick/StartPageView.h"
#include "mfc/CException.h"
#include "mfc/CFrameWnd.h"
#include "mfc/Resources.h"

using fennicktest::clickRow;
using fennicktest::DialogAnswers;
using fennicktest::enabled;
using fennicktest::press;
using zeviq::ZKString;

namespace {

constexpr int VisitLogger = 20002;

// A report page that tells its wizard when it becomes active, as the report pages do.
class ReportPage : public CGenericPropertyPage {
public:
    ReportPage(KVRReportWizard *wizard, UINT id)
        : CGenericPropertyPage(wizard, id), m_wizard(wizard)
    {
        static const bool added = [] {
            for (UINT page : {9101u, 9102u})
                mfc::ResourceModule::program().addDialog(
                    page, {CString("Report group"), CSize(200, 100), [](QWidget *) {}});
            return true;
        }();
        (void)added;
    }
    BOOL OnSetActive() override
    {
        m_wizard->SetIndex(this);
        return CGenericPropertyPage::OnSetActive();
    }

private:
    KVRReportWizard *m_wizard;
};

TEST(ReportWizard, ItGivesTheDialogIdOfThePageThatBecameActive)
{
    KVRReportWizard wizard(false, 0, nullptr);
    ReportPage first(&wizard, 9101), second(&wizard, 9102);
    wizard.AddPage(&first);
    wizard.AddPage(&second);
    EXPECT_EQ(wizard.GetIndex(), 0);
    EXPECT_EQ(wizard.GetPageID(), 9101u);
    int indexShown = -1;
    UINT idShown = 0;
    DialogAnswers answers([&](QWidget *) {
        wizard.GetTabControl()->setCurrentIndex(1);
        indexShown = wizard.GetIndex();
        idShown = wizard.GetPageID();
        wizard.EndDialog(IDCANCEL);
    });
    wizard.DoModal();
    EXPECT_EQ(indexShown, 1);
    EXPECT_EQ(idShown, 9102u);

    // A page of another sheet has no index here, and no page is there to give an id.
    KVRReportWizard other(false, 0, nullptr);
    ReportPage stranger(&other, 9101);
    wizard.SetIndex(&stranger);
    EXPECT_THROW(wizard.GetPageID(), CInvalidArgException);
}

TEST(DocumentFrame, ItIsMadeByItsRunTimeClassWithItsOneStyle)
{
    std::unique_ptr<CObject> made(RUNTIME_CLASS(MDIChildFrame)->CreateObject());
    auto *frame = dynamic_cast<MDIChildFrame *>(made.get());
    ASSERT_TRUE(frame);
    CREATESTRUCT cs;
    cs.style = WS_OVERLAPPEDWINDOW;
    ASSERT_TRUE(frame->PreCreateWindow(cs));
    EXPECT_EQ(cs.style, 0x51CF8000u);
}

// A page that gives only its rows and an edit of one row, as the simplest derived page does.
class NamesPage : public OptionsWizardEditList {
public:
    using OptionsWizardEditList::OptionsWizardEditList;
    int GetRowCount() override { return static_cast<int>(names.size()); }
    void GetColumnTitles(zeviq::ZKStringArray &titles) override
    {
        titles.add("Name");
        titles.add("Number");
    }
    void GetRowTexts(int row, zeviq::ZKStringArray &texts) override
    {
        texts.add(names[row]);
        texts.add(ZKString::valueOf(row));
    }
    bool OnEditRow(int row) override
    {
        edited.push_back(row);
        if (row == static_cast<int>(names.size()))
            names.push_back("added");
        else
            names[row] = "edited";
        return true;
    }
    bool IsRowRemovable(int row) override { return row != 0; }
    bool OnRemoveRow(int row) override
    {
        names.erase(names.begin() + row);
        return true;
    }

    std::vector<std::string> names;
    std::vector<int> edited;
};

TEST(EditListPage, TheButtonsAddEditAndRemoveRowsOfALongList)
{
    CGenericPropertySheet sheet(false, ZKString("Options"), nullptr);
    NamesPage page(&sheet);
    for (int i = 0; i < 10000; ++i)
        page.names.push_back("name " + std::to_string(i));
    page.SetDescription("The people");
    sheet.AddPage(&page);
    struct Seen {
        int rows, selected;
        bool add, edit, remove;
    };
    std::vector<Seen> seen;
    std::string description, afterEdit, afterAdd;
    bool modifiedBefore = true, iconsSet = false;
    DialogAnswers answers(
        [&](QWidget *) {
            auto look = [&] {
                seen.push_back({page.m_list.GetItemCount(), page.GetSelectedRow(),
                                enabled(&page, NamesPage::IDC_ADD),
                                enabled(&page, NamesPage::IDC_EDIT),
                                enabled(&page, NamesPage::IDC_REMOVE)});
            };
            description = page.GetDlgItem(NamesPage::IDC_DESCRIPTION)->GetWindowText().toUtf8();
            iconsSet = true;
            for (int id : {NamesPage::IDC_ADD, NamesPage::IDC_EDIT, NamesPage::IDC_REMOVE})
                iconsSet =
                    iconsSet &&
                    !qobject_cast<QAbstractButton *>(page.GetDlgItem(id)->m_hWnd)->icon().isNull();
            modifiedBefore = page.IsModified();
            look(); // nothing selected
            clickRow(page.m_list, 0);
            look(); // the first row cannot be removed
            clickRow(page.m_list, 5);
            look();
            press(&page, NamesPage::IDC_EDIT);
            afterEdit = page.m_list.GetItemText(5, 0).toUtf8();
            press(&page, NamesPage::IDC_ADD);
            afterAdd = page.m_list.GetItemText(10000, 0).toUtf8() + " " +
                       page.m_list.GetItemText(10000, 1).toUtf8();
            look();
            clickRow(page.m_list, 7);
            press(&page, NamesPage::IDC_REMOVE);
            look();
            sheet.EndDialog(IDCANCEL);
        },
        std::chrono::seconds(120)); // the long list fills before the page shows
    sheet.DoModal();
    EXPECT_EQ(description, "The people");
    EXPECT_TRUE(iconsSet);
    EXPECT_FALSE(modifiedBefore);
    ASSERT_EQ(seen.size(), 5u);
    // Edit follows any selection, Remove one of a row other than the first; Add is always on.
    const int selected[] = {-1, 0, 5, 5, seen[4].selected};
    const int rows[] = {10000, 10000, 10000, 10001, 10000};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].rows, rows[i]);
        EXPECT_EQ(seen[i].selected, selected[i]);
        EXPECT_TRUE(seen[i].add);
        EXPECT_EQ(seen[i].edit, seen[i].selected >= 0);
        EXPECT_EQ(seen[i].remove, seen[i].selected > 0);
    }
    EXPECT_EQ(page.edited, (std::vector<int>{5, 10000}));
    EXPECT_EQ(afterEdit, "edited");
    EXPECT_EQ(afterAdd, "added 10000");
    EXPECT_EQ(page.names.size(), 10000u);
    EXPECT_EQ(page.names[7], "name 8");
    EXPECT_TRUE(page.IsModified());
}

class TaskPage : public CStartPageDoc {
public:
    TaskPage() : CStartPageDoc(ZKString("Tasks"), 0, 0) { m_bAutoDelete = FALSE; }
    std::vector<unsigned> clicked;
    void OnButtonClicked(unsigned id) override { clicked.push_back(id); }
};

// The waiting start page in a real frame over a start page of one picture on green.
class WaitingStartPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage square(64, 64, QImage::Format_RGB32);
        square.fill(Qt::red);
        square.save(QString::fromStdString(pictures.file("task.png")), "PNG");
        doc.AddPicture(ZKString(pictures.file("task.png")), 11, true);
        doc.SetBackground(0, RGB(0, 128, 0), ZKString());
        frame = new CFrameWnd; // deletes itself when its window goes
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(StartPageView);
        context.m_pCurrentDoc = &doc;
        ASSERT_TRUE(frame->Create(nullptr, CString("Start"), WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 800, 600), nullptr, 0, &context));
        frame->InitialUpdateFrame(&doc, TRUE);
        view = dynamic_cast<StartPageView *>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        view->SetFocus();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (frame)
            frame->DestroyWindow();
        theAppConfig.closeDatabase();
    }
    QImage shown() const { return view->m_hWnd->grab().toImage(); }
    // Whether the page is the grey waiting page with white writing on it.
    bool waitingPageShown() const
    {
        const QImage image = shown();
        bool white = false;
        for (int y = 0; y < image.height() && !white; ++y)
            for (int x = 0; x < image.width() && !white; ++x)
                white = image.pixelColor(x, y) == QColor(255, 255, 255);
        return image.pixelColor(2, 2) == QColor(100, 100, 100) && white;
    }
    QPoint pictureCentre() const
    {
        CRect r;
        view->GetLayout()->getImage(0)->getImageRect(r);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void clickPicture() { QTest::mouseClick(view->m_hWnd, Qt::LeftButton, {}, pictureCentre()); }
    // The cursor shown after the mouse moved over the picture from the page's corner.
    Qt::CursorShape cursorOverPicture(int nudge)
    {
        QTest::mouseMove(view->m_hWnd, QPoint(3, 3 + nudge));
        QTest::mouseMove(view->m_hWnd, pictureCentre() + QPoint(nudge, nudge));
        return view->m_hWnd->cursor().shape();
    }

    fennicktest::Installation install;
    zktest::TempFolder pictures;
    TaskPage doc;
    CFrameWnd *frame = nullptr;
    StartPageView *view = nullptr;
};

TEST_F(WaitingStartPage, ALocalProgramWaitsForItsDatabase)
{
    ASSERT_TRUE(theAppConfig.init(VisitLogger, nullptr, true, true));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->m_hWnd, 60000));
    EXPECT_EQ(cursorOverPicture(0), Qt::PointingHandCursor);
    ASSERT_TRUE(theAppConfig.closeDatabase());
    ASSERT_FALSE(theAppDB.isOpen());
    EXPECT_TRUE(waitingPageShown());
    EXPECT_EQ(cursorOverPicture(1), Qt::ArrowCursor) << "no hand over the waiting page";
    clickPicture();
    EXPECT_TRUE(doc.clicked.empty());

    ASSERT_EQ(0u, theAppDB.open());
    EXPECT_EQ(shown().pixelColor(2, 2), QColor(0, 128, 0));
    EXPECT_EQ(cursorOverPicture(2), Qt::PointingHandCursor);
}

TEST_F(WaitingStartPage, AClientOfTheMembershipServerWaitsForItsConnection)
{
    zktest::MembershipServer server;
    zktest::TempFolder served;
    theAppConfig.setProductValue("PRODUCT_MAJOR_VERSION", 4);
    ASSERT_TRUE(server.start());
    install.setMachine("", "hostname", "127.0.0.1");
    install.setMachine("", "port", server.port());
    server.setDatabase(0, 1,
                       "filename=" + AppDatabase::encodeParam(served.file("served.db")).toUtf8() +
                           "&create=1");
    ASSERT_TRUE(theAppConfig.init(VisitLogger, nullptr, false, true));
    const int port = server.port();
    EXPECT_EQ(shown().pixelColor(2, 2), QColor(0, 128, 0));

    server.stop();
    ASSERT_TRUE(
        zktest::eventually([] { return !theFennick.isConnected(); }, std::chrono::seconds(120)));
    EXPECT_TRUE(theAppDB.isOpen()) << "the database alone does not make a client ready";
    EXPECT_TRUE(waitingPageShown());
    clickPicture();
    EXPECT_TRUE(doc.clicked.empty());

    ASSERT_TRUE(server.start(port));
    ASSERT_TRUE(
        zktest::eventually([] { return theFennick.isConnected(); }, std::chrono::seconds(120)));
    EXPECT_EQ(shown().pixelColor(2, 2), QColor(0, 128, 0));

    theFennick.shutdown();
    theAppConfig.setProductValue("PRODUCT_MAJOR_VERSION", 2);
    theAppConfig.init(VisitLogger, nullptr, true, false); // back to run mode 1
}

} // namespace
