// Members beside the same work through the database library directly, on a SQLite file and
// on a MariaDB server: Member::load(code, organisation) among 1,000,000 members with their
// contacts and scan codes (the look-up a kiosk makes at every scan), beside the three
// getRecord calls it makes (the scan code, the contact by id, the member row by id and
// organisation).
//
// The MariaDB benchmarks need a server, given by ZK_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD
// and _DATABASE as scripts/test.sh exports them. To start one of the test servers by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   build/bench/bench/dabrik_members_bench; bash "$dir"/mariadb.stop
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchDatabases.h"
#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Member.h"
#include "dabrik/ScanCode.h"
#include "dorvex/DBGeneralDatabase.h"

namespace {

using benchdb::env;
using benchdb::folder;
using benchdb::params;
using benchdb::typeOf;

constexpr int kMembers = 1000000;
constexpr int kOrganisation = 1;

// The two databases, closed before the program ends: a MariaDB database left open keeps a
// thread that would outlive the database library's own objects at exit.
db::DBGeneralDatabase sqlite, maria;
bool sqliteReady = false, mariaReady = false;

// One attached database per engine with a million members, their contacts and scan codes.
db::DBGeneralDatabase *members(const std::string &engine, benchmark::State &state)
{
    if (engine != "sqlite" && env("ZK_TEST_MYSQL_HOST").empty()) {
        state.SkipWithError("no MariaDB server: set ZK_TEST_MYSQL_HOST and the others");
        return nullptr;
    }
    db::DBGeneralDatabase &database = engine == "sqlite" ? sqlite : maria;
    bool &ready = engine == "sqlite" ? sqliteReady : mariaReady;
    if (!ready) {
        if (database.open(typeOf(engine), zeviq::ZKString(params(engine, "members.mdb"))) != 0) {
            state.SkipWithError("cannot open the database");
            return nullptr;
        }
        for (const char *table : {"contact", "scancode", "member"})
            database.execute(zeviq::ZKString("drop table if exists ") +
                             database.sqlIdentifier(table));
        theDabrik.attachDB(&database, false);
        // Many rows a statement: a million single inserts would take the whole run.
        constexpr int kBatch = 1000;
        database.beginTransaction();
        for (int first = 1; first <= kMembers; first += kBatch) {
            std::string contactRows, codeRows, memberRows;
            for (int i = first; i < first + kBatch; ++i) {
                const std::string n = std::to_string(i);
                const std::string code = "'C" + n + "'";
                const std::string sep = i == first ? "(" : ",(";
                contactRows += sep + n + ", " + code + ", 'Name" + n + "', 'Surname', 0, 0, 0, 1)";
                codeRows += sep + code + ", 2, " + n + ")";
                memberRows += sep + n + ", " + std::to_string(kOrganisation) +
                              ", '2027-12-31', 1, 0, 0, 0, 0, -1)";
            }
            if (database.execute(zeviq::ZKString(
                    "insert into contact (id, code, name, surname, deleted, cancelled, hidden, "
                    "member) values " +
                    contactRows)) != 0 ||
                database.execute(zeviq::ZKString(
                    "insert into scancode (code, type, objid) values " + codeRows)) != 0 ||
                database.execute(zeviq::ZKString(
                    "insert into member (id, organisation, expires, type, banned, suspended, "
                    "cancelled, visitor, visitquota) values " +
                    memberRows)) != 0) {
                state.SkipWithError("cannot fill the members");
                return nullptr;
            }
        }
        database.commitTransaction();
        database.setNextID(Contact::IdCounter, "", kMembers + 1);
        ready = true;
    }
    theDabrik.attachDB(&database, true);
    return &database;
}

zeviq::ZKString codeAt(int64_t i)
{
    return zeviq::ZKString::format("C%d", static_cast<int>((i * 7919) % kMembers) + 1);
}

void MemberLoadByCode(benchmark::State &state, const std::string &engine)
{
    if (!members(engine, state))
        return;
    int64_t i = 0;
    for (auto _ : state) {
        Member member;
        if (!member.load(codeAt(i++), kOrganisation))
            state.SkipWithError("member not found");
        benchmark::DoNotOptimize(member);
    }
    state.SetItemsProcessed(state.iterations());
}

void MemberGetRecords(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *database = members(engine, state);
    if (!database)
        return;
    const zeviq::ZKString code = database->sqlIdentifier("code");
    const zeviq::ZKString id = database->sqlIdentifier("id");
    const zeviq::ZKString organisation = database->sqlIdentifier("organisation");
    int64_t i = 0;
    for (auto _ : state) {
        ScanCode scanned;
        Contact contact;
        Member member;
        if (database->getRecord(scanned, zeviq::ZKString("where ") + code + " = " +
                                             database->sqlQuote(codeAt(i++))) != 0 ||
            database->getRecord(contact, zeviq::ZKString::format("where %s = %d", id,
                                                                 scanned.getInt32("objid", 0))) !=
                0 ||
            database->getRecord(member, zeviq::ZKString::format("where %s = %d and %s = %d", id,
                                                                contact.getInt32("id", 0),
                                                                organisation, kOrganisation)) != 0)
            state.SkipWithError("member not found");
        benchmark::DoNotOptimize(member);
    }
    state.SetItemsProcessed(state.iterations());
}

#define ENGINES(bench, unit)                                                                       \
    BENCHMARK_CAPTURE(bench, sqlite, std::string("sqlite"))->Unit(unit);                           \
    BENCHMARK_CAPTURE(bench, mariadb, std::string("mariadb"))->Unit(unit)

ENGINES(MemberLoadByCode, benchmark::kMicrosecond);
ENGINES(MemberGetRecords, benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theDabrik.attachDB(nullptr, false);
    sqlite.close();
    maria.close();
    return 0;
}
