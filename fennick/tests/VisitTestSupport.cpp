// The visit tests' fixtures.
#include "VisitTestSupport.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/VisitSession.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"

namespace fennicktest {

// Prepares the engine the test parameter names; any other value leaves the installation's settings
// as constructed. The database settings must be written before init, which starts the application
// on them. A failed ASSERT returns at once, so the organisation and modules are set up only after
// a successful start.
void VisitDatabaseTest::SetUp()
{
    if (GetParam() == "mariadb") {
        ZK_NEED_MARIADB();
        scratch = std::make_unique<zktest::DbScratch>("mariadb");
        ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
        install.useDatabase(*scratch);
    } else if (GetParam() == "galera") {
        scratch = std::make_unique<zktest::DbScratch>("galera");
        // For this engine a skipped scratch is a failure, not a skipped test.
        ASSERT_FALSE(scratch->skipped()) << scratch->problem();
        ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
        install.useDatabase(*scratch);
    }
    ASSERT_TRUE(theAppConfig.init(VisitLogger, nullptr, true, true))
        << db::DBDatabase::lastErrorText().toUtf8();
    org = theAppConfig.getDefaultOrganisationID();
    // The module table ends at a row with a null name. Every module is switched on, so a test
    // turns off what it wants absent.
    for (const util::ZKAppModuleDef *row = AppConfig::moduleTable(); row->name; ++row)
        setModule(row->id, true);
}

// GoogleTest calls this even after a fatal failure in SetUp. The clock is reset so that a time set
// by one test does not reach the next.
void VisitDatabaseTest::TearDown()
{
    theAppConfig.closeDatabase();
    DabrikClock::reset();
}

void VisitDatabaseTest::addMember(int id, int organisation, int quota)
{
    // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    ASSERT_EQ(0u, theAppDB.execute(zeviq::ZKString::format(
                      "insert into member (id, organisation, visitquota) values (%d, %d, %d)", id,
                      organisation, quota)));
}

void VisitDatabaseTest::addSession(int member, int organisation, int facility, int guests)
{
    VisitSession row;
    row.member(member);
    row.logcode(1);
    // Taken from DabrikClock, so a test that sets the clock decides the session's time.
    row.logtime(DabrikClock::now());
    row.guests(guests);
    row.setStandardLoggingParams(organisation, facility, "desk", "host", 1, 0, VisitLogger);
    ASSERT_TRUE(row.save());
}

void VisitDatabaseTest::setModule(int id, bool on)
{
    // An id with no module is ignored.
    if (util::ZKAppModule *module = theAppConfig.findModule(id))
        module->enable(on);
}

long long VisitDatabaseTest::count(const std::string &sql) { return number(theAppDB, sql); }

// Puts five tables into one string, so that a test can compare the whole state at once. Each query
// has an order by, which keeps the string independent of the order an engine returns rows in.
std::string VisitDatabaseTest::picture()
{
    struct Part {
        const char *sql;
        const char *tag;
    };
    const Part parts[] = {
        {"select member, logcode, guests, organisation from visitlog order by id", "V"},
        {"select member, organisation, facility, guests from visitsession "
         "order by member, organisation, facility",
         "S"},
        {"select member, action, amount, balance, info from loyaltypointsentry order by id", "L"},
        {"select id, organisation, amount from loyaltypoints order by id, organisation", "B"},
        {"select id, visitquota from member order by id, organisation", "Q"},
    };
    std::string out;
    for (const Part &part : parts) {
        db::DBRecordSet rows;
        if (theAppDB.execute(part.sql, rows) != 0) {
            // A failed query leaves its mark in the string and the remaining tables are still
            // read.
            out += std::string(part.tag) + " failed; ";
            continue;
        }
        for (auto it = rows.iterator(); it.hasNext();) {
            const db::DBRecord &row = it.next();
            std::string line = part.tag;
            for (int c = 0; c < row.columnCount(); ++c) {
                // Joins the key columns with slashes: a visitsession row 5, 1, 2, 0 gives "S 5/1/2
                // 0; " and a loyaltypoints row 5, 1, 10 gives "B 5/1 10; ". Other tables use
                // spaces throughout.
                const bool slash = (part.tag[0] == 'S' && c < 2) || (part.tag[0] == 'B' && c < 1);
                line += (c == 0 ? " " : "") + row.getString(c).toUtf8() +
                        (c + 1 == row.columnCount() ? ""
                         : slash                    ? "/"
                                                    : " ");
            }
            out += line + "; ";
        }
    }
    return out;
}

} // namespace fennicktest
