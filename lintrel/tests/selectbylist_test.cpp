// The list picker opened through the library's application object and answered as a user
// would: with the mouse, the buttons, Escape and the close box.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "lintrel/LintrelBase.h"
#include "lintrel/SelectByListDialog.h"
#include "mfc/Resources.h"

using zeviq::ZKString;
using zeviq::ZKStringArray;

namespace {

// Runs the list picker as a modal dialog and answers it from inside its own event loop. pick()
// queues a callback on a zero timer and then blocks until that callback has ended the dialog, so
// what the callback sees goes into captured locals that are checked after the call has returned.
// The callbacks reach the controls by dialog id, child() giving the Qt widget and listOf() the
// list's own wrapper. A callback that leaves the dialog open would keep the test from going on,
// which is why several end with Escape as a fallback.
ZKStringArray strings(std::initializer_list<const char *> items)
{
    ZKStringArray a;
    for (const char *s : items) {
        a.add(ZKString(s));
    }
    return a;
}

// Goes from the Qt dialog to its CWnd, from there to the control by id, and back to that control's
// Qt widget. The result is null when the dialog has no permanent CWnd, the id is absent or the
// widget is not a T.
template <typename T>
T *child(QWidget *dialog, int id)
{
    CWnd *dlg = CWnd::FromHandlePermanent(dialog);
    CWnd *c = dlg ? dlg->GetDlgItem(id) : nullptr;
    return c ? qobject_cast<T *>(c->m_hWnd) : nullptr;
}

CColorListCtrl *listOf(QWidget *dialog)
{
    CWnd *dlg = CWnd::FromHandlePermanent(dialog);
    CWnd *c = dlg ? dlg->GetDlgItem(IDC_SELECT_LIST) : nullptr;
    return dynamic_cast<CColorListCtrl *>(c);
}

// Opens the picker with drive acting on it once it shows.
INT_PTR pick(const ZKStringArray &rows, int &selected, std::function<void(QWidget *)> drive)
{
    // The timer has to be queued before the call below, which does not return while the dialog is
    // open. A failed ASSERT leaves only this lambda, not the test.
    QTimer::singleShot(0, [drive] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        drive(w);
    });
    return theLintrelBase.dlgSelectByList(ZKString("Select Database"),
                                          strings({"Name", "Number|right"}), rows, ZKString(";"),
                                          selected);
}

// visualRect works in viewport coordinates, so clicks at this point must be sent to
// view->viewport() and not to the view.
QPoint centreOf(QTableView *view, int row)
{
    return view->visualRect(view->model()->index(row, 0)).center();
}

TEST(SelectByList, ShowsTheRowsAndADoubleClickPicksOne)
{
    // Neither a row index nor -1, so the 1 expected below must have been written by the call.
    int selected = 99;
    bool okGreyed = false;
    bool okAfterClick = false;
    QString caption;
    QString instruction;
    int rows = 0;
    int cells = 0;
    QString second;
    QString alignedRight;
    auto result = pick(strings({"A;1", "B;2"}), selected, [&](QWidget *d) {
        caption = d->windowTitle();
        instruction = child<QLabel>(d, IDC_SELECT_DESCRIPTION)->text();
        auto *ok = child<QPushButton>(d, IDOK);
        okGreyed = !ok->isEnabled();
        CColorListCtrl *list = listOf(d);
        ASSERT_NE(list, nullptr);
        rows = list->GetItemCount();
        cells = list->GetRow(1)->GetCellCount();
        second = QString::fromUtf16(list->GetItemText(1, 0).t_str());
        // Column 1 was declared as "Number|right". Its alignment is kept as hexadecimal text, so
        // the "40000" expected below means 0x40000.
        alignedRight = QString::number(list->GetColumn(1)->GetTextAlign(), 16);
        auto *view = list->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(view, 0));
        okAfterClick = ok->isEnabled();
        // A double click is a click and the double-click that follows it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(view, 1));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centreOf(view, 1));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(caption, "Select Database");
    EXPECT_EQ(instruction, "Select the item required from the list below");
    EXPECT_TRUE(okGreyed);
    EXPECT_TRUE(okAfterClick);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cells, 2);
    EXPECT_EQ(second, "B");
    EXPECT_EQ(alignedRight, "40000");
}

