// Tests of program configurations: settings key, locale formats, folders and registry values.
#include "brisco/ZKAppConfig.h"

#include "zeviq/ZKBinaryConfigFile.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKException.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKFolder.h"
#include "zeviq/ZKRegistry.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zeviq;
using util::ZKAppConfig;

namespace {

const ZKString Pound = ZKString::fromUtf32(0x00A3);
// The key is made of "Software", the company name and the name given to init; a configuration with
// another company name gets another key.
const ZKString Key = "Software/Halvern/Desk";

// A configuration as the derived ones make it: product values and record first, then init.
class DeskConfig : public ZKAppConfig {
public:
    DeskConfig()
    {
        // In this record the second number is the program key and the last two are the version,
        // here 4.2.
        setProductInfo(util::ZKAppInfo(20001, 7, "Desk", 4, 2));
        init("Desk");
    }
};

class AppConfig : public ::testing::Test {
protected:
    zktest::TempFolder tmp;
    zktest::MovedRegistry moved{tmp};

    // LC_ALL takes precedence over the other locale variables, and TMPDIR makes the temporary
    // folder predictable. Both are set before a test body builds its configuration, which takes
    // its defaults from them. Tests that change LC_ALL themselves leave it to TearDown to clear.
    void SetUp() override
    {
        ::setenv("LC_ALL", "en_GB.UTF-8", 1);
        ::setenv("TMPDIR", tmp.path().c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("LC_ALL");
        ::unsetenv("TMPDIR");
    }
    // The expected folder is worked out from the running program, so the tests do not depend on
    // where they were built.
    static ZKString progDir() { return ZKFilename::dirname(ZKAppConfig::executablePath()); }
};

} // namespace

TEST_F(AppConfig, EmptyKeyGivesAnUnboundConfiguration)
{
    // This value lies where a configuration with an empty name would look if it joined the name to
    // the company's key. The empty date format checked below shows that it is not picked up.
    zk_registry_setString(ZKRegistryCurrentUser, "Software/Halvern/", "dateformat", "YYYY");
    ZKAppConfig c;
    EXPECT_EQ(c.getRegistryKey(), "");
    // The program folder comes from the executable and not from the registry, so it is known even
    // without a key.
    EXPECT_EQ(c.getProgDir(), progDir());
    EXPECT_FALSE(c.getProgDir().isEmpty());
    // The getters return references to strings the configuration holds, so their addresses can be
    // put in a list and stay valid as long as c lives.
    for (const ZKString *folder :
         {&c.getInstallDir(), &c.getTempDir(), &c.getLogDir(), &c.getDataDir(),
          &c.getLocalDataDir(), &c.getResourceDir(), &c.getUserDocsDir(), &c.getCurrencyString()})
        EXPECT_TRUE(folder->isEmpty()) << *folder;
    EXPECT_TRUE(c.getDateFormat(ZKAppConfig::FormatStored).isEmpty()); // nothing read before init
    // The company's product values are built in and available before init, which needs the company
    // name to form the key.
    EXPECT_EQ(c.getCompanyName(), "Halvern");
    EXPECT_EQ(c.getProductString("PRODUCT_SUPPORT_NAME"), "Halvern Technical Support");
    for (const char *name : {"PRODUCT_COMPANY_URL", "PRODUCT_COPYRIGHT", "PRODUCT_SUPPORT_URL"})
        EXPECT_FALSE(c.getProductString(name).isEmpty()) << name;
    EXPECT_EQ(c.getModuleCount(), 0);
}

TEST_F(AppConfig, PatternsAndCurrencyComeFromTheUsersLocale)
{
    struct Case {
        const char *locale, *date, *currency;
    } cases[] = {
        {"en_GB.UTF-8", "DD/MM/YYYY", "\xC2\xA3"}, {"de_DE.UTF-8", "DD.MM.YYYY", "\xE2\x82\xAC"},
        {"en_US.UTF-8", "MM/DD/YYYY", "$"},        {"sv_SE.UTF-8", "YYYY-MM-DD", "kr"},
        {"C", "MM/DD/YYYY", "\xC2\xA3"},           // no currency symbol: the pound sign
        {"xx_XX.UTF-8", "DD/MM/YYYY", "\xC2\xA3"}, // no such locale: the fixed defaults
    };
    // The locale is read while the configuration is built, so the variable has to be set first and
    // each row needs a new object.
    for (const Case &k : cases) {
        ::setenv("LC_ALL", k.locale, 1);
        DeskConfig c;
        EXPECT_EQ(c.getDateFormat(ZKAppConfig::FormatStored), k.date) << k.locale;
        EXPECT_EQ(c.getTimeFormat(ZKAppConfig::FormatStored), "HH:mm:ss") << k.locale;
        // With no stored timestamp pattern, the default is the date pattern, a space and the time
        // pattern, for example "DD.MM.YYYY HH:mm:ss".
        EXPECT_EQ(c.getTimestampFormat(ZKAppConfig::FormatStored), ZKString(k.date) + " HH:mm:ss")
            << k.locale;
        EXPECT_EQ(c.getCurrencyString(), k.currency) << k.locale;
    }
    // Stored values win, and the timestamp default is built from the stored patterns.
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    // The value name is written with capitals here and in small letters in other tests, and is
    // found both ways.
    zk_registry_setString(ZKRegistryCurrentUser, Key, "DateFormat", "YYYY/MM/DD");
    zk_registry_setString(ZKRegistryCurrentUser, Key, "timeformat", "H:mm");
    zk_registry_setString(ZKRegistryCurrentUser, Key, "currency", "CHF");
    DeskConfig c;
    EXPECT_EQ(c.getRegistryKey(), Key);
    EXPECT_EQ(c.getDateFormat(ZKAppConfig::FormatStored), "YYYY/MM/DD");
    EXPECT_EQ(c.getTimestampFormat(ZKAppConfig::FormatStored), "YYYY/MM/DD H:mm");
    EXPECT_EQ(c.getCurrencyString(), "CHF");
    // c has already read its patterns, so this change has no effect on it until init runs again. A
    // missing value would give the default built from date and time; a stored empty one does not.
    zk_registry_setString(ZKRegistryCurrentUser, Key, "timestampformat", "");
    c.init("Desk"); // init reads everything again
    EXPECT_EQ(c.getTimestampFormat(ZKAppConfig::FormatStored),
              ""); // an empty stored pattern stays empty
}

TEST_F(AppConfig, FolderRules)
{
    {
        // Nothing is stored yet, so this block shows the defaults. Each later stage changes the
        // registry first and then builds a new configuration, since an existing one keeps the
        // folders it has read.
        DeskConfig c;
        const ZKString common = "/var/lib/Halvern/Desk";
        EXPECT_EQ(c.getInstallDir(), progDir());
        EXPECT_EQ(c.getDataDir(), common);
        EXPECT_EQ(c.getLocalDataDir(), common);
        EXPECT_EQ(c.getLogDir(), common + "/log");
        EXPECT_EQ(c.getTempDir(), tmp.path()); // the core library's temporary folder
        EXPECT_FALSE(c.getUserDocsDir().isEmpty());

        // A data folder set by the program takes the temporary and log folders with it, as neither
        // is stored: the temporary folder moves from the system's to /srv/club/temp. The paths are
        // only compared, so none of them has to exist.
        c.setDataDir("/srv/club");
        EXPECT_EQ(c.getTempDir(), "/srv/club/temp");
        EXPECT_EQ(c.getLogDir(), "/srv/club/log");
    }
    zk_registry_setString(ZKRegistryLocalMachine, Key, "installdir", "/opt/desk");
    zk_registry_setString(ZKRegistryLocalMachine, Key, "datadir", "/srv/data");
    zk_registry_setString(ZKRegistryLocalMachine, Key, "localdatadir", "/srv/local");
    // A stored empty value differs from a missing one. Missing gave the core library's folder
    // above; empty gives the folder temp below the data folder.
    zk_registry_setString(ZKRegistryLocalMachine, Key, "tempdir", "");
    {
        DeskConfig c;
        EXPECT_EQ(c.getInstallDir(), "/opt/desk");
        EXPECT_EQ(c.getDataDir(), "/srv/data");
        EXPECT_EQ(c.getLocalDataDir(), "/srv/local");
        EXPECT_EQ(c.getTempDir(), "/srv/data/temp"); // stored empty: below the data folder
        EXPECT_EQ(c.getLogDir(), "/srv/data/log");
    }
    zk_registry_setString(ZKRegistryLocalMachine, Key, "tempdir", "/scratch");
    // With both folders stored, neither follows the data folder any more, whether that comes from
    // the registry or from setDataDir.
    zk_registry_setString(ZKRegistryLocalMachine, Key, "logdir", "/var/log/desk");
    DeskConfig c;
    EXPECT_EQ(c.getTempDir(), "/scratch");
    EXPECT_EQ(c.getLogDir(), "/var/log/desk");
    c.setDataDir("/elsewhere"); // stored folders still win
    EXPECT_EQ(c.getTempDir(), "/scratch");
    EXPECT_EQ(c.getLogDir(), "/var/log/desk");
}

TEST_F(AppConfig, ResourceFolderFallsBackToProgramThenInstallFolder)
{
    // The folder has to exist before the configuration is built, because a stored resource folder
    // counts only if it is there.
    ZKFolder::create(tmp.file("res"));
    zk_registry_setString(ZKRegistryLocalMachine, Key, "resourcedir", tmp.file("res"));
    // The unnamed configuration lives until the comparison is finished, so the reference its
    // getter returns is still valid there.
    EXPECT_EQ(DeskConfig().getResourceDir(), tmp.file("res"));

    zk_registry_setString(ZKRegistryLocalMachine, Key, "resourcedir", tmp.file("missing"));
    zk_registry_setString(ZKRegistryLocalMachine, Key, "installdir", tmp.file("install"));
    // This folder lies beside the real test program, outside the temporary folder, so the test has
    // to allow for one that is already present.
    const std::filesystem::path programResources = (progDir() + "/resources").toUtf8();
    // The install folder is the last resort, so it can only be checked while there is no resources
    // folder beside the program.
    if (!std::filesystem::exists(programResources)) {
        EXPECT_EQ(DeskConfig().getResourceDir(),
                  tmp.file("install/resources")); // whether it exists or not
    }
    std::error_code ec;
    // The result is false, without an error, when the folder was there before. Only a folder made
    // here is removed at the end.
    const bool made = std::filesystem::create_directory(programResources, ec);
    EXPECT_EQ(DeskConfig().getResourceDir(), programResources.string());
    if (made)
        std::filesystem::remove(programResources, ec);
}

TEST_F(AppConfig, RegistryValuesLiveBelowTheProgramsKey)
{
    DeskConfig c;
    // An empty sub key stands for the program's own key, and "common/info" for a key two levels
    // below it.
    c.setRegistryString("", "direct", "under the key", ZKRegistryCurrentUser);
    c.setRegistryString("common/info", "nested", "below", ZKRegistryLocalMachine);
    c.setRegistryInteger("common", "count", 5, ZKRegistryLocalMachine);
    c.setRegistryDouble("common", "rate", 17.5, ZKRegistryLocalMachine);
    // Reading with the plain registry functions and the full key proves where the values went; the
    // configuration's own getters alone could agree with its setters on a wrong place.
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "direct"), "under the key");
    EXPECT_EQ(zk_registry_getString(ZKRegistryLocalMachine, Key + "/common/info", "nested"),
              "below");
    EXPECT_EQ(c.getRegistryString("common/info", "nested", "", ZKRegistryLocalMachine), "below");
    // The user's and the machine's values are kept apart, so the same name in the other root gives
    // the default.
    EXPECT_EQ(c.getRegistryString("common/info", "nested", "none", ZKRegistryCurrentUser), "none");
    EXPECT_EQ(c.getRegistryInteger("common", "count", 0, ZKRegistryLocalMachine), 5);
    EXPECT_EQ(c.getRegistryDouble("common", "rate", 0, ZKRegistryLocalMachine), 17.5);
    c.removeRegistryValue("common", "count", ZKRegistryLocalMachine);
    // The value was 5, so getting the default of -1 shows that it has really gone.
    EXPECT_EQ(c.getRegistryInteger("common", "count", -1, ZKRegistryLocalMachine), -1);
    // Removing the empty sub key takes the program's whole key with everything nested in it, but
    // only in the root named: the user's value survives.
    c.removeRegistryKey("", ZKRegistryLocalMachine);
    EXPECT_EQ(c.getRegistryString("common/info", "nested", "gone", ZKRegistryLocalMachine), "gone");
    EXPECT_EQ(c.getRegistryString("", "direct", "", ZKRegistryCurrentUser), "under the key");
}

