// The visit check of a member on a SQLite file and on the MariaDB test server: the status bits
// from the member record, its quota and the requirements, by id, by code and by record.
#include "VisitTestSupport.h"
#include "dabrik/ContactFlag.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/InsuranceCategory.h"
#include "dabrik/InsuranceRequirement.h"
#include "dabrik/LicenceCategory.h"
#include "dabrik/LicenceRequirement.h"
#include "dabrik/Member.h"
#include "dabrik/ScanCode.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"

using fennicktest::VisitDatabaseTest;
using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

// Puts members in chosen states through the visit checks of theFennick and compares the status
// they return as a mask of bits. The fixture fixes the clock and saves one warning flag; its
// helper then writes a contact and a member row that the checks read from the database. Clock,
// contact map and database are shared by the whole process, so a row has to be saved before the
// check that needs it. The tests are parameterised and run for both database engines named at the
// end.
constexpr int Org = 5;
constexpr int Fac = 3;

class MemberChecks : public VisitDatabaseTest {
protected:
    void SetUp() override
    {
        VisitDatabaseTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it is
        // asked for here before the database is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // With a fixed today the expiry offsets in the table give the same result on whatever day
        // the tests run.
        DabrikClock::set(zeviq::ZKLocalTime(ZKDate(10, 3, 2026), 9, 0, 0));
        theDabrik.clearContactMap();
        ContactFlag warning;
        // Id 3 goes with the value 8 (1 << 3) that member() writes into the contact's flags
        // column.
        warning.id(3);
        warning.type(ContactFlag::Warning);
        warning.text("Watch");
        ASSERT_TRUE(warning.save(false));
        theDabrik.updateContactFlags();
    }
    // A contact with a member row in the organisation.
    Member member(int id, int quota, int expiresIn, bool cancelled, bool banned, bool suspended,
                  bool warning)
    {
        // EXPECT and not ASSERT, since gtest's fatal assertions need a function that returns void.
        EXPECT_EQ(0u, theAppDB.execute(ZKString::format(
                          "insert into contact (id, name, surname, flags) values (%d, 'Ann', "
                          "'Lee', %d)",
                          id, warning ? 8 : 0)));
        Member m;
        m.contact().id(id);
        // The contact row already exists through the insert, so the object gets just its id and
        // counts as loaded.
        m.contact().setLoaded(true);
        m.id(id);
        m.organisation(Org);
        m.visitquota(quota);
        if (expiresIn != Never)
            m.expires(DabrikClock::today() + expiresIn);
        m.cancelled(cancelled);
        m.banned(banned);
        m.suspended(suspended);
        EXPECT_TRUE(m.save(false));
        theDabrik.clearContactMap();
        return m;
    }
    // A marker and not a number of days: member() sets no expiry for it, so 1000 cannot serve as a
    // real offset.
    static constexpr int Never = 1000;
};

