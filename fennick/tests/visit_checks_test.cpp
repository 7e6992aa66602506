// The visit checks on a SQLite file and on the MariaDB test server: presence, the insurance
// and licence requirements of organisations and facilities, and the texts of a status.
#include <fstream>
#include <functional>
#include <iterator>

#include "VisitTestSupport.h"
#include "dabrik/InsuranceCategory.h"
#include "dabrik/InsuranceRequirement.h"
#include "dabrik/LicenceCategory.h"
#include "dabrik/LicenceRequirement.h"
#include "dabrik/MemberInsurance.h"
#include "dabrik/MemberLicence.h"
#include "dabrik/VisitSession.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"

using fennicktest::VisitDatabaseTest;
using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

// Insurance and Licences are module numbers for setModule. Org and Fac are the ids of one
// organisation and one facility, while Facility and Organisation are the unittype values that tell
// which of the two kinds a requirement's unitid refers to.
constexpr int Insurance = 10031;
constexpr int Licences = 10032;
constexpr int Org = 5;
constexpr int Fac = 3;
constexpr int Facility = 12;
constexpr int Organisation = 13;

// The helpers are templates because the insurance and the licence tables have classes with the
// same setters, so one function writes either kind.
class VisitChecks : public VisitDatabaseTest {
protected:
    // Saves a category and returns the id the save gave it. The check is an EXPECT because an
    // ASSERT can only stand in a function that returns void.
    template <class Category>
    int category(const char *name)
    {
        Category c;
        c.name(name);
        EXPECT_TRUE(c.save());
        return c.id();
    }
    // Makes a category compulsory at one unit. The unit is the pair of unittype and unitid, so
    // require(helmet, Facility, 3) says nothing about an organisation with id 3.
    template <class Requirement>
    void require(int category, int unitType, int unit)
    {
        Requirement r;
        r.set("category", category);
        r.set("unittype", unitType);
        r.set("unitid", unit);
        ASSERT_TRUE(r.save());
    }
    // Gives a member a category for a span of days in which both the first and the last day count.
    // An ASSERT that fails here leaves only this helper, and the test goes on.
    template <class Held>
    void hold(int member, int category, const ZKDate &from, const ZKDate &to)
    {
        Held held;
        held.member(member);
        held.category(category);
        held.validFrom(from);
        held.validTo(to);
        ASSERT_TRUE(held.save(false));
    }
};

// ZKDate takes day, month, year, so this is 16 March 2026. The spans in the tests are laid around
// it.
const ZKDate day(16, 3, 2026);

// The requirements of both units are joined, and a category that both ask for is needed once. One
// valid row is enough to meet it, and further rows for the same category change nothing.
TEST_P(VisitChecks, RequirementsOfTheOrganisationAndTheFacilityBothApplyAndCountOnce)
{
    const int helmet = category<InsuranceCategory>("Helmet cover");
    const int liability = category<InsuranceCategory>("Liability");
    const int third = category<InsuranceCategory>("Other facility");
    require<InsuranceRequirement>(helmet, Organisation, Org);
    require<InsuranceRequirement>(helmet, Facility, Fac);
    require<InsuranceRequirement>(liability, Facility, Fac);
    // Facility 4 asks for a category that no member holds, which shows that only the visited
    // facility's requirements are looked at.
    require<InsuranceRequirement>(third, Facility, Fac + 1);
    // Member 7 holds both, the liability running out on the day; member 8 only the helmet
    // cover, twice; member 9 held the liability until the day before.
    hold<MemberInsurance>(7, helmet, ZKDate(1, 1, 2026), ZKDate(31, 12, 2026));
    hold<MemberInsurance>(7, liability, ZKDate(1, 3, 2026), day);
    hold<MemberInsurance>(8, helmet, ZKDate(1, 1, 2026), ZKDate(31, 12, 2026));
    hold<MemberInsurance>(8, helmet, ZKDate(1, 3, 2026), ZKDate(31, 3, 2026));
    hold<MemberInsurance>(9, helmet, ZKDate(1, 1, 2026), ZKDate(31, 12, 2026));
    hold<MemberInsurance>(9, liability, ZKDate(1, 1, 2026), ZKDate(15, 3, 2026));

    struct Case {
        int member, organisation, facility;
        bool met;
        const char *missing;
    };
    // An id of 0 leaves that unit out. Member 8 holds only the helmet cover: at organisation 5
    // alone that is enough, but facility 3 also asks for the liability, with or without the
    // organisation. With both ids 0 nothing is required, so member 9 passes. Member 7 at facility
    // 4 meets the organisation's helmet requirement and lacks only the third category.
    const Case cases[] = {
        {7, Org, Fac, true, ""},
        {8, Org, Fac, false, "Liability"},
        {9, Org, Fac, false, "Liability"},
        {8, Org, 0, true, ""},
        {8, 0, Fac, false, "Liability"},
        {9, 0, 0, true, ""},
        {7, Org, Fac + 1, false, "Other facility"},
    };
    for (const Case &c : cases) {
        // The check only adds to the list it is given, so each case needs an empty one.
        zeviq::ZKStringArray missing;
        EXPECT_EQ(c.met, theFennick.isMemberInsuredOnDate(c.member, c.organisation, c.facility, day,
                                                          &missing))
            << c.member << " at " << c.organisation << "/" << c.facility;
        EXPECT_EQ(c.missing, missing.join(",").toUtf8()) << c.member;
    }
    // Member 8 failed at this very place in the table above. With the module off no insurance is
    // asked for, and the list may be left out.
    setModule(Insurance, false);
    EXPECT_TRUE(theFennick.isMemberInsuredOnDate(8, Org, Fac, day, nullptr));
}

