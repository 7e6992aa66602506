// Visit and points logging on a SQLite file and on the MariaDB test server: what each kind of
// call writes, one table of cases, and what a call leaves when the database fails under it.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "VisitTestSupport.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"

using fennicktest::VisitDatabaseTest;
using zeviq::ZKString;

namespace {

// The first three are module numbers for setModule. Org and Fac are the organisation and the
// facility the helpers below log for unless told otherwise.
constexpr int Guests = 10011;
constexpr int Quotas = 10033;
constexpr int Sessions = 10004;
constexpr int Org = 5;
constexpr int Fac = 3;

// Logs one visit row of any kind, not only entries: code 1 is an entry, 2 an exit and 3 a denied
// visit. Member 0 stands for guests who come without a member. A freePoints above 0 makes the
// visit a free one with that price in points.
bool entry(int member, int guests, int freePoints = 0, int code = 1, int organisation = Org,
           int facility = Fac)
{
    return theFennick.logMemberVisit(member, 0, code, organisation, facility, "desk", "host", 1, 0,
                                     guests, "S1", freePoints, nullptr, true);
}

// A kiosk's call: the entry or exit decided on the member's presence it found.
bool decided(int member, int code, int guests, Fennick::Presence found)
{
    // Passes on the presence the caller saw before it decided. The call has to fail if that
    // presence no longer holds when it writes.
    return theFennick.logMemberVisit(member, 0, code, Org, Fac, "desk", "host", 1, 0, guests, "S1",
                                     0, nullptr, true, found);
}

// The actions as the cases show them: 1 adds, 2 redeems, 3 sets the balance, 4 moves it by a
// signed amount and 5 takes away. The amount is logged as given, so a redemption of 3 is logged as
// 3 while the balance falls.
bool points(int member, int action, int amount)
{
    return theFennick.logMemberPoints(member, Org, Fac, "desk", "host", 1, 0, action, amount,
                                      "given");
}

void perVisitRule(int amount)
{
    // The zeros make the rule hold for every organisation, facility and member type, so it applies
    // to whichever member a case uses.
    LoyaltyPointsRatio rule;
    rule.type(LoyaltyPointsRatio::PointsPerVisit);
    rule.organisation(0);
    rule.facility(0);
    rule.membertype(0);
    rule.amount(amount);
    ASSERT_TRUE(rule.save(false));
}

// Writes the balance row directly, with no ledger entry. The account then counts as open, and the
// next booking does not add the 'Account auto-activated' entry.
void openBalance(int member, int amount)
{
    LoyaltyPoints balance;
    balance.id(member);
    balance.organisation(Org);
    balance.amount(amount);
    ASSERT_TRUE(balance.save());
}

class VisitLogging : public VisitDatabaseTest {};

struct LoggingCase {
    const char *name;
    // Prepares the rows and settings of the case, or is null when the standard member is enough.
    std::function<void(VisitLogging &)> before;
    // Answers true when the call did what the case expects. A case that expects a refusal negates
    // the result itself and checks the error status too.
    std::function<bool()> call;
    // The tables as one text. V is a visit row with member, code, guests and organisation. S is a
    // session row with member/organisation/facility and guests. L is a ledger entry with member,
    // action, amount, balance after it and its text. B is a balance for member/organisation, and Q
    // a member's remaining quota. A table without rows adds nothing.
    const char *picture;
};

// Member 7 of organisation 5 with a quota of 3 unless a case says otherwise.
const LoggingCase loggingCases[] = {
    {"EntryWithGuestsKeepsThePartyInTheMemberRowOnly", nullptr, [] { return entry(7, 2); },
     "V 7 1 2 5; S 7/5/3 2; L 7 3 0 0 Account auto-activated; B 7/5 0; Q 7 2; "},
    {"WithoutTheGuestsModuleGuestsAreRecordedNowhere",
     [](VisitLogging &t) { t.setModule(Guests, false); }, [] { return entry(7, 2); },
     "V 7 1  5; S 7/5/3 ; L 7 3 0 0 Account auto-activated; B 7/5 0; Q 7 2; "},
    {"AnEntryReplacesTheMembersSessionRow", [](VisitLogging &t) { t.addSession(7, Org, Fac, 5); },
     [] { return entry(7, 1); },
     "V 7 1 1 5; S 7/5/3 1; L 7 3 0 0 Account auto-activated; B 7/5 0; Q 7 2; "},
    {"WithSessionsSwitchedOffNoSessionRowIsTouched",
     [](VisitLogging &t) {
         // The old row with 5 guests must stay exactly as it is, neither replaced by the new party
         // of 1 nor removed. Points and quota do not depend on the option and still change.
         t.addSession(7, Org, Fac, 5);
         ASSERT_EQ(0u, theAppDB.setOptionInteger("options", "EnableCurrentVisitSession", 0));
         perVisitRule(10);
     },
     [] { return entry(7, 1); },
     "V 7 1 1 5; S 7/5/3 5; L 7 3 0 0 Account auto-activated; L 7 1 10 10 Auto-add points for "
     "visit; B 7/5 10; Q 7 2; "},
    {"ADeniedVisitWritesOnlyTheVisitRow", [](VisitLogging &) { perVisitRule(10); },
     [] { return entry(7, 0, 0, 3); }, "V 7 3 0 5; Q 7 3; "},
    {"AFreeVisitRedeemsItsPriceAndAddsNoVisitPoints", [](VisitLogging &) { perVisitRule(10); },
     [] { return entry(7, 0, 50); },
     "V 7 1 0 5; S 7/5/3 0; L 7 3 0 0 Account auto-activated; L 7 2 50 -50 Auto-redeem for "
     "free visit; B 7/5 -50; Q 7 2; "},
    {"AnEntryBooksThePointsPerVisitOnAnOpenAccount",
     [](VisitLogging &) {
         // The account is open with 30, so the only ledger entry is the visit's 10, which leaves
         // 40.
         perVisitRule(10);
         openBalance(7, 30);
     },
     [] { return entry(7, 0); },
     "V 7 1 0 5; S 7/5/3 0; L 7 1 10 40 Auto-add points for visit; B 7/5 40; Q 7 2; "},
    {"AQuotaOfOneBecomesZero", [](VisitLogging &t) { t.addMember(8, Org, 1); },
     [] { return entry(8, 0); },
     "V 8 1 0 5; S 8/5/3 0; L 8 3 0 0 Account auto-activated; B 8/5 0; Q 7 3; Q 8 0; "},
    {"AnEntryWithNoVisitLeftIsRefusedAndTheRefusalLogged",
     [](VisitLogging &t) {
         // With a quota of 0 the visit is still recorded, but under code 3 instead of 1. The
         // guests are logged as 0, the quota does not go below 0 and the points rule books
         // nothing.
         t.addMember(8, Org, 0);
         perVisitRule(10);
     },
     [] { return !entry(8, 2) && zk_status_getLastError() == FENNICK_STATUS_VISIT_REFUSED; },
     "V 8 3 0 5; Q 7 3; Q 8 0; "},
    {"AnUnlimitedQuotaStaysUnlimited", [](VisitLogging &t) { t.addMember(8, Org, -1); },
     [] { return entry(8, 0); },
     "V 8 1 0 5; S 8/5/3 0; L 8 3 0 0 Account auto-activated; B 8/5 0; Q 7 3; Q 8 -1; "},
    {"AQuotaOfAnotherOrganisationIsLeftAlone", [](VisitLogging &t) { t.addMember(7, 6, 4); },
     [] { return entry(7, 0); },
     "V 7 1 0 5; S 7/5/3 0; L 7 3 0 0 Account auto-activated; B 7/5 0; Q 7 2; Q 7 4; "},
    {"AnExitRemovesTheRowAndChangesNeitherQuotaNorPoints",
     [](VisitLogging &t) {
         // The member's 2 guests leave with the member's own row. The row of guests without a
         // member keeps its 4, since the two are counted apart.
         t.addSession(7, Org, Fac, 2);
         t.addSession(0, Org, Fac, 4);
         perVisitRule(10);
     },
     [] { return entry(7, 2, 0, 2); }, "V 7 2 2 5; S 0/5/3 4; Q 7 3; "},
    {"AnEntryDecidedOnAbsenceWritesTheSessionRow", nullptr,
     [] { return decided(7, 1, 2, Fennick::Presence::Absent); },
     "V 7 1 2 5; S 7/5/3 2; L 7 3 0 0 Account auto-activated; B 7/5 0; Q 7 2; "},
    {"AnEntryDecidedOnAbsenceOfAMemberNowPresentWritesNothing",
     [](VisitLogging &t) { t.addSession(7, Org, Fac, 5); },
     [] {
         // Another desk has let the member in meanwhile, so this entry would count the visit
         // twice. It fails with its own status, and the older row, the log and the quota stay
         // untouched.
         return !decided(7, 1, 2, Fennick::Presence::Absent) &&
                zk_status_getLastError() == FENNICK_STATUS_PRESENCE_CHANGED;
     },
     "S 7/5/3 5; Q 7 3; "},
    {"AnExitDecidedOnPresenceRemovesTheRow", [](VisitLogging &t) { t.addSession(7, Org, Fac, 2); },
     [] { return decided(7, 2, 2, Fennick::Presence::Present); }, "V 7 2 2 5; Q 7 3; "},
    {"GuestsWithoutAMemberComeInToTheGuestRow",
     [](VisitLogging &t) { t.addSession(7, Org, Fac, 2); },
     [] { return entry(0, 3) && entry(0, 2); },
     "V 0 1 3 5; V 0 1 2 5; S 0/5/3 5; S 7/5/3 2; Q 7 3; "},
    {"GuestsWithoutAMemberLeaveTheGuestRow", [](VisitLogging &t) { t.addSession(0, Org, Fac, 5); },
     [] { return entry(0, 2, 0, 2); }, "V 0 2 2 5; S 0/5/3 3; Q 7 3; "},
    {"TheGuestRowNeverGoesBelowZeroAndGoesAtZero",
     [](VisitLogging &t) { t.addSession(0, Org, Fac, 2); }, [] { return entry(0, 5, 0, 2); },
     "V 0 2 5 5; Q 7 3; "},
    {"ClearingWithoutExitsEmptiesEverySession",
     [](VisitLogging &t) {
         // Two rows in different organisations and facilities: the zeros in the call mean every
         // one of them, and without exits no visit row is written.
         t.addSession(7, Org, Fac, 1);
         t.addSession(0, 6, 4, 2);
     },
     [] { return theFennick.clearVisitSession(0, 0, false, "desk", "host", 1, 0); }, "Q 7 3; "},
    {"ClearingWithExitsLogsEachUnderItsOwnOrganisation",
     [](VisitLogging &t) {
         // The call names facility 3 and no organisation, so it clears the rows of organisations 5
         // and 6 there and leaves member 9 at facility 4. Each member's exit is logged with the
         // organisation of its own row and with 0 guests. The row of guests without a member goes
         // without an exit, and the quotas do not change.
         t.addMember(8, 6, 3);
         t.addSession(7, Org, Fac, 1);
         t.addSession(8, 6, Fac, 0);
         t.addSession(0, Org, Fac, 2);
         t.addSession(9, Org, 4, 0);
     },
     [] { return theFennick.clearVisitSession(0, Fac, true, "desk", "host", 1, 0); },
     "V 7 2 0 5; V 8 2 0 6; S 9/5/4 0; Q 7 3; Q 8 3; "},
    {"PointsOfZeroWriteNothingEvenToSet", [](VisitLogging &) { openBalance(7, 30); },
     [] { return points(7, 3, 0) && points(7, 1, 0); }, "B 7/5 30; Q 7 3; "},
    {"SetMakesTheBalanceWhateverItWas", [](VisitLogging &) { openBalance(7, 30); },
     [] { return points(7, 3, 120); }, "L 7 3 120 120 given; B 7/5 120; Q 7 3; "},
    {"EachActionMovesTheBalance", nullptr,
     [] {
         // The balance runs 10, 7, 5, 4, 10. The first booking also opens the account, which adds
         // the ledger entry of 0 before it.
         return points(7, 1, 10) && points(7, 2, 3) && points(7, 4, -2) && points(7, 5, 1) &&
                points(7, 4, 6);
     },
     "L 7 3 0 0 Account auto-activated; L 7 1 10 10 given; L 7 2 3 7 given; L 7 4 -2 5 given; "
     "L 7 5 1 4 given; L 7 4 6 10 given; B 7/5 10; Q 7 3; "},
    {"AnUnknownActionOpensTheAccountOnly", nullptr, [] { return points(7, 6, 40); },
     "L 7 3 0 0 Account auto-activated; B 7/5 0; Q 7 3; "},
};

// Runs all cases on one database, so each has to begin from the same state and not from what the
// case before it left.
TEST_P(VisitLogging, EachCallWritesWhatItShould)
{
    for (const LoggingCase &c : loggingCases) {
        SCOPED_TRACE(c.name);
        // The picture shows whole tables, so rows of an earlier case would appear in the next one.
        // The points rules are emptied as well, because a rule left behind would book points on
        // later entries.
        for (const char *table : {"visitlog", "visitsession", "loyaltypointsentry", "loyaltypoints",
                                  "member", "loyaltypointsratio"})
            ASSERT_EQ(0u, theAppDB.execute(ZKString("delete from ") + table));
        // Earlier cases switch the session option and the guests module off, so both are put back
        // on.
        ASSERT_EQ(0u, theAppDB.setOptionInteger("options", "EnableCurrentVisitSession", 1));
        setModule(Guests, true);
        addMember(7, Org, 3);
        if (c.before)
            c.before(*this);
        EXPECT_TRUE(c.call());
        EXPECT_EQ(c.picture, picture());
    }
}

// Both entries are logged, but only the second carries the session code. The session table still
// holds a single row, because an entry replaces the member's earlier one.
TEST_P(VisitLogging, TheVisitRowTakesTheSessionCodeOnlyWithTheSessionsModule)
{
    setModule(Sessions, false);
    ASSERT_TRUE(entry(7, 0));
    setModule(Sessions, true);
    ASSERT_TRUE(entry(7, 0));
    EXPECT_EQ(1, count("select count(*) from visitlog where session = 'S1'"));
    EXPECT_EQ(1, count("select count(*) from visitsession where session = 'S1'"));
}

// A call that fails must not be kept and written later. After the reopening there is one visit,
// one booking of 5 and a quota down from 3 to 2, so nothing of the three failed calls has come
// through.
TEST_P(VisitLogging, OneCallWhenTheDatabaseIsClosedAnswersFalseAndTheNextWritesOnce)
{
    addMember(7, Org, 3);
    theAppDB.close();
    EXPECT_FALSE(entry(7, 1));
    EXPECT_FALSE(points(7, 1, 5));
    EXPECT_FALSE(theFennick.clearVisitSession(Org, Fac, true, "desk", "host", 1, 0));
    ASSERT_EQ(0u, theAppDB.open());
    EXPECT_TRUE(entry(7, 1));
    EXPECT_TRUE(points(7, 1, 5));
    EXPECT_EQ("V 7 1 1 5; S 7/5/3 1; L 7 3 0 0 Account auto-activated; L 7 1 5 5 given; "
              "B 7/5 5; Q 7 2; ",
              picture());
}

TEST_P(VisitLogging, AVisitWhoseQuotaCannotBeCountedDownLeavesNothing)
{
    // The quota's update is the last statement of an entry; without the table it fails.
    ASSERT_EQ(0u, theAppDB.execute("drop table member"));
    // By the time the quota fails, the visit, the session and the account have been written in the
    // same operation, and all of it has to be taken back.
    EXPECT_FALSE(entry(7, 1));
    // Without the quota module the entry has no need of the missing table and succeeds.
    setModule(Quotas, false);
    EXPECT_TRUE(entry(7, 1));
    // Each count is 1 and not 2, which shows that the failed entry left no row behind.
    EXPECT_EQ(1, count("select count(*) from visitlog"));
    EXPECT_EQ(1, count("select count(*) from visitsession"));
    EXPECT_EQ(1, count("select count(*) from loyaltypointsentry"));
}

INSTANTIATE_TEST_SUITE_P(Engines, VisitLogging, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

// Another connection holding the SQLite file's write lock beyond the busy time-out.
class SqliteHeld : public VisitDatabaseTest {};

// A second connection in a thread of its own holds the lock, since the entry under test has to run
// while the lock is held.
TEST_P(SqliteHeld, ACallAnswersFalseWithNothingWrittenAndWritesOnceWhenTheFileIsFree)
{
    addMember(7, Org, 3);
    const ZKString params = "filename=" + theAppDB.fileName();
    // The two flags set the order: holding tells the test that the lock is taken, and release
    // tells the thread to let it go.
    std::atomic<bool> holding{false}, release{false};
    std::thread holder([&] {
        db::DBDatabase other;
        // The transaction's first statement takes the file's write lock.
        if (other.open(db::DBDatabase::TypeJet, params) != 0 || other.beginTransaction() != 0 ||
            other.execute("select 1") != 0)
            return;
        // Set only after the statement has succeeded, so the test does not start its entry before
        // the file is really locked.
        holding = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        other.rollbackTransaction();
        other.close();
    });
    while (!holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Comes back false once the busy time-out has passed, as the lock is not released before the
    // next line.
    EXPECT_FALSE(entry(7, 1));
    release = true;
    // The picture is read only after the other connection has rolled back and closed, so the lock
    // cannot disturb it.
    holder.join();
    EXPECT_EQ("Q 7 3; ", picture());
    EXPECT_TRUE(entry(7, 1));
    EXPECT_EQ("V 7 1 1 5; S 7/5/3 1; L 7 3 0 0 Account auto-activated; B 7/5 0; Q 7 2; ",
              picture());
}

INSTANTIATE_TEST_SUITE_P(Engines, SqliteHeld, ::testing::Values("sqlite"), zktest::dbEngineName);

// The operation's MariaDB connection killed while it waits for a row another holds.
class ConnectionKilled : public VisitDatabaseTest {};

// One operation to be stopped in the middle, with the row that stops it and what the tables hold
// after each of two calls.
struct KillCase {
    const char *name;
    const char *lockedRow; // the row the holder takes, on which the operation waits
    const char *statement; // the start of the statement that waits
    std::function<bool()> call;
    const char *after;      // the picture after the killed call
    const char *afterAgain; // and after the same call once more
};

// Each row locked is the one the operation updates late, so earlier writes have to be undone by
// the kill. The balance of 30 is there from the start, so no activation entry appears. The second
// points call gives 30 + 5 = 35, and the second visit lowers the quota from 3 to 2, each exactly
// once.
const KillCase killCases[] = {
    {"Visit", "select visitquota from member where id = 7 for update",
     "update member set visitquota", [] { return entry(7, 1); }, "B 7/5 30; Q 7 3; ",
     "V 7 1 1 5; S 7/5/3 1; B 7/5 30; Q 7 2; "},
    {"Points", "select amount from loyaltypoints where id = 7 for update",
     "update loyaltypoints set amount", [] { return points(7, 1, 5); }, "B 7/5 30; Q 7 3; ",
     "L 7 1 5 35 given; B 7/5 35; Q 7 3; "},
};

// A lost connection must count as a failed call: nothing half written, no silent repeat that would
// write twice, and a working connection for the next call.
TEST_P(ConnectionKilled, TheCallAnswersFalseWithNothingWrittenAndTheNextWritesOnce)
{
    for (const KillCase &c : killCases) {
        SCOPED_TRACE(c.name);
        for (const char *table :
             {"visitlog", "visitsession", "loyaltypointsentry", "loyaltypoints", "member"})
            ASSERT_EQ(0u, theAppDB.execute(ZKString("delete from ") + table));
        addMember(7, Org, 3);
        openBalance(7, 30);
        db::DBDatabase holder;
        ASSERT_EQ(0u, holder.open(db::DBDatabase::TypeMySql, scratch->params()));
        // The lock taken by the 'for update' select lasts only as long as its transaction, so the
        // transaction stays open until the call has been killed.
        ASSERT_EQ(0u, holder.beginTransaction());
        db::DBRecordSet locked;
        ASSERT_EQ(0u, holder.execute(c.lockedRow, locked));
        // -1 while the call is still running, then 0 for false or 1 for true.
        std::atomic<int> answer{-1};
        std::thread call([&] { answer = c.call() ? 1 : 0; });
        // The operation's connection, once it waits on the held row.
        zeviq::ZKValue id;
        // Looks for the waiting statement up to 500 times with 10 ms between, about 5 seconds, and
        // gives up early if the call has already answered without waiting.
        for (int i = 0; i < 500 && answer < 0; ++i) {
            // Other tests' connections on the server run the same statements on their own
            // databases.
            if (holder.execute(ZKString("select id from information_schema.processlist where "
                                        "db = database() and info like '") +
                                   c.statement + "%'",
                               id) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Without an id there is no connection to kill, and the rest of the case would prove
        // nothing.
        ASSERT_FALSE(id.isEmpty()) << "the operation never waited";
        ASSERT_EQ(0u, holder.execute(ZKString::format("kill %lld", id.toInt64())));
        // The call is joined before the holder rolls back. The other way round the row could
        // become free first, and the update would go through instead of failing.
        call.join();
        holder.rollbackTransaction();
        holder.close();
        EXPECT_EQ(0, answer.load());
        EXPECT_EQ(c.after, picture());
        // The same call again, with no reopening by the test: the application has to get a new
        // connection by itself.
        EXPECT_TRUE(c.call());
        EXPECT_EQ(c.afterAgain, picture());
    }
}

// Only MariaDB, as the test needs row locks, the server's process list and the kill statement.
INSTANTIATE_TEST_SUITE_P(Engines, ConnectionKilled, ::testing::Values("mariadb"),
                         zktest::dbEngineName);

} // namespace
