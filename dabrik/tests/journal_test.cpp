// Journals on a real database: headers, lines and payments, a journal saved with its lines
// and payments as a unit or not at all, workstations writing at once, and the words of
// payment and entry types.
#include "ChildProcess.h"
#include "DabrikTestSupport.h"
#include "FailingStatements.h"

#include "dabrik/Journal.h"

#include <map>
#include <sstream>

using dabriktest::AttachedEngineTest;
using zeviq::ZKString;

namespace {

// The helpers build lines and payments without a journal id. Either the test sets one, or saving
// them together with a journal fills it in.
class Journals : public AttachedEngineTest {
protected:
    // The table text may carry an alias, as in "journalentry e", which a subquery in the condition
    // can then refer to.
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
    // The code doubles as the description, and the entry number is the line's position within its
    // journal. The amount is in hundredths, so 1500 is 15.00.
    static JournalEntry line(int entry, const char *code, long long amount)
    {
        JournalEntry e;
        e.entry(entry);
        e.type(JournalEntry::TypeTransactionCode);
        e.subtype(1000);
        e.code(code);
        e.amount(zeviq::ZKMoney(amount));
        e.description(code);
        return e;
    }
    static JournalPayment paid(int entry, int type, long long amount)
    {
        JournalPayment p;
        p.entry(entry);
        p.type(type);
        p.amount(zeviq::ZKMoney(amount));
        return p;
    }
};

TEST_P(Journals, HeadersTakeNewIdsAndLinesAreStoredAsGiven)
{
    // Starting at 500 keeps the new ids well apart from the 7 that is set by hand below.
    ASSERT_EQ(0u, db.setNextID(Journal::IdCounter, "", 500));
    Journal journal;
    journal.member(42);
    journal.payment(Journal::PaymentCash);
    journal.amount(zeviq::ZKMoney(1500));
    journal.id(7);
    ASSERT_TRUE(journal.save());
    EXPECT_EQ(500, journal.id()) << "whatever id it held";
    // Saving does not turn a new journal into a loaded one, so another save inserts again under
    // the next id. To change a stored journal, load it first, as is done below.
    ASSERT_TRUE(journal.save()) << "saved again while not loaded: a second journal";
    EXPECT_EQ(501, journal.id());
    EXPECT_EQ(2, count("journal"));

    zeviq::ZKArray<Journal> read;
    ASSERT_TRUE(Journal::loadRecords(read, "", ""));
    ASSERT_EQ(2, read.size());
    read[0].amount(zeviq::ZKMoney(1600));
    ASSERT_TRUE(read[0].save()) << "a loaded journal is updated";
    // Checking id and amount together shows that the update hit journal 500, and the count after
    // it that no third row was added.
    EXPECT_EQ(1, count("journal", "where amount = 1600 and id = 500"));
    EXPECT_EQ(2, count("journal"));

    // Each round saves a fresh object with the same journal id and entry number. Neither the save
    // nor the table may treat that pair as unique.
    for (int i = 0; i < 2; ++i) {
        JournalEntry same = line(1, "DAY", 500);
        same.id(500);
        ASSERT_TRUE(same.save());
    }
    EXPECT_EQ(2, count("journalentry", "where id = 500 and entry = 1"))
        << "two lines with one journal id and one number";
}

TEST_P(Journals, AJournalWithItsLinesAndPaymentsIsSavedAsAUnit)
{
    // The figures agree with each other: lines of 1000, 1500 and 500 and payments of 2000 and 1000
    // both come to the journal's 3000.
    Journal journal;
    journal.payment(Journal::PaymentMulti);
    journal.amount(zeviq::ZKMoney(3000));
    zeviq::ZKArray<JournalEntry> lines;
    lines.add(line(1, "DAY", 1000));
    lines.add(line(2, "SWIM", 1500));
    lines.add(line(3, "TOWEL", 500));
    zeviq::ZKArray<JournalPayment> payments;
    payments.add(paid(1, 1, 2000));
    payments.add(paid(2, 2, 1000));
    ASSERT_TRUE(journal.save(lines, payments));
    const std::string id = std::to_string(journal.id());
    EXPECT_EQ(3, count("journalentry", "where id = " + id));
    EXPECT_EQ(2, count("journalpayment", "where id = " + id));
    // The save writes the new id into the caller's own arrays, so lines and payments can be used
    // afterwards without being read back.
    EXPECT_EQ(journal.id(), lines[2].id());
    EXPECT_EQ(journal.id(), payments[1].id());
    EXPECT_EQ(1, count("journal"));
}

TEST_P(Journals, WhenALineFailsNothingOfTheJournalStays)
{
    ASSERT_EQ("", dabriktest::failStatements(db, *scratch, "journalentry", "insert", "entry", 3));
    Journal journal;
    zeviq::ZKArray<JournalEntry> lines;
    lines.add(line(1, "DAY", 1000));
    lines.add(line(2, "SWIM", 1500));
    lines.add(line(3, "TOWEL", 500));
    zeviq::ZKArray<JournalPayment> payments;
    payments.add(paid(1, 1, 3000));
    EXPECT_FALSE(journal.save(lines, payments));
    EXPECT_EQ(0, count("journal"));
    EXPECT_EQ(0, count("journalentry"));
    EXPECT_EQ(0, count("journalpayment"));

    // Positions count from zero, so this takes out the third line, the refused one. The failed
    // save must leave the journal, the lines and the payment fit to be saved again.
    lines.remove(2);
    ASSERT_TRUE(journal.save(lines, payments)) << "the same journal without the refused line";
    EXPECT_EQ(1, count("journal"));
    EXPECT_EQ(2, count("journalentry"));
}

TEST_P(Journals, EightWorkstationsGetDistinctIdsThatRiseWithTheirTime)
{
    // Eight processes writing 500 journals each make 4000 in all, with one line per journal.
    constexpr int Workstations = 8, Each = 500;
    std::vector<std::unique_ptr<zktest::ChildProcess>> stations;
    for (int i = 1; i <= Workstations; ++i) {
        // Each child is given the engine type and parameters of this test's scratch database, so
        // they all compete for the same id counter. The last argument is the workstation's own
        // number.
        stations.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_RECORDS_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8(),
            "journals", std::to_string(Each), std::to_string(i)}));
        ASSERT_TRUE(stations.back()->started());
        // No station starts writing until each one has reported ready. Otherwise the first could
        // be finished before the last had started, and nothing would run at the same time.
        ASSERT_EQ("ready", stations.back()->readLine());
    }
    // The signal goes to all the stations before any is waited for; waiting inside this loop would
    // make them run one after another.
    for (auto &s : stations)
        s->write("go\n");
    for (auto &s : stations)
        EXPECT_EQ(0, s->wait()) << "every journal of every workstation was saved";

    EXPECT_EQ(Workstations * Each, count("journal"));
    // Compared with the plain count above, this shows that no id was handed out twice.
    EXPECT_EQ(Workstations * Each,
              dabriktest::number(db, "select count(distinct id) from journal"));
    EXPECT_EQ(Workstations * Each, count("journalentry"));
    EXPECT_EQ(
        0, count("journalentry e", "where not exists (select 1 from journal j where j.id = e.id)"));
    // Per workstation, in the order it wrote them (sessioncount), ids and times rise.
    zeviq::ZKArray<Journal> all;
    // With this order the journals of one workstation follow each other in the order they were
    // written, so a single pass can compare neighbours.
    ASSERT_TRUE(Journal::loadRecords(all, "", "order by terminal, sessioncount"));
    // Holds, for each workstation, the id and entry time of the latest journal seen.
    std::map<int, std::pair<int, zeviq::ZKLocalTime>> last;
    for (const Journal &j : all) {
        auto it = last.find(j.terminal());
        if (it != last.end()) {
            EXPECT_LT(it->second.first, j.id()) << "workstation " << j.terminal();
            // Ids must rise strictly, but two journals may share an entry time when they are
            // written within one tick of the clock.
            EXPECT_LE(it->second.second, j.entrytime()) << "workstation " << j.terminal();
        }
        last[j.terminal()] = {j.id(), j.entrytime()};
    }
    // One entry per workstation number: fewer than eight would mean that stations had shared a
    // number and the checks above had mixed their journals.
    EXPECT_EQ(static_cast<size_t>(Workstations), last.size());
}

