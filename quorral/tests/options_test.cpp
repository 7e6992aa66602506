// The options sheet of the back office, opened by its command on a started program and driven
// as a user would: each page's values through the real settings store, Cancel writing nothing,
// the module switches read again and the start page redrawn with the new values at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "ModalAnswer.h"
#include "OfficeTestSupport.h"
#include "QMX.h"
#include "StartPageDoc.h"
#include "dabrik/Facility.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "mfc/CView.h"
#include "options/OptionsWizard.h"
#include "options/OptionsWizardLocation.h"
#include "options/OptionsWizardLogo.h"
#include "options/OptionsWizardProgram.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKRegistryCurrentUser;
using zeviq::ZKString;

namespace {

using Program = OptionsWizardProgram;
using Logo = OptionsWizardLogo;
using Location = OptionsWizardLocation;

// Handed to the registry read as its default, so a key that was never written can be told apart
// from one that was.
constexpr const char *Missing = "(none)";

// Called after each simulated action, because a control may only have queued its reaction. Posted
// events are delivered first, then whatever else is waiting, so the checks that follow see the
// finished state.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Reads the current user's branch of the settings store directly, not through the sheet, so a
// check shows what was really written. A key without a value comes back as Missing.
std::string stored(const char *section, const char *key)
{
    return theAppConfig.getRegistryString(section, key, ZKString(Missing), ZKRegistryCurrentUser)
        .toUtf8();
}

int storedInt(const char *section, const char *key)
{
    // The default -12345 marks a key without a value; 0 would not do, as it is a proper setting
    // for several of these options.
    return theAppConfig.getRegistryInteger(section, key, -12345, ZKRegistryCurrentUser);
}

// Runs the Options command as the menu does, with drive acting on the sheet once it shows;
// drive ends it by pressing a button. False when no sheet showed.
bool runOptions(const std::function<void(OptionsWizard &)> &drive)
{
    bool shown = false;
    // The answer has to be arranged before the command is sent: the sheet is modal, so
    // OnAppCommand returns only once the sheet has closed, and drive must run while it is open.
    zktest::answerModal([&](QWidget *modal) {
        auto *sheet = dynamic_cast<OptionsWizard *>(CWnd::FromHandlePermanent(modal));
        if (!sheet) {
            ADD_FAILURE() << "no options sheet";
            // A modal window of another kind is closed here, since nobody else would end it and
            // the command would never return. shown stays false, so the caller's check fails too.
            modal->close();
            return;
        }
        shown = true;
        settle();
        drive(*sheet);
    });
    theApp.OnAppCommand(QMX::IdOptions);
    settle();
    return shown;
}

// Brings one page to the front and returns it as its own class. The page is found by its template
// id, so tests do not depend on the order of the tabs. The reference is to the sheet's own page
// and is meant for use inside drive only.
template <typename Page>
Page &show(OptionsWizard &sheet)
{
    auto *page = dynamic_cast<Page *>(sheet.GetPageID(Page::IDD));
    EXPECT_NE(page, nullptr);
    sheet.SetActivePage(page);
    settle();
    return *page;
}

// A control found as a tool outside the program finds it: by its id as the object name.
template <typename W = QWidget>
W *control(CWnd &page, int id)
{
    // findChild matches both the object name and the class W, so a control with the right id but
    // another class also counts as not found.
    auto *w = page.m_hWnd->findChild<W *>(QString::number(id));
    EXPECT_NE(w, nullptr) << "no control " << id;
    return w;
}

void click(CWnd &page, int id)
{
    QWidget *button = control(page, id);
    // Qt takes a click on a check box or radio button only over its mark and label. In a box 200
    // pixels wide with a short label the centre, at 100, would miss, so the click goes 6 pixels
    // from the left edge at half height, onto the mark.
    const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      box ? QPoint(6, button->height() / 2) : button->rect().center());
    settle();
}

// QAbstractButton is the common base of check boxes and radio buttons, so one helper reads both.
bool ticked(CWnd &page, int id) { return control<QAbstractButton>(page, id)->isChecked(); }
// Qt also reports a control as disabled when a window above it is disabled.
bool enabled(CWnd &page, int id) { return control(page, id)->isEnabled(); }

void type(CWnd &page, int id, const QString &value)
{
    auto *edit = control<QLineEdit>(page, id);
    // With the old text selected the first key replaces it; otherwise the value would be added to
    // what the page had filled in.
    edit->selectAll();
    // Real key presses pass through the edit's length limit and raise the same change signals as a
    // user's typing.
    QTest::keyClicks(edit, value);
    settle();
}

