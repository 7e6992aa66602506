// Tests of the settings store, within one process and between processes.
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFolder.h"
#include "zeviq/ZKProcess.h"
#include "zeviq/ZKRegistry.h"
#include "zeviq/ZKRegistryKey.h"

#include "TempFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace zeviq;

namespace {

class Registry : public ::testing::Test {
protected:
    // The order of these two members matters: the moved registry is built from the folder, so it
    // must be constructed after it and is destroyed before it.
    zktest::TempFolder tmp;
    zktest::MovedRegistry moved{tmp};

    static int runHelper(const std::vector<ZKString> &args)
    {
        // Runs the helper to its end and returns its exit code. A helper that can't be started or
        // waited for gives -1, which fails the callers' comparison with 0.
        ZKProcess p(ZK_TEST_HELPER, args);
        if (p.status() != 0 || !p.wait())
            return -1;
        return p.exitCode();
    }
};

const ZKString Key = "Software/Halvern/Test";

} // namespace

TEST_F(Registry, RoundTripsPlainTextExactly)
{
    // Each text holds something an INI file could change on the way: outer blanks, commas that
    // make lists, quotes, backslashes, line breaks, section and comment signs, percent escapes,
    // and the leading @ with which QSettings marks values that aren't plain text.
    const char *texts[] = {"",
                           "plain",
                           "  blanks at both ends  ",
                           "a,b, c",
                           "\"quoted\"",
                           "back\\slash\\",
                           "line\nbreak\ttab",
                           "@Variant(\\0)",
                           "@@",
                           "= [section] ; # %20",
                           "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                           "true"};
    int i = 0;
    for (const char *t : texts) {
        // Every text gets its own name, v0 to v11, so the file gathers all of them and each write
        // must also cope with the odd texts already stored.
        ZKString name = ZKString::format("v%d", i++);
        ASSERT_EQ(zk_registry_setString(ZKRegistryCurrentUser, Key, name, t), 0u);
        EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, name, "missing"), t) << t;
    }
    EXPECT_TRUE(ZKFileInfo::isFile(tmp.file("user/registry.ini")));
    EXPECT_FALSE(ZKFileInfo::exists(tmp.file("machine/registry.ini"))); // hives are separate
}

TEST_F(Registry, NumbersDefaultsAndHives)
{
    EXPECT_EQ(zk_registry_getInteger(ZKRegistryLocalMachine, Key, "n", 17), 17);
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int, and
    // the minus sign would be applied only after the literal.
    ASSERT_EQ(zk_registry_setInteger(ZKRegistryLocalMachine, Key, "n", -2147483647 - 1), 0u);
    EXPECT_EQ(zk_registry_getInteger(ZKRegistryLocalMachine, Key, "n", 17), -2147483647 - 1);
    // The value set for the machine does not show through in the user's hive, which still gives
    // the default.
    EXPECT_EQ(zk_registry_getInteger(ZKRegistryCurrentUser, Key, "n", 17), 17);
    ASSERT_EQ(zk_registry_setDouble(ZKRegistryLocalMachine, Key, "d", 0.1), 0u);
    // Compared for exact equality: the stored form must keep enough digits to give back the very
    // same double.
    EXPECT_EQ(zk_registry_getDouble(ZKRegistryLocalMachine, Key, "d", 0), 0.1);
    ASSERT_EQ(zk_registry_setString(ZKRegistryLocalMachine, Key, "s", "12 apples"), 0u);
    // A text counts as a number only as a whole. The leading 12 is not picked out of "12 apples",
    // so the default 5 comes back.
    EXPECT_EQ(zk_registry_getInteger(ZKRegistryLocalMachine, Key, "s", 5), 5);
    EXPECT_EQ(zk_registry_getString(ZKRegistryLocalMachine, Key, "n"), "-2147483648");
    EXPECT_NE(zk_registry_setString(ZKRegistryLocalMachine, Key, "a/b", "x"),
              0u); // no levels in value names

    // Only the machine's store has been written so far. This write creates the user's file, which
    // the stat call below needs.
    zk_registry_setString(ZKRegistryCurrentUser, Key, "s", "mine");
    struct stat st;
    ASSERT_EQ(::stat(tmp.file("user/registry.ini").c_str(), &st), 0);
    // The mask leaves just the permission bits, without the file type. The user's settings are for
    // their owner alone: 0600 is read and write for the owner and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(tmp.file("machine/registry.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u); // every account reads the machine's settings
}

