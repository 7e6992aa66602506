// Saving a member through the back office's member editor, among 10,000 and among 1,000,000
// members, on SQLite and on the test MariaDB server:
// - Add: a new member with its membership, home address, two phones and an e-mail;
// - Edit: a member's surname and mobile changed;
// each timed from the OK press to the editor's return, the sheet built and filled before.
// - Raw: the same save's statements, taken through the engine's own statement log in their
//   order and transactions, sent through sqlite3 and MariaDB Connector/C with each statement
//   prepared once. Before each raw add the rows the last one made are taken out and the id
//   counters put back, outside the timing, so that it writes the same rows again; before each
//   raw edit the member's lock is taken, as the editor takes it before the sheet shows.
// Counters: median_us, and statements: the statements of one save, which must be the same at
// both numbers of members.
//
// The populations are built once, outside the timing, and kept: the SQLite files in the cache
// folder ($XDG_CACHE_HOME or ~/.cache, then zk-bench/member-editor), the MariaDB rows in
// databases of their own on the server. The server is given by ZK_TEST_MYSQL_HOST, _PORT,
// _USER, _PASSWORD, _DATABASE and _SOCKET as scripts/test.sh exports them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "BenchDatabases.h"
#include "BenchGui.h"
#include "BenchInstallation.h"
#include "BenchOffice.h"
#include "BenchPopulation.h"
#include "BenchStatements.h"
#include "QMX.h"
#include "dabrik/Address.h"
#include "dabrik/Contact.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "members/MemberEditor.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardAddress.h"
#include "members/MemberWizardGeneral.h"
#include "members/MemberWizardMembership.h"
#include "members/MemberWizardPhoneAndEMail.h"

using zeviq::ZKString;
using Clock = std::chrono::steady_clock;
using benchpop::count;
using benchpop::numbers;
using benchpop::run;
using benchpop::text;

namespace {

std::string folderOf(const std::string &engine, int members)
{
    return benchpop::cacheFolder("member-editor") + "/" + std::to_string(members) + "/" + engine;
}

std::string databaseName(int members)
{
    return benchdb::env("ZK_TEST_MYSQL_DATABASE") + "_membereditor_" + std::to_string(members);
}

bool populate(const std::string &engine, int members)
{
    if (count("select count(*) from benchpopulation where members = " + std::to_string(members)) ==
        1)
        return true;
    fprintf(stderr, "member_editor_bench: building %d members on %s...\n", members, engine.c_str());
    if (!run("drop table if exists benchpopulation"))
        return false;
    for (const char *table : {"member", "contact", "address", "journal", "pendingprint"})
        if (!run(std::string("delete from ") + table))
            return false;
    if (!benchpop::bulkWrites(engine, true))
        return false;
    const std::string n = numbers(engine, members);
    const bool ok =
        run("insert into contact (id, code, name, surname, member, addresshome) select seq, " +
            text(engine, "M") + ", " + text(engine, "Name ") + ", " + text(engine, "Surname ") +
            ", 1, seq from " + n) &&
        run("insert into address (id, street, town, postcode) select seq, " +
            text(engine, "Street ") + ", 'Townsville', 'AB1 2CD' from " + n) &&
        run("insert into member (id, organisation, type, visitquota, banned) select seq, 1, 1, "
            "-1, 0 from " +
            n) &&
        theAppDB.setNextID(Contact::IdCounter, ZKString(), members + 1) == 0 &&
        theAppDB.setNextID(Address::IdCounter, ZKString(), members + 1) == 0;
    if (!ok || !benchpop::bulkWrites(engine, false))
        return false;
    return run("create table benchpopulation (members int)") &&
           run("insert into benchpopulation (members) values (" + std::to_string(members) + ")");
}

// The back office started on the engine's population of that size.
bool start(const std::string &engine, int members, std::string &why)
{
    static std::string current;
    const std::string wanted = engine + "/" + std::to_string(members);
    if (current == wanted)
        return true;
    if (!current.empty())
        benchoffice::close();
    current.clear();
    if (!benchdb::installFor(engine, folderOf(engine, members), databaseName(members), why))
        return false;
    if (!theAppConfig.init(QMX::ProgramId, nullptr, false, true)) {
        why = "the program could not start";
        return false;
    }
    if (!populate(engine, members)) {
        why = "the population could not be built";
        return false;
    }
    theAppConfig.closeDatabase();
    if (!theApp.InitInstance()) {
        why = "the back office could not start";
        return false;
    }
    // One membership per member: its own page.
    theAppConfig.findOrCreateModule(MemberWizard::ModuleMembership)->enable(true);
    theAppConfig.findOrCreateModule(MemberWizard::ModuleMultiMembership)->enable(false);
    QApplication::processEvents();
    current = wanted;
    return true;
}

// ---- the sheet, filled as an operator fills it ---------------------------------------------

template <class Page>
CWnd *pageOf(MemberWizard &sheet)
{
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (dynamic_cast<Page *>(sheet.GetPage(i))) {
            sheet.SetActivePage(i);
            return sheet.GetPage(i);
        }
    return nullptr;
}

void type(CWnd *page, int id, const QString &value)
{
    CWnd *item = page ? page->GetDlgItem(id) : nullptr;
    QWidget *w = item ? item->m_hWnd : nullptr;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        plain->setPlainText(value);
        return;
    }
    QLineEdit *edit = qobject_cast<QLineEdit *>(w);
    if (!edit)
        if (auto *combo = qobject_cast<QComboBox *>(w))
            edit = combo->lineEdit();
    if (!edit) {
        fprintf(stderr, "member_editor_bench: no edit %d\n", id);
        return;
    }
    edit->setText(value);
    emit edit->textEdited(edit->text());
}

