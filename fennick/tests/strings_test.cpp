// String tables and the library's own numbered strings, and the helpers the programs share:
// stripe reads, yes and no, addresses, names, flag colours, and the texts of a record's dates.
#include "FennickTestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "dabrik/Contact.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "zeviq/ZKRegistry.h"
#include "zeviq/ZKResource.h"

using fennicktest::Installation;
using zeviq::ZKString;
namespace fs = std::filesystem;

namespace {

TEST(StringTables, TheSharedFileAnswersFirstAndTheProgramsOwnLast)
{
    Installation install;
    const zktest::TempFolder &tmp = install.folder();
    // The program's own tables are named after its executable, so the name is taken from the
    // running test instead of being written out.
    const std::string program =
        fs::path(util::ZKAppConfig::executablePath().toUtf8()).stem().string();
    // "both" stands in all three files with a different value, while "shared", "folder" and "file"
    // stand in one each. The answer therefore tells which table gave it.
    tmp.write("res/messages.ini", "[s]\nboth = shared\nshared = only shared\n");
    tmp.write("res/" + program + "/messages.ini", "[s]\nboth = program folder\nfolder = yes\n");
    tmp.write("res/" + program + ".ini", "[s]\nboth = program file\nfile = yes\nlast = file\n");
    install.setMachine("", "resourcedir", tmp.file("res"));
    // A second start searches the same tables, each once.
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, false));
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, false));

    const std::vector<ZKString> files = theFennick.getStringTables();
    // Three tables after two starts: had the second start added its own again, the list would be
    // longer.
    ASSERT_EQ(3u, files.size());
    EXPECT_EQ(tmp.file("res/messages.ini"), files[0].toUtf8());
    // With the shared file at 0 and this one at 2, the table in the program's folder is left for
    // the middle.
    EXPECT_EQ(tmp.file("res/" + program + ".ini"), files[2].toUtf8());
    EXPECT_EQ("shared", theFennick.loadString("s", "both", "").toUtf8());
    EXPECT_EQ("yes", theFennick.loadString("s", "folder", "").toUtf8());
    EXPECT_EQ("yes", theFennick.loadString("s", "file", "").toUtf8());
    // A key that no table holds gives the caller's fallback.
    EXPECT_EQ("none", theFennick.loadString("s", "missing", "none").toUtf8());

    // A file put at the head answers before all; one put at the tail after all.
    tmp.write("head.ini", "[s]\nboth = head\nlast = head\n");
    tmp.write("tail.ini", "[s]\nboth = tail\nlast = tail\nonlytail = tail\n");
    // The flag chooses the end of the list, false for the head and true for the tail. The objects
    // are named so that they live until the checks below are done.
    const fennicktest::AddedStringTable head(tmp.file("head.ini"), false);
    const fennicktest::AddedStringTable tail(tmp.file("tail.ini"), true);
    const fennicktest::AddedStringTable missing(tmp.file("no-such.ini"), false);
    // The three tables of the start and the two new ones. The file that does not exist adds
    // nothing.
    EXPECT_EQ(5u, theFennick.getStringTables().size());
    EXPECT_EQ("head", theFennick.loadString("s", "both", "").toUtf8());
    // The program's own file and the tail hold "last" too, so this shows the head winning over
    // both.
    EXPECT_EQ("head", theFennick.loadString("s", "last", "").toUtf8());
    // Held by the tail alone, so the search has to pass through every other table to find it.
    EXPECT_EQ("tail", theFennick.loadString("s", "onlytail", "").toUtf8());
}

TEST(StringTables, TheLibrarysNumberedStringsAreItsOwnWhateverTheProgramHolds)
{
    Installation install;
    ASSERT_TRUE(theAppConfig.init(20002, nullptr, false, false));
    // A program that numbers its own texts as the library does, and searches its own first.
    zeviq::ZKResourceModule program;
    program.loadFromString("20044 = The style used for action buttons\n"
                           "20054 = Please scan your member card\n"
                           "20067 = Gender:\n20070 = Action Button\n20074 = Type\n");
    zeviq::ZKResourceGuard first(&program);
    // Proves that the program's texts really are searched first. Without this the checks below
    // would pass even if the guard had no effect.
    ASSERT_EQ("The style used for action buttons", ZKString::fromResource(20044).toUtf8());

    // The same number as just above, with a different answer: getString does not follow the search
    // order that fromResource uses.
    EXPECT_EQ("Invalid username or password", theFennick.getString(20044).toUtf8());
    // The placeholder comes back unfilled, so putting in the server's name is left to the caller.
    EXPECT_EQ("This module is not enabled on server %s", theFennick.getString(20054).toUtf8());
    // Position 0 means that the text begins with these words. A text without them gives npos,
    // which also fails.
    EXPECT_EQ(0u, theFennick.getString(20067).toUtf8().find("You have not yet run the setup"));
    EXPECT_EQ("Unknown", theFennick.getModuleName(20011).toUtf8());
    EXPECT_EQ("Waiting for connection to membership server on %s",
              theFennick.getString(20074).toUtf8());
}

