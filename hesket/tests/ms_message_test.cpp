// Tests of messages and recipients: fields, texts and ownership.
#include "hesket/ZKMSConfig.h"
#include "hesket/ZKMSMessage.h"
#include "hesket/ZKMSMessageTarget.h"

#include "zeviq/ZKMsg.h"

#include <gtest/gtest.h>

#include <vector>

using zeviq::ZKLocalTime;
using zeviq::ZKMsg;
using zeviq::ZKString;

namespace {

std::vector<unsigned> fieldIds(const ZKMsg &msg)
{
    std::vector<unsigned> ids;
    for (int i = 0; i < msg.getFieldCount(); ++i)
        ids.push_back(msg.getField(i).id());
    return ids;
}

} // namespace

TEST(ZKMSMessage, MailFieldsInOrder)
{
    ZKMSMessage message(ZKMSMessage::EMail);
    message.id(12);
    message.state(ZKMSMessage::New);
    message.fromAddr("desk@club.example");
    message.fromName("Front Desk");
    message.subject("Renewal");
    message.body("Dear member");
    message.contentType("text/plain");
    message.addTarget(ZKMSMessageTarget::To, "anna@example.org", "Anna Berg");
    message.addTarget(ZKMSMessageTarget::Bcc, "audit@club.example", "Audit");

    ZKMsg msg;
    message.saveToMsg(msg);
    EXPECT_EQ(fieldIds(msg), (std::vector<unsigned>{11, 111, 112, 174, 178, 108, 17, 105, 115}));
    EXPECT_EQ(msg.getField(0).value().toInt32(), 12);
    EXPECT_FALSE(msg.getField(4).value().toBoolean());
    EXPECT_EQ(msg.getField(5).value().toString(), ZKString("Front Desk <desk@club.example>"));
    EXPECT_EQ(msg.getField(6).value().toString(), ZKString("text/plain"));
    EXPECT_EQ(msg.getField(7).value().toString(), ZKString("Anna Berg <anna@example.org>"));
    EXPECT_EQ(msg.getField(8).value().toString(), ZKString("Audit <audit@club.example>"));
}

TEST(ZKMSMessage, SmsFieldsHoldBareNumbers)
{
    ZKMSMessage message(ZKMSMessage::SMS);
    message.fromAddr("ClubDesk");
    message.body("Your class starts at 6");
    message.addTarget(ZKMSMessageTarget::To, "+44 7700 900123", "Anna");
    message.addTarget(ZKMSMessageTarget::To, "+44 7700 900456", "");
    message.addTarget(ZKMSMessageTarget::Cc, "+44 7700 900789", "");

    ZKMsg msg;
    message.saveToMsg(msg);
    EXPECT_EQ(fieldIds(msg), (std::vector<unsigned>{11, 111, 112, 174, 178, 176, 116, 116}));
    EXPECT_EQ(msg.getField(5).value().toString(), ZKString("ClubDesk"));
    EXPECT_EQ(msg.getField(6).value().toString(), ZKString("+44 7700 900123"));
    EXPECT_EQ(msg.getField(7).value().toString(), ZKString("+44 7700 900456"));

    ZKMsg other;
    ZKMSMessage().saveToMsg(other);
    EXPECT_EQ(fieldIds(other), (std::vector<unsigned>{11, 111, 112, 174, 178}));
}

TEST(ZKMSMessage, TextsOfStatesTypesAndTimes)
{
    EXPECT_EQ(ZKMSMessage::stateAsString(1), ZKString("New"));
    EXPECT_EQ(ZKMSMessage::stateAsString(5), ZKString("Held"));
    EXPECT_EQ(ZKMSMessage::stateAsString(6), ZKString("Unknown"));
    EXPECT_EQ(ZKMSMessage::stateAsString(900), ZKString("Failed"));
    EXPECT_EQ(ZKMSMessage::typeAsString(0), ZKString("Other"));
    EXPECT_EQ(ZKMSMessage::typeAsString(2), ZKString("SMS"));

    ZKMSMessage message(ZKMSMessage::EMail);
    EXPECT_EQ(message.typeAsString(), ZKString("EMail"));
    EXPECT_EQ(message.sentAsString(), ZKString("Never"));
    message.sent(ZKLocalTime(false));
    EXPECT_EQ(message.sentAsString(), ZKString("Never"));
    const ZKLocalTime sent(2026, 3, 14, 9, 26, 53);
    message.sent(sent);
    EXPECT_EQ(message.sentAsString(),
              sent.toString(theZKMSConfig.getDateFormat(util::ZKAppConfig::FormatStrftime)) + " " +
                  sent.toString(theZKMSConfig.getTimeFormat(util::ZKAppConfig::FormatStrftime)));
    EXPECT_NE(message.sentAsString().find("2026"), -1);
}

TEST(ZKMSMessage, RecipientsBelongToTheMessage)
{
    ZKMSMessage message(ZKMSMessage::EMail);
    message.addTarget(ZKMSMessageTarget::To, "anna@example.org", "Anna Berg");
    message.id(7);
    message.addTarget(ZKMSMessageTarget::To, "bo@example.org", "");
    message.addTarget(ZKMSMessageTarget::Cc, "cy@example.org", "Cy");
    message.addTarget(4, "nobody@example.org", "");

    ASSERT_EQ(message.toTargets().size(), 2);
    EXPECT_EQ(message.toTargets()[0].message(), 0);
    EXPECT_EQ(message.toTargets()[1].message(), 7);
    EXPECT_EQ(message.toTargets()[1].type(), 1);
    EXPECT_EQ(message.ccTargets().size(), 1);
    EXPECT_EQ(message.bccTargets().size(), 0);
    EXPECT_EQ(message.targetsAsString(1), ZKString("Anna Berg <anna@example.org>, bo@example.org"));
    EXPECT_EQ(message.targetsAsString(2), ZKString("Cy <cy@example.org>"));
    EXPECT_EQ(message.targetsAsString(3), ZKString());
    EXPECT_EQ(message.targetsAsString(4), ZKString());

    ZKMsg msg;
    message.ccTargets()[0].saveToMsg(msg);
    ZKMSMessageTarget stray;
    stray.addr("x@example.org");
    stray.saveToMsg(msg);
    ASSERT_EQ(msg.getFieldCount(), 2);
    EXPECT_EQ(msg.getField(0).id(), 114u);
    EXPECT_EQ(msg.getField(1).id(), 0u);

    const ZKMSMessage copy(message);
    EXPECT_EQ(copy.toTargets().size(), 2);
    EXPECT_TRUE(copy == message);
    message.clear();
    EXPECT_EQ(message.toTargets().size(), 0);
    EXPECT_EQ(message.ccTargets().size(), 0);
    EXPECT_EQ(message.count(), 0);
    EXPECT_EQ(copy.ccTargets().size(), 1);
}
