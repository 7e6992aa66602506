// Tests of the message service over loopback: adverts through the stand-in advert service,
// messages to the stand-in message server, the refresh hints, the fields put into texts, the
// stop of both threads, and the send-message box offscreen.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QThread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "AdvertNotifier.h"
#include "DialogAnswers.h"
#include "DialogControls.h"
#include "Eventually.h"
#include "FennickTestSupport.h"
#include "MessageServer.h"
#include "brisco/ZKAdvert.h"
#include "dabrik/Contact.h"
#include "dabrik/Member.h"
#include "fennick/AppConfig.h"
#include "fennick/EditEMailAddressDialog.h"
#include "fennick/Fennick.h"
#include "fennick/SelectMultipleContactsDialog.h"
#include "fennick/SendMessageDialog.h"
#include "hesket/ZKMSClient.h"
#include "lintrel/SelectByListDialog.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinApp.h"
#include "mfc/Resources.h"
#include "src/MessageService.h"
#include "zeviq/ZKRegistry.h"
#include "zeviq/ZKTcpSocket.h"

using fennicktest::checked;
using fennicktest::DialogAnswers;
using fennicktest::dialogOf;
using fennicktest::enabled;
using fennicktest::fill;
using fennicktest::press;
using fennicktest::shown;
using zeviq::ZKString;
using zktest::MessageServer;

namespace {

// Runs the messaging of theFennick against an advert notifier and a message server inside the test
// process. An advert with the server's address makes the service connect, ask which features are
// on and then send queued messages in the background, and the tests look at what the server
// received. The state lives in the process-wide theFennick, so the fixture starts both servers
// before it and shuts messaging down after each test. Results come from other threads, so the
// tests wait for them with eventually(). The later tests work the send-message box through
// callbacks that answer its dialogs.
const char *const ServiceId = Fennick::MessagingServiceId;
// Compared as whole strings, so the charset and its quotes have to match too.
const char *const TextType = "text/plain; charset=\"iso-8859-1\"";
const char *const HtmlType = "text/html; charset=\"iso-8859-1\"";

// A message the stand-in should have received, field by field, with its one To target.
struct Sent {
    // In these tests a mail has type 1 and an SMS type 2. The state is 5 where the last argument
    // of the send was true, and 1 where it was false.
    int type, state;
    const char *from, *subject, *body, *contentType, *to;
};

void expectSent(const std::vector<MessageServer::Message> &messages,
                const std::vector<Sent> &expected)
{
    // Has to come first and be fatal: with more messages than expected, the loop would read past
    // the end of the expected list.
    ASSERT_EQ(messages.size(), expected.size());
    for (size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(i);
        const auto &m = messages[i];
        EXPECT_EQ(m.type, expected[i].type);
        EXPECT_EQ(m.state, expected[i].state);
        EXPECT_EQ(m.fromAddr.str(), expected[i].from);
        EXPECT_EQ(m.subject.str(), expected[i].subject);
        EXPECT_EQ(m.body.str(), expected[i].body);
        EXPECT_EQ(m.contentType.str(), expected[i].contentType);
        ASSERT_EQ(m.to.size(), 1u);
        EXPECT_EQ(m.to[0].str(), expected[i].to);
    }
}

// A withdrawal gets an advert built anew with the same id and connection, not the object that was
// announced.
util::ZKAdvert advertFor(const std::string &connection, const char *uuid = ServiceId)
{
    util::ZKAdvert advert;
    advert.uuid(zeviq::ZKUUID(ZKString(uuid)));
    advert.connection(ZKString(connection));
    return advert;
}

std::string at(int port) { return "tcp:127.0.0.1:" + std::to_string(port); }

// Waits while the GUI thread's events are handled, so that posted hints arrive.
template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    // The condition is run again and again until it holds or the limit is reached, so one with a
    // side effect must do no harm while it still gives false.
    return zktest::eventually(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        limit);
}

// Linux keeps one entry in this folder for each thread of the process, so counting the entries
// counts the threads.
int threadCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto &entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// A loopback port whose connection requests go unanswered, as those to a host that is gone:
// a listener that accepts nothing, its queue filled.
class StalledPort {
public:
    StalledPort()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port was left at zero, which lets the system pick a free one; getsockname() then
        // puts the chosen port into the same address.
        socklen_t length = sizeof address;
        // Returning early leaves m_stalls false, so port() gives 0 and the test that uses it stops
        // at its check.
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listener, 0) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // How many connections the system takes beyond a backlog of 0 is its own affair, so the
        // queue is filled by trying. The first connect that runs into its 300 ms limit proves that
        // the port now stalls; if none of the eight does, the port is not used.
        for (int i = 0; i < 8; ++i) {
            auto &filler = m_fillers.emplace_back(std::make_unique<zeviq::ZKTcpSocket>());
            filler->setConnectTimeout(300);
            filler->open();
            if (filler->connect(zeviq::ZKSocketAddress("127.0.0.1", m_port)) == ZK_STATUS_TIMEOUT) {
                m_stalls = true;
                break;
            }
        }
    }
    ~StalledPort() { ::close(m_listener); }
    // Gives the port only once a connect has been seen to time out, else 0.
    int port() const { return m_stalls ? m_port : 0; }

private:
    int m_listener = -1;
    int m_port = 0;
    bool m_stalls = false;
    // Kept for the life of the object, because these open connections are what fills the queue.
    std::vector<std::unique_ptr<zeviq::ZKTcpSocket>> m_fillers;
};

// The program's main window: keeps the refresh hints it is sent, and on which thread.
class HintFrame : public CFrameWnd {
public:
    std::vector<int> hints;
    std::vector<LPARAM> objects;
    // Once a hint has come in on another thread this stays false, whatever follows.
    bool onGuiThread = true;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Hints come as this message, with the hint in wParam and its object in lParam. Other
        // messages must go on to the base class, or the frame would not work as a window.
        if (message == WM_APP + 5) {
            hints.push_back(static_cast<int>(wParam));
            objects.push_back(lParam);
            onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class Messaging : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(notifier.start());
        // The notifier's port is known only after its start, so it is handed to the service
        // through the environment. This has to happen before startServiceListener() is called; the
        // 1 replaces a value that is already set.
        setenv("ZK_ADVERT_NOTIFY_PORT", std::to_string(notifier.notifyPort()).c_str(), 1);
        // These two senders turn up again in the expected messages: the first in mails, the second
        // in SMS texts.
        theFennick.setMailSenderAddr("club@example.org");
        theFennick.setTextSenderAddr("+4412345");
    }
    void TearDown() override
    {
        // Runs while server and notifier still exist, as the fixture's members are destroyed only
        // after TearDown(). The service's threads are thus ended before the servers they talk to.
        theFennick.shutdown();
        unsetenv("ZK_ADVERT_NOTIFY_PORT");
    }

