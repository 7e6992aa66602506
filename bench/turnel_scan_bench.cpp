// The kiosk's whole scan of a member code among 1,000,000 members and 10,000,000 visit rows
// (and among 10,000 and 100,000, for the statement count), on SQLite and on the test MariaDB
// server: the code typed into the kiosk view as a scanner types it, then Enter, through the
// scan-card screen (the look-up and the entry count of "DisplayVisitCount") and the log-visit
// screen (presence, the visit check with the insurance and licence the facility requires, the
// room check, the logging of the visit with its session, points and quota) to the result the
// view shows. The view is made but never shown, so nothing paints, and the door thread is not
// started. Variants: an entry, an exit, a refusal (a banned member) and an unknown code.
//
// Beside each, the raw cost: the same statements, taken from the scan through the engine's own
// statement log, in the same order and transactions, sent through sqlite3 and MariaDB
// Connector/C with each statement prepared once and its member bound. And the least SQL
// written by hand that a correct scan needs, on the same clients, prepared once with its values
// bound: the code's member with its contact, entry count and presence in one look-up, the
// facility's totals in one, the missing insurance and licence in one, and the writes (the
// quota, the visit, the session, the points account and its entries) in one transaction with
// no read between them, the loyalty rule read once as a cache would keep it. Before its timing
// it is checked to write the same rows as a scan of the kiosk.
//
// The kiosk's scan runs as well on node 1 of a Galera cluster (engine "galera", the 10,000
// members only), whose commits wait for the other nodes; its statements are not taken.
//
// The population is built once, outside the timing, and kept: the SQLite files in the cache
// folder ($XDG_CACHE_HOME or ~/.cache, then zk-bench/turnel-scan), the MariaDB rows in a
// database of their own on the server, for as long as the server keeps them. A million members
// take a few minutes to build. The MariaDB server is given by ZK_TEST_MYSQL_HOST, _PORT, _USER,
// _PASSWORD and _DATABASE as scripts/test.sh exports them, with ZK_TEST_MYSQL_SOCKET for its
// statement log, the cluster by ZK_TEST_GALERA_HOST, _PORTS, _USER, _PASSWORD and _DATABASE;
// to start them by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   source tests/support/services/galera.sh "$dir"
//   build/bench/bench/turnel_scan_bench; bash "$dir"/galera.stop; bash "$dir"/mariadb.stop
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <mysql.h>
#include <sqlite3.h>

#include "BenchDatabases.h"
#include "BenchGui.h"
#include "BenchInstallation.h"
#include "BenchPopulation.h"
#include "BenchStatements.h"
#include "CChildView.h"
#include "MainApp.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "screens/LogVisitHandler.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKRegistry.h"

using zeviq::ZKString;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Org = 1;
constexpr int Fac = 3;

// Each variant and side scans members of a range of its own, so that an entry always meets a
// member who is not present and an exit one who is.
constexpr int Iterations = 400;
enum Variant { Entry, Exit, Refusal, Unknown };
const char *const variantNames[] = {"entry", "exit", "refusal", "unknown"};
enum Side { KioskSide, RawSide, LeastSide };
const char *const sideNames[] = {"kiosk", "raw", "least"};

int poolStart(int members, Variant v, Side side)
{
    // Members from a tenth of the population up; the banned member is the last one.
    // Each pool holds the timed members and, after them, the one whose statements are taken
    // and the one the least SQL's rows are checked on.
    return members / 10 + (static_cast<int>(v) * 3 + static_cast<int>(side)) * (Iterations + 2);
}

std::string cacheFolder() { return benchpop::cacheFolder("turnel-scan"); }

std::string code(int member) { return "M" + std::to_string(member); }

// ---- the population ------------------------------------------------------------------------

using benchpop::count;
using benchpop::numbers;
using benchpop::run;
using benchpop::text;

// Builds what is missing: members with a contact, a scan code, the insurance and licence the
// facility requires and a large quota; the facility with a maximum of visitors; a points rule;
// and the visit rows, spread over the members, entries and exits, over five years.
// A complete population leaves a note of its size and of its last visit row, which later runs
// keep: the engine's ids may leave gaps (a MariaDB insert of many rows takes them in blocks).
bool notePopulation(int members, long long visits, const std::string &lastVisit)
{
    return run("create table benchpopulation (members int, visits bigint, lastvisit bigint)") &&
           run("insert into benchpopulation (members, visits, lastvisit) select " +
               std::to_string(members) + ", " + std::to_string(visits) + ", " + lastVisit);
}

