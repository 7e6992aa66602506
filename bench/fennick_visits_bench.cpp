// Visit checks and visit logging of the application base on a MariaDB server:
// - the statements one visit takes (the insurance and licence checks, then the logged entry
//   with its session, points and quota), counted by the server, with 1,000 and with 100,000
//   members in the database: the count must not grow with the members;
// - entries per second from eight workstations at once (eight threads, each with its own
//   connection and member), beside the same statements sent one by one without a
//   transaction, as a program that wrote each record on its own would.
//
// It needs a server, given by ZK_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD and _DATABASE as
// scripts/test.sh exports them. To start one of the test servers by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   build/bench/bench/fennick_visits_bench; bash "$dir"/mariadb.stop
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

#include <QCoreApplication>

#include "TempFolder.h"
#include "dabrik/DabrikClock.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKRegistry.h"

using zeviq::ZKString;

namespace {

constexpr int Org = 1;
constexpr int Fac = 3;

std::string env(const char *name)
{
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

void setMachine(const char *name, const std::string &value)
{
    zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, "Software/Halvern/KVR", name,
                                 value);
}

// The members the database holds now.
int g_members = 0;
std::mutex g_mutex;

// An installation on the server's database, started once, with `members` members, each with
// the insurance the facility requires and no licence requirement.
bool started(benchmark::State &state, int members)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (env("ZK_TEST_MYSQL_HOST").empty()) {
        state.SkipWithError("no MariaDB server: set ZK_TEST_MYSQL_HOST and the others");
        return false;
    }
    static const zktest::TempFolder folder;
    static bool ready = false;
    if (!ready) {
        static zktest::MovedRegistry moved(folder);
        setMachine("resourcedir", ZK_RESOURCE_DIR);
        setMachine("datadir", folder.path());
        zeviq::zk_registry_setInteger(zeviq::ZKRegistryLocalMachine, "Software/Halvern/KVR",
                                      "setupcomplete", 1);
        zeviq::zk_registry_setInteger(zeviq::ZKRegistryLocalMachine, "Software/Halvern/KVR",
                                      "databasetype", 2);
        setMachine("MySQL-Hostname", env("ZK_TEST_MYSQL_HOST"));
        zeviq::zk_registry_setInteger(zeviq::ZKRegistryLocalMachine, "Software/Halvern/KVR",
                                      "MySQL-Port", std::atoi(env("ZK_TEST_MYSQL_PORT").c_str()));
        setMachine("MySQL-Database", env("ZK_TEST_MYSQL_DATABASE"));
        setMachine("MySQL-Username", env("ZK_TEST_MYSQL_USER"));
        setMachine("MySQL-Password",
                   zeviq::zk_crypt_encryptString(env("ZK_TEST_MYSQL_PASSWORD")).toUtf8());
        if (!theAppConfig.init(20002, nullptr, true, true)) {
            state.SkipWithError("the program could not start on the server");
            return false;
        }
        for (const char *table :
             {"visitlog", "visitsession", "loyaltypoints", "loyaltypointsentry", "member",
              "memberinsurance", "memberlicence", "insurancerequirement", "licencerequirement"})
            theAppDB.execute(ZKString("delete from ") + table);
        theAppDB.execute("insert into insurancecategory (id, name) values (1, 'Cover')");
        theAppDB.execute("insert into insurancerequirement (category, unittype, unitid) values "
                         "(1, 12, 3)");
        theAppDB.execute("insert into loyaltypointsratio (type, organisation, facility, "
                         "membertype, alldates, alltimes, alldays, amount) values (3, 0, 0, 0, "
                         "1, 1, 1, 10)");
        ready = true;
    }
    constexpr int Batch = 1000;
    while (g_members < members) {
        std::string quota = "insert into member (id, organisation, visitquota) values ";
        std::string cover = "insert into memberinsurance (member, category, validfrom, validto) "
                            "values ";
        for (int i = 0; i < Batch; ++i) {
            const std::string id = std::to_string(g_members + i + 1);
            quota += (i ? ",(" : "(") + id + ", 1, 1000000)";
            cover += (i ? ",(" : "(") + id + ", 1, '2000-01-01', '2099-12-31')";
        }
        if (theAppDB.execute(ZKString(quota)) != 0 || theAppDB.execute(ZKString(cover)) != 0) {
            state.SkipWithError("cannot add members");
            return false;
        }
        g_members += Batch;
    }
    return true;
}

