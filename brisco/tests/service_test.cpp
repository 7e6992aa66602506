// Tests of service control against a stand-in systemctl.
#include "brisco/ZKService.h"

#include "trevik/zk_status.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using util::ZKService;
using zeviq::ZKString;

namespace {

// A stand-in for systemctl that knows one unit, zksync.service ("Club Sync"), keeps its
// state in files of its folder and notes every call ("|" between the arguments).
// "stuck" keeps a start pending for ever; "broken" makes every call fail.
const char *const stubScript = R"(#!/bin/bash
d=$(dirname "$0")
(IFS='|'; echo "$*") >> "$d/calls"
[ -e "$d/broken" ] && exit 1
state=$(cat "$d/state" 2>/dev/null || echo inactive)
freezer=$(cat "$d/freezer" 2>/dev/null || echo running)
cmd=$1; shift
for a in "$@"; do unit=$a; done
case "$cmd" in
show)
  if [ "$unit" != "zksync.service" ]; then
    echo "LoadState=not-found"; echo "ActiveState=inactive"; exit 0
  fi
  IFS=, read -ra names <<< "${1#--property=}"
  for n in "${names[@]}"; do
    case $n in
      LoadState) echo "LoadState=loaded";;
      ActiveState) echo "ActiveState=$state";;
      FreezerState) echo "FreezerState=$freezer";;
      Description) echo "Description=Club Sync";;
      ExecStart) echo "ExecStart={ path=/usr/bin/zksync ; argv[]=/usr/bin/zksync ; ignore_errors=no ; start_time=[n/a] ; stop_time=[n/a] ; pid=0 ; code=(null) ; status=0/0 }";;
      UnitFileState) echo "UnitFileState=enabled";;
      User) echo "User=zksync";;
      Requires) echo "Requires=sysinit.target zkdb.service";;
      Wants) echo "Wants=network-online.target";;
      RequiredBy) echo "RequiredBy=";;
      WantedBy) echo "WantedBy=multi-user.target zkreport.service";;
    esac
  done;;
list-units)
  echo "other.service   loaded active running Something else"
  echo "zksync.service  loaded active running Club Sync";;
start) if [ -e "$d/stuck" ]; then echo activating > "$d/state"; else echo active > "$d/state"; fi;;
stop) echo inactive > "$d/state";;
freeze) echo frozen > "$d/freezer";;
thaw) echo running > "$d/freezer";;
*) exit 1;;
esac
)";

class ServiceControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(dir / "systemctl") << stubScript;
        fs::permissions(dir / "systemctl", fs::perms::owner_all);
        setenv("ZK_SERVICE_SYSTEMCTL", (dir / "systemctl").c_str(), 1);
    }
    void TearDown() override { unsetenv("ZK_SERVICE_SYSTEMCTL"); }
    void touch(const char *name, const char *text = "") { std::ofstream(dir / name) << text; }
    std::string calls()
    {
        std::ifstream in(dir / "calls");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    zktest::TempFolder dir;
};

} // namespace

