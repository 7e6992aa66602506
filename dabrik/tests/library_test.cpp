// The library object without a database: folders and their default files, string tables
// and resources, the clock, report fields and the order of registrations.
#include "DabrikTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dabrik/ReportField.h"
#include "zeviq/ZKFilename.h"

using zeviq::ZKString;

namespace {

namespace fs = std::filesystem;

// The running executable's name without folder or extension. The library looks for a program's
// strings in a resource folder of that name, so the tests have to work it out at run time in case
// the binary is renamed.
std::string programName()
{
    return zeviq::ZKFilename::nameWithoutExtension(
               zeviq::ZKFilename::basename(util::ZKAppConfig::executablePath()))
        .toUtf8();
}

// Every path below a folder, relative to it, sorted.
std::vector<std::string> tree(const std::string &folder)
{
    std::vector<std::string> paths;
    // A folder that does not exist gives an empty list instead of an exception from the iterator.
    if (!fs::exists(folder))
        return paths;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        paths.push_back(fs::relative(entry.path(), folder).string());
    // Directory iteration has no defined order, so the paths are sorted to be comparable with a
    // fixed list.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Reads a shipped resource byte for byte, in binary mode so that line ends are not converted. A
// missing file gives an empty string, not an error, so callers have to check for that where it
// matters.
std::string resourceFile(const std::string &name)
{
    zktest::TempFolder none;
    std::ifstream in(std::string(ZK_RESOURCE_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DatabaseDir, FreshFolderGetsPhotosCardsAndDefaults)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig cfg(tmp, ZK_RESOURCE_DIR);
    // Stands in for the installed default photo, which the library copies into the database folder
    // under another name, nophoto.jpg.
    tmp.write("install/default-photo.jpg", "JPEG bytes");
    Dabrik lib;
    lib.attachAppConfig(cfg.config.get());
    // Two levels deep, so the parent folders have to be made as well.
    const std::string folder = tmp.file("db/site");
    lib.setDatabaseDir(ZKString(folder));

    EXPECT_EQ(folder, lib.getDatabaseDir().toUtf8());
    EXPECT_EQ(folder + "/photos", lib.getPhotosDir().toUtf8());
    EXPECT_EQ(folder + "/cards", lib.getCardsDir().toUtf8());
    // The complete sorted contents, so an extra file or folder fails the test just as a missing
    // one does.
    const std::vector<std::string> expected = {"cards",
                                               "cards/custom",
                                               "cards/custom/default.card",
                                               "cards/member",
                                               "cards/member/default.card",
                                               "cards/pass",
                                               "cards/pass/default.card",
                                               "photos",
                                               "photos/nophoto.jpg"};
    EXPECT_EQ(expected, tree(folder));
    EXPECT_EQ("JPEG bytes", tmp.read("db/site/photos/nophoto.jpg"));
    for (const char *type : {"member", "pass", "custom"}) {
        const std::string design = resourceFile(std::string("default-") + type + ".card");
        // Without this check, a missing resource and a missing copy could both read as empty and
        // pass as equal.
        EXPECT_FALSE(design.empty()) << type;
        EXPECT_EQ(design, tmp.read(std::string("db/site/cards/") + type + "/default.card")) << type;
    }
}

TEST(DatabaseDir, ExistingFilesAreNeverOverwritten)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig cfg(tmp, ZK_RESOURCE_DIR);
    tmp.write("install/default-photo.jpg", "new photo");
    // One file of each kind exists already, while the member and custom designs are missing.
    // Whether to copy is therefore decided file by file, not by whether the folder is there.
    tmp.write("db/photos/nophoto.jpg", "my photo");
    tmp.write("db/cards/pass/default.card", "my pass design");
    Dabrik lib;
    lib.attachAppConfig(cfg.config.get());
    lib.setDatabaseDir(ZKString(tmp.file("db")));
    // Setting the same folder again must also leave its files alone, now that the defaults are in
    // place too.
    lib.setDatabaseDir(ZKString(tmp.file("db")));
    EXPECT_EQ("my photo", tmp.read("db/photos/nophoto.jpg"));
    EXPECT_EQ("my pass design", tmp.read("db/cards/pass/default.card"));
    // The gap beside the user's own files is still filled from the resources.
    EXPECT_EQ(resourceFile("default-member.card"), tmp.read("db/cards/member/default.card"));
}

TEST(DatabaseDir, EmptyFolderMakesNothing)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig cfg(tmp, ZK_RESOURCE_DIR);
    Dabrik lib;
    lib.attachAppConfig(cfg.config.get());
    // A real folder is set first, so that the empty one has three paths to clear.
    lib.setDatabaseDir(ZKString(tmp.file("db")));
    // Taken after the first call and over the whole temporary folder, so anything made or removed
    // by the second call shows up wherever it lands.
    const std::vector<std::string> before = tree(tmp.path());
    lib.setDatabaseDir("");
    EXPECT_EQ("", lib.getDatabaseDir());
    // The photo and card paths must be empty too. Simply joining them to an empty folder would
    // give "/photos" and "/cards" at the root of the file system.
    EXPECT_EQ("", lib.getPhotosDir());
    EXPECT_EQ("", lib.getCardsDir());
    EXPECT_EQ(before, tree(tmp.path()));
}

TEST(DatabaseDir, WithoutConfigurationOnlyFoldersAreMade)
{
    zktest::TempFolder tmp;
    // No configuration is attached, so the library does not know where the default photo and card
    // designs are. It makes the five folders and leaves them empty.
    Dabrik lib;
    lib.setDatabaseDir(ZKString(tmp.file("db")));
    const std::vector<std::string> expected = {"cards", "cards/custom", "cards/member",
                                               "cards/pass", "photos"};
    EXPECT_EQ(expected, tree(tmp.file("db")));
}

// Two string tables that both define "banned" with different texts, so an answer shows which table
// was searched first. The key "vip" is in the program's table alone and shows that the search goes
// on to the second.
class StringTables : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the files are in place before a test attaches the
    // configuration and the tables are read.
    void SetUp() override
    {
        tmp.write("res/Dabrik.ini", "[ContactFlag]\nbanned = Banned by the library\n");
        tmp.write("res/" + programName() + "/strings.ini",
                  "[ContactFlag]\nbanned = Banned by the program\nvip = Very important\n");
    }
    // Has to stay above the configuration, which is built from it: members are constructed in the
    // order they are declared.
    zktest::TempFolder tmp;
    dabriktest::TestConfig cfg{tmp};
};

