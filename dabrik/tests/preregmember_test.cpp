// Pre-registrations on a real database: the table's unique keys, the loads by code and by id,
// saves that update the row they read, and a remove that succeeds once per row.
#include "DabrikTestSupport.h"

#include "dabrik/PreRegMember.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKString;

namespace {

// Stores pre-registrations and reads them back by id and by code, checking that each code and each
// id has a single row. A record counts as loaded after a load and also after its own save, and
// from then on save updates and remove may delete. The result of remove depends on a row really
// having been deleted, which lets two holders of one registration find out who took it.
class PreRegMembers : public AttachedEngineTest {
protected:
    long long count(const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from prereg_member " + where);
    }
    // Builds a registration in memory without storing it. The date is given as day, month, year,
    // so the birthday is 12 April 1990.
    static PreRegMember webRegistration(int id, const char *code)
    {
        PreRegMember p;
        p.id(id);
        p.set("code", ZKString(code));
        p.set("name", ZKString("Ada"));
        p.set("surname", ZKString("Quill"));
        p.set("birthday", zeviq::ZKDate(12, 4, 1990));
        return p;
    }
};

TEST_P(PreRegMembers, TableHasBothUniqueKeys)
{
    EXPECT_TRUE(dabriktest::hasIndex(db, "prereg_member", "primary"));
    EXPECT_TRUE(dabriktest::hasIndex(db, "prereg_member", "secondary"));
    PreRegMember first = webRegistration(7, "4711");
    ASSERT_TRUE(first.save());
    // Only the id differs from the stored row, so it is the code's unique key that refuses the
    // insert.
    PreRegMember sameCode = webRegistration(8, "4711");
    EXPECT_FALSE(sameCode.save()) << "one code, one pre-registration";
    EXPECT_EQ(1, count());
}

TEST_P(PreRegMembers, LoadedByEitherKeyAndSavedAgainUpdatesItsRow)
{
    PreRegMember web = webRegistration(7, "4711");
    ASSERT_TRUE(web.save());
    EXPECT_TRUE(web.isLoaded());
    // The helper sets neither column, so both times were filled in by the save.
    EXPECT_EQ(1, count("where created is not null and updated is not null"));

    PreRegMember missing;
    EXPECT_FALSE(missing.load(ZKString("0000")));
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_FALSE(missing.load(8));

    PreRegMember byCode;
    ASSERT_TRUE(byCode.load(ZKString("4711")));
    EXPECT_EQ(7, byCode.id());
    EXPECT_EQ(ZKString("Quill"), byCode.getString("surname", ZKString()));
    EXPECT_EQ(zeviq::ZKDate(12, 4, 1990), byCode.getDate("birthday"));
    byCode.set("surname", ZKString("Quillon"));
    ASSERT_TRUE(byCode.save());

    PreRegMember byId;
    ASSERT_TRUE(byId.load(7));
    EXPECT_EQ(ZKString("Quillon"), byId.getString("surname", ZKString()));
    ASSERT_TRUE(byId.save());
    // This object was never loaded, only saved. An insert would break the unique keys on id 7 and
    // code 4711, so the save succeeds only as an update.
    ASSERT_TRUE(web.save()) << "a record saved once updates from then on";
    EXPECT_EQ(1, count());
}

TEST_P(PreRegMembers, RemoveSucceedsOnlyForTheCallThatDeletesTheRow)
{
    PreRegMember never = webRegistration(7, "4711");
    EXPECT_FALSE(never.remove()) << "a record never loaded deletes nothing";
    ASSERT_TRUE(never.save());

    // Both desks load the row before either removes it, so both objects count as loaded. The
    // second delete then matches no row and must return false, or two desks would each believe
    // they had taken the registration.
    PreRegMember deskA, deskB;
    ASSERT_TRUE(deskA.load(ZKString("4711")));
    ASSERT_TRUE(deskB.load(ZKString("4711")));
    EXPECT_TRUE(deskA.remove());
    EXPECT_EQ(0, count());
    EXPECT_FALSE(deskB.remove()) << "the other desk finds the pre-registration already taken";
    EXPECT_FALSE(PreRegMember().load(ZKString("4711")));
}

DABRIK_ENGINE_TESTS(PreRegMembers);

} // namespace