    // Listens for the messaging service and waits until the listener has subscribed.
    void listen(const char *service = ServiceId)
    {
        theFennick.listenForService(service);
        theFennick.startServiceListener();
        // An advert announced before the subscription would have nobody to go to, so the tests
        // announce only after this wait.
        ASSERT_TRUE(zktest::eventually([&] { return notifier.subscriberCount() == 1; }));
    }
    // The message server is advertised and messaging comes on.
    void connect()
    {
        listen();
        notifier.announce(advertFor(at(server.port())));
        // This form of eventually() also handles GUI events, unlike the one in listen().
        ASSERT_TRUE(eventually([] { return theFennick.isMessagingEnabled(); }));
        // The features are asked right after the connect.
        ASSERT_TRUE(server.waitForRequests(MessageServer::IsEnabled, 2));
    }

    fennicktest::Installation installation;
    MessageServer server;
    zktest::AdvertNotifier notifier;
};

TEST_F(Messaging, AdvertStartsTheHandlerAndMessagesArriveInOrderWithTheirFields)
{
    // A fatal failure inside connect() would only leave connect(), so the macro is needed to end
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(connect());
    const auto features = server.requests(MessageServer::IsEnabled);
    ASSERT_EQ(features.size(), 2u);
    // Field 17 of the request carries the number of the feature asked about, 10001 first and then
    // 10002.
    EXPECT_EQ(features[0].findField(17)->value().toInt32(), 10001);
    EXPECT_EQ(features[1].findField(17)->value().toInt32(), 10002);
    // The answers are kept once they have come.
    EXPECT_TRUE(eventually([] { return theFennick.isMessagingFeatureEnabled(10002); }));
    EXPECT_TRUE(theFennick.isMessagingFeatureEnabled(10001));
    // 10003 was not among the features asked about, so it counts as off.
    EXPECT_FALSE(theFennick.isMessagingFeatureEnabled(10003));

    // True means that the message was taken into the queue, not that it has arrived; that is what
    // the wait after the four sends is for.
    EXPECT_TRUE(theFennick.sendTextMailTo("ann@example.org", "Hello", "Plain body", false));
    EXPECT_TRUE(theFennick.sendHtmlMailTo("bob@example.org", "Hi", "<b>Html</b>", true));
    EXPECT_TRUE(theFennick.sendSmsTextTo("+447700900123", "Note", "Text body", false));
    EXPECT_TRUE(theFennick.sendMailTo("text/x-own", "cy@example.org", "S", "B", false));
    ASSERT_TRUE(eventually([&] { return server.messages().size() == 4; }));

    // The list is in the order of the calls. The SMS has the phone sender and no content type, and
    // the last mail keeps the content type it was given in place of a standard one.
    const std::vector<Sent> expected = {
        {1, 1, "club@example.org", "Hello", "Plain body", TextType, "ann@example.org"},
        {1, 5, "club@example.org", "Hi", "<b>Html</b>", HtmlType, "bob@example.org"},
        {2, 1, "+4412345", "Note", "Text body", "", "+447700900123"},
        {1, 1, "club@example.org", "S", "B", "text/x-own", "cy@example.org"},
    };
    expectSent(server.messages(), expected);
}

TEST_F(Messaging, AFeatureTheServerHasOffIsOff)
{
    // Has to be set before connect(), since the features are asked for as soon as the connection
    // stands.
    server.setFeature(10002, false);
    ASSERT_NO_FATAL_FAILURE(connect());
    // Waiting for 10001 to come on shows that answers do arrive, so 10002 is not off merely
    // because nothing was heard.
    EXPECT_TRUE(eventually([] { return theFennick.isMessagingFeatureEnabled(10001); }));
    EXPECT_FALSE(theFennick.isMessagingFeatureEnabled(10002));
}

TEST_F(Messaging, HintsReachTheMainWindowOnTheGuiThread)
{
    // LoadFrame(128) needs a menu under that number. An empty one is enough, and it is taken out
    // again at the end so that later tests do not find it.
    mfc::ResourceModule::program().addMenu(128, {});
    CWinApp app(u"Hints");
    auto *frame = new HintFrame; // deletes itself with its window
    ASSERT_TRUE(frame->LoadFrame(128));
    // The hints are sent to the main window of the application object, so the frame is entered
    // there before messaging comes on.
    app.m_pMainWnd = frame;

    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_TRUE(eventually([&] { return frame->hints.size() == 1; }));
    notifier.withdraw(advertFor(at(server.port())));
    ASSERT_TRUE(eventually([&] { return frame->hints.size() == 2; }));
    // Hint 18 came with the connect and 19 with the withdrawal, each with object 1.
    EXPECT_EQ(frame->hints, (std::vector<int>{18, 19}));
    EXPECT_EQ(frame->objects, (std::vector<LPARAM>{1, 1}));
    // The change is noticed on a thread of the service, so this shows that the hint was passed
    // over to the GUI thread and not delivered directly.
    EXPECT_TRUE(frame->onGuiThread);

    // Taken out first, so that no later hint goes to the destroyed window. The frame deletes
    // itself in DestroyWindow() and must not be touched after it.
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    mfc::ResourceModule::program().clear();
}

TEST_F(Messaging, AFailedSendKeepsTheMessageFirstAndItArrivesOnceAfterTheReconnect)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    // The server breaks the connection on the next send only, so the first message is sent once in
    // vain and once more after the reconnect.
    server.setDropConnection(MessageServer::Send, 1);
    EXPECT_TRUE(theFennick.sendTextMailTo("first@example.org", "1", "one", false));
    // Between the dropped connection and the reconnect messaging is off and a send is refused,
    // queueing nothing; how soon the drop is seen depends on the machine's load.
    const auto patient = std::chrono::seconds(120);
    // Tries the second message until it is accepted. A refused call queues nothing, so the
    // repeated tries still leave a single copy in the queue.
    EXPECT_TRUE(eventually(
        [] { return theFennick.sendTextMailTo("second@example.org", "2", "two", false); },
        patient));
    ASSERT_TRUE(eventually([&] { return server.messages().size() == 2; }, patient));
    // The messages are read again after this pause, so that a first message delivered twice would
    // show up as a third entry.
    zktest::observe();
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].to[0].str(), "first@example.org");
    EXPECT_EQ(messages[1].to[0].str(), "second@example.org");
    // Three sends (the first twice), and a second hello for the reconnect.
    EXPECT_EQ(server.requests(MessageServer::Send).size(), 3u);
    // Two feature requests for each connect, and two connects, make 4.
    EXPECT_EQ(server.requests(MessageServer::IsEnabled).size(), 4u);
}

