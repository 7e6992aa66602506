// The colour list on a real table view: columns, rows and their objects kept in step with
// the view, colours, selection helpers, and the looks of a rendered list checked by pixel.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "lintrel/CColorListCtrl.h"
#include "mfc/CDC.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;
using zeviq::ZKStringArray;

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 160, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Yellow = RGB(255, 255, 0);

QColor qcolor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A list in a window beside a line edit, so that either can hold the focus.
class ListWindow {
public:
    explicit ListWindow(CColorListCtrl &list, int width = 300, int height = 200)
    {
        m_window.setLayout(new QVBoxLayout);
        m_window.layout()->setContentsMargins(0, 0, 0, 0);
        m_edit = new QLineEdit(&m_window);
        m_window.layout()->addWidget(m_edit);
        list.Create(nullptr, CString(), WS_CHILD | WS_VISIBLE, CRect(), nullptr, 1202);
        m_view = list.view();
        m_view->setParent(&m_window);
        m_window.layout()->addWidget(m_view);
        m_window.resize(width, height);
        m_window.show();
        QApplication::processEvents();
    }
    QTableView *view() const { return m_view; }
    void focusList(bool list)
    {
        m_window.activateWindow();
        (list ? static_cast<QWidget *>(m_view) : m_edit)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    // The list's viewport as drawn now.
    QImage render() const { return m_view->viewport()->grab().toImage(); }

private:
    QWidget m_window;
    QLineEdit *m_edit = nullptr;
    QTableView *m_view = nullptr;
};

ZKStringArray texts(std::initializer_list<const char *> items)
{
    ZKStringArray a;
    for (const char *s : items) {
        a.add(ZKString(s));
    }
    return a;
}

TEST(ColorList, SetColumnsTakesTitlesAndAlignmentWords)
{
    struct Case {
        const char *entry;
        const char *title;
        int bits;
        Qt::Alignment header;
    } cases[] = {
        {"Name", "Name", 0, Qt::AlignLeft},
        {"Fee|right", "Fee", CListCtrlCell::AlignRight, Qt::AlignRight},
        {"Code|CENTRE", "Code", CListCtrlCell::AlignCenter, Qt::AlignHCenter},
        {"Town|Center", "Town", CListCtrlCell::AlignCenter, Qt::AlignHCenter},
        {"Kind|LEFT", "Kind", CListCtrlCell::AlignLeft, Qt::AlignLeft},
        {"Note|middle", "Note", 0, Qt::AlignLeft},
        {"|right", "|right", 0, Qt::AlignLeft},
    };
    CColorListCtrl list;
    ListWindow window(list);
    ZKStringArray entries;
    for (const auto &c : cases) {
        entries.add(ZKString(c.entry));
    }
    // Replacing columns twice leaves only the second set.
    list.SetColumns(texts({"Old", "Older"}));
    list.SetColumns(entries);
    ASSERT_EQ(list.GetColumnCount(), static_cast<int>(std::size(cases)));
    auto *model = window.view()->model();
    for (int i = 0; i < list.GetColumnCount(); ++i) {
        const auto &c = cases[i];
        EXPECT_EQ(list.GetColumnTitle(i), ZKString(c.title)) << c.entry;
        EXPECT_EQ(list.GetColumn(i)->GetTextAlign(), c.bits) << c.entry;
        EXPECT_EQ(list.GetColumn(i)->GetIndex(), i) << c.entry;
        auto align =
            model->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
            Qt::AlignHorizontal_Mask;
        EXPECT_EQ(align, c.header) << c.entry;
        EXPECT_EQ(model->headerData(i, Qt::Horizontal).toString(), QString(c.title)) << c.entry;
        // Fitted to the header at least.
        EXPECT_GE(list.GetColumnWidth(i),
                  window.view()->fontMetrics().horizontalAdvance(QString(c.title)))
            << c.entry;
    }
    EXPECT_EQ(list.GetColumnTitle(99), ZKString());
    // A width is cut to 16 bits as the list's message carries it.
    list.SetAllColumnWidths(0x10000 + 40);
    EXPECT_EQ(list.GetColumnWidth(0), 40);
    EXPECT_EQ(list.GetColumn(0)->GetWidth(), 40);
}

// A column fitted to its texts follows a text that changed and a font that changed, whatever
// it measured before.
TEST(ColorList, AColumnFittedAgainFollowsChangedTextsAndFonts)
{
    CColorListCtrl list;
    ListWindow window(list);
    list.SetColumns(texts({"N"}));
    list.Add(texts({"WW"}), -1, -1, nullptr);
    list.Add(texts({"i"}), -1, -1, nullptr);
    const auto fitted = [&] {
        list.SetColumnWidth(0, LVSCW_AUTOSIZE);
        return list.GetColumnWidth(0);
    };
    const auto advance = [&](const char *text) {
        return window.view()->fontMetrics().horizontalAdvance(QString(text)) + 6;
    };
    EXPECT_EQ(fitted(), advance("WW"));
    list.SetItemText(1, 0, ZKString("WWWWWWWWWW"));
    EXPECT_EQ(fitted(), advance("WWWWWWWWWW"));
    list.SetItemText(1, 0, ZKString("i"));
    EXPECT_EQ(fitted(), advance("WW"));
    QFont larger = window.view()->font();
    larger.setPointSizeF(larger.pointSizeF() * 3);
    window.view()->setFont(larger);
    EXPECT_EQ(fitted(), advance("WW"));
    EXPECT_GT(advance("WW"), QFontMetrics(QFont()).horizontalAdvance(QString("WW")) + 6);
}

// The list keeps each cell's measured width: fitted after texts, rows, columns and images
// changed, a column is as wide as the view's own fitting makes it, with all rows measured and
// with only as many as the header's precision lets it.
TEST(ColorList, AFittedColumnIsAsWideAsTheViewFitsIt)
{
    for (const int precision : {-1, 1000, 6}) {
        SCOPED_TRACE(precision);
        CColorListCtrl list;
        ListWindow window(list, 400, 120);
        QTableView *view = window.view();
        view->horizontalHeader()->setResizeContentsPrecision(precision);
        list.SetColumns(texts({"Name", "A much longer title", "T"}));
        for (int i = 0; i < 30; ++i) {
            const std::string name(static_cast<size_t>(1 + i % 7), 'W');
            const std::string town = i == 20 ? "the widest town of them all" : "Bath";
            list.Add(texts({name.c_str(), "x", town.c_str()}), -1, -1, nullptr);
        }
        const auto same = [&](const char *when) {
            SCOPED_TRACE(when);
            for (int c = 0; c < list.GetColumnCount(); ++c) {
                list.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
                const int ours = list.GetColumnWidth(c);
                view->resizeColumnToContents(c);
                EXPECT_EQ(ours, view->columnWidth(c)) << "column " << c;
            }
        };
        same("filled");
        list.SetItemText(2, 0, ZKString("WWWWWWWWWWWWWWWW"));
        list.SetItemText(25, 1, ZKString("a text wider than its column's title"));
        same("texts changed");
        list.DeleteItem(2);
        list.InsertItem(0, ZKString("WWWWWWWWWWWWWWWWWWWWWWWWW"));
        same("rows removed and added");
        list.InsertColumn(0, ZKString("New"));
        list.SetItemText(4, 0, ZKString("a new column's text"));
        same("a column added before the others");
        QPixmap icon(16, 16);
        icon.fill(Qt::red);
        list.SetImageList(QList<QIcon>{QIcon(icon)}, LVSIL_SMALL);
        same("images given");
        view->setShowGrid(true);
        same("the grid shown");
        list.SetColumnTitle(2, ZKString("A title wider than every text of its column"));
        same("a title changed");
        QFont larger = view->horizontalHeader()->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        view->horizontalHeader()->setFont(larger);
        same("the header's font changed");
    }
}

// Many rows removed at once, inside a redraw batch or outside one: the rows left keep their
// texts, colours and data, and their row and cell objects their new places; a list that names
// a row twice, out of order or past the end removes nothing.
TEST(ColorList, RowsRemovedTogetherLeaveTheOthersInStep)
{
    for (const bool batch : {true, false}) {
        SCOPED_TRACE(batch ? "in a batch" : "outside a batch");
        CColorListCtrl list;
        ListWindow window(list);
        list.SetColumns(texts({"Name", "Town"}));
        int data[10] = {};
        for (int i = 0; i < 10; ++i) {
            const std::string name = "R" + std::to_string(i);
            list.Add(texts({name.c_str(), "T"}), -1, -1, &data[i]);
        }
        list.SetCellTextColor(5, 1, Red);
        for (const std::vector<int> &bad : {std::vector<int>{2, 2}, std::vector<int>{5, 1},
                                            std::vector<int>{3, 10}, std::vector<int>{-1}}) {
            EXPECT_FALSE(list.DeleteItems(bad));
            EXPECT_EQ(list.GetItemCount(), 10);
        }
        if (batch) {
            list.SetRedraw(FALSE);
        }
        EXPECT_TRUE(list.DeleteItems({0, 3, 4, 9}));
        if (batch) {
            list.SetRedraw(TRUE);
        }
        ASSERT_EQ(list.GetItemCount(), 6);
        ASSERT_EQ(window.view()->model()->rowCount(), 6);
        const char *left[] = {"R1", "R2", "R5", "R6", "R7", "R8"};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(list.GetCell(i, 0)->GetText(), ZKString(left[i]));
            EXPECT_EQ(list.GetRow(i)->GetIndex(), i);
            EXPECT_EQ(list.GetCell(i, 0)->GetRow(), list.GetRow(i));
            EXPECT_EQ(window.view()->model()->index(i, 0).data().toString(), QString(left[i]));
        }
        EXPECT_EQ(list.GetCell(2, 1)->GetTextColor(true), Red);
        EXPECT_EQ(list.FindData(reinterpret_cast<DWORD_PTR>(&data[8])), 5);
        EXPECT_EQ(list.FindData(reinterpret_cast<DWORD_PTR>(&data[9])), -1);
        EXPECT_TRUE(list.DeleteItems({}));
        EXPECT_EQ(list.GetItemCount(), 6);
    }
}

