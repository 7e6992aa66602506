// The card page set-up as the operator uses it: lengths in mm, cm or inches, the text's own
// unit winning over the list's, at least one side kept, the controls that the print type does
// not use greyed; OK gives the layout back, Cancel leaves it; hostile texts are taken as typed
// and a print of the layout they make ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "CardTestSupport.h"
#include "ModalAnswer.h"
#include "PdfFiles.h"
#include "QMX.h"
#include "cards/CardPageSetupDialog.h"
#include "cards/PassesDoc.h"
#include "cards/PassesView.h"
#include "fennick/AppConfig.h"
#include "zeviq/ZKRegistryKey.h"

using zeviq::ZKString;
using D = CardPageSetupDialog;

namespace {

// The id must belong to a control of this dialog, and the widget must have a CWnd attached;
// neither look-up is tested for null.
QWidget *control(QWidget *modal, int id)
{
    return CWnd::FromHandlePermanent(modal)->GetDlgItem(id)->m_hWnd;
}
QLineEdit *edit(QWidget *modal, int id) { return qobject_cast<QLineEdit *>(control(modal, id)); }

// Selecting everything first makes the keys replace the old text. The Tab then leaves the field,
// which is when the dialog reads the length and shows it again in the list's unit: "1in" becomes
// "2.54cm" when the list is on cm.
void type(QWidget *modal, int id, const char *text)
{
    QLineEdit *e = edit(modal, id);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

// Steps with the arrow keys, so the dialog sees each change as an operator's. The unit must be an
// index the list holds, or the loop has no end.
void chooseUnit(QWidget *modal, int unit)
{
    auto *list = qobject_cast<QComboBox *>(control(modal, D::IdcUnit));
    list->setFocus();
    while (list->currentIndex() < unit)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > unit)
        QTest::keyClick(list, Qt::Key_Up);
}

void click(QWidget *modal, int id)
{
    QWidget *w = control(modal, id);
    // Clicks near the left edge, where a check box or radio button has its indicator; the middle
    // of a wide one may lie beyond its label, where Qt ignores the click. A control that is not a
    // button is passed over.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

void press(QWidget *modal, const char *caption)
{
    // Captions are compared exactly, mnemonic marks included. It returns right after the click, as
    // that may close the dialog whose buttons are being walked.
    for (QPushButton *b : modal->findChildren<QPushButton *>())
        if (b->text() == caption) {
            b->click();
            return;
        }
}

// Works on a dialog that is never shown, setting m_unit directly. Units 0, 1 and 2 are mm, cm and
// inches; mm are shown with one decimal, the others with two, so 86 mm is 86 / 25.4 = 3.39in.
TEST(CardPageSetup, LengthsFollowTheUnitsAndTheTextsOwnUnit)
{
    D dialog(nullptr);
    const struct {
        int unit;
        double mm;
        const char *shown;
    } shown[] = {{0, 86, "86.0mm"},
                 {2, 86, "3.39in"},
                 {2, 54, "2.13in"},
                 {1, 25.4, "2.54cm"},
                 {7, 12.25, "12.2mm"}};
    for (const auto &c : shown) {
        dialog.m_unit = c.unit;
        EXPECT_EQ(dialog.formatLength(c.mm).toUtf8(), c.shown) << c.unit;
    }
    EXPECT_EQ(dialog.m_unit, 0); // an unknown unit went back to millimetres
    const struct {
        int unit;
        const char *text;
        // A unit in the text wins: "2cm" is 20 mm though the list says mm. A bare "12" takes the
        // list's cm and gives 120. "2CM" is not recognised as a unit, so the list's mm apply and
        // it gives 2. Text without a number gives 0, and an exponent counts as part of the number:
        // 1e9 * 25.4 = 2.54e10.
        double mm;
    } read[] = {{0, "2cm", 20},  {1, "1in", 25.4},      {1, "12", 120},   {2, "1\"", 25.4},
                {2, "2", 50.8},  {0, "2CM", 2},         {9, "3", 3},      {0, "abc", 0},
                {0, "-5mm", -5}, {0, "1e9in", 2.54e10}, {1, " 3.5cm", 35}};
    for (const auto &c : read) {
        dialog.m_unit = c.unit;
        EXPECT_DOUBLE_EQ(dialog.parseLength(c.text), c.mm) << c.text << " unit " << c.unit;
    }
}

TEST(CardPageSetup, TheOperatorsEditsComeBackOnOkAndCancelLeavesTheLayout)
{
    CardPrintInfo layout;
    layout.printType = CardPrintInfo::Grid;
    layout.marginLeft = 10;
    layout.cardWidth = 86;
    layout.cardHeight = 54;
    layout.landscape = true;
    const CardPrintInfo before = layout;
    // Cancel goes first: it must leave the layout untouched, so the OK round starts from the same
    // values.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        std::vector<std::string> inches, texts;
        bool frontKept = false, greyed = false;
        // Set up before DoModal, which blocks while this runs. The findings go into locals and are
        // checked once the dialog has closed.
        quorraltest::answerDialog([&](QWidget *modal) {
            chooseUnit(modal, 2);
            inches = {edit(modal, D::IdcCardWidth)->text().toStdString(),
                      edit(modal, D::IdcCardHeight)->text().toStdString()};
            chooseUnit(modal, 1);
            type(modal, D::IdcLeft, "1in");
            type(modal, D::IdcRight, "12");
            type(modal, D::IdcTop, "2cm");
            texts = {edit(modal, D::IdcLeft)->text().toStdString(),
                     edit(modal, D::IdcRight)->text().toStdString(),
                     edit(modal, D::IdcTop)->text().toStdString()};
            // Neither side: the front comes back.
            click(modal, D::IdcFront);
            frontKept = qobject_cast<QCheckBox *>(control(modal, D::IdcFront))->isChecked();
            click(modal, D::IdcBack);
            // Plain paper, taken at the next exchange: the sheet's controls grey.
            click(modal, D::IdcPrintType);
            // Changing the unit also triggers the exchange that picks up the new print type;
            // without it the greying would not show yet.
            chooseUnit(modal, 0);
            greyed = !control(modal, D::IdcCardWidth)->isEnabled() &&
                     !control(modal, D::IdcAcross)->isEnabled() &&
                     !control(modal, D::IdcFront)->isEnabled() &&
                     control(modal, D::IdcLeft)->isEnabled();
            press(modal, ok ? "OK" : "Cancel");
        });
        CardPageSetupDialog dialog(&layout, nullptr);
        EXPECT_EQ(dialog.DoModal(), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(inches, (std::vector<std::string>{"3.39in", "2.13in"}));
        EXPECT_EQ(texts, (std::vector<std::string>{"2.54cm", "12.00cm", "2.00cm"}));
        EXPECT_TRUE(frontKept);
        EXPECT_TRUE(greyed);
        if (!ok) {
            // These three are fields the script has changed in the dialog, so a Cancel that wrote
            // anything back would show in them.
            EXPECT_EQ(layout.printType, before.printType);
            EXPECT_DOUBLE_EQ(layout.marginLeft, before.marginLeft);
            EXPECT_EQ(layout.back, before.back);
            continue;
        }
        EXPECT_EQ(layout.printType, CardPrintInfo::Flow);
        EXPECT_DOUBLE_EQ(layout.marginLeft, 25.4);
        // The bare "12" was typed while the list stood on cm, hence 120 mm. The later change to mm
        // converts what is shown, not the length.
        EXPECT_DOUBLE_EQ(layout.marginRight, 120);
        EXPECT_DOUBLE_EQ(layout.marginTop, 20);
        EXPECT_TRUE(layout.front);
        EXPECT_TRUE(layout.back);
        EXPECT_TRUE(layout.landscape);
    }
}

// Adds nothing to the fixture; it gives the parameterised tests below a suite name of their own.
class CardPageSetupWindow : public quorraltest::CardOffice {};

// Page Setup of a card window: Cancel stores nothing and keeps the pages; hostile texts are
// stored as typed, and the pages they lay out print without hanging.
TEST_P(CardPageSetupWindow, CancelKeepsTheStoreAndHostileTextsAreTakenAsTyped)
{
    const int swim = passType("Swim", "SW");
    pass("SW000001", swim);
    pass("SW000002", swim);
    auto *doc =
        dynamic_cast<PassesDoc *>(theApp.passCardTemplate()->OpenDocumentFile(nullptr, TRUE));
    ASSERT_NE(doc, nullptr);
    doc->addPass("SW000001");
    doc->addPass("SW000002");
    auto *view = dynamic_cast<PassesView *>(doc->views().front());
    view->Rebuild();
    const ZKString section = PassesView::Section;
    auto stored = [&](const char *key) {
        // The -1 is what a missing key gives, which is how the test tells that nothing has been
        // stored.
        return theAppConfig.getRegistryInteger(section, key, -1, zeviq::ZKRegistryCurrentUser);
    };

    quorraltest::answerDialog([&](QWidget *modal) {
        type(modal, D::IdcLeft, "40mm");
        press(modal, "Cancel");
    });
    command(PassesView::IdPageSetup);
    EXPECT_EQ(stored("PrintMarginLeft"), -1);
    EXPECT_DOUBLE_EQ(view->printInfo().marginLeft, 10.0);

    quorraltest::answerDialog([&](QWidget *modal) {
        // The print type buttons have consecutive ids, so the offset 2 is also the number stored
        // as PrintType.
        click(modal, D::IdcPrintType + 2);
        chooseUnit(modal, 0);
        type(modal, D::IdcLeft, "abc");
        type(modal, D::IdcTop, "-5mm");
        type(modal, D::IdcGapX, "1e9in");
        type(modal, D::IdcAcross, "0");
        press(modal, "OK");
    });
    command(PassesView::IdPageSetup);
    EXPECT_EQ(stored("PrintType"), 2);
    EXPECT_EQ(stored("PrintMarginLeft"), 0);
    // Lengths are stored in tenths of a millimetre, so -5 mm becomes -50.
    EXPECT_EQ(stored("PrintMarginTop"), -50);
    // 1e9 inches are 2.54e10 mm, or 2.54e11 tenths, far more than an int holds; the stored value
    // stops at the largest int.
    EXPECT_EQ(stored("PrintGapHorizontal"), 2147483647);
    EXPECT_EQ(stored("PrintNoCardsX"), 0);
    EXPECT_EQ(view->printInfo().across, 0);

    // The target file is set before the print command runs. Getting past that command at all shows
    // that a layout with no cards across and a huge gap does not loop for ever.
    const std::string pdf = printTo("hostile-layout.pdf");
    command(PassesView::IdPrintDirect);
    EXPECT_GE(zktest::pdfPageCount(pdf), 1);
    EXPECT_EQ(view->printRuns(), 2);
}

// The engine's name becomes the last part of the test's name, so it may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, CardPageSetupWindow, ::testing::Values("sqlite"),
                         [](const auto &info) { return info.param; });

} // namespace
