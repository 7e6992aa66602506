// The filtering edit typed into, the folder dialog answered as a user would, the icon list's
// look-ups, the plain list's column formats and the placeholder's paint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "ModalAnswer.h"
#include "lintrel/CFilterEdit.h"
#include "lintrel/CFolderDialog.h"
#include "lintrel/CImageListEx.h"
#include "lintrel/CListCtrlEx.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::fromQString;
using zeviq::toQString;
using zeviq::ZKString;

namespace {

// Creates small controls without a parent and checks them through the Qt widgets behind them. The
// edit and list tests call Create first and only then use m_hWnd or view(), since the widget comes
// from that call. The folder dialog is modal, so browse() queues the answer before DoModal blocks
// and the results are read from the dialog object afterwards. The icon test works on the program's
// shared resource module and empties it again at its end.
TEST(FilterEdit, TypedCharactersPassTheFilterAsTyped)
{
    // The mode is a plain int so that 3 and -1, which are outside the named modes, can be tried
    // too; with those no typed character gets through. Case folding serves the look-up only: with
    // "ABC" accepted and UpperCase, a typed 'a' is looked up as 'A' and passes, yet appears as
    // 'a', while 'd' is refused.
    struct Case {
        const char *listed;
        int mode;
        CFilterEdit::CaseMode caseMode;
        const char *typed;
        const char *shown;
    } cases[] = {
        {"0123456789", CFilterEdit::AcceptListed, CFilterEdit::NoCase, "12ab3", "123"},
        {"0123456789", CFilterEdit::RefuseListed, CFilterEdit::NoCase, "12ab3", "ab"},
        {"0123456789", CFilterEdit::NoFilter, CFilterEdit::NoCase, "12ab3", "12ab3"},
        {"ABC", CFilterEdit::AcceptListed, CFilterEdit::UpperCase, "abcdABD", "abcAB"},
        {"abc", CFilterEdit::AcceptListed, CFilterEdit::LowerCase, "ABCabcD", "ABCabc"},
        {"ABC", CFilterEdit::RefuseListed, CFilterEdit::UpperCase, "abxy", "xy"},
        {"ABC", CFilterEdit::AcceptListed, CFilterEdit::NoCase, "abcABC", "ABC"},
        {"123", 3, CFilterEdit::NoCase, "12ab !", ""},
        {"123", -1, CFilterEdit::NoCase, "12ab", ""},
    };
    for (const auto &c : cases) {
        CFilterEdit edit(ZKString(c.listed), static_cast<CFilterEdit::FilterMode>(c.mode),
                         c.caseMode);
        ASSERT_TRUE(edit.Create(nullptr, CString(), 0, CRect(0, 0, 200, 24), nullptr, 1));
        // The control's window is a QLineEdit, so the keys go through the same widget a user types
        // into.
        auto *line = qobject_cast<QLineEdit *>(edit.m_hWnd);
        ASSERT_NE(line, nullptr);
        QTest::keyClicks(line, c.typed);
        EXPECT_EQ(line->text(), QString(c.shown)) << c.listed << " " << c.mode << " " << c.typed;
    }
}

// Types characters that have no key of their own, as an input method sends them.
void typeText(QWidget *widget, const QString &text)
{
    // Each UTF-16 unit goes out as its own key press, with the character in the event's text and
    // no usable key code. sendEvent delivers at once, so the event can live on the stack.
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

TEST(FilterEdit, BackspaceAlwaysPassesAndTheCaseFoldIsForAsciiLettersOnly)
{
    // A default edit refuses what is listed and has an empty list, so it lets typing through until
    // SetFilter is called.
    CFilterEdit edit;
    EXPECT_EQ(edit.GetFilterMode(), CFilterEdit::RefuseListed);
    EXPECT_EQ(edit.GetCaseMode(), CFilterEdit::NoCase);
    ASSERT_TRUE(edit.Create(nullptr, CString(), 0, CRect(0, 0, 200, 24), nullptr, 1));
    auto *line = qobject_cast<QLineEdit *>(edit.m_hWnd);
    // Nothing listed: nothing refused.
    QTest::keyClicks(line, "Ab1");
    EXPECT_EQ(line->text(), "Ab1");
    // The filter is changed on the live control and leaves the text already there alone. Backspace
    // then turns "Ab1" into "Ab", and both '1' and 'x' are refused.
    edit.SetFilter(ZKString("123"), static_cast<CFilterEdit::FilterMode>(3), CFilterEdit::NoCase);
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, "1x");
    EXPECT_EQ(line->text(), "Ab");
    // Only ASCII letters are folded, as the C library's classification does.
    line->clear();
    // The literals here and below are split because a hex escape takes in the hex digits that
    // follow it; an 'A' or 'a' directly behind would become part of the escape.
    edit.SetFilter(fromQString(QString::fromUtf8("\xc3\x89"
                                                 "A")),
                   CFilterEdit::AcceptListed, CFilterEdit::UpperCase);
    typeText(line, QString::fromUtf8("\xc3\xa9"
                                     "a"
                                     "\xc3\x89"));
    // The 'a' passes because it folds to the listed 'A'. The first typed character is not in the
    // list and is not folded into one that is, so it is dropped; the last one is listed as it
    // stands.
    EXPECT_EQ(line->text(), QString::fromUtf8("a"
                                              "\xc3\x89"));
}

// Answers the folder dialog once it shows.
INT_PTR browse(CFolderDialog &dialog, std::function<void(QFileDialog *)> answer)
{
    // The cast relies on the dialog being Qt's own QFileDialog widget. The answer has to close it,
    // because DoModal returns only then.
    QTimer::singleShot(0, [answer] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        answer(d);
    });
    return dialog.DoModal();
}