// A redraw batch that changes only texts, or nothing, keeps the selected rows and the current
// one, as a list refreshed on a timer must; one that adds or removes rows leaves the view in
// step with the rows.
TEST(ColorList, ARedrawBatchOfTextsKeepsTheSelection)
{
    CColorListCtrl list;
    ListWindow window(list);
    list.SetColumns(texts({"Name", "Town"}));
    for (int i = 0; i < 5; ++i) {
        list.Add(texts({"R", "T"}));
    }
    window.view()->selectionModel()->setCurrentIndex(window.view()->model()->index(3, 0),
                                                     QItemSelectionModel::NoUpdate);
    list.SelectItem(1);
    list.SelectItem(3);
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "texts changed" : "nothing changed");
        list.SetRedraw(FALSE);
        if (change) {
            list.SetItemText(3, 1, ZKString("Town"));
            list.SetRowTextColor(4, Red);
        }
        list.SetRedraw(TRUE);
        QApplication::processEvents();
        EXPECT_EQ(list.GetFirstSelectedRow(), 1);
        EXPECT_EQ(list.GetLastSelectedRow(), 3);
        EXPECT_EQ(window.view()->currentIndex().row(), 3);
    }
    EXPECT_EQ(window.view()->model()->index(3, 1).data().toString(), QString("Town"));

    // Rows added and removed in one batch, with a text changed before them.
    list.SetRedraw(FALSE);
    list.SetItemText(0, 0, ZKString("First"));
    list.Add(texts({"Added", "T"}));
    EXPECT_TRUE(list.DeleteItems({1, 2}));
    list.SetRedraw(TRUE);
    QApplication::processEvents();
    ASSERT_EQ(window.view()->model()->rowCount(), 4);
    EXPECT_EQ(window.view()->model()->index(0, 0).data().toString(), QString("First"));
    EXPECT_EQ(window.view()->model()->index(3, 0).data().toString(), QString("Added"));
}

