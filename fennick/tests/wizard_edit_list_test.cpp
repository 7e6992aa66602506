// The editable list page on a sheet offscreen, with a small page of its own over an array of
// texts, clicked as a user clicks: buttons that follow the selection and the page's answers, a
// cancelled add that leaves the list as it was, a remove that moves the buttons on, row n
// showing record n, and short rows leaving their last cells empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QTableView>
#include <QTest>

#include "DialogAnswers.h"
#include "fennick/WizardEditList.h"
#include "lintrel/CGenericPropertySheet.h"

using fennicktest::DialogAnswers;
using zeviq::ZKString;

namespace {

using Rows = std::vector<std::vector<std::string>>;

class TextList : public WizardEditList {
public:
    explicit TextList(CGenericPropertySheet *sheet) : WizardEditList(sheet)
    {
        SetCaption(ZKString("Texts"));
        SetDescription(ZKString("Some texts."));
    }

    int GetRowCount() override { return static_cast<int>(rows.size()); }
    void GetColumnTitles(zeviq::ZKStringArray &titles) override
    {
        for (const char *t : {"Name", "Kind", "Note"})
            titles.add(t);
    }
    void GetRowTexts(int row, zeviq::ZKStringArray &texts) override
    {
        for (const std::string &t : rows[static_cast<size_t>(row)])
            texts.add(ZKString::fromUtf8(t));
    }
    bool CanAddExistingRow() override { return existing; }
    bool CanAddRow() override { return addable < 0 ? WizardEditList::CanAddRow() : addable != 0; }
    bool OnAddRow(int row) override
    {
        rows.push_back({"added " + std::to_string(row)});
        if (!acceptAdd) {
            rows.pop_back(); // the add was cancelled: the record goes again
            return false;
        }
        return true;
    }
    bool OnEditRow(int row) override
    {
        rows[static_cast<size_t>(row)][0] += " (edited)";
        return true;
    }
    bool OnRemoveRow(int row) override
    {
        rows.erase(rows.begin() + row);
        return true;
    }
    bool IsRowRemovable(int row) override { return rows[static_cast<size_t>(row)][0] != "fixed"; }