// The bits add up: a cancelled member gives 0x84, and with a warning 0x84 + 0x100 = 0x184. The
// cancelled rows also have requirements that are not met, yet neither 0x40 nor a missing name is
// expected for them.
TEST_P(MemberChecks, StatusTable)
{
    InsuranceCategory cover;
    cover.name("Cover");
    ASSERT_TRUE(cover.save());
    LicenceCategory licence;
    licence.name("Licence");
    ASSERT_TRUE(licence.save());
    struct Case {
        const char *name;
        int quota, expiresIn;
        bool cancelled, banned, suspended, warning, required;
        int dayOffset; // the date of the check, from today
        int status;
        const char *missing;
    };
    // The last day of a membership still counts, so "expires today" gives 0. A member with 5 days
    // left, asked about for day 6, gives 0x10 without the 0x80 of one that has expired by today.
    const Case cases[] = {
        {"may come in", -1, Never, false, false, false, false, false, 0, 0, ""},
        {"cancelled", -1, Never, true, false, false, false, true, 0, 0x84, ""},
        {"cancelled with a warning", -1, Never, true, false, false, true, true, 0, 0x184, ""},
        {"banned", -1, Never, false, true, false, false, false, 0, 0x88, ""},
        {"suspended", -1, Never, false, false, true, false, false, 0, 0x80, ""},
        {"expires today", -1, 0, false, false, false, false, false, 0, 0, ""},
        {"expired yesterday", -1, -1, false, false, false, false, false, 0, 0x90, ""},
        {"checked after its expiry", -1, 5, false, false, false, false, false, 6, 0x10, ""},
        {"no visits left", 0, Never, false, false, false, false, false, 0, 0x20, ""},
        {"five visits left", 5, Never, false, false, false, false, false, 0, 0, ""},
        {"a warning", 5, Never, false, false, false, true, false, 0, 0x100, ""},
        {"missing cover and licence", -1, Never, false, false, false, false, true, 0, 0x40,
         "Cover,Licence"},
        {"no visits and missing both", 0, Never, false, false, false, false, true, 0, 0x60,
         "Cover,Licence"},
    };
    int id = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Requirements of the case before would otherwise add 0x40 to this one. Member rows may
        // stay, because each case takes a new id.
        ASSERT_EQ(0u, theAppDB.execute("delete from insurancerequirement"));
        ASSERT_EQ(0u, theAppDB.execute("delete from licencerequirement"));
        if (c.required) {
            InsuranceRequirement r;
            // One requirement hangs on Fac and the other on Org, so "Cover,Licence" comes out only
            // if both are looked up.
            r.set("category", cover.id());
            r.set("unittype", 12);
            r.set("unitid", Fac);
            ASSERT_TRUE(r.save());
            LicenceRequirement l;
            l.set("category", licence.id());
            l.set("unittype", 13);
            l.set("unitid", Org);
            ASSERT_TRUE(l.save());
        }
        const Member m =
            member(++id, c.quota, c.expiresIn, c.cancelled, c.banned, c.suspended, c.warning);
        const ZKDate date = DabrikClock::today() + c.dayOffset;
        zeviq::ZKStringArray missing;
        EXPECT_EQ(c.status, theFennick.checkMemberVisitOnDate(id, Org, Fac, date, &missing));
        EXPECT_EQ(c.missing, missing.join(",").toUtf8());
        Member loaded;
        ASSERT_TRUE(loaded.load(id, Org));
        EXPECT_EQ(c.status, theFennick.checkMemberVisitOnDate(loaded, Fac, date, nullptr));
        // checkMemberVisit() takes no date, so it can be compared only where the case asks about
        // today.
        if (c.dayOffset == 0) {
            EXPECT_EQ(c.status, theFennick.checkMemberVisit(id, Org, Fac));
        }
    }
}

// Status 2 is expected for an unknown code, another organisation, an unknown id and a record that
// was never loaded. CARD7 gives 0 first, which shows that the code does lead to member 7.
TEST_P(MemberChecks, AMemberThatCannotBeLoadedIsInvalid)
{
    member(7, -1, Never, false, false, false, false);
    ScanCode code;
    code.type(2);
    code.code("CARD7");
    code.objid(7);
    ASSERT_TRUE(code.save(false));
    EXPECT_EQ(0, theFennick.checkMemberVisit(ZKString("CARD7"), Org, Fac, nullptr));
    EXPECT_EQ(2, theFennick.checkMemberVisit(ZKString("CARD8"), Org, Fac, nullptr));
    EXPECT_EQ(2, theFennick.checkMemberVisit(7, Org + 1, Fac));
    EXPECT_EQ(2, theFennick.checkMemberVisit(8, Org, Fac));
    EXPECT_EQ(2, theFennick.checkMemberVisit(Member(), Fac, nullptr));
}

// This member has no requirement to meet, so 0x40 can come only from the query that fails on the
// dropped table.
TEST_P(MemberChecks, AFailingRequirementQueryRefusesTheMember)
{
    member(7, -1, Never, false, false, false, false);
    ASSERT_EQ(0u, theAppDB.execute("drop table licencerequirement"));
    EXPECT_EQ(0x40, theFennick.checkMemberVisit(7, Org, Fac));
}

INSTANTIATE_TEST_SUITE_P(Engines, MemberChecks, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