TEST_F(Registry, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    ASSERT_EQ(zk_registry_setString(ZKRegistryCurrentUser, "Software/Halvern/Desk", "DateFormat",
                                    "DD/MM/YYYY"),
              0u);
    // The same value under another spelling: this must replace the text stored above and not add a
    // second entry beside it.
    ASSERT_EQ(zk_registry_setString(ZKRegistryCurrentUser, "SOFTWARE/halvern/DESK", "dateformat",
                                    "YYYY-MM-DD"),
              0u);
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, "software/HALVERN/desk", "DATEFORMAT"),
              "YYYY-MM-DD");

    ZKRegistryKey key(ZKRegistryCurrentUser, "software/halvern");
    ASSERT_TRUE(key.isOpen());
    // The path comes back in the spelling first stored, not in the one the key was opened with.
    EXPECT_EQ(key.path(), "Software/Halvern");
    EXPECT_EQ(key.getSubKeyNames(), std::vector<ZKString>{"Desk"});
    ZKRegistryKey desk = key.openSubKey("desk");
    EXPECT_EQ(desk.name(), "Desk");
    // Comparing the whole list shows that the second write left one entry, still under its first
    // spelling.
    EXPECT_EQ(desk.getValueNames(), std::vector<ZKString>{"DateFormat"});
    // Opening a key that does not exist does not create it; the object simply reports that it is
    // not open.
    EXPECT_FALSE(ZKRegistryKey(ZKRegistryCurrentUser, "Software/Nobody").isOpen());

    // Blanks, non-ASCII letters and QSettings' own group name are names like any other.
    const ZKString odd = "Software/\xC3\x9C"
                         "ber Uns/General";
    ASSERT_EQ(zk_registry_setString(ZKRegistryCurrentUser, odd, "Printer File", "a"), 0u);
    // The capital and the small U with dots differ in their second UTF-8 byte, 9C against BC, so
    // lowering ASCII letters alone would not find this key. The literals are split because the b
    // after the escape would otherwise be read as one more hex digit.
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser,
                                    "software/\xC3\xBC"
                                    "BER uns/general",
                                    "printer file"),
              "a");
    EXPECT_EQ(ZKRegistryKey(ZKRegistryCurrentUser, odd).getValueNames(),
              std::vector<ZKString>{"Printer File"});
}

TEST_F(Registry, RemovingValuesAndKeys)
{
    // Sets up a value and a key both called common, a key two levels down, and an unrelated key,
    // so that each removal below can be seen to take neither too much nor too little.
    zk_registry_setString(ZKRegistryCurrentUser, Key, "common", "value");
    zk_registry_setString(ZKRegistryCurrentUser, Key + "/common", "inner", "kept");
    zk_registry_setString(ZKRegistryCurrentUser, Key + "/common/deeper", "x", "1");
    zk_registry_setString(ZKRegistryCurrentUser, "Software/Other", "y", "2");

    // A value and a key of the same name are different things.
    ASSERT_EQ(zk_registry_removeValue(ZKRegistryCurrentUser, Key, "COMMON"), 0u);
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "common", "gone"), "gone");
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key + "/common", "inner"), "kept");
    // Removing what isn't there counts as success, so callers need not look first.
    EXPECT_EQ(zk_registry_removeValue(ZKRegistryCurrentUser, Key, "never-there"), 0u);

    // Removes the key with everything below it, whatever the case of the name: the value in
    // common/deeper must go too, while Software/Other stays.
    ASSERT_EQ(zk_registry_removeKey(ZKRegistryCurrentUser, Key + "/Common"), 0u);
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key + "/common/deeper", "x", "gone"),
              "gone");
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, "Software/Other", "y"), "2");
    EXPECT_NE(zk_registry_removeKey(ZKRegistryCurrentUser, ""), 0u); // never the whole hive
}

