// The vehicle sheet through the back office's edit command, on a SQLite file and on the MariaDB
// test server: its pages, what OK, Cancel and Apply report, every page's values stored, numbers
// and dates that are none refused without anything saved, the history list's texts, and the
// vehicle's record lock, which a new vehicle never takes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "MemberSheetSupport.h"
#include "QMX.h"
#include "dabrik/History.h"
#include "dabrik/UDFData.h"
#include "dabrik/UDFObject.h"
#include "dabrik/Vehicle.h"
#include "dabrik/VehicleNotes.h"
#include "fennick/AppConfig.h"
#include "fennick/EditUDFValueDialog.h"
#include "members/EditHistoryEntryDialog.h"
#include "members/RecordListPage.h"
#include "members/VehicleWizard.h"
#include "members/VehicleWizardEngine.h"
#include "members/VehicleWizardGeneral.h"
#include "members/VehicleWizardHistory.h"
#include "members/VehicleWizardNotes.h"
#include "members/VehicleWizardUDF.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKQt.h"

using membertest::Script;
using zeviq::ZKString;
using General = VehicleWizardGeneral;
using Engine = VehicleWizardEngine;

namespace {

// In MFC a property page gets its window when it is first activated, so the page is brought to the
// front before its controls are used. Without user-defined fields the indices are 0 General, 1
// Engine, 2 Notes and 3 History; with one, User Defined takes 2 and moves the last two on by one.
CWnd *tab(CPropertySheet &sheet, int index)
{
    if (sheet.GetActiveIndex() != index)
        sheet.SetActivePage(index);
    return sheet.GetPage(index);
}

std::vector<std::string> captionsOf(CPropertySheet &sheet)
{
    std::vector<std::string> captions;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        captions.push_back(
            static_cast<CGenericPropertyPage *>(sheet.GetPage(i))->GetCaption().toUtf8());
    return captions;
}

// Null for any box other than the sheet, which is how the handlers below tell the sheet from the
// boxes it brings up.
VehicleWizard *wizardOf(QWidget *box)
{
    return dynamic_cast<VehicleWizard *>(CWnd::FromHandlePermanent(box));
}

// The plain message box of the framework's number exchange: its text kept, closed with OK.
bool plainBox(QWidget *box, std::vector<std::string> &texts)
{
    auto *message = qobject_cast<QMessageBox *>(box);
    if (!message)
        return false;
    texts.push_back(message->text().toStdString());
    message->button(QMessageBox::Ok)->click();
    return true;
}

class VehicleSheet : public membertest::MemberSheetTest {
protected:
    // Uses EXPECT because ASSERT needs a function that returns nothing; a failed save is reported
    // and the test goes on. Later checks rely on the values set here, such as Riley and 1962 for a
    // vehicle left unchanged.
    int vehicle(int owner = 0)
    {
        Vehicle v;
        v.make("Riley");
        v.model("Elf");
        v.plate("RIL 1");
        v.manufactured(1962);
        v.owner(owner);
        EXPECT_TRUE(v.save());
        return v.id();
    }
    std::string where(int id) { return " where id = " + std::to_string(id); }
};

TEST_P(VehicleSheet, EveryPageIsStoredOnOkAndADateIsWrittenInThePattern)
{
    const int id = vehicle(41);
    const ZKString pattern = theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored);
    const zeviq::ZKDate serviced(2, 3, 2024);
    std::vector<std::string> captions;
    QString rewritten;
    std::vector<std::string> texts;
    Script script;
    script.other = [&](QWidget *box) {
        // This handler is entered again while it is still running: the click on Add further down
        // opens the entry dialog, which is answered here, and only then does the outer call go on
        // to press OK on the sheet. Boxes that are neither of the two go to plainBox.
        if (auto *entry = dynamic_cast<EditHistoryEntryDialog *>(CWnd::FromHandlePermanent(box))) {
            membertest::type(entry, EditHistoryEntryDialog::IDC_TEXT, "Clutch replaced");
            membertest::click(entry, IDOK);
            return true;
        }
        VehicleWizard *wizard = wizardOf(box);
        if (!wizard)
            return plainBox(box, texts);
        captions = captionsOf(*wizard);
        CWnd *general = tab(*wizard, 0);
        membertest::type(general, General::IDC_MAKE, "Wolseley");
        membertest::type(general, General::IDC_YEAR, "1965");
        membertest::type(general, General::IDC_LASTMILEAGE, "42000");
        // Typed with dots, written back in the pattern.
        membertest::type(general, General::IDC_LASTDATE,
                         zeviq::toQString(serviced.toString(pattern)).replace('/', '.'));
        // Leaving the box is what rewrites the date. With a pattern that gives 02/03/2024, the
        // text typed is 02.03.2024 and the box must then show 02/03/2024 again. It is read here,
        // while the sheet is still open.
        membertest::leave(general, General::IDC_LASTDATE);
        rewritten = membertest::shown(general, General::IDC_LASTDATE);
        CWnd *engine = tab(*wizard, 1);
        membertest::type(engine, Engine::IDC_SIZE, "1275cc");
        membertest::type(engine, Engine::IDC_CYLINDERS, "4");
        membertest::type(engine, Engine::IDC_FUEL, "Petrol");
        membertest::type(tab(*wizard, 2), VehicleWizardNotes::IDC_TEXT, "one\ntwo\nthree");
        membertest::click(tab(*wizard, 3), RecordListPage::IDC_ADD);
        membertest::press(*wizard, IDOK);
        return true;
    };
    // EditVehicle returns after the sheet has closed, so what the handler saw is kept in the
    // variables above and checked from here on.
    membertest::drive(script, [&] { theApp.EditVehicle(id); });
    EXPECT_EQ(captions, (std::vector<std::string>{"General", "Engine", "Notes", "History"}));
    EXPECT_TRUE(texts.empty()) << texts.front();
    EXPECT_EQ(zeviq::fromQString(rewritten), serviced.toString(pattern));
    Vehicle stored;
    ASSERT_TRUE(stored.load(id));
    EXPECT_EQ(stored.make().toUtf8(), "Wolseley");
    EXPECT_EQ(stored.model().toUtf8(), "Elf");
    EXPECT_EQ(stored.manufactured(), 1965);
    EXPECT_EQ(stored.lastServiceMileage(), 42000);
    EXPECT_TRUE(stored.lastServiceDate() == serviced);
    EXPECT_EQ(stored.engineSize().toUtf8(), "1275cc");
    EXPECT_EQ(stored.engineCylinders(), 4);
    EXPECT_EQ(stored.engineFuel().toUtf8(), "Petrol");
    EXPECT_EQ(text("select notetext from vehiclenotes" + where(id)), "one\ntwo\nthree");
    // 41 is the owner id given to the vehicle. The test types only a text into the entry dialog,
    // so the entry has to take its member from the vehicle.
    EXPECT_EQ(count("select count(*) from history where objtype = 1 and objid = " +
                    std::to_string(id) + " and memberid = 41 and notetext = 'Clutch replaced'"),
              1);
}