TEST(FolderDialog, CancelGivesTwoAndAChosenFolderGivesOneAndItsPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("reports/2026"));
    const QString start = dir.path() + "/reports";
    const QString chosen = dir.path() + "/reports/2026";

    CFolderDialog cancelled(ZKString("Where to?"), fromQString(start));
    QString title;
    QString opened;
    EXPECT_EQ(browse(cancelled,
                     [&](QFileDialog *d) {
                         title = d->windowTitle();
                         // value(0) gives an empty string when nothing is selected, so a wrong
                         // start folder fails the comparison below instead of reading past the
                         // list.
                         opened = d->selectedFiles().value(0);
                         QTest::keyClick(d, Qt::Key_Escape);
                     }),
              IDCANCEL);
    EXPECT_EQ(title, "Where to?");
    EXPECT_EQ(opened, start);
    EXPECT_TRUE(cancelled.GetFolderPath().isEmpty());

    CFolderDialog picked(ZKString("Where to?"));
    EXPECT_EQ(browse(picked,
                     [&](QFileDialog *d) {
                         // This dialog was given no start folder, so it is first moved to the
                         // parent of the folder to choose.
                         d->setDirectory(start);
                         zktest::chooseInFileDialog(d, chosen);
                     }),
              IDOK);
    EXPECT_EQ(toQString(picked.GetFolderPath()), chosen);
    // The name is the last part of the path: ".../reports/2026" gives "2026".
    EXPECT_EQ(toQString(picked.GetFolderName()), "2026");

    // A root that is no folder is refused and the old one stays.
    EXPECT_TRUE(picked.SetRootFolder(fromQString(start)));
    EXPECT_FALSE(picked.SetRootFolder(fromQString(dir.path() + "/missing")));
    ZKString root;
    EXPECT_TRUE(picked.GetRootFolder(root));
    EXPECT_EQ(toQString(root), start);
    // An empty root is accepted, unlike a missing folder, and removes the root: GetRootFolder then
    // reports that there is none.
    EXPECT_TRUE(picked.SetRootFolder(ZKString()));
    EXPECT_FALSE(picked.GetRootFolder(root));
}

