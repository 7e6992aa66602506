#include "src/zk_mutex_name.h"
#include "trevik/zk_mutex.h"

#include "ChildProcess.h"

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
    explicit Helper(std::vector<std::string> args) : ChildProcess(withProgram(std::move(args))) {}
    void writeLine() { write("go\n"); }

private:
    static std::vector<std::string> withProgram(std::vector<std::string> args)
    {
        args.insert(args.begin(), TREVIK_MUTEX_HELPER);
        return args;
    }
};

// A name of this test run, whose shared object is removed afterwards.
class NamedMutexTest : public ::testing::Test {
protected:
    std::string name(const std::string &suffix)
    {
        std::string n = "trevik-test-" + std::to_string(getpid()) + "-" + suffix;
        names_.push_back(n);
        return n;
    }

    void TearDown() override
    {
        for (const auto &n : names_) {
            std::string object;
            if (trevik::sharedMutexObjectName(n.c_str(), object))
                shm_unlink(object.c_str());
        }
    }

private:
    std::vector<std::string> names_;
};

zk_status_t tryOnOtherThread(zk_mutex *m)
{
    zk_status_t status = 0;
    std::thread([&] {
        status = zk_mutex_tryLock(m);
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
    EXPECT_FALSE(zk_mutex_hasLock(b));
    EXPECT_EQ(tryOnOtherThread(other), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_mutex_unlock(a), ZK_STATUS_SUCCESS);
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
        ASSERT_EQ(helper.readLine(), "locked");
        EXPECT_EQ(zk_mutex_tryLock(m), ZK_STATUS_BUSY);
        EXPECT_EQ(zk_mutex_timedLock(m, 30), ZK_STATUS_TIMEOUT);
        helper.writeLine();
        EXPECT_EQ(helper.readLine(), "released");
        EXPECT_EQ(zk_mutex_timedLock(m, 60000), ZK_STATUS_SUCCESS);
        EXPECT_EQ(helper.wait(), 0);
    }

    // This process holds it.
    {
        Helper helper({"try", n});
        ASSERT_TRUE(helper.started());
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
    helper.kill();
    EXPECT_EQ(helper.wait(), -1);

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
    const std::string base = name("");
    const std::string tricky[] = {base + "../../etc/x", base + "a/b", base + "a%2Fb",
                                  base + "\\Global\\x", base + "sp ace"};
    std::vector<std::string> objects;
    for (const auto &n : tricky) {
        name(n.substr(base.size())); // removed afterwards
        std::string object;
        ASSERT_TRUE(trevik::sharedMutexObjectName(n.c_str(), object)) << n;
        EXPECT_EQ(object.find('/', 1), std::string::npos) << object;
        for (const auto &seen : objects)
            EXPECT_NE(seen, object); // different names stay different mutexes
        objects.push_back(object);

        zk_mutex *m = zk_mutex_create(ZK_MUTEX_NAMED, n.c_str());
        ASSERT_NE(m, nullptr) << n;
        struct stat info {};
        EXPECT_EQ(stat(("/dev/shm" + object).c_str(), &info), 0) << object;
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        zk_mutex_destroy(m);
    }

    zk_status_setLastError(0);
    EXPECT_EQ(zk_mutex_create(ZK_MUTEX_NAMED, std::string(300, 'x').c_str()), nullptr);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_INVALID_ARGUMENT);
}

TEST_F(NamedMutexTest, AForeignObjectOfTheNameIsRefused)
{
    const std::string n = name("foreign");
    std::string object;
    ASSERT_TRUE(trevik::sharedMutexObjectName(n.c_str(), object));
    const int fd = shm_open(object.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 3), 0);
    close(fd);
    zk_status_setLastError(0);
    EXPECT_EQ(zk_mutex_create(ZK_MUTEX_NAMED, n.c_str()), nullptr);
    EXPECT_EQ(zk_status_getLastError(), static_cast<zk_status_t>(EINVAL));
}