TEST_F(Registry, DamagedStoreReadsAsMissingAndIsSetAsideOnWrite)
{
    ASSERT_EQ(zk_registry_setString(ZKRegistryCurrentUser, Key, "name", "value"), 0u);
    ASSERT_EQ(zk_registry_setString(ZKRegistryCurrentUser, Key, "other", "value two"), 0u);
    // The first two damaged versions are cut from bytes the store itself wrote, so they look like
    // a real file whose writing was interrupted.
    const std::string good = tmp.read("user/registry.ini");
    EXPECT_FALSE(zk_registry_isDamaged(ZKRegistryCurrentUser));
    const std::string damaged[] = {
        good.substr(0, good.size() - 4),          // cut short inside the last line
        good.substr(0, good.find('=') + 1) + "v", // cut after a few bytes
        std::string("\x00\x01\x02garbage\xff\xfe", 12),
        "[Software]\nthis line has no equals sign\n",
        "[unterminated section\nname=x\n",
    };
    for (const std::string &bytes : damaged) {
        tmp.write("user/registry.ini", bytes);
        // Cleared in every round, so that the status checked below must come from this round's
        // read and not from the one before.
        zk_status_setLastError(0);
        // Nothing is taken from a damaged file, not even lines that are still whole. The first
        // version lacks just its last four bytes, yet the value reads as its default.
        EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name", "default"), "default");
        EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_MALFORMED);
        EXPECT_EQ(zk_registry_getInteger(ZKRegistryCurrentUser, Key, "other", 3), 3);
        EXPECT_TRUE(ZKRegistryKey(ZKRegistryCurrentUser, Key).getValueNames().empty());
        EXPECT_TRUE(zk_registry_isDamaged(ZKRegistryCurrentUser));
    }
    // The first write after the damage succeeds, sets the bad file aside and starts a new store
    // that holds only what is written from now on.
    ASSERT_EQ(zk_registry_setString(ZKRegistryCurrentUser, Key, "fresh", "ok"), 0u);
    EXPECT_FALSE(zk_registry_isDamaged(ZKRegistryCurrentUser));
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "fresh"), "ok");
    int asideCount = 0;
    for (const ZKString &n : ZKFolder::list(tmp.file("user")))
        if (n.startsWith("registry.ini.damaged-")) {
            ++asideCount;
            // The last version written is the one on disk when the write comes, so the copy set
            // aside must hold exactly its bytes.
            EXPECT_EQ(tmp.read("user/" + n.toUtf8()), damaged[4]);
        }
    // Five damaged versions were read but just one was met by a write. Had reading set files aside
    // too, more than one copy would be here.
    EXPECT_EQ(asideCount, 1);
}

TEST_F(Registry, AnotherProcessSeesEveryWriteAtOnce)
{
    // Values of equal length written in quick succession: a reader that judged freshness
    // by size and a coarse time stamp would miss some of them.
    const ZKString out = tmp.file("seen.txt");
    // The values 0 to 7 all have one digit, so the file's size does not change with the counter.
    for (int i = 0; i < 8; ++i) {
        ZKString v = ZKString::valueOf(i);
        ASSERT_EQ(zk_registry_setString(ZKRegistryCurrentUser, Key, "counter", v), 0u);
        // The helper is a new process that reads the value and writes it to the file. Its second
        // argument picks the hive: 1 is the current user, 2 the local machine.
        ASSERT_EQ(runHelper({"read", "1", Key, "counter", out}), 0);
        EXPECT_EQ(tmp.read("seen.txt"), v.toUtf8());

        // The last argument is a count. The helper sets the name followed by 0, 1 and so on to
        // that same number, so a count of 1 sets w0 to 0.
        ASSERT_EQ(runHelper({"write", "1", Key, "w", "1"}), 0);
        // From the second round on, w0 was left at 7 by this process and set back to 0 by the
        // helper. Both have one digit, so a stale read would show as 7.
        EXPECT_EQ(zk_registry_getInteger(ZKRegistryCurrentUser, Key, "w0", -1), 0);
        ASSERT_EQ(zk_registry_setInteger(ZKRegistryCurrentUser, Key, "w0", 7), 0u);
        EXPECT_EQ(zk_registry_getInteger(ZKRegistryCurrentUser, Key, "w0", -1), 7);
    }
}