bool populate(const std::string &engine, int members, long long visits)
{
    const std::string size = std::to_string(members) + " and visits = " + std::to_string(visits);
    if (count("select count(*) from benchpopulation where members = " + size) == 1)
        return true;
    // A population an earlier build of this benchmark made on SQLite, without gaps and note.
    if (engine == "sqlite" && count("select count(*) from member") == members &&
        count("select count(*) from visitlog where id <= " + std::to_string(visits)) == visits &&
        run("drop table if exists benchpopulation"))
        return notePopulation(members, visits, std::to_string(visits));
    fprintf(stderr, "turnel_scan_bench: building %d members and %lld visits on %s...\n", members,
            visits, engine.c_str());
    if (!run("drop table if exists benchpopulation"))
        return false;
    for (const char *table :
         {"visitlog", "visitsession", "loyaltypoints", "loyaltypointsentry", "member", "contact",
          "scancode", "memberinsurance", "memberlicence", "insurancecategory", "licencecategory",
          "insurancerequirement", "licencerequirement", "loyaltypointsratio", "facility"})
        if (!run(std::string("delete from ") + table))
            return false;
    if (!benchpop::bulkWrites(engine, true))
        return false;
    const std::string n = numbers(engine, members);
    const bool ok =
        run("insert into facility (id, name, maxvisitors) values (3, 'Pool', 100000)") &&
        run("insert into insurancecategory (id, name) values (1, 'Cover')") &&
        run("insert into licencecategory (id, name) values (1, 'Swimming')") &&
        run("insert into insurancerequirement (category, unittype, unitid) values (1, 12, 3)") &&
        run("insert into licencerequirement (category, unittype, unitid) values (1, 12, 3)") &&
        run("insert into loyaltypointsratio (type, organisation, facility, membertype, alldates, "
            "alltimes, alldays, amount) values (3, 0, 0, 0, 1, 1, 1, 10)") &&
        run("insert into contact (id, code, name, surname, member) select seq, " +
            text(engine, "M") + ", 'Name', " + text(engine, "Surname ") + ", 1 from " + n) &&
        run("insert into scancode (code, type, objid) select " + text(engine, "M") +
            ", 2, seq from " + n) &&
        run("insert into member (id, organisation, type, visitquota, banned) select seq, 1, 1, "
            "1000000000, 0 from " +
            n) &&
        run("insert into memberinsurance (member, category, validfrom, validto) select seq, 1, "
            "'2000-01-01', '2099-12-31' from " +
            n) &&
        run("insert into memberlicence (member, category, validfrom, validto) select seq, 1, "
            "'2000-01-01', '2099-12-31' from " +
            n) &&
        run("update member set banned = 1 where id = " + std::to_string(members));
    if (!ok)
        return false;
    // The visit rows in slices, so that no one statement holds them all.
    constexpr long long Slice = 1000000;
    for (long long done = 0; done < visits; done += Slice) {
        const long long rows = std::min(Slice, visits - done);
        const std::string m =
            "(1 + (seq + " + std::to_string(done) + ") % " + std::to_string(members) + ")";
        const std::string when = engine == "sqlite"
                                     ? "datetime('2020-01-01', '+' || ((seq + " +
                                           std::to_string(done) + ") % 157680000) || ' seconds')"
                                     : "'2020-01-01' + interval ((seq + " + std::to_string(done) +
                                           ") % 157680000) second";
        if (!run("insert into visitlog (member, logtime, logcode, guests, organisation, facility, "
                 "location, hostname, terminal, software, operator) select " +
                 m + ", " + when +
                 ", 1 + seq % 2, 0, 1, 3, 'Front desk', 'gate-1', 1, 20002, 0 "
                 "from " +
                 numbers(engine, rows)))
            return false;
    }
    if (!benchpop::bulkWrites(engine, false))
        return false;
    return notePopulation(members, visits, "max(id) from visitlog");
}

