// The application base's contact pickers on a SQLite file of 100,000 (and 200,000) contacts:
// - the contact list opening to its first paint offscreen, beside the raw select of its
//   columns into a record set (the floor), and a letter button's refill of every row;
// - the multiple-contacts picker with 10,000 preselected ids, beside loading the offered
//   contacts alone;
// - the contact search for a town that 50,000 of the addresses share: the statements one
//   search sends (counted by a trace on the SQLite connection), beside the same query run by
//   hand.
#include <benchmark/benchmark.h>

#include "BenchGui.h"

#include <sqlite3.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include "TempFolder.h"
#include "dabrik/SimpleContact.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/SearchContactDialog.h"
#include "fennick/SelectContactByListDialog.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKLog.h"
#include "zeviq/ZKRegistry.h"
#include <QLineEdit>

using zeviq::ZKString;

namespace {

constexpr const char *Key = "Software/Halvern/KVR";
zeviq::ZKLog g_log(ZKString("stdout:"));

std::atomic<long> g_statements{0};

int countStatement(unsigned, void *, void *, void *)
{
    ++g_statements;
    return 0;
}

int traceConnection(sqlite3 *db, const char **, const struct sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countStatement, nullptr);
    return SQLITE_OK;
}

struct Installation {
    zktest::TempFolder folder;
    std::unique_ptr<zktest::MovedRegistry> moved;
};

// A program started on a SQLite file of `contacts` contacts, made at the first use.
bool started(benchmark::State &state, int contacts)
{
    benchgui::app();
    static const bool traced = [] {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
        return true;
    }();
    (void)traced;
    static std::map<int, std::unique_ptr<Installation>> made;
    static int current = -1;
    if (current == contacts)
        return true;
    theAppConfig.closeDatabase();
    auto &slot = made[contacts];
    const bool fresh = !slot;
    if (fresh)
        slot = std::make_unique<Installation>();
    slot->moved.reset();
    slot->moved = std::make_unique<zktest::MovedRegistry>(slot->folder);
    if (fresh) {
        zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, Key, "resourcedir",
                                     ZK_RESOURCE_DIR);
        zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, Key, "datadir",
                                     slot->folder.file("data"));
        zeviq::zk_registry_setInteger(zeviq::ZKRegistryLocalMachine, Key, "setupcomplete", 1);
    }
    if (!theAppConfig.init(20002, &g_log, true, true)) {
        state.SkipWithError("the program could not start");
        return false;
    }
    current = contacts;
    if (!fresh)
        return true;
    static const char *const names[] = {"Ann", "Bob", "Cy", "Dora", "Eve", "Finn", "Gus", "Hal"};
    theAppDB.beginTransaction();
    for (int n = 1; n <= contacts; ++n)
        theAppDB.execute(ZKString::format(
            "insert into contact (id, name, middlename, surname, company, member, hidden, "
            "cancelled, deleted) values (%d, '%s', 'M', 'Surname %d', 'Company %d', %d, 0, %d, 0)",
            n, names[n % 8], (n * 7919) % contacts, n % 97, n % 3 != 0, n % 50 == 0));
    // Every contact has a home address; every other one is in the one town.
    for (int n = 1; n <= contacts; ++n)
        theAppDB.execute(ZKString::format(
            "insert into address (id, street, town) values (%d, 'Street %d', '%s')", n, n,
            n % 2 ? "Springfield" : "Shelbyville"));
    theAppDB.execute("update contact set addresshome = id");
    theAppDB.commitTransaction();
    return true;
}

// Runs the box the entry point opens: `inside` is called once it is shown, then it is closed.
template <class Open>
void whileOpen(Open open, const std::function<void(QWidget *)> &inside)
{
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        inside(box);
        if (auto *dialog = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(box)))
            dialog->EndDialog(IDCANCEL);
    });
    open();
}

void BM_ContactListSelectFloor(benchmark::State &state)
{
    if (!started(state, 100000))
        return;
    for (auto _ : state) {
        db::DBRecordSet rows;
        theAppDB.execute("SELECT id, name, middlename, surname, company, hidden, cancelled, "
                         "member FROM contact where deleted = 0",
                         rows);
        benchmark::DoNotOptimize(rows.rowCount());
    }
}
BENCHMARK(BM_ContactListSelectFloor)->Unit(benchmark::kMillisecond);

