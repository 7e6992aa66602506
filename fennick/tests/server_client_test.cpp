// Tests of the membership-server client over loopback: a start in run mode 2 that takes its
// database from the stand-in server, the server's faults, the waiting box, the About text and
// the stop of the connection thread.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QPushButton>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "DbTestEngines.h"
#include "Eventually.h"
#include "FennickTestSupport.h"
#include "MembershipServer.h"
#include "fennick/AboutDialog.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/KVRClient.h"
#include "fennick/WaitingMessageDialog.h"
#include "fennick/WaitingStatic.h"
#include "zeviq/ZKTcpSocket.h"

#include "trevik/zk_status.h"

using fennicktest::Installation;
using fennicktest::ModalAnswerer;
using zeviq::ZKString;
using zktest::MembershipServer;

namespace {

constexpr int VisitLogger = 20002;

std::string labelText(QWidget *dialog, int id)
{
    CWnd *box = CWnd::FromHandlePermanent(dialog);
    CWnd *item = box ? box->GetDlgItem(id) : nullptr;
    return item ? ZKString(item->GetWindowText()).toUtf8() : std::string();
}

void pressCancel(QWidget *dialog)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == "Cancel")
            button->click();
}

// A start in run mode 2 against the stand-in, which the installation names.
class ServerClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        theAppConfig.setProductValue("PRODUCT_MAJOR_VERSION", 4);
        ASSERT_TRUE(server.start());
        install.setMachine("", "hostname", "127.0.0.1");
        install.setMachine("", "port", server.port());
    }
    void TearDown() override
    {
        theFennick.shutdown();
        theAppConfig.setProductValue("PRODUCT_MAJOR_VERSION", 2);
        theAppConfig.init(VisitLogger, nullptr, true, false); // back to run mode 1
    }
    std::string sqliteParams(const std::string &folder)
    {
        return "filename=" + AppDatabase::encodeParam(folder + "/served.db").toUtf8() + "&create=1";
    }

    Installation install;
    MembershipServer server;
};

TEST_F(ServerClient, AStartTakesItsSQLiteDatabaseFromTheServer)
{
    zktest::TempFolder folder;
    server.setDatabase(0, 1, sqliteParams(folder.path()));
    ASSERT_TRUE(theAppConfig.init(VisitLogger, nullptr, false, true));
    EXPECT_TRUE(theAppConfig.isServerConnection());
    EXPECT_TRUE(theAppDB.isOpen());
    EXPECT_TRUE(theFennick.isConnected());
    EXPECT_EQ(theAppDB.type(), 1);
    EXPECT_EQ(server.hellos(), std::vector<int>{VisitLogger});
    EXPECT_EQ(server.databaseRequests(), 1);

    const std::string version =
        "Membership Server v4.1.2.345 on 127.0.0.1:" + std::to_string(server.port());
    EXPECT_EQ(theAppConfig.getServerVersion().toUtf8(), version);
    const std::string about = AboutDialog::aboutText().toUtf8();
    EXPECT_EQ(about.substr(0, version.size() + 4), version + "<br>");
    EXPECT_TRUE(theAppConfig.storePhotosInDatabase());
}

TEST_F(ServerClient, AStartTakesItsMariaDBDatabaseFromTheServer)
{
    zktest::DbScratch scratch("mariadb");
    ASSERT_TRUE(scratch.problem().empty()) << scratch.problem();
    install.useDatabase(scratch);
    // What the server sends is a parameter string as the installation would build it.
    const ZKString params = theAppDB.getMySqlDatabaseParams("");
    install.setMachine("", "databasetype", 1); // the registry's type is not what opens
    server.setDatabase(0, 2, params);
    ASSERT_TRUE(theAppConfig.init(VisitLogger, nullptr, false, true));
    EXPECT_TRUE(theAppDB.isOpen());
    EXPECT_EQ(theAppDB.type(), 2);
    EXPECT_GE(fennicktest::number(theAppDB, "select count(*) from organisation"), 1);
}