TEST(ColorList, RowCellAndColumnObjectsFollowTheViewsInsertsAndRemovals)
{
    CColorListCtrl list;
    ListWindow window(list);
    list.SetColumns(texts({"Name", "Town"}));
    int data[4] = {};
    for (int i = 0; i < 3; ++i) {
        ZKString name = ZKString("M") + ZKString(std::to_string(i));
        EXPECT_EQ(list.Add(texts({"", "T"}), -1, -1, &data[i]), i);
        list.SetItemText(i, 0, name);
    }
    EXPECT_EQ(list.Insert(1, texts({"New", "Here"}), 2, 0, &data[3]), 1);
    ASSERT_EQ(list.GetItemCount(), 4);
    // Names M0 New M1 M2.
    EXPECT_EQ(list.GetCell(1, 0)->GetText(), ZKString("New"));
    EXPECT_EQ(list.GetCell(1, 1)->GetText(), ZKString("Here"));
    EXPECT_EQ(list.GetItemImage(1), 2);
    EXPECT_EQ(list.GetItemStateImage(1), 0);
    EXPECT_EQ(list.GetItemStateImage(0), -1);
    EXPECT_EQ(list.FindData(reinterpret_cast<DWORD_PTR>(&data[3])), 1);
    EXPECT_EQ(list.FindData(reinterpret_cast<DWORD_PTR>(&data[2])), 3);
    EXPECT_EQ(list.FindData(12345), -1);

    // A cell colour set before the removal moves up with its row.
    list.SetCellTextColor(3, 1, Red);
    ASSERT_TRUE(window.view()->model()->removeRow(1));
    ASSERT_EQ(list.GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(list.GetRow(i), nullptr);
        EXPECT_EQ(list.GetRow(i)->GetIndex(), i);
        EXPECT_EQ(list.GetCell(i, 0)->GetRow(), list.GetRow(i));
    }
    EXPECT_EQ(list.GetCell(1, 0)->GetText(), ZKString("M1"));
    EXPECT_EQ(list.GetCell(2, 1)->GetTextColor(true), Red);
    EXPECT_EQ(list.FindData(reinterpret_cast<DWORD_PTR>(&data[3])), -1);

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetCell(0, 0)->GetText(), ZKString("M1"));
    EXPECT_FALSE(list.DeleteItem(7));
    EXPECT_EQ(list.GetRow(2), nullptr);
    EXPECT_EQ(list.GetCell(0, 2), nullptr);
    EXPECT_EQ(list.GetCell(-1, 0), nullptr);

    // A column made after the rows gives them no cell; rows made after it have one.
    list.InsertColumn(2, ZKString("Late"));
    EXPECT_EQ(list.GetCell(0, 2), nullptr);
    EXPECT_EQ(list.Add(texts({"N", "T", "L"})), 2);
    EXPECT_NE(list.GetCell(2, 2), nullptr);
    EXPECT_EQ(list.GetCell(2, 2)->GetText(), ZKString("L"));

    // Colours for rows past the end change nothing.
    list.SetRowTextColor(99, Red);
    list.SetCellTextColor(99, 0, Red);

    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetRow(0), nullptr);
    EXPECT_EQ(window.view()->model()->rowCount(), 0);
}