// The options of an automatic kiosk at the facility that shows the entry count, with every
// module on; no door, sounds or notifications, which are their defaults.
void configureKiosk()
{
    for (const util::ZKAppModuleDef *row = AppConfig::moduleTable(); row->name; ++row)
        theAppConfig.findOrCreateModule(row->id)->enable(true);
    const auto option = [](const char *key, int value) {
        theAppConfig.setRegistryInteger("turnel/options", key, value, zeviq::ZKRegistryCurrentUser);
    };
    option("Facility", Fac);
    option("DisplayVisitCount", 1);
    option("InteractiveMode", 0);
    theAppConfig.setRegistryInteger("common/info", "Organisation", Org,
                                    zeviq::ZKRegistryCurrentUser);
    theApp.loadOptions();
}

// The installation of one engine and size, kept in the cache folder.
bool start(const std::string &engine, int members, long long visits, std::string &why)
{
    static std::string current;
    const std::string name = engine + "-" + std::to_string(members);
    if (current == name)
        return true;
    theAppConfig.closeDatabase();
    const std::string folder = cacheFolder() + "/" + name;
    std::filesystem::create_directories(folder + "/data");
    benchdb::installIn(folder);
    if (engine != "sqlite") {
        why = benchdb::serverMissing(engine);
        if (!why.empty())
            return false;
        const std::string database = benchdb::env(engine == "galera" ? "ZK_TEST_GALERA_DATABASE"
                                                                     : "ZK_TEST_MYSQL_DATABASE") +
                                     "_scan" + std::to_string(members);
        db::DBDatabase admin;
        admin.open(db::DBDatabase::TypeMySql, ZKString(benchdb::params(engine, "")));
        admin.execute(ZKString("create database if not exists `" + database + "`"));
        benchdb::useServerDatabase(database, engine);
    }
    if (!theAppConfig.init(MainApp::ProgramId, nullptr, false, true)) {
        why = "the program could not start";
        return false;
    }
    if (!populate(engine, members, visits)) {
        why = "the population could not be built";
        return false;
    }
    // What earlier runs added goes, so that every run starts from the same rows.
    theAppDB.execute("delete from visitsession");
    theAppDB.execute("delete from visitlog where id > (select lastvisit from benchpopulation)");
    theAppDB.execute("delete from loyaltypointsentry");
    theAppDB.execute("delete from loyaltypoints");
    configureKiosk();
    current = name;
    return true;
}

// ---- the scan --------------------------------------------------------------------------------

// The kiosk view on a window that is made but never shown: the screens run, nothing paints.
struct Kiosk {
    Kiosk() { view.Create(nullptr, ZKString(), 0, CRect(0, 0, 1024, 768), nullptr, 0); }
    ~Kiosk() { view.DestroyWindow(); }
    Kiosk(const Kiosk &) = delete;
    Kiosk &operator=(const Kiosk &) = delete;

    CChildView view;
    int results[4] = {};
};

// The line typed as a keyboard-wedge scanner types it, then Enter; the first character leaves
// the previous result for the scan-card screen, as it does at the desk. What the view shows
// then is counted.
void scan(Kiosk &kiosk, const ZKString &line)
{
    CChildView &view = kiosk.view;
    for (int i = 0; i < line.length(); ++i)
        view.typeCharacter(line[i]);
    view.typeCharacter(13);
    if (view.stateIndex() == CChildView::StateLogVisit) {
        const auto &screen =
            *static_cast<LogVisitHandler *>(view.handler(CChildView::StateLogVisit));
        if (view.stateParam() == LogVisitHandler::Refused)
            ++kiosk.results[Refusal];
        else if (view.stateParam() == LogVisitHandler::Result)
            ++kiosk.results[screen.logCode() == 2 ? Exit : Entry];
    } else if (view.stateIndex() == CChildView::StateError &&
               view.m_stateText.endsWith("Invalid ID/Code")) {
        ++kiosk.results[Unknown];
    }
}

ZKString lineFor(Variant v, int member)
{
    return ZKString(v == Unknown ? "X" + std::to_string(member) : code(member));
}

int memberFor(Variant v, int members, int start, int i)
{
    return v == Refusal ? members : start + i;
}