// Call this before the click that opens the file dialog: the click does not return until the
// dialog is closed. The path is captured by value because the lambda runs after this function has
// ended.
void chooseFile(const QString &path)
{
    zktest::answerModal([path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        zktest::chooseInFileDialog(dialog, path);
    });
}

// Each test gets a fresh installation and a freshly started program, so no test sees another's
// settings. A failed assertion in SetUp keeps the test body from running.
class OptionsSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(office.started());
        ASSERT_NE(office.startPage(), nullptr);
    }

    // Gives a null image when there is no start page or it has no view, so callers check for that
    // before reading pixels.
    QImage startPageGrab() const
    {
        StartPageDoc *page = office.startPage();
        if (!page || page->views().empty())
            return {};
        QWidget *view = page->views().front()->m_hWnd;
        view->repaint();
        return view->grab().toImage();
    }

    // Declared before office on purpose: members are built in order and destroyed in reverse, so
    // the installation is there before the program starts and outlasts it.
    quorraltest::Installation install;
    quorraltest::RunningOffice office;
};

TEST_F(OptionsSheet, HasItsCaptionAndThreePagesInOrder)
{
    EXPECT_TRUE(runOptions([](OptionsWizard &sheet) {
        EXPECT_EQ(zeviq::toQString(sheet.GetCaption()), "Membership Options");
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetPage(0)->templateId(), 809u);
        EXPECT_EQ(sheet.GetPage(1)->templateId(), 808u);
        EXPECT_EQ(sheet.GetPage(2)->templateId(), 890u);
        sheet.PressButton(IDCANCEL);
    }));
}

// The visit boxes go with the modules that log visits; disabled, they still write back what
// they hold.
TEST_F(OptionsSheet, VisitBoxesFollowTheModulesAndKeepTheirValues)
{
    // The boxes need both modules, so the last two cases switch off one at a time to show that
    // neither is enough alone.
    const struct {
        const char *name;
        bool visitLog, membership;
    } cases[] = {{"both modules", true, true},
                 {"no visit log", false, true},
                 {"no membership", true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        install.module(QMX::ModuleVisitLog, c.visitLog);
        install.module(QMX::ModuleMembership, c.membership);
        // Set anew in every round, because OK wrote these keys in the round before. Without it
        // ShowMemberIdOnAdd would start at 1 in the second round and the click would turn it off.
        install.option("AlwaysVerifyVisits", 1);
        install.option("OnConfirmShowAge", 0);
        // A number other than 0 or 1: it shows as a ticked box and is written back as 1.
        install.option("OnConfirmShowEntryCount", 7);
        install.option("ShowMemberIdOnAdd", 0);
        ASSERT_TRUE(runOptions([&](OptionsWizard &sheet) {
            auto &page = show<Program>(sheet);
            const bool on = c.visitLog && c.membership;
            for (int id :
                 {Program::IDC_ALWAYS_VERIFY, Program::IDC_SHOW_AGE, Program::IDC_SHOW_ENTRY_COUNT})
                EXPECT_EQ(enabled(page, id), on) << id;
            EXPECT_TRUE(enabled(page, Program::IDC_SHOW_ID_ON_ADD));
            EXPECT_TRUE(ticked(page, Program::IDC_ALWAYS_VERIFY));
            EXPECT_TRUE(ticked(page, Program::IDC_SHOW_ENTRY_COUNT));
            // This box depends on neither module. The click takes it from 0 to 1 and is the only
            // change made on the page.
            click(page, Program::IDC_SHOW_ID_ON_ADD);
            EXPECT_TRUE(page.IsModified());
            sheet.PressButton(IDOK);
        }));
        // The first three keys belong to boxes that are disabled in two of the cases, yet the
        // results are the same in each: 1 stays 1, 0 stays 0 and 7 becomes 1.
        EXPECT_EQ(storedInt("qmx/options", "AlwaysVerifyVisits"), 1);
        EXPECT_EQ(storedInt("qmx/options", "OnConfirmShowAge"), 0);
        EXPECT_EQ(storedInt("qmx/options", "OnConfirmShowEntryCount"), 1);
        EXPECT_EQ(storedInt("qmx/options", "ShowMemberIdOnAdd"), 1);
        // The running program must have taken up the new value as well, not just the store.
        EXPECT_TRUE(theApp.showMemberIdOnAdd());
    }
}

TEST_F(OptionsSheet, LocationPageOffersNoneAndTheFacilitiesAndStoresTheirId)
{
    // Saved with the higher id first and with names whose alphabetical order is the reverse of
    // their id order. The expected list, Pool (3) before Gym (5), therefore matches neither the
    // order of saving nor that of the names.
    for (auto [id, name] : {std::pair{5, "Gym"}, std::pair{3, "Pool"}}) {
        Facility facility;
        facility.id(id);
        facility.name(name);
        ASSERT_TRUE(facility.save(false));
    }
    const struct {
        const char *name;
        int stored;   // "Facility" before
        int shown;    // the entry shown
        int pick;     // the entry chosen, -1 none
        int expected; // "Facility" after OK
    } cases[] = {{"a facility", 5, 2, 1, 3},
                 {"a facility that is gone", 99, 0, -1, 0},
                 {"back to none", 3, 1, 0, 0}};
    // The entries are None at 0, Pool at 1 and Gym at 2. Stored 5 shows entry 2, and picking entry
    // 1 stores Pool's id 3. Stored 99 matches no facility, so None is shown and OK alone turns it
    // into 0.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        install.user("options", "Facility", c.stored);
        QStringList entries;
        int shown = -1;
        ASSERT_TRUE(runOptions([&](OptionsWizard &sheet) {
            auto &page = show<Location>(sheet);
            auto *list = control<QComboBox>(page, Location::IDC_FACILITY);
            for (int i = 0; i < list->count(); ++i)
                entries << list->itemText(i);
            shown = list->currentIndex();
            // For -1 the list must be left alone: passing it to setCurrentIndex would clear the
            // selection instead of keeping the entry the page chose.
            if (c.pick >= 0)
                list->setCurrentIndex(c.pick);
            sheet.PressButton(IDOK);
        }));
        EXPECT_EQ(entries, QStringList({"None", "Pool", "Gym"}));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(storedInt("options", "Facility"), c.expected);
    }
}

