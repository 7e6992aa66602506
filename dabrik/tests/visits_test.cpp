// Visit logs, guest logs, visit sessions with their guest counts, monitoring-duty entries, facility distances and stock levels on a
// real database, and the repair of an older visit log whose id is a plain integer.
#include "ChildProcess.h"
#include "DabrikTestSupport.h"

#include "dabrik/QDXMonitorLog.h"
#include "dabrik/Stock.h"
#include "dabrik/VisitGuestLog.h"
#include "dabrik/VisitLog.h"
#include "dabrik/VisitSession.h"
#include "dabrik/WZQdistance.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKString;

namespace {

// Checks how visit, guest, duty, distance and stock records find and keep their rows in real
// tables. entry() builds an unsaved visit log, which Sessions turns into a visit session with
// present(); OlderIds instead replaces a table by one of the older form and attaches again. The
// record types differ in how a save picks its row: a new record inserts, while a loaded one
// updates by its present key or by the one it was loaded with. Counting rows afterwards tells an
// insert from an update.
class Visits : public AttachedEngineTest {
protected:
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
    static VisitLog entry(int member, int logcode)
    {
        VisitLog log;
        log.member(member);
        log.logcode(logcode);
        log.guests(0);
        log.logtime(zeviq::ZKLocalTime(2026, 3, 2, 9, 30, 0));
        log.setStandardLoggingParams(1, 2, "Front desk", "gate1", 3, 4, 20002);
        return log;
    }
};

TEST_P(Visits, ANewRowKeepsTheIdTheDatabaseGaveIt)
{
    VisitLog first = entry(7, VisitLog::Entry);
    ASSERT_TRUE(first.save(false));
    VisitLog other = entry(8, VisitLog::Entry);
    ASSERT_TRUE(other.save(false));
    EXPECT_GT(first.id(), 0);
    EXPECT_EQ(first.id() + 1, other.id());
    // Saving does not turn a new record into a loaded one, which is why the second save below
    // inserts again instead of updating.
    EXPECT_FALSE(first.isLoaded());

    // A later writer that adds guests finds this visit by its id, not another terminal's.
    ASSERT_TRUE(DataObject::execute(
        ZKString::format("update visitlog set guests = guests + 2 where id = %d", first.id())));
    VisitLog read;
    ASSERT_TRUE(read.load(first.id()));
    EXPECT_EQ(7, read.member());
    EXPECT_EQ(2, read.guests());
    EXPECT_EQ("gate1", read.hostname());
    EXPECT_EQ(20002, read.softwareID());

    // The same new record saved again is a second row with an id of its own.
    const int firstId = first.id();
    ASSERT_TRUE(first.save(false));
    EXPECT_NE(firstId, first.id());
    EXPECT_EQ(3, count("visitlog"));

    // A loaded row is updated in place.
    read.logcode(VisitLog::Exit);
    ASSERT_TRUE(read.save(false));
    EXPECT_EQ(1, count("visitlog", "where logcode = 2"));
    EXPECT_EQ(3, count("visitlog"));
}

TEST_P(Visits, GuestRowsShareTheIdOfTheirVisit)
{
    VisitLog visit = entry(7, VisitLog::Entry);
    ASSERT_TRUE(visit.save(false));
    // Three rows with one id: the id ties the guests to the visit and cannot be a unique key in
    // this table.
    for (const char *name : {"Ann", "Bob", "Cyd"}) {
        VisitGuestLog guest;
        guest.id(visit.id());
        guest.member(7);
        guest.name(name);
        guest.town("Leeds");
        guest.guests(1);
        guest.setStandardLoggingParams(1, 2, "x", "y", 3, 4, 5);
        EXPECT_EQ(2, guest.facility());
        ASSERT_TRUE(guest.save(false));
    }
    EXPECT_EQ(3, count("visitguestlog", "where id = " + std::to_string(visit.id())));
    VisitGuestLog read;
    // One of the three rows comes back; which one is open, so only the member they share is
    // compared.
    ASSERT_TRUE(read.load(visit.id()));
    EXPECT_EQ(7, read.member());
    EXPECT_FALSE(db.tableHasField("visitguestlog", "facility"));
}

TEST_P(Visits, MonitoringEntriesTakeIdsFromTheirCounter)
{
    ASSERT_EQ(0u, db.setNextID(QDXMonitorLog::IdCounter, "", 40));
    QDXMonitorLog duty;
    duty.member(9);
    duty.logtime(zeviq::ZKLocalTime(2026, 3, 2, 9, 0, 0));
    duty.setStandardLoggingParams(1, 2, "Hall", "kiosk", 3, 0, 20009);
    duty.guests(3);
    duty.id(5);
    ASSERT_TRUE(duty.save(false));
    EXPECT_EQ(40, duty.id()) << "a new entry always takes the counter's id";
    ASSERT_TRUE(duty.save(false)) << "saved again, a second entry";
    EXPECT_EQ(41, duty.id());
    EXPECT_EQ(2, count("qdxmonitorlog", "where member = 9"));
    EXPECT_FALSE(db.tableHasField("qdxmonitorlog", "guests"));
    zeviq::ZKValue last;
    ASSERT_TRUE(DataObject::execute(ZKString::format("SELECT max(logtime) FROM %s WHERE member=%d",
                                                     QDXMonitorLog::getTableName(), 9),
                                    last));
    EXPECT_EQ(2026, last.toLocalTime().date().year());
}

TEST_P(Visits, DistancesAreFoundAndMovedByTheirPair)
{
    WZQdistance pair;
    pair.facility1(3);
    pair.facility2(7);
    pair.distance(12);
    ASSERT_TRUE(pair.save(false));
    WZQdistance duplicate = pair;
    duplicate.setLoaded(false);
    EXPECT_FALSE(duplicate.save(false)) << "a pair is stored once";

    WZQdistance read;
    ASSERT_TRUE(read.load(3, 7));
    read.distance(15);
    ASSERT_TRUE(read.save(false));
    // The save must find the row by the pair it was loaded with, (3, 7), and write (3, 8) into it.
    // Looking for the new pair would match nothing, and the distance of 15 would not move along.
    read.facility2(8);
    ASSERT_TRUE(read.save(false));
    EXPECT_FALSE(WZQdistance().load(3, 7));
    WZQdistance moved;
    ASSERT_TRUE(moved.load(3, 8));
    EXPECT_EQ(15, moved.distance());

    // The speaker logger looks a pair up in both orders.
    WZQdistance reverse;
    // load() takes the order as given: (8, 3) is not found though (3, 8) is stored, so a caller
    // that does not know the order has to ask twice.
    EXPECT_TRUE(!reverse.load(8, 3) && reverse.load(3, 8));

    // A record never loaded or saved removes the pair (0, 0) and nothing else.
    exec("insert into wzqdistance (facility1, facility2, distance) values (0, 0, 1)");
    WZQdistance fresh;
    ASSERT_TRUE(fresh.remove());
    EXPECT_EQ(1, count("wzqdistance"));
    ASSERT_TRUE(moved.remove());
    EXPECT_EQ(0, count("wzqdistance"));
}

TEST_P(Visits, StockRowsAreKeptByTheirUniqueCode)
{
    EXPECT_TRUE(dabriktest::hasIndex(db, "stock", "code"));
    Stock stock;
    stock.code("RWD00042");
    stock.level(5);
    ASSERT_TRUE(stock.save(false));
    Stock second;
    second.code("RWD00042");
    EXPECT_FALSE(second.save(false)) << "one row per code";

    Stock read;
    ASSERT_TRUE(read.load("RWD00042"));
    EXPECT_EQ(5, read.level());
    read.level(4);
    ASSERT_TRUE(read.save(false));
    EXPECT_EQ(1, count("stock", "where stocklevel = 4"));

    // An update by a code without a row is no booking.
    read.code("RWD00099");
    // Unlike a distance, a stock row is looked for by its present code, not the loaded one, so a
    // changed code matches nothing; the save must report that and not make a row.
    EXPECT_FALSE(read.save(false));
    EXPECT_FALSE(Stock().load("RWD00099"));
}

class Sessions : public Visits {
protected:
    static VisitSession present(int member, int organisation, int facility, int guests,
                                const zeviq::ZKLocalTime &time)
    {
        VisitSession session(entry(member, VisitLog::Entry));
        session.setStandardLoggingParams(organisation, facility, "Gate", "gate1", 3, 4, 20002);
        session.guests(guests);
        session.logtime(time);
        return session;
    }
    // The guests of an organisation at a facility sit in a session of member 0. The result -1
    // means there is no such row, which differs from a row with 0 guests.
    int guestCount(int organisation, int facility)
    {
        VisitSession guests;
        return guests.load(0, organisation, facility) ? guests.guests() : -1;
    }
};

TEST_P(Sessions, TotalsCountMembersAndAllTheirGuests)
{
    const zeviq::ZKLocalTime now(2026, 3, 2, 9, 0, 0);
    ASSERT_TRUE(present(7, 1, 5, 1, now).save(false));
    ASSERT_TRUE(present(8, 2, 5, 2, now).save(false));
    ASSERT_TRUE(present(9, 1, 6, 5, now).save(false));
    // Adds a guest session of 4, so facility 5 has 1 + 2 + 4 = 7 guests but 2 members, as member 0
    // is not counted. Member 9 with 5 guests is at facility 6.
    ASSERT_TRUE(VisitSession::changeGuests(1, 5, 4));
    int members = -1, guests = -1;
    ASSERT_TRUE(VisitSession::getTotalsForFacility(5, members, guests));
    EXPECT_EQ(2, members);
    EXPECT_EQ(7, guests);
    // No rows still means success, and both zeros must be written: the variables hold 2 and 7 from
    // the call before.
    ASSERT_TRUE(VisitSession::getTotalsForFacility(4, members, guests));
    EXPECT_EQ(0, members);
    EXPECT_EQ(0, guests);

    zeviq::ZKArray<VisitSession> list;
    ASSERT_TRUE(VisitSession::loadRecordsForOrganisationAndFacility(list, 1, 5));
    EXPECT_EQ(2u, list.size()) << "the member and the guest session";
    VisitSession read;
    ASSERT_TRUE(read.load(7, 1, 5));
    EXPECT_EQ("gate1", read.hostname());

    // The statements of the removals: by organisation, by facility, by both, all.
    struct Case {
        int organisation, facility;
        long long left;
    };
    // A 0 leaves that side open. Of the 4 rows, organisation 3 has none, which still succeeds; (1,
    // 6) takes member 9 and leaves 3; (0, 5) takes members 7 and 8 and the guest session, leaving
    // 0.
    const Case cases[] = {{3, 0, 4}, {1, 6, 3}, {0, 5, 0}};
    for (const Case &c : cases) {
        ASSERT_TRUE(VisitSession::removeRecords(c.organisation, c.facility));
        EXPECT_EQ(c.left, count("visitsession")) << c.organisation << "/" << c.facility;
    }
    ASSERT_TRUE(present(7, 1, 5, 1, now).save(false));
    ASSERT_TRUE(VisitSession::removeRecords(0, 0));
    EXPECT_EQ(0, count("visitsession"));
}

TEST_P(Sessions, NamesAndRecordsOfTheFacilityAndOrganisation)
{
    Facility pool;
    pool.id(5);
    pool.name("Pool");
    ASSERT_TRUE(pool.save(false));
    exec("insert into organisation (id, name) values (41, 'Swim Club')");
    const zeviq::ZKLocalTime now(2026, 3, 2, 9, 0, 0);
    ASSERT_TRUE(present(7, 41, 5, 0, now).save(false));
    ASSERT_TRUE(present(8, 41, 77, 0, now).save(false));

    VisitSession session;
    ASSERT_TRUE(session.load(7, 41, 5));
    EXPECT_EQ("Pool", session.getString("facilityname"));
    EXPECT_EQ("Swim Club", session.getString("organisationname"));
    EXPECT_EQ("5", session.getString("facility")) << "other names are the columns";
    Facility *facility = session.getFacility();
    EXPECT_EQ("Pool", facility->name());
    // The same pointer shows that the session holds the record; the caller does not get one of its
    // own.
    EXPECT_EQ(facility, session.getFacility()) << "read once and kept";
    EXPECT_EQ("Swim Club", session.getOrganisation()->name());

    // A facility the database lacks: the look-up's text, and a record holding only the id.
    ASSERT_TRUE(session.load(8, 41, 77));
    EXPECT_EQ(theDabrik.getFacilityName(77), session.getString("facilityname"));
    // The session kept the Pool record until member 8 was loaded into it; had that load not
    // dropped it, this would still be 5.
    EXPECT_EQ(77, session.getFacility()->id());
    EXPECT_TRUE(session.getFacility()->name().isEmpty());

    // A copy reads its own records; a session that is not loaded gets empty ones.
    VisitSession copy = session;
    EXPECT_NE(session.getFacility(), copy.getFacility());
    VisitSession fresh;
    EXPECT_EQ(0, fresh.getFacility()->id());
}

TEST_P(Sessions, GuestCountsNeverGoBelowNothing)
{
    EXPECT_EQ(-1, guestCount(1, 5));
    // Lowering a count that has no row makes the row, with the terminal data of this call, and
    // stops at 0 instead of storing -1.
    ASSERT_TRUE(VisitSession::changeGuests(1, 5, -1, "Hall", "kiosk", 2, 0, 20007));
    EXPECT_EQ(0, guestCount(1, 5)) << "the missing guest session is made at 0";
    ASSERT_TRUE(VisitSession::changeGuests(1, 5, 3));
    // 3 - 5 is held at 0. The steps after it prove the stored value too: 0 + 2 - 1 gives 1,
    // whereas a stored -2 would give -1.
    ASSERT_TRUE(VisitSession::changeGuests(1, 5, -5));
    EXPECT_EQ(0, guestCount(1, 5));
    ASSERT_TRUE(VisitSession::changeGuests(1, 5, 2));
    ASSERT_TRUE(VisitSession::changeGuests(1, 5, -1));
    EXPECT_EQ(1, guestCount(1, 5));
    VisitSession guests;
    ASSERT_TRUE(guests.load(0, 1, 5));
    EXPECT_EQ("kiosk", guests.hostname());
}

TEST_P(Sessions, OldSessionsAreClearedAndTodaysKept)
{
    // Half past midnight tells calendar day from age: the session of 23:59:59 is barely half an
    // hour old and must go, while the one of 00:00:00 stays. The third has today's day and month
    // in the year before, so the year has to count as well.
    DabrikClock::set(zeviq::ZKLocalTime(2026, 3, 2, 0, 30, 0));
    ASSERT_TRUE(present(7, 1, 5, 0, zeviq::ZKLocalTime(2026, 3, 2, 0, 0, 0)).save(false));
    ASSERT_TRUE(present(8, 1, 5, 0, zeviq::ZKLocalTime(2026, 3, 1, 23, 59, 59)).save(false));
    ASSERT_TRUE(present(9, 1, 5, 0, zeviq::ZKLocalTime(2025, 3, 2, 12, 0, 0)).save(false));
    ASSERT_TRUE(VisitSession::clearOldSessionData());
    zeviq::ZKArray<VisitSession> left;
    ASSERT_TRUE(VisitSession::loadRecords(left, "", ""));
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(7, left[0].member());
}

TEST_P(Sessions, ASaveAfterTheMemberChangedUpdatesTheNewMembersRow)
{
    const zeviq::ZKLocalTime now(2026, 3, 2, 9, 0, 0);
    ASSERT_TRUE(present(7, 1, 5, 1, now).save(false));
    ASSERT_TRUE(present(8, 1, 5, 2, now).save(false));
    VisitSession read;
    ASSERT_TRUE(read.load(7, 1, 5));
    // The row is picked by the member the record has now, so member 8's row gets the 9 guests and
    // member 7's, which was loaded, keeps its 1. A distance would have moved its own row instead.
    read.member(8);
    read.guests(9);
    ASSERT_TRUE(read.save(false));
    VisitSession seven, eight;
    ASSERT_TRUE(seven.load(7, 1, 5));
    EXPECT_EQ(1, seven.guests());
    ASSERT_TRUE(eight.load(8, 1, 5));
    EXPECT_EQ(9, eight.guests());
    read.member(10);
    EXPECT_FALSE(read.save(false)) << "no row of that member";
    VisitSession again = present(7, 1, 5, 0, now);
    EXPECT_FALSE(again.save(false)) << "a new session of a present member fails on the key";
}

// Two workstations change one guest count at once.
TEST_P(Sessions, GuestCountsFromTwoWorkstationsEndExact)
{
    constexpr int Each = 500;
    std::vector<std::unique_ptr<zktest::ChildProcess>> stations;
    for (int i = 0; i < 2; ++i) {
        stations.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_RECORDS_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8(),
            "guests", std::to_string(Each), "5"}));
        ASSERT_TRUE(stations.back()->started());
        ASSERT_EQ("ready", stations.back()->readLine());
    }
    // Both have reported ready before either gets its go, so their changes can overlap; otherwise
    // the first could be finished while the second was still starting.
    for (auto &s : stations)
        s->write("go\n");
    for (auto &s : stations)
        EXPECT_EQ(0, s->wait()) << "every change succeeded";
    // Each workstation lowers only a count it has raised, so no change ever met 0.
    EXPECT_EQ(0, guestCount(1, 5));
    // No guest session was made beforehand, so both may find it missing at their first change, and
    // still a single row must come of it.
    EXPECT_EQ(1, count("visitsession"));
}