// The statements the server has had from this thread's connection so far.
long long questions()
{
    db::DBRecordSet rows;
    if (theAppDB.execute("show session status like 'Questions'", rows) != 0 || !rows.next())
        return -1;
    return rows.current().getInt64(1);
}

bool visit(int member)
{
    return theFennick.isMemberInsured(member, Org, Fac) &&
           theFennick.isMemberLicenced(member, Org, Fac) &&
           theFennick.logMemberVisit(member, 0, 1, Org, Fac, "Front desk", "till-1", 1, 0, 0, "", 0,
                                     nullptr, true);
}

void StatementsPerVisit(benchmark::State &state)
{
    const int members = static_cast<int>(state.range(0));
    if (!started(state, members))
        return;
    int member = 1;
    long long statements = 0;
    for (auto _ : state) {
        const long long before = questions();
        if (!visit(member))
            state.SkipWithError("a visit was refused");
        // The query that reads the count is one of them.
        statements += questions() - before - 1;
        member = member % members + 1;
    }
    state.counters["statements"] =
        benchmark::Counter(static_cast<double>(statements) / state.iterations());
}

std::atomic<int> g_workstation{0};

// Each of the eight workstations logs entries of its own member.
void EightWorkstations(benchmark::State &state)
{
    if (!started(state, 1000))
        return;
    const int member = 1 + (g_workstation++ % 1000);
    for (auto _ : state)
        if (!theFennick.logMemberVisit(member, 0, 1, Org, Fac, "Front desk", "till-1",
                                       state.thread_index(), 0, 0, "", 0, nullptr, true))
            state.SkipWithError("an entry was not written");
    state.SetItemsProcessed(state.iterations());
}

// The same statements of an entry, each sent on its own without a transaction, reading and
// writing back the balance and the quota.
void EightWorkstationsStatementByStatement(benchmark::State &state)
{
    if (!started(state, 1000))
        return;
    const int member = 1 + (g_workstation++ % 1000);
    theAppDB.execute(ZKString::format("insert ignore into loyaltypoints (id, organisation, "
                                      "amount) values (%d, 1, 0)",
                                      member));
    for (auto _ : state) {
        const ZKString now = theAppDB.sqlQuote(DabrikClock::now().toString());
        zeviq::ZKValue amount, quota;
        theAppDB.execute(ZKString::format("insert into visitlog (member, logtime, logcode, "
                                          "guests, organisation, facility, location, hostname, "
                                          "terminal, software, operator) values (%d, ",
                                          member) +
                         now + ", 1, 0, 1, 3, 'Front desk', 'till-1', 1, 20002, 0)");
        theAppDB.execute(ZKString::format(
            "delete from visitsession where member = %d and organisation = 1 and facility = 3",
            member));
        theAppDB.execute(ZKString::format("insert into visitsession (member, organisation, "
                                          "facility, logtime, logcode, guests) values (%d, 1, 3, ",
                                          member) +
                         now + ", 1, 0)");
        theAppDB.execute("select amount from loyaltypointsratio where type = 3 and organisation "
                         "in (0, 1) and facility in (0, 3) and membertype in (0)",
                         amount);
        zeviq::ZKValue balance;
        theAppDB.execute(ZKString::format("select amount from loyaltypoints where id = %d and "
                                          "organisation = 1",
                                          member),
                         balance);
        theAppDB.execute(ZKString::format("update loyaltypoints set amount = %d where id = %d "
                                          "and organisation = 1",
                                          balance.toInt32() + 10, member));
        theAppDB.execute(ZKString::format("insert into loyaltypointsentry (member, logtime, "
                                          "action, amount, balance, info, organisation, "
                                          "facility) values (%d, ",
                                          member) +
                         now +
                         ZKString::format(", 1, 10, %d, 'Auto-add points for visit', 1, 3)",
                                          balance.toInt32() + 10));
        theAppDB.execute(
            ZKString::format("select visitquota from member where id = %d and organisation = 1",
                             member),
            quota);
        theAppDB.execute(
            ZKString::format("update member set visitquota = %d where id = %d and organisation = 1",
                             quota.toInt32() - 1, member));
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(StatementsPerVisit)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(EightWorkstations)->Threads(8)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EightWorkstationsStatementByStatement)
    ->Threads(8)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theAppConfig.closeDatabase();
    benchmark::Shutdown();
    return 0;
}
