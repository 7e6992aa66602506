// The back office's visit desk among 1,000,000 members and 10,000,000 visit rows (smaller with
// VISIT_DESK_MEMBERS and VISIT_DESK_VISITS), with 1,000 and with 100,000 members present at 50
// facilities, on SQLite and on the test MariaDB server. The desk is the program's own window,
// opened with Log Visit in the started back office, offscreen at 1920 x 1080:
// - First: the list filled from empty with no member read yet (the facility filter switched
//   off, as a click does, after it had emptied the list);
// - Refresh: a refresh with nothing changed;
// - Churn: a refresh after 1 % of the present members left and as many others came;
// - LogVisit: a member's code typed and logged as an entry, through to the list refreshed
//   (no dialog: the members have no warnings);
// - Scroll: the list scrolled from top to bottom a page at a time, each page painted; the
//   figure is the median page step;
// - Raw: the refresh's statements (nothing changed, and from empty), taken through the
//   engine's own statement log, and the Log Visit's with its member's id and code bound, sent
//   through sqlite3 and MariaDB Connector/C with each statement prepared once and every row
//   read; for churn, the statements of one refresh after a churn, sent again after each churn
//   (the members they read came at that churn and stay).
// Counters: median_us, and statements: the statements of one refresh or Log Visit; a refresh's
// must be the same at both numbers present, and none reads the visit rows.
//
// The library's clock stands still during the timing, so that no cached member or list ages in
// the middle of it (a refresh after 60 s reads every present member again).
//
// The population is built once, outside the timing, and kept: the SQLite file in the cache
// folder ($XDG_CACHE_HOME or ~/.cache, then zk-bench/visit-desk), the MariaDB rows in a
// database of their own on the server, for as long as the server keeps them; the present
// members are set before each benchmark. The server is given by ZK_TEST_MYSQL_HOST, _PORT,
// _USER, _PASSWORD, _DATABASE and _SOCKET as scripts/test.sh exports them; to start one by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   build/bench/bench/visit_desk_bench; bash "$dir"/mariadb.stop
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>

#include "BenchDatabases.h"
#include "BenchGui.h"
#include "BenchInstallation.h"
#include "BenchOffice.h"
#include "BenchPopulation.h"
#include "BenchStatements.h"
#include "QMX.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CDocument.h"
#include "mfc/CFrameWnd.h"
#include "visits/LogView.h"

using zeviq::ZKString;
using Clock = std::chrono::steady_clock;
using benchpop::numbers;
using benchpop::run;
using benchpop::text;