QPushButton *okButton(MemberWizard &sheet)
{
    for (QPushButton *b : sheet.m_hWnd->findChildren<QPushButton *>()) {
        CWnd *wnd = CWnd::FromHandlePermanent(b);
        if (wnd && wnd->GetDlgCtrlID() == IDOK)
            return b;
    }
    return nullptr;
}

// Run at the press: the statements of a save are counted from there.
std::function<void()> atPress;

// Runs the editor's command; when its sheet shows, `fill` types into it and OK is pressed. The
// microseconds from the press to the command's return; any other box is cancelled and counts
// as a failure (-1).
double timedOk(const std::function<void()> &command,
               const std::function<void(MemberWizard &)> &fill)
{
    Clock::time_point pressed{};
    bool answered = false, failed = false;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        auto *sheet = dynamic_cast<MemberWizard *>(CWnd::FromHandlePermanent(box));
        if (!sheet || answered) {
            fprintf(stderr, "member_editor_bench: an unexpected box: %s\n",
                    box->windowTitle().toUtf8().constData());
            failed = true;
            if (auto *dialog = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(box)))
                dialog->EndDialog(IDCANCEL);
            else
                box->close();
            return;
        }
        answered = true;
        // Pressed from a handler of its own, so that this timer is free to cancel a box the
        // press opens.
        QTimer::singleShot(0, [&, sheet] {
            fill(*sheet);
            QPushButton *ok = okButton(*sheet);
            if (!ok || !ok->isEnabled()) {
                failed = true;
                sheet->EndDialog(IDCANCEL);
                return;
            }
            if (atPress)
                atPress();
            pressed = Clock::now();
            ok->click();
        });
    });
    timer.start();
    command();
    const auto end = Clock::now();
    timer.stop();
    if (failed || !answered)
        return -1;
    return std::chrono::duration<double, std::micro>(end - pressed).count();
}

int added = 0;

// A new member of a name of its own, also beside those of earlier runs kept in the population
// (no possible duplicate to ask about).
double addMember()
{
    const QString surname =
        QStringLiteral("Adder %1 %2").arg(QDateTime::currentMSecsSinceEpoch()).arg(++added);
    int id = 0;
    const double us =
        timedOk([&] { id = theApp.AddMember(nullptr); },
                [&](MemberWizard &sheet) {
                    CWnd *general = pageOf<MemberWizardGeneral>(sheet);
                    type(general, MemberWizardGeneral::IDC_FORENAMES, "Bench");
                    type(general, MemberWizardGeneral::IDC_SURNAME, surname);
                    pageOf<MemberWizardMembership>(sheet);
                    CWnd *address = pageOf<MemberWizardAddress>(sheet);
                    type(address, MemberWizardAddress::IDC_STREET, "1 High Street");
                    type(address, MemberWizardAddress::IDC_TOWN, "Emtown");
                    type(address, MemberWizardAddress::IDC_POSTCODE, "EM1 2AB");
                    CWnd *phones = pageOf<MemberWizardPhoneAndEMail>(sheet);
                    type(phones, MemberWizardPhoneAndEMail::IDC_PHONEHOME, "0100 200");
                    type(phones, MemberWizardPhoneAndEMail::IDC_PHONEMOBILE, "0700 800");
                    type(phones, MemberWizardPhoneAndEMail::IDC_EMAILHOME, "bench@example.org");
                });
    return id > 0 ? us : -1;
}

