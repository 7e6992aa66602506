// Eight workstations writing at once through the three nodes of a Galera cluster, beside the
// same eight on the one MariaDB server: units of work per second, and the conflicts met and the
// tries made per 1,000 units (the library's own counts of its units of work). Each workstation
// is a process of its own with its own connection (this program started again with
// --station), workstation i on node i % 3 + 1 of the cluster. The jobs: the booking of one
// point (LoyaltyPoints::book) for one member that every workstation books, so that each booking
// meets the others' on one balance row; the same for a member of each workstation's own, where
// they meet on nothing and the cluster's price is the commit's wait for its peers; and the take
// of an id from one counter that every workstation takes from (getNextID).
//
// The servers are given as scripts/test.sh exports them: ZK_TEST_MYSQL_HOST, _PORT, _USER,
// _PASSWORD and _DATABASE for the server, ZK_TEST_GALERA_HOST, _PORTS, _USER, _PASSWORD and
// _DATABASE for the cluster. To start both by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   source tests/support/services/galera.sh "$dir"
//   build/bench/bench/cluster_bench; bash "$dir"/galera.stop; bash "$dir"/mariadb.stop
// The kiosk's scan on a node of the cluster beside the server is turnel_scan_bench's galera
// engine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchDatabases.h"
#include "dabrik/Dabrik.h"
#include "dabrik/LoyaltyPoints.h"
#include "dorvex/DBGeneralDatabase.h"
#include "zeviq/ZKProcess.h"