TEST_F(StringTables, LibraryTableIsSearchedFirstAndAttachAgainDoesNotGrow)
{
    Dabrik lib;
    lib.attachAppConfig(cfg.config.get());
    const std::vector<ZKString> tables = lib.getStringTables();
    ASSERT_EQ(2u, tables.size());
    EXPECT_TRUE(tables[0].endsWith("/Dabrik.ini"));
    EXPECT_TRUE(tables[1].endsWith("/strings.ini"));

    struct Case {
        const char *section, *key, *expected;
    };
    // Section and key are matched without regard to case. A missing key and a missing section both
    // give the caller's default.
    const Case cases[] = {
        {"ContactFlag", "banned", "Banned by the library"},
        {"ContactFlag", "vip", "Very important"},
        {"contactflag", "VIP", "Very important"},
        {"ContactFlag", "missing", "default"},
        {"NoSection", "banned", "default"},
    };
    // The second round repeats the look-ups after a detach and a new attach. If detaching left the
    // old tables behind, the list would grow from two entries to four.
    for (int round = 0; round < 2; ++round) {
        for (const Case &c : cases)
            EXPECT_EQ(c.expected, lib.loadString(c.section, c.key, "default").toUtf8())
                << c.section << "/" << c.key;
        lib.detachAppConfig();
        EXPECT_EQ(nullptr, lib.getAppConfig());
        lib.attachAppConfig(cfg.config.get());
        EXPECT_EQ(tables, lib.getStringTables());
    }
}