// Insurance and licence checks read separate tables, and each adds its own missing names behind
// whatever the list already holds.
TEST_P(VisitChecks, LicencesAreTheirOwnRequirementsAndTheListIsOnlyAddedTo)
{
    const int cover = category<InsuranceCategory>("Cover");
    const int driving = category<LicenceCategory>("Driving");
    require<InsuranceRequirement>(cover, Facility, Fac);
    require<LicenceRequirement>(driving, Organisation, Org);
    zeviq::ZKStringArray missing;
    missing.add("before");
    EXPECT_FALSE(theFennick.isMemberInsuredOnDate(7, Org, Fac, day, &missing));
    EXPECT_FALSE(theFennick.isMemberLicencedOnDate(7, Org, Fac, day, &missing));
    EXPECT_EQ("before,Cover,Driving", missing.join(",").toUtf8());
    // A span of a single day covers that day, so the 16th is met and the 17th is not.
    hold<MemberLicence>(7, driving, day, day);
    EXPECT_TRUE(theFennick.isMemberLicencedOnDate(7, Org, Fac, day, nullptr));
    EXPECT_FALSE(theFennick.isMemberLicencedOnDate(7, Org, Fac, ZKDate(17, 3, 2026), nullptr));
    // The licence has already run out on the 17th, so only the switched-off module can make this
    // answer true.
    setModule(Licences, false);
    EXPECT_TRUE(theFennick.isMemberLicencedOnDate(7, Org, Fac, ZKDate(17, 3, 2026), nullptr));
}

