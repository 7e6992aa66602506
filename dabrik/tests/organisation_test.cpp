// Organisations and facilities on a real database: the organisation a new database gets,
// ids from the counter, and facilities that take another number.
#include "ChildProcess.h"
#include "ContactTestSupport.h"

#include "dabrik/Facility.h"
#include "dabrik/Organisation.h"

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

// Organisations get their id from the counter, while a facility has a number that the caller
// chooses and may change. The tests compare the stored rows after each step.
class Organisations : public ContactTest {
protected:
    std::vector<std::string> facilities()
    {
        // Loads without a filter and gives each row as "number:name". The expected lists in the
        // tests are in ascending order of number.
        zeviq::ZKArray<Facility> list;
        EXPECT_TRUE(Facility::loadRecords(list, "", ""));
        std::vector<std::string> out;
        for (const Facility &f : list)
            out.push_back(std::to_string(f.id()) + ":" + f.name().toUtf8());
        return out;
    }
    void addFacility(int id, const char *name)
    {
        Facility f;
        f.id(id);
        f.name(name);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.save(false));
    }
};

TEST_P(Organisations, ANewDatabaseGetsDefaultOnceAndNewOnesTakeTheCounter)
{
    zeviq::ZKArray<Organisation> list;
    ASSERT_TRUE(Organisation::loadRecords(list, "", ""));
    ASSERT_EQ(1, list.size());
    EXPECT_EQ("Default", list[0].name().toUtf8());
    const int first = list[0].id();
    EXPECT_GT(first, 0);
    Organisation club;
    club.name("Riding Club");
    ASSERT_TRUE(club.save(false));
    // Ids only grow, so a new organisation lies above the one made at the first attach.
    EXPECT_GT(club.id(), first);
    theDabrik.attachDB(nullptr, false);
    theDabrik.attachDB(&db, false);
    EXPECT_EQ(2, count("select count(*) from organisation"));
    // A database whose organisations were all removed gets "Default" again.
    exec("delete from organisation");
    theDabrik.attachDB(nullptr, false);
    theDabrik.attachDB(&db, false);
    // The list still holds a record from the first load. The size of 1 below shows that loading
    // replaces the contents and does not append.
    ASSERT_TRUE(Organisation::loadRecords(list, "", ""));
    ASSERT_EQ(1, list.size());
    EXPECT_EQ("Default", list[0].name().toUtf8());
    // The counter does not go back when rows are deleted, so the new "Default" does not reuse an
    // id.
    EXPECT_GT(list[0].id(), club.id());
}

TEST_P(Organisations, ProgramsCreatingOrganisationsAtOnceGetDistinctIds)
{
    const int programs = 4, each = 15;
    std::vector<std::unique_ptr<zktest::ChildProcess>> started;
    for (int i = 0; i < programs; ++i)
        started.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_TEST_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8(),
            "organisations", std::to_string(each)}));
    for (auto &p : started) {
        ASSERT_TRUE(p->started());
        EXPECT_EQ(0, p->wait());
    }
    const long long rows = count("select count(*) from organisation");
    // One "Default" and 4 * 15 others, 61 rows in all.
    EXPECT_EQ(1 + programs * each, rows) << "\"Default\" and the programs' own";
    EXPECT_EQ(rows, count("select count(distinct id) from organisation"));
}

TEST_P(Organisations, AFacilityTakesAnotherNumberThroughItsSavedNumber)
{
    addFacility(3, "Front Desk");
    addFacility(4, "Gate");
    Facility f;
    ASSERT_TRUE(f.load(3));
    // The record remembers the number it was loaded with, 3, and the save uses that to find its
    // row. Looking for 7 would miss the row that has to change.
    f.id(7);
    ASSERT_TRUE(f.save(false));
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"4:Gate", "7:Front Desk"}), facilities());
    // Saved again, the facility is found under its new number.
    f.name("Reception");
    ASSERT_TRUE(f.save(false));
    EXPECT_EQ((std::vector<std::string>{"4:Gate", "7:Reception"}), facilities());
    // A number another facility has is refused, and both stay.
    f.id(4);
    // Only the save is refused; the record in memory still carries number 4.
    EXPECT_FALSE(f.save(false));
    EXPECT_EQ((std::vector<std::string>{"4:Gate", "7:Reception"}), facilities());
}

TEST_P(Organisations, NewFacilitiesKeepTheirNumberAndRemoveGoesByTheCurrentOne)
{
    Facility f;
    f.id(5);
    f.name("Hall");
    f.maxVisitors(40);
    // This column is set and read by its name, through the general field access of a record.
    f.set("salesaddtype", 2);
    ASSERT_TRUE(f.save(false));
    EXPECT_FALSE(f.save(false)) << "not loaded: inserted again, and number 5 is taken";
    Facility read;
    ASSERT_TRUE(read.load(5));
    EXPECT_EQ(40, read.maxVisitors());
    EXPECT_EQ(2, read.getInt32("salesaddtype", 0));
    addFacility(6, "Arena");
    Facility never;
    never.id(6);
    // The record was never loaded, so its current number alone selects the row. Facility 5 must
    // stay.
    EXPECT_TRUE(never.remove());
    EXPECT_EQ(std::vector<std::string>{"5:Hall"}, facilities());
}

DABRIK_ENGINE_TESTS(Organisations);

} // namespace