TEST_P(Journals, MemberNamesAreFoundOnceAndDroppedWithTheMember)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig config(tmp, ZK_RESOURCE_DIR);
    // Declared after the configuration it is attached to, so it is destroyed first and never
    // outlives it.
    Dabrik strings;
    strings.attachAppConfig(config.config.get());
    exec("insert into contact (id, name, surname) values (42, 'Ann', 'Lee')");
    // An empty first name must not leave a space in front: the expected text is "Moss".
    exec("insert into contact (id, name, surname) values (43, '', 'Moss')");
    Journal journal;
    EXPECT_EQ("", journal.memberAsString().toUtf8()) << "no member";
    journal.member(42);
    EXPECT_EQ("Ann Lee", journal.memberAsString().toUtf8());
    // The row is changed behind the journal's back. A fresh query would now give "Changed Lee", so
    // the old text proves that the name was kept.
    exec("update contact set name = 'Changed' where id = 42");
    EXPECT_EQ("Ann Lee", journal.memberAsString().toUtf8()) << "found once";
    Journal copy = journal;
    EXPECT_EQ("Ann Lee", copy.memberAsString().toUtf8()) << "the copy has the name";
    journal.member(43);
    EXPECT_EQ("Moss", journal.memberAsString().toUtf8()) << "the new member's, not the cached";
    // No contact has this number, so the text falls back to the number itself.
    journal.member(44);
    EXPECT_EQ("Contact ID 44", journal.memberAsString().toUtf8());
    journal.clear();
    EXPECT_EQ("", journal.memberAsString().toUtf8());
}