// Exits need members who are present: they come in before the timing.
void prepareVariant(Kiosk &kiosk, Variant v, int start)
{
    if (v != Exit)
        return;
    for (int i = 0; i < Iterations; ++i)
        scan(kiosk, lineFor(Entry, start + i));
}

void report(benchmark::State &state, std::vector<double> &us, double statements)
{
    std::sort(us.begin(), us.end());
    if (us.empty())
        return;
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p95_us"] = us[std::min(us.size() - 1, us.size() * 95 / 100)];
    state.counters["statements"] = statements;
}

// ---- the statements of a scan ---------------------------------------------------------------

using namespace benchsql;

// The library's connection made anew, with the kiosk's options loaded again: the server writes
// the values of a prepared statement into its log only when the log was on at the prepare.
void reconnect()
{
    theAppConfig.closeDatabase();
    theAppConfig.init(MainApp::ProgramId, nullptr, false, true);
    configureKiosk();
}

// The statements of one scan, in order, as the engine saw them.
std::vector<std::string> statementsOf(const std::string &engine, Kiosk &kiosk, const ZKString &line)
{
    return benchsql::statementsOf(
        engine, [&] { scan(kiosk, line); }, reconnect);
}

// ---- the least SQL ----------------------------------------------------------------------------

std::string localNow(const char *format)
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, format, &tm);
    return text;
}

// What a correct scan needs, by hand: the statements of one engine's client.
template <typename Client>
class LeastScan {
public:
    LeastScan(Client &client, bool sqlite) : m_db(client), m_sqlite(sqlite) {}

    // What the kiosk writes that a scan does not choose: where and by whom, and the points a
    // visit earns, read once as a cache of the rules keeps them.
    bool setUp()
    {
        Outcome where, rule;
        if (!m_db.exec("select location, hostname, terminal, software, operator from visitlog "
                       "where id = (select max(id) from visitlog)",
                       {}, &where) ||
            where.row.size() != 5)
            return false;
        m_location = where.row[0];
        m_host = where.row[1];
        m_terminal = std::atoll(where.row[2].c_str());
        m_software = std::atoll(where.row[3].c_str());
        m_operator = std::atoll(where.row[4].c_str());
        if (!m_db.exec("select amount from loyaltypointsratio where type = 3 and organisation in "
                       "(0, ?) and facility in (0, ?) order by organisation desc, facility desc, "
                       "membertype desc limit 1",
                       {Org, Fac}, &rule))
            return false;
        m_points = rule.row.empty() ? 0 : std::atoll(rule.row[0].c_str());
        return true;
    }