TEST(ColorList, ColoursResolveFromCellColumnRowListAndSystem)
{
    CColorListCtrl list;
    ListWindow window(list);
    list.SetColumns(texts({"A", "B", "C"}));
    list.Add(texts({"1", "2", "3"}));
    const COLORREF listText = list.GetTextColor();
    const COLORREF listBack = list.GetBackgroundColor();
    CListCtrlCell *a = list.GetCell(0, 0);
    CListCtrlCell *b = list.GetCell(0, 1);
    CListCtrlCell *c = list.GetCell(0, 2);

    EXPECT_EQ(a->GetTextColor(), listText);
    EXPECT_EQ(a->GetBackgroundColor(), listBack);
    EXPECT_EQ(a->GetTextColor(true), CLR_NONE);

    list.SetRowTextColor(0, Red);
    list.SetRowBackgroundColor(0, Yellow);
    list.SetColumnTextColor(1, Green);
    list.SetCellTextColor(0, 2, Blue);
    list.SetColumnTextColor(2, Green);
    struct Case {
        CListCtrlCell *cell;
        COLORREF text;
        COLORREF back;
    } cases[] = {{a, Red, Yellow}, {b, Green, Yellow}, {c, Blue, Yellow}};
    for (const auto &k : cases) {
        EXPECT_EQ(k.cell->GetTextColor(), k.text) << k.cell->GetColumn();
        EXPECT_EQ(k.cell->GetBackgroundColor(), k.back) << k.cell->GetColumn();
    }
    EXPECT_EQ(list.GetRow(0)->GetTextColor(), Red);
    EXPECT_EQ(list.GetColumn(0)->GetTextColor(), listText);
    EXPECT_EQ(list.GetColumn(0)->GetTextColor(true), CLR_NONE);

    // A selected row takes the selection colours in its first column, and in all of them
    // under full-row selection; the background ignoring selection keeps the row's.
    list.GetRow(0)->setDrawState(ODS_SELECTED);
    EXPECT_EQ(a->GetTextColor(), list.GetSelectedTextColor());
    EXPECT_EQ(a->GetBackgroundColor(), list.GetSelectedBackgroundColor());
    EXPECT_EQ(a->GetBackgroundColor(false, true), Yellow);
    EXPECT_EQ(b->GetTextColor(), Green);
    list.SetFlags(CColorListCtrl::FullRowSelect);
    EXPECT_EQ(b->GetTextColor(), list.GetSelectedTextColor());
    EXPECT_EQ(c->GetBackgroundColor(), list.GetSelectedBackgroundColor());

    // Hidden selection while unfocused: the ordinary colours come through.
    window.focusList(false);
    list.GetRow(0)->setDrawState(ODS_SELECTED); // the paint on the way took the view's state
    list.SetFlags(CColorListCtrl::FullRowSelect | CColorListCtrl::HideSelectionUnfocused);
    EXPECT_EQ(list.GetSelectedBackgroundColor(), CLR_NONE);
    EXPECT_EQ(b->GetTextColor(), Green);
    EXPECT_EQ(b->GetBackgroundColor(), Yellow);
    list.SetFlags(CColorListCtrl::FullRowSelect | CColorListCtrl::ButtonColorsUnfocused);
    EXPECT_EQ(b->GetBackgroundColor(), list.systemColor(CColorListCtrl::ButtonFace));
    EXPECT_EQ(b->GetTextColor(), list.systemColor(CColorListCtrl::ButtonText));

    // A disabled row or list is grey on button face, whatever is set.
    list.GetRow(0)->setDrawState(ODS_DISABLED);
    EXPECT_EQ(c->GetTextColor(), list.systemColor(CColorListCtrl::GrayText));
    EXPECT_EQ(c->GetBackgroundColor(), list.systemColor(CColorListCtrl::ButtonFace));
    list.GetRow(0)->setDrawState(0);
    list.EnableWindow(FALSE);
    EXPECT_EQ(a->GetTextColor(), list.systemColor(CColorListCtrl::GrayText));
}

