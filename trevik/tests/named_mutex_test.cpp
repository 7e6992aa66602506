// Tests of named mutexes shared between processes.
#include "src/zk_mutex_name.h"
#include "trevik/zk_mutex.h"

#include "ChildProcess.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The helper program, the arguments after its path.
class Helper : public zktest::ChildProcess {
public:
    // Every command line goes through withProgram, so callers pass only the verb and its operands,
    // for example {"hold", n}.
    explicit Helper(std::vector<std::string> args) : ChildProcess(withProgram(std::move(args))) {}
    // A helper started with "hold" keeps the mutex until this line reaches it, then answers
    // "released". That lets a test decide exactly when the other process lets go.
    void writeLine() { write("go\n"); }

private:
    // Static because it runs while the base class is still waiting for its arguments, before the
    // object exists.
    static std::vector<std::string> withProgram(std::vector<std::string> args)
    {
        args.insert(args.begin(), TREVIK_MUTEX_HELPER);
        return args;
    }
};

// A name of this test run, whose shared object is removed afterwards.
class NamedMutexTest : public ::testing::Test {
protected:
    // The process id keeps two runs at the same time apart: process 4711 with suffix "same" gets
    // "trevik-test-4711-same". Each call also records the name for TearDown, so calling it just
    // for that effect is fine.
    std::string name(const std::string &suffix)
    {
        std::string n = "trevik-test-" + std::to_string(getpid()) + "-" + suffix;
        names_.push_back(n);
        return n;
    }

    // Where the object of a name lives.
    static std::string objectPath(const std::string &n)
    {
        // An empty result means that no folder could be had or that the name is not allowed.
        // TearDown relies on this to skip such names.
        std::string folder, file;
        if (trevik::sharedMutexFolder(folder) != 0 || !trevik::sharedMutexFileName(n.c_str(), file))
            return {};
        return folder + "/" + file;
    }

    // Runs after a failed ASSERT too. The result of unlink is ignored because some recorded names
    // never got an object.
    void TearDown() override
    {
        for (const auto &n : names_) {
            const std::string path = objectPath(n);
            if (!path.empty())
                unlink(path.c_str());
        }
    }

private:
    std::vector<std::string> names_;
};

// The holding thread would get ZK_STATUS_ALREADY_OWNED, so finding out whether a mutex is busy
// takes a second thread. Joining it at once makes the plain local variable valid to read
// afterwards.
zk_status_t tryOnOtherThread(zk_mutex *m)
{
    zk_status_t status = 0;
    std::thread([&] {
        status = zk_mutex_tryLock(m);
        // The unlock has to come from the thread that took the lock, and it leaves the mutex free
        // for the next step of the test.
        if (status == ZK_STATUS_SUCCESS)
            zk_mutex_unlock(m);
    }).join();
    return status;
}

} // namespace