// OK reports IDOK, Cancel the sheet's Cancel, and Cancel after Apply IDOK, so that the caller
// stores what Apply took.
TEST_P(VehicleSheet, OkAndApplyReportAChangeAndCancelAloneDoesNot)
{
    const int id = vehicle();
    const struct {
        const char *name;
        bool apply;
        int button;
        INT_PTR result;
    } cases[] = {{"OK", false, IDOK, IDOK},
                 {"Cancel", false, IDCANCEL, IDCANCEL},
                 {"Apply, Cancel", true, IDCANCEL, IDOK}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Vehicle v;
        // Each round loads the vehicle afresh. The sheet is run directly and the test does not
        // save, so the model is Elf again at the start of every round.
        ASSERT_TRUE(v.load(id));
        VehicleWizard wizard(&v, nullptr);
        Script script;
        script.other = [&](QWidget *box) {
            VehicleWizard *shown = wizardOf(box);
            if (!shown)
                return false;
            membertest::type(tab(*shown, 0), General::IDC_MODEL, c.name);
            if (c.apply)
                membertest::press(*shown, ID_APPLY_NOW);
            membertest::press(*shown, c.button);
            return true;
        };
        INT_PTR result = -1;
        membertest::drive(script, [&] { result = wizard.DoModal(); });
        EXPECT_EQ(result, c.result);
        // For "Apply, Cancel" the sheet ends through Cancel, yet v holds the new model and the
        // result is IDOK; for Cancel alone v keeps Elf.
        EXPECT_EQ(v.model().toUtf8() == c.name, c.result == IDOK);
    }
}