// System colours come from the framework's fixed table, whatever palette the widget has.
TEST(ColorList, SystemColoursComeFromTheFixedTableNotThePalette)
{
    CColorListCtrl list;
    ListWindow window(list);
    QPalette odd = window.view()->palette();
    for (QPalette::ColorRole role :
         {QPalette::Base, QPalette::Text, QPalette::Button, QPalette::ButtonText,
          QPalette::Highlight, QPalette::HighlightedText}) {
        odd.setColor(role, QColor(255, 0, 255));
    }
    odd.setColor(QPalette::Disabled, QPalette::Text, QColor(255, 0, 255));
    window.view()->setPalette(odd);
    list.SetColumns(texts({"First", "Second"}));
    list.SetColumnWidth(0, 80);
    list.SetColumnWidth(1, 80);
    list.Add(texts({"", ""}), -1, -1, nullptr, true);
    list.Add(texts({"", ""}));
    using S = CColorListCtrl;
    const std::pair<S::SystemColor, int> table[] = {
        {S::Window, COLOR_WINDOW},
        {S::WindowText, COLOR_WINDOWTEXT},
        {S::ButtonFace, COLOR_BTNFACE},
        {S::ButtonText, COLOR_BTNTEXT},
        {S::GrayText, COLOR_GRAYTEXT},
        {S::Highlight, COLOR_HIGHLIGHT},
        {S::HighlightText, COLOR_HIGHLIGHTTEXT},
    };
    for (const auto &[which, index] : table) {
        EXPECT_EQ(list.systemColor(which), GetSysColor(index)) << index;
    }
    list.SetFlags(S::FullRowSelect);
    window.focusList(true);
    list.SelectItem(0);
    const QImage image = window.render();
    const QRect first = window.view()->visualRect(window.view()->model()->index(0, 0));
    EXPECT_EQ(image.pixelColor(first.left() + 50, first.center().y()),
              qcolor(GetSysColor(COLOR_HIGHLIGHT)));
}