TEST_F(NamedMutexTest, TwoHandlesOfOneNameAreOneMutex)
{
    const std::string n = name("same");
    zk_mutex *a = zk_mutex_create(ZK_MUTEX_NAMED, n.c_str());
    // The recursive flag of this handle does not make it count a hold taken through the other one:
    // the lock calls below still report ZK_STATUS_ALREADY_OWNED.
    zk_mutex *b = zk_mutex_create(ZK_MUTEX_NAMED | ZK_MUTEX_RECURSIVE, n.c_str());
    zk_mutex *other = zk_mutex_create(ZK_MUTEX_NAMED, name("other").c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(other, nullptr);

    ASSERT_EQ(zk_mutex_lock(a), ZK_STATUS_SUCCESS);
    EXPECT_EQ(tryOnOtherThread(b), ZK_STATUS_BUSY);
    // The holder reaching for it through the other handle never waits on itself.
    EXPECT_EQ(zk_mutex_lock(b), ZK_STATUS_ALREADY_OWNED);
    EXPECT_EQ(zk_mutex_timedLock(b, 50), ZK_STATUS_ALREADY_OWNED);
    EXPECT_EQ(zk_mutex_tryLock(b), ZK_STATUS_ALREADY_OWNED);
    // Ownership is reported per handle: this thread holds the mutex, but took it through a, not b.
    EXPECT_FALSE(zk_mutex_hasLock(b));
    EXPECT_EQ(tryOnOtherThread(other), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_mutex_unlock(a), ZK_STATUS_SUCCESS);
    // One unlock through a is enough, which shows that the three refused attempts through b left
    // no hold behind.
    EXPECT_EQ(tryOnOtherThread(b), ZK_STATUS_SUCCESS);

    zk_mutex_destroy(a);
    zk_mutex_destroy(b);
    zk_mutex_destroy(other);
}

TEST_F(NamedMutexTest, SharedBetweenTwoProcesses)
{
    const std::string n = name("shared");
    zk_mutex *m = zk_mutex_create(ZK_MUTEX_NAMED, n.c_str());
    ASSERT_NE(m, nullptr);

    // The other process holds it.
    {
        Helper helper({"hold", n});
        ASSERT_TRUE(helper.started());
        // Waiting for this line orders the two processes. Without it the tryLock below could run
        // before the helper has the mutex.
        ASSERT_EQ(helper.readLine(), "locked");
        EXPECT_EQ(zk_mutex_tryLock(m), ZK_STATUS_BUSY);
        EXPECT_EQ(zk_mutex_timedLock(m, 30), ZK_STATUS_TIMEOUT);
        helper.writeLine();
        EXPECT_EQ(helper.readLine(), "released");
        // The large limit is only an upper bound, as the helper has already reported the release.
        // The hold taken here is kept on purpose: the "try" helper below must meet a held mutex.
        EXPECT_EQ(zk_mutex_timedLock(m, 60000), ZK_STATUS_SUCCESS);
        EXPECT_EQ(helper.wait(), 0);
    }

    // This process holds it.
    {
        Helper helper({"try", n});
        ASSERT_TRUE(helper.started());
        // The "try" helper reports through its exit code, where 0 means that it found the mutex
        // held.
        EXPECT_EQ(helper.wait(), 0);
    }
    EXPECT_EQ(zk_mutex_unlock(m), ZK_STATUS_SUCCESS);
    zk_mutex_destroy(m);
}

TEST_F(NamedMutexTest, AProcessThatDiesHoldingItDoesNotBlockTheOther)
{
    const std::string n = name("dies");
    zk_mutex *m = zk_mutex_create(ZK_MUTEX_NAMED, n.c_str());
    ASSERT_NE(m, nullptr);
    Helper helper({"hold", n});
    ASSERT_TRUE(helper.started());
    ASSERT_EQ(helper.readLine(), "locked");
    EXPECT_EQ(zk_mutex_tryLock(m), ZK_STATUS_BUSY);
    // Killed before it is sent a line, so the helper never gets to its own release.
    helper.kill();
    // A killed process has no exit code of its own, and wait gives -1 for it. Waiting first also
    // makes sure that the holder is gone before the lock below.
    EXPECT_EQ(helper.wait(), -1);

    // Taking over from a dead holder gives plain success, so callers need no special case for it.
    EXPECT_EQ(zk_mutex_lock(m), ZK_STATUS_SUCCESS);
    EXPECT_TRUE(zk_mutex_hasLock(m));
    EXPECT_EQ(zk_mutex_unlock(m), ZK_STATUS_SUCCESS);
    // Taken over and consistent again: a fresh process can use it as usual.
    {
        Helper again({"hold", n});
        ASSERT_EQ(again.readLine(), "locked");
        EXPECT_EQ(zk_mutex_tryLock(m), ZK_STATUS_BUSY);
        again.writeLine();
        EXPECT_EQ(again.readLine(), "released");
        EXPECT_EQ(again.wait(), 0);
    }
    EXPECT_EQ(zk_mutex_tryLock(m), ZK_STATUS_SUCCESS);
    zk_mutex_unlock(m);
    zk_mutex_destroy(m);
}

TEST_F(NamedMutexTest, NamesCannotLeaveTheObjectFolder)
{
    // An empty suffix gives just the prefix of this run. Its length is what the loop cuts off
    // again to get each suffix back.
    const std::string base = name("");
    // "a/b" and "a%2Fb" belong together: an encoding that writes a slash as %2F but leaves the
    // percent sign alone would map both to one file.
    const std::string tricky[] = {base + "../../etc/x", base + "a/b", base + "a%2Fb",
                                  base + "\\Global\\x", base + "sp ace"};
    std::vector<std::string> objects;
    for (const auto &n : tricky) {
        name(n.substr(base.size())); // removed afterwards
        std::string object;
        ASSERT_TRUE(trevik::sharedMutexFileName(n.c_str(), object)) << n;
        // With no slash in it the file name is a single path component, so the dots of "../" lose
        // their meaning.
        EXPECT_EQ(object.find('/'), std::string::npos) << object;
        for (const auto &seen : objects)
            EXPECT_NE(seen, object); // different names stay different mutexes
        objects.push_back(object);

        zk_mutex *m = zk_mutex_create(ZK_MUTEX_NAMED, n.c_str());
        ASSERT_NE(m, nullptr) << n;
        // Zeroed first, so that a failing stat leads to failed mode checks and not to reading
        // leftover values.
        struct stat info {};
        EXPECT_EQ(stat(objectPath(n).c_str(), &info), 0) << object;
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        zk_mutex_destroy(m);
    }

    // Cleared so that the status checked below can only come from this call. The overlong name
    // must be refused, not cut, since cutting could make two names one mutex.
    zk_status_setLastError(0);
    EXPECT_EQ(zk_mutex_create(ZK_MUTEX_NAMED, std::string(300, 'x').c_str()), nullptr);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_INVALID_ARGUMENT);
}