TEST_F(Messaging, AMessageTheClientRefusesIsDroppedAndHoldsUpNothing)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    // A line break in the subject cannot go into a mail header.
    EXPECT_TRUE(theFennick.sendTextMailTo("first@example.org", "bad\nsubject", "x", false));
    EXPECT_TRUE(theFennick.sendTextMailTo("second@example.org", "fine", "y", false));
    ASSERT_TRUE(eventually([&] { return server.messages().size() == 1; }));
    // The only message that arrives is the one queued second, so the refused one was dropped and
    // not kept at the head of the queue.
    EXPECT_EQ(server.messages()[0].to[0].str(), "second@example.org");
    // A refused message is not a lost connection: messaging stays on.
    EXPECT_TRUE(theFennick.isMessagingEnabled());
}

TEST_F(Messaging, ARemovedServiceLeavesTheHandlerIdleUntilTheNextAdvert)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    notifier.withdraw(advertFor(at(server.port())));
    ASSERT_TRUE(eventually([] { return !theFennick.isMessagingEnabled(); }));
    // The answers about the features go with the service; they are not kept for a server that has
    // gone.
    EXPECT_FALSE(theFennick.isMessagingFeatureEnabled(10001));
    // With messaging off a send is refused and not saved for later. The single message at the end
    // of the test confirms that neither of these two was queued.
    EXPECT_FALSE(theFennick.sendTextMailTo("ann@example.org", "s", "t", false));
    EXPECT_FALSE(theFennick.sendSmsTextTo("+4477", "s", "t", false));
    zktest::observe();
    EXPECT_FALSE(theFennick.isMessagingEnabled()) << "no reconnect without a server";

    // The same server is announced again, which is enough to bring messaging back; the listener
    // did not have to be restarted.
    notifier.announce(advertFor(at(server.port())));
    ASSERT_TRUE(eventually([] { return theFennick.isMessagingEnabled(); }));
    EXPECT_TRUE(theFennick.sendTextMailTo("ann@example.org", "s", "t", false));
    ASSERT_TRUE(eventually([&] { return server.messages().size() == 1; }));
}

TEST_F(Messaging, AdvertsNotAskedForChangeNothing)
{
    // Before any interest in the service, and for another service.
    theFennick.startServiceListener();
    ASSERT_TRUE(zktest::eventually([&] { return notifier.subscriberCount() == 1; }));
    notifier.announce(advertFor(at(server.port())));
    theFennick.listenForService("0b7c2a52-5f5e-4c53-9f0e-8d1d2a3b4c5d");
    // This service has been asked for, so its advert is of interest, but its id is not the
    // messaging one and must not lead to a connection.
    notifier.announce(advertFor(at(server.port()), "0b7c2a52-5f5e-4c53-9f0e-8d1d2a3b4c5d"));
    // Something that should not happen cannot be waited for, so the test allows a fixed time
    // before it looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(theFennick.isMessagingEnabled());
    EXPECT_FALSE(theFennick.isMessagingFeatureEnabled(10001));
    // Not even a feature request came in, so no connection was tried in either case.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(theFennick.sendTextMailTo("ann@example.org", "s", "t", false));
}

