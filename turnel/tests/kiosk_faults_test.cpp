// A whole scan on the real kiosk window, and the kiosk's faults: the database going away in
// the middle of a scan (the SQLite file made unreadable under the look-up, the MariaDB
// connection killed while the visit is written), an unknown card; the door never opens and
// nothing is half written, and the next scan once the database is back works.
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "FixedMetricsDC.h"
#include "MainApp.h"
#include "ScreensTestSupport.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppDatabase.h"
#include "zeviq/ZKRegistry.h"

using turneltest::KioskScreens;
using zeviq::ZKString;

namespace {

const char *const NotLogged = "The visit could not be logged - please try again";

class KioskFaults : public KioskScreens {
public:
    // What a member's visit left: "visits sessions quota".
    std::string left(int member)
    {
        return std::to_string(count("select count(*) from visitlog where logcode <> 3")) + " " +
               std::to_string(count("select count(*) from visitsession")) + " " +
               std::to_string(
                   count(ZKString::format("select visitquota from member where id = %d", member)
                             .toUtf8()));
    }

    // Registration on, so that a code not found would be offered it, and the error sound.
    void registrationOn()
    {
        install.option("EnableMemberRegistration", 1);
        install.option("PlaySoundsError", 1);
        install.option("SoundError", "/nowhere/error.wav");
        reload();
    }
};

TEST_F(KioskFaults, AMemberScannedOnTheWindowIsLetInAndOutAgainAfterTheTimeOut)
{
    install.option("DisplayTimeout", 300);
    for (const char *event : {"Entry", "Exit"}) {
        install.option(std::string("PlaySounds") + event, 1);
        install.option(std::string("Sound") + event, std::string("/nowhere/") + event + ".wav");
    }
    start();
    ASSERT_FALSE(HasFatalFailure());
    LoyaltyPointsRatio rule;
    rule.type(LoyaltyPointsRatio::PointsPerVisit);
    rule.organisation(0);
    rule.facility(0);
    rule.membertype(0);
    rule.amount(10);
    ASSERT_TRUE(rule.save(false));
    const int ann = addMember("ANN10", 10);

    QTest::keyClicks(view.m_hWnd, "ann10");
    QTest::keyClick(view.m_hWnd, Qt::Key_Return);
    EXPECT_EQ("Member Entry Accepted", text());
    const QImage grab = view.m_hWnd->grab().toImage();
    const COLORREF entry = theApp.m_styles[TextStyle::Entry].background;
    EXPECT_EQ(QColor(GetRValue(entry), GetGValue(entry), GetBValue(entry)),
              grab.pixelColor(grab.width() / 2, grab.height() - 40));
    EXPECT_EQ(1, count("select count(*) from visitlog where logcode = 1"));
    EXPECT_EQ(
        1,
        count(
            ZKString::format("select count(*) from visitsession where member = %d", ann).toUtf8()));
    EXPECT_EQ(9,
              count(ZKString::format("select visitquota from member where id = %d", ann).toUtf8()));
    EXPECT_EQ(
        10,
        count(ZKString::format("select amount from loyaltypoints where id = %d", ann).toUtf8()));

    for (int i = 0; i < 100 && state() != CChildView::StateScanCard; ++i)
        QTest::qWait(20);
    ASSERT_EQ(CChildView::StateScanCard, state());
    QTest::keyClicks(view.m_hWnd, "ANN10");
    QTest::keyClick(view.m_hWnd, Qt::Key_Return);
    EXPECT_EQ("Member Exit Accepted", text());
    EXPECT_EQ("1 0; 2 0", visits());
    EXPECT_EQ("Entry.wav Exit.wav", sounds.names());
    EXPECT_EQ(0, count("select count(*) from visitsession"));
}

TEST_F(KioskFaults, AnUnknownCardIsInvalidAndOpensNothing)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    turneltest::RelayPty relay;
    ASSERT_TRUE(useRelay(relay));
    scan("NOBODY");
    EXPECT_EQ(CChildView::StateError, state());
    EXPECT_EQ("NOBODY - Invalid ID/Code", text());
    EXPECT_EQ(0, count("select count(*) from visitlog"));
    EXPECT_FALSE(relay.waitFor(turneltest::UnlockBytes, 1500));
}

