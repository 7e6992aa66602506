// Contacts beside the same work through the database library directly, on a SQLite file and
// on a MariaDB server:
// - Contact::load(code) among 1,000,000 contacts with their scan codes, beside the two
//   getRecord calls it makes (the scan code, then the contact by id);
// - saving new contacts (100,000 a run), beside the statements of a save (the counter, the
//   id check, the code's prefix, a transaction with the two inserts);
// - findContact(id) from a warm cache of 1,000 contacts, beside Contact::load(id) per call.
//
// The MariaDB benchmarks need a server, given by ZK_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD
// and _DATABASE as scripts/test.sh exports them. To start one of the test servers by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   build/bench/bench/dabrik_contacts_bench; bash "$dir"/mariadb.stop
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchDatabases.h"
#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/ScanCode.h"
#include "dabrik/ScanCodePrefix.h"
#include "dorvex/DBGeneralDatabase.h"

namespace {

using benchdb::env;
using benchdb::folder;
using benchdb::params;
using benchdb::typeOf;

// Times loading, saving and finding contacts through the library, each beside direct database
// calls or a load per call. A benchmark first calls contacts(), which opens and fills the engine's
// database on first use and attaches it to theDabrik, the object the library calls work through. A
// null result means the run is already marked as skipped, and the benchmark must return. The
// filled databases are shared by the benchmarks, so contacts added by the save runs stay in the
// tables, with ids above kContacts.
constexpr int kContacts = 1000000;
constexpr int kSaves = 100000;

// One attached database per engine with a million contacts and their scan codes.
db::DBGeneralDatabase *contacts(const std::string &engine, benchmark::State &state)
{
    // Static, because the benchmark library may call a benchmark function several times while it
    // looks for an iteration count; the million rows are then filled once per engine.
    static db::DBGeneralDatabase sqlite, maria;
    static bool sqliteReady = false, mariaReady = false;
    if (engine != "sqlite" && env("ZK_TEST_MYSQL_HOST").empty()) {
        // SkipWithError only marks the run and does not leave the function, hence the null return
        // that callers test.
        state.SkipWithError("no MariaDB server: set ZK_TEST_MYSQL_HOST and the others");
        return nullptr;
    }
    db::DBGeneralDatabase &database = engine == "sqlite" ? sqlite : maria;
    bool &ready = engine == "sqlite" ? sqliteReady : mariaReady;
    if (!ready) {
        if (database.open(typeOf(engine), zeviq::ZKString(params(engine, "contacts.mdb"))) != 0) {
            state.SkipWithError("cannot open the database");
            return nullptr;
        }
        // Dropped before the attach, which makes the missing tables again. Rows left from an
        // earlier run would otherwise share ids and codes with the new ones.
        for (const char *table : {"contact", "scancode"})
            database.execute(zeviq::ZKString("drop table if exists ") +
                             database.sqlIdentifier(table));
        theDabrik.attachDB(&database, false);
        // Many rows a statement: a million single inserts would take the whole run.
        constexpr int kBatch = 1000;
        // One transaction spans all the batches, so the engine does not commit after each
        // statement.
        database.beginTransaction();
        // Batches start at 1, 1001 and so on up to 999001. kContacts must stay a multiple of
        // kBatch, or the last batch would run past it.
        for (int first = 1; first <= kContacts; first += kBatch) {
            std::string contactRows, codeRows;
            for (int i = first; i < first + kBatch; ++i) {
                const std::string n = std::to_string(i);
                const std::string code = "'C" + n + "'";
                // The first row of a batch opens with "(" and later ones with ",(", giving (1,
                // 'C1', 'Name1', ...),(2, 'C2', 'Name2', ...) as one values list.
                contactRows += (i == first ? "(" : ",(") + n + ", " + code + ", 'Name" + n +
                               "', 'Surname', 0, 0, 0, 0)";
                // The last column, objid, holds the contact's id; ContactGetRecords follows it
                // from the code to the contact.
                codeRows += (i == first ? "(" : ",(") + code + ", 2, " + n + ")";
            }
            if (database.execute(zeviq::ZKString(
                    "insert into contact (id, code, name, surname, deleted, cancelled, hidden, "
                    "member) values " +
                    contactRows)) != 0 ||
                database.execute(zeviq::ZKString(
                    "insert into scancode (code, type, objid) values " + codeRows)) != 0) {
                state.SkipWithError("cannot fill the contacts");
                return nullptr;
            }
        }
        database.commitTransaction();
        // The rows above were given ids 1 to 1000000 without using the counter, so it is moved to
        // 1000001. Otherwise the save benchmarks would be handed ids already in use.
        database.setNextID(Contact::IdCounter, "", kContacts + 1);
        ready = true;
    }
    // Done on every call, even when the tables are filled, because a benchmark for the other
    // engine may have attached its own database in between.
    theDabrik.attachDB(&database, true);
    return &database;
}

// Spreads the look-ups over the table: i = 0 gives C1, 1 gives C7920, and 127 gives C5714, since
// 1005713 wraps to 5713. 7919 has no factor in common with 1000000, so a million consecutive
// values of i name each code once.
zeviq::ZKString codeAt(int64_t i)
{
    return zeviq::ZKString::format("C%d", static_cast<int>((i * 7919) % kContacts) + 1);
}

void ContactLoadByCode(benchmark::State &state, const std::string &engine)
{
    if (!contacts(engine, state))
        return;
    int64_t i = 0;
    for (auto _ : state) {
        Contact contact;
        if (!contact.load(codeAt(i++)))
            state.SkipWithError("contact not found");
        benchmark::DoNotOptimize(contact);
    }
    state.SetItemsProcessed(state.iterations());
}

void ContactGetRecords(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *database = contacts(engine, state);
    if (!database)
        return;
    int64_t i = 0;
    for (auto _ : state) {
        ScanCode code;
        Contact contact;
        // The second look-up needs objid from the first and is not tried if that one fails. A
        // missing objid reads as 0, an id that the fill never uses.
        if (database->getRecord(code, zeviq::ZKString("where ") + database->sqlIdentifier("code") +
                                          " = " + database->sqlQuote(codeAt(i++))) != 0 ||
            database->getRecord(contact, zeviq::ZKString::format("where %s = %d",
                                                                 database->sqlIdentifier("id"),
                                                                 code.getInt32("objid", 0))) != 0)
            state.SkipWithError("contact not found");
        benchmark::DoNotOptimize(contact);
    }
    state.SetItemsProcessed(state.iterations());
}

// Sets neither an id nor a code, leaving both to save(); ContactStatements does those steps by
// hand.
void ContactSave(benchmark::State &state, const std::string &engine)
{
    if (!contacts(engine, state))
        return;
    for (auto _ : state) {
        Contact contact;
        contact.name("New");
        contact.surname("Contact");
        if (!contact.save(false))
            state.SkipWithError("contact not saved");
    }
    state.SetItemsProcessed(state.iterations());
}

void ContactStatements(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *database = contacts(engine, state);
    if (!database)
        return;
    // Quoted once before the loop, so that the timing covers the statements and not this
    // preparation.
    const zeviq::ZKString table = database->sqlIdentifier("contact");
    const zeviq::ZKString idColumn = database->sqlIdentifier("id");
    for (auto _ : state) {
        Contact contact;
        contact.name("New");
        contact.surname("Contact");
        // Taken before beginTransaction, so the counter step is not part of the transaction around
        // the two inserts.
        const int id = database->getNextID(Contact::IdCounter, "", true);
        zeviq::ZKValue used;
        // Counts the contacts that already have this id. The result is tested after the commit,
        // where anything but 0 marks the run as failed.
        database->execute(
            zeviq::ZKString::format("select count(*) from %s where %s = %d", table, idColumn, id),
            used);
        contact.set("id", id);
        ScanCode code;
        code.code(ScanCodePrefix::generateCode(id, ScanCode::TypeContact, 0));
        code.type(ScanCode::TypeContact);
        code.objid(id);
        // The contact row and the scan code row must carry the same code, so it is read back from
        // the record just built.
        contact.set("code", code.code());
        database->beginTransaction();
        // The scan code is inserted only if the contact went in.
        const bool done = database->insertRecord(contact) == 0 && database->insertRecord(code) == 0;
        if (database->commitTransaction() != 0 || !done || used.toInt32() != 0)
            state.SkipWithError("contact not saved");
    }
    state.SetItemsProcessed(state.iterations());
}

constexpr int kWarm = 1000;

void ContactFindWarm(benchmark::State &state, const std::string &engine)
{
    if (!contacts(engine, state))
        return;
    // Looks up each id once before timing starts, so that the timed loop asks only for contacts
    // already found.
    for (int id = 1; id <= kWarm; ++id)
        if (!theDabrik.findContact(id, false)) {
            state.SkipWithError("contact not found");
            return;
        }
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(theDabrik.findContact(static_cast<int>(i++ % kWarm) + 1, false));
    state.SetItemsProcessed(state.iterations());
}

// Walks the same ids as ContactFindWarm, 1 to 1000 and then 1 again, but builds and loads a new
// Contact each time.
void ContactLoadById(benchmark::State &state, const std::string &engine)
{
    if (!contacts(engine, state))
        return;
    int64_t i = 0;
    for (auto _ : state) {
        Contact contact;
        if (!contact.load(static_cast<int>(i++ % kWarm) + 1))
            state.SkipWithError("contact not found");
        benchmark::DoNotOptimize(contact);
    }
    state.SetItemsProcessed(state.iterations());
}

// Registers a benchmark once per engine, passing the engine's name as its second argument. Extra
// arguments are pasted after Unit(), so they must be chained calls beginning with "->". The last
// line has no semicolon because the place of use supplies it.
#define ENGINES(bench, unit, ...)                                                                  \
    BENCHMARK_CAPTURE(bench, sqlite, std::string("sqlite"))->Unit(unit) __VA_ARGS__;               \
    BENCHMARK_CAPTURE(bench, mariadb, std::string("mariadb"))->Unit(unit) __VA_ARGS__

ENGINES(ContactLoadByCode, benchmark::kMicrosecond);
ENGINES(ContactGetRecords, benchmark::kMicrosecond);
// A fixed count makes both save benchmarks add 100,000 contacts a run, instead of a number that
// depends on their speed.
ENGINES(ContactSave, benchmark::kMicrosecond, ->Iterations(kSaves));
ENGINES(ContactStatements, benchmark::kMicrosecond, ->Iterations(kSaves));
ENGINES(ContactFindWarm, benchmark::kNanosecond);
ENGINES(ContactLoadById, benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