TEST(ColorList, SelectionHelpersAnswerForOneSeveralAndNoItems)
{
    CColorListCtrl list;
    ListWindow window(list);
    list.SetColumns(texts({"A"}));
    for (int i = 0; i < 5; ++i) {
        list.Add(ZKString("x"), -1, -1, nullptr, i == 3);
    }
    EXPECT_EQ(list.GetSelectedRow(), 3);
    EXPECT_TRUE(list.IsItemSelected(3));
    list.SelectItem(1);
    EXPECT_EQ(list.GetSelectedRow(), -1);
    EXPECT_EQ(list.GetFirstSelectedRow(), 1);
    EXPECT_EQ(list.GetLastSelectedRow(), 3);
    zeviq::ZKArray<int> rows;
    rows.add(42);
    EXPECT_EQ(list.GetSelectedRows(rows), 2);
    EXPECT_EQ(rows[0], 1);
    EXPECT_EQ(rows[1], 3);
    list.SelectItem(3, false);
    EXPECT_EQ(list.GetSelectedRow(), 1);
    list.SelectAllItems();
    EXPECT_EQ(list.GetSelectedRows(rows), 5);
    list.UnselectAllItems();
    EXPECT_EQ(list.GetFirstSelectedRow(), -1);
    EXPECT_EQ(list.GetLastSelectedRow(), -1);
    EXPECT_EQ(list.GetSelectedRow(), -1);
    EXPECT_FALSE(list.IsItemSelected(9));

    // The state image is kept as image + 1, so image 0 is told from none.
    list.SetItemStateImage(2, 0);
    EXPECT_EQ(list.GetItemStateImage(2), 0);
    list.SetItemStateImage(2, 4);
    EXPECT_EQ(list.GetItemStateImage(2), 4);
    list.SetItemStateImage(2, -1);
    EXPECT_EQ(list.GetItemStateImage(2), -1);
    EXPECT_EQ(list.GetItemStateImage(99), -1);
    EXPECT_EQ(list.GetItemImage(99), -1);
}