TEST_F(KioskFaults, AnUnreadableDatabaseFileUnderTheLookUpIsAnErrorAndNoOffer)
{
    // With the rollback journal, each look-up reads the file's header again.
    ASSERT_TRUE(zktest::makeRollbackJournalFile(install.databaseDir() + "/KVRdatabase_V2.mdb"));
    start();
    ASSERT_FALSE(HasFatalFailure());
    registrationOn();
    turneltest::RelayPty relay;
    ASSERT_TRUE(useRelay(relay));
    const int ann = addMember("ANN11", 10);
    const std::string file = theAppDB.fileName().toUtf8();
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 100u);
    {
        // The header no longer says what the file is.
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.write(std::string(100, 'x').data(), 100);
    }
    scan("ANN11");
    EXPECT_EQ(CChildView::StateError, state());
    EXPECT_EQ(NotLogged, text());
    EXPECT_EQ("error.wav", sounds.names());
    // The log names the code and the reason.
    EXPECT_NE(std::string::npos,
              sounds.errorOutput().find(
                  "Member not looked up for card code ANN11: file is not a database"))
        << sounds.errorOutput();
    EXPECT_FALSE(relay.waitFor(turneltest::UnlockBytes, 1500));
    EXPECT_EQ(0, view.m_member.id());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ("0 0 10", left(ann));
    timeOut();
    scan("ANN11");
    EXPECT_EQ("Member Entry Accepted", text());
    EXPECT_EQ("1 1 9", left(ann));
    EXPECT_TRUE(relay.waitFor(turneltest::UnlockBytes + turneltest::LockBytes, 3000));
}

TEST_F(KioskFaults, AFileAnotherProgramHoldsEndsTheScanWithinTheKiosksBoundAndSaysWhy)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    turneltest::RelayPty relay;
    ASSERT_TRUE(useRelay(relay));
    const int ann = addMember("ANN11", 10);
    {
        // Another program's connection holds the file whole.
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(QString::fromStdString(theAppDB.fileName().toUtf8()));
        ASSERT_TRUE(holder.open());
        ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE").lastError().type() == QSqlError::NoError);
        const auto began = std::chrono::steady_clock::now();
        scan("ANN11");
        const auto waited = std::chrono::steady_clock::now() - began;
        // The kiosk's bound is a few seconds; a single busy time-out of the database's own
        // (15 s) is far more, and without the bound the scan waits it at least twice.
        EXPECT_LT(waited, std::chrono::seconds(15));
        EXPECT_EQ(CChildView::StateError, state());
        EXPECT_EQ(NotLogged, text());
        // The error screen stays for the display time, as every result does.
        QCoreApplication::processEvents();
        EXPECT_EQ(CChildView::StateError, state());
        EXPECT_TRUE(view.isTimerRunning(CChildView::TimerState));
        EXPECT_EQ(CChildView::StateScanCard, view.nextStateIndex());
        const std::string said = sounds.errorOutput();
        EXPECT_NE(std::string::npos, said.find("for card code ANN11: ")) << said;
        EXPECT_NE(std::string::npos, said.find("locked")) << said;
        holder.exec("ROLLBACK");
        holder.close();
    }
    QSqlDatabase::removeDatabase("holder");
    EXPECT_FALSE(relay.waitFor(turneltest::UnlockBytes, 1500));
    EXPECT_EQ("0 0 10", left(ann));
    timeOut();
    scan("ANN11");
    EXPECT_EQ("Member Entry Accepted", text());
}

