// Workstations deciding on one member at the same moment, each a thread with its own connection
// to the MariaDB test server (8) or to one SQLite file (4): every one has read the member as a
// kiosk does before any logs, and exactly one visit is logged a round.
#include <latch>
#include <thread>
#include <vector>

#include "VisitTestSupport.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "trevik/zk_status.h"

using fennicktest::VisitDatabaseTest;
using zeviq::ZKString;

namespace {

constexpr int Member = 7, Facility = 3, Rounds = 5;

struct Answer {
    bool logged = false;
    unsigned status = 0;
};

class AtOnce : public VisitDatabaseTest {
protected:
    int stations() const { return GetParam() == "mariadb" ? 8 : 4; }

    // Each station reads the member's quota and presence, waits until every station has, then
    // logs the entry (absent) or the exit (present) it decided on.
    std::vector<Answer> decideAtOnce(bool tellPresence, std::vector<long long> &quotasSeen)
    {
        const int n = stations();
        std::vector<Answer> answers(static_cast<size_t>(n));
        quotasSeen.assign(static_cast<size_t>(n), -99);
        std::latch decided(n);
        std::vector<std::thread> threads;
        for (int t = 0; t < n; ++t)
            threads.emplace_back([&, t] {
                zeviq::ZKValue quota;
                if (theAppDB.execute(
                        ZKString::format("select visitquota from member where id = %d", Member),
                        quota) == 0)
                    quotasSeen[static_cast<size_t>(t)] = quota.toInt64();
                const bool present = theFennick.isMemberPresent(Member, org, Facility);
                decided.arrive_and_wait();
                Answer &a = answers[static_cast<size_t>(t)];
                a.logged = theFennick.logMemberVisit(Member, 0, present ? 2 : 1, org, Facility,
                                                     "desk", "host", t, 0, 0, "", 0, nullptr, true,
                                                     !tellPresence ? Fennick::Presence::Unchecked
                                                     : present     ? Fennick::Presence::Present
                                                                   : Fennick::Presence::Absent);
                a.status = a.logged ? 0 : zk_status_getLastError();
            });
        for (std::thread &t : threads)
            t.join();
        return answers;
    }

    std::string codes()
    {
        db::DBRecordSet rows;
        if (theAppDB.execute("select logcode from visitlog order by id", rows) != 0)
            return "failed";
        std::string out;
        for (auto it = rows.iterator(); it.hasNext();)
            out += it.next().getString(0).toUtf8();
        return out;
    }
};

TEST_P(AtOnce, OneVisitLeftAdmitsOneWorkstationAndTheOthersLogTheirRefusal)
{
    addMember(Member, org, 1);
    const int n = stations();
    for (int round = 1; round <= Rounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(0u, theAppDB.execute("delete from visitlog"));
        ASSERT_EQ(0u, theAppDB.execute("delete from visitsession"));
        ASSERT_EQ(0u, theAppDB.execute("update member set visitquota = 1"));
        std::vector<long long> seen;
        int admitted = 0, refused = 0;
        for (const Answer &a : decideAtOnce(false, seen)) {
            admitted += a.logged;
            refused += !a.logged && a.status == FENNICK_STATUS_VISIT_REFUSED;
        }
        EXPECT_EQ(std::vector<long long>(static_cast<size_t>(n), 1), seen)
            << "every station saw one visit left";
        EXPECT_EQ(1, admitted);
        EXPECT_EQ(n - 1, refused);
        EXPECT_EQ(1, count("select count(*) from visitlog where logcode = 1"));
        EXPECT_EQ(n - 1, count("select count(*) from visitlog where logcode = 3"));
        EXPECT_EQ(1, count("select count(*) from visitsession"));
        EXPECT_EQ(0, count("select visitquota from member"));
    }
}

TEST_P(AtOnce, WorkstationsDecidingOnPresenceLogOneEntryOrExitARound)
{
    addMember(Member, org, -1);
    const int n = stations();
    std::string expected;
    for (int round = 1; round <= Rounds; ++round) {
        SCOPED_TRACE(round);
        std::vector<long long> seen;
        int logged = 0, changed = 0;
        for (const Answer &a : decideAtOnce(true, seen)) {
            logged += a.logged;
            changed += !a.logged && a.status == FENNICK_STATUS_PRESENCE_CHANGED;
        }
        EXPECT_EQ(1, logged);
        EXPECT_EQ(n - 1, changed);
        expected += round % 2 ? "1" : "2";
        EXPECT_EQ(expected, codes());
        EXPECT_EQ(round % 2, count("select count(*) from visitsession"));
    }
    EXPECT_EQ(-1, count("select visitquota from member"));
}

INSTANTIATE_TEST_SUITE_P(Engines, AtOnce, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
