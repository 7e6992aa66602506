// The module table and the switches that a database's options table applies to it.
#include "FennickTestSupport.h"

#include <functional>
#include <tuple>

#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"

using fennicktest::Installation;

namespace {

// Each test starts the configuration for program 20011 on the fixture's own installation, then
// reads switches or names through the global objects. The installation is a member, so it exists
// before SetUp opens the database and is destroyed only after TearDown has closed it. Keep that
// order when adding members or steps.
class ModuleSwitches : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, true)); }
    void TearDown() override { theAppConfig.closeDatabase(); }
    Installation install;
};

TEST_F(ModuleSwitches, WithoutOptionsEveryModuleIsOnButOperators)
{
    // The table ends at a row whose name is null. The comparison yields false for 10003 alone, so
    // that row must be off and the others on.
    for (const util::ZKAppModuleDef *row = AppConfig::moduleTable(); row->name; ++row)
        EXPECT_EQ(row->id != 10003, theAppConfig.isEnabled(row->id)) << row->name;
}

TEST_F(ModuleSwitches, OptionsSwitchOnlyWhatMayBeSwitched)
{
    struct Case {
        const char *key;
        int value;
        int module;
        bool on;
    };
    const Case cases[] = {
        {"Membership", 0, 10019, true}, // cannot be disabled
        {"Operators", 1, 10003, true},  {"Passes", 0, 10002, false},
        {"Vehicles", -5, 10015, true}, // ignored as an absent value
        {"Shop", 2, 10035, true},       {"Contacts", 0, 10036, false},
    };
    for (const Case &c : cases)
        ASSERT_EQ(
            0u, theAppDB.setOptionInteger(zeviq::ZKString("modules/") + c.key, "enabled", c.value));
    // Switched off before, so that the 2 is seen to switch the module on again.
    theAppConfig.findModule(10035)->enable(false);
    // The options were written after SetUp, so they reach the switches only through this second
    // pass.
    EXPECT_TRUE(theAppConfig.initModules());
    for (const Case &c : cases)
        EXPECT_EQ(c.on, theAppConfig.isEnabled(c.module)) << c.key << " = " << c.value;
}

// Runs without the fixture, so this test opens no database for its look-ups.
TEST(ModuleTable, LooksUpDefinitionsAndNames)
{
    EXPECT_EQ(nullptr, AppConfig::getModuleDef(12345));
    ASSERT_NE(nullptr, AppConfig::getModuleDef(20011));
    EXPECT_STREQ("BackOffice", AppConfig::getModuleDef(20011)->name);
    // An id without a row answers "#" and the number, a listed id its name, and 0 the word
    // "Unknown".
    EXPECT_EQ("#12345", theFennick.getSoftwareName(12345).toUtf8());
    EXPECT_EQ("BackOffice", theFennick.getSoftwareName(20011).toUtf8());
    EXPECT_EQ("Unknown", theFennick.getSoftwareName(0).toUtf8());
    // Every program row answers on and cannot be switched off.
    for (const util::ZKAppModuleDef *row = AppConfig::moduleTable(); row->name; ++row) {
        if (row->id >= 20000 && row->id != 22000) {
            EXPECT_TRUE(row->enabled == 1 && row->canBeDisabled == 0) << row->name;
        }
    }
}

} // namespace

namespace {

TEST_F(ModuleSwitches, NameLookUpsComeFromTheMasterLibrarysLists)
{
    const int standard =
        static_cast<int>(fennicktest::number(theAppDB, "select min(id) from membertype"));
    // The id must be positive, because 0 is the id for which the look-ups below answer an empty
    // name.
    ASSERT_GT(standard, 0);
    const int organisation = theAppConfig.getDefaultOrganisationID();
    // Each row holds a label for failures, the look-up, an id and the expected name. Ids 99 and 98
    // expect the fallback made of the kind and the number.
    const std::tuple<const char *, std::function<zeviq::ZKString(int)>, int, std::string> cases[] =
        {
            {"member type", [](int id) { return theFennick.getMemberTypeName(id); }, standard,
             fennicktest::text(theAppDB, "select name from membertype where id = " +
                                             std::to_string(standard))},
            {"organisation", [](int id) { return theFennick.getOrganisationName(id); },
             organisation, "Default"},
            {"facility", [](int id) { return theFennick.getFacilityName(id); }, 99, "Facility #99"},
            {"operator", [](int id) { return theFennick.getOperatorName(id); }, 98, "Operator #98"},
        };
    for (const auto &[what, lookUp, id, name] : cases) {
        EXPECT_EQ(name, lookUp(id).toUtf8()) << what;
        EXPECT_TRUE(lookUp(0).isEmpty()) << what;
    }
}

} // namespace