void BM_ContactListOpening(benchmark::State &state)
{
    if (!started(state, 100000))
        return;
    int rows = 0;
    for (auto _ : state) {
        int id = 0;
        whileOpen([&] { theFennick.dlgSelectContactByList(id, false); },
                  [&](QWidget *box) {
                      box->grab(); // the first paint
                      rows =
                          dynamic_cast<SelectContactByListDialog *>(CWnd::FromHandlePermanent(box))
                              ->list()
                              .GetItemCount();
                  });
    }
    state.counters["rows"] = rows;
    if (rows == 0)
        state.SkipWithError("the list was empty");
}
BENCHMARK(BM_ContactListOpening)->Unit(benchmark::kMillisecond);

// "*" refills the list with every row, the most a letter button does.
void BM_ContactListLetterRefill(benchmark::State &state)
{
    if (!started(state, 100000))
        return;
    int id = 0;
    whileOpen([&] { theFennick.dlgSelectContactByList(id, false); },
              [&](QWidget *box) {
                  auto *dialog =
                      dynamic_cast<SelectContactByListDialog *>(CWnd::FromHandlePermanent(box));
                  auto *all = qobject_cast<QAbstractButton *>(
                      dialog->GetDlgItem(SelectContactByListDialog::IDC_LETTER_ALL)->m_hWnd);
                  for (auto _ : state) {
                      all->click();
                      box->grab();
                  }
              });
}
BENCHMARK(BM_ContactListLetterRefill)->Unit(benchmark::kMillisecond);

void BM_OfferedContactsLoad(benchmark::State &state)
{
    if (!started(state, static_cast<int>(state.range(0))))
        return;
    for (auto _ : state) {
        zeviq::ZKArray<SimpleContact> contacts;
        SimpleContact::loadRecords(contacts, "where contact.hidden <> 1 and contact.cancelled <> 1",
                                   ZKString());
        benchmark::DoNotOptimize(contacts.size());
    }
}
BENCHMARK(BM_OfferedContactsLoad)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// 10,000 preselected ids, as a long card print queue gives.
void BM_MultipleContactsOpening(benchmark::State &state)
{
    const int contacts = static_cast<int>(state.range(0));
    if (!started(state, contacts))
        return;
    for (auto _ : state) {
        zeviq::ZKArray<int> ids;
        for (int i = 0; i < 10000; ++i)
            ids.add(1 + (i * 37) % contacts);
        whileOpen([&] { theFennick.dlgSelectMultipleContacts(ids, false, false); },
                  [](QWidget *box) { box->grab(); });
    }
}
BENCHMARK(BM_MultipleContactsOpening)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

constexpr const char *TownQuery =
    "select id from contact where deleted = 0 AND (addresshome in (select id from address "
    "where town LIKE '%Springfield%') OR addressbusiness in (select id from address where town "
    "LIKE '%Springfield%') OR addressother in (select id from address where town LIKE "
    "'%Springfield%') OR addressinvoice in (select id from address where town LIKE "
    "'%Springfield%') OR addressdelivery in (select id from address where town LIKE "
    "'%Springfield%')) order by id";

void BM_TownSearchByHand(benchmark::State &state)
{
    if (!started(state, 100000))
        return;
    int found = 0;
    for (auto _ : state) {
        db::DBRecordSet rows(db::DBRecordSet::ReadOnce);
        theAppDB.execute(TownQuery, rows);
        found = 0;
        while (rows.next())
            ++found;
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_TownSearchByHand)->Unit(benchmark::kMillisecond);

void BM_TownSearch(benchmark::State &state)
{
    if (!started(state, 100000))
        return;
    int id = 0;
    long statements = 0, searches = 0;
    int found = 0;
    whileOpen(
        [&] { theFennick.dlgSearchContact(id, false); },
        [&](QWidget *box) {
            auto *dialog = dynamic_cast<SearchContactDialog *>(CWnd::FromHandlePermanent(box));
            auto *search = qobject_cast<QAbstractButton *>(
                dialog->GetDlgItem(SearchContactDialog::IDC_SEARCH)->m_hWnd);
            for (auto _ : state) {
                // The contact shown fills the fields: Clear empties them for the next search.
                qobject_cast<QAbstractButton *>(
                    dialog->GetDlgItem(SearchContactDialog::IDC_CLEAR)->m_hWnd)
                    ->click();
                qobject_cast<QLineEdit *>(dialog->GetDlgItem(SearchContactDialog::IDC_TOWN)->m_hWnd)
                    ->setText("Springfield");
                const long before = g_statements;
                search->click();
                statements += g_statements - before;
                ++searches;
            }
            const std::string label = dialog->label().toUtf8();
            found = std::atoi(label.substr(label.rfind(" of ") + 4).c_str());
        });
    // The search's own statement and the load of the first contact found.
    state.counters["statements"] = searches ? double(statements) / searches : 0;
    state.counters["found"] = found;
}
BENCHMARK(BM_TownSearch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