TEST_F(OptionsSheet, ALocationLongerThan32CharactersCannotBeEntered)
{
    const QString typed = QString(40, u'x');
    QString shown;
    ASSERT_TRUE(runOptions([&](OptionsWizard &sheet) {
        auto &page = show<Location>(sheet);
        type(page, Location::IDC_LOCATION, typed);
        // Read before OK, which shows that the edit itself stops at 32 of the 40 characters and
        // that the text is not merely cut when stored.
        shown = control<QLineEdit>(page, Location::IDC_LOCATION)->text();
        EXPECT_TRUE(page.IsModified());
        sheet.PressButton(IDOK);
    }));
    EXPECT_EQ(shown, QString(32, u'x'));
    EXPECT_EQ(stored("options", "Location"), std::string(32, 'x'));
}

// A background box unticked stores no file, so the page shows its colour; a font of 13.5
// points goes back as 135; the logo text edits only in text mode.
TEST_F(OptionsSheet, LogoPageStoresWhatTheStartPageDraws)
{
    const std::string picture = install.folder().file("back.png");
    QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(picture));
    install.option("bgFilename", picture);
    // Tenths of a point. The value has a half point so that a page rounding to whole points would
    // be caught: 13 would come back as 130.
    install.option("logoTextFontSize", 135);
    install.option("logoMode", 2);
    ASSERT_EQ(office.startPage()->GetBackgroundType(), 0) << "read before the options were set";
    ASSERT_TRUE(runOptions([&](OptionsWizard &sheet) {
        auto &page = show<Logo>(sheet);
        EXPECT_TRUE(ticked(page, Logo::IDC_IMAGE_LOGO));
        EXPECT_FALSE(enabled(page, Logo::IDC_LOGO_TEXT));
        EXPECT_TRUE(enabled(page, Logo::IDC_LOGO_FILE));
        EXPECT_TRUE(ticked(page, Logo::IDC_BACKGROUND_IMAGE));
        EXPECT_TRUE(enabled(page, Logo::IDC_BACKGROUND_FILE));
        // No alignment was stored, so this is the page's default; OK writes it out as 1.
        auto *align = control<QComboBox>(page, Logo::IDC_ALIGN);
        EXPECT_EQ(align->count(), 3);
        EXPECT_EQ(align->currentText(), "Centre");
        // From here the logo is in text mode, 1 in the store, where 2 is the picture mode set
        // above.
        click(page, Logo::IDC_TEXT_LOGO);
        EXPECT_TRUE(enabled(page, Logo::IDC_LOGO_TEXT));
        EXPECT_FALSE(enabled(page, Logo::IDC_LOGO_FILE));
        // With no logo text stored yet, the page offers the product's title.
        EXPECT_EQ(control<QLineEdit>(page, Logo::IDC_LOGO_TEXT)->text().toStdString(),
                  theAppConfig.getProductString("PRODUCT_TITLE").toUtf8());
        type(page, Logo::IDC_LOGO_TEXT, "Riverside");
        click(page, Logo::IDC_BACKGROUND_IMAGE);
        EXPECT_FALSE(enabled(page, Logo::IDC_BACKGROUND_FILE));
        EXPECT_FALSE(enabled(page, Logo::IDC_BROWSE_BACKGROUND));
        sheet.PressButton(IDOK);
    }));
    EXPECT_EQ(stored("qmx/options", "bgFilename"), "");
    EXPECT_EQ(storedInt("qmx/options", "logoTextFontSize"), 135);
    EXPECT_EQ(storedInt("qmx/options", "logoMode"), 1);
    EXPECT_EQ(storedInt("qmx/options", "logoAlign"), 1);
    EXPECT_EQ(stored("qmx/options", "logoText"), "Riverside");
    EXPECT_EQ(stored("qmx/options", "logoFilename"), "");
    // The test never set the font name, its style or the colour. OK writes every one of them with
    // the default the page showed, so after OK these keys no longer count as missing.
    EXPECT_EQ(stored("qmx/options", "logoTextFontName"), "Arial");
    EXPECT_EQ(storedInt("qmx/options", "logoTextFontStyle"), 1);
    EXPECT_EQ(storedInt("qmx/options", "bgColor"), 0xFFFFFF);
    // The open start page must have followed the store without a restart.
    StartPageDoc *doc = office.startPage();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetBackgroundType(), 0);
    EXPECT_EQ(doc->GetLogoType(), 1);
    EXPECT_EQ(doc->GetLogoText().toUtf8(), "Riverside");
}

