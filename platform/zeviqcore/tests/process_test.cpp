// Tests of started programs: arguments, exit codes and detached processes.
#include "zeviq/ZKProcess.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace zeviq;

TEST(ZKProcess, ArgumentsReachTheProgramUntouched)
{
    zktest::TempFolder tmp;
    const ZKString out = tmp.file("args.txt");
    // Text that a shell would expand, split or act on must arrive as it is.
    ZKProcess p(ZK_TEST_HELPER,
                {"args", out, "two words", "$(touch pwned)", "a;b|c", "*", "\"q\"", ""});
    // A status of 0 means the program was started. It is asserted first because the wait and the
    // exit code below say nothing about a program that never ran.
    ASSERT_EQ(p.status(), 0u);
    ASSERT_TRUE(p.wait(-1));
    EXPECT_EQ(p.exitCode(), 0);
    // The helper writes each argument after the path on its own line, so six arguments give six
    // lines and a split or merged one changes the text.
    EXPECT_EQ(tmp.read("args.txt"), "two words\n$(touch pwned)\na;b|c\n*\n\"q\"\n\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(ZKProcess, ExitCodesWaitingAndFailures)
{
    ZKProcess p(ZK_TEST_HELPER, {"exit", "42"});
    ASSERT_TRUE(p.isStarted());
    EXPECT_TRUE(p.wait(60000));
    EXPECT_EQ(p.exitCode(), 42);
    EXPECT_FALSE(p.isRunning());

    ZKProcess sleeper("sleep", {"30"}); // found through PATH
    ASSERT_EQ(sleeper.status(), 0u);
    EXPECT_TRUE(sleeper.isRunning());
    // A wait of 0 ms only looks: it returns false while the program runs and leaves it running.
    EXPECT_FALSE(sleeper.wait(0));
    ::kill(sleeper.pid(), SIGTERM);
    EXPECT_TRUE(sleeper.wait(-1));
    // Death by a signal is reported as a shell does it, 128 plus the signal number: SIGTERM is 15,
    // so 143.
    EXPECT_EQ(sleeper.exitCode(), 128 + SIGTERM);

    // A program that can't be started is reported through the status, and waiting for it returns
    // false instead of blocking.
    ZKProcess missing("/nonexistent/program", {});
    EXPECT_NE(missing.status(), 0u);
    EXPECT_FALSE(missing.isStarted());
    EXPECT_FALSE(missing.wait(0));
}

TEST(ZKProcess, DetachedProcessIsLeftRunning)
{
    ZKProcess p("sleep", {"30"});
    ASSERT_EQ(p.status(), 0u);
    const int pid = p.pid();
    p.detach();
    // Signal 0 delivers nothing and only checks that the process exists. The real SIGTERM after it
    // keeps the sleep from outliving the test by half a minute.
    EXPECT_EQ(::kill(pid, 0), 0);
    ::kill(pid, SIGTERM);
}

TEST(ZKProcess, OutputAndErrorsAreCapturedAsAsked)
{
    const char *script = "printf 'to out'; printf 'to err' >&2; exit 3";
    // Each row checks both texts, so output that ends up in the wrong stream, or in one not asked
    // for, shows.
    const struct {
        int streams;
        const char *output;
        const char *errors;
    } cases[] = {
        {ZKProcess::CaptureOutput | ZKProcess::CaptureErrors, "to out", "to err"},
        {ZKProcess::CaptureOutput, "to out", ""},
        {ZKProcess::CaptureErrors, "", "to err"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.streams);
        ZKProcess p("/bin/sh", {"-c", script}, c.streams);
        ASSERT_EQ(p.status(), 0u);
        ASSERT_TRUE(p.wait(-1));
        EXPECT_EQ(p.exitCode(), 3);
        EXPECT_EQ(p.output(), c.output);
        EXPECT_EQ(p.errors(), c.errors);
    }
}

TEST(ZKProcess, OutputLargerThanAPipeDoesNotStallTheWait)
{
    // 4 MiB on each stream: a child writing into pipes nobody reads would wait for ever.
    const std::string script = "head -c 4194304 /dev/zero; head -c 4194304 /dev/zero >&2";
    // The wait without a limit and the wait with one must both empty the pipes while they wait.
    for (int ms : {-1, 120000}) {
        ZKProcess p("/bin/sh", {"-c", ZKString(script)},
                    ZKProcess::CaptureOutput | ZKProcess::CaptureErrors);
        ASSERT_TRUE(p.wait(ms));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(p.output(), std::string(4194304, '\0'));
        EXPECT_EQ(p.errors(), std::string(4194304, '\0'));
    }
}

TEST(ZKProcess, CapturedProcessEndsThoughWhatItLeftRunningHoldsThePipe)
{
    // The child's own child keeps the pipe open after the child has ended.
    ZKProcess p("/bin/sh", {"-c", "sleep 3 & echo started"},
                ZKProcess::CaptureOutput | ZKProcess::NoInput);
    ASSERT_TRUE(p.wait(60000));
    EXPECT_EQ(p.exitCode(), 0);
    // The shell writes this line before it ends, so it must be there although sleep still holds
    // the pipe's write end.
    EXPECT_EQ(p.output(), "started\n");
}

TEST(ZKProcess, NoInputGivesTheChildAnEmptyStandardInput)
{
    // Without a file name cat copies its input until the end, so an inherited terminal would keep
    // it waiting until the limit.
    ZKProcess p("cat", {}, ZKProcess::CaptureOutput | ZKProcess::NoInput);
    ASSERT_TRUE(p.wait(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.output(), "");
}
