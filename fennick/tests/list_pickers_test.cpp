// The transaction code and vehicle pickers and the list pickers of categories, rewards and
// stock items, offscreen through their entry points, on a SQLite file and on the MariaDB test
// server.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "DialogAnswers.h"
#include "DialogControls.h"
#include "VisitTestSupport.h"
#include "dabrik/InsuranceCategory.h"
#include "dabrik/LicenceCategory.h"
#include "dabrik/LoyaltyReward.h"
#include "dabrik/StockItem.h"
#include "dabrik/TransactionCode.h"
#include "dabrik/Vehicle.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/SelectTransactionCodeDialog.h"
#include "fennick/SelectVehicleDialog.h"
#include "lintrel/SelectByListDialog.h"

using fennicktest::clickRow;
using fennicktest::DialogAnswers;
using fennicktest::dialogOf;
using fennicktest::enabled;
using fennicktest::press;
using fennicktest::typeKeys;
using fennicktest::VisitDatabaseTest;
using zeviq::ZKString;

namespace {

using CodePicker = SelectTransactionCodeDialog;

// The first cells of a list's rows, in order.
std::vector<std::string> firstCells(CColorListCtrl &list)
{
    std::vector<std::string> cells;
    for (int row = 0; row < list.GetItemCount(); ++row)
        cells.push_back(list.GetItemText(row, 0).toUtf8());
    return cells;
}

// Chooses the combo's entry as the user picks it from the drop-down.
void chooseEntry(QComboBox *combo, int entry)
{
    combo->setCurrentIndex(entry);
    emit combo->activated(entry);
}

class ListPickers : public VisitDatabaseTest {
protected:
    void addCode(const char *code, int type, int cents)
    {
        TransactionCode row;
        row.code(code);
        row.description(ZKString(code).lower());
        row.type(type);
        row.amount(zeviq::ZKMoney(cents));
        ASSERT_TRUE(row.save(false)) << code;
    }
};

TEST_P(ListPickers, TransactionCodesAreListedByTypeAndTheChosenCodeComesBack)
{
    addCode("BAR1", TransactionCode::TypeBarcodedGoods, 150);
    addCode("ADULT", TransactionCode::TypeEntry, 500);
    addCode("BAR2", TransactionCode::TypeBarcodedGoods, 275);
    addCode("TILL", 0, 0);
    addCode("ODD", 5, 100); // a type the combo has no entry for
    const int barcoded = CodePicker::entryOfType(TransactionCode::TypeBarcodedGoods);
    // Each case: the preset type, an entry the user then picks (-1: none), whether deleting is
    // allowed, and what shows: the combo's entry and enabling, the codes listed; the first
    // listed row is then chosen with OK.
    struct Case {
        const char *what;
        int preset;
        int pick;
        bool deleteAllowed;
        int shownEntry;
        bool comboEnabled;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"all types, in code order",
         -1,
         -1,
         false,
         0,
         true,
         {"ADULT", "BAR1", "BAR2", "ODD", "TILL"}},
        {"the barcoded goods word", -1, barcoded, true, barcoded, true, {"BAR1", "BAR2"}},
        {"internal codes", -1, 1, false, 1, true, {"TILL"}},
        {"back to all types", TransactionCode::TypeEntry, -1, false, 3, false, {"ADULT"}},
        {"a preset type without an entry", 5, -1, false, -1, false, {"ODD"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZKString code = "KEPT";
        std::vector<std::string> entries, listed;
        int shownEntry = -2;
        bool comboEnabled = false, deleteEnabled = true, okBeforeChoice = true, colours = true;
        DialogAnswers answers([&](QWidget *box) {
            auto *picker = dialogOf<CodePicker>(box);
            ASSERT_TRUE(picker);
            EXPECT_EQ(box->windowTitle().toStdString(), "Select Transaction");
            auto *combo =
                qobject_cast<QComboBox *>(picker->GetDlgItem(CodePicker::IDC_TYPE)->m_hWnd);
            for (int i = 0; i < combo->count(); ++i)
                entries.push_back(combo->itemText(i).toStdString());
            if (c.pick >= 0)
                chooseEntry(combo, c.pick);
            shownEntry = combo->currentIndex();
            comboEnabled = combo->isEnabled();
            deleteEnabled = enabled(picker, CodePicker::IDC_DELETE);
            okBeforeChoice = enabled(picker, IDOK);
            listed = firstCells(picker->m_list);
            for (int row = 0; row < picker->m_list.GetItemCount(); ++row) {
                TransactionCode stored;
                ASSERT_TRUE(stored.load(picker->m_list.GetItemText(row, 0)));
                colours = colours && picker->m_list.GetRow(row)->GetTextColor(true) ==
                                         static_cast<COLORREF>(stored.typeColor());
            }
            if (listed.empty())
                return;
            clickRow(picker->m_list, 0);
            press(picker, IDOK);
        });
        EXPECT_EQ(theFennick.dlgSelectTransactionCode(code, c.preset, c.deleteAllowed), IDOK);
        ASSERT_EQ(entries.size(), 10u);
        EXPECT_EQ(entries[0], "All Types");
        EXPECT_EQ(entries[1], "Internal");
        EXPECT_EQ(entries[barcoded], TransactionCode::getTypeString(1005).toUtf8());
        EXPECT_EQ(shownEntry, c.shownEntry);
        EXPECT_EQ(comboEnabled, c.comboEnabled);
        EXPECT_EQ(deleteEnabled, c.deleteAllowed);
        EXPECT_FALSE(okBeforeChoice);
        EXPECT_TRUE(colours);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(code.toUtf8(), c.listed.front());
    }
}

TEST_P(ListPickers, DeleteEmptiesTheCodeAndCancelKeepsIt)
{
    addCode("ADULT", TransactionCode::TypeEntry, 500);
    for (const int ending : {int(CodePicker::IDC_DELETE), int(IDCANCEL)}) {
        ZKString code = "ADULT";
        DialogAnswers answers([&](QWidget *box) {
            auto *picker = dialogOf<CodePicker>(box);
            ASSERT_TRUE(picker);
            clickRow(picker->m_list, 0);
            press(picker, ending);
        });
        EXPECT_EQ(theFennick.dlgSelectTransactionCode(code, -1, true), ending);
        EXPECT_EQ(code.toUtf8(), ending == IDCANCEL ? "ADULT" : "");
    }
}

TEST_P(ListPickers, AVehicleIsFoundByWhatIsTypedOrChosenFromTheList)
{
    auto addVehicle = [](const char *vin, const char *plate, const char *code) {
        Vehicle vehicle;
        vehicle.vin(vin);
        vehicle.plate(plate);
        vehicle.make("Make");
        vehicle.model(plate);
        vehicle.code(code);
        EXPECT_TRUE(vehicle.save());
        return vehicle.id();
    };
    const int first = addVehicle("VIN0001", "AB12CDE", "VEH1");
    const int second = addVehicle("VIN0002", "XY34ZZZ", "VEH2");
    // Typed texts and the vehicle found.
    const struct {
        std::string typed;
        int found;
    } typedCases[] = {
        {"VIN0002", second},
        {"AB12CDE", first},
        {std::to_string(second), second},
        {"VEH1", first},
    };
    for (const auto &c : typedCases) {
        SCOPED_TRACE(c.typed);
        int id = -5;
        DialogAnswers answers([&](QWidget *box) {
            auto *dialog = dialogOf<SelectVehicleDialog>(box);
            ASSERT_TRUE(dialog);
            typeKeys(dialog, SelectVehicleDialog::IDC_TEXT, c.typed);
            press(dialog, IDOK);
        });
        EXPECT_EQ(theFennick.dlgSelectVehicle(id), IDOK);
        EXPECT_EQ(id, c.found);
    }

    // An unknown text is named in the message as typed, never read as markup; the dialog
    // stays open.
    std::string message;
    bool stayedOpen = false;
    int id = -5;
    {
        DialogAnswers unknown([&](QWidget *box) {
            if (std::string text = fennicktest::messageBoxText(box); !text.empty()) {
                message = text;
                fennicktest::pressMessageBoxButton(box, IDOK);
                return;
            }
            auto *dialog = dialogOf<SelectVehicleDialog>(box);
            ASSERT_TRUE(dialog);
            typeKeys(dialog, SelectVehicleDialog::IDC_TEXT, "<b>x</b>");
            press(dialog, IDOK);
            stayedOpen = box->isVisible();
            press(dialog, IDCANCEL);
        });
        EXPECT_EQ(theFennick.dlgSelectVehicle(id), IDCANCEL);
    }
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(id, -5);
    EXPECT_NE(message.find("&lt;b&gt;x&lt;/b&gt;"), std::string::npos) << message;

    // From the list: the rows by id with their columns; the chosen row's vehicle, or Cancel.
    for (const int ending : {IDOK, IDCANCEL}) {
        std::vector<std::string> columns, rows;
        std::string title;
        int chosen = -5;
        DialogAnswers answers([&](QWidget *box) {
            if (auto *list = dialogOf<SelectByListDialog>(box)) {
                title = box->windowTitle().toStdString();
                for (int col = 0; col < list->list().GetColumnCount(); ++col)
                    columns.push_back(list->list().GetColumnTitle(col).toUtf8());
                for (int row = 0; row < list->list().GetItemCount(); ++row) {
                    std::string cells;
                    for (int col = 0; col < 5; ++col)
                        cells += list->list().GetItemText(row, col).toUtf8() + " ";
                    rows.push_back(cells);
                }
                clickRow(list->list(), 1);
                press(list, ending);
                return;
            }
            auto *dialog = dialogOf<SelectVehicleDialog>(box);
            ASSERT_TRUE(dialog);
            press(dialog, SelectVehicleDialog::IDC_LIST);
        });
        EXPECT_EQ(theFennick.dlgSelectVehicle(chosen), ending);
        EXPECT_EQ(chosen, ending == IDOK ? second : -5);
        EXPECT_EQ(title, "Select Vehicle");
        EXPECT_EQ(columns, (std::vector<std::string>{"ID", "VIN", "Plate", "Make", "Model"}));
        EXPECT_EQ(rows, (std::vector<std::string>{
                            std::to_string(first) + " VIN0001 AB12CDE Make AB12CDE ",
                            std::to_string(second) + " VIN0002 XY34ZZZ Make XY34ZZZ "}));
    }
}

TEST_P(ListPickers, TheRecordListsShowRowsInIdOrderAndGiveBackTheChosenRecord)
{
    std::vector<int> insurance, licences, rewards;
    for (const char *name : {"Swimming Cover", "Climbing Cover", "Diving Cover"}) {
        InsuranceCategory category;
        category.name(name);
        ASSERT_TRUE(category.save());
        insurance.push_back(category.id());
    }
    for (const char *name : {"Boat", "Glider"}) {
        LicenceCategory category;
        category.name(name);
        ASSERT_TRUE(category.save());
        licences.push_back(category.id());
    }
    for (const char *description : {"Free drink", "Free towel"}) {
        LoyaltyReward reward;
        reward.description(description);
        ASSERT_TRUE(reward.save());
        rewards.push_back(reward.id());
    }
    std::vector<std::string> rewardCodes;
    for (int id : rewards) {
        LoyaltyReward reward;
        ASSERT_TRUE(reward.load(id));
        rewardCodes.push_back(reward.code().toUtf8());
    }
    for (const char *code : {"TSHIRT", "CAP"}) {
        StockItem item;
        item.code(code);
        item.title(ZKString(code).lower());
        ASSERT_TRUE(item.save());
    }
    // Each case: the call (choosing the second row), the box's title, columns and rows, and
    // what came back.
    struct Case {
        const char *title;
        std::function<int(std::string &)> call;
        std::vector<std::string> columns, rows;
        std::string result;
    };
    const Case cases[] = {
        {"Select Insurance Category",
         [](std::string &out) {
             int id = -5;
             const int result = theFennick.dlgSelectInsuranceCategory(id);
             out = std::to_string(id);
             return result;
         },
         {"Name"},
         {"Swimming Cover", "Climbing Cover", "Diving Cover"},
         std::to_string(insurance[1])},
        {"Select Licence Category",
         [](std::string &out) {
             int id = -5;
             const int result = theFennick.dlgSelectLicenceCategory(id);
             out = std::to_string(id);
             return result;
         },
         {"Name"},
         {"Boat", "Glider"},
         std::to_string(licences[1])},
        {"Select Loyalty Reward",
         [](std::string &out) {
             int id = -5;
             const int result = theFennick.dlgSelectLoyaltyReward(id);
             out = std::to_string(id);
             return result;
         },
         {"Code", "Name"},
         {rewardCodes[0] + " Free drink", rewardCodes[1] + " Free towel"},
         std::to_string(rewards[1])},
        {"Select Stock Item",
         [](std::string &out) {
             ZKString code = "KEPT";
             const int result = theFennick.dlgSelectStockItem(code);
             out = code.toUtf8();
             return result;
         },
         {"Code", "Title"},
         {"TSHIRT tshirt", "CAP cap"},
         "CAP"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        std::string title;
        std::vector<std::string> columns, rows;
        DialogAnswers answers([&](QWidget *box) {
            auto *list = dialogOf<SelectByListDialog>(box);
            ASSERT_TRUE(list);
            title = box->windowTitle().toStdString();
            CColorListCtrl &l = list->list();
            for (int col = 0; col < l.GetColumnCount(); ++col)
                columns.push_back(l.GetColumnTitle(col).toUtf8());
            for (int row = 0; row < l.GetItemCount(); ++row) {
                std::string cells = l.GetItemText(row, 0).toUtf8();
                for (int col = 1; col < l.GetColumnCount(); ++col)
                    cells += " " + l.GetItemText(row, col).toUtf8();
                rows.push_back(cells);
            }
            clickRow(l, 1);
            press(list, IDOK);
        });
        std::string result;
        EXPECT_EQ(c.call(result), IDOK);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(result, c.result);
    }
}

TEST_P(ListPickers, ModuleOffShowsNoListAndAnEmptyListKeepsOkDisabled)
{
    for (const int module : {10031, 10032}) {
        SCOPED_TRACE(module);
        setModule(module, false);
        int id = -5;
        DialogAnswers answers([](QWidget *box) { DialogAnswers::cancel(box); });
        EXPECT_EQ(module == 10031 ? theFennick.dlgSelectInsuranceCategory(id)
                                  : theFennick.dlgSelectLicenceCategory(id),
                  IDCANCEL);
        EXPECT_EQ(answers.answered(), 0);
        EXPECT_EQ(id, -5);
        setModule(module, true);
    }
    bool okEnabled = true;
    int rows = -1;
    DialogAnswers answers([&](QWidget *box) {
        auto *list = dialogOf<SelectByListDialog>(box);
        ASSERT_TRUE(list);
        rows = list->list().GetItemCount();
        okEnabled = enabled(list, IDOK);
        press(list, IDCANCEL);
    });
    ZKString code = "KEPT";
    EXPECT_EQ(theFennick.dlgSelectStockItem(code), IDCANCEL);
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(code.toUtf8(), "KEPT");
}

INSTANTIATE_TEST_SUITE_P(Engines, ListPickers, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

// The generic list needs no database: the rows split at the separators, -1 until OK. The
// new-contact box, whose dialog id is the list's in the GUI library, opened first leaves the
// list as it is.
TEST(GenericList, TheIndexIsMinusOneUntilOkGivesTheRowChosen)
{
    fennicktest::Installation install;
    {
        DialogAnswers answers([](QWidget *box) { DialogAnswers::cancel(box); });
        int id = 0;
        ZKString code;
        EXPECT_EQ(theFennick.dlgSelectNewContact(id, code), IDCANCEL);
    }
    zeviq::ZKStringArray columns, rows;
    columns.add("Code");
    columns.add("Name");
    rows.add("A1;First");
    rows.add("B2;Second");
    for (const int ending : {int(IDOK), int(IDCANCEL)}) {
        int index = 7;
        std::vector<std::string> shown;
        DialogAnswers answers([&](QWidget *box) {
            auto *list = dialogOf<SelectByListDialog>(box);
            ASSERT_TRUE(list);
            EXPECT_EQ(box->windowTitle().toStdString(), "Pick one");
            for (int row = 0; row < list->list().GetItemCount(); ++row)
                shown.push_back(list->list().GetItemText(row, 0).toUtf8() + " " +
                                list->list().GetItemText(row, 1).toUtf8());
            clickRow(list->list(), 0);
            press(list, ending);
        });
        EXPECT_EQ(theFennick.dlgSelectByList("Pick one", columns, rows, ";", index), ending);
        EXPECT_EQ(shown, (std::vector<std::string>{"A1 First", "B2 Second"}));
        EXPECT_EQ(index, ending == IDOK ? 0 : -1);
    }
}

// The long lists, on the SQLite file only: the MariaDB server serves every test at once.
// Loading them may take long on a loaded machine before the box even shows.
constexpr std::chrono::seconds LongWait(240);

class LongLists : public VisitDatabaseTest {
protected:
    // Rows written in one transaction, many to a statement; values(i) gives the i-th row's.
    void insertRows(const std::string &table, const std::string &columns, int count,
                    const std::function<std::string(int)> &values)
    {
        ASSERT_EQ(0u, theAppDB.beginTransaction());
        for (int first = 0; first < count; first += 500) {
            std::string sql = "insert into " + table + " (" + columns + ") values ";
            for (int i = first; i < std::min(count, first + 500); ++i)
                sql += (i == first ? "(" : ", (") + values(i) + ")";
            ASSERT_EQ(0u, theAppDB.execute(ZKString(sql))) << table;
        }
        ASSERT_EQ(0u, theAppDB.commitTransaction());
    }
};

TEST_P(LongLists, TenThousandCodesAreListedAndFilteredByType)
{
    // Every fourth code is barcoded goods, the others entries.
    insertRows("transactioncode", "id, code, description, amounttype, type", 10000, [](int i) {
        char code[16];
        std::snprintf(code, sizeof code, "C%05d", i);
        return std::to_string(i + 1) + ", '" + code + "', 'code " + std::to_string(i) + "', 0, " +
               std::to_string(i % 4 == 0 ? TransactionCode::TypeBarcodedGoods
                                         : TransactionCode::TypeEntry);
    });
    std::vector<int> counts;
    std::string last;
    DialogAnswers answers(
        [&](QWidget *box) {
            auto *picker = dialogOf<CodePicker>(box);
            ASSERT_TRUE(picker);
            counts.push_back(picker->m_list.GetItemCount());
            auto *combo =
                qobject_cast<QComboBox *>(picker->GetDlgItem(CodePicker::IDC_TYPE)->m_hWnd);
            chooseEntry(combo, CodePicker::entryOfType(TransactionCode::TypeBarcodedGoods));
            counts.push_back(picker->m_list.GetItemCount());
            last = picker->m_list.GetItemText(picker->m_list.GetItemCount() - 1, 0).toUtf8();
            chooseEntry(combo, 0);
            counts.push_back(picker->m_list.GetItemCount());
            clickRow(picker->m_list, 9999);
            press(picker, IDOK);
        },
        LongWait);
    ZKString code;
    EXPECT_EQ(theFennick.dlgSelectTransactionCode(code, -1, false), IDOK);
    EXPECT_EQ(counts, (std::vector<int>{10000, 2500, 10000}));
    EXPECT_EQ(last, "C09996");
    EXPECT_EQ(code.toUtf8(), "C09999");
}

TEST_P(LongLists, AHundredThousandStockItemsAreListedInIdOrder)
{
    insertRows("stockitem", "id, code, title", 100000, [](int i) {
        // Codes that run against the ids, so that the order shown is the ids'.
        return std::to_string(i + 1) + ", 'S" + std::to_string(999999 - i) + "', 'item " +
               std::to_string(i + 1) + "'";
    });
    int rows = 0;
    std::string first, lastTitle;
    DialogAnswers answers(
        [&](QWidget *box) {
            auto *list = dialogOf<SelectByListDialog>(box);
            ASSERT_TRUE(list);
            rows = list->list().GetItemCount();
            first = list->list().GetItemText(0, 0).toUtf8();
            lastTitle = list->list().GetItemText(rows - 1, 1).toUtf8();
            clickRow(list->list(), rows - 1);
            press(list, IDOK);
        },
        LongWait);
    ZKString code;
    EXPECT_EQ(theFennick.dlgSelectStockItem(code), IDOK);
    EXPECT_EQ(rows, 100000);
    EXPECT_EQ(first, "S999999");
    EXPECT_EQ(lastTitle, "item 100000");
    EXPECT_EQ(code.toUtf8(), "S900000");
}

INSTANTIATE_TEST_SUITE_P(Engines, LongLists, ::testing::Values("sqlite"), zktest::dbEngineName);

} // namespace