TEST_F(OptionsSheet, PictureButtonsTakeTheChosenFiles)
{
    const std::string logo = install.folder().file("logo.png");
    const std::string back = install.folder().file("back.png");
    for (const std::string &file : {logo, back})
        QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(file));
    // Picture mode, because the logo's file controls are disabled in text mode.
    install.option("logoMode", 2);
    ASSERT_TRUE(runOptions([&](OptionsWizard &sheet) {
        auto &page = show<Logo>(sheet);
        chooseFile(QString::fromStdString(logo));
        click(page, Logo::IDC_BROWSE_LOGO);
        EXPECT_EQ(control<QLineEdit>(page, Logo::IDC_LOGO_FILE)->text().toStdString(), logo);
        // No background file is stored, so the box starts unticked and this click ticks it. It has
        // to come first: the browse button is disabled while the box is unticked, and a click on
        // it would open no dialog.
        click(page, Logo::IDC_BACKGROUND_IMAGE);
        chooseFile(QString::fromStdString(back));
        click(page, Logo::IDC_BROWSE_BACKGROUND);
        EXPECT_EQ(control<QLineEdit>(page, Logo::IDC_BACKGROUND_FILE)->text().toStdString(), back);
        EXPECT_TRUE(page.IsModified());
        sheet.PressButton(IDOK);
    }));
    EXPECT_EQ(stored("qmx/options", "logoFilename"), logo);
    EXPECT_EQ(stored("qmx/options", "bgFilename"), back);
    EXPECT_EQ(office.startPage()->GetBackgroundType(), 1);
}

// The font dialog starts from the stored font and gives the logo its face, size and style; the
// colour stays the stored one.
TEST_F(OptionsSheet, SetFontTakesTheChosenFont)
{
    install.option("logoMode", 1);
    install.option("logoTextFontName", "Liberation Sans");
    install.option("logoTextFontSize", 180);
    install.option("logoTextFontStyle", 2);
    // Colours are stored with red in the lowest byte, so this is pure red.
    install.option("logoTextFontColor", 0x0000FF);
    QFont offered;
    ASSERT_TRUE(runOptions([&](OptionsWizard &sheet) {
        auto &page = show<Logo>(sheet);
        zktest::answerModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            // Taken before setCurrentFont below replaces it, and kept outside the lambda to be
            // compared with the stored font: 180 tenths is 18 points, and style 2 is italic alone.
            offered = dialog->currentFont();
            QFont font("Liberation Serif");
            font.setPointSize(24);
            font.setBold(true);
            font.setUnderline(true);
            dialog->setCurrentFont(font);
            dialog->accept();
        });
        click(page, Logo::IDC_SET_FONT);
        EXPECT_TRUE(page.IsModified());
        sheet.PressButton(IDOK);
    }));
    EXPECT_EQ(offered.family(), "Liberation Sans");
    EXPECT_EQ(offered.pointSize(), 18);
    EXPECT_TRUE(offered.italic());
    EXPECT_FALSE(offered.bold());
    EXPECT_EQ(stored("qmx/options", "logoTextFontName"), "Liberation Serif");
    EXPECT_EQ(storedInt("qmx/options", "logoTextFontSize"), 240);
    // Bold is 1 and underline is 4, giving 5. The earlier italic, 2, must be gone, as the chosen
    // font replaces the style and does not add to it.
    EXPECT_EQ(storedInt("qmx/options", "logoTextFontStyle"), 1 | 4);
    EXPECT_EQ(storedInt("qmx/options", "logoTextFontColor"), 0x0000FF);
}