// An older database made its ids itself: the id column is a plain integer.
class OlderIds : public Visits {
protected:
    // columns must include id and member. The ids are even, 2 to 2 * rows, so a repair that
    // numbers the rows afresh is noticed, and member follows from the id as (id / 2) % 97.
    void makeOlderTable(const std::string &table, const std::string &columns, int rows)
    {
        exec("drop table " + table);
        exec("create table " + table + " (" + columns + ")");
        exec("create unique index " + table + "_primary on " + table + " (id)");
        ASSERT_EQ(0u, db.beginTransaction());
        for (int i = 1; i <= rows; ++i)
            exec("insert into " + table + " (id, member) values (" + std::to_string(i * 2) + ", " +
                 std::to_string(i % 97) + ")");
        ASSERT_EQ(0u, db.commitTransaction());
    }
    bool autoIncrement(const std::string &table)
    {
        db::DBFieldInfo info;
        return db.getFieldInfo(ZKString(table), "id", info) == 0 && info.isAutoIncrement();
    }
    // Attaches again, as the next program to open the database does.
    void reattach(const char *key)
    {
        // Letting go of the database first makes the last line a real attach, while db itself
        // stays open for the option. With the mark under key still there, the repair would count
        // as done.
        theDabrik.attachDB(nullptr, false);
        ASSERT_EQ(0u, db.removeOption("tablecheck", key));
        theDabrik.attachDB(&db, false);
    }
};