TEST_F(NamedMutexTest, AForeignObjectOfTheNameIsRefused)
{
    const std::string n = name("foreign");
    const int fd = open(objectPath(n).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // Three bytes cannot hold a mutex, so the existing file must be refused, not used or enlarged.
    ASSERT_EQ(ftruncate(fd, 3), 0);
    close(fd);
    zk_status_setLastError(0);
    EXPECT_EQ(zk_mutex_create(ZK_MUTEX_NAMED, n.c_str()), nullptr);
    // Failures of the system come back as their errno value in the same status type as the
    // ZK_STATUS codes.
    EXPECT_EQ(zk_status_getLastError(), static_cast<zk_status_t>(EINVAL));
}

TEST_F(NamedMutexTest, AnObjectPlantedUnderTheFormerNameDoesNotBlock)
{
    // Another account could make the shared-memory object of the name before its owner did.
    const std::string n = name("planted");
    // For user 1000 this is a file /dev/shm/zk-1000-<name>, beside the folder /dev/shm/zk-1000 and
    // not in it.
    std::string planted = "/dev/shm/zk-" + std::to_string(geteuid()) + "-" + n;
    const int fd = open(planted.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(fd, 0) << planted;
    ASSERT_EQ(ftruncate(fd, 3), 0);
    // Only root may give a file away. Under another account the planted file stays the user's own
    // and the rest of the test still runs.
    if (geteuid() == 0) {
        ASSERT_EQ(fchown(fd, 65534, 65534), 0);
    }
    close(fd);

    zk_mutex *m = zk_mutex_create(ZK_MUTEX_NAMED, n.c_str());
    EXPECT_NE(m, nullptr) << zk_status_getLastError();
    if (m != nullptr) {
        EXPECT_EQ(zk_mutex_tryLock(m), ZK_STATUS_SUCCESS);
        zk_mutex_destroy(m);
    }
    // TearDown removes only what objectPath yields, so this file has to be removed by hand.
    unlink(planted.c_str());
}

// Sets XDG_RUNTIME_DIR (null: unsets it) for a scope and puts back what was there.
class RuntimeFolder {
public:
    explicit RuntimeFolder(const char *path)
    {
        // The value is copied before setenv runs, because the pointer from getenv may no longer be
        // valid after a change of the environment.
        if (const char *old = getenv("XDG_RUNTIME_DIR")) {
            m_old = old;
            m_had = true;
        }
        if (path != nullptr)
            setenv("XDG_RUNTIME_DIR", path, 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    // As a destructor it also runs when a failed ASSERT leaves the test early, so later tests see
    // the old environment.
    ~RuntimeFolder()
    {
        if (m_had)
            setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    RuntimeFolder(const RuntimeFolder &) = delete;
    RuntimeFolder &operator=(const RuntimeFolder &) = delete;

private:
    std::string m_old;
    // Tells a variable that was set to an empty text from one that was not set at all, which m_old
    // alone cannot.
    bool m_had = false;
};

TEST_F(NamedMutexTest, ObjectsStayInAFolderOnlyTheUserMayUse)
{
    ASSERT_EQ(geteuid(), 0u) << "the test hands a folder to another account, which needs root";
    const zktest::TempFolder top;
    ASSERT_FALSE(top.path().empty());
    const struct {
        const char *what;
        mode_t mode;
        uid_t owner;
        zk_status_t status;
    } cases[] = {
        {"own", 0700, 0, ZK_STATUS_SUCCESS},
        {"open to others", 0777, 0, EACCES},
        {"readable by the group", 0750, 0, EACCES},
        {"someone else's", 0700, 65534, EACCES},
    };
    const std::string n = name("runtime");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = top.file(c.what);
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        // The mode given to mkdir is cut by the umask, so 0777 could end up as 0755. chmod sets
        // the exact bits the case is about.
        ASSERT_EQ(chmod(folder.c_str(), c.mode), 0);
        ASSERT_EQ(chown(folder.c_str(), c.owner, c.owner), 0);
        RuntimeFolder runtime(folder.c_str());
        zk_status_setLastError(0);
        zk_mutex *m = zk_mutex_create(ZK_MUTEX_NAMED, n.c_str());
        if (c.status == ZK_STATUS_SUCCESS) {
            ASSERT_NE(m, nullptr);
            std::string file;
            ASSERT_TRUE(trevik::sharedMutexFileName(n.c_str(), file));
            struct stat info {};
            EXPECT_EQ(stat((folder + "/" + file).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0600u);
            zk_mutex_destroy(m);
            // TearDown looks in the folder valid by then, not in this one. The file must also go
            // before the rmdir below, which takes only empty folders.
            unlink((folder + "/" + file).c_str());
        } else {
            EXPECT_EQ(m, nullptr);
            EXPECT_EQ(zk_status_getLastError(), c.status);
        }
        rmdir(folder.c_str());
    }
    {
        // A relative path would name different folders in processes with different working
        // directories, so it is refused.
        RuntimeFolder runtime("relative/folder");
        EXPECT_EQ(zk_mutex_create(ZK_MUTEX_NAMED, n.c_str()), nullptr);
    }

    // Without a runtime folder the user's own one is made, open to no one else.
    RuntimeFolder none(nullptr);
    std::string own;
    ASSERT_EQ(trevik::sharedMutexFolder(own), 0);
    EXPECT_EQ(own, "/dev/shm/zk-" + std::to_string(geteuid()));
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a folder would fail the next check.
    ASSERT_EQ(lstat(own.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(NamedMutexTest, AnotherAccountTakingTheSharedFolderFirstDeniesNoMutexes)
{
    ASSERT_EQ(geteuid(), 0u) << "the test runs the user's processes as another account";
    // An account of no one's, whose folder in /dev/shm the account "nobody" made first, and
    // its home in a folder it can reach.
    const uid_t user = 60000 + static_cast<uid_t>(getpid() % 5000);
    // The destructor cleans up on early exits as well. Its rmdir simply fails when the test has
    // already removed the folder, and the error_code overload keeps remove_all from throwing.
    struct Fixture {
        std::string taken, top;
        ~Fixture()
        {
            rmdir(taken.c_str());
            std::error_code ec;
            std::filesystem::remove_all(top, ec);
        }
    } fixture{"/dev/shm/zk-" + std::to_string(user), "/tmp/zk-mutex-home.XXXXXX"};
    // Process 12345 gives user 62345, and so /dev/shm/zk-62345, the folder that this user's
    // processes would otherwise take.
    ASSERT_EQ(mkdir(fixture.taken.c_str(), 0755), 0) << fixture.taken;
    ASSERT_EQ(chown(fixture.taken.c_str(), 65534, 65534), 0);
    // mkdtemp writes the real name over the X characters in place, so from here on fixture.top is
    // the path that exists and is cleaned up.
    ASSERT_NE(mkdtemp(fixture.top.data()), nullptr);
    // mkdtemp makes the folder for its owner alone. The other account must be able to pass through
    // it to reach its home.
    ASSERT_EQ(chmod(fixture.top.c_str(), 0755), 0);
    const std::string home = fixture.top + "/home";
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    ASSERT_EQ(chown(home.c_str(), user, user), 0);

    const std::string n = name("taken");
    const std::vector<std::string> as = {"as", std::to_string(user), home};
    auto job = [&as](const std::string &what, const std::string &mutex) {
        std::vector<std::string> args = as;
        args.insert(args.end(), {what, mutex});
        return args;
    };
    Helper holder(job("hold", n));
    ASSERT_EQ(holder.readLine(120000), "locked");
    // The second process must arrive at the same folder on its own, or it would find the mutex
    // free.
    Helper other(job("try", n));
    EXPECT_EQ(other.wait(), 0) << "another process of the user finds the mutex held";
    holder.writeLine();
    EXPECT_EQ(holder.readLine(120000), "released");
    EXPECT_EQ(holder.wait(), 0);

    const std::string folder = home + "/.zk-" + std::to_string(user);
    std::string file;
    ASSERT_TRUE(trevik::sharedMutexFileName(n.c_str(), file));
    struct stat info {};
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, user);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(lstat((folder + "/" + file).c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, user);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // rmdir succeeds only on an empty folder, which is what proves the message.
    EXPECT_EQ(rmdir(fixture.taken.c_str()), 0) << "nothing was made in the other account's folder";
}
