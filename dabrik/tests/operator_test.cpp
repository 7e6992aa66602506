// Operators on a real database: the rights layout and description, passwords stored only as
// Argon2id hashes, the upgrade of older tables and passwords in clear, the operator "admin",
// and programs that attach and create operators at once.
#include "ContactTestSupport.h"

#include "ChildProcess.h"
#include "dabrik/Operator.h"
#include "zeviq/ZKCrypt.h"

#include <algorithm>

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

// The tests change rows, columns or registry values behind the program's back with plain SQL, then
// attach again or load a fresh record, so each expectation reads what was really stored and not
// what a record still holds in memory.
class Operators : public ContactTest {
protected:
    // Quoted by the engine's own rule, so the statements built here work on each engine.
    std::string table() const { return db.sqlIdentifier("operator").toUtf8(); }
    void reattach()
    {
        // The detach comes first so that the second call is a full attach, which runs the table
        // upgrade and the check of "admin" again on whatever a test changed.
        theDabrik.attachDB(nullptr, false);
        theDabrik.attachDB(&db, false);
    }
    void setInitialPassword(const char *text)
    {
        // Written for the whole machine and encrypted, as the attach expects to find it.
        config->setRegistryEncryptedString(ZKString(), Operator::InitialPasswordValue, text,
                                           zeviq::ZKRegistryLocalMachine);
    }
    bool hasInitialPassword()
    {
        // Reads the value without decrypting it, since only its presence matters. A missing value
        // and an empty one both count as no initial password.
        return !config
                    ->getRegistryString(ZKString(), Operator::InitialPasswordValue, ZKString(),
                                        zeviq::ZKRegistryLocalMachine)
                    .isEmpty();
    }
    Operator named(const char *name)
    {
        // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a
        // failed load the test goes on with an operator that is not loaded.
        Operator op;
        EXPECT_TRUE(op.load(ZKString(name))) << name;
        return op;
    }
    // Every text the database, the log and the registry hold.
    std::string everything()
    {
        // Tests search this text for a password in clear, so call it after the steps that could
        // leave one behind.
        return dabriktest::snapshot(db) + logText() + tmp.read("machine/registry.ini");
    }
    // An older table: the rights in one column "flags", bit 31 the administrator mark.
    void addOldFlagsColumn() { exec("alter table " + table() + " add flags int"); }
    void insertRow(int id, const char *name, const char *password, int oldFlags)
    {
        // Goes round Operator::save, so the password stays in clear and the id is the one given.
        // The administrator column is written as false, so a mark seen later comes from bit 31 or
        // from the check of "admin". The column "flags" must exist, so call addOldFlagsColumn
        // first.
        exec("insert into " + table() + " (id, username, password, administrator, flags) values (" +
             std::to_string(id) + ", '" + name + "', '" + password + "', " +
             db.sqlBooleanString(false).toUtf8() + ", " + std::to_string(oldFlags) + ")");
    }
    // While it exists, the second operator saved at one moment of the clock is refused.
    void refuseSecondSaveAtOneMoment()
    {
        // The clock is set to one moment, so two saves write the same "updated" value and the
        // unique index lets just one of them through.
        DabrikClock::set(zeviq::ZKLocalTime(zeviq::ZKDate(1, 3, 2026), 10, 0, 0));
        exec("create unique index refuse on " + table() + " (updated)");
    }
    void allowSaves()
    {
        // SQLite drops an index by its name alone; the other form has to name the table as well.
        exec(isSqlite() ? "drop index refuse" : "drop index refuse on " + table());
    }
};