TEST(ImageListEx, IconsAreFoundByResourceIdAndByIcon)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    mfc::ResourceModule::program().addIcon(500, QIcon(pixmap));
    mfc::ResourceModule::program().addIcon(501, QIcon(pixmap));
    CImageListEx images;
    // No icon is registered as 999, so the add fails with -1 and leaves the list empty. The next
    // good icon therefore still gets index 0.
    EXPECT_EQ(images.Add(999u), -1);
    EXPECT_EQ(images.IndexOf(999u), -1);
    EXPECT_EQ(images.GetImageCount(), 0);
    EXPECT_EQ(images.Add(500u), 0);
    EXPECT_EQ(images.IndexOf(500u), 0);
    EXPECT_EQ(images.IdOf(0), 500u);
    // An index out of range gives id 0, and so does an icon added without a resource id, such as
    // the one at index 1 below.
    EXPECT_EQ(images.IdOf(5), 0u);
    EXPECT_EQ(images.IdOf(-1), 0u);
    QIcon own(pixmap);
    EXPECT_EQ(images.Add(own), 1);
    // The icon at index 0 was made from the same pixmap, yet the look-up gives 1: icons are told
    // apart by identity, not by how they look.
    EXPECT_EQ(images.IndexOf(own), 1);
    EXPECT_EQ(images.IdOf(1), 0u);
    EXPECT_FALSE(images.HandleOf(0).isNull());
    EXPECT_TRUE(images.HandleOf(7).isNull());
    // AddAll goes on after an id it cannot find: 501 is stored at index 2 although 999 makes the
    // result false. The closing 0 adds nothing.
    const UINT some[] = {501, 999, 0};
    EXPECT_FALSE(images.AddAll(some));
    EXPECT_EQ(images.IndexOf(501u), 2);
    const UINT all[] = {500, 501, 0};
    EXPECT_TRUE(images.AddAll(all));
    // Ids already present are added again and not merged: the three icons from before plus 500 and
    // 501 make five.
    EXPECT_EQ(images.icons().size(), 5);
    mfc::ResourceModule::program().clear();
}

TEST(ListCtrlEx, ColumnFormatsAddBitsAndLeftClearsNoAlignment)
{
    CListCtrlEx list;
    ASSERT_TRUE(list.Create(nullptr, CString(), 0, CRect(0, 0, 300, 200), nullptr, 1));
    zeviq::ZKStringArray columns;
    columns.add(ZKString("Name"));
    columns.add(ZKString("Fee"));
    list.SetColumns(columns);
    EXPECT_EQ(list.GetColumnCount(), 2);
    list.SetColumnFormat(1, LVCFMT_RIGHT);
    // LVCFMT_LEFT is 0, so it has no bit to set and the earlier right alignment stays.
    list.SetColumnFormat(1, LVCFMT_LEFT);
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_RIGHT);
    list.SetColumnFormat(1, LVCFMT_CENTER);
    // Centre takes the place of right and is not combined with it: 1 followed by 2 reads back as
    // 2, not 3.
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_CENTER);

    zeviq::ZKStringArray row;
    row.add(ZKString("Ann"));
    row.add(ZKString("12.50"));
    int data = 0;
    EXPECT_EQ(list.Add(row, 2, -1, &data, true), 0);
    // Inserting at 0 moves Ann to row 1. The checks below read her text, data pointer, selection
    // and image there, so these have to move with the row.
    EXPECT_EQ(list.Insert(0, ZKString("Bob"), -1, 0), 0);
    EXPECT_EQ(list.Insert(-1, ZKString("Nobody")), -1);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 1), ZKString("12.50"));
    EXPECT_EQ(list.GetItemData(1), reinterpret_cast<DWORD_PTR>(&data));
    EXPECT_TRUE(list.IsItemSelected(1));
    EXPECT_EQ(list.GetItemImage(1), 2);
    EXPECT_EQ(list.GetItemImage(0), -1);
    EXPECT_EQ(list.GetStateImage(0), 0);
    EXPECT_EQ(list.GetStateImage(1), -1);
    // The row was added after the column was centred, so a new row must take its alignment from
    // the column. The mask drops the vertical bits.
    EXPECT_EQ(list.view()->topLevelItem(1)->textAlignment(1) & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    list.SetColumnTitle(0, ZKString("Member"));
    EXPECT_EQ(list.view()->headerItem()->text(0), "Member");
}

TEST(ExListCtrl, PaintsWhiteWithItsName)
{
    CExListCtrl placeholder;
    ASSERT_TRUE(placeholder.Create(nullptr, CString(), 0, CRect(0, 0, 200, 60), nullptr, 1));
    const QImage image = placeholder.m_hWnd->grab().toImage();
    // This point is near the bottom right corner, away from the text, and shows the background.
    EXPECT_EQ(image.pixelColor(190, 50), QColor(Qt::white));
    bool written = false;
    // Looks for one pixel that is not white in the top left 60 by 20, so the check does not depend
    // on the font or its smoothing.
    for (int x = 0; x < 60 && !written; ++x) {
        for (int y = 0; y < 20 && !written; ++y) {
            written = image.pixelColor(x, y) != QColor(Qt::white);
        }
    }
    EXPECT_TRUE(written);
}

} // namespace