// Cancel after changes on every page: nothing is written, yet the views are told to look
// again, as after OK.
TEST_F(OptionsSheet, CancelWritesNothing)
{
    // The one key here with a value beforehand, so the test also shows that Cancel keeps an old
    // value and not only that it adds no new ones.
    install.option("bgColor", 0x0000FF);
    ASSERT_TRUE(runOptions([&](OptionsWizard &sheet) {
        auto &program = show<Program>(sheet);
        click(program, Program::IDC_SHOW_ID_ON_ADD);
        auto &logo = show<Logo>(sheet);
        click(logo, Logo::IDC_TEXT_LOGO);
        type(logo, Logo::IDC_LOGO_TEXT, "Changed");
        zktest::answerModal([](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentColor(QColor(1, 2, 3));
            // Accepting the colour dialog hands the colour to the page only; the sheet's own
            // button decides whether it reaches the store.
            dialog->accept();
        });
        click(logo, Logo::IDC_SELECT_COLOUR);
        auto &location = show<Location>(sheet);
        type(location, Location::IDC_LOCATION, "Desk");
        sheet.PressButton(IDCANCEL);
    }));
    // Some of these keys were not touched on the pages. They are checked too because OK writes a
    // page's untouched values along with the changed ones.
    for (const char *key : {"ShowMemberIdOnAdd", "AlwaysVerifyVisits", "logoMode", "logoText",
                            "logoTextFontSize", "bgFilename"})
        EXPECT_EQ(stored("qmx/options", key), Missing) << key;
    EXPECT_EQ(storedInt("qmx/options", "bgColor"), 0x0000FF);
    EXPECT_EQ(stored("options", "Location"), Missing);
    EXPECT_EQ(stored("options", "Facility"), Missing);
    EXPECT_FALSE(theApp.showMemberIdOnAdd());
}

// OK: the module switches are read from the database again, and hint 13 redraws the start
// page in the colour just chosen.
TEST_F(OptionsSheet, OkReadsTheModulesAgainAndTheStartPageShowsTheNewColourAtOnce)
{
    const ZKString visitLog = theAppConfig.getModuleDef(QMX::ModuleVisitLog)->name;
    // The database gets 0 first and the module is switched on afterwards. The two then disagree,
    // and the module can end up off after OK only if the database is read again.
    ASSERT_EQ(theAppDB.setOptionInteger("modules/" + visitLog, "enabled", 0), 0u);
    install.module(QMX::ModuleVisitLog, true);
    const QImage before = startPageGrab();
    ASSERT_FALSE(before.isNull());
    // Confirms the white start, so the orange found at the same pixel later must come from this
    // run of the sheet. The pixel lies near the corner, on the background.
    EXPECT_EQ(before.pixelColor(1, 1), QColor(255, 255, 255));
    ASSERT_TRUE(runOptions([&](OptionsWizard &sheet) {
        auto &logo = show<Logo>(sheet);
        zktest::answerModal([](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->currentColor(), QColor(255, 255, 255));
            dialog->setCurrentColor(QColor(255, 128, 0));
            dialog->accept();
        });
        click(logo, Logo::IDC_SELECT_COLOUR);
        EXPECT_TRUE(logo.IsModified());
        sheet.PressButton(IDOK);
    }));
    // Red 255 goes in the lowest byte, green 128 (0x80) in the next and blue 0 above, which makes
    // 0x0080FF.
    EXPECT_EQ(storedInt("qmx/options", "bgColor"), 0x0080FF);
    EXPECT_FALSE(theAppConfig.isEnabled(QMX::ModuleVisitLog));
    EXPECT_EQ(office.startPage()->GetBackgroundColor(), 0x0080FFu);
    // The document holding the colour is not enough; the view must draw it too, so a pixel of the
    // page is compared.
    EXPECT_EQ(startPageGrab().pixelColor(1, 1), QColor(255, 128, 0));
}

} // namespace