// A year or a mileage that is no number gets the standard message and stays; a date that is none
// keeps the focus and stops OK. Nothing is saved.
TEST_P(VehicleSheet, NumbersAndDatesThatAreNoneAreRefusedAndNothingIsSaved)
{
    const int id = vehicle();
    const struct {
        int control;
        const char *typed;
        const char *message;
    } cases[] = {{General::IDC_YEAR, "abc", "Please enter an integer."},
                 {General::IDC_LASTMILEAGE, "12x", "Please enter an integer."},
                 {General::IDC_NEXTDATE, "32/13/2020", "Please enter a valid date."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> texts;
        bool focusBack = false, stillOpen = false;
        Script script;
        // Message boxes reach the test in two ways, through box and through other. Both add to the
        // same list, so the comparison below allows one message in all, whichever way it came.
        script.box = [&](const std::string &text) {
            texts.push_back(text);
            return std::string("OK");
        };
        script.other = [&](QWidget *box) {
            VehicleWizard *wizard = wizardOf(box);
            if (!wizard)
                return plainBox(box, texts);
            CWnd *general = tab(*wizard, 0);
            // A valid change goes along with the bad one, so the check of the make shows that a
            // refusal keeps back the whole sheet and not just the bad field.
            membertest::type(general, General::IDC_MAKE, "Changed");
            membertest::type(general, c.control, c.typed);
            if (c.control == General::IDC_NEXTDATE) {
                // Leaving for the next field puts the focus back.
                QWidget *date = membertest::control(general, c.control);
                // The focus is first moved away and the leaving then reported, so that the date
                // box can have it again only if it was given back. The window's focusWidget is
                // asked, which also answers when the window is not the active one.
                membertest::control(general, General::IDC_NEXTMILEAGE)->setFocus();
                membertest::leave(general, c.control);
                focusBack = date->window()->focusWidget() == date;
            }
            membertest::press(*wizard, IDOK);
            stillOpen = wizard->m_hWnd && wizard->m_hWnd->isVisible();
            // OK was refused, so the sheet is still open and would keep EditVehicle from returning
            // if it were not cancelled.
            membertest::press(*wizard, IDCANCEL);
            return true;
        };
        membertest::drive(script, [&] { theApp.EditVehicle(id); });
        // Exactly one message: for the date, leaving the box and pressing OK together bring up a
        // single one.
        EXPECT_EQ(texts, std::vector<std::string>{c.message});
        EXPECT_TRUE(stillOpen);
        if (c.control == General::IDC_NEXTDATE)
            EXPECT_TRUE(focusBack);
        EXPECT_EQ(text("select make from vehicle" + where(id)), "Riley");
        EXPECT_EQ(count("select manufactured from vehicle" + where(id)), 1962);
    }
}

// The list shows a text's first line, whole up to 30 characters, else its first 30 and "...";
// a cancelled entry dialog adds nothing.
TEST_P(VehicleSheet, HistoryRowsShowTheFirstLineCutAfterThirtyCharacters)
{
    const int id = vehicle(7);
    const std::string thirty(30, 'a');
    // Thirty letters are shown whole, thirty-one become thirty and three dots, 33 characters in
    // all, and of two lines only the first is shown, without dots although text is left out.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {{thirty, thirty},
                 {thirty + "b", thirty + "..."},
                 {"First line\nsecond line", "First line"}};
    // The rows are compared by position later, so the list has to show the entries in the order
    // saved here; all three carry the same date.
    for (const auto &c : cases) {
        History h;
        h.text(ZKString::fromUtf8(c.text));
        h.date(zeviq::ZKDate(1, 1, 2025));
        h.objtype(History::ObjectVehicle);
        h.objid(id);
        h.memberid(7);
        ASSERT_TRUE(h.save(false));
    }
    std::vector<std::string> shown;
    int rowsAfterCancel = -1, entries = 0;
    Script script;
    script.other = [&](QWidget *box) {
        // Reached from within the click on Add below, which returns only when this dialog has
        // ended; the row count read after it is therefore the count after the cancel.
        if (dynamic_cast<EditHistoryEntryDialog *>(CWnd::FromHandlePermanent(box))) {
            ++entries;
            static_cast<CDialog *>(CWnd::FromHandlePermanent(box))->EndDialog(IDCANCEL);
            return true;
        }
        VehicleWizard *wizard = wizardOf(box);
        if (!wizard)
            return false;
        auto *history = dynamic_cast<VehicleWizardHistory *>(tab(*wizard, 3));
        if (!history)
            return false;
        for (int row = 0; row < history->m_list.GetItemCount(); ++row)
            shown.push_back(history->m_list.GetItemText(row, 1).toUtf8());
        membertest::click(history, RecordListPage::IDC_ADD);
        rowsAfterCancel = history->m_list.GetItemCount();
        membertest::press(*wizard, IDCANCEL);
        return true;
    };
    membertest::drive(script, [&] { theApp.EditVehicle(id); });
    ASSERT_EQ(shown.size(), 3u);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], cases[i].shown);
    // Shows that the dialog did come up; without this, an Add button that did nothing would pass
    // the row count as well.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(rowsAfterCancel, 3);
    EXPECT_EQ(count("select count(*) from history where objid = " + std::to_string(id)), 3);
}

