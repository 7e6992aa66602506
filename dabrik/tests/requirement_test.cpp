// Named requirements, insurance and licence categories and the rows by which facilities and
// organisations demand them, on a real database.
#include "ContactTestSupport.h"

#include "dabrik/InsuranceCategory.h"
#include "dabrik/InsuranceRequirement.h"
#include "dabrik/LicenceCategory.h"
#include "dabrik/LicenceRequirement.h"
#include "dabrik/Requirement.h"

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

// The helpers are templates, so a class can join the run if it has TableName, loadRecords, id,
// name, description, load, save, remove and isLoaded.
class Requirements : public ContactTest {
protected:
    // Turns the whole table into "id:name" strings. They stay in the order loadRecords gives, and
    // categorySaves compares them as a list, so a change of that order fails the comparison even
    // when the rows are right.
    template <class T>
    std::vector<std::string> rows()
    {
        zeviq::ZKArray<T> list;
        EXPECT_TRUE(T::loadRecords(list, "", ""));
        std::vector<std::string> out;
        for (const T &r : list)
            out.push_back(std::to_string(r.id()) + ":" + r.name().toUtf8());
        return out;
    }
    // The category saves and removes, the same for the three classes.
    template <class T>
    void categorySaves()
    {
        // Names the table in each failure, since the same lines run for three classes.
        SCOPED_TRACE(T::TableName);
        T fresh;
        // An id set on a record that was never loaded must not reach the database.
        fresh.id(99);
        fresh.name("First");
        ASSERT_TRUE(fresh.save());
        const int first = fresh.id();
        EXPECT_NE(99, first) << "a new record takes the counter's id";
        EXPECT_TRUE(fresh.isLoaded());
        T second;
        second.name("Second");
        ASSERT_TRUE(second.save());
        EXPECT_GT(second.id(), first);
        T read;
        ASSERT_TRUE(read.load(first));
        // The record was loaded under first, so the save has to find its row by that id and write
        // the new one into it. With first = 1 the row becomes 101, and the list below still has
        // two entries.
        read.id(first + 100);
        read.name("Renumbered");
        ASSERT_TRUE(read.save());
        EXPECT_EQ((std::vector<std::string>{std::to_string(second.id()) + ":Second",
                                            std::to_string(first + 100) + ":Renumbered"}),
                  rows<T>());
        // A second save without a new load shows that the renumbering also moved the saved id. Had
        // it stayed at first, this update would look for a row that is gone.
        read.description("again");
        ASSERT_TRUE(read.save()) << "the record now addresses its new id";
        T check;
        ASSERT_TRUE(check.load(first + 100));
        EXPECT_EQ("again", check.description().toUtf8());
        // A renumbering onto a taken id fails, and the record still addresses its own row.
        read.id(second.id());
        EXPECT_FALSE(read.save());
        // The refused id is still in the record's field, so it is put back by hand. That the next
        // save works shows that the saved id stayed at first + 100.
        read.id(first + 100);
        read.name("Kept");
        ASSERT_TRUE(read.save());
        ASSERT_TRUE(check.load(first + 100));
        EXPECT_EQ("Kept", check.name().toUtf8());
        // remove deletes by the saved id and empties the record.
        EXPECT_TRUE(read.remove());
        EXPECT_EQ(0, read.id());
        EXPECT_EQ(std::vector<std::string>{std::to_string(second.id()) + ":Second"}, rows<T>());
        EXPECT_TRUE(read.remove()) << "the delete of id 0 runs and finds nothing";
        T never;
        // Setting an id does not make the record address that row. Its saved id is still 0, so the
        // row of second has to survive the remove.
        never.id(second.id());
        EXPECT_TRUE(never.remove());
        EXPECT_EQ(1u, rows<T>().size()) << "a record never read addresses id 0";
    }
};

TEST_P(Requirements, CategoriesAndRequirementsSaveRenumberAndRemoveByTheirSavedId)
{
    categorySaves<Requirement>();
    categorySaves<InsuranceCategory>();
    categorySaves<LicenceCategory>();
}

TEST_P(Requirements, AUnitsDemandIsFoundByCategoryUnitTypeAndUnitAndGivenOnce)
{
    struct Demand {
        int category, unittype, unitid;
    };
    // Category 5 is demanded twice, by facility 3 and by organisation 1. That overlap lets the
    // cases below show that a category is given once.
    const Demand demands[] = {
        {5, InsuranceRequirement::UnitFacility, 3},
        {5, InsuranceRequirement::UnitOrganisation, 1},
        {7, InsuranceRequirement::UnitOrganisation, 1},
        {8, InsuranceRequirement::UnitFacility, 4},
        {9, InsuranceRequirement::UnitOrganisation, 2},
    };
    for (const Demand &d : demands) {
        InsuranceRequirement r;
        r.category(d.category);
        r.unittype(d.unittype);
        r.unitid(d.unitid);
        ASSERT_TRUE(r.save());
        // Unlike the categories, a demand does not count as loaded after its save, so the test
        // loads it by its three values before changing it.
        EXPECT_FALSE(r.isLoaded());
    }
    EXPECT_EQ(5, count("select count(distinct id) from insurancerequirement"));
    InsuranceRequirement r;
    ASSERT_TRUE(r.load(5, InsuranceRequirement::UnitFacility, 3));
    EXPECT_GT(r.id(), 0);
    // Facility 3 demands category 5 but organisation 3 does not, so the unit number alone must not
    // match.
    EXPECT_FALSE(r.load(5, InsuranceRequirement::UnitOrganisation, 3));
    ASSERT_TRUE(r.load(8, InsuranceRequirement::UnitFacility, 4));
    // Moves the demand for category 8 from facility 4 to 6. The count of five below shows that the
    // row was updated, not added again.
    r.unitid(6);
    ASSERT_TRUE(r.save());
    EXPECT_TRUE(r.load(8, InsuranceRequirement::UnitFacility, 6));
    EXPECT_EQ(5, count("select count(*) from insurancerequirement"));
    struct Case {
        int organisation, facility;
        std::vector<int> categories;
    };
    // Each result joins the demands of the organisation with those of the facility. For 1 and 3
    // the rows give 5 and 7 from the organisation and 5 from the facility, so the list is 5, 7.
    // Facility 6 adds 8 only because of the move above, and 3 with 9 matches no row.
    const Case cases[] = {
        {1, 3, {5, 7}},
        {1, 6, {5, 7, 8}},
        {2, 3, {5, 9}},
        {3, 9, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.categories,
                  InsuranceRequirement::demandedCategories(c.organisation, c.facility))
            << c.organisation << "/" << c.facility;
    EXPECT_TRUE(LicenceRequirement::demandedCategories(1, 3).empty()) << "licences apart";
    LicenceRequirement l;
    l.category(5);
    l.unittype(LicenceRequirement::UnitFacility);
    l.unitid(3);
    ASSERT_TRUE(l.save());
    // The insurance demands of organisation 1 include 7, which must not appear among the licences.
    EXPECT_EQ(std::vector<int>{5}, LicenceRequirement::demandedCategories(1, 3));
}

DABRIK_ENGINE_TESTS(Requirements);

} // namespace