TEST_P(OlderIds, TheVisitLogRepairKeepsEveryRowAndItsId)
{
    makeOlderTable("visitlog", "id int, member int, logtime timestamp null, logcode int", 10000);
    reattach("VisitLogAutoInc");
    EXPECT_TRUE(autoIncrement("visitlog"));
    EXPECT_EQ(10000, count("visitlog"));
    // Row 100 has id 200 and member 100 % 97 = 3. Renumbered to 100 it would need member 50, so
    // this holds only if the ids stayed with their rows.
    EXPECT_EQ(10000, count("visitlog", "where member = (id / 2) % 97"));
    EXPECT_EQ(1, db.getOptionInteger("tablecheck", "VisitLogAutoInc", 0));
    EXPECT_FALSE(db.tableExists("temp_visitlog"));
    VisitLog next = entry(1, VisitLog::Entry);
    ASSERT_TRUE(next.save(false));
    EXPECT_EQ(20001, next.id());
}

// A step that fails leaves the table as it was and the job to the next attach: here two rows
// share an id, which the database's key refuses.
TEST_P(OlderIds, AFailedRepairLeavesTheTableAndTheKey)
{
    makeOlderTable("visitlog", "id int, member int, logtime timestamp null, logcode int", 10000);
    // sqlite drops an index by its name alone, the other syntax names the table too. The index has
    // to go first, or the second row with id 2 would be refused.
    exec(scratch->engine() == "sqlite" ? "drop index visitlog_primary"
                                       : "drop index visitlog_primary on visitlog");
    exec("insert into visitlog (id, member) values (2, 5)");
    theDabrik.attachDB(nullptr, false);
    ASSERT_EQ(0u, db.removeOption("tablecheck", "VisitLogAutoInc"));
    theDabrik.attachDB(&db, false);
    // The attach's table check has given the older table its missing columns and index back
    // (the index only where the rows allow it); what the repair did is taken from here on.
    const std::string before = dabriktest::snapshot(db);
    ASSERT_EQ(0u, db.removeOption("tablecheck", "VisitLogAutoInc"));
    VisitLog::checkAutoIncrementStatus(nullptr);
    EXPECT_FALSE(autoIncrement("visitlog"));
    EXPECT_EQ(10001, count("visitlog"));
    EXPECT_TRUE(before == dabriktest::snapshot(db)) << "the database is as it was";
    EXPECT_EQ(0, db.getOptionInteger("tablecheck", "VisitLogAutoInc", 0));
}

// In GoogleTest a derived fixture does not take over the TEST_P cases of its base, so each of the
// three needs its own line.
DABRIK_ENGINE_TESTS(Visits);
DABRIK_ENGINE_TESTS(Sessions);
DABRIK_ENGINE_TESTS(OlderIds);

} // namespace