TEST_F(StringTables, MissingOrUnreadableFilesAreSkipped)
{
    fs::remove(tmp.file("res/Dabrik.ini"));
    // A path that exists but cannot be read as a file: a test for existence alone would let it
    // through.
    fs::create_directories(tmp.file("res/Dabrik.ini")); // a folder where the file should be
    Dabrik lib;
    lib.attachAppConfig(cfg.config.get());
    ASSERT_EQ(1u, lib.getStringTables().size());
    EXPECT_EQ("Banned by the program", lib.loadString("ContactFlag", "banned", "").toUtf8());

    // A missing file, a folder and an empty name are each passed over without an error, and the
    // list keeps its single entry.
    lib.addStringTable(ZKString(tmp.file("res/missing.ini")), false);
    lib.addStringTable(ZKString(tmp.file("res/Dabrik.ini")), false);
    lib.addStringTable("", true);
    EXPECT_EQ(1u, lib.getStringTables().size());

    tmp.write("front.ini", "[ContactFlag]\nbanned = In front\n");
    // With false the table goes to the front of the list, so its text wins over the program's,
    // which answered a few lines above.
    lib.addStringTable(ZKString(tmp.file("front.ini")), false);
    EXPECT_EQ("In front", lib.loadString("ContactFlag", "banned", "").toUtf8());
}

TEST(Resources, LibraryStringsAnswerAfterThePrograms)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig cfg(tmp, ZK_RESOURCE_DIR);
    zeviq::ZKResourceModule program;
    // The program brings its own text for 20173 and nothing else. That text has to win, while the
    // other numbers below are answered by the library.
    program.loadFromString("20173 = Not known\n");
    zeviq::ZKResourceGuard front(&program);
    {
        // The inner block ends the library's life before the last check, which expects its strings
        // to be gone and the program's module to be left alone.
        Dabrik lib;
        lib.attachAppConfig(cfg.config.get());
        // Attaching twice must not register the library's strings twice: the count stays at two,
        // one module for the program and one for the library.
        lib.attachAppConfig(cfg.config.get());
        EXPECT_EQ(2, zeviq::ZKResource::getModuleCount());
        const std::pair<unsigned, const char *> cases[] = {
            {20000, "%d day"},    {20007, "%d years"},          {20010, "Expires: %s"},
            {20131, "Never"},     {20172, "Unassigned"},        {20173, "Not known"},
            {20174, "Unlimited"}, {20150, "Credit/Debit Card"},
        };
        for (const auto &[id, text] : cases)
            EXPECT_EQ(text, ZKString::fromResource(id).toUtf8()) << id;
        // The number picks the plural text, and the value 3 is put into its placeholder.
        EXPECT_EQ("3 days", ZKString::format(20001, 3).toUtf8());
    }
    EXPECT_EQ(1, zeviq::ZKResource::getModuleCount()) << "the library takes its strings away";
}

TEST(Clock, SetAdvanceAndReset)
{
    // Half a minute before midnight on the last day of a month, so one small step changes hour,
    // day and month together.
    const zeviq::ZKLocalTime moment(2026, 3, 31, 23, 59, 30);
    DabrikClock::set(moment);
    EXPECT_TRUE(DabrikClock::isSet());
    EXPECT_EQ(moment, DabrikClock::now());
    EXPECT_EQ(zeviq::ZKDate(31, 3, 2026), DabrikClock::today());
    // The step is in milliseconds: 30 * 1000 takes 23:59:30 on 31 March to exactly 00:00:00 on 1
    // April.
    DabrikClock::advance(30 * 1000);
    EXPECT_EQ(zeviq::ZKDate(1, 4, 2026), DabrikClock::today());
    EXPECT_EQ(0, DabrikClock::now().hour());
    DabrikClock::reset();
    EXPECT_FALSE(DabrikClock::isSet());
    // The two times are read one after the other and may fall on either side of a full second, so
    // a difference of one is accepted.
    EXPECT_LE(std::abs(zeviq::ZKTime::secondsBetween(DabrikClock::nowTime(), zeviq::ZKTime::now())),
              1);
}