TEST(SelectByList, EveryWayOfLeavingWithoutOkGivesCancelAndMinusOne)
{
    struct Way {
        const char *how;
        std::function<void(QWidget *)> act;
    } ways[] = {
        {"Cancel button",
         [](QWidget *d) {
             // A row is selected first, to show that Cancel gives -1 even when there was a
             // selection to return.
             listOf(d)->SelectItem(1);
             QTest::mouseClick(child<QPushButton>(d, IDCANCEL), Qt::LeftButton);
         }},
        {"Escape", [](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"close box", [](QWidget *d) { d->close(); }},
        // Return with nothing selected: OK is greyed, so the dialog stays until Escape.
        {"Return without a selection",
         [](QWidget *d) {
             QTest::keyClick(d, Qt::Key_Return);
             EXPECT_TRUE(d->isVisible());
             QTest::keyClick(d, Qt::Key_Escape);
         }},
    };
    for (const auto &way : ways) {
        // Starts at a value that no way of leaving should give, so a variable left untouched fails
        // the check for -1.
        int selected = 5;
        EXPECT_EQ(pick(strings({"A;1", "B;2"}), selected, way.act), IDCANCEL) << way.how;
        EXPECT_EQ(selected, -1) << way.how;
    }
}

TEST(SelectByList, EmptyRowStringsKeepTheirPlaceInsideAndGiveNoRowsAtTheEnd)
{
    int selected = -1;
    int rows = 0;
    QString third;
    // The empty string between A and C keeps index 1, so C stays at index 2 and is returned as 2.
    // The two at the end make no rows: five strings give three rows.
    auto result = pick(strings({"A;1", "", "C;3", "", ""}), selected, [&](QWidget *d) {
        CColorListCtrl *list = listOf(d);
        rows = list->GetItemCount();
        third = QString::fromUtf16(list->GetItemText(2, 0).t_str());
        list->SelectItem(2);
        QTest::mouseClick(child<QPushButton>(d, IDOK), Qt::LeftButton);
        // Without this a greyed OK would leave the dialog open and the test hanging instead of
        // failing.
        if (d->isVisible()) {
            QTest::keyClick(d, Qt::Key_Escape); // OK could not be pressed
        }
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(third, "C");
    EXPECT_EQ(selected, 2);
}

TEST(SelectByList, ACallersDescriptionTakesTheInstructionLine)
{
    SelectByListDialog dialog;
    dialog.setDescription(ZKString("Pick the club whose database opens"));
    dialog.columns().add(ZKString("Club"));
    SelectByListRow row;
    row.cells.add(zeviq::ZKValue(ZKString("North")));
    row.color = static_cast<int>(RGB(200, 0, 0));
    dialog.rows().add(row);
    QString shown;
    COLORREF colour = 0;
    // pick() takes neither a description nor a row colour, so the dialog is built here and its
    // answer queued by hand. Capturing by reference works because DoModal blocks while these
    // locals are still in scope.
    QTimer::singleShot(0, [&] {
        QWidget *d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        shown = child<QLabel>(d, IDC_SELECT_DESCRIPTION)->text();
        colour = listOf(d)->GetRow(0)->GetTextColor(true);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, "Pick the club whose database opens");
    EXPECT_EQ(colour, RGB(200, 0, 0));
}

TEST(SelectByList, TheLibrarysOwnListShowsInAProgramThatNumbersATemplateAsItDoes)
{
    // Registers a template under the picker's own id that holds just a label. If the picker were
    // built from it, listOf() would give null and rows would stay -1.
    mfc::ResourceModule::program().addDialog(
        IDD_SELECT_BY_LIST,
        {"Program box", CSize(200, 100), [](QWidget *page) { new QLabel(page); }});
    // Both endings are tried because the program's template must be back in place after OK as well
    // as after Cancel.
    for (const INT_PTR ending : {INT_PTR(IDOK), INT_PTR(IDCANCEL)}) {
        int selected = 5;
        int rows = -1;
        auto result = pick(strings({"A;1", "B;2"}), selected, [&](QWidget *d) {
            CColorListCtrl *list = listOf(d);
            rows = list ? list->GetItemCount() : -1;
            if (list && ending == IDOK) {
                list->SelectItem(1);
                QTest::mouseClick(child<QPushButton>(d, IDOK), Qt::LeftButton);
            }
            if (d->isVisible()) {
                QTest::keyClick(d, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(result, ending);
        EXPECT_EQ(rows, 2);
        EXPECT_EQ(selected, ending == IDOK ? 1 : -1);
        // The program's template is found again once the call is over.
        const mfc::DialogTemplate *found = mfc::findDialog(IDD_SELECT_BY_LIST);
        EXPECT_EQ(found ? found->caption : CString(), CString("Program box"));
    }
    // The program's module outlives this test, so the template would otherwise still be registered
    // for tests that run later.
    mfc::ResourceModule::program().clear();
}

} // namespace
