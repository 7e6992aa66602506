// The library object's name look-ups of operators, facilities, organisations, categories and
// text-info words on a real database, with the test clock, and threads that read them while
// another reloads.
#include "ContactTestSupport.h"

#include <thread>

#include "dabrik/Facility.h"
#include "dabrik/InsuranceCategory.h"
#include "dabrik/LicenceCategory.h"
#include "dabrik/MemberType.h"
#include "dabrik/Operator.h"
#include "dabrik/Organisation.h"
#include "dabrik/TextInfo.h"
#include "dabrik/TransactionCode.h"

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

// Answers name look-ups through theDabrik and checks when a changed row shows through and when the
// held list still answers. Each test writes rows through the record classes or plain SQL, asks by
// id, changes the rows behind the list and asks again. The operator list grows old by DabrikClock,
// so its test moves that clock by hand, while the facility list changes on updateFacilities. The
// last test runs the same look-ups from several threads during reloads, so its checks count misses
// instead of asserting inside a thread.
class Lookups : public ContactTest {
protected:
    void addOperator(const char *name)
    {
        // An ASSERT in a helper returns from the helper alone, so a failed save is reported here
        // but the calling test goes on.
        Operator op;
        op.username(name);
        ASSERT_TRUE(op.save());
    }
};

TEST_P(Lookups, OperatorNamesAndTheirRefreshAfterSixtyWholeSeconds)
{
    // The clock is fixed before the first look-up, because the age of the operator list is
    // measured from the moment it is read.
    DabrikClock::set(zeviq::ZKLocalTime(zeviq::ZKDate(1, 3, 2026), 10, 0, 0));
    addOperator("anna");
    Operator anna;
    ASSERT_TRUE(anna.load(ZKString("anna")));
    EXPECT_EQ(2, theDabrik.getOperatorCount());
    EXPECT_EQ("", theDabrik.getOperatorName(0).toUtf8());
    EXPECT_EQ("anna", theDabrik.getOperatorName(anna.id()).toUtf8());
    EXPECT_EQ("Operator #7000", theDabrik.getOperatorName(7000).toUtf8());
    EXPECT_EQ(2, theDabrik.getOperatorCount()) << "an unknown id does not extend the list";
    addOperator("bert");
    // The age is cut to whole seconds and must exceed 60: 60999 ms gives 60 and keeps the list,
    // one more millisecond gives 61 and reads it again.
    DabrikClock::advance(60999);
    EXPECT_EQ(2, theDabrik.getOperatorCount()) << "60.999 s is 60 whole seconds";
    DabrikClock::advance(1);
    EXPECT_EQ(3, theDabrik.getOperatorCount());
    // Plain SQL changes the row without telling theDabrik, so only the age of the list can bring
    // the change in.
    exec("update " + db.sqlIdentifier("operator").toUtf8() +
         " set username = '' where id = " + std::to_string(anna.id()));
    // The reload above started a new age, so another 61 seconds are needed. An operator with an
    // empty name then gets the same placeholder as an unknown id.
    DabrikClock::advance(61000);
    EXPECT_EQ(ZKString::format("Operator #%d", anna.id()), theDabrik.getOperatorName(anna.id()));
}

