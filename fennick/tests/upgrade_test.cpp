// The maintenance of an open database: the member card's fields kept equal to the member
// table's columns, and an older database whose contacts become members at the start.
#include "FennickTestSupport.h"

#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Member.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"

using fennicktest::Installation;
using fennicktest::number;

namespace {

// Runs each test on an installation of its own. The tests start the application themselves,
// because one of them has to put a database file in place before the first start.
class Maintenance : public ::testing::Test {
protected:
    // GoogleTest calls this before the fixture's members are destroyed, so the database is closed
    // while install still exists.
    void TearDown() override { theAppConfig.closeDatabase(); }
    Installation install;
};

TEST_F(Maintenance, MemberCardFieldsFollowTheMemberColumns)
{
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, true));
    db::db_fielddef *columns = nullptr;
    Member().getTableFieldDefs(columns);
    // The definitions end with an entry whose name is null, so the loop counts the member table's
    // columns without a fixed number that a new column would make stale.
    long long count = 0;
    for (const db::db_fielddef *c = columns; c->name; ++c)
        ++count;
    // Both rows name a column the member table does not have. The one of type 1 has to disappear
    // in the update, while the one of type 2 belongs to another card and has to survive it.
    ASSERT_EQ(0u, theAppDB.execute("insert into cardfield (type, name, description) "
                                   "values (1, 'gone', 'gone'), (2, 'gone', 'other card')"));
    theAppDB.updateCardFieldData();
    EXPECT_EQ(count, number(theAppDB, "select count(*) from cardfield where type = 1"));
    // Each field of the member card carries the column's name as its description too.
    EXPECT_EQ(0, number(theAppDB, "select count(*) from cardfield where type = 1 and "
                                  "name <> description"));
    EXPECT_EQ(0,
              number(theAppDB, "select count(*) from cardfield where type = 1 and name = 'gone'"));
    EXPECT_EQ(1, number(theAppDB, "select count(*) from cardfield where type = 2"));
    // A second update must find nothing to add or remove, so the row counts taken here have to
    // stay the same.
    const std::vector<std::string> once = fennicktest::rowCounts(theAppDB);
    theAppDB.updateCardFieldData();
    EXPECT_EQ(once, fennicktest::rowCounts(theAppDB));
}

TEST_F(Maintenance, AnOlderDatabasesContactsBecomeMembersOnce)
{
    // A database of this version without the points rules' table, whose contacts have no
    // membership yet.
    {
        db::DBGeneralDatabase old;
        ASSERT_EQ(0u,
                  old.open(db::DBDatabase::TypeDao,
                           "filename=" +
                               AppDatabase::encodeParam(install.dataDir() + "/KVRdatabase_V2.mdb") +
                               "&create=1"));
        theDabrik.attachDB(&old, true);
        Contact contact;
        Member member;
        ASSERT_EQ(0u, old.checkTable(contact));
        ASSERT_EQ(0u, old.checkTable(member));
        // The ids and the creation time are chosen to be found again below: the members take over
        // the ids 7 and 9, and contact 7's created date becomes its joined date.
        ASSERT_EQ(0u, old.execute("insert into contact (id, name, surname, created) values "
                                  "(7, 'Ann', 'Lee', '2019-04-05 10:00:00'), "
                                  "(9, 'Bob', 'Ray', '2020-06-07 11:00:00')"));
        int major = 0, minor = 0, revision = 0;
        Dabrik::getVersionInfo(major, minor, revision);
        // The file is marked with the running version, so the version number alone does not tell
        // that its contacts still need members.
        old.setOptionInteger("database", "majorversion", major);
        old.setOptionInteger("database", "minorversion", minor);
        old.setOptionInteger("database", "revision", revision);
        // The database is a local of this block, so it is detached before it is closed and
        // destroyed.
        theDabrik.attachDB(nullptr, true);
        old.close();
    }
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, true));
    ASSERT_TRUE(theAppDB.needsContactsUpgrade());
    const long long organisation = theAppConfig.getDefaultOrganisationID();
    // The new members are expected to get the membership type with the lowest id.
    const long long type = number(theAppDB, "select min(id) from membertype");
    EXPECT_EQ(2, number(theAppDB, "select count(*) from member"));
    EXPECT_EQ(2, number(theAppDB, "select count(*) from contact"));
    for (int id : {7, 9}) {
        const std::string where = " from member where id = " + std::to_string(id);
        EXPECT_EQ(organisation, number(theAppDB, "select organisation" + where)) << id;
        EXPECT_EQ(type, number(theAppDB, "select type" + where)) << id;
    }
    // Only the first ten characters, the date, are compared, so a time of day after it does not
    // matter.
    EXPECT_EQ("2019-04-05",
              fennicktest::text(theAppDB, "select joined from member where id = 7").substr(0, 10));
    // The next start finds the current schema and leaves the members as they are.
    theAppConfig.closeDatabase();
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, true));
    EXPECT_FALSE(theAppDB.needsContactsUpgrade());
    // Still two: a repeated conversion would show here as further members or as a failed start.
    EXPECT_EQ(2, number(theAppDB, "select count(*) from member"));
}

} // namespace
