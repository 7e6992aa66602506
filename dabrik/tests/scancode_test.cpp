// Scan codes and prefixes on a real database: loads, renames and unique keys in the codes'
// stored form on every engine, refused and odd codes, code generation, the default-prefix
// job, and the internal codes, type words and colours.
#include "DabrikTestSupport.h"

#include "dabrik/ScanCode.h"
#include "dabrik/ScanCodePrefix.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKString;

namespace {

class ScanCodes : public AttachedEngineTest {
protected:
    // The condition is added to the statement unchanged and must bring its own "where".
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
    // Builds a record that was never loaded, so save(false) on it inserts a row and remove deletes
    // nothing.
    static ScanCode code(const ZKString &text, int type, int objid)
    {
        ScanCode c;
        c.code(text);
        c.type(type);
        c.objid(objid);
        return c;
    }
};

TEST_P(ScanCodes, LookUpsCompareTheStoredFormOnEveryEngine)
{
    // Two things change on the way in: letters become upper case and the trailing blanks go. The
    // lookups below are measured against that form.
    ScanCode stored = code("mbr000042  ", ScanCode::TypeContact, 42);
    ASSERT_TRUE(stored.save(false));
    EXPECT_EQ("MBR000042", stored.code()) << "the record holds the code as stored";
    EXPECT_EQ(1, count("scancode", "where code = 'MBR000042'"));

    struct Case {
        const char *name;
        ZKString code;
        bool found;
    };
    // Case and trailing blanks are evened out before the comparison, and nothing else is. A
    // leading blank or a trailing tab makes a different code, and a code one character short does
    // not match as a beginning.
    const Case cases[] = {
        {"as stored", "MBR000042", true},
        {"lower case", "mbr000042", true},
        {"mixed case with trailing blanks", "Mbr000042   ", true},
        {"a leading blank", " MBR000042", false},
        {"one character short", "MBR00004", false},
        {"a trailing tab", "MBR000042\t", false},
        {"an accented letter for a plain one", u"MBR00004\u00c2", false},
        {"empty", "", false},
        {"blanks only", "   ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScanCode found;
        EXPECT_EQ(c.found, found.load(c.code));
        // A load that finds nothing must also leave the record marked as not loaded, because save
        // and remove depend on that state.
        EXPECT_EQ(c.found, found.isLoaded());
        if (c.found) {
            EXPECT_EQ(42, found.objid());
            EXPECT_EQ(ScanCode::TypeContact, found.type());
        }
    }
    // The second way in is by kind and object together. Object 42 exists as a contact, so asking
    // for vehicle 42 must fail.
    ScanCode byObject;
    ASSERT_TRUE(byObject.load(ScanCode::TypeContact, 42));
    EXPECT_EQ("MBR000042", byObject.code());
    EXPECT_FALSE(byObject.load(ScanCode::TypeVehicle, 42));
    // Equality looks at the code alone: the right-hand side has type 0 and object 0 and is still
    // equal, and its lower case does not matter.
    EXPECT_TRUE(ScanCode(stored) == code("mbr000042", 0, 0));
    EXPECT_FALSE(ScanCode(stored) == code("MBR000043", 0, 0));
}

TEST_P(ScanCodes, UniqueKeysRefuseTheSameCodeInAnyCaseAndASecondCodeOfAnObject)
{
    ASSERT_TRUE(code("ABC1", ScanCode::TypeContact, 1).save(false));
    struct Case {
        const char *name;
        ZKString code;
        int type, objid;
    };
    // The first three use a free object, vehicle 9, so only the code can collide. The last has a
    // free code, so only the pair of contact and object 1 can.
    const Case refused[] = {
        {"the same code", "ABC1", ScanCode::TypeVehicle, 9},
        {"the same code in lower case", "abc1", ScanCode::TypeVehicle, 9},
        {"the same code with a trailing blank", "ABC1 ", ScanCode::TypeVehicle, 9},
        {"a second code for one object", "ABC2", ScanCode::TypeContact, 1},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(code(c.code, c.type, c.objid).save(false));
        // The count is taken after each refusal, so a row that slipped in is reported under the
        // case that caused it.
        EXPECT_EQ(1, count("scancode"));
    }
    ScanCode loaded;
    ASSERT_TRUE(loaded.load("ABC1"));
    // With false a loaded record updates its own row. With true it is inserted again although it
    // was loaded, and meets the unique key.
    EXPECT_FALSE(loaded.save(true)) << "forced: an insert of the code it holds";
    EXPECT_EQ(1, count("scancode"));
}

TEST_P(ScanCodes, RenameThroughTheSavedKeyThenSaveUnderTheNewCode)
{
    // A fixed clock lets the created and updated times be compared exactly.
    DabrikClock::set(zeviq::ZKLocalTime(2026, 4, 1, 9, 0, 0));
    ASSERT_TRUE(code("OLD1", ScanCode::TypeVehicle, 5).save(false));
    ASSERT_TRUE(code("OTHER", ScanCode::TypeVehicle, 6).save(false));

    ScanCode record;
    ASSERT_TRUE(record.load("OLD1"));
    // Only the field changes here. The saved key is still OLD1, and the save uses it to find the
    // row that will become NEW1.
    record.code("new1");
    // One minute, in milliseconds, sets the two stamps apart: created has to stay at 9:00 while
    // updated moves to 9:01.
    DabrikClock::advance(60 * 1000);
    ASSERT_TRUE(record.save(false));
    EXPECT_EQ("NEW1", record.code());
    // Still two rows, so the rename changed the old one and did not insert beside it.
    EXPECT_EQ(2, count("scancode"));
    EXPECT_EQ(0, count("scancode", "where code = 'OLD1'"));
    ScanCode renamed;
    ASSERT_TRUE(renamed.load("NEW1"));
    EXPECT_EQ(5, renamed.objid());
    EXPECT_EQ(zeviq::ZKLocalTime(2026, 4, 1, 9, 0, 0), renamed.created());
    EXPECT_EQ(zeviq::ZKLocalTime(2026, 4, 1, 9, 1, 0), renamed.updated());

    // The second save finds the row under the new code.
    record.objid(7);
    // If the saved key had stayed at OLD1 after the rename, this save would miss the row and
    // object 7 would not be read back.
    ASSERT_TRUE(record.save(false));
    ASSERT_TRUE(renamed.load("NEW1"));
    EXPECT_EQ(7, renamed.objid());

    // A rename onto another row's code is refused and leaves both rows as they were.
    record.code("other");
    // The lower-case spelling has to collide with OTHER too, since the unique key works on the
    // stored form.
    EXPECT_FALSE(record.save(false));
    ASSERT_TRUE(renamed.load("NEW1"));
    ScanCode other;
    ASSERT_TRUE(other.load("OTHER"));
    EXPECT_EQ(6, other.objid());

    // A rename to a code that cannot be stored runs nothing.
    record.code(ZKString(33, u'X'));
    // The code is 33 characters long, one more than the longest that can be stored. The row must
    // still be found under NEW1 afterwards.
    EXPECT_FALSE(record.save(false));
    EXPECT_TRUE(renamed.load("NEW1"));
}

TEST_P(ScanCodes, RemoveByTheSavedKey)
{
    ASSERT_TRUE(code("GONE", ScanCode::TypeContact, 3).save(false));
    // It carries the same values as the stored row but has no saved key. Matching values must not
    // be enough to delete something.
    ScanCode never = code("GONE", ScanCode::TypeContact, 3);
    EXPECT_TRUE(never.remove()) << "a record never loaded: true, and nothing deleted";
    EXPECT_EQ(1, count("scancode"));

    ScanCode loaded;
    ASSERT_TRUE(loaded.load("gone"));
    // The unsaved new code must not mislead the remove, which has to delete the row loaded as
    // GONE.
    loaded.code("SOMETHING ELSE");
    ASSERT_TRUE(loaded.remove());
    EXPECT_EQ(0, count("scancode"));
    EXPECT_EQ("SOMETHING ELSE", loaded.code()) << "the record keeps its values";

    // Without its saved key a cleared record no longer addresses the row it once came from.
    loaded.clear();
    EXPECT_FALSE(loaded.isLoaded());
    EXPECT_TRUE(loaded.getSavedIdentifier("code").isEmpty()) << "clear forgets the saved key";
}

TEST_P(ScanCodes, OddAndOversizedCodesAreRefusedOrNotFoundAndNeverStoredCut)
{
    struct Case {
        const char *name;
        ZKString code;
        bool stored; // saved and read back as given (in upper case)
    };
    // Quotes and backslashes must come back exactly as given on each engine, whatever that engine
    // makes of them inside a literal. The NUL case passes its length of 3, as the string would
    // otherwise end after the A. The long codes use different letters, so the 32 Qs that are
    // stored cannot be taken for a cut version of the Rs or Ss.
    const Case cases[] = {
        {"a quote", "O'BRIEN", true},
        {"quotes and a statement", "A'; DELETE FROM SCANCODE; --", true},
        {"a backslash", "A\\B", true},
        {"a backslash before a quote", "A\\'B", true},
        {"a double quote", "A\"B", true},
        {"32 characters", ZKString(32, u'Q'), true},
        {"33 characters", ZKString(33, u'R'), false},
        {"200 characters", ZKString(200, u'S'), false},
        {"a NUL", ZKString(u"A\0B", 3), false},
        {"a line break", "A\nB", false},
        {"a letter outside ASCII", u"\u00e9T\u00c9", false},
    };
    // Each case gets its own object, starting at 101. With a shared one, the key on kind and
    // object would refuse the second code for the wrong reason.
    int objid = 100;
    long long rows = count("scancode");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScanCode saved = code(c.code, ScanCode::TypeContact, ++objid);
        EXPECT_EQ(c.stored, saved.save(false));
        // The expected total grows only for codes that should be stored, so a refused code that
        // still left a row shows at once.
        rows += c.stored ? 1 : 0;
        EXPECT_EQ(rows, count("scancode"));
        ScanCode found;
        EXPECT_EQ(c.stored, found.load(c.code));
        if (c.stored) {
            // Stored codes are compared in upper case, because that is the only change allowed to
            // them.
            EXPECT_EQ(c.code.upper(), found.code());
        }
        // Nothing of a refused code went in under a shorter one.
        EXPECT_FALSE(found.load(ScanCode::TypeContact, objid) && !c.stored);
        // For the 33 Rs this looks up 32 Rs, which is what a silent cut to the column's width
        // would have left behind.
        if (!c.stored && c.code.length() > ScanCode::CodeLength) {
            EXPECT_FALSE(found.load(c.code.left(ScanCode::CodeLength)));
        }
    }
    // Object 102 belongs to the second case, the one with a DELETE inside. Its row being there
    // shows that the text was not run.
    EXPECT_EQ(1, count("scancode", "where objid = 102")) << "the quoted statement stayed text";
}

TEST_P(ScanCodes, GenerateCodeFromThePrefixOfAKind)
{
    // A second prefix for contacts, under id 5 and with only two digits, beside the default one
    // under id 0.
    ScanCodePrefix own;
    own.code("x");
    own.type(ScanCode::TypeContact);
    own.id(5);
    own.digits(2);
    ASSERT_TRUE(own.save(false));
    struct Case {
        int number, type, id;
        const char *code;
    };
    // The number of digits is a minimum: 42 is padded to MBR000042, while 1234567 has seven digits
    // and is kept whole. Id 5 gives X03 for 3 and X123 for 123. Where no prefix matches, the
    // number stands alone with six digits. Contact with id 9 shows that an unknown id does not
    // fall back to the default of id 0.
    const Case cases[] = {
        {42, ScanCode::TypeContact, 0, "MBR000042"},
        {1234567, ScanCode::TypeContact, 0, "MBR1234567"},
        {7, ScanCode::TypeStockCategory, 0, "SCTY0007"},
        {3, ScanCode::TypePass, 0, "PASS00003"},
        {1, ScanCode::TypeInvoice, 0, "INV000001"},
        {3, ScanCode::TypeContact, 5, "X03"},
        {123, ScanCode::TypeContact, 5, "X123"},
        {42, ScanCode::TypeFacility, 0, "000042"},
        {42, ScanCode::TypeContact, 9, "000042"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.code, ScanCodePrefix::generateCode(c.number, c.type, c.id).toUtf8())
            << c.number << " " << c.type << " " << c.id;
    EXPECT_EQ("X", ScanCodePrefix::getTypePrefix(ScanCode::TypeContact, 5).toUtf8());
    EXPECT_TRUE(ScanCodePrefix::getTypePrefix(ScanCode::TypeFacility, 0).isEmpty());
}

TEST_P(ScanCodes, PrefixesKeepTheirCodesAsScanCodesDo)
{
    ScanCodePrefix tooLong;
    tooLong.code("ABCDEFGHI");
    // No default prefix has type 12, so a count of 0 below can only mean that the refused row was
    // not written.
    tooLong.type(12);
    EXPECT_FALSE(tooLong.save(false)) << "nine characters in a column of eight";
    EXPECT_EQ(0, count("scancodeprefix", "where type = 12"));

    ScanCodePrefix prefix;
    // Loads one of the defaults, MBR, in lower case, and so gets the record a saved key for the
    // rename that follows.
    ASSERT_TRUE(prefix.load("mbr"));
    EXPECT_EQ(ScanCode::TypeContact, prefix.type());
    prefix.code("abcdefgh");
    ASSERT_TRUE(prefix.save(false)) << "a rename to eight characters";
    // The prefix is looked up by kind here, so the new code is read from the table and not from
    // the record.
    EXPECT_EQ("ABCDEFGH", ScanCodePrefix::getTypePrefix(ScanCode::TypeContact, 0).toUtf8());
    ScanCodePrefix same;
    same.code("Pass");
    // The type is free, so the refusal can only come from the code, which becomes PASS in its
    // stored form.
    same.type(12);
    EXPECT_FALSE(same.save(false)) << "the pass prefix in another case";
    ScanCodePrefix never;
    EXPECT_TRUE(never.remove());
    // Removing the renamed record right after its save works only if the saved key moved to
    // ABCDEFGH.
    ASSERT_TRUE(prefix.remove());
    EXPECT_TRUE(ScanCodePrefix::getTypePrefix(ScanCode::TypeContact, 0).isEmpty());
}

// The defaults in the order the job writes them.
const std::vector<std::tuple<int, std::string, int>> DefaultPrefixes = {
    {2, "MBR", 6},   {3, "PASS", 5}, {4, "T", 6},    {5, "VEH", 6},  {6, "RWD", 6},
    {7, "STK", 6},   {8, "ORD", 6},  {9, "INV", 6},  {11, "EST", 6}, {10, "QTE", 6},
    {14, "SCTY", 4}, {15, "CNF", 5}, {17, "CBK", 5}, {16, "CDL", 5}, {18, "WPG", 5},
    {19, "WAG", 5},  {20, "WSA", 5}, {21, "WEG", 5}, {22, "WSE", 5},
};

TEST_P(ScanCodes, DefaultPrefixJobWritesWhatIsMissingOnce)
{
    // Reads the table as sorted tuples of type, code and digits, so the comparisons do not depend
    // on the order in which rows come back.
    const auto prefixes = [] {
        zeviq::ZKArray<ScanCodePrefix> rows;
        EXPECT_TRUE(ScanCodePrefix::loadRecords(rows, "", ""));
        std::vector<std::tuple<int, std::string, int>> out;
        for (const ScanCodePrefix &p : rows)
            out.emplace_back(p.type(), p.code().toUtf8(), p.digits());
        std::sort(out.begin(), out.end());
        return out;
    };
    auto expected = DefaultPrefixes;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, prefixes()) << "the attach wrote the defaults";
    // The job records the level it has reached under this option, and the steps below steer it by
    // changing that number.
    EXPECT_EQ(6, db.getOptionInteger("tablecheck", "ScanCodePrefix", 0));
    EXPECT_EQ(0, count("scancodeprefix", "where id <> 0"));

    // Below level 6 with a default member prefix of its own: that one is kept.
    exec("delete from scancodeprefix");
    // The deleted defaults leave only this row, a contact prefix that differs from the default in
    // both code and digits.
    exec("insert into scancodeprefix (code, type, id, digits) values ('M', 2, 0, 4)");
    // The recorded level must go below 6 again. At 6 the job counts as done and would leave the
    // table with the single row.
    ASSERT_EQ(0u, db.setOptionInteger("tablecheck", "ScanCodePrefix", 5));
    EXPECT_EQ(0u, ScanCodePrefix::onAttach(nullptr));
    // Type 2 is the lowest, so after sorting the MBR row comes first. It is exchanged for M with 4
    // digits, and the other eighteen must have been written again.
    expected.erase(expected.begin());
    expected.insert(expected.begin(), {2, "M", 4});
    EXPECT_EQ(expected, prefixes());
    EXPECT_EQ(6, db.getOptionInteger("tablecheck", "ScanCodePrefix", 0));

    // Done once: a second run, and one after the rows went, write nothing.
    const std::string before = dabriktest::snapshot(db);
    EXPECT_EQ(0u, ScanCodePrefix::onAttach(nullptr));
    // The snapshot is taken of the database and not just of this table, so a change to the
    // recorded level would show as well.
    EXPECT_EQ(before, dabriktest::snapshot(db));
    exec("delete from scancodeprefix");
    // It is the level that decides, not the content of the table: prefixes that a user has deleted
    // do not come back.
    EXPECT_EQ(0u, ScanCodePrefix::onAttach(nullptr));
    EXPECT_EQ(0, count("scancodeprefix"));
}

DABRIK_ENGINE_TESTS(ScanCodes);

// The note is kept apart from the description because it is appended only when program notes are
// asked for.
struct InternalCase {
    const char *code;
    int objid;
    const char *description;
    const char *note;
};
// The order matters, as the test compares entry by entry with the list it is given. The object ids
// are not unique: YES and YESPLEASE share 1, and NO and NOTHANKS share 0, so a code cannot be
// recognised by its number alone.
const InternalCase InternalCodeTable[] = {
    {"YES", 1, "Yes", ""},
    {"NO", 0, "No", ""},
    {"YESPLEASE", 1, "Yes Please", ""},
    {"NOTHANKS", 0, "No Thanks", ""},
    {"LOGOFF", 2, "Logoff", ""},
    {"ISSUETEMP", 3, "Issue temporary card", "\n(Virir Uvovod Only)"},
    {"AUTOMODE", 4, "Set Auto Entry/Exit Mode", "\n(Virir Uvovod Only)"},
    {"ENTRYMODE", 5, "Set Entry Mode", "\n(Virir Uvovod Only)"},
    {"EXITMODE", 6, "Set Exit Mode", "\n(Virir Uvovod Only)"},
    {"CLEARSESSION", 7, "Clear Current Session Data", "\n(Virir Uvovod Only)"},
    {"CASH", 8, "Cash Payment", "\n(Vantler Only)"},
    {"CARD", 9, "Card Payment", "\n(Vantler Only)"},
    {"CHEQUE", 10, "Cheque/Check Payment", "\n(Vantler Only)"},
    {"VOID", 11, "Void Transaction", "\n(Vantler Only)"},
    {"ACCEPT", 12, "Accept Transactions\n(No Payment Required)", "\n(Vantler Only)"},
    {"NEW", 13, "New Member", "\n(Vantler Only)"},
    {"RENEW", 14, "Renew Membership", "\n(Vantler Only)"},
    {"PASS", 15, "Sell/Activate Pass", "\n(Vantler Only)"},
    {"NOTE", 16, "Enter transaction note", "\n(Vantler Only)"},
    {"ADDPOINTS", 17, "Add Loyalty Points", "\n(Vantler Only)"},
    {"REDEEMPOINTS", 18, "Redeem Loyalty Points", "\n(Vantler Only)"},
};

// The library's strings, as a program has them once its configuration is attached; a
// library object of the test's own takes them away again at its end.
class WithStrings : public ::testing::Test {
protected:
    void SetUp() override { strings.attachAppConfig(config.config.get()); }
    // The order of these members matters. The configuration is built on the folder, and the
    // strings are attached to the configuration, so the library object comes last and is destroyed
    // first.
    zktest::TempFolder tmp;
    dabriktest::TestConfig config{tmp, ZK_RESOURCE_DIR};
    Dabrik strings;
};

using InternalCodes = WithStrings;

TEST_F(InternalCodes, WithAndWithoutProgramNotes)
{
    for (const bool notes : {false, true}) {
        SCOPED_TRACE(notes ? "with notes" : "without notes");
        zeviq::ZKArray<ScanCode> codes;
        // The list starts with a record in it. The size of exactly 21 shows that getInternalCodes
        // empties the list before filling it.
        codes.add(ScanCode());
        ScanCode::getInternalCodes(codes, notes);
        ASSERT_EQ(21, codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            const InternalCase &c = InternalCodeTable[i];
            EXPECT_EQ(c.code, codes[i].code().toUtf8());
            EXPECT_EQ(ScanCode::TypeInternal, codes[i].type());
            EXPECT_EQ(c.objid, codes[i].objid());
            EXPECT_EQ(std::string(c.description) + (notes ? c.note : ""),
                      codes[i].description().toUtf8());
            // Internal codes are built in memory, so they must not look like rows read from the
            // table.
            EXPECT_FALSE(codes[i].isLoaded());
        }
    }
    // The same rules hold as for stored codes: case and trailing blanks do not count, while a
    // leading blank or a tab does. YE and YESS guard against matching a part of a code or a longer
    // one.
    const std::pair<const char *, bool> cases[] = {
        {"CLEARSESSION", true}, {"clearsession", true}, {"YES ", true},  {"MBR000001", false},
        {"YE", false},          {"YESS", false},        {" YES", false}, {"", false},
        {"REDEEMPOINTS", true}, {"NOTE\t", false},
    };
    for (const auto &[code, internal] : cases)
        EXPECT_EQ(internal, ScanCode::isInternalCode(code)) << '"' << code << '"';
}

TEST_F(InternalCodes, TypeWordsAndColoursOfBothClasses)
{
    // The two classes have separate word lists, so each type carries two words. The colour belongs
    // to the scan code only.
    struct Case {
        int type;
        const char *scanWord, *prefixWord;
        unsigned colour;
    };
    // Type 2 is Contact for a code and Member for a prefix. From 7 upwards the scan code has no
    // word of its own and falls back to Unknown with its colour, while prefixes are named up to
    // 18. The values 23 and -1 lie just outside the 23 types, 0 to 22, and must give the fallback
    // too.
    const Case cases[] = {
        {0, "Unknown", "Unknown", 0x0000ff},
        {1, "Internal", "Internal", 0x000078},
        {2, "Contact", "Member", 0x007800},
        {3, "Pass", "Pass", 0x780000},
        {4, "Transaction", "Transaction", 0x000000},
        {5, "Vehicle", "Vehicle", 0x007878},
        {6, "Loyalty Reward", "Loyalty Reward", 0x780078},
        {7, "Unknown", "Stock", 0x0000ff},
        {8, "Unknown", "Order", 0x0000ff},
        {9, "Unknown", "Invoice", 0x0000ff},
        {10, "Unknown", "Quote", 0x0000ff},
        {11, "Unknown", "Estimate", 0x0000ff},
        {12, "Unknown", "Facility", 0x0000ff},
        {13, "Unknown", "Organisiation", 0x0000ff},
        {14, "Unknown", "Stock Category", 0x0000ff},
        {15, "Unknown", "Conference", 0x0000ff},
        {16, "Unknown", "Conference Delegate", 0x0000ff},
        {17, "Unknown", "Conference Booking", 0x0000ff},
        {18, "Unknown", "Web Page", 0x0000ff},
        {19, "Unknown", "Unknown", 0x0000ff},
        {22, "Unknown", "Unknown", 0x0000ff},
        {23, "Unknown", "Unknown", 0x0000ff},
        {-1, "Unknown", "Unknown", 0x0000ff},
    };
    EXPECT_EQ(23, ScanCode::getTypeCount());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ScanCode code;
        code.type(c.type);
        EXPECT_EQ(c.scanWord, code.typeAsString().toUtf8());
        EXPECT_EQ(c.colour, code.typeColor());
        ScanCodePrefix prefix;
        prefix.type(c.type);
        EXPECT_EQ(c.prefixWord, prefix.typeAsString().toUtf8());
    }
}

} // namespace