    // One scan; false when a statement failed or the result is not the variant's.
    bool scan(Variant v, const std::string &line)
    {
        m_statements = 0;
        Outcome found;
        if (!exec("select m.*, c.*, (select count(*) from visitlog v where v.member = m.id and "
                  "v.organisation = m.organisation and v.logcode = 1), (select count(*) from "
                  "visitsession s where s.member = m.id and s.organisation = m.organisation and "
                  "s.facility = ?) from scancode sc join contact c on c.id = sc.objid join member "
                  "m on m.id = c.id and m.organisation = ? where sc.code = ? and sc.type = 2",
                  {Fac, Org, line}, &found))
            return false;
        // Every submitted line ends with the facility's totals read for the screen, an unknown
        // code's too.
        Outcome totals;
        if (!exec("select count(case when member <> 0 then 1 end), sum(guests) from visitsession "
                  "where facility = ?",
                  {Fac}, &totals))
            return false;
        if (found.row.empty())
            return v == Unknown;
        const long long member = std::atoll(found.row[0].c_str());
        const bool present = found.row.back() != "0";
        const bool banned = found.row[memberColumn("banned")] == "1";
        const std::string now = localNow("%Y-%m-%d %H:%M:%S");
        const std::string today = localNow("%Y-%m-%d");
        if (banned)
            return v == Refusal && visit(member, 3, now);
        if (present)
            return v == Exit && begin() && visit(member, 2, now) &&
                   exec("delete from visitsession where member = ? and organisation = ? and "
                        "facility = ?",
                        {member, Org, Fac}) &&
                   commit();
        Outcome missing;
        if (!exec("select 1, r.category from insurancerequirement r where ((r.unittype = 13 and "
                  "r.unitid = ?) or (r.unittype = 12 and r.unitid = ?)) and not exists (select 1 "
                  "from memberinsurance i where i.member = ? and i.category = r.category and "
                  "i.validfrom <= ? and i.validto >= ?) union all select 2, r.category from "
                  "licencerequirement r where ((r.unittype = 13 and r.unitid = ?) or (r.unittype "
                  "= 12 and r.unitid = ?)) and not exists (select 1 from memberlicence l where "
                  "l.member = ? and l.category = r.category and l.validfrom <= ? and l.validto >= "
                  "?)",
                  {Org, Fac, member, today, today, Org, Fac, member, today, today}, &missing) ||
            !missing.row.empty() || v != Entry)
            return false;
        Outcome opened, balance;
        if (!(begin() &&
              exec("update member set visitquota = visitquota - 1 where id = ? and organisation "
                   "= ? and visitquota > 0",
                   {member, Org}) &&
              visit(member, 1, now) &&
              exec("insert into visitsession (member, logtime, logcode, guests, session, "
                   "organisation, facility, location, hostname, terminal, software, operator) "
                   "values (?, ?, 1, 0, '', ?, ?, ?, ?, ?, ?, ?)",
                   {member, now, Org, Fac, m_location, m_host, m_terminal, m_software,
                    m_operator}) &&
              exec(std::string(m_sqlite ? "insert" : "insert ignore") +
                       " into loyaltypoints (id, organisation, amount, created, updated) values "
                       "(?, ?, 0, ?, ?)" +
                       (m_sqlite ? " on conflict do nothing" : ""),
                   {member, Org, now, now}, &opened)))
            return false;
        if (opened.changed == 1 && !entry(member, 3, 0, "Account auto-activated", 0, now, today))
            return false;
        if (!exec(std::string("update loyaltypoints set amount = amount + ?, updated = ? where id "
                              "= ? and organisation = ?") +
                      (m_sqlite ? " returning amount" : ""),
                  {m_points, now, member, Org}, &balance))
            return false;
        // MariaDB's update says nothing of the row it changed.
        if (!m_sqlite && !exec("select amount from loyaltypoints where id = ? and organisation = ?",
                               {member, Org}, &balance))
            return false;
        return !balance.row.empty() &&
               entry(member, 1, m_points, "Auto-add points for visit",
                     std::atoll(balance.row[0].c_str()), now, today) &&
               commit();
    }
    int statements() const { return m_statements; }

private:
    bool exec(const std::string &sql, const std::vector<Value> &values, Outcome *out = nullptr)
    {
        ++m_statements;
        return m_db.exec(sql, values, out);
    }
    bool begin() { return exec(m_sqlite ? "begin immediate" : "start transaction", {}); }
    bool commit() { return exec("commit", {}); }
    bool visit(long long member, int logcode, const std::string &now)
    {
        return exec("insert into visitlog (member, logtime, logcode, guests, session, "
                    "organisation, facility, location, hostname, terminal, software, operator) "
                    "values (?, ?, ?, 0, '', ?, ?, ?, ?, ?, ?, ?)",
                    {member, now, logcode, Org, Fac, m_location, m_host, m_terminal, m_software,
                     m_operator});
    }
    bool entry(long long member, int action, long long amount, const char *info, long long balance,
               const std::string &now, const std::string &today)
    {
        return exec("insert into loyaltypointsentry (member, logtime, action, amount, info, "
                    "organisation, facility, location, hostname, terminal, software, operator, "
                    "balance, transid, transtype, transdate) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, 0, 0, ?)",
                    {member, now, action, amount, info, Org, Fac, m_location, m_host, m_terminal,
                     m_software, m_operator, balance, today});
    }
    // The place of a column of member in the look-up's row.
    size_t memberColumn(const char *name)
    {
        if (m_memberColumns.empty()) {
            db::DBRecordSet rows;
            theAppDB.execute("select * from member where id = 1", rows);
            for (int i = 0; i < rows.columnCount(); ++i)
                m_memberColumns.push_back(rows.columnName(i).toUtf8());
        }
        const auto it = std::find(m_memberColumns.begin(), m_memberColumns.end(), name);
        return static_cast<size_t>(it - m_memberColumns.begin());
    }

