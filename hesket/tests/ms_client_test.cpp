// Tests of the message-server client against the stand-in message server.
#include "hesket/ZKMSClient.h"
#include "hesket/ZKMSMessage.h"

#include "MessageServer.h"

#include "zeviq/ZKMsg.h"

#include "trevik/zk_status.h"

#include <gtest/gtest.h>

#include <vector>

using zeviq::ZKArray;
using zeviq::ZKMsg;
using zeviq::ZKString;
using zktest::MessageServer;

namespace {

std::vector<unsigned> fieldIds(const ZKMsg &msg)
{
    std::vector<unsigned> ids;
    for (int i = 0; i < msg.getFieldCount(); ++i)
        ids.push_back(msg.getField(i).id());
    return ids;
}

std::vector<ZKString> fieldTexts(const ZKMsg &msg)
{
    std::vector<ZKString> texts;
    for (int i = 0; i < msg.getFieldCount(); ++i)
        texts.push_back(msg.getField(i).value().toString());
    return texts;
}

class MessageClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(client.connect("127.0.0.1", server.port(), 0));
    }
    // The send request the server received last.
    ZKMsg lastSend() const
    {
        const auto sends = server.requests(MessageServer::Send);
        return sends.empty() ? ZKMsg() : sends.back();
    }

    MessageServer server;
    ZKMSClient client;
};

} // namespace

TEST_F(MessageClient, ConnectSaysHelloWithTheClientType)
{
    const auto hellos = server.requests(262);
    ASSERT_EQ(hellos.size(), 1u);
    EXPECT_EQ(hellos[0].findField(5)->value().toInt32(), 0);
    EXPECT_TRUE(client.isConnected());
}

TEST_F(MessageClient, NothingIsSentWithoutAConnection)
{
    ZKMSClient unconnected;
    ZKMSMessage message(ZKMSMessage::EMail);
    ZKArray<ZKMSMessage> list;
    int state = 0;
    const struct {
        const char *what;
        bool result;
    } cases[] = {
        {"send", unconnected.send(message)},
        {"sendTextMail",
         unconnected.sendTextMail("s", "b", "a@example.org", "", "", "d@example.org", 0)},
        {"sendSmsText", unconnected.sendSmsText("hi", "+4412")},
        {"isEnabled", unconnected.isEnabled(ZKMSClient::FeatureEMail)},
        {"getMessageState", unconnected.getMessageState(1, state)},
        {"getMessageList", unconnected.getMessageList(0, list, 0)},
        {"getMessage", unconnected.getMessage(1, message)},
        {"setMessageState", unconnected.setMessageState(1, 4)},
        {"deleteMessage", unconnected.deleteMessage(1)},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(c.result) << c.what;
    }
    EXPECT_EQ(unconnected.status(), ZK_STATUS_NOT_CONNECTED);
    // Only the fixture's own client has spoken to the server.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(MessageClient, SendFormsReachTheServerWithTheirFieldsInOrder)
{
    ASSERT_TRUE(client.sendTextMail("Renewal", "Dear member", "anna@example.org; bo@example.org",
                                    "", "", "Desk <desk@club.example>", 3));
    ZKMsg sent = lastSend();
    EXPECT_EQ(fieldIds(sent), (std::vector<unsigned>{17, 108, 111, 112, 170, 105, 105}));
    EXPECT_EQ(fieldTexts(sent),
              (std::vector<ZKString>{"text/plain; charset=\"iso-8859-1\"",
                                     "Desk <desk@club.example>", "Renewal", "Dear member", "3",
                                     "anna@example.org", "bo@example.org"}));

    ASSERT_TRUE(client.sendHtmlMail("News", "<p>Hello</p>", "anna@example.org",
                                    " cy@example.org ,; dee@example.org", "audit@club.example",
                                    "desk@club.example", 0));
    sent = lastSend();
    EXPECT_EQ(fieldIds(sent), (std::vector<unsigned>{17, 108, 111, 112, 170, 105, 114, 114, 115}));
    EXPECT_EQ(sent.getField(0).value().toString(), ZKString("text/html; charset=\"iso-8859-1\""));
    EXPECT_EQ(sent.getField(6).value().toString(), ZKString("cy@example.org"));
    EXPECT_EQ(sent.getField(7).value().toString(), ZKString("dee@example.org"));

    ASSERT_TRUE(client.sendSmsText("Class at 6", "+44 7700 900123"));
    sent = lastSend();
    EXPECT_EQ(fieldIds(sent), (std::vector<unsigned>{112, 116}));
    EXPECT_EQ(fieldTexts(sent), (std::vector<ZKString>{"Class at 6", "+44 7700 900123"}));

    ZKMSMessage mail(ZKMSMessage::EMail);
    mail.state(ZKMSMessage::Held);
    mail.fromAddr("desk@club.example");
    mail.subject("Held mail");
    mail.body("Line one\r\nLine two");
    mail.contentType(ZKMSClient::TextContentType);
    mail.addTarget(ZKMSMessageTarget::To, "anna@example.org", "Anna Berg");
    mail.addTarget(ZKMSMessageTarget::Cc, "bo@example.org", "");
    mail.addTarget(ZKMSMessageTarget::Bcc, "audit@club.example", "");
    ASSERT_TRUE(client.send(mail));
    sent = lastSend();
    EXPECT_EQ(fieldIds(sent),
              (std::vector<unsigned>{11, 111, 112, 174, 178, 108, 17, 105, 114, 115}));
    EXPECT_EQ(sent.getField(7).value().toString(), ZKString("Anna Berg <anna@example.org>"));

    ZKMSMessage sms(ZKMSMessage::SMS);
    sms.state(ZKMSMessage::New);
    sms.fromAddr("ClubDesk");
    sms.body("Door code 1234");
    sms.addTarget(ZKMSMessageTarget::To, "+44 7700 900123", "");
    ASSERT_TRUE(client.send(sms));
    sent = lastSend();
    EXPECT_EQ(fieldIds(sent), (std::vector<unsigned>{11, 111, 112, 174, 178, 176, 116}));

    // The server keeps what it was sent.
    const auto kept = server.messages();
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept[0].fromName, ZKString("Desk"));
    EXPECT_EQ(kept[0].to, (std::vector<ZKString>{"anna@example.org", "bo@example.org"}));
    EXPECT_EQ(kept[2].type, 2);
    EXPECT_EQ(kept[3].state, ZKMSMessage::Held);
    EXPECT_EQ(kept[3].body, ZKString("Line one\r\nLine two"));
    EXPECT_EQ(kept[4].to, (std::vector<ZKString>{"+44 7700 900123"}));
}

