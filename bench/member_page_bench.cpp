// The member record page among 1,000,000 members and 10,000,000 visit rows, on SQLite and on
// the test MariaDB server, for a member with 3 memberships, 2 addresses, 2 emergency contacts,
// 30 history entries, 5 files, 3 vehicles, 2,000 visits and 1,000 points entries, every
// module on:
// - Generate: the page written into its file (the document's generate, as Refresh runs it);
// - Paint: the command to the end of the first paint: the page generated, read by its view at
//   1920 x 1080 offscreen and painted;
// - Refresh: generated again, reloaded and painted;
// - Raw: the page's statements, taken through the engine's own statement log, sent through
//   sqlite3 and MariaDB Connector/C with every row read;
// - Floor: the least a first paint takes: the raw statements, then the page's text, as
//   generated once, set into a bare QTextBrowser of the same size and painted.
// The counter "statements" is the page's statement count, also for a member with 20 visits and
// one with 20,000 (Statements/...), which must be the same.
//
// The population is built once, outside the timing, and kept: the SQLite file in the cache
// folder ($XDG_CACHE_HOME or ~/.cache, then zk-bench/member-page), the MariaDB rows in a
// database of their own on the server. The server is given by ZK_TEST_MYSQL_HOST, _PORT,
// _USER, _PASSWORD, _DATABASE and _SOCKET as scripts/test.sh exports them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <QPixmap>
#include <QTextBrowser>

#include <mysql.h>
#include <sqlite3.h>

#include "BenchDatabases.h"
#include "BenchGui.h"
#include "BenchInstallation.h"
#include "BenchPopulation.h"
#include "BenchStatements.h"
#include "QMX.h"
#include "dabrik/ContactFile.h"
#include "dabrik/EmergencyContact.h"
#include "dabrik/History.h"
#include "dabrik/Vehicle.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "lintrel/HtmlReportView.h"
#include "members/MemberDoc.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKRegistry.h"
#include "zeviq/ZKTextFile.h"

using zeviq::ZKString;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Members = 1000000;
constexpr long long Visits = 10000000;
constexpr int Target = Members + 1;
constexpr int Few = Members + 2;
constexpr int Many = Members + 3;

std::string cacheFolder() { return benchpop::cacheFolder("member-page"); }

using benchpop::count;
using benchpop::numbers;
using benchpop::run;
using benchpop::secondsAfter;
using benchpop::text;

// Visits of one member: `n` rows over the last two years, entries and exits.
bool visitsOf(const std::string &engine, int member, int n)
{
    return run("insert into visitlog (member, logtime, logcode, guests, organisation, facility, "
               "location, hostname, terminal, software, operator) select " +
               std::to_string(member) + ", " +
               secondsAfter(engine, "2025-01-01", "seq * 30000 % 63072000") +
               ", 1 + seq % 2, 0, 1, 3, 'Front desk', 'gate-1', 1, 20002, 0 from " +
               numbers(engine, n));
}