// Where to look in a rendered list of two columns with one selected row 0 of empty texts.
struct Probe {
    int x;
    int y;
};

struct Look {
    const char *name;
    int flags;
    bool focused;
    // Colours at the first cell's icon area, its text area, and the second cell.
    CColorListCtrl::SystemColor icon, text, second;
};

TEST(ColorList, SelectionLooksOfTheFlagsShowInTheRenderedList)
{
    using S = CColorListCtrl;
    const Look looks[] = {
        {"first column text only", 0, true, S::Window, S::Highlight, S::Window},
        {"full row", S::FullRowSelect, true, S::Highlight, S::Highlight, S::Highlight},
        {"first cell whole", S::FirstCellSelect, true, S::Highlight, S::Highlight, S::Window},
        {"button colours unfocused", S::FullRowSelect | S::ButtonColorsUnfocused, false,
         S::ButtonFace, S::ButtonFace, S::ButtonFace},
        {"button colours focused", S::FullRowSelect | S::ButtonColorsUnfocused, true, S::Highlight,
         S::Highlight, S::Highlight},
        {"hidden unfocused", S::FullRowSelect | S::HideSelectionUnfocused, false, S::Window,
         S::Window, S::Window},
        {"plain unfocused", S::FullRowSelect, false, S::Highlight, S::Highlight, S::Highlight},
    };
    for (const auto &look : looks) {
        CColorListCtrl list;
        ListWindow window(list);
        list.SetColumns(texts({"First", "Second"}));
        list.SetColumnWidth(0, 80);
        list.SetColumnWidth(1, 80);
        // An icon list without pictures still reserves the icon area of the first cell.
        list.SetImageList(QList<QIcon>(), LVSIL_STATE);
        list.Add(texts({"", ""}), -1, -1, nullptr, true);
        list.Add(texts({"", ""}));
        list.SetFlags(look.flags);
        window.focusList(look.focused);
        window.view()->selectionModel()->setCurrentIndex(window.view()->model()->index(1, 0),
                                                         QItemSelectionModel::NoUpdate);
        list.SelectItem(0);
        const QImage image = window.render();
        const QRect first = window.view()->visualRect(window.view()->model()->index(0, 0));
        const int y = first.center().y();
        auto at = [&](int x) { return image.pixelColor(x, y); };
        EXPECT_EQ(at(first.left() + 8), qcolor(list.systemColor(look.icon))) << look.name;
        EXPECT_EQ(at(first.left() + 50), qcolor(list.systemColor(look.text))) << look.name;
        EXPECT_EQ(at(first.right() + 40), qcolor(list.systemColor(look.second))) << look.name;
        // The unselected row below stays in the list's own background.
        EXPECT_EQ(image.pixelColor(first.left() + 50, y + first.height()),
                  qcolor(list.GetBackgroundColor()))
            << look.name;
    }
}

