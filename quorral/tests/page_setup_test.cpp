// The label page set-up: margins shown and read in millimetres, centimetres and inches, the
// unit list re-showing every margin at once, and the view type only in the second form; the
// dialogs are driven offscreen as a user drives them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ModalAnswer.h"
#include "reports/EditPageSetupDialog.h"

using zeviq::ZKString;

namespace {

// Checks how the page set-up dialog turns margins held in whole millimetres into text and back.
// The first test calls formatLength and parseLength on a dialog that is never shown; the other two
// open it with DoModal, which blocks, so the callback that works the widgets is handed to
// answerModal beforehand. What the callback sees goes into locals, and these and the dialog's
// members are compared once DoModal has returned.
QLineEdit *edit(QWidget *dialog, int id)
{
    CWnd *item = CWnd::FromHandlePermanent(dialog)->GetDlgItem(id);
    return item ? qobject_cast<QLineEdit *>(item->m_hWnd) : nullptr;
}

TEST(PageSetup, FormatsAndParsesMarginsByUnit)
{
    EditPageSetupDialog dialog(EditPageSetupDialog::IddWithoutViewType);
    // 10 / 25.4 is 0.39 in, shown with one decimal as 0.4in; millimetres are shown without
    // decimals.
    const std::pair<int, const char *> shown[] = {{0, "10mm"}, {1, "1.0cm"}, {2, "0.4in"}};
    for (const auto &[unit, text] : shown) {
        dialog.m_unit = unit;
        EXPECT_EQ(dialog.formatLength(10).toUtf8(), text);
    }
    // Formatting also corrects the unit: a value outside 0 to 2 is put back to 0 in the member
    // itself.
    dialog.m_unit = 7;
    EXPECT_EQ(dialog.formatLength(10).toUtf8(), "10mm");
    EXPECT_EQ(dialog.m_unit, 0);

    struct Case {
        int unit;
        const char *text;
        int mm;
    };
    // A suffix in the text wins over the chosen unit, which counts for bare numbers: 12mm stays 12
    // under inches, 7 under centimetres is 70. Fractions are cut off, so 2 in = 50.8 mm gives 50.
    // Text without a number gives 0. Under the unknown unit 5 the number is taken as it stands, 1
    // for 1in.
    const Case cases[] = {{0, "1in", 25}, {0, "2.5cm", 25}, {1, "7", 70},
                          {0, "1\"", 25}, {2, "12mm", 12},  {2, "2", 50},
                          {5, "1in", 1},  {0, "abc", 0},    {1, " 3.9cm ", 39}};
    for (const Case &c : cases) {
        dialog.m_unit = c.unit;
        EXPECT_EQ(dialog.parseLength(c.text), c.mm) << c.text << " unit " << c.unit;
    }
}

TEST(PageSetup, SwitchingTheUnitReshowsEveryMarginAndOkStoresMillimetres)
{
    EditPageSetupDialog dialog(EditPageSetupDialog::IddWithViewType);
    dialog.m_left = 10;
    dialog.m_right = 20;
    dialog.m_top = 30;
    dialog.m_bottom = 40;
    dialog.m_viewType = 1;
    dialog.m_showHeader = 1;
    std::vector<std::string> before, after;
    bool answered = false;
    zktest::answerModal([&](QWidget *modal) {
        answered = true;
        for (int id : {EditPageSetupDialog::IdcLeft, EditPageSetupDialog::IdcRight,
                       EditPageSetupDialog::IdcTop, EditPageSetupDialog::IdcBottom})
            before.push_back(edit(modal, id)->text().toStdString());
        auto *unit = qobject_cast<QComboBox *>(
            CWnd::FromHandlePermanent(modal)->GetDlgItem(EditPageSetupDialog::IdcUnit)->m_hWnd);
        unit->setFocus();
        // Two steps down the list, from millimetres past centimetres to inches.
        QTest::keyClick(unit, Qt::Key_Down);
        QTest::keyClick(unit, Qt::Key_Down);
        for (int id : {EditPageSetupDialog::IdcLeft, EditPageSetupDialog::IdcRight,
                       EditPageSetupDialog::IdcTop, EditPageSetupDialog::IdcBottom})
            after.push_back(edit(modal, id)->text().toStdString());
        QLineEdit *top = edit(modal, EditPageSetupDialog::IdcTop);
        top->setFocus();
        top->selectAll();
        // The unit list stands on inches here, so this margin depends on its own suffix to become
        // 25 mm.
        QTest::keyClicks(top, "2.5cm");
        QTest::keyClick(top, Qt::Key_Tab);
        for (QPushButton *b : modal->findChildren<QPushButton *>())
            if (b->text() == "OK")
                b->click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(answered);
    EXPECT_EQ(before, (std::vector<std::string>{"10mm", "20mm", "30mm", "40mm"}));
    EXPECT_EQ(after, (std::vector<std::string>{"0.4in", "0.8in", "1.2in", "1.6in"}));
    EXPECT_EQ(dialog.m_unit, 2);
    EXPECT_EQ(dialog.m_top, 25);
    // 0.4in is 10.16 mm, truncated.
    EXPECT_EQ(dialog.m_left, 10);
    // 1.6in is 40.64 mm, cut to 40.
    EXPECT_EQ(dialog.m_bottom, 40);
    EXPECT_EQ(dialog.m_viewType, 1);
    EXPECT_EQ(dialog.m_showHeader, 1);
    EXPECT_EQ(dialog.m_showFooter, 0);
}

TEST(PageSetup, TheFormWithoutViewTypeLeavesItAsTheCallerSetIt)
{
    EditPageSetupDialog dialog(EditPageSetupDialog::IddWithoutViewType);
    dialog.m_viewType = 1;
    // Starts as true so that the test fails if the callback never runs.
    bool radios = true;
    zktest::answerModal([&](QWidget *modal) {
        radios = !modal->findChildren<QRadioButton *>().isEmpty();
        for (QPushButton *b : modal->findChildren<QPushButton *>())
            if (b->text() == "OK")
                b->click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(radios);
    EXPECT_EQ(dialog.m_viewType, 1);
}

} // namespace