    Rows rows;
    bool existing = true;
    int addable = -1; // -1: the default
    bool acceptAdd = true;
};

bool on(TextList &page, int id) { return page.GetDlgItem(id)->m_hWnd->isEnabled(); }

void press(TextList &page, int id)
{
    auto *b = qobject_cast<QAbstractButton *>(page.GetDlgItem(id)->m_hWnd);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << id;
    b->click();
}

QPoint rowCentre(TextList &page, int row)
{
    QTableView *view = page.list().view();
    return view->visualRect(view->model()->index(row, 0)).center();
}

void clickRow(TextList &page, int row)
{
    QTest::mouseClick(page.list().view()->viewport(), Qt::LeftButton, {}, rowCentre(page, row));
}

std::vector<std::string> shown(TextList &page)
{
    std::vector<std::string> cells;
    CColorListCtrl &list = page.list();
    for (int row = 0; row < list.GetItemCount(); ++row)
        for (int column = 0; column < list.GetColumnCount(); ++column)
            cells.push_back(list.GetItemText(row, column).toUtf8());
    return cells;
}

// Runs the sheet with the page, drive acting on it once it shows; closed with Cancel.
void run(TextList &page, CGenericPropertySheet &sheet, const std::function<void()> &drive)
{
    bool ran = false;
    DialogAnswers answers(
        [&](QWidget *) {
            ran = true;
            drive();
            sheet.PressButton(IDCANCEL);
        },
        std::chrono::seconds(240));
    sheet.DoModal();
    EXPECT_TRUE(ran);
}

TEST(WizardEditList, ButtonsFollowTheSelectionAndThePagesAnswers)
{
    CGenericPropertySheet sheet(false, ZKString("Sheet"), nullptr);
    TextList page(&sheet);
    page.rows = {{"fixed", "a", "x"}, {"second", "b"}, {"third"}};
    sheet.AddPage(&page);
    run(page, sheet, [&] {
        EXPECT_EQ(page.GetDlgItem(WizardEditList::IDC_DESCRIPTION)->GetWindowText().toUtf8(),
                  "Some texts.");
        // Short rows leave their last cells empty.
        EXPECT_EQ(shown(page), (std::vector<std::string>{"fixed", "a", "x", "second", "b", "",
                                                         "third", "", ""}));
        EXPECT_EQ(page.GetSelectedRow(), -1);
        EXPECT_TRUE(on(page, WizardEditList::IDC_ADD));
        EXPECT_TRUE(on(page, WizardEditList::IDC_ADDEXISTING));
        EXPECT_FALSE(on(page, WizardEditList::IDC_EDIT));
        EXPECT_FALSE(on(page, WizardEditList::IDC_REMOVE));

        // A row the page keeps: edit only.
        clickRow(page, 0);
        EXPECT_EQ(page.GetSelectedRow(), 0);
        EXPECT_TRUE(on(page, WizardEditList::IDC_EDIT));
        EXPECT_FALSE(on(page, WizardEditList::IDC_REMOVE));
        clickRow(page, 1);
        EXPECT_TRUE(on(page, WizardEditList::IDC_REMOVE));

        // Edit by the button and by a double click: row n is record n.
        press(page, WizardEditList::IDC_EDIT);
        // A double click: the first click selects the row, the second edits it.
        clickRow(page, 2);
        QTest::mouseDClick(page.list().view()->viewport(), Qt::LeftButton, {}, rowCentre(page, 2));
        EXPECT_EQ(page.list().GetItemText(1, 0).toUtf8(), "second (edited)");
        EXPECT_EQ(page.list().GetItemText(2, 0).toUtf8(), "third (edited)");
        EXPECT_TRUE(page.IsModified());

        // A cancelled add leaves the list as it was; an accepted one appends the row.
        page.acceptAdd = false;
        press(page, WizardEditList::IDC_ADD);
        EXPECT_EQ(page.list().GetItemCount(), 3);
        EXPECT_EQ(page.rows.size(), 3u);
        page.acceptAdd = true;
        press(page, WizardEditList::IDC_ADD);
        ASSERT_EQ(page.list().GetItemCount(), 4);
        EXPECT_EQ(page.list().GetItemText(3, 0).toUtf8(), "added 3");

        // A remove moves the buttons on to what is selected then.
        clickRow(page, 1);
        press(page, WizardEditList::IDC_REMOVE);
        EXPECT_EQ(page.list().GetItemCount(), 3);
        EXPECT_EQ(page.list().GetItemText(1, 0).toUtf8(), page.rows[1][0]);
        const int selected = page.GetSelectedRow();
        EXPECT_EQ(on(page, WizardEditList::IDC_REMOVE),
                  selected >= 0 && page.IsRowRemovable(selected));
        EXPECT_EQ(on(page, WizardEditList::IDC_EDIT), selected >= 0);
    });
}

TEST(WizardEditList, AddFollowsAddExistingUnlessThePageSaysOtherwise)
{
    const struct {
        const char *name;
        bool existing;
        int addable;
        bool add, addExisting;
    } cases[] = {
        {"both by default", true, -1, true, true},
        {"neither by default", false, -1, false, false},
        {"add only", false, 1, true, false},
        {"add existing only", true, 0, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CGenericPropertySheet sheet(false, ZKString("Sheet"), nullptr);
        TextList page(&sheet);
        page.existing = c.existing;
        page.addable = c.addable;
        page.rows = {{"one"}};
        sheet.AddPage(&page);
        run(page, sheet, [&] {
            EXPECT_EQ(on(page, WizardEditList::IDC_ADD), c.add);
            EXPECT_EQ(on(page, WizardEditList::IDC_ADDEXISTING), c.addExisting);
        });
    }
}

} // namespace
