// Two kiosk programs, each at an entry door with a relay of its own, on one SQLite file and on
// the MariaDB test server: the card of a member with one visit left scanned at both at once
// admits the member at exactly one and releases exactly one door, round after round, whether
// the member's presence is kept (the other kiosk finds the member inside) or not (it finds no
// visit left). On MariaDB the member's row is held until both kiosks are writing their visits,
// so that both decide before either has logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Eventually.h"
#include "MainApp.h"
#include "ScreensTestSupport.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"

using turneltest::KioskScreens;
using zeviq::ZKString;

namespace {

constexpr int Rounds = 4, Kiosks = 2;
constexpr const char *Accepted = "Member Entry Accepted";

size_t occurrences(const std::string &text, const std::string &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class DoorRace : public KioskScreens, public ::testing::WithParamInterface<std::string> {
protected:
    // A kiosk process on copies of the installation's stores as they are now.
    std::unique_ptr<zktest::ChildProcess> startKiosk(int k)
    {
        namespace fs = std::filesystem;
        const std::string own = install.folder().file("kiosk" + std::to_string(k));
        fs::create_directories(own);
        for (const char *store : {"user", "machine"})
            fs::copy(install.folder().file(store), own + "/" + store, fs::copy_options::recursive);
        std::vector<std::string> env;
        for (const std::string &entry : zktest::inheritedEnvironment())
            if (entry.rfind("ZK_REGISTRY_", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
                env.push_back(entry);
        env.push_back("ZK_REGISTRY_USER_DIR=" + own + "/user");
        env.push_back("ZK_REGISTRY_MACHINE_DIR=" + own + "/machine");
        env.push_back("QT_QPA_PLATFORM=offscreen");
        return std::make_unique<zktest::ChildProcess>(std::vector<std::string>{TURNEL_DOOR_STATION},
                                                      env);
    }
};

TEST_P(DoorRace, OneVisitLeftOpensOneDoorOfTwoScannedAtOnce)
{
    start(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    const int ann = addMember("ONEVISIT", 1);
    ASSERT_GT(ann, 0);
    install.module(MainApp::ModuleDoorRelease, true);
    install.machine("common/doorrelease", "Enabled", 1);
    install.option("DoorReleaseEnabled", 1);
    install.option("DoorReleaseTimeMS", 300);
    turneltest::RelayPty relays[Kiosks];
    std::vector<std::unique_ptr<zktest::ChildProcess>> kiosks;
    for (int k = 0; k < Kiosks; ++k) {
        ASSERT_TRUE(relays[k].ok());
        install.machine("common/doorrelease", "DeviceName", relays[k].name());
        kiosks.push_back(startKiosk(k));
        ASSERT_TRUE(kiosks.back()->started());
    }
    for (int k = 0; k < Kiosks; ++k) {
        ASSERT_EQ("ready", kiosks[k]->readLine(180000));
        ASSERT_TRUE(relays[k].waitFor(turneltest::LockBytes, 60000)) << "the door thread runs";
        relays[k].clear();
    }

    const bool mariadb = GetParam() == "mariadb";
    std::string doors; // what the relays received
    for (int round = 1; round <= Rounds; ++round) {
        const bool sessions = round % 2 == 1;
        SCOPED_TRACE(sessions ? "presence kept" : "presence not kept");
        ASSERT_EQ(0u, theAppDB.execute("delete from visitlog"));
        ASSERT_EQ(0u, theAppDB.execute("delete from visitsession"));
        ASSERT_EQ(0u, theAppDB.setOptionInteger("options", "EnableCurrentVisitSession", sessions));
        ASSERT_EQ(0u, theAppDB.execute(
                          ZKString::format("update member set visitquota = 1 where id = %d", ann)));
        db::DBDatabase holder;
        if (mariadb) {
            ASSERT_EQ(0u, holder.open(db::DBDatabase::TypeMySql, scratch->params()));
            ASSERT_EQ(0u, holder.beginTransaction());
            db::DBRecordSet held;
            ASSERT_EQ(0u, holder.execute(ZKString::format(
                                             "select id from member where id = %d for update", ann),
                                         held));
        }
        for (auto &kiosk : kiosks)
            ASSERT_TRUE(kiosk->write("scan ONEVISIT\n"));
        if (mariadb) {
            // Both kiosks have decided and wait on the member's row with their visits.
            EXPECT_TRUE(zktest::eventually(
                [&] {
                    zeviq::ZKValue waiting;
                    return holder.execute("select count(*) from information_schema.processlist "
                                          "where db = database() and id <> connection_id() and "
                                          "info like 'update member%'",
                                          waiting) == 0 &&
                           waiting.toInt64() == Kiosks;
                },
                std::chrono::seconds(180)));
            holder.rollbackTransaction();
            holder.close();
        }
        std::vector<std::string> shown;
        for (auto &kiosk : kiosks)
            shown.push_back(kiosk->readLine(180000));
        const int admitted = static_cast<int>((shown[0] == Accepted) + (shown[1] == Accepted));
        EXPECT_EQ(1, admitted) << shown[0] << " / " << shown[1];
        const std::string &other = shown[0] == Accepted ? shown[1] : shown[0];
        const std::string refusal =
            sessions ? "ENTRY DENIED - Member already present"
                     : theFennick.getVisitStatusAsString(Fennick::VisitQuotaEmpty).toUtf8();
        EXPECT_EQ(refusal, other);
        EXPECT_EQ(1, count("select count(*) from visitlog where logcode = 1"));
        EXPECT_EQ(1, count("select count(*) from visitlog where logcode = 3"));
        EXPECT_EQ(
            0,
            count(ZKString::format("select visitquota from member where id = %d", ann).toUtf8()));
        // The door that opened has closed again before the next round.
        if (admitted == 1) {
            turneltest::RelayPty &opened = relays[shown[0] == Accepted ? 0 : 1];
            EXPECT_TRUE(opened.waitFor(turneltest::UnlockBytes + turneltest::LockBytes, 60000));
            doors += opened.received();
            opened.clear();
        }
    }

    for (int k = 0; k < Kiosks; ++k) {
        kiosks[k]->closeInput();
        EXPECT_EQ(0, kiosks[k]->wait());
        // The kiosk locks its door as it closes; everything it wrote has arrived by then.
        EXPECT_TRUE(relays[k].waitFor(turneltest::LockBytes, 60000));
        doors += relays[k].received();
    }
    EXPECT_EQ(static_cast<size_t>(Rounds), occurrences(doors, turneltest::UnlockBytes));
}

INSTANTIATE_TEST_SUITE_P(Engines, DoorRace, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