bool populate(const std::string &engine)
{
    if (count("select count(*) from benchpopulation where members = " + std::to_string(Members)) ==
        1)
        return true;
    fprintf(stderr, "member_page_bench: building %d members and %lld visits on %s...\n", Members,
            Visits, engine.c_str());
    if (!run("drop table if exists benchpopulation"))
        return false;
    for (const char *table :
         {"visitlog", "loyaltypoints", "loyaltypointsentry", "member", "contact", "history",
          "contactfile", "vehicle", "emergencycontact", "organisation", "facility"})
        if (!run(std::string("delete from ") + table))
            return false;
    if (!benchpop::bulkWrites(engine, true))
        return false;
    const std::string n = numbers(engine, Members);
    bool ok = run("insert into facility (id, name, maxvisitors) values (3, 'Pool', 100000)") &&
              run("insert into organisation (id, name) values (1, 'Default'), (2, 'Riverside'), "
                  "(3, 'Lakeside')") &&
              run("insert into contact (id, code, name, surname, member) select seq, " +
                  text(engine, "M") + ", 'Name', " + text(engine, "Surname ") + ", 1 from " + n) &&
              run("insert into member (id, organisation, type, visitquota, banned) select seq, 1, "
                  "1, 1000000000, 0 from " +
                  n);
    constexpr long long Slice = 1000000;
    for (long long done = 0; ok && done < Visits; done += Slice) {
        const std::string m =
            "(1 + (seq + " + std::to_string(done) + ") % " + std::to_string(Members) + ")";
        ok = run(
            "insert into visitlog (member, logtime, logcode, guests, organisation, facility, "
            "location, hostname, terminal, software, operator) select " +
            m + ", " +
            secondsAfter(engine, "2020-01-01", "(seq + " + std::to_string(done) + ") % 157680000") +
            ", 1 + seq % 2, 0, 1, 3, 'Front desk', 'gate-1', 1, 20002, 0 from " +
            numbers(engine, std::min(Slice, Visits - done)));
    }
    // The three members of the page, with their records.
    for (int id : {Target, Few, Many})
        ok =
            ok && run("insert into contact (id, code, name, surname, member) values (" +
                      std::to_string(id) + ", 'P" + std::to_string(id) + "', 'Page', 'Member', 1)");
    for (int org : {1, 2, 3})
        ok = ok && run("insert into member (id, organisation, type, visitquota, banned) values (" +
                       std::to_string(Target) + ", " + std::to_string(org) + ", 1, 10, 0)");
    for (int id : {Few, Many})
        ok = ok && run("insert into member (id, organisation, type, visitquota, banned) values (" +
                       std::to_string(id) + ", 1, 1, 10, 0)");
    ok = ok && visitsOf(engine, Target, 2000) && visitsOf(engine, Few, 20) &&
         visitsOf(engine, Many, 20000) &&
         run("insert into loyaltypoints (id, organisation, amount) values (" +
             std::to_string(Target) + ", 1, 5000)") &&
         run("insert into loyaltypointsentry (member, logtime, action, amount, info, "
             "organisation, facility, location, hostname, terminal, software, operator) select " +
             std::to_string(Target) + ", " + secondsAfter(engine, "2025-01-01", "seq * 60000") +
             ", 1, 5, 'visit', 1, 3, 'Front desk', 'gate-1', 1, 20002, 0 from " +
             numbers(engine, 1000));
    if (!ok)
        return false;
    Contact target;
    target.load(Target);
    for (int slot : {0, 1}) {
        Address *address = target.getAddress(slot, false, false);
        address->street("1 High Street");
        address->town("Townsville");
        address->postcode("AB1 2CD");
    }
    target.phone(0, "01234 567890");
    target.email(0, "page@example.org");
    target.set("notes", ZKString("Likes the early swim."));
    ok = target.save(false);
    for (int i = 1; ok && i <= 2; ++i) {
        EmergencyContact link;
        link.id(i);
        link.contactfor(Target);
        link.relationship("Family");
        ok = link.save(false);
    }
    for (int i = 0; ok && i < 30; ++i) {
        History entry;
        entry.memberid(Target);
        entry.objtype(2);
        entry.text(ZKString::format("Note %d", i));
        entry.date(zeviq::ZKDate(1, 1 + i % 12, 2025));
        ok = entry.save(false);
    }
    const std::string source = cacheFolder() + "/" + engine + "/attachment.txt";
    FILE *f = fopen(source.c_str(), "w");
    if (f) {
        fputs("attachment\n", f);
        fclose(f);
    }
    for (int i = 0; ok && i < 5; ++i) {
        ContactFile file;
        file.id(Target);
        ok = file.setFile(ZKString(source.c_str())) && file.save(false);
    }
    for (int i = 0; ok && i < 3; ++i) {
        Vehicle vehicle;
        vehicle.owner(Target);
        vehicle.make("Make");
        ok = vehicle.save();
    }
    if (!benchpop::bulkWrites(engine, false))
        return false;
    return ok && run("create table benchpopulation (members int)") &&
           run("insert into benchpopulation (members) values (" + std::to_string(Members) + ")");
}

std::string databaseName() { return benchdb::env("ZK_TEST_MYSQL_DATABASE") + "_memberpage"; }

void enableModules()
{
    for (const util::ZKAppModuleDef *row = AppConfig::moduleTable(); row->name; ++row)
        theAppConfig.findOrCreateModule(row->id)->enable(true);
}

bool start(const std::string &engine, std::string &why)
{
    static std::string current;
    if (current == engine)
        return true;
    theAppConfig.closeDatabase();
    const std::string folder = cacheFolder() + "/" + engine;
    if (!benchdb::installFor(engine, folder, databaseName(), why))
        return false;
    if (!theAppConfig.init(QMX::ProgramId, nullptr, false, true)) {
        why = "the program could not start";
        return false;
    }
    if (!populate(engine)) {
        why = "the population could not be built";
        return false;
    }
    enableModules();
    current = engine;
    return true;
}

// ---- the page's statements ------------------------------------------------------------------

void generate(int member)
{
    MemberDoc doc;
    doc.setContactId(member);
}

// The library's connection made anew, for the server's log to hold the values of the prepared
// statements (it writes them only when the log was on at the prepare).
void reconnect()
{
    theAppConfig.closeDatabase();
    theAppConfig.init(QMX::ProgramId, nullptr, false, true);
    enableModules();
}

// The page is generated once before the counted one, so that what the program keeps is read
// before it; on MariaDB on the new connection, so that the statements are prepared while the
// log is on.
std::vector<std::string> statementsOf(const std::string &engine, int member)
{
    const auto page = [member] { generate(member); };
    if (engine != "mariadb")
        page();
    return benchsql::warmedStatementsOf(engine, page, reconnect, page);
}