    Client &m_db;
    bool m_sqlite;
    std::string m_location, m_host;
    long long m_terminal = 0, m_software = 0, m_operator = 0, m_points = 0;
    std::vector<std::string> m_memberColumns;
    int m_statements = 0;
};

// The rows one scan of the member wrote, but for ids and times: `since` holds the last ids of
// visitlog and loyaltypointsentry before the scan.
std::pair<long long, long long> lastIds()
{
    zeviq::ZKValue v, e;
    theAppDB.execute("select coalesce(max(id), 0) from visitlog", v);
    theAppDB.execute("select coalesce(max(id), 0) from loyaltypointsentry", e);
    return {v.toInt64(), e.toInt64()};
}

std::string rowsWritten(int member, std::pair<long long, long long> since)
{
    const std::string m = std::to_string(member);
    const std::string visitColumns = "logcode, guests, session, organisation, facility, location, "
                                     "hostname, terminal, software, operator";
    const std::string queries[] = {
        "select " + visitColumns + " from visitlog where member = " + m + " and id > " +
            std::to_string(since.first) + " order by id",
        "select " + visitColumns + " from visitsession where member = " + m,
        "select organisation, amount from loyaltypoints where id = " + m,
        "select action, amount, info, organisation, facility, location, hostname, terminal, "
        "software, operator, balance, transid, transtype from loyaltypointsentry where member = " +
            m + " and id > " + std::to_string(since.second) + " order by id",
    };
    std::string out;
    for (const std::string &q : queries) {
        db::DBRecordSet rows;
        theAppDB.execute(ZKString(q), rows);
        while (rows.next()) {
            for (int i = 0; i < rows.columnCount(); ++i)
                out += rows.current().getString(i).toUtf8() + "|";
            out += "\n";
        }
        out += "--\n";
    }
    return out;
}

// ---- the benchmarks -------------------------------------------------------------------------

template <typename Client>
bool checkLeast(benchmark::State &state, Kiosk &kiosk, LeastScan<Client> &least, Variant v,
                int reference, int checked)
{
    if (v == Unknown)
        return least.scan(v, lineFor(v, checked).toUtf8());
    auto since = lastIds();
    scan(kiosk, lineFor(v, reference));
    const std::string kioskRows = rowsWritten(reference, since);
    since = lastIds();
    if (!least.setUp() || !least.scan(v, lineFor(v, checked).toUtf8())) {
        state.SkipWithError("the least SQL's scan failed");
        return false;
    }
    const std::string leastRows = rowsWritten(checked, since);
    if (leastRows != kioskRows) {
        fprintf(stderr, "kiosk wrote:\n%sthe least SQL wrote:\n%s", kioskRows.c_str(),
                leastRows.c_str());
        state.SkipWithError("the least SQL writes other rows than the kiosk");
        return false;
    }
    return true;
}