TEST(JournalRecords, ClearKeepsTheLoggingColumns)
{
    // With the clock fixed, the entry time a new journal takes at construction is known exactly.
    const zeviq::ZKLocalTime moment(2026, 7, 1, 12, 0, 0);
    DabrikClock::set(moment);
    Journal journal;
    EXPECT_EQ(moment, journal.entrytime());
    journal.setStandardLoggingParams(3, 4, "Front desk", "till-1", 7, 9, 20001);
    journal.member(42);
    journal.payment(Journal::PaymentCard);
    journal.amount(zeviq::ZKMoney(900));
    journal.passcode("PASS00001");
    journal.entrycount(2);
    // The step is in milliseconds, so the clock now stands at 12:00:01. Clearing has to take that
    // new time instead of keeping the 12:00:00 from construction.
    DabrikClock::advance(1000);
    journal.clear();
    EXPECT_EQ(3, journal.organisation());
    EXPECT_EQ(4, journal.facility());
    EXPECT_EQ("Front desk", journal.location().toUtf8());
    EXPECT_EQ("till-1", journal.hostname().toUtf8());
    EXPECT_EQ(7, journal.terminal());
    EXPECT_EQ(9, journal.operatorID());
    EXPECT_EQ(20001, journal.softwareID());
    EXPECT_EQ(0, journal.member());
    EXPECT_EQ(0, journal.payment());
    EXPECT_TRUE(journal.amount().isZero());
    EXPECT_TRUE(journal.passcode().isEmpty());
    EXPECT_EQ(0, journal.entrycount());
    EXPECT_EQ(zeviq::ZKLocalTime(2026, 7, 1, 12, 0, 1), journal.entrytime());
    // The clock is shared by the whole process, so it has to run freely again before other tests
    // use it.
    DabrikClock::reset();

    // Names are case-sensitive here: "MEMBER" is the display form, empty when there is no member,
    // while "member" gives the column's value, 0.
    EXPECT_EQ("", journal.getString("MEMBER").toUtf8());
    EXPECT_EQ("0", journal.getString("member").toUtf8()) << "other names: the column's text";
    journal.member(42);
    EXPECT_EQ("42", journal.getString("MEMBER").toUtf8());
    journal.amount(zeviq::ZKMoney(900));
    EXPECT_EQ("9.00", journal.paymentAmountAsString().toUtf8());
}

TEST(JournalRecords, WordsOfPaymentAndEntryTypes)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig config(tmp, ZK_RESOURCE_DIR);
    Dabrik strings;
    strings.attachAppConfig(config.config.get());
    // The functions below that turn types into words are given no library object, so the string
    // table is added to the global one and not to the local one above.
    theDabrik.addStringTable(ZKString(ZK_RESOURCE_DIR "/Dabrik.ini"), true);
    // The known types run from -1 to 10; -2 and 11 lie just outside and must give "Unknown".
    const std::pair<int, const char *> payments[] = {
        {-2, "Unknown"},   {-1, "Multiple"}, {0, "None"},    {1, "Cash"},       {2, "Card"},
        {3, "Pass"},       {4, "Cheque"},    {5, "Account"}, {6, "Debit Card"}, {7, "Credit Card"},
        {8, "MasterCard"}, {9, "Visa"},      {10, "PayPal"}, {11, "Unknown"},
    };
    for (const auto &[type, word] : payments)
        EXPECT_EQ(word, Journal::paymentTypeAsString(type).toUtf8()) << type;
    const std::pair<int, const char *> entries[] = {
        {0, "Unknown"},         {1, "Transaction Code"},
        {2, "Pass Usage"},      {12, "Redeem Points as Reward"},
        {19, "Charge Account"}, {20, "Unknown"},
    };
    for (const auto &[type, word] : entries)
        EXPECT_EQ(word, JournalEntry::typeAsString(type).toUtf8()) << type;
    // Payment rows have a word list of their own. Type 2 is "Credit/Debit Card" here but "Card" on
    // a journal, and 6 is unknown here but "Debit Card" there, so the two lists cannot be merged.
    const std::pair<int, const char *> paymentRows[] = {
        {0, "None"},    {1, "Cash"},         {2, "Credit/Debit Card"},
        {3, "Pass"},    {4, "Cheque/Check"}, {5, "Account Credit/Debit"},
        {6, "Unknown"}, {-1, "Unknown"},
    };
    for (const auto &[type, text] : paymentRows) {
        JournalPayment p;
        p.type(type);
        EXPECT_EQ(text, p.typeAsString().toUtf8()) << type;
    }
}

DABRIK_ENGINE_TESTS(Journals);

} // namespace