// A stored vehicle is locked while its sheet is open and free again after; a new one takes no
// lock, so another workstation's lock on "0" asks nothing and stays its own.
TEST_P(VehicleSheet, AStoredVehicleIsLockedWhileEditedAndANewOneNever)
{
    const int id = vehicle();
    // The foreign lock has the key '0', the number EditVehicle gets for a new vehicle, so a lock
    // taken under that number would meet it.
    exec("insert into dblock (locktype, lockkey, holder, workstation, program, pid, pidstart, "
         "taken) values (6, '0', 'someone-else', 'another-machine', 'Back Office', 1, '', "
         "'2026-01-01 10:00:00')");
    const std::string lockOf = "select count(*) from dblock where locktype = 6 and lockkey = '";
    long long heldWhileOpen = -1;
    Script edit;
    edit.other = [&](QWidget *box) {
        VehicleWizard *wizard = wizardOf(box);
        if (!wizard)
            return false;
        // Counted inside the handler, while the sheet is known to be open; once drive has returned
        // the count must be 0.
        heldWhileOpen = count(lockOf + std::to_string(id) + "'");
        membertest::press(*wizard, IDCANCEL);
        return true;
    };
    membertest::drive(edit, [&] { theApp.EditVehicle(id); });
    EXPECT_EQ(heldWhileOpen, 1);
    EXPECT_EQ(count(lockOf + std::to_string(id) + "'"), 0);

    const long long before = count("select count(*) from vehicle");
    Script add;
    add.other = [&](QWidget *box) {
        VehicleWizard *wizard = wizardOf(box);
        if (!wizard)
            return false;
        membertest::type(tab(*wizard, 0), General::IDC_MAKE, "Humber");
        membertest::press(*wizard, IDOK);
        return true;
    };
    membertest::drive(add, [&] { theApp.EditVehicle(0); });
    EXPECT_TRUE(add.texts.empty()) << add.texts.front();
    EXPECT_EQ(count("select count(*) from vehicle"), before + 1);
    EXPECT_EQ(count("select count(*) from vehicle where make = 'Humber'"), 1);
    EXPECT_EQ(text("select holder from dblock where locktype = 6 and lockkey = '0'"),
              "someone-else");
}

// With a user-defined vehicle field the sheet has its fifth page, third: a double click edits the
// row's value in the value dialog, and OK stores it with the vehicle.
TEST_P(VehicleSheet, AUserDefinedFieldIsEditedOnItsOwnPageAndStoredWithTheVehicle)
{
    exec("insert into vehicleudf (fieldname, fieldtype, fieldsize, fielddesc) values "
         "('udf_colour', 11, 20, 'Colour')");
    ASSERT_EQ(VehicleData::onAttach(nullptr), 0u);
    // The destructor unloads the fields however the test ends from here on, also when an ASSERT
    // returns early, so that later tests do not find a fifth page in the sheet.
    struct Unload {
        ~Unload() { VehicleData::unloadUserDefinedFields(); }
    } unload;
    const int id = vehicle();
    std::vector<std::string> captions, rows;
    Script script;
    script.other = [&](QWidget *box) {
        if (auto *value = dynamic_cast<EditUDFValueDialog *>(CWnd::FromHandlePermanent(box))) {
            membertest::type(value, EditUDFValueDialog::IDC_VALUE, "Sea green");
            membertest::click(value, IDOK);
            return true;
        }
        VehicleWizard *wizard = wizardOf(box);
        if (!wizard)
            return false;
        captions = captionsOf(*wizard);
        auto *udf = dynamic_cast<VehicleWizardUDF *>(tab(*wizard, 2));
        if (!udf)
            return false;
        QTableView *view = udf->m_list.view();
        const QModelIndex row = view->model()->index(0, 1);
        view->setCurrentIndex(row);
        // The signal is sent directly instead of through mouse events. The value dialog is
        // answered by this same handler before emit returns, so the cells read next already hold
        // the new value.
        emit view->doubleClicked(row);
        for (int column = 0; column < 2; ++column)
            rows.push_back(udf->m_list.GetItemText(0, column).toUtf8());
        membertest::press(*wizard, IDOK);
        return true;
    };
    membertest::drive(script, [&] { theApp.EditVehicle(id); });
    EXPECT_EQ(captions,
              (std::vector<std::string>{"General", "Engine", "User Defined", "Notes", "History"}));
    EXPECT_EQ(rows, (std::vector<std::string>{"Colour", "Sea green"}));
    // The value is stored in vehicledata, under the vehicle's id and in a column named after the
    // field, not in the vehicle table.
    EXPECT_EQ(text("select udf_colour from vehicledata" + where(id)), "Sea green");
}

INSTANTIATE_TEST_SUITE_P(Engines, VehicleSheet, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