TEST_P(Lookups, OnceLoadedNamesAndPlaceholdersThatAnswerFromTheList)
{
    Facility desk;
    desk.id(3);
    desk.name("Desk");
    ASSERT_TRUE(desk.save(false));
    InsuranceCategory rider;
    rider.name("Rider");
    ASSERT_TRUE(rider.save());
    LicenceCategory driver;
    driver.name("Driver");
    ASSERT_TRUE(driver.save());
    TextInfo word;
    word.type(TextInfo::TI_COUNTY);
    word.id(1);
    word.text("Kent");
    ASSERT_TRUE(word.save(false));
    zeviq::ZKArray<Organisation> organisations;
    ASSERT_TRUE(Organisation::loadRecords(organisations, "", ""));
    ASSERT_EQ(1, organisations.size());
    // The organisation is already in the database, so its id is read from the row and not assumed.
    const int defaultId = organisations[0].id();
    struct Case {
        std::function<ZKString(int)> lookUp;
        int id;
        std::string name;
    };
    // Each kind of look-up has its own placeholder for an unknown id, and id 0 gives an empty name
    // instead. A text-info placeholder carries two numbers, the id last: id 5 among the genders
    // gives "TextInfo #2,5".
    const Case cases[] = {
        {[](int id) { return theDabrik.getFacilityName(id); }, 3, "Desk"},
        {[](int id) { return theDabrik.getFacilityName(id); }, 99, "Facility #99"},
        {[](int id) { return theDabrik.getFacilityName(id); }, 0, ""},
        {[](int id) { return theDabrik.getOrganisationName(id); }, defaultId, "Default"},
        {[](int id) { return theDabrik.getOrganisationName(id); }, 4242, "Organisation #4242"},
        {[](int id) { return theDabrik.getMemberTypeName(id); }, 1, "Standard"},
        {[](int id) { return theDabrik.getMemberTypeName(id); }, 4343, "MemberType #4343"},
        {[](int id) { return theDabrik.getMemberTypeName(id); }, 0, ""},
        {[](int id) { return theDabrik.getInsuranceCategoryName(id); }, rider.id(), "Rider"},
        {[](int id) { return theDabrik.getInsuranceCategoryName(id); }, 77, "Insurance #77"},
        {[](int id) { return theDabrik.getLicenceCategoryName(id); }, driver.id(), "Driver"},
        {[](int id) { return theDabrik.getLicenceCategoryName(id); }, 78, "Licence #78"},
        {[](int id) { return theDabrik.getTextInfo(TextInfo::TI_COUNTY, id); }, 1, "Kent"},
        {[](int id) { return theDabrik.getTextInfo(TextInfo::TI_GENDER, id); }, 5, "TextInfo #2,5"},
        {[](int id) { return theDabrik.getTextInfo(TextInfo::TI_TITLE, id); }, 0, ""},
    };
    // This first pass makes the lists load and leaves a placeholder behind for each unknown id.
    for (const Case &c : cases)
        EXPECT_EQ(c.name, c.lookUp(c.id).toUtf8()) << c.id;
    // Rows added later are not seen: the lists are read once, and a placeholder stays.
    Facility hall;
    // Id 99 is the one that got "Facility #99" above, so a look-up that went back to the table
    // would now say "Hall".
    hall.id(99);
    hall.name("Hall");
    ASSERT_TRUE(hall.save(false));
    // With the table empty, "Kent" can only come from the list in memory.
    exec("delete from textinfo");
    for (const Case &c : cases)
        EXPECT_EQ(c.name, c.lookUp(c.id).toUtf8()) << "from the list: " << c.id;
    zeviq::ZKArray<int> ids;
    theDabrik.getFacilityIds(ids);
    EXPECT_EQ(std::vector<int>{3}, std::vector<int>(ids.begin(), ids.end()))
        << "a placeholder is no facility";
    theDabrik.updateFacilities();
    EXPECT_EQ("Hall", theDabrik.getFacilityName(99).toUtf8());
    // The array still holds 3 from the earlier call. The result is exactly 3 and 99, so
    // getFacilityIds replaces the content and does not append.
    theDabrik.getFacilityIds(ids);
    EXPECT_EQ((std::vector<int>{3, 99}), std::vector<int>(ids.begin(), ids.end()));
}

TEST_P(Lookups, ProgramNamesAndTheAmountOfATransactionCode)
{
    // The entry with id 0 and null names ends the table.
    util::ZKAppModuleDef modules[] = {{20011, "BackOffice", "Back office", 1, 1},
                                      {0, nullptr, nullptr, 0, 0}};
    config->updateModules(modules, true);
    EXPECT_EQ("Unknown", theDabrik.getSoftwareName(0).toUtf8());
    EXPECT_EQ("BackOffice", theDabrik.getSoftwareName(20011).toUtf8());
    EXPECT_EQ("#12345", theDabrik.getSoftwareName(12345).toUtf8());
    // Module names are looked up apart from program names: 20011 has just been registered as a
    // program, yet is unknown here.
    EXPECT_EQ("Unknown", theDabrik.getModuleName(20011).toUtf8());
    EXPECT_EQ("Unknown", theDabrik.getModuleName(0).toUtf8());

    TransactionCode fee;
    fee.code("SWIM10");
    fee.description("Swim");
    fee.amount(zeviq::ZKMoney(12, 50));
    ASSERT_TRUE(fee.save(false));
    EXPECT_EQ(zeviq::ZKMoney(12, 50), theDabrik.getTransactionAmount("SWIM10"));
    EXPECT_EQ(zeviq::ZKMoney(), theDabrik.getTransactionAmount("NONE"));
    // The quotes must be compared as part of the code. Read as SQL, the condition would hold for
    // the fee's row and return 12.50.
    EXPECT_EQ(zeviq::ZKMoney(), theDabrik.getTransactionAmount("x' or '1' = '1"));
}

// Readers never see a list half reloaded or freed; run under ASan and ThreadSanitizer.
TEST_P(Lookups, ThreadsReadNamesWhileAnotherReloads)
{
    Facility desk;
    desk.id(3);
    desk.name("Desk");
    ASSERT_TRUE(desk.save(false));
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t)
        readers.emplace_back([&] {
            // A reader ends after 300 rounds or when told to stop, whichever comes first.
            for (int i = 0; i < 300 && !stop; ++i) {
                if (theDabrik.getFacilityName(3) != ZKString("Desk") ||
                    theDabrik.getOperatorName(1).isEmpty() ||
                    theDabrik.getTextInfo(TextInfo::TI_TITLE, 1) != ZKString("Mr"))
                    ++wrong;
            }
        });
    for (int i = 0; i < 50; ++i) {
        theDabrik.updateFacilities();
        theDabrik.clearLookupLists();
        // Moving the clock past the 60 whole seconds makes the operator list due for a reload in
        // every round, besides the lists reloaded or cleared by the two calls above.
        DabrikClock::advance(61000);
    }
    stop = true;
    for (std::thread &t : readers)
        t.join();
    // The counter is read after the joins, when no reader can still add to it.
    EXPECT_EQ(0, wrong.load());
}

DABRIK_ENGINE_TESTS(Lookups);

} // namespace