TEST_F(AppConfig, EncipheredRegistryStrings)
{
    DeskConfig c;
    c.setRegistryEncryptedString("database", "password", "Pa55-w0rd", ZKRegistryLocalMachine);
    const ZKString stored = c.getRegistryString("database", "password", "", ZKRegistryLocalMachine);
    // An empty string would pass the next check without proving anything, so it is ruled out
    // first.
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains("Pa55"));
    // The registry's file is searched as well, so the plain text must not have reached the disk by
    // any other value.
    EXPECT_EQ(tmp.read("machine/registry.ini").find("Pa55-w0rd"), std::string::npos);
    EXPECT_EQ(c.getRegistryEncryptedString("database", "password", "", ZKRegistryLocalMachine),
              "Pa55-w0rd");

    EXPECT_EQ(c.getRegistryEncryptedString("database", "missing", "", ZKRegistryLocalMachine), "");
    // A default is plain text and comes back as given.
    EXPECT_EQ(
        c.getRegistryEncryptedString("database", "missing", "fallback", ZKRegistryLocalMachine),
        "fallback");
    // A stored empty string comes back empty. The default is used for a missing value only, not
    // for an empty one.
    c.setRegistryString("database", "empty", "", ZKRegistryLocalMachine);
    EXPECT_EQ(c.getRegistryEncryptedString("database", "empty", "fallback", ZKRegistryLocalMachine),
              "");
}