namespace {

constexpr int Facilities = 50;
// The operators' module: on, it asks for a login at the start.
constexpr int ModuleOperators = 10003;

int members()
{
    const std::string given = benchdb::env("VISIT_DESK_MEMBERS");
    return given.empty() ? 1000000 : std::atoi(given.c_str());
}

long long visits()
{
    const std::string given = benchdb::env("VISIT_DESK_VISITS");
    return given.empty() ? 10LL * members() : std::atoll(given.c_str());
}

std::string code(int member) { return "M" + std::to_string(member); }

std::string populationNote() { return std::to_string(members()) + "/" + std::to_string(visits()); }

bool populate(const std::string &engine)
{
    const int m = members();
    const long long v = visits();
    if (benchpop::count("select count(*) from benchpopulation where size = '" + populationNote() +
                        "'") == 1)
        return true;
    fprintf(stderr, "visit_desk_bench: building %d members and %lld visits on %s...\n", m, v,
            engine.c_str());
    if (!run("drop table if exists benchpopulation"))
        return false;
    for (const char *table :
         {"visitlog", "visitsession", "member", "contact", "scancode", "facility", "organisation"})
        if (!run(std::string("delete from ") + table))
            return false;
    if (!benchpop::bulkWrites(engine, true))
        return false;
    const std::string n = numbers(engine, m);
    bool ok = run("insert into organisation (id, name) values (1, 'Default')") &&
              run("insert into facility (id, name, maxvisitors) select seq, " +
                  text(engine, "Facility ") + ", 0 from " + numbers(engine, Facilities)) &&
              run("insert into contact (id, code, name, surname, member) select seq, " +
                  text(engine, "M") + ", 'Name', " + text(engine, "Surname ") + ", 1 from " + n) &&
              run("insert into scancode (code, type, objid) select " + text(engine, "M") +
                  ", 2, seq from " + n) &&
              run("insert into member (id, organisation, type, visitquota, banned) select seq, 1, "
                  "1, -1, 0 from " +
                  n);
    // The visit rows in slices, so that no one statement holds them all.
    constexpr long long Slice = 1000000;
    for (long long done = 0; ok && done < v; done += Slice) {
        const std::string d = std::to_string(done);
        ok = run("insert into visitlog (member, logtime, logcode, guests, organisation, facility, "
                 "location, hostname, terminal, software, operator) select 1 + (seq + " +
                 d + ") % " + std::to_string(m) + ", " +
                 benchpop::secondsAfter(engine, "2020-01-01", "(seq + " + d + ") % 157680000") +
                 ", 1 + seq % 2, 0, 1, 1 + seq % " + std::to_string(Facilities) +
                 ", 'Front desk', 'gate-1', 1, 20002, 0 from " +
                 numbers(engine, std::min(Slice, v - done)));
    }
    if (!benchpop::bulkWrites(engine, false))
        return false;
    return ok && run("create table benchpopulation (size varchar(40))") &&
           run("insert into benchpopulation (size) values ('" + populationNote() + "')");
}

// Members first .. first + count - 1 present, spread over the facilities.
bool setPresent(const std::string &engine, int first, int count)
{
    return run("delete from visitsession") &&
           run("insert into visitsession (member, logtime, logcode, guests, session, organisation, "
               "facility, location, hostname, terminal, software, operator) select seq + " +
               std::to_string(first - 1) + ", " +
               benchpop::secondsAfter(engine, "2026-03-14 06:00:00", "seq % 36000") +
               ", 1, 0, '', 1, 1 + seq % " + std::to_string(Facilities) +
               ", 'Front desk', 'gate-1', 1, 20002, 0 from " + numbers(engine, count));
}

std::string databaseName() { return benchdb::env("ZK_TEST_MYSQL_DATABASE") + "_visitdesk"; }

std::string folderOf(const std::string &engine)
{
    return benchpop::cacheFolder("visit-desk") + "/" + engine + "-" + std::to_string(members());
}

// Every module but the operators' (no login) and the guests' and sessions' (no boxes to fill).
void modules()
{
    for (const util::ZKAppModuleDef *row = AppConfig::moduleTable(); row->name; ++row)
        theAppConfig.findOrCreateModule(row->id)->enable(true);
    for (int off : {ModuleOperators, LogView::ModuleGuests, LogView::ModuleSessions})
        theAppConfig.findOrCreateModule(off)->enable(false);
}

// The back office started on the engine's population, its main window at 1920 x 1080.
bool start(const std::string &engine, std::string &why)
{
    static std::string current;
    if (current == engine)
        return true;
    if (!current.empty()) {
        benchoffice::close();
        current.clear();
    }
    const std::string folder = folderOf(engine);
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
    theAppConfig.closeDatabase();
    modules();
    if (!theApp.InitInstance()) {
        why = "the back office could not start";
        return false;
    }
    modules();
    auto *frame = static_cast<QWidget *>(theApp.m_pMainWnd->m_hWnd);
    frame->resize(1920, 1080);
    frame->show();
    QApplication::processEvents();
    current = engine;
    return true;
}

// The library's connection made anew, for the server's log to hold the values of the prepared
// statements (it writes them only when the log was on at the prepare).
void reconnect()
{
    theAppConfig.closeDatabase();
    theAppConfig.init(QMX::ProgramId, nullptr, false, true);
    modules();
}

// The statements that `work` runs, as the engine saw them. On MariaDB the connection is made
// anew first and `warm` run on it, so that the statements are prepared while the log is on and
// the lists the library keeps are read again before, not during, the work.
std::vector<std::string> statementsOf(const std::string &engine, const std::function<void()> &work,
                                      const std::function<void()> &warm = nullptr)
{
    return benchsql::warmedStatementsOf(engine, work, reconnect, warm);
}

LogView *desk()
{
    CMultiDocTemplate *t = theApp.visitLogTemplate();
    if (!t || t->documents().empty() || t->documents().front()->views().empty())
        return nullptr;
    return dynamic_cast<LogView *>(t->documents().front()->views().front());
}

LogView *openDesk()
{
    if (LogView *view = desk())
        return view;
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, QMX::IdLogVisit, 0);
    QApplication::processEvents();
    return desk();
}

