// The journal of a SQLite file: write-ahead logging for a file the library makes, the journal a
// file already has kept, and the rollback journal wherever the file lies on a network file
// system, since write-ahead logging's shared index serves only programs of one machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <sqlite3.h>
#include <string>

#include "TempFolder.h"
#include "dorvex/DBDatabase.h"
#include "dorvex/DBRecordSet.h"
#include "src/DBDatabaseImpl.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKValue.h"

using db::DBDatabase;
using zeviq::ZKString;

namespace {

// The journal the file itself records, as another program opening it finds it.
std::string storedMode(const std::string &file)
{
    sqlite3 *h = nullptr;
    std::string mode = "unreadable";
    if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            mode = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return mode;
}

// A file made by another program, with one row, in the given journal.
void makeFile(const std::string &file, const char *mode)
{
    sqlite3 *h = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &h));
    const std::string sql = std::string("PRAGMA journal_mode = ") + mode +
                            "; CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT);"
                            " INSERT INTO t VALUES (1, 'first');";
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr));
    sqlite3_close(h);
}

// Writes a second row through the library and reads both back.
void writeAndRead(DBDatabase &db)
{
    EXPECT_EQ(0u, db.execute("INSERT INTO t (id, name) VALUES (2, 'second')"));
    zeviq::ZKValue count;
    EXPECT_EQ(0u, db.execute("SELECT COUNT(*) FROM t", count));
    EXPECT_EQ(2, count.toInt32());
}

// Stands for a network file system for as long as it lives.
struct OnNetwork {
    OnNetwork() : m_was(db::dbOnNetworkFileSystem)
    {
        db::dbOnNetworkFileSystem = [](const QString &) { return true; };
    }
    ~OnNetwork() { db::dbOnNetworkFileSystem = m_was; }
    bool (*m_was)(const QString &);
};

ZKString paramsFor(const std::string &file, bool create = false)
{
    return ZKString("filename=" + file + (create ? "&create=1" : ""));
}

} // namespace

TEST(JournalTest, ANewFileLogsAheadAndAnOldOneKeepsItsJournal)
{
    zktest::TempFolder dir;
    const std::string made = dir.file("made.mdb");
    {
        DBDatabase db;
        ASSERT_EQ(0u, db.open(1, paramsFor(made, true)));
        EXPECT_EQ(0u, db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"));
        EXPECT_EQ(0u, db.execute("INSERT INTO t (id, name) VALUES (1, 'first')"));
        writeAndRead(db);
    }
    EXPECT_EQ("wal", storedMode(made));

    // A file made elsewhere keeps its journal when it is opened here: one with the rollback
    // journal may be reached by others over the network.
    const struct {
        const char *made;
        const char *kept;
        int type;
    } others[] = {{"DELETE", "delete", 1}, {"WAL", "wal", 4}};
    for (const auto &o : others) {
        SCOPED_TRACE(o.made);
        const std::string file = dir.file(std::string(o.kept) + ".mdb");
        makeFile(file, o.made);
        {
            DBDatabase db;
            ASSERT_EQ(0u, db.open(o.type, paramsFor(file)));
            writeAndRead(db);
        }
        EXPECT_EQ(o.kept, storedMode(file));
    }
}

TEST(JournalTest, AFileOnANetworkFileSystemTakesTheRollbackJournalForGood)
{
    zktest::TempFolder dir;
    const std::string made = dir.file("made.mdb");
    const std::string ahead = dir.file("ahead.mdb");
    makeFile(ahead, "WAL");
    {
        OnNetwork network;
        DBDatabase db;
        ASSERT_EQ(0u, db.open(1, paramsFor(made, true)));
        EXPECT_EQ(0u, db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"));
        db.close();
        EXPECT_EQ("delete", storedMode(made));

        ASSERT_EQ(0u, db.open(1, paramsFor(ahead)));
        EXPECT_EQ("delete", storedMode(ahead));
        writeAndRead(db);
    }
    // Opened again on this machine, it stays as the network left it.
    DBDatabase db;
    ASSERT_EQ(0u, db.open(1, paramsFor(ahead)));
    EXPECT_EQ(0u, db.execute("INSERT INTO t (id, name) VALUES (3, 'third')"));
    db.close();
    EXPECT_EQ("delete", storedMode(ahead));
    EXPECT_FALSE(std::filesystem::exists(ahead + "-wal"));
}

// While a program on the file's own machine has it open in write-ahead mode, the file cannot
// leave it: opening it over the network is refused rather than shared through an index that
// the other machine cannot see.
TEST(JournalTest, AFileInUseInWriteAheadModeIsNotOpenedOverTheNetwork)
{
    zktest::TempFolder dir;
    const std::string file = dir.file("shared.mdb");
    makeFile(file, "WAL");
    sqlite3 *local = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &local));
    ASSERT_EQ(SQLITE_OK,
              sqlite3_exec(local, "INSERT INTO t VALUES (5, 'local')", nullptr, nullptr, nullptr));
    {
        OnNetwork network;
        DBDatabase db;
        EXPECT_EQ(ZK_STATUS_BUSY, db.open(1, paramsFor(file)));
        EXPECT_FALSE(db.isOpen());
        EXPECT_NE(DBDatabase::lastErrorText().toUtf8().find("write-ahead mode"), std::string::npos)
            << DBDatabase::lastErrorText().toUtf8();
        sqlite3_close(local);
        ASSERT_EQ(0u, db.open(1, paramsFor(file)));
        zeviq::ZKValue count;
        EXPECT_EQ(0u, db.execute("SELECT COUNT(*) FROM t", count));
        EXPECT_EQ(2, count.toInt32());
    }
    EXPECT_EQ("delete", storedMode(file));
}

TEST(JournalTest, NetworkFileSystemsAreToldByTheirType)
{
    const struct {
        const char *name;
        unsigned long type;
        bool network;
    } cases[] = {
        {"nfs", 0x6969, true},          {"smb2", 0xFE534D42, true},   {"cifs", 0xFF534D42, true},
        {"fuse", 0x65735546, true},     {"9p", 0x01021997, true},     {"ext4", 0xEF53, false},
        {"tmpfs", 0x01021994, false},   {"btrfs", 0x9123683E, false}, {"xfs", 0x58465342, false},
        {"overlay", 0x794C7630, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.network, db::dbNetworkFileSystemType(static_cast<long>(c.type))) << c.name;
    zktest::TempFolder dir;
    EXPECT_FALSE(db::dbOnNetworkFileSystem(QString::fromStdString(dir.file("x.mdb"))));
}