TEST_F(AppConfig, ProductValuesAndTheirVirtualGetter)
{
    ZKAppConfig c;
    // An unknown name is no error: it reads as an empty string or 0, and isProductValue tells it
    // from a value that is really empty or 0.
    EXPECT_EQ(c.getProductString("UNDEFINED"), "");
    EXPECT_FALSE(c.isProductValue("UNDEFINED"));
    EXPECT_EQ(c.getProductInteger("UNDEFINED"), 0);
    c.setProductValue("PRODUCT_REVISION", 12);
    // This number does not fit a signed 32-bit integer, so it shows that unsigned values keep
    // their full range.
    c.setProductValue("PRODUCT_BIG", 0xFFFFFFFFu);
    EXPECT_EQ(c.getProductInt32("PRODUCT_REVISION"), 12);
    EXPECT_EQ(c.getProductString("PRODUCT_REVISION"), "12");
    EXPECT_EQ(c.getProductUInt32("PRODUCT_BIG"), 0xFFFFFFFFu);

    struct Site {
        const char *url, *site;
    } sites[] = {{"https://www.example.org/", "www.example.org"},
                 {"http://example.org", "example.org"},
                 {"HTTPS://EXAMPLE.ORG/", "HTTPS://EXAMPLE.ORG"},
                 {"example.org//", "example.org/"},
                 {"http://a/b/", "a/b"}};
    for (const Site &s : sites) {
        c.setProductValue("PRODUCT_COMPANY_URL", s.url);
        EXPECT_EQ(c.getCompanyWebsite(), s.site) << s.url;
    }
    c.setProductInfo(util::ZKAppInfo(1, 2, "Back Office"));
    EXPECT_EQ(c.getProductTitle(), "Halvern Back Office");
    c.setProgramInfo(util::ZKAppInfo(20001, 3, "Desk", 4, 12));
    // The minor number is printed as it stands: 4 and 12 give "v4.12".
    EXPECT_EQ(c.getVersionString(), "v4.12");
    EXPECT_EQ(c.getProgramKey(), 3u);

    // A product file's values replace the defaults, in the file's order.
    zeviq::ZKBinaryConfigFile product;
    // The company is set twice, and the later value is the one the configuration has to report.
    product.setValue("PRODUCT_COMPANY", "Other Maker");
    product.setValue("PRODUCT_SETUP", "setup-tool");
    product.setValue("PRODUCT_COMPANY", "Last Maker");
    // Only values at the top level of the file are taken over, so this one below a sub key must
    // not turn up.
    product.findOrCreateKey("ignored")->setValue("PRODUCT_NAME", "not top level");
    // Writing returns 0 on success. The test stops otherwise, since the load below would have no
    // file to read.
    ASSERT_EQ(product.writeToFile(tmp.file("product.cfg")), 0u);
    c.loadProductInfo(tmp.file("product.cfg"));
    EXPECT_EQ(c.getCompanyName(), "Last Maker");
    EXPECT_EQ(c.getProductString("PRODUCT_SETUP"), "setup-tool");
    EXPECT_FALSE(c.isProductValue("PRODUCT_NAME"));
    // A file that cannot be found leaves the values loaded before as they were.
    c.loadProductInfo(tmp.file("no-such-file"));
    EXPECT_EQ(c.getCompanyName(), "Last Maker");

    // Every getter reads through the virtual one.
    struct Branded : ZKAppConfig {
        // Only the company is replaced; every other name goes on to the base class, so the
        // defaults remain available.
        ZKValue getProductValue(const ZKString &name) const override
        {
            return name == "PRODUCT_COMPANY" ? ZKValue("Brand")
                                             : ZKAppConfig::getProductValue(name);
        }
    } branded;
    branded.setProductInfo(util::ZKAppInfo(1, 1, "Desk"));
    EXPECT_EQ(branded.getCompanyName(), "Brand");
    EXPECT_EQ(branded.getProductTitle(), "Brand Desk");
    // init is called on the finished object, so its look-up of the company reaches the override
    // and the key becomes "Software/Brand/Desk". During a base class constructor the call would
    // reach the base version instead.
    branded.init("Desk");
    EXPECT_EQ(branded.getRegistryKey(), "Software/Brand/Desk");
}