void closeDesk()
{
    if (LogView *view = desk())
        view->GetDocument()->OnCloseDocument();
    QApplication::processEvents();
}

QAbstractButton *facilityFilter(LogView *view)
{
    return qobject_cast<QAbstractButton *>(
        static_cast<QWidget *>(view->GetDlgItem(LogView::IdcFacilityFilter)->m_hWnd));
}

void logVisit(LogView *view, int member)
{
    auto *box = qobject_cast<QLineEdit *>(
        static_cast<QWidget *>(view->GetDlgItem(LogView::IdcMemberCode)->m_hWnd));
    box->setText(QString::fromStdString(code(member)));
    view->OnLogVisit();
}

void report(benchmark::State &state, std::vector<double> &us, double statements)
{
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us.empty() ? 0 : us[us.size() / 2];
    state.counters["statements"] = statements;
}

double microseconds(Clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

enum Kind { First, Refresh, Churn, LogVisit, Scroll, RawRefresh, RawFirst, RawLogVisit, RawChurn };

// The members who come and go, and those Log Visit logs, after the present ones.
int nextMember(int present)
{
    static int next = 0;
    next = std::max(next, present + 1);
    if (next > members())
        next = present + 1;
    return next++;
}

// 1 % of the present leave, from the first on, and as many others come, at each call.
class Churner {
public:
    Churner(const std::string &engine, int present)
        : m_engine(engine), m_present(present), m_step(std::max(1, present / 100))
    {
    }
    void operator()()
    {
        const int coming = nextMember(m_present);
        for (int i = 1; i < m_step; ++i)
            nextMember(m_present);
        run("delete from visitsession where member >= " + std::to_string(m_leaving) +
            " and member < " + std::to_string(m_leaving + m_step));
        run("insert into visitsession (member, logtime, logcode, guests, session, "
            "organisation, facility, location, hostname, terminal, software, operator) "
            "select seq + " +
            std::to_string(coming - 1) + ", " +
            benchpop::secondsAfter(m_engine, "2026-03-14 06:00:00", "seq") +
            ", 1, 0, '', 1, 1 + seq % " + std::to_string(Facilities) +
            ", 'Front desk', 'gate-1', 1, 20002, 0 from " + numbers(m_engine, m_step));
        m_leaving += m_step;
    }

private:
    std::string m_engine;
    int m_present;
    int m_step;
    int m_leaving = 1;
};

// The statements of one refresh, from empty (first) or with nothing changed.
std::vector<std::string> refreshStatements(const std::string &engine, LogView *view, bool first)
{
    if (first) {
        facilityFilter(view)->click();
        theDabrik.clearMemberMap();
        return statementsOf(engine, [view] { facilityFilter(view)->click(); });
    }
    return statementsOf(engine, [view] { view->OnRefresh(); });
}

void Desk(benchmark::State &state, const std::string &engine, int present, Kind kind)
{
    std::string why;
    if (!start(engine, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    closeDesk();
    DabrikClock::reset();
    if (!setPresent(engine, 1, present)) {
        state.SkipWithError("the present members could not be set");
        return;
    }
    DabrikClock::set(DabrikClock::nowTime());
    theDabrik.clearMemberMap();
    LogView *view = openDesk();
    if (!view || view->list().GetItemCount() != present) {
        state.SkipWithError("the desk did not open with every present member listed");
        return;
    }
    std::vector<double> us;
    double statements = 0;
    switch (kind) {
    case First:
        for (auto _ : state) {
            state.PauseTiming();
            facilityFilter(view)->click(); // the workstation's facility "None": nobody
            theDabrik.clearMemberMap();
            state.ResumeTiming();
            const auto t0 = Clock::now();
            facilityFilter(view)->click();
            us.push_back(microseconds(t0));
        }
        statements = static_cast<double>(refreshStatements(engine, view, true).size());
        break;
    case Refresh:
        for (auto _ : state) {
            const auto t0 = Clock::now();
            view->OnRefresh();
            us.push_back(microseconds(t0));
        }
        statements = static_cast<double>(refreshStatements(engine, view, false).size());
        break;
    case Churn: {
        Churner churn(engine, present);
        for (auto _ : state) {
            state.PauseTiming();
            churn();
            state.ResumeTiming();
            const auto t0 = Clock::now();
            view->OnRefresh();
            us.push_back(microseconds(t0));
        }
        churn();
        statements =
            static_cast<double>(statementsOf(engine, [view] { view->OnRefresh(); }).size());
        break;
    }
    case LogVisit:
        for (auto _ : state) {
            const int member = nextMember(present);
            const auto t0 = Clock::now();
            logVisit(view, member);
            us.push_back(microseconds(t0));
        }
        {
            const int member = nextMember(present), warm = nextMember(present);
            statements = static_cast<double>(
                statementsOf(
                    engine, [&] { logVisit(view, member); }, [&] { logVisit(view, warm); })
                    .size());
        }
        break;
    case Scroll: {
        QTableView *table = view->list().view();
        QScrollBar *bar = table->verticalScrollBar();
        for (auto _ : state) {
            bar->setValue(0);
            table->viewport()->grab();
            while (bar->value() < bar->maximum()) {
                const auto t0 = Clock::now();
                bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
                const QPixmap shot = table->viewport()->grab();
                benchmark::DoNotOptimize(shot.cacheKey());
                us.push_back(microseconds(t0));
            }
        }
        state.counters["pages"] = static_cast<double>(us.size()) / state.iterations();
        break;
    }
    case RawRefresh:
    case RawFirst:
    case RawLogVisit:
    case RawChurn: {
        // The Log Visit's statements with their member bound, each time another one's.
        std::vector<benchsql::Statement> sql;
        Churner churn(engine, present);
        if (kind == RawLogVisit) {
            const int sample = nextMember(present);
            const int warm = nextMember(present);
            for (const std::string &s : statementsOf(
                     engine, [&] { logVisit(view, sample); }, [&] { logVisit(view, warm); }))
                sql.push_back(benchsql::parametrise(s, sample, code(sample)));
        } else if (kind == RawChurn) {
            // On MariaDB the connection made anew forgets the members read: a refresh reads
            // them again before the churn.
            const auto refresh = [view] { view->OnRefresh(); };
            if (engine != "mariadb")
                churn();
            for (const std::string &s : statementsOf(engine, refresh, [&] {
                     refresh();
                     churn();
                 }))
                sql.push_back({s, std::string()});
        } else {
            for (const std::string &s : refreshStatements(engine, view, kind == RawFirst))
                sql.push_back({s, std::string()});
        }
        statements = static_cast<double>(sql.size());
        std::unique_ptr<benchsql::RawSqlite> lite;
        std::unique_ptr<benchsql::RawMariadb> maria;
        if (engine == "sqlite")
            lite = std::make_unique<benchsql::RawSqlite>(theAppDB.fileName().toUtf8());
        else
            maria = std::make_unique<benchsql::RawMariadb>(databaseName());
        for (auto _ : state) {
            if (kind == RawChurn) {
                state.PauseTiming();
                churn();
                state.ResumeTiming();
            }
            const int member = kind == RawLogVisit ? nextMember(present) : 0;
            const auto t0 = Clock::now();
            for (const benchsql::Statement &s : sql)
                if (!(lite ? lite->run(s, member, code(member))
                           : maria->run(s, member, code(member)))) {
                    state.SkipWithError("a raw statement failed");
                    return;
                }
            us.push_back(microseconds(t0));
        }
        break;
    }
    }
    report(state, us, statements);
    closeDesk();
    DabrikClock::reset();
}

} // namespace

int main(int argc, char **argv)
{
    benchgui::app();
    for (const std::string engine : {"sqlite", "mariadb"})
        for (const int present : {1000, 100000}) {
            const std::pair<Kind, const char *> kinds[] = {
                {First, "first"},       {RawFirst, "raw_first"},
                {Refresh, "refresh"},   {RawRefresh, "raw_refresh"},
                {Churn, "churn"},       {RawChurn, "raw_churn"},
                {LogVisit, "logvisit"}, {RawLogVisit, "raw_logvisit"},
                {Scroll, "scroll"}};
            for (const auto &[kind, name] : kinds)
                benchmark::RegisterBenchmark(
                    ("Desk/" + engine + "/" + std::to_string(present) + "/" + name).c_str(),
                    [=](benchmark::State &s) { Desk(s, engine, present, kind); })
                    ->Iterations(kind == Scroll   ? 1
                                 : present > 1000 ? 5
                                                  : 20)
                    ->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theAppConfig.closeDatabase();
    benchmark::Shutdown();
    return 0;
}