TEST_F(ServiceControl, OpenChecksNamesAndReadsTheConfiguration)
{
    ZKService s;
    EXPECT_EQ(s.open("", false), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(s.open("missing", false), ZK_STATUS_NOT_OPEN);
    // Names that are no unit names never reach systemctl, where "-H x" would be an option.
    for (const char *bad : {"-H evil", "--host=evil", "a/b", "a b"})
        EXPECT_EQ(s.open(bad, false), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(calls(), "show|--property=LoadState,Description,ExecStart,UnitFileState,User,"
                       "Requires,Wants|--|missing.service\n");
    EXPECT_EQ(s.state(), util::ZKServiceNoState);

    ASSERT_EQ(s.open("zksync", false), 0u);
    EXPECT_EQ(s.open("zksync", false), ZK_STATUS_ALREADY_OPEN);
    EXPECT_TRUE(s.isOpen());
    EXPECT_EQ(s.name(), "zksync");
    EXPECT_EQ(s.getDisplayName(), "Club Sync");
    EXPECT_EQ(s.getProgramName(), "/usr/bin/zksync");
    EXPECT_EQ(s.getServiceStartName(), "zksync");
    EXPECT_EQ(s.getStartType(), 2u);
    zeviq::ZKStringArray list{"left over"};
    s.getDependencies(list);
    EXPECT_EQ(list.toVector(),
              (std::vector<ZKString>{"sysinit.target", "zkdb", "network-online.target"}));
    s.getDependents(list);
    EXPECT_EQ(list.toVector(), (std::vector<ZKString>{"multi-user.target", "zkreport"}));

    // A copy opens the same service again.
    ZKService copy(s);
    EXPECT_TRUE(copy.isOpen());
    EXPECT_EQ(copy.name(), "zksync");
    EXPECT_EQ(s.close(), 0u);
    EXPECT_FALSE(s.isOpen());
}

TEST_F(ServiceControl, OpenByDisplayNameGivesTheKeyName)
{
    EXPECT_EQ(ZKService::actualServiceName("club sync"), "zksync");
    EXPECT_EQ(ZKService::actualServiceName("zksync"), "zksync");
    EXPECT_EQ(ZKService::actualServiceName("No Such"), "No Such");

    ZKService s;
    EXPECT_NE(s.open("Club Sync", false), 0u);
    ASSERT_EQ(s.open("Club Sync", true), 0u);
    EXPECT_EQ(s.name(), "zksync");
    ZKService byConstructor("CLUB SYNC", true);
    EXPECT_TRUE(byConstructor.isOpen());
}

TEST_F(ServiceControl, StartStopAndPauseFollowTheState)
{
    ZKService s("zksync");
    ASSERT_TRUE(s.isOpen());
    EXPECT_TRUE(s.isStopped());
    EXPECT_TRUE(s.start(5000));
    EXPECT_TRUE(s.isRunning());
    EXPECT_TRUE(s.start(5000)); // already running: that is no failure
    EXPECT_TRUE(s.pause(5000));
    EXPECT_TRUE(s.isPaused());
    EXPECT_TRUE(s.start(5000)); // continues
    EXPECT_TRUE(s.isRunning());
    EXPECT_TRUE(s.stop(0));
    EXPECT_TRUE(s.isStopped());
    EXPECT_FALSE(s.pause(5000)); // a stopped service cannot pause

    const std::string log = calls();
    for (const char *call : {"start|--no-block|--|zksync.service\n", "freeze|--|zksync.service\n",
                             "thaw|--|zksync.service\n", "stop|--no-block|--|zksync.service\n"})
        EXPECT_NE(log.find(call), std::string::npos) << call;
}

TEST_F(ServiceControl, AStartThatNeverCompletesTimesOut)
{
    touch("stuck");
    ZKService s("zksync");
    ASSERT_TRUE(s.isOpen());
    EXPECT_FALSE(s.start(600));
    EXPECT_EQ(s.state(), util::ZKServiceStartPending);
}

TEST_F(ServiceControl, AnUnreadableStateIsNoSuccess)
{
    ZKService s("zksync");
    ASSERT_TRUE(s.isOpen());
    touch("broken");
    EXPECT_EQ(s.state(), util::ZKServiceNoState);
    EXPECT_FALSE(s.isValid());
    EXPECT_FALSE(s.start(0));
    EXPECT_FALSE(s.stop(0));

    ZKService other;
    EXPECT_EQ(other.open("zksync", false), ZK_STATUS_NOT_CONNECTED);
    unsetenv("ZK_SERVICE_SYSTEMCTL");
    setenv("ZK_SERVICE_SYSTEMCTL", (dir / "absent").c_str(), 1);
    EXPECT_EQ(other.open("zksync", false), ZK_STATUS_NOT_CONNECTED);
}