TEST_F(KioskFaults, AConnectionKilledWhileTheVisitIsWrittenIsAnErrorWithNothingWritten)
{
    start("mariadb");
    ASSERT_FALSE(HasFatalFailure());
    registrationOn();
    turneltest::RelayPty relay;
    ASSERT_TRUE(useRelay(relay));
    const int ann = addMember("ANN12", 10);
    db::DBDatabase holder;
    ASSERT_EQ(0u, holder.open(db::DBDatabase::TypeMySql, scratch->params()));
    ASSERT_EQ(0u, holder.beginTransaction());
    db::DBRecordSet locked;
    ASSERT_EQ(0u, holder.execute(ZKString::format("select visitquota from member where id = %d "
                                                  "for update",
                                                  ann),
                                 locked));
    std::atomic<bool> killed{false};
    std::thread killer([&] {
        db::DBDatabase watcher;
        if (watcher.open(db::DBDatabase::TypeMySql, scratch->params()) != 0)
            return;
        // The kiosk's connection, once it waits on the held row.
        for (int i = 0; i < 6000 && !killed; ++i) {
            zeviq::ZKValue id;
            // Other tests' connections on the server run the same update on their own databases.
            if (watcher.execute("select id from information_schema.processlist where db = "
                                "database() and info like 'update member set visitquota%'",
                                id) == 0) {
                killed = watcher.execute(ZKString::format("kill %lld", id.toInt64())) == 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        watcher.close();
    });
    scan("ANN12");
    killer.join();
    holder.rollbackTransaction();
    holder.close();
    ASSERT_TRUE(killed) << "the visit never waited";
    EXPECT_EQ(CChildView::StateError, state());
    EXPECT_EQ(NotLogged, text());
    EXPECT_EQ("error.wav", sounds.names());
    EXPECT_NE(std::string::npos,
              sounds.errorOutput().find("Visit not logged for card code ANN12: "))
        << sounds.errorOutput();
    EXPECT_FALSE(relay.waitFor(turneltest::UnlockBytes, 1500));
    EXPECT_EQ("0 0 10", left(ann));
    timeOut();
    scan("ANN12");
    EXPECT_EQ("Member Entry Accepted", text());
    EXPECT_EQ("1 1 9", left(ann));
    EXPECT_TRUE(relay.waitFor(turneltest::UnlockBytes + turneltest::LockBytes, 3000));
}

TEST_F(KioskFaults, ADamagedSettingsFileLogsNoVisitAndSaysSoUntilItReadsAgain)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    turneltest::RelayPty relay;
    ASSERT_TRUE(useRelay(relay));
    addMember("ANN16", 10);
    const std::string file = zeviq::zk_registry_getStoreFile(zeviq::ZKRegistryCurrentUser).toUtf8();
    std::string good;
    {
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_NE(std::string::npos, good.find("DoorReleaseEnabled"));
    const auto writeSettings = [&](const std::string &bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    // The screen's texts, a line that wraps joined up again.
    const auto painted = [&] {
        zktest::FixedMetricsDC dc(96, false, CSize(1024, 768));
        view.paint(dc);
        std::string out;
        for (const auto &drawn : dc.texts())
            out += drawn.text.toStdString() + " ";
        return out;
    };

    writeSettings(good + "this line is no setting\n");
    scan("ANN16");
    EXPECT_EQ(CChildView::StateError, state());
    EXPECT_EQ(MainApp::SettingsDamagedText, text());
    EXPECT_EQ(0, count("select count(*) from visitlog"));
    const std::string log = sounds.errorOutput();
    EXPECT_NE(std::string::npos, log.find(file + " is damaged")) << log;
    EXPECT_NE(std::string::npos, log.find("Visit not logged for card code ANN16")) << log;
    timeOut();
    ASSERT_EQ(CChildView::StateScanCard, state());
    EXPECT_NE(std::string::npos, painted().find(MainApp::SettingsDamagedText));
    // An options load on the damaged file (as at a start) keeps the kiosk refusing.
    reload();
    scan("ANN16");
    EXPECT_EQ(MainApp::SettingsDamagedText, text());
    EXPECT_EQ(0, count("select count(*) from visitlog"));
    timeOut();

    // Repaired: the options are read afresh, the door among them.
    writeSettings(good);
    scan("ANN16");
    EXPECT_EQ("Member Entry Accepted", text());
    EXPECT_EQ(1, count("select count(*) from visitlog where logcode = 1"));
    EXPECT_TRUE(relay.waitFor(turneltest::UnlockBytes, 60000));
    timeOut();
    EXPECT_EQ(std::string::npos, painted().find(MainApp::SettingsDamagedText));
}

} // namespace