TEST(ReportFields, FromKindsAndListEntries)
{
    struct Case {
        int kind;
        bool selected;
        int flag1, flag4;
    };
    // In these cases flag 4 follows the selected argument, whatever the kind, while flag 1 is set
    // for kinds 1 and 4. Kind 2 is selected without flag 1, and kind 4 has flag 1 without being
    // selected.
    const Case cases[] = {
        {0, false, 0, 0}, {1, true, 1, 1}, {2, true, 0, 1}, {3, false, 0, 0}, {4, false, 1, 0}};
    for (const Case &c : cases) {
        // The fourth argument has no effect on the table name, which stays empty.
        const ReportField f(c.kind, "fullname", "Name", "ignored", c.selected);
        EXPECT_EQ(c.kind, f.type());
        EXPECT_EQ("fullname", f.fieldName());
        EXPECT_EQ("Name", f.title());
        EXPECT_EQ("", f.tableName());
        EXPECT_EQ(c.flag1, f.flag(1)) << c.kind;
        EXPECT_EQ(0, f.flag(2));
        EXPECT_EQ(0, f.flag(3));
        EXPECT_EQ(c.flag4, f.flag(4)) << c.kind;
        EXPECT_EQ(0, f.dataType());
    }

    zktest::TempFolder tmp;
    tmp.write("res/Dabrik.ini", "[ReportField]\nfullname = Full name\n");
    dabriktest::TestConfig cfg(tmp);
    // A report field is given no library object to ask for its title, so the table has to be
    // attached to the global one.
    theDabrik.attachAppConfig(cfg.config.get());
    // The second text in a row is a key into the [ReportField] section, not the title itself. The
    // key of the second row is deliberately absent from the table.
    const reportfielddef list[] = {
        {"fullname", "fullname", 1, 1, 0, 1, 1, 1},
        {"age", "nosuchkey", 2, 0, 1, 0, 0, 0},
        {nullptr, nullptr, 0, 0, 0, 0, 0, 0},
    };
    ReportField named;
    // Both are set beforehand to show that assigning a list entry treats them differently: the
    // table name survives and the HTML class is emptied.
    named.tableName("contact");
    named.htmlClass("c");
    named = list[0];
    EXPECT_EQ("Full name", named.title());
    EXPECT_EQ("contact", named.tableName()) << "the table is left as it was";
    EXPECT_EQ("", named.htmlClass());
    EXPECT_EQ(1, named.dataType());
    EXPECT_EQ(1, named.flag(1));
    EXPECT_EQ(0, named.flag(2));
    EXPECT_EQ(1, named.flag(4));
    EXPECT_EQ(1, named.extra());
    const ReportField unknown(list[1]);
    // An unknown key gives an empty title; neither the key nor the field name is shown in its
    // place.
    EXPECT_EQ("", unknown.title());
    EXPECT_EQ(2, unknown.dataType());
    // The global object outlives this test but the configuration does not, so it has to be
    // detached before the configuration is destroyed.
    theDabrik.detachAppConfig();

    zeviq::ZKResourceModule strings;
    strings.loadFromString("20901 = Member since\n");
    zeviq::ZKResourceGuard guard(&strings);
    // The older form names its title by resource number instead of by key, and has no extra value,
    // which therefore reads as 0.
    const oldreportfielddef old = {"joined", 20901, 3, 1, 1, 0, 1};
    const ReportField f(old);
    EXPECT_EQ("Member since", f.title());
    EXPECT_EQ(3, f.dataType());
    EXPECT_EQ(0, f.extra());
    EXPECT_EQ(1, f.flag(4));
}

// Filled by the job functions below, which leave their letter here because they are passed a null
// argument. A test has to clear it before each run it wants to observe.
std::vector<std::string> g_order;
unsigned jobA(void *)
{
    g_order.push_back("a");
    return 0;
}
unsigned jobB(void *)
{
    g_order.push_back("b");
    return 1; // a failing job does not stop the others
}

TEST(Registrations, JobsRunInRegistrationOrderAndNamesRepeat)
{
    // Registrations belong to the class, not to an object, so others may be there already. The
    // expected list is these names with the new ones appended.
    const std::vector<ZKString> before = Dabrik::getRegisteredOpenJobNames();
    Dabrik::registerOpenJob("onAttach", jobA, nullptr);
    Dabrik::registerOpenJob("checkSomething", jobB, nullptr);
    Dabrik::registerOpenJob("onAttach", jobA, nullptr);
    std::vector<ZKString> expected = before;
    // A repeated name neither replaces the earlier job nor is dropped: both registrations are
    // kept, and both run.
    expected.insert(expected.end(), {"onAttach", "checkSomething", "onAttach"});
    EXPECT_EQ(expected, Dabrik::getRegisteredOpenJobNames());
    g_order.clear();
    theDabrik.runOpenJobs();
    // The job "b" returns 1, and the final "a" shows that the run went on after it.
    EXPECT_EQ((std::vector<std::string>{"a", "b", "a"}), g_order);

    // Would leave a "b" in the list if detaching ran it, so an empty list shows that it was not
    // called.
    Dabrik::registerCloseJob("onDetach", jobB, nullptr);
    g_order.clear();
    theDabrik.detachDB(); // nothing attached: no close jobs
    EXPECT_TRUE(g_order.empty());
}

