// The application base's list pickers on a SQLite file of 10,000 transaction codes and
// 100,000 stock items:
// - the transaction code picker opening to its first paint, and each change of its type
//   combo (with the statements it sends, counted by a trace on the SQLite connection),
//   beside TransactionCode::loadRecords alone (the floor);
// - the stock item list opening to its first paint, beside StockItem::loadRecords alone.
#include <benchmark/benchmark.h>

#include "BenchGui.h"

#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include "TempFolder.h"
#include "dabrik/StockItem.h"
#include "dabrik/TransactionCode.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/SelectTransactionCodeDialog.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKLog.h"
#include "zeviq/ZKRegistry.h"

using zeviq::ZKString;

namespace {

constexpr const char *Key = "Software/Halvern/KVR";
constexpr int Codes = 10000;
constexpr int StockItems = 100000;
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

// Rows written many to a statement, in the one transaction of the caller.
void insertRows(const std::string &table, const std::string &columns, int count,
                const std::function<std::string(int)> &values)
{
    for (int first = 0; first < count; first += 500) {
        std::string sql = "insert into " + table + " (" + columns + ") values ";
        for (int i = first; i < std::min(count, first + 500); ++i)
            sql += (i == first ? "(" : ", (") + values(i) + ")";
        theAppDB.execute(ZKString(sql));
    }
}

// A program started on a SQLite file of the codes and stock items, made at the first use.
bool started(benchmark::State &state)
{
    benchgui::app();
    static bool ready = false;
    if (ready)
        return true;
    static const bool traced = [] {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
        return true;
    }();
    (void)traced;
    static zktest::TempFolder folder;
    static std::unique_ptr<zktest::MovedRegistry> moved;
    moved = std::make_unique<zktest::MovedRegistry>(folder);
    zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, Key, "resourcedir",
                                 ZK_RESOURCE_DIR);
    zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, Key, "datadir",
                                 folder.file("data"));
    zeviq::zk_registry_setInteger(zeviq::ZKRegistryLocalMachine, Key, "setupcomplete", 1);
    if (!theAppConfig.init(20002, &g_log, true, true)) {
        state.SkipWithError("the program could not start");
        return false;
    }
    theAppDB.beginTransaction();
    // Types 1000 to 1007 in turn, prices in the first amount column.
    insertRows("transactioncode", "id, code, description, amounttype, amount, type", Codes,
               [](int i) {
                   return std::to_string(i + 1) + ", 'C" + std::to_string(100000 + i) +
                          "', 'Code " + std::to_string(i) + "', 1, " +
                          std::to_string(100 + i % 900) + ", " + std::to_string(1000 + i % 8);
               });
    insertRows("stockitem", "id, code, title", StockItems, [](int i) {
        return std::to_string(i + 1) + ", 'S" + std::to_string(1000000 + i) + "', 'Item " +
               std::to_string(i) + "'";
    });
    theAppDB.commitTransaction();
    ready = true;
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

void BM_TransactionCodeLoadFloor(benchmark::State &state)
{
    if (!started(state))
        return;
    for (auto _ : state) {
        zeviq::ZKArray<TransactionCode> codes;
        TransactionCode::loadRecords(codes, ZKString(), ZKString());
        benchmark::DoNotOptimize(codes.size());
    }
}
BENCHMARK(BM_TransactionCodeLoadFloor)->Unit(benchmark::kMillisecond);

void BM_TransactionCodePickerOpening(benchmark::State &state)
{
    if (!started(state))
        return;
    int rows = 0;
    for (auto _ : state) {
        ZKString code;
        whileOpen([&] { theFennick.dlgSelectTransactionCode(code, -1, false); },
                  [&](QWidget *box) {
                      box->grab(); // the first paint
                      rows = dynamic_cast<SelectTransactionCodeDialog *>(
                                 CWnd::FromHandlePermanent(box))
                                 ->m_list.GetItemCount();
                  });
    }
    state.counters["rows"] = rows;
    if (rows != Codes)
        state.SkipWithError("the list did not hold every code");
}
BENCHMARK(BM_TransactionCodePickerOpening)->Unit(benchmark::kMillisecond);

// Each change goes between "All Types" and one type's 1,250 codes, and paints.
void BM_TransactionCodeTypeChange(benchmark::State &state)
{
    if (!started(state))
        return;
    long statements = 0, changes = 0;
    ZKString code;
    whileOpen([&] { theFennick.dlgSelectTransactionCode(code, -1, false); },
              [&](QWidget *box) {
                  auto *picker =
                      dynamic_cast<SelectTransactionCodeDialog *>(CWnd::FromHandlePermanent(box));
                  auto *combo = qobject_cast<QComboBox *>(
                      picker->GetDlgItem(SelectTransactionCodeDialog::IDC_TYPE)->m_hWnd);
                  int entry = 0;
                  for (auto _ : state) {
                      entry = entry == 0 ? SelectTransactionCodeDialog::entryOfType(1005) : 0;
                      const long before = g_statements;
                      combo->setCurrentIndex(entry);
                      emit combo->activated(entry);
                      box->grab();
                      statements += g_statements - before;
                      ++changes;
                  }
              });
    state.counters["statements_per_change"] =
        changes ? static_cast<double>(statements) / changes : 0;
}
BENCHMARK(BM_TransactionCodeTypeChange)->Unit(benchmark::kMillisecond);

void BM_StockItemLoadFloor(benchmark::State &state)
{
    if (!started(state))
        return;
    for (auto _ : state) {
        zeviq::ZKArray<StockItem> items;
        StockItem::loadRecords(items, ZKString(), ZKString());
        benchmark::DoNotOptimize(items.size());
    }
}
BENCHMARK(BM_StockItemLoadFloor)->Unit(benchmark::kMillisecond);

void BM_StockItemListOpening(benchmark::State &state)
{
    if (!started(state))
        return;
    for (auto _ : state) {
        ZKString code;
        whileOpen([&] { theFennick.dlgSelectStockItem(code); }, [](QWidget *box) { box->grab(); });
    }
}
BENCHMARK(BM_StockItemListOpening)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