// Every numbered text of a string file, as its module reads it.
std::map<unsigned, std::string> catalogue(const std::string &path)
{
    const zeviq::ZKResourceModule module{ZKString(path)};
    std::map<unsigned, std::string> texts;
    // A file that cannot be opened yields no lines and so an empty map, which the callers assert
    // against before they compare anything.
    std::ifstream in(path);
    // Takes the number from a line such as "20044 = text", with or without leading blanks. Other
    // lines do not match.
    const std::regex numbered(R"(^\s*(\d+)\s*=)");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        ZKString text;
        // 0 stands for a line without a number and is skipped by the test below, so an entry
        // numbered 0 would never be listed.
        const unsigned id = std::regex_search(line, m, numbered) ? std::stoul(m[1]) : 0;
        // The line supplies only the number. The text is asked of the module, so it is compared as
        // the module reads it and not as it is spelled in the file.
        if (id && module.findString(id, text))
            texts[id] = text.toUtf8();
    }
    return texts;
}

TEST(StringTables, EachIdAProgramSharesWithTheLibraryShowsEachOnesOwnText)
{
    Installation install;
    ASSERT_TRUE(theAppConfig.init(20002, nullptr, false, false));
    const auto library = catalogue(ZK_RESOURCE_DIR "/Fennick.strings");
    ASSERT_FALSE(library.empty());
    for (const char *file : {"turnel/Turnel.strings", "quorral/Quorral.strings"}) {
        SCOPED_TRACE(file);
        const std::string path = std::string(ZK_RESOURCE_DIR "/") + file;
        const auto own = catalogue(path);
        ASSERT_FALSE(own.empty());
        // Searched first, as the programs put their own catalogue.
        zeviq::ZKResourceModule program{ZKString(path)};
        // Declared after the module it refers to and therefore destroyed before it. Both end with
        // each pass of the loop, so the second program is not tested with the first one's texts
        // still in the search.
        zeviq::ZKResourceGuard first(&program);
        // Two catalogues without a common number would pass without a single comparison, so at
        // least one is required.
        bool shared = false;
        for (const auto &[id, text] : library) {
            const auto mine = own.find(id);
            if (mine == own.end())
                continue;
            shared = true;
            SCOPED_TRACE(id);
            // One number, two routes: the general search gives the program's text, the library's
            // own lookup the library's.
            EXPECT_EQ(mine->second, ZKString::fromResource(id).toUtf8());
            EXPECT_EQ(text, theFennick.getString(id).toUtf8());
        }
        EXPECT_TRUE(shared);
    }
}

TEST(MagneticStripe, GivesTheCardNumber)
{
    // A leading delimiter is dropped, and so is the B after a percent sign, and the number ends at
    // the next separator: "%B4111^DOE/J^25?;4111=2512?" gives 4111, with the second track ignored.
    // "%ABC?" keeps its A, and an equals sign ends a number only after something, so "=123" stays
    // whole.
    const std::pair<const char *, const char *> cases[] = {
        {";1234567890123456=25121010000?", "1234567890123456"},
        {"%B1234567890123456^SMITH/JOHN^2512101?", "1234567890123456"},
        {"%B1234567890123456^SMITH/JOHN^2512101", "1234567890123456"},
        {"%B4111^DOE/J^25?;4111=2512?", "4111"},
        {"+123=45?", "123"},
        {"~77?", "77"},
        {"^NAME?", "NAME"},
        {"%ABC?", "ABC"},
        {"123456", "123456"},
        {"123=456", "123"},
        {"=123", "=123"},
        {"", ""},
    };
    for (const auto &[read, number] : cases)
        EXPECT_EQ(number, Fennick::parseMagneticStripeString(read).toUtf8()) << read;
    // These five can open a number.
    for (char c : std::string("%+;^~"))
        EXPECT_TRUE(Fennick::isMagneticStripeDelimiter(c)) << c;
    // The question mark and the equals sign end a number but do not count as delimiters here.
    for (char c : std::string("?=a1 "))
        EXPECT_FALSE(Fennick::isMagneticStripeDelimiter(c)) << c;
}

TEST(Answers, YesAndNoInAnyCaseAndByFirstLetter)
{
    Installation install;
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, false));
    // The columns are the text, the answer of isYes and that of isNo. Both may be false, as for an
    // empty text, so a caller cannot take "not yes" for no. A first letter counts only when it
    // stands alone: "n" is a no, "nope" is neither.
    const std::tuple<const char *, bool, bool> cases[] = {
        {"yes", true, false}, {"YES", true, false},   {"Y", true, false},  {"y", true, false},
        {"no", false, true},  {"No", false, true},    {"n", false, true},  {"", false, false},
        {"ye", false, false}, {"nope", false, false}, {"x", false, false},
    };
    for (const auto &[text, yes, no] : cases) {
        EXPECT_EQ(yes, theFennick.isYes(text)) << text;
        EXPECT_EQ(no, theFennick.isNo(text)) << text;
    }
}