int edited = 0;

double editMember(int member)
{
    const QString surname = QStringLiteral("Edited %1").arg(++edited);
    const QString mobile = QStringLiteral("0700 %1").arg(edited);
    return timedOk([&] { theApp.EditMember(member, nullptr); },
                   [&](MemberWizard &sheet) {
                       type(pageOf<MemberWizardGeneral>(sheet), MemberWizardGeneral::IDC_SURNAME,
                            surname);
                       type(pageOf<MemberWizardPhoneAndEMail>(sheet),
                            MemberWizardPhoneAndEMail::IDC_PHONEMOBILE, mobile);
                   });
}

// ---- the raw side ---------------------------------------------------------------------------

// The statements seen so far, forgotten: SQLite's trace, or the server's log (as its
// administrator, on the test server's socket).
void forgetStatements(const std::string &engine)
{
    if (engine != "mariadb") {
        benchsql::detail::seen().clear();
        return;
    }
    MYSQL *admin = mysql_init(nullptr);
    if (mysql_real_connect(admin, nullptr, "root", nullptr, nullptr, 0,
                           benchdb::env("ZK_TEST_MYSQL_SOCKET").c_str(), 0)) {
        const std::string sql = "truncate table mysql.general_log";
        if (mysql_real_query(admin, sql.c_str(), sql.size()) != 0)
            fprintf(stderr, "member_editor_bench: %s\n", mysql_error(admin));
    }
    mysql_close(admin);
}

// The library's connection made anew, for the server's log to hold the values of the prepared
// statements (it writes them only when the log was on at the prepare).
void reconnect()
{
    theAppConfig.closeDatabase();
    theAppConfig.init(QMX::ProgramId, nullptr, false, true);
}

// The statements of one save; on MariaDB a save is made first on the new connection, so that
// its statements are prepared while the log is on and the lists the program keeps are read
// before the save that is counted.
// Those of the sheet's building and filling are forgotten at the press.
std::vector<std::string> statementsOf(const std::string &engine, const std::function<void()> &save)
{
    const auto counted = [&] {
        atPress = [&engine] { forgetStatements(engine); };
        save();
        atPress = nullptr;
    };
    if (engine != "mariadb")
        save();
    return benchsql::warmedStatementsOf(engine, counted, reconnect, save);
}

// The tables a save inserts into, by its statements.
std::vector<std::string> insertedTables(const std::vector<std::string> &statements)
{
    std::vector<std::string> tables;
    for (const std::string &sql : statements) {
        std::string lower(sql);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.rfind("insert into ", 0) != 0)
            continue;
        size_t from = 12;
        while (from < lower.size() && (lower[from] == '`' || lower[from] == '"'))
            ++from;
        size_t to = from;
        while (to < lower.size() && benchsql::isWordChar(lower[to]))
            ++to;
        const std::string table = lower.substr(from, to - from);
        if (!table.empty() && std::find(tables.begin(), tables.end(), table) == tables.end())
            tables.push_back(table);
    }
    return tables;
}

// What a raw add is undone to: the highest id of each table it inserts into that has an id. The
// id counters it moves on need no undoing: its statements name the ids it writes.
using Snapshot = std::map<std::string, long long>;

Snapshot snapshot(const std::vector<std::string> &tables)
{
    Snapshot s;
    for (const std::string &table : tables) {
        // A scan code row is the object's: its key is the code.
        const std::string column = table == "scancode" ? "objid" : "id";
        zeviq::ZKValue max;
        if (theAppDB.execute(ZKString("select coalesce(max(" + column + "), 0) from " + table),
                             max) == 0)
            s[table + "." + column] = max.toInt64();
    }
    return s;
}