TEST(Registrations, LibraryClassesAndVersion)
{
    // Collects the table names in the order the library hands out its record objects, which is the
    // order compared below.
    std::vector<ZKString> tables;
    for (db::DBDataObject *record : Dabrik::getLibraryDataObjects())
        tables.push_back(record->tableName());
    // Every record class of the registration table that the database library checks, in
    // table order; the classes that exist must come in this order.
    const std::vector<ZKString> table = {"contactfile",
                                         "contactgroupnotes",
                                         "insurancecategory",
                                         "insurancerequirement",
                                         "invoice",
                                         "invoiceitem",
                                         "licencerequirement",
                                         "licencecategory",
                                         "loyaltypointsratio",
                                         "memberaccount",
                                         "memberinsurance",
                                         "memberlicence",
                                         "wzqdistance",
                                         "paypal_ipn_received",
                                         "paypal_ipn_response",
                                         "positem",
                                         "posmap",
                                         "pospage",
                                         "posreceipt",
                                         "posterminalstate",
                                         "prereg_member",
                                         "requirement",
                                         "shippingcost",
                                         "shippingtype",
                                         "shopbasket",
                                         "shopbasketitem",
                                         "shoporder",
                                         "shoporderitem",
                                         "shopordervat",
                                         "stockvariation",
                                         "stockvariationmap",
                                         "facility",
                                         "history",
                                         "journal",
                                         "journalentry",
                                         "journalpayment",
                                         "member",
                                         "membertype",
                                         "operator",
                                         "organisation",
                                         "pass",
                                         "passtype",
                                         "pendingprint",
                                         "pendingtransaction",
                                         "scancode",
                                         "scancodeprefix",
                                         "qdxmonitorlog",
                                         "textinfo",
                                         "transactioncode",
                                         "vatcode",
                                         "vehicle",
                                         "vehiclenotes",
                                         "visitguestlog",
                                         "visitlog",
                                         "visitsession",
                                         "stock",
                                         "stockbrand",
                                         "stockcategory",
                                         "stockcost",
                                         "stockentry",
                                         "stockimage",
                                         "stockitem",
                                         "address",
                                         "contact",
                                         "contactflag",
                                         "contactgroup",
                                         "contactgroupmap",
                                         "contactnotes",
                                         "contactphoto",
                                         "emergencycontact",
                                         "loyaltypoints",
                                         "loyaltypointsentry",
                                         "loyaltyreward",
                                         "loyaltyrewardentry",
                                         "wsconference",
                                         "wsconferencebooking",
                                         "wsconferencedelegate",
                                         "wsform",
                                         "wsforumarticle",
                                         "wsforumgroup",
                                         "wsforumtopic",
                                         "wsmailinglist",
                                         "wsmailinglistmember",
                                         "wsmember",
                                         "wsmemberflag",
                                         "wsmenu",
                                         "wspage"};
    // The fixed list reduced to the names the library really has, still in the fixed order. An
    // unknown or repeated name makes the library's list longer than this one: with "contact"
    // registered twice it has two entries against one here.
    std::vector<ZKString> expected;
    for (const ZKString &name : table)
        if (std::find(tables.begin(), tables.end(), name) != tables.end())
            expected.push_back(name);
    // Each at most once, none outside the table.
    EXPECT_EQ(expected.size(), tables.size());
    // An empty registration would pass the comparisons on both sides, so a few names are required
    // outright.
    for (const char *present : {"stockcategory", "contact", "address", "vehicle", "history"})
        EXPECT_NE(tables.end(), std::find(tables.begin(), tables.end(), ZKString(present)))
            << present;
    // With the sizes equal, a difference here means that the classes come in another order than
    // the fixed list.
    EXPECT_EQ(expected, tables);
    int major = 0, minor = 0, revision = 0;
    Dabrik::getVersionInfo(major, minor, revision);
    EXPECT_EQ(2, major);
    EXPECT_EQ(2, minor);
    EXPECT_EQ(22, revision);
    EXPECT_TRUE(theDabrik.InitInstance());
}

} // namespace