void Scan(benchmark::State &state, const std::string &engine, Variant v, Side side)
{
    const int members = static_cast<int>(state.range(0));
    const long long visits = state.range(1);
    std::string why;
    if (!start(engine, members, visits, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    // Nobody is present at the start, whatever an earlier repetition left.
    theAppDB.execute("delete from visitsession");
    Kiosk kiosk;
    const int first = poolStart(members, v, side);
    prepareVariant(kiosk, v, first);

    // The statements of this variant, from a scan of the pool's last member, which the timed
    // loop does not use.
    const int sampleMember = memberFor(v, members, first, Iterations);
    const int checkedMember = memberFor(v, members, first, Iterations + 1);
    const std::string sampleLine = lineFor(v, sampleMember).toUtf8();
    if (v == Exit) {
        scan(kiosk, lineFor(Entry, sampleMember)); // present, for its exit
        scan(kiosk, lineFor(Entry, checkedMember));
    }
    std::vector<Statement> statements;
    // The cluster's nodes keep no statement log of the tests, so its scans are not counted.
    if (side != LeastSide && engine != "galera") {
        for (const std::string &sql : statementsOf(engine, kiosk, ZKString(sampleLine)))
            statements.push_back(parametrise(sql, sampleMember, sampleLine));
        // TURNEL_SCAN_STATEMENTS=1 lists them, as the raw side sends them.
        if (benchdb::env("TURNEL_SCAN_STATEMENTS") == "1")
            for (const Statement &st : statements)
                fprintf(stderr, "%s %s: %s\n", engine.c_str(), variantNames[v], st.sql.c_str());
    }

    std::unique_ptr<RawSqlite> rawSqlite;
    std::unique_ptr<RawMariadb> rawMariadb;
    std::unique_ptr<LeastScan<RawSqlite>> leastSqlite;
    std::unique_ptr<LeastScan<RawMariadb>> leastMariadb;
    if (side != KioskSide && engine == "sqlite")
        rawSqlite = std::make_unique<RawSqlite>(theAppDB.fileName().toUtf8());
    if (side != KioskSide && engine == "mariadb")
        rawMariadb = std::make_unique<RawMariadb>(benchdb::env("ZK_TEST_MYSQL_DATABASE") + "_scan" +
                                                  std::to_string(members));
    int leastStatements = 0;
    if (side == LeastSide) {
        bool checked;
        if (rawSqlite) {
            leastSqlite = std::make_unique<LeastScan<RawSqlite>>(*rawSqlite, true);
            checked = checkLeast(state, kiosk, *leastSqlite, v, sampleMember, checkedMember);
            leastStatements = leastSqlite->statements();
        } else {
            leastMariadb = std::make_unique<LeastScan<RawMariadb>>(*rawMariadb, false);
            checked = checkLeast(state, kiosk, *leastMariadb, v, sampleMember, checkedMember);
            leastStatements = leastMariadb->statements();
        }
        if (!checked)
            return;
    }

    std::vector<double> us;
    int i = 0;
    bool ok = true;
    for (auto _ : state) {
        const int member = memberFor(v, members, first, i);
        const std::string line = lineFor(v, member).toUtf8();
        const auto t0 = Clock::now();
        if (side == KioskSide) {
            scan(kiosk, ZKString(line));
        } else if (leastSqlite) {
            ok = leastSqlite->scan(v, line);
        } else if (leastMariadb) {
            ok = leastMariadb->scan(v, line);
        } else {
            for (const Statement &s : statements) {
                ok = rawSqlite ? rawSqlite->run(s, member, line) : rawMariadb->run(s, member, line);
                if (!ok)
                    break;
            }
        }
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (!ok) {
            state.SkipWithError("a statement of the scan failed");
            return;
        }
        ++i;
    }
    if (side == KioskSide && kiosk.results[v] < i) {
        state.SkipWithError((std::string("not every scan gave the ") + variantNames[v]).c_str());
        return;
    }
    report(state, us,
           static_cast<double>(side == LeastSide ? leastStatements
                                                 : static_cast<int>(statements.size())));
}

void registerAll()
{
    for (const std::string engine : {"sqlite", "mariadb"})
        for (Variant v : {Entry, Exit, Refusal, Unknown})
            for (Side side : {KioskSide, RawSide, LeastSide}) {
                const std::string name =
                    "Scan/" + engine + "/" + variantNames[v] + "/" + sideNames[side];
                benchmark::RegisterBenchmark(name.c_str(),
                                             [=](benchmark::State &s) { Scan(s, engine, v, side); })
                    ->Args({10000, 100000})
                    ->Args({1000000, 10000000})
                    ->Iterations(Iterations)
                    ->Unit(benchmark::kMicrosecond);
            }
    // The kiosk on node 1 of a cluster, whose commits wait for the other nodes: beside the
    // server's kiosk of the same small population.
    for (Variant v : {Entry, Exit, Refusal, Unknown}) {
        const std::string name = std::string("Scan/galera/") + variantNames[v] + "/kiosk";
        benchmark::RegisterBenchmark(name.c_str(),
                                     [=](benchmark::State &s) { Scan(s, "galera", v, KioskSide); })
            ->Args({10000, 100000})
            ->Iterations(Iterations)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchgui::app();
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theAppConfig.closeDatabase();
    benchmark::Shutdown();
    return 0;
}