TEST_F(ServerClient, AReplyWithoutParametersOpensNothing)
{
    server.setDatabase(0, 1, "", true);
    ModalAnswerer answer(IDOK);
    EXPECT_FALSE(theAppConfig.init(VisitLogger, nullptr, false, true));
    EXPECT_EQ(theAppConfig.getLastStatus(), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_FALSE(theAppDB.isOpen());
    // The waiting box, which closes by itself, then the "dberror" text.
    ASSERT_EQ(answer.seen(), 2);
    EXPECT_EQ(answer.texts()[1], theFennick.loadString("dberror", "general", "").toUtf8());
}

TEST_F(ServerClient, AProgramTheServerRefusesWaitsUntilCancelled)
{
    server.setHelloStatus(5);
    std::string shown;
    ModalAnswerer answer([&](QWidget *dialog) {
        const std::string expected = "This module is not enabled on server 127.0.0.1";
        zktest::eventually(
            [&] {
                QApplication::processEvents();
                return labelText(dialog, WaitingMessageDialog::IDC_MESSAGE) == expected;
            },
            std::chrono::seconds(10));
        shown = labelText(dialog, WaitingMessageDialog::IDC_MESSAGE);
        pressCancel(dialog);
    });
    EXPECT_FALSE(theAppConfig.init(VisitLogger, nullptr, false, true));
    EXPECT_EQ(shown, "This module is not enabled on server 127.0.0.1");
    EXPECT_EQ(answer.seen(), 1) << "no further message";
    EXPECT_FALSE(theAppDB.isOpen());
    EXPECT_FALSE(theFennick.isConnected());
}

TEST_F(ServerClient, TheDatabaseRequestAndItsFaults)
{
    const struct {
        const char *what;
        int status, type;
        const char *params;
        bool withoutParams;
        MembershipServer::Fault fault;
        bool answer;
        unsigned clientStatus;
        int gotType;
        const char *gotParams;
    } cases[] = {
        {"success", 0, 2, "host=h&port=1", false, MembershipServer::NoFault, true, 0, 2,
         "host=h&port=1"},
        {"no parameters", 0, 1, "", true, MembershipServer::NoFault, true, 0, 1, ""},
        {"no type", 0, -1, "p", false, MembershipServer::NoFault, true, 0, -1, "p"},
        {"refused", 7, 3, "p", false, MembershipServer::NoFault, false, 7, 3, "p"},
        {"no status", -1, 1, "p", false, MembershipServer::NoFault, false, ZK_STATUS_BAD_REPLY, 1,
         "p"},
        {"another reply", 0, 1, "p", false, MembershipServer::OtherReplyId, false,
         ZK_STATUS_BAD_REPLY, -1, ""},
        {"silent", 0, 1, "p", false, MembershipServer::Silent, false, ZK_STATUS_NOT_CONNECTED, -1,
         ""},
        {"random bytes", 0, 1, "p", false, MembershipServer::Garbage, false,
         ZK_STATUS_NOT_CONNECTED, -1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.setDatabase(c.status, c.type, c.params, c.withoutParams);
        server.setFault(c.fault);
        KVRClient client;
        client.setReplyTimeout(500);
        ASSERT_TRUE(client.connect("127.0.0.1", server.port(), VisitLogger));
        int type = 99;
        ZKString params = "old";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(client.getDatabaseConnection(type, params), c.answer);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(client.status(), c.clientStatus);
        EXPECT_EQ(type, c.gotType);
        EXPECT_EQ(params.toUtf8(), c.gotParams);
    }
    KVRClient notConnected;
    int type = 99;
    ZKString params = "old";
    EXPECT_FALSE(notConnected.getDatabaseConnection(type, params));
    EXPECT_EQ(notConnected.status(), ZK_STATUS_NOT_CONNECTED);
    EXPECT_EQ(type, -1);
    EXPECT_TRUE(params.isEmpty());
}

TEST_F(ServerClient, TheThreadConnectsAgainSoonAfterTheServerIsBack)
{
    zktest::TempFolder folder;
    server.setDatabase(0, 1, sqliteParams(folder.path()));
    ASSERT_TRUE(theAppConfig.init(VisitLogger, nullptr, false, true));
    const int port = server.port();
    server.stop();
    ASSERT_TRUE(zktest::eventually([] { return !theFennick.isConnected(); }));
    ZKString text;
    theFennick.getServerConnectionStatus(text);
    EXPECT_EQ(text.toUtf8(), "Waiting for connection to membership server on 127.0.0.1");
    EXPECT_TRUE(theAppConfig.getServerVersion().endsWith(" on "));

    ASSERT_TRUE(server.start(port));
    const auto back = std::chrono::steady_clock::now();
    ASSERT_TRUE(zktest::eventually([] { return theFennick.isConnected(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - back, std::chrono::milliseconds(2500));
    EXPECT_EQ(server.hellos(), (std::vector<int>{VisitLogger, VisitLogger}));
}

TEST_F(ServerClient, ShutdownEndsAConnectThatWaits)
{
    // A port whose connection requests go unanswered: a listener that accepts nothing, its
    // queue filled by connections kept open.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), length), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    std::vector<std::unique_ptr<zeviq::ZKTcpSocket>> fillers;
    bool stalls = false;
    while (!stalls && fillers.size() < 8) {
        auto &filler = fillers.emplace_back(std::make_unique<zeviq::ZKTcpSocket>());
        filler->setConnectTimeout(300);
        filler->open();
        stalls = filler->connect(zeviq::ZKSocketAddress("127.0.0.1", port)) == ZK_STATUS_TIMEOUT;
    }
    ASSERT_TRUE(stalls);
    install.setMachine("", "port", port);

    ModalAnswerer answer([](QWidget *dialog) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pressCancel(dialog);
    });
    EXPECT_FALSE(theAppConfig.init(VisitLogger, nullptr, false, true));
    EXPECT_TRUE(theFennick.clientthread().running());
    const auto start = std::chrono::steady_clock::now();
    theFennick.shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(theFennick.clientthread().running());
    ::close(listener);
}

TEST(ServerClientLocal, OutsideRunModeTwoNothingConnects)
{
    Installation install;
    zktest::DbScratch scratch("sqlite");
    ASSERT_TRUE(scratch.problem().empty()) << scratch.problem();
    install.useDatabase(scratch);
    ASSERT_TRUE(theAppConfig.init(VisitLogger, nullptr, true, false));
    EXPECT_FALSE(theAppConfig.isServerConnection());
    EXPECT_EQ(theFennick.connectToServer("127.0.0.1", 1, VisitLogger), 0u);
    EXPECT_FALSE(theFennick.clientthread().running());
    EXPECT_EQ(theFennick.disconnectFromServer(), 0u);
    // Connected means the database is open.
    EXPECT_FALSE(theFennick.isConnected());
    ASSERT_TRUE(theAppConfig.openDatabase());
    EXPECT_TRUE(theFennick.isConnected());
    theAppConfig.closeDatabase();
    EXPECT_FALSE(theFennick.isConnected());
    EXPECT_EQ(AboutDialog::aboutText().toUtf8().rfind(
                  theAppConfig.product().version("%t v%m.%n.%r build %b").toUtf8() + "<br>", 0),
              0u);
}

TEST(WaitingBox, InLocalModeItClosesWithOkAtTheFirstTick)
{
    Installation install;
    ASSERT_TRUE(theAppConfig.init(VisitLogger, nullptr, true, false));
    WaitingMessageDialog waiting;
    EXPECT_EQ(waiting.message().toUtf8(),
              "Waiting for connection to membership server on localhost");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waiting.DoModal(), IDOK);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(ServerClient, TheWaitingBoxBouncesWhileTheServerIsAwayAndClosesOnceItIsThere)
{
    const int port = server.port();
    server.stop();
    std::vector<int> positions;
    std::string message;
    ModalAnswerer watch([&](QWidget *w) {
        auto *waiting = dynamic_cast<WaitingMessageDialog *>(CWnd::FromHandlePermanent(w));
        ASSERT_TRUE(waiting);
        // A third of a second's ticks while nobody answers, then the server comes.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
        while (std::chrono::steady_clock::now() < until) {
            QApplication::processEvents();
            positions.push_back(waiting->indicator().GetPosition());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        message = waiting->message().toUtf8();
        server.start(port);
    });
    ASSERT_TRUE(theAppConfig.init(VisitLogger, nullptr, true, false));
    EXPECT_TRUE(theFennick.isConnected());
    EXPECT_EQ(message, "Waiting for connection to membership server on 127.0.0.1");
    ASSERT_FALSE(positions.empty());
    int highest = 0;
    for (size_t i = 1; i < positions.size(); ++i) {
        EXPECT_LE(std::abs(positions[i] - positions[i - 1]), 5) << "steps of one a tick";
        highest = std::max(highest, positions[i]);
    }
    EXPECT_GT(highest, 5);
}

TEST(WaitingStaticTest, BoundsAndGlow)
{
    WaitingStatic indicator;
    indicator.SetMaximum(0);
    EXPECT_EQ(indicator.GetMaximum(), 1);
    indicator.SetMaximum(100);
    indicator.SetPosition(150);
    EXPECT_EQ(indicator.GetPosition(), 100);
    indicator.SetPosition(-5);
    EXPECT_EQ(indicator.GetPosition(), 0);

    // In the middle of a 200-pixel control: twenty strips from 78 on, brightest at the
    // eleventh.
    indicator.SetPosition(50);
    const auto strips = indicator.glow(200);
    ASSERT_EQ(strips.size(), 20u);
    const int greens[] = {0,   25,  50,  75,  100, 125, 150, 175, 200, 225,
                          250, 225, 200, 175, 150, 125, 100, 75,  50,  25};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(strips[i].left, 78 + 2 * i);
        EXPECT_EQ(strips[i].color, RGB(0, greens[i], 0)) << i;
    }
    // At the left edge the strips that would leave the control are left out.
    indicator.SetPosition(0);
    const auto edge = indicator.glow(200);
    ASSERT_EQ(edge.size(), 9u);
    EXPECT_EQ(edge.front().left, 0);
    EXPECT_EQ(edge.front().color, RGB(0, 225, 0));
    indicator.SetPosition(100);
    EXPECT_EQ(indicator.glow(200).size(), 11u);
}

} // namespace