namespace {

using zeviq::ZKString;
using Clock = std::chrono::steady_clock;

constexpr int Stations = 8;
constexpr int Each = 500;
constexpr int Counter = 41;
constexpr int Org = 1;

enum Job { OneMember, OwnMembers, Ids };
const char *const jobNames[] = {"points_one_member", "points_own_members", "ids"};

// ---- a workstation ---------------------------------------------------------------------------

bool runUnit(db::DBGeneralDatabase &database, Job job, int member)
{
    if (job == Ids)
        return database.getNextID(Counter, "bench", true) > 0;
    LoyaltyPointsEntry entry;
    entry.member(member);
    entry.action(LoyaltyPointsEntry::Add);
    entry.amount(1);
    entry.info("workstation");
    entry.setStandardLoggingParams(Org, 1, "", "", 0, 0, 0);
    return LoyaltyPoints::book(entry);
}

// --station <type> <params> <job> <count> <member> <start>: waits until the steady clock
// reaches start (nanoseconds, shared by every process of the machine), runs the job count
// times and prints the units done, the tries and conflicts of the library's units of work,
// whether it was ready late, and the time it ended.
int station(char **argv)
{
    theDabrik.InitInstance();
    db::DBGeneralDatabase database;
    if (database.open(std::atoi(argv[2]), ZKString(argv[3])) != 0) {
        std::fprintf(stderr, "open: %s\n", db::DBDatabase::lastErrorText().toUtf8().c_str());
        return 1;
    }
    theDabrik.attachDB(&database, true);
    const Job job = static_cast<Job>(std::atoi(argv[4]));
    const int count = std::atoi(argv[5]), member = std::atoi(argv[6]);
    const Clock::time_point start{Clock::duration(std::atoll(argv[7]))};
    const bool late = Clock::now() > start;
    std::this_thread::sleep_until(start);
    const db::DBDatabase::TransactionCounts before = db::DBDatabase::transactionCounts();
    int done = 0;
    for (int i = 0; i < count; ++i) {
        if (!runUnit(database, job, member)) {
            std::fprintf(stderr, "unit %d: %s\n", i,
                         db::DBDatabase::lastErrorText().toUtf8().c_str());
            break;
        }
        ++done;
    }
    const long long end = Clock::now().time_since_epoch().count();
    const db::DBDatabase::TransactionCounts after = db::DBDatabase::transactionCounts();
    std::printf(
        "%d %llu %llu %d %lld\n", done, static_cast<unsigned long long>(after.tries - before.tries),
        static_cast<unsigned long long>(after.conflicts - before.conflicts), late ? 1 : 0, end);
    theDabrik.attachDB(nullptr, false);
    database.close();
    theDabrik.ExitInstance();
    return done == count ? 0 : 1;
}

// ---- the benchmark ---------------------------------------------------------------------------

// The database of workstation i: the server's, or that of its node of the cluster.
std::string stationParams(const std::string &side, int i)
{
    if (side == "mariadb")
        return benchdb::params("mariadb", "");
    return benchdb::galeraParams(i % 3 + 1);
}

// The side's database with the data model's tables, attached while a benchmark of it runs.
db::DBGeneralDatabase *attach(benchmark::State &state, const std::string &side)
{
    db::DBGeneralDatabase *database =
        benchdb::openOnce(state, side, "", [](db::DBGeneralDatabase &opened) {
            theDabrik.attachDB(&opened, false);
            return true;
        });
    if (database)
        theDabrik.attachDB(database, true);
    return database;
}

void Workstations(benchmark::State &state, const std::string &side, Job job)
{
    if (!attach(state, side))
        return;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    long long units = 0, tries = 0, conflicts = 0;
    double seconds = 0;
    for (auto _ : state) {
        // The bookings add to what earlier runs left on the members' balances.
        const int first = 1000, members = job == OwnMembers ? Stations : 1;
        const auto balances = [&] {
            long long sum = 0;
            for (int m = first; m < first + members; ++m) {
                LoyaltyPoints points;
                if (points.load(m, Org))
                    sum += points.amount();
            }
            return sum;
        };
        const long long before = job == Ids ? 0 : balances();
        // Time for every workstation to start and connect before they all begin.
        const Clock::time_point start = Clock::now() + std::chrono::seconds(3);
        std::vector<std::unique_ptr<zeviq::ZKProcess>> running;
        for (int i = 0; i < Stations; ++i)
            running.push_back(std::make_unique<zeviq::ZKProcess>(
                ZKString(self),
                std::vector<ZKString>{"--station", ZKString::valueOf(db::DBDatabase::TypeMySql),
                                      ZKString(stationParams(side, i)),
                                      ZKString::valueOf(static_cast<int>(job)),
                                      ZKString::valueOf(Each),
                                      ZKString::valueOf(job == OwnMembers ? first + i : first),
                                      ZKString(std::to_string(start.time_since_epoch().count()))},
                zeviq::ZKProcess::CaptureOutput | zeviq::ZKProcess::NoInput));
        long long last = 0;
        for (auto &p : running) {
            p->wait();
            std::istringstream out(p->output());
            long long done = -1, t = 0, c = 0, end = 0;
            int late = 1;
            out >> done >> t >> c >> late >> end;
            if (p->exitCode() != 0 || done != Each) {
                state.SkipWithError("a workstation failed");
                return;
            }
            if (late) {
                state.SkipWithError("a workstation was not ready at the start");
                return;
            }
            units += done;
            tries += t;
            conflicts += c;
            last = std::max(last, end);
        }
        if (job != Ids && balances() - before != static_cast<long long>(Stations) * Each) {
            state.SkipWithError("the balances did not grow by the bookings");
            return;
        }
        const double elapsed = (last - start.time_since_epoch().count()) / 1e9;
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["units_per_s"] = static_cast<double>(units) / seconds;
    state.counters["conflicts_per_1000"] = 1000.0 * static_cast<double>(conflicts) / units;
    state.counters["tries_per_1000"] = 1000.0 * static_cast<double>(tries) / units;
}

void registerAll()
{
    for (Job job : {OneMember, OwnMembers, Ids})
        for (const std::string side : {"mariadb", "galera"})
            benchmark::RegisterBenchmark(
                (std::string("Workstations/") + jobNames[job] + "/" + side).c_str(),
                [=](benchmark::State &s) { Workstations(s, side, job); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 8 && std::string(argv[1]) == "--station")
        return station(argv);
    theDabrik.InitInstance();
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theDabrik.attachDB(nullptr, false);
    theDabrik.ExitInstance();
    benchmark::Shutdown();
    return 0;
}