bool undo(const Snapshot &s)
{
    for (const auto &[column, max] : s) {
        const size_t dot = column.find('.');
        if (!run("delete from " + column.substr(0, dot) + " where " + column.substr(dot + 1) +
                 " > " + std::to_string(max)))
            return false;
    }
    return true;
}

template <class Raw>
bool replay(Raw &raw, const std::vector<std::string> &statements)
{
    for (const std::string &sql : statements)
        if (!raw.exec(sql, {})) {
            fprintf(stderr, "member_editor_bench: raw: %s\n", sql.c_str());
            return false;
        }
    return true;
}

void report(benchmark::State &state, std::vector<double> &us, size_t statements)
{
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us.empty() ? 0 : us[us.size() / 2];
    state.counters["statements"] = static_cast<double>(statements);
}

enum Kind { Add, Edit, RawAdd, RawEdit };

void Save(benchmark::State &state, const std::string &engine, int members, Kind kind)
{
    std::string why;
    if (!start(engine, members, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const int target = members / 2;
    const auto save = [&] {
        if (kind == Add || kind == RawAdd)
            addMember();
        else
            editMember(target);
    };
    std::vector<std::string> statements;
    Snapshot before;
    if (kind == RawAdd) {
        before = snapshot(insertedTables(statementsOf(engine, save)));
        statements = statementsOf(engine, save);
    } else {
        statements = statementsOf(engine, save);
    }
    // MEMBER_EDITOR_STATEMENTS=1 lists them.
    if (benchdb::env("MEMBER_EDITOR_STATEMENTS") == "1" && (kind == Add || kind == Edit))
        for (const std::string &sql : statements)
            fprintf(stderr, "%s %d: %s\n", engine.c_str(), members, sql.c_str());
    std::vector<double> us;
    if (kind == RawAdd || kind == RawEdit) {
        std::unique_ptr<benchsql::RawSqlite> lite;
        std::unique_ptr<benchsql::RawMariadb> maria;
        if (engine == "sqlite")
            lite = std::make_unique<benchsql::RawSqlite>(theAppDB.fileName().toUtf8());
        else
            maria = std::make_unique<benchsql::RawMariadb>(databaseName(members));
        for (auto _ : state) {
            if (kind == RawAdd) {
                state.PauseTiming();
                const bool undone = undo(before);
                state.ResumeTiming();
                if (!undone) {
                    state.SkipWithError("the last raw add could not be undone");
                    return;
                }
            } else {
                // The editor holds the member's lock from before the press, so the save's
                // last statement deletes a row; without it the raw delete writes nothing.
                state.PauseTiming();
                const bool locked = theAppDB.lockRecord(target, MemberEditor::LockContact, false);
                state.ResumeTiming();
                if (!locked) {
                    state.SkipWithError("the member could not be locked");
                    return;
                }
            }
            const auto t0 = Clock::now();
            const bool ok = lite ? replay(*lite, statements) : replay(*maria, statements);
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            if (!ok) {
                state.SkipWithError("a raw statement failed");
                return;
            }
        }
    } else {
        for (auto _ : state) {
            const double t = kind == Add ? addMember() : editMember(target);
            if (t < 0) {
                state.SkipWithError("the save did not go through");
                return;
            }
            us.push_back(t);
        }
    }
    report(state, us, statements.size());
}

} // namespace

int main(int argc, char **argv)
{
    benchgui::app();
    for (const int members : {10000, 1000000})
        for (const std::string engine : {"sqlite", "mariadb"}) {
            const std::pair<Kind, const char *> kinds[] = {
                {Add, "add"}, {RawAdd, "add_raw"}, {Edit, "edit"}, {RawEdit, "edit_raw"}};
            for (const auto &[kind, name] : kinds)
                benchmark::RegisterBenchmark(
                    ("Save/" + engine + "/" + std::to_string(members) + "/" + name).c_str(),
                    [=](benchmark::State &s) { Save(s, engine, members, kind); })
                    ->Iterations(100)
                    ->Unit(benchmark::kMicrosecond);
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchoffice::close();
    benchmark::Shutdown();
    return 0;
}