TEST_F(AppConfig, ModuleTable)
{
    ZKAppConfig c;
    // The table keeps the very object added, not a copy: the search below returns this pointer,
    // and later updates are seen through it.
    auto *on = new util::ZKAppModule(10005, "Passes");
    on->enable(true);
    c.addModule(on);
    c.addModule(new util::ZKAppModule(10005, "Passes again")); // switched off
    EXPECT_FALSE(c.isEnabled(10005));                          // the last entry decides
    EXPECT_EQ(c.findModule(10005), on);                        // the first is found
    EXPECT_EQ(c.getModuleIndex(10005), 0);
    // An unknown id gives -1, which getModule answers with an exception, so the index has to be
    // checked before it is passed on.
    EXPECT_EQ(c.getModuleIndex(42), -1);
    EXPECT_FALSE(c.isEnabled(42));
    EXPECT_EQ(c.getModule(1)->name(), "Passes again");
    // Two modules are in the table, so the valid indexes are 0 and 1.
    EXPECT_THROW(c.getModule(2), zeviq::ZKIndexOutOfBoundsException);
    EXPECT_THROW(c.getModule(-1), zeviq::ZKIndexOutOfBoundsException);

    // The id is not in the table, so a module is added with no name, type 0, switched off and free
    // to be disabled. A second call finds that one and adds nothing.
    util::ZKAppModule *created = c.findOrCreateModule(20003);
    EXPECT_EQ(c.getModuleCount(), 3);
    EXPECT_EQ(created->id(), 20003);
    EXPECT_TRUE(created->name().isEmpty());
    EXPECT_EQ(created->type(), 0);
    EXPECT_TRUE(created->canBeDisabled());
    EXPECT_FALSE(created->isEnabled());
    EXPECT_EQ(c.findOrCreateModule(20003), created);

    // A row with id 0 ends the array. The last two numbers of a row say whether the module may be
    // disabled and how it is to be switched.
    util::ZKAppModuleDef rows[] = {
        {10001, "Contacts", "Contact records", 1, 0},
        {10005, "Passes", "Passes", 0, 0},
        {0, nullptr, nullptr, 0, 0},
    };
    c.updateModules(rows, false); // 10001 is not in the table: skipped
    EXPECT_EQ(c.getModuleCount(), 3);
    EXPECT_EQ(c.findModule(10001), nullptr);
    EXPECT_FALSE(on->canBeDisabled());
    EXPECT_TRUE(on->isEnabled()); // may not be disabled, so the row's switch leaves it on

    // With true, a row whose id is not in the table gets a new module, here 10001 with the row's
    // name and description.
    c.updateModules(rows, true);
    util::ZKAppModule *contacts = c.findModule(10001);
    ASSERT_NE(contacts, nullptr);
    EXPECT_EQ(contacts->name(), "Contacts");
    EXPECT_EQ(contacts->description(), "Contact records");
    // The new module is switched on although its row ends in 0. The next update finds it in the
    // table and then switches it off.
    EXPECT_TRUE(contacts->isEnabled());
    EXPECT_TRUE(contacts->canBeDisabled());

    // Once the row allows module 10005 to be disabled, its 0 takes effect and the update switches
    // it off too.
    rows[1].canBeDisabled = 1;
    c.updateModules(rows, false);
    EXPECT_FALSE(contacts->isEnabled());
    EXPECT_FALSE(on->isEnabled());
}
