// Function-key bindings: their names, their comparison, and their texts in the registry and in
// the options table of a real database.
#include "FennickTestSupport.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/FunctionKey.h"

namespace {

TEST(FunctionKeys, AreNamedByModifiersAndNumber)
{
    struct Case {
        int key;
        bool shift, ctrl;
        const char *name;
    };
    const Case cases[] = {
        {112, false, false, "F1"},
        {116, true, true, "Shift_Ctrl_F5"},
        {135, true, false, "Shift_F24"},
        {120, false, true, "Ctrl_F9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.name, FunctionKey(c.key, c.shift, c.ctrl).name().toUtf8());
}

TEST(FunctionKeys, CompareByCombinationOnly)
{
    FunctionKey a(113, true, false), b(113, true, false);
    a.text("one");
    b.text("two");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == FunctionKey(113, false, false));
    EXPECT_FALSE(a == FunctionKey(113, true, true));
    FunctionKey c;
    c = a;
    EXPECT_EQ("one", c.text().toUtf8());
    EXPECT_EQ(0, FunctionKey().key());
}

class StoredFunctionKeys : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(theAppConfig.init(20002, nullptr, true, true)); }
    void TearDown() override { theAppConfig.closeDatabase(); }
    fennicktest::Installation install;
};

TEST_F(StoredFunctionKeys, EachSourceKeepsItsOwnTexts)
{
    const zeviq::ZKString section = "turnel/FunctionKeys";
    // Never saved: the default text.
    EXPECT_EQ("none",
              FunctionKey(114, false, true, FunctionKey::Options, section, "none").text().toUtf8());
    FunctionKey shared(114, false, true);
    shared.text("shared text");
    ASSERT_TRUE(shared.save(FunctionKey::Options, section));
    EXPECT_EQ("shared text", theAppDB.getOptionString(section, "Ctrl_F3", "").toUtf8());
    EXPECT_EQ("",
              theAppConfig.getRegistryString(section, "Ctrl_F3", "", zeviq::ZKRegistryCurrentUser)
                  .toUtf8());

    FunctionKey local(114, false, true);
    local.text("local text");
    ASSERT_TRUE(local.save(FunctionKey::Registry, section));
    EXPECT_EQ("shared text", theAppDB.getOptionString(section, "Ctrl_F3", "").toUtf8());

    FunctionKey loaded;
    ASSERT_TRUE(loaded.load(114, false, true, FunctionKey::Options, section, "none"));
    EXPECT_EQ("shared text", loaded.text().toUtf8());
    ASSERT_TRUE(loaded.load(114, false, true, 7, section, "none"));
    EXPECT_EQ("local text", loaded.text().toUtf8());
    EXPECT_EQ("none", FunctionKey(114, true, true, 7, section, "none").text().toUtf8());
}

} // namespace
