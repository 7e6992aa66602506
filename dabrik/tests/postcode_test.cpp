// The library object's postcode look-up: the installation's address file opened at start,
// the addresses offered for a choice, and the look-ups refused or failed.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "dabrik/Dabrik.h"
#include "zeviq/ZKRegistry.h"

using zeviq::ZKString;

namespace {

// Stands in for the selection dialog and message box: records what it was shown and
// answers with a given row.
class RecordingChooser : public Dabrik::PostcodeChooser {
public:
    // The answer is the zero-based row that chooseRow will return; -1 stands for a cancelled
    // dialog.
    explicit RecordingChooser(int answer) : m_answer(answer) {}
    // Columns and rows are added to what earlier calls recorded, so the tests make a new chooser
    // for each look-up whose lists they compare.
    int chooseRow(const ZKString &title, const ZKString &prompt,
                  const zeviq::ZKStringArray &columns,
                  const std::vector<zeviq::ZKStringArray> &rows) override
    {
        ++choices;
        this->title = title.toUtf8();
        this->prompt = prompt.toUtf8();
        for (int i = 0; i < columns.size(); ++i)
            this->columns.push_back(columns[i].toUtf8());
        // A row that does not have exactly one cell is recorded as a marker text, so the
        // comparison fails readably instead of reading a cell that may not exist.
        for (const zeviq::ZKStringArray &row : rows)
            this->rows.push_back(row.size() == 1 ? row[0].toUtf8() : "(not one cell)");
        return m_answer;
    }
    void showMessage(const ZKString &text) override { messages.push_back(text.toUtf8()); }

    int choices = 0;
    std::string title, prompt;
    std::vector<std::string> columns, rows, messages;

private:
    int m_answer;
};

// Gives each test its own folder and registry, in which the data folder is named before
// InitInstance runs. A test decides whether an address file exists by calling startWithFile or by
// calling InitInstance directly.
class Postcode : public ::testing::Test {
protected:
    void SetUp() override
    {
        zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, "Software/Halvern/Pellock",
                                     "datadir", tmp.file("data"));
    }
    void TearDown() override
    {
        // theDabrik outlives the tests while each chooser is local to a test body, so the pointer
        // must be cleared before another test can use it. Closing the address file keeps it from
        // answering in the test that expects none.
        theDabrik.setPostcodeChooser(nullptr);
        theDabrik.getPostcodeDatabase().close();
    }
    void startWithFile()
    {
        // Each line has six fields parted by tabs, and an empty field keeps its place. Two lines
        // share a postcode, so a look-up has something to choose from. The file has to exist
        // before InitInstance, which opens it.
        tmp.write("data/addresses.txt", "1\tHigh Street\t\tAberdeen\tAberdeenshire\tAB1 2CD\n"
                                        "Rose Cottage\tMill Lane\tCults\tAberdeen\t\tAB1 2CD\n"
                                        "2\tQuay\t\tPort\t\tPO1 1AA\n");
        theDabrik.InitInstance();
    }

    zktest::TempFolder tmp;
    // Declared after tmp because it is built from it: members are constructed in this order and
    // destroyed in reverse. The registry is therefore already moved when SetUp writes to it.
    zktest::MovedRegistry moved{tmp};
};

TEST_F(Postcode, BothAddressesOfAPostcodeAreOfferedAndTheChosenOneComesBack)
{
    startWithFile();
    ASSERT_TRUE(theDabrik.canLookupPostcode());
    RecordingChooser chooser(1);
    theDabrik.setPostcodeChooser(&chooser);
    // All six fields start with old text, so the empty fifth field of the chosen address shows
    // that the whole address is replaced.
    Pellock::PLAddress address("old", "old", "old", "old", "old", "old");
    // The postcode is found although it is typed in lower case and without the space of the stored
    // AB1 2CD.
    ASSERT_TRUE(theDabrik.lookupPostcode("ab12cd", address));
    EXPECT_EQ("Select Address", chooser.title);
    EXPECT_EQ("Select the address from the list below", chooser.prompt);
    EXPECT_EQ(std::vector<std::string>{"Address"}, chooser.columns);
    // Empty fields are left out of the offered text: the first address has no third field and the
    // second no fifth, and neither shows a doubled comma.
    EXPECT_EQ((std::vector<std::string>{"1, High Street, Aberdeen, Aberdeenshire, AB1 2CD",
                                        "Rose Cottage, Mill Lane, Cults, Aberdeen, AB1 2CD"}),
              chooser.rows);
    EXPECT_EQ(Pellock::PLAddress("Rose Cottage", "Mill Lane", "Cults", "Aberdeen", "", "AB1 2CD"),
              address);
    EXPECT_TRUE(chooser.messages.empty());
}

TEST_F(Postcode, LookupsThatGiveNoAddress)
{
    startWithFile();
    struct Case {
        const char *name;
        const char *postcode;
        int answer;
        int choices;
        bool failedMessage;
    };
    // A single match is still offered, so cancelling counts one choice and no message. A postcode
    // that is not found gives the message without a dialog, and an empty one gives neither.
    const Case cases[] = {
        {"cancelled", "PO1 1AA", -1, 1, false},
        {"unknown postcode", "ZZ9 9ZZ", 0, 0, true},
        {"empty postcode", "", 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingChooser chooser(c.answer);
        theDabrik.setPostcodeChooser(&chooser);
        Pellock::PLAddress address("old", "", "", "", "", "");
        EXPECT_FALSE(theDabrik.lookupPostcode(c.postcode, address));
        EXPECT_TRUE(address.isEmpty()) << "the address is cleared";
        EXPECT_EQ(c.choices, chooser.choices);
        EXPECT_EQ(c.failedMessage ? std::vector<std::string>{"Postcode lookup failed"}
                                  : std::vector<std::string>{},
                  chooser.messages);
    }
}

TEST_F(Postcode, WithoutAnAddressFileThereIsNoLookup)
{
    theDabrik.InitInstance();
    EXPECT_FALSE(theDabrik.canLookupPostcode());
    // Row 0 would be accepted if the chooser were asked, so the false result shows that the
    // look-up ends earlier. Unlike an unknown postcode, a missing file gives no message.
    RecordingChooser chooser(0);
    theDabrik.setPostcodeChooser(&chooser);
    Pellock::PLAddress address("old", "", "", "", "", "");
    EXPECT_FALSE(theDabrik.lookupPostcode("AB1 2CD", address));
    EXPECT_TRUE(address.isEmpty());
    EXPECT_EQ(0, chooser.choices);
    EXPECT_TRUE(chooser.messages.empty());
}

} // namespace