// A line break in a text that becomes a mail header could add headers of its own.
TEST_F(MessageClient, LineBreaksInHeaderFieldsAreRefused)
{
    const char *injected = "Hello\r\nBcc: everyone@example.org";
    EXPECT_FALSE(
        client.sendTextMail(injected, "body", "anna@example.org", "", "", "desk@club.example", 0));
    EXPECT_EQ(client.status(), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_FALSE(client.sendTextMail("s", "body", "anna@example.org\nbcc: x@example.org", "", "",
                                     "d@club.example", 0));
    EXPECT_FALSE(
        client.sendTextMail("s", "body", "anna@example.org", "", "", "d@club.example\r", 0));
    EXPECT_FALSE(client.sendMail("text/plain\nX-Extra: 1", "s", "body", "anna@example.org", "", "",
                                 "d@club.example", 0));
    EXPECT_FALSE(client.sendSmsText("text", "+4412\n+4434"));

    ZKMSMessage mail(ZKMSMessage::EMail);
    mail.subject("s");
    mail.addTarget(ZKMSMessageTarget::Cc, "bo@example.org", "Bo\nBcc: x@example.org");
    EXPECT_FALSE(client.send(mail));
    EXPECT_TRUE(server.requests(MessageServer::Send).empty());
    EXPECT_TRUE(client.isConnected());
}

TEST_F(MessageClient, FeatureQuery)
{
    EXPECT_TRUE(client.isEnabled(ZKMSClient::FeatureEMail));
    EXPECT_EQ(server.requests(270).back().findField(17)->value().toInt32(), 10001);
    server.setFeature(ZKMSClient::FeatureSMS, false);
    EXPECT_FALSE(client.isEnabled(ZKMSClient::FeatureSMS));
    EXPECT_EQ(client.status(), 0u);

    // An error reply does not count as "on", whatever else it carries.
    server.setReplyStatus(270, static_cast<int>(ZK_STATUS_BUSY));
    EXPECT_FALSE(client.isEnabled(ZKMSClient::FeatureEMail));
    EXPECT_EQ(client.status(), ZK_STATUS_BUSY);
    server.setReplyStatus(270, 0);
    server.setOmitStatus(270, true);
    EXPECT_FALSE(client.isEnabled(ZKMSClient::FeatureEMail));
    EXPECT_EQ(client.status(), ZK_STATUS_BAD_REPLY);
}

TEST_F(MessageClient, ListReadChangeAndDeleteMessages)
{
    ASSERT_TRUE(client.sendTextMail("First", "one", "anna@example.org", "bo@example.org", "",
                                    "Desk <desk@club.example>", 0));
    ASSERT_TRUE(client.sendTextMail("Second", "two", "cy@example.org; dee@example.org", "", "",
                                    "desk@club.example", 0));
    MessageServer::Message third;
    third.subject = "Third";
    third.fromAddr = "other@club.example";
    third.fromName = "Other";
    third.to = {"\"Eve Ek\" <eve@example.org>", "no address here", "x@y"};
    third.bcc = {"audit@club.example"};
    const int thirdId = server.addMessage(third);

    ZKArray<ZKMSMessage> list;
    ASSERT_TRUE(client.getMessageList(0, list, 0));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].id(), 1);
    EXPECT_EQ(list[0].type(), ZKMSMessage::EMail);
    EXPECT_EQ(list[0].subject(), ZKString("First"));
    EXPECT_EQ(list[0].fromAddr(), ZKString("desk@club.example"));
    EXPECT_EQ(list[0].fromName(), ZKString("Desk"));
    EXPECT_EQ(list[0].targetsAsString(1), ZKString("anna@example.org"));
    EXPECT_EQ(list[0].targetsAsString(2), ZKString("bo@example.org"));
    EXPECT_EQ(list[1].toTargets().size(), 2);
    EXPECT_EQ(list[1].fromName(), ZKString());
    EXPECT_EQ(list[2].id(), thirdId);
    // Recipients without a usable address are dropped.
    EXPECT_EQ(list[2].targetsAsString(1), ZKString("Eve Ek <eve@example.org>"));
    EXPECT_EQ(list[2].bccTargets().size(), 1);
    EXPECT_EQ(list[2].stateAsString(), ZKString("New"));

    ZKMSMessage message;
    ASSERT_TRUE(client.getMessage(thirdId, message));
    EXPECT_EQ(message.id(), thirdId);
    EXPECT_EQ(message.fromAddr(), ZKString("other@club.example"));
    EXPECT_EQ(message.fromName(), ZKString("Other"));
    EXPECT_EQ(message.toTargets().size(), 1);
    EXPECT_EQ(message.toTargets()[0].message(), thirdId);
    EXPECT_EQ(message.sentAsString(), ZKString("Never"));

    int state = -1;
    ASSERT_TRUE(client.getMessageState(1, state));
    EXPECT_EQ(state, ZKMSMessage::New);
    ASSERT_TRUE(client.setMessageState(1, ZKMSMessage::Sent));
    ASSERT_TRUE(client.getMessageState(1, state));
    EXPECT_EQ(state, ZKMSMessage::Sent);
    ZKArray<ZKMSMessage> sent;
    ASSERT_TRUE(client.getMessageList(ZKMSMessage::Sent, sent, 0));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].id(), 1);
    EXPECT_NE(sent[0].sentAsString(), ZKString("Never"));

    ASSERT_TRUE(client.deleteMessage(thirdId));
    EXPECT_EQ(server.messages().size(), 2u);
    ZKMSMessage gone;
    gone.subject("kept");
    EXPECT_FALSE(client.getMessage(thirdId, gone));
    EXPECT_EQ(client.status(), ZK_STATUS_INVALID_ARGUMENT);
    EXPECT_EQ(gone.subject(), ZKString("kept"));
    EXPECT_FALSE(client.deleteMessage(thirdId));

    // An error reply still gives the state it carries: none, so 0.
    state = 9;
    EXPECT_FALSE(client.getMessageState(thirdId, state));
    EXPECT_EQ(state, 0);

    // A reply without a status fills nothing.
    server.setOmitStatus(MessageServer::GetMessage, true);
    EXPECT_FALSE(client.getMessage(1, gone));
    EXPECT_EQ(client.status(), ZK_STATUS_BAD_REPLY);
    EXPECT_EQ(gone.subject(), ZKString("kept"));
    server.setOmitStatus(MessageServer::GetMessageList, true);
    ZKArray<ZKMSMessage> none;
    EXPECT_FALSE(client.getMessageList(0, none, 0));
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(MessageClient, AReplyBeyondItsBoundsFailsAsMalformedAndFillsNothing)
{
    MessageServer::Message one;
    one.subject = "s";
    for (int i = 0; i < ZKMSClient::MaxReplyMessages; ++i)
        server.addMessage(one);
    ZKArray<ZKMSMessage> list;
    ASSERT_TRUE(client.getMessageList(0, list, 0));
    EXPECT_EQ(list.size(), ZKMSClient::MaxReplyMessages);
    server.addMessage(one);
    ZKArray<ZKMSMessage> more;
    EXPECT_FALSE(client.getMessageList(0, more, 0));
    EXPECT_EQ(client.status(), ZK_STATUS_MALFORMED);
    EXPECT_TRUE(more.isEmpty());

    MessageServer::Message crowded;
    crowded.to.assign(ZKMSClient::MaxReplyRecipients + 1, ZKString("a@club.example"));
    const int crowdedId = server.addMessage(crowded);
    ZKMSMessage message;
    EXPECT_FALSE(client.getMessage(crowdedId, message));
    EXPECT_EQ(client.status(), ZK_STATUS_MALFORMED);
    EXPECT_TRUE(message.toTargets().isEmpty());
    // The reply came whole: the connection goes on.
    EXPECT_TRUE(client.deleteMessage(crowdedId));
}