bool runRaw(const std::string &engine, const std::vector<std::string> &statements)
{
    if (engine == "sqlite") {
        static sqlite3 *db = nullptr;
        if (!db)
            sqlite3_open_v2(theAppDB.fileName().toUtf8().c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr);
        for (const std::string &sql : statements) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
                continue; // what the library runs besides reading (transactions) is left out
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    sqlite3_column_text(stmt, c);
            sqlite3_finalize(stmt);
        }
        return true;
    }
    static MYSQL *db = nullptr;
    if (!db) {
        db = mysql_init(nullptr);
        mysql_real_connect(
            db, benchdb::env("ZK_TEST_MYSQL_HOST").c_str(),
            benchdb::env("ZK_TEST_MYSQL_USER").c_str(),
            benchdb::env("ZK_TEST_MYSQL_PASSWORD").c_str(), databaseName().c_str(),
            static_cast<unsigned>(std::atoi(benchdb::env("ZK_TEST_MYSQL_PORT").c_str())), nullptr,
            0);
    }
    for (const std::string &sql : statements) {
        if (mysql_real_query(db, sql.c_str(), sql.size()) != 0)
            return false;
        if (MYSQL_RES *res = mysql_store_result(db)) {
            while (mysql_fetch_row(res)) {}
            mysql_free_result(res);
        }
    }
    return true;
}

void report(benchmark::State &state, std::vector<double> &us, double statements)
{
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us.empty() ? 0 : us[us.size() / 2];
    state.counters["statements"] = statements;
}

enum Kind { Generate, Paint, Refresh, Raw, Floor };

void Page(benchmark::State &state, const std::string &engine, Kind kind)
{
    std::string why;
    if (!start(engine, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const std::vector<std::string> statements = statementsOf(engine, Target);
    // MEMBER_PAGE_STATEMENTS=1 lists them.
    if (kind == Generate && benchdb::env("MEMBER_PAGE_STATEMENTS") == "1")
        for (const std::string &sql : statements)
            fprintf(stderr, "%s: %s\n", engine.c_str(), sql.c_str());
    std::vector<double> us;
    if (kind == Paint || kind == Refresh) {
        auto *doc = new MemberDoc;
        auto *view = new HtmlReportView;
        doc->AddView(view);
        view->Create(nullptr, CString("page"), WS_VISIBLE, CRect(0, 0, 1920, 1080), nullptr, 1);
        doc->setContactId(Target);
        view->OnInitialUpdate();
        for (auto _ : state) {
            const auto t0 = Clock::now();
            if (kind == Paint) {
                doc->setContactId(Target);
                view->OnInitialUpdate();
            } else {
                doc->refresh();
            }
            // Rendering the window's picture is a whole paint, whether or not the offscreen
            // platform would paint a visible window by itself.
            const QPixmap shot = view->browser()->viewport()->grab();
            benchmark::DoNotOptimize(shot.cacheKey());
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        view->DestroyWindow(); // the document goes with its view
    } else if (kind == Floor) {
        MemberDoc doc;
        doc.setContactId(Target);
        zeviq::ZKString text;
        zeviq::ZKTextFile::readFile(doc.GetPathName(), text);
        const QString html = zeviq::toQString(text);
        QTextBrowser browser;
        browser.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        browser.resize(1920, 1080);
        browser.show();
        for (auto _ : state) {
            const auto t0 = Clock::now();
            if (!runRaw(engine, statements)) {
                state.SkipWithError("a raw statement failed");
                return;
            }
            browser.setHtml(html);
            const QPixmap shot = browser.viewport()->grab();
            benchmark::DoNotOptimize(shot.cacheKey());
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
    } else {
        for (auto _ : state) {
            const auto t0 = Clock::now();
            if (kind == Raw) {
                if (!runRaw(engine, statements)) {
                    state.SkipWithError("a raw statement failed");
                    return;
                }
            } else {
                generate(Target);
            }
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
    }
    report(state, us, static_cast<double>(statements.size()));
}

void Statements(benchmark::State &state, const std::string &engine)
{
    std::string why;
    if (!start(engine, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {}
    state.counters["few_visits"] = static_cast<double>(statementsOf(engine, Few).size());
    state.counters["many_visits"] = static_cast<double>(statementsOf(engine, Many).size());
}

} // namespace

int main(int argc, char **argv)
{
    benchgui::app();
    for (const std::string engine : {"sqlite", "mariadb"}) {
        const std::pair<Kind, const char *> kinds[] = {{Generate, "generate"},
                                                       {Raw, "raw"},
                                                       {Paint, "paint"},
                                                       {Refresh, "refresh"},
                                                       {Floor, "floor"}};
        for (const auto &[kind, name] : kinds)
            benchmark::RegisterBenchmark(("Page/" + engine + "/" + name).c_str(),
                                         [=](benchmark::State &s) { Page(s, engine, kind); })
                ->Iterations(50)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Statements/" + engine).c_str(), [=](benchmark::State &s) {
            Statements(s, engine);
        })->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theAppConfig.closeDatabase();
    benchmark::Shutdown();
    return 0;
}