TEST(Addresses, EmailAndPhoneChecks)
{
    const std::pair<const char *, bool> emails[] = {
        {"a@b.com", true}, {"a@bc.d", true},  {"a@b.c", false}, {"@bb.com", false},
        {"a@.com", false}, {"a@bcde", false}, {"abc", false},   {"", false},
    };
    for (const auto &[text, valid] : emails)
        EXPECT_EQ(valid, Fennick::isValidEmailAddress(text)) << text;
    // A plus sign is accepted once and only in front. Empty text and a lone plus pass, so a caller
    // that needs a number has to test for that itself.
    const std::pair<const char *, bool> phones[] = {
        {"+441234", true}, {"01234", true},  {"", true},      {"+", true},
        {"012 34", false}, {"01+23", false}, {"++12", false}, {"12a", false},
    };
    for (const auto &[text, valid] : phones)
        EXPECT_EQ(valid, Fennick::isValidPhoneNumber(text)) << text;
}

TEST(Names, FullnameFollowsTheFormatsBlankRule)
{
    Installation install;
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, false));
    const std::tuple<const char *, const char *, const char *, const char *, const char *> cases[] =
        {
            {"Mr", "John", "Smith", "", "Mr John Smith"},
            {"Mr", "  John Ronald  ", "Smith", "%I %L", "J R Smith"},
            {"Mr", "John", "Smith", "%L, %F", "Smith, John"},
            {"", "John", "Smith", "%T %F %L", " John Smith"},
            {"Dr", "\tAnn\t", "", "%T%F%L", "Dr Ann"},
            {"Mr", "John", "Smith", "%L%x", "Smith%x"},
            {"", "", "", "%T%F%L", ""},
        };
    // The format is printed because several rows share the same names and could not be told apart
    // without it.
    for (const auto &[title, names, surname, format, expected] : cases)
        EXPECT_EQ(expected, theAppConfig.fullname(title, names, surname, format).toUtf8())
            << "format \"" << format << "\"";
}

TEST(FlagColors, OutOfRangeTypesGiveTypeZerosColour)
{
    Installation install;
    // Type 0 gets a colour of its own before the start, so an answer of 0x123456 can only come
    // from that type.
    zeviq::zk_registry_setInteger(zeviq::ZKRegistryCurrentUser,
                                  std::string(fennicktest::ProductKey) + "/flags", "textcolor0",
                                  0x123456);
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, false));
    EXPECT_EQ(0x123456u, theAppConfig.getFlagTypeColor(0));
    // The types run from 0 to 10, so -1 and 11 are the nearest values outside on either side.
    EXPECT_EQ(0x123456u, theAppConfig.getFlagTypeColor(-1));
    EXPECT_EQ(0x123456u, theAppConfig.getFlagTypeColor(11));
    EXPECT_EQ(0x0078C8u, theAppConfig.getFlagTypeColor(1));
    // The last type in range still has its own colour, which puts the limit between 10 and 11.
    EXPECT_EQ(0x006400u, theAppConfig.getFlagTypeColor(10));
}

TEST(RecordTexts, DatesAndTimesInTheConfiguredPatterns)
{
    Installation install;
    // Both patterns are stored before init, so that the start finds them in place.
    zeviq::zk_registry_setString(zeviq::ZKRegistryCurrentUser, fennicktest::ProductKey,
                                 "dateformat", "YYYY-MM-DD");
    zeviq::zk_registry_setString(zeviq::ZKRegistryCurrentUser, fennicktest::ProductKey,
                                 "timeformat", "HH.mm");
    ASSERT_TRUE(theAppConfig.init(20011, nullptr, false, true));
    Contact contact;
    // This constructor takes day, month, year, while the time below begins with the year. The
    // pattern turns 24, 12, 1990 into 1990-12-24.
    contact.set("birthday", zeviq::ZKDate(24, 12, 1990));
    contact.set("created", zeviq::ZKLocalTime(2026, 3, 4, 9, 5, 7));
    EXPECT_EQ("1990-12-24", theFennick.getDateString(contact, "birthday", "none").toUtf8());
    // Hour 9 and minute 5 are padded to two digits and the seconds are dropped, giving 09.05.
    EXPECT_EQ("09.05", theFennick.getTimeString(&contact, "created", "none").toUtf8());
    // No field is set, so both functions return the fallback. Reference and pointer are swapped
    // against the calls above, which covers both forms of each function.
    Contact empty;
    EXPECT_EQ("none", theFennick.getDateString(&empty, "birthday", "none").toUtf8());
    EXPECT_EQ("none", theFennick.getTimeString(empty, "created", "none").toUtf8());
    // There is no fixture here to do it, and this start did ask for the database.
    theAppConfig.closeDatabase();
}

} // namespace