// checkMemberVisitOnDate joins both kinds of check into one status and one list, with the missing
// insurance first and the missing licences after it.
TEST_P(VisitChecks, AVisitCheckListsTheInsuranceNamesBeforeTheLicenceNames)
{
    const int cover = category<InsuranceCategory>("Cover");
    const int helmet = category<InsuranceCategory>("Helmet");
    const int driving = category<LicenceCategory>("Driving");
    // The cover is required twice but may be listed once. The helmet is required by organisation 6
    // only, so it must not turn up for a visit to organisation 5.
    require<InsuranceRequirement>(cover, Facility, Fac);
    require<InsuranceRequirement>(cover, Organisation, Org);
    require<InsuranceRequirement>(helmet, Organisation, Org + 1);
    require<LicenceRequirement>(driving, Organisation, Org);
    const ZKDate year(1, 1, 2026), end(31, 12, 2026);
    struct Case {
        int member;
        // Writes what the member holds, or is null for a member who holds nothing. It runs inside
        // the loop, after the member's own rows exist.
        std::function<void()> holds;
        int status;
        const char *missing;
    };
    // A status of 0x40 goes with each list that is not empty, whether one kind is missing or both.
    // Member 23 has two insurance rows that overlap on the day, and they count as one cover met.
    const Case cases[] = {
        {20, nullptr, 0x40, "Cover,Driving"},
        {21, [&] { hold<MemberInsurance>(21, cover, year, end); }, 0x40, "Driving"},
        {22, [&] { hold<MemberLicence>(22, driving, day, day); }, 0x40, "Cover"},
        {23,
         [&] {
             hold<MemberInsurance>(23, cover, year, end);
             hold<MemberInsurance>(23, cover, day, day);
             hold<MemberLicence>(23, driving, year, end);
         },
         0, ""},
        // Rows of another member, or ending the day before or starting the day after, cover
        // nothing.
        {24,
         [&] {
             hold<MemberInsurance>(25, cover, year, end);
             hold<MemberLicence>(25, driving, year, end);
             hold<MemberInsurance>(24, cover, year, day - 1);
             hold<MemberLicence>(24, driving, day + 1, end);
         },
         0x40, "Cover,Driving"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        ASSERT_EQ(0u, theAppDB.execute(ZKString::format(
                          "insert into contact (id, name, surname) values (%d, 'Ann', 'Lee')",
                          c.member)));
        // The quota of -1 stands for unlimited visits, so the status shows the requirements alone.
        addMember(c.member, Org, -1);
        if (c.holds)
            c.holds();
        zeviq::ZKStringArray missing;
        EXPECT_EQ(c.status, theFennick.checkMemberVisitOnDate(c.member, Org, Fac, day, &missing));
        EXPECT_EQ(c.missing, missing.join(",").toUtf8());
    }
    // The modules go off one after the other. Member 21 holds the cover and still lacks the
    // licence, so the status stays 0x40. Once both are off, even member 20, who holds nothing,
    // gets 0.
    setModule(Insurance, false);
    zeviq::ZKStringArray missing;
    EXPECT_EQ(0x40, theFennick.checkMemberVisitOnDate(21, Org, Fac, day, &missing));
    EXPECT_EQ("Driving", missing.join(",").toUtf8());
    setModule(Licences, false);
    EXPECT_EQ(0, theFennick.checkMemberVisitOnDate(20, Org, Fac, day, nullptr));
}

// A table that cannot be read must not let a member in: the answer is false, as for a missing
// cover, and the log names the table.
TEST_P(VisitChecks, ARequirementThatCannotBeReadIsNotMetAndIsLogged)
{
    const std::string logFile = install.folder().file("visits.log");
    zeviq::ZKLog log(ZKString("file:") + logFile);
    // The database is opened again so that it starts with the log of this test.
    theAppConfig.closeDatabase();
    ASSERT_TRUE(theAppConfig.init(VisitLogger, &log, true, true));
    // The two drops break different steps: for the insurance the requirements themselves cannot be
    // read, for the licences only what the member holds.
    for (const char *table : {"insurancerequirement", "memberlicence"})
        ASSERT_EQ(0u, theAppDB.execute(ZKString("drop table ") + table));
    const int driving = category<LicenceCategory>("Driving");
    require<LicenceRequirement>(driving, Facility, Fac);
    zeviq::ZKStringArray missing;
    EXPECT_FALSE(theFennick.isMemberInsuredOnDate(7, Org, Fac, day, &missing));
    EXPECT_FALSE(theFennick.isMemberLicencedOnDate(7, Org, Fac, day, &missing));
    // The insurance check had no requirement to name, so it added nothing. The licence requirement
    // was read, so its name is listed although the member's licences could not be looked up.
    EXPECT_EQ("Driving", missing.join(",").toUtf8());
    std::ifstream in(logFile);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(std::string::npos, written.find("insurancerequirement")) << written;
    EXPECT_NE(std::string::npos, written.find("memberlicence")) << written;
    // Closes the database while the log, a local of this test that init was given by address,
    // still exists.
    theAppConfig.closeDatabase();
}

// Member, organisation and facility all have to match the session row. Changing any one of them
// makes the member absent.
TEST_P(VisitChecks, AMemberIsPresentOnlyAtTheOrganisationAndFacilityOfItsRow)
{
    addSession(7, Org, Fac, 2);
    VisitSession row;
    EXPECT_TRUE(theFennick.isMemberPresent(7, Org, Fac, &row));
    // The row found is copied out to the caller, here with its 2 guests.
    EXPECT_EQ(2, row.guests());
    EXPECT_TRUE(theFennick.isMemberPresent(7, Org, Fac));
    EXPECT_FALSE(theFennick.isMemberPresent(7, Org, Fac + 1, &row));
    EXPECT_FALSE(theFennick.isMemberPresent(7, Org + 1, Fac));
    EXPECT_FALSE(theFennick.isMemberPresent(8, Org, Fac));
}

INSTANTIATE_TEST_SUITE_P(Engines, VisitChecks, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

TEST(VisitStatusTexts, FollowTheFixedOrderWithTheTreesTexts)
{
    fennicktest::Installation install;
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, true, false));
    // The expected texts come from the same tree as the real ones, so the cases check order and
    // separators and not the wording.
    const auto text = [](const char *key) {
        return theFennick.loadString("VisitStatus", key, "").toUtf8();
    };
    struct Case {
        int status;
        std::string expected;
    };
    // The order is fixed and does not follow the bit values. 0x84 and 0x180 share the bit 0x80,
    // which is ERRORFLAG, so 0x100 is WARNINGFLAG. In 0x1ff both stand before QUOTA_EMPTY and
    // MISSING_REQUIREMENTS, whose bits 0x20 and 0x40 are lower. A status with only the unknown bit
    // 0x200 gives the ERROR text.
    const Case cases[] = {
        {0, text("OK")},
        {0x60, text("QUOTA_EMPTY") + ", " + text("MISSING_REQUIREMENTS")},
        {0x180, text("ERRORFLAG") + ", " + text("WARNINGFLAG")},
        {0x84, text("CANCELLED") + ", " + text("ERRORFLAG")},
        {0x1ff, text("INVALID_FACILITY") + ", " + text("INVALID_MEMBER") + ", " +
                    text("CANCELLED") + ", " + text("BANNED") + ", " + text("EXPIRED") + ", " +
                    text("ERRORFLAG") + ", " + text("WARNINGFLAG") + ", " + text("QUOTA_EMPTY") +
                    ", " + text("MISSING_REQUIREMENTS")},
        {0x200, text("ERROR")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, theFennick.getVisitStatusAsString(c.status).toUtf8()) << c.status;
    // A key that is not found gives an empty text on both sides of the comparison above, which
    // would then pass without proving anything. This makes sure that real texts were compared.
    for (const char *key : {"OK", "ERROR", "INVALID_MEMBER", "MISSING_REQUIREMENTS"})
        EXPECT_FALSE(text(key).empty()) << key;
}

} // namespace