TEST(ColorList, GridLinesAndAProgressCellAreDrawnWhereTheyBelong)
{
    CColorListCtrl list;
    ListWindow window(list);
    list.SetColumns(texts({"Name", "Done"}));
    list.SetColumnWidth(0, 60);
    list.SetColumnWidth(1, 100);
    list.Add(texts({"", ""}));
    list.Add(texts({"", "50%"}));
    list.SetFlags(CColorListCtrl::GridLines);
    list.SetGridColor(Red);
    CListCtrlCell *cell = list.GetCell(1, 1);
    cell->SetProgressBarMaxPosition(100);
    cell->SetProgressBarPosition(25);
    cell->SetProgressBarColor(Green);
    cell->SetProgressBarTextColor(Yellow);
    list.SetCellTextAlign(1, 1, CListCtrlCell::AlignCenter);
    EXPECT_NE(cell->GetFlags() & CListCtrlCell::ProgressBar, 0);
    window.view()->viewport()->update();
    QApplication::processEvents();
    const QImage image = window.render();
    auto *model = window.view()->model();
    const QRect a = window.view()->visualRect(model->index(0, 0));
    const QRect b = window.view()->visualRect(model->index(1, 1));
    const QColor red = qcolor(Red);
    const QColor back = qcolor(list.GetBackgroundColor());
    // Frames: the first cell's own left and top, the line shared by neighbours, inside white.
    EXPECT_EQ(image.pixelColor(a.left(), a.center().y()), red);
    EXPECT_EQ(image.pixelColor(a.center().x(), a.top()), red);
    EXPECT_EQ(image.pixelColor(a.right(), a.center().y()), red);
    EXPECT_EQ(image.pixelColor(a.center().x(), a.bottom()), red);
    EXPECT_EQ(image.pixelColor(a.center().x(), a.center().y()), back);
    // The bar covers a quarter of the cell, the rest is the cell's background.
    const int y = b.bottom() - 2;
    EXPECT_EQ(image.pixelColor(b.left() + 5, y), qcolor(Green));
    EXPECT_EQ(image.pixelColor(b.left() + b.width() / 4 - 3, y), qcolor(Green));
    EXPECT_EQ(image.pixelColor(b.left() + b.width() / 4 + 3, y), back);
    EXPECT_EQ(image.pixelColor(b.right() - 5, y), back);
    // The centred text is drawn in the row's text colour beside the bar, and nowhere is the
    // bar's text colour outside the bar.
    bool textBeside = false;
    for (int x = b.left() + b.width() / 4 + 1; x < b.right(); ++x) {
        for (int yy = b.top() + 1; yy < b.bottom(); ++yy) {
            QColor px = image.pixelColor(x, yy);
            EXPECT_NE(px, qcolor(Yellow));
            textBeside = textBeside || px != back;
        }
    }
    EXPECT_TRUE(textBeside);

    // A position past the maximum fills the cell and never its neighbour.
    cell->SetProgressBarPosition(500);
    list.SetFlags(0);
    window.view()->viewport()->update();
    QApplication::processEvents();
    const QImage full = window.render();
    EXPECT_EQ(full.pixelColor(b.right() - 1, y), qcolor(Green));
    if (b.right() + 3 < full.width()) {
        EXPECT_NE(full.pixelColor(b.right() + 3, y), qcolor(Green));
    }
}

// Remembers which items were painted.
class CountingList : public CColorListCtrl {
public:
    std::set<int> painted;
    void DrawItem(CDC *dc, int item, int column, const CRect &rect, UINT state) override
    {
        painted.insert(item);
        CColorListCtrl::DrawItem(dc, item, column, rect, state);
    }
};

TEST(ColorList, TenThousandRowsScrollWithoutPaintingTheRowsOffScreen)
{
    CountingList list;
    ListWindow window(list, 300, 240);
    list.SetColumns(texts({"Number", "Name"}));
    for (int i = 0; i < 10000; ++i) {
        list.Add(texts({"n", "member"}));
    }
    const int perScreen = window.view()->viewport()->height() /
                              window.view()->verticalHeader()->defaultSectionSize() +
                          2;
    list.painted.clear();
    window.render();
    ASSERT_FALSE(list.painted.empty());
    EXPECT_LE(static_cast<int>(list.painted.size()), perScreen);
    EXPECT_EQ(*list.painted.begin(), 0);

    list.painted.clear();
    window.view()->verticalScrollBar()->setValue(window.view()->verticalScrollBar()->maximum());
    window.render();
    ASSERT_FALSE(list.painted.empty());
    EXPECT_LE(static_cast<int>(list.painted.size()), perScreen);
    EXPECT_EQ(*list.painted.rbegin(), 9999);
    EXPECT_GE(*list.painted.begin(), 9999 - perScreen);
}

} // namespace