TEST_F(Registry, AFolderPutInThePlaceOfTheStoresIsReadAtOnce)
{
    ASSERT_EQ(zk_registry_setString(ZKRegistryCurrentUser, Key, "name", "first"), 0u);
    // This read matters: the process must already know the first folder's content, or the later
    // checks would prove nothing about noticing a replacement.
    ASSERT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name"), "first");
    const std::string written = tmp.read("user/registry.ini");
    // Each version of another length: files written from outside in one millisecond are told
    // apart by their sizes.
    const auto with = [&](const std::string &value) {
        // Works on a copy, so the original text can be used again for each version and written
        // back unchanged further down.
        std::string bytes = written;
        return bytes.replace(bytes.find("first"), 5, value);
    };

    // Moved away, and another folder made in its place.
    std::filesystem::rename(tmp.file("user"), tmp.file("user.old"));
    tmp.write("user/registry.ini", with("second"));
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name"), "second");
    // Removed: nothing is set.
    std::filesystem::remove_all(tmp.file("user"));
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name", "none"), "none");
    // Made again, and its file changed in place afterwards.
    tmp.write("user/registry.ini", written);
    // Read once before the next change, so that "changed" really tests a file already seen and
    // then altered in place.
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name"), "first");
    tmp.write("user/registry.ini", with("changed"));
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name"), "changed");
    // The folder moved away still holds its file, which no longer counts.
    tmp.write("user.old/registry.ini", with("old"));
    // A process still following the folder it first knew, by its identity and not by its path,
    // would answer "old" here.
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name"), "changed");
}

TEST_F(Registry, AReadScopeReadsOneVersionAndItsOwnWrites)
{
    ASSERT_EQ(zk_registry_setString(ZKRegistryCurrentUser, Key, "name", "first"), 0u);
    const std::string written = tmp.read("user/registry.ini");
    const auto with = [&](const std::string &value) {
        std::string bytes = written;
        return bytes.replace(bytes.find("first"), 5, value);
    };
    {
        const ZKRegistryReadScope outer;
        EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name"), "first");
        // Another program's change waits for the scope's end, nested scopes and all.
        tmp.write("user/registry.ini", with("second"));
        {
            const ZKRegistryReadScope inner;
            EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name"), "first");
        }
        // The end of the inner scope must not refresh anything: the version stays fixed until the
        // outermost scope ends.
        EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name"), "first");
        EXPECT_FALSE(zk_registry_isDamaged(ZKRegistryCurrentUser));
        // This process's own write shows at once, with the other program's change it rewrote.
        ASSERT_EQ(zk_registry_setInteger(ZKRegistryCurrentUser, Key, "n", 5), 0u);
        EXPECT_EQ(zk_registry_getInteger(ZKRegistryCurrentUser, Key, "n", -1), 5);
        // The write started from the file as it was on disk, not from the version the scope was
        // reading. It added n to "second" and the scope moved on to that result; starting from
        // "first" would have undone the other program's change.
        EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name"), "second");
        tmp.write("user/registry.ini", "[broken");
        // The broken file is not looked at inside the scope, which still answers from the version
        // its own write produced. The check after the closing brace then finds the damage.
        EXPECT_FALSE(zk_registry_isDamaged(ZKRegistryCurrentUser));
    }
    EXPECT_TRUE(zk_registry_isDamaged(ZKRegistryCurrentUser));
    // A good file put in place from outside is enough to end the damaged state; no write through
    // the registry is needed.
    tmp.write("user/registry.ini", with("third"));
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name"), "third");
    // Another thread's reads are not in this thread's scope.
    const ZKRegistryReadScope scope;
    EXPECT_EQ(zk_registry_getString(ZKRegistryCurrentUser, Key, "name"), "third");
    tmp.write("user/registry.ini", with("fourth"));
    ZKString seen;
    // Joining at once makes sure the read happened while this thread's scope was still open, and
    // lets the text be used without a lock.
    std::thread([&] { seen = zk_registry_getString(ZKRegistryCurrentUser, Key, "name"); }).join();
    EXPECT_EQ(seen, "fourth");
}