TEST_P(Operators, RightsAreBitsOfEightColumnsAndSurviveASave)
{
    struct Case {
        int right;
        const char *column;
        unsigned bits;
    };
    // A right lives in column right / 32 at bit right % 32. Right 81 is 2 * 32 + 17, so it is bit
    // 17 of "flags2". Rights 31 and 255 fall on the top bit of a column, where a signed reading
    // would turn negative, and 32 is the first right of the next column.
    const Case cases[] = {{0, "flags0", 1u},        {31, "flags0", 0x80000000u},
                          {32, "flags1", 1u},       {65, "flags2", 2u},
                          {81, "flags2", 1u << 17}, {255, "flags7", 0x80000000u}};
    for (const Case &c : cases) {
        Operator op;
        op.username(ZKString::format("r%d", c.right));
        op.setFlag(c.right, true);
        EXPECT_TRUE(op.isFlagSet(c.right)) << c.right;
        // For right 255 this asks for 256, which is past the last right and must read as not set.
        EXPECT_FALSE(op.isFlagSet(c.right + 1)) << c.right;
        ASSERT_TRUE(op.save());
        const Operator read = named(op.username().toUtf8().c_str());
        EXPECT_TRUE(read.isFlagSet(c.right)) << c.right;
        EXPECT_EQ(c.bits, read.getUInt32(c.column, 0)) << c.right;
        // The right was the only one set, so clearing it must bring the whole column back to 0.
        Operator cleared = read;
        cleared.setFlag(c.right, false);
        EXPECT_EQ(0u, cleared.getUInt32(c.column, 0)) << c.right;
    }
    Operator none;
    // Valid rights run from 0 to 255. A number outside is ignored, and the loop over the columns
    // below shows that it did not wrap round, as 256 would into bit 0 of "flags0".
    for (int outside : {-1, 256, 1000}) {
        none.setFlag(outside, true);
        EXPECT_FALSE(none.isFlagSet(outside)) << outside;
        EXPECT_TRUE(none.isEnabled(outside) == false) << outside;
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(0u, none.getUInt32(ZKString::format("flags%d", i), 0));
}

TEST_P(Operators, DescriptionEnabledRightsAndRemoval)
{
    struct Case {
        std::vector<int> rights;
        bool administrator;
        const char *description;
    };
    // The names come in a fixed order: right 81, AdjustLoyaltyPoints, is set first and has the
    // highest number in the third case, yet it is listed second. Rights without a name, such as 9
    // or 100, add nothing, not even a comma. The administrator mark replaces the whole list.
    const Case cases[] = {
        {{}, false, ""},
        {{0, 66, 81}, false, "AdminTool, AddLoyaltyPoints, AdjustLoyaltyPoints"},
        {{81, 67, 80, 78},
         false,
         "RedeemLoyaltyPoints, AdjustLoyaltyPoints, ViewContact, VoidTransactions"},
        {{9, 100, 255}, false, ""},
        {{0, 66}, true, "Adminstrator"},
        {{}, true, "Adminstrator"},
    };
    for (const Case &c : cases) {
        Operator op;
        for (int r : c.rights)
            op.setFlag(r, true);
        op.administrator(c.administrator);
        EXPECT_EQ(c.description, op.description().toUtf8());
        // Rights 5, 64 and 200 are set in none of the cases, so they can be enabled only through
        // the administrator mark, which enables every right asked for here.
        for (int n : {0, 5, 64, 81, 200, 255})
            EXPECT_EQ(c.administrator || std::count(c.rights.begin(), c.rights.end(), n) > 0,
                      op.isEnabled(n))
                << n;
    }
    // The protected name is compared with its case, so "Admin" is an ordinary operator that can be
    // removed.
    for (const auto &[name, removable] : std::vector<std::pair<const char *, bool>>{
             {"admin", false}, {"Admin", true}, {"admin2", true}, {"", true}}) {
        Operator op;
        op.username(name);
        EXPECT_EQ(removable, op.canBeRemoved()) << name;
    }
}

TEST_P(Operators, SaveTakesANewIdForEveryNewOperatorAndRemoveDeletesById)
{
    Operator op;
    op.id(500);
    op.username("clerk");
    ASSERT_TRUE(op.save());
    EXPECT_NE(500, op.id()) << "a new operator's id comes from the counter";
    const int first = op.id();
    // Saving does not turn a new record into a loaded one. The second save therefore inserts
    // another row with another id, which gives the two rows counted below.
    ASSERT_TRUE(op.save()) << "not loaded: inserted again";
    EXPECT_NE(first, op.id());
    EXPECT_EQ(2, count("select count(*) from " + table() + " where username = 'clerk'"));
    Operator loaded;
    // Only a loaded operator is updated in place, so it keeps its id while the name changes.
    ASSERT_TRUE(loaded.load(first));
    loaded.username("clerk1");
    ASSERT_TRUE(loaded.save());
    EXPECT_EQ(first, loaded.id());
    EXPECT_EQ("clerk1", named("clerk1").username().toUtf8());
    Operator byId;
    byId.id(first);
    EXPECT_TRUE(byId.remove()) << "removes whether loaded or not";
    EXPECT_FALSE(byId.load(first));
    EXPECT_FALSE(Operator().load(ZKString("nobody")));
}

// A login name is its exact text on every engine, whatever the server's collation.
TEST_P(Operators, LoginNamesAreTheirExactTextOnEveryEngine)
{
    Operator clerk;
    clerk.username("Clerk");
    ASSERT_TRUE(clerk.save());
    Operator clerkInLower;
    clerkInLower.username("clerk");
    ASSERT_TRUE(clerkInLower.save());
    // A server collation may ignore case or trailing spaces in a comparison, so a plain "username
    // = ..." could return a row for these names. The load must refuse it.
    for (const char *other : {"ADMIN", "Admin", "admin ", "CLERK", "clerk "}) {
        Operator op;
        EXPECT_FALSE(op.load(ZKString(other))) << other;
        EXPECT_FALSE(op.isLoaded()) << other;
    }
    EXPECT_EQ("admin", named("admin").username().toUtf8());
    // Two rows that differ only in case must each be found by their own spelling.
    EXPECT_EQ(clerk.id(), named("Clerk").id());
    EXPECT_EQ(clerkInLower.id(), named("clerk").id());
}

TEST_P(Operators, PasswordsAreStoredAsHashesAndCheckedWithCase)
{
    const char *secret = "Tr1cky-Secret";
    Operator op;
    op.username("clerk");
    // Setting a password reports whether it worked, and without a hash the rest of the test means
    // nothing.
    ASSERT_TRUE(op.password(secret));
    ASSERT_TRUE(op.save());
    Operator read = named("clerk");
    EXPECT_TRUE(read.password().startsWith("$argon2id$")) << read.password();
    EXPECT_TRUE(read.checkPassword(secret));
    for (const char *other : {"tr1cky-secret", "TR1CKY-SECRET", "Tr1cky-Secret ", ""})
        EXPECT_FALSE(read.checkPassword(other)) << other;
    // Searched after the checks as well as the save, so a password written to the log by
    // checkPassword would be found too.
    EXPECT_EQ(std::string::npos, everything().find(secret));
}

TEST_P(Operators, WithoutAnInitialPasswordAdminExistsAndNothingMatches)
{
    const Operator admin = named("admin");
    EXPECT_TRUE(admin.administrator());
    EXPECT_TRUE(admin.password().isEmpty());
    // A check can replace a password in clear by its hash, so it runs on a copy that may change.
    Operator check = admin;
    // An empty stored password means that nobody can log in. The empty text must fail too, or
    // "admin" would be open to anyone.
    for (const char *text : {"", "admin", "password"})
        EXPECT_FALSE(check.checkPassword(text)) << text;
    EXPECT_NE(std::string::npos, logText().find("\"admin\" made without a password"));
    EXPECT_EQ(1, count("select count(*) from " + table()));
}

TEST_P(Operators, TheInitialPasswordIsStoredOnlyAsItsHashAndTheSettingCleared)
{
    const char *initial = "Set-Up-Pass9";
    // The initial password is used only when "admin" is created, so the row made during set-up has
    // to go first.
    exec("delete from " + table());
    setInitialPassword(initial);
    ASSERT_TRUE(hasInitialPassword());
    reattach();
    Operator admin = named("admin");
    EXPECT_TRUE(admin.administrator());
    EXPECT_TRUE(admin.password().startsWith("$argon2id$"));
    EXPECT_TRUE(admin.checkPassword(initial));
    EXPECT_FALSE(admin.checkPassword("set-up-pass9"));
    EXPECT_FALSE(hasInitialPassword());
    EXPECT_EQ(std::string::npos, everything().find(initial));
    // An existing "admin" is only given back its mark; its password stays.
    exec("update " + table() + " set administrator = " + db.sqlBooleanString(false).toUtf8());
    setInitialPassword("Other-Pass");
    reattach();
    admin = named("admin");
    EXPECT_TRUE(admin.administrator());
    EXPECT_TRUE(admin.checkPassword(initial));
    EXPECT_TRUE(hasInitialPassword()) << "the setting is left for an installation that needs it";
}

TEST_P(Operators, PasswordsInClearBecomeHashesAtTheFirstAttachAndStillLogIn)
{
    theDabrik.attachDB(nullptr, false);
    addOldFlagsColumn();
    insertRow(20, "anna", "Anna-Pw", 0);
    insertRow(21, "bert", "bert pw", 0);
    insertRow(22, "carl", "", 0);
    // This option records that the stored passwords have been converted. Without removing it the
    // attach would take the work as done and leave these rows in clear.
    db.removeOption("tablecheck", "OperatorPasswordHash");
    theDabrik.attachDB(&db, false);
    for (const auto &[name, password] : std::vector<std::pair<const char *, const char *>>{
             {"anna", "Anna-Pw"}, {"bert", "bert pw"}}) {
        Operator op = named(name);
        EXPECT_TRUE(zeviq::zk_crypt_isPasswordHash(op.password())) << name;
        EXPECT_TRUE(op.checkPassword(password)) << name;
        EXPECT_FALSE(op.checkPassword(ZKString(password).upper())) << name;
    }
    // Hashing an empty password would turn it into one that the empty text matches.
    EXPECT_TRUE(named("carl").password().isEmpty()) << "no password is not a password";
    const std::string all = everything();
    EXPECT_EQ(std::string::npos, all.find("Anna-Pw"));
    EXPECT_EQ(std::string::npos, all.find("bert pw"));
}

TEST_P(Operators, APasswordStillInClearMatchesExactlyAndIsHashedAtItsFirstMatch)
{
    // Inserted after the attach, so the conversion at attach time has not seen this row and only
    // checkPassword can hash it.
    exec("insert into " + table() + " (id, username, password, administrator) values (30, " +
         "'dora', 'Dora-1', " + db.sqlBooleanString(false).toUtf8() + ")");
    Operator op = named("dora");
    EXPECT_FALSE(op.checkPassword("dora-1"));
    EXPECT_EQ("Dora-1", named("dora").password().toUtf8()) << "a failed check changes nothing";
    // The match itself writes the hash to the database; no save is called here.
    EXPECT_TRUE(op.checkPassword("Dora-1"));
    Operator read = named("dora");
    EXPECT_TRUE(zeviq::zk_crypt_isPasswordHash(read.password())) << read.password();
    EXPECT_TRUE(read.checkPassword("Dora-1"));
    EXPECT_FALSE(read.checkPassword("dora-1"));
}

TEST_P(Operators, OldLayoutRightsMoveBeforeTheColumnGoesAndAdminKeepsItsMark)
{
    theDabrik.attachDB(nullptr, false);
    exec("delete from " + table());
    addOldFlagsColumn();
    // Old bits 0, 3, 4 and 31; bit 6 and bits 9 to 30 are dropped.
    insertRow(40, "eve", "", static_cast<int>(0x80000019u | 0x40u | 0x200u));
    insertRow(41, "fred", "", 0x1A6); // bits 1, 2, 5, 7, 8
    // The migration takes the mark from bit 31 and so leaves "admin" without it. If "admin" were
    // checked before the migration, the mark would be lost again.
    insertRow(42, "admin", "", 0);    // bit 31 clear
    theDabrik.attachDB(&db, false);
    EXPECT_FALSE(db.tableHasField("operator", "flags"));
    const Operator eve = named("eve");
    EXPECT_TRUE(eve.administrator());
    const Operator fred = named("fred");
    EXPECT_FALSE(fred.administrator());
    struct Case {
        const Operator *op;
        std::vector<int> rights;
    };
    for (const Case &c : {Case{&eve, {0, 1, 64}}, Case{&fred, {4, 5, 6, 7, 65}}}) {
        std::vector<int> set;
        // Collects every right that is set, so a dropped bit that slipped through would show up as
        // an extra number. The column of "eve" holds 0x80000259: bits 6 and 9 vanish, bit 31
        // becomes the administrator mark, and three rights remain.
        for (int r = 0; r < Operator::MaxRights; ++r)
            if (c.op->isFlagSet(r))
                set.push_back(r);
        EXPECT_EQ(c.rights, set) << c.op->username().toUtf8();
    }
    EXPECT_TRUE(named("admin").administrator()) << "admin is checked after the migration";
}

TEST_P(Operators, AFailedSaveLeavesTheOldColumnAndEveryRight)
{
    theDabrik.attachDB(nullptr, false);
    exec("delete from " + table());
    addOldFlagsColumn();
    insertRow(50, "gina", "", 0x19);
    insertRow(51, "hugo", "", 0x2);
    // Has to come before the attach, whose migration saves both operators at the same moment. One
    // save goes through and the other is refused.
    refuseSecondSaveAtOneMoment();
    theDabrik.attachDB(&db, false);
    EXPECT_TRUE(db.tableHasField("operator", "flags"));
    EXPECT_EQ(0x19, count("select flags from " + table() + " where id = 50"));
    EXPECT_EQ(0x2, count("select flags from " + table() + " where id = 51"));
    // The save that did succeed is undone as well. A half-finished migration would leave one
    // operator with rights in both layouts.
    EXPECT_EQ(0, count("select count(*) from " + table() + " where flags0 <> 0"));
    allowSaves();
    // With the index gone the same migration runs to its end, which it can do only because the old
    // column was kept.
    reattach();
    EXPECT_FALSE(db.tableHasField("operator", "flags"));
    EXPECT_TRUE(named("gina").isFlagSet(0));
    EXPECT_TRUE(named("hugo").isFlagSet(4));
}

TEST_P(Operators, ProgramsCreatingOperatorsAtOnceGetDistinctIds)
{
    const int programs = 4, each = 15;
    std::vector<std::unique_ptr<zktest::ChildProcess>> started;
    for (int i = 0; i < programs; ++i)
        started.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_TEST_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8(),
            "operators", std::to_string(each)}));
    // Waiting starts only after all the programs have been started, so that they work on the
    // database at the same time.
    for (auto &p : started) {
        ASSERT_TRUE(p->started());
        EXPECT_EQ(0, p->wait());
    }
    const long long rows = count("select count(*) from " + table());
    // One "admin" and 4 * 15 new operators make 61 rows. Two programs that took the same id would
    // show either as a missing row or as fewer distinct ids.
    EXPECT_EQ(1 + programs * each, rows);
    EXPECT_EQ(rows, count("select count(distinct id) from " + table()));
    EXPECT_EQ(1, count("select count(*) from " + table() + " where username = 'admin'"));
}

DABRIK_ENGINE_TESTS(Operators);

} // namespace
