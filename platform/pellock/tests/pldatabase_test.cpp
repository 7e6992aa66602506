// The postcode look-up database on real address files: reading the file, the installation's
// file from the configuration, look-ups by postcode and the files it refuses.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "TempFolder.h"
#include "pellock/PLDatabase.h"
#include "zeviq/ZKRegistry.h"

using Pellock::PLAddress;
using Pellock::PLDatabase;
using zeviq::ZKString;

namespace {

const char *const SampleFile = "# property\tstreet\tlocality\ttown\tcounty\tpostcode\n"
                               "1\tHigh Street\t\tAberdeen\tAberdeenshire\tAB1 2CD\n"
                               "Rose Cottage\tMill Lane\tCults\tAberdeen\t\tab12cd\n"
                               "\n"
                               "7\tStra\xc3\x9f"
                               "e \"Nord\"\tO'Neill's\tK\xc3\xb6ln\t\tAB9 9ZZ\n";

std::vector<std::string> texts(const zeviq::ZKArray<PLAddress> &addresses)
{
    std::vector<std::string> result;
    for (int i = 0; i < addresses.size(); ++i)
        result.push_back(addresses[i].toString(", ").toUtf8());
    return result;
}

TEST(PLDatabase, LookupByPostcodeIgnoresCaseAndBlanks)
{
    zktest::TempFolder tmp;
    tmp.write("addresses.txt", SampleFile);
    PLDatabase db;
    ASSERT_EQ(0u, db.open(PLDatabase::TypeAddressFile, ZKString(tmp.file("addresses.txt"))));
    ASSERT_TRUE(db.isOpen());

    const std::vector<std::string> both = {"1, High Street, Aberdeen, Aberdeenshire, AB1 2CD",
                                           "Rose Cottage, Mill Lane, Cults, Aberdeen, ab12cd"};
    for (const char *key : {"ab12cd", "AB1 2CD", " aB1\t2Cd ", "AB12CD"}) {
        SCOPED_TRACE(key);
        zeviq::ZKArray<PLAddress> found;
        ASSERT_EQ(0u, db.lookup(PLDatabase::LookupPostcode, key, found));
        EXPECT_EQ(both, texts(found));
    }

    zeviq::ZKArray<PLAddress> found;
    ASSERT_EQ(0u, db.lookup(PLDatabase::LookupPostcode, "ab99zz", found));
    ASSERT_EQ(1, found.size());
    EXPECT_EQ("7", found[0].property().toUtf8());
    EXPECT_EQ("Stra\xc3\x9f"
              "e \"Nord\"",
              found[0].street().toUtf8());
    EXPECT_EQ("O'Neill's", found[0].locality().toUtf8());
    EXPECT_EQ("K\xc3\xb6ln", found[0].town().toUtf8());
    EXPECT_TRUE(found[0].county().isEmpty());
    EXPECT_EQ("AB9 9ZZ", found[0].postcode().toUtf8());
}

TEST(PLDatabase, LookupsThatFindNothing)
{
    zktest::TempFolder tmp;
    tmp.write("addresses.txt", SampleFile);
    PLDatabase db;
    ASSERT_EQ(0u, db.open(PLDatabase::TypeAddressFile, ZKString(tmp.file("addresses.txt"))));
    struct Case {
        const char *name;
        int kind;
        const char *key;
        zk_status_t status;
    };
    const Case cases[] = {
        {"unknown postcode", PLDatabase::LookupPostcode, "ZZ1 1ZZ", ENOENT},
        {"part of a postcode", PLDatabase::LookupPostcode, "AB1", ENOENT},
        {"empty postcode", PLDatabase::LookupPostcode, "", ZK_STATUS_INVALID_ARGUMENT},
        {"only blanks", PLDatabase::LookupPostcode, " \t ", ZK_STATUS_INVALID_ARGUMENT},
        {"another kind", 1, "AB1 2CD", ZK_STATUS_INVALID_ARGUMENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zeviq::ZKArray<PLAddress> found;
        found.add(PLAddress("x", "", "", "", "", ""));
        EXPECT_EQ(c.status, db.lookup(c.kind, c.key, found));
        EXPECT_EQ(0, found.size());
    }
}

TEST(PLDatabase, FilesThatLeaveItClosed)
{
    zktest::TempFolder tmp;
    struct Case {
        const char *name;
        const char *bytes; // null: no file
        zk_status_t status;
    };
    const Case cases[] = {
        {"missing file", nullptr, ENOENT},
        {"a folder", "", 0},
        {"five fields", "1\tHigh Street\tAberdeen\tAberdeenshire\tAB1 2CD\n", ZK_STATUS_MALFORMED},
        {"seven fields", "1\tHigh Street\t\tAberdeen\tShire\tAB1 2CD\textra\n",
         ZK_STATUS_MALFORMED},
        {"no postcode", "1\tHigh Street\t\tAberdeen\tShire\t \n", ZK_STATUS_MALFORMED},
        {"not UTF-8", "1\tH\xe9gh Street\t\tAberdeen\tShire\tAB1 2CD\n", ZK_STATUS_MALFORMED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = tmp.file(std::string(c.name) + ".txt");
        if (c.bytes && *c.bytes)
            tmp.write(std::string(c.name) + ".txt", c.bytes);
        else if (c.bytes)
            std::filesystem::create_directories(path);
        PLDatabase db;
        // A database that was open before is closed by a failed open.
        tmp.write("good.txt", SampleFile);
        ASSERT_EQ(0u, db.open(PLDatabase::TypeAddressFile, ZKString(tmp.file("good.txt"))));
        const zk_status_t status = db.open(PLDatabase::TypeAddressFile, ZKString(path));
        if (c.status)
            EXPECT_EQ(c.status, status);
        else
            EXPECT_NE(0u, status);
        EXPECT_FALSE(db.isOpen());
        zeviq::ZKArray<PLAddress> found;
        EXPECT_EQ(ZK_STATUS_NOT_OPEN, db.lookup(PLDatabase::LookupPostcode, "AB1 2CD", found));
    }
}

TEST(PLDatabase, ByteOrderMarkCarriageReturnsAndCommentsAreRead)
{
    zktest::TempFolder tmp;
    tmp.write(
        "a.txt",
        "\xEF\xBB\xBF# header\r\n1\tA Road\t\tTown\t\tAB1 2CD\r\n\r\n#2\tB\t\tT\t\tAB1 2CD\r\n");
    PLDatabase db;
    ASSERT_EQ(0u, db.open(PLDatabase::TypeAddressFile, ZKString(tmp.file("a.txt"))));
    zeviq::ZKArray<PLAddress> found;
    ASSERT_EQ(0u, db.lookup(PLDatabase::LookupPostcode, "ab12cd", found));
    EXPECT_EQ(std::vector<std::string>{"1, A Road, Town, AB1 2CD"}, texts(found));
}

TEST(PLDatabase, InstallationFileComesFromTheConfiguration)
{
    zktest::TempFolder tmp;
    zktest::MovedRegistry moved(tmp);
    const ZKString key = ZKString("Software/Halvern/") + PLDatabase::ConfigKey;

    // Without a setting: the default file in the data folder.
    zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, key, "datadir", tmp.file("data"));
    EXPECT_EQ(tmp.file("data/addresses.txt"), PLDatabase::configuredFile().toUtf8());
    PLDatabase db;
    EXPECT_NE(0u, db.open(PLDatabase::TypeAddressFile, ""));
    EXPECT_FALSE(db.isOpen());
    tmp.write("data/addresses.txt", SampleFile);
    ASSERT_EQ(0u, db.open(PLDatabase::TypeAddressFile, ""));
    zeviq::ZKArray<PLAddress> found;
    EXPECT_EQ(0u, db.lookup(PLDatabase::LookupPostcode, "AB99ZZ", found));

    // The setting names another file.
    tmp.write("elsewhere/list.txt", "9\tQuay\t\tPort\t\tPO1 1AA\n");
    zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, key, PLDatabase::FileSetting,
                                 tmp.file("elsewhere/list.txt"));
    ASSERT_EQ(0u, db.open(PLDatabase::TypeAddressFile, ""));
    EXPECT_EQ(ENOENT, db.lookup(PLDatabase::LookupPostcode, "AB99ZZ", found));
    EXPECT_EQ(0u, db.lookup(PLDatabase::LookupPostcode, "po11aa", found));

    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, db.open(7, ""));
    EXPECT_FALSE(db.isOpen());
}

TEST(PLAddress, ToStringLeavesOutEmptyParts)
{
    struct Case {
        PLAddress address;
        const char *separator;
        const char *expected;
    };
    const Case cases[] = {
        {PLAddress("1", "High St", "", "Town", "", "AB1 2CD"), ", ", "1, High St, Town, AB1 2CD"},
        {PLAddress("", "", "", "", "", "AB1 2CD"), ", ", "AB1 2CD"},
        {PLAddress("a", "b", "c", "d", "e", "f"), "\n", "a\nb\nc\nd\ne\nf"},
        {PLAddress(), ", ", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, c.address.toString(c.separator).toUtf8());
    PLAddress a("1", "High St", "", "Town", "", "AB1 2CD");
    EXPECT_FALSE(a.isEmpty());
    a.clear();
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(PLAddress(), a);
}

} // namespace