TEST_F(Registry, AForkedChildLeavesItsParentToNoticeTheWritesBeforeIt)
{
    ASSERT_EQ(zk_registry_setInteger(ZKRegistryCurrentUser, Key, "n", 1), 0u);
    // Makes the parent read the store before the helper changes it, so that n0 is news to both the
    // parent and the child.
    ASSERT_EQ(zk_registry_getInteger(ZKRegistryCurrentUser, Key, "n", -1), 1);
    ASSERT_EQ(runHelper({"write", "1", Key, "n", "1"}), 0); // sets n0
    // A child made by fork reads before its parent looks again.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit: returning would run the destructors of the test, which
    // own the parent's folder, and go on with the remaining tests.
    if (child == 0)
        ::_exit(zk_registry_getInteger(ZKRegistryCurrentUser, Key, "n0", -1) == 0 ? 0 : 1);
    int status = 0;
    // Waiting first ensures that the child's read comes before the parent's, which is the order
    // under test.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(zk_registry_getInteger(ZKRegistryCurrentUser, Key, "n0", -1), 0);
}

// The inotify instances this process holds.
int inotifyInstances()
{
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code a descriptor that can't be read as a link gives an empty path and is
        // not counted, where the other form would throw.
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path(), ec).string() == "anon_inode:inotify")
            ++count;
    }
    return count;
}

TEST_F(Registry, TheStoresOfManyFoldersShareOneWatcher)
{
    // A user may hold few watchers: a process that made one per folder would take them all.
    ASSERT_EQ(zk_registry_setInteger(ZKRegistryCurrentUser, Key, "n", 1), 0u);
    // Counted after a first write, so that a watcher made on first use is already included.
    const int before = inotifyInstances();
    for (int i = 0; i < 20; ++i) {
        zktest::TempFolder other;
        // Declared after the folder so that it is destroyed before it in each round. The 20 rounds
        // write two hives each, 40 stores in all.
        zktest::MovedRegistry there(other);
        ASSERT_EQ(zk_registry_setInteger(ZKRegistryCurrentUser, Key, "n", i), 0u);
        ASSERT_EQ(zk_registry_setInteger(ZKRegistryLocalMachine, Key, "n", i), 0u);
        EXPECT_EQ(zk_registry_getInteger(ZKRegistryCurrentUser, Key, "n", -1), i);
    }
    // One watcher is allowed even if none existed before. A watcher kept for each folder would
    // push the count far above that.
    EXPECT_LE(inotifyInstances(), std::max(before, 1));
}

TEST_F(Registry, ConcurrentWritersLoseNothing)
{
    const int count = 50;
    // One writer keeps rewriting one value with values of the same length; the others add
    // values. Whoever failed to notice a rewrite would write the old value back.
    ZKProcess cycler(ZK_TEST_HELPER,
                     {"cycle", "2", Key, "cycled", ZKString::valueOf(count * 2 + 7)});
    // Each helper adds 50 values, a0 to a49 or b0 to b49, to the machine's store, while the loop
    // below adds c0 to c49 to the same file.
    ZKProcess a(ZK_TEST_HELPER, {"write", "2", Key, "a", ZKString::valueOf(count)});
    ZKProcess b(ZK_TEST_HELPER, {"write", "2", Key, "b", ZKString::valueOf(count)});
    ASSERT_EQ(a.status(), 0u);
    ASSERT_EQ(b.status(), 0u);
    // This process writes at the same time too.
    for (int i = 0; i < count; ++i)
        zk_registry_setInteger(ZKRegistryLocalMachine, Key, ZKString::format("c%d", i), i);
    // All three writers must have ended before anything is checked, or the values read could still
    // change.
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(b.wait());
    ASSERT_TRUE(cycler.wait());
    EXPECT_EQ(cycler.exitCode(), 0);
    // The cycler writes 107 values, numbered 0 to 106, each as the last digit of its number. The
    // final one is 106 % 10, so 6 must remain.
    EXPECT_EQ(zk_registry_getInteger(ZKRegistryLocalMachine, Key, "cycled", -1),
              (count * 2 + 6) % 10);
    EXPECT_EQ(a.exitCode(), 0);
    EXPECT_EQ(b.exitCode(), 0);
    // All 150 values must be there with their own number. One missing would read as -1, a sign
    // that some writer saved a version from before it was added.
    for (const char *prefix : {"a", "b", "c"})
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(zk_registry_getInteger(ZKRegistryLocalMachine, Key,
                                             ZKString::format("%s%d", prefix, i), -1),
                      i)
                << prefix << i;
}