TEST_F(Messaging, AForgedAdvertNamingAForeignHostChangesNothing)
{
    // Before the real server's advert: no handler is made for it.
    listen();
    // An address from a range reserved for documentation, so it belongs to no real host.
    notifier.announce(advertFor("tcp:203.0.113.9:10250"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(theFennick.isMessagingEnabled());

    // After it: the handler keeps its server across a reconnect.
    notifier.announce(advertFor(at(server.port())));
    ASSERT_TRUE(eventually([] { return theFennick.isMessagingEnabled(); }));
    // This advert comes while the handler is connected, so its effect would show only at the next
    // connect.
    notifier.announce(advertFor("tcp:203.0.113.9:10250"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Breaking the connection forces that connect. The message can reach this server only if the
    // handler kept its address and did not take the one just announced.
    server.setDropConnection(MessageServer::Send, 1);
    EXPECT_TRUE(theFennick.sendTextMailTo("ann@example.org", "s", "t", false));
    ASSERT_TRUE(eventually([&] { return server.messages().size() == 1; }));
    EXPECT_TRUE(theFennick.isMessagingEnabled());
}

TEST_F(Messaging, FollowedHostsAreThisMachineAndThoseTheSettingNames)
{
    char name[256] = {};
    // One byte is held back, so the zeroed array ends in a zero even if gethostname() cuts off a
    // long name without adding one.
    ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
    // The list mixes both separators, a blank after one of them and a capitalised name, and the
    // table below expects all three hosts to be found.
    installation.setMachine("common/messaging", "MessageServerHosts",
                            "mail.club.example; 10.20.30.40,Relay.Example");
    const struct {
        const char *host;
        bool followed;
    } cases[] = {
        {"127.0.0.1", true},
        {"127.1.2.3", true},
        {"::1", true},
        {"localhost", true},
        {"LocalHost", true},
        {name, true},
        {"mail.club.example", true},
        {"MAIL.club.example", true},
        {"10.20.30.40", true},
        {"relay.example", true},
        {"203.0.113.9", false},
        {"club.example", false},
        {"", false},
        {"10.20.30.4", false},
        {"evil.example", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fennick::detail::isFollowedMessageServer(c.host), c.followed) << c.host;

    // The setting is read again for each question, so emptying it counts at once. This machine is
    // still followed without it.
    installation.setMachine("common/messaging", "MessageServerHosts", "");
    EXPECT_FALSE(fennick::detail::isFollowedMessageServer("mail.club.example"));
    EXPECT_TRUE(fennick::detail::isFollowedMessageServer("127.0.0.1"));
}

TEST_F(Messaging, ShutdownEndsAConnectThatWaitsAndAListenerThatWaits)
{
    StalledPort stalled;
    ASSERT_NE(stalled.port(), 0);
    const int before = threadCount();
    ASSERT_NO_FATAL_FAILURE(connect());
    // Messages held up: every send now fails, and the next connect goes to a port that
    // never answers.
    notifier.announce(advertFor(at(stalled.port())));
    // Gives the new address time to arrive before the connection is broken; an advert that came
    // later would not steer the next connect.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The number is far above the sends made here, so none of them gets through.
    server.setDropConnection(MessageServer::Send, 1000);
    EXPECT_TRUE(theFennick.sendTextMailTo("ann@example.org", "s", "t", false));
    // The results are not looked at, because messaging may already have gone off and then these
    // calls are refused.
    for (int i = 0; i < 2; ++i)
        theFennick.sendTextMailTo("bob@example.org", "s", "t", false);
    ASSERT_TRUE(eventually([] { return !theFennick.isMessagingEnabled(); }));
    // Messaging being off does not yet mean that the next connect has begun, so the handler gets a
    // moment to reach the stalled port.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const auto start = std::chrono::steady_clock::now();
    // TearDown() calls shutdown() once more, so a second call after a finished one has to be
    // harmless.
    theFennick.shutdown();
    // The stalled port never answers, so staying under a second means that the waiting connect was
    // broken off and not left to run out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The stand-ins' threads for the two connections end a little later.
    EXPECT_TRUE(
        zktest::eventually([&] { return threadCount() == before; }, std::chrono::seconds(5)))
        << threadCount() << " threads, " << before << " before";
    EXPECT_TRUE(server.messages().empty());
}

// The fields put into texts, and which messages a contact or member gets.
class MessageFields : public Messaging {
protected:
    void SetUp() override
    {
        Messaging::SetUp();
        ASSERT_NO_FATAL_FAILURE(connect());
        contact.title("Dr");
        // The name holds the characters that HTML must escape, so a test can tell an escaped value
        // from one put in as it stands.
        contact.name("Ann <&> \"Lee\"");
        contact.surname("Smith");
    }
    Contact contact;
};

// A field is a name between two percent signs on one line, in capitals or small letters. A percent
// sign with no partner on its line stays, "%%" becomes one sign, and an unknown field leaves
// nothing: "%unknownfield%!" gives "!".
TEST_F(MessageFields, FieldsArePutIntoTheText)
{
    const struct {
        const char *text;
        const char *plain;
        const char *html;
    } cases[] = {
        {"Dear %name%\n", "Dear Ann <&> \"Lee\"\n", "Dear Ann &lt;&amp;&gt; &quot;Lee&quot;\n"},
        {"Dear %name%", "Dear Ann <&> \"Lee\"", "Dear Ann &lt;&amp;&gt; &quot;Lee&quot;"},
        {"100% sure", "100% sure", "100% sure"},
        {"50%\nof %surname%", "50%\nof Smith", "50%\nof Smith"},
        {"a %name\nb% c", "a %name\nb% c", "a %name\nb% c"},
        {"%%", "%", "%"},
        {"100%% of %surname%", "100% of Smith", "100% of Smith"},
        {"To %target% and %TARGET% and %Target%", "To x@y.org and x@y.org and x@y.org",
         "To x@y.org and x@y.org and x@y.org"},
        {"%unknownfield%!", "!", "!"},
        {"%", "%", "%"},
        {"", "", ""},
        {"<p>%title% %surname%</p>", "<p>Dr Smith</p>", "<p>Dr Smith</p>"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(theFennick.fixMessageFields(c.text, contact, "x@y.org").str(), c.plain) << c.text;
        // The last argument asks for HTML, which escapes the values put in but not the text around
        // them: "<p>" stays a tag while "<&>" from the name becomes "&lt;&amp;&gt;".
        EXPECT_EQ(theFennick.fixMessageFields(c.text, contact, "x@y.org", true).str(), c.html)
            << c.text;
    }

    // Through the sends: the HTML body is escaped, its subject and a plain text are not.
    EXPECT_TRUE(
        theFennick.sendHtmlMailTo("a@b.org", "For %name%", "<p>%name%</p>", contact, false));
    EXPECT_TRUE(
        theFennick.sendTextMailTo("a@b.org", "For %name%", "%name% at %target%", contact, false));
    ASSERT_TRUE(eventually([&] { return server.messages().size() == 2; }));
    const auto messages = server.messages();
    EXPECT_EQ(messages[0].subject.str(), "For Ann <&> \"Lee\"");
    EXPECT_EQ(messages[0].body.str(), "<p>Ann &lt;&amp;&gt; &quot;Lee&quot;</p>");
    // %target% becomes the address of this one message and not a value of the contact.
    EXPECT_EQ(messages[1].body.str(), "Ann <&> \"Lee\" at a@b.org");
}

// Each case goes out once to the contact and once to the member around it. Consent, a valid
// address and, if only targets are wanted, the target mark must come together for an address to be
// used; the answer is true if something was queued.
TEST_F(MessageFields, WhoGetsWhatFromAContactAndAMember)
{
    const struct {
        const char *what;
        bool emailConsent, smsConsent;
        const char *emails[3];
        bool emailTargets[3];
        const char *mobile;
        bool mobileTarget;
        bool targetsOnly;
        bool answer;
        std::vector<std::string> to; // e-mails, then the SMS
        // Shorter than the contact's list where an SMS is involved: a member is sent e-mails only,
        // so "both" gives two messages for the contact and one for the member.
        std::vector<std::string> memberTo;
    } cases[] = {
        {"three valid addresses",
         true,
         false,
         {"h@x.org", "b@x.org", "o@x.org"},
         {false, false, false},
         "",
         false,
         false,
         true,
         {"h@x.org", "b@x.org", "o@x.org"},
         {"h@x.org", "b@x.org", "o@x.org"}},
        {"targets only",
         true,
         false,
         {"h@x.org", "b@x.org", "o@x.org"},
         {false, true, true},
         "",
         false,
         true,
         true,
         {"b@x.org", "o@x.org"},
         {"b@x.org", "o@x.org"}},
        {"invalid addresses left out",
         true,
         false,
         {"h@x", "@x.org", "o@x.org"},
         {false, false, false},
         "",
         false,
         false,
         true,
         {"o@x.org"},
         {"o@x.org"}},
        {"no e-mail consent",
         false,
         false,
         {"h@x.org", "", ""},
         {false, false, false},
         "",
         false,
         false,
         false,
         {},
         {}},
        {"sms with consent",
         false,
         true,
         {"h@x.org", "", ""},
         {false, false, false},
         "+447700900123",
         false,
         false,
         true,
         {"+447700900123"},
         {}},
        {"sms not a target",
         false,
         true,
         {"", "", ""},
         {false, false, false},
         "+447700900123",
         false,
         true,
         false,
         {},
         {}},
        {"sms to an empty number",
         false,
         true,
         {"", "", ""},
         {false, false, false},
         "",
         true,
         false,
         false,
         {},
         {}},
        {"sms to an invalid number",
         false,
         true,
         {"", "", ""},
         {false, false, false},
         "0770 090",
         true,
         false,
         false,
         {},
         {}},
        {"both",
         true,
         true,
         {"", "b@x.org", ""},
         {false, false, false},
         "07700900123",
         false,
         false,
         true,
         {"b@x.org", "07700900123"},
         {"b@x.org"}},
    };
    // The server keeps the messages of earlier cases, so each case looks only at those that come
    // after this count.
    size_t seen = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Member member;
        Contact &who = member.contact();
        who.name("Ann");
        // Index 0 is the consent to e-mail and 1 the consent to SMS.
        who.communications(0, c.emailConsent);
        who.communications(1, c.smsConsent);
        for (int kind = 0; kind < 3; ++kind) {
            who.email(kind, c.emails[kind]);
            // The marks 0 to 2 belong to the three e-mail addresses and 3 to the mobile, whose
            // number is stored as phone 2.
            who.messageTarget(kind, c.emailTargets[kind]);
        }
        who.phone(2, c.mobile);
        who.messageTarget(3, c.mobileTarget);

        EXPECT_EQ(
            theFennick.sendMessageTo(who, "Hello %name%", "To %target%", c.targetsOnly, false),
            c.answer);
        // The case has no separate answer for the member: it must be true exactly when the
        // member's list holds an address.
        EXPECT_EQ(
            theFennick.sendMessageTo(member, "Hello %name%", "To %target%", c.targetsOnly, false),
            !c.memberTo.empty());
        // The contact was sent to first, so its messages stand before the member's.
        std::vector<std::string> expected = c.to;
        expected.insert(expected.end(), c.memberTo.begin(), c.memberTo.end());
        ASSERT_TRUE(eventually([&] { return server.messages().size() == seen + expected.size(); }));
        const auto messages = server.messages();
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto &m = messages[seen + i];
            EXPECT_EQ(m.to.at(0).str(), expected[i]);
            EXPECT_EQ(m.subject.str(), "Hello Ann");
            EXPECT_EQ(m.body.str(), "To " + expected[i]);
            // An expected target without an "@" is a phone number and must have gone out as type
            // 2.
            EXPECT_EQ(m.type, expected[i].find('@') == std::string::npos ? 2 : 1);
            if (m.type == 1) {
                EXPECT_EQ(m.contentType.str(), TextType);
            }
        }
        seen += expected.size();
    }
    // Messaging off: nothing is queued and every form answers false.
    notifier.withdraw(advertFor(at(server.port())));
    // Messaging has to be seen off before the calls, or they could still be accepted.
    ASSERT_TRUE(eventually([] { return !theFennick.isMessagingEnabled(); }));
    EXPECT_FALSE(theFennick.sendMessageTo(contact, "s", "t", false, false));
    EXPECT_FALSE(theFennick.sendSmsTextTo("+44", "s", "t", contact, false));
    EXPECT_FALSE(theFennick.sendHtmlMailTo("a@b.org", "s", "t", contact, false));
}

// The send-message box offscreen, on a SQLite file's contacts, with messaging on.
class SendMessageBox : public Messaging {
protected:
    using Box = SendMessageDialog;

    void SetUp() override
    {
        Messaging::SetUp();
        // The database is opened before messaging connects, and the fatal check stops a test that
        // would have no contacts to work on.
        ASSERT_TRUE(theAppConfig.init(20002, nullptr, true, true))
            << db::DBDatabase::lastErrorText().toUtf8();
        ASSERT_NO_FATAL_FAILURE(connect());
    }
    void TearDown() override
    {
        // Messaging is stopped first, so none of its threads is still at work when the database
        // closes.
        Messaging::TearDown();
        theAppConfig.closeDatabase();
    }
    // A contact who takes e-mail and SMS, with these e-mail addresses (the first marked as a
    // message target) and mobile number.
    static int addContact(const char *name, std::vector<const char *> emails,
                          const char *mobile = "")
    {
        Contact contact;
        contact.name(name);
        contact.surname("Tester");
        // Both consents are given, so what a contact gets in these tests depends on its addresses
        // and on the delivery chosen.
        contact.communications(0, true);
        contact.communications(1, true);
        for (int kind = 0; kind < static_cast<int>(emails.size()); ++kind)
            contact.email(kind, emails[kind]);
        // Only the first address is marked, which is what sets the preferred delivery apart from
        // the one to all addresses. Neither a second address nor the mobile is a target.
        contact.messageTarget(0, true);
        contact.phone(2, mobile);
        EXPECT_TRUE(contact.save(true));
        // Read only after the save, so that the tests get the id under which the contact can be
        // loaded.
        return contact.id();
    }
    static zeviq::ZKArray<int> ids(std::initializer_list<int> list)
    {
        zeviq::ZKArray<int> array;
        for (int id : list)
            array.add(id);
        return array;
    }
    std::string stored(const char *name) const
    {
        // The fallback "(none)" tells a value that was never stored from one stored as empty text.
        return theAppConfig.getRegistryString(section, name, "(none)", zeviq::ZKRegistryCurrentUser)
            .toUtf8();
    }
    void store(const char *name, const char *value)
    {
        theAppConfig.setRegistryString(section, name, value, zeviq::ZKRegistryCurrentUser);
    }

    // The box reads its last subject, text, sender and delivery from this section and writes them
    // back to it.
    const ZKString section = "qmx/options";
};

TEST_F(SendMessageBox, FirstUseAndWhoCanBeReached)
{
    const int ann = addContact("Ann", {"ann@example.org"});
    // Bob's only address is no address; his valid mobile does not make him reachable.
    const int bob = addContact("Bob", {"bob@invalid"}, "+447700900123");
    Box box(section, ids({ann, bob}));
    std::string subject, text;
    // Each of these starts with the opposite of what is expected, so a callback that never ran
    // would fail the test.
    bool preferred = false, sendAtFirst = true, sendWithSubject = false, sendWithoutText = true;
    std::vector<std::string> rows;
    std::vector<COLORREF> colours;
    // Called while DoModal() is still running. It copies what the controls show, because they can
    // be read only while the box is open.
    DialogAnswers answers([&](QWidget *w) {
        Box *b = dialogOf<Box>(w);
        ASSERT_TRUE(b);
        subject = shown(b, Box::IDC_SUBJECT);
        text = shown(b, Box::IDC_MESSAGE);
        preferred = checked(b, Box::IDC_PREFERRED) && !checked(b, Box::IDC_ALL);
        for (int row = 0; row < b->list().GetItemCount(); ++row) {
            rows.push_back(b->list().GetItemText(row, 0).toUtf8() + " " +
                           b->list().GetItemText(row, 1).toUtf8());
            colours.push_back(b->list().GetRow(row)->GetTextColor(true));
        }
        // Send is tried in three states: no subject, subject and text, and subject without text.
        // Only the middle one may enable it.
        sendAtFirst = enabled(b, IDOK);
        fill(b, Box::IDC_SUBJECT, "News");
        sendWithSubject = enabled(b, IDOK);
        fill(b, Box::IDC_MESSAGE, "");
        sendWithoutText = enabled(b, IDOK);
        press(b, IDCANCEL);
    });
    EXPECT_EQ(box.DoModal(), IDCANCEL);
    EXPECT_EQ(subject, "");
    // The edit keeps its lines with "\n" alone.
    EXPECT_EQ(text, "Dear %name%\n");
    EXPECT_TRUE(preferred);
    // The box object outlives its window, so the delivery and the summary can still be asked for
    // after DoModal().
    EXPECT_EQ(box.delivery(), Box::PreferredAddresses);
    EXPECT_EQ(rows, (std::vector<std::string>{"OK Ann Tester", "Invalid Bob Tester"}));
    // A COLORREF holds red in its lowest byte, so 0x0000FF is pure red for Bob's row; Ann's is
    // black.
    EXPECT_EQ(colours, (std::vector<COLORREF>{0x000000, 0x0000FF}));
    EXPECT_EQ(box.summary().toUtf8(), "Of 2 recipients, 1 cannot be reached by e-mail.");
    // Red FF with green 80, an orange between the green for everybody reachable and the red for
    // nobody.
    EXPECT_EQ(box.summaryColor(), 0x0080FFu);
    EXPECT_FALSE(sendAtFirst);
    EXPECT_TRUE(sendWithSubject);
    EXPECT_FALSE(sendWithoutText);
    // Cancel stores nothing.
    EXPECT_EQ(stored("SendMessageSubject"), "(none)");
}

TEST_F(SendMessageBox, TheSenderIsAskedForUntilGivenAndTheMessagesGoOutFromIt)
{
    const int ann = addContact("Ann", {"ann@example.org", "ann@work.example"});
    const int bob = addContact("Bob", {"bob@invalid"}, "+447700900123");
    std::vector<std::string> prompts, results;
    std::vector<bool> okForNoAddress;
    bool openAfterCancel = false;
    // A count the server cannot have here, so a callback that did not get this far is noticed.
    size_t sentAfterCancel = 99;
    // The same callback answers three kinds of window: the box, the sender prompt opened from it
    // and the message box with the result. Pressing OK in the box opens the prompt, which is
    // answered by a nested call before the press returns.
    DialogAnswers answers([&](QWidget *w) {
        if (Box *b = dialogOf<Box>(w)) {
            fill(b, Box::IDC_SUBJECT, "Hello %name%");
            fill(b, Box::IDC_MESSAGE, "To %target%\r\nSee you");
            press(b, Box::IDC_ALL);
            press(b, IDOK); // the prompt is cancelled
            // Looked at between the two presses, when the first prompt has been cancelled and
            // nothing may have been sent.
            openAfterCancel = w->isVisible();
            sentAfterCancel = server.messages().size();
            press(b, IDOK); // asked again, and given
            return;
        }
        if (auto *prompt = dialogOf<EditEMailAddressDialog>(w)) {
            prompts.push_back(shown(prompt, EditEMailAddressDialog::IDC_PROMPT));
            fill(prompt, EditEMailAddressDialog::IDC_ADDRESS, "not an address");
            // Read while the field holds no valid address. The expected list says that OK was off
            // both times the prompt appeared.
            okForNoAddress.push_back(enabled(prompt, IDOK));
            // The first prompt is cancelled and the second is filled in.
            if (prompts.size() == 1) {
                press(prompt, IDCANCEL);
                return;
            }
            fill(prompt, EditEMailAddressDialog::IDC_ADDRESS, "office@club.example");
            press(prompt, IDOK);
            return;
        }
        // What is neither the box nor the prompt is the message with the result.
        results.push_back(fennicktest::messageBoxText(w));
        fennicktest::pressMessageBoxButton(w, IDOK);
    });
    theFennick.sendMessageTo(section, ids({ann, bob}));
    EXPECT_EQ(prompts, (std::vector<std::string>(
                           2, "Please enter the e-mail address the messages are sent from:")));
    EXPECT_EQ(okForNoAddress, (std::vector<bool>{false, false}));
    EXPECT_TRUE(openAfterCancel) << "a cancelled prompt keeps the box open";
    EXPECT_EQ(sentAfterCancel, 0u);
    EXPECT_EQ(results, (std::vector<std::string>{"Messages were queued for 2 recipients."}));
    EXPECT_EQ(stored("SendMessageFrom"), "office@club.example");
    EXPECT_EQ(stored("SendMessageSubject"), "Hello %name%");
    // The text went in with "\r\n" and is stored with "\n" alone, fields still unreplaced, so it
    // can be used again for other recipients.
    EXPECT_EQ(stored("SendMessageText"), "To %target%\nSee you");
    // 1 stands for all registered addresses and 0 for the preferred ones, as the next test shows
    // for both; -1 would mean that nothing was stored.
    EXPECT_EQ(theAppConfig.getRegistryInteger(section, "SendMessagePreferences", -1,
                                              zeviq::ZKRegistryCurrentUser),
              1);

    // Every registered address: Ann at both, Bob by SMS; the e-mails from the sender given.
    ASSERT_TRUE(eventually([&] { return server.messages().size() == 3; }));
    zktest::observe();
    // The fields are filled in for each message: Ann's two mails differ in %target%, and Bob's SMS
    // has his own name. The SMS keeps the phone sender, as the address typed in is for e-mails
    // only.
    const std::vector<Sent> expected = {
        {1, 1, "office@club.example", "Hello Ann", "To ann@example.org\nSee you", TextType,
         "ann@example.org"},
        {1, 1, "office@club.example", "Hello Ann", "To ann@work.example\nSee you", TextType,
         "ann@work.example"},
        {2, 1, "+4412345", "Hello Bob", "To +447700900123\nSee you", "", "+447700900123"},
    };
    expectSent(server.messages(), expected);
}

TEST_F(SendMessageBox, EachDeliveryCaptionSendsWhatItSays)
{
    // With a sender stored the box has no need to prompt, so the callback below meets only the box
    // and the result.
    store("SendMessageFrom", "office@club.example");
    // Ann's home address is her marked target, her work address is not.
    const int ann = addContact("Ann", {"ann@example.org", "ann@work.example"});
    const struct {
        // The stored delivery is the other one each time, so the press really changes the choice
        // and the value stored afterwards cannot be the old one.
        int stored;          // the delivery stored before
        int pressed;         // the button pressed
        const char *caption; // its caption
        std::vector<std::string> to;
    } cases[] = {
        {1, Box::IDC_PREFERRED, "Preferred addresses only", {"ann@example.org"}},
        {0, Box::IDC_ALL, "All registered addresses", {"ann@example.org", "ann@work.example"}},
    };
    // Ann and the server serve both cases, so the messages of the first one are skipped in the
    // second.
    size_t seen = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        theAppConfig.setRegistryInteger(section, "SendMessagePreferences", c.stored,
                                        zeviq::ZKRegistryCurrentUser);
        bool storedChoiceShown = false;
        std::string caption;
        DialogAnswers answers([&](QWidget *w) {
            if (Box *b = dialogOf<Box>(w)) {
                // Read before the press, as it checks that the box opened with the stored
                // delivery.
                storedChoiceShown = checked(b, c.stored == 0 ? Box::IDC_PREFERRED : Box::IDC_ALL);
                caption = shown(b, c.pressed);
                fill(b, Box::IDC_SUBJECT, "S");
                press(b, c.pressed);
                press(b, IDOK);
                return;
            }
            fennicktest::pressMessageBoxButton(w, IDOK);
        });
        theFennick.sendMessageTo(section, ids({ann}));
        EXPECT_TRUE(storedChoiceShown);
        EXPECT_EQ(caption, c.caption);
        ASSERT_TRUE(eventually([&] { return server.messages().size() == seen + c.to.size(); }));
        zktest::observe();
        const auto messages = server.messages();
        // Counted again after the pause: with the preferred delivery a mail to the work address
        // would arrive late and make one too many.
        ASSERT_EQ(messages.size(), seen + c.to.size());
        for (size_t i = 0; i < c.to.size(); ++i)
            EXPECT_EQ(messages[seen + i].to.at(0).str(), c.to[i]);
        seen = messages.size();
        // The button pressed must have replaced the stored value, 0 for preferred and 1 for all.
        EXPECT_EQ(theAppConfig.getRegistryInteger(section, "SendMessagePreferences", -1,
                                                  zeviq::ZKRegistryCurrentUser),
                  c.pressed == Box::IDC_PREFERRED ? 0 : 1);
    }
}

TEST_F(SendMessageBox, ARecipientNothingCouldBeSentToCountsAsFailed)
{
    store("SendMessageFrom", "office@club.example");
    const int ann = addContact("Ann", {"ann@example.org"});
    const int cy = addContact("Cy", {"cy@invalid"}); // and no mobile
    std::string summary;
    std::vector<std::string> results;
    DialogAnswers answers([&](QWidget *w) {
        if (Box *b = dialogOf<Box>(w)) {
            summary = b->summary().toUtf8();
            fill(b, Box::IDC_SUBJECT, "S");
            press(b, IDOK);
            return;
        }
        results.push_back(fennicktest::messageBoxText(w));
        fennicktest::pressMessageBoxButton(w, IDOK);
    });
    // Cy does not stop the sending to Ann. He is left out, and the result counts him apart from
    // the one recipient reached.
    theFennick.sendMessageTo(section, ids({ann, cy}));
    EXPECT_EQ(summary, "Of 2 recipients, 1 cannot be reached by e-mail.");
    EXPECT_EQ(results, (std::vector<std::string>{
                           "Messages were queued for 1 recipients. 1 could not be reached."}));
}

TEST_F(SendMessageBox, ATextFieldGoesInAtTheCaretOverTheSelectionAndCanBeUndone)
{
    const int ann = addContact("Ann", {"ann@example.org"});
    Box box(section, ids({ann}));
    std::string title, after, undone;
    std::vector<std::string> offered;
    DialogAnswers answers([&](QWidget *w) {
        if (Box *b = dialogOf<Box>(w)) {
            // The handle of a control is its Qt widget, so the cast gives the edit itself and with
            // it the cursor and the undo steps.
            auto *edit = qobject_cast<QPlainTextEdit *>(b->GetDlgItem(Box::IDC_MESSAGE)->m_hWnd);
            ASSERT_TRUE(edit);
            edit->setPlainText("Hello X!");
            QTextCursor cursor = edit->textCursor();
            // "Hello " has six characters, so positions 6 to 7 select just the "X".
            cursor.setPosition(6);
            cursor.setPosition(7, QTextCursor::KeepAnchor); // "X"
            edit->setTextCursor(cursor);
            // Opens the list of fields, which the lower half of this callback answers, so the
            // field is in the text when the press returns.
            press(b, Box::IDC_INSERT_FIELD);
            after = edit->toPlainText().toStdString();
            // A single undo must bring back the "X" as well, so taking out the selection and
            // putting in the field have to be one step.
            edit->undo();
            undone = edit->toPlainText().toStdString();
            return; // cancelled
        }
        auto *list = dialogOf<SelectByListDialog>(w);
        ASSERT_TRUE(list);
        title = w->windowTitle().toStdString();
        CColorListCtrl &rows = list->list();
        for (int row = 0; row < rows.GetItemCount(); ++row)
            offered.push_back(rows.GetItemText(row, 0).toUtf8() + " " +
                              rows.GetItemText(row, 1).toUtf8());
        // Row 3 is "%name%", as the check on the offered rows below confirms.
        rows.SelectItem(3);
        press(list, IDOK);
    });
    box.DoModal();
    EXPECT_EQ(title, "Insert Text Field");
    // Guards the fixed positions used next and shows that the list offers as many rows as there
    // are fields.
    ASSERT_EQ(offered.size(), Box::messageFields().size());
    EXPECT_EQ(offered[0], "%target% The address the message is sent to");
    EXPECT_EQ(offered[3], "%name% First name");
    EXPECT_EQ(offered.back(), "%address_other_all% Other address");
    EXPECT_EQ(after, "Hello %name%!");
    EXPECT_EQ(undone, "Hello X!");
}

TEST_F(SendMessageBox, RecipientsAreChosenInTheMultipleContactsPicker)
{
    const int ann = addContact("Ann", {"ann@example.org"});
    const int bob = addContact("Bob", {"bob@invalid"});
    std::string before, after;
    std::vector<int> preselected;
    bool okWithNobody = true;
    DialogAnswers answers([&](QWidget *w) {
        if (Box *b = dialogOf<Box>(w)) {
            before = b->summary().toUtf8();
            // Returns only after the picker has been closed by the nested call below, so the
            // summary read next is the one for the new choice.
            press(b, Box::IDC_SELECT_RECIPIENTS);
            after = b->summary().toUtf8();
            return;
        }
        auto *picker = dialogOf<SelectMultipleContactsDialog>(w);
        ASSERT_TRUE(picker);
        // The first column holds the id, which shows that the picker opens with the box's
        // recipients and in their order.
        for (int row = 0; row < picker->selected().GetItemCount(); ++row)
            preselected.push_back(picker->selected().GetItemText(row, 0).toInt32());
        // Every recipient taken out: OK waits for one.
        picker->selected().SelectAllItems();
        press(picker, SelectMultipleContactsDialog::IDC_REMOVE);
        okWithNobody = enabled(picker, IDOK);
        // Clears the selection on the other side, so that only Ann's row is moved back by the next
        // press.
        picker->available().UnselectAllItems();
        for (int row = 0; row < picker->available().GetItemCount(); ++row)
            if (picker->available().GetItemText(row, 0).toInt32() == ann)
                picker->available().SelectItem(row);
        press(picker, SelectMultipleContactsDialog::IDC_ADD);
        press(picker, IDOK);
    });
    Box box(section, ids({ann, bob}));
    box.DoModal();
    EXPECT_EQ(preselected, (std::vector<int>{ann, bob}));
    // An empty choice cannot be confirmed in the picker, although the box itself may be opened
    // without recipients.
    EXPECT_FALSE(okWithNobody);
    EXPECT_EQ(before, "Of 2 recipients, 1 cannot be reached by e-mail.");
    EXPECT_EQ(after, "All 1 recipients can be reached by e-mail.");
    // Pure green in the middle byte, for a choice in which everybody can be reached.
    EXPECT_EQ(box.summaryColor(), 0x008000u);
    ASSERT_EQ(box.recipients().size(), 1u);
    EXPECT_EQ(box.recipients()[0].id(), ann);
}

TEST_F(SendMessageBox, WithoutReachableRecipientsNothingCanBeSent)
{
    const int cy = addContact("Cy", {"cy@invalid"});
    const struct {
        const char *what;
        std::vector<int> recipients;
        const char *summary;
    } cases[] = {
        {"no recipients", {}, "There are no recipients. Choose them with Select Recipients."},
        {"none reachable", {cy}, "None of the recipients can be reached by e-mail."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        zeviq::ZKArray<int> recipients;
        for (int id : c.recipients)
            recipients.add(id);
        Box box(section, recipients);
        // Starts as true, so that a callback that did not run would fail the check after it.
        bool sendEnabled = true;
        DialogAnswers answers([&](QWidget *w) {
            Box *b = dialogOf<Box>(w);
            ASSERT_TRUE(b);
            // With a subject filled in and the standard text in place, the recipients are the only
            // reason left for Send to be off.
            fill(b, Box::IDC_SUBJECT, "S");
            sendEnabled = enabled(b, IDOK);
        });
        box.DoModal();
        EXPECT_EQ(box.summary().toUtf8(), c.summary);
        EXPECT_EQ(box.summaryColor(), 0x0000FFu);
        EXPECT_FALSE(sendEnabled);
    }
}

TEST_F(SendMessageBox, AnInstallationTextWithABadPlaceholderShowsTheFixedText)
{
    store("SendMessageFrom", "office@club.example");
    const int ann = addContact("Ann", {"ann@example.org"});
    const int cy = addContact("Cy", {"cy@invalid"});
    const std::string bad = installation.folder().file("bad.ini");
    // The texts are to be filled with whole numbers. With printf-like formatting %s would take a
    // number for a pointer, %n would write to memory and a third %d would read an argument that is
    // not there, so such a text must not be used at all.
    std::ofstream(bad) << "[SendMessageDialog]\n"
                          "somevalid = %s of %s %n\n"
                          "allvalid = %d %d %d\n"
                          "partialsuccess = %d%s\n"
                          "fullsuccess = %n%n\n";
    const fennicktest::AddedStringTable badTexts(bad, false);
    std::vector<std::string> summaries, results;
    DialogAnswers answers([&](QWidget *w) {
        if (Box *b = dialogOf<Box>(w)) {
            summaries.push_back(b->summary().toUtf8());
            fill(b, Box::IDC_SUBJECT, "S");
            press(b, IDOK);
            return;
        }
        results.push_back(fennicktest::messageBoxText(w));
        fennicktest::pressMessageBoxButton(w, IDOK);
    });
    // The two calls reach all four texts: the first needs the summary and the result for a partly
    // reachable choice, the second those for a fully reachable one.
    theFennick.sendMessageTo(section, ids({ann, cy}));
    theFennick.sendMessageTo(section, ids({ann}));
    EXPECT_EQ(summaries,
              (std::vector<std::string>{"Of 2 recipients, 1 cannot be reached by e-mail.",
                                        "All 1 recipients can be reached by e-mail."}));
    EXPECT_EQ(results, (std::vector<std::string>{
                           "Messages were queued for 1 recipients. 1 could not be reached.",
                           "Messages were queued for 1 recipients."}));
}

TEST_F(SendMessageBox, NothingOpensWhileMessagingIsOff)
{
    const int ann = addContact("Ann", {"ann@example.org"});
    notifier.withdraw(advertFor(at(server.port())));
    ASSERT_TRUE(eventually([] { return !theFennick.isMessagingEnabled(); }));
    // The callback does nothing, since only the number of windows it was called for matters.
    DialogAnswers answers([](QWidget *) {});
    // Both ways into the box are tried, with and without recipients given.
    theFennick.sendMessages(section);
    theFennick.sendMessageTo(section, ids({ann}));
    // A box opened through a posted event would come up only now, so the events are handled before
    // the count is read.
    QApplication::processEvents();
    EXPECT_EQ(answers.answered(), 0);
}

} // namespace
